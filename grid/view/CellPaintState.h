#pragma once
// The painter's working values for one cell, shared by the steps in ZozIvorovOdor_Paint.cpp and
// ZozIvorovOdor_CellGraphics.cpp.
#include "grid/base/DrawRoutines.h"
#include "grid/view/CellGeometry.h"
#include "grid/data/ZozIvorovOdor.h"

struct TCellPaintState {
    int ACol = 0, ARow = 0, RCol = 0;
    int SelRow = 0;  // the row the disjunct row selection knows this row by
    TGridDrawState State = 0;
    TRect R;
    TAlignment HA = taLeftJustify;
    TVAlignment VA = vtaTop;
    bool WW = false;
    TCellGradientDirection GD = GradientVertical;
    TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
    TColor SavedBrush = clNone, SavedFont = clNone;
    bool DrawnAsFixed = false;
    bool ShowFilterGlyph = false;
    TCellGraphic* Graphic = nullptr;
    int GraphicWidth = 0, GraphicHeight = 0;
    TCellHAlign GraphicHAlign = haLeft;
    TCellVAlign GraphicVAlign = vaTop;
    bool ShowText = true;
    int TextWidth = 0;
    int ScrollOffset = 0;    // the cell scroll bar's position: the text moves up by it
    int ScrollBarWidth = 0;  // the cell scroll bar's width at the cell's right, 0 without one
    // The content is laid out left to right and shown mirrored inside R (a right-to-left grid on screen; paper
    // keeps the left-to-right layout).
    bool Mirrored = false;
};

// Where a piece of the content laid out left to right shows in the cell.
inline TRect ShownInCell(const TCellPaintState& P, const TRect& r) { return MirroredInCell(r, P.R, P.Mirrored); }

// Button looks of DrawRoutines for the grid's editor and cell buttons: the tones of a flat grid whose background
// tone has a colour, else flat with FlatButton, else themed (which draws classic while no visual style is loaded).
inline int CellButtonLook(const TControlLook* look, bool flatGrid, const TColorTones& tones)
{
    if (flatGrid && tones.Background.BrushColor != clNone) return blTones;
    return look->FlatButton() ? blFlat : blThemed;
}
