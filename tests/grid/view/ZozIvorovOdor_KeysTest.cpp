// Keys on the column grid window with real key events: Home and End by the navigation mode, keys that only
// scroll, Enter on a cell that may not change, the advance that appends a row, wrapping cursors, Down that
// appends, Tab that leaves the grid at its end, the keys the grid keeps from the form, and cells with form
// controls.
#include "grid/data/NamedCells.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "platform/ui/StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

using GridKeysTest = ColumnGridForm;

TEST_F(GridKeysTest, HomeAndEndFollowTheNavigationMode)
{
    const struct {
        const char* name;
        THomeEndAction mode;
        uint16_t key;
        TShiftState shift;
        int col, row;
    } cases[] = {
        {"first column", heFirstLastColumn, VK_HOME, 0, 1, 700},
        {"last column", heFirstLastColumn, VK_END, 0, 9, 700},
        {"first cell by Ctrl+Home", heFirstLastColumn, VK_HOME, ssCtrl, 1, 1},
        {"last cell by Ctrl+End", heFirstLastColumn, VK_END, ssCtrl, 9, 1500},
        {"first row", heFirstLastRow, VK_HOME, 0, 5, 1},
        {"last row", heFirstLastRow, VK_END, 0, 5, 1500},
        {"first cell", heFirstLastCell, VK_HOME, 0, 1, 1},
        {"last cell", heFirstLastCell, VK_END, 0, 9, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Navigation()->SetHomeEndKey(c.mode);
        Go(5, 700);
        Press(c.key, c.shift);
        ExpectAt(c.col, c.row);
        EXPECT_GE(Grid->Row(), Grid->TopRow());
        EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount()) << "the cell is scrolled into view";
    }
}

// However the view was scrolled away from the cursor, a key that moves it brings the current cell into view.
TEST_F(GridKeysTest, AKeyThatMovesTheCursorShowsIt)
{
    Grid->MouseActions()->SetWheelAction(waScroll);
    const struct {
        const char* name;
        std::function<void()> scroll;
    } ways[] = {
        {"Ctrl+Down", [this] { for (int i = 0; i < 3; ++i) Press(VK_DOWN, ssCtrl); }},
        {"the bar", [this] {
             Grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
             ProcessEvents();
         }},
        {"the wheel", [this] {
             const TPoint p = Centre(5, 4);
             Wheel(Grid, p.X, p.Y, -120);
             ProcessEvents();
         }},
    };
    const auto expectShown = [this] {
        EXPECT_GE(Grid->Row(), Grid->TopRow());
        EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount()) << "the cursor row is on view";
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        Go(5, 1);
        Grid->SetTopRow(1);
        w.scroll();
        ASSERT_GT(Grid->TopRow(), 1) << "row 1 left the view";
        ExpectAt(5, 1);
        Press(VK_DOWN);
        ExpectAt(5, 2);
        expectShown();
        Press(VK_RIGHT);
        ExpectAt(6, 2);
        expectShown();
    }
}

TEST_F(GridKeysTest, ScrollOnlyKeysMoveTheViewNotTheCell)
{
    Grid->Navigation()->SetMoveScrollOnly(true);
    int keyDowns = 0;
    Grid->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++keyDowns; };
    Go(1, 2);
    Press(VK_DOWN);
    ExpectAt(1, 2);
    EXPECT_EQ(Grid->TopRow(), 2);
    Press(VK_NEXT);
    EXPECT_EQ(Grid->TopRow(), 2 + Grid->VisibleRowCount());
    Press(VK_END);
    EXPECT_EQ(Grid->TopRow() + Grid->VisibleRowCount(), Grid->RowCount());
    Press(VK_HOME);
    EXPECT_EQ(Grid->TopRow(), 1);
    ExpectAt(1, 2);
    EXPECT_EQ(keyDowns, 0) << "scrolling keys fire no OnKeyDown";
}

