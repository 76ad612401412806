#pragma once
// Where a cell's check box lies: shared by the painter and the mouse, so a click hits what was drawn.
#include "grid/data/CellGraphic.h"
#include "platform/graphics/Graphics.h"

inline TRect CheckBoxRect(const TRect& cell, int size, TCellHAlign ha, TCellVAlign va)
{
    int left = cell.Left + 2;
    if (ha == haRight || ha == haAfterText) left = cell.Right - size - 2;
    else if (ha == haCenter || ha == haFull) left = (cell.Left + cell.Right - size) / 2;
    int top = (cell.Top + cell.Bottom - size) / 2;
    if (va == vaTop) top = cell.Top + 2;
    else if (va == vaBottom) top = cell.Bottom - size - 2;
    return TRect(left, top, left + size, top + size);
}
