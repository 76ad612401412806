// The keyboard's side of the selection, with separate key presses and releases: one selection notice for each
// key that moves it, Tab in each direction the grid is set to, the advance after Enter and its events, End and
// Delete beside a floating footer, and editing started from the keyboard.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "platform/ui/Grids.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace TestHarness;

class GridKeyWalkTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->OnSelectionChanged = [this](TObject*, int l, int t, int r, int b) {
            Notices.push_back(TGridRect{l, t, r, b});
        };
    }
    void Go(int col, int row)
    {
        Grid->SetCol(col);
        Grid->SetRow(row);
        Grid->SetFocus();
        ProcessEvents();
        Notices.clear();
    }
    void ExpectAt(int col, int row)
    {
        EXPECT_EQ(Grid->Col(), col);
        EXPECT_EQ(Grid->Row(), row);
    }
    // The press and the release arrive apart; answers the notices each gave.
    std::pair<size_t, size_t> DownUp(uint16_t key, TShiftState shift = 0)
    {
        Notices.clear();
        TWinControl* focused = FocusedControl();
        EXPECT_NE(focused, nullptr) << "the grid or its editor has the focus";
        if (!focused) return {0, 0};
        KeyDown(focused, key, shift);
        ProcessEvents();
        const size_t down = Notices.size();
        focused = FocusedControl();
        if (focused) KeyUp(focused, key, shift);
        ProcessEvents();
        return {down, Notices.size() - down};
    }
    bool Editing() { return Grid->InplaceEditor() && Grid->InplaceEditor()->Visible(); }
    std::vector<TGridRect> Notices;
};

