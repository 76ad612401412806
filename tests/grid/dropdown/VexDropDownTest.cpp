/*
 * Exercises the drop-down edit: its defaults and colour styles, value formatting by edit type with
 * prefix and suffix, key filtering and paste, opening and closing the popup by keys, button,
 * refusal and activation of another window, popup sizing, the free functions that place the popup
 * and the label, and the drawn border and highlight. The fixture saves the global format settings
 * and forces '.' and ',' as separators, so numbers read and print the same on any locale. It
 * restores them after deleting the form. A probe subclass gives the popup a 150 by 90 panel and
 * exposes protected state. Open must run before tests that depend on focus or keys.
 */
#include "grid/dropdown/VexDropDown.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TestHarness;

namespace {

// A drop-down with a panel in its popup, and the protected state the tests look at.
class TProbeDropDown : public TVexCustomDropDown {
public:
    // The panel is the popup's control; its 90-pixel height decides the popup height when no
    // height is set.
    explicit TProbeDropDown(TComponent* owner) : TVexCustomDropDown(owner)
    {
        Panel = new TPanel(this);
        Panel->SetBounds(0, 0, 150, 90);
        SetControl(Panel);
        SetDropDownWidth(150);
    }
    TPanel* Panel;
    // Reads -1 when no height has been taken from the shown popup, or when a new height has since
    // been set.
    int UserHeight() const { return FUserDropDownHeight; }
    const std::string& OldText() const { return FOldText; }
};

class DropDownTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        // Saved before the separators are changed so TearDown can put the caller's settings back.
        FSaved = FormatSettings();
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 400, 300);
        Drop = new TProbeDropDown(Form);
        Drop->SetParent(Form);
        Drop->SetBounds(20, 40, 200, 21);
        // A second focusable control, so tests can move focus away from the drop-down and trigger
        // its exit handling.
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(20, 100, 100, 21);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
        // Restored only after the form is gone, so the controls are destroyed under the same
        // settings they ran with.
        FormatSettings() = FSaved;
    }
    void Open()
    {
        ShowAndActivate(Form);
        Drop->SetFocus();
        ProcessEvents();
    }

    TForm* Form = nullptr;
    TProbeDropDown* Drop = nullptr;
    TEdit* Other = nullptr;

private:
    TFormatSettings FSaved;
};

}  // namespace

TEST_F(DropDownTest, StartsAsA200By21EditInTheLunaStyle)
{
    EXPECT_EQ(Drop->Width(), 200);
    EXPECT_EQ(Drop->Height(), 21);
    EXPECT_TRUE(Drop->EditorEnabled());
    EXPECT_EQ(Drop->DropPosition(), dpAuto);
    // The property reads 17 while the button's actual width stays 16. Only setting the property
    // again, as with 20 below, resizes the button.
    EXPECT_EQ(Drop->GetDropDownButtonWidth(), 17);
    EXPECT_EQ(Drop->Button()->Width(), 16) << "the button keeps its own width until the property is set again";
    EXPECT_EQ(Drop->DropDownColor(), static_cast<TColor>(0xF3E5DA));
    EXPECT_EQ(Drop->DropDownColorTo(), static_cast<TColor>(0xF0DED0));
    EXPECT_EQ(Drop->DropDownBorderColor(), clNone);
    EXPECT_EQ(Drop->GetComponentStyle(), tsOffice2007Luna);
    EXPECT_EQ(Drop->SelectionColor(), static_cast<TColor>(0xD7FFFD));
    EXPECT_EQ(Drop->GetVersion(), "1.2.0.4");

    Drop->SetDropDownButtonWidth(20);
    EXPECT_EQ(Drop->Button()->Width(), 20);

    // The custom style keeps every colour.
    Drop->SetDropDownColor(clRed);
    // Switching to tsCustom leaves colours set by hand untouched.
    Drop->SetComponentStyle(tsCustom);
    EXPECT_EQ(Drop->DropDownColor(), clRed);
    EXPECT_EQ(Drop->GetComponentStyle(), tsCustom);
    // In the Vista style the header and footer gradients mirror each other: the header's start
    // colour is the footer's end colour and the other way round.
    Drop->SetComponentStyle(tsWindowsVista);
    EXPECT_EQ(Drop->DropDownHeader()->Color(), Drop->DropDownFooter()->ColorTo());
    EXPECT_EQ(Drop->DropDownHeader()->ColorTo(), Drop->DropDownFooter()->Color());
}

