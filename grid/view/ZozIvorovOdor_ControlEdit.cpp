// Editors that are not the cell's in-place editor: the value of a mark-up form control (EDIT, PASSWORD, MASK, COMBO)
// and the text of a fixed cell.
#include "grid/base/MarkupRender.h"
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridControlEditors.h"

namespace {

// Makes an editor owned by the grid, parented to it and hidden, so it exists before its first edit
// and shows only when an edit places it.
template <class T>
T* MakeHidden(TZozIvorovOdor* grid)
{
    T* editor = new T(grid);  // a component of the grid
    editor->SetVisible(false);
    editor->SetParent(grid);
    return editor;
}

}  // namespace

// Only EDIT, PASSWORD and MASK (a text box) and COMBO (a combo) open an editor; any other type
// returns before any state is touched. The control's real column, row, ID and type are kept so
// that EndControlEdit can find the control again in the cell's mark-up.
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
        // The text box is made on first use and reused afterwards, so each property below is set
        // on every start and nothing carries over from an earlier control.
        if (!FControlEdit) FControlEdit = MakeHidden<TControlEdit>(this);
        TControlEdit* e = FControlEdit;
        e->SetWidth(0);
        // A password shows '*' for each character; 0 turns the masking of an earlier password edit
        // off.
        e->SetPasswordChar(CtrlType == "PASSWORD" ? '*' : 0);
        e->SetEditMask(CtrlType == "MASK" ? GetControlProp(Text, CtrlID) : std::string());
        // Leaving the box ends the edit and writes its value into the cell.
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
    // The combo, like the text box, is made once and reused, so its list is cleared before each
    // fill.
    if (!FComboControl) FComboControl = MakeHidden<TControlCombo>(this);
    TControlCombo* c = FComboControl;
    c->SetWidth(0);
    c->SetFlat(false);
    c->OnSelect = [this](TObject* Sender) { ControlComboSelect(Sender); };
    c->Items()->Clear();
    // Defaults the list handler may change: an editable combo showing 8 items.
    bool editable = true;
    int dropCount = 8;
    if (OnControlComboList) OnControlComboList(this, ARow, ACol, CtrlID, CtrlType, CtrlVal, c->Items(), editable, dropCount);
    c->SetStyle(editable ? csDropDown : csDropDownList);
    // A value not in the list gives index -1, so nothing is selected, while SetText still shows
    // the value.
    c->SetItemIndex(c->Items()->IndexOf(CtrlVal));
    c->SetText(CtrlVal);
    c->SetDropDownCount(dropCount);
    c->OnExit = [this](TObject*) { EndControlEdit(); };
    // The height leaves room for the open list: with items 16 high and 8 to show, 16 * (8 + 2) =
    // 160 pixels.
    c->SetBounds(CtrlRect.Left - 1, CtrlRect.Top + 4, CtrlRect.Right - CtrlRect.Left,
                 c->ItemHeight() * (dropCount + 2));
    c->SetMaxLength(maxLength);
    c->SetVisible(true);
    if (c->CanFocus()) c->SetFocus();
    c->SetDroppedDown(true);
}

void TZozIvorovOdor::EndControlEdit()
{
    // The flag is cleared first, so a second or nested call returns at once and the value is
    // written only once.
    if (!FCtrlEditing) return;
    FCtrlEditing = false;
    // Every type but COMBO was opened in the text box.
    const bool edit = FCtrlType != "COMBO";
    TWinControl* editor = edit ? static_cast<TWinControl*>(FControlEdit) : FComboControl;
    const std::string value = edit ? FControlEdit->Text() : FComboControl->Text();
    // The cell is written only while the kept position still lies inside the grid.
    if (FCtrlXY.X >= 0 && FCtrlXY.X < TotalColCount() && FCtrlXY.Y >= 0 && FCtrlXY.Y < RowCount()) {
        std::string text = GetCellEx(FCtrlXY.X, FCtrlXY.Y);
        // SetControlValue rewrites the control's value inside the mark-up; the cell is set only
        // when it reports success.
        if (SetControlValue(text, FCtrlID, value)) SetCellEx(FCtrlXY.X, FCtrlXY.Y, text);
    }
    if (editor) editor->SetVisible(false);
    if (OnControlEditDone) OnControlEditDone(this, FCtrlXY.Y, FCtrlXY.X, FCtrlID, FCtrlType, value);
    FCtrlType.clear();
}

