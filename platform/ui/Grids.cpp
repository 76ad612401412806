// The string grid: construction, counts and sizes, current cell, scroll position and selection, scroll bars, the
// message switch, and the cell store of TStringGrid.
#include "platform/ui/Grids.h"

#include "platform/ui/Mirror.h"

#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

// Every index setter and MoveColRow go through this check, so an index out of range throws before
// any state changes.
void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count) throw EInvalidGridOperation("Grid index out of range");
}

}  // namespace

// ============================================================================ TCustomGrid: construction

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The grid gives its clicks itself (a selecting press or an editing one) and its double clicks from MouseDown:
    // no second click from every release.
    FControlStyle = csCaptureMouse | csOpaque | csDoubleClicks;
    // Five columns and five rows at the default sizes. Their count is the vectors' length.
    FColWidths.assign(5, FDefaultColWidth);
    FRowHeights.assign(5, FDefaultRowHeight);
    // Current cell, anchor and top-left all start at the first non-fixed cell.
    FCurrent = FAnchor = FTopLeft = {FFixedCols, FFixedRows};
    FParentColor = false;
    FColor = clWindow;
    FTabStop = true;
    // The grid's own SetBounds also runs UpdateScrollRange, which does nothing until a handle
    // exists.
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

// ============================================================================ Counts and fixed cells

void TCustomGrid::SetColCount(int value)
{
    // The count is at least one. Example: FixedCols 2 and SetColCount(2) make FixedCols 1, so one
    // column still scrolls.
    value = std::max(1, value);
    if (value == ColCount()) return;
    if (value <= FFixedCols) FFixedCols = value - 1;
    ChangeSize(value, RowCount());
}

void TCustomGrid::SetRowCount(int value)
{
    value = std::max(1, value);
    if (value == RowCount()) return;
    if (value <= FFixedRows) FFixedRows = value - 1;
    ChangeSize(ColCount(), value);
}

void TCustomGrid::ChangeSize(int newColCount, int newRowCount)
{
    const int oldCols = ColCount(), oldRows = RowCount();
    // The editor is hidden before the vectors change under its cell.
    HideEdit();
    FColWidths.resize(newColCount, FDefaultColWidth);
    FRowHeights.resize(newRowCount, FDefaultRowHeight);
    // Tab stops are only cut here and never grown, since missing entries count as stops.
    if (static_cast<int>(FTabStops.size()) > newColCount) FTabStops.resize(newColCount);
    // Cells past the new end are out of reach: the current cell, anchor and scroll position come back inside.
    const TGridCoord oldTopLeft = FTopLeft;
    auto inside = [&](TGridCoord c) {
        return RestrictCoord(c, FFixedCols, FFixedRows, newColCount - 1, newRowCount - 1);
    };
    FCurrent = inside(FCurrent);
    FAnchor = inside(FAnchor);
    // Under row select the anchor stays in the last column, so the selection spans the whole row.
    if (FOptions & goRowSelect) FAnchor.X = newColCount - 1;
    FTopLeft = inside(FTopLeft);
    // SizeChanged gets the old counts before the scroll range and top-left are brought up to date.
    SizeChanged(oldCols, oldRows);
    UpdateScrollRange();
    if (FTopLeft != oldTopLeft) TopLeftMoved(oldTopLeft);
    Invalidate();
    UpdateEdit();
}

void TCustomGrid::SetFixedCols(int value)
{
    // The count must leave at least one scrolling column.
    if (value < 0 || value >= ColCount())
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    if (value == FFixedCols) return;
    HideEdit();
    FFixedCols = value;
    // Scroll position, current cell and anchor all go back to the first scrolling column.
    FTopLeft.X = FCurrent.X = FAnchor.X = value;
    if (FOptions & goRowSelect) FAnchor.X = ColCount() - 1;
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int value)
{
    if (value < 0 || value >= RowCount()) throw EInvalidGridOperation("Fixed row count must be less than row count");
    if (value == FFixedRows) return;
    HideEdit();
    FFixedRows = value;
    FTopLeft.Y = FCurrent.Y = FAnchor.Y = value;
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor value)
{
    if (value == FFixedColor) return;
    FFixedColor = value;
    Invalidate();
}

// ============================================================================ Sizes

void TCustomGrid::SetDefaultColWidth(int value)
{
    FDefaultColWidth = value;
    // Overwrites every column's width, including widths set one by one.
    std::fill(FColWidths.begin(), FColWidths.end(), value);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int value)
{
    FDefaultRowHeight = value;
    std::fill(FRowHeights.begin(), FRowHeights.end(), value);
    RowHeightsChanged();
}

