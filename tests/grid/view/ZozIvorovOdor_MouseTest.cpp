// The mouse buttons on the column grid with real mouse events: header clicks that sort, a double click on a
// header border that sizes the column to its texts, and the right button selecting before its event.
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/WindowShot.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

// Records the sorts the header clicks ask for; the sorting itself is the data side's.
class TSortLogGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    void QSort() override
    {
        Log.push_back("sort " + std::to_string(SortSettings()->Column()) +
                      (SortSettings()->Direction() == sdAscending ? " up" : " down"));
    }
    void QSortIndexed() override { Log.push_back("indexed " + SortIndexes()->SaveToString()); }
    void QSortGroup() override
    {
        Log.push_back("group " + std::to_string(SortSettings()->Column()) +
                      (SortSettings()->Direction() == sdAscending ? " up" : " down"));
    }
    void QSortGroupIndexed() override { Log.push_back("group indexed " + SortIndexes()->SaveToString()); }
    void QUnSort() override { Log.push_back("unsort"); }
    std::vector<std::string> Log;
};

class GridMouseTest : public ColumnGridForm {
protected:
    TVexColumnGrid* MakeGrid(TComponent* owner) override { return Sorting = new TSortLogGrid(owner); }
    void ClickHeader(int col, TShiftState shift = 0)
    {
        const TPoint p = Centre(col, 0);
        Click(Grid, p.X, p.Y, mbLeft, shift);
        ProcessEvents();
    }
    // A double click 1 pixel inside the right border of header cell `col`, as a user aims at the border.
    void DoubleClickRightBorder(int col)
    {
        const TRect r = Grid->CellRect(col, 0);
        DoubleClick(Grid, r.Right - 1, (r.Top + r.Bottom) / 2);
        ProcessEvents();
    }
    TSortLogGrid* Sorting = nullptr;
};

TEST_F(GridMouseTest, HeaderClicksSortUpThenDownAndReportTheColumn)
{
    Grid->SortSettings()->SetShow(true);
    std::vector<int> clicked;
    Grid->OnClickSort = [&](TObject*, int col) { clicked.push_back(col); };
    ClickHeader(5);
    ClickHeader(5);
    ClickHeader(1);
    EXPECT_EQ(Sorting->Log, (std::vector<std::string>{"sort 5 up", "sort 5 down", "sort 1 up"}));
    EXPECT_EQ(clicked, (std::vector<int>{5, 5, 1}));
    Picture("header_sorted");
}

TEST_F(GridMouseTest, ClicksThatDoNotSort)
{
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> click;
    } cases[] = {
        {"sort indicator off", [&] { Grid->SortSettings()->SetShow(false); }, [&] { ClickHeader(5); }},
        {"a normal cell", [] {}, [&] { ClickCell(5, 4); }},
        {"beside the column border",
         [] {},
         [&] {
             const TRect r = Grid->CellRect(5, 0);
             Click(Grid, r.Left + 1, r.Top + 5);
             ProcessEvents();
         }},
        {"an ignored column", [&] { Grid->IgnoreColumns()->Add(5); }, [&] { ClickHeader(5); }},
        {"refused by OnCanSort",
         [&] { Grid->OnCanSort = [](TObject*, int, bool& doSort) { doSort = false; }; },
         [&] { ClickHeader(5); }},
        {"two rows only", [&] { Grid->SetRowCount(2); }, [&] { ClickHeader(5); }},
        {"a fixed column", [] {}, [&] { ClickHeader(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SortSettings()->SetShow(true);
        Grid->SortSettings()->SetColumn(-1);
        Grid->IgnoreColumns()->Clear();
        Grid->OnCanSort = nullptr;
        Grid->SetRowCount(1501);
        Sorting->Log.clear();
        c.prepare();
        c.click();
        EXPECT_TRUE(Sorting->Log.empty()) << Sorting->Log.front();
        EXPECT_EQ(Grid->SortSettings()->Column(), -1);
    }
}

TEST_F(GridMouseTest, IndexedSortKeepsTheColumnNumberWhenItSortsDescending)
{
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetIndexShow(true);
    ClickHeader(5);
    EXPECT_EQ(Grid->SortSettings()->Column(), 5);
    ClickHeader(5);
    // The list marks the direction; the sort column stays a column number the grid can index with.
    EXPECT_EQ(Grid->SortSettings()->Column(), 5);
    ClickHeader(1, ssShift);
    EXPECT_EQ(Grid->SortSettings()->Column(), 5);
    ClickHeader(6);
    EXPECT_EQ(Sorting->Log, (std::vector<std::string>{"indexed u5", "indexed d5", "indexed d5;u1", "indexed u6"}));
    EXPECT_EQ(Grid->SortSettings()->Column(), 6);
}

TEST_F(GridMouseTest, ThirdClickUnsortsWhenUndoSortIsOn)
{
    Grid->SortSettings()->SetShow(true);
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "UndoSort" : "no UndoSort");
        Grid->SortSettings()->SetUndoSort(undo);
        Grid->SortSettings()->SetColumn(-1);
        Sorting->Log.clear();
        for (int i = 0; i < 4; ++i) ClickHeader(5);
        if (undo)
            EXPECT_EQ(Sorting->Log, (std::vector<std::string>{"sort 5 up", "sort 5 down", "unsort", "sort 5 up"}));
        else
            EXPECT_EQ(Sorting->Log, (std::vector<std::string>{"sort 5 up", "sort 5 down", "sort 5 up", "sort 5 down"}));
    }
}

