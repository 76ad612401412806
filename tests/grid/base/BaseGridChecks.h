#pragma once
// Checks shared by the base grid's tests: the merge invariant, and a text picture of cells and spans for failure
// messages.
#include "grid/base/BaseGrid.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace basegrid_checks {

inline const TCellProperties* Props(const TBaseGrid& grid, int col, int row)
{
    return grid.HasCellProperties(col, row) ? static_cast<const TCellProperties*>(grid.GetGridObject(col, row))
                                            : nullptr;
}

// One line per row; per cell "." without properties, "-" unmerged, "Bxy" a base cell with its spans, "c" covered.
inline std::string GridPicture(const TBaseGrid& grid)
{
    std::ostringstream out;
    for (int r = 0; r < grid.RowCount(); ++r) {
        out << '\n';
        for (int c = 0; c < grid.TotalColCount(); ++c) {
            const TCellProperties* p = Props(grid, c, r);
            if (!p)
                out << "  . ";
            else if (p->CellSpanX() == -1 && p->CellSpanY() == -1)
                out << (p->IsBaseCell() ? "  - " : "  ! ");
            else if (p->IsBaseCell())
                out << " B" << p->CellSpanX() << p->CellSpanY();
            else
                out << " c" << p->CellSpanX() << p->CellSpanY();
        }
    }
    return out.str();
}

// No two blocks overlap; every covered cell resolves to a base cell whose block covers it and whose cells all point
// back to it; the merge count is the number of blocks larger than one cell.
inline ::testing::AssertionResult MergeInvariantHolds(const TBaseGrid& grid)
{
    auto fail = [&](const std::string& what, int c, int r) {
        return ::testing::AssertionFailure() << what << " at (" << c << ", " << r << ")" << GridPicture(grid);
    };
    int blocks = 0;
    for (int c = 0; c < grid.TotalColCount(); ++c) {
        for (int r = 0; r < grid.RowCount(); ++r) {
            const TCellProperties* p = Props(grid, c, r);
            if (!p) continue;
            const int sx = p->CellSpanX(), sy = p->CellSpanY();
            if (sx == -1 && sy == -1) {
                if (!p->IsBaseCell()) return fail("unmerged cell marked as covered", c, r);
                continue;
            }
            if (sx < 0 || sy < 0) return fail("half-set spans", c, r);
            if (p->IsBaseCell()) {
                if (sx > 0 || sy > 0) ++blocks;
                for (int i = c; i <= c + sx; ++i) {
                    for (int j = r; j <= r + sy; ++j) {
                        if (i == c && j == r) continue;
                        const TCellProperties* q = Props(grid, i, j);
                        if (!q || q->IsBaseCell() || q->CellSpanX() != i - c || q->CellSpanY() != j - r)
                            return fail("block cell not pointing back to its base", i, j);
                    }
                }
            } else {
                if (sx == 0 && sy == 0) return fail("covered cell with no offset", c, r);
                const TCellProperties* b = Props(grid, c - sx, r - sy);
                if (!b || !b->IsBaseCell() || b->CellSpanX() < sx || b->CellSpanY() < sy)
                    return fail("covered cell whose base does not cover it", c, r);
                const TPoint base = grid.BaseCell(c, r);
                if (base.X != c - sx || base.Y != r - sy) return fail("BaseCell disagrees with the offsets", c, r);
            }
        }
    }
    if (blocks != grid.MergeCount())
        return ::testing::AssertionFailure()
               << "merge count " << grid.MergeCount() << " for " << blocks << " blocks" << GridPicture(grid);
    return ::testing::AssertionSuccess();
}

}  // namespace basegrid_checks
