#include "grid/base/ArrowWindow.h"

#include "platform/ui/Forms.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(ArrowWindow, OutlinesPointTheWayTheirDirectionSays)
{
    // A point near the tip lies inside; the corner beside the tip does not.
    const struct {
        TArrowDirection dir;
        TPoint tip, besideTip;
    } cases[] = {
        {arrUp, {5, 1}, {1, 1}},
        {arrDown, {5, 7}, {1, 7}},
        {arrLeft, {7, 5}, {7, 1}},  // stands left of the drop position, so it points right
        {arrRight, {1, 5}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        const auto outline = TArrowWindow::OutlineOf(c.dir);
        const TRegion region = CreatePolygonRgn(outline.data(), 7, WINDING);
        EXPECT_TRUE(region.Contains(c.tip));
        EXPECT_FALSE(region.Contains(c.besideTip));
    }
    EXPECT_EQ(TArrowWindow::OutlineOf(arrLeft)[4], TPoint(8, 5));
}

TEST(ArrowWindow, IsAHiddenGreenPopupOfItsOwnerShapedWhenMade)
{
    TestHarness::EnsureApplication();
    TForm form(nullptr);
    form.SetBounds(100, 100, 200, 100);
    auto* arrow = new TArrowWindow(&form, arrLeft);
    EXPECT_EQ(arrow->Parent(), &form);
    EXPECT_FALSE(arrow->Visible());
    EXPECT_EQ(arrow->Color(), 0x00FF00);
    form.Show();
    TestHarness::ProcessEvents();
    arrow->SetBounds(300, 250, 9, 11);
    arrow->HandleNeeded();
    EXPECT_EQ(arrow->Outline(), TArrowWindow::OutlineOf(arrLeft));
    ShowWindow(arrow, SW_SHOWNOACTIVATE);
    TestHarness::ProcessEvents();
    // A window of its own at screen coordinates, not a child placed in the form.
    EXPECT_EQ(arrow->ClientOrigin(), TPoint(300, 250));
    EXPECT_EQ(TestHarness::PixelAt(arrow, 4, 5), 0x00FF00);
    EXPECT_EQ(TestHarness::FocusedControl() == arrow, false);
}

}  // namespace
