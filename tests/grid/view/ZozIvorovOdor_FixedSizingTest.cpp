// The fixed column's and fixed row's borders size them by mouse when the mouse actions allow it: the split
// cursor over the border, the line while dragging, the reports while and after, and no click on the cells.
#include "grid/view/ColumnGridForm.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class GridFixedSizingTest : public ColumnGridForm {};

TEST_F(GridFixedSizingTest, TheFixedColumnsBorderSizesItWithReportsInOrder)
{
    Grid->MouseActions()->SetSizeFixedCol(true);
    const int border = Grid->ColWidths(0);  // the grid line right of column 0
    const int y = Centre(0, 5).Y;
    std::vector<std::string> log;
    Grid->OnColumnSizing = [&](TObject*, int col, int size) {
        log.push_back("sizing " + std::to_string(col) + " " + std::to_string(size));
    };
    Grid->OnEndColumnSize = [&](TObject*, int col) { log.push_back("end " + std::to_string(col)); };
    Grid->OnUpdateColumnSize = [&](TObject*, int col, int& width) {
        log.push_back("update " + std::to_string(col) + " " + std::to_string(width));
        width -= 10;
    };
    Grid->OnClickCell = [&](TObject*, int row, int col) {
        log.push_back("click " + std::to_string(col) + "," + std::to_string(row));
    };
    const TPoint current(Grid->Col(), Grid->Row());

    MouseMove(Grid, border - 20, y);
    EXPECT_NE(Grid->Cursor(), crHSplit) << "inside the column";
    MouseMove(Grid, border + 1, y);
    EXPECT_EQ(Grid->Cursor(), crHSplit) << "on its border";
    MouseDown(Grid, mbLeft, border + 1, y);
    MouseMove(Grid, 150, y, ssLeft);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(0), border) << "the width changes at the release";
    Picture("fixed_column_sizing");
    MouseUp(Grid, mbLeft, 150, y);
    ProcessEvents();

    EXPECT_EQ(log, (std::vector<std::string>{"sizing 0 150", "end 0", "update 0 150"}));
    EXPECT_EQ(Grid->ColWidths(0), 140) << "the width the update event gives wins";
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), current) << "the press selected nothing";
    Picture("fixed_column_sized");
}

// Rows size the same way, by their fixed row's bottom border; a border whose sizing is off behaves as the cell
// it lies in, and a drag past the line's start closes it rather than giving a negative size.
TEST_F(GridFixedSizingTest, FixedRowsAndOptionsOff)
{
    const int height = Grid->RowHeights(0);
    const int x = Centre(3, 0).X;
    std::vector<int> ended;
    Grid->OnEndRowSize = [&](TObject*, int row) { ended.push_back(row); };

    // Off: the press on the border is a press on the header cell.
    MouseMove(Grid, x, height + 1);
    EXPECT_NE(Grid->Cursor(), crVSplit);
    MouseDown(Grid, mbLeft, x, height + 1);
    MouseMove(Grid, x, 60, ssLeft);
    MouseUp(Grid, mbLeft, x, 60);
    ProcessEvents();
    EXPECT_EQ(Grid->RowHeights(0), height);
    EXPECT_TRUE(ended.empty());

    Grid->MouseActions()->SetSizeFixedRow(true);
    MouseMove(Grid, x, height + 1);
    EXPECT_EQ(Grid->Cursor(), crVSplit);
    MouseDown(Grid, mbLeft, x, height + 1);
    MouseMove(Grid, x, 45, ssLeft);
    Picture("fixed_row_sizing");
    MouseUp(Grid, mbLeft, x, 45);
    ProcessEvents();
    EXPECT_EQ(Grid->RowHeights(0), 45);
    EXPECT_EQ(ended, std::vector<int>{0});

    Grid->MouseActions()->SetSizeFixedCol(true);
    const int border = Grid->ColWidths(0);
    MouseMove(Grid, border, Centre(0, 4).Y);
    MouseDown(Grid, mbLeft, border, Centre(0, 4).Y);
    MouseMove(Grid, -30, Centre(0, 4).Y, ssLeft);
    MouseUp(Grid, mbLeft, -30, Centre(0, 4).Y);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(0), 0);
    const TPoint inside = Centre(4, 4);
    MouseMove(Grid, inside.X, inside.Y);
    EXPECT_EQ(Grid->Cursor(), crDefault) << "the grid's own cursor is back once the mouse moves on";
}

}  // namespace
