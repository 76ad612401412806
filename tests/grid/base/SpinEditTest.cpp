// The spin edit: stepping integers, reals, dates and times under the caret, limits, the character filter, the
// arrow keys, the arrows' auto-repeat and the pair's layout.
#include "grid/base/SpinEdit.h"

#include "LocaleScope.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace TestHarness;

namespace {

// Tests the spin edit through a fixture that puts one spin edit and one plain edit on the test
// form, then shows, activates and pumps the form so that later focus changes take effect. The
// plain edit is only there to take the focus away from the spin, which is the moment typed text
// gets clamped. Stepped sets the text and caret and steps once with the ordinary increment, so
// each case covers reading, stepping and formatting together. Several cases rely on defaults that
// the first test shows: the text "0" and integer limits of 0 and 100.
class SpinEditTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that Form exists before the controls are parented on it.
        UiTest::SetUp();
        Spin = new TZodSpinEdit(Form);
        Spin->SetParent(Form);
        Spin->SetBounds(20, 20, 120, 24);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(20, 80, 100, 24);
        // Without showing, activating and pumping events, the SetFocus calls in the tests would
        // not move the focus.
        ShowAndActivate(Form);
        ProcessEvents();
    }
    // Puts the text and the caret, then steps once.
    std::string Stepped(const std::string& text, int caret, bool up)
    {
        Spin->SetText(text);
        // The caret chooses which part of a date or time is stepped.
        Spin->SetSelStart(caret);
        // The false argument asks for the ordinary increment; the reals test shows that true steps
        // by the larger amount.
        if (up) Spin->StepUp(false);
        else Spin->StepDown(false);
        return Spin->Text();
    }
    TZodSpinEdit* Spin = nullptr;
    TEdit* Other = nullptr;
};

