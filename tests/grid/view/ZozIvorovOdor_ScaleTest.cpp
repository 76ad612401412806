// A form scaled to another text size scales the grid's own fonts with it, and the column grid's item fonts; and
// the column items' typed cell arrays.
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

class TScaledGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    using TVexColumnGrid::ChangeScale;
};

TEST(ChangeScale, FixedActiveAndItemFontsScaleWithTheGrid)
{
    TestHarness::EnsureApplication();
    TScaledGrid grid(nullptr);
    grid.SetColCount(3);
    grid.FixedFont()->SetSize(8);
    grid.ActiveCellFont()->SetSize(9);
    TGridColumnItem* item = grid.Columns()->Items(1);
    item->Font()->SetSize(10);
    item->HeaderFont()->SetSize(7);
    grid.SetColWidths(1, 60);

    grid.ChangeScale(3, 2);
    EXPECT_EQ(grid.FixedFont()->Size(), 12);
    EXPECT_EQ(grid.ActiveCellFont()->Size(), 14) << "13.5 rounds away from zero, as MulDiv does";
    EXPECT_EQ(item->Font()->Size(), 15);
    EXPECT_EQ(item->HeaderFont()->Size(), 11);
    EXPECT_EQ(grid.ColWidths(1), 90) << "the sizes scale as the platform grid's";

    // The same scale and a divisor of 0 change nothing (Windows' MulDiv answers -1 for the latter).
    grid.ChangeScale(4, 4);
    grid.ChangeScale(4, 0);
    EXPECT_EQ(grid.FixedFont()->Size(), 12);
    EXPECT_EQ(item->Font()->Size(), 15);
}

TEST(ChangeScale, ColumnsWithoutAnItemAreLeftAlone)
{
    TestHarness::EnsureApplication();
    TScaledGrid grid(nullptr);
    grid.SetColCount(2);
    grid.Columns()->Items(0)->Font()->SetSize(10);
    // A column count beyond the items: only the items there are scaled.
    grid.TZozIvorovOdor::SetColCount(4);
    ASSERT_LT(grid.Columns()->Count(), 4);
    grid.ChangeScale(2, 1);
    EXPECT_EQ(grid.Columns()->Items(0)->Font()->Size(), 20);
}

TEST(ColumnItemArrays, FloatsDatesAndTimesGoThroughTheGridsTypedCells)
{
    TestHarness::EnsureApplication();
    TVexColumnGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetFloatFormat("%.2f");
    TGridColumnItem* item = grid.Columns()->Items(2);
    item->SetFloats(1, 2.5);
    EXPECT_DOUBLE_EQ(item->Floats(1), 2.5);
    EXPECT_DOUBLE_EQ(grid.Floats(2, 1), 2.5);
    const TDateTime day = EncodeDate(2024, 2, 29);
    item->SetDates(2, day);
    EXPECT_FALSE(grid.Cells(2, 2).empty());
    EXPECT_DOUBLE_EQ(item->Dates(2), day);
    const TDateTime time = EncodeTime(13, 45, 10, 0);
    item->SetTimes(3, time);
    EXPECT_NE(grid.Cells(2, 3).find("45"), std::string::npos);
    EXPECT_NEAR(item->Times(3), time, 1e-6);
    grid.SetCells(2, 1, "not a number");
    EXPECT_THROW(item->Floats(1), EVexGridError);
}

}  // namespace
