// In-place editing: when a cell may be edited, which editor it gets, how the editor is placed and filled, and how
// its value comes back into the cell.
#include "grid/base/MarkupUtils.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/GridCombo.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/rtl/FlagGuard.h"

namespace {

// The kinds the text edit serves. Kinds whose own editor is not built yet edit their text there too.
bool UsesTextEdit(TEditorType kind)
{
    switch (kind) {
    case edComboEdit:
    case edComboList:
    case edDataCheckBox:
    case edNone: return false;
    default: return true;
    }
}

bool IsComboKind(TEditorType kind) { return kind == edComboEdit || kind == edComboList; }

}  // namespace

uint32_t TZozIvorovOdor::FocusEditorMessage()
{
    static const uint32_t message = RegisterWindowMessage("GridFocusEditor");
    return message;
}

void TZozIvorovOdor::FocusSpecialEditor()
{
    if (FSpecialEditor && EditCombo->Visible() && EditCombo->CanFocus() && FindFocusedControl() != EditCombo)
        EditCombo->SetFocus();
}

void TZozIvorovOdor::CreateInplaceEditors()
{
    EditCombo = new TGridCombo(this);
    EditCombo->SetVisible(false);
    EditCombo->SetEnabled(false);
    EditCombo->SetParent(this);
}

TInplaceEdit* TZozIvorovOdor::CreateEditor() { return new TVexInplaceEdit(this); }

TVexInplaceEdit* TZozIvorovOdor::VexInplaceEdit() const { return dynamic_cast<TVexInplaceEdit*>(InplaceEditor()); }

void TZozIvorovOdor::GetEditorProp(int ACol, int ARow, TEditLink* AEditLink)
{
    if (OnGetEditorProp) OnGetEditorProp(this, ACol, ARow, AEditLink);
}

bool TZozIvorovOdor::EditorWantsTab() const { return (Options() & goTabs) || OnCellValidate; }

// ---- When a cell may be edited

// Cell indexes here are real columns and display rows.
bool TZozIvorovOdor::CellAcceptsEdit(int ACol, int ARow)
{
    if (ACol < 0 || ARow < 0 || ARow >= RowCount()) return false;
    const TPoint base = BaseCell(ACol, ARow);
    bool canModify = true;
    CanModifyCell(base.X, base.Y, canModify);
    if (!canModify) return false;
    bool fixed = false;
    IsFixedCell(base.X, base.Y, fixed);
    return !fixed && base.Y >= FixedRows();
}

bool TZozIvorovOdor::IsEditable(int ACol, int ARow)
{
    const bool editing = (Options() & goEditing) || FMouseActions->RangeSelectAndEdit() || FEditDisable;
    return editing && CellAcceptsEdit(ACol, ARow);
}

bool TZozIvorovOdor::CanEditShow()
{
    if (FValidating) return false;
    if (!TBaseGrid::CanEditShow() || Row() < FixedRows() || Col() < FixedCols()) return false;
    const TPoint base = BaseCell(RealCol(), Row());
    if (!CellAcceptsEdit(base.X, base.Y)) return false;
    if (!FEditMode && HasClickControl(base.X, base.Y)) return false;
    bool result = true;
    if (!FEditMode) {
        FNoEditChange = true;
        FCellCache = GetCellEx(base.X, base.Y);
        SaveOldCellValue(Col(), Row());
        FEditControl = FDefaultEditor;
        GetCellEditor(base.X, base.Y, FEditControl);
        if (FEditControl == edNone) return false;
        FEditMode = true;
        if (UsesTextEdit(FEditControl)) {
            FShowEditProcess = true;
        } else {
            ShowEditControl(DisplColIndex(base.X), base.Y);
            FEntered = true;
            result = false;
        }
    } else if (FSpecialEditor) {
        result = false;  // the special editor is the editor now
    }
    if (result) {
        FEntered = true;
        FEditing = true;
    }
    return result;
}

void TZozIvorovOdor::ShowInplaceEdit()
{
    const TPoint base = BaseCell(RealCol(), Row());
    if (HasClickControl(base.X, base.Y)) return;
    if (Row() < TopRow()) SetTopRow(Row());
    if (Col() < LeftCol()) SetLeftCol(Col());
    FEditText = GetCellEx(base.X, base.Y);
    ShowEditor();
}

void TZozIvorovOdor::ShowCellEdit() { Perform(WM_KEYDOWN, VK_F2, 0); }

// ---- The special editors

