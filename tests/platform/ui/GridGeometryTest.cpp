// The string grid's rules without a window: cells along an axis, hits, scroll range, thumbs and key moves.
#include "platform/ui/GridGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One fixed cell of 30 pixels, then nine of 20, each followed by a 1-pixel line; a 100-pixel window.
const std::vector<int> Sizes = {30, 20, 20, 20, 20, 20, 20, 20, 20, 20};

}  // namespace

TEST(GridAxis, CountsTheCellsTheWindowShowsAndStopsAtTheFirstOneItCuts)
{
    // The arguments follow the Sizes comment: one fixed cell, first scrolling cell 1, a 100-pixel
    // window and 1-pixel lines. The fixed cell and its line end at 31.
    const TGridAxis a = CalcGridAxis(Sizes, 1, 1, 100, 1);
    EXPECT_EQ(a.FixedBoundary, 31);
    // 31 + 21 + 21 + 21 = 94: three whole cells; the fourth ends at 115, past the window.
    EXPECT_EQ(a.LastFullVisibleCell, 3);
    EXPECT_EQ(a.FullVisBoundary, 94);
    // The cut fourth cell reaches past the window, so the grid fills all 100 pixels.
    EXPECT_EQ(a.GridBoundary, 100);
    EXPECT_EQ(VisibleCellCount(a), 3);

    // A cell bigger than the window still counts as the one shown.
    const std::vector<int> big = {10, 500, 20};
    // The fixed part ends at 11 and cell 1 is 501 wide, yet it is counted as the one visible cell.
    EXPECT_EQ(VisibleCellCount(CalcGridAxis(big, 1, 1, 100, 1)), 1);
    // Scrolled to the end, the last cells and the empty room after them.
    const TGridAxis end = CalcGridAxis(Sizes, 1, 8, 100, 1);
    EXPECT_EQ(end.LastFullVisibleCell, 9);
    // From cell 8, cells 8 and 9 end at 31 + 21 + 21 = 73, and the rest of the window stays empty.
    EXPECT_EQ(end.GridBoundary, 31 + 42);
}

TEST(GridAxis, PlacesAndHitsCellsWithTheirLines)
{
    // Scrolling cells start at 31. Cell 4 covers 31 to 50 with its line at 51, and cell 5 covers
    // 52 to 71 with its line at 72. Cell 6 starts at 73, and cell 7 starts at 94 and is cut at 99.
    const TGridAxis a = CalcGridAxis(Sizes, 1, 4, 100, 1);  // scrolled: cells 1 to 3 are out of view
    const struct {
        const char* name;
        int pos, cell;
    } hits[] = {{"fixed cell", 0, 0},     {"fixed cell's line", 30, 0}, {"first scrolling cell", 31, 4},
                {"its line", 51, 4},      {"next cell", 52, 5},         {"cut cell", 99, 7},
                {"past the window", 100, -1}, {"left of the window", -1, -1}};
    // A line belongs to the cell before it, and positions outside 0 to 99 give -1.
    for (const auto& h : hits) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(CellAtPos(a, Sizes, h.pos), h.cell);
    }
    int start = 0, end = 0;
    // The span is the cell without its line: from 52 to 52 + 20 = 72.
    ASSERT_TRUE(CellSpanOnAxis(a, Sizes, 5, start, end));
    EXPECT_EQ(start, 52);
    EXPECT_EQ(end, 72);
    EXPECT_FALSE(CellSpanOnAxis(a, Sizes, 2, start, end)) << "scrolled out above";
    EXPECT_FALSE(CellSpanOnAxis(a, Sizes, 9, start, end)) << "below the window";

    // The pixels a block of cells covers, clipped to what is shown.
    ASSERT_TRUE(CellsPixelRange(a, Sizes, 2, 5, start, end));
    EXPECT_EQ(start, 31);
    EXPECT_EQ(end, 73);
    // All of cells 1 to 3 are scrolled out, so there are no pixels.
    EXPECT_FALSE(CellsPixelRange(a, Sizes, 1, 3, start, end));

    std::vector<TCellSpan> fixed, scrolling;
    // The range 60 to 80 touches cell 5 (52 to 72) and cell 6 (73 to 93), but none of the fixed
    // part, which ends at 31.
    CellSpansInRange(a, Sizes, 60, 80, fixed, scrolling);
    EXPECT_TRUE(fixed.empty());
    ASSERT_EQ(scrolling.size(), 2u);
    EXPECT_EQ(scrolling[0].Index, 5);
    EXPECT_EQ(scrolling[1].Index, 6);
}

TEST(GridAxis, ScrollRangeEndsWhereTheLastCellShowsWhole)
{
    // 100 - 31 = 69 pixels of room: three cells of 21.
    EXPECT_EQ(MaxFirstCell(Sizes, 1, 100, 1, 9), 7);
    EXPECT_EQ(MaxFirstCell(Sizes, 1, 100, 1, 5), 3);
    EXPECT_EQ(MaxFirstCell(Sizes, 1, 1000, 1, 9), 1) << "everything fits";
    // The fixed part ends at 11, leaving 89 pixels of room, and cell 2 alone takes 501.
    const std::vector<int> big = {10, 20, 500};
    EXPECT_EQ(MaxFirstCell(big, 1, 100, 1, 2), 2) << "a cell bigger than the window is its own page";
}

