// The string grid on a form, driven with real keys, mouse and scroll-bar actions through the window layer.
#include "UiTestSupport.h"

#include "platform/ui/Grids.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace TestHarness;

namespace {

// Builds the text every data cell is filled with, row first in the text although the arguments are
// column then row: CellText(3, 10) gives "R10C3". Tests compare cells against it to find out where
// a cell's content went after moves, deletes and exchanges.
std::string CellText(int col, int row) { return "R" + std::to_string(row) + "C" + std::to_string(col); }

// A spreadsheet-like grid: 10 columns, 1,500 data rows under a fixed header row, a fixed row-number column.
class StringGridTest : public UiTest {
protected:
    // Runs before each fixture test, so every test starts with current cell (1, 1), top row 1 and
    // left column 1, the layout that CellX and CellY assume.
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 640, 400);
        Grid = new TStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetColCount(10);
        // One header row plus 1500 data rows, so the last data row is 1500; the tests that jump to
        // the end expect exactly that.
        Grid->SetRowCount(1501);
        // Header letters start at column 1: column 1 gets "A" and column 3 gets "C", which the
        // column-move test later finds in column 5.
        for (int c = 1; c < 10; ++c) Grid->SetCells(c, 0, std::string(1, static_cast<char>('A' + c - 1)));
        for (int r = 1; r < 1501; ++r) {
            Grid->SetCells(0, r, std::to_string(r));
            // Column 0 holds the row number as text, so a moved row can be told apart by the
            // number it carries.
            for (int c = 1; c < 10; ++c) Grid->SetCells(c, r, CellText(c, r));
        }
        // The form is shown before the grid takes the focus, and ProcessEvents lets the focus
        // change settle before any test sends keys or mouse input.
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }

    TStringGrid* Grid = nullptr;
};

}  // namespace

TEST_F(StringGridTest, ShowsASpreadsheetGrid)
{
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_start.png")));
    // Focus starts on the first cell that is not fixed, not on (0, 0).
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_GT(Grid->VisibleRowCount(), 5);
}

namespace {

// Centre of a cell while the grid shows its first rows and columns: 64 x 24 cells and 1-pixel lines.
int CellX(int col) { return 65 * col + 32; }
// Each cell is 24 pixels plus a 1-pixel line, so cells repeat every 25 pixels and +12 lands
// mid-cell: CellY(4) = 112 lies in row 4, which spans 100..123; CellX(3) = 227 lies in column 3,
// 195..258. These are only right while the top row and left column are 1 and the sizes are the
// defaults.
int CellY(int row) { return 25 * row + 12; }

}  // namespace

TEST_F(StringGridTest, KeysMoveTheCurrentCellAndScrollItIntoView)
{
    PressKey(Grid, VK_DOWN);
    PressKey(Grid, VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    // End moves within the current row only, to column 9, and scrolls that column into view.
    PressKey(Grid, VK_END);
    EXPECT_EQ(Grid->Col(), 9);
    EXPECT_GT(Grid->LeftCol(), 1) << "the last column comes into view";
    PressKey(Grid, VK_HOME);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->LeftCol(), 1);

    // The page is read before the key, because PgDn moves both the current row and the top row by
    // that same count.
    const int page = Grid->VisibleRowCount();
    PressKey(Grid, VK_NEXT);
    EXPECT_EQ(Grid->Row(), 2 + page);
    EXPECT_EQ(Grid->TopRow(), 1 + page);
    PressKey(Grid, VK_END, ssCtrl);
    EXPECT_EQ(Grid->Col(), 9);
    EXPECT_EQ(Grid->Row(), 1500);
    // The last row sits at the bottom of the window: with 14 visible rows the top would be 1487,
    // showing 1487..1500.
    EXPECT_EQ(Grid->TopRow(), 1501 - Grid->VisibleRowCount());
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_end.png")));
    PressKey(Grid, VK_DOWN);
    EXPECT_EQ(Grid->Row(), 1500) << "the last row stops the move";
    PressKey(Grid, VK_HOME, ssCtrl);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->TopRow(), 1);

    // Ctrl+Down changes only the top row; this leaves current cell (1, 1), from which the Shift
    // moves below extend.
    PressKey(Grid, VK_DOWN, ssCtrl);
    EXPECT_EQ(Grid->TopRow(), 2) << "Ctrl+Down scrolls";
    EXPECT_EQ(Grid->Row(), 1) << "and leaves the current cell";

    PressKey(Grid, VK_DOWN, ssShift);
    PressKey(Grid, VK_RIGHT, ssShift);
    // TGridRect lists Left, Top, Right, Bottom: Shift+Down then Shift+Right from (1, 1) spans
    // columns 1..2 and rows 1..2.
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 2}));
    PressKey(Grid, VK_DOWN);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 3, 2, 3})) << "a move without Shift collapses the selection";
    EXPECT_EQ(Grid->Cells(2, 3), CellText(2, 3));
}

TEST_F(StringGridTest, RowSelectWalksRowsWithEveryArrow)
{
    // With row select the selection covers columns 1 to 9 of the current row at once.
    Grid->SetOptions(Grid->Options() | goRowSelect);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 9, 1}));
    // Right and Left act as row moves here: two Rights and one Left leave the current row one
    // below where it started, at 2.
    PressKey(Grid, VK_RIGHT);
    PressKey(Grid, VK_RIGHT);
    PressKey(Grid, VK_LEFT);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 9, 2}));
    PressKey(Grid, VK_END);
    EXPECT_EQ(Grid->Row(), 1500);
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_rowselect.png")));
}

