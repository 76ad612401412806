// The controls placed in cells follow the cells they belong to when the grid scrolls or sizes.
#include "grid/data/ZozIvorovOdor.h"

void TZozIvorovOdor::CellControlsUpdate(bool Rebuild)
{
    if (Rebuild) {
        while (FControlList->Count() > 0) FControlList->RemoveControl(FControlList->Count() - 1);
        FNumCellControls = 0;
        for (int r = 0; r < RowCount(); ++r)
            for (int c = 0; c < TotalColCount(); ++c)
                if (TControl* control = CellControls(c, r)) {
                    FControlList->AddControl(c, RealRowIndex(r), control);
                    ++FNumCellControls;
                }
    }
    if (!HandleAllocated()) return;
    PlaceCellScrollBar();
    if (FControlList->Count() == 0) return;
    const int lastCol = LeftCol() + VisibleColCount(), lastRow = TopRow() + VisibleRowCount();
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        if (IsHiddenRow(item->Y()) || IsHiddenColumn(item->X())) {
            item->Control()->SetVisible(false);
            continue;
        }
        const int col = DisplColIndex(item->X()), row = DisplRowIndex(item->Y());
        const bool fixed = col < FixedCols() || row < FixedRows();
        if (fixed) continue;
        // Out of view, a cell's control hides; in view it covers the cell and its grid lines, one pixel over.
        if (col < LeftCol() || col > lastCol || row < TopRow() || row > lastRow) {
            item->Control()->SetVisible(false);
            continue;
        }
        const TRect r = CellRect(col, row);
        TControl* control = item->Control();
        control->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
        control->SetVisible(true);
        // A control that stays where it was still shows cells that scrolled under it: it paints again.
        control->Invalidate();
    }
}