TEST_F(DropDownTest, ValueWithPrefixSuffixAndEditType)
{
    Drop->SetPrefix("$");
    Drop->SetSuffix(" kg");
    // Text shows the prefix and suffix around the value, while GetText returns the bare value.
    Drop->SetText("12");
    EXPECT_EQ(Drop->Text(), "$12 kg");
    EXPECT_EQ(Drop->GetText(), "12");
    // SetTextDirect stores the string as given, with no prefix, suffix or formatting.
    Drop->SetTextDirect("abc");
    EXPECT_EQ(Drop->Text(), "abc");

    Drop->SetPrefix("");
    Drop->SetSuffix("");
    Drop->SetEditType(etHex);
    // Hex input is shown in upper case and reads back as a number: "ff" gives 255.
    Drop->SetText("ff");
    EXPECT_EQ(Drop->Text(), "FF");
    EXPECT_DOUBLE_EQ(Drop->GetFloatValue(), 255);

    Drop->SetEditType(etFloat);
    Drop->SetPrecision(2);
    Drop->SetText("1.5");
    EXPECT_EQ(Drop->Text(), "1.50");
    // With two digits of precision an empty float value is formatted as "0.00".
    Drop->SetText("");
    EXPECT_EQ(Drop->Text(), "0.00");

    Drop->SetEditType(etNumeric);
    // "0.00" does not read as a whole number, so the value restarts at 0.
    EXPECT_EQ(Drop->Text(), "0") << "a value the new type cannot read starts again at 0";
}

TEST_F(DropDownTest, TypedKeysGoThroughTheFilter)
{
    Open();
    Drop->SetEditType(etNumeric);
    Drop->SetText("");
    Drop->SelectAll();
    // The numeric filter drops each letter as it is typed: "1a2b3" leaves "123", and typing sets
    // the modified flag.
    TypeText(Drop, "1a2b3");
    EXPECT_EQ(Drop->Text(), "123");
    EXPECT_TRUE(Drop->GetIsModified());

    Drop->SetEditType(etMoney);
    Drop->SetText("");
    Drop->SelectAll();
    TypeText(Drop, "1234");
    // The money type inserts the forced ',' separator as digits arrive: "1234" shows "1,234".
    EXPECT_EQ(Drop->Text(), "1,234");

    // An empty number becomes 0 when the focus leaves, unless empty numbers are allowed.
    Drop->SetEditType(etNumeric);
    // SetTextDirect empties the field without formatting, so the focus leaving is what turns it
    // into "0".
    Drop->SetTextDirect("");
    Other->SetFocus();
    ProcessEvents();
    EXPECT_EQ(Drop->Text(), "0");
}

TEST_F(DropDownTest, PastesByEditType)
{
    Open();
    Drop->SetEditType(etNumeric);
    Drop->SetText("1");
    // With the caret after "1", each paste is judged by the text it would leave.
    Drop->SetSelStart(1);
    Clipboard()->SetAsText("abc");
    // "1abc" is no number, so the paste is refused and the text is unchanged.
    Drop->Perform(WM_PASTE);
    EXPECT_EQ(Drop->Text(), "1");
    Clipboard()->SetAsText("1-2");
    Drop->Perform(WM_PASTE);
    EXPECT_EQ(Drop->Text(), "1") << "a sign in the middle is no number";
    Clipboard()->SetAsText("23");
    std::vector<std::string> offered;
    // The handler leaves its bool alone, so the paste goes ahead. It is offered the whole
    // resulting text "123", not the clipboard's "23".
    Drop->OnClipboardPaste = [&](TObject*, const std::string& value, bool&) { offered.push_back(value); };
    Drop->Perform(WM_PASTE);
    EXPECT_EQ(Drop->Text(), "123");
    EXPECT_EQ(offered, std::vector<std::string>{"123"});
}