TEST_F(StringGridTest, SelectCellCanRefuseAMove)
{
    std::vector<std::pair<int, int>> asked;
    // The handler sees each attempted move before it happens; clearing can for row 3 vetoes the
    // second Down, yet both attempts are recorded.
    Grid->OnSelectCell = [&](TObject*, int c, int r, bool& can) {
        asked.emplace_back(c, r);
        can = r != 3;
    };
    PressKey(Grid, VK_DOWN);
    PressKey(Grid, VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
}

TEST_F(StringGridTest, MouseSelectsACellAndDragsARange)
{
    Click(Grid, CellX(3), CellY(4));
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 4);
    // Dragging keeps the current cell at the pressed cell and grows the selection to wherever the
    // mouse is let go.
    MouseDown(Grid, mbLeft, CellX(2), CellY(2));
    MouseMove(Grid, CellX(4), CellY(3), ssLeft);
    MouseMove(Grid, CellX(5), CellY(6), ssLeft);
    MouseUp(Grid, mbLeft, CellX(5), CellY(6));
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 5, 6}));
    EXPECT_EQ(Grid->GridState(), gsNormal);
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_range.png")));

    Click(Grid, CellX(6), CellY(8), mbLeft, ssShift);
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 6, 8})) << "Shift+click extends from the current cell";
    // x = 20 falls in fixed column 0; pressing there leaves the current range as it was.
    Click(Grid, 20, CellY(5));
    EXPECT_EQ(Grid->Selection(), (TGridRect{2, 2, 6, 8})) << "a fixed cell selects nothing";
}

TEST_F(StringGridTest, ColumnsAreSizedAndMovedFromTheHeader)
{
    Grid->SetOptions(Grid->Options() | goColSizing | goColMoving);
    std::vector<std::pair<int, int>> moves;
    Grid->OnColumnMoved = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };

    // The line after column 2 ends its 64 pixels at x = 194.
    MouseMove(Grid, 194, 10);
    EXPECT_EQ(Grid->Cursor(), crHSplit);
    MouseDown(Grid, mbLeft, 194, 10);
    // A press on the line between headers starts sizing rather than selecting.
    EXPECT_EQ(Grid->GridState(), gsColSizing);
    // The line is inverted on screen at once, outside any paint: no cell is drawn again for it.
    int cellsDrawn = 0;
    // The draw counter is hooked after the press, so only redraws caused by the drag itself are
    // counted.
    Grid->OnDrawCell = [&](TObject*, int, int, const TRect&, TGridDrawState) { ++cellsDrawn; };
    MouseMove(Grid, 230, 10, ssLeft);
    EXPECT_EQ(cellsDrawn, 0);
    // ScreenPixelAt reads what is on screen now, which is how a line drawn outside a paint can be
    // seen.
    EXPECT_EQ(ScreenPixelAt(Grid, 230, 100), ColorToRGB(clBlack));
    EXPECT_EQ(ScreenPixelAt(Grid, 194, 100), ColorToRGB(clSilver)) << "the old place shows the grid line again";
    Grid->OnDrawCell = nullptr;
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_sizing.png")));
    // Column 2 starts at 65 * 2 = 130, so letting go at x = 230 gives it 230 - 130 = 100 pixels.
    MouseUp(Grid, mbLeft, 230, 10);
    EXPECT_EQ(Grid->ColWidths(2), 100);
    EXPECT_EQ(Grid->ColWidths(3), 64);
    EXPECT_EQ(Grid->GridState(), gsNormal);

    // Column 3 now starts at 65 + 65 + 101 = 231; drag its header onto column 5.
    MouseDown(Grid, mbLeft, 260, 10);
    // A press inside a header cell with goColMoving starts a column move.
    EXPECT_EQ(Grid->GridState(), gsColMoving);
    MouseMove(Grid, 300, 10, ssLeft);
    // 231 + 130 + 30 = 391: column 3 covers 231..294, column 4 296..359, column 5 361..424, so the
    // drop lands in column 5.
    MouseMove(Grid, 231 + 65 * 2 + 30, 10, ssLeft);
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_moving.png")));
    MouseUp(Grid, mbLeft, 231 + 65 * 2 + 30, 10);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{3, 5}}));
    // Moving column 3 to 5 shifts columns 4 and 5 left by one, and the whole column moves, down to
    // row 1400 far out of view.
    EXPECT_EQ(Grid->Cells(5, 0), "C");
    EXPECT_EQ(Grid->Cells(5, 10), CellText(3, 10));
    EXPECT_EQ(Grid->Cells(3, 10), CellText(4, 10));
    EXPECT_EQ(Grid->Cells(4, 1400), CellText(5, 1400));
    EXPECT_EQ(Grid->ColWidths(2), 100) << "the sized column stays where it was";
}

TEST_F(StringGridTest, RowsAreMovedFromTheFixedColumn)
{
    Grid->SetOptions(Grid->Options() | goRowMoving);
    // x = 20 is in the fixed row-number column, where a press with goRowMoving starts a row move.
    MouseDown(Grid, mbLeft, 20, CellY(2));
    EXPECT_EQ(Grid->GridState(), gsRowMoving);
    MouseMove(Grid, 20, CellY(4), ssLeft);
    MouseUp(Grid, mbLeft, 20, CellY(4));
    EXPECT_EQ(Grid->Cells(1, 4), CellText(1, 2));
    EXPECT_EQ(Grid->Cells(1, 2), CellText(1, 3));
    // The row-number cell travels with its row, so row 4 now reads "2".
    EXPECT_EQ(Grid->Cells(0, 4), "2");
}

