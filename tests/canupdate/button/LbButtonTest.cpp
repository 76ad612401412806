// The button driven through the window layer: clicks, keys, accelerators, modal results, hot tracking, fade.
#include "ButtonTestSupport.h"
#include "canupdate/button/LbButton.h"
#include "canupdate/button/LbButtonDraw.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace buttontest;

// Registering through a static initialiser makes gtest run the application environment once before
// any test in this file; gtest takes ownership of the object it is given.
static ::testing::Environment* const gApplication = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

namespace {

// Reaches what the window thread's fade tick does, without waiting for the thread.
class TTestButton : public TLbButton {
public:
    using TLbButton::TLbButton;
    using TLbButton::HotTrackTick;
};

// A popup menu that notes where it was asked to open instead of opening.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    // Records the requested screen point instead of opening a menu, so a test can check both where
    // and how often the button asked for its popup.
    void Popup(int X, int Y) override { Shown.push_back(TPoint(X, Y)); }
    std::vector<TPoint> Shown;
};

// Each test gets a fresh form holding one edit and two buttons, with every OnClick of a button
// from NewButton appended to Clicks in the order fired.
class LbButtonTest : public ::testing::Test {
protected:
    // The edit gives keyboard tests a focused control that is not a button; the form is shown and
    // activated so focus, Enter, Escape and accelerators reach its controls.
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 200);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 120, 21);
        Ok = NewButton("OK", 10, 50);
        Cancel = NewButton("Cancel", 120, 50);
        TestHarness::ShowAndActivate(Form.get());
    }
    // Resetting Form frees the buttons and edit it owns; Pump afterwards handles whatever is still
    // queued before the next test starts.
    void TearDown() override {
        Form.reset();
        Pump();
    }

    // The form owns the new button and frees it with itself, unless a test deletes it first as the
    // loop at 207 does. Its left and top are set but not its size, so it keeps its default 100 by
    // 23.
    TTestButton* NewButton(const std::string& caption, int left, int top) {
        auto* b = new TTestButton(Form.get());
        b->SetParent(Form.get());
        b->SetLeft(left);
        b->SetTop(top);
        b->SetCaption(caption);
        // The lambda captures the button pointer by value, so the handler can check that the
        // sender is this button and not another one.
        b->OnClick = [this, b](TObject* sender) {
            EXPECT_EQ(sender, b);
            Clicks.push_back(b);
        };
        return b;
    }

    std::unique_ptr<TForm> Form;
    TEdit* Edit = nullptr;
    TTestButton* Ok = nullptr;
    TTestButton* Cancel = nullptr;
    std::vector<TLbButton*> Clicks;
};

// Samples one pixel of the painted face at x 6, half-way down; for a 23-pixel-high button that is
// row 11, clear of the caption and the frame.
TColor FaceCentre(TLbButton* b) {
    TBitmap picture;
    PaintInto(b, picture);
    // Left of the caption, inside the frame.
    return picture.Canvas()->Pixels(6, b->Height() / 2);
}

}  // namespace

