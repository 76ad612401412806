// The check box driven through the window layer: toggling by mouse, Space and accelerator, events, and looks.
#include "ButtonTestSupport.h"
#include "canupdate/button/ButtonBitmaps.h"
#include "canupdate/button/EwCheckBox.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace buttontest;

// This runs at static initialisation, so gtest starts the application before the first test of
// this program; gtest owns the environment it is given.
static ::testing::Environment* const gApplication = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

namespace {

// Gives the tests access to Index and CaptRect of TEwCheckBox through a derived class.
class TTestCheck : public TEwCheckBox {
public:
    using TEwCheckBox::TEwCheckBox;
    // 1 while the mouse is over an enabled box and 0 otherwise, as the hover tests expect.
    int MouseIndex() const { return Index; }
    // The caption's rectangle as last laid out; the tests read it after a paint.
    TRect CaptionRect() const { return CaptRect; }
};

// Each test gets a shown form holding an edit, which can take the focus away, and the box under
// test, whose OnClick records what it saw.
class EwCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 300, 150);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 120, 21);
        Box = new TTestCheck(Form.get());
        Box->SetParent(Form.get());
        Box->SetBounds(10, 50, 150, 19);
        // The '&' makes R the accelerator that PressAccelerator(Edit, 'r') uses.
        Box->SetCaption("&Read after write");
        // Storing Checked at each call lets a test check both how many OnClick events fired and
        // the state each one saw.
        Box->OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, Box);
            ClickStates.push_back(Box->Checked());
        };
        TestHarness::ShowAndActivate(Form.get());
    }
    // The form goes first; Pump then handles whatever its destruction left queued, before the next
    // test builds a new form.
    void TearDown() override {
        Form.reset();
        Pump();
    }

    std::unique_ptr<TForm> Form;
    TEdit* Edit = nullptr;
    TTestCheck* Box = nullptr;
    std::vector<bool> ClickStates;  // Checked as each OnClick saw it
};

// Smoothed text is nearly, not exactly, its colour.
bool HasReddish(TBitmap& b, const TRect& r) {
    // A pixel counts when its red is above 0xC0 and its green and blue are below 0x40: RGB(230,
    // 20, 20) counts, RGB(180, 0, 0) does not. Right and Bottom are excluded.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (const TColor c = b.Canvas()->Pixels(x, y); GetRValue(c) > 0xC0 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40)
                return true;
    return false;
}

// Exact matches only, over the same half-open rectangle.
bool HasColour(TBitmap& b, const TRect& r, TColor colour) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (b.Canvas()->Pixels(x, y) == colour) return true;
    return false;
}

}  // namespace

TEST_F(EwCheckBoxTest, StartsUncheckedWithTheClassicLook) {
    // A box of its own with no owner, so the fixture's settings play no part.
    TEwCheckBox fresh(nullptr);
    EXPECT_EQ(fresh.Width(), 97);
    EXPECT_EQ(fresh.Height(), 19);
    EXPECT_FALSE(fresh.Checked());
    EXPECT_EQ(fresh.Color(), clBtnFace);
    EXPECT_EQ(fresh.Alignment(), TLeft::taRightJustify);
    EXPECT_EQ(fresh.Glyph(), igCheck);
    EXPECT_EQ(fresh.Style(), bmNone);
    EXPECT_FALSE(fresh.Hot());
    EXPECT_EQ(fresh.HotColor(), clHighlight);
    EXPECT_FALSE(fresh.Flat());
    EXPECT_FALSE(fresh.Round());
    EXPECT_FALSE(fresh.Transparent());
    EXPECT_TRUE(fresh.ShowFocused());
    EXPECT_TRUE(fresh.TabStop());
    EXPECT_TRUE(fresh.ControlStyle() & csReplicatable);
    EXPECT_EQ(fresh.ClassName(), "TEwCheckBox");
}

// Checked is already true after the press alone, and the single OnClick is checked after the
// release; the second click, at x 60, lands on the caption side and toggles too.
TEST_F(EwCheckBoxTest, ClickTogglesOnThePressAndReportsEachToggleOnce) {
    MouseDown(Box, 5, 5);
    EXPECT_TRUE(Box->Checked());
    EXPECT_TRUE(Box->Focused());
    MouseUp(Box, 5, 5);
    EXPECT_EQ(ClickStates, (std::vector<bool>{true}));
    ClickAt(Box, 60, 5);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(ClickStates, (std::vector<bool>{true, false}));
}