// The keys that jump rows go on past disabled rows in their direction, or back when none is left there, as Up
// and Down step over them; the view still takes the page's step.
TEST_F(GridKeysTest, JumpsOverDisabledRowsInTheKeysDirection)
{
    const int page = Grid->VisibleRowCount();
    const int s = 100;  // the start row, at the top of the view
    std::vector<int> below;
    for (int r = s + page; r <= 1500; ++r) below.push_back(r);
    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
        THomeEndAction mode;
        int start, top;
        std::vector<int> disabled;
        int row;
        int topAfter;  // -1: only the row must show
        int footers = 0;
        std::pair<int, int> hidden{-1, -1};  // rows hidden after disabling, above the start
    } cases[] = {
        {"Page Down", VK_NEXT, 0, heFirstLastColumn, s, s, {s + page, s + page + 1}, s + page + 2, s + page},
        {"Page Up", VK_PRIOR, 0, heFirstLastColumn, s, s, {s - page, s - page - 1}, s - page - 2, -1},
        {"Page Down, nothing enabled below", VK_NEXT, 0, heFirstLastColumn, s, s, below, s + page - 1, -1},
        {"Ctrl+Page Down", VK_NEXT, ssCtrl, heFirstLastColumn, s, s, {s + page - 1}, s + page, -1},
        {"Ctrl+Page Up", VK_PRIOR, ssCtrl, heFirstLastColumn, s + 3, s, {s}, s - 1, -1},
        {"Ctrl+Home", VK_HOME, ssCtrl, heFirstLastColumn, s, s, {1, 2}, 3, -1},
        {"Ctrl+End", VK_END, ssCtrl, heFirstLastColumn, s, s, {1499, 1500}, 1498, -1},
        {"Ctrl+Home, first and last cell mode", VK_HOME, ssCtrl, heFirstLastCell, s, s, {1}, 2, -1},
        {"Ctrl+End above fixed footer rows", VK_END, ssCtrl, heFirstLastColumn, s, s, {1498}, 1497, -1, 2},
        {"Home, first and last row mode", VK_HOME, 0, heFirstLastRow, s, s, {1}, 2, -1},
        {"End, first and last row mode", VK_END, 0, heFirstLastRow, s, s, {1500}, 1499, -1},
        {"Page Down with rows hidden above", VK_NEXT, 0, heFirstLastColumn, s, s, {s + page + 10, s + page + 11},
         s + page + 2, s + page, 0, {50, 59}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Navigation()->SetHomeEndKey(c.mode);
        Grid->SetFixedFooters(c.footers);
        for (const int r : c.disabled) Grid->SetRowEnabled(r, false);
        if (c.hidden.first >= 0) Grid->HideRows(c.hidden.first, c.hidden.second);
        Go(5, c.start);
        Grid->SetTopRow(c.top);
        ProcessEvents();
        Press(c.key, c.shift);
        EXPECT_EQ(Grid->Row(), c.row);
        if (c.topAfter >= 0) EXPECT_EQ(Grid->TopRow(), c.topAfter);
        EXPECT_GE(Grid->Row(), Grid->TopRow());
        EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount()) << "the row is on view";
        Grid->UnHideRowsAll();
        for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetRowEnabled(r, true);
    }

    // Not one row enabled: the keys move neither the cursor nor the view.
    Grid->SetFixedFooters(0);
    Go(5, s);
    Grid->SetTopRow(s);
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetRowEnabled(r, false);
    const int row = Grid->Row(), top = Grid->TopRow();
    for (const auto& [key, shift] : std::vector<std::pair<uint16_t, TShiftState>>{
             {VK_NEXT, 0}, {VK_PRIOR, 0}, {VK_NEXT, ssCtrl}, {VK_PRIOR, ssCtrl}, {VK_HOME, ssCtrl}, {VK_END, ssCtrl}}) {
        SCOPED_TRACE(key);
        Press(key, shift);
        EXPECT_EQ(Grid->Row(), row);
        EXPECT_EQ(Grid->TopRow(), top);
    }
}

TEST_F(GridKeysTest, EnterOnACellThatMayNotChangeFiresOnKeyDownOnce)
{
    std::vector<uint16_t> keys;
    Grid->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keys.push_back(key); };
    ClickCell(3, 5);
    Press(VK_RETURN);
    ExpectAt(3, 5);
    EXPECT_EQ(keys, std::vector<uint16_t>{VK_RETURN});
    EXPECT_FALSE(Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
}