void TZozIvorovOdor::ShowEditControl(int ACol, int ARow)
{
    FEditing = FSpecialEditor = FEditActive = true;
    const TRect r = CellRect(ACol, ARow);
    const int rc = RealColIndex(ACol);
    const int w = r.Right - r.Left - 1, h = r.Bottom - r.Top - 1;
    // The editor looks like the cell it covers.
    TBrush brush;
    TFont font;
    TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = false;
    TCellGradientDirection gd = GradientVertical;
    TGridDrawState state = 0;
    GetVisualProperties(ACol, Row(), state, false, false, true, &brush, colorTo, mirror, mirrorTo, &font, ha, va, ww,
                        gd);
    FLastValidation = true;
    const std::string text = GetEditText(ACol, Row());

    if (FEditControl == edDataCheckBox) {
        // Nothing to place: the box drawn in the cell is toggled by the click and key handling.
        FEditMode = true;
    } else if (IsComboKind(FEditControl)) {
        TGridCombo* combo = EditCombo;
        FEditMode = true;
        const TFlagGuard quiet(FNoEditChange);
        combo->SetDropDownCount(FControlLook->DropDownCount());
        GetEditorProp(rc, Row(), nullptr);
        combo->SetEnabled(true);
        combo->SetDroppedDown(false);
        if (FEditControl == edComboEdit) {
            combo->SetStyle(csDropDown);
            combo->SetMaxLength(FMaxComboLength);
            combo->SetText(text);
            if (FComboIdx != -1 && combo->ItemIndex() < 0) combo->SetItemIndex(FComboIdx);
        } else {
            combo->SetStyle(csDropDownList);
            // A text that is not in the list selects nothing: leaving the cell then keeps its text.
            int index = combo->Items()->IndexOf(GetCellEx(rc, ARow));
            if (index < 0) index = combo->Items()->IndexOf(text);
            if (index < 0) index = FComboIdx;
            combo->SetItemIndex(index);
        }
        combo->SetBounds(r.Left, r.Top, w, h);
        combo->SetColor(brush.Color());
        combo->SetFont(&font);
        combo->SetVisible(true);
        combo->SetFlat(true);
        if (FNavigation->AutoComboDropSize()) combo->SizeDropDownWidth();
        else if (combo->DropWidth() > 0) combo->Perform(CB_SETDROPPEDWIDTH, combo->DropWidth(), 0);
        if (combo->CanFocus()) combo->SetFocus();
        // The press that opened the editor is not over yet, and what follows it takes the focus again: the
        // editor takes it once more after the press.
        if (HandleAllocated()) PostMessage(Handle(), FocusEditorMessage(), 0, 0);
        if (FEditControl == edComboEdit) {
            if (FNavigation->EditSelectAll()) combo->SelectAll();
            else combo->SetSelStart(static_cast<int>(combo->Text().size()));
        }
        if (FMouseActions->DirectComboDrop() || FControlLook->DropDownAlwaysVisible()) combo->SetDroppedDown(true);
        if (FStartEditChar != 0) PostMessage(combo->Handle(), WM_CHAR, FStartEditChar, 0);
    }
    FStartEditChar = 0;
}

void TZozIvorovOdor::HideEditControl(int ACol, int ARow)
{
    if (HasState(csDestroying)) return;
    FSpecialEditor = false;
    const TFlagGuard blockKill(FBlockKill);
    const int rc = RealColIndex(ACol);
    FStartEditChar = 0;
    if (IsComboKind(FEditControl)) {
        if (FEditMode) {
            FEditMode = false;
            TGridCombo* combo = EditCombo;
            // A list combo on which nothing was picked writes nothing.
            if (FEditControl == edComboEdit || combo->ItemIndex() >= 0) SetCellFromEditor(rc, ARow, combo->Text());
            combo->SetEnabled(false);
            combo->SetVisible(false);
        }
    } else if (FEditControl == edDataCheckBox) {
        FEditMode = false;
    }
    if (FEditControl != edNormal && FEditActive) EditingDone(rc, ARow);
    FEditActive = false;
}

void TZozIvorovOdor::HideInplaceEdit()
{
    if (!FEditMode) return;
    HideEditor();
    HideEditControl(Col(), Row());
    FEditMode = false;
    SelectCell(Col(), Row());
}

