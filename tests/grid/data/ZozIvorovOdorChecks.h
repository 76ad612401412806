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
    return basegrid_checks::MergeInvariantHolds(grid);
}

}  // namespace zoz_checks