TEST_F(LbButtonTest, StartsAsAClassicHundredByTwentyThreeButton) {
    EXPECT_EQ(Ok->Width(), 100);
    EXPECT_EQ(Ok->Height(), 23);
    EXPECT_EQ(Ok->LightColor(), 0xFFFFFF);
    EXPECT_EQ(Ok->ShadowColor(), 0x808080);
    EXPECT_EQ(Ok->ColorWhenDown(), clNone);
    EXPECT_EQ(Ok->HotTrackColor(), clNone);
    EXPECT_EQ(Ok->Color(), clBtnFace);
    EXPECT_EQ(Ok->Style(), bsNormal);
    EXPECT_EQ(Ok->Kind(), bkCustom);
    EXPECT_EQ(Ok->Alignment(), taCenter);
    EXPECT_EQ(Ok->Layout(), blGlyphLeft);
    EXPECT_EQ(Ok->ModalResult(), mrNone);
    EXPECT_TRUE(Ok->TabStop());
    EXPECT_FALSE(Ok->Default());
    EXPECT_FALSE(Ok->Cancel());
    // Only these two style flags are set by default; any other flag added to the constructor makes
    // this comparison fail.
    EXPECT_EQ(Ok->ControlStyle(), static_cast<TControlStyle>(csCaptureMouse | csSetCaption));
    EXPECT_EQ(Ok->ClassName(), "TLbButton");
    // Each button keeps an idle fade timer of its own.
    ASSERT_NE(Ok->FadeThread(), nullptr);
    EXPECT_TRUE(Ok->FadeThread()->Suspended());
    // Owned by a form: the hot font starts as the form's font.
    EXPECT_EQ(Ok->HotTrackFont()->Name(), Form->Font()->Name());
    EXPECT_EQ(Ok->HotTrackFont()->Height(), Form->Font()->Height());
}

TEST_F(LbButtonTest, ClickFiresOnceWhenReleasedInside) {
    ClickAt(Ok, 50, 10);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], Ok);
    EXPECT_FALSE(Ok->IsDown());
    // The base control's click event fires too, after the button's own.
    int baseClicks = 0;
    // The cast reaches the base control's OnClick, a separate event from the button's own; the
    // point (1, 1) is the inner corner and still counts as inside.
    static_cast<TControl*>(Ok)->OnClick = [&](TObject*) { ++baseClicks; };
    ClickAt(Ok, 1, 1);
    EXPECT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(baseClicks, 1);
}

TEST_F(LbButtonTest, DoubleClickIsTwoClicks) {
    TestHarness::DoubleClick(Ok, 50, 10);
    EXPECT_EQ(Clicks.size(), 2u);
}

TEST_F(LbButtonTest, ReleaseOutsideTakesTheClickBack) {
    MouseDown(Ok, 50, 10);
    EXPECT_TRUE(Ok->IsDown());
    // The release is at x 150, past the 100-pixel width, so the press is cancelled; the second try
    // releases at y -1, just above the top edge.
    MouseUp(Ok, 150, 10);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_FALSE(Ok->IsDown());
    MouseDown(Ok, 50, 10);
    MouseUp(Ok, 50, -1);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(LbButtonTest, OtherMouseButtonsDoNotClick) {
    ClickAt(Ok, 50, 10, mbRight);
    ClickAt(Ok, 50, 10, mbMiddle);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(LbButtonTest, PressTakesTheFocusAndDrawsPressed) {
    Ok->SetColorWhenDown(0x0080FF);
    MouseDown(Ok, 50, 10);
    Pump();
    EXPECT_TRUE(Ok->Focused());
    EXPECT_EQ(FaceCentre(Ok), 0x0080FF);
    MouseUp(Ok, 50, 10);
    // clBtnFace is a system colour, so the expected face is its RGB value from ColorToRGB.
    EXPECT_EQ(FaceCentre(Ok), ColorToRGB(clBtnFace));
}

// Every input path is tried on the disabled button: mouse, Enter as the default button, its
// accelerator and hovering. None may click, set the modal result or start the highlight.
TEST_F(LbButtonTest, DisabledButtonIgnoresInput) {
    Ok->SetDefault(true);
    Ok->SetCaption("&Write");
    Ok->SetHotTrackColor(clSkyBlue);
    Ok->SetEnabled(false);
    ClickAt(Ok, 50, 10);
    Edit->SetFocus();
    PressKey(Edit, VK_RETURN);
    PressAccelerator(Edit, 'w');
    Hover(Ok);
    EXPECT_FALSE(Ok->IsCursorOnButton());
    EXPECT_EQ(Ok->HotTrackStep(), 0);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(Form->ModalResult(), mrNone);
}

TEST_F(LbButtonTest, ModalResultReachesTheForm) {
    Ok->SetModalResult(mrOk);
    ClickAt(Ok, 50, 10);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(Clicks.size(), 1u);

    // A modal loop ends with the result of the button that was clicked.
    Form->SetModalResult(mrNone);
    // The form is hidden before ShowModal. The click is queued with RunLater so it runs inside the
    // modal loop, and ShowModal returns the modal result that click set.
    Form->Hide();
    Cancel->SetModalResult(mrCancel);
    TestHarness::RunLater([this] { ClickAt(Cancel, 10, 10); });
    EXPECT_EQ(Form->ShowModal(), mrCancel);
}

TEST_F(LbButtonTest, EnterClicksTheDefaultAndEscapeTheCancelButton) {
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    // With the edit focused, Enter and Escape are not taken by any button, so they go on to the
    // default and cancel buttons.
    Edit->SetFocus();
    Pump();
    ASSERT_TRUE(Edit->Focused());

    PressKey(Edit, VK_RETURN);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], Ok);
    EXPECT_EQ(Form->ModalResult(), mrOk);

    Form->SetModalResult(mrNone);
    PressKey(Edit, VK_ESCAPE, ssShift);  // Shift+Escape is not a cancel
    EXPECT_EQ(Clicks.size(), 1u);
    PressKey(Edit, VK_ESCAPE);
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[1], Cancel);
    EXPECT_EQ(Form->ModalResult(), mrCancel);
}

