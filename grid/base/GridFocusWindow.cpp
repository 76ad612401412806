/*
 * Creates the focus border with no size and its own colour, as a disabled top-most popup tool
 * window.
 */
#include "grid/base/GridFocusWindow.h"

TGridFocusWindow::TGridFocusWindow(TComponent* AOwner) : TCustomControl(AOwner)
{
    FWidth = 0;
    FHeight = 0;
    FColor = 0x0000FF;
    FParentColor = false;
}

void TGridFocusWindow::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_DISABLED;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}
