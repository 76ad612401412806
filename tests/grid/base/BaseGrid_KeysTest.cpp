// Arrow keys and the wheel over merged blocks: the current cell leaves a block to the neighbouring cell and always
// rests on a base cell.
#include "grid/base/BaseGrid.h"

#include "platform/ui/Messages.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace TestHarness;

namespace {

// The step starts at the block's edge in the key's direction and keeps the current cell's other
// coordinate: with base (2, 3) and span (2, 1), right gives column 2 + 2 = 4 at row 4.
TEST(MergedBlockKeyStart, StartsTheStepAtTheEdgeOfTheBlock)
{
    // Block of columns 2-4 and rows 3-4; the current cell is its covered cell (3, 4).
    const TPoint base{2, 3}, span{2, 1}, cur{3, 4};
    const struct {
        const char* name;
        uint16_t key;
        TPoint expected;
    } cases[] = {
        {"right goes to the last column", VK_RIGHT, {4, 4}},
        {"down goes to the last row", VK_DOWN, {3, 4}},
        {"left goes to the base column", VK_LEFT, {2, 4}},
        {"up goes to the base row", VK_UP, {3, 3}},
        {"other keys leave it", VK_NEXT, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergedBlockKeyStart(c.key, cur, base, span, 10, 10), c.expected);
    }
    // A block that ends at the last column: nothing to step past.
    EXPECT_EQ(MergedBlockKeyStart(VK_RIGHT, {8, 4}, {8, 3}, {1, 1}, 10, 10), TPoint(9, 4));
    EXPECT_EQ(MergedBlockKeyStart(VK_RIGHT, {9, 4}, {8, 3}, {1, 1}, 10, 10), TPoint(9, 4));
}

class KeysTest : public UiTest {
protected:
    // The grid fills a shown, activated form and has focus, so the key presses and the wheel reach
    // it.
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 600, 300);
        Grid = new TBaseGrid(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetColCount(10);
        Grid->SetRowCount(10);
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        Grid->MergeCells(2, 3, 3, 2);  // columns 2-4, rows 3-4
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    TPoint Current() const { return {Grid->Col(), Grid->Row()}; }
    TPoint From(TPoint cell, uint16_t key)
    {
        Grid->SetCol(cell.X);
        Grid->SetRow(cell.Y);
        PressKey(Grid, key);
        ProcessEvents();
        return Current();
    }
    TBaseGrid* Grid = nullptr;
};

TEST_F(KeysTest, ArrowsLeaveABlockToTheNeighbouringCell)
{
    // Right from the base starts at the block's last column 4 and lands on 5; left from (4, 4)
    // starts at column 2 and lands on 1.
    const struct {
        const char* name;
        TPoint from;
        uint16_t key;
        TPoint to;
    } cases[] = {
        {"right from the base", {2, 3}, VK_RIGHT, {5, 3}},
        {"down from the base", {2, 3}, VK_DOWN, {2, 5}},
        {"left from a covered cell", {4, 4}, VK_LEFT, {1, 4}},
        {"up from a covered cell", {4, 4}, VK_UP, {4, 2}},
        {"right into the block lands on its base", {1, 4}, VK_RIGHT, {2, 3}},
        {"up into the block lands on its base", {3, 5}, VK_UP, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(From(c.from, c.key), c.to);
    }
}

TEST_F(KeysTest, TheWheelRestsOnBaseCells)
{
    // (3, 2) lies just above the block; a wheel step into row 3 enters the block, so the current
    // cell moves to its base (2, 3).
    Grid->SetCol(3);
    Grid->SetRow(2);
    Wheel(Grid, 100, 50, -120);
    ProcessEvents();
    EXPECT_EQ(Current(), TPoint(2, 3));
}

}  // namespace
