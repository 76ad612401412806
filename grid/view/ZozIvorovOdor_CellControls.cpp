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
    for (int i = 0; i < FControlList->Count(); ++i) {
        const TControlItem* item = FControlList->GetControl(i);
        if (IsHiddenRow(item->Y()) || IsHiddenColumn(item->X())) {
            item->Control()->SetVisible(false);
            continue;
        }
        // One pixel over each side: the control covers the cell's grid lines.
        const TRect r = CellRect(DisplColIndex(item->X()), DisplRowIndex(item->Y()));
        item->Control()->SetBounds(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
    }
}