TEST_F(EwCheckBoxTest, PressReleasedOutsideStillReportsTheToggle) {
    MouseDown(Box, 5, 5);
    // (500, 500) is far outside the 150 x 19 box.
    MouseUp(Box, 500, 500);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(ClickStates, (std::vector<bool>{true}));
}

// Two toggles bring the box back to unchecked, with one event for each.
TEST_F(EwCheckBoxTest, DoubleClickTogglesTwice) {
    TestHarness::DoubleClick(Box, 5, 5);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(ClickStates, (std::vector<bool>{true, false}));
}

TEST_F(EwCheckBoxTest, RightClickDoesNothing) {
    int downs = 0;
    // Counts mouse-down events, to show that the right button never reaches OnMouseDown while the
    // left one does.
    Box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    ClickAt(Box, 5, 5, mbRight);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(ClickStates.empty());
    ClickAt(Box, 5, 5);
    EXPECT_EQ(downs, 1);
}

TEST_F(EwCheckBoxTest, SpaceTogglesAndEnterOnlyReports) {
    Box->SetFocus();
    Pump();
    ASSERT_TRUE(Box->Focused());
    PressKey(Box, VK_SPACE);
    EXPECT_TRUE(Box->Checked());
    PressKey(Box, VK_SPACE);
    EXPECT_FALSE(Box->Checked());
    // Enter fires OnClick without toggling, so the third entry repeats false.
    PressKey(Box, VK_RETURN);
    EXPECT_FALSE(Box->Checked());
    EXPECT_EQ(ClickStates, (std::vector<bool>{true, false, false}));
}

TEST_F(EwCheckBoxTest, SpaceTogglesOnlyWhenItWentDownOnTheBox) {
    Box->SetFocus();
    Pump();
    TestHarness::KeyUp(Box, VK_SPACE);  // its press went to a window that closed on it
    EXPECT_FALSE(Box->Checked());
    // A key down alone does not toggle; the toggle comes with the matching release, and a second
    // release toggles nothing.
    TestHarness::KeyDown(Box, VK_SPACE);
    EXPECT_FALSE(Box->Checked());
    TestHarness::KeyUp(Box, VK_SPACE);
    EXPECT_TRUE(Box->Checked());
    TestHarness::KeyUp(Box, VK_SPACE);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(ClickStates, (std::vector<bool>{true}));
}

TEST_F(EwCheckBoxTest, AcceleratorFocusesTogglesAndReportsTheNewState) {
    Edit->SetFocus();
    Pump();
    // Sent to the edit, which holds the focus, not to the box.
    PressAccelerator(Edit, 'r');
    EXPECT_TRUE(Box->Checked());
    EXPECT_TRUE(Box->Focused());
    EXPECT_EQ(ClickStates, (std::vector<bool>{true}));
}

TEST_F(EwCheckBoxTest, CheckedPropertyFiresNoEvent) {
    Box->SetChecked(true);
    // Setting the same value twice fires nothing either.
    Box->SetChecked(true);
    EXPECT_TRUE(Box->Checked());
    EXPECT_TRUE(ClickStates.empty());
}

TEST_F(EwCheckBoxTest, DisabledBoxIgnoresInput) {
    int entered = 0;
    // Hot is on, so being disabled is the only thing that keeps the hover from registering.
    Box->SetHot(true);
    Box->OnMouseEnter = [&](TObject*) { ++entered; };
    Box->SetEnabled(false);
    ClickAt(Box, 5, 5);
    Edit->SetFocus();
    Pump();
    PressAccelerator(Edit, 'r');
    PressKey(Box, VK_SPACE);
    Hover(Box);
    EXPECT_FALSE(Box->Checked());
    EXPECT_TRUE(ClickStates.empty());
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(Box->MouseIndex(), 0);
}