TEST_F(GridKeysTest, EnterAdvancesAndAppendsARowAtTheEnd)
{
    Grid->SetRowCount(4);
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->Navigation()->SetAdvanceInsert(true);
    std::vector<int> added;
    Grid->OnAutoAddRow = [&](TObject*, int row) { added.push_back(row); };
    Go(9, 3);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->RowCount(), 5);
    EXPECT_EQ(added, std::vector<int>{4});
    ExpectAt(1, 4);

    // Refused: the cursor goes to the first normal column of the same row.
    Grid->OnCanAddRow = [](TObject*, bool& canAdd) { canAdd = false; };
    Go(9, 4);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->RowCount(), 5);
    ExpectAt(1, 4);
}

TEST_F(GridKeysTest, EnterAndTabAppendBelowTheLastRowOfAPreviewFooterAndAboveATotalsRow)
{
    const struct {
        const char* name;
        TFooterStyle style;
        int lastRow;  // the last row a key reaches, before the new row
    } footers[] = {
        {"totals row", fsFixedLastRow, 1499},
        {"column preview", fsColumnPreview, 1500},
        {"custom preview", fsCustomPreview, 1500},
        {"custom paint", fsCustomPaint, 1500},
    };
    for (const auto& f : footers)
        for (const uint16_t key : {uint16_t(VK_RETURN), uint16_t(VK_TAB)}) {
            SCOPED_TRACE(std::string(f.name) + (key == VK_TAB ? ", Tab" : ", Enter"));
            // The last case's new row may still be in the editor, and the cursor is not to stay on a row that
            // becomes the totals row.
            if (Grid->EditorMode()) Press(VK_ESCAPE);
            Go(1, 1);
            Grid->SetRowCount(1501);
            for (int r = 1; r < 1501; ++r) Grid->SetCells(1, r, "Object " + std::to_string(r));
            Grid->FloatingFooter()->SetFooterStyle(f.style);
            Grid->FloatingFooter()->SetVisible(true);
            Grid->SetOptions(Grid->Options() | goTabs);
            Grid->Navigation()->SetAdvanceOnEnter(true);
            Grid->Navigation()->SetAdvanceInsert(true);
            std::vector<int> added;
            Grid->OnAutoAddRow = [&](TObject*, int row) { added.push_back(row); };
            Go(9, f.lastRow);
            ExpectAt(9, f.lastRow);
            Press(key);
            const int fresh = f.lastRow + 1;
            EXPECT_EQ(Grid->RowCount(), 1502);
            EXPECT_EQ(added, std::vector<int>{fresh}) << "the event names the new row";
            ExpectAt(1, fresh);
            EXPECT_EQ(Grid->Cells(1, f.lastRow), "Object " + std::to_string(f.lastRow)) << "the last row keeps its data";
            EXPECT_EQ(Grid->Cells(1, fresh), "");
            EXPECT_GE(Grid->Row(), Grid->TopRow());
            EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount()) << "the new row is in view";
            Grid->FloatingFooter()->SetVisible(false);
        }
}

// Footer rows stay footer rows: Enter and Tab with AdvanceInsert and Down with AppendOnArrowDown put the new row
// directly above them, the cursor in it, and the event names it.
TEST_F(GridKeysTest, EnterTabAndDownAddTheirRowAboveTheFooterRows)
{
    using namespace named_cells;
    std::vector<std::string> names{"H"};
    for (int r = 1; r <= 1498; ++r) names.push_back(std::to_string(r));
    names.insert(names.end(), {"Total1", "Total2"});
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        if (name == "Total1") expected.push_back("|||||||||");
        expected.push_back((name == "700" ? "h " : "") + Own(name, 10));
    }
    const struct {
        const char* name;
        std::optional<TFooterStyle> shown;
    } footers[] = {{"two fixed footer rows", std::nullopt}, {"a totals row below a fixed footer row", fsFixedLastRow}};
    const struct {
        const char* name;
        uint16_t key;
        int col;
    } keys[] = {{"Enter", VK_RETURN, 9}, {"Tab", VK_TAB, 9}, {"Down", VK_DOWN, 1}};
    Grid->SetOptions(Grid->Options() | goTabs);
    TNavigation* nav = Grid->Navigation();
    nav->SetAdvanceOnEnter(true);
    nav->SetAdvanceInsert(true);
    nav->SetAppendOnArrowDown(true);
    std::vector<int> added;
    Grid->OnAutoAddRow = [&](TObject*, int row) { added.push_back(row); };
    for (const auto& f : footers)
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(f.name) + ", " + k.name);
            if (Grid->EditorMode()) Press(VK_ESCAPE);
            Go(1, 1);
            Grid->FloatingFooter()->SetVisible(false);
            Grid->UnHideRowsAll();
            Fill(*Grid, names);
            Grid->HideRow(700);
            Grid->SetFixedFooters(2);
            if (f.shown) Grid->FloatingFooter()->SetVisible(true);
            added.clear();
            Go(k.col, 1497);  // the last data row, "1498"
            Press(k.key);
            EXPECT_EQ(added, std::vector<int>{1498});
            ExpectAt(1, 1498);
            EXPECT_TRUE(SameLines(Lines(*Grid), expected));
            EXPECT_EQ(Grid->FixedFooters(), 2);
            EXPECT_EQ(Grid->LastKeyRow(), 1498);
            const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
            EXPECT_FALSE(cell.IsEmpty()) << "the new row is in view";
            EXPECT_LE(cell.Bottom, Grid->ClientHeight() - Grid->BottomBarsHeight()) << "above the footer's panel";
            if (k.key == VK_DOWN) Picture(std::string("new_row_above_") + (f.shown ? "totals" : "footer_rows"));
        }
}

