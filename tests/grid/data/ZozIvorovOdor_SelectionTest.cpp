// Disjunct row, column and cell selection, the selection queries and navigation of the big grid.
#include "grid/data/ZozIvorovOdor.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds an empty grid of five columns and ten rows for each test.
std::unique_ptr<TZozIvorovOdor> NewGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(5);
    grid->SetRowCount(10);
    return grid;
}

TEST(GridRowSelect, EventsFireForNewFlagsAndChangesOnly)
{
    auto grid = NewGrid();
    grid->MouseActions()->SetDisjunctRowSelect(true);
    std::vector<std::string> log;
    // Asked before a flag changes; refusing row 7 leaves its flag unset and skips the after-event.
    grid->OnRowDisjunctSelect = [&](TObject*, int r, bool v, bool& allow) {
        log.push_back("select " + std::to_string(r) + (v ? " on" : " off"));
        allow = r != 7;
    };
    // Told after each setting that was allowed, whether it changed anything or not.
    grid->OnRowDisjunctSelected = [&](TObject*, int r) { log.push_back("selected " + std::to_string(r)); };
    grid->SetRowSelect(4, false);  // beyond the flags: asked although nothing changes
    grid->SetRowSelect(2, true);
    grid->SetRowSelect(2, true);   // no change: not asked, still told
    grid->SetRowSelect(7, true);   // refused
    EXPECT_EQ(log, (std::vector<std::string>{"select 4 off", "selected 4", "select 2 on", "selected 2",
                                             "selected 2", "select 7 on"}));
    EXPECT_FALSE(grid->RowSelect(7));
    // Flagging fixed row 0 raises RowSelectCount to 2, for rows 0 and 2, while SelectedRowCount
    // lists only row 2.
    grid->SetRowSelect(0, true);
    EXPECT_EQ(grid->SelectedRowCount(), 1) << "a fixed row is flagged but not listed";
    EXPECT_EQ(grid->RowSelectCount(), 2);
}

TEST(GridRowSelect, PersistentSelectionFollowsRealRows)
{
    auto grid = NewGrid();
    grid->MouseActions()->SetDisjunctRowSelect(true);
    grid->MouseActions()->SetRowSelectPersistent(true);
    // With persistent selection, flags are kept by real row. Hiding row 2 puts display rows 2 and
    // up onto real rows one higher.
    grid->HideRow(2);
    grid->SelectRows(3, 1);  // display row 3 shows real row 4
    EXPECT_TRUE(grid->RowSelect(4));
    EXPECT_FALSE(grid->RowSelect(3));
    EXPECT_FALSE(grid->RowSelect(100000)) << "far beyond the grid it answers instead of raising";

    // Display rows 5 and 6 show real rows 6 and 7 while row 2 is hidden.
    grid->SetSelection(TGridRect{1, 5, 2, 6});
    grid->SelectionToRowSelect(true);
    EXPECT_FALSE(grid->RowSelect(4)) << "Force deselects the rows outside";
    EXPECT_TRUE(grid->RowSelect(6));
    EXPECT_TRUE(grid->RowSelect(7));
}

TEST(GridColSelect, FlagsCountsAndErrors)
{
    auto grid = NewGrid();
    // With five columns the valid indexes are 0 to 4, so 5 and -1 both raise.
    EXPECT_THROW(grid->ColSelect(5), EVexGridError);
    EXPECT_THROW(grid->SetColSelect(-1, true), EVexGridError);
    // A rectangle over columns 1 to 3 selects three columns without any disjunct flags.
    grid->SetSelection(TGridRect{1, 1, 3, 4});
    EXPECT_EQ(grid->ColSelectCount(), 3);
    EXPECT_EQ(grid->SelectedColCount(), 3);
    grid->MouseActions()->SetDisjunctColSelect(true);
    grid->SelectCols(1, 1);
    grid->SelectCols(3, 1);
    grid->UnSelectCols(1, 1);
    EXPECT_EQ(grid->ColSelectCount(), 1);
    // The highest flagged column is 3, so columns 0 to 3 make 4.
    EXPECT_EQ(grid->SelectedColCount(), 4) << "every column ever flagged, up to the highest";
    grid->ClearColSelect();
    EXPECT_EQ(grid->ColSelectCount(), 0);
}

TEST(GridSelection, CellsFromTheRectangleOrTheDisjunctList)
{
    auto grid = NewGrid();
    grid->SetCol(2);
    grid->SetRow(3);
    grid->FocusCell(2, 3);
    EXPECT_EQ(grid->SelectedCellsCount(), 1);
    EXPECT_EQ(grid->SelectedCell(0), (TPoint{2, 3}));
    grid->SetSelection(TGridRect{1, 1, 2, 3});
    // Columns 1 to 2 over rows 1 to 3 give 2 x 3 = 6 cells; listed column by column, entry 0 is
    // (1, 1) and entry 1 is (1, 2).
    EXPECT_EQ(grid->SelectedCellsCount(), 6);
    EXPECT_EQ(grid->SelectedCell(1), (TPoint{1, 2})) << "column by column";
    EXPECT_TRUE(grid->SelectedCells(2, 2));
    grid->MouseActions()->SetDisjunctCellSelect(true);
    EXPECT_FALSE(grid->SelectedCells(4, 8));
    // Cell (4, 8) lies outside the rectangle, so it can only be selected through the disjunct
    // list.
    grid->SetSelectedCells(4, 8, true);
    EXPECT_TRUE(grid->SelectedCells(4, 8));

    // A block in column 1 over rows 4 to 6; selecting its base cell alone covers all three rows.
    grid->MergeCells(1, 4, 1, 3);
    grid->MouseActions()->SetDisjunctRowSelect(false);
    grid->SetSelection(TGridRect{1, 4, 1, 4});
    EXPECT_EQ(grid->SelectedRowCount(), 3) << "a merged block counts all its rows";
}

TEST(GridNavigation, GotoSwapAndModifiedRows)
{
    auto grid = NewGrid();
    grid->GotoCell(3, 6);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 6);
    grid->SetCells(1, 1, "a");
    grid->SetColors(1, 1, clRed);
    grid->SetCells(2, 5, "b");
    // Cell (1, 1) holds "a" in red; the swap carries both text and colour to (2, 5).
    grid->SwapCells(TGridCoord{1, 1}, TGridCoord{2, 5});
    EXPECT_EQ(grid->Cells(1, 1), "b");
    EXPECT_EQ(grid->Cells(2, 5), "a");
    EXPECT_EQ(grid->Colors(2, 5), clRed) << "the properties change place with the text";
    EXPECT_EQ(grid->Colors(1, 1), clNone);

    grid->SetRowModified(2, true);
    grid->SetRowModified(4, true);
    // Clearing row 2's mark leaves only row 4 counted.
    grid->SetRowModified(2, false);
    EXPECT_EQ(grid->ModifiedRowCount(), 1);
    grid->ClearModifiedRows();
    EXPECT_EQ(grid->ModifiedRowCount(), 0);
}

}  // namespace
