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
    // By the cases below, these bounds walk columns 1 to 3 and rows 1 to 4, and the filter accepts
    // only the odd columns 1 and 3, so column 2 is always skipped.
    const TCellWalkBounds b{1, 3, 1, 4};
    const auto oddCols = [](int c, int) { return c % 2 == 1; };
    struct Case { TPoint start; bool forward; TCellWalkOrder order; TPoint expected; };
    // Row by row, (3, 1) forward moves to the first accepted cell of the next row, and the last
    // cell wraps to the first; column by column, (1, 4) forward tries column 2, rejects it, and
    // lands on (3, 1).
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
    // With a filter that accepts nothing, the walk must give up after one pass: 3 by 4 is 12
    // cells, the start itself is never asked, so 11 calls, and the start comes back unchanged.
    int calls = 0;
    const TPoint none = NextAcceptedCell({2, 3}, true, b, TCellWalkOrder::RowByRow, [&](int, int) {
        ++calls;
        return false;
    });
    EXPECT_EQ(none.X, 2);
    EXPECT_EQ(none.Y, 3);
    EXPECT_EQ(calls, 11) << "every other cell once, then stop";
}

// An arrow leaves the editor only when the walk is switched on, the key is Left or Right, no
// Shift, Ctrl or Alt is held, nothing is selected, and the caret sits at the end the arrow points
// to.
TEST(EditorWalk, OnlyAnArrowAtItsEndOfTheTextWithNothingSelectedAndNoModifierWalksOut)
{
    // An empty text counts as both at the start and at the end, which is why Right on it walks
    // forward.
    const struct {
        const char* name;
        bool enabled;
        uint16_t key;
        TShiftState shift;
        int selLength;
        bool atStart, atEnd;
        TEditorWalk expected;
    } cases[] = {
        {"Left at the start", true, VK_LEFT, 0, 0, true, false, TEditorWalk::Back},
        {"Right at the end", true, VK_RIGHT, 0, 0, false, true, TEditorWalk::Forward},
        {"Left at the end", true, VK_LEFT, 0, 0, false, true, TEditorWalk::Stays},
        {"Right at the start", true, VK_RIGHT, 0, 0, true, false, TEditorWalk::Stays},
        {"an empty text walks either way", true, VK_RIGHT, 0, 0, true, true, TEditorWalk::Forward},
        {"switched off", false, VK_LEFT, 0, 0, true, true, TEditorWalk::Stays},
        {"Shift selects instead", true, VK_LEFT, ssShift, 0, true, false, TEditorWalk::Stays},
        {"Ctrl", true, VK_RIGHT, ssCtrl, 0, false, true, TEditorWalk::Stays},
        {"Alt", true, VK_RIGHT, ssAlt, 0, false, true, TEditorWalk::Stays},
        {"a selection", true, VK_RIGHT, 0, 2, false, true, TEditorWalk::Stays},
        {"another key", true, VK_UP, 0, 0, true, true, TEditorWalk::Stays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorWalk(c.enabled, c.key, c.shift, c.selLength, c.atStart, c.atEnd), c.expected);
    }
}

