// The non-client frame of windowed controls: its widths (WM_NCCALCSIZE), its painting on a canvas of the whole
// window (WM_NCPAINT), the parts a point hits (WM_NCHITTEST), and the bevels a control may put into it.
#include "platform/ui/Controls_p.h"

#include "platform/ui/Forms.h"

#include <QWindow>

#include <algorithm>

namespace {

// The border the window's styles ask for, outermost first: a line, a dialog frame or a sizing frame.
int StyleBorderWidth(uint32_t style)
{
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) && !(style & WS_BORDER)) return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// The edge inside the border: the sunken client edge, or the thin static edge.
int EdgeWidth(uint32_t exStyle)
{
    int width = 0;
    if (exStyle & WS_EX_CLIENTEDGE) width += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) width += GetSystemMetrics(SM_CXBORDER);
    return width;
}

unsigned EdgeFlags(TBevelEdges edges)
{
    unsigned flags = 0;
    if (edges & beLeft) flags |= BF_LEFT;
    if (edges & beTop) flags |= BF_TOP;
    if (edges & beRight) flags |= BF_RIGHT;
    if (edges & beBottom) flags |= BF_BOTTOM;
    return flags;
}

// The edges of a top-level window a press on a sizing part of its frame moves, as Windows' sizing loop does.
Qt::Edges SizingEdges(WPARAM hit)
{
    switch (static_cast<int>(hit)) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT:
    case HTGROWBOX: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

// Moves the sides of `r` named by `edges` inwards by `width`.
void ShrinkEdges(TRect& r, TBevelEdges edges, int width)
{
    if (edges & beLeft) r.Left += width;
    if (edges & beTop) r.Top += width;
    if (edges & beRight) r.Right -= width;
    if (edges & beBottom) r.Bottom -= width;
}

}  // namespace

void TWinControl::FrameChanged()
{
    const bool resized = CalcFrame();
    if (!FNative) return;
    FNative->Widget->update();  // the frame is drawn again, changed or not
    if (!resized) return;
    const TRect client = ClientRect();
    Perform(WM_SIZE, 0, MakeLParam(client.Width(), client.Height()));
}

bool TWinControl::CalcFrame()
{
    TRect inset;
    // A form's window is its client area: the window manager draws the frame around it.
    if (!dynamic_cast<TCustomForm*>(this)) {
        const TRect window = BoundsRect();
        TRect client = window;
        Perform(WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&client));
        inset = TRect(std::max(0, client.Left - window.Left), std::max(0, client.Top - window.Top),
                      std::max(0, window.Right - client.Right), std::max(0, window.Bottom - client.Bottom));
    }
    if (inset == FFrameInset) return false;
    FFrameInset = inset;
    if (FNative) {
        FNative->ScrollBars.Layout();
        FNative->LayoutInner();
        for (TControl* c : FControls)
            if (auto* w = dynamic_cast<TWinControl*>(c); w && w->FNative && !(w->FStyle & WS_POPUP)) w->PlaceWindow();
        FNative->Widget->update();
    }
    return true;
}

void TWinControl::SetFrameBevel(TBevelCut& field, TBevelCut value)
{
    if (value == field) return;
    field = value;
    FrameChanged();
}

void TWinControl::SetBevelKind(TBevelKind value)
{
    if (value == FFrameBevel.Kind) return;
    FFrameBevel.Kind = value;
    FrameChanged();
}

void TWinControl::SetBevelInner(TBevelCut value) { SetFrameBevel(FFrameBevel.Inner, value); }

void TWinControl::SetBevelOuter(TBevelCut value) { SetFrameBevel(FFrameBevel.Outer, value); }

void TWinControl::SetBevelEdges(TBevelEdges value)
{
    if (value == FFrameBevel.Edges) return;
    FFrameBevel.Edges = value;
    FrameChanged();
}

void TWinControl::SetBevelWidth(int value)
{
    value = std::max(1, value);
    if (value == FFrameBevel.Width) return;
    FFrameBevel.Width = value;
    FrameChanged();
}

