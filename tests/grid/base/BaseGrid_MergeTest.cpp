// Merged cells of the base grid: merging, splitting, overlapping blocks, base-cell resolution and the merge tests
// the data layer uses, with the merge invariant checked after every step.
#include "grid/base/BaseGridChecks.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using basegrid_checks::MergeInvariantHolds;

namespace {

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TBaseGrid>(nullptr);
        Grid->SetColCount(8);
        Grid->SetRowCount(8);
    }
    std::unique_ptr<TBaseGrid> Grid;
};

TEST_F(MergeTest, BlockResolvesEveryCellToItsBase)
{
    Grid->MergeCells(1, 1, 3, 2);
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    const struct {
        const char* name;
        int col, row;
        TPoint base, span, ext;
        bool merged, nonBase;
    } cases[] = {
        {"base cell", 1, 1, {1, 1}, {2, 1}, {2, 1}, true, false},
        {"covered far corner", 3, 2, {1, 1}, {2, 1}, {0, 0}, true, true},
        {"covered middle", 2, 1, {1, 1}, {2, 1}, {1, 1}, true, true},
        {"beside the block", 4, 2, {4, 2}, {0, 0}, {0, 0}, false, false},
        {"outside the grid", 20, 20, {20, 20}, {0, 0}, {0, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Grid->BaseCell(c.col, c.row), c.base);
        EXPECT_EQ(Grid->CellSpan(c.col, c.row), c.span);
        EXPECT_EQ(Grid->CellExt(c.col, c.row), c.ext);
        EXPECT_EQ(Grid->IsMergedCell(c.col, c.row), c.merged);
        EXPECT_EQ(Grid->IsMergedNonBaseCell(c.col, c.row), c.nonBase);
        EXPECT_EQ(Grid->IsXMergedCell(c.col, c.row), c.merged);
        EXPECT_EQ(Grid->IsYMergedCell(c.col, c.row), c.merged);
        int bc = -1, br = -1;
        EXPECT_EQ(Grid->FindBaseCell(c.col, c.row, bc, br), !c.nonBase);
        EXPECT_EQ(TPoint(bc, br), c.base);
    }
    EXPECT_EQ(Grid->FullCell(2, 2), TRect(1, 1, 3, 2));
    EXPECT_FALSE(Grid->HasCellProperties(20, 20));
    EXPECT_FALSE(Grid->HasCellProperties(4, 2));  // queries create nothing
}

TEST_F(MergeTest, TextOfABlockBelongsToItsBaseCell)
{
    Grid->SetCellEx(1, 1, "base");
    Grid->SetCellEx(2, 2, "hidden");
    Grid->MergeCells(1, 1, 3, 2);
    EXPECT_EQ(Grid->GetCellEx(3, 2), "base");
    Grid->SetCellEx(2, 2, "changed");
    EXPECT_EQ(Grid->GetGridCell(1, 1), "changed");
    EXPECT_EQ(Grid->GetGridCell(2, 2), "hidden");  // kept, not shown while merged
    Grid->SplitCells(3, 2);
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    EXPECT_EQ(Grid->GetCellEx(2, 2), "hidden");
    EXPECT_FALSE(Grid->IsMergedCell(1, 1));
    EXPECT_EQ(Grid->CellSpan(1, 1), TPoint(0, 0));
}

TEST_F(MergeTest, MergingOverOlderBlocksSplitsThemFirst)
{
    Grid->MergeCells(0, 0, 3, 3);
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    Grid->MergeCells(4, 4, 2, 2);
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    EXPECT_EQ(Grid->MergeCount(), 2);
    // Overlaps the lower right corner of the first block and the top row of the second.
    Grid->MergeCells(2, 2, 3, 3);
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    EXPECT_EQ(Grid->MergeCount(), 1);
    EXPECT_EQ(Grid->BaseCell(4, 4), TPoint(2, 2));
    EXPECT_EQ(Grid->BaseCell(1, 1), TPoint(1, 1));  // the first block is gone as a whole
    EXPECT_EQ(Grid->BaseCell(5, 5), TPoint(5, 5));
    // A block inside a bigger one replaces it.
    Grid->MergeCells(3, 3, 1, 2);
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    EXPECT_EQ(Grid->CellSpan(2, 2), TPoint(0, 0));
    EXPECT_EQ(Grid->BaseCell(3, 4), TPoint(3, 3));
}

TEST_F(MergeTest, MergeCountCountsRealBlocksOnly)
{
    Grid->MergeCells(1, 1, 0, 3);  // nothing merged
    Grid->SplitCells(5, 5);        // nothing to split
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    EXPECT_EQ(Grid->MergeCount(), 0);
    EXPECT_FALSE(Grid->HasCellProperties(1, 1));
    EXPECT_FALSE(Grid->HasCellProperties(5, 5));
    Grid->MergeCells(2, 2, 1, 1);  // a single cell counts as merged only for its rectangle
    EXPECT_EQ(Grid->MergeCount(), 0);
    EXPECT_FALSE(Grid->IsMergedCell(2, 2));
    EXPECT_EQ(Grid->CellSpan(2, 2), TPoint(0, 0));
    Grid->MergeCells(3, 3, 2, 1);
    Grid->SplitCells(4, 3);
    Grid->SplitCells(4, 3);  // twice: the second finds nothing
    ASSERT_TRUE(MergeInvariantHolds(*Grid));
    EXPECT_EQ(Grid->MergeCount(), 0);
    Grid->MergeCells(3, 3, 2, 2);
    Grid->FreeAllCellProperties();
    EXPECT_EQ(Grid->MergeCount(), 0);
}

TEST_F(MergeTest, RandomMergesAndSplitsKeepTheInvariant)
{
    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    for (int step = 0; step < 400; ++step) {
        if (pick(3) > 0) {
            const int c = pick(7), r = pick(7);
            Grid->MergeCells(c, r, 1 + pick(8 - c), 1 + pick(8 - r));
        } else {
            Grid->SplitCells(pick(8), pick(8));
        }
        ASSERT_TRUE(MergeInvariantHolds(*Grid)) << "step " << step;
    }
}

TEST_F(MergeTest, RowAndColumnSpanTests)
{
    Grid->MergeCells(1, 1, 1, 3);  // column 1, rows 1-3
    Grid->MergeCells(2, 1, 1, 2);  // column 2, rows 1-2
    Grid->MergeCells(3, 5, 1, 2);  // column 3, rows 5-6
    EXPECT_TRUE(Grid->RowSpanIdentical(1, 2));
    EXPECT_FALSE(Grid->RowSpanIdentical(3, 5));  // no shared row-merged column
    EXPECT_FALSE(Grid->RowSpanIdentical(4, 6));
    Grid->MergeCells(4, 0, 1, 2);  // column 4: rows 0-1 and 2-3, so rows 1 and 2 have different bases there
    Grid->MergeCells(4, 2, 1, 2);
    EXPECT_FALSE(Grid->RowSpanIdentical(1, 2));
    EXPECT_EQ(Grid->MinRowSpan(2), 1);
    EXPECT_EQ(Grid->MaxRowSpan(2), 2);
    EXPECT_EQ(Grid->MinRowSpan(7), Grid->RowCount());
    EXPECT_EQ(Grid->MaxRowSpan(7), 0);

    auto cols = std::make_unique<TBaseGrid>(nullptr);
    cols->SetColCount(6);
    cols->SetRowCount(4);
    cols->MergeCells(1, 1, 2, 1);
    EXPECT_TRUE(cols->ColSpanIdentical(1, 2));
    EXPECT_FALSE(cols->ColSpanIdentical(3, 4));  // no row found
    cols->MergeCells(2, 2, 2, 1);                // row 2: column 1 plain, column 2 merged
    EXPECT_FALSE(cols->ColSpanIdentical(1, 2));
}

}  // namespace
