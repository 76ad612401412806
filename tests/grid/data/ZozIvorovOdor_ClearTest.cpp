// Clearing, trimming, merging runs, selection queries and removal by selection of the big grid.
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds a grid with no owner, so the returned pointer alone owns it; the test application is set
// up first, and the default size is 4 columns by 8 rows.
std::unique_ptr<TZozIvorovOdor> NewGrid(int cols = 4, int rows = 8)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

// Makes SearchIncremental public so a test can type a search character; the base constructors are
// inherited unchanged.
class TSearchGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::SearchIncremental;
    using TZozIvorovOdor::TZozIvorovOdor;
};

// Reads column col over RowCount rows, row 0 included, so after rows are removed or hidden the
// vector shrinks with the grid.
std::vector<std::string> Column(TZozIvorovOdor& grid, int col)
{
    std::vector<std::string> texts;
    for (int r = 0; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(col, r));
    return texts;
}

// Nodes live in the cells: clearing the cells takes them along, shows the rows contracted nodes hid, and
// leaves no node count, hidden row or typed search behind.
TEST(GridClear, ClearingTakesTheNodesAlong)
{
    // Each case pairs a clearing call with its fixed-column count; only the case with one fixed
    // column checks the search text at the end.
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> clear;
        int fixedCols;
    } cases[] = {
        {"Clear", [](TZozIvorovOdor& g) { g.Clear(); }, 1},
        {"ClearAll", [](TZozIvorovOdor& g) { g.ClearAll(); }, 1},
        {"ClearNormalCells without fixed columns", [](TZozIvorovOdor& g) { g.ClearNormalCells(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHarness::EnsureApplication();
        TSearchGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(8);
        grid.SetFixedCols(c.fixedCols);
        for (int r = 1; r < 8; ++r) grid.SetCells(1, r, "r" + std::to_string(r));
        // Two nodes of three rows each, at rows 1 and 4; contracting the first hides two rows.
        grid.AddNode(1, 3);
        grid.AddNode(4, 3);
        grid.ContractNode(1);
        grid.Navigation()->SetAutoGotoIncremental(true);
        // Leaves typed search text behind, which the clear must empty.
        grid.SearchIncremental(U'r');
        // Contracting hid two rows, so 8 rows show as 6; asserting this first makes sure the setup
        // took effect before clearing.
        ASSERT_EQ(grid.RowCount(), 6);
        c.clear(grid);
        EXPECT_EQ(grid.NumNodes(), 0);
        EXPECT_EQ(grid.NumHiddenRows(), 0);
        // Clearing shows the hidden rows again, so all 8 rows count once more.
        EXPECT_EQ(grid.RowCount(), 8);
        EXPECT_TRUE(zoz_checks::GridInvariantHolds(grid));
        for (int r = 1; r < 8; ++r) EXPECT_EQ(grid.Cells(1, r), "") << r;
        if (c.fixedCols == 1) EXPECT_EQ(grid.IncrSearchText(), "");
    }
}

TEST(GridClear, TextOnlyKeepsPropertiesAndAnInvertedRectangleClearsNothing)
{
    auto grid = NewGrid();
    grid->SetCells(1, 1, "a");
    grid->SetColors(1, 1, clRed);
    grid->AddCheckBox(2, 1, true, false);
    // Left and top lie past right and bottom, so the rectangle is inverted and no cell changes.
    grid->ClearRect(2, 2, 1, 1);
    EXPECT_EQ(grid->Cells(1, 1), "a");
    // With ClearTextOnly set, the text goes but the colour and the check box stay.
    grid->SetClearTextOnly(true);
    grid->ClearRect(1, 1, 2, 1);
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Colors(1, 1), clRed);
    EXPECT_TRUE(grid->HasCheckBox(2, 1));
    // With it unset, the same clear also removes the colour and the check box.
    grid->SetClearTextOnly(false);
    grid->ClearRect(1, 1, 2, 1);
    EXPECT_EQ(grid->Colors(1, 1), clNone);
    EXPECT_FALSE(grid->HasCheckBox(2, 1));

    grid->SetCells(1, 3, "h");
    grid->HideRow(3);
    grid->ClearAll();
    // Rows are unhidden only after ClearAll, so the check reads the row that was hidden while it
    // ran.
    grid->UnHideRowsAll();
    EXPECT_EQ(grid->Cells(1, 3), "") << "ClearAll empties hidden rows too";
}

TEST(GridClear, MergeColumnCellsMergesRunsOfEqualTexts)
{
    const struct { const char* name; std::vector<std::string> texts; std::vector<int> spans; } cases[] = {
        {"two runs", {"A", "A", "B", "B", "B"}, {1, 0, 2, 1, 0}},
        {"no neighbours equal", {"A", "B", "A", "C", "D"}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = NewGrid(3, 6);
        for (int i = 0; i < 5; ++i) grid->SetCells(1, i + 1, c.texts[i]);
        grid->MergeColumnCells(1, true);
        for (int i = 0; i < 5; ++i) {
            const bool base = grid->IsBaseCell(1, i + 1);
            // Only base cells compare spans; for a non-base cell both sides become -1, so its
            // table entry is not used. For example, B, B, B at rows 3 to 5 gives base row 3 a span
            // of 2.
            EXPECT_EQ(base ? grid->CellSpan(1, i + 1).Y : -1, base ? c.spans[i] : -1) << "row " << i + 1;
        }
        EXPECT_TRUE(zoz_checks::GridInvariantHolds(*grid));
        grid->SplitColumnCells(1);
        EXPECT_FALSE(grid->IsMergedCell(1, 1));
    }
}

TEST(GridClear, MergeColsTrimsAndRemovesTheSecondColumn)
{
    auto grid = NewGrid();
    grid->SetCells(1, 1, "ab");
    grid->SetCells(2, 2, "x");
    grid->SetCells(3, 1, "last");
    // In row 1 the second cell is empty and in row 2 the first is, so the separator is trimmed and
    // neither text gets a space. Column 2 goes, so ColCount drops from 4 to 3 and "last" moves
    // from column 3 to column 2.
    grid->MergeCols(1, 2, " ");
    EXPECT_EQ(grid->Cells(1, 1), "ab");
    EXPECT_EQ(grid->Cells(1, 2), "x");
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->Cells(2, 1), "last");
}

TEST(GridClear, SelectedTextAndIsSelected)
{
    auto grid = NewGrid();
    // Each cell holds its column digit, then its row digit; for example, cell (1, 2) holds "12".
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 4; ++c) grid->SetCells(c, r, std::to_string(c) + std::to_string(r));
    grid->SetSelection(TGridRect{1, 2, 2, 3});
    // Columns are joined by tabs and rows by CR LF, with no break after the last row.
    EXPECT_EQ(grid->SelectedText(), "12\t22\r\n13\t23");
    grid->SetCells(2, 3, "{\\rtf1\\ansi {\\b bold} text}");
    EXPECT_EQ(grid->SelectedText(), "12\t22\r\n13\tbold text") << "rich text as the reader sees it";
    grid->SetCells(2, 3, "23");
    EXPECT_TRUE(grid->IsSelected(2, 3));
    EXPECT_FALSE(grid->IsSelected(0, 2)) << "a fixed cell is never selected";
    // With disjunct rows chosen, the text covers only rows 2, 5 and 7, still across columns 1 and
    // 2.
    grid->MouseActions()->SetDisjunctRowSelect(true);
    for (const int r : {2, 5, 7}) grid->SetRowSelect(r, true);
    EXPECT_EQ(grid->SelectedText(), "12\t22\r\n15\t25\r\n17\t27");
    EXPECT_TRUE(grid->IsSelected(3, 5));
    EXPECT_FALSE(grid->IsSelected(3, 4));

    int c = -1, r = -1;
    grid->SetCells(3, 6, "12");
    EXPECT_TRUE(grid->IsCell("12", c, r));
    // "12" is also at (3, 6), but row 2 is searched first.
    EXPECT_EQ((TPoint{c, r}), (TPoint{1, 2})) << "the first in row order";
    EXPECT_FALSE(grid->IsCell("none", c, r));
    // A failed search leaves c and r as they were.
    EXPECT_EQ((TPoint{c, r}), (TPoint{1, 2}));
}

