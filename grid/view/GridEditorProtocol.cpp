#include "grid/view/GridEditorProtocol.h"

#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/FlagGuard.h"

TZozIvorovOdor* TGridEditorProtocol::GridOf(TComponent* owner)
{
    auto* grid = dynamic_cast<TZozIvorovOdor*>(owner);
    if (!grid) throw EInvalidOperation("Invalid class typecast");
    return grid;
}

bool TGridEditorProtocol::Commit(TZozIvorovOdor* grid, const std::string& value)
{
    {
        const TFlagGuard validating(grid->FValidating);
        grid->SetCurrentCell(value);
    }
    return grid->ValidateCell(value);
}

void TGridEditorProtocol::LeaveToGrid(TZozIvorovOdor* grid)
{
    grid->HideInplaceEdit();
    if (grid->CanFocus()) grid->SetFocus();
}

void TGridEditorProtocol::HideEditor(TZozIvorovOdor* grid) { grid->HideInplaceEdit(); }

void TGridEditorProtocol::HideKeepingCombo(TZozIvorovOdor* grid)
{
    TMouseActions* mouse = grid->MouseActions();
    const bool directClose = mouse->DirectComboClose();
    mouse->SetDirectComboClose(false);
    grid->HideInplaceEdit();
    mouse->SetDirectComboClose(directClose);
}

bool TGridEditorProtocol::TabOut(TZozIvorovOdor* grid, TShiftState Shift)
{
    if (grid->Options() & goTabs) {
        LeaveToGrid(grid);
        grid->TabToNextCell((Shift & ssShift) != 0);
        return true;
    }
    PostMessage(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
    return false;
}

void TGridEditorProtocol::Done(TZozIvorovOdor* grid, uint16_t Key, TShiftState Shift)
{
    grid->DoneInplaceEdit(Key, Shift);
    TNavigation* nav = grid->Navigation();
    if (Key == VK_RETURN && nav->AdvanceOnEnter() && nav->AdvanceAutoEdit()) grid->ShowInplaceEdit();
}

void TGridEditorProtocol::WantSpecialKey(TZozIvorovOdor* grid, TMessage& m, bool tabWithValidation)
{
    const auto key = static_cast<uint16_t>(m.WParam);
    const bool tab = tabWithValidation ? grid->EditorWantsTab() : (grid->Options() & goTabs) != 0;
    if (key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && tab)) m.Result = 1;
}

bool TGridEditorProtocol::WantsTab(TZozIvorovOdor* grid) { return grid->EditorWantsTab(); }

void TGridEditorProtocol::ReportChange(TZozIvorovOdor* grid, const std::string& text)
{
    if (!grid->FNoEditChange && grid->OnEditChange) grid->OnEditChange(grid, grid->Col(), grid->Row(), text);
}

void TGridEditorProtocol::KeyPressToGrid(TZozIvorovOdor* grid, TObject* editor, char32_t& Key)
{
    if (grid->OnKeyPress) grid->OnKeyPress(editor, Key);
}

std::string TGridEditorProtocol::CurrentCell(TZozIvorovOdor* grid) { return grid->GetCurrentCell(); }

std::string TGridEditorProtocol::NewCellText(TZozIvorovOdor* grid) { return grid->FNewCellText; }

std::string TGridEditorProtocol::OriginalCellValue(TZozIvorovOdor* grid) { return grid->OriginalCellValue(); }