TEST_F(LbButtonTest, DefaultButtonThatCannotBePressedLeavesEnterAlone) {
    const struct {
        const char* name;
        void (*disarm)(TLbButton*);
    } cases[] = {
        {"disabled", [](TLbButton* b) { b->SetEnabled(false); }},
        {"hidden", [](TLbButton* b) { b->SetVisible(false); }},
    };
    // Each case makes its own default button at x 230 and deletes it at the end, so the next case
    // starts without a stray default. SCOPED_TRACE names the case in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = NewButton("Default", 230, 50);
        b->SetDefault(true);
        b->SetModalResult(mrOk);
        c.disarm(b);
        Edit->SetFocus();
        Pump();
        EXPECT_EQ(b->Perform(CM_DIALOGKEY, VK_RETURN, 1), 0);  // not taken: the key goes on
        PressKey(Edit, VK_RETURN);
        EXPECT_TRUE(Clicks.empty());
        EXPECT_EQ(Form->ModalResult(), mrNone);
        delete b;
    }
}

// Enter and Space on a focused plain button click that button rather than the default one; Escape
// is taken by the Cancel button only when it has the focus itself.
TEST_F(LbButtonTest, AFocusedButtonKeepsEnterAndEscapeUnlessItIsTheCancelButton) {
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    auto* other = NewButton("Other", 230, 50);
    other->SetFocus();
    Pump();
    ASSERT_TRUE(other->Focused());

    PressKey(other, VK_RETURN);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], other);

    PressKey(other, VK_SPACE);
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[1], other);

    // The Cancel button leaves Escape to another focused button, and takes it when it has the focus itself.
    PressKey(other, VK_ESCAPE);
    EXPECT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Form->ModalResult(), mrNone);
    Cancel->SetFocus();
    Pump();
    PressKey(Cancel, VK_ESCAPE);
    ASSERT_EQ(Clicks.size(), 3u);
    EXPECT_EQ(Clicks[2], Cancel);
}

