// TZozIvorovOdor's row and notification hooks: rows the Insert and Delete keys add and take away, the selection
// change, and the calculated text of a formula cell.
// Tests: tests/grid/data/ZozIvorovOdor_NodesTest.cpp, tests/grid/view/ZozIvorovOdor_WindowTest.cpp.
#include "grid/data/ZozIvorovOdor.h"

// ARow is a real row. Among nodes a new row joins the block of the row it goes before, so spans stay whole.
void TZozIvorovOdor::AutoInsertRow(int ARow)
{
    if (NumNodes() == 0) {
        InsertRows(DisplRowIndex(ARow), 1);
        return;
    }
    if (GetParentRow(DisplRowIndex(ARow)) < 0)
        InsertNormalRow(ARow);
    else
        InsertChildRow(ARow, 0);
}

// ARow is a real row. The only normal row is cleared rather than removed, unless the grid may stand with its
// fixed rows alone.
void TZozIvorovOdor::AutoDeleteRow(int ARow)
{
    const int d = DisplRowIndex(ARow);
    if (NumNodes() > 0) {
        if (GetParentRow(d) < 0)
            RemoveNormalRow(d);
        else
            RemoveChildRow(ARow);
    } else if (RowCount() - FixedRows() - FFixedFooters == 1 && !FixedRowAlways()) {
        ClearRows(d, 1);
    } else {
        RemoveRowsDirect(d, 1);
    }
    if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}

void TZozIvorovOdor::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom)
{
    if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007) Invalidate();
    FSelChange = true;
    // Told during a press: the release does not tell it again.
    if (FPressSelection) FPressSelection = TGridRect{ALeft, ATop, ARight, ABottom};
    if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

void TZozIvorovOdor::GetCalculatedCell(int ACol, int ARow, std::string& Value) { Value = GetCellEx(ACol, ARow); }
