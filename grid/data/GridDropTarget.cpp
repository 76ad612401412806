// The grid as a drop target of cells, text, links, files and columns, and as the source of drags it starts.
#include "grid/data/GridDropTarget.h"

#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/StdCtrls.h"

// ---- The grid's switches

void TZozIvorovOdor::OleDropRTFChanged(bool active) { EnableRTFDragDrop(active); }

void TZozIvorovOdor::OleDropTargetChanged(bool active)
{
    if (HasState(csDesigning)) return;
    (void)active;
}

void TZozIvorovOdor::OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList)
{
    if (FOleDragList && FOleDragList != AList) FOleDragList->RemoveFreeNotification(this);
    FOleDragCol = ACol;
    FOleDragIndex = AIndex;
    FOleDragList = AList;
    if (AList) AList->FreeNotification(this);
}
