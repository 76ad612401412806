// The current-cell change and the validation of an edited value: every move of the current cell passes through
// SelectCell, which validates the pending edit and asks the application whether the move may happen.
#include "grid/base/SpellCheck.h"
#include "grid/base/UndoRedo.h"
#include "grid/data/ControlLook.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/BalloonWindow.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/GridCombo.h"
#include "grid/view/SearchPanel.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/HintWindow.h"

void TZozIvorovOdor::SaveOldCellValue(int ACol, int ARow)
{
    FOldCol = ACol;
    FOldRow = ARow;
    const int rc = RealColIndex(ACol);
    const bool inside = ACol >= 0 && ARow >= 0 && ARow < RowCount() && rc < TotalColCount();
    FOldCellText = inside ? Cells(rc, ARow) : "";
    FOldCellTextWide = inside ? WideCells(rc, ARow) : "";
    FOldModifiedValue = FGridModified;
}

void TZozIvorovOdor::CellChanging(int ACol, int ARow, bool& Allow)
{
    if (ARow != Row() && OnRowChanging) OnRowChanging(this, Row(), ARow, Allow);
    if (ACol != Col() && OnColChanging) OnColChanging(this, Col(), ACol, Allow);
    if ((ACol != Col() || ARow != Row()) && !FDisableChange && OnCellChanging)
        OnCellChanging(this, Row(), Col(), ARow, ACol, Allow);
}

bool TZozIvorovOdor::SelectCell(int ACol, int ARow)
{
    const bool rowIndicator = !FRowIndicator->Empty() && FixedCols() > 0;
    if (FForceSel) {
        if (rowIndicator) {
            RepaintCell(0, Row());
            RepaintCell(0, ARow);
        }
        return true;
    }
    if (!Parent()) return true;
    if (ACol < 0 || ARow < 0) return false;
    // The target row shows above the bars under the cells, and only once the move is sure: a refused move (a
    // refused value among them) leaves the view where it is. The floating footer's own row is never current.
    const bool lastRowInFooter = FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
    auto showTowardsFooter = [&] {
        if (lastRowInFooter && ARow < RowCount() && ARow >= TopRow() + VisibleRowCount())
            SetTopRow(std::max(FixedRows(), ARow + FixedRows() - VisibleRowCount()));
    };
    auto showAboveBars = [&] {
        showTowardsFooter();
        KeepRowAboveBars(ARow);
    };
    if (FFloatingFooter->Visible() && !lastRowInFooter && ARow < RowCount()) UpdateFooter();
    if (IsFooterRow(ARow)) {
        // A move onto the footer's row still takes the view to the grid's end.
        showTowardsFooter();
        return false;
    }
    const bool moving = ACol != Col() || ARow != Row();
    const int rc = RealColIndex(ACol);
    // A covered part of a merged cell steers to its base cell.
    if (moving && IsMergedNonBaseCell(rc, ARow) && !(Options() & goRangeSelect)) {
        const TPoint base = BaseCell(rc, ARow);
        MoveColRow(DisplColIndex(base.X), base.Y, true, true);
        RepaintCell(DisplColIndex(base.X), base.Y);
        // A drop-down that always shows its button opens on the base cell as a direct edit would.
        if (FMouseActions->DirectEdit() || (FControlLook->DropDownAlwaysVisible() && HasComboBox(base.X, base.Y)))
            ShowEditor();
        return false;
    }
    // The node column holds the expand buttons, not a cell to stand on.
    if (ACol == 0 && FNumNodes > 0 && !(Options() & goRowSelect)) return false;
    if (FUseEnabledRows && FNavigation->SkipDisabledRows() && !RowEnabled(ARow)) return false;
    if (rc < TotalColCount() && ARow < RowCount() && !SwitchEditingFor(ACol, ARow)) return false;

    // The pending edit is validated before the cell is left: the text edit's text, or what the special editor
    // wrote back.
    if (FEditing) {
        std::string value;
        TInplaceEdit* edit = InplaceEditor();
        if (FSpecialEditor) {
            // A move by code may take the editor that holds the focus: the grid keeps it, not no control at all.
            const TWinControl* focused = FindFocusedControl();
            const bool editorFocused = focused && focused != this && ContainsControl(focused);
            HideEditControl(Col(), Row());
            if (editorFocused && !Focused() && CanFocus()) SetFocus();
            value = Cells(RealCol(), Row());
        } else if (edit && edit->Visible()) {
            value = edit->Text();
        } else {
            value = FOldCol >= 0 ? Cells(RealColIndex(FOldCol), FOldRow) : std::string();
        }
        if (!ValidateCell(value)) return false;
        if (edit && edit->Visible() && edit->Text() != FNewCellText) {
            const TFlagGuard quiet(FNoEditChange);
            edit->SetText(FNewCellText);
        }
    }
    if (!moving) {
        showAboveBars();
        return true;
    }

    bool allow = true;
    CellChanging(ACol, ARow, allow);
    bool result;
    // A grid of nothing but its fixed row (FixedRowAlways) still has a current cell to move along.
    if (IsFixed(ACol, ARow) || !allow)
        result = (allow && (Options() & goRowSelect)) || (FFixedRowAlways && RowCount() == FixedRows());
    else
        result = TBaseGrid::SelectCell(ACol, ARow);
    if (!result) return false;
    showAboveBars();

    // The editor stays with the cell it was opened on.
    EditEnds();
    EditSettles();
    if (rowIndicator) {
        RepaintCell(0, Row());
        RepaintCell(0, ARow);
    }
    if (ARow != Row() && !HasState(csLoading) && ARow != FOldRowSel && OnRowChanged) {
        OnRowChanged(this, FOldRowSel, ARow);
        FOldRowSel = ARow;
    }
    if (FISelect) FISelect->CellSelected(ACol, ARow);
    const TGridRect sel = Selection();
    if (FActiveCellShow) {
        RepaintActiveHeaders(Col(), Row(), ACol, ARow);
        // A range's far corner had its headers marked too.
        if (sel.Left != Col() && sel.Top != Row()) RepaintActiveHeaders(sel.Left, sel.Top, sel.Left, sel.Top);
    }
    if (FActiveRowShow) {
        RepaintRow(Row());
        RepaintRow(ARow);
        if (sel.Top != Row()) RepaintRow(sel.Top);
    }
    // Custom borders and the selection frame are drawn along the selection's edges: the old ones go.
    if (OnGetCellBorder)
        for (int r = std::min(sel.Top, sel.Bottom); r <= std::max(sel.Top, sel.Bottom); ++r) RepaintRow(r);
    if (FSelectionRectangle) InvalidateGridRect(sel);
    FEditText = rc < TotalColCount() ? GetCellEx(rc, ARow) : std::string();
    FCellCache = FEditText;
    return true;
}

