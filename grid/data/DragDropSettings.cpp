/*
 * These setters pass each change of a switch that affects dropping on to the owning grid. Assign
 * copies another settings object and routes those switches through the same setters, so the grid
 * hears of the changes. With no grid (null FGrid) the values are only stored.
 */
#include "grid/data/DragDropSettings.h"

void TDragDropSettings::SetOleDropTarget(bool value)
{
    // An unchanged value returns before the grid is told.
    if (FOleDropTarget == value)
        return;
    FOleDropTarget = value;
    if (FGrid)
        FGrid->OleDropTargetChanged(value);
}

// The three accept switches share this setter. Any one of them changing sends the same single
// notice, with no value.
void TDragDropSettings::SetAccept(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    if (FGrid)
        FGrid->OleAcceptChanged();
}

void TDragDropSettings::SetOleDropRTF(bool value)
{
    // There is no equality check here, so every call notifies the grid, even with the value it
    // already has.
    FOleDropRTF = value;
    if (FGrid)
        FGrid->OleDropRTFChanged(value);
}

void TDragDropSettings::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TDragDropSettings*>(source);
    if (!other || other == this)
        return;
    FShowCells = other->FShowCells;
    // These go through the setters, so a copy that changes accepted kinds notifies the grid once
    // per changed switch.
    SetOleAcceptFiles(other->FOleAcceptFiles);
    SetOleAcceptText(other->FOleAcceptText);
    SetOleAcceptURLs(other->FOleAcceptURLs);
    FOleAppendRows = other->FOleAppendRows;
    FOleColumnDragDrop = other->FOleColumnDragDrop;
    FOleColumnReorder = other->FOleColumnReorder;
    FOleColumnsOnly = other->FOleColumnsOnly;
    FOleCopyAlways = other->FOleCopyAlways;
    SetOleDropTarget(other->FOleDropTarget);
    FOleDropSource = other->FOleDropSource;
    FOleEntireRows = other->FOleEntireRows;
    FOleInsertRows = other->FOleInsertRows;
    FOleRemoveRows = other->FOleRemoveRows;
    SetOleDropRTF(other->FOleDropRTF);
}