TEST_F(GridMouseTest, GridWithNodesSortsInsideItsNodes)
{
    Grid->SortSettings()->SetShow(true);
    Grid->SortSettings()->SetUndoSort(true);
    Grid->AddNode(3, 4);
    ClickHeader(5);
    ClickHeader(5);
    // With nodes the third click sorts inside the nodes again: unsorting would tear children from their node.
    ClickHeader(5);
    Grid->SortSettings()->SetIndexShow(true);
    ClickHeader(2);
    EXPECT_EQ(Sorting->Log, (std::vector<std::string>{"group 5 up", "group 5 down", "group 5 up", "group indexed u2"}));
}

TEST_F(GridMouseTest, DoubleClickOnAHeaderBorderSizesTheColumnToItsTexts)
{
    Grid->SortSettings()->SetShow(true);
    Grid->SetCells(1, 700, "A much longer object name than the others");
    std::vector<int> ended;
    Grid->OnEndColumnSize = [&](TObject*, int col) { ended.push_back(col); };
    const int before = Grid->ColWidths(1);
    DoubleClickRightBorder(1);
    const int sized = Grid->ColWidths(1);
    EXPECT_GT(sized, before);
    Grid->Canvas()->SetFont(Grid->Font());
    EXPECT_GE(sized, Grid->Canvas()->TextWidth("A much longer object name than the others"));
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_TRUE(Sorting->Log.empty()) << "the release after the double click does not sort";
    Picture("column_auto_sized");

    // Just inside the left border of the next column sizes the column left of the border too.
    Grid->SetColWidths(1, 40);
    const TRect r = Grid->CellRect(2, 0);
    DoubleClick(Grid, r.Left + 1, r.Top + 5);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(1), sized);

    // Sizing by contents also narrows: the widest text sets the width.
    Grid->SetColWidths(3, 200);
    DoubleClickRightBorder(3);
    EXPECT_LT(Grid->ColWidths(3), 100);
    EXPECT_TRUE(Sorting->Log.empty());
}

// A rich-text cell is as wide as the text it shows, never its mark-up.
TEST_F(GridMouseTest, DoubleClickSizesARichTextColumnToItsShownText)
{
    Grid->SetCells(9, 3, "{\\rtf1\\ansi{\\colortbl;\\red200\\green0\\blue0;}\\cf1 rich\\cf0  text}");
    DoubleClickRightBorder(9);
    Grid->Canvas()->SetFont(Grid->Font());
    const int shown = Grid->Canvas()->TextWidth("rich text");
    EXPECT_GE(Grid->ColWidths(9), shown);
    EXPECT_LT(Grid->ColWidths(9), shown + 30) << "the raw mark-up is " << Grid->Canvas()->TextWidth(Grid->Cells(9, 3));
    Picture("rich_text_column_auto_sized");

    // As painted, the black "text" stays on the line of the red "rich", right of it and whole inside the cell.
    TWindowShot shot;
    shot.ShotWindow = Grid;
    shot.Shot();
    const TRect cell = Grid->CellRect(9, 3);
    const TRect red = shot.Extent(cell, RGB(200, 0, 0)), black = shot.Extent(cell, clBlack);
    ASSERT_FALSE(red.IsEmpty());
    ASSERT_FALSE(black.IsEmpty()) << "\"text\" is not shown";
    EXPECT_GT(black.Left, red.Right);
    EXPECT_LT(black.Top, red.Bottom) << "\"text\" wrapped onto a second line";
    EXPECT_LT(black.Right, cell.Right);
}

