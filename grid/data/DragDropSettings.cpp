#include "grid/data/DragDropSettings.h"

void TDragDropSettings::SetOleDropTarget(bool value)
{
    if (FOleDropTarget == value)
        return;
    FOleDropTarget = value;
    if (FGrid)
        FGrid->OleDropTargetChanged(value);
}

void TDragDropSettings::SetOleDropRTF(bool value)
{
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
    FOleAcceptFiles = other->FOleAcceptFiles;
    FOleAcceptText = other->FOleAcceptText;
    FOleAcceptURLs = other->FOleAcceptURLs;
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
