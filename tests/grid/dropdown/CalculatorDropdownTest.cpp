/*
 * Tests a calculator drop-down edit: where its 28 pad keys sit, its defaults, arithmetic from pad
 * clicks and from typed keys with the popup open or closed, what happens as focus leaves, the
 * press-and-release rules of the pad, and the keypad decimal key under two locales. Each test gets
 * a fresh focused control on its own form, with a point decimal separator and a comma thousand
 * separator, and TearDown restores the saved format settings. Open must run before Keys, since
 * Keys clicks the keys of the open popup's pad.
 */
#include "grid/dropdown/VexCalculatorDropdown.h"

#include "platform/rtl/Locale.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

TEST(ButtonPanelLayout, A228By150PadPlacesTheKeysOfTheWorkedExample)
{
    // One rectangle per key, matching the 28 buttons the pad is checked to have.
    TRect r[28];
    CalculatorKeyRects(TRect(8, 8, 220, 142), r);
    const struct {
        const char* name;
        int index;
        TRect rect;
    } cases[] = {
        {"ON", 0, {8, 8, 42, 34}},     {"Back", 1, {46, 8, 100, 34}},  {"CE", 2, {104, 8, 158, 34}},
        {"C", 3, {162, 8, 217, 34}},   {"MC", 4, {8, 38, 42, 64}},     {"7", 11, {46, 38, 80, 64}},
        {"8", 12, {79, 38, 113, 64}},  {"9", 19, {112, 38, 146, 64}},  {"/", 20, {150, 38, 184, 64}},
        {"sqrt", 27, {183, 38, 217, 64}}, {"M+", 7, {8, 113, 42, 139}}, {"=", 24, {183, 113, 217, 139}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r[c.index], c.rect);
    }
    // Back spans 46 to 100 (54 pixels) and C spans 162 to 217 (55), so the extra pixel of the row
    // goes to C.
    EXPECT_EQ(r[3].Width(), r[1].Width() + 1) << "C takes the remainder";
}

namespace {

class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // The tests change the separators, so the old settings are kept here for TearDown to put
        // back.
        FSaved = FormatSettings();
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        // Form is the owner, and TearDown deletes only Form.
        Calc = new TVexCalculatorDropdown(Form);
        Calc->SetParent(Form);
        Calc->SetBounds(20, 20, 150, 21);
        ShowAndActivate(Form);
        Calc->SetFocus();
        ProcessEvents();
    }
    void TearDown() override
    {
        delete Form;
        // Lets the messages left by closing the form run before the settings change back.
        ProcessEvents();
        FormatSettings() = FSaved;
    }
    void Open()
    {
        Calc->ShowDropDown();
        ProcessEvents();
        // A failed ASSERT here returns only from Open, so the calling test goes on after the
        // failure is recorded.
        ASSERT_TRUE(Calc->DroppedDown());
    }
    // Clicks the pad keys named by their captions, separated by blanks ("ON" for the captionless key).
    void Keys(const std::string& keys)
    {
        TCustomButtonPanel* pad = Calc->ButtonPanel();
        size_t from = 0;
        while (from < keys.size()) {
            size_t to = keys.find(' ', from);
            if (to == std::string::npos) to = keys.size();
            const std::string caption = keys.substr(from, to - from);
            from = to + 1;
            // A key is found by its name "BTN_" plus the caption; if no key matches, index stays
            // -1 and the assertion below ends Keys.
            int index = -1;
            for (int i = 0; i < pad->Buttons()->Count(); ++i)
                if (pad->Buttons()->Items(i)->Name() == "BTN_" + caption) index = i;
            ASSERT_GE(index, 0) << caption;
            const TRect r = pad->GetButtonRect(index);
            // Clicks 5 pixels inside the key's top-left corner, away from the edges where
            // neighbouring keys meet.
            Click(pad, r.Left + 5, r.Top + 5);
        }
    }

    TForm* Form = nullptr;
    TVexCalculatorDropdown* Calc = nullptr;

private:
    TFormatSettings FSaved;
};

}  // namespace

