#include "UiTestSupport.h"

#include <algorithm>
#include <iterator>

namespace {

// A popup that paints itself in one colour.
class TPopupProbe : public TCustomControl {
public:
    explicit TPopupProbe(TComponent* owner) : TCustomControl(owner)
    {
        FColor = clRed;
        FParentColor = false;
    }

protected:
    void CreateParams(TCreateParams& params) override
    {
        TCustomControl::CreateParams(params);
        params.Style = WS_POPUP;
        params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    }
    void Paint() override
    {
        Canvas()->Brush()->SetColor(FColor);
        Canvas()->FillRect(ClientRect());
    }
};

class PopupWindowsTest : public UiTest {};

TEST_F(PopupWindowsTest, PopupWithAParentIsAWindowOfItsOwnAtScreenCoordinates)
{
    auto* popup = new TPopupProbe(Form);
    popup->SetParent(Form);
    popup->SetBounds(500, 400, 30, 20);
    TestHarness::ShowAndActivate(Form);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    TestHarness::ProcessEvents();
    EXPECT_EQ(popup->ClientOrigin(), TPoint(500, 400));
    EXPECT_EQ(TestHarness::PixelAt(popup, 5, 5), clRed);
    EXPECT_NE(TestHarness::FocusedControl(), popup);
    ShowWindow(popup, SW_HIDE);
    EXPECT_FALSE(popup->Visible());
}

TEST_F(PopupWindowsTest, WithoutCompositingALayeredImageShowsOpaqueWhereItIsAQuarterOpaque)
{
    ASSERT_FALSE(CompositingAvailable());  // offscreen: nothing blends windows
    auto* popup = new TPopupProbe(Form);
    popup->SetBounds(500, 400, 4, 1);
    TBitmap image(4, 1);
    image.SetPixelFormat(pf32bit);
    // Premultiplied B, G, R, A: opaque blue, half-transparent green, almost clear white, clear.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 100, 0, 200, 20, 20, 20, 20, 0, 0, 0, 0};
    std::copy(std::begin(pixels), std::end(pixels), image.ScanLine(0));
    ASSERT_TRUE(SetLayeredWindowImage(popup, image, 230));
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    TestHarness::ProcessEvents();
    EXPECT_EQ(TestHarness::PixelAt(popup, 0, 0), clBlue);
    EXPECT_EQ(TestHarness::PixelAt(popup, 1, 0), RGB(0, 128, 0));  // 100 * 255 / 200, at full strength
}

}  // namespace