int TCustomGrid::ColWidths(int index) const
{
    // Reading out of range gives the default width, while SetColWidths throws.
    return index >= 0 && index < ColCount() ? FColWidths[index] : FDefaultColWidth;
}

void TCustomGrid::SetColWidths(int index, int value)
{
    CheckIndex(index, ColCount());
    if (FColWidths[index] == value) return;
    FColWidths[index] = value;
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int index) const
{
    return index >= 0 && index < RowCount() ? FRowHeights[index] : FDefaultRowHeight;
}

void TCustomGrid::SetRowHeights(int index, int value)
{
    CheckIndex(index, RowCount());
    if (FRowHeights[index] == value) return;
    FRowHeights[index] = value;
    RowHeightsChanged();
}

void TCustomGrid::ColWidthsChanged()
{
    UpdateScrollRange();
    Invalidate();
    UpdateEdit();
}

void TCustomGrid::RowHeightsChanged()
{
    UpdateScrollRange();
    Invalidate();
    UpdateEdit();
}

void TCustomGrid::SetGridLineWidth(int value)
{
    // Negative widths become 0.
    value = std::max(0, value);
    if (value == FGridLineWidth) return;
    FGridLineWidth = value;
    // ColWidthsChanged recomputes both axes' ranges and repaints everything, so it also covers the
    // row lines.
    ColWidthsChanged();
}

// GridBoundary is cut at the client width, so this is the width shown, not the full width of all
// columns.
int TCustomGrid::GridWidth() { return HorzAxis().GridBoundary; }
int TCustomGrid::GridHeight() { return VertAxis().GridBoundary; }

bool TCustomGrid::TabStops(int index) const
{
    return index < 0 || index >= static_cast<int>(FTabStops.size()) || FTabStops[index];
}

void TCustomGrid::SetTabStops(int index, bool value)
{
    CheckIndex(index, ColCount());
    // The vector is only grown, to ColCount filled with true, when a stop is first set.
    if (static_cast<int>(FTabStops.size()) <= index) FTabStops.resize(ColCount(), true);
    FTabStops[index] = value;
}

// ============================================================================ Options and look

void TCustomGrid::SetOptions(TGridOptions value)
{
    if (value == FOptions) return;
    // Under row select the editor is never always shown.
    if (value & goRowSelect) value &= ~static_cast<unsigned>(goAlwaysShowEditor);
    const TGridOptions old = FOptions;
    FOptions = value;
    // Switching row select on spreads the selection over the row. Switching it off shrinks the
    // anchor to the current column.
    if ((value & goRowSelect) && !(old & goRowSelect)) {
        FCurrent.X = FFixedCols;
        FAnchor.X = ColCount() - 1;
    } else if (!(value & goRowSelect) && (old & goRowSelect)) {
        FAnchor.X = FCurrent.X;
    }
    // Turning editing off hides the editor. With goAlwaysShowEditor it is shown at once.
    if (!(value & goEditing)) HideEditor();
    else if (value & goAlwaysShowEditor) ShowEditor();
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetDefaultDrawing(bool value)
{
    if (value == FDefaultDrawing) return;
    FDefaultDrawing = value;
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars) return;
    FScrollBars = value;
    UpdateScrollRange();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The border is part of the window style, so the window is created again.
    RecreateWnd();
}

void TCustomGrid::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // The border is the window's frame: a sunken client edge in the 3-D look, else a single line.
    params.Style &= ~WS_BORDER;
    params.ExStyle &= ~WS_EX_CLIENTEDGE;
    if (FBorderStyle == bsSingle) {
        if (FCtl3D) params.ExStyle |= WS_EX_CLIENTEDGE;
        else params.Style |= WS_BORDER;
    }
}

void TCustomGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    UpdateScrollRange();
}

// ============================================================================ Axes

TGridAxis TCustomGrid::HorzAxis()
{
    // The vertical lines set this axis's line width. Either option gives every cell, fixed ones
    // included, the full FGridLineWidth.
    const int line = (FOptions & (goFixedVertLine | goVertLine)) ? FGridLineWidth : 0;
    return CalcGridAxis(FColWidths, FFixedCols, FTopLeft.X, ClientWidth(), line);
}

TGridAxis TCustomGrid::VertAxis()
{
    const int line = (FOptions & (goFixedHorzLine | goHorzLine)) ? FGridLineWidth : 0;
    return CalcGridAxis(FRowHeights, FFixedRows, FTopLeft.Y, ClientHeight(), line);
}

