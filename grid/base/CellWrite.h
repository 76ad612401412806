#pragma once
// How a pasted, dropped or undone text goes into a cell of a merged block, and what that cell held.
#include "grid/base/BaseGrid.h"

#include <string>

// Into the cell itself (a real column): a cell a merged block covers keeps its own text, which the block does not
// show and a split shows again; any other cell through SetCellEx. Code that writes a covered cell through
// SetCellEx writes its base cell, and registers its undo there.
inline void SetOwnCellText(TBaseGrid& grid, int ACol, int ARow, const std::string& Value)
{
    if (grid.IsMergedNonBaseCell(ACol, ARow)) grid.SetGridCell(ACol, ARow, Value);
    else grid.SetCellEx(ACol, ARow, Value);
}

// The text SetOwnCellText replaces: a covered cell's own, any other cell's through GetCellEx.
inline std::string OwnCellText(TBaseGrid& grid, int ACol, int ARow)
{
    return grid.IsMergedNonBaseCell(ACol, ARow) ? grid.GetGridCell(ACol, ARow) : grid.GetCellEx(ACol, ARow);
}
