#pragma once
// The string grid's rules as plain functions: where cells lie along one axis, which cell a pixel hits, where a
// key moves the current cell, and how scroll-bar thumbs stand for the top-left cell. No window needed.
#include "platform/ui/Controls.h"

#include <span>
#include <vector>

// A cell by column (X) and row (Y).
struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend constexpr bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells, inclusive on every side.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    TGridCoord TopLeft() const { return {Left, Top}; }
    TGridCoord BottomRight() const { return {Right, Bottom}; }
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    friend constexpr bool operator==(const TGridRect&, const TGridRect&) = default;
};

// The block spanned by two corners in any order.
TGridRect GridRectFrom(TGridCoord a, TGridCoord b);

// One axis of the grid as the window shows it (columns across, rows down). Positions are client pixels; each
// cell is followed by its grid line.
struct TGridAxis {
    int LineWidth = 0;            // the line after each cell; 0 when the options draw no line on this axis
    int FixedCellCount = 0;
    int FixedBoundary = 0;        // where the fixed cells and their lines end
    int FirstGridCell = 0;        // the first scrolling cell shown (LeftCol, TopRow)
    int GridCellCount = 0;        // ColCount, RowCount
    int GridExtent = 0;           // the client width or height
    int GridBoundary = 0;         // where the last cell shown ends (at most GridExtent)
    int LastFullVisibleCell = 0;  // never below FirstGridCell: a cell too big for the window counts as shown
    int FullVisBoundary = 0;      // where the last fully visible cell ends, with its line
};

// `sizes` holds one width (height) per cell of the axis.
TGridAxis CalcGridAxis(std::span<const int> sizes, int fixedCount, int firstCell, int extent, int lineWidth);
// The cells shown on the axis, scrolling cells from FirstGridCell up to the one the window cuts.
int VisibleCellCount(const TGridAxis& axis);
// Start and end (without its line) of cell `index` on the axis; false when the cell is not shown.
bool CellSpanOnAxis(const TGridAxis& axis, std::span<const int> sizes, int index, int& start, int& end);
// The cell at pixel `pos`, its line included; -1 beyond the last cell or on a hidden one.
int CellAtPos(const TGridAxis& axis, std::span<const int> sizes, int pos);
// The pixels cells `first` to `last` cover on the axis, from the start of the first one shown to the end of the
// grid line after the last one shown; false when none of them is shown.
bool CellsPixelRange(const TGridAxis& axis, std::span<const int> sizes, int first, int last, int& start, int& end);

// A cell shown along one axis: its index and its pixels, the grid line after it excluded.
struct TCellSpan {
    int Index = 0;
    int Start = 0;
    int End = 0;
};
// The cells shown whose pixels (grid line included) meet [lo, hi): fixed ones and scrolling ones.
void CellSpansInRange(const TGridAxis& axis, std::span<const int> sizes, int lo, int hi, std::vector<TCellSpan>& fixed,
                      std::vector<TCellSpan>& scrolling);

// The largest first scrolling cell that still shows cell `last` whole (the grid's last cell for the scroll range).
int MaxFirstCell(std::span<const int> sizes, int fixedCount, int extent, int lineWidth, int last);

// Scroll-bar thumbs run from 0 to 127 whatever the size of the grid, as the Windows string grid's do.
constexpr int GridThumbMax = 127;
// The thumb position for the first scrolling cell; `scrollable` = count - visible - fixed.
int ThumbFromFirstCell(int first, int fixedCount, int scrollable);
// The first scrolling cell a thumb position stands for.
int FirstCellFromThumb(int thumb, int fixedCount, int scrollable);

// What the standard keys do to the current cell and the top-left cell.
struct TGridKeyState {
    TGridCoord Current;
    TGridCoord TopLeft;
    int ColCount = 0;
    int RowCount = 0;  // the rows a key reaches
    int FixedCols = 0;
    int FixedRows = 0;
    int VisibleCols = 1;       // page width
    int VisibleRows = 1;       // page height
    bool RowSelect = false;
    bool Tabs = false;
    std::vector<bool> TabStops;  // per column; empty: every column is a tab stop
};
struct TGridKeyMove {
    TGridCoord Current;  // not yet restricted to the grid
    TGridCoord TopLeft;  // not yet restricted to the scroll range
    bool ShowEditor = false;  // F2
    bool Handled = false;     // the key is one of the grid's
};
TGridKeyMove GridKeyMove(const TGridKeyState& s, uint16_t key, TShiftState shift);

// Clamps a cell to the block.
TGridCoord RestrictCoord(TGridCoord c, int minX, int minY, int maxX, int maxY);