TEST_F(SpinEditTest, IntegersStepWithinTheirLimits)
{
    EXPECT_EQ(Spin->Text(), "0");
    // An increment of 7 makes the limits show: 98 + 7 = 105 is clamped to the maximum 100, and 3 -
    // 7 = -4 is clamped to the minimum 0.
    Spin->SetIncrement(7);
    const struct {
        const char* name;
        const char* text;
        bool up;
        const char* result;
    } cases[] = {
        {"up", "10", true, "17"},       {"down", "10", false, "3"},       {"down to the minimum", "3", false, "0"},
        {"up to the maximum", "98", true, "100"}, {"empty reads 0", "", true, "7"}, {"words read the minimum", "x", true, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty text and words both read as 0 here, because the minimum is 0, so stepping up from
        // either gives 7.
        EXPECT_EQ(Stepped(c.text, 0, c.up), c.result);
    }
    // Equal limits mean none.
    Spin->SetMaxValue(0);
    // With both limits at 0, nothing is clamped: 0 - 7 gives -7 and 1000 + 7 gives 1007.
    EXPECT_EQ(Stepped("0", 0, false), "-7");
    EXPECT_EQ(Stepped("1000", 0, true), "1007");
}

TEST_F(SpinEditTest, ArrowKeysStepAndNeverReachOnKeyDown)
{
    std::vector<uint16_t> seen;
    // Every key that reaches the handler is recorded, so an empty list proves the arrow keys are
    // consumed first.
    Spin->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { seen.push_back(key); };
    Spin->SetIncrement(2);
    Spin->SetValue(10);
    Spin->SetFocus();
    ProcessEvents();
    PressKey(Spin, VK_UP);
    PressKey(Spin, VK_UP);
    PressKey(Spin, VK_DOWN);
    // 10 + 2 + 2 - 2 = 12.
    EXPECT_EQ(Spin->Value(), 12);
    PressKey(Spin, VK_PRIOR);  // integers have no page step
    // Page up steps by the plain increment: 12 + 2 = 14.
    EXPECT_EQ(Spin->Value(), 14);
    EXPECT_TRUE(seen.empty());
}

TEST_F(SpinEditTest, LeavingTheFieldClampsWhatWasTyped)
{
    Spin->SetFocus();
    ProcessEvents();
    // The default "0" is cleared so that the typed digits do not append to it.
    Spin->SetText("");
    TypeText(Spin, "150");
    // Typing alone does not clamp the text.
    EXPECT_EQ(Spin->Text(), "150");
    Other->SetFocus();
    ProcessEvents();
    // Only losing the focus clamps it, here 150 down to the default maximum of 100.
    EXPECT_EQ(Spin->Text(), "100");
}

TEST_F(SpinEditTest, RealsStepInTheLocaleWithTheirPrecision)
{
    // The first argument is the thousand separator and the second the decimal one, so reals are
    // written with a comma.
    TLocaleScope locale('.', ',');
    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(2);
    Spin->SetFloatValue(1.25);
    EXPECT_EQ(Spin->Text(), "1,25");
    Spin->StepUp(false);
    // A small step adds 0.1: 1.25 becomes 1.35.
    EXPECT_EQ(Spin->Text(), "1,35");
    Spin->StepUp(true);
    // A large step adds 1: 1.35 becomes 2.35.
    EXPECT_EQ(Spin->Text(), "2,35");
    Spin->StepDown(true);
    Spin->StepDown(true);
    Spin->StepDown(true);
    // Three large steps down give 1.35, then 0.35, then -0.65, which is clamped to the minimum 0.
    EXPECT_EQ(Spin->Text(), "0,00");  // the minimum
    Spin->SetText("abc");
    // Text that does not parse reads as the minimum.
    EXPECT_DOUBLE_EQ(Spin->FloatValue(), 0.0);
    Spin->SetPrecision(0);
    Spin->SetFloatValue(2.5);
    // A precision of 0 keeps the decimals: 2.5 still shows as "2,5".
    EXPECT_EQ(Spin->Text(), "2,5");
}

// A number in the locale's groups reads as a cell of the grid reads it; the integer spin takes the whole-number
// part. A text that still gives no value reads the minimum and says so.
TEST_F(SpinEditTest, NumbersInTheLocalesGroupsReadAsTheGridReadsThem)
{
    // The limits are widened so that -50 is the minimum, which is the value every unreadable case
    // falls back to.
    Spin->SetMinValue(-50);
    Spin->SetMaxValue(5000);
    Spin->SetMinFloatValue(-50);
    Spin->SetMaxFloatValue(5000);
    // An empty optional marks a text that gives no value, so the spin must read -50 and report
    // that the text is not a value.
    const std::optional<int> noInt;
    const std::optional<double> noFloat;
    const struct {
        const char* name;
        char32_t thousand, decimal;
        struct {
            const char* text;
            std::optional<int> whole;
            std::optional<double> real;
        } cases[7];
    } locales[] = {
        {"comma decimals", '.', ',',
         {{"1.234", 1234, 1234.0}, {"1.234,50", 1234, 1234.5}, {"(3,00)", -3, -3.0}, {"-5,75", -5, -5.75},
          {"0x1F", 31, 31.0}, {"12.5", noInt, noFloat}, {"abc", noInt, noFloat}}},
        {"point decimals", ',', '.',
         {{"1,234", 1234, 1234.0}, {"1,234.50", 1234, 1234.5}, {"(3.00)", -3, -3.0}, {"-5.75", -5, -5.75},
          {"0x1F", 31, 31.0}, {"12,5", noInt, noFloat}, {"abc", noInt, noFloat}}},
    };
    // Each locale scope ends with its loop pass, which restores the separators before the next
    // locale is set.
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        TLocaleScope locale(l.thousand, l.decimal);
        for (const auto& c : l.cases) {
            SCOPED_TRACE(c.text);
            // The type is set before each SetText so that the same text is read by that type's
            // parser. The integer spin cuts "-5,75" to -5, "0x1F" reads as 31, and "12.5" fails
            // because its group after the thousand separator is too short.
            Spin->SetSpinType(sptNormal);
            Spin->SetText(c.text);
            EXPECT_EQ(Spin->Value(), c.whole.value_or(-50));
            EXPECT_EQ(Spin->TextIsValue(), c.whole.has_value());
            Spin->SetSpinType(sptFloat);
            Spin->SetText(c.text);
            EXPECT_DOUBLE_EQ(Spin->FloatValue(), c.real.value_or(-50.0));
            EXPECT_EQ(Spin->TextIsValue(), c.real.has_value());
        }
    }
}

