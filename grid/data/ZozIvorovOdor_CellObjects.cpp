#include "grid/base/UndoRedo.h"
#include "grid/data/ZozIvorovOdor.h"

namespace {

bool IsCheckBoxKind(TCellType t)
{
    return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
           t == ctTriStateCheckBox;
}

bool IsDataCheckBoxKind(TCellType t) { return t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox; }

TCellVAlign CheckBoxVAlign(TVAlignment a)
{
    switch (a) {
    case vtaCenter: return vaCenter;
    case vtaBottom: return vaBottom;
    default: return vaTop;
    }
}

}  // namespace

// ---- Graphics

TCellGraphic* TZozIvorovOdor::GetCellGraphic(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0) return nullptr;
    // Column 0 shows the row's selection as a check box.
    if (ACol == 0 && FMouseActions->HotmailRowSelect()) return FCellGraphic.get();
    const TPoint base = BaseCell(ACol, ARow);
    return dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(base.X, base.Y));
}

TCellType TZozIvorovOdor::GetCellType(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g ? g->CellType() : ctEmpty;
}

// ---- Check boxes

void TZozIvorovOdor::AddCheckBox(int ACol, int ARow, bool State, bool Data)
{
    if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= TotalRowCount()) throw Exception("Invalid cell");
    auto* g = new TCellGraphic;
    g->SetCheckBox(State, Data, true, haBeforeText, CheckBoxVAlign(FVAlignment));
    RemoveCheckBox(ACol, ARow);
    if (Data) {
        std::string yes = FCheckTrue, no = FCheckFalse;
        GetCheckTrue(ACol, ARow, yes);
        GetCheckFalse(ACol, ARow, no);
        const std::string text = GetCellEx(ACol, ARow);
        if (text != yes && text != no) SetCellEx(ACol, ARow, State ? yes : no);
    }
    SetGraphicObjectEx(ACol, ARow, g);
    RepaintCell(ACol, ARow);
}

void TZozIvorovOdor::AddCheckBoxColumn(int ACol, bool State, bool Data)
{
    BeginUpdate();
    for (int r = FMouseActions->CheckAllCheck() ? 0 : FixedRows(); r < RowCount(); ++r) AddCheckBox(ACol, r, State, Data);
    EndUpdate();
}

void TZozIvorovOdor::RemoveCheckBox(int ACol, int ARow)
{
    TCellGraphic* g = dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
    if (!g) return;
    const TCellType t = g->CellType();
    if (t != ctCheckBox && t != ctDataCheckBox && t != ctTriStateCheckBox) return;
    SetGraphicObjectEx(ACol, ARow, nullptr);
    delete g;
    RepaintCell(ACol, ARow);
}

bool TZozIvorovOdor::HasCheckBox(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && IsCheckBoxKind(g->CellType());
}

bool TZozIvorovOdor::HasDataCheckBox(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && IsDataCheckBoxKind(g->CellType());
}

bool TZozIvorovOdor::HasClickControl(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return false;
    switch (g->CellType()) {
    case ctCheckBox: case ctDataCheckBox: case ctRadio: case ctButton: case ctVirtCheckBox: case ctRowCheckBox:
    case ctRadioButton: case ctTriStateCheckBox: return true;
    default: return false;
    }
}

bool TZozIvorovOdor::GetCheckBoxState(int ACol, int ARow, bool& State)
{
    // ARow is a real row: a hidden row answers from its stored cells.
    const TGridItem* item = FindItem(ARow);
    TCellGraphic* g = nullptr;
    if (item) {
        if (ACol >= 0 && ACol < item->Items.Count())
            if (auto* props = dynamic_cast<TCellProperties*>(item->Items.Objects(ACol)))
                g = dynamic_cast<TCellGraphic*>(props->GraphicObject());
    } else {
        g = GetCellGraphic(ACol, DisplRowIndex(ARow));
    }
    if (!g) return false;
    std::string yes = FCheckTrue;
    GetCheckTrue(ACol, ARow, yes);
    switch (g->CellType()) {
    case ctCheckBox: State = g->CellBoolean(); return true;
    case ctDataCheckBox: case ctVirtCheckBox: State = AllCells(ACol, ARow) == yes; return true;
    case ctRowCheckBox: State = RowSelect(DisplRowIndex(ARow)); return true;
    // Only a checked box reads true; a grayed one is not checked.
    case ctTriStateCheckBox: State = g->CellCheckBoxState() == cbChecked; return true;
    default: return false;
    }
}

bool TZozIvorovOdor::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType() != ctTriStateCheckBox) return false;
    State = g->CellCheckBoxState();
    return true;
}

void TZozIvorovOdor::SetCheckBoxState(int ACol, int ARow, bool State)
{
    const int displ = DisplRowIndex(ARow);
    TCellGraphic* g = IsHiddenRow(ARow) ? nullptr : GetCellGraphic(ACol, displ);
    if (IsHiddenRow(ARow)) {
        // A hidden data check box keeps its state in its stored text.
        bool old = false;
        if (GetCheckBoxState(ACol, ARow, old)) {
            std::string yes = FCheckTrue, no = FCheckFalse;
            GetCheckTrue(ACol, ARow, yes);
            GetCheckFalse(ACol, ARow, no);
            SetAllCells(ACol, ARow, State ? yes : no);
        }
        return;
    }
    if (!g) return;
    switch (g->CellType()) {
    case ctCheckBox: g->SetCellBoolean(State); RepaintCell(ACol, displ); break;
    case ctDataCheckBox: case ctVirtCheckBox: {
        std::string text = State ? FCheckTrue : FCheckFalse;
        State ? GetCheckTrue(ACol, ARow, text) : GetCheckFalse(ACol, ARow, text);
        SetCellEx(ACol, displ, text);
        break;
    }
    case ctRowCheckBox: SetRowSelect(displ, State); break;
    default: break;
    }
}

bool TZozIvorovOdor::IsChecked(int ACol, int ARow)
{
    bool state = false;
    return GetCheckBoxState(ACol, ARow, state) && state;
}

bool TZozIvorovOdor::DoToggleCheckBox(int ACol, int ARow, bool CheckEditable)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || !IsCheckBoxKind(g->CellType())) return false;
    if (CheckEditable && !FControlLook->CheckAlwaysActive()) {
        bool allow = true;
        CanModifyCell(ACol, ARow, allow);
        if (!allow) return false;
    }
    std::string yes = FCheckTrue, no = FCheckFalse;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    bool state = false;
    switch (g->CellType()) {
    case ctCheckBox:
        state = !g->CellBoolean();
        g->SetCellBoolean(state);
        break;
    case ctRowCheckBox:
        state = !RowSelect(ARow);
        SetRowSelect(ARow, state);
        break;
    case ctTriStateCheckBox: {
        static constexpr TCheckBoxState next[] = {cbGrayed, cbUnchecked, cbChecked};  // by cbUnchecked, cbChecked, cbGrayed
        g->SetCellCheckBoxState(next[g->CellCheckBoxState()]);
        state = g->CellCheckBoxState() == cbChecked;
        break;
    }
    default:
        state = GetCellEx(ACol, ARow) != yes;
        SetCellEx(ACol, ARow, state ? yes : no);
        break;
    }
    RepaintCell(ACol, ARow);
    CheckBoxChange(ACol, ARow, state);
    if (UndoRedo()) UndoRedo()->RegisterChange(ACol, ARow, state ? no : yes, state ? yes : no);
    return true;
}

void TZozIvorovOdor::CheckBoxChange(int ACol, int ARow, bool State)
{
    if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}