TEST_F(EwCheckBoxTest, HotCaptionTakesTheHotColourUnderTheMouse) {
    Box->SetHot(true);
    // Red replaces the default highlight colour so that HasReddish can find it.
    Box->SetHotColor(clRed);
    int entered = 0, left = 0;
    Box->OnMouseEnter = [&](TObject*) { ++entered; };
    Box->OnMouseExit = [&](TObject*) { ++left; };
    TBitmap picture;
    PaintInto(Box, picture);
    EXPECT_FALSE(HasReddish(picture, Box->CaptionRect()));

    Hover(Box);
    EXPECT_EQ(Box->MouseIndex(), 1);
    EXPECT_EQ(entered, 1);
    PaintInto(Box, picture);
    EXPECT_TRUE(HasReddish(picture, Box->CaptionRect()));

    Unhover();
    EXPECT_EQ(Box->MouseIndex(), 0);
    EXPECT_EQ(left, 1);
    PaintInto(Box, picture);
    EXPECT_FALSE(HasReddish(picture, Box->CaptionRect()));
}

TEST_F(EwCheckBoxTest, BoxMarkAndMarginLandWhereTheyShould) {
    // For the 19-pixel-high box, mid is 9.
    const int mid = Box->Height() / 2;
    TBitmap picture;
    // Caption right of the box: the box's sunken edge starts at x 2 + 1.
    PaintInto(Box, picture);
    EXPECT_EQ(picture.Canvas()->Pixels(3, mid), 0x808080);
    EXPECT_EQ(picture.Canvas()->Pixels(8, mid), clWhite);  // empty box
    // Columns 2 to 17 cover the 16-pixel-wide box picture, which is drawn from x 2.
    Box->SetChecked(true);
    PaintInto(Box, picture);
    EXPECT_TRUE(HasColour(picture, TRect(2, 0, 18, Box->Height()), clBlack));  // the tick

    // Disabled: the see-through box and no mark.
    Box->SetEnabled(false);
    PaintInto(Box, picture);
    EXPECT_FALSE(HasColour(picture, TRect(2, 0, 18, Box->Height()), clBlack));
    // Pixels read back as RGB, so the system colour is converted before comparing.
    EXPECT_EQ(picture.Canvas()->Pixels(8, mid), ColorToRGB(clBtnFace));
    Box->SetEnabled(true);

    // Caption left of the box: the box sits 18 pixels from the right edge, the caption 2 from the left.
    Box->SetAlignment(TLeft::taLeftJustify);
    PaintInto(Box, picture);
    // With the box 150 wide, its edge is at x 150 - 18 + 1 = 133.
    EXPECT_EQ(picture.Canvas()->Pixels(Box->Width() - 18 + 1, mid), 0x808080);
    EXPECT_EQ(Box->CaptionRect().Left, 2);

    // A lowered margin: shadow at the top-left corner, the rest moves one pixel in.
    Box->SetStyle(bmLowered);
    PaintInto(Box, picture);
    EXPECT_EQ(picture.Canvas()->Pixels(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(picture.Canvas()->Pixels(Box->Width() - 1, Box->Height() - 1), ColorToRGB(clBtnHighlight));
    // The caption moves from 2 to 3 with the one-pixel margin.
    EXPECT_EQ(Box->CaptionRect().Left, 3);
}

TEST_F(EwCheckBoxTest, TransparentBoxShowsItsParent) {
    Form->SetColor(0x00C000);
    Box->SetColor(clYellow);
    TBitmap picture;
    const TPoint blank(Box->Width() - 3, 2);  // beside the caption, away from the box
    PaintInto(Box, picture);
    // Opaque, the spot shows the box's own colour; transparent, the same spot shows the form's
    // colour.
    EXPECT_EQ(picture.Canvas()->Pixels(blank.X, blank.Y), clYellow);
    Box->SetTransparent(true);
    PaintInto(Box, picture);
    EXPECT_EQ(picture.Canvas()->Pixels(blank.X, blank.Y), 0x00C000);
}

TEST_F(EwCheckBoxTest, FocusRectangleFollowsShowFocused) {
    Box->SetFocus();
    Pump();
    ASSERT_TRUE(Box->Focused());
    TBitmap focused, plain;
    PaintInto(Box, focused);
    Box->SetShowFocused(false);
    PaintInto(Box, plain);
    const TRect r = Box->CaptionRect();
    // The dotted line runs one pixel above the caption.
    bool differs = false;
    // Any differing pixel on that row counts, so the check does not depend on the pattern of the
    // dots.
    for (int x = r.Left; x < r.Right; ++x)
        differs |= focused.Canvas()->Pixels(x, r.Top - 1) != plain.Canvas()->Pixels(x, r.Top - 1);
    EXPECT_TRUE(differs);
}