TEST_F(SpinEditTest, DatesStepThePartUnderTheCaret)
{
    {
        SCOPED_TRACE("day first");
        // The arguments are the thousand separator, the decimal separator, the date separator and
        // the date format; carets 0 and 1 fall in the day, 3 and 4 in the month, and 6 onwards in
        // the year.
        TLocaleScope locale(',', '.', '/', "dd/MM/yyyy");
        Spin->SetSpinType(sptDate);
        const struct {
            const char* name;
            const char* text;
            int caret;
            bool up;
            const char* result;
        } cases[] = {
            {"day", "15/03/2024", 0, true, "16/03/2024"},
            {"day into the next month", "31/03/2024", 1, true, "01/04/2024"},
            {"month", "15/03/2024", 3, true, "15/04/2024"},
            {"month back", "15/03/2024", 4, false, "15/02/2024"},
            {"year", "15/03/2024", 6, true, "15/03/2025"},
            {"month into a shorter one keeps its last day", "31/01/2024", 3, true, "29/02/2024"},
            {"a leap day a year on", "29/02/2024", 8, true, "28/02/2025"},
            {"a leap day a year back", "29/02/2024", 8, false, "28/02/2023"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Stepped(c.text, c.caret, c.up), c.result);
            EXPECT_EQ(Spin->SelStart(), c.caret);  // the caret stays in its part
        }
        // Under a day-first format, UsDates reports false.
        EXPECT_FALSE(Spin->UsDates());
    }
    {
        SCOPED_TRACE("month first");
        // The spin keeps sptDate from the block above; caret 0 now falls in the month, caret 2 in
        // the day and caret 6 in the year.
        TLocaleScope locale(',', '.', '/', "M/d/yyyy");
        // 2023 is not a leap year, so 31 January plus a month gives 28 February.
        EXPECT_EQ(Stepped("1/31/2023", 0, true), "2/28/2023");
        EXPECT_EQ(Stepped("3/15/2024", 2, true), "3/16/2024");
        EXPECT_EQ(Stepped("3/15/2024", 6, false), "3/15/2023");
        EXPECT_TRUE(Spin->UsDates());
    }
}

TEST_F(SpinEditTest, DateLimitsAndTextsThatAreNoDate)
{
    TLocaleScope locale(',', '.', '-', "yyyy-MM-dd");
    Spin->SetSpinType(sptDate);
    Spin->SetMinDateValue(EncodeDate(2024, 1, 1));
    Spin->SetMaxDateValue(EncodeDate(2024, 12, 31));
    // Caret 9 falls in the day; stepping past the maximum date leaves the text unchanged.
    EXPECT_EQ(Stepped("2024-12-31", 9, true), "2024-12-31");
    Spin->SetText("no date");
    // Text that is not a date reads as the minimum date.
    EXPECT_EQ(Spin->DateValue(), EncodeDate(2024, 1, 1));
    Spin->SetText("");
    EXPECT_NEAR(Spin->DateValue(), Now(), 1.0);  // empty reads as now
}