TEST_F(GridKeysTest, CursorWrapsAtTheEdgesWithLoop)
{
    Grid->Navigation()->SetCursorAdvance(caLoop);
    Go(9, 5);
    Press(VK_RIGHT);
    ExpectAt(1, 5);
    Press(VK_LEFT);
    ExpectAt(9, 5);
    Go(4, 1500);
    Press(VK_DOWN);
    ExpectAt(4, 1);
    Press(VK_UP);
    ExpectAt(4, 1500);

    Grid->Navigation()->SetCursorAdvance(caSnake);
    Go(9, 5);
    Press(VK_RIGHT);
    ExpectAt(1, 6);  // the snake goes on in the next row
}

TEST_F(GridKeysTest, DownOnTheLastRowAppendsWhenAllowed)
{
    Grid->Navigation()->SetAppendOnArrowDown(true);
    Go(1, 1500);
    Press(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), 1502);
    ExpectAt(1, 1501);
    EXPECT_EQ(Grid->Cells(1, 1501), "");
}

TEST_F(GridKeysTest, DownAppendsBelowTheLastRowAPreviewFooterLeavesOrdinary)
{
    // A preview footer keeps no fixed footer row and shows no row of the grid: Down appends from the last row.
    Grid->FloatingFooter()->SetFooterStyle(fsColumnPreview);
    Grid->FloatingFooter()->SetVisible(true);
    ASSERT_EQ(Grid->FixedFooters(), 0);
    Grid->Navigation()->SetAppendOnArrowDown(true);
    Go(1, 1499);
    EXPECT_FALSE(Grid->IsLastNormalRow());
    Press(VK_DOWN);
    ExpectAt(1, 1500);
    EXPECT_EQ(Grid->RowCount(), 1501);
    EXPECT_TRUE(Grid->IsLastNormalRow());
    Press(VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), 1502);
    ExpectAt(1, 1501);
    EXPECT_EQ(Grid->Cells(1, 1500), "Object 1500") << "the last row keeps its data";
    EXPECT_EQ(Grid->Cells(1, 1501), "");
}

TEST_F(GridKeysTest, TabAtTheEndMovesOnToTheNextControl)
{
    auto* next = new TEdit(Form);
    next->SetParent(Form);
    next->SetBounds(10, 402, 100, 16);
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->Navigation()->SetTabToNextAtEnd(true);
    Go(8, 1500);
    Press(VK_TAB);
    ExpectAt(9, 1500);
    Press(VK_TAB);
    EXPECT_EQ(FocusedControl(), next) << "Tab past the last cell leaves the grid";
    ExpectAt(1, 1);
}

}  // namespace

namespace {

using GridRowKeysTest = GridKeysTest;

TEST_F(GridRowKeysTest, InsertAndDeleteRowsWithThePermissionOfTheNavigation)
{
    Press(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), 1501) << "without AllowInsertRow Insert adds nothing";
    Grid->Navigation()->SetAllowInsertRow(true);
    Grid->Navigation()->SetAllowDeleteRow(true);
    std::vector<int> inserted;
    Grid->OnAutoInsertRow = [&](TObject*, int row) { inserted.push_back(row); };
    Go(1, 5);
    Press(VK_INSERT);
    EXPECT_EQ(Grid->RowCount(), 1502);
    EXPECT_EQ(inserted, std::vector<int>{5});
    EXPECT_EQ(Grid->Cells(1, 5), "");
    EXPECT_EQ(Grid->Cells(1, 6), "Object 5");
    EXPECT_TRUE(Grid->GridModified());

