#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"

namespace {

bool IsCheckKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
           t == ctTriStateCheckBox;
}

}  // namespace

// Cell indexes here are display rows and real columns.
bool TZozIvorovOdor::IsEditable(int ACol, int ARow)
{
    if (ACol < 0 || ARow < FixedRows() || ARow >= RowCount()) return false;
    bool fixed = false;
    IsFixedCell(ACol, ARow, fixed);
    if (fixed) return false;
    if (IsCheckKind(GetCellType(ACol, ARow))) return false;
    bool canModify = true;
    CanModifyCell(ACol, ARow, canModify);
    return canModify;
}

bool TZozIvorovOdor::CanEditShow()
{
    return TBaseGrid::CanEditShow() && IsEditable(RealCol(), Row());
}

void TZozIvorovOdor::KeyPress(char32_t& Key)
{
    // Enter with AdvanceOnEnter closes the editor, keeping the text, and moves on.
    if (Key == U'\r' && FNavigation->AdvanceOnEnter()) {
        if (EditorMode()) HideEditor();
        MoveToNextEditCell(Col(), Row(), false, true, true, false, true);
        Key = 0;
        return;
    }
    // Space flips a check box; typing into a cell the user may not change starts no editor.
    if (Row() >= FixedRows() && Col() >= FixedCols()) {
        const int realCol = RealCol();
        if (Key == U' ' && IsCheckKind(GetCellType(realCol, Row()))) {
            DoToggleCheckBox(realCol, Row(), true);
            Key = 0;
            return;
        }
        if (Key >= U' ' && !IsEditable(realCol, Row())) {
            Key = 0;
            return;
        }
    }
    TBaseGrid::KeyPress(Key);
}

void TZozIvorovOdor::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TBaseGrid::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || GridState() != gsNormal) return;
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (col < FixedCols() || row < FixedRows()) return;
    const int realCol = RealColIndex(col);
    TCellGraphic* g = GetCellGraphic(realCol, row);
    if (!g || !IsCheckKind(g->CellType())) return;
    const TRect box = CheckBoxRect(CellRect(col, row), FControlLook->CheckSize(), g->CellHAlign(), g->CellVAlign());
    if (X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom) DoToggleCheckBox(realCol, row, true);
}