bool TZozIvorovOdor::SwitchEditingFor(int ACol, int ARow)
{
    const int rc = RealColIndex(ACol);
    const bool editing = (Options() & goEditing) != 0;
    // Only editing that the grid itself switched off comes back: a grid the application made without goEditing
    // stays so, whatever a cell would allow.
    if (!editing && !FEditDisable) return true;
    // The switch's own repaint request is covered by the painting after the move.
    auto setEditing = [this](bool on) {
        FEditChange = true;
        SetOptions(on ? Options() | goEditing : Options() & ~goEditing);
    };
    if (HasClickControl(rc, ARow)) {
        // A check box or button is clicked, not edited: the cell only keeps editing from being switched off.
        bool can = true;
        CanModifyCell(rc, ARow, can);
        if (!FEditDisable) FEditDisable = !can && (editing || FMouseActions->RangeSelectAndEdit());
        if (!editing && !(Options() & goRowSelect) && can) setEditing(true);
        return true;
    }
    bool can = editing || FEditDisable;
    CanModifyCell(rc, ARow, can);
    if (can && FMouseActions->DirectEdit()) {
        // An open editor keeps its kind until it is written back.
        if (!FEditMode) FEditControl = FDefaultEditor;
        if (HasNoEditor(rc, ARow)) can = false;
    }
    if (FMouseActions->EditOnDblClickOnly()) can = false;
    if (can) {
        FEditDisable = false;
        if (!editing) {
            if (!FEditing) SaveOldCellValue(ACol, ARow);
            if ((Options() & goRowSelect) && FMouseActions->RangeSelectAndEdit())
                SetOptions(Options() & ~goRowSelect);
            setEditing(true);
        }
        return true;
    }
    if (FEditMode) {
        // The edit is written back and validated while editing is still on, so that a refusal can reopen it.
        HideInplaceEdit();
        if (FEditing && FEditMode) return false;
    }
    if (!(Options() & goEditing)) return true;
    // Editing stays off until a cell that may be edited is current again.
    EditEnds();
    FEditDisable = true;
    setEditing(false);
    if (EditorMode()) HideEditor();
    return true;
}

