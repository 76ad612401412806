// Standard controls: what their events report and when, selection rules, text and lines.
#include "UiTestSupport.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <utility>
#include <vector>

using namespace TestHarness;

using StdCtrlsTest = UiTest;

TEST_F(StdCtrlsTest, EditReportsChangesAndLetsKeyPressReplaceOrDropCharacters)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    // The handler drops '.' and turns 'a' into 'b', as the dialogs' key filters do.
    edit->OnKeyPress = [](TObject*, char32_t& key) {
        if (key == U'.') key = 0;
        else if (key == U'a') key = U'b';
    };
    ShowAndActivate(Form);
    // '1' passes, '.' becomes 0 and is dropped, 'a' arrives as 'b' and '2' passes: "1b2", and the
    // dropped key changes nothing, so three changes.
    TypeText(edit, "1.a2");
    EXPECT_EQ(edit->Text(), "1b2");
    EXPECT_EQ(changes, 3);
    edit->SetText("0x55");  // a change from code is a change too
    EXPECT_EQ(changes, 4);
    // Setting the text it already has reports no change.
    edit->SetText("0x55");
    EXPECT_EQ(changes, 4);

    edit->SetMaxLength(3);
    edit->SetText("");
    // With the maximum at 3, the fourth and fifth typed characters are refused.
    TypeText(edit, "12345");
    EXPECT_EQ(edit->Text(), "123");
    edit->SetSelStart(1);
    edit->SetSelLength(1);
    EXPECT_EQ(edit->SelText(), "2");
    // Replacing the selected "2" leaves the characters around it as they were.
    edit->SetSelText("x");
    EXPECT_EQ(edit->Text(), "1x3");
}

TEST_F(StdCtrlsTest, EditTextSetBeforeItsWindowExistsIsKept)
{
    auto* edit = new TEdit(Form);
    // Text and read-only state set while the edit has no parent or window must survive the
    // window's creation, and typing afterwards must change nothing.
    edit->SetText("kept");
    edit->SetReadOnly(true);
    edit->SetParent(Form);
    // Forces the form's window to exist before the text is read back.
    Form->HandleNeeded();
    EXPECT_EQ(edit->Text(), "kept");
    TypeText(edit, "x");
    EXPECT_EQ(edit->Text(), "kept");
}

TEST_F(StdCtrlsTest, MemoLinesAndTextStayTogether)
{
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    // Lines added before the window exists are joined with "\r\n" in Text.
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    EXPECT_EQ(memo->Text(), "first\r\nsecond");
    // Setting Text splits it at each "\r\n" into Lines.
    memo->SetText("a\r\nb\r\nc");
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(2), "c");
    ShowAndActivate(Form);
    memo->SetFocus();
    ProcessEvents();
    memo->Lines()->Clear();
    TypeText(memo, "x");
    PressKey(memo, VK_RETURN);
    TypeText(memo, "y");
    ASSERT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Lines()->Strings(1), "y");
}

TEST_F(StdCtrlsTest, ComboBoxSelectionRules)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    // The list style takes no typed text; its text comes from the selected item.
    combo->SetStyle(csDropDownList);
    for (const char* s : {"Search Baudrate", "5000", "10000", "250000"}) combo->Items()->Add(s);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->SetItemIndex(3);
    EXPECT_EQ(combo->Text(), "250000");
    combo->SetItemIndex(12);  // outside the items: nothing selected
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    // Text equal to an item selects that item: "5000" is index 1.
    combo->SetText("5000");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 0);  // setting from code reports no change

    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();
    // From index 1, Down selects 2; this is the first change reported, as each earlier one came
    // from code.
    PressKey(combo, VK_DOWN);  // the user moves the selection
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);

    // Clearing the items leaves nothing selected.
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetDropDownCount(9);
    EXPECT_EQ(combo->DropDownCount(), 9);
}

TEST_F(StdCtrlsTest, EditableComboReportsTypedText)
{
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->Items()->Add("one");
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    ShowAndActivate(Form);
    combo->SetFocus();
    ProcessEvents();
    // In the default editable style each typed character reports one change.
    TypeText(combo, "ab");
    EXPECT_EQ(combo->Text(), "ab");
    EXPECT_EQ(changes, 2);
}