TEST_F(LbButtonTest, AKeyClicksOnItsReleaseOnlyWhenItWentDownOnTheButton) {
    // Both activating keys must click on release, not on press, and only when the press was seen
    // by the same focused button. SCOPED_TRACE prints the key code on failure.
    for (const uint16_t key : {VK_RETURN, VK_SPACE}) {
        SCOPED_TRACE(key);
        Clicks.clear();
        Ok->SetFocus();
        Pump();
        TestHarness::KeyDown(Ok, key);
        EXPECT_TRUE(Clicks.empty()) << "the press only holds the button down";
        TestHarness::KeyUp(Ok, key);
        ASSERT_EQ(Clicks.size(), 1u);
        // The release of a key whose press went to another window: nothing.
        TestHarness::KeyUp(Ok, key);
        // A press held while the focus moves on clicks neither button.
        TestHarness::KeyDown(Ok, key);
        // The focus moves while the key is still down, so neither the button that saw the press
        // nor the one that sees the release may click.
        Cancel->SetFocus();
        Pump();
        TestHarness::KeyUp(Cancel, key);
        EXPECT_EQ(Clicks.size(), 1u);
    }
}

TEST_F(LbButtonTest, EnterThatEndsADialogOnItsPressDoesNotClickTheButtonThatOpenedIt) {
    // The button that opened the dialog keeps the focus of its form; the dialog ends on the press of Enter, and
    // the release comes back to that button.
    TForm dialog(nullptr);
    dialog.SetBounds(150, 150, 300, 120);
    auto* name = new TEdit(&dialog);
    name->SetParent(&dialog);
    name->SetBounds(10, 10, 120, 21);
    auto* ok = new TLbButton(&dialog);
    ok->SetParent(&dialog);
    ok->SetBounds(10, 50, 80, 23);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    int opened = 0;
    // Ok's click opens the dialog modally from inside its own handler. The queued KeyDown goes to
    // the dialog's edit, so its default button ends the dialog with mrOk on the press alone.
    Ok->OnClick = [&](TObject*) {
        ++opened;
        TestHarness::RunLater([&] { TestHarness::KeyDown(name, VK_RETURN); });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
    };
    Ok->SetFocus();
    Pump();
    // The press and release on Ok open the dialog; the release the test sends next stands for the
    // Enter that closed it, and it must not count as a second click.
    TestHarness::KeyDown(Ok, VK_RETURN);
    TestHarness::KeyUp(Ok, VK_RETURN);
    ASSERT_EQ(opened, 1);
    TestHarness::KeyUp(Ok, VK_RETURN);  // the dialog's Enter let go
    EXPECT_EQ(opened, 1);
}

// A focused radio button does not take Enter or Escape, so both go to the default and Cancel
// buttons.
TEST_F(LbButtonTest, RadioButtonFocusHidesNeitherTheDefaultNorTheCancelButton) {
    Ok->SetDefault(true);
    Cancel->SetCancel(true);
    auto* radio = new TRadioButton(Form.get());
    radio->SetParent(Form.get());
    radio->SetBounds(10, 100, 100, 17);
    radio->SetFocus();
    Pump();
    ASSERT_TRUE(radio->Focused());
    PressKey(radio, VK_RETURN);
    ASSERT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Clicks[0], Ok);
    PressKey(radio, VK_ESCAPE);
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[1], Cancel);
}

TEST_F(LbButtonTest, AcceleratorClicks) {
    Ok->SetCaption("&Write");
    Cancel->SetCaption("Read &Back");
    Edit->SetFocus();
    Pump();
    // Accelerators match without regard to case: 'b' finds "Read &Back" and 'W' finds "&Write".
    // The order in Clicks follows the order of the keys.
    PressAccelerator(Edit, 'b');
    PressAccelerator(Edit, 'W');
    ASSERT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Clicks[0], Cancel);
    EXPECT_EQ(Clicks[1], Ok);
    PressAccelerator(Edit, 'r');  // not marked in any caption
    EXPECT_EQ(Clicks.size(), 2u);
}

