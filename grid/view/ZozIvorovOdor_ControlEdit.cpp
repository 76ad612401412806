// Editors that are not the cell's in-place editor: the value of a mark-up form control (EDIT, PASSWORD, MASK, COMBO)
// and the text of a fixed cell.
#include "grid/base/MarkupUtils.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridControlEditors.h"

namespace {

template <class T>
T* MakeHidden(TZozIvorovOdor* grid)
{
    T* editor = new T(grid);  // a component of the grid
    editor->SetVisible(false);
    editor->SetParent(grid);
    return editor;
}

}  // namespace

void TZozIvorovOdor::StartControlEdit(const std::string& Text, const std::string& CtrlType, const std::string& CtrlID,
                                      const std::string& CtrlVal, const TRect& CtrlRect, int ACol, int RealCol,
                                      int ARow)
{
    const bool edit = CtrlType == "EDIT" || CtrlType == "PASSWORD" || CtrlType == "MASK";
    if (!edit && CtrlType != "COMBO") return;
    FCtrlXY = TPoint(RealCol, ARow);
    FCtrlID = CtrlID;
    FCtrlType = CtrlType;
    FCtrlEditing = true;
    const int maxLength = GetControlMaxLen(Text, CtrlID);
    if (edit) {
        if (!FControlEdit) FControlEdit = MakeHidden<TControlEdit>(this);
        TControlEdit* e = FControlEdit;
        e->SetWidth(0);
        e->SetPasswordChar(CtrlType == "PASSWORD" ? '*' : 0);
        e->SetEditMask(CtrlType == "MASK" ? GetControlProp(Text, CtrlID) : std::string());
        e->OnExit = [this](TObject*) { EndControlEdit(); };
        e->SetText(CtrlVal);
        e->SetBorderStyle(bsNone);
        // The control's box as the mark-up draws it: its text sits 8 pixels down, 14 high.
        e->SetBounds(CtrlRect.Left + 1, CtrlRect.Top + 8, CtrlRect.Right - CtrlRect.Left - 4, 14);
        e->SetMaxLength(maxLength);
        e->SetVisible(true);
        e->BringToFront();
        if (e->CanFocus()) e->SetFocus();
        return;
    }
    if (!FComboControl) FComboControl = MakeHidden<TControlCombo>(this);
    TControlCombo* c = FComboControl;
    c->SetWidth(0);
    c->SetFlat(false);
    c->OnSelect = [this](TObject* Sender) { ControlComboSelect(Sender); };
    c->Items()->Clear();
    bool editable = true;
    int dropCount = 8;
    if (OnControlComboList) OnControlComboList(this, ARow, ACol, CtrlID, CtrlType, CtrlVal, c->Items(), editable, dropCount);
    c->SetStyle(editable ? csDropDown : csDropDownList);
    c->SetItemIndex(c->Items()->IndexOf(CtrlVal));
    c->SetText(CtrlVal);
    c->SetDropDownCount(dropCount);
    c->OnExit = [this](TObject*) { EndControlEdit(); };
    c->SetBounds(CtrlRect.Left - 1, CtrlRect.Top + 4, CtrlRect.Right - CtrlRect.Left,
                 c->ItemHeight() * (dropCount + 2));
    c->SetMaxLength(maxLength);
    c->SetVisible(true);
    if (c->CanFocus()) c->SetFocus();
    c->SetDroppedDown(true);
}

void TZozIvorovOdor::EndControlEdit()
{
    if (!FCtrlEditing) return;
    FCtrlEditing = false;
    const bool edit = FCtrlType != "COMBO";
    TWinControl* editor = edit ? static_cast<TWinControl*>(FControlEdit) : FComboControl;
    const std::string value = edit ? FControlEdit->Text() : FComboControl->Text();
    if (FCtrlXY.X >= 0 && FCtrlXY.X < TotalColCount() && FCtrlXY.Y >= 0 && FCtrlXY.Y < RowCount()) {
        std::string text = GetCellEx(FCtrlXY.X, FCtrlXY.Y);
        if (SetControlValue(text, FCtrlID, value)) SetCellEx(FCtrlXY.X, FCtrlXY.Y, text);
    }
    if (editor) editor->SetVisible(false);
    if (OnControlEditDone) OnControlEditDone(this, FCtrlXY.Y, FCtrlXY.X, FCtrlID, FCtrlType, value);
    FCtrlType.clear();
}

void TZozIvorovOdor::ControlComboSelect(TObject* Sender)
{
    if (!OnControlComboSelect || !FComboControl) return;
    const int index = FComboControl->ItemIndex();
    const std::string text =
        index >= 0 && index < FComboControl->Items()->Count() ? FComboControl->Items()->Strings(index) : std::string();
    OnControlComboSelect(this, FCtrlXY.Y, FCtrlXY.X, index, FCtrlID, text);
}

void TZozIvorovOdor::FixedEdit(int ACol, int ARow, TStrings* Values, TGridFixedCellEditor& AEditor)
{
    if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TZozIvorovOdor::StartFixedCellEdit(int ACol, int ARow)
{
    if (EditTrans && EditTrans->Visible() && !EditTrans->StopEdit()) return;
    if (ComboTrans && ComboTrans->Visible() && !ComboTrans->StopEdit()) return;
    bool canEdit = true;
    if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, canEdit);
    if (!canEdit) return;
    FFixedColEdit = ACol;
    FFixedRowEdit = ARow;
    // The kind goes by the column, also for a fixed row's cell in column 0; the handler may choose another.
    TGridFixedCellEditor kind = ACol == 0 ? FMouseActions->FixedColsEditor() : FMouseActions->FixedRowsEditor();
    if (!ComboTrans) ComboTrans = MakeHidden<TGridTransCombo>(this);
    TStringList* items = ComboTrans->Items();
    items->Assign(FMouseActions->FixedComboValues());
    FixedEdit(ACol, ARow, items, kind);
    TRect r = CellRect(ACol, ARow);
    r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    const int rc = RealColIndex(ACol);
    TWinControl* editor = nullptr;
    if (kind == fceComboEdit || kind == fceComboList) {
        TGridTransCombo* c = ComboTrans;
        c->SetBounds(r.Left - 1, r.Top - 1, r.Width() + 1, r.Height());
        c->SetStyle(kind == fceComboEdit ? csDropDown : csDropDownList);
        c->OnChange = [this](TObject* Sender) { FixedEditChange(Sender); };
        c->SetItemIndex(c->Items()->IndexOf(GetCellEx(rc, ARow)));
        c->SetText(GetCellEx(rc, ARow));
        c->FCol = rc;
        c->FRow = ARow;
        editor = c;
    } else {
        if (!EditTrans) {
            EditTrans = MakeHidden<TGridTransEdit>(this);
            EditTrans->SetBorderStyle(bsNone);
        }
        TGridTransEdit* e = EditTrans;
        e->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        e->OnChange = [this](TObject* Sender) { FixedEditChange(Sender); };
        e->SetText(GetCellEx(rc, ARow));
        e->FCol = rc;
        e->FRow = ARow;
        editor = e;
    }
    editor->SetVisible(true);
    if (editor->CanFocus()) editor->SetFocus();
}

void TZozIvorovOdor::FixedEditChange(TObject* Sender)
{
    if (!OnEditChange) return;
    std::string text;
    if (Sender == EditTrans && EditTrans) text = EditTrans->Text();
    else if (Sender == ComboTrans && ComboTrans) text = ComboTrans->Text();
    else return;
    OnEditChange(this, FFixedColEdit, FFixedRowEdit, text);
}