TEST_F(SpinEditTest, TimesStepThePartUnderTheCaret)
{
    // Only the number separators are set; the time texts below use ':' between their parts.
    TLocaleScope locale(',', '.');
    Spin->SetSpinType(sptTime);
    const struct {
        const char* name;
        const char* text;
        int caret;
        bool up;
        const char* result;
    } cases[] = {
        {"hours", "10:30:15", 0, true, "11:30:15"},
        {"minutes", "10:30:15", 3, true, "10:31:15"},
        {"seconds", "10:30:15", 6, false, "10:30:14"},
        {"hours below midnight", "0:00:00", 0, false, "23:00:00"},
        {"seconds below midnight", "0:00:00", 7, false, "23:59:59"},
        {"seconds past midnight", "23:59:59", 7, true, "0:00:00"},
        {"minutes carry into the hour", "10:59:00", 4, true, "11:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Stepped(c.text, c.caret, c.up), c.result);
    }
    // Steps of a day or more, or beyond an hour's minutes, are plain spans rather than errors.
    Spin->SetIncrementMinutes(90);
    // A 90 minute step crosses the hour: 10:30 + 1:30 = 12:00, and 0:30 - 1:30 wraps back to
    // 23:00.
    EXPECT_EQ(Stepped("10:30:00", 3, true), "12:00:00");
    EXPECT_EQ(Stepped("0:30:00", 3, false), "23:00:00");
    Spin->SetIncrementHours(25);
    // 25 hours from 10:30 lands on 11:30, because whole days wrap away.
    EXPECT_EQ(Stepped("10:30:00", 0, true), "11:30:00");
    Spin->SetShowSeconds(false);
    EXPECT_EQ(Stepped("10:30", 3, true), "12:00");  // without seconds the last part is the minutes
}

TEST_F(SpinEditTest, CharacterFilterPerType)
{
    TLocaleScope locale('.', ',');
    // The helper only asks whether a key would be accepted with that text and selection; nothing
    // is typed.
    auto accepts = [this](const char* text, int selStart, int selLength, char32_t key) {
        Spin->SetText(text);
        Spin->SetSelStart(selStart);
        Spin->SetSelLength(selLength);
        return Spin->IsValidChar(key);
    };
    Spin->SetSpinType(sptNormal);
    EXPECT_TRUE(accepts("12", 2, 0, '5'));
    EXPECT_FALSE(accepts("12", 2, 0, 'a'));
    // The integer spin refuses the decimal separator.
    EXPECT_FALSE(accepts("12", 2, 0, ','));
    EXPECT_TRUE(accepts("12", 0, 0, '-'));
    EXPECT_FALSE(accepts("12", 1, 0, '-'));        // only at the start
    EXPECT_FALSE(accepts("-12", 0, 0, '-'));       // only once
    EXPECT_TRUE(accepts("-12", 0, 1, '-'));        // unless the one there is replaced
    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(2);
    Spin->SetFloatValue(1.25);
    // With precision 2, a digit after two decimals is refused, though digits before the separator
    // are still taken.
    EXPECT_FALSE(accepts("1,25", 4, 0, '7'));      // a third decimal
    EXPECT_TRUE(accepts("1,25", 0, 0, '7'));       // digits before the separator
    EXPECT_FALSE(accepts("1,25", 1, 0, ','));      // a second separator
    EXPECT_TRUE(accepts("1,25", 1, 1, ','));       // replacing the first
    // '.' is the thousand separator in this locale and is refused.
    EXPECT_FALSE(accepts("1,25", 1, 0, '.'));      // thousand separators
    Spin->SetSpinType(sptTime);
    EXPECT_TRUE(accepts("10:3", 4, 0, ':'));
    // A time takes at most two ':' separators.
    EXPECT_FALSE(accepts("10:30:", 6, 0, ':'));    // a third time separator
    EXPECT_FALSE(accepts("10:30", 5, 0, '/'));     // the date separator
    Spin->SetEditorEnabled(false);
    // A locked editor refuses every key, backspace included.
    EXPECT_FALSE(accepts("10:30", 5, 0, '1'));
    EXPECT_FALSE(accepts("10:30", 5, 0, char32_t(VK_BACK)));
}

// Ctrl+V, Ctrl+C and Ctrl+X work in the integer spin as in the real one, through the spin's own clipboard messages:
// a locked editor takes no paste and loses nothing to a cut.
TEST_F(SpinEditTest, ClipboardKeysWorkForEveryNumberTypeUnlessTheEditorIsLocked)
{
    // The maxima are raised so that 1234 and 4321 lie within the limits of both types.
    Spin->SetMaxValue(10000);
    Spin->SetMaxFloatValue(10000);
    for (const TZodSpinType type : {sptNormal, sptFloat}) {
        SCOPED_TRACE(type == sptNormal ? "integer" : "real");
        Spin->SetSpinType(type);
        // Each pass unlocks the editor first, because the previous pass ended with it locked.
        Spin->SetEditorEnabled(true);
        Spin->SetFocus();
        Spin->SetText("1234");
        // Start 1 and length 2 select "23".
        Spin->SetSelStart(1);
        Spin->SetSelLength(2);
        // The clipboard is emptied so that the following check proves the copy wrote to it.
        Clipboard()->SetAsText("");
        PressKey(Spin, 'C', ssCtrl);
        EXPECT_EQ(Clipboard()->AsText(), "23");
        PressKey(Spin, 'X', ssCtrl);
        // The cut removes "23" from "1234", leaving "14", and puts the removed text on the
        // clipboard.
        EXPECT_EQ(Spin->Text(), "14");
        EXPECT_EQ(Clipboard()->AsText(), "23");
        Clipboard()->SetAsText("4321");
        Spin->SelectAll();
        PressKey(Spin, 'V', ssCtrl);
        EXPECT_EQ(Spin->Text(), "4321");

        Spin->SetEditorEnabled(false);
        Spin->SetText("1234");
        Spin->SelectAll();
        PressKey(Spin, 'V', ssCtrl);
        PressKey(Spin, 'X', ssCtrl);
        // Neither the paste nor the cut changed the locked text.
        EXPECT_EQ(Spin->Text(), "1234") << "locked";
    }
}

// With ExcelStyleDecimalSeparator the keypad's decimal key types the locale's separator, also where the layout
// gives it a comma (the German keypad).
TEST_F(SpinEditTest, TheKeypadsDecimalKeyTypesTheLocaleSeparator)
{
    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(2);
    Spin->SetMaxValue(100);
    Spin->SetExcelStyleDecimalSeparator(true);
    const struct {
        const char* name;
        char32_t thousand, decimal;
        const char* text;
    } locales[] = {{"point", ',', '.', "2.5"}, {"comma", '.', ',', "2,5"}};
    for (const auto& l : locales)
        for (const char32_t keypad : {U',', U'.'}) {
            SCOPED_TRACE(std::string(l.name) + ", the keypad types " + static_cast<char>(keypad));
            TLocaleScope locale(l.thousand, l.decimal);
            Spin->SetFocus();
            // The text is cleared for each pass, so the result is exactly the three typed keys.
            Spin->SetText("");
            TypeText(Spin, "2");
            PressKeypadDecimal(Spin, keypad);
            TypeText(Spin, "5");
            EXPECT_EQ(Spin->Text(), l.text);
        }
}

TEST_F(SpinEditTest, HeldArrowRepeatsItsClick)
{
    // The maximum is raised so that the repeated steps are not stopped by a limit.
    Spin->SetMaxValue(1000);
    TVexTimerSpeedButton* up = Spin->Button()->UpButton();
    // The point (3,3) lies inside the up arrow and is converted to the pair's coordinates, because
    // the mouse events are sent to the pair.
    const TPoint at = up->ClientToParent(TPoint(3, 3), Spin->Button());
    MouseDown(Spin->Button(), mbLeft, at.X, at.Y);
    // 400 ms to the first repeat, then every 100 ms.
    EXPECT_TRUE(PumpUntil([&] { return Spin->Value() >= 3; }, 30000));
    MouseUp(Spin->Button(), mbLeft, at.X, at.Y);
    const int held = Spin->Value();
    // Releasing the button turns the repeat timer off, so the value stops at held.
    EXPECT_FALSE(up->RepeatTimer()->Enabled());
    // A short press steps once, at the release.
    Click(Spin->Button(), at.X, at.Y);
    EXPECT_EQ(Spin->Value(), held + 1);
}

TEST_F(SpinEditTest, PairLayoutFollowsTheDirection)
{
    TZodSpinButton* pair = Spin->Button();
    // When vertical, the pair is 15 wide and the down arrow starts one pixel above the bottom of
    // the up arrow, so the two arrows share a border row.
    EXPECT_EQ(pair->Width(), 15);
    EXPECT_EQ(pair->UpButton()->Top(), 0);
    EXPECT_EQ(pair->DownButton()->Top(), pair->UpButton()->Height() - 1);
    Spin->SetDirection(spHorizontal);
    // When horizontal, the pair is 20 wide, the down arrow points left at the left edge and the up
    // arrow points right beside it.
    EXPECT_EQ(pair->Width(), 20);
    EXPECT_EQ(pair->DownButton()->Left(), 0);  // the down arrow on the left
    EXPECT_EQ(pair->UpButton()->ButtonDirection(), bdRight);
    EXPECT_EQ(pair->DownButton()->ButtonDirection(), bdLeft);
    EXPECT_GT(pair->UpButton()->Left(), pair->DownButton()->Left());
}

TEST_F(SpinEditTest, PictureOfTheThreeLooks)
{
    // The three spins show a date, custom arrow colours and a horizontal pair. They are owned by
    // Form, so they are freed with it.
    auto* date = new TZodSpinEdit(Form);
    date->SetParent(Form);
    date->SetBounds(160, 20, 120, 24);
    date->SetSpinType(sptDate);
    date->SetDateValue(EncodeDate(2024, 2, 29));
    auto* coloured = new TZodSpinEdit(Form);
    coloured->SetParent(Form);
    coloured->SetBounds(160, 80, 120, 24);
    coloured->Button()->SetButtonColor(0x00F0D0B0);
    coloured->Button()->SetButtonColorHot(0x00E0B090);
    coloured->Button()->SetButtonColorDown(0x00C08060);
    auto* horizontal = new TZodSpinEdit(Form);
    horizontal->SetParent(Form);
    horizontal->SetBounds(20, 140, 120, 24);
    horizontal->SetDirection(spHorizontal);
    ProcessEvents();
    // The picture is written to the test output for inspection.
    EXPECT_TRUE(SaveToPng(Form, OutputPath("SpinEdit.png")));
    // The coloured arrow fills with its colour around a black triangle.
    TZodSpinButton* pair = coloured->Button();
    // (1,1) inside the coloured pair lies on the fill and clear of the triangle, so it must show
    // the plain button colour.
    const TPoint corner = pair->ClientToParent(TPoint(1, 1), Form);
    EXPECT_EQ(PixelAt(Form, corner.X, corner.Y), TColor(0x00F0D0B0));
}

}  // namespace
