/*
 * Builds a hidden popup panel whose window region is a seven-point arrow polygon, so only the
 * arrow shape ever shows. The direction is fixed at construction. The outline is taken and applied
 * as the window region once the window exists. Painting fills the whole client area, and the
 * region clips that fill to the arrow.
 */
#include "grid/base/ArrowWindow.h"

TArrowWindow::TArrowWindow(TComponent* AOwner, TArrowDirection direction) : TPanel(AOwner), Dir(direction)
{
    FColor = 0x00FF00;
    FParentColor = false;
    FVisible = false;
    SetParent(dynamic_cast<TWinControl*>(AOwner));
}

std::array<TPoint, 7> TArrowWindow::OutlineOf(TArrowDirection direction)
{
    switch (direction) {
    case arrUp: return {{{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}}};
    case arrDown: return {{{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}}};
    case arrLeft: return {{{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}}};
    case arrRight: return {{{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}}};
    }
    // A value outside the four directions gets an all-zero outline.
    return {};
}

void TArrowWindow::CreateParams(TCreateParams& params)
{
    TPanel::CreateParams(params);
    params.Style = WS_POPUP;
}

void TArrowWindow::CreateWnd()
{
    TPanel::CreateWnd();
    Arrow = OutlineOf(Dir);
    // WINDING fills every point inside the polygon.
    const TRegion region = CreatePolygonRgn(Arrow.data(), static_cast<int>(Arrow.size()), WINDING);
    SetWindowRgn(this, &region, true);
}

void TArrowWindow::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(FColor);
    c->Pen()->SetColor(FColor);
    c->Rectangle(ClientRect());
}