TEST_F(StringGridTest, EditorCommitsOnReturnAndDropsTheTextOnEscape)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    std::vector<std::string> written;
    // Every value the grid hands to OnSetEditText is recorded, so the test can count writes.
    Grid->OnSetEditText = [&](TObject*, int c, int r, const std::string& v) {
        written.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + v);
    };
    PressKey(Grid, VK_F2);
    ASSERT_TRUE(Grid->EditorMode());
    TInplaceEdit* editor = Grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(editor->Text(), CellText(1, 1));
    EXPECT_EQ(FocusedControl(), editor);
    // The editor sits exactly on the cell it edits.
    EXPECT_EQ(editor->BoundsRect(), Grid->CellRect(1, 1));
    editor->SelectAll();
    TypeText(editor, "new text");
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_editing.png")));
    PressKey(editor, VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), "new text");
    EXPECT_EQ(FocusedControl(), Grid);
    // Eight typed characters and Return give a single entry, so the text is written back here
    // once, not per keystroke.
    EXPECT_EQ(written, (std::vector<std::string>{"1,1=new text"}));

    // Typing into a cell opens the editor with the typed character; Escape keeps the cell as it was.
    PressKey(Grid, VK_DOWN);
    // Typing a character at the grid itself opens the editor, and that character replaces the
    // cell's text.
    TypeText(Grid, "q");
    ASSERT_TRUE(Grid->EditorMode());
    TypeText(editor, "rs");
    EXPECT_EQ(editor->Text(), "qrs");
    PressKey(editor, VK_ESCAPE);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 2), CellText(1, 2));
    // Escape wrote nothing: the list still holds only the earlier commit.
    EXPECT_EQ(written.size(), 1u);

    // Leaving the cell with an arrow keeps the text and moves on.
    TypeText(Grid, "z");
    // An arrow key in the editor both commits the text and moves the current cell, and without
    // goAlwaysShowEditor the editor closes.
    PressKey(editor, VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 2), "z");
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_FALSE(Grid->EditorMode());
}

TEST_F(StringGridTest, ClickOnTheCurrentCellOfAnEditableGridOpensTheEditor)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    // The first click only makes (2, 3) current; the second, on the now current cell, opens the
    // editor.
    Click(Grid, CellX(2), CellY(3));
    EXPECT_FALSE(Grid->EditorMode());
    Click(Grid, CellX(2), CellY(3));
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), CellText(2, 3));
}

// The grid gives its clicks itself: one for a press that selects or edits, none for a press on a fixed cell or a
// border; a double click is one double click.
TEST_F(StringGridTest, EachClickAndDoubleClickFiresItsEventOnce)
{
    int clicks = 0, doubles = 0;
    Grid->OnClick = [&](TObject*) { ++clicks; };
    Grid->OnDblClick = [&](TObject*) { ++doubles; };
    const struct {
        const char* gesture;
        TGridOptions options;
        int x, y;
        int clicks;
    } cases[] = {
        {"a cell", 0, CellX(3), CellY(4), 1},
        {"a cell of an editable grid", goEditing, CellX(5), CellY(6), 1},
        {"the current cell of an editable grid", goEditing, CellX(5), CellY(6), 1},
        {"a fixed cell", 0, CellX(0), CellY(5), 0},
        {"a header cell", 0, CellX(4), CellY(0), 0},
    };
    // Options are reset after each case, but the current cell is not: case two makes (5, 6)
    // current, so case three's click at the same spot lands on the current cell and opens the
    // editor, still counting one click.
    const TGridOptions base = Grid->Options();
    for (const auto& c : cases) {
        Grid->SetOptions(base | c.options);
        clicks = 0;
        Click(Grid, c.x, c.y);
        // ProcessEvents lets any queued click messages arrive before the count is checked.
        ProcessEvents();
        EXPECT_EQ(clicks, c.clicks) << c.gesture;
        Grid->SetOptions(base);
    }
    // A press dragged over several cells is one click too.
    clicks = 0;
    MouseDown(Grid, mbLeft, CellX(1), CellY(2));
    MouseMove(Grid, CellX(3), CellY(5), ssLeft);
    MouseUp(Grid, mbLeft, CellX(3), CellY(5));
    ProcessEvents();
    EXPECT_EQ(clicks, 1);
    // The drag counts once and selects from the pressed cell (1, 2) to the released cell (3, 5).
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 5}));

    DoubleClick(Grid, CellX(2), CellY(3));
    ProcessEvents();
    EXPECT_EQ(doubles, 1);
}