// Without SlowDecease the highlight is all or nothing: step 8 while the cursor is over the button,
// 0 at once when it leaves, and the face changes with it.
TEST_F(LbButtonTest, HotTrackingChangesTheLookOnEnterAndLeave) {
    Ok->SetHotTrackColor(clSkyBlue);
    int entered = 0, left = 0;
    Ok->OnMouseEnter = [&](TObject*) { ++entered; };
    Ok->OnMouseExit = [&](TObject*) { ++left; };
    const TColor rest = FaceCentre(Ok);
    EXPECT_EQ(rest, ColorToRGB(clBtnFace));

    Hover(Ok);
    EXPECT_TRUE(Ok->IsCursorOnButton());
    EXPECT_EQ(Ok->HotTrackStep(), 8);
    EXPECT_EQ(FaceCentre(Ok), clSkyBlue);
    EXPECT_EQ(entered, 1);

    Unhover();
    EXPECT_FALSE(Ok->IsCursorOnButton());
    EXPECT_EQ(Ok->HotTrackStep(), 0);
    EXPECT_EQ(FaceCentre(Ok), rest);
    EXPECT_EQ(left, 1);
}

TEST_F(LbButtonTest, HotTrackFontShowsWhileHotOrFocused) {
    TFont hotFont;
    hotFont.Assign(Ok->Font());
    hotFont.SetColor(clRed);
    Ok->SetHotTrackFont(&hotFont);
    // Scans every pixel for a strongly red one rather than an exact clRed, because smoothed text
    // only comes near its colour.
    auto redCaption = [&] {
        TBitmap picture;
        PaintInto(Ok, picture);
        for (int y = 0; y < Ok->Height(); ++y)
            for (int x = 0; x < Ok->Width(); ++x)
                if (const TColor c = picture.Canvas()->Pixels(x, y);
                    GetRValue(c) > 0xC0 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40)
                    return true;  // smoothed text is nearly, not exactly, its colour
        return false;
    };
    Hover(Ok);
    EXPECT_FALSE(redCaption());  // not asked for
    Ok->SetUseHotTrackFont(true);
    EXPECT_TRUE(redCaption());
    Unhover();
    EXPECT_FALSE(redCaption());
    Ok->SetFocus();
    Pump();
    EXPECT_TRUE(redCaption());
}

// HotTrackTick is called directly so each step can be checked without timing; from full highlight,
// eight ticks give 7 down to 0.
TEST_F(LbButtonTest, FadeStepsDownOnTheWindowThreadAndSuspends) {
    Ok->SetHotTrackColor(clSkyBlue);
    Ok->SetSlowDecease(true);
    Hover(Ok);
    // Ticks one by one: 7 down to 0 in eight ticks, the face between the two colours on the way.
    std::vector<int> steps;
    for (int i = 0; i < 8; ++i) {
        Ok->HotTrackTick(nullptr);
        steps.push_back(Ok->HotTrackStep());
    }
    EXPECT_EQ(steps, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));

    // The real timer: leaving starts it, it runs the ticks here and goes to sleep when the highlight is gone.
    Unhover();
    Hover(Ok);
    Unhover();
    EXPECT_GT(Ok->HotTrackStep(), 0);  // no drop: the fade takes it from here
    ASSERT_FALSE(Ok->FadeThread()->Suspended());
    // PumpUntil runs the message loop until the condition holds and fails the assertion if it
    // never does; the timer's ticks arrive through that loop.
    ASSERT_TRUE(PumpUntil([&] { return Ok->HotTrackStep() == 0; }));
    EXPECT_TRUE(Ok->FadeThread()->Suspended());
    EXPECT_EQ(FaceCentre(Ok), ColorToRGB(clBtnFace));

    // Entering during a fade puts the highlight back; the ticks go on from there, mouse or not.
    Hover(Ok);
    Unhover();
    // Waiting for the first tick makes sure the re-entry lands in the middle of a running fade.
    ASSERT_TRUE(PumpUntil([&] { return Ok->HotTrackStep() < 8; }));
    Hover(Ok);
    EXPECT_EQ(Ok->HotTrackStep(), 8);
    // The fade keeps going to 0 even though the cursor stays on the button, as the final check
    // shows.
    ASSERT_TRUE(PumpUntil([&] { return Ok->HotTrackStep() == 0; }));
    EXPECT_TRUE(Ok->IsCursorOnButton());
}

