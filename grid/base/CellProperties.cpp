/*
 * Creates and copies a cell's look and merge data, and resolves a covered cell to its base cell.
 * The constructor takes its word wrap from the owning grid and reports each new object to it. The
 * four setters defined here store the value and then ask the grid to repaint the cell this object
 * was created for. Without an owner grid, that repaint call does nothing.
 */
#include "grid/base/CellProperties.h"

TCellProperties::TCellProperties(TCellPropertiesOwner* AOwner, int ACol, int ARow)
    : FOwnerGrid(AOwner), FOwnerCol(ACol), FOwnerRow(ARow)
{
    // Without an owner the object keeps its default word wrap, and no grid is told about it.
    if (FOwnerGrid) {
        FWordWrap = FOwnerGrid->CellWordWrap();
        FOwnerGrid->CellPropertiesCreated();
    }
}

void TCellProperties::Assign(const TPersistent* Source)
{
    // A source of any other type goes to the base class, which raises; a null source also takes
    // that path.
    const auto* src = dynamic_cast<const TCellProperties*>(Source);
    if (!src) {
        TPersistent::Assign(Source);  // raises: another kind of object
        return;
    }
    FIsBaseCell = src->FIsBaseCell;
    FCellSpanX = src->FCellSpanX;
    FCellSpanY = src->FCellSpanY;
    // The owner column and row are copied too, so repaints from the copy go to the source's cell.
    FOwnerRow = src->FOwnerRow;
    FOwnerCol = src->FOwnerCol;
    FObject = src->FObject;
    FAlignment = src->FAlignment;
    FOwnAlignment = src->FOwnAlignment;
    FBorderColor = src->FBorderColor;
    FBorderWidth = src->FBorderWidth;
    FBrushColor = src->FBrushColor;
    // The gradient goes with the colour: a copied cell keeps its look.
    FBrushColorTo = src->FBrushColorTo;
    FGradientDirection = src->FGradientDirection;
    FBrushStyle = src->FBrushStyle;
    FFontColor = src->FFontColor;
    FFontStyle = src->FFontStyle;
    FFontName = src->FFontName;
    FFontSize = src->FFontSize;
    FReadOnly = src->FReadOnly;
    FEditor = src->FEditor;
    FVAlignment = src->FVAlignment;
    FWordWrap = src->FWordWrap;
    FNodeLevel = src->FNodeLevel;
    FControl = src->FControl;
}

TPoint TCellProperties::GetBaseCell(int ACol, int ARow) const
{
    // For a covered cell the spans hold offsets back to the base: the cell at (7, 5) with spans 2
    // and 1 resolves to (5, 4). Base cells and unmerged cells (spans -1) return the given
    // position.
    if (!FIsBaseCell && FCellSpanX != -1 && FCellSpanY != -1) return {ACol - FCellSpanX, ARow - FCellSpanY};
    return {ACol, ARow};
}

void TCellProperties::RepaintOwnerCell()
{
    if (FOwnerGrid) FOwnerGrid->RepaintCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetVAlignment(TVAlignment value)
{
    FVAlignment = value;
    RepaintOwnerCell();
}

void TCellProperties::SetWordWrap(bool value)
{
    FWordWrap = value;
    RepaintOwnerCell();
}

void TCellProperties::SetBrushColor(TColor value)
{
    FBrushColor = value;
    RepaintOwnerCell();
}

void TCellProperties::SetBrushColorTo(TColor value)
{
    FBrushColorTo = value;
    RepaintOwnerCell();
}
