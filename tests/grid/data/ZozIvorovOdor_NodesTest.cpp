// Node rows of the big grid: levels and spans, contracting and expanding (nested, ExpandOne), parents, child rows
// inserted and removed, and the glyph hit test. The grid's invariants are checked after each step.
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

// One fixed row, then rows labelled r1, r2, ... in column 1.
std::unique_ptr<TZozIvorovOdor> TreeGrid(int rows)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(3);
    grid->SetRowCount(rows);
    grid->SetFixedRows(1);
    // Row 0 is the fixed row, so TreeGrid(n) labels the rows 1 to n-1, and real row r holds "r"
    // followed by r.
    for (int r = 1; r < rows; ++r) grid->SetCells(1, r, "r" + std::to_string(r));
    return grid;
}

std::vector<std::string> Labels(TZozIvorovOdor& grid)
{
    std::vector<std::string> out;
    // This starts at FixedRows and reads column 1 of the display rows, so rows hidden under a
    // contracted node are left out of the list.
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) out.push_back(grid.Cells(1, r));
    return out;
}

int Level(TZozIvorovOdor& grid, int row)
{
    // A row's level is kept in the cell properties of column 0. A row whose cell has no properties
    // counts as level 0.
    return grid.HasCellProperties(0, row) ? grid.GetCellProperties(0, row)->NodeLevel() : 0;
}

TEST(GridNodes, AddingANodeMarksItsBlockAndContractingHidesIt)
{
    auto grid = TreeGrid(6);
    grid->SetRowHeights(3, 30);
    // Span 3 takes in the node row and rows 2 and 3. Row 3 is therefore level 1, and row 4, past
    // the block, is level 0.
    grid->AddNode(1, 3);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_TRUE(grid->IsNode(1));
    EXPECT_EQ(grid->GetNodeSpan(1), 3);
    EXPECT_EQ(grid->GetNodeLevel(1), 1);
    EXPECT_EQ(grid->GetNodeLevel(2), -1) << "row 2 is no node row";
    EXPECT_EQ(Level(*grid, 3), 1);
    EXPECT_EQ(Level(*grid, 4), 0);
    EXPECT_FALSE(grid->GetNodeState(1));
    EXPECT_EQ(grid->NumNodes(), 1);

    // Contracting hides the span minus the node row, which is rows 2 and 3. Display row 2 then
    // shows real row 4.
    grid->ContractNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_TRUE(grid->GetNodeState(1));
    EXPECT_EQ(grid->NumHiddenRows(), 2);
    EXPECT_TRUE(grid->IsHiddenRow(2));
    EXPECT_TRUE(grid->IsHiddenRow(3));
    EXPECT_EQ(grid->RealRowIndex(2), 4);
    EXPECT_EQ(grid->FilterLevel(), 0) << "contracting is no filter level";

    // Opening the node through SetNodeState(false) shows rows 2 and 3 again with the heights they
    // had.
    grid->SetNodeState(1, false);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(grid->RowHeights(3), 30) << "rows come back with their heights";

    grid->RemoveNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_FALSE(grid->IsNode(1));
    EXPECT_EQ(Level(*grid, 2), 0);
    EXPECT_EQ(grid->NumNodes(), 0);
}

TEST(GridNodes, ContractingAnOuterNodeTakesTheContractedInnerOneAlong)
{
    auto grid = TreeGrid(9);
    grid->AddNode(1, 6);  // r1..r6
    grid->AddNode(3, 3);  // r3..r5
    EXPECT_EQ(Level(*grid, 4), 2);
    // Contracting the inner node hides only r4 and r5.
    grid->ContractNode(3);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r2", "r3", "r6", "r7", "r8"}));

    // Contracting the outer node hides r2 to r6, and the inner node stays contracted inside it.
    grid->ContractNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r7", "r8"}));
    // Here GetParentRow is given a display row: row 2 shows r7, which follows r6, the last row of
    // the outer block.
    EXPECT_EQ(grid->GetParentRow(2), -1) << "r7 lies outside every node";

    // Opening the outer node opens the inner one as well, so all eight rows come back.
    grid->ExpandNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}));
    EXPECT_FALSE(grid->GetNodeState(3)) << "the inner node comes back open";

    grid->ContractAll();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r7", "r8"}));
    grid->ExpandAll();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->NumHiddenRows(), 0);
}

TEST(GridNodes, ExpandOneKeepsASingleNodeOpenAndSpanZeroReachesTheNextNode)
{
    auto grid = TreeGrid(8);
    // A span of 0 runs up to the row before the next node row, or to the last row when no node row
    // follows.
    grid->AddNode(1, 0);  // r1..r3: up to the next node row
    grid->AddNode(4, 0);  // r4..r7
    grid->ContractNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r4", "r5", "r6", "r7"}));

    // With ExpandOne set, opening node 1 contracts node 4, which hides r5 to r7.
    grid->CellNode()->SetExpandOne(true);
    grid->ExpandNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r2", "r3", "r4"}));
    EXPECT_TRUE(grid->GetNodeState(4));
}

TEST(GridNodes, ParentRows)
{
    auto grid = TreeGrid(9);
    grid->AddNode(1, 6);
    grid->AddNode(3, 3);
    const struct {
        const char* name;
        int row, parent;
    } cases[] = {
        {"a data row of the outer node", 2, 1},
        {"a data row of the inner node", 4, 3},
        {"the inner node row", 3, 1},
        {"a top-level node row answers itself", 1, 1},
        {"a row after the inner block", 6, 1},
        {"a row outside every node", 7, -1},
    };
    // Nothing is contracted, so display rows and real rows agree, and each case names a real row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->GetParentRow(c.row), c.parent);
    }
}