TEST(ScrollOnlyKeys, PageAndArrowsStayBetweenTheFixedRowsAndTheLastPage)
{
    // 1 fixed row, 100 rows, 10 fit; the last full page starts at row 90.
    const TRowScroll at{40, 10, 1, 100, 90};
    struct Case { const char* name; uint16_t key; int top; int expected; };
    // Pages are as tall as the rows that fit (10): 40 goes to 30 or 50, and a result is clamped
    // between the first row under the fixed ones (1) and the last page's top (90), so 8 gives 1
    // and 88 gives 90.
    const Case cases[] = {
        {"page up", VK_PRIOR, 40, 30},
        {"page up near the top stops at the fixed rows", VK_PRIOR, 8, 1},
        {"page down", VK_NEXT, 40, 50},
        {"page down past the end stops at the last page", VK_NEXT, 88, 90},
        {"page down on the last page stays", VK_NEXT, 90, 90},
        {"home", VK_HOME, 40, 1},
        {"end", VK_END, 40, 90},
        {"up", VK_UP, 40, 39},
        {"up at the top stays", VK_UP, 1, 1},
        {"down", VK_DOWN, 40, 41},
        {"down on the last page stays", VK_DOWN, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same scroll state with only the top row changed, so one case
        // cannot leak into the next.
        TRowScroll r = at;
        r.Top = c.top;
        // Every key in the table must also be recognised as scroll-only; Left is the
        // counter-example below.
        EXPECT_TRUE(IsScrollOnlyKey(c.key));
        EXPECT_EQ(ScrollOnlyTopRow(c.key, r), c.expected);
    }
    EXPECT_FALSE(IsScrollOnlyKey(VK_LEFT));
    // Fewer rows than fit: every key keeps the first row under the fixed ones.
    for (uint16_t key : {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN})
        EXPECT_EQ(ScrollOnlyTopRow(key, {1, 10, 1, 5, 0}), 1) << key;
}

TEST(HomeEndKeys, TargetsByModeAndModifiers)
{
    // 8 columns (1 fixed, 1 fixed on the right), 20 rows (1 fixed, 2 footers: a key reaches row 17); the current
    // cell is (4, 9).
    const THomeEndGrid g{4, 9, 8, 1, 1, 1, 17, false};
    const auto fromCol3 = [](int c, int) { return c >= 3; };
    using S = THomeEndStep;
    struct Case {
        const char* name;
        bool home;
        THomeEndAction mode;
        bool ctrl, shift;
        S step;
        TPoint target;
        bool toFirstCol;
    };
    // Shift in the row mode selects whole rows and reports column 1 as the target's X; Shift in
    // the column mode moves the selection anchor instead, to column 1 on Home and to 6 on End, one
    // short of the right fixed column 7 that plain End reaches.
    const Case cases[] = {
        {"cell home", true, heFirstLastCell, false, false, S::MoveCell, {1, 1}, false},
        {"cell end stops above the footers", false, heFirstLastCell, false, true, S::MoveCell, {7, 17}, false},
        {"cell mode leaves ctrl to the standard moves", true, heFirstLastCell, true, false, S::None, {0, 0}, false},
        {"row home", true, heFirstLastRow, false, false, S::MoveCell, {4, 1}, false},
        {"row end stops above the footers", false, heFirstLastRow, false, false, S::MoveCell, {4, 17}, false},
        {"row end with shift selects the rows", false, heFirstLastRow, false, true, S::SelectRows, {1, 17}, false},
        {"row home with shift selects the rows", true, heFirstLastRow, false, true, S::SelectRows, {1, 1}, false},
        {"column home lands on the first accepted column", true, heFirstLastColumn, false, false, S::MoveCell,
         {3, 9}, true},
        {"column ctrl+home goes to the first row", true, heFirstLastColumn, true, false, S::MoveCell, {3, 1}, true},
        {"column shift+home", true, heFirstLastColumn, false, true, S::MoveAnchor, {1, 9}, false},
        {"column end", false, heFirstLastColumn, false, false, S::MoveCell, {7, 9}, false},
        {"column shift+end stops before the right fixed column", false, heFirstLastColumn, false, true,
         S::MoveAnchor, {6, 9}, false},
        {"column ctrl+end is the standard move", false, heFirstLastColumn, true, false, S::None, {0, 0}, false},
    };
    // When the step is None the grid falls back to its standard move, so the target is not checked
    // for those cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THomeEndMove m = HomeEndMove(c.home, c.mode, c.ctrl, c.shift, g, fromCol3);
        EXPECT_EQ(m.Step, c.step);
        if (c.step == S::None) continue;
        EXPECT_EQ(m.Target.X, c.target.X);
        EXPECT_EQ(m.Target.Y, c.target.Y);
        EXPECT_EQ(m.ToFirstCol, c.toFirstCol);
    }
    // Whole rows selected: the column mode leaves Home and End to the standard moves.
    THomeEndGrid rows = g;
    rows.RowSelect = true;
    // With whole rows selected there is no column to move within, so even a plain Home is left to
    // the standard move.
    EXPECT_EQ(HomeEndMove(true, heFirstLastColumn, false, false, rows, fromCol3).Step, S::None);
    // No column accepted: Home lands on the first normal column.
    EXPECT_EQ(HomeEndMove(true, heFirstLastColumn, false, false, g, [](int, int) { return false; }).Target.X, 1);
}

class GridNavigationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 600, 300);
        // The fixture grid has 6 columns and 1501 rows, allows editing and Tab moves, and makes
        // columns 2 and 3 read-only; the tests below count on exactly this layout.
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
        // Events are flushed so the grid has focus before a test sends its first key.
        ProcessEvents();
    }
    void Key(uint16_t key, TShiftState shift = 0)
    {
        // Each key is followed by an event flush, so Col and Row already reflect the key's
        // handling when the test reads them.
        PressKey(Grid, key, shift);
        ProcessEvents();
    }
    TVexColumnGrid* Grid = nullptr;
};

TEST_F(GridNavigationTest, TabAndShiftTabSkipReadOnlyColumnsAndWrapRows)
{
    Grid->SetCol(1);
    Grid->SetRow(1);
    // From (1, 1), Tab skips the read-only columns 2 and 3 to reach 4; two more Tabs pass 5 and
    // then wrap to column 1 of row 2, with column 0 not taken.
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 4) << "columns 2 and 3 are read-only";
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
    // Shift+Tab walks back across the row boundary, from (1, 2) to the last accepted column of row
    // 1.
    Key(VK_TAB, ssShift);
    EXPECT_EQ(Grid->Col(), 5);
    EXPECT_EQ(Grid->Row(), 1);
    Key(VK_TAB, ssShift);
    EXPECT_EQ(Grid->Col(), 4);
}

TEST_F(GridNavigationTest, TabWithNoEditableCellStaysPut)
{
    // Every column, column 0 included, is made read-only, so no cell in the grid is accepted.
    for (int c = 0; c < 6; ++c) Grid->Columns()->Items(c)->SetReadOnly(true);
    Grid->SetCol(2);
    Grid->SetRow(7);
    // As in the walk test above, when nothing is accepted both Tab and Enter leave the current
    // cell where it was.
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
    // Typing a character on the grid opens the in-place editor with that character in it; the
    // assertion stops the test here if no editor opened, since the rest is typed into it.
    TypeText(Grid, "V");
    ProcessEvents();
    ASSERT_TRUE(Grid->EditorMode());
    TypeText(Grid->InplaceEditor(), "alve");
    // Enter both stores the edited text in the cell and advances, past the read-only columns 2 and
    // 3, to column 4 of the same row.
    PressKey(Grid->InplaceEditor(), VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 3), "Valve");
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 3);
}

}  // namespace
