// TZozIvorovOdor's row and notification hooks: rows the Insert and Delete keys add and take away, the selection
// change, and the calculated text of a formula cell.
#include "grid/data/ZozIvorovOdor.h"

void TZozIvorovOdor::AutoInsertRow(int ARow) { InsertRows(ARow, 1); }

// The only normal row is cleared rather than removed, unless the grid may stand with its fixed rows alone.
void TZozIvorovOdor::AutoDeleteRow(int ARow)
{
    if (RowCount() - FixedRows() - FFixedFooters == 1 && !FixedRowAlways())
        ClearRows(ARow, 1);
    else
        RemoveRowsDirect(ARow, 1);
    if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

void TZozIvorovOdor::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007) Invalidate();
    FSelChange = true;
    if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TZozIvorovOdor::GetCalculatedCell(int ACol, int ARow, std::string& Value) { Value = GetCellEx(ACol, ARow); }
