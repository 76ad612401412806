// TZozIvorovOdor's left button: what a press records for the release, and what the release ends.
#include "grid/data/ZozIvorovOdor.h"

void TZozIvorovOdor::WMLButtonDown(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    bool allow = true;
    if (OnCanClickCell) OnCanClickCell(this, row, col, allow);
    if (!allow) return;

    // The cell a border drag sizes: a border is grabbed up to 5 pixels into the cell right of or below it.
    int sizeCol = -1, sizeRow = -1;
    if (row == 0)
        MouseToCell(x - 5, y, sizeCol, sizeRow);
    else if (col == 0)
        MouseToCell(x, y - 4, sizeCol, sizeRow);
    else
        MouseToCell(x - 5, y - 4, sizeCol, sizeRow);
    FColclicked = sizeCol;
    FRowclicked = sizeRow;
    if (sizeCol >= 0 && sizeRow >= 0) {
        FColclickedsize = ColWidths(sizeCol);
        FRowclickedsize = RowHeights(sizeRow);
    }

    if (col < 0 || row < 0) {
        HideEditor();
        if (!FixedRowAlways()) TBaseGrid::Dispatch(m);
        return;
    }
    TBaseGrid::Dispatch(m);
    // A press within 4 pixels of a header border grabs it for sizing and is no click on the cell.
    const TRect r = CellRect(col, row);
    const bool sizingGrab = row < FixedRows() && (Options() & goColSizing) && (x < r.Left + 4 || x > r.Right - 4);
    if (!sizingGrab && OnClickCell) OnClickCell(this, row, col);
}

void TZozIvorovOdor::WMLButtonUp(TMessage& m)
{
    // The platform ends a border drag inside its release handling; the width change that follows is the user's.
    FColSized = GridState() == gsColSizing;
    FRowsized = GridState() == gsRowSizing;
    TBaseGrid::Dispatch(m);
    FColSized = FRowsized = false;
}
