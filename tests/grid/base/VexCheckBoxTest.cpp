/*
 * Tests a check box control: its defaults, toggling by mouse and by the space key, read-only
 * clicks, the tri-state cycle, themed painting seen through a fake theme that records each draw
 * call, and classic and transparent painting checked by pixel. Each test gets a new form with a
 * 120 x 22 box at (10, 10) and a counter of OnClick calls. TearDown deletes the form, which owns
 * the box, then moves the mouse away and runs pending events so no hover state reaches the next
 * test.
 */
#include "grid/base/VexCheckBox.h"

#include "ThemeFake.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

class VexCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 240, 80);
        // This form colour is the pixel the transparent painting test expects to see through the
        // box.
        Form->SetColor(0xC0E0FF);
        Box = new TVexCheckBox(Form);
        Box->SetParent(Form);
        Box->SetBounds(10, 10, 120, 22);
        Box->OnClick = [this](TObject*) { ++Clicks; };
    }
    void TearDown() override
    {
        delete Form;
        TestHarness::MouseLeave();
        TestHarness::ProcessEvents();
    }
    void Show() { TestHarness::ShowAndActivate(Form); }

    TForm* Form = nullptr;
    TVexCheckBox* Box = nullptr;
    int Clicks = 0;
};

TEST_F(VexCheckBoxTest, StartsWithItsClassNameAsCaption)
{
    // An ownerless box on the stack, never shown, so only its defaults are read.
    TVexCheckBox box(nullptr);
    EXPECT_EQ(box.Caption(), "TVexCheckBox");
    EXPECT_EQ(box.Width(), 98);
    EXPECT_EQ(box.Height(), 20);
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_EQ(box.ButtonVertAlign(), tlTop);
    EXPECT_EQ(box.Alignment(), taLeftJustify);
}

TEST_F(VexCheckBoxTest, ClickTogglesAndReadOnlyOnlyClicks)
{
    Show();
    TestHarness::Click(Box, 5, 8);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 1);
    Box->SetReadOnly(true);
    // Read-only still fires OnClick (the count goes to 2) but leaves the box checked.
    TestHarness::Click(Box, 5, 8);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 2);
    // Released outside: no toggle, no click.
    Box->SetReadOnly(false);
    TestHarness::MouseDown(Box, mbLeft, 5, 8);
    // x = 200 is past the box's width of 120, so the press ends outside it.
    TestHarness::MouseUp(Box, mbLeft, 200, 8);
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 2);
}

TEST_F(VexCheckBoxTest, GrayedTogglesToChecked)
{
    // Grayed goes to checked, then checked goes to unchecked.
    Box->SetState(cbGrayed);
    Box->Toggle();
    EXPECT_EQ(Box->State(), cbChecked);
    Box->Toggle();
    EXPECT_EQ(Box->State(), cbUnchecked);
}

TEST_F(VexCheckBoxTest, SpaceTogglesOnReleaseWithoutKeyUpEvent)
{
    int keyUps = 0;
    Box->OnKeyUp = [&](TObject*, uint16_t&, TShiftState) { ++keyUps; };
    Show();
    Box->SetFocus();
    TestHarness::ProcessEvents();
    TestHarness::KeyDown(Box, VK_SPACE);
    EXPECT_TRUE(Box->Down());
    EXPECT_FALSE(Box->Checked());
    // The toggle happens on the key's release, and the release is not passed on to OnKeyUp.
    TestHarness::KeyUp(Box, VK_SPACE);
    EXPECT_FALSE(Box->Down());
    EXPECT_TRUE(Box->Checked());
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(keyUps, 0);
}

TEST_F(VexCheckBoxTest, ThemedBoxTakesTheStateOfCheckAndMouse)
{
    TThemeFakeScope theme;
    Box->SetAlignment(taRightJustify);
    Box->SetButtonVertAlign(tlCenter);
    Box->SetChecked(true);
    Show();
    // The mouse over the box is what makes the themed state "hot".
    TestHarness::MouseMove(Box, 60, 8);
    TestHarness::ProcessEvents();
    // Clears the recorded calls so that back() is the draw made by this repaint.
    ThemeFakeState().Calls.clear();
    Box->Repaint();
    TestHarness::ProcessEvents();
    ASSERT_FALSE(ThemeFakeState().Calls.empty());
    const TThemeFakeCall& call = ThemeFakeState().Calls.back();
    EXPECT_EQ(call.ThemeClass, "button");
    EXPECT_EQ(call.Part, 3);
    EXPECT_EQ(call.State, 6);  // checked and hot
    // Right-justified and centred: x = 120 - 15 = 105, y = 22 / 2 - 6 = 5, so the box is 14 x 14
    // at (105, 5).
    EXPECT_EQ(call.Rect, Bounds(120 - 15, 22 / 2 - 6, 14, 14));
}

TEST_F(VexCheckBoxTest, PaintsTheClassicBoxAndTransparentOverItsParent)
{
    Box->SetCaption("Match &case");
    Box->SetChecked(true);
    Show();
    const TColor boxInside = TestHarness::PixelAt(Box, 3, 7);
    EXPECT_EQ(boxInside, clWhite);  // the classic box's white well
    // Before transparency the caption area at (100, 3) is filled with the window colour.
    EXPECT_EQ(TestHarness::PixelAt(Box, 100, 3), ColorToRGB(clWindow));
    Box->SetTransparent(true);
    TestHarness::ProcessEvents();
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    TestHarness::SaveToPng(Form, std::string(CORVANE_TEST_OUTPUT) + "/grid/vex-checkbox.png");
    EXPECT_EQ(TestHarness::PixelAt(Box, 100, 3), 0xC0E0FF);
}

}  // namespace
