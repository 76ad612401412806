#include "grid/base/HeaderDragButton.h"

THeaderDragButton::THeaderDragButton(TComponent* AOwner) : TPanel(AOwner)
{
    FVisible = false;
    SetParent(dynamic_cast<TWinControl*>(AOwner));
}

void THeaderDragButton::CreateParams(TCreateParams& params)
{
    TPanel::CreateParams(params);
    params.Style = WS_POPUP;
}
