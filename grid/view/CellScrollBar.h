#pragma once
// The scroll bar of cells whose text is taller than the cell: every such cell is painted with a bar at its right
// edge (DrawCellScrollBarFace), and one TCellScrollBar, a child of the grid, lies over the bar of the current cell
// and turns presses into WM_VSCROLL messages to the grid, with the bar in LParam as a window's scroll bar control
// sends them. The grid owns it.
#include "platform/ui/Controls.h"

// Where the parts of a vertical bar of Width x Height lie: the two arrow squares, and the thumb between them.
struct TCellScrollBarLayout {
    int Arrow = 0;      // height of each arrow button
    int ThumbTop = 0;   // from the bar's top
    int ThumbHeight = 0;
};

// The layout of a bar whose positions run from Min to Max - PageSize (a page of PageSize out of Max - Min).
TCellScrollBarLayout CellScrollBarLayout(int Width, int Height, int Min, int Max, int PageSize, int Position);
// The scroll code a press at Y (from the bar's top) asks for: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, or
// SB_THUMBTRACK on the thumb.
int CellScrollBarHit(const TCellScrollBarLayout& Layout, int Height, int Y);
// The highest position a bar reaches: the last page ends with the range.
int CellScrollBarMaxPosition(int Min, int Max, int PageSize);
// The classic look of a bar in R of any canvas.
void DrawCellScrollBarFace(TCanvas* Canvas, const TRect& R, int Min, int Max, int PageSize, int Position);

class TCellScrollBar : public TCustomControl {
public:
    explicit TCellScrollBar(TComponent* AOwner);
    std::string ClassName() const override { return "TCellScrollBar"; }
    // The cell it serves (real column, display row).
    int CellCol() const { return FCellCol; }
    int CellRow() const { return FCellRow; }
    void SetCell(int ACol, int ARow)
    {
        FCellCol = ACol;
        FCellRow = ARow;
    }
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int PageSize() const { return FPageSize; }
    int Position() const { return FPosition; }
    // Positions are kept within Min .. Max - PageSize.
    void SetParams(int Min, int Max, int PageSize, int Position);
    void SetPosition(int value) { SetParams(FMin, FMax, FPageSize, value); }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void Send(int Code, int Pos);
    int FCellCol = -1, FCellRow = -1;
    int FMin = 0, FMax = 100, FPageSize = 0, FPosition = 0;
    bool FDragging = false;
    int FDragOffset = 0;  // from the thumb's top to the press
};