// Turning SlowDecease off while a fade runs removes the timer and clears the highlight at once;
// turning it on again makes a new timer that starts suspended.
TEST_F(LbButtonTest, SlowDeceaseOffRemovesTheTimerAndOnBringsItBack) {
    Hover(Ok);
    Ok->SetSlowDecease(true);
    Unhover();  // the timer runs now
    Ok->SetSlowDecease(false);
    EXPECT_EQ(Ok->FadeThread(), nullptr);
    EXPECT_EQ(Ok->HotTrackStep(), 0);
    Hover(Ok);
    Unhover();  // without a timer the highlight drops at once
    EXPECT_EQ(Ok->HotTrackStep(), 0);
    Ok->SetSlowDecease(true);
    ASSERT_NE(Ok->FadeThread(), nullptr);
    EXPECT_TRUE(Ok->FadeThread()->Suspended());
}

// The button is deleted while its fade is running, after at least one tick. The test passes if the
// delete and the pump after it finish without a crash or hang.
TEST_F(LbButtonTest, ButtonFreedWhileItsFadeRunsEndsCleanly) {
    auto* b = NewButton("Fading", 230, 50);
    b->SetSlowDecease(true);
    Hover(b);
    Unhover();
    ASSERT_TRUE(PumpUntil([&] { return b->HotTrackStep() < 8; }));
    delete b;  // the timer may be waiting for its tick on this thread right now
    Pump();
}

// A scheme is applied as a set of colours, font colour and style, after which ColorStyle reads
// back lcsCustom. Setting lcsCustom leaves the current look as it is.
TEST_F(LbButtonTest, ColorSchemeAppliesColoursButReadsCustom) {
    Ok->SetColorStyle(lcsAqua);
    EXPECT_EQ(Ok->ColorStyle(), lcsCustom);
    EXPECT_EQ(Ok->Color(), 0xECCE94);
    EXPECT_EQ(Ok->LightColor(), 0xFCE6D4);
    EXPECT_EQ(Ok->ShadowColor(), 0x000000);
    EXPECT_EQ(Ok->Style(), bsModern);
    EXPECT_EQ(Ok->Font()->Color(), 0x000000);

    Ok->SetColorStyle(lcsQuicken);
    EXPECT_EQ(Ok->Color(), 0x603000);
    EXPECT_EQ(Ok->Font()->Color(), 0xFFFFFF);
    EXPECT_EQ(Ok->HotTrackColor(), 0xCEAE9C);
    EXPECT_EQ(Ok->ColorWhenDown(), 0xAD6529);
    EXPECT_EQ(Ok->Style(), bsQuicken);

    Ok->SetColorStyle(lcsCustom);  // changes nothing
    EXPECT_EQ(Ok->Color(), 0x603000);
    EXPECT_EQ(Ok->Style(), bsQuicken);
}

