// How far the keys go, with real key events: the last row a key may reach beside each floating footer style
// (End, Ctrl+End, Ctrl+Down moving rows, Down that appends from the grid or an editor, Delete), the cursor wrap
// at the last reachable row and column, Tab's wrap through MoveToFirstRow, the wrap of the Enter advance, and
// Shift+Home and Shift+End selecting whole rows.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"

#include <optional>
#include <string>

namespace {

using namespace TestHarness;

class GridKeyReachTest : public ColumnGridForm {
protected:
    // The current cell shows whole, above the footer's panel.
    void ExpectShown()
    {
        EXPECT_GE(Grid->Row(), Grid->TopRow());
        const TRect r = Grid->CellRect(Grid->Col(), Grid->Row());
        EXPECT_FALSE(r.IsEmpty()) << "the cursor is scrolled into view";
        EXPECT_LE(r.Bottom, Grid->ClientHeight() - Grid->BottomBarsHeight()) << "the cursor is not under the footer";
    }
    // Shows the footer in a style, or hides it (no style).
    void ShowFooter(std::optional<TFooterStyle> style)
    {
        TFloatingFooter* footer = Grid->FloatingFooter();
        footer->SetVisible(false);
        if (style) footer->SetFooterStyle(*style);
        footer->SetVisible(style.has_value());
        ProcessEvents();
    }
};

TEST_F(GridKeyReachTest, TheKeysReachTheLastRowOnlyAFixedLastRowFooterTakes)
{
    const struct {
        const char* name;
        std::optional<TFooterStyle> style;
        bool totalsRow;  // the last row is the footer's: no key reaches it
    } cases[] = {
        {"no footer", std::nullopt, false},
        {"fixed last row", fsFixedLastRow, true},
        {"column preview", fsColumnPreview, false},
        {"custom preview", fsCustomPreview, false},
        {"custom paint", fsCustomPaint, false},
    };
    TNavigation* nav = Grid->Navigation();
    nav->SetCursorMoveRows(true);
    nav->SetAppendOnArrowDown(true);
    nav->SetAllowDeleteRow(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetRowCount(1501);
        Grid->SetCells(1, 1499, "Object 1499");
        Grid->SetCells(1, 1500, "Total");
        ShowFooter(c.style);
        const int last = c.totalsRow ? 1499 : 1500;
        const std::string lastText = c.totalsRow ? "Object 1499" : "Total";

        const struct {
            const char* name;
            THomeEndAction mode;
            TShiftState shift;
            int col;
            bool fromLast;  // the key starts on the last row it may reach
        } ends[] = {
            {"End, last cell", heFirstLastCell, 0, 9, false},
            {"End, last row", heFirstLastRow, 0, 5, false},
            {"Ctrl+End", heFirstLastColumn, ssCtrl, 9, false},
            {"Ctrl+End on the last row", heFirstLastColumn, ssCtrl, 9, true},
            {"Ctrl+End on the last row, last cell", heFirstLastCell, ssCtrl, 9, true},
        };
        for (const auto& e : ends) {
            SCOPED_TRACE(e.name);
            nav->SetHomeEndKey(e.mode);
            Go(5, e.fromLast ? last : 700);
            Press(VK_END, e.shift);
            ExpectAt(e.col, last);
            ExpectShown();
        }

        // Ctrl+Down moves the last reachable row nowhere; the row above it changes place with it.
        Go(1, last);
        EXPECT_TRUE(Grid->IsLastNormalRow());
        ExpectShown();
        Press(VK_DOWN, ssCtrl);
        ExpectAt(1, last);
        ExpectShown();
        Press(VK_RIGHT);
        ExpectShown();
        Press(VK_LEFT);
        EXPECT_EQ(Grid->Cells(1, last), lastText);
        EXPECT_EQ(Grid->Cells(1, 1500), "Total");
        Go(1, last - 1);
        Press(VK_DOWN, ssCtrl);
        ExpectAt(1, last);
        const std::string aboveText = "Object " + std::to_string(last - 1);
        EXPECT_EQ(Grid->Cells(1, last - 1), lastText);
        EXPECT_EQ(Grid->Cells(1, last), aboveText);
        EXPECT_EQ(Grid->Cells(1, 1500), c.totalsRow ? "Total" : aboveText);
        Grid->SetCells(1, last, lastText);
        Grid->SetCells(1, last - 1, aboveText);

        // Down appends from the last reachable row; a footer's totals stay in the last row.
        Go(1, last);
        Press(VK_DOWN);
        EXPECT_EQ(Grid->RowCount(), 1502);
        ExpectAt(1, last + 1);
        EXPECT_EQ(Grid->Cells(1, last + 1), "");
        EXPECT_EQ(Grid->Cells(1, last), lastText);
        if (c.totalsRow) EXPECT_EQ(Grid->Cells(1, 1501), "Total");

        // Delete on the last reachable row leaves the cursor on the new one.
        Press(VK_DELETE);
        EXPECT_EQ(Grid->RowCount(), 1501);
        ExpectAt(1, last);
        EXPECT_EQ(Grid->Cells(1, last), lastText);

        // An editor left with Down appends the same way.
        Grid->DoneInplaceEdit(VK_DOWN, 0);
        EXPECT_EQ(Grid->RowCount(), 1502);
        ExpectAt(1, last + 1);
        Go(5, 700);  // off the last rows before the footer changes
    }
}

// Fixed footer rows take no key: Down and Page Down stop above them, from the grid and from an open editor, as
// End and Ctrl+End do.
TEST_F(GridKeyReachTest, DownAndPageDownStopAboveTheFixedFooterRows)
{
    Grid->SetFixedFooters(2);
    ASSERT_EQ(Grid->LastKeyRow(), 1498);
    const struct {
        const char* name;
        uint16_t key;
        int from;
        bool editing;
    } cases[] = {
        {"Down", VK_DOWN, 1498, false},
        {"Down onto the last row", VK_DOWN, 1497, false},
        {"Page Down", VK_NEXT, 1490, false},
        {"Page Down on the last row", VK_NEXT, 1498, false},
        {"Down from the editor", VK_DOWN, 1498, true},
        {"Page Down from the editor", VK_NEXT, 1490, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Go(5, c.from);
        if (c.editing) {
            Type("x");
            ASSERT_TRUE(Grid->EditorMode());
        }
        Press(c.key);
        ExpectAt(5, 1498);
        ExpectShown();
        if (c.editing) EXPECT_EQ(Grid->Cells(5, c.from), "x") << "the edit ended in its own cell";
        EXPECT_EQ(Grid->Cells(5, 1499), "");
    }
}

TEST_F(GridKeyReachTest, TheCursorWrapsAtTheLastRowAndColumnAKeyReaches)
{
    ShowFooter(fsFixedLastRow);
    Grid->SetFixedRightCols(1);
    ProcessEvents();
    const struct {
        const char* name;
        TCursorAdvance mode;
        uint16_t key;
        int col, row;        // where the key starts
        int toCol, toRow;    // where it wraps to
    } cases[] = {
        {"loop, Down", caLoop, VK_DOWN, 4, 1499, 4, 1},
        {"loop, Up", caLoop, VK_UP, 4, 1, 4, 1499},
        {"loop, Right", caLoop, VK_RIGHT, 8, 5, 1, 5},
        {"loop, Left", caLoop, VK_LEFT, 1, 5, 8, 5},
        {"snake, Down", caSnake, VK_DOWN, 4, 1499, 5, 1},
        {"snake, Up", caSnake, VK_UP, 4, 1, 3, 1499},
        {"snake, Right", caSnake, VK_RIGHT, 8, 5, 1, 6},
        {"snake, Right on the last row", caSnake, VK_RIGHT, 8, 1499, 1, 1499},
        {"snake, Down in the last column", caSnake, VK_DOWN, 8, 1499, 8, 1},
        {"snake, Left", caSnake, VK_LEFT, 1, 5, 8, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Navigation()->SetCursorAdvance(c.mode);
        Go(c.col, c.row);
        Press(c.key);
        ExpectAt(c.toCol, c.toRow);
    }
}

// A grid whose first row is where its data begins, as a database-bound grid would go to its first record.
class FirstRecordGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    void MoveToFirstRow() override
    {
        ++Calls;
        SetRow(FirstRecord);
    }
    int Calls = 0;
    int FirstRecord = 3;
};

class GridFirstRowTest : public GridKeyReachTest {
protected:
    TVexColumnGrid* MakeGrid(TComponent* owner) override { return Derived = new FirstRecordGrid(owner); }
    FirstRecordGrid* Derived = nullptr;
};

TEST_F(GridFirstRowTest, TabPastTheLastRowGoesThroughMoveToFirstRow)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->Navigation()->SetAdvanceAutoEdit(false);
    Go(8, 1500);
    Press(VK_TAB);
    ExpectAt(9, 1500);
    EXPECT_EQ(Derived->Calls, 0) << "a Tab along the row is no wrap";
    Press(VK_TAB);
    EXPECT_EQ(Derived->Calls, 1);
    ExpectAt(1, 3);

    // Down the columns: the foot of a column goes on at the first row of the next one.
    Grid->Navigation()->SetTabAdvanceDirection(adTopBottom);
    Go(5, 1500);
    Press(VK_TAB);
    EXPECT_EQ(Derived->Calls, 2);
    ExpectAt(6, 3);
    Press(VK_TAB);
    ExpectAt(6, 4);
    EXPECT_EQ(Derived->Calls, 2);

    // Backwards nothing goes to the first row.
    Grid->Navigation()->SetTabAdvanceDirection(adLeftRight);
    Go(1, 1);
    Press(VK_TAB, ssShift);
    ExpectAt(9, 1500);
    EXPECT_EQ(Derived->Calls, 2);
}

TEST_F(GridKeyReachTest, TheEnterAdvanceWrapsTopToBottomAndBackwardWithoutLoop)
{
    TNavigation* nav = Grid->Navigation();
    nav->SetAdvanceOnEnter(true);
    nav->SetAdvanceAutoEdit(false);
    const struct {
        const char* name;
        TAdvanceDirection dir;
        bool forward, loop;
        int col, row;
        int toCol, toRow;
    } cases[] = {
        {"down the column", adTopBottomInCol, true, false, 5, 1500, 5, 1},
        {"down the columns, last one", adTopBottom, true, false, 9, 1500, 1, 1},
        {"down the columns, to the next one", adTopBottom, true, false, 5, 1500, 6, 1},
        {"back along the rows", adLeftRight, false, false, 1, 1, 9, 1500},
        {"back along the rows, one row up", adLeftRight, false, false, 1, 7, 9, 6},
        {"back up the columns", adTopBottom, false, false, 1, 1, 9, 1500},
        {"back up the columns, one column left", adTopBottom, false, false, 5, 1, 4, 1500},
        // Along the rows and in one row the wrap stays the loop's.
        {"along the rows", adLeftRight, true, false, 9, 1500, 9, 1500},
        {"along the rows, loop", adLeftRight, true, true, 9, 1500, 1, 1},
        {"in the row", adLeftRightInRow, true, false, 9, 7, 9, 7},
        {"in the row, loop", adLeftRightInRow, true, true, 9, 7, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nav->SetAdvanceDirection(c.dir);
        nav->SetAdvanceOnEnterLoop(c.loop);
        Go(c.col, c.row);
        Grid->MoveToNextEditCell(c.col, c.row, false, false, c.forward, false, false);
        ExpectAt(c.toCol, c.toRow);
    }
    // The key itself takes the same way.
    nav->SetAdvanceDirection(adTopBottomInCol);
    nav->SetAdvanceOnEnterLoop(false);
    Go(9, 1500);
    Press(VK_RETURN);
    ExpectAt(9, 1);
}

TEST_F(GridKeyReachTest, ShiftHomeAndEndSelectWholeRowsUnderFirstLastRow)
{
    Grid->Navigation()->SetHomeEndKey(heFirstLastRow);
    const struct {
        const char* name;
        TGridOptions options;
        uint16_t key;
        TGridRect selection;
    } cases[] = {
        {"Shift+End", goRangeSelect, VK_END, TGridRect{1, 700, 9, 1500}},
        {"Shift+Home", goRangeSelect, VK_HOME, TGridRect{1, 1, 9, 700}},
        {"Shift+End, whole rows", goRowSelect, VK_END, TGridRect{1, 700, 9, 1500}},
        {"Shift+End without range selection", 0, VK_END, TGridRect{1, 700, 9, 1500}},
    };
    const TGridOptions base = Grid->Options() & ~(goRangeSelect | goRowSelect);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetOptions(base | c.options);
        Go(5, 700);
        Press(c.key, ssShift);
        EXPECT_EQ(Grid->Selection(), c.selection);
        EXPECT_EQ(Grid->Row(), c.key == VK_END ? 1500 : 1) << "the cursor goes to the row the key names";
        ExpectShown();
    }

    // With disjunct row selection the rows become the row selection.
    Grid->SetOptions(base | goRowSelect);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Go(5, 1497);
    Press(VK_END, ssShift);
    EXPECT_EQ(Grid->RowSelectCount(), 4);
    EXPECT_TRUE(Grid->RowSelect(1497));
    EXPECT_TRUE(Grid->RowSelect(1500));
    EXPECT_FALSE(Grid->RowSelect(1496));
}

}  // namespace
