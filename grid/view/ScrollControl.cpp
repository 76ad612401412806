/*
 * A thin scroll bar for a parent TZozIvorovOdor, working on rows and TopRow when vertical and on
 * columns and LeftCol otherwise. ThumbExtent computes the thumb from the grid's counts and cell
 * sizes each time it is needed. Paint uses it to draw the thumb, and MouseDown uses it to tell a
 * page click from a press on the thumb. A press on the thumb stores FDownPos and FDownRow and
 * captures the mouse; MouseMove turns the pixel distance into a new first row or column, and
 * MouseUp lets go.
 */
#include "grid/view/ScrollControl.h"

#include <algorithm>
#include <cmath>

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TScrollControl::SetColor(TColor value)
{
    // An unchanged colour does not repaint.
    if (FColor == value) return;
    FColor = value;
    Invalidate();
}

void TScrollControl::ThumbExtent(int& Position, int& Size) const
{
    Position = Size = 0;
    TZozIvorovOdor* g = Grid();
    if (!g) return;
    const bool vert = FDirection == sdVertical;
    const int count = vert ? g->RowCount() : g->ColCount();
    const int fixedCount = vert ? g->FixedRows() : g->FixedCols();
    const int visible = vert ? g->VisibleRowCount() : g->VisibleColCount();
    // Nothing scrolls when every scrollable row or column is visible or there are none, and the
    // thumb stays at length 0.
    if (visible >= count - fixedCount || count - fixedCount <= 0) return;
    const int length = vert ? Height() : Width();
    int fixed = 0;
    for (int i = 0; i < fixedCount; ++i) fixed += vert ? g->RowHeights(i) : g->ColWidths(i);
    int trailing = 0;
    const int trailingCount = vert ? g->FixedFooters() : g->VisibleFixedRightCols();
    for (int i = count - trailingCount; i < count; ++i) trailing += vert ? g->RowHeights(i) : g->ColWidths(i);
    // The track is the control's length less the fixed leading cells and the fixed trailing cells.
    const int track = length - fixed - trailing;
    const int first = vert ? g->TopRow() : g->LeftCol();
    // Example: length 300, fixed cells 20 pixels, no trailing cells, 101 rows with 1 fixed, 20
    // visible and TopRow 26 give track 280, Position 20 + 70 = 90 and Size max(20, 55) = 55.
    Position =
        fixed + static_cast<int>(std::lround(static_cast<double>(track) * (first - fixedCount) / (count - fixedCount)));
    Size = std::max(20, static_cast<int>(std::lround(static_cast<double>(track) * visible / count)));
    // The minimum size of 20 could push the thumb past the end, so it is moved back inside the
    // control.
    if (Position + Size > length) Position = length - Size;
}

void TScrollControl::Paint()
{
    TZozIvorovOdor* g = Grid();
    if (!g) return;
    // The control is transparent: the grid paints what lies under it first, through this canvas moved to the
    // control's place, as a parent paints into a child's device context.
    TCanvas* c = Canvas();
    // SaveDC and RestoreDC undo the window-origin shift before the thumb is drawn in the control's
    // own coordinates.
    const int level = c->SaveDC();
    c->SetWindowOrg(Left(), Top());
    g->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(c));
    g->Perform(WM_PAINT, reinterpret_cast<WPARAM>(c));
    c->RestoreDC(level);
    int pos = 0, size = 0;
    ThumbExtent(pos, size);
    if (size == 0) return;
    Canvas()->Brush()->SetColor(FColor);
    if (FDirection == sdVertical)
        Canvas()->FillRect(TRect(0, pos, FScrollWidth, pos + size));
    else
        Canvas()->FillRect(TRect(pos, 0, pos + size, FScrollWidth));
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    TZozIvorovOdor* g = Grid();
    if (!g) return;
    int pos = 0, size = 0;
    ThumbExtent(pos, size);
    const bool vert = FDirection == sdVertical;
    const int at = vert ? Y : X;
    const int first = vert ? g->TopRow() : g->LeftCol();
    const int fixed = vert ? g->FixedRows() : g->FixedCols();
    const int visible = vert ? g->VisibleRowCount() : g->VisibleColCount();
    const int count = vert ? g->RowCount() : g->ColCount();
    const auto moveTo = [&](int value) { vert ? g->SetTopRow(value) : g->SetLeftCol(value); };
    // Paging back moves by one visible page but not before the fixed cells: first 30, visible 20
    // and 1 fixed give 10, and first 15 gives 1.
    if (at < pos)
        moveTo(std::max(fixed, first - visible));
    else if (at > pos + size)
        moveTo(std::min(first + visible, count - visible));
    else {
        FDownOnScroller = true;
        FDownPos = at;
        FDownRow = first;
        SetMouseCapture(true);
    }
    Invalidate();
}

void TScrollControl::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    TZozIvorovOdor* g = Grid();
    if (!g || !FDownOnScroller) return;
    const bool vert = FDirection == sdVertical;
    const int count = vert ? g->RowCount() : g->ColCount();
    const int fixed = vert ? g->FixedRows() : g->FixedCols();
    const int visible = vert ? g->VisibleRowCount() : g->VisibleColCount();
    // The thumb's travel counts from the first cell's edge; an empty travel moves nothing.
    const int travel = (vert ? Height() - g->RowHeights(0) : Width() - g->ColWidths(0));
    if (travel <= 0) return;
    const int delta = (vert ? Y : X) - FDownPos;
    // Example: travel 280, 101 rows and the mouse moved 28 pixels give round(10.1) = 10 rows past
    // FDownRow, kept between the fixed rows and the count less the visible rows.
    const int target =
        std::max(fixed, std::min(static_cast<int>(std::lround(static_cast<double>(delta) / travel * count)) + FDownRow,
                                 count - visible));
    vert ? g->SetTopRow(target) : g->SetLeftCol(target);
    Invalidate();
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // The mouse capture is released only if MouseDown took it.
    if (FDownOnScroller) SetMouseCapture(false);
    FDownOnScroller = false;
}