TEST_F(StringGridTest, ScrollBarArrowsPagesAndThumbMoveTheTopRow)
{
    // The vertical bar lies right of the client area, so x = ClientWidth + 8 falls on it, outside
    // the cells.
    const int barX = Grid->ClientWidth() + 8;
    const int barBottom = Grid->ClientHeight() - 1;
    // barBottom is the last client row, so 8 pixels above it is inside the bar's bottom arrow.
    Click(Grid, barX, barBottom - 8);  // the down arrow
    EXPECT_EQ(Grid->TopRow(), 2);
    Click(Grid, barX, barBottom - 8);
    Click(Grid, barX, barBottom - 8);
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_line_scroll.png")));
    Click(Grid, barX, 8);
    Click(Grid, barX, 8);
    Click(Grid, barX, 8);  // the up arrow
    // Three steps down and three up return the top row to 1.
    EXPECT_EQ(Grid->TopRow(), 1);
    const int page = Grid->VisibleRowCount();
    Click(Grid, barX, barBottom - 40);  // the trough below the thumb
    EXPECT_EQ(Grid->TopRow(), 1 + page);
    // Paging with the bar moves the view only; the current row stays 1.
    EXPECT_EQ(Grid->Row(), 1) << "scrolling leaves the current cell";

    // Dragging the thumb to the end scrolls when it is let go.
    const int maxTop = 1501 - page;
    MouseDown(Grid, mbLeft, barX, 17 + 4);
    MouseMove(Grid, barX, barBottom - 17 - 2, ssLeft);
    // Without thumb tracking the drag moves only the thumb; the grid keeps its old top row until
    // release.
    EXPECT_EQ(Grid->TopRow(), 1 + page) << "no tracking without goThumbTracking";
    MouseUp(Grid, mbLeft, barX, barBottom - 17 - 2);
    // Dropping the thumb at the bottom gives the greatest top row, the same one Ctrl+End shows.
    EXPECT_EQ(Grid->TopRow(), maxTop);
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_thumb.png")));
    EXPECT_EQ(GetScrollPos(Grid, SB_VERT), 127);

    // With thumb tracking the grid follows the thumb while it moves.
    Grid->SetOptions(Grid->Options() | goThumbTracking);
    MouseDown(Grid, mbLeft, barX, barBottom - 17 - 4);
    MouseMove(Grid, barX, barBottom / 2, ssLeft);
    const int tracked = Grid->TopRow();
    EXPECT_GT(tracked, 1);
    EXPECT_LT(tracked, maxTop);
    MouseUp(Grid, mbLeft, barX, barBottom / 2);
    // The final top row is the one FirstCellFromThumb computes from the bar's position, so the
    // grid follows wherever the thumb was let go.
    EXPECT_EQ(Grid->TopRow(), FirstCellFromThumb(GetScrollPos(Grid, SB_VERT), 1, 1501 - page - 1));
}

TEST_F(StringGridTest, WheelMovesTheCurrentRow)
{
    // -120 is one wheel step towards the user and moves the current row down one; +120 moves it up
    // one.
    Wheel(Grid, CellX(2), CellY(2), -120);
    Wheel(Grid, CellX(2), CellY(2), -120);
    EXPECT_EQ(Grid->Row(), 3);
    Wheel(Grid, CellX(2), CellY(2), 120);
    EXPECT_EQ(Grid->Row(), 2);
    for (int i = 0; i < 40; ++i) Wheel(Grid, CellX(2), CellY(2), -120);
    // From row 2, forty more downward steps reach row 42.
    EXPECT_EQ(Grid->Row(), 42);
    EXPECT_GT(Grid->TopRow(), 1) << "the current row stays in view";
}

TEST_F(StringGridTest, TabWalksTheColumnsOnlyWithGoTabs)
{
    // The button gives Tab another control to move to.
    TButton* other = new TButton(Form);
    other->SetParent(Form);
    other->SetAlign(alBottom);
    PressKey(Grid, VK_TAB);
    EXPECT_EQ(FocusedControl(), other) << "without goTabs Tab goes to the next control";
    Grid->SetFocus();
    Grid->SetOptions(Grid->Options() | goTabs);
    // Column 2 is taken out of the tab order, so Tab from column 1 skips to 3 and Shift+Tab from 3
    // skips back to 1.
    Grid->SetTabStops(2, false);
    PressKey(Grid, VK_TAB);
    EXPECT_EQ(FocusedControl(), Grid);
    EXPECT_EQ(Grid->Col(), 3) << "column 2 is no tab stop";
    PressKey(Grid, VK_TAB, ssShift);
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(StringGridTest, ScrollingReportsTheTopLeftChange)
{
    std::vector<std::pair<int, int>> changes;
    // Each report records the left column and top row as they are once the change is made.
    Grid->OnTopLeftChanged = [&](TObject*) { changes.emplace_back(Grid->LeftCol(), Grid->TopRow()); };
    Grid->SetTopRow(100);
    Grid->SetLeftCol(3);
    // Setting the top row to its current value sends no report, so only two entries are expected.
    Grid->SetTopRow(100);  // no change, no report
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{1, 100}, {3, 100}}));
    EXPECT_EQ(Grid->CellRect(1, 5), TRect()) << "scrolled out";
    // Row 100 is now the top row, drawn just below the 25-pixel header line, and column 3 is the
    // left column, just right of fixed column 0.
    EXPECT_EQ(Grid->CellRect(3, 100), Bounds(65, 25, 64, 24));
    EXPECT_EQ(Grid->CellRect(0, 100), Bounds(0, 25, 64, 24)) << "the fixed column stays";
    int col = 0, row = 0;
    // x = 67 lies in column 3 (65..128); y = 55 lies in the second data row, 50..74, which is row
    // 101.
    Grid->MouseToCell(65 + 2, 25 + 30, col, row);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 101);
}

TEST(StringGridStore, CellsAndObjectsOutliveSmallerCounts)
{
    // The grid here has no owner and is never shown; only its cell store is exercised.
    TestHarness::EnsureApplication();
    TStringGrid grid(nullptr);
    grid.SetColCount(4);
    grid.SetRowCount(4);
    TObject tag;
    grid.SetCells(3, 3, "corner");
    grid.SetObjects(3, 3, &tag);
    // A cell written beyond the current counts is kept rather than refused.
    grid.SetCells(8, 20, "far out");  // past the counts: kept for when the grid grows
    grid.SetRowCount(2);
    grid.SetColCount(2);
    // Shrinking the counts to 2 keeps the current cell at (1, 1), still inside the grid.
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 1);
    grid.SetRowCount(30);
    grid.SetColCount(10);
    EXPECT_EQ(grid.Cells(3, 3), "corner");
    EXPECT_EQ(grid.Objects(3, 3), &tag);
    EXPECT_EQ(grid.Cells(8, 20), "far out");
    EXPECT_EQ(grid.Objects(8, 20), nullptr);
    EXPECT_EQ(grid.Cells(9, 100000), "") << "a cell never written reads empty";

    const TStringList row = grid.Rows(3);
    // The row list has one entry per column of the grid, 10 after the growth above.
    ASSERT_EQ(row.Count(), 10);
    EXPECT_EQ(row[3], "corner");
    EXPECT_EQ(row.Objects(3), &tag);
    TStringList col;
    col.Add("a");
    col.AddObject("b", &tag);
    // A two-line list fills rows 0 and 1 of column 5 and clears the rest of that column.
    grid.SetCols(5, col);
    EXPECT_EQ(grid.Cells(5, 0), "a");
    EXPECT_EQ(grid.Objects(5, 1), &tag);
    EXPECT_EQ(grid.Cells(5, 2), "") << "lines past the list are cleared";
}

