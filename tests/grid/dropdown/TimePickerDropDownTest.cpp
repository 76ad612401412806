/*
 * Checks the time picker drop-down, the ParseTypedTime helper and the TDateTimePicker control. The
 * tests cover parsing typed times, keeping Text and Time in step, stepping the field under the
 * caret, masked typing and pasting, the Watch clock in the popup and the optional picker under it.
 * The fixture changes the process-wide FormatSettings to use ':' as time separator and puts back
 * the saved copy in TearDown, so no test depends on the machine's locale or leaves it changed.
 */
#include "grid/dropdown/VexTimePickerDropDown.h"

#include "platform/rtl/Locale.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class TimePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // FormatSettings returns the process-wide settings, which can be assigned to; a copy is
        // kept here for TearDown.
        FSaved = FormatSettings();
        FormatSettings().TimeSeparator = ':';
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Picker = new TVexTimePickerDropDown(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(20, 20, 120, 21);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
        // The settings go back only after the form and picker are gone.
        FormatSettings() = FSaved;
    }
    // Formats Time with seconds whatever ShowSeconds says, so it reads Time itself rather than
    // Text.
    std::string Shown() const { return FormatDateTime("hh:nn:ss", Picker->Time()); }
    TForm* Form = nullptr;
    TVexTimePickerDropDown* Picker = nullptr;

private:
    TFormatSettings FSaved;
};

}  // namespace

// ParseTypedTime answers whether the text is a complete time in the expected form. The blank in "1
// :00" gives hour 10, while a leading blank, as in " 9:05", is refused. With seconds allowed, the
// short form is taken too and gives 0 seconds. Without them, the long form is refused. Values out
// of range are refused without an exception.
TEST(TypedTime, Parses)
{
    const struct {
        const char* text;
        bool seconds;
        bool ok;
        int h, m, s;
    } cases[] = {
        {"12:30", false, true, 12, 30, 0},
        {" 9:05", false, false, 0, 0, 0},  // not yet the full form
        {"1 :00", false, true, 10, 0, 0},
        {"12:30", true, true, 12, 30, 0},
        {"12:30:15", true, true, 12, 30, 15},  // the seconds form is taken too
        {"12:30:15", false, false, 0, 0, 0},
        {"25:00", false, false, 0, 0, 0},      // no such hour: refused, nothing raised
        {"12:61", false, false, 0, 0, 0},
        {"12:30:75", true, false, 0, 0, 0},
        {"1230", false, false, 0, 0, 0},
        {"ab:cd", false, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int h = -1, m = -1, s = -1;
        EXPECT_EQ(ParseTypedTime(c.text, ':', c.seconds, h, m, s), c.ok);
        // The outputs are compared only when the text was accepted; after a refusal they are not
        // checked.
        if (c.ok) EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({c.h, c.m, c.s}));
    }
}

TEST_F(TimePickerTest, TextFollowsTimeAndTypedTextFollowsBack)
{
    EXPECT_EQ(Picker->Text(), "00:00:00");
    EXPECT_FALSE(Picker->EditorEnabled());
    // The count starts before SetTime, so its final 0 shows that neither SetTime nor typed text
    // raised OnTimeChange.
    int changes = 0;
    Picker->OnTimeChange = [&](TObject*) { ++changes; };
    Picker->SetTime(EncodeTime(14, 5, 9, 0));
    EXPECT_EQ(Picker->Text(), "14:05:09");
    Picker->SetShowSeconds(false);
    EXPECT_EQ(Picker->Text(), "14:05");
    // Hiding seconds changes only Text: Time keeps its 9 seconds, which show again.
    Picker->SetShowSeconds(true);
    EXPECT_EQ(Picker->Text(), "14:05:09");
    EXPECT_EQ(Shown(), "14:05:09");

    Picker->SetShowSeconds(false);
    Picker->SetTextDirect("12:30");
    EXPECT_EQ(Shown(), "12:30:00");
    EXPECT_EQ(Picker->Text(), "12:30");
    EXPECT_NO_THROW(Picker->SetTextDirect("25:99"));
    EXPECT_EQ(Shown(), "12:30:00") << "a time that does not exist keeps Time";
    Picker->SetShowSeconds(true);
    Picker->SetTextDirect("08:15:45");
    EXPECT_EQ(Shown(), "08:15:45");
    EXPECT_EQ(changes, 0) << "typed text sets Time quietly";
}

