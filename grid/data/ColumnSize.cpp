/*
 * Stores and copies column-size options; only SetStretch does more, refitting the stretched column
 * through the grid once the grid has a parent window.
 */
#include "grid/data/ColumnSize.h"

void TColumnSize::SetStretch(bool value)
{
    FStretch = value;
    if (FGrid && FGrid->HasParentWindow())
        FGrid->StretchColumn(FStretchColumn);
}

void TColumnSize::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TColumnSize*>(source);
    if (!other || other == this)
        return;
    FRows = other->FRows;
    FSave = other->FSave;
    FKey = other->FKey;
    FSection = other->FSection;
    // Copied directly, so an Assign never refits the column.
    FStretch = other->FStretch;
    FStretchColumn = other->FStretchColumn;
    FSynchWithGrid = other->FSynchWithGrid;
    FSynchNormalCellsOnly = other->FSynchNormalCellsOnly;
    FLocation = other->FLocation;
}