TEST(StringGridStore, RefusesFixedCountsAndIndexesOutsideTheGrid)
{
    TestHarness::EnsureApplication();
    TStringGrid grid(nullptr);
    // Each of these calls throws EInvalidGridOperation instead of changing the grid.
    EXPECT_THROW(grid.SetFixedCols(5), EInvalidGridOperation);
    EXPECT_THROW(grid.SetFixedRows(-1), EInvalidGridOperation);
    EXPECT_THROW(grid.SetColWidths(5, 10), EInvalidGridOperation);
    EXPECT_THROW(grid.SetRow(5), EInvalidGridOperation);
    EXPECT_THROW(grid.SetCells(-1, 0, "x"), EInvalidGridOperation);
    grid.SetColCount(1);
    EXPECT_EQ(grid.FixedCols(), 0) << "a grid of one column keeps none fixed";
    // Reading a width outside the grid answers the default, while writing one throws.
    EXPECT_EQ(grid.ColWidths(7), grid.DefaultColWidth()) << "a column outside the grid answers the default";
}

TEST_F(StringGridTest, AnEditorShownAlwaysFollowsTheCurrentCell)
{
    Grid->SetOptions(Grid->Options() | goEditing | goAlwaysShowEditor);
    ProcessEvents();
    // With goAlwaysShowEditor the editor opens by itself once events are processed; no F2 is
    // pressed.
    ASSERT_TRUE(Grid->EditorMode());
    TInplaceEdit* editor = Grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), CellText(1, 1));
    editor->SelectAll();
    TypeText(editor, "first");
    // Down commits "first" and the editor moves on to (1, 2), staying open and focused.
    PressKey(editor, VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 1), "first");
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(editor->Text(), CellText(1, 2));
    EXPECT_EQ(editor->BoundsRect(), Grid->CellRect(1, 2));
    EXPECT_EQ(FocusedControl(), editor);
    // At the end of the text Right walks on to the next cell.
    editor->SetSelStart(static_cast<int>(editor->Text().size()));
    PressKey(editor, VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(editor->Text(), CellText(2, 2));
    // A click on another cell moves the open editor there and loads that cell's text.
    Click(Grid, CellX(4), CellY(6));
    EXPECT_EQ(editor->Text(), CellText(4, 6));
    EXPECT_EQ(editor->BoundsRect(), Grid->CellRect(4, 6));
}

TEST_F(StringGridTest, TheWalkOutCountsCharactersNotBytes)
{
    // "Müller": six characters, seven bytes; the caret's end is the sixth position.
    Grid->SetCells(1, 1, "M\xC3\xBCller");
    Grid->SetOptions(Grid->Options() | goEditing | goAlwaysShowEditor);
    ProcessEvents();
    TInplaceEdit* editor = Grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    // Deselect puts the caret at the end; SelStart counts 6 characters, not the 7 bytes of the
    // UTF-8 text.
    editor->Deselect();
    EXPECT_EQ(editor->SelStart(), 6);
    PressKey(editor, VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2) << "Right at the end of a text with a letter outside ASCII walks on";
}

TEST_F(StringGridTest, RowsAreSizedFromTheFixedColumn)
{
    // Sizing rows needs goRowSizing, and only from the fixed column.
    Grid->SetOptions(Grid->Options() | goRowSizing);
    // Row 3 ends its 24 pixels at y = 99.
    MouseMove(Grid, 20, 99);
    EXPECT_EQ(Grid->Cursor(), crVSplit);
    MouseDown(Grid, mbLeft, 20, 99);
    EXPECT_EQ(Grid->GridState(), gsRowSizing);
    MouseMove(Grid, 20, 120, ssLeft);
    MouseUp(Grid, mbLeft, 20, 120);
    // Row 3 starts at 3 * 25 = 75, so dragging its line to y = 120 gives it 120 - 75 = 45 pixels.
    EXPECT_EQ(Grid->RowHeights(3), 45);
    // Row 4 now starts after row 3's 45 pixels and its line: 75 + 45 + 1 = 121.
    EXPECT_EQ(Grid->CellRect(1, 4).Top, 121);
    MouseMove(Grid, CellX(3), 99 + 25);
    EXPECT_EQ(Grid->Cursor(), crDefault) << "rows are sized from the fixed column only";

    Grid->SetCursor(crHandPoint);
    // 99 + 21 = 120 is where row 3's line now is, so the split cursor shows there.
    MouseMove(Grid, 20, 99 + 21);
    EXPECT_EQ(Grid->Cursor(), crVSplit);
    MouseMove(Grid, 20, CellY(8));
    // Away from a line the cursor returns to the one set on the grid, not to crDefault.
    EXPECT_EQ(Grid->Cursor(), crHandPoint) << "the grid's own cursor comes back";
}