// Up and Down step the field under the caret. In this control Down counts up and Up counts down,
// wrapping within the field: hour 23 down gives 00, minute 00 up gives 59. A minute wrap does not
// change the hour. The caret stays where it was.
TEST_F(TimePickerTest, UpAndDownStepTheFieldUnderTheCaret)
{
    Picker->SetEditorEnabled(true);
    ShowAndActivate(Form);
    Picker->SetFocus();
    Picker->SetTime(EncodeTime(23, 0, 30, 0));
    const struct {
        const char* name;
        int caret;
        uint16_t key;
        const char* expected;
    } cases[] = {
        {"Down on hour 23 wraps to 0", 1, VK_DOWN, "00:00:30"},
        {"Up on minute 00 gives 59, hour kept", 3, VK_UP, "00:59:30"},
        {"the caret just after the separator steps the minute", 3, VK_DOWN, "00:00:30"},
        {"the caret just before it steps the hour", 2, VK_UP, "23:00:30"},
        {"seconds", 7, VK_DOWN, "23:00:31"},
    };
    // The cases run one after the other on the same picker, each starting from the time the
    // previous one left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picker->SetSelStart(c.caret);
        PressKey(Picker, c.key);
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(Picker->SelStart(), c.caret);
    }
}

TEST_F(TimePickerTest, TypingPastingAndDeletingGoThroughTheMask)
{
    Picker->SetEditorEnabled(true);
    ShowAndActivate(Form);
    Picker->SetFocus();
    Picker->SetTime(EncodeTime(8, 0, 0, 0));
    Picker->SetSelStart(0);
    Picker->SetSelLength(0);
    // From caret 0 over 08:00:00, the four digits fill the hour and minute places and skip the ':'
    // between them.
    TypeText(Picker, "0930");
    EXPECT_EQ(Picker->Text(), "09:30:00") << "digits fill the places and step over the separators";
    EXPECT_EQ(Shown(), "09:30:00");
    TypeText(Picker, "x");
    EXPECT_EQ(Picker->Text(), "09:30:00") << "the mask refuses a letter";

    Picker->SetSelStart(8);
    PressKey(Picker, VK_BACK);
    EXPECT_EQ(Picker->Text(), "09:30:0") << "Backspace empties a place; the text keeps its length";
    EXPECT_EQ(Picker->SelStart(), 7);
    // The text now lacks a place, so it is not a complete time, and Time stays 09:30:00.
    EXPECT_EQ(Shown(), "09:30:00") << "an incomplete time keeps Time";

    Clipboard()->SetAsText("1122");
    Picker->SetSelStart(0);
    Picker->SetSelLength(0);
    // The pasted digits go through the same mask as typed ones and fill from caret 0.
    Picker->Perform(WM_PASTE);
    EXPECT_EQ(Picker->Text(), "11:22:0");
    EXPECT_EQ(Picker->SelStart(), 6) << "past the separator after the last digit typed";
}

