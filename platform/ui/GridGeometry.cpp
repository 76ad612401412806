// The string grid's geometry, thumb and key rules as plain functions.
#include "platform/ui/GridGeometry.h"

#include <algorithm>
#include <cstdint>

// Example: corners (3,1) and (1,4) give Left 1, Top 1, Right 3, Bottom 4, whichever corner comes
// first.
TGridRect GridRectFrom(TGridCoord a, TGridCoord b)
{
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Fixed cells are summed from index 0, then scrolling cells from firstCell on. Example: sizes
// {20,30,30,30}, fixedCount 1, firstCell 1, extent 80, lineWidth 1 give FixedBoundary 21. Cell 1
// ends at 52 and is fully visible. Cell 2 would reach 83, so GridBoundary is cut to 80 and
// LastFullVisibleCell stays 1.
TGridAxis CalcGridAxis(std::span<const int> sizes, int fixedCount, int firstCell, int extent, int lineWidth)
{
    TGridAxis a;
    a.LineWidth = lineWidth;
    a.GridCellCount = static_cast<int>(sizes.size());
    // A fixed count above the cell count is cut to the cell count, so the fixed loop never reads
    // past `sizes`.
    a.FixedCellCount = std::min(fixedCount, a.GridCellCount);
    a.FirstGridCell = firstCell;
    a.GridExtent = extent;
    int pos = 0;
    for (int i = 0; i < a.FixedCellCount; ++i) pos += sizes[i] + lineWidth;
    a.FixedBoundary = pos;
    a.GridBoundary = pos;
    a.FullVisBoundary = pos;
    // Starts at firstCell so that a first cell wider than the window, or a firstCell past the end,
    // still gives a count of one.
    a.LastFullVisibleCell = firstCell;
    // Stops at the first cell the window cuts: a page paint never walks the rows below it.
    for (int i = firstCell; i < a.GridCellCount; ++i) {
        a.GridBoundary += sizes[i] + lineWidth;
        // The allowance of one lineWidth lets a cell whose trailing line alone passes the edge
        // count as fully visible.
        if (a.GridBoundary > extent + lineWidth) {
            a.GridBoundary = extent;
            break;
        }
        a.LastFullVisibleCell = i;
        a.FullVisBoundary = a.GridBoundary;
    }
    return a;
}

// Example: with FirstGridCell 1 and LastFullVisibleCell 1, the count is 1. The cut cell after it
// is not counted.
int VisibleCellCount(const TGridAxis& axis) { return axis.LastFullVisibleCell - axis.FirstGridCell + 1; }

bool CellSpanOnAxis(const TGridAxis& axis, std::span<const int> sizes, int index, int& start, int& end)
{
    // Fixed cells are measured from 0. Scrolling cells are measured from FixedBoundary, and those
    // scrolled off before FirstGridCell give false.
    if (index < 0 || index >= axis.GridCellCount) return false;
    int pos = 0;
    if (index < axis.FixedCellCount) {
        for (int i = 0; i < index; ++i) pos += sizes[i] + axis.LineWidth;
    } else {
        if (index < axis.FirstGridCell) return false;
        pos = axis.FixedBoundary;
        for (int i = axis.FirstGridCell; i < index; ++i) {
            pos += sizes[i] + axis.LineWidth;
            // Stops as soon as a cell would start at or past the client edge. A cut cell that
            // starts inside still gives true, with an end beyond GridExtent.
            if (pos >= axis.GridExtent) return false;
        }
        if (pos >= axis.GridExtent) return false;
    }
    start = pos;
    end = pos + sizes[index];
    return true;
}

int CellAtPos(const TGridAxis& axis, std::span<const int> sizes, int pos)
{
    // Example with the axis above: pos 20 falls in fixed cell 0, because its line runs to 21. Pos
    // 21 falls in cell 1, and pos 80 or more gives -1.
    if (pos < 0 || pos >= axis.GridBoundary) return -1;
    int start = 0;
    if (pos < axis.FixedBoundary) {
        for (int i = 0; i < axis.FixedCellCount; ++i) {
            start += sizes[i] + axis.LineWidth;
            if (pos < start) return sizes[i] + axis.LineWidth > 0 ? i : -1;
        }
        return -1;
    }
    start = axis.FixedBoundary;
    for (int i = axis.FirstGridCell; i < axis.GridCellCount && start < axis.GridExtent; ++i) {
        start += sizes[i] + axis.LineWidth;
        if (pos < start) return i;
    }
    return -1;
}

bool CellsPixelRange(const TGridAxis& axis, std::span<const int> sizes, int first, int last, int& start, int& end)
{
    bool any = false;
    // Keeps the start of the first shown cell in [first, last] and the end, line included, of the
    // last one. Scrolled-off cells are never visited, so they add nothing.
    auto take = [&](int index, int pos) {
        if (index < first || index > last) return;
        if (!any) start = pos;
        end = pos + sizes[index] + axis.LineWidth;
        any = true;
    };
    int pos = 0;
    for (int i = 0; i < axis.FixedCellCount; ++i) {
        take(i, pos);
        pos += sizes[i] + axis.LineWidth;
    }
    // When every requested cell lies before the first scrolling cell shown, only the fixed cells
    // can count.
    if (last < axis.FirstGridCell) return any;
    pos = axis.FixedBoundary;
    for (int i = axis.FirstGridCell; i < axis.GridCellCount && pos < axis.GridExtent && i <= last; ++i) {
        take(i, pos);
        pos += sizes[i] + axis.LineWidth;
    }
    return any;
}

void CellSpansInRange(const TGridAxis& axis, std::span<const int> sizes, int lo, int hi, std::vector<TCellSpan>& fixed,
                      std::vector<TCellSpan>& scrolling)
{
    // Both lists are rebuilt from empty on each call.
    fixed.clear();
    scrolling.clear();
    int pos = 0;
    for (int i = 0; i < axis.FixedCellCount && pos < hi; ++i) {
        const int next = pos + sizes[i] + axis.LineWidth;
        // A cell counts when its line's end passes lo. `next > pos` drops cells with no width and
        // no line.
        if (next > lo && next > pos) fixed.push_back({i, pos, pos + sizes[i]});
        pos = next;
    }
    pos = axis.FixedBoundary;
    // Scrolling cells stop at the client edge as well as at hi, so a paint never walks rows the
    // window cannot show.
    const int stop = std::min(hi, axis.GridExtent);
    for (int i = axis.FirstGridCell; i < axis.GridCellCount && pos < stop; ++i) {
        const int next = pos + sizes[i] + axis.LineWidth;
        if (next > lo && next > pos) scrolling.push_back({i, pos, pos + sizes[i]});
        pos = next;
    }
}

int MaxFirstCell(std::span<const int> sizes, int fixedCount, int extent, int lineWidth, int last)
{
    const int count = static_cast<int>(sizes.size());
    last = std::min(last, count - 1);
    int fixed = 0;
    for (int i = 0; i < std::min(fixedCount, count); ++i) fixed += sizes[i] + lineWidth;
    // One lineWidth is added back because the last cell's own line may fall outside the window.
    const int room = extent - fixed + lineWidth;
    int result = last;
    int used = 0;
    // Walks back from `last` while the cells still fit. Example: sizes {20,30,30,30}, fixedCount
    // 1, extent 80, lineWidth 1, last 3 give room 60. Cell 3 uses 31 and cell 2 would make it 62,
    // so the result is 3. If cell `last` alone does not fit, the result is still `last`.
    for (int i = last; i >= fixedCount; --i) {
        used += sizes[i] + lineWidth;
        if (used > room) break;
        result = i;
    }
    // Never below fixedCount, also when `last` itself is a fixed cell.
    return std::max(result, fixedCount);
}

namespace {

int MulDivRound(int a, int b, int c)
{
    // A zero divisor gives 0 instead of dividing.
    if (c == 0) return 0;
    const int64_t p = static_cast<int64_t>(a) * b;
    const int64_t half = (c > 0 ? c : -c) / 2;
    // The product is taken in 64 bits and rounded half away from zero. Example: 5 * 127 / 10 = 635
    // / 10 gives (635 + 5) / 10 = 64.
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

int ThumbFromFirstCell(int first, int fixedCount, int scrollable)
{
    if (scrollable <= 0) return 0;
    // Example: first 6, fixedCount 1, scrollable 10 give MulDivRound(5, 127, 10) = 64.
    return std::clamp(MulDivRound(first - fixedCount, GridThumbMax, scrollable), 0, GridThumbMax);
}

int FirstCellFromThumb(int thumb, int fixedCount, int scrollable)
{
    if (scrollable <= 0) return fixedCount;
    // Example: thumb 64 with scrollable 10 gives 640 / 127, rounded to 5, so first cell 6. This
    // inverts ThumbFromFirstCell above.
    return fixedCount + MulDivRound(std::clamp(thumb, 0, GridThumbMax), scrollable, GridThumbMax);
}

TGridCoord RestrictCoord(TGridCoord c, int minX, int minY, int maxX, int maxY)
{
    // The upper bound is raised to the lower one when a grid has no scrolling cells, since
    // std::clamp needs lo <= hi. Such a grid then always gives the first non-fixed index.
    return {std::clamp(c.X, minX, std::max(minX, maxX)), std::clamp(c.Y, minY, std::max(minY, maxY))};
}

namespace {

bool IsTabStop(const TGridKeyState& s, int col)
{
    // Columns past the end of TabStops count as tab stops, so a short vector only limits the
    // columns it covers.
    return s.TabStops.empty() || col >= static_cast<int>(s.TabStops.size()) || s.TabStops[col];
}

// Tab walks the columns row by row and wraps at the grid's end; columns that are no tab stop are passed over.
TGridCoord TabMove(const TGridKeyState& s, bool backwards)
{
    TGridCoord c = s.Current;
    do {
        if (backwards) {
            if (--c.X < s.FixedCols) {
                c.X = s.ColCount - 1;
                if (--c.Y < s.FixedRows) c.Y = s.RowCount - 1;
            }
        } else {
            if (++c.X >= s.ColCount) {
                c.X = s.FixedCols;
                if (++c.Y >= s.RowCount) c.Y = s.FixedRows;
            }
        }
    } while (!IsTabStop(s, c.X) && c.X != s.Current.X);
    return c;
}

}  // namespace

TGridKeyMove GridKeyMove(const TGridKeyState& s, uint16_t key, TShiftState shift)
{
    // Handled starts true, and each key the grid does not know resets it.
    TGridKeyMove m{s.Current, s.TopLeft, false, true};
    TGridCoord& cur = m.Current;
    TGridCoord& tl = m.TopLeft;
    // Pages are at least one cell, so paging always moves.
    const int pageW = std::max(1, s.VisibleCols);
    const int pageH = std::max(1, s.VisibleRows);
    // With Ctrl, Up and Down scroll only the top-left cell and leave the current cell where it is.
    if (shift & ssCtrl) {
        switch (key) {
        case VK_UP: --tl.Y; break;
        case VK_DOWN: ++tl.Y; break;
        case VK_LEFT:
            if (!s.RowSelect) {
                cur.X -= pageW;
                tl.X -= pageW;
            }
            break;
        case VK_RIGHT:
            if (!s.RowSelect) {
                cur.X += pageW;
                tl.X += pageW;
            }
            break;
        case VK_PRIOR: cur.Y = s.TopLeft.Y; break;
        // Example: TopLeft.Y 5 and pageH 10 give row 14, the last row of the page.
        case VK_NEXT: cur.Y = s.TopLeft.Y + pageH - 1; break;
        case VK_HOME: cur = {s.FixedCols, s.FixedRows}; break;
        case VK_END: cur = {s.ColCount - 1, s.RowCount - 1}; break;
        default: m.Handled = false; break;
        }
        return m;
    }
    switch (key) {
    case VK_UP: --cur.Y; break;
    case VK_DOWN: ++cur.Y; break;
    // A whole row is selected: the horizontal arrows walk the rows.
    case VK_LEFT: s.RowSelect ? --cur.Y : --cur.X; break;
    case VK_RIGHT: s.RowSelect ? ++cur.Y : ++cur.X; break;
    case VK_NEXT:
        cur.Y += pageH;
        tl.Y += pageH;
        break;
    case VK_PRIOR:
        cur.Y -= pageH;
        tl.Y -= pageH;
        break;
    case VK_HOME: s.RowSelect ? cur.Y = s.FixedRows : cur.X = s.FixedCols; break;
    case VK_END: s.RowSelect ? cur.Y = s.RowCount - 1 : cur.X = s.ColCount - 1; break;
    case VK_TAB:
        // With Tabs off, or with Alt held, the key is left to the form.
        if (!s.Tabs || (shift & ssAlt)) m.Handled = false;
        else cur = TabMove(s, shift & ssShift);
        break;
    // F2 asks for the editor and moves no cell.
    case VK_F2: m.ShowEditor = true; break;
    default: m.Handled = false; break;
    }
    return m;
}
