#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"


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
    if (IsInCheckBox(realCol, row, X, Y)) DoToggleCheckBox(realCol, row, true);
}

// The box the painter drew for the cell's check box, found the same way.
bool TZozIvorovOdor::IsInCheckBox(int ACol, int ARow, int X, int Y)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckKind(g->CellType())) return false;
    const int displCol = DisplColIndex(ACol);
    const bool fixed = IsFixed(displCol, ARow) || displCol < FixedCols() || ARow < FixedRows();
    const TRect area = GraphicArea(CellRect(displCol, ARow), fixed, GridLineWidth());
    TAlignment ha = taLeftJustify;
    TVAlignment va = VAlignment();
    CalcCellAlignment(ACol, ARow, ha, va);
    int textWidth = 0;
    if (IsCheckWithText(g->CellType())) {
        const std::string text = GetFormattedCell(ACol, ARow);
        if (!text.empty()) textWidth = Canvas()->TextWidth(text) + 2;
    }
    const int size = FControlLook->CheckSize();
    const TRect box = GraphicBox(area, XYOffset(), g->CellType(), g->CellHAlign(),
                                 CheckBoxVAlignFor(g->CellVAlign(), va, VAlignment()), ha, textWidth, size, size);
    return box.Contains(TPoint(X, Y));
}