// Opening the popup shows Time on the Watch clock. A clock change is written to Time as soon as
// its animation ends, and HideDropDown(false) writes Text as well.
TEST_F(TimePickerTest, ClockInThePopup)
{
    Picker->SetTime(EncodeTime(10, 8, 0, 0));
    ShowAndActivate(Form);
    Picker->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Picker->DroppedDown());
    ASSERT_TRUE(Picker->Watch());
    EXPECT_EQ(FormatDateTime("hh:nn", Picker->Watch()->Time()), "10:08");
    EXPECT_TRUE(SaveToPng(Picker->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/timepicker-popup.png"));
    auto settle = [&] {
        // Ticks the animation by hand until it stops. The limit of 100 keeps the loop finite if it
        // never does.
        for (int i = 0; i < 100 && Picker->Watch()->Animating(); ++i) Picker->Watch()->AnimationTimerTick();
    };
    Picker->Watch()->SetHour(4);
    settle();
    EXPECT_EQ(Shown(), "04:08:00") << "a finished clock change writes Time at once";
    // Right on the clock moves the minute from 08 to 09.
    Picker->Watch()->ProcessKey(VK_RIGHT);
    settle();
    Picker->HideDropDown(false);
    EXPECT_EQ(Shown(), "04:09:00");
    EXPECT_EQ(Picker->Text(), "04:09:00");
}

// With ShowTimePicker on, a TDateTimePicker in HH:mm:ss sits at the bottom of the popup. Its edits
// move the clock at once, but Time changes only when the popup closes.
TEST_F(TimePickerTest, TheTimePickerUnderTheClockStepsItsPartsAndTheClockFollows)
{
    Picker->SetShowTimePicker(true);
    Picker->SetTime(EncodeTime(10, 15, 30, 0));
    ShowAndActivate(Form);
    Picker->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Picker->DroppedDown());
    TDateTimePicker* dtp = Picker->TimePicker();
    ASSERT_NE(dtp, nullptr);
    EXPECT_EQ(dtp->Format(), "HH:mm:ss");
    EXPECT_EQ(dtp->Text(), "10:15:30");
    EXPECT_EQ(dtp->Align(), alBottom);
    EXPECT_TRUE(SaveToPng(Picker->DropDownForm(), std::string(CORVANE_TEST_OUTPUT) + "/dropdown/time-picker.png"));
    dtp->SetFocus();
    PressKey(dtp, VK_UP);
    EXPECT_EQ(dtp->Text(), "11:15:30") << "Up steps the hours, the first part";
    PressKey(dtp, VK_RIGHT);
    TypeText(dtp, "42");
    EXPECT_EQ(dtp->Text(), "11:42:30");
    EXPECT_EQ(FormatDateTime("hh:nn:ss", Picker->Watch()->Time()), "11:42:30") << "the clock follows at once";
    EXPECT_EQ(Shown(), "10:15:30") << "Time only when the popup closes";
    Picker->HideDropDown(false);
    ProcessEvents();
    EXPECT_EQ(Shown(), "11:42:30");
}

// Alone, the picker drops the date part; here Up counts upward. With two parts, Right stops at the
// minutes, and minute 59 up wraps to 00 without carrying into the hour. Typing 9 then 7 would give
// 97, which is held at 23. Changes: two steps plus two typed digits make 4.
TEST(DateTimePicker, MinutesWrapAndTypedPartsStayInRange)
{
    EnsureApplication();
    TForm form(nullptr);
    // The picker is owned by the form on the stack, which destroys it.
    auto* dtp = new TDateTimePicker(&form);
    dtp->SetParent(&form);
    dtp->SetFormat("HH:mm");
    dtp->SetTime(EncodeTime(23, 59, 0, 0) + 2.0);
    EXPECT_EQ(dtp->Text(), "23:59") << "the date part is dropped";
    int changes = 0;
    dtp->OnChange = [&](TObject*) { ++changes; };
    ShowAndActivate(&form);
    dtp->SetFocus();
    PressKey(dtp, VK_UP);
    EXPECT_EQ(dtp->Text(), "00:59") << "hours wrap round the day";
    PressKey(dtp, VK_RIGHT);
    PressKey(dtp, VK_RIGHT);
    PressKey(dtp, VK_UP);
    EXPECT_EQ(dtp->Text(), "00:00") << "two parts only: Right stops at the minutes";
    PressKey(dtp, VK_LEFT);
    TypeText(dtp, "97");
    EXPECT_EQ(dtp->Text(), "23:00") << "a typed hour above 23 is 23";
    EXPECT_EQ(changes, 4) << "one change a step and a typed digit";
}
