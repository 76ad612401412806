/*
 * Builds and paints the floating header button as a bordered popup window. When the owner is a
 * grid, the grid paints its fixed cell at 0,0 as the button's face; otherwise the button is filled
 * with its Color. The caption then goes on top, as plain centred single-line text or through the
 * mark-up renderer.
 */
#include "grid/base/HeaderDragButton.h"

#include "grid/base/BaseGrid.h"
#include "grid/base/MarkupRender.h"

THeaderDragButton::THeaderDragButton(TComponent* AOwner)
    : TCustomControl(AOwner), FGrid(dynamic_cast<TBaseGrid*>(AOwner))
{
    FVisible = false;
    FColor = clBtnFace;
    SetParent(dynamic_cast<TWinControl*>(AOwner));
}

void THeaderDragButton::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
}

void THeaderDragButton::Paint()
{
    TCanvas* c = Canvas();
    const TRect r = ClientRect();
    // FGrid is null when the owner is not a TBaseGrid, because the dynamic_cast in the constructor
    // fails.
    if (FGrid) {
        FGrid->PaintCellExt(c, 0, 0, r, gdFixed);
    } else {
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    }
    c->Font()->Assign(Font());
    const std::string& caption = Caption();
    // A caption that holds any closing tag is taken as mark-up. Plain text is drawn with a clear
    // brush so the cell's face shows through, and the brush is set back to solid afterwards.
    if (caption.find("</") == std::string::npos) {
        c->Brush()->SetStyle(bsClear);
        TRect text = r;
        c->DrawText(caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        c->Brush()->SetStyle(bsSolid);
        return;
    }
    TMarkupRequest request;
    request.Text = caption;
    request.Bounds = r;
    request.Images = FImages;
    request.ShadowColor = clGray;
    request.AnchorColor = clBlue;
    DrawMarkup(c, request);
}
