/*
 * Exercises a toolbar-style button: its defaults, grouped and check latching, hit-testing on
 * release, sizing to caption and image, and its use as a footer button that closes a drop-down
 * popup. Each test builds buttons through the fixture, which parents them to a fresh form and
 * counts completed clicks in Clicks. The form owns every button and probe, so deleting it in
 * TearDown frees them all. Events are then pumped so messages queued for the destroyed windows are
 * handled before the next test. Hover behaviour driven by a timer is checked by pumping messages
 * until a condition holds or a limit passes.
 */
#include "grid/dropdown/VexButton.h"

#include "grid/dropdown/VexDropDown.h"
#include "grid/dropdown/VexStrip.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

class VexButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before any form or control is created.
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
    }
    void TearDown() override
    {
        delete Form;
        // Handles messages still queued for the destroyed windows so they cannot reach the next
        // test.
        ProcessEvents();
    }
    // Creates a button owned and parented by Form at the given x, so it is freed with the form.
    // Its OnClick bumps Clicks, which lets tests count completed clicks.
    TVexButton* NewButton(int left)
    {
        auto* b = new TVexButton(Form);
        b->SetParent(Form);
        b->SetLeft(left);
        b->OnClick = [this](TObject*) { ++Clicks; };
        return b;
    }
    TForm* Form = nullptr;
    int Clicks = 0;
};

// A drop-down whose popup footer holds one button per modal result asked for.
class TFooterProbe : public TVexCustomDropDown {
public:
    // Gives the popup a fixed 150-pixel-wide panel and a 150 by 110 popup, so the footer has a
    // known size to click in.
    explicit TFooterProbe(TComponent* owner) : TVexCustomDropDown(owner)
    {
        auto* panel = new TPanel(this);
        panel->SetBounds(0, 0, 150, 60);
        SetControl(panel);
        SetDropDownWidth(150);
        SetDropDownHeight(110);
    }
};

}  // namespace

TEST_F(VexButtonTest, StartsAs23By22WithTheClickAndCaptureStyle)
{
    TVexButton* b = NewButton(0);
    EXPECT_EQ(b->Width(), 23);
    EXPECT_EQ(b->Height(), 22);
    // The style must be exactly these three flags; any extra flag makes the comparison fail.
    EXPECT_EQ(b->ControlStyle(), static_cast<TControlStyle>(csCaptureMouse | csClickEvents | csDoubleClicks));
    EXPECT_EQ(b->ImageIndex(), -1);
    EXPECT_EQ(b->Style(), tasButton);
}

// Buttons sharing group index 1 latch down and release each other like radio buttons. AllowAllUp
// decides whether the down button can be clicked up again.
TEST_F(VexButtonTest, GroupedButtonsReleaseEachOtherAndStayDownWithoutAllowAllUp)
{
    ShowAndActivate(Form);
    TVexButton* first = NewButton(0);
    TVexButton* second = NewButton(30);
    first->SetGroupIndex(1);
    second->SetGroupIndex(1);
    Click(first, 5, 5);
    EXPECT_TRUE(first->Down());
    Click(second, 5, 5);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down()) << "pressing the second releases the first";
    // A second click on the down button is absorbed: with AllowAllUp off the group may never be
    // left with no button down.
    Click(second, 5, 5);
    EXPECT_TRUE(second->Down()) << "without AllowAllUp a down button stays down";
    second->SetAllowAllUp(true);
    Click(second, 5, 5);
    EXPECT_FALSE(second->Down());
    // Every completed click fires OnClick, including the one that changed nothing: four clicks
    // give 4.
    EXPECT_EQ(Clicks, 4);
}

TEST_F(VexButtonTest, ACheckButtonTogglesOnEveryCompletedClickAndAPlainOneNeverStaysDown)
{
    ShowAndActivate(Form);
    TVexButton* check = NewButton(0);
    check->SetStyle(tasCheck);
    TVexButton* plain = NewButton(30);
    Click(check, 5, 5);
    EXPECT_TRUE(check->Down());
    Click(check, 5, 5);
    EXPECT_FALSE(check->Down());
    // Presses inside, drags to (60, 60), well outside the 23 by 22 button, and releases there.
    MouseDown(check, mbLeft, 5, 5);
    MouseMove(check, 60, 60);
    MouseUp(check, mbLeft, 60, 60);
    EXPECT_TRUE(check->Down()) << "a check button toggles on release wherever it is";
    // A plain button forced down releases on its next click instead of latching.
    plain->SetDown(true);
    Click(plain, 5, 5);
    EXPECT_FALSE(plain->Down());
}

// Group index 2 makes the button latch, so Down shows whether the release counted as a click.
// Height() is one past the last row: with height 22 a release at y 22 misses and one at y 21 hits.
TEST_F(VexButtonTest, ReleasedOnItsBottomEdgeRowIsOutside)
{
    ShowAndActivate(Form);
    TVexButton* b = NewButton(0);
    b->SetGroupIndex(2);
    MouseDown(b, mbLeft, 5, 5);
    MouseUp(b, mbLeft, 5, b->Height());
    EXPECT_FALSE(b->Down()) << "the row below the button is not on it";
    MouseDown(b, mbLeft, 5, 5);
    MouseUp(b, mbLeft, 5, b->Height() - 1);
    EXPECT_TRUE(b->Down());
}

