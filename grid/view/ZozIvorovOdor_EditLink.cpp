// edCustom cells: the application's TEditLink edits them with a control of its own.
// Tests: tests/grid/view/EditLinkTest.cpp.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/EditLink.h"
#include "grid/view/EditorKinds.h"

void TZozIvorovOdor::SetEditLink(TEditLink* value)
{
    if (value == FEditLink) return;
    if (FEditLink) FEditLink->RemoveFreeNotification(this);
    FEditLink = value;
    if (FEditLink) FEditLink->FreeNotification(this);
}

TWinControl* TZozIvorovOdor::TEditorKinds::OpenLink(TZozIvorovOdor& g, const TEditorPlace& at)
{
    if (!g.FEditLink) {
        // No link, no editor: the cell is not in edit.
        g.EditorNotOpened();
        return nullptr;
    }
    g.FEditLink->Activate(&g, at.R, at.RealCol, at.Color, at.Font, at.Text);
    const char32_t c = g.FStartEditChar;
    g.FEditLink->SetFocus(true);
    TWinControl* control = g.FEditLink->GetEditControl();
    if (c != 0 && control) PostMessage(control->Handle(), WM_CHAR, c, 0);
    g.FStartEditChar = 0;
    return control;
}

void TZozIvorovOdor::TEditorKinds::CloseLink(TZozIvorovOdor& g, int ACol, int ARow)
{
    // With the drop-downs always shown the kind is asked again: the application may answer per cell.
    if (g.FControlLook->DropDownAlwaysVisible()) g.GetCellEditorKind(ACol, ARow, g.FEditControl);
    if (g.FEditLink) {
        g.SetCellFromEditor(ACol, ARow, g.FEditLink->GetEditorValue());
        if (g.FEditLink->EditStyle() != esPopup) g.FEditLink->SetVisible(false);
        g.FEditLink->RestoreWinProc();
    }
}
