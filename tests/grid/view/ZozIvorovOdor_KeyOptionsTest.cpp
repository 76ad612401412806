// The navigation options of the keyboard on the column grid, with real key events: fixed cells stepped over,
// the columns kept while whole rows page, node rows opened and closed, radio groups, radio buttons and buttons
// worked by Space and Enter, rows moved by Ctrl+Up and Ctrl+Down, and the type-ahead search with its timeout.
#include "grid/view/ColumnGridForm.h"

#include <utility>
#include <vector>

namespace {

using namespace TestHarness;

class GridKeyOptionsTest : public ColumnGridForm {
protected:
    // The grid timer's tick, as the window delivers it every 500 ms.
    void TimerTick() { Grid->Perform(WM_TIMER, GridTimer, 0); }
    // The window's own ticks stop: on a busy machine half a second may pass between two keys, and a tick of its
    // own would forget the typed text or count towards the fourth.
    void HoldGridTimer() { KillTimer(Grid->Handle(), GridTimer); }
    static constexpr uintptr_t GridTimer = 111;
};

TEST_F(GridKeyOptionsTest, ArrowsStepOverFixedCellsOnlyWithSkipFixedCells)
{
    Grid->Columns()->Items(3)->SetFixed(true);
    Grid->Columns()->Items(4)->SetFixed(true);
    Grid->OnIsFixedCell = [](TObject*, int row, int, bool& fixed) { fixed = fixed || row == 6; };
    std::vector<uint16_t> keyDowns;
    Grid->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { keyDowns.push_back(key); };
    const struct {
        const char* name;
        bool skip;
        int col, row;
        uint16_t key;
        int toCol, toRow;
    } cases[] = {
        {"right over two fixed columns", true, 2, 5, VK_RIGHT, 5, 5},
        {"left over them", true, 5, 5, VK_LEFT, 2, 5},
        {"down over a fixed row", true, 2, 5, VK_DOWN, 2, 7},
        {"up over it", true, 2, 7, VK_UP, 2, 5},
        // Without the option a fixed cell stops the cursor.
        {"right without the option", false, 2, 5, VK_RIGHT, 2, 5},
        {"down without the option", false, 2, 5, VK_DOWN, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Navigation()->SetSkipFixedCells(c.skip);
        Go(c.col, c.row);
        keyDowns.clear();
        Press(c.key);
        ExpectAt(c.toCol, c.toRow);
        EXPECT_EQ(keyDowns, std::vector<uint16_t>{c.key}) << "OnKeyDown fires once";
    }
    // Nothing but fixed cells to the left of the first normal column: the cursor stays.
    Grid->Navigation()->SetSkipFixedCells(true);
    Grid->Columns()->Items(1)->SetFixed(true);
    Grid->Columns()->Items(2)->SetFixed(true);
    Go(5, 5);
    Press(VK_LEFT);
    ExpectAt(5, 5);
}

TEST_F(GridKeyOptionsTest, PagingWholeRowsKeepsTheColumnsScrolledWithKeepHorizScroll)
{
    for (int c = 1; c < 10; ++c) Grid->SetColWidths(c, 150);
    Grid->SetOptions((Grid->Options() | goRowSelect) & ~goEditing);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        Grid->Navigation()->SetKeepHorizScroll(keep);
        Go(1, 5);
        Grid->SetLeftCol(4);
        ProcessEvents();
        Press(VK_DOWN);
        Press(VK_NEXT);
        EXPECT_GT(Grid->Row(), 6);
        if (keep)
            EXPECT_EQ(Grid->LeftCol(), 4);
        else
            EXPECT_EQ(Grid->LeftCol(), 1) << "the platform brings the current column back into view";
    }
    Picture("keep_horiz_scroll");
}

TEST_F(GridKeyOptionsTest, LeftAndRightCloseAndOpenAMergedNodeRow)
{
    Grid->AddNode(5, 4);
    Grid->MergeCells(1, 5, 9, 1);
    Grid->SetCells(1, 5, "Group of three");
    const int rows = Grid->RowCount();
    Go(1, 5);
    Press(VK_LEFT);
    EXPECT_TRUE(Grid->GetNodeState(5)) << "contracted";
    EXPECT_EQ(Grid->RowCount(), rows - 3);
    EXPECT_EQ(Grid->Cells(1, 6), "Object 9");
    Picture("node_contracted_by_key");
    Press(VK_RIGHT);
    EXPECT_FALSE(Grid->GetNodeState(5));
    EXPECT_EQ(Grid->RowCount(), rows);
    EXPECT_EQ(Grid->Cells(1, 6), "Object 6");
    ExpectAt(1, 5);
}

TEST_F(GridKeyOptionsTest, LeftAndRightScrollTheColumnsOfARowSelection)
{
    for (int c = 1; c < 10; ++c) Grid->SetColWidths(c, 150);
    Grid->SetOptions((Grid->Options() | goRowSelect) & ~goEditing);
    Grid->Navigation()->SetLeftRightRowSelect(false);
    Go(1, 5);
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->LeftCol(), 3);
    ExpectAt(1, 5);
    Press(VK_LEFT);
    EXPECT_EQ(Grid->LeftCol(), 2);
    // With LeftRightRowSelect plain arrows move as usual and Ctrl scrolls.
    Grid->Navigation()->SetLeftRightRowSelect(true);
    Press(VK_RIGHT, ssCtrl);
    EXPECT_EQ(Grid->LeftCol(), 3);
}