void TZozIvorovOdor::DoneInplaceEdit(uint16_t Key, TShiftState Shift)
{
    {
        const TFlagGuard blockFocus(FBlockFocus);
        FEditing = false;
        HideInplaceEdit();
        if (FNavigation->AppendOnArrowDown() && Key == VK_DOWN && IsLastNormalRow()) AutoAppendRow();
        if (Key == VK_TAB || Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) {
            uint16_t k = Key;
            KeyDown(k, Shift);
        }
        const bool alwaysEdit = FNavigation->AlwaysEdit();
        FNavigation->SetAlwaysEdit(false);
        if (CanFocus()) SetFocus();
        if (Key == VK_RETURN) MoveToNextEditCell(Col(), Row(), false, true, true, false, true);
        FNavigation->SetAlwaysEdit(alwaysEdit);
    }
}

void TZozIvorovOdor::EditingDone(int ACol, int ARow)
{
    if (OnEditingDone) OnEditingDone(this, ACol, ARow);
    FEditMode = false;
    static const uint32_t gridEditDone = RegisterWindowMessage("GridEditDone");
    if (HandleAllocated()) PostMessage(Handle(), gridEditDone, static_cast<WPARAM>(ACol), ARow);
}

// ---- Between cell and editor

void TZozIvorovOdor::SetCellFromEditor(int ACol, int ARow, const std::string& Value)
{
    SetEditText(DisplColIndex(ACol), ARow, Value);
    SetCellEx(ACol, ARow, Value);
}

void TZozIvorovOdor::SetEditText(int ACol, int ARow, const std::string& Value)
{
    const TPoint base = BaseCell(RealColIndex(ACol), ARow);
    TBaseGrid::SetEditText(base.X, base.Y, Value);
}

std::string TZozIvorovOdor::GetEditText(int ACol, int ARow)
{
    FNoEditChange = true;
    const int rc = RealColIndex(ACol);
    if (TVexInplaceEdit* edit = VexInplaceEdit()) {
        TAlignment ha = taLeftJustify;
        TVAlignment va = FVAlignment;
        GetCellAlignment(rc, ARow, ha, va);
        if (edit->VAlign() != (ha == taRightJustify)) edit->SetVAlign(ha == taRightJustify);
    }
    const TPoint base = BaseCell(rc, ARow);
    const std::string text = TBaseGrid::GetEditText(base.X, base.Y);
    return FEditWithTags ? text : StripMarkupTags(text);
}

void TZozIvorovOdor::RestoreOriginalCellValue() { SetCellEx(RealCol(), Row(), FCellCache); }

// ---- The combo editor's list

void TZozIvorovOdor::ClearComboString() { EditCombo->Items()->Clear(); }

void TZozIvorovOdor::AddComboString(const std::string& s) { EditCombo->Items()->Add(s); }

void TZozIvorovOdor::AddComboStringObject(const std::string& s, TObject* AObject)
{
    EditCombo->Items()->AddObject(s, AObject);
}

bool TZozIvorovOdor::RemoveComboString(const std::string& s)
{
    const int i = EditCombo->Items()->IndexOf(s);
    if (i < 0) return false;
    EditCombo->Items()->Delete(i);
    return true;
}

bool TZozIvorovOdor::SetComboSelectionString(const std::string& s)
{
    const int i = EditCombo->Items()->IndexOf(s);
    if (i < 0) return false;
    FComboIdx = i;
    return true;
}

int TZozIvorovOdor::GetComboCount() const { return EditCombo->Items()->Count(); }

void TZozIvorovOdor::SetComboIndex(int ACol, int ARow, int Value)
{
    GetEditorProp(ACol, ARow, nullptr);
    if (Value >= 0 && Value < EditCombo->Items()->Count()) SetCellEx(ACol, ARow, EditCombo->Items()->Strings(Value));
}

int TZozIvorovOdor::GetComboIndex(int ACol, int ARow)
{
    GetEditorProp(ACol, ARow, nullptr);
    return EditCombo->Items()->IndexOf(GetCellEx(ACol, ARow));
}

// ---- Focus

void TZozIvorovOdor::DoEnter()
{
    if (FBlockFocus) return;
    struct TSaveOld {
        TZozIvorovOdor* Grid;
        ~TSaveOld() { Grid->SaveOldCellValue(Grid->Col(), Grid->Row()); }
    } saveOld{this};
    TBaseGrid::DoEnter();
}

void TZozIvorovOdor::DoExit()
{
    if (FBlockKill) return;
    TBaseGrid::DoExit();
}

// ---- Mouse: check boxes

void TZozIvorovOdor::MouseDownCell(TMouseButton Button, TShiftState Shift, int X, int Y)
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