TEST_F(StdCtrlsTest, ListBoxClickComesFromTheUsersSelection)
{
    auto* list = new TListBox(Form);
    list->SetParent(Form);
    list->Items()->SetCommaText("a,b,c");
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    // A selection made from code reports no click; only the user's Down from 1 to 2 does.
    list->SetItemIndex(1);
    EXPECT_EQ(clicks, 0);
    ShowAndActivate(Form);
    list->SetFocus();
    ProcessEvents();
    PressKey(list, VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    list->Items()->Delete(2);
    EXPECT_EQ(list->Count(), 2);
}

TEST_F(StdCtrlsTest, ListBoxTakingTheFocusSelectsNothing)
{
    auto* list = new TListBox(Form);
    list->SetParent(Form);
    list->Items()->SetCommaText("a,b,c");
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    ShowAndActivate(Form);
    list->SetFocus();
    ProcessEvents();
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 0);
    // Half an item height down lies in row 0, so the click selects item 0 and reports one click.
    Click(list, 10, list->ItemHeight() / 2);
    ProcessEvents();
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrlsTest, CheckBoxClickFiresForClicksAndForCheckedSetFromCode)
{
    auto* box = new TCheckBox(Form);
    box->SetParent(Form);
    box->SetCaption("Read after write");
    std::vector<bool> seen;
    box->OnClick = [&](TObject*) { seen.push_back(box->Checked()); };
    // Checked set from code reports a click when the value changes; this one records true.
    box->SetChecked(true);
    box->SetChecked(true);  // no change, no click
    ShowAndActivate(Form);
    Click(box, 5, 8);
    box->SetFocus();
    ProcessEvents();
    PressKey(box, VK_SPACE);
    // From true set in code, the mouse click unchecks (false) and Space checks again (true).
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

// A key's release presses a button only when its press went down there: the release of a key that closed a dialog
// on its press comes to whatever has the focus next.
TEST_F(StdCtrlsTest, ButtonsAndCheckBoxesClickOnceForAKeyAndNeverForAReleaseAlone)
{
    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 10, 75, 25);
    auto* box = new TCheckBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 50, 100, 17);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    box->OnClick = [&](TObject*) { ++clicks; };
    ShowAndActivate(Form);
    // Each case presses one key on one control: the button with Space, then with Enter, then the
    // check box with Space.
    const struct {
        const char* name;
        TWinControl* control;
        uint16_t key;
    } cases[] = {{"button, Space", button, VK_SPACE}, {"button, Enter", button, VK_RETURN}, {"check box, Space", box, VK_SPACE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->SetFocus();
        ProcessEvents();
        // Counting starts after the focus has moved, so nothing before this step is counted.
        clicks = 0;
        // A release with no press on this control must not click.
        KeyUp(c.control, c.key);
        EXPECT_EQ(clicks, 0);
        // A press followed by its release is exactly one click.
        KeyDown(c.control, c.key);
        KeyUp(c.control, c.key);
        EXPECT_EQ(clicks, 1);
    }
    // The check-box case's one click leaves it checked.
    EXPECT_TRUE(box->Checked());
}

TEST_F(StdCtrlsTest, CheckingARadioButtonUnchecksItsSiblingsOnly)
{
    auto* group = new TGroupBox(Form);
    group->SetParent(Form);
    auto* a = new TRadioButton(Form);
    a->SetParent(group);
    auto* b = new TRadioButton(Form);
    b->SetParent(group);
    // b sits below a inside the same group box; elsewhere has the form as its parent.
    b->SetTop(20);
    auto* elsewhere = new TRadioButton(Form);
    elsewhere->SetParent(Form);
    elsewhere->SetTop(200);
    elsewhere->SetChecked(true);
    // Checking a inside the group leaves elsewhere, under another parent, checked.
    a->SetChecked(true);
    EXPECT_TRUE(a->Checked());
    ShowAndActivate(Form);
    // Clicking b unchecks its sibling a but not elsewhere.
    Click(b, 5, 8);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(elsewhere->Checked());
    Click(b, 5, 8);  // clicking the checked one leaves it checked
    EXPECT_TRUE(b->Checked());
}