    Grid->Navigation()->SetInsertPosition(pInsertAfter);
    Press(VK_INSERT);
    EXPECT_EQ(Grid->Cells(1, 7), "Object 5") << "after the current row";
    EXPECT_EQ(Grid->Row(), 6);

    bool refuse = true;
    Grid->OnCanDeleteRow = [&](TObject*, int, bool& canDelete) { canDelete = !refuse; };
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 1503) << "refused";
    refuse = false;
    Press(VK_DELETE);
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 1501);
    EXPECT_EQ(Grid->Cells(1, 6), "Object 5");
}

TEST_F(GridKeysTest, EnterAtTheFootOfTheLastColumnAddsAColumnWithAdvanceInsert)
{
    Grid->SetRowCount(4);
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->Navigation()->SetAdvanceDirection(adTopBottom);
    Grid->Navigation()->SetAdvanceInsert(true);
    std::vector<int> added;
    Grid->OnAutoInsertCol = [&](TObject*, int col) { added.push_back(col); };
    ClickCell(9, 3);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->ColCount(), 11);
    EXPECT_EQ(added, std::vector<int>{10});
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(10, 1));
}

// What the grid asks the form to leave to it: arrows always, Tab with goTabs (not in row selection), and typed
// characters with or without goEditing, so that a letter typed into the grid never clicks a form's button by its
// accelerator.
TEST_F(GridKeysTest, TheGridKeepsArrowsTabsAndCharactersFromTheForm)
{
    const TGridOptions base = Grid->Options() & ~(goEditing | goTabs | goRowSelect);
    const struct {
        const char* name;
        TGridOptions options;
        unsigned expected;
    } cases[] = {
        {"plain", base, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {"editing", base | goEditing, DLGC_WANTARROWS | DLGC_WANTCHARS},
        {"tabs", base | goTabs, DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS},
        {"tabs in row selection", base | goTabs | goRowSelect, DLGC_WANTARROWS | DLGC_WANTCHARS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetOptions(c.options);
        EXPECT_EQ(static_cast<unsigned>(Grid->Perform(WM_GETDLGCODE, 0, 0)), c.expected);
    }

    auto* button = new TButton(Form);
    button->SetParent(Form);
    button->SetBounds(600, 380, 100, 24);
    button->SetCaption("&Name");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    Grid->SetOptions(base);
    Grid->SetFocus();
    ProcessEvents();
    Type("n");
    EXPECT_EQ(clicks, 0) << "the letter stays with the grid";
}

// On a cell whose mark-up holds form controls, Enter and F2 take the focus to its first control rather than
// opening the cell's editor, and characters typed on the grid do not reach the mark-up.
TEST_F(GridKeysTest, KeysOnACellWithFormControlsGoToTheControls)
{
    Grid->SetCells(1, 6, "Gain <CONTROL TYPE=\"EDIT\" WIDTH=\"60\" VALUE=\"12\" ID=\"gain\">");
    Go(1, 6);
    for (uint16_t key : {uint16_t(VK_RETURN), uint16_t(VK_F2)}) {
        SCOPED_TRACE(key);
        Grid->SetFocus();
        ProcessEvents();
        Press(key);
        ExpectAt(1, 6);
        EXPECT_FALSE(Grid->EditorMode()) << "no cell editor over the controls";
        EXPECT_NE(FocusedControl(), static_cast<TWinControl*>(Grid)) << "the control's editor has the focus";
    }
    Grid->SetFocus();
    ProcessEvents();
    const std::string markup = Grid->Cells(1, 6);
    Type("xy");
    EXPECT_EQ(Grid->Cells(1, 6), markup);
    EXPECT_FALSE(Grid->EditorMode());
    // A cell without controls beside it edits as before.
    Go(1, 7);
    Type("z");
    EXPECT_TRUE(Grid->EditorMode());
}

}  // namespace
