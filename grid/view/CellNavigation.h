#pragma once
// Where the keys go, as values the key handler applies: the cell walk of Tab and Enter, the rows that paging
// scrolls when keys only scroll, the targets of Home and End, and the cursor keys that walk out of an editor.
#include "grid/base/GridOptions.h"
#include "platform/graphics/Graphics.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <functional>

// Walks the cells of a rectangle in reading order (or backwards), wrapping from the last cell to the first, and
// stops at the first cell the predicate accepts. One full pass at most: when no cell is accepted the answer is the
// start, so a grid without an editable cell never loops.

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

// ---- Keys that only scroll

inline bool IsScrollOnlyKey(uint16_t key)
{
    return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN;
}

// Display rows: the top row, the rows that fit, the fixed rows, all rows, and the highest top row that still
// fills the window.
struct TRowScroll {
    int Top, Visible, Fixed, Count, MaxTop;
};

// The top row after one of the scroll-only keys; never above the fixed rows nor past the last full page.
inline int ScrollOnlyTopRow(uint16_t key, const TRowScroll& r)
{
    int top = r.Top;
    switch (key) {
    case VK_PRIOR: top = top > r.Visible + r.Fixed ? top - r.Visible : r.Fixed; break;
    case VK_NEXT:
        if (top + r.Visible < r.Count) top += r.Visible;
        break;
    case VK_END: top = r.Count - r.Visible; break;
    case VK_HOME: top = r.Fixed; break;
    case VK_UP:
        if (top > r.Fixed) --top;
        break;
    case VK_DOWN:
        if (top + r.Visible < r.Count) ++top;
        break;
    default: break;
    }
    return std::clamp(top, r.Fixed, std::max(r.Fixed, r.MaxTop));
}

// ---- Home and End

// Display coordinates of the grid the keys act on. LastRow is the last row a key may reach: above the fixed
// footer rows and the row a fixed-last-row floating footer shows in its panel.
struct THomeEndGrid {
    int Col, Row, ColCount, FixedCols, FixedRows, FixedRightCols, LastRow;
    bool RowSelect;
};

enum class THomeEndStep { None, MoveCell, MoveAnchor, SelectRows };

// What Home or End does: move the current cell, or (with Shift) the far corner of the selection, to Target, or
// select the whole rows from the current row to Target's row, the cursor going to Target.
// ToFirstCol scrolls back to the first normal column. None leaves the key to the standard moves.
struct THomeEndMove {
    THomeEndStep Step = THomeEndStep::None;
    TPoint Target{0, 0};
    bool ToFirstCol = false;
};

// `landing(col, row)` says whether Home in column mode may stop on a column (the first one it accepts, else
// the first normal column).
inline THomeEndMove HomeEndMove(bool home, THomeEndAction mode, bool ctrl, bool shift, const THomeEndGrid& g,
                                const std::function<bool(int, int)>& landing)
{
    if (mode == heFirstLastCell && !ctrl)
        return {THomeEndStep::MoveCell, home ? TPoint(g.FixedCols, g.FixedRows) : TPoint(g.ColCount - 1, g.LastRow)};
    if (mode == heFirstLastRow && !ctrl) {
        const int row = home ? g.FixedRows : g.LastRow;
        if (shift) return {THomeEndStep::SelectRows, TPoint(g.FixedCols, row)};
        return {THomeEndStep::MoveCell, TPoint(g.Col, row)};
    }
    if (mode != heFirstLastColumn || g.RowSelect) return {};
    const int lastNormal = g.ColCount - g.FixedRightCols - 1;
    if (home) {
        if (!ctrl && shift) return {THomeEndStep::MoveAnchor, TPoint(g.FixedCols, g.Row)};
        const int row = ctrl ? g.FixedRows : g.Row;
        int col = g.FixedCols;
        for (int c = g.FixedCols; c <= lastNormal; ++c)
            if (landing(c, row)) {
                col = c;
                break;
            }
        return {THomeEndStep::MoveCell, TPoint(col, row), true};
    }
    if (ctrl) return {};
    if (shift) return {THomeEndStep::MoveAnchor, TPoint(lastNormal, g.Row)};
    return {THomeEndStep::MoveCell, TPoint(g.ColCount - 1, g.Row)};
}

// ---- Walking out of an editor's text

enum class TEditorWalk { Stays, Back, Forward };

// With CursorWalkEditor (`enabled`), the release of Left with the caret at the start of the editor's text walks back
// out of it and Right at its end walks forward, with no modifier held and nothing selected. Each editor reads its
// caret its own way, in characters (`atStart`, `atEnd`).
inline TEditorWalk EditorWalk(bool enabled, uint16_t key, TShiftState shift, int selLength, bool atStart, bool atEnd)
{
    if (!enabled || (shift & (ssShift | ssCtrl | ssAlt)) || selLength != 0) return TEditorWalk::Stays;
    if (key == VK_LEFT && atStart) return TEditorWalk::Back;
    if (key == VK_RIGHT && atEnd) return TEditorWalk::Forward;
    return TEditorWalk::Stays;
}