TEST_F(GridKeyWalkTest, EveryKeyThatMovesTheSelectionReportsItOnce)
{
    Grid->SetOptions(Grid->Options() | goTabs | goRangeSelect);
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->Navigation()->SetHomeEndKey(heFirstLastRow);
    // The keys stay the grid window's: no editor opens on the cell a key arrives at.
    Grid->Navigation()->SetAdvanceAutoEdit(false);
    const struct {
        const char* name;
        uint16_t key;
        TShiftState shift;
        int col, row;  // where the key starts
        size_t notices;
    } cases[] = {
        {"Right", VK_RIGHT, 0, 5, 700, 1},
        {"Down", VK_DOWN, 0, 5, 700, 1},
        {"Shift+Right", VK_RIGHT, ssShift, 5, 700, 1},
        {"Shift+Up", VK_UP, ssShift, 5, 700, 1},
        {"Tab", VK_TAB, 0, 5, 700, 1},
        {"Shift+Tab", VK_TAB, ssShift, 5, 700, 1},
        {"Enter", VK_RETURN, 0, 5, 700, 1},
        {"Ctrl+A", 'A', ssCtrl, 5, 700, 1},
        {"Home", VK_HOME, 0, 5, 700, 1},
        {"End", VK_END, 0, 5, 700, 1},
        {"Page Up", VK_PRIOR, 0, 5, 700, 1},
        {"Page Down", VK_NEXT, 0, 5, 700, 1},
        {"Home on the first row", VK_HOME, 0, 5, 1, 0},
        {"End on the last row", VK_END, 0, 5, 1500, 0},
        {"Up on the first row", VK_UP, 0, 5, 1, 0},
        {"Left in the first column", VK_LEFT, 0, 1, 700, 0},
        {"Shift alone", VK_SHIFT, 0, 5, 700, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Go(c.col, c.row);
        const TGridRect before = Grid->Selection();
        const auto [down, up] = DownUp(c.key, c.shift);
        EXPECT_EQ(down + up, c.notices);
        EXPECT_EQ(up, 0u) << "the release reports nothing the press reported";
        if (!Notices.empty()) {
            const TGridRect now = Grid->Selection();
            EXPECT_FALSE(now == before);
            EXPECT_TRUE(Notices.back() == now) << "the notice gives the selection the key left";
        }
    }
}

TEST_F(GridKeyWalkTest, TabWalksInTheDirectionTheGridIsSetTo)
{
    Grid->SetRowCount(4);
    Grid->SetOptions(Grid->Options() | goTabs);
    using P = std::pair<int, int>;
    const struct {
        const char* name;
        TAdvanceDirection dir;
        TShiftState shift;
        P start;
        std::vector<P> visits;
    } cases[] = {
        // Column 3 is read-only: every walk passes it.
        {"left to right", adLeftRight, 0, {1, 1}, {{2, 1}, {4, 1}, {5, 1}}},
        {"left to right, into the next row", adLeftRight, 0, {8, 1}, {{9, 1}, {1, 2}}},
        {"in the row walks like left to right", adLeftRightInRow, 0, {8, 1}, {{9, 1}, {1, 2}}},
        {"top to bottom", adTopBottom, 0, {1, 1}, {{1, 2}, {1, 3}, {2, 1}, {2, 2}}},
        {"top to bottom past the read-only column", adTopBottom, 0, {2, 3}, {{4, 1}}},
        {"top to bottom in the column", adTopBottomInCol, 0, {1, 2}, {{1, 3}, {2, 1}}},
        {"top to bottom, back", adTopBottom, ssShift, {2, 2}, {{2, 1}, {1, 3}, {1, 2}}},
        {"top to bottom, back past the read-only column", adTopBottom, ssShift, {4, 1}, {{2, 3}}},
        {"left to right, back", adLeftRight, ssShift, {1, 2}, {{9, 1}, {8, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Navigation()->SetTabAdvanceDirection(c.dir);
        Go(c.start.first, c.start.second);
        std::vector<P> visits;
        for (size_t i = 0; i < c.visits.size(); ++i) {
            DownUp(VK_TAB, c.shift);
            visits.push_back({Grid->Col(), Grid->Row()});
        }
        EXPECT_EQ(visits, c.visits);
    }
}

TEST_F(GridKeyWalkTest, TheGridsTabOpensTheCellItArrivesAtWithAdvanceAutoEdit)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    Go(5, 700);
    EXPECT_EQ(DownUp(VK_TAB), std::make_pair(size_t{1}, size_t{0}));
    ExpectAt(6, 700);
    ASSERT_TRUE(Editing());
    // The editor hands its Tab to the grid: its edit ends, the walk goes on and still reports once.
    EXPECT_EQ(DownUp(VK_TAB), std::make_pair(size_t{1}, size_t{0}));
    ExpectAt(7, 700);
    EXPECT_FALSE(Editing());
    Grid->Navigation()->SetAdvanceAutoEdit(false);
    Go(5, 700);
    DownUp(VK_TAB);
    ExpectAt(6, 700);
    EXPECT_FALSE(Editing());
}

TEST_F(GridKeyWalkTest, TabPassesTheNodeColumnAndHiddenColumns)
{
    Grid->SetRowCount(4);
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->Navigation()->SetAdvanceAutoEdit(false);
    // Only the fixed right columns that show count, counted over all columns.
    Grid->SetFixedRightCols(2);
    EXPECT_EQ(Grid->VisibleFixedRightCols(), 2);
    // Tab from shown column 6 stops on the last shown normal column 7, then wraps, and Shift+Tab comes back to it.
    const auto tabAroundTheLastNormalColumn = [this] {
        Go(6, 1);
        DownUp(VK_TAB);
        ExpectAt(7, 1);
        DownUp(VK_TAB);
        ExpectAt(1, 2);
        DownUp(VK_TAB, ssShift);
        ExpectAt(7, 1);
    };
    {
        SCOPED_TRACE("one of two fixed right columns hidden: real 7 stays a normal column");
        Grid->HideColumn(9);
        EXPECT_EQ(Grid->VisibleFixedRightCols(), 1);
        tabAroundTheLastNormalColumn();
        Go(6, 1);
        DownUp(VK_RIGHT);
        ExpectAt(7, 1);
        Grid->UnHideColumnsAll();
    }
    {
        SCOPED_TRACE("a hidden column left of the fixed right one: shown 7 is real 8");
        Grid->SetFixedRightCols(1);
        Grid->HideColumn(5);
        EXPECT_EQ(Grid->VisibleFixedRightCols(), 1);
        tabAroundTheLastNormalColumn();
        Grid->UnHideColumnsAll();
    }
    Grid->SetFixedRightCols(0);

    // No fixed column and nodes: column 0 holds the node buttons, and the walk starts in column 1.
    Grid->SetFixedCols(0);
    Grid->AddNode(1, 1);
    Grid->ExpandAll();
    Go(9, 1);
    DownUp(VK_TAB);
    ExpectAt(1, 2);
    DownUp(VK_TAB, ssShift);
    ExpectAt(9, 1);
}

TEST_F(GridKeyWalkTest, OneEnterAdvanceAsksOnceAndWalkingChangesNoCheckBox)
{
    Grid->Navigation()->SetAdvanceOnEnter(true);
    Grid->Navigation()->SetAdvanceAutoEdit(true);
    Grid->Navigation()->SetAdvanceSkipReadOnlyCells(false);
    int changing = 0, advancing = 0;
    Grid->OnCellChanging = [&](TObject*, int, int, int, int, bool&) { ++changing; };
    Grid->OnAutoAdvance = [&](TObject*, int, int, int&, int&, bool&) { ++advancing; };
    Go(1, 6);
    changing = advancing = 0;
    const std::string check = Grid->Cells(2, 6);
    DownUp(VK_RETURN);
    ExpectAt(2, 6);
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(advancing, 1);
    EXPECT_EQ(Grid->Cells(2, 6), check) << "arriving by Enter leaves the check box as it was";

    // Column 3 takes no edit: without AdvanceSkipReadOnlyCells the advance steps onto it without asking.
    changing = advancing = 0;
    DownUp(VK_RETURN);
    ExpectAt(3, 6);
    EXPECT_EQ(changing, 0);
    EXPECT_EQ(advancing, 0);

    // Refused: the cursor stays.
    Go(4, 6);
    changing = 0;
    Grid->OnCellChanging = [&](TObject*, int, int, int, int, bool& allow) {
        ++changing;
        allow = false;
    };
    DownUp(VK_RETURN);
    ExpectAt(4, 6);
    EXPECT_EQ(changing, 1);
}

TEST_F(GridKeyWalkTest, EndAndDeleteStayAboveTheFootersTotalsRow)
{
    Grid->Navigation()->SetHomeEndKey(heFirstLastRow);
    Grid->Navigation()->SetAllowDeleteRow(true);
    TFloatingFooter* footer = Grid->FloatingFooter();
    // `totals`: the footer shows the last row in its panel, so the keys stop above it.
    auto endLandsOnTheLastRowAKeyReaches = [&](const char* state, bool totals) {
        SCOPED_TRACE(state);
        const int last = Grid->RowCount() - (totals ? 2 : 1);
        Go(5, 3);
        DownUp(VK_END);
        ExpectAt(5, last);
        EXPECT_FALSE(Grid->IsFooterRow(Grid->Row()));
        // Ctrl+End goes to the last cell that may be current, shown.
        Go(5, 3);
        DownUp(VK_END, ssCtrl);
        ExpectAt(Grid->ColCount() - 1, last);
        EXPECT_LT(Grid->Row(), Grid->TopRow() + Grid->VisibleRowCount());
        Go(5, 3);  // off the last row before the footer's state changes
    };

    // A preview footer shows no row: the grid's last row is an ordinary row.
    footer->SetFooterStyle(fsColumnPreview);
    footer->SetVisible(true);
    endLandsOnTheLastRowAKeyReaches("preview style", false);
    footer->SetFooterStyle(fsFixedLastRow);
    EXPECT_EQ(Grid->FixedFooters(), 1);
    endLandsOnTheLastRowAKeyReaches("switched to the last row while shown", true);

    // Shown on a grid without a spare row, then rows come.
    footer->SetVisible(false);
    Grid->SetRowCount(2);
    footer->SetVisible(true);
    EXPECT_EQ(Grid->FixedFooters(), 0) << "only the footer's row: nothing to keep fixed yet";
    Grid->SetRowCount(10);
    EXPECT_EQ(Grid->FixedFooters(), 1);
    endLandsOnTheLastRowAKeyReaches("shown before the rows came", true);

    // Delete on the last normal row keeps the cursor there, and the footer's row stays last.
    Grid->SetCells(1, Grid->RowCount() - 1, "Total");
    Go(1, Grid->RowCount() - 2);
    DownUp(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 9);
    ExpectAt(1, 7);
    EXPECT_EQ(Grid->Cells(1, 8), "Total");

    // Down to the footer's row only: Delete has no normal row to take.
    Grid->SetRowCount(2);
    Go(1, 1);
    DownUp(VK_DELETE);
    EXPECT_EQ(Grid->RowCount(), 2);
}

TEST_F(GridKeyWalkTest, TypingOrEnterStartsTheEditorUnderTheEditingSwitches)
{
    // RangeSelectAndEdit: a selected cell takes the typed character into its editor.
    Grid->SetOptions(Grid->Options() & ~goEditing);
    Grid->MouseActions()->SetRangeSelectAndEdit(true);
    std::vector<char32_t> pressed;
    Grid->OnKeyPress = [&](TObject*, char32_t& key) { pressed.push_back(key); };
    Go(1, 5);
    Type("x");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Grid->InplaceEditor()->Text(), "x");
    EXPECT_EQ(pressed, std::vector<char32_t>{U'x'});
    Press(VK_ESCAPE);
    Grid->MouseActions()->SetRangeSelectAndEdit(false);

    // EditOnDblClickOnly: F2 is the keyboard's double click, on a cell that takes an edit only.
    Grid->SetOptions(Grid->Options() & ~goEditing);
    Grid->MouseActions()->SetEditOnDblClickOnly(true);
    Go(3, 5);
    DownUp(VK_F2);
    EXPECT_FALSE(Editing()) << "column 3 is read-only";
    Go(1, 5);
    DownUp(VK_F2);
    EXPECT_TRUE(Editing());
}

TEST_F(GridKeyWalkTest, AnArrowOntoACoveredPartOpensTheBaseCellsEditorWhereAClickWould)
{
    Grid->Navigation()->SetAdvanceAutoEdit(false);
    // Only without range selection does the cell change itself steer to the base cell and open its editor; with
    // it the key stands on the covered part and the key handling moves on to the base cell afterwards.
    Grid->SetOptions(Grid->Options() & ~goRangeSelect);
    // Rows 5 and 6 are one cell in the name column and in the combo column 4.
    Grid->MergeCells(1, 5, 1, 2);
    Grid->MergeCells(4, 5, 1, 2);
    const struct {
        const char* name;
        bool directEdit, dropDownAlwaysVisible;
        int col;
        TEditPhase phase;
    } cases[] = {
        {"a drop-down that always shows its button", false, true, 4, TEditPhase::Special},
        {"direct edit of a drop-down", true, false, 4, TEditPhase::Special},
        {"direct edit of a text", true, false, 1, TEditPhase::TextEdit},
        {"neither", false, false, 4, TEditPhase::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->MouseActions()->SetDirectEdit(c.directEdit);
        Grid->ControlLook()->SetDropDownAlwaysVisible(c.dropDownAlwaysVisible);
        Go(c.col, 7);
        ASSERT_EQ(Grid->EditPhase(), TEditPhase::None);
        DownUp(VK_UP);
        ExpectAt(c.col, 5);
        EXPECT_EQ(Grid->EditPhase(), c.phase);
        Press(VK_ESCAPE);
    }
}

// A grid whose select-all the application may narrow.
class TSelectAllGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    std::optional<TGridRect> Limit;

protected:
    void BeforeSelectAllKey(TGridRect& R) override
    {
        if (Limit) R = *Limit;
    }
};

class GridSelectAllTest : public GridKeyWalkTest {
protected:
    TVexColumnGrid* MakeGrid(TComponent* owner) override { return Limited = new TSelectAllGrid(owner); }
    TSelectAllGrid* Limited = nullptr;
};

TEST_F(GridSelectAllTest, CtrlASelectsTheNormalCellsAndClicksTheLastOne)
{
    std::vector<TPoint> presses, releases;
    auto cellAt = [this](int x, int y) {
        int c = -1, r = -1;
        Grid->MouseToCell(x, y, c, r);
        return TPoint(c, r);
    };
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { presses.push_back(cellAt(x, y)); };
    Grid->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) { releases.push_back(cellAt(x, y)); };
    const struct {
        const char* name;
        std::optional<TGridRect> limit;
        TGridRect selected;
    } cases[] = {
        {"every normal cell", std::nullopt, {1, 1, 9, 1500}},
        {"narrowed by the application", TGridRect{2, 10, 4, 20}, {2, 10, 4, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Limited->Limit = c.limit;
        Go(5, 700);
        presses.clear();
        releases.clear();
        EXPECT_EQ(DownUp('A', ssCtrl), std::make_pair(size_t{1}, size_t{0}));
        EXPECT_EQ(Grid->Selection(), c.selected);
        ASSERT_FALSE(Notices.empty());
        EXPECT_EQ(Notices.back(), c.selected);
        // The user stands on the range's last cell, shown, as after a click on it.
        ExpectAt(c.selected.Right, c.selected.Bottom);
        EXPECT_GE(c.selected.Bottom, Grid->TopRow());
        EXPECT_LT(c.selected.Bottom, Grid->TopRow() + Grid->VisibleRowCount());
        const std::vector<TPoint> last{TPoint(c.selected.Right, c.selected.Bottom)};
        EXPECT_EQ(presses, last);
        EXPECT_EQ(releases, last);
        EXPECT_FALSE(Grid->EditorMode());
    }
}

}  // namespace