// Every kind gives a two-cell glyph strip 36 pixels wide, so 18 per cell. bkAll is the only one 19
// high.
TEST_F(LbButtonTest, KindsSetCaptionGlyphAndModalResult) {
    const struct {
        TLbButtonKind kind;
        const char* caption;
        TModalResult result;
        int glyphHeight;
    } cases[] = {
        {bkOK, "OK", mrOk, 18},         {bkCancel, "Abbrechen", mrCancel, 18}, {bkHelp, "Hilfe", mrNone, 18},
        {bkYes, "Ja", mrYes, 18},       {bkNo, "Nein", mrNo, 18},             {bkClose, "Schließen", mrNone, 18},
        {bkAbort, "Abbrechen", mrAbort, 18}, {bkRetry, "Wiederholen", mrRetry, 18},
        {bkIgnore, "Ignorieren", mrIgnore, 18}, {bkAll, "Alle", mrAll, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        Ok->SetKind(c.kind);
        EXPECT_EQ(Ok->Kind(), c.kind);
        EXPECT_EQ(Ok->Caption(), c.caption);
        EXPECT_EQ(Ok->ModalResult(), c.result);
        EXPECT_EQ(Ok->NumGlyphs(), 2);
        EXPECT_EQ(Ok->Glyph()->Width(), 36);
        EXPECT_EQ(Ok->Glyph()->Height(), c.glyphHeight);
    }
    // A later modal result keeps glyph and caption but makes the kind custom.
    Ok->SetKind(bkCancel);
    Ok->SetModalResult(mrOk);
    EXPECT_EQ(Ok->Kind(), bkCustom);
    EXPECT_EQ(Ok->Caption(), "Abbrechen");
    EXPECT_EQ(Ok->NumGlyphs(), 2);
}

// The cell count is width divided by height: 64 by 16 gives 4. A zero-height bitmap or no bitmap
// gives 0, and any glyph set by hand makes the kind custom.
TEST_F(LbButtonTest, GlyphStripCountsItsSquareCells) {
    TBitmap strip(64, 16);
    Ok->SetKind(bkOK);
    Ok->SetGlyph(&strip);
    EXPECT_EQ(Ok->NumGlyphs(), 4);
    EXPECT_EQ(Ok->Kind(), bkCustom);
    TBitmap flat(10, 0);
    Ok->SetGlyph(&flat);
    EXPECT_EQ(Ok->NumGlyphs(), 0);  // no division by zero
    Ok->SetGlyph(nullptr);
    EXPECT_EQ(Ok->NumGlyphs(), 0);
    EXPECT_EQ(Ok->Glyph()->Height(), 0);
}

// The menu opens at the button's bottom-left corner in screen coordinates, and only after OnClick
// has run, which the empty check inside the handler proves.
TEST_F(LbButtonTest, PopupMenuOpensUnderTheButtonAfterOnClick) {
    auto* menu = new TRecordingMenu(Form.get());
    Ok->SetPopupMenu(menu);
    Ok->OnClick = [&](TObject*) { EXPECT_TRUE(menu->Shown.empty()); };
    ClickAt(Ok, 50, 10);
    ASSERT_EQ(menu->Shown.size(), 1u);
    EXPECT_EQ(menu->Shown[0], Ok->ClientToScreen(TPoint(0, Ok->Height())));
}

// The action's first image, one red 16 by 16 square, becomes a one-cell glyph and the action's
// caption becomes the button's. A click fires both the button's handler and the action.
TEST_F(LbButtonTest, LinkedActionGivesItsImageAndRunsOnClick) {
    auto* images = new TImageList(Form.get());
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(TRect(0, 0, 16, 16));
    ASSERT_EQ(images->Add(&red, nullptr), 0);
    auto* list = new TActionList(Form.get());
    list->SetImages(images);
    auto* action = new TAction(Form.get());
    action->SetActionList(list);
    action->SetCaption("Run");
    action->SetImageIndex(0);
    int runs = 0;
    action->OnExecute = [&](TObject*) { ++runs; };

    Ok->SetAction(action);
    EXPECT_EQ(Ok->Caption(), "Run");
    EXPECT_EQ(Ok->Glyph()->Width(), 16);
    EXPECT_EQ(Ok->Glyph()->Height(), 16);
    EXPECT_EQ(Ok->NumGlyphs(), 1);
    EXPECT_EQ(Ok->Glyph()->Canvas()->Pixels(8, 8), clRed);
    ClickAt(Ok, 50, 10);
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(runs, 1);

    // A button that has a glyph keeps it; an image index outside the list gives none.
    Cancel->SetKind(bkCancel);
    Cancel->SetAction(action);
    EXPECT_EQ(Cancel->Glyph()->Width(), 36);
    auto* third = NewButton("Third", 230, 50);
    action->SetImageIndex(3);
    third->SetAction(action);
    EXPECT_TRUE(third->Glyph()->Empty());
}
