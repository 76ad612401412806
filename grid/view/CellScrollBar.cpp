/*
 * Lays out, paints and hit-tests the scroll bar of a tall cell. CellScrollBarLayout is the one
 * computation behind painting, hit testing and dragging, so a press lands on what was drawn.
 * TCellScrollBar keeps its range clamped and turns left-button presses into WM_VSCROLL messages to
 * its parent; a thumb drag holds the mouse capture and ends with SB_ENDSCROLL. Only SetParams
 * changes FPosition; the mouse handlers only send codes.
 */
#include "grid/view/CellScrollBar.h"

#include "platform/graphics/GdiConst.h"

#include <algorithm>

// Max 100 with page 20 gives 80; a page larger than the range gives Min.
int CellScrollBarMaxPosition(int Min, int Max, int PageSize) { return std::max(Min, Max - std::max(0, PageSize)); }

TCellScrollBarLayout CellScrollBarLayout(int Width, int Height, int Min, int Max, int PageSize, int Position)
{
    TCellScrollBarLayout l;
    // A bar shorter than two square arrows shares its height between them, as Windows' bars do.
    l.Arrow = std::min(Width, Height / 2);
    const int track = std::max(0, Height - 2 * l.Arrow);
    const int range = std::max(1, Max - Min);
    const int page = std::clamp(PageSize, 0, range);
    // 8 px: the shortest thumb a classic bar draws.
    l.ThumbHeight = page > 0 ? std::min(track, std::max(8, track * page / range)) : std::min(track, 8);
    const int last = CellScrollBarMaxPosition(Min, Max, PageSize);
    const int travel = track - l.ThumbHeight;
    const int pos = std::clamp(Position, Min, last);
    // Example: Height 100, Width 16, range 0 to 100, page 20, position 40: Arrow 16, track 68,
    // thumb 13, last 80, travel 55, ThumbTop 16 + 55 * 40 / 80 = 43. The long long keeps travel
    // times the range from overflowing, and last > Min avoids dividing by zero.
    l.ThumbTop = l.Arrow + (last > Min ? static_cast<int>(static_cast<long long>(travel) * (pos - Min) / (last - Min)) : 0);
    return l;
}

int CellScrollBarHit(const TCellScrollBarLayout& l, int Height, int Y)
{
    // Arrows are tested first, so a thumb never claims arrow pixels.
    if (Y < l.Arrow) return SB_LINEUP;
    if (Y >= Height - l.Arrow) return SB_LINEDOWN;
    if (Y < l.ThumbTop) return SB_PAGEUP;
    if (Y >= l.ThumbTop + l.ThumbHeight) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

void DrawCellScrollBarFace(TCanvas* Canvas, const TRect& R, int Min, int Max, int PageSize, int Position)
{
    const TCellScrollBarLayout l = CellScrollBarLayout(R.Width(), R.Height(), Min, Max, PageSize, Position);
    // The trough: Windows' dotted scroll-bar colour, drawn plain.
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clScrollBar);
    Canvas->FillRect(R);
    TRect up(R.Left, R.Top, R.Right, R.Top + l.Arrow);
    Canvas->DrawFrameControl(up, DFC_SCROLL, DFCS_SCROLLUP);
    TRect down(R.Left, R.Bottom - l.Arrow, R.Right, R.Bottom);
    Canvas->DrawFrameControl(down, DFC_SCROLL, DFCS_SCROLLDOWN);
    // A bar too short for a track has no thumb.
    if (l.ThumbHeight <= 0) return;
    TRect thumb(R.Left, R.Top + l.ThumbTop, R.Right, R.Top + l.ThumbTop + l.ThumbHeight);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(thumb);
    Canvas->DrawEdge(thumb, EDGE_RAISED, BF_RECT);
}

TCellScrollBar::TCellScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {}

void TCellScrollBar::SetParams(int Min, int Max, int PageSize, int Position)
{
    FMin = Min;
    FMax = std::max(Min, Max);
    FPageSize = std::max(0, PageSize);
    // Max is raised to Min and the page made non-negative before the position is clamped.
    FPosition = std::clamp(Position, FMin, CellScrollBarMaxPosition(FMin, FMax, FPageSize));
    Invalidate();
}

void TCellScrollBar::Paint() { DrawCellScrollBarFace(Canvas(), ClientRect(), FMin, FMax, FPageSize, FPosition); }

void TCellScrollBar::Send(int Code, int Pos)
{
    if (!Parent() || !Parent()->HandleAllocated()) return;
    // LParam carries this control, so the parent can tell the message from its own scroll bar's.
    SendMessage(Parent()->Handle(), WM_VSCROLL, MakeWParam(Code, Pos), reinterpret_cast<LPARAM>(this));
}

void TCellScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TCellScrollBarLayout l = CellScrollBarLayout(Width(), Height(), FMin, FMax, FPageSize, FPosition);
    const int code = CellScrollBarHit(l, Height(), Y);
    if (code == SB_THUMBTRACK) {
        FDragging = true;
        // The offset keeps the thumb from jumping to the pointer; capture keeps moves arriving
        // outside the bar.
        FDragOffset = Y - l.ThumbTop;
        SetMouseCapture(true);
        return;
    }
    Send(code, 0);
}

void TCellScrollBar::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    const TCellScrollBarLayout l = CellScrollBarLayout(Width(), Height(), FMin, FMax, FPageSize, FPosition);
    const int travel = Height() - 2 * l.Arrow - l.ThumbHeight;
    const int last = CellScrollBarMaxPosition(FMin, FMax, FPageSize);
    if (travel <= 0 || last <= FMin) return;
    // The inverse of the layout: with travel 55 and last 80, a top of 27 sends 27 * 80 / 55 = 39.
    const int top = std::clamp(Y - FDragOffset - l.Arrow, 0, travel);
    Send(SB_THUMBTRACK, FMin + static_cast<int>(static_cast<long long>(top) * (last - FMin) / travel));
}

void TCellScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    SetMouseCapture(false);
    Send(SB_ENDSCROLL, 0);
}