TEST_F(StringGridTest, EditorLeftForAnotherControlKeepsItsText)
{
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetAlign(alBottom);
    Grid->SetOptions(Grid->Options() | goEditing);
    TypeText(Grid, "l");
    ASSERT_TRUE(Grid->EditorMode());
    TypeText(Grid->InplaceEditor(), "eft");
    // Moving the focus away from the open editor commits its text: "l" typed at the grid plus
    // "eft" typed in the editor.
    other->SetFocus();
    ProcessEvents();
    EXPECT_EQ(FocusedControl(), other);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_FALSE(Grid->InplaceEditor()->Visible());
    EXPECT_EQ(Grid->Cells(1, 1), "left");
}

namespace {

// Records the draw state each cell was painted with.
struct TStateLog {
    // The state of each painted cell, keyed by (column, row); a later paint of the same cell
    // overwrites the earlier one.
    std::map<std::pair<int, int>, TGridDrawState> States;
    void Attach(TDrawGrid* grid)
    {
        // The handler captures this, so the log has to stay alive while the grid can still paint.
        grid->OnDrawCell = [this](TObject*, int c, int r, const TRect&, TGridDrawState s) { States[{c, r}] = s; };
    }
};

}  // namespace

TEST_F(StringGridTest, CellsArePaintedWithTheirDrawState)
{
    TStateLog log;
    log.Attach(Grid);
    // Shift+Down from (1, 1) makes (1, 2) current and selects rows 1 and 2 of column 1.
    PressKey(Grid, VK_DOWN, ssShift);  // current (1, 2), selection (1, 1) - (1, 2)
    // Repaint makes every visible cell draw again, filling the log.
    Grid->Repaint();
    const struct {
        const char* name;
        int col, row;
        TGridDrawState state;
    } cases[] = {{"current cell", 1, 2, gdSelected | gdFocused},
                 {"selected cell", 1, 1, gdSelected},
                 {"plain cell", 2, 2, 0},
                 {"fixed row", 1, 0, gdFixed},
                 {"fixed column", 0, 2, gdFixed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked first because operator[] on a missing key would insert a default state and hide
        // the miss.
        ASSERT_TRUE(log.States.count({c.col, c.row}));
        EXPECT_EQ(log.States[std::pair(c.col, c.row)], c.state);
    }
    EXPECT_FALSE(log.States.count({1, 200})) << "rows out of view are not painted";

    // Without the focus the current cell is only selected.
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    // Focus moves to another control, so the grid no longer has it.
    other->SetFocus();
    ProcessEvents();
    log.States.clear();
    Grid->Repaint();
    // The current cell still counts as selected but loses gdFocused.
    EXPECT_EQ(log.States[std::pair(1, 2)], gdSelected);
}

TEST(StringGridStore, DeletedRowsAndColumnsCloseUpTheGrid)
{
    TestHarness::EnsureApplication();
    // Derives only to make the protected DeleteColumn and DeleteRow callable from the test.
    struct TGrid : TStringGrid {
        using TStringGrid::TStringGrid;
        using TCustomGrid::DeleteColumn;
        using TCustomGrid::DeleteRow;
    } grid(nullptr);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) grid.SetCells(c, r, CellText(c, r));
    grid.SetColWidths(2, 99);
    grid.DeleteRow(1);
    // The grid had 5 rows, so deleting row 1 leaves 4 and pulls rows 2..4 up by one.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(3, 1), CellText(3, 2));
    EXPECT_EQ(grid.Cells(3, 3), CellText(3, 4));
    grid.DeleteColumn(2);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(2, 0), CellText(3, 0));
    // Column 2 is now former column 3 with its default width; the 99 went with the deleted column.
    EXPECT_EQ(grid.ColWidths(2), 64) << "the deleted column's width went with it";
}

TEST(StringGridStore, RowsExchangedWholeAndEmptied)
{
    TestHarness::EnsureApplication();
    // Derives only to reach the protected ExchangeRowCells and EmptyRowCells.
    struct TGrid : TStringGrid {
        using TStringGrid::TStringGrid;
        using TStringGrid::EmptyRowCells;
        using TStringGrid::ExchangeRowCells;
    } grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(6);
    TObject tag;
    grid.SetCells(0, 1, "one");
    grid.SetObjects(2, 1, &tag);
    // Column 7 is past the 3 columns, yet the cell stays with its row and moves with it in the
    // exchange.
    grid.SetCells(7, 1, "past the columns");
    grid.SetCells(1, 2, "two");
    // Texts, objects and cells past the column count change rows together.
    grid.ExchangeRowCells(1, 2);
    EXPECT_EQ(grid.Cells(1, 1), "two");
    EXPECT_EQ(grid.Cells(0, 1), "");
    EXPECT_EQ(grid.Cells(0, 2), "one");
    EXPECT_EQ(grid.Objects(2, 2), &tag);
    EXPECT_EQ(grid.Objects(2, 1), nullptr);
    EXPECT_EQ(grid.Cells(7, 2), "past the columns");
    // With a row the store never held, and with two such rows.
    grid.ExchangeRowCells(2, 40);
    EXPECT_EQ(grid.Cells(0, 40), "one");
    EXPECT_EQ(grid.Cells(0, 2), "");
    // Exchanging two rows that were never written leaves both empty.
    grid.ExchangeRowCells(50, 60);
    EXPECT_EQ(grid.Cells(0, 60), "");
    EXPECT_THROW(grid.ExchangeRowCells(-1, 2), EInvalidGridOperation);

    grid.SetCells(0, 3, "three");
    grid.SetCells(0, 4, "four");
    // Rows 1 through 3 are emptied; row 4 is untouched.
    grid.EmptyRowCells(1, 3);
    EXPECT_EQ(grid.Cells(1, 1), "");
    EXPECT_EQ(grid.Cells(0, 3), "");
    EXPECT_EQ(grid.Cells(0, 4), "four");
    grid.EmptyRowCells(39, 1000);  // past the store's end: only what is there
    EXPECT_EQ(grid.Cells(0, 40), "");

    // A text copied to a column the row does not reach yet: the row grows under the text being copied.
    grid.SetCells(0, 5, "a text longer than a short string's own room");
    grid.SetCells(30, 5, grid.Cells(0, 5));
    EXPECT_EQ(grid.Cells(30, 5), "a text longer than a short string's own room");
}