TEST_F(StdCtrlsTest, AcceleratorsOfRadioButtonsAndStaticTextActOnTheirControls)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    auto* target = new TEdit(Form);
    target->SetParent(Form);
    target->SetTop(30);
    auto* text = new TStaticText(Form);
    text->SetParent(Form);
    text->SetTop(60);
    // The ampersand makes T the accelerator, and the focus control receives it.
    text->SetCaption("&Target");
    text->SetFocusControl(target);
    auto* radio = new TRadioButton(Form);
    radio->SetParent(Form);
    radio->SetTop(90);
    // S becomes the radio button's accelerator.
    radio->SetCaption("&Slow");
    int radioClicks = 0;
    radio->OnClick = [&](TObject*) { ++radioClicks; };
    ShowAndActivate(Form);
    edit->SetFocus();
    ProcessEvents();

    // A radio button's letter focuses and checks it, once.
    PressKeyFocused('S', ssAlt);
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(FocusedControl(), radio);
    EXPECT_EQ(radioClicks, 1);

    // Static text hands its letter to its focus control, unless it is disabled or shows no accelerator.
    const struct { const char* name; bool enabled, showAccel; TWinControl* focused; } cases[] = {
        {"disabled", false, true, edit}, {"no accelerator shown", true, false, edit}, {"active", true, true, target}};
    // The focus goes back to the edit before each press, so only an enabled static text that shows
    // its accelerator moves it to target.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text->SetEnabled(c.enabled);
        text->SetShowAccelChar(c.showAccel);
        edit->SetFocus();
        ProcessEvents();
        PressKeyFocused('T', ssAlt);
        EXPECT_EQ(FocusedControl(), c.focused);
        // In no case does the letter reach the edit as typed text.
        EXPECT_EQ(edit->Text(), "");
    }

    // Once the focus control is freed the letter is no one's.
    delete target;
    edit->SetFocus();
    ProcessEvents();
    PressKeyFocused('T', ssAlt);
    EXPECT_EQ(FocusedControl(), edit);
}

TEST_F(StdCtrlsTest, AutoSizedLabelTakesItsCaptionsSize)
{
    auto* label = new TLabel(Form);
    label->SetParent(Form);
    label->SetCaption("COM Port status : ");
    // The auto-sized width follows the caption, so the shorter caption below narrows it.
    const int w = label->Width();
    EXPECT_GT(w, 40);
    label->SetCaption("---");
    EXPECT_LT(label->Width(), w);
    label->Font()->SetStyle(fsBold);
    // A bold font with height -32 makes the label at least 32 pixels tall.
    label->Font()->SetHeight(-32);
    EXPECT_GE(label->Height(), 32);

    // Right-aligned: the right edge stays.
    label->SetAlignment(taRightJustify);
    // The right edge is taken before the caption grows, so the label must widen to the left.
    const int right = label->Left() + label->Width();
    label->SetCaption("a longer caption");
    EXPECT_EQ(label->Left() + label->Width(), right);
}

