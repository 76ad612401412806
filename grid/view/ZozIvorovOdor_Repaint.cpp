// Repaint requests: cells, rows, columns, the footer and the whole grid.
// Tests: tests/grid/view/ZozIvorovOdor_PaintTest.cpp.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"

// Repaint requests of the data side. While the update lock holds they are left to its end, which repaints the
// whole grid once.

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

void TZozIvorovOdor::Invalidate()
{
    // An editor change asks for a repaint its own painting already covers.
    if (FEditChange) {
        FEditChange = false;
        return;
    }
    TBaseGrid::Invalidate();
    if (!HasState(csLoading) && FFooterPanel && FFloatingFooter && FFloatingFooter->Visible())
        FFooterPanel->Invalidate();
}

void TZozIvorovOdor::CellsChanged(const TRect& R)
{
    if (HasState(csDestroying)) return;
    if (OnCellsChanged) OnCellsChanged(this, R);
    for (TGridChangeNotifier* n : FNotifierList) n->NotifyCellsChanged(R);
    if (!FDeferFooters) UpdateAllFooters();
}