TEST_F(DropDownTest, AltDownOpensReturnKeepsEscapeRestores)
{
    Open();
    Drop->SetText("start");
    std::vector<bool> dropUps;
    Drop->OnDropUp = [&](TObject*, bool cancelled) { dropUps.push_back(cancelled); };

    // Alt+Down opens the popup; Return then closes it uncancelled and keeps the typed text.
    PressKey(Drop, VK_DOWN, ssAlt);
    ProcessEvents();
    ASSERT_TRUE(Drop->DroppedDown());
    EXPECT_TRUE(Drop->DropDownForm()->Visible());
    EXPECT_GE(Drop->DropDownForm()->Width(), 150);
    Drop->SetTextDirect("typed");
    Drop->Perform(WM_KEYDOWN, VK_RETURN);
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "typed");

    Drop->SetText("kept");
    // F4 opens too; Escape closes cancelled and restores the text from before opening. OnDropUp
    // thus sees false, then true.
    PressKey(Drop, VK_F4);
    ProcessEvents();
    ASSERT_TRUE(Drop->DroppedDown());
    Drop->SetTextDirect("changed");
    Drop->Perform(WM_KEYDOWN, VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "kept");
    EXPECT_EQ(dropUps, (std::vector<bool>{false, true}));

    // Keys typed in the popup act on the drop-down.
    Drop->ShowDropDown();
    ProcessEvents();
    // The popup's OnKeyDown forwards keys to the drop-down, so Escape handed to it directly closes
    // the popup.
    uint16_t key = VK_ESCAPE;
    ASSERT_TRUE(Drop->DropDownForm()->OnKeyDown);
    Drop->DropDownForm()->OnKeyDown(Drop->DropDownForm(), key, 0);
    EXPECT_FALSE(Drop->DroppedDown());
}

TEST_F(DropDownTest, OnDropDownCanRefuseAndTheSizeHasAMinimum)
{
    Open();
    // OnDropDown can refuse by clearing accept, and then the popup form is never shown.
    Drop->OnDropDown = [](TObject*, bool& accept) { accept = false; };
    Drop->ShowDropDown();
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_FALSE(Drop->DropDownForm()->Visible());

    Drop->OnDropDown = nullptr;
    // A 10 by 10 control and a width of 20 are raised to the minimum: the popup is 80 wide and at
    // least 50 high.
    Drop->Panel->SetBounds(0, 0, 10, 10);
    Drop->SetDropDownWidth(20);
    Drop->ShowDropDown();
    ProcessEvents();
    EXPECT_EQ(Drop->DropDownForm()->Width(), 80);
    EXPECT_GE(Drop->DropDownForm()->Height(), 50);
    // Closing records the popup's shown height as the height the user gave.
    Drop->HideDropDown(false);
    EXPECT_EQ(Drop->UserHeight(), Drop->DropDownForm()->Height());
    // Setting the height it already has keeps that recorded height. Setting a different one, 120
    // below, clears it to -1.
    Drop->SetDropDownHeight(Drop->DropDownHeight());
    EXPECT_NE(Drop->UserHeight(), -1) << "setting the same height keeps the size the user gave";
    Drop->SetDropDownHeight(120);
    EXPECT_EQ(Drop->UserHeight(), -1);
}

