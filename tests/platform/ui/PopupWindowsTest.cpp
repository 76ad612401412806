#include "UiTestSupport.h"

#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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

TEST_F(PopupWindowsTest, LayeredWindowsTakeOpacityAndAColourKey)
{
    auto* popup = new TPopupProbe(Form);
    popup->SetBounds(500, 400, 6, 2);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    TestHarness::ProcessEvents();
    ASSERT_TRUE(SetLayeredWindowAttributes(popup, clNone, 128, LWA_ALPHA));
    EXPECT_NEAR(TestHarness::WindowOpacity(popup), 128 / 255.0, 0.01);
    // The popup paints itself red: keyed on red nothing of it is left, on another colour all of it.
    ASSERT_TRUE(SetLayeredWindowAttributes(popup, clRed, 0, LWA_COLORKEY));
    EXPECT_DOUBLE_EQ(TestHarness::WindowOpacity(popup), 1.0) << "without LWA_ALPHA the window is opaque again";
    EXPECT_FALSE(TestHarness::InWindowShape(popup, 2, 1));
    ASSERT_TRUE(SetLayeredWindowAttributes(popup, clBlue, 0, LWA_COLORKEY));
    EXPECT_TRUE(TestHarness::InWindowShape(popup, 2, 1));

    // The content from a canvas: moved and sized, the key colour left out, the rest shown from the source point.
    TBitmap source(10, 4);
    source.Canvas()->Brush()->SetColor(clLime);
    source.Canvas()->FillRect({0, 0, 10, 4});
    source.Canvas()->Brush()->SetColor(clBlue);
    source.Canvas()->FillRect({2, 1, 3, 2});
    const TPoint at(510, 420), from(1, 0);
    const TSize size(8, 3);
    ASSERT_TRUE(UpdateLayeredWindow(popup, &at, &size, source.Canvas(), &from, clLime, 255, ULW_COLORKEY));
    TestHarness::ProcessEvents();
    EXPECT_EQ(popup->BoundsRect(), TRect(510, 420, 518, 423));
    EXPECT_TRUE(TestHarness::InWindowShape(popup, 1, 1)) << "the blue pixel, one to the left of where it was drawn";
    EXPECT_EQ(TestHarness::PixelAt(popup, 1, 1), clBlue);
    EXPECT_FALSE(TestHarness::InWindowShape(popup, 4, 1)) << "the key colour";
    EXPECT_FALSE(UpdateLayeredWindow(popup, nullptr, nullptr, nullptr, nullptr, clNone, 255, 0));
}

// A popup that answers WM_MOUSEACTIVATE as told and counts the clicks it gets.
class TClickPopup : public TPopupProbe {
public:
    using TPopupProbe::TPopupProbe;
    LRESULT Answer = MA_ACTIVATE;
    int Clicks = 0;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == WM_MOUSEACTIVATE) {
            m.Result = Answer;
            return;
        }
        if (m.Msg == WM_LBUTTONDOWN) ++Clicks;
        TPopupProbe::Dispatch(m);
    }
};

// A form that logs its activation messages.
class TActivationLog : public TForm {
public:
    explicit TActivationLog(std::vector<std::string>& log) : TForm(nullptr), Log(log) { SetBounds(150, 150, 200, 100); }
    std::vector<std::string>& Log;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg == WM_NCACTIVATE) Log.push_back("WM_NCACTIVATE " + std::to_string(m.WParam));
        if (m.Msg == WM_ACTIVATE) {
            const auto* other = reinterpret_cast<const TWinControl*>(m.LParam);
            Log.push_back("WM_ACTIVATE " + std::to_string(m.WParam) + " " + (other ? other->Caption() : "none"));
        }
        if (m.Msg == CM_ACTIVATE) Log.push_back("CM_ACTIVATE");
        if (m.Msg == CM_DEACTIVATE) Log.push_back("CM_DEACTIVATE");
        TForm::Dispatch(m);
    }
};