TEST_F(StdCtrlsTest, ProgressUpDownAndTrackBarKeepTheirRanges)
{
    auto* bar = new TProgressBar(Form);
    bar->SetParent(Form);
    // Position is clamped into the bar's range: 150 reads back as 100 and -3 as 0.
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(-3);
    EXPECT_EQ(bar->Position(), 0);

    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetTop(40);
    auto* ud = new TUpDown(Form);
    ud->SetParent(Form);
    ud->SetMax(3);
    // The associated edit shows the up-down's position as text.
    ud->SetAssociate(edit);
    std::vector<TUDBtnType> clicks;
    ud->OnClick = [&](TObject*, TUDBtnType b) { clicks.push_back(b); };
    ShowAndActivate(Form);
    // y 2 is in the upper half; each click there steps up by one until the maximum 3.
    Click(ud, 3, 2);  // the upper half steps up
    EXPECT_EQ(ud->Position(), 1);
    EXPECT_EQ(edit->Text(), "1");
    // From 1, two more clicks reach 3; the other three leave it at 3 but each still reports a
    // click.
    for (int i = 0; i < 5; ++i) Click(ud, 3, 2);
    EXPECT_EQ(ud->Position(), 3);
    Click(ud, 3, ud->Height() - 2);
    EXPECT_EQ(ud->Position(), 2);
    // Seven clicks: one, then five, then the one on the lower half, which reports btPrev and steps
    // down to 2.
    ASSERT_EQ(clicks.size(), 7u);
    EXPECT_EQ(clicks.back(), btPrev);

    auto* track = new TTrackBar(Form);
    track->SetParent(Form);
    track->SetTop(100);
    int changes = 0;
    track->OnChange = [&](TObject*) { ++changes; };
    // 20 is clamped to 10, the track bar's top here, and the change is reported once.
    track->SetPosition(20);
    EXPECT_EQ(track->Position(), 10);
    EXPECT_EQ(changes, 1);
}

TEST_F(StdCtrlsTest, PageControlShowsTheActivePageOnly)
{
    auto* pages = new TPageControl(Form);
    pages->SetParent(Form);
    pages->SetBounds(0, 0, 300, 200);
    auto* one = new TTabSheet(Form);
    one->SetCaption("General");
    // The first sheet added becomes the active page, and only the active page is visible.
    one->SetPageControl(pages);
    auto* two = new TTabSheet(Form);
    two->SetCaption("Language");
    two->SetPageControl(pages);
    int changes = 0;
    pages->OnChange = [&](TObject*) { ++changes; };
    EXPECT_EQ(pages->ActivePage(), one);
    EXPECT_TRUE(one->Visible());
    EXPECT_FALSE(two->Visible());
    ShowAndActivate(Form);
    pages->SetFocus();
    ProcessEvents();
    // Right arrow on the focused tabs moves to the next page and reports one change.
    PressKey(pages, VK_RIGHT);
    EXPECT_EQ(pages->ActivePage(), two);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(one->Visible());
    // The active page fills the page control's display area.
    EXPECT_EQ(two->BoundsRect(), pages->DisplayRect());

    // Hiding the active page's tab makes the other page active.
    two->SetTabVisible(false);
    EXPECT_EQ(pages->ActivePage(), one);
    // Deleting a sheet removes it from the page count.
    delete one;
    EXPECT_EQ(pages->PageCount(), 1);
}

TEST_F(StdCtrlsTest, SpeedButtonsOfAGroupStayDownOneAtATime)
{
    auto* a = new TSpeedButton(Form);
    a->SetParent(Form);
    a->SetGroupIndex(1);
    auto* b = new TSpeedButton(Form);
    b->SetParent(Form);
    b->SetGroupIndex(1);
    b->SetLeft(30);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    // a starts down; clicking b then puts b down and lets a up.
    a->SetDown(true);
    ShowAndActivate(Form);
    Click(b, 5, 5);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(clicks, 1);
    Click(b, 5, 5);  // the last one down stays down
    EXPECT_TRUE(b->Down());
    MouseDown(b, mbLeft, 5, 5);
    // The count stays at 2: the second click on b, already down, counted, and the release away
    // from the button adds none.
    MouseUp(b, mbLeft, 80, 80);  // released outside: no click
    EXPECT_EQ(clicks, 2);
}