TEST_F(GridKeyOptionsTest, SpaceWorksRadioGroupsRadioButtonsAndButtons)
{
    TStringList* items = Grid->CreateRadio(9, 3, 1, 0);
    items->Add("Low");
    items->Add("Mid");
    items->Add("High");
    for (int r = 5; r <= 8; ++r) Grid->AddRadioButton(9, r, r == 5);
    Grid->AddButton(9, 10, 40, 16, "Go", haLeft, vaTop);
    std::vector<int> radioClicks;
    std::vector<std::pair<int, int>> buttonClicks, radioButtonClicks;
    Grid->OnRadioClick = [&](TObject*, int, int, int index) { radioClicks.push_back(index); };
    Grid->OnRadioButtonClick = [&](TObject*, int c, int r) { radioButtonClicks.emplace_back(c, r); };
    Grid->OnButtonClick = [&](TObject*, int c, int r) { buttonClicks.emplace_back(c, r); };

    Go(9, 3);
    Press(VK_SPACE);
    Press(VK_SPACE);
    Press(VK_SPACE);
    EXPECT_EQ(radioClicks, (std::vector<int>{1, 2, 0})) << "the next item, wrapping after the last";
    int index = -1;
    Grid->GetRadioIdx(9, 3, index);
    EXPECT_EQ(index, 0);

    Go(9, 7);
    Press(VK_SPACE);
    EXPECT_EQ(Grid->GetRadioButtonColumnIndex(9), 7);
    EXPECT_EQ(radioButtonClicks, (std::vector<std::pair<int, int>>{{9, 7}}));

    Go(9, 10);
    Press(VK_SPACE);
    Press(VK_RETURN);
    EXPECT_EQ(buttonClicks, (std::vector<std::pair<int, int>>{{9, 10}, {9, 10}}));
    Picture("radio_keys");

    // In a read-only column neither a group nor a button changes, unless the look keeps radios active.
    Grid->Columns()->Items(9)->SetReadOnly(true);
    Go(9, 3);
    Press(VK_SPACE);
    Go(9, 10);
    Press(VK_RETURN);
    EXPECT_EQ(radioClicks.size(), 3u);
    EXPECT_EQ(buttonClicks.size(), 2u);
    Grid->ControlLook()->SetRadioAlwaysActive(true);
    Go(9, 3);
    Press(VK_SPACE);
    EXPECT_EQ(radioClicks.size(), 4u);
}

