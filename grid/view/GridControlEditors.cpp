#include "grid/view/GridControlEditors.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridEditorProtocol.h"

#include <functional>

using P = TGridEditorProtocol;

namespace {

// Return and Tab leave a form-control editor: its exit stores the value. Answers whether the key was taken.
bool LeaveFormControl(TWinControl* control, char32_t& Key, const std::function<void()>& exit,
                      const std::function<void(TZozIvorovOdor*)>& nextControl)
{
    auto* grid = dynamic_cast<TZozIvorovOdor*>(control->Parent());
    if (!grid || (Key != U'\r' && Key != U'\t')) return false;
    const bool tab = Key == U'\t';
    Key = 0;
    exit();
    if (tab && grid->Navigation()->AdvanceAuto()) {
        // Tab always advances here, whatever AdvanceOnEnter says.
        grid->MoveToNextEditCell(grid->Col(), grid->Row(), true, true, true, false, true);
        return true;
    }
    if (tab) {
        nextControl(grid);
        return true;
    }
    if (grid->CanFocus()) grid->SetFocus();
    return true;
}

}  // namespace

// ============================================================================ Fixed-cell editors

template <class TBase>
TFixedCellEditor<TBase>::TFixedCellEditor(TComponent* AOwner) : TBase(AOwner), FGrid(P::GridOf(AOwner))
{
    this->SetVisible(false);
}

template <class TBase>
bool TFixedCellEditor<TBase>::StopEdit()
{
    std::string text = this->Text();
    bool valid = true;
    if (FGrid->OnCellValidate) FGrid->OnCellValidate(FGrid, FCol, FRow, text, valid);
    if (!valid) {
        FGrid->SetCol(FGrid->DisplColIndex(FCol));
        FGrid->SetRow(FRow);
        if (this->CanFocus()) this->SetFocus();
        return false;
    }
    if (FGrid->OnEditingDone) FGrid->OnEditingDone(FGrid, FCol, FRow);
    FGrid->SetCellEx(FCol, FRow, text);
    this->SetVisible(false);
    return true;
}

template <class TBase>
void TFixedCellEditor<TBase>::DoExit()
{
    TBase::DoExit();
    StopEdit();
}

template <class TBase>
void TFixedCellEditor<TBase>::KeyPress(char32_t& Key)
{
    // Return does not end a fixed cell's edit: leaving the editor does.
    if (Key == U'\r') Key = 0;
    TBase::KeyPress(Key);
}

template class TFixedCellEditor<TCustomEdit>;
template class TFixedCellEditor<TCustomComboBox>;

// ============================================================================ Form-control editors

// Tab moves on to the next control of the cell whose control was edited, which need not be the current cell.
void TControlEdit::NextFormControl(TZozIvorovOdor* grid) { P::NextFormControl(grid); }

void TControlCombo::NextFormControl(TZozIvorovOdor* grid) { P::NextFormControl(grid); }

void TControlEdit::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY && (m.WParam == VK_RETURN || m.WParam == VK_TAB)) {
        m.Result = m.WParam == VK_TAB ? 1 : 0;
        return;
    }
    TMaskEdit::Dispatch(m);
}

void TControlEdit::KeyPress(char32_t& Key)
{
    if (!LeaveFormControl(this, Key, [this] { DoExit(); }, NextFormControl)) TMaskEdit::KeyPress(Key);
}

void TControlCombo::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY && m.WParam == VK_TAB) {
        m.Result = 1;
        return;
    }
    TZodComboBox::Dispatch(m);
}

void TControlCombo::KeyPress(char32_t& Key)
{
    if (!LeaveFormControl(this, Key, [this] { DoExit(); }, NextFormControl)) TZodComboBox::KeyPress(Key);
}