TEST_F(StdCtrlsTest, SpeedButtonLayoutPutsTheGlyphBeforeOrAfterTheCaptionAndCentresItAcross)
{
    auto* button = new TSpeedButton(Form);
    button->SetParent(Form);
    button->SetBounds(10, 10, 80, 50);
    button->SetFlat(true);  // no frame: the client area less one pixel holds glyph and caption
    button->SetCaption("W");
    button->SetMargin(4);
    // An 8 by 8 red glyph, its bottom-left pixel fuchsia.
    TBitmap glyph(8, 8);
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(TRect(0, 0, 8, 8));
    glyph.Canvas()->SetPixels(0, 7, clFuchsia);  // the corner gives the transparent colour
    button->SetGlyph(&glyph);
    ShowAndActivate(Form);

    // isRed matches the glyph's pixels and isInk the dark caption text.
    auto isRed = [](TColor c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    auto isInk = [](TColor c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; };
    // First and last position along a line through the button where `match` holds; {-1, -1} when nowhere.
    auto extent = [&](bool alongX, int at, auto match) {
        std::pair<int, int> e{-1, -1};
        // Scans 80 pixels along x or 50 along y, the button's width and height.
        for (int i = 0; i < (alongX ? 80 : 50); ++i)
            if (match(alongX ? PixelAt(button, i, at) : PixelAt(button, at, i))) {
                if (e.first < 0) e.first = i;
                e.second = i;
            }
        return e;
    };
    const struct { const char* name; TButtonLayout layout; bool horizontal, glyphFirst; } cases[] = {
        {"glyph left", blGlyphLeftSB, true, true}, {"glyph right", blGlyphRightSB, true, false},
        {"glyph top", blGlyphTopSB, false, true}, {"glyph bottom", blGlyphBottomSB, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetLayout(c.layout);
        ProcessEvents();
        // Across the axis: a horizontal layout spans the 50-pixel height, a vertical one the
        // 80-pixel width.
        const int width = c.horizontal ? 50 : 80;  // across the axis
        const auto glyphAlong = extent(c.horizontal, width / 2, isRed);  // along the axis, through the middle
        ASSERT_GE(glyphAlong.first, 0);
        // An 8-pixel glyph gives a difference of 7 between first and last.
        EXPECT_EQ(glyphAlong.second - glyphAlong.first, 7);
        const auto glyphAcross = extent(!c.horizontal, (glyphAlong.first + glyphAlong.second) / 2, isRed);
        // Across the axis the glyph sits in the middle of the area inside the one-pixel border.
        EXPECT_EQ(glyphAcross.second - glyphAcross.first, 7);
        // Space before is first - 1 and after is width - 1 - second - 1, inside the border; for a
        // horizontal layout rows 21 to 28 leave 20 on each side.
        EXPECT_NEAR(glyphAcross.first - 1, width - 1 - glyphAcross.second - 1, 1);
        // Along it the margin comes first, then glyph and caption in the layout's order.
        const auto ink = extent(c.horizontal, width / 2, isInk);
        ASSERT_GE(ink.first, 0);
        if (c.glyphFirst) {
            // Glyph first: it starts at the one-pixel border plus the margin 4, so at 5, and the
            // caption's ink comes after it.
            EXPECT_EQ(glyphAlong.first, 1 + 4);
            EXPECT_GT(ink.first, glyphAlong.second);
        } else {
            // Glyph last: the caption starts at or past 5, and the glyph lies after the caption's
            // last ink.
            EXPECT_GE(ink.first, 1 + 4);
            EXPECT_GT(glyphAlong.first, ink.second);
        }
    }
}

TEST_F(StdCtrlsTest, StatusBarPanelsSitSideBySideAtTheBottom)
{
    Form->SetClientSize(300, 200);
    auto* status = new TStatusBar(Form);
    status->SetParent(Form);
    status->Panels()->Add()->SetWidth(100);
    status->Panels()->Add()->SetText("ready");
    // The status bar sits at the bottom of the 200-pixel client area.
    EXPECT_EQ(status->Top(), 200 - status->Height());
    // Panel 1 starts where panel 0's width of 100 ends and, being last, reaches to 2 pixels short
    // of the 300-pixel width.
    EXPECT_EQ(status->PanelRect(1).Left, 100);
    EXPECT_EQ(status->PanelRect(1).Right, 300 - 2);
    // Only indexes 0 and 1 exist, so 2 throws EListError.
    EXPECT_THROW(status->Panels()->Items(2), EListError);
}

namespace {

// A right-aligned edit made the way the grid's editors make theirs: through the creation parameters.
class TRightEdit : public TMaskEdit {
public:
    using TMaskEdit::TMaskEdit;

protected:
    // Right alignment comes from the window style, so it is set in the creation parameters rather
    // than after the window exists.
    void CreateParams(TCreateParams& params) override
    {
        // The base parameters come first so that ES_RIGHT is added to the mask edit's own style
        // bits.
        TMaskEdit::CreateParams(params);
        params.Style |= ES_RIGHT;
    }
};

}  // namespace

TEST_F(StdCtrlsTest, EditMessagesForPositionsAndTheFormattingRectangle)
{
    auto* edit = new TRightEdit(Form);
    edit->SetParent(Form);
    edit->SetEditMask("!99999;1;_");
    edit->SetText("12345");
    ShowAndActivate(Form);
    EXPECT_TRUE(edit->IsMasked());

    // EM_POSFROMCHAR packs the x and y of character 3, and EM_CHARFROMPOS at that point gives 3
    // back.
    const LRESULT pos = edit->Perform(EM_POSFROMCHAR, 3);
    EXPECT_EQ(edit->Perform(EM_CHARFROMPOS, 0, pos), 3);
    // Even right-aligned, character 4 lies to the right of character 3.
    EXPECT_GT(GetXLParam(edit->Perform(EM_POSFROMCHAR, 4)), GetXLParam(pos));

    TRect rect(2, 1, 80, 18);
    // EM_SETRECTNP sets the formatting rectangle without redrawing; EM_GETRECT must read back the
    // same rectangle.
    edit->Perform(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
    TRect read;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read, rect);

    edit->Perform(EM_SETSEL, 1, 3);
    EXPECT_EQ(edit->SelText(), "23");
    // EM_GETSEL packs start 1 in the low word and end 3 in the high word.
    EXPECT_EQ(edit->Perform(EM_GETSEL), MakeLParam(1, 3));
}

// EM_SETSEL puts the caret at its end position, as Windows does: a start past the end selects the same characters
// with the caret before them, so Shift+Right then takes the first one off the selection. One-line and memo alike.
TEST_F(StdCtrlsTest, EditSelectionSetBackwardsPutsTheCaretBeforeIt)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetText("12345");
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    memo->SetTop(40);
    memo->SetText("12345");
    ShowAndActivate(Form);
    for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edit, memo}) {
        SCOPED_TRACE(e == edit ? "edit" : "memo");
        e->SetFocus();
        // Start 4, end 1: characters 1 to 3, "234", are selected with the caret at 1, while
        // EM_GETSEL reports them in order.
        e->Perform(EM_SETSEL, 4, 1);
        EXPECT_EQ(e->SelText(), "234");
        EXPECT_EQ(e->Perform(EM_GETSEL), MakeLParam(1, 4));
        // Shift+Right moves the caret from 1 to 2, taking the "2" off.
        PressKey(e, VK_RIGHT, ssShift);
        EXPECT_EQ(e->SelText(), "34");
        // Forwards the caret stays after the selection.
        e->Perform(EM_SETSEL, 1, 4);
        // The caret at 4 moves to 5, adding the "5".
        PressKey(e, VK_RIGHT, ssShift);
        EXPECT_EQ(e->SelText(), "2345");
        e->Perform(EM_SETSEL, 9, 0);
        EXPECT_EQ(e->SelText(), "12345") << "a start past the text counts from its end";
    }
}