TEST_F(GridMouseTest, DoubleClickSizingCanBeSwitchedOffOrRefused)
{
    const int before = Grid->ColWidths(1);
    Grid->MouseActions()->SetAutoSizeColOnDblClick(false);
    DoubleClickRightBorder(1);
    EXPECT_EQ(Grid->ColWidths(1), before);

    Grid->MouseActions()->SetAutoSizeColOnDblClick(true);
    std::vector<int> asked;
    Grid->OnColumnSize = [&](TObject*, int col, bool& allow) {
        asked.push_back(col);
        allow = false;
    };
    DoubleClickRightBorder(1);
    EXPECT_EQ(Grid->ColWidths(1), before);
    EXPECT_EQ(asked, std::vector<int>{1});

    Grid->OnColumnSize = nullptr;
    Grid->SetMaxColWidth(60);
    DoubleClickRightBorder(1);
    EXPECT_EQ(Grid->ColWidths(1), 60) << "the widest text is cut to MaxColWidth";
}

TEST_F(GridMouseTest, RightClickSelectsTheCellBeforeItsEventWhenAsked)
{
    std::vector<std::string> log;
    Grid->OnRightClickCell = [&](TObject*, int row, int col) {
        log.push_back(std::to_string(col) + "," + std::to_string(row) + " at " + std::to_string(Grid->Col()) + "," +
                      std::to_string(Grid->Row()));
    };
    ClickCell(1, 2);
    const TPoint p = Centre(5, 7);
    Click(Grid, p.X, p.Y, mbRight);
    ProcessEvents();
    EXPECT_EQ(Grid->Col(), 1) << "without SelectOnRightClick the current cell stays";

    Grid->MouseActions()->SetSelectOnRightClick(true);
    Click(Grid, p.X, p.Y, mbRight);
    ProcessEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"5,7 at 1,2", "5,7 at 5,7"}));
    EXPECT_EQ(Grid->Selection(), (TGridRect{5, 7, 5, 7}));

    // Without a handler the right click is a left click on the cell.
    Grid->OnRightClickCell = nullptr;
    const TPoint q = Centre(6, 9);
    Click(Grid, q.X, q.Y, mbRight);
    ProcessEvents();
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(6, 9));
    Picture("right_click_selected");
}

// OnColumnSize and OnRowSize are asked when the mouse reaches a border and again at each press, never on every
// move; a refused border is not sized by a drag.
TEST_F(GridMouseTest, SizingBordersAskOnceAndARefusedOneStays)
{
    Grid->SetOptions(Grid->Options() | goColSizing | goRowSizing);
    std::vector<int> cols, rows;
    Grid->OnColumnSize = [&](TObject*, int c, bool& allow) {
        cols.push_back(c);
        allow = false;
    };
    Grid->OnRowSize = [&](TObject*, int r, bool&) { rows.push_back(r); };
    const TRect header = Grid->CellRect(1, 0);
    for (int y = header.Top + 3; y < header.Top + 8; ++y) MouseMove(Grid, header.Right - 1, y);
    ProcessEvents();
    EXPECT_EQ(cols, std::vector<int>{1});
    const int width = Grid->ColWidths(1);
    MouseDown(Grid, mbLeft, header.Right - 1, header.Top + 5);
    MouseMove(Grid, header.Right + 40, header.Top + 5, ssLeft);
    MouseUp(Grid, mbLeft, header.Right + 40, header.Top + 5);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(1), width);
    EXPECT_EQ(cols, (std::vector<int>{1, 1}));

    const TRect fixed = Grid->CellRect(0, 2);
    const int height = Grid->RowHeights(2);
    MouseMove(Grid, fixed.Left + 3, fixed.Bottom - 1);
    MouseDown(Grid, mbLeft, fixed.Left + 3, fixed.Bottom - 1);
    MouseMove(Grid, fixed.Left + 3, fixed.Bottom + 9, ssLeft);
    MouseUp(Grid, mbLeft, fixed.Left + 3, fixed.Bottom + 9);
    ProcessEvents();
    EXPECT_EQ(Grid->RowHeights(2), height + 10);
    EXPECT_EQ(rows, (std::vector<int>{2, 2}));
}

}  // namespace