void TZozIvorovOdor::UpdateEditMode()
{
    if (Col() >= 0 && Row() >= 0) SelectCell(Col(), Row());
}

void TZozIvorovOdor::SetCellChecker(TZozIvorovOdorCheck* value)
{
    if (FCellChecker == value) return;
    if (FCellChecker) FCellChecker->RemoveFreeNotification(this);
    FCellChecker = value;
    if (FCellChecker) FCellChecker->FreeNotification(this);
}

namespace {

struct TValidationState {
    std::string& NewCellText;
    bool& LastValidation;
    bool& GridModified;
    bool OldModified;
};

// What a validation leaves in the cell: the accepted value; after a refusal the handler's correction, or else the
// old text, with the grid's modified flag as it was before the edit. Answers Valid.
bool StoreValidated(bool valid, const std::string& v, const std::string& typed, const std::string& old,
                    TValidationState state, const std::function<void(const std::string&)>& store)
{
    state.NewCellText = v;
    if (valid) {
        store(v);
        return true;
    }
    state.LastValidation = false;
    store(v != typed ? v : old);
    state.GridModified = state.OldModified;
    return false;
}

}  // namespace

bool TZozIvorovOdor::ValidateCell(const std::string& NewValue)
{
    if (!FEditing || FValidating) return true;
    // A tip of an earlier refusal goes with the next value.
    if (FInvalidEntryHint && FInvalidEntryHint->Visible()) {
        FInvalidEntryHint->ReleaseHandle();
        FInvalidEntryHint->SetVisible(false);
    }
    EditSettles();
    bool valid = true;
    bool reopen = false;
    const int rc = RealColIndex(FOldCol);
    FNewCellText = NewValue;
    {
        const TFlagGuard validating(FValidating);
        if (NewValue != FOldCellText || FAlwaysValidate) {
            const bool changed = NewValue != FOldCellText;
            // The validation handler's own moves do not advance after an edit.
            const auto noAdvance = OptionForCall(FNavigation.get(), &TNavigation::AdvanceOnEnter,
                                                 &TNavigation::SetAdvanceOnEnter, false);
            std::string v = NewValue;
            if (FCellChecker && FCellChecker->AutoCorrect()) v = FCellChecker->Correct(rc, FOldRow, v);
            if (OnCellValidate) OnCellValidate(this, rc, FOldRow, v, valid);
            // Only an accepted change marks the grid and the row modified.
            if (valid && v != FOldCellText) {
                FGridModified = true;
                if (FixedCols() > 0 && FOldRow >= 0 && FOldRow < RowCount()) SetRowModified(FOldRow, true);
            }
            if (valid) UpdateColumnFooter(rc);
            if (FCellChecker && FCellChecker->AutoMarkError()) v = FCellChecker->MarkError(rc, FOldRow, v);
            // Old value first: an undo puts the old text back, into the base cell the edit writes.
            const TPoint written = BaseCell(rc, FOldRow);
            if (valid && UndoRedo()) UndoRedo()->RegisterChange(written.X, written.Y, FOldCellText, v);
            if (valid && changed) CellsChanged(TRect(rc, FOldRow, rc, FOldRow));
            reopen = !StoreValidated(valid, v, NewValue, FOldCellText,
                                     {FNewCellText, FLastValidation, FGridModified, FOldModifiedValue},
                                     [&](const std::string& t) { SetCellEx(rc, FOldRow, t); });
            FOldCellText = Cells(rc, FOldRow);
        }
    }
    if (reopen) {
        ReopenRefusedEdit();
        ShowInvalidEntryBalloon();
        return false;
    }
    SaveOldCellValue(Col(), Row());
    if (valid) HideFocusBorder();
    return valid;
}