TGridCoord TCustomGrid::CalcMaxTopLeft()
{
    const TGridAxis h = HorzAxis(), v = VertAxis();
    // The last column and last row are the ones that must show whole at the largest scroll.
    return {MaxFirstCell(FColWidths, FFixedCols, ClientWidth(), h.LineWidth, ColCount() - 1),
            MaxFirstCell(FRowHeights, FFixedRows, ClientHeight(), v.LineWidth, RowCount() - 1)};
}

int TCustomGrid::VisibleColCount() { return VisibleCellCount(HorzAxis()); }
int TCustomGrid::VisibleRowCount() { return VisibleCellCount(VertAxis()); }

TRect TCustomGrid::CellRect(int ACol, int ARow)
{
    int l = 0, r = 0, t = 0, b = 0;
    // An empty rect comes back when either axis does not show the cell.
    if (!CellSpanOnAxis(HorzAxis(), FColWidths, ACol, l, r)) return {};
    if (!CellSpanOnAxis(VertAxis(), FRowHeights, ARow, t, b)) return {};
    // Rect is flipped for right-to-left layout.
    return MirrorOf(this).Rect({l, t, r, b});
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow)
{
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y)
{
    // X is mirrored back before the hit test, as CellRect mirrors it out.
    X = MirrorOf(this).X(X);
    TGridCoord c{CellAtPos(HorzAxis(), FColWidths, X), CellAtPos(VertAxis(), FRowHeights, Y)};
    // A miss on either axis gives (-1, -1) for both.
    if (c.X < 0 || c.Y < 0) c = {-1, -1};
    return c;
}

// ============================================================================ Current cell, selection, scrolling

TGridRect TCustomGrid::Selection() const { return GridRectFrom(FCurrent, FAnchor); }

// Sets the anchor to the top-left corner and the current cell to the bottom-right one. It does not
// call SelectCell and does not scroll.
void TCustomGrid::SetSelection(const TGridRect& value)
{
    const TGridRect old = Selection();
    FAnchor = value.TopLeft();
    FCurrent = value.BottomRight();
    SelectionMoved(old);
}