bool TWinControl::DefaultFrameMessage(TMessage& m)
{
    const int border = StyleBorderWidth(FStyle), edge = EdgeWidth(FExStyle);
    const auto& bevel = FFrameBevel;
    const int bevelWidth = bevel.Kind == bkNone ? 0
                                                : ((bevel.Inner != bvNone) + (bevel.Outer != bvNone)) * bevel.Width;
    switch (m.Msg) {
    case WM_NCCALCSIZE: {
        // The window's rectangle comes in; the client's goes out: inside the border, the edge and the bevel.
        auto* r = reinterpret_cast<TRect*>(m.LParam);
        if (!r) return true;
        InflateRect(*r, -(border + edge), -(border + edge));
        ShrinkEdges(*r, bevel.Edges, bevelWidth);
        r->Right = std::max(r->Left, r->Right);
        r->Bottom = std::max(r->Top, r->Bottom);
        m.Result = 0;
        return true;
    }
    case WM_NCPAINT: {
        auto* dc = reinterpret_cast<HDC>(m.WParam);
        if (!dc) return true;
        TRect r(0, 0, FWidth, FHeight);
        if (border > 0) {
            if (FStyle & (WS_THICKFRAME | WS_DLGFRAME)) {
                dc->DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST);
                dc->Brush()->SetStyle(bsSolid);
                dc->Brush()->SetColor(clBtnFace);
                for (int i = 2; i < border; ++i) {
                    dc->FrameRect(r);
                    InflateRect(r, -1, -1);
                }
            } else {
                dc->Brush()->SetStyle(bsSolid);
                dc->Brush()->SetColor(clWindowFrame);
                dc->FrameRect(r);
                InflateRect(r, -1, -1);
            }
        }
        if (FExStyle & WS_EX_CLIENTEDGE) dc->DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        if (FExStyle & WS_EX_STATICEDGE) dc->DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        if (bevelWidth > 0) {
            const unsigned look = bevel.Kind == bkSoft ? BF_SOFT : bevel.Kind == bkFlat ? BF_FLAT : 0u;
            const unsigned flags = EdgeFlags(bevel.Edges) | look;
            const struct { TBevelCut cut; unsigned raised, sunken; } layers[] = {
                {bevel.Outer, BDR_RAISEDOUTER, BDR_SUNKENOUTER}, {bevel.Inner, BDR_RAISEDINNER, BDR_SUNKENINNER}};
            for (const auto& layer : layers) {
                if (layer.cut == bvNone) continue;
                for (int i = 0; i < bevel.Width; ++i) {
                    if (layer.cut != bvSpace) dc->DrawEdge(r, layer.cut == bvRaised ? layer.raised : layer.sunken, flags);
                    ShrinkEdges(r, bevel.Edges, 1);
                }
            }
        }
        // The square between two scroll bars belongs to neither: Windows paints it in the face colour.
        if (FNative && FNative->ScrollBars.Shown(SB_HORZ) && FNative->ScrollBars.Shown(SB_VERT)) {
            const TRect client = ClientRect();
            const int left = FNative->LeftScrollBar ? FFrameInset.Left : FFrameInset.Left + client.Right;
            const int top = FFrameInset.Top + client.Bottom;
            dc->Brush()->SetStyle(bsSolid);
            dc->Brush()->SetColor(clBtnFace);
            dc->FillRect(TRect(left, top, left + FNative->ScrollBars.Extent(SB_VERT),
                               top + FNative->ScrollBars.Extent(SB_HORZ)));
        }
        m.Result = 0;
        return true;
    }
    case WM_NCHITTEST: {
        const TPoint screen(GetXLParam(m.LParam), GetYLParam(m.LParam));
        const TPoint origin = ClientOrigin();
        const QPoint offset = FrameOffset(this);
        const TPoint p(screen.X - origin.X + offset.x(), screen.Y - origin.Y + offset.y());
        const TRect client = ClientRect();
        const TRect inClient = Bounds(offset.x(), offset.y(), client.Width(), client.Height());
        const int cx = FNative ? FNative->ScrollBars.Extent(SB_VERT) : GetSystemMetrics(SM_CXVSCROLL);
        const int cy = FNative ? FNative->ScrollBars.Extent(SB_HORZ) : GetSystemMetrics(SM_CYHSCROLL);
        const bool vert = FNative && FNative->ScrollBars.Shown(SB_VERT);
        const bool horz = FNative && FNative->ScrollBars.Shown(SB_HORZ);
        if (!TRect(0, 0, FWidth, FHeight).Contains(p)) m.Result = HTNOWHERE;
        else if (inClient.Contains(p)) m.Result = HTCLIENT;
        else if (const int barLeft = FNative && FNative->LeftScrollBar ? inClient.Left - cx : inClient.Right;
                 vert && TRect(barLeft, inClient.Top, barLeft + cx, inClient.Bottom).Contains(p))
            m.Result = HTVSCROLL;
        else if (horz && TRect(inClient.Left, inClient.Bottom, inClient.Right, inClient.Bottom + cy).Contains(p))
            m.Result = HTHSCROLL;
        else if (vert && horz && Bounds(inClient.Right, inClient.Bottom, cx, cy).Contains(p)) m.Result = HTNOWHERE;
        else m.Result = HTBORDER;
        return true;
    }
    case WM_NCLBUTTONDOWN: {
        // A press on the caption or a sizing edge of a top-level window moves or sizes it.
        QWindow* window = FNative && FNative->Widget->isWindow() ? FNative->Widget->windowHandle() : nullptr;
        if (!window) return true;
        if (m.WParam == HTCAPTION) window->startSystemMove();
        else if (const Qt::Edges edges = SizingEdges(m.WParam)) window->startSystemResize(edges);
        return true;
    }
    default: return false;
    }
}
