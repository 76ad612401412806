#include "grid/data/ZozIvorovOdor.h"

int TZozIvorovOdor::AllColWidths(int ACol) const
{
    if (ACol < 0 || ACol >= TotalColCount()) return DefaultColWidth();
    if (IsHiddenColumn(ACol)) return ACol < MaxHideableColumns ? FAllColWidths[ACol] : DefaultColWidth();
    return ColWidths(DisplColOf(ACol, FVisibleCol, FNumHidden));
}

void TZozIvorovOdor::SetAllColWidths(int ACol, int AWidth)
{
    if (ACol < 0 || ACol >= TotalColCount()) return;
    if (IsHiddenColumn(ACol)) {
        if (ACol < MaxHideableColumns) FAllColWidths[ACol] = static_cast<int16_t>(AWidth);
        return;
    }
    SetColWidths(DisplColOf(ACol, FVisibleCol, FNumHidden), AWidth);
}
