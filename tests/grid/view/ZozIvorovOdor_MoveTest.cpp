// Moved columns and rows take what belongs to them along: the sort column and sort indexes are renumbered,
// hidden rows' texts and hidden columns' widths travel, the current column follows, and a row move reports
// once. Also a column dragged by its header with real mouse events.
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/Forms.h"

#include <vector>

namespace {

using namespace TestHarness;

class GridMoveTest : public ColumnGridForm {};

TEST_F(GridMoveTest, TheSortColumnAndSortIndexesAreRenumbered)
{
    const struct {
        int from, to, sortColumn, expected;
    } cases[] = {
        {1, 3, 3, 2}, {1, 3, 1, 3}, {1, 3, 0, 0}, {4, 2, 2, 3}, {4, 2, 4, 2}, {4, 2, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", sorted by " +
                     std::to_string(c.sortColumn));
        Grid->SortSettings()->SetColumn(c.sortColumn);
        Grid->MoveColumn(c.from, c.to);
        EXPECT_EQ(Grid->SortSettings()->Column(), c.expected);
        Grid->MoveColumn(c.to, c.from);
    }
    // Indexes keep their direction.
    Grid->SortSettings()->SetIndexShow(true);
    Grid->SortIndexes()->AddIndex(1, false);
    Grid->SortIndexes()->AddIndex(6, true);
    Grid->MoveColumn(1, 3);
    EXPECT_EQ(Grid->SortIndexes()->GetSortColumns(0), 3);
    EXPECT_FALSE(Grid->SortIndexes()->GetSortDirections(0));
    EXPECT_EQ(Grid->SortIndexes()->GetSortColumns(1), 6);
    EXPECT_TRUE(Grid->SortIndexes()->GetSortDirections(1));
}

TEST_F(GridMoveTest, TheCurrentColumnAndHiddenRowsTextsFollow)
{
    Grid->SetCol(2);
    Grid->SetRow(8);
    Grid->HideRow(5);
    Grid->MoveColumn(4, 2);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Cells(1, 8), "Object 9") << "row 5 is hidden";
    EXPECT_EQ(Grid->Cells(2, 8), "ReadOnly");
    Grid->UnHideRow(5);
    EXPECT_EQ(Grid->Cells(2, 5), "ReadOnly") << "the hidden row's access text moved with its column";
    EXPECT_EQ(Grid->Cells(3, 5), "N");
    EXPECT_EQ(Grid->Cells(1, 5), "Object 5");
}

TEST_F(GridMoveTest, HiddenColumnsKeepTheirWidthsWhenTheirNeighboursMove)
{
    Grid->SetColWidths(6, 77);
    Grid->SetColWidths(7, 33);
    Grid->HideColumn(6);
    // Display column 6 is real column 7 now; it goes to display column 2.
    Grid->MoveColumn(6, 2);
    EXPECT_EQ(Grid->ColWidths(2), 33);
    EXPECT_EQ(Grid->Columns()->Items(2)->Header(), "Max") << "the item of the real column moved";
    EXPECT_EQ(Grid->Columns()->Items(7)->Header(), "Min");
    Grid->UnHideColumn(7);
    EXPECT_EQ(Grid->AllColWidths(7), 77) << "the hidden column's width went with it";
    EXPECT_EQ(Grid->Cells(7, 3), "") << "real column 6, now 7, has no texts";
}

TEST_F(GridMoveTest, ARowMoveReportsOnceWithTheShownIndexes)
{
    std::vector<TPoint> moves;
    Grid->OnRowMoved = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
    Grid->MoveRow(3, 6);
    EXPECT_EQ(moves, std::vector<TPoint>{TPoint(3, 6)});
    EXPECT_EQ(Grid->Cells(1, 6), "Object 3");
}

TEST_F(GridMoveTest, AColumnDraggedByItsHeaderMovesWithItsItem)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    const TPoint from = Centre(5, 0), to = Centre(2, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X - 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    Picture("column_dragged");
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(2, 0), "Unit");
    EXPECT_EQ(Grid->Columns()->Items(2)->Header(), "Unit");
    EXPECT_EQ(Grid->Cells(3, 1), "N") << "the active column is one place to the right";
    Picture("column_moved");
}

TEST_F(GridMoveTest, AClickOnAMovableHeaderStillSorts)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->SortSettings()->SetShow(true);
    ClickCell(1, 0);
    EXPECT_EQ(Grid->SortSettings()->Column(), 1);
    EXPECT_EQ(Grid->Cells(1, 2), "Object 10") << "sorted as text";
}

TEST_F(GridMoveTest, RefusedDragsAndDropsMoveNothing)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    const TPoint from = Centre(5, 0), to = Centre(2, 0);
    auto drag = [&] {
        MouseDown(Grid, mbLeft, from.X, from.Y);
        MouseMove(Grid, from.X - 20, from.Y, ssLeft);
        MouseMove(Grid, to.X, to.Y, ssLeft);
    };
    std::vector<int> asked;
    Grid->OnColumnMove = [&](TObject*, int col, bool& allow) {
        asked.push_back(col);
        allow = false;
    };
    drag();
    EXPECT_EQ(Grid->GridState(), gsNormal) << "the drag ends at once";
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(asked.front(), 5);
    EXPECT_EQ(Grid->Cells(5, 0), "Unit");

    // A drop where OnColumnMoving refuses: the cursor says no, and the release moves nothing.
    Grid->OnColumnMove = nullptr;
    std::vector<int> targets;
    Grid->OnColumnMoving = [&](TObject*, int col, bool& allow) {
        targets.push_back(col);
        allow = col != 2;
    };
    drag();
    EXPECT_EQ(Screen->Cursor(), crNoDrop);
    EXPECT_EQ(targets.back(), 2);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(Grid->Cells(5, 0), "Unit");
    EXPECT_EQ(Grid->Cells(2, 0), "Active");

    // Allowed elsewhere: the drop at column 3 moves the column there.
    const TPoint ok = Centre(3, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, ok.X, ok.Y, ssLeft);
    EXPECT_EQ(Screen->Cursor(), crDrag);
    MouseUp(Grid, mbLeft, ok.X, ok.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(3, 0), "Unit");
}

}  // namespace