// Activating another window closes the popup as cancelled and puts back the text from before it
// opened.
TEST_F(DropDownTest, ClosesCancelledWhenAnotherWindowIsActivated)
{
    Open();
    Drop->SetText("before");
    Drop->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Drop->DroppedDown());
    Drop->SetTextDirect("during");
    std::vector<bool> dropUps;
    Drop->OnDropUp = [&](TObject*, bool cancelled) { dropUps.push_back(cancelled); };

    auto* elsewhere = new TForm(Form);
    elsewhere->SetBounds(600, 400, 100, 80);
    ShowAndActivate(elsewhere);
    // Waits until the popup has closed or the 30000 limit passes.
    PumpUntil([&] { return !Drop->DroppedDown(); }, 30000);
    EXPECT_FALSE(Drop->DroppedDown());
    EXPECT_EQ(Drop->Text(), "before");
    EXPECT_EQ(dropUps, std::vector<bool>{true});

    // The button that took the activation does not reopen the popup within 250 ms. A machine too busy to click
    // that soon after the close has nothing to show here: the time is read after the click, so it bounds it.
    const uint32_t closed = Drop->DropDownForm()->DeActivateTick();
    Drop->Perform(WM_LBUTTONDOWN);
    Drop->Button()->OnButtonClick(Drop->Button());
    if (GetTickCount() - closed <= 250) EXPECT_FALSE(Drop->DroppedDown());
    // On a machine slow enough to miss the 250 ms window the popup may reopen; it is closed again
    // here.
    if (Drop->DroppedDown()) Drop->HideDropDown(true);
    delete elsewhere;
}

// The drop button opens the popup on the mouse release, not on the press.
TEST_F(DropDownTest, DropButtonOpensOnRelease)
{
    Open();
    TVexDropDownSpeedButton* button = Drop->Button()->Button();
    MouseDown(button, mbLeft, 5, 5);
    ProcessEvents();
    EXPECT_FALSE(Drop->DroppedDown());
    MouseUp(button, mbLeft, 5, 5);
    ProcessEvents();
    EXPECT_TRUE(Drop->DroppedDown());
    Drop->HideDropDown(true);
}

