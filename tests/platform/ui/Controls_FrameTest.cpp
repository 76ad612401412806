// The non-client frame of windowed controls: the client inset each frame gives, the frame's painting and its
// replacement by a control, the parts a point hits, and the frames of edits, combos and grids.
#include "UiTestSupport.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

using namespace TestHarness;

using FrameTest = UiTest;

namespace {

// A control that logs the messages it is sent and may handle the frame's messages itself.
class TFramedControl : public TCustomControl {
public:
    // Clearing FParentColor keeps the white set here as the colour Paint fills with, so the client
    // area reads back as clWhite in the tests below.
    explicit TFramedControl(TComponent* owner) : TCustomControl(owner)
    {
        FColor = clWhite;
        FParentColor = false;
    }
    // Returning true ends the message here, before TCustomControl::Dispatch, so the control's
    // default frame handling never sees it.
    std::function<bool(TMessage&)> Handler;  // true: handled
    // Holds the non-client and client mouse messages in the order they arrive, logged before
    // Handler runs, so messages the handler takes are still recorded.
    std::vector<TMessage> Log;

protected:
    void Dispatch(TMessage& m) override
    {
        if (m.Msg >= WM_NCMOUSEMOVE && m.Msg <= WM_NCMBUTTONDBLCLK) Log.push_back(m);
        if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MBUTTONDBLCLK) Log.push_back(m);
        if (Handler && Handler(m)) return;
        TCustomControl::Dispatch(m);
    }
    // Fills the whole client rectangle, so any pixel that differs from FColor lies in the frame or
    // in a child window.
    void Paint() override
    {
        Canvas()->Brush()->SetColor(FColor);
        Canvas()->FillRect(ClientRect());
    }
};

// The inset is a TRect of per-side widths (left, top, right, bottom), not a rectangle; the client
// width is the window width minus Left and Right.
TRect InsetOf(TWinControl* c) { return c->FrameInset(); }

// System colours such as clBtnShadow are resolved to RGB so they can be compared with pixels read
// from the screen.
TColor Rgb(TColor c) { return ColorToRGB(c); }

// The four pixels of a classic sunken edge at the window's outer corners.
void ExpectSunkenEdge(TWinControl* c)
{
    // The outer ring is shadow at the top-left and highlight at the bottom-right; the inner ring
    // is dark shadow and light.
    const int w = c->Width(), h = c->Height();
    EXPECT_EQ(WindowPixelAt(c, 0, 0), Rgb(clBtnShadow));
    EXPECT_EQ(WindowPixelAt(c, 1, 1), Rgb(cl3DDkShadow));
    EXPECT_EQ(WindowPixelAt(c, w - 1, h - 1), Rgb(clBtnHighlight));
    EXPECT_EQ(WindowPixelAt(c, w - 2, h - 2), Rgb(cl3DLight));
}

}  // namespace

TEST_F(FrameTest, EachFrameInsetsTheClientAreaAndTheCoordinatesAgree)
{
    // In the client edge with bevel case, the 6 on the left and top is the client edge's 2 plus 4
    // from the bevel, while the right and bottom keep only the edge's 2.
    const struct {
        const char* name;
        std::function<TWinControl*(TForm*)> make;
        TRect inset;
    } cases[] = {
        {"edit, sunken", [](TForm* f) { return new TEdit(f); }, TRect(2, 2, 2, 2)},
        {"edit, single line",
         [](TForm* f) {
             auto* e = new TEdit(f);
             e->SetCtl3D(false);
             return e;
         },
         TRect(1, 1, 1, 1)},
        {"edit, no border",
         [](TForm* f) {
             auto* e = new TEdit(f);
             e->SetBorderStyle(bsNone);
             return e;
         },
         TRect()},
        {"static edge",
         [](TForm* f) {
             auto* c = new TFramedControl(f);
             c->SetWindowExStyle(WS_EX_STATICEDGE);
             return c;
         },
         TRect(1, 1, 1, 1)},
        {"client edge and a bevel on two sides",
         [](TForm* f) {
             auto* c = new TFramedControl(f);
             c->SetWindowExStyle(WS_EX_CLIENTEDGE);
             c->SetBevelKind(bkTile);
             c->SetBevelEdges(beLeft | beTop);
             c->SetBevelWidth(2);
             return c;
         },
         TRect(6, 6, 2, 2)},
        {"grid",
         [](TForm* f) {
             auto* g = new TStringGrid(f);
             g->SetScrollBars(ssNone);
             return g;
         },
         TRect(2, 2, 2, 2)},
        {"combo: its edge lies on the client area", [](TForm* f) { return new TComboBox(f); }, TRect()},
    };
    ShowAndActivate(Form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TWinControl* control = c.make(Form);
        control->SetParent(Form);
        control->SetBounds(20, 30, 120, 60);
        ProcessEvents();
        EXPECT_EQ(InsetOf(control), c.inset);
        const TRect client = control->ClientRect();
        // For the sunken edit, 120 - 2 - 2 gives a client width of 116.
        EXPECT_EQ(client.Width(), control->Width() - c.inset.Left - c.inset.Right);
        TRect window;
        ASSERT_TRUE(GetWindowRect(control, window));
        // The height comes from the control rather than the 60 asked for, so only the position and
        // width are pinned.
        EXPECT_EQ(window, Bounds(Form->ClientToScreen({20, 30}).X, Form->ClientToScreen({20, 30}).Y, 120, control->Height()));
        const TPoint origin = control->ClientToScreen({0, 0});
        // For the sunken edit the client origin is 2 pixels right of and 2 below the window's
        // corner.
        EXPECT_EQ(origin, TPoint(window.Left + c.inset.Left, window.Top + c.inset.Top));
        EXPECT_EQ(control->ScreenToClient(origin), TPoint(0, 0));
        // Each case is deleted before the next one is placed at the same bounds.
        delete control;
    }
}