TEST(StringGridStore, RowsTakenAsListsAndPutBackWhole)
{
    TestHarness::EnsureApplication();
    struct TGrid : TStringGrid {
        using TStringGrid::TStringGrid;
        using TStringGrid::PutRowList;
        using TStringGrid::TakeRowList;
    } grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(5);
    TObject tag;
    grid.SetCells(0, 1, "one");
    grid.SetObjects(2, 1, &tag);
    grid.SetCells(7, 1, "past the list");
    grid.SetCells(1, 2, "two");

    // The list is cut to 4 entries, so the cell in column 7 is not in it, yet the row is still
    // emptied, that cell included.
    TStringList one = grid.TakeRowList(1, 4);
    EXPECT_EQ(one.Count(), 4) << "cut to the count asked for";
    EXPECT_EQ(one[0], "one");
    EXPECT_EQ(one.Objects(2), &tag);
    EXPECT_EQ(one.Objects(3), nullptr);
    EXPECT_EQ(grid.Cells(0, 1), "") << "the row is left empty";
    EXPECT_EQ(grid.Objects(2, 1), nullptr);
    EXPECT_EQ(grid.Cells(7, 1), "");

    // A row without objects, a row shorter than the count, a row the store never held.
    const struct {
        const char* name;
        int row, count;
        const char* second;
    } cases[] = {{"plain row", 2, 3, "two"}, {"short row", 2, 9, "two"}, {"never stored", 40, 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringList list = grid.TakeRowList(c.row, c.count);
        EXPECT_EQ(list.Count(), c.count);
        EXPECT_EQ(list[1], c.second);
        for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Objects(i), nullptr);
        grid.PutRowList(c.row, std::move(list));
        // PutRowList takes the list by move, leaving the moved-from list empty.
        EXPECT_EQ(list.Count(), 0) << "the list was handed over";
    }
    EXPECT_EQ(grid.Cells(1, 2), "two") << "taken and put back unchanged";

    // The list taken from row 1 is put into row 3 with its object at index 2.
    grid.PutRowList(3, std::move(one));
    EXPECT_EQ(grid.Cells(0, 3), "one");
    EXPECT_EQ(grid.Objects(2, 3), &tag);
    grid.SetObjects(1, 3, &tag);
    EXPECT_EQ(grid.Objects(1, 3), &tag) << "the row takes further objects";
    EXPECT_THROW(grid.TakeRowList(-1, 3), EInvalidGridOperation);
}

TEST_F(StringGridTest, SelectingPastTheWindowEdgeScrollsOnTheTimer)
{
    MouseDown(Grid, mbLeft, CellX(2), CellY(3));
    // The mouse is held 20 pixels below the client area, which makes the grid scroll on its timer.
    MouseMove(Grid, CellX(3), Grid->ClientHeight() + 20, ssLeft);
    // PumpUntil keeps processing events until the top row reaches 4 by timer-driven scrolling.
    ASSERT_TRUE(PumpUntil([&] { return Grid->TopRow() >= 4; }));
    MouseUp(Grid, mbLeft, CellX(3), Grid->ClientHeight() + 20);
    const int top = Grid->TopRow();
    EXPECT_EQ(Grid->GridState(), gsNormal);
    EXPECT_EQ(Grid->Selection().TopLeft(), (TGridCoord{2, 3}));
    EXPECT_EQ(Grid->Selection().Right, 3);
    // The selection's bottom follows the scrolling down to the last rows shown, give or take a row
    // partly in view.
    EXPECT_GE(Grid->Selection().Bottom, top + Grid->VisibleRowCount() - 2) << "the range follows to the last row shown";
    ProcessEvents();
    // After release, more events leave the top row where it was.
    EXPECT_EQ(Grid->TopRow(), top) << "letting go stops the scrolling";
}

TEST_F(StringGridTest, HorizontalBarScrollsTheColumns)
{
    // The horizontal bar lies below the client area, so y = ClientHeight + 8 falls on it.
    const int barY = Grid->ClientHeight() + 8;
    const int barRight = Grid->ClientWidth() - 1;
    std::vector<int> lefts;
    Grid->OnTopLeftChanged = [&](TObject*) { lefts.push_back(Grid->LeftCol()); };
    Click(Grid, barRight - 8, barY);  // the right arrow
    Click(Grid, barRight - 8, barY);
    // With 10 columns only one step is possible: lefts records just 2 and 1, so the second
    // right-arrow click changed nothing.
    EXPECT_EQ(Grid->LeftCol(), 2) << "the last column is in view after one step";
    Click(Grid, 8, barY);  // the left arrow
    EXPECT_EQ(lefts, (std::vector<int>{2, 1}));
    EXPECT_EQ(Grid->Col(), 1);
}

namespace {

// An editor limited to four characters whose cells read and write through the grid's hooks.
class TLimitedGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    // Each value SetEditText receives, in order.
    std::vector<std::string> Log;

protected:
    int GetEditLimit() override { return 4; }
    // Only column 2 gets a mask; every other column edits free text.
    std::string GetEditMask(int ACol, int ARow) override { return ACol == 2 ? "99;0;_" : ""; }
    // The editor shows the cell wrapped in angle brackets, so its text differs from Cells.
    std::string GetEditText(int ACol, int ARow) override { return "<" + Cells(ACol, ARow) + ">"; }
    void SetEditText(int ACol, int ARow, const std::string& Value) override
    {
        Log.push_back(Value);
        // Passes on to the string grid after logging, so the cell is still written.
        TStringGrid::SetEditText(ACol, ARow, Value);
    }
};

}  // namespace

