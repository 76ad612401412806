#pragma once
// Checks shared by the big grid's tests: the hidden-row invariant beside the base grid's merge invariant, and a
// text picture of every real row for failure messages.
#include "grid/base/BaseGridChecks.h"
#include "grid/data/ZozIvorovOdor.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zoz_checks {

// One line per real row: "h" for a hidden row, then the texts of every column.
inline std::string RowsPicture(TZozIvorovOdor& grid)
{
    std::ostringstream out;
    for (int r = 0; r < grid.TotalRowCount(); ++r) {
        out << '\n' << (grid.IsHiddenRow(r) ? "h " : "  ") << r << ':';
        for (int c = 0; c < grid.TotalColCount(); ++c) out << ' ' << grid.AllGridCells(c, r);
    }
    return out.str();
}

// Node rows agree with the node count and their blocks: every node graphic (shown or hidden) is counted once,
// a node's sub-node count fits inside its span, and every shown row of an expanded node's block lies at least as
// deep as the node.
inline ::testing::AssertionResult NodeInvariantHolds(TZozIvorovOdor& grid)
{
    int nodes = 0;
    for (int r = 0; r < grid.TotalRowCount(); ++r) {
        const TStringList* hiddenCells = grid.HiddenRowCells(r);
        if (hiddenCells) {
            auto* props = hiddenCells->Count() > 0 ? dynamic_cast<TCellProperties*>(hiddenCells->Objects(0)) : nullptr;
            auto* g = props ? dynamic_cast<TCellGraphic*>(props->GraphicObject()) : nullptr;
            if (g && g->CellType() == ctNode) ++nodes;
        }
    }
    for (int d = 0; d < grid.RowCount(); ++d) {
        if (!grid.IsNode(d)) continue;
        ++nodes;
        const int span = grid.GetNodeSpan(d), level = grid.GetNodeLevel(d), sub = grid.GetSubNodeCount(d);
        if (level < 1 || sub < 0 || (span > 0 && sub > span - 1))
            return ::testing::AssertionFailure() << "node at " << d << ": span " << span << ", level " << level
                                                 << ", sub-nodes " << sub << RowsPicture(grid);
        if (grid.GetNodeState(d)) continue;
        const int real = grid.RealRowIndex(d);
        for (int k = 1; k < span && d + k < grid.RowCount(); ++k) {
            if (grid.RealRowIndex(d + k) != real + k) break;  // something inside is hidden: positions differ
            const int inner = grid.HasCellProperties(0, d + k) ? grid.GetCellProperties(0, d + k)->NodeLevel() : 0;
            if (inner < level)
                return ::testing::AssertionFailure() << "row " << d + k << " of the node at " << d << " has level "
                                                     << inner << " < " << level << RowsPicture(grid);
        }
    }
    if (nodes != grid.NumNodes())
        return ::testing::AssertionFailure() << nodes << " node rows but NumNodes " << grid.NumNodes()
                                             << RowsPicture(grid);
    return ::testing::AssertionSuccess();
}

// Every hidden-row item points at a real row, once, in ascending order; display and real indexes map back and
// forth; merged blocks stay inside the grid and resolve to their base cells.
inline ::testing::AssertionResult GridInvariantHolds(TZozIvorovOdor& grid)
{
    const std::vector<int> hidden = grid.HiddenRowIndexes();
    for (size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i] < 0 || hidden[i] >= grid.TotalRowCount())
            return ::testing::AssertionFailure() << "hidden row " << hidden[i] << " outside the grid"
                                                 << RowsPicture(grid);
        if (i > 0 && hidden[i] <= hidden[i - 1])
            return ::testing::AssertionFailure() << "hidden rows out of order at " << hidden[i] << RowsPicture(grid);
    }
    for (int d = 0; d < grid.RowCount(); ++d) {
        const int real = grid.RealRowIndex(d);
        if (grid.IsHiddenRow(real) || grid.DisplRowIndex(real) != d)
            return ::testing::AssertionFailure() << "display row " << d << " maps to " << real << RowsPicture(grid);
    }
    if (auto nodes = NodeInvariantHolds(grid); !nodes) return nodes;
    return basegrid_checks::MergeInvariantHolds(grid);
}

}  // namespace zoz_checks