TEST(GridRemoveBySelection, DisjunctRowsGoFromTheBottomUp)
{
    auto grid = NewGrid(3, 8);
    for (int r = 0; r < 8; ++r) grid->SetCells(1, r, "r" + std::to_string(r));
    grid->MouseActions()->SetDisjunctRowSelect(true);
    // Rows 2, 5 and 6 go; if rows were removed from the top down, the indices below would shift.
    for (const int r : {2, 5, 6}) grid->SetRowSelect(r, true);
    grid->RemoveSelectedRows();
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"r0", "r1", "r3", "r4", "r7"}));
    EXPECT_EQ(grid->RowSelectCount(), 0);

    // After the removal, row 2 holds "r3"; hiding the other rows leaves fixed row 0 and row 2 in
    // view.
    grid->SetRowSelect(2, true);
    grid->HideUnSelectedRows();
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"r0", "r3"}));
    EXPECT_TRUE(zoz_checks::GridInvariantHolds(*grid));
}

TEST(GridRemoveBySelection, SwapColumnsMovesWidthsAndTheSortColumn)
{
    auto grid = NewGrid();
    grid->SetCells(1, 1, "a");
    grid->SetColors(1, 1, clRed);
    grid->SetCells(3, 1, "c");
    grid->SetColWidths(1, 30);
    grid->SortSettings()->SetColumn(1);
    // The text, the colour, the width of 30 and the sort column all move from column 1 to column
    // 3.
    grid->SwapColumns(1, 3);
    EXPECT_EQ(grid->Cells(3, 1), "a");
    EXPECT_EQ(grid->Colors(3, 1), clRed);
    EXPECT_EQ(grid->Cells(1, 1), "c");
    EXPECT_EQ(grid->ColWidths(3), 30);
    EXPECT_EQ(grid->SortSettings()->Column(), 3);
}

}  // namespace