TEST_F(CalculatorTest, StartsAsATwoDecimalFloatWithA230WidePadAndNoStrips)
{
    EXPECT_EQ(Calc->EditType(), etFloat);
    EXPECT_EQ(Calc->Precision(), 2);
    EXPECT_EQ(Calc->DropDownWidth(), 230);
    EXPECT_FALSE(Calc->DropDownHeader()->Visible());
    EXPECT_FALSE(Calc->DropDownFooter()->Visible());
    ASSERT_NE(Calc->ButtonPanel(), nullptr);
    EXPECT_EQ(Calc->ButtonPanel()->Buttons()->Count(), 28);
    EXPECT_EQ(Calc->ButtonPanel()->Buttons()->Items(0)->Caption(), "") << "the ON key has no caption";
    EXPECT_EQ(Calc->CalcButtonAppearance()->ColorHot(), Calc->ButtonAppearance()->ColorHot())
        << "the keys take the drop-down's style";
}

TEST_F(CalculatorTest, PadClicksCalculateLeftToRightAndMarkTheValueModified)
{
    Open();
    Keys("2 + 3 * 4 =");
    // No precedence: 2 + 3 gives 5, then times 4 gives 20, shown with the two default decimals.
    EXPECT_EQ(Calc->Text(), "20.00");
    EXPECT_TRUE(Calc->GetIsModified());
    // 1 / 3 is kept at full precision, so times 3 gives exactly 1.00 and not 0.99.
    Keys("C 1 / 3 * 3 =");
    EXPECT_EQ(Calc->Text(), "1.00");
    Keys("C 5 / 0 =");
    EXPECT_EQ(Calc->Text(), "Error");
    Keys("7");
    EXPECT_EQ(Calc->Text(), "7.00");
    // MS stores 7, C clears the display, and MR brings 7 back.
    Keys("MS C MR");
    EXPECT_EQ(Calc->Text(), "7.00");
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/dropdown/";
    EXPECT_TRUE(SaveToPng(Calc->DropDownForm(), folder + "calculator-popup.png"));
}

TEST_F(CalculatorTest, AFullDisplayRefusesDigitsWithoutMarkingTheValue)
{
    // "12.00" is already 5 characters, so after 1 and 2 the display is full.
    Calc->SetMaxLength(5);  // "12.00"
    Open();
    Keys("1 2");
    EXPECT_EQ(Calc->Text(), "12.00");
    // Cleared here, so the check below shows that the refused 3 did not mark the value.
    Calc->SetIsModified(false);
    Keys("3");
    EXPECT_EQ(Calc->Text(), "12.00");
    EXPECT_FALSE(Calc->GetIsModified());
}

