// Moving rows and columns with their cell controls, scrolling a cell into view, hit tests, used cells and the
// save range of the big grid.
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TZozIvorovOdor> NewGrid(int cols = 4, int rows = 10)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    for (int r = 0; r < rows; ++r) grid->SetCells(1, r, "r" + std::to_string(r));
    return grid;
}

std::vector<std::string> Column(TZozIvorovOdor& grid, int col)
{
    std::vector<std::string> texts;
    for (int r = 0; r < grid.RowCount(); ++r) texts.push_back(grid.Cells(col, r));
    return texts;
}

TEST(GridMove, MoveRowsMeasuresTheTargetAfterTakingTheBlockOut)
{
    const struct { const char* name; int from, to, count; std::vector<std::string> order; } cases[] = {
        {"down", 2, 6, 2, {"r0", "r1", "r4", "r5", "r2", "r3", "r6", "r7", "r8", "r9"}},
        {"up", 6, 1, 3, {"r0", "r6", "r7", "r8", "r1", "r2", "r3", "r4", "r5", "r9"}},
        {"same place", 3, 3, 2, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = NewGrid();
        grid->SetColors(2, c.from, clRed);
        grid->AddCheckBox(3, c.from, true, false);
        grid->MoveRows(c.from, c.to, c.count);
        EXPECT_EQ(Column(*grid, 1), c.order);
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
    auto placeOf = [&](TControl* c) {
        for (int i = 0; i < grid->ControlList()->Count(); ++i)
            if (grid->ControlList()->GetControl(i)->Control() == c)
                return TPoint{grid->ControlList()->GetControl(i)->X(), grid->ControlList()->GetControl(i)->Y()};
        return TPoint{-1, -1};
    };
    grid->MoveRow(5, 2);
    EXPECT_EQ(placeOf(&a), (TPoint{2, 4}));
    EXPECT_EQ(placeOf(&b), (TPoint{2, 2}));
    grid->MoveColumn(2, 0);
    EXPECT_EQ(placeOf(&a), (TPoint{0, 4}));
    grid->InsertRows(1, 2, true);
    EXPECT_EQ(placeOf(&b), (TPoint{0, 4}));
    grid->RemoveRows(1, 1);
    EXPECT_EQ(placeOf(&b), (TPoint{0, 3}));
    EXPECT_EQ(grid->CellControls(0, 3), &b);

    grid->SetCellControls(0, 3, nullptr);
    EXPECT_EQ(grid->NumCellControls(), 1);
    EXPECT_EQ(placeOf(&b), (TPoint{-1, -1}));
    EXPECT_EQ(b.Parent(), grid.get()) << "forgetting a control leaves it where it was";
    grid->InsertRows(1, 1, false);
    EXPECT_EQ(placeOf(&a), (TPoint{0, 5})) << "without UpdateCellControls the controls stay";
}

TEST(GridMove, MoveColumnKeepsTheRecordedOrder)
{
    auto grid = NewGrid(5, 3);
    for (int c = 0; c < 5; ++c) grid->SetCells(c, 0, "h" + std::to_string(c));
    grid->MoveColumn(1, 3);
    EXPECT_EQ(grid->Cells(3, 0), "h1");
    EXPECT_EQ(grid->ColumnPosition(1), 3);
    EXPECT_EQ(grid->ColumnPosition(2), 1);
}

TEST(GridPlace, UsedCellsAndSaveRange)
{
    auto grid = NewGrid(8, 6);
    for (int r = 0; r < 6; ++r) grid->SetCells(1, r, "");
    EXPECT_EQ(grid->UsedCells(), (TRect{0, 0, 0, 0}));
    grid->SetCells(2, 3, "x");
    grid->SetCells(5, 1, "y");
    EXPECT_EQ(grid->UsedCells(), (TRect{2, 1, 5, 3}));

    grid->SetFixedFooters(1);
    EXPECT_EQ(grid->SaveRowCount(), 6) << "SaveFixedCells is on by default";
    grid->SetSaveFixedCells(false);
    EXPECT_EQ(grid->SaveStartRow(), 1);
    EXPECT_EQ(grid->SaveEndRow(), 4);
    EXPECT_EQ(grid->SaveRowCount(), 4);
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
    grid->ScrollInView(2, 3);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(grid->Row(), 1) << "a visible cell does not become current";
    grid->ScrollInView(2, 120);
    EXPECT_EQ(grid->Row(), 120);
    const int visible = grid->VisibleRowCount();
    EXPECT_EQ(grid->TopRow(), 120 - visible / 2);

    grid->SetOptions(grid->Options() | goColSizing);
    const TRect header = grid->CellRect(2, 0);
    EXPECT_TRUE(grid->IsOnSizingBorder(header.Right - 1, header.Top + 5));
    EXPECT_FALSE(grid->IsOnSizingBorder((header.Left + header.Right) / 2, header.Top + 5));
    const TRect data = grid->CellRect(2, grid->TopRow() + 2);
    EXPECT_FALSE(grid->IsOnSizingBorder(data.Right - 1, data.Top + 5)) << "only in the fixed rows";
}

}  // namespace