TEST_F(FrameTest, ChildWindowsAndNativeContentLieInsideTheFrame)
{
    auto* host = new TFramedControl(Form);
    host->SetParent(Form);
    host->SetBounds(10, 10, 200, 120);
    host->SetWindowExStyle(WS_EX_CLIENTEDGE);
    auto* child = new TFramedControl(Form);
    child->SetParent(host);
    child->SetBounds(0, 0, 40, 30);
    child->SetColor(clLime);
    ShowAndActivate(Form);
    TRect childWindow;
    GetWindowRect(child, childWindow);
    // A child's position is relative to the host's client area, so its window starts inside the
    // client edge.
    EXPECT_EQ(TPoint(childWindow.Left, childWindow.Top), host->ClientToScreen({0, 0}));
    // The child covers the host's client corner, not its frame.
    EXPECT_EQ(PixelAt(host, 0, 0), Rgb(clLime));
    // The window's own corner is still the client edge's outer shadow ring.
    EXPECT_EQ(WindowPixelAt(host, 0, 0), Rgb(clBtnShadow));

    // A frame set after the window exists moves what lies inside.
    host->SetBevelKind(bkFlat);
    ProcessEvents();
    // The flat bevel raises the inset from the client edge's 2 to 4 on each side.
    EXPECT_EQ(host->FrameInset(), TRect(4, 4, 4, 4));
    GetWindowRect(child, childWindow);
    EXPECT_EQ(TPoint(childWindow.Left, childWindow.Top), host->ClientToScreen({0, 0}));
}

TEST_F(FrameTest, AControlChangesItsFrameThroughNcCalcSizeAndPaintsItThroughNcPaint)
{
    auto* c = new TFramedControl(Form);
    int left = 0;
    c->Handler = [&](TMessage& m) {
        // Growing Left shrinks the client area from the left only; returning true skips the
        // default calculation, so no style adds to it.
        if (m.Msg == WM_NCCALCSIZE) {
            auto* r = reinterpret_cast<TRect*>(m.LParam);
            r->Left += left;
            return true;
        }
        if (m.Msg == WM_NCPAINT) {
            // Its own frame: a red outer ring on the message's canvas, a blue one through the window's device
            // context, which draws within the same paint.
            auto* dc = reinterpret_cast<HDC>(m.WParam);
            dc->Brush()->SetColor(clRed);
            dc->FrameRect(TRect(0, 0, c->Width(), c->Height()));
            HDC window = GetWindowDC(c);
            window->Brush()->SetColor(clBlue);
            window->FrameRect(TRect(1, 1, c->Width() - 1, c->Height() - 1));
            ReleaseDC(c, window);
            return true;
        }
        return false;
    };
    c->SetParent(Form);
    c->SetBounds(10, 10, 100, 50);
    ShowAndActivate(Form);
    // With left still 0, the handled WM_NCCALCSIZE leaves no frame, and the red and blue rings are
    // drawn over the client area's edge.
    EXPECT_EQ(c->FrameInset(), TRect());
    EXPECT_EQ(WindowPixelAt(c, 0, 0), Rgb(clRed));  // drawn over the client area's edge
    EXPECT_EQ(WindowPixelAt(c, 1, 1), Rgb(clBlue));

    left = 8;
    // left is captured by reference, but the new value only takes effect once FrameChanged makes
    // the window recalculate its frame.
    c->FrameChanged();
    ProcessEvents();
    EXPECT_EQ(c->FrameInset(), TRect(8, 0, 0, 0));
    // The 100-pixel width minus the 8-pixel left frame leaves 92.
    EXPECT_EQ(c->ClientWidth(), 92);
    EXPECT_EQ(WindowPixelAt(c, 0, 20), Rgb(clRed));
    EXPECT_EQ(WindowPixelAt(c, 1, 20), Rgb(clBlue));
    EXPECT_EQ(WindowPixelAt(c, 5, 20), Rgb(clBtnFace));  // the frame nobody painted keeps the erase colour
    // The client area now starts at window x 8, so its first column is Paint's white.
    EXPECT_EQ(PixelAt(c, 0, 20), Rgb(clWhite));
    EXPECT_TRUE(SaveToPng(Form, OutputPath("frame_own_nc_paint.png")));
}