TEST_F(StringGridTest, EditorTakesItsTextLimitAndMaskFromTheGrid)
{
    // A second grid, placed at the top of the form, holds the overrides under test.
    auto* grid = new TLimitedGrid(Form);
    grid->SetParent(Form);
    grid->SetAlign(alTop);
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetCells(1, 1, "ab");
    grid->SetFocus();
    PressKey(grid, VK_F2);
    TInplaceEdit* editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), "<ab>");
    EXPECT_EQ(editor->MaxLength(), 4);
    // Column 1 has no mask.
    EXPECT_EQ(editor->EditMask(), "");
    editor->SelectAll();
    TypeText(editor, "123456");
    // Typing stops at the limit of 4 characters.
    EXPECT_EQ(editor->Text(), "1234");
    PressKey(editor, VK_RETURN);
    EXPECT_EQ(grid->Log, (std::vector<std::string>{"1234"}));
    PressKey(grid, VK_RIGHT);
    PressKey(grid, VK_F2);
    EXPECT_EQ(editor->EditMask(), "99;0;_");
    // The masked editor on column 2 is left unchanged, so Return writes nothing back.
    PressKey(editor, VK_RETURN);
    EXPECT_EQ(grid->Log.size(), 1u) << "an editor left unchanged writes nothing back";
}

TEST_F(StringGridTest, ScrollRangeFollowsTheWindowAndTheCounts)
{
    // Goes to the last cell, so the top row is at its largest before the window grows.
    PressKey(Grid, VK_END, ssCtrl);
    const int oldTop = Grid->TopRow();
    Form->SetBounds(100, 100, 640, 600);
    ProcessEvents();
    // The top row drops so the rows that now fit are filled rather than left empty below row 1500.
    EXPECT_EQ(Grid->TopRow(), 1501 - Grid->VisibleRowCount()) << "a taller window shows more rows, not empty room";
    EXPECT_LT(Grid->TopRow(), oldTop);
    EXPECT_EQ(Grid->CellRect(9, 1500).IsEmpty(), false);

    const int narrow = Grid->ClientWidth();
    // Shrinking past the current row (1500) and the scrolled position pulls them back inside the 5
    // x 3 grid.
    Grid->SetRowCount(5);
    Grid->SetColCount(3);
    ProcessEvents();
    EXPECT_EQ(Grid->TopRow(), 1);
    EXPECT_EQ(Grid->LeftCol(), 1);
    EXPECT_EQ(Grid->Row(), 4) << "the current cell comes back inside the grid";
    // When every row fits the vertical bar goes and the client area widens by the bar's width.
    EXPECT_EQ(Grid->ClientWidth(), narrow + GetSystemMetrics(SM_CXVSCROLL)) << "no bar when everything fits";
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_small.png")));
}

TEST_F(StringGridTest, AFreedEditorIsMadeAgainWhenNeeded)
{
    Grid->SetOptions(Grid->Options() | goEditing);
    PressKey(Grid, VK_F2);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    Grid->HideEditor();
    // After deleting the editor, InplaceEditor answers nullptr, so the grid does not keep the
    // freed pointer.
    delete Grid->InplaceEditor();
    EXPECT_EQ(Grid->InplaceEditor(), nullptr);
    // F2 builds a new editor loaded with the current cell's text.
    PressKey(Grid, VK_F2);
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    EXPECT_EQ(Grid->InplaceEditor()->Text(), CellText(1, 1));
}

TEST_F(StringGridTest, AScrollPaintsOnlyTheRowsThatComeIntoViewAndAChangedCellOnlyItself)
{
    std::set<std::pair<int, int>> painted;
    Grid->OnDrawCell = [&](TObject*, int col, int row, const TRect&, TGridDrawState) { painted.emplace(col, row); };
    // Pending paints are flushed first so that only the invalidated cell is logged.
    ProcessEvents();
    painted.clear();
    Grid->InvalidateCell(3, 5);
    ProcessEvents();
    EXPECT_EQ(painted, (std::set<std::pair<int, int>>{{3, 5}}));

    // One row down by the bar's arrow: the pixels move up a row, and what comes in at the bottom is painted.
    const int barX = Grid->ClientWidth() + 8, height = Grid->ClientHeight();
    painted.clear();
    // height - 9 is the same point as barBottom - 8 earlier, the bar's down arrow.
    Click(Grid, barX, height - 9);
    ASSERT_EQ(Grid->TopRow(), 2);
    ProcessEvents();
    std::set<std::pair<int, int>> strip;  // the cells under the bottom 25 pixels (a row and its line)
    for (int row = 2; row < 1501; ++row) {
        // With top row 2 under the 25-pixel header, row r starts at 25 + (r - 2) * 25; rows
        // reaching into the bottom 25 pixels are the ones scrolled in.
        const int top = 25 + (row - 2) * 25;
        if (top >= height) break;
        if (top + 25 > height - 25)
            for (int col = 0; col < 10 && 65 * col < Grid->ClientWidth(); ++col) strip.emplace(col, row);
    }
    EXPECT_EQ(painted, strip);
    // StalePixels checks that the pixels kept by the scroll match what a full paint would draw.
    EXPECT_EQ(StalePixels(Grid), 0) << "the moved pixels are what a full paint draws";
    ASSERT_TRUE(SaveToPng(Form, OutputPath("string_grid_scrolled_one_row.png")));
}
