#pragma once
// Merged blocks that a change of rows or columns would tear apart are split first: their covered cells hold
// offsets to their base cell, which no longer lead there once the rows or columns between have moved. Shared by
// the row and column operations and the sorts.
#include "grid/base/BaseGrid.h"

#include <algorithm>
#include <numeric>
#include <vector>

// Splits every block of columns FirstCol..ColEnd - 1 that holds both row `row` - 1 and row `row`.
inline void SplitBlocksCrossingRow(TBaseGrid& grid, int row, int ColEnd, int FirstCol = 0)
{
    if (grid.MergeCount() == 0 || row <= 0 || row >= grid.RowCount()) return;
    for (int c = std::max(FirstCol, 0); c < ColEnd; ++c) {
        if (!grid.IsMergedCell(c, row)) continue;
        const TPoint base = grid.BaseCell(c, row);
        if (base.Y < row) grid.SplitCells(base.X, base.Y);
    }
}

// Splits every block that holds both column `col` - 1 and column `col`.
inline void SplitBlocksCrossingCol(TBaseGrid& grid, int col, int colCount)
{
    if (grid.MergeCount() == 0 || col <= 0 || col >= colCount) return;
    for (int r = 0; r < grid.RowCount(); ++r) {
        if (!grid.IsMergedCell(col, r)) continue;
        const TPoint base = grid.BaseCell(col, r);
        if (base.X < col) grid.SplitCells(base.X, base.Y);
    }
}

// Calls split(n) for each line n of First..First + Order.size() that does not land just after line n - 1 when
// lines First.. are put in a new order (Order[i] is the line that lands at First + i; the other lines stay).
template <typename Split>
void ForEachSeparatedLine(int First, const std::vector<int>& Order, Split split)
{
    const int n = static_cast<int>(Order.size());
    std::vector<int> landsAt(n);
    for (int i = 0; i < n; ++i) landsAt[Order[i] - First] = First + i;
    const auto landing = [&](int line) { return line >= First && line < First + n ? landsAt[line - First] : line; };
    for (int line = First; line <= First + n; ++line)
        if (landing(line) != landing(line - 1) + 1) split(line);
}

// Before rows First.. are put in a new order (Order[i] is the row that lands at First + i; the other rows stay):
// splits the blocks whose rows do not land next to each other in their order. A block whose rows land together
// moves whole.
inline void SplitBlocksSeparatedByOrder(TBaseGrid& grid, int First, const std::vector<int>& Order, int ColEnd,
                                        int FirstCol = 0)
{
    if (grid.MergeCount() == 0 || Order.empty()) return;
    ForEachSeparatedLine(First, Order, [&](int row) { SplitBlocksCrossingRow(grid, row, ColEnd, FirstCol); });
}

// Before rows A and B change places: splits the blocks over either of them.
inline void SplitBlocksOverRows(TBaseGrid& grid, int A, int B, int ColEnd, int FirstCol = 0)
{
    for (const int row : {A, A + 1, B, B + 1}) SplitBlocksCrossingRow(grid, row, ColEnd, FirstCol);
}

// Before the store's column From moves to To (the columns between close up) or, with Swap, the two change
// places: splits the blocks whose columns would no longer stand side by side in their order. A block whose
// columns land together, as when a column passes it whole, moves whole.
inline void SplitBlocksSeparatedByColMove(TBaseGrid& grid, int From, int To, bool Swap = false)
{
    if (grid.MergeCount() == 0 || From == To) return;
    const int lo = std::min(From, To), hi = std::max(From, To);
    std::vector<int> order(hi - lo + 1);
    std::iota(order.begin(), order.end(), lo);
    if (Swap) std::swap(order.front(), order.back());
    else if (From < To) std::rotate(order.begin(), order.begin() + 1, order.end());
    else std::rotate(order.begin(), order.end() - 1, order.end());
    const int colCount = grid.TotalColCount();
    ForEachSeparatedLine(lo, order, [&](int col) { SplitBlocksCrossingCol(grid, col, colCount); });
}