TEST_F(VexButtonTest, AutoSizeFitsCaptionAndImageWithMargins)
{
    TVexButtonAppearance appearance;
    TVexButton* b = NewButton(0);
    b->SetCaption("Apply");
    b->AutoSizeToCaption();
    // Without an appearance there is no font to measure with, so the default width of 23 is left
    // unchanged.
    EXPECT_EQ(b->Width(), 23) << "nothing without an appearance";
    b->SetAppearance(&appearance);
    b->AutoSizeToCaption();
    // A 1 by 1 bitmap gives a canvas that measures text in the appearance's font, just as the
    // button does. The expected size is the text plus 8 pixels across and 4 down.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(appearance.Font());
    EXPECT_EQ(b->Width(), measure.Canvas()->TextWidth("Apply") + 8);
    EXPECT_EQ(b->Height(), measure.Canvas()->TextHeight("Apply") + 4);
    // With an image added, the test expects a height of 44: the image, not the text, now sets the
    // height.
    TImageList images(16, 40);
    b->SetImages(&images);
    b->SetImageIndex(0);
    b->AutoSizeToCaption();
    EXPECT_EQ(b->Height(), 44) << "the taller image decides";
}

// Each row names a modal result, whether clicking the footer button closes the popup, and whether
// that close counts as cancelled. Cancelled closes put back the text from before the popup opened;
// the other closes keep the text typed while it was open.
TEST_F(VexButtonTest, FooterButtonsCloseThePopupByTheirModalResult)
{
    const struct {
        const char* name;
        TModalResult result;
        bool closes, cancelled;
    } cases[] = {
        {"ok", mrOk, true, false},       {"cancel", mrCancel, true, true}, {"abort", mrAbort, true, true},
        {"ignore", mrIgnore, true, true}, {"yes", mrYes, true, false},     {"no", mrNo, true, true},
        {"all", mrAll, true, false},     {"no to all", mrNoToAll, true, true}, {"yes to all", mrYesToAll, true, false},
        {"retry", mrRetry, false, false}, {"close", mrClose, false, false}, {"help", mrHelp, false, false},
    };
    ShowAndActivate(Form);
    auto* drop = new TFooterProbe(Form);
    drop->SetParent(Form);
    drop->SetBounds(10, 10, 150, 21);
    // A single footer item is reused; every case just gives it a new modal result.
    auto* item = drop->DropDownFooter()->Buttons()->Add();
    item->SetCaption("Go");
    std::vector<bool> dropUps;
    drop->OnDropUp = [&](TObject*, bool cancelled) { dropUps.push_back(cancelled); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dropUps.clear();
        item->SetModalResult(c.result);
        // Set before opening so "kept" is the text a cancelled close restores.
        drop->SetText("kept");
        drop->ShowDropDown();
        ProcessEvents();
        ASSERT_TRUE(drop->DroppedDown());
        // Changes the text while the popup is open, standing in for typing.
        drop->SetTextDirect("typed");
        // The popup's footer builds its buttons from the items, so the button under test is read
        // from the shown popup.
        TVexButton* button = drop->DropDownForm()->Footer()->ButtonAt(0);
        EXPECT_EQ(button->ModalResult(), c.result);
        Click(button, 3, 3);
        ProcessEvents();
        EXPECT_EQ(drop->DroppedDown(), !c.closes);
        if (c.closes) {
            ASSERT_EQ(dropUps.size(), 1u);
            EXPECT_EQ(dropUps[0], c.cancelled);
            EXPECT_EQ(drop->Text(), c.cancelled ? "kept" : "typed");
        }
        // Closes the popup left open by the retry, close and help cases, so every case starts from
        // a closed popup.
        drop->HideDropDown(false);
    }
}

// Return on a footer button applies its modal result and closes the popup without running the
// button's OnClick.
TEST_F(VexButtonTest, ReturnOnAFooterButtonClosesWithoutOnClick)
{
    ShowAndActivate(Form);
    auto* drop = new TFooterProbe(Form);
    drop->SetParent(Form);
    drop->DropDownFooter()->Buttons()->Add()->SetModalResult(mrOk);
    drop->ShowDropDown();
    ProcessEvents();
    TVexButton* button = drop->DropDownForm()->Footer()->ButtonAt(0);
    int clicks = 0;
    // The handler goes on the popup's own button, which exists only once the popup is shown.
    button->OnClick = [&](TObject*) { ++clicks; };
    button->Perform(WM_KEYDOWN, VK_RETURN, 0);
    ProcessEvents();
    EXPECT_FALSE(drop->DroppedDown());
    EXPECT_EQ(clicks, 0);
}

// When the button moves out from under a still pointer no leave message arrives. A timer must
// notice the pointer is gone and clear the hover state without firing OnMouseLeave.
TEST_F(VexButtonTest, AHotButtonThatMovesFromUnderThePointerTurnsColdWithoutALeaveMessage)
{
    ShowAndActivate(Form);
    TVexButton* b = NewButton(0);
    int leaves = 0;
    b->OnMouseLeave = [&](TObject*) { ++leaves; };
    MouseMove(b, 5, 5);
    ASSERT_TRUE(b->MouseInControl());
    b->SetLeft(200);  // no mouse message tells the button
    // Pumps messages until the hover state clears or the 30000 limit passes.
    EXPECT_TRUE(PumpUntil([&] { return !b->MouseInControl(); }, 30000));
    EXPECT_EQ(leaves, 0) << "the timer ends the hover state quietly";
}