bool TZozIvorovOdor::ValidateCellWide(const std::string& NewValue)
{
    if (!FEditing || FValidating) return true;
    EditSettles();
    bool valid = true;
    bool reopen = false;
    const int rc = RealColIndex(FOldCol);
    FNewCellText = NewValue;
    {
        const TFlagGuard validating(FValidating);
        const std::string old = FOldCellTextWide;
        if (NewValue != old || FAlwaysValidate) {
            const bool changed = NewValue != old;
            std::string v = NewValue;
            UpdateColumnFooter(rc);
            if (OnCellValidateWide) OnCellValidateWide(this, rc, FOldRow, v, valid);
            if (valid && v != old) {
                FGridModified = true;
                // Only a grid that shows modified rows marks them here.
                if (FShowModified->Enabled() && FixedCols() > 0 && FOldRow >= 0 && FOldRow < RowCount())
                    SetRowModified(FOldRow, true);
            }
            if (valid && changed) CellsChanged(TRect(rc, FOldRow, rc, FOldRow));
            reopen = !StoreValidated(valid, v, NewValue, old,
                                     {FNewCellText, FLastValidation, FGridModified, FOldModifiedValue},
                                     [&](const std::string& t) { SetWideCells(rc, FOldRow, t); });
        }
    }
    if (reopen) {
        ReopenRefusedEdit();
        return false;
    }
    SaveOldCellValue(Col(), Row());
    return valid;
}

void TZozIvorovOdor::ReopenRefusedEdit()
{
    TInplaceEdit* edit = InplaceEditor();
    const bool editOpen = edit && edit->Visible() && !FSpecialEditor;
    EditPends();
    if (FSpecialEditor || editOpen) {
        // The editor stays open on the edited cell and shows the refused (or corrected) text.
        if (editOpen) {
            const TFlagGuard quiet(FNoEditChange);
            edit->SetText(FNewCellText);
        }
        return;
    }
    // Back to the edited cell with the editor open on the refused (or corrected) text.
    if (Col() != FOldCol || Row() != FOldRow) {
        const TFlagGuard force(FForceSel);
        MoveColRow(FOldCol, FOldRow, true, true);
    }
    EditEnds();
    ShowInplaceEdit();
    EditPends();
    if (TVexInplaceEdit* shown = VexInplaceEdit(); shown && shown->Visible()) {
        const TFlagGuard quiet(FNoEditChange);
        shown->SetText(FNewCellText);
    }
}

// The invalid-entry balloon under the reopened editor, pointing at its text field; it goes with the next key or
// click.
void TZozIvorovOdor::ShowInvalidEntryBalloon()
{
    if (InvalidEntryTitle().empty() && InvalidEntryText().empty()) return;
    TWinControl* target = nullptr;
    if (FSpecialEditor && EditCtrl) target = EditCtrl;
    else if (TInplaceEdit* edit = InplaceEditor(); edit && edit->Visible()) target = edit;
    if (!target || !target->Visible()) return;
    auto* balloon = dynamic_cast<TBalloonWindow*>(FInvalidEntryHint);
    if (!balloon) {
        balloon = new TBalloonWindow(this);
        FInvalidEntryHint = balloon;
    }
    // A combo that is typed into points with its edit field, left of its button.
    TPoint at = target->ClientToScreen(TPoint(0, target->Height()));
    if (auto* combo = dynamic_cast<TZodComboBox*>(target); combo && combo->Style() != csDropDownList)
        at = combo->ClientToScreen(TPoint(2, combo->Height()));
    static constexpr int icons[] = {biNone, biInfo, biWarning, biError};
    balloon->ShowTipAt(TPoint(at.X, at.Y + 2), InvalidEntryTitle(), InvalidEntryText(), icons[InvalidEntryIcon()]);
}

std::string TZozIvorovOdor::InvalidEntryShown() const
{
    const auto* balloon = dynamic_cast<const TBalloonWindow*>(FInvalidEntryHint);
    if (!balloon || !balloon->Visible()) return "";
    return balloon->Title() + (balloon->Title().empty() || balloon->TipText().empty() ? "" : "\n") + balloon->TipText();
}
