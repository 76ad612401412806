/*
 * Paints a TFrameShape as a one-pixel outline in PenColor, or, when it is at most one pixel high
 * or wide, as a solid fill in that colour.
 */
#include "app/FrameShape.h"

#include "platform/graphics/Graphics.h"

TFrameShape::TFrameShape(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TFrameShape::Paint()
{
    TCanvas* c = Canvas();
    // At that size a rectangle outline would hide nothing inside, so filling draws the line
    // directly.
    if (Height() <= 1 || Width() <= 1) {
        c->Brush()->SetColor(PenColor);
        c->FillRect(Rect(0, 0, Width(), Height()));
        return;
    }
    c->Pen()->SetColor(PenColor);
    c->Pen()->SetWidth(1);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, Width(), Height());
}

