// Footer rows, a vertical merge, a user's node, a hidden row and a hidden column in one grid, through a sort, a new
// row, grouping and ungrouping: every row keeps its own cells, and the footer rows stay last as they were.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace named_cells;
using namespace zoz_checks;

TEST(GridTogether, FooterRowsMergesAndNodesKeepTheirCellsThroughSortNewRowAndGrouping)
{
    for (const TFooters& f : FooterCases()) {
        SCOPED_TRACE(f.Name);
        [&f] {
            auto grid = FooterGrid(f);
            grid->MergeCells(1, 1, 1, 2);  // rows "1" and "2" under one block in column 1
            grid->AddNode(4, 2);           // the user's node over rows "4" and "5"
            grid->Sort(3, sdDescending);
            ASSERT_TRUE(GridInvariantHolds(*grid)) << RowsPicture(*grid);
            grid->AddRow();
            grid->Group(3);
            ASSERT_TRUE(GridInvariantHolds(*grid)) << RowsPicture(*grid);
            grid->UnGroup();
            ASSERT_TRUE(GridInvariantHolds(*grid)) << RowsPicture(*grid);

            // Header first, the footer rows last and untouched; between them the data rows in any order, each with
            // its own cells, and the one new empty row.
            std::vector<std::string> lines = Lines(*grid);
            const std::vector<std::string> whole = FooterGridLines(f, {});
            ASSERT_EQ(lines.size(), whole.size() + DataLines().size() + 1) << RowsPicture(*grid);
            EXPECT_EQ(lines.front(), whole.front());
            EXPECT_TRUE(std::equal(whole.begin() + 1, whole.end(), lines.end() - f.Rows)) << RowsPicture(*grid);
            std::vector<std::string> body(lines.begin() + 1, lines.end() - f.Rows);
            std::vector<std::string> expected = DataLines();
            expected.push_back(std::string(FooterGridCols - 1, '|'));
            std::sort(body.begin(), body.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(body, expected);

            // What shows is each row's own text: no block left over rows that a sort took apart.
            for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) {
                const std::string own = grid->Cells(0, r);
                const std::string name = own.substr(0, own.find('.'));
                if (name.empty()) continue;
                EXPECT_EQ(grid->GetCellEx(1, r), name + ".1") << "row " << r;
            }
        }();
    }
}

}  // namespace
