// Moving rows and columns with their cell controls, scrolling a cell into view, hit tests, used cells and the
// save range of the big grid.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds a grid with no parent and writes "r<row>" into column 1 of every row, fixed rows
// included, so each row's text names the row it started as; EnsureApplication runs first because
// the grid is a UI control.
std::unique_ptr<TZozIvorovOdor> NewGrid(int cols = 4, int rows = 10)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    for (int r = 0; r < rows; ++r) grid->SetCells(1, r, "r" + std::to_string(r));
    return grid;
}

// Reads one column's texts top to bottom over all RowCount rows, giving the row order after a
// move, e.g. {"r0", "r1", ...} before any move.
std::vector<std::string> Column(TZozIvorovOdor& grid, int col)
{
    std::vector<std::string> texts;
    for (int r = 0; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(col, r));
    return texts;
}

TEST(GridMove, MoveRowsMeasuresTheTargetAfterTakingTheBlockOut)
{
    // Each case moves count rows starting at from to to, and lists column 1 afterwards; in "down"
    // rows 2 and 3 land at 4 and 5, so the target 6 is counted after the two rows are taken out.
    const struct { const char* name; int from, to, count; std::vector<std::string> order; } cases[] = {
        {"down", 2, 6, 2, {"r0", "r1", "r4", "r5", "r2", "r3", "r6", "r7", "r8", "r9"}},
        {"up", 6, 1, 3, {"r0", "r6", "r7", "r8", "r1", "r2", "r3", "r4", "r5", "r9"}},
        {"onto the row just after the block", 2, 4, 2, {"r0", "r1", "r4", "r5", "r2", "r3", "r6", "r7", "r8", "r9"}},
        {"two rows past the block", 2, 5, 2, {"r0", "r1", "r4", "r2", "r3", "r5", "r6", "r7", "r8", "r9"}},
        {"same place", 3, 3, 2, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = NewGrid();
        // Only the block's first row gets a colour and a check box, so finding them at landed
        // shows where that row went.
        grid->SetColors(2, c.from, clRed);
        grid->AddCheckBox(3, c.from, true, false);
        grid->MoveRows(c.from, c.to, c.count);
        EXPECT_EQ(Column(*grid, 1), c.order);
        // The block's new first row is to minus count only when to lies beyond the block's end:
        // from 2, count 2, to 6 gives 4 and to 5 gives 3, while to 4, equal to the end, stays 4,
        // as "up" with to 1 stays 1.
        const int landed = c.from + c.count < c.to ? c.to - c.count : c.to;
        EXPECT_EQ(grid->Colors(2, landed), clRed) << "properties travel with their row";
        EXPECT_TRUE(grid->IsChecked(3, landed));
        EXPECT_TRUE(zoz_checks::GridInvariantHolds(*grid));
    }
}

TEST(GridMove, CellControlsFollowMovedRowsAndColumns)
{
    auto grid = NewGrid();
    TEdit a(nullptr), b(nullptr);
    grid->SetCellControls(2, 3, &a);
    grid->SetCellControls(2, 5, &b);
    EXPECT_EQ(grid->NumCellControls(), 2);
    // Finds the place recorded for a control in the grid's control list, or {-1, -1} once the list
    // no longer holds it.
    auto placeOf = [&](TControl* c) {
        for (int i = 0; i < grid->ControlList()->Count(); ++i)
            if (grid->ControlList()->GetControl(i)->Control() == c)
                return TPoint{grid->ControlList()->GetControl(i)->X(), grid->ControlList()->GetControl(i)->Y()};
        return TPoint{-1, -1};
    };
    // Row 5 goes to 2 and rows 2 to 4 shift down one, so b moves from row 5 to 2 and a from row 3
    // to 4.
    grid->MoveRow(5, 2);
    EXPECT_EQ(placeOf(&a), (TPoint{2, 4}));
    EXPECT_EQ(placeOf(&b), (TPoint{2, 2}));
    // Column 2 goes to place 0, taking a to column 0.
    grid->MoveColumn(2, 0);
    EXPECT_EQ(placeOf(&a), (TPoint{0, 4}));
    // Two rows inserted at 1 push b from row 2 to 4 and a from 4 to 6; true asks for the controls
    // to be updated.
    grid->InsertRows(1, 2, true);
    EXPECT_EQ(placeOf(&b), (TPoint{0, 4}));
    // Removing row 1 takes b back to row 3 and a to row 5.
    grid->RemoveRows(1, 1);
    EXPECT_EQ(placeOf(&b), (TPoint{0, 3}));
    EXPECT_EQ(grid->CellControls(0, 3), &b);

    // A null control clears the cell's entry, so only a is still counted.
    grid->SetCellControls(0, 3, nullptr);
    EXPECT_EQ(grid->NumCellControls(), 1);
    EXPECT_EQ(placeOf(&b), (TPoint{-1, -1}));
    EXPECT_EQ(b.Parent(), grid.get()) << "forgetting a control leaves it where it was";
    // a stays recorded at row 5 because false skips the control update.
    grid->InsertRows(1, 1, false);
    EXPECT_EQ(placeOf(&a), (TPoint{0, 5})) << "without UpdateCellControls the controls stay";
}

TEST(GridMove, MoveColumnKeepsTheRecordedOrder)
{
    // Five columns of three rows; row 0 gets "h0" to "h4" over the "r0" NewGrid wrote in column 1.
    auto grid = NewGrid(5, 3);
    for (int c = 0; c < 5; ++c) grid->SetCells(c, 0, "h" + std::to_string(c));
    // Real column 1 goes to place 3 and places 2 and 3 shift left; ColumnPosition maps a real
    // column to its place now, 1 to 3 and 2 to 1.
    grid->MoveColumn(1, 3);
    EXPECT_EQ(grid->Cells(3, 0), "h1");
    EXPECT_EQ(grid->ColumnPosition(1), 3);
    EXPECT_EQ(grid->ColumnPosition(2), 1);
}

// Rows "H", "1" to "8" of seven columns hold "row.column"; a 2 x 2 block covers columns 1 and 2 of rows 5 and 6.
// Its covered cells keep their own texts, which show and export again once a move that separates its columns
// splits it; a block whose columns land together moves whole and shows its base text over them.
TEST(GridMove, AColumnMoveOrSwapThatSeparatesAMergedBlockSplitsItFirst)
{
    using Op = std::function<void(TZozIvorovOdor&)>;
    const struct {
        const char* name;
        Op op;
        std::vector<int> order;  // the real column each place holds afterwards
        int blockAt;             // the block's base column afterwards, -1 when it is split
    } cases[] = {
        {"MoveColumn(1, 4)", [](TZozIvorovOdor& g) { g.MoveColumn(1, 4); }, {0, 2, 3, 4, 1, 5, 6}, -1},
        {"MoveColumn(2, 5)", [](TZozIvorovOdor& g) { g.MoveColumn(2, 5); }, {0, 1, 3, 4, 5, 2, 6}, -1},
        {"SwapColumns(1, 4)", [](TZozIvorovOdor& g) { g.SwapColumns(1, 4); }, {0, 4, 2, 3, 1, 5, 6}, -1},
        {"SwapColumns(2, 5)", [](TZozIvorovOdor& g) { g.SwapColumns(2, 5); }, {0, 1, 5, 3, 4, 2, 6}, -1},
        {"the block's columns change places", [](TZozIvorovOdor& g) { g.MoveColumn(2, 1); }, {0, 2, 1, 3, 4, 5, 6},
         -1},
        {"a column passes the block", [](TZozIvorovOdor& g) { g.MoveColumn(4, 1); }, {0, 4, 1, 2, 3, 5, 6}, 2},
        {"a swap beside the block", [](TZozIvorovOdor& g) { g.SwapColumns(3, 5); }, {0, 1, 2, 5, 4, 3, 6}, 1},
        {"a column passes the block across a hidden one",
         [](TZozIvorovOdor& g) {
             g.HideColumn(3);
             g.MoveColumn(3, 1);  // shown column 3 is real column 4: real 4 lands before real 1
             // The hidden real column 3 now sits at place 4 of the expected order; unhiding it
             // there brings back all seven columns, which the NumHiddenColumns check asks for.
             g.UnHideColumn(4);
         },
         {0, 4, 1, 2, 3, 5, 6}, 2},
        {"a move across a hidden column separates the block",
         [](TZozIvorovOdor& g) {
             g.HideColumn(3);
             g.MoveColumn(2, 3);  // real 2 goes after real 4, and the hidden real 3 closes up to 2
             g.UnHideColumn(2);
         },
         {0, 1, 3, 4, 2, 5, 6}, -1},
    };
    const std::vector<std::string> names{"H", "1", "2", "3", "4", "5", "6", "7", "8"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = NewGrid(7, 1);
        named_cells::Fill(*grid, names);
        // The base cell is column 1, row 5, spanning two columns and two rows.
        grid->MergeCells(1, 5, 2, 2);
        c.op(*grid);
        ASSERT_TRUE(zoz_checks::GridInvariantHolds(*grid)) << zoz_checks::RowsPicture(*grid);
        ASSERT_EQ(grid->NumHiddenColumns(), 0);
        EXPECT_EQ(grid->MergeCount(), c.blockAt < 0 ? 0 : 1);
        if (c.blockAt >= 0) {
            EXPECT_TRUE(grid->IsBaseCell(c.blockAt, 5));
            // A kept 2 x 2 block reports a span of {1, 1} from its base.
            EXPECT_EQ(grid->CellSpan(c.blockAt, 5), (TPoint{1, 1}));
        }
        // Every cell shows, and the CSV export writes, its own text; a kept block its base text.
        const std::vector<std::string> csv = named_cells::SavedCsvLines(*grid);
        ASSERT_EQ(csv.size(), names.size());
        for (int r = 0; r < static_cast<int>(names.size()); ++r) {
            std::string line;
            for (int col = 0; col < 7; ++col) {
                // In a kept block all four cells show the base's text: in "a column passes the
                // block" the base is at place 2, which holds real column 1, so each reads "5.1";
                // other cells read row name and real column, e.g. "1.2" at place 1 after
                // MoveColumn(1, 4).
                const bool covered = c.blockAt >= 0 && (r == 5 || r == 6) && (col == c.blockAt || col == c.blockAt + 1);
                const std::string text = covered ? "5." + std::to_string(c.order[c.blockAt])
                                                 : names[r] + "." + std::to_string(c.order[col]);
                EXPECT_EQ(grid->GetCellEx(col, r), text) << "column " << col << ", row " << r;
                line += (col ? "," : "") + text;
            }
            EXPECT_EQ(csv[r], line) << "row " << r;
        }
    }
}

TEST(GridPlace, UsedCellsAndSaveRange)
{
    auto grid = NewGrid(8, 6);
    // Clears the texts NewGrid wrote, so no cell holds text.
    for (int r = 0; r < 6; ++r) grid->SetCells(1, r, "");
    EXPECT_EQ(grid->UsedCells(), (TRect{0, 0, 0, 0}));
    grid->SetCells(2, 3, "x");
    grid->SetCells(5, 1, "y");
    // The used rectangle runs from the leftmost and topmost text to the rightmost and bottommost:
    // "x" at column 2, row 3 and "y" at column 5, row 1 give {2, 1, 5, 3}.
    EXPECT_EQ(grid->UsedCells(), (TRect{2, 1, 5, 3}));

    grid->SetFixedFooters(1);
    EXPECT_EQ(grid->SaveRowCount(), 6) << "SaveFixedCells is on by default";
    grid->SetSaveFixedCells(false);
    // Without fixed cells the save range skips the fixed top row and the footer, leaving rows 1 to
    // 4 of 0 to 5.
    EXPECT_EQ(grid->SaveStartRow(), 1);
    EXPECT_EQ(grid->SaveEndRow(), 4);
    EXPECT_EQ(grid->SaveRowCount(), 4);
    // Fixed rows come back, all six, while the fixed column stays out: columns 1 to 7, seven of
    // eight.
    grid->SetSaveFixedRows(true);
    EXPECT_EQ(grid->SaveRowCount(), 6);
    EXPECT_EQ(grid->SaveStartCol(), 1);
    EXPECT_EQ(grid->SaveColCount(), 7);
}

class GridPlaceForm : public UiTest {};

TEST_F(GridPlaceForm, ScrollInViewCentresAFarCellAndLeavesAVisibleOne)
{
    auto* grid = new TZozIvorovOdor(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 300, 200);
    grid->SetRowCount(200);
    // Row 3 is already visible, so neither the top row nor the current row moves from 1.
    grid->ScrollInView(2, 3);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->Row(), 1) << "a visible cell does not become current";
    // A row out of view becomes current and is centred: if 8 rows are visible, TopRow becomes 116.
    grid->ScrollInView(2, 120);
    EXPECT_EQ(grid->Row(), 120);
    const int visible = grid->VisibleRowCount();
    EXPECT_EQ(grid->TopRow(), 120 - visible / 2);

    grid->SetOptions(grid->Options() | goColSizing);
    // In a fixed-row cell only the right edge is a sizing border: one pixel in from it counts, the
    // middle does not.
    const TRect header = grid->CellRect(2, 0);
    EXPECT_TRUE(grid->IsOnSizingBorder(header.Right - 1, header.Top + 5));
    EXPECT_FALSE(grid->IsOnSizingBorder((header.Left + header.Right) / 2, header.Top + 5));
    // The same right edge in a data row two rows below the top is no sizing border.
    const TRect data = grid->CellRect(2, grid->TopRow() + 2);
    EXPECT_FALSE(grid->IsOnSizingBorder(data.Right - 1, data.Top + 5)) << "only in the fixed rows";
}

}  // namespace