TEST_F(PopupWindowsTest, AClickedPopupDecidesWhetherTheClickCountsAndNeverTakesTheActivation)
{
    auto* popup = new TClickPopup(Form);
    popup->SetParent(Form);
    popup->SetBounds(500, 400, 60, 40);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    // The offscreen platform activates a tool window it shows, whatever it is asked: the form takes it back.
    TestHarness::ShowAndActivate(Form);
    const struct {
        const char* name;
        LRESULT answer;
        int clicks;
    } cases[] = {{"counted", MA_NOACTIVATE, 1}, {"eaten", MA_NOACTIVATEANDEAT, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popup->Answer = c.answer;
        popup->Clicks = 0;
        TestHarness::Click(popup, 10, 10);
        EXPECT_EQ(popup->Clicks, c.clicks);
        EXPECT_TRUE(Form->Active()) << "the form stays the active window";
    }
}

TEST_F(PopupWindowsTest, ActivationIsReportedToTheFrameFirstThenToTheWindow)
{
    std::vector<std::string> log;
    TestHarness::ShowAndActivate(Form);
    auto* other = new TActivationLog(log);
    TestHarness::ShowAndActivate(other);
    // WM_ACTIVATE names the other window of the switch.
    EXPECT_EQ(log, (std::vector<std::string>{"WM_NCACTIVATE 1", "WM_ACTIVATE 1 Test", "CM_ACTIVATE"}));
    log.clear();
    TestHarness::ShowAndActivate(Form);
    EXPECT_EQ(log, (std::vector<std::string>{"WM_NCACTIVATE 0", "WM_ACTIVATE 0 Test", "CM_DEACTIVATE"}));
    delete other;
}

}  // namespace

// Lists, popup windows and drop-down forms opened in a modal dialog belong to it: the window system keeps them above
// it, and the mouse reaches them through the modal blocking that shuts out every other window.
TEST_F(PopupWindowsTest, PopupsOpenedInAModalDialogBelongToItAndTakeTheMouse)
{
    using namespace TestHarness;
    ShowAndActivate(Form);
    auto* dialog = new TForm(nullptr);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBounds(150, 150, 300, 200);
    auto* combo = new TComboBox(dialog);
    combo->SetParent(dialog);
    combo->SetBounds(10, 10, 120, 21);
    combo->SetStyle(csDropDownList);
    for (const char* s : {"ttyS0", "ttyS1", "ttyUSB0"}) combo->Items()->Add(s);
    combo->SetItemIndex(0);
    auto* parented = new TClickPopup(dialog);  // a popup window with a parent
    parented->SetParent(dialog);
    parented->SetBounds(600, 150, 40, 30);
    parented->Answer = MA_NOACTIVATE;
    auto* owned = new TClickPopup(combo);  // one without a parent, owned by a control of the dialog
    owned->SetBounds(600, 250, 40, 30);
    owned->Answer = MA_NOACTIVATE;
    auto* dropDown = new TForm(combo);  // a borderless form dropped down from the dialog
    dropDown->SetBorderStyle(bsNone);
    dropDown->SetBounds(600, 350, 80, 60);
    auto* inside = new TButton(dropDown);
    inside->SetParent(dropDown);
    inside->SetBounds(5, 5, 60, 25);
    int insideClicks = 0;
    inside->OnClick = [&](TObject*) { ++insideClicks; };

    RunLater([&] {
        combo->SetDroppedDown(true);
        EXPECT_EQ(DroppedListTransientParent(combo), dialog);
        EXPECT_TRUE(SystemClickDroppedItem(combo, 2));
        EXPECT_EQ(combo->ItemIndex(), 2);
        EXPECT_FALSE(combo->DroppedDown());

        for (TClickPopup* p : {parented, owned}) {
            ShowWindow(p, SW_SHOWNOACTIVATE);
            EXPECT_EQ(TransientParentOf(p), dialog);
            SystemClick(p, 10, 10);
            EXPECT_EQ(p->Clicks, 1);
        }
        dropDown->Show();
        EXPECT_EQ(TransientParentOf(dropDown), dialog);
        SystemClick(inside, 10, 10);
        EXPECT_EQ(insideClicks, 1);
        dropDown->Hide();
        dialog->SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    delete dialog;
}
