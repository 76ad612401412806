#pragma once
// Where Tab and Enter go: walks the cells of a rectangle in reading order (or backwards), wrapping from the last
// cell to the first, and stops at the first cell the predicate accepts. One full pass at most: when no cell is
// accepted the answer is the start, so a grid without an editable cell never loops.
#include "platform/graphics/Graphics.h"

#include <functional>

struct TCellWalkBounds {
    int FirstCol, LastCol, FirstRow, LastRow;
};

enum class TCellWalkOrder { RowByRow, ColumnByColumn };

inline TPoint NextAcceptedCell(TPoint start, bool forward, const TCellWalkBounds& b, TCellWalkOrder order,
                               const std::function<bool(int, int)>& accept)
{
    const int cols = b.LastCol - b.FirstCol + 1, rows = b.LastRow - b.FirstRow + 1;
    if (cols <= 0 || rows <= 0) return start;
    const long long total = static_cast<long long>(cols) * rows;
    // Position of the start in the walk; a start outside the rectangle walks from its nearest edge.
    auto clampTo = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    const int c0 = clampTo(start.X, b.FirstCol, b.LastCol) - b.FirstCol;
    const int r0 = clampTo(start.Y, b.FirstRow, b.LastRow) - b.FirstRow;
    long long pos = order == TCellWalkOrder::RowByRow ? static_cast<long long>(r0) * cols + c0
                                                      : static_cast<long long>(c0) * rows + r0;
    for (long long step = 0; step < total; ++step) {
        pos = forward ? (pos + 1) % total : (pos + total - 1) % total;
        const int c = static_cast<int>(order == TCellWalkOrder::RowByRow ? pos % cols : pos / rows) + b.FirstCol;
        const int r = static_cast<int>(order == TCellWalkOrder::RowByRow ? pos / cols : pos % rows) + b.FirstRow;
        if (c == start.X && r == start.Y) break;
        if (accept(c, r)) return TPoint(c, r);
    }
    return start;
}
