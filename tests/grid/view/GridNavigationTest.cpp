// Where Tab and Enter go: the cell walk on its own, and Tab, Shift+Tab and Enter on a column grid with read-only
// columns, including a grid where no cell may be edited.
#include "grid/view/CellNavigation.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/UiTestSupport.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace TestHarness;

TEST(CellWalk, WrapsSkipsAndStopsAfterOnePass)
{
    const TCellWalkBounds b{1, 3, 1, 4};
    const auto oddCols = [](int c, int) { return c % 2 == 1; };
    struct Case { TPoint start; bool forward; TCellWalkOrder order; TPoint expected; };
    const Case cases[] = {
        {{1, 1}, true, TCellWalkOrder::RowByRow, {3, 1}},
        {{3, 1}, true, TCellWalkOrder::RowByRow, {1, 2}},
        {{3, 4}, true, TCellWalkOrder::RowByRow, {1, 1}},   // past the last cell: the first
        {{1, 1}, false, TCellWalkOrder::RowByRow, {3, 4}},  // before the first: the last
        {{1, 2}, false, TCellWalkOrder::RowByRow, {3, 1}},
        {{1, 1}, true, TCellWalkOrder::ColumnByColumn, {1, 2}},
        {{1, 4}, true, TCellWalkOrder::ColumnByColumn, {3, 1}},
    };
    for (const Case& c : cases) {
        const TPoint p = NextAcceptedCell(c.start, c.forward, b, c.order, oddCols);
        EXPECT_EQ(p.X, c.expected.X) << c.start.X << "," << c.start.Y;
        EXPECT_EQ(p.Y, c.expected.Y) << c.start.X << "," << c.start.Y;
    }
    int calls = 0;
    const TPoint none = NextAcceptedCell({2, 3}, true, b, TCellWalkOrder::RowByRow, [&](int, int) {
        ++calls;
        return false;
    });
    EXPECT_EQ(none.X, 2);
    EXPECT_EQ(none.Y, 3);
    EXPECT_EQ(calls, 11) << "every other cell once, then stop";
}

class GridNavigationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 600, 300);
        Grid = new TVexColumnGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 580, 280);
        Grid->SetColCount(6);
        Grid->SetRowCount(1501);
        Grid->SetOptions(Grid->Options() | goEditing | goTabs);
        Grid->Columns()->Items(2)->SetReadOnly(true);
        Grid->Columns()->Items(3)->SetReadOnly(true);
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    void Key(uint16_t key, TShiftState shift = 0)
    {
        PressKey(Grid, key, shift);
        ProcessEvents();
    }
    TVexColumnGrid* Grid = nullptr;
};

TEST_F(GridNavigationTest, TabAndShiftTabSkipReadOnlyColumnsAndWrapRows)
{
    Grid->SetCol(1);
    Grid->SetRow(1);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 4) << "columns 2 and 3 are read-only";
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    Key(VK_TAB, ssShift);
    EXPECT_EQ(Grid->Col(), 5);
    EXPECT_EQ(Grid->Row(), 1);
    Key(VK_TAB, ssShift);
    EXPECT_EQ(Grid->Col(), 4);
}

TEST_F(GridNavigationTest, TabWithNoEditableCellStaysPut)
{
    for (int c = 0; c < 6; ++c) Grid->Columns()->Items(c)->SetReadOnly(true);
    Grid->SetCol(2);
    Grid->SetRow(7);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 7);
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Key(VK_RETURN);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 7);
}

TEST_F(GridNavigationTest, EnterAdvancesPastReadOnlyCellsAndKeepsTheText)
{
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->Navigation()->SetAdvanceAutoEdit(false);
    Grid->SetCol(1);
    Grid->SetRow(3);
    TypeText(Grid, "V");
    ProcessEvents();
    ASSERT_TRUE(Grid->EditorMode());
    TypeText(Grid->InplaceEditor(), "alve");
    PressKey(Grid->InplaceEditor(), VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 3), "Valve");
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 3);
}

}  // namespace