TEST(GridNodes, ChildRowsInsertedAndRemovedKeepSpansAndHiddenRows)
{
    auto grid = TreeGrid(8);
    grid->AddNode(1, 3);  // r1..r3
    grid->AddNode(4, 3);  // r4..r6
    // Node 4 is contracted before the inserts, so the checks can follow its hidden rows 5 and 6 as
    // they move.
    grid->ContractNode(4);
    grid->SetColors(2, 1, clRed);

    // On the node row itself: the new row below takes over its texts and objects.
    grid->InsertChildRow(1, 0);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // The span counts the inserted row, so 3 becomes 4.
    EXPECT_EQ(grid->GetNodeSpan(1), 4);
    EXPECT_EQ(grid->GetSubNodeCount(1), 1);
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(1, 2), "r1");
    EXPECT_EQ(grid->Colors(2, 2), clRed);
    EXPECT_TRUE(grid->IsNode(1));
    EXPECT_EQ(Level(*grid, 2), 1);
    // The contracted node's hidden rows moved down with it.
    EXPECT_TRUE(grid->IsHiddenRow(6));
    EXPECT_TRUE(grid->IsHiddenRow(7));
    // The contracted node row moved from 4 to 5, so it is opened by its new real row.
    grid->ExpandNode(5);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}));

    // Row 3 now holds r2. Offset 1 puts the new row at 4, which Labels lists at index 3 because
    // its list starts at row 1.
    grid->InsertChildRow(3, 1);  // below r2
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->GetNodeSpan(1), 5);
    EXPECT_EQ(Labels(*grid)[3], "");

    // Five removals at row 2 are more than the four rows the first block holds below its node row,
    // so they probe the lower bound of the span.
    for (int k = 0; k < 5; ++k) {
        grid->RemoveChildRow(2);
        ASSERT_TRUE(GridInvariantHolds(*grid));
    }
    EXPECT_GE(grid->GetNodeSpan(1), 1) << "a span never drops below the node row";

    // Inserting at the real index of the last display row checks the invariant at the end of the
    // grid.
    grid->InsertNormalRow(grid->RealRowIndex(grid->RowCount() - 1));
    ASSERT_TRUE(GridInvariantHolds(*grid));
}

TEST(GridNodes, GlyphHitTestFollowsLevelIndentAndNodeType)
{
    auto grid = TreeGrid(6);
    grid->AddNode(1, 4);
    grid->AddNode(2, 2);
    const struct {
        const char* name;
        int row, x;
        bool on;
    } cases[] = {
        {"level 1, inside", 1, 10, true},
        {"level 1, right of the glyph", 1, 17, false},
        {"level 2, inside", 2, 20, true},
        {"level 2, where level 1's glyph is", 2, 6, false},
    };
    // Node 2 lies inside node 1 at level 2, so its glyph sits further right. x 20 hits it, while x
    // 6, within level 1's glyph, misses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid->IsOnNodeGlyph(c.row, c.x), c.on);
    }
    // With precise clicks off, any x on a node row counts as the glyph, even 500.
    grid->MouseActions()->SetPreciseNodeClick(false);
    EXPECT_TRUE(grid->IsOnNodeGlyph(1, 500));
}

// The Insert and Delete keys' rows among nodes: a row inside a node's block joins that block, a row outside
// all nodes stays outside. Rows are real rows, also under a contracted node.
TEST(GridNodes, RowsTheKeysInsertAndDeleteKeepTheBlocks)
{
    auto grid = TreeGrid(9);  // r1..r8
    grid->AddNode(2, 3);      // r2 heads r3, r4
    grid->AddNode(6, 2);      // r6 heads r7
    // Contracting node 6 hides real row 7 (r7). The row indices that follow are real rows, which
    // still count r7.
    grid->ContractNode(6);
    // Real row 3 is r3, inside node 2's block, so the new empty row joins that block and the span
    // grows from 3 to 4.
    grid->AutoInsertRow(3);  // inside the first block
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->GetNodeSpan(2), 4) << RowsPicture(*grid);
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"r1", "r2", "", "r3", "r4", "r5", "r6", "r8"}));
    // A row inserted above row 2 shifts both nodes down by one: node 2 moves to row 3 and node 6
    // to row 8.
    grid->AutoInsertRow(1);  // before the first node, outside every block
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->GetNodeSpan(3), 4) << RowsPicture(*grid);
    EXPECT_EQ(grid->GetNodeSpan(8), 2) << "the contracted node keeps its block";
    // After the two inserts the real rows run "", r1, r2, "", r3. Row 5 is therefore r3, and
    // deleting it shrinks the block back to 3.
    grid->AutoDeleteRow(5);  // r3, inside the first block
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->GetNodeSpan(3), 3) << RowsPicture(*grid);
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"", "r1", "r2", "", "r4", "r5", "r6", "r8"}));
    // Display row 7 shows r6, the contracted node, which now sits at real row 8.
    grid->ExpandNode(grid->RealRowIndex(7));
    EXPECT_EQ(Labels(*grid), (std::vector<std::string>{"", "r1", "r2", "", "r4", "r5", "r6", "r7", "r8"}));
}

}  // namespace
