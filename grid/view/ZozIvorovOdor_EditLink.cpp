// edCustom cells: the application's TEditLink edits them with a control of its own.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/EditLink.h"

void TZozIvorovOdor::SetEditLink(TEditLink* value)
{
    if (value == FEditLink) return;
    if (FEditLink) FEditLink->RemoveFreeNotification(this);
    FEditLink = value;
    if (FEditLink) FEditLink->FreeNotification(this);
}

void TZozIvorovOdor::ShowLinkEditor(int ACol, const TRect& R, TColor Color, const TFont* Font)
{
    if (!FEditLink) {
        // No link, no editor: the cell is not in edit.
        FEditMode = FSpecialEditor = FEditActive = FEditing = false;
        return;
    }
    FEditMode = true;
    const std::string text = GetEditText(ACol, Row());
    FEditLink->Activate(this, R, RealColIndex(ACol), Color, Font, text);
    const char32_t c = FStartEditChar;
    FEditLink->SetFocus(true);
    FEditActive = true;
    TWinControl* control = FEditLink->GetEditControl();
    if (c != 0 && control) PostMessage(control->Handle(), WM_CHAR, c, 0);
    FStartEditChar = 0;
    EditCtrl = control;
}

void TZozIvorovOdor::HideLinkEditor(int ACol, int ARow)
{
    if (FEditLink) {
        SetCellFromEditor(ACol, ARow, FEditLink->GetEditorValue());
        if (FEditLink->EditStyle() != esPopup) FEditLink->SetVisible(false);
        FEditLink->RestoreWinProc();
    }
    FEditMode = false;
}
