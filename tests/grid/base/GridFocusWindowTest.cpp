#include "grid/base/GridFocusWindow.h"

#include "grid/base/GridAlphaMask.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GridFocusWindow, IsADisabledTopmostToolPopup)
{
    TestHarness::EnsureApplication();
    TGridFocusWindow window(nullptr);
    EXPECT_EQ(window.Width(), 0);
    EXPECT_EQ(window.Color(), 0x0000FF);
    window.HandleNeeded();
    EXPECT_EQ(window.WindowExStyle(), 0x88u);
}

TEST(GridFocusWindow, ShowsTheBlurredFrameAroundAGridRectangle)
{
    // As the grid builds its focus border for a 120 x 70 grid at (300, 200) on the screen.
    TestHarness::EnsureApplication();
    const int w = 120, h = 70;
    TGridFocusWindow window(nullptr);
    window.SetBounds(300 - 4, 200 - 4, w + 9, h + 9);
    TBitmap mask;
    MakeBlurredFrameMask(&mask, w + 9, h + 9, 4, 5, 3.0);
    TBitmap colour;
    colour.SetPixelFormat(pf24bit);
    colour.SetSize(w + 9, h + 9);
    colour.Canvas()->Brush()->SetColor(0xFDD397);
    colour.Canvas()->FillRect(TRect(0, 0, w + 9, h + 9));
    TGridAlphaMask alpha;
    alpha.MergeMask(&mask, &colour, clYellow);
    alpha.SetOpacity(230);
    const TRegion frame = TRegion::Combine(TRegion(TRect(0, 0, w + 9, h + 9)), TRegion(Bounds(4, 4, w, h)), RGN_DIFF);
    SetWindowRgn(&window, &frame, true);
    ASSERT_TRUE(SetLayeredWindowImage(&window, alpha, alpha.Opacity()));
    ShowWindow(&window, SW_SHOWNOACTIVATE);
    TestHarness::ProcessEvents();
    EXPECT_EQ(window.ClientOrigin(), TPoint(296, 196));
    // Without compositing the frame shows its colour opaque where the mask is mostly white.
    // (Premultiplying and back may move a channel by a step.)
    const TColor edge = TestHarness::PixelAt(&window, 4, (h + 9) / 2);
    EXPECT_LE(std::abs(GetRValue(edge) - 0x97), 2);
    EXPECT_LE(std::abs(GetGValue(edge) - 0xD3), 2);
    EXPECT_LE(std::abs(GetBValue(edge) - 0xFD), 2);
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    TestHarness::SaveToPng(&window, std::string(CORVANE_TEST_OUTPUT) + "/grid/focus-window.png");
}

}  // namespace
