#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>

void TZozIvorovOdor::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (ACol2 < ACol1) std::swap(ACol1, ACol2);
    if (ARow2 < ARow1) std::swap(ARow1, ARow2);
    ACol1 = std::max(0, ACol1);
    ARow1 = std::max(0, ARow1);
    ACol2 = std::min(ACol2, TotalColCount() - 1);
    ARow2 = std::min(ARow2, RowCount() - 1);
    if (ACol2 < ACol1 || ARow2 < ARow1) return;
    BeginUpdate();
    FreeCellPropertiesRange(ACol1, ARow1, ACol2, ARow2);
    for (int r = ARow1; r <= ARow2; ++r)
        for (int c = ACol1; c <= ACol2; ++c)
            if (!Cells(c, r).empty()) SetCells(c, r, "");
    EndUpdate();
    CellsChanged(TRect{ACol1, ARow1, ACol2, ARow2});
}

void TZozIvorovOdor::ClearRows(int RowIndex, int RCount)
{
    ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TZozIvorovOdor::ClearCols(int ColIndex, int CCount)
{
    ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TZozIvorovOdor::ClearNormalCells()
{
    ClearRect(FixedCols(), FixedRows(), ColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

void TZozIvorovOdor::Clear() { ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1); }