void TZozIvorovOdor::ControlComboSelect(TObject* Sender)
{
    // An index outside the list reports an empty text.
    if (!OnControlComboSelect || !FComboControl) return;
    const int index = FComboControl->ItemIndex();
    const std::string text =
        index >= 0 && index < FComboControl->Items()->Count() ? FComboControl->Items()->Strings(index) : std::string();
    OnControlComboSelect(this, FCtrlXY.Y, FCtrlXY.X, index, FCtrlID, text);
}

void TZozIvorovOdor::FixedEdit(int ACol, int ARow, TStrings* Values, TGridFixedCellEditor& AEditor)
{
    // The editor kind is passed by reference: the handler may change it and the list of values.
    if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TZozIvorovOdor::StartFixedCellEdit(int ACol, int ARow)
{
    // An open transient editor that refuses to stop keeps a new fixed-cell edit from starting.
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
    // The list starts from the configured fixed values; FixedEdit may change it before the editor
    // is set up.
    items->Assign(FMouseActions->FixedComboValues());
    FixedEdit(ACol, ARow, items, kind);
    TRect r = CellRect(ACol, ARow);
    // The editor sits one pixel inside the cell on each side, clear of its lines.
    r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    // The editor is placed by the shown column but reads and writes the cell by its real column.
    const int rc = RealColIndex(ACol);
    TWinControl* editor = nullptr;
    if (kind == fceComboEdit || kind == fceComboList) {
        TGridTransCombo* c = ComboTrans;
        // The combo reaches back over the left and top inset by one pixel.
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
    // Only changes from the two transient editors are reported, with the fixed cell's position as
    // StartFixedCellEdit received it.
    if (!OnEditChange) return;
    std::string text;
    if (Sender == EditTrans && EditTrans) text = EditTrans->Text();
    else if (Sender == ComboTrans && ComboTrans) text = ComboTrans->Text();
    else return;
    OnEditChange(this, FFixedColEdit, FFixedRowEdit, text);
}

// ---- Clicks on the form controls of cell mark-up

bool TZozIvorovOdor::FormControlAt(int ACol, int ARow, const std::string& Text, int X, int Y, const std::string& ID,
                                   TRect& CtrlRect, std::string& CtrlID, std::string& CtrlType, std::string& CtrlVal)
{
    // Looked up by ID, or by the point; an ID no control has keeps a control without one from matching any point.
    const TMarkupResult hit = CellMarkupHitTest(ACol, ARow, Text, X, Y, ID.empty() ? std::string("\x01") : ID);
    // All hit fields are copied out, even when no control is hit.
    CtrlRect = hit.ControlRect;
    CtrlVal = hit.ControlValue;
    CtrlType = hit.ControlType;
    CtrlID = hit.ControlID;
    // A hit needs a control anchor at the point and a control type; otherwise the ID is cleared so
    // a miss carries none.
    if (hit.AnchorAtPoint == "ctrl" && !CtrlType.empty()) return true;
    CtrlID.clear();
    return false;
}

bool TZozIvorovOdor::FormControlClick(int ACol, int ARow, int X, int Y)
{
    const int realCol = RealColIndex(ACol);
    // A column beyond the real columns is no control press.
    if (realCol >= TotalColCount()) return false;
    // The press goes to the base cell of a merged area, where the mark-up is stored.
    const TPoint base = BaseCell(realCol, ARow);
    const int col = DisplColIndex(base.X), row = base.Y;
    std::string text = Cells(base.X, row);
    if (DetectTextKind(text, EnableHTML()) != 1) return false;
    TRect rect;
    std::string id, type, value;
    if (!FormControlAt(col, row, text, X, Y, "", rect, id, type, value)) {
        // A cell whose mark-up has no control at all leaves the press to the grid.
        if (UpperCase(text).find("<CONTROL") == std::string::npos) return false;
        // Beside the controls: the cell is selected, nothing is edited.
        if (OnClickCell) OnClickCell(this, ARow, ACol);
        HideInplaceEdit();
        SetSelection(TGridRect{ACol, ARow, ACol, ARow});
        return true;
    }
    // Editing may come from goEditing or FEditDisable, and a read-only cell never edits;
    // CanEditCell has the last word.
    bool canEdit = ((Options() & goEditing) || FEditDisable) && !ReadOnly(realCol, ARow);
    CanEditCell(ACol, ARow, canEdit);
    // A control that may not be edited is an anchor like any other: the press goes on.
    if (!canEdit) return false;
    // An open control edit is ended first; its write-back may change the cell's text, so the text
    // is read again and the control looked up again by its ID. If it is gone, the press is used up
    // with nothing opened.
    if (FCtrlEditing) {
        EndControlEdit();
        text = Cells(base.X, row);
        if (!FormControlAt(col, row, text, X, Y, id, rect, id, type, value)) return true;
    }
    if (type == "BUTTON") {
        // Drawn pressed until the release.
        FCtrlXY = TPoint(base.X, row);
        // WMKillFocus clears this pressed state and repaints the cell.
        FCtrlDown = true;
        RepaintCell(col, row);
    } else if (type == "CHECK" || type == "RADIO") {
        // A radio first clears the other radio controls and always becomes "TRUE"; a check flips:
        // "TRUE" becomes "FALSE", any other value becomes "TRUE".
        std::string changed = type == "RADIO" ? ClearRadioControls(text) : text;
        if (SetControlValue(changed, id, type == "RADIO" || value != "TRUE" ? "TRUE" : "FALSE")) {
            SetCellEx(base.X, row, changed);
            RepaintCell(col, row);
        }
    }
    // The handler gets the value the control had before this press changed it.
    if (OnControlClick) OnControlClick(this, row, col, id, type, value);
    // Called for every type; it opens an editor only for the text and combo types.
    StartControlEdit(text, type, id, value, rect, col, base.X, row);
    return true;
}

bool TZozIvorovOdor::FixedCellEditClick(TMouseButton Button, int ACol, int ARow, int X, int Y)
{
    if (ACol < 0 || ARow < 0 || !InFixedArea(ACol, ARow)) return false;
    // Only the left and right buttons can start a fixed-cell edit.
    const TGridFixedCellEdit how = Button == mbLeft ? fceLeftClick : Button == mbRight ? fceRightClick : fceNone;
    if (how == fceNone) return false;
    const bool inRow = ARow < FixedRows() && FMouseActions->FixedRowsEdit() == how;
    const bool inCol = ACol < FixedCols() && FMouseActions->FixedColsEdit() == how;
    if (!inRow && !inCol) return false;
    if (how == fceLeftClick) {
        // A left press near a border grabs it for sizing.
        const bool sizing = (inRow && (Options() & goColSizing)) || (inCol && (Options() & goRowSizing));
        const TRect r = CellRect(ACol, ARow);
        // A press within 4 pixels of an edge is left for sizing: in a cell from Left 0 to Right
        // 80, X = 2 lies outside the inner box, so false is returned.
        if (sizing && !TRect(r.Left + 4, r.Top + 4, r.Right - 4, r.Bottom - 4).Contains(TPoint(X, Y))) return false;
    }
    StartFixedCellEdit(ACol, ARow);
    return true;
}