TEST(GridThumb, RunsFrom0To127AndComesBackToTheSameRow)
{
    // 1,500 scrolling rows, 30 of them visible: 1,470 first rows to choose from.
    const int scrollable = 1501 - 30 - 1;
    EXPECT_EQ(ThumbFromFirstCell(1, 1, scrollable), 0);
    EXPECT_EQ(ThumbFromFirstCell(1 + scrollable, 1, scrollable), 127);
    EXPECT_EQ(FirstCellFromThumb(0, 1, scrollable), 1);
    EXPECT_EQ(FirstCellFromThumb(127, 1, scrollable), 1 + scrollable);
    // The +63 rounds to the nearest row: 64 × 1470 = 94080, and (94080 + 63) / 127 = 741, giving
    // row 742.
    EXPECT_EQ(FirstCellFromThumb(64, 1, scrollable), 1 + (64 * scrollable + 63) / 127);
    // Each of the 128 thumb positions must map to a row that maps back to it, so no position is
    // lost.
    for (int p = 0; p <= 127; ++p) EXPECT_EQ(ThumbFromFirstCell(FirstCellFromThumb(p, 1, scrollable), 1, scrollable), p);
    EXPECT_EQ(ThumbFromFirstCell(5, 1, 0), 0) << "nothing to scroll";
    EXPECT_EQ(FirstCellFromThumb(200, 1, scrollable), 1 + scrollable) << "a thumb past the end is the end";
}

namespace {

// Columns 1 to 9 and rows 1 to 1500 can be current, with coordinates written {column, row}. Five
// columns and 20 rows show from top-left {1, 10}.
TGridKeyState KeyState(TGridCoord current, bool rowSelect = false)
{
    TGridKeyState s;
    s.Current = current;
    s.TopLeft = {1, 10};
    s.ColCount = 10;
    s.RowCount = 1501;
    s.FixedCols = 1;
    s.FixedRows = 1;
    s.VisibleCols = 5;
    s.VisibleRows = 20;
    s.RowSelect = rowSelect;
    s.Tabs = true;
    return s;
}

}  // namespace

TEST(GridKeys, StandardMoves)
{
    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
        bool rowSelect;
        TGridCoord current, topLeft;
    } cases[] = {
        {"down", VK_DOWN, 0, false, {3, 13}, {1, 10}},
        {"up", VK_UP, 0, false, {3, 11}, {1, 10}},
        {"left", VK_LEFT, 0, false, {2, 12}, {1, 10}},
        {"right", VK_RIGHT, 0, false, {4, 12}, {1, 10}},
        {"row select: left walks up", VK_LEFT, 0, true, {3, 11}, {1, 10}},
        {"row select: right walks down", VK_RIGHT, 0, true, {3, 13}, {1, 10}},
        {"page down", VK_NEXT, 0, false, {3, 32}, {1, 30}},
        {"page up", VK_PRIOR, 0, false, {3, -8}, {1, -10}},
        {"home", VK_HOME, 0, false, {1, 12}, {1, 10}},
        {"end", VK_END, 0, false, {9, 12}, {1, 10}},
        {"row select: home", VK_HOME, 0, true, {3, 1}, {1, 10}},
        {"row select: end", VK_END, 0, true, {3, 1500}, {1, 10}},
        {"ctrl+home", VK_HOME, ssCtrl, false, {1, 1}, {1, 10}},
        {"ctrl+end", VK_END, ssCtrl, false, {9, 1500}, {1, 10}},
        {"ctrl+down scrolls only", VK_DOWN, ssCtrl, false, {3, 12}, {1, 11}},
        {"ctrl+up scrolls only", VK_UP, ssCtrl, false, {3, 12}, {1, 9}},
        {"ctrl+page up: top of the page", VK_PRIOR, ssCtrl, false, {3, 10}, {1, 10}},
        {"ctrl+page down: foot of the page", VK_NEXT, ssCtrl, false, {3, 29}, {1, 10}},
        {"tab", VK_TAB, 0, false, {4, 12}, {1, 10}},
        {"shift+tab", VK_TAB, ssShift, false, {2, 12}, {1, 10}},
    };
    // Every case starts at column 3, row 12. Page down moves both the current row and the top by
    // the 20 visible rows (12 to 32, 10 to 30). Ctrl+page down goes to the last shown row, 10 + 20
    // - 1 = 29.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TGridKeyMove m = GridKeyMove(KeyState({3, 12}, c.rowSelect), c.key, c.shift);
        EXPECT_TRUE(m.Handled);
        EXPECT_EQ(m.Current, c.current);
        EXPECT_EQ(m.TopLeft, c.topLeft);
    }
}

TEST(GridKeys, TabWrapsAndSkipsColumnsThatAreNoTabStops)
{
    TGridKeyState s = KeyState({9, 12});
    // Tab from the last column wraps to the first non-fixed column of the next row.
    EXPECT_EQ(GridKeyMove(s, VK_TAB, 0).Current, (TGridCoord{1, 13})) << "past the last column: next row";
    s.Current = {1, 1};
    EXPECT_EQ(GridKeyMove(s, VK_TAB, ssShift).Current, (TGridCoord{9, 1500})) << "before the first cell: last";
    s.Current = {9, 1500};
    EXPECT_EQ(GridKeyMove(s, VK_TAB, 0).Current, (TGridCoord{1, 1})) << "past the last cell: first";
    s.Current = {3, 12};
    s.TabStops = {true, true, true, true, false, false, true, true, true, true};
    // Columns 4 and 5 are no tab stops, so Tab from column 3 lands on column 6.
    EXPECT_EQ(GridKeyMove(s, VK_TAB, 0).Current, (TGridCoord{6, 12}));
    s.Tabs = false;
    EXPECT_FALSE(GridKeyMove(s, VK_TAB, 0).Handled) << "without goTabs Tab leaves the grid";
    // F2 asks for the editor, while a plain letter is left unhandled.
    EXPECT_TRUE(GridKeyMove(s, VK_F2, 0).ShowEditor);
    EXPECT_FALSE(GridKeyMove(s, 'A', 0).Handled);
}
