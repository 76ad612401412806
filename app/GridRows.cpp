/*
 * Shifts the cell texts of a column grid to delete or insert a row, and tests whether the last row
 * holds data. Column 0 is never touched. BeginUpdate and EndUpdate wrap each shift, so the grid
 * repaints once.
 */
#include "app/GridRows.h"

#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Data columns counted over the real columns: ColCount leaves the hidden ones out.
int DataColumns(const TVexColumnGrid* grid) { return grid->AllColCount(); }

void CopyRow(TVexColumnGrid* grid, int to, int from)
{
    for (int c = 1; c < DataColumns(grid); ++c) grid->SetCells(c, to, grid->Cells(c, from));
}

void ClearRow(TVexColumnGrid* grid, int row)
{
    for (int c = 1; c < DataColumns(grid); ++c) grid->SetCells(c, row, "");
}

}  // namespace

void Del_Row(int Row, TVexColumnGrid* Grid)
{
    const int n = Grid->RowCount();
    // Header rows and rows past the end are ignored.
    if (Row < Grid->FixedRows() || Row >= n) return;
    Grid->BeginUpdate();
    // Example: 5 rows with 1 fixed, deleting row 2: rows 3 and 4 move into rows 2 and 3, then row
    // 4 is emptied.
    for (int r = Row; r < n - 1; ++r) CopyRow(Grid, r, r + 1);
    ClearRow(Grid, n - 1);
    Grid->EndUpdate();
}

void Ins_Row(int Row, TVexColumnGrid* Grid)
{
    const int n = Grid->RowCount();
    if (Row < Grid->FixedRows() || Row >= n) return;
    Grid->BeginUpdate();
    // Copying from the bottom up reads each row before it is overwritten. With 5 rows and Row 2: 3
    // goes to 4, then 2 to 3, then row 2 is emptied.
    for (int r = n - 2; r >= Row; --r) CopyRow(Grid, r + 1, r);
    ClearRow(Grid, Row);
    Grid->EndUpdate();
}

bool Last_Row_Holds_Data(TVexColumnGrid* Grid)
{
    const int last = Grid->RowCount() - 1;
    // A grid of header rows alone has no data row to test.
    if (last < Grid->FixedRows()) return false;
    for (int c = 1; c < DataColumns(Grid); ++c)
        if (!Trim(Grid->Cells(c, last)).empty()) return true;
    return false;
}
