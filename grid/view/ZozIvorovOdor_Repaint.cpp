#include "grid/data/ZozIvorovOdor.h"

// Repaint requests of the data side. While an update bracket is open they are left to the bracket's end, which
// repaints the whole grid once.

void TZozIvorovOdor::BeginUpdate() { ++FUpdateCount; }

void TZozIvorovOdor::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) Invalidate();
}

void TZozIvorovOdor::RepaintRow(int ARow)
{
    if (FUpdateCount == 0) InvalidateRow(ARow);
}

void TZozIvorovOdor::RepaintCol(int ACol)
{
    if (FUpdateCount == 0) InvalidateCol(ACol);
}

void TZozIvorovOdor::RepaintCell(int ACol, int ARow)
{
    if (FUpdateCount == 0) TBaseGrid::RepaintCell(ACol, ARow);
}

void TZozIvorovOdor::RepaintGrid()
{
    if (FUpdateCount == 0) Invalidate();
}

void TZozIvorovOdor::CellsChanged(const TRect& R)
{
    if (HasState(csDestroying)) return;
    if (OnCellsChanged) OnCellsChanged(this, R);
    for (TGridChangeNotifier* n : FNotifierList) n->NotifyCellsChanged(R);
    UpdateAllFooters();
}