void TCustomGrid::SetCol(int value)
{
    // FocusCell moves the anchor too, so the selection collapses onto the new cell.
    if (value != FCurrent.X) FocusCell(value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(int value)
{
    if (value != FCurrent.Y) FocusCell(FCurrent.X, value, true);
}

void TCustomGrid::SetLeftCol(int value)
{
    if (value != FTopLeft.X) MoveTopLeft(value, FTopLeft.Y);
}

void TCustomGrid::SetTopRow(int value)
{
    if (value != FTopLeft.Y) MoveTopLeft(FTopLeft.X, value);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchorToo)
{
    // Click runs after UpdateEdit, also when SelectCell refused the move and nothing changed.
    MoveColRow(ACol, ARow, MoveAnchorToo, true);
    UpdateEdit();
    Click();
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchorToo, bool Show)
{
    CheckIndex(ACol, ColCount());
    CheckIndex(ARow, RowCount());
    // A SelectCell veto returns before any state changes.
    if (!SelectCell(ACol, ARow)) return;
    const TGridRect old = Selection();
    const TGridCoord oldCurrent = FCurrent;
    FCurrent = {ACol, ARow};
    if (!(FOptions & goAlwaysShowEditor)) HideEditor();
    // Without range select the anchor always follows the current cell.
    if (MoveAnchorToo || !(FOptions & goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions & goRowSelect) FAnchor.X = ColCount() - 1;
    }
    // Under row select the current column is always the first scrolling one.
    if (FOptions & goRowSelect) FCurrent.X = FFixedCols;
    if (Show) ClampInView(FCurrent);
    // The old current cell is repainted because its focus look has to go.
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    SelectionMoved(old);
}

void TCustomGrid::MoveAnchor(TGridCoord NewAnchor)
{
    if (!(FOptions & goRangeSelect)) {
        // Without range select, moving the anchor is an ordinary move of the current cell.
        MoveColRow(NewAnchor.X, NewAnchor.Y, true, true);
        return;
    }
    const TGridRect old = Selection();
    FAnchor = NewAnchor;
    if (FOptions & goRowSelect) FAnchor.X = ColCount() - 1;
    // Scrolls to the anchor as given, not to the one adjusted for row select.
    ClampInView(NewAnchor);
    SelectionMoved(old);
}

void TCustomGrid::SelectionMoved(const TGridRect& oldSel)
{
    const TGridRect now = Selection();
    // An unchanged selection repaints only the current cell, whose focus may have moved.
    if (now == oldSel) {
        InvalidateCell(FCurrent.X, FCurrent.Y);
        return;
    }
    InvalidateGridRect(oldSel);
    InvalidateGridRect(now);
}

void TCustomGrid::ClampInView(TGridCoord coord)
{
    // Without a handle there is no client size to measure against.
    if (!HandleAllocated()) return;
    const TGridAxis h = HorzAxis(), v = VertAxis();
    TGridCoord tl = FTopLeft;
    // Fixed columns and rows never need scrolling.
    if (coord.X >= FFixedCols) {
        if (coord.X < FTopLeft.X) tl.X = coord.X;
        else if (coord.X > h.LastFullVisibleCell)
            tl.X = MaxFirstCell(FColWidths, FFixedCols, ClientWidth(), h.LineWidth, coord.X);
    }
    if (coord.Y >= FFixedRows) {
        if (coord.Y < FTopLeft.Y) tl.Y = coord.Y;
        else if (coord.Y > v.LastFullVisibleCell)
            tl.Y = MaxFirstCell(FRowHeights, FFixedRows, ClientHeight(), v.LineWidth, coord.Y);
    }
    MoveTopLeft(tl.X, tl.Y);
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop)
{
    // Clamped only to the cell range here. UpdateScrollRange and ScrollBarMessage limit it to the
    // largest top-left.
    ALeft = std::clamp(ALeft, FFixedCols, std::max(FFixedCols, ColCount() - 1));
    ATop = std::clamp(ATop, FFixedRows, std::max(FFixedRows, RowCount() - 1));
    if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
    const TGridCoord old = FTopLeft;
    FTopLeft = {ALeft, ATop};
    TopLeftMoved(old);
}

namespace {

// Pixels the scrolling cells move when the first one goes from `from` to `to`; 0 when more than `limit`.
int ScrollDistance(std::span<const int> sizes, int lineWidth, int from, int to, int limit)
{
    int d = 0;
    for (int i = std::min(from, to); i < std::max(from, to); ++i) {
        d += sizes[i] + lineWidth;
        if (d >= limit) return 0;
    }
    return from < to ? -d : d;
}

}  // namespace

void TCustomGrid::TopLeftMoved(TGridCoord oldTopLeft)
{
    UpdateScrollPos();
    if (HandleAllocated()) {
        // Scroll the pixels of the scrolling part and let the window repaint the strip that comes in; a jump
        // further than the window repaints it all.
        const TGridAxis h = HorzAxis(), v = VertAxis();
        const int w = ClientWidth(), ht = ClientHeight();
        const int dx = ScrollDistance(FColWidths, h.LineWidth, oldTopLeft.X, FTopLeft.X, w - h.FixedBoundary);
        const int dy = ScrollDistance(FRowHeights, v.LineWidth, oldTopLeft.Y, FTopLeft.Y, ht - v.FixedBoundary);
        const bool movedX = oldTopLeft.X != FTopLeft.X, movedY = oldTopLeft.Y != FTopLeft.Y;
        // A jump too far, or a move on both axes at once, repaints the whole window instead of
        // scrolling.
        if ((movedX && dx == 0) || (movedY && dy == 0) || (movedX && movedY)) {
            Invalidate();
        } else if (movedY) {
            // Only the part below the fixed rows scrolls. The fixed rows stay where they are.
            const TRect area(0, v.FixedBoundary, w, ht);
            ScrollWindow(this, 0, dy, &area, &area);
        } else {
            // Right to left the cells come in from the other side.
            const TMirror mirror = MirrorOf(this);
            const TRect area = mirror.Rect({h.FixedBoundary, 0, w, ht});
            ScrollWindow(this, mirror.On ? -dx : dx, 0, &area, &area);
        }
    }
    // In editor mode the editor follows its cell, also back into view after a scroll took it out.
    if (FInplaceEdit && (FInplaceEdit->Visible() || FEditorMode)) UpdateEdit();
    // TopLeftChanged runs last, after pixels, scroll bars and editor are up to date.
    TopLeftChanged();
}

// ============================================================================ Scroll bars

void TCustomGrid::UpdateScrollRange()
{
    // FUpdatingScroll turns away re-entry while a bar change resizes the client area and WMSize
    // calls back here.
    if (!HandleAllocated() || FUpdatingScroll) return;
    const TFlagGuard updating(FUpdatingScroll);
    // A bar that shows narrows the client area, which may call for the other bar: settle in two rounds.
    for (int round = 0; round < 2; ++round) {
        const TGridCoord maxTL = CalcMaxTopLeft();
        const bool vert = (FScrollBars == ssVertical || FScrollBars == ssBoth) && maxTL.Y > FFixedRows;
        const bool horz = (FScrollBars == ssHorizontal || FScrollBars == ssBoth) && maxTL.X > FFixedCols;
        // An empty range hides a bar for good: setting its position later does not bring it back.
        for (const auto& [bar, wanted] : {std::pair{SB_VERT, vert}, std::pair{SB_HORZ, horz}}) {
            TScrollInfo info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMin = 0;
            // A range of 0 to 127 shows the bar. A range of 0 to 0 hides it.
            info.nMax = wanted ? GridThumbMax : 0;
            SetScrollInfo(this, bar, info, true);
        }
    }
    // A grown window may show cells past the old end: the top-left cell comes back where it may.
    const TGridCoord maxTL = CalcMaxTopLeft();
    // The top-left is moved through TopLeftMoved, so pixels and the editor follow.
    if (FTopLeft.X > maxTL.X || FTopLeft.Y > maxTL.Y) {
        const TGridCoord old = FTopLeft;
        FTopLeft = {std::min(FTopLeft.X, maxTL.X), std::min(FTopLeft.Y, maxTL.Y)};
        TopLeftMoved(old);
    }
    UpdateScrollPos();
}

void TCustomGrid::UpdateScrollPos()
{
    if (!HandleAllocated()) return;
    // Example: RowCount 50, 10 visible rows and 1 fixed row leave 39 rows to scroll.
    const int vScroll = RowCount() - VisibleRowCount() - FFixedRows;
    const int hScroll = ColCount() - VisibleColCount() - FFixedCols;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        SetScrollPos(this, SB_VERT, ThumbFromFirstCell(FTopLeft.Y, FFixedRows, vScroll), true);
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        SetScrollPos(this, SB_HORZ, ThumbFromFirstCell(FTopLeft.X, FFixedCols, hScroll), true);
}

void TCustomGrid::ScrollBarMessage(int bar, int code, int pos)
{
    const bool vert = bar == SB_VERT;
    const int fixed = vert ? FFixedRows : FFixedCols;
    const int first = vert ? FTopLeft.Y : FTopLeft.X;
    const int page = vert ? VisibleRowCount() : VisibleColCount();
    const int scrollable = (vert ? RowCount() : ColCount()) - page - fixed;
    const TGridCoord maxTL = CalcMaxTopLeft();
    const int maxFirst = vert ? maxTL.Y : maxTL.X;
    int target = first;
    switch (code) {
    // Example: SB_PAGEDOWN with first 5 and page 10 aims at 15, which the clamp below may pull
    // back to maxFirst.
    case SB_LINEUP: target = first - 1; break;
    case SB_LINEDOWN: target = first + 1; break;
    case SB_PAGEUP: target = first - page; break;
    case SB_PAGEDOWN: target = first + page; break;
    case SB_THUMBPOSITION: target = FirstCellFromThumb(pos, fixed, scrollable); break;
    case SB_THUMBTRACK:
        // Without goThumbTracking, dragging moves nothing until SB_THUMBPOSITION arrives.
        if (FOptions & goThumbTracking) target = FirstCellFromThumb(pos, fixed, scrollable);
        break;
    case SB_TOP: target = fixed; break;
    case SB_BOTTOM: target = maxFirst; break;
    // Any other code changes nothing and leaves the thumb alone.
    default: return;
    }
    // The upper bound is the largest top-left, so the last cell never scrolls past the window's
    // end.
    target = std::clamp(target, fixed, std::max(fixed, maxFirst));
    if (vert) MoveTopLeft(FTopLeft.X, target);
    else MoveTopLeft(target, FTopLeft.Y);
    // The thumb shows where the grid went, also when it could not move.
    if (code != SB_THUMBTRACK) UpdateScrollPos();
}

// ============================================================================ Moving columns and rows

namespace {

// Where a column or row index lands when `from` moves to `to`.
int MovedIndex(int index, int from, int to)
{
    // Example: moving 1 to 3 maps 1 to 3, 2 to 1 and 3 to 2. Indexes 0 and 4 stay.
    if (index == from) return to;
    if (from < to && index > from && index <= to) return index - 1;
    if (from > to && index >= to && index < from) return index + 1;
    return index;
}

template <typename T>
void MoveItem(std::vector<T>& v, int from, int to)
{
    // The rotation moves the items as MovedIndex moves indexes.
    if (from < to) std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    else std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

}  // namespace

void TCustomGrid::MoveColumnOrRow(bool IsColumn, int FromIndex, int ToIndex)
{
    const int count = IsColumn ? ColCount() : RowCount();
    CheckIndex(FromIndex, count);
    CheckIndex(ToIndex, count);
    if (FromIndex == ToIndex) return;
    HideEditor();
    if (IsColumn) {
        MoveItem(FColWidths, FromIndex, ToIndex);
        // Tab stops move only when the vector covers every column. A shorter one stays as it is.
        if (static_cast<int>(FTabStops.size()) == count) {
            std::vector<char> stops(FTabStops.begin(), FTabStops.end());
            MoveItem(stops, FromIndex, ToIndex);
            std::copy(stops.begin(), stops.end(), FTabStops.begin());
        }
        FCurrent.X = MovedIndex(FCurrent.X, FromIndex, ToIndex);
        // Under row select the anchor stays in the last column.
        if (!(FOptions & goRowSelect)) FAnchor.X = MovedIndex(FAnchor.X, FromIndex, ToIndex);
        // ColumnMoved runs after widths and indexes have moved, so TStringGrid can move its texts
        // to match.
        ColumnMoved(FromIndex, ToIndex);
    } else {
        MoveItem(FRowHeights, FromIndex, ToIndex);
        FCurrent.Y = MovedIndex(FCurrent.Y, FromIndex, ToIndex);
        FAnchor.Y = MovedIndex(FAnchor.Y, FromIndex, ToIndex);
        RowMoved(FromIndex, ToIndex);
    }
    Invalidate();
}

void TCustomGrid::DeleteColumn(int ACol)
{
    // The column moves to the end first, so every later column shifts down one before the count
    // cut drops the last index.
    MoveColumn(ACol, ColCount() - 1);
    SetColCount(ColCount() - 1);
}

void TCustomGrid::DeleteRow(int ARow)
{
    MoveRow(ARow, RowCount() - 1);
    SetRowCount(RowCount() - 1);
}

void TCustomGrid::ChangeScale(int M, int D)
{
    if (M == D || D == 0) return;
    // Truncates toward zero with a 64-bit product. Example: 64 * 3 / 2 = 96.
    auto scale = [M, D](int v) { return static_cast<int>(static_cast<int64_t>(v) * M / D); };
    FDefaultColWidth = scale(FDefaultColWidth);
    FDefaultRowHeight = scale(FDefaultRowHeight);
    for (int& w : FColWidths) w = scale(w);
    for (int& h : FRowHeights) h = scale(h);
    ColWidthsChanged();
    RowHeightsChanged();
}

// ============================================================================ Window and messages

void TCustomGrid::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // When the editor is destroyed elsewhere, the grid forgets it and its cell.
    if (Operation == TOperation::opRemove && AComponent == FInplaceEdit) {
        FInplaceEdit = nullptr;
        FInplaceCol = FInplaceRow = -1;
    }
}

void TCustomGrid::CreateWnd()
{
    TCustomControl::CreateWnd();
    // The scroll range needs a handle, so it is first set here.
    UpdateScrollRange();
}

void TCustomGrid::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE: WMGetDlgCode(m); return;           // Grids_Input.cpp
    case WM_HSCROLL: WMHScroll(m); return;
    case WM_VSCROLL: WMVScroll(m); return;
    case WM_TIMER: WMTimer(m); return;                      // Grids_Input.cpp
    case WM_SIZE: WMSize(m); return;
    case WM_SETFOCUS: WMSetFocus(m); return;                // Grids_Edit.cpp
    case WM_KILLFOCUS: WMKillFocus(m); return;              // Grids_Edit.cpp
    case WM_CANCELMODE: WMCancelMode(m); return;            // Grids_Input.cpp
    case CM_FONTCHANGED: CMFontChanged(m); return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TCustomGrid::WMHScroll(TMessage& m)
{
    const TWMScroll s(m);
    ScrollBarMessage(SB_HORZ, s.ScrollCode(), s.Pos());
}

void TCustomGrid::WMVScroll(TMessage& m)
{
    const TWMScroll s(m);
    ScrollBarMessage(SB_VERT, s.ScrollCode(), s.Pos());
}

void TCustomGrid::WMSize(TMessage& m)
{
    // The base class runs first, so the new client size is in place before the range is
    // recomputed.
    TCustomControl::Dispatch(m);
    UpdateScrollRange();
    if (FInplaceEdit && (FInplaceEdit->Visible() || FEditorMode)) UpdateEdit();
}

void TCustomGrid::CMFontChanged(TMessage& m)
{
    TCustomControl::Dispatch(m);
    // The editor takes the grid's font.
    if (FInplaceEdit) FInplaceEdit->SetFont(Font());
    Invalidate();
}

// ============================================================================ TDrawGrid

void TDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    // Without a handler nothing is drawn.
    if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TDrawGrid::SelectCell(int ACol, int ARow)
{
    // The move is allowed unless the handler sets `can` to false.
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

void TDrawGrid::TopLeftChanged()
{
    // The base class runs first, then the handler.
    TCustomGrid::TopLeftChanged();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TDrawGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TDrawGrid::RowMoved(int FromIndex, int ToIndex)
{
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

std::string TDrawGrid::GetEditText(int ACol, int ARow)
{
    std::string value;
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

std::string TDrawGrid::GetEditMask(int ACol, int ARow)
{
    std::string value;
    if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, value);
    return value;
}

void TDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

// ============================================================================ TStringGrid: the cell store

namespace {
// Cells returns this by reference for cells never stored, so it outlives every caller.
const std::string EmptyText;
}

// Grows the store only as far as needed. Example: an empty store, row 3, col 7 and ColCount 5 give
// 4 rows, and row 3 gets 8 texts. Objects are not grown here.
TStringGrid::TRowCells& TStringGrid::StoreRow(int row, int col)
{
    if (static_cast<int>(FStore.size()) <= row) FStore.resize(row + 1);
    TRowCells& r = FStore[row];
    if (static_cast<int>(r.Texts.size()) <= col) r.Texts.resize(std::max(col + 1, ColCount()));
    return r;
}

const std::string& TStringGrid::Cells(int ACol, int ARow) const
{
    // Reading never grows the store.
    if (ARow < 0 || ARow >= static_cast<int>(FStore.size())) return EmptyText;
    const TRowCells& r = FStore[ARow];
    return ACol >= 0 && ACol < static_cast<int>(r.Texts.size()) ? r.Texts[ACol] : EmptyText;
}

void TStringGrid::SetCells(int ACol, int ARow, const std::string& value)
{
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation("Grid index out of range");
    // A text of the same row (SetCells(c + 1, r, Cells(c, r))) moves when the row grows: take it first.
    if (ARow < static_cast<int>(FStore.size())) {
        const std::vector<std::string>& texts = FStore[ARow].Texts;
        // std::less orders any two pointers, which tells whether `value` lies inside this row's
        // buffer, a buffer the resize below would move.
        const std::less<const std::string*> before;
        if (ACol >= static_cast<int>(texts.size()) && !texts.empty() && !before(&value, texts.data()) &&
            before(&value, texts.data() + texts.size())) {
            // The text is copied out before StoreRow can reallocate the row.
            const std::string kept = value;
            StoreRow(ARow, ACol).Texts[ACol] = kept;
            InvalidateCell(ACol, ARow);
            return;
        }
    }
    StoreRow(ARow, ACol).Texts[ACol] = value;
    InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const
{
    if (ARow < 0 || ARow >= static_cast<int>(FStore.size())) return nullptr;
    const TRowCells& r = FStore[ARow];
    return ACol >= 0 && ACol < static_cast<int>(r.Objects.size()) ? r.Objects[ACol] : nullptr;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* value)
{
    if (ACol < 0 || ARow < 0) throw EInvalidGridOperation("Grid index out of range");
    TRowCells& r = StoreRow(ARow, ACol);
    // The Objects vector is only made, as long as Texts, when a non-null object comes. Storing
    // null past its end stores nothing.
    if (static_cast<int>(r.Objects.size()) <= ACol) {
        if (!value) return;
        r.Objects.resize(r.Texts.size(), nullptr);
    }
    r.Objects[ACol] = value;
}

void TStringGrid::ExchangeRowCells(int ARow1, int ARow2)
{
    if (ARow1 < 0 || ARow2 < 0) throw EInvalidGridOperation("Grid index out of range");
    if (ARow1 == ARow2) return;
    // The store grows only when one of the two rows lies beyond it.
    const int need = std::max(ARow1, ARow2) + 1;
    if (static_cast<int>(FStore.size()) < need) {
        // Two rows never stored are both empty already.
        if (static_cast<int>(FStore.size()) <= std::min(ARow1, ARow2)) return;
        FStore.resize(need);
    }
    std::swap(FStore[ARow1], FStore[ARow2]);
}

void TStringGrid::EmptyRowCells(int FromRow, int ToRow)
{
    FromRow = std::max(FromRow, 0);
    // Rows past the store are already empty. A range wholly past it loops zero times.
    ToRow = std::min(ToRow, static_cast<int>(FStore.size()) - 1);
    for (int r = FromRow; r <= ToRow; ++r) FStore[r] = TRowCells();
}

TStringList TStringGrid::TakeRowList(int ARow, int count)
{
    if (ARow < 0 || count < 0) throw EInvalidGridOperation("Grid index out of range");
    TRowCells row;
    // The row is swapped out, so the stored row is left empty.
    if (ARow < static_cast<int>(FStore.size())) std::swap(row, FStore[ARow]);
    // The list gets exactly `count` texts, cut or padded with empty ones.
    row.Texts.resize(static_cast<size_t>(count));
    if (!row.Objects.empty()) row.Objects.resize(static_cast<size_t>(count), nullptr);
    return TStringList(std::move(row.Texts), std::move(row.Objects));
}

void TStringGrid::PutRowList(int ARow, TStringList&& cells)
{
    if (ARow < 0) throw EInvalidGridOperation("Grid index out of range");
    // Grows the store up to ARow before the row is filled.
    if (static_cast<int>(FStore.size()) <= ARow) FStore.resize(ARow + 1);
    TRowCells& row = FStore[ARow];
    cells.Release(row.Texts, row.Objects);
    // A row keeps objects only once it has one.
    if (std::all_of(row.Objects.begin(), row.Objects.end(), [](const TObject* o) { return o == nullptr; }))
        row.Objects.clear();
}

TStringList TStringGrid::Rows(int index) const
{
    TStringList list;
    // One entry per column. Cells never stored give empty texts and null objects.
    for (int c = 0; c < ColCount(); ++c) list.AddObject(Cells(c, index), Objects(c, index));
    return list;
}

void TStringGrid::SetRows(int index, const TStringList& value)
{
    for (int c = 0; c < ColCount(); ++c) {
        // A list shorter than ColCount empties the remaining cells of the row.
        SetCells(c, index, c < value.Count() ? value[c] : std::string());
        SetObjects(c, index, c < value.Count() ? value.Objects(c) : nullptr);
    }
}

TStringList TStringGrid::Cols(int index) const
{
    TStringList list;
    for (int r = 0; r < RowCount(); ++r) list.AddObject(Cells(index, r), Objects(index, r));
    return list;
}

void TStringGrid::SetCols(int index, const TStringList& value)
{
    for (int r = 0; r < RowCount(); ++r) {
        SetCells(index, r, r < value.Count() ? value[r] : std::string());
        SetObjects(index, r, r < value.Count() ? value.Objects(r) : nullptr);
    }
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int need = std::max(FromIndex, ToIndex) + 1;
    for (TRowCells& r : FStore) {
        // A row too short to reach either index holds nothing at both, so it is left alone.
        if (static_cast<int>(r.Texts.size()) <= std::min(FromIndex, ToIndex)) continue;
        // A shorter row is padded so that both indexes exist before the move.
        if (static_cast<int>(r.Texts.size()) < need) r.Texts.resize(need);
        MoveItem(r.Texts, FromIndex, ToIndex);
        if (!r.Objects.empty()) {
            // Objects move only in rows that have them, and are first padded to the texts' length.
            r.Objects.resize(r.Texts.size(), nullptr);
            MoveItem(r.Objects, FromIndex, ToIndex);
        }
    }
    // The event fires after the texts have moved.
    TDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex)
{
    // Rows move in the store only when at least one of the two is stored.
    if (static_cast<int>(FStore.size()) > std::min(FromIndex, ToIndex)) {
        if (static_cast<int>(FStore.size()) <= std::max(FromIndex, ToIndex)) FStore.resize(std::max(FromIndex, ToIndex) + 1);
        MoveItem(FStore, FromIndex, ToIndex);
    }
    TDrawGrid::RowMoved(FromIndex, ToIndex);
}

std::string TStringGrid::GetEditText(int ACol, int ARow)
{
    // The editor starts from the cell's text, which the handler may change.
    std::string value = Cells(ACol, ARow);
    if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
    return value;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value)
{
    // The cell is stored before the handler runs, so the handler sees the new text.
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}