TEST_F(CalculatorTest, TypedInTheOpenPopupReturnComputesAndClosesEscapeCancelsEqualsStays)
{
    Open();
    TypeText(Calc->DropDownForm(), "2+3=");
    EXPECT_EQ(Calc->Text(), "5.00");
    EXPECT_TRUE(Calc->DroppedDown()) << "= keeps the popup open";
    // 5 times 2 is still pending; Return computes 10 and closes the popup.
    TypeText(Calc->DropDownForm(), "*2");
    PressKey(Calc->DropDownForm(), VK_RETURN);
    ProcessEvents();
    EXPECT_FALSE(Calc->DroppedDown());
    EXPECT_EQ(Calc->Text(), "10.00");
    Open();
    PressKey(Calc->DropDownForm(), VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(Calc->DroppedDown());
}

TEST_F(CalculatorTest, TheClosedEditCalculatesFromTypedOperators)
{
    TypeText(Calc, "12+3=");
    EXPECT_EQ(Calc->Text(), "15.00");
    // A lowercase c typed into the closed edit clears the display.
    TypeText(Calc, "c");
    EXPECT_EQ(Calc->Text(), "0.00");
    TypeText(Calc, "5");
    EXPECT_EQ(Calc->Text(), "5.00");
    Calc->SetText("");
    PressKey(Calc, VK_DELETE);
    EXPECT_EQ(Calc->Text(), "0.00") << "Delete on an empty display shows 0";
}

// "Error" is no number: formatting it as the focus leaves would show 0.00, a value nobody typed or worked out.
TEST_F(CalculatorTest, AFailedCalculationStaysOnShowAsTheFocusLeaves)
{
    // A second edit only to take the focus away from the calculator.
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(20, 60, 100, 21);
    TypeText(Calc, "1/0=");
    ASSERT_EQ(Calc->Text(), "Error");
    other->SetFocus();
    ProcessEvents();
    ASSERT_FALSE(Calc->Focused());
    EXPECT_EQ(Calc->Text(), "Error");
}

TEST_F(CalculatorTest, APendingOperationSurvivesClosingThePopup)
{
    Open();
    Keys("2 +");
    // Closes the popup with the 2 and the pending + still held, so reopening finishes 2 + 3.
    Calc->HideDropDown(false);
    Open();
    Keys("3 =");
    EXPECT_EQ(Calc->Text(), "5.00");
}

TEST_F(CalculatorTest, PadClicksNeedPressAndReleaseOnOneEnabledKey)
{
    Open();
    TCustomButtonPanel* pad = Calc->ButtonPanel();
    std::vector<int> clicks;
    // Records every click, so the end of the test can check that none came.
    pad->OnButtonClick = [&](TObject*, int i) { clicks.push_back(i); };
    const TRect seven = pad->GetButtonRect(11), eight = pad->GetButtonRect(12);
    MouseDown(pad, mbLeft, seven.Left + 5, seven.Top + 5);
    EXPECT_EQ(pad->ButtonDown(), 11);
    // Pressed on 7 and released on 8: neither key is clicked.
    MouseUp(pad, mbLeft, eight.Left + 10, eight.Top + 5);
    EXPECT_EQ(pad->ButtonDown(), -1) << "released elsewhere: no click, nothing pressed";
    pad->Buttons()->Items(12)->SetEnabled(false);
    MouseDown(pad, mbLeft, eight.Left + 10, eight.Top + 5);
    EXPECT_EQ(pad->ButtonDown(), -1) << "a disabled key is not pressed";
    MouseUp(pad, mbLeft, eight.Left + 10, eight.Top + 5);
    MouseMove(pad, seven.Left + 5, seven.Top + 5);
    EXPECT_EQ(pad->ButtonHot(), 11);
    MouseMove(pad, eight.Left + 10, eight.Top + 5);
    EXPECT_EQ(pad->ButtonHot(), -1) << "over a disabled key nothing is hot";
    EXPECT_TRUE(clicks.empty());
    // The pad already has its keys, so its count stays at 28.
    pad->CreateButtons();
    EXPECT_EQ(pad->Buttons()->Count(), 28) << "a pad with keys gets no more";
}

// The keypad's decimal key is the calculator's point on every layout: the German keypad sends a comma, which a point
// locale would refuse if it came as the main keyboard's comma.
TEST_F(CalculatorTest, TheKeypadsDecimalKeyIsThePointWhateverCharacterTheLayoutGivesIt)
{
    const struct {
        const char* name;
        char decimal, thousand;
    } locales[] = {{"point", '.', ','}, {"comma", ',', '.'}};
    for (const auto& l : locales) {
        FormatSettings().DecimalSeparator = l.decimal;
        FormatSettings().ThousandSeparator = l.thousand;
        const std::string sep(1, l.decimal);
        // Both the comma and the point are tried as the keypad's character in each locale.
        for (const char32_t typed : {U',', U'.'}) {
            SCOPED_TRACE(std::string(l.name) + " locale, keypad types " + static_cast<char>(typed));
            Calc->SetText("0");
            Calc->SelectAll();
            TypeText(Calc, "2");
            PressKeypadDecimal(Calc, typed);
            TypeText(Calc, "5");
            EXPECT_EQ(Calc->Text(), "2" + sep + "5") << "typed into the closed edit";
            Open();
            TypeText(Calc->DropDownForm(), "c2");
            PressKeypadDecimal(Calc->DropDownForm(), typed);
            TypeText(Calc->DropDownForm(), "5");
            // The popup shows the padded form with two decimals, "2.50", where the closed edit
            // shows "2.5".
            EXPECT_EQ(Calc->Text(), "2" + sep + "50") << "in the open popup";
            Calc->HideDropDown(true);
            ProcessEvents();
        }
    }
}