// Takes the edit's screen position, its height of 21, the popup size, the drop position, a screen
// height of 768 and the work area. Below means edit y + 21 - 1, covering the edit's last row: 600
// gives 620.
TEST(DropDownPlacement, BelowOrAboveAndInsideTheWorkArea)
{
    const TRect work(0, 0, 1920, 1040);
    const struct {
        const char* name;
        TPoint edit;
        TSize popup;
        TDropPosition position;
        TPoint expected;
    } cases[] = {
        {"below, covering the edit's last row", {100, 600}, {200, 100}, dpAuto, {100, 620}},
        {"above when it would pass the screen's bottom", {100, 700}, {200, 100}, dpAuto, {100, 600}},
        {"dpDown below the bottom is pulled up", {100, 1000}, {200, 100}, dpDown, {100, 940}},
        {"dpUp at the top is pushed down", {100, 30}, {200, 100}, dpUp, {100, 0}},
        {"right edge", {1800, 100}, {300, 100}, dpAuto, {1620, 120}},
        {"beyond the right edge", {1950, 100}, {300, 100}, dpAuto, {1620, 120}},
        {"left edge", {-50, 100}, {300, 100}, dpAuto, {0, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DropDownPlacement(c.edit, 21, c.popup, c.position, 768, work), c.expected);
    }
    // A monitor left of the primary one.
    EXPECT_EQ(DropDownPlacement({-1900, 100}, 21, {300, 100}, dpDown, 768, TRect(-1280, 0, 0, 1024)),
              TPoint(-1280, 120));
}

// The edit spans 100 to 300 across and 50 to 71 down; the label is 40 by 13 with a 4-pixel gap.
// Left positions give 100 - 40 - 4 = 56, top 50 - 13 - 4 = 33, bottom 71 + 4 = 75. Centred gives
// 54 down or 180 across, and right-aligned gives 260.
TEST(LabelPlacement, AroundTheEdit)
{
    const TRect bounds(100, 50, 300, 71);  // 200 x 21
    const TSize label{40, 13};
    const struct {
        TLabelPosition position;
        TPoint expected;
    } cases[] = {
        {lpLeftTop, {56, 50}},     {lpLeftCenter, {56, 54}},    {lpLeftBottom, {56, 58}},  {lpTopLeft, {100, 33}},
        {lpBottomLeft, {100, 75}}, {lpLeftTopLeft, {96, 50}},   {lpTopCenter, {180, 33}},  {lpBottomCenter, {180, 75}},
        {lpRightTop, {304, 50}},   {lpRighBottom, {304, 58}},   {lpTopRight, {260, 33}},   {lpBottomRight, {260, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(LabelPlacement(c.position, bounds, label.cx, label.cy, 40, 4), c.expected);
    }
}

TEST_F(DropDownTest, PictureOfTheOpenPopup)
{
    Drop->SetLabelCaption("Value:");
    Drop->SetLabelPosition(lpTopLeft);
    Drop->SetLabelMargin(2);
    Drop->SetText("open me");
    Drop->SetDropDownBorderColor(clBlack);
    Drop->Panel->SetCaption("the variant's control");
    Drop->SetDropDownHeight(140);
    Drop->DropDownHeader()->SetCaption("<b>Header</b> caption");
    Drop->DropDownFooter()->Buttons()->Add()->SetCaption("OK");
    Open();
    Drop->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Drop->DroppedDown());
    // The pictures go under a folder named by the build-defined CORVANE_TEST_OUTPUT.
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/dropdown/";
    EXPECT_TRUE(SaveToPng(Form, folder + "base-edit.png"));
    EXPECT_TRUE(SaveToPng(Drop->DropDownForm(), folder + "base-popup.png"));
    EXPECT_EQ(PixelAt(Drop->DropDownForm(), 0, 0), clBlack) << "the popup's border";
    const int h = Drop->DropDownForm()->Height();
    // Inside the 1-pixel border the 22-pixel header and footer leave the control from y 23 to h -
    // 23.
    EXPECT_EQ(Drop->Panel->BoundsRect(), TRect(1, 23, 149, h - 23)) << "between the header and the footer";
    Drop->HideDropDown(true);
}

TEST_F(DropDownTest, AnUnsizedPopupHoldsHeaderControlAndFooter)
{
    Open();
    Drop->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(Drop->DroppedDown());
    // The height adds the 1-pixel border, the 22-pixel header, the panel's 90 pixels, the footer
    // and the bottom border: 136.
    EXPECT_EQ(Drop->DropDownForm()->Height(), 1 + 22 + 90 + 22 + 1) << "the control keeps its height until shown";
    EXPECT_EQ(Drop->Panel->BoundsRect(), TRect(1, 23, 149, 23 + 90));
}

TEST_F(DropDownTest, TheControlDrawsItsOwnBorderOverTheEditFrame)
{
    Open();
    Other->SetFocus();
    ProcessEvents();
    const TColor face = ColorToRGB(Form->Color());
    // The native frame's corner pixel, read while the drop-down has no focus, is the reference for
    // cases that draw no border of their own.
    const TColor nativeEdge = WindowPixelAt(Drop, 0, 0);
    struct Case {
        const char* name;
        std::function<void()> set;
        TColor corner, inside;  // at (0, 0) and (1, 1); clNone: as the native frame
    };
    const Case cases[] = {
        {"plain: the native frame", [] {}, clNone, clNone},
        {"border colour", [&] { Drop->SetBorderColor(clRed); }, clRed, clNone},
        {"flat, not hot: two rings of the parent's colour", [&] { Drop->SetFlat(true); }, face, face},
        {"disabled with a disabled border", [&] { Drop->SetEnabled(false); }, 0xC0C0C0, clNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Border colour, flat and enabled are reset before each case, so only that case's change
        // is drawn.
        Drop->SetBorderColor(clNone);
        Drop->SetFlat(false);
        Drop->SetEnabled(true);
        c.set();
        Drop->Invalidate();
        ProcessEvents();
        EXPECT_EQ(WindowPixelAt(Drop, 0, 0), c.corner == clNone ? nativeEdge : c.corner);
        if (c.inside != clNone) {
            EXPECT_EQ(WindowPixelAt(Drop, 1, 1), c.inside);
        }
    }
    Drop->SetEnabled(true);
    Drop->SetBorderColor(clNone);
    Drop->SetFocusBorderColor(clBlue);
    Drop->SetFocus();
    ProcessEvents();
    EXPECT_EQ(WindowPixelAt(Drop, 0, 0), clBlue) << "the focus border while focused";
    Other->SetFocus();
    ProcessEvents();
    EXPECT_EQ(WindowPixelAt(Drop, 0, 0), nativeEdge) << "and nothing of its own without the focus";
}

TEST_F(DropDownTest, AFocusedDropDownWithoutEditorShowsItsValueHighlighted)
{
    Drop->SetText("picked");
    Drop->SetEditorEnabled(false);
    Open();
    // Without an editor the focused drop-down shows its value on the highlight colour.
    EXPECT_EQ(PixelAt(Drop, 4, 10), ColorToRGB(clHighlight));
    EXPECT_TRUE(SaveToPng(Drop, std::string(CORVANE_TEST_OUTPUT) + "/dropdown/base-focused-highlight.png"));
    Other->SetFocus();
    ProcessEvents();
    EXPECT_EQ(PixelAt(Drop, 1, 10), ColorToRGB(clWindow)) << "unfocused, the edit shows its text as typed";
    EXPECT_EQ(Drop->Text(), "picked");
}

TEST_F(DropDownTest, TheActivePopupKeepsItsFormsCaptionActive)
{
    struct TCaptionProbe : TForm {
        using TForm::TForm;
        std::vector<WPARAM> NcActivates;
        // Records the wParam of every WM_NCACTIVATE the form gets, so the test can see what the
        // frame was last told.
        void Dispatch(TMessage& m) override
        {
            if (m.Msg == WM_NCACTIVATE) NcActivates.push_back(m.WParam);
            TForm::Dispatch(m);
        }
    };
    auto* form = new TCaptionProbe(nullptr);
    form->SetBounds(100, 100, 300, 200);
    auto* drop = new TProbeDropDown(form);
    drop->SetParent(form);
    ShowAndActivate(form);
    drop->SetFocus();
    // Cleared after setup so only messages caused by opening the popup are checked.
    form->NcActivates.clear();
    drop->ShowDropDown();
    ProcessEvents();
    ASSERT_TRUE(drop->DroppedDown());
    ASSERT_FALSE(form->NcActivates.empty());
    EXPECT_EQ(form->NcActivates.back(), 1u) << "the last word to the form's frame is: active";
    EXPECT_TRUE(drop->DropDownForm()->WindowExStyle() & WS_EX_TOPMOST);
    // The popup is hidden before its form is deleted. This form is not owned by the fixture's
    // form, so it is deleted here.
    drop->HideDropDown(true);
    delete form;
    ProcessEvents();
}

TEST_F(DropDownTest, LoadedBringsButtonAndLabelInLineWithTheDropDown)
{
    Drop->SetLabelCaption("Name");
    Drop->SetEnabled(false);
    // Set up in code in any order: the parts may have been touched after the drop-down.
    Drop->Button()->SetEnabled(true);
    Drop->EditLabel()->SetEnabled(true);
    // Loaded copies the drop-down's disabled state onto the button and the label, whatever was set
    // on them before.
    Drop->Loaded();
    EXPECT_FALSE(Drop->Button()->Enabled());
    EXPECT_FALSE(Drop->EditLabel()->Enabled());

    // LabelAlwaysEnabled exempts the label from that copy.
    Drop->SetLabelAlwaysEnabled(true);
    Drop->EditLabel()->SetEnabled(true);
    Drop->Loaded();
    EXPECT_TRUE(Drop->EditLabel()->Enabled()) << "a label that is always enabled stays so";
}