TEST_F(FrameTest, EditsCombosAndGridsShowTheClassicFrameWhereNobodyReplacesIt)
{
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 10, 120, 21);
    edit->SetText("edit");
    auto* flat = new TEdit(Form);
    flat->SetParent(Form);
    flat->SetBounds(10, 40, 120, 21);
    flat->SetCtl3D(false);
    flat->SetText("single line");
    auto* combo = new TComboBox(Form);
    combo->SetParent(Form);
    combo->SetBounds(150, 10, 120, 21);
    combo->Items()->Add("combo");
    combo->SetItemIndex(0);
    auto* grid = new TStringGrid(Form);
    grid->SetParent(Form);
    grid->SetBounds(10, 80, 300, 120);
    grid->SetScrollBars(ssNone);
    grid->SetCells(1, 1, "grid");
    ShowAndActivate(Form);
    {
        SCOPED_TRACE("edit");
        ExpectSunkenEdge(edit);
        // Inside the edge, the edit's client corner is its clWindow background.
        EXPECT_EQ(PixelAt(edit, 0, 0), Rgb(clWindow));
    }
    {
        SCOPED_TRACE("combo");
        ExpectSunkenEdge(combo);
    }
    {
        SCOPED_TRACE("grid");
        ExpectSunkenEdge(grid);
        // With no scroll bars, only the 2-pixel edge on each side is taken: 300 - 2 - 2 = 296.
        EXPECT_EQ(grid->ClientWidth(), 296);
    }
    // The non-3D edit has a single clWindowFrame ring, and its client area starts at pixel 1,
    // matching its inset of 1.
    EXPECT_EQ(WindowPixelAt(flat, 0, 0), Rgb(clWindowFrame));
    EXPECT_EQ(WindowPixelAt(flat, 1, 1), Rgb(clWindow));
    EXPECT_TRUE(SaveToPng(Form, OutputPath("frame_standard_controls.png")));
}

TEST_F(FrameTest, HitTestNamesTheFramesPartsAndThePressOnTheFrameIsANonClientOne)
{
    auto* c = new TFramedControl(Form);
    c->SetParent(Form);
    c->SetBounds(10, 10, 150, 100);
    c->SetWindowExStyle(WS_EX_CLIENTEDGE);
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 100;
    // A range of 0 to 100 with a page of 10 is larger than one page, so a vertical bar takes room
    // in the frame.
    info.nPage = 10;
    ShowAndActivate(Form);
    SetScrollInfo(c, SB_VERT, info, true);
    ProcessEvents();
    TRect window;
    GetWindowRect(c, window);
    // WM_NCHITTEST takes screen coordinates, so window-relative points are shifted by the window's
    // top-left.
    const auto hit = [&](int x, int y) {
        return static_cast<int>(c->Perform(WM_NCHITTEST, 0, MakeLParam(window.Left + x, window.Top + y)));
    };
    // x 143 (150 minus the 2-pixel edge minus 5) lies inside the bar, between the client area and
    // the right edge; x 151 lies past the 150-pixel width.
    const struct { const char* name; int x, y, result; } cases[] = {
        {"client", 10, 10, HTCLIENT},
        {"edge", 1, 50, HTBORDER},
        {"vertical bar", 150 - 2 - 5, 50, HTVSCROLL},
        {"outside", 151, 50, HTNOWHERE},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(hit(k.x, k.y), k.result);
    }

    c->Log.clear();
    // Client x -1 is window x 1, inside the 2-pixel edge, so the press is reported as non-client
    // with HTBORDER.
    MouseDown(c, mbLeft, -1, 5);  // client coordinates: on the edge
    MouseUp(c, mbLeft, -1, 5);
    MouseDown(c, mbLeft, 0, 0);
    // The edge press and release arrive as non-client messages, and the press at 0,0 arrives as a
    // client one.
    ASSERT_EQ(c->Log.size(), 3u);
    EXPECT_EQ(c->Log[0].Msg, WM_NCLBUTTONDOWN);
    EXPECT_EQ(static_cast<int>(c->Log[0].WParam), HTBORDER);
    EXPECT_EQ(c->Log[1].Msg, WM_NCLBUTTONUP);
    EXPECT_EQ(c->Log[2].Msg, WM_LBUTTONDOWN);
    // The client press carries client coordinates, so its lParam is 0,0.
    EXPECT_EQ(c->Log[2].LParam, MakeLParam(0, 0));
    // Releases the button from the last press so it does not stay down after the test.
    MouseUp(c, mbLeft, 0, 0);
}
