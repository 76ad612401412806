#include "grid/data/ZozIvorovOdor.h"

// The painter walks display columns; the cells stay at their real columns.
void TZozIvorovOdor::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    TBaseGrid::DrawCellContent(ACanvas, RealColIndex(ACol), ARow, ARect, AState);
}