TEST_F(GridKeyOptionsTest, CtrlUpAndDownMoveTheSelectedRowsWithCursorMoveRows)
{
    Grid->Navigation()->SetCursorMoveRows(true);
    Go(1, 5);
    Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Grid->Cells(1, 6), "Object 5");
    EXPECT_EQ(Grid->Cells(1, 5), "Object 6");
    ExpectAt(1, 6);

    // A block of rows moves as a block and stays selected at its new place.
    Grid->SetSelection(TGridRect{1, 10, 9, 12});
    Press(VK_UP, ssCtrl);
    EXPECT_EQ(Grid->Cells(1, 9), "Object 10");
    EXPECT_EQ(Grid->Cells(1, 11), "Object 12");
    EXPECT_EQ(Grid->Cells(1, 12), "Object 9");
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 9, 9, 11}));

    // The first row cannot go up, the last not down.
    Go(1, 1);
    Press(VK_UP, ssCtrl);
    EXPECT_EQ(Grid->Cells(1, 1), "Object 1");
    Go(1, 1500);
    Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Grid->Cells(1, 1500), "Object 1500");
    ExpectAt(1, 1500);

    // Without the option the rows stay.
    Grid->Navigation()->SetCursorMoveRows(false);
    Go(1, 20);
    Press(VK_DOWN, ssCtrl);
    EXPECT_EQ(Grid->Cells(1, 20), "Object 20");
}

class GridTypeAheadTest : public GridKeyOptionsTest {
protected:
    void SetUp() override
    {
        GridKeyOptionsTest::SetUp();
        Grid->SetOptions(Grid->Options() & ~goEditing);
        Grid->Navigation()->SetAutoGotoWhenSorted(true);
        Grid->Navigation()->SetAutoGotoIncremental(true);
        Grid->SetCells(1, 300, "<b>Zebra</b> crossing");
        Grid->SetCells(1, 301, "Zebu");
        HoldGridTimer();
        Go(1, 1);
    }
};

TEST_F(GridTypeAheadTest, TypedTextFindsTheRowAndBackspaceTakesACharacterBack)
{
    Type("object 12");
    EXPECT_EQ(Grid->IncrSearchText(), "object 12");
    ExpectAt(1, 12);
    Type("3");
    ExpectAt(1, 123);
    Press(VK_BACK);
    EXPECT_EQ(Grid->IncrSearchText(), "object 12");
    ExpectAt(1, 12);
    // Mark-up does not count; the first match from the top wins.
    for (int i = 0; i < 4; ++i) TimerTick();
    Type("zeb");
    ExpectAt(1, 300);
    Type("u");
    ExpectAt(1, 301);
    Picture("type_ahead");
    // No row starts so: the text is forgotten and the cursor stays.
    Type("x");
    EXPECT_EQ(Grid->IncrSearchText(), "");
    ExpectAt(1, 301);
}

TEST_F(GridTypeAheadTest, TheTextIsForgottenAtTheFourthTimerTickOrByAMove)
{
    Type("obj");
    TimerTick();
    TimerTick();
    TimerTick();
    EXPECT_EQ(Grid->IncrSearchText(), "obj");
    Type("ect 7");
    TimerTick();
    TimerTick();
    TimerTick();
    EXPECT_EQ(Grid->IncrSearchText(), "object 7") << "typing starts the count again";
    TimerTick();
    EXPECT_EQ(Grid->IncrSearchText(), "");
    ExpectAt(1, 7);

    Type("object 9");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->IncrSearchText(), "") << "a navigation key forgets it";

    // Without AutoGotoIncremental each character is a search of its own.
    Grid->Navigation()->SetAutoGotoIncremental(false);
    Type("zq");
    EXPECT_EQ(Grid->IncrSearchText(), "");
    Type("z");
    EXPECT_EQ(Grid->IncrSearchText(), "z");
    ExpectAt(1, 300);
}

TEST_F(GridTypeAheadTest, TheSortedColumnIsSearched)
{
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetColumn(3);
    // The hexadecimal index column starts with 2 everywhere.
    Type("2");
    ExpectAt(1, 1);
    EXPECT_EQ(Grid->IncrSearchText(), "2");
    Type("0ff");
    ExpectAt(1, 255);
    EXPECT_EQ(Grid->Cells(3, 255), "20FF");
}

}  // namespace