TEST_F(StdCtrlsTest, LinkLabelReportsTheTargetOfTheClickedLink)
{
    // The text splits into the plain text before the anchor, the link, and the plain text after
    // it.
    const auto runs = ParseLinkText(R"(Update at <a href="https://example.org/x">the site</a> now)");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].Text, "the site");
    EXPECT_EQ(runs[1].Link, "https://example.org/x");
    // An anchor with no href takes its text as its target.
    EXPECT_EQ(ParseLinkText("<a>bare</a>")[0].Link, "bare");
    // Text with no anchor stays one run, other tags kept as written.
    EXPECT_EQ(ParseLinkText("no <b>link")[0].Text, "no <b>link");

    auto* link = new TLinkLabel(Form);
    link->SetParent(Form);
    link->SetCaption(R"(Update at <a href="https://example.org/x">the site</a>)");
    // The caption's tags are left out of the shown text.
    EXPECT_EQ(link->DisplayText(), "Update at the site");
    std::vector<std::string> clicked;
    link->OnLinkClick = [&](TObject*, const std::string& target, TSysLinkType) { clicked.push_back(target); };
    ShowAndActivate(Form);
    // The click on the plain text reports nothing; the one near the right edge, on "the site",
    // reports its target once.
    Click(link, 2, 5);  // the plain text
    Click(link, link->Width() - 3, 5);
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://example.org/x"}));
}

TEST_F(StdCtrlsTest, PaintedControlsPicture)
{
    Form->SetColor(clBtnFace);
    Form->SetClientSize(360, 220);
    // Makes a 100 by 13 label on the form at (x, y).
    const auto label = [this](int x, int y, const std::string& text) {
        auto* l = new TLabel(Form);
        l->SetParent(Form);
        l->SetBounds(x, y, 100, 13);
        l->SetCaption(text);
        return l;
    };
    label(8, 8, "Plain &label");
    auto* bold = label(8, 28, "Bold red");
    bold->Font()->SetStyle(fsBold);
    bold->Font()->SetColor(clRed);
    auto* disabled = label(8, 48, "Disabled");
    disabled->SetEnabled(false);
    auto* wrapped = label(8, 68, "Word wrap keeps the width and grows down");
    // With auto size off and word wrap on, the 100-pixel width is kept, and the test expects the
    // 40-pixel height to be kept or grown.
    wrapped->SetAutoSize(false);
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(8, 68, 100, 40);
    // Each panel pairs an outer with an inner bevel: raised, lowered, then raised around lowered.
    const TBevelCut cuts[][2] = {{bvRaised, bvNone}, {bvLowered, bvNone}, {bvRaised, bvLowered}};
    for (int i = 0; i < 3; ++i) {
        auto* p = new TPanel(Form);
        p->SetParent(Form);
        p->SetBounds(130 + i * 75, 8, 70, 40);
        p->SetBevelOuter(cuts[i][0]);
        p->SetBevelInner(cuts[i][1]);
        p->SetCaption("Panel");
    }
    const TBevelShape shapes[] = {bsBox, bsFrame, bsTopLine};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TBevel(Form);
        b->SetParent(Form);
        b->SetBounds(130 + i * 75, 60, 60, 30);
        b->SetShape(shapes[i]);
    }
    const TStaticBorderStyle borders[] = {sbsNone, sbsSingle, sbsSunken};
    for (int i = 0; i < 3; ++i) {
        auto* s = new TStaticText(Form);
        s->SetParent(Form);
        s->SetLeft(130 + i * 75);
        s->SetTop(100);
        s->SetBorderStyle(borders[i]);
        s->SetCaption("Static");
    }
    auto* group = new TGroupBox(Form);
    group->SetParent(Form);
    group->SetBounds(8, 120, 200, 90);
    group->SetCaption(" PROTECTION ");
    auto* inside = new TLabel(Form);
    inside->SetParent(group);
    inside->SetBounds(10, 30, 100, 13);
    inside->SetCaption("Protection");
    auto* flat = new TSpeedButton(Form);
    flat->SetParent(Form);
    flat->SetBounds(230, 140, 60, 24);
    flat->SetFlat(true);
    flat->SetCaption("Flat");
    auto* down = new TSpeedButton(Form);
    down->SetParent(Form);
    down->SetBounds(295, 140, 60, 24);
    down->SetGroupIndex(2);
    down->SetDown(true);
    down->SetCaption("Down");
    ShowAndActivate(Form);
    // A label inside the group box takes the group's colour.
    EXPECT_EQ(inside->Color(), group->Color());
    EXPECT_GE(wrapped->Height(), 40);
    // The picture is saved for viewing; the expectation checks only that the save succeeds.
    EXPECT_TRUE(SaveToPng(Form, OutputPath("painted_controls.png")));
}
