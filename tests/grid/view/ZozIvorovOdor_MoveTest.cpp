// Moved columns and rows take what belongs to them along: the sort column and sort indexes are renumbered,
// hidden rows' texts and hidden columns' widths travel, the current column follows, and a row move reports
// once. Also a column dragged by its header with real mouse events.
#include "grid/base/ArrowWindow.h"
#include "grid/base/HeaderDragButton.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowShot.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class GridMoveTest : public ColumnGridForm {};

TEST_F(GridMoveTest, TheSortColumnAndSortIndexesAreRenumbered)
{
    const struct {
        int from, to, sortColumn, expected;
    } cases[] = {
        {1, 3, 3, 2}, {1, 3, 1, 3}, {1, 3, 0, 0}, {4, 2, 2, 3}, {4, 2, 4, 2}, {4, 2, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", sorted by " +
                     std::to_string(c.sortColumn));
        Grid->SortSettings()->SetColumn(c.sortColumn);
        Grid->MoveColumn(c.from, c.to);
        EXPECT_EQ(Grid->SortSettings()->Column(), c.expected);
        Grid->MoveColumn(c.to, c.from);
    }
    // Indexes keep their direction.
    Grid->SortSettings()->SetIndexShow(true);
    Grid->SortIndexes()->AddIndex(1, false);
    Grid->SortIndexes()->AddIndex(6, true);
    Grid->MoveColumn(1, 3);
    EXPECT_EQ(Grid->SortIndexes()->GetSortColumns(0), 3);
    EXPECT_FALSE(Grid->SortIndexes()->GetSortDirections(0));
    EXPECT_EQ(Grid->SortIndexes()->GetSortColumns(1), 6);
    EXPECT_TRUE(Grid->SortIndexes()->GetSortDirections(1));
}

TEST_F(GridMoveTest, TheCurrentColumnAndHiddenRowsTextsFollow)
{
    Grid->SetCol(2);
    Grid->SetRow(8);
    Grid->HideRow(5);
    Grid->MoveColumn(4, 2);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Cells(1, 8), "Object 9") << "row 5 is hidden";
    EXPECT_EQ(Grid->Cells(2, 8), "ReadOnly");
    Grid->UnHideRow(5);
    EXPECT_EQ(Grid->Cells(2, 5), "ReadOnly") << "the hidden row's access text moved with its column";
    EXPECT_EQ(Grid->Cells(3, 5), "N");
    EXPECT_EQ(Grid->Cells(1, 5), "Object 5");
}

TEST_F(GridMoveTest, HiddenColumnsKeepTheirWidthsWhenTheirNeighboursMove)
{
    Grid->SetColWidths(6, 77);
    Grid->SetColWidths(7, 33);
    Grid->HideColumn(6);
    // Display column 6 is real column 7 now; it goes to display column 2.
    Grid->MoveColumn(6, 2);
    EXPECT_EQ(Grid->ColWidths(2), 33);
    EXPECT_EQ(Grid->Columns()->Items(2)->Header(), "Max") << "the item of the real column moved";
    EXPECT_EQ(Grid->Columns()->Items(7)->Header(), "Min");
    Grid->UnHideColumn(7);
    EXPECT_EQ(Grid->AllColWidths(7), 77) << "the hidden column's width went with it";
    EXPECT_EQ(Grid->Cells(7, 3), "") << "real column 6, now 7, has no texts";
}

TEST_F(GridMoveTest, ARowMoveReportsOnceWithTheShownIndexes)
{
    std::vector<TPoint> moves;
    Grid->OnRowMoved = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
    Grid->MoveRow(3, 6);
    EXPECT_EQ(moves, std::vector<TPoint>{TPoint(3, 6)});
    EXPECT_EQ(Grid->Cells(1, 6), "Object 3");
}

TEST_F(GridMoveTest, AColumnDraggedByItsHeaderMovesWithItsItem)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    const TPoint from = Centre(5, 0), to = Centre(2, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X - 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    Picture("column_dragged");
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(2, 0), "Unit");
    EXPECT_EQ(Grid->Columns()->Items(2)->Header(), "Unit");
    EXPECT_EQ(Grid->Cells(3, 1), "N") << "the active column is one place to the right";
    Picture("column_moved");
}

TEST_F(GridMoveTest, AColumnDraggedOutOfAMergedBlockSplitsItFirst)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->MergeCells(3, 2, 2, 2);  // Index and Access of rows 2 and 3
    const TPoint from = Centre(4, 0), to = Centre(6, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X + 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    ASSERT_EQ(Grid->Cells(6, 0), "Access");
    EXPECT_EQ(Grid->MergeCount(), 0);
    const struct { int col, row; const char* text; } cells[] = {
        {3, 2, "2002"}, {3, 3, "2003"}, {6, 2, "ReadWrite"}, {6, 3, "ReadOnly"}, {4, 3, ""}};
    for (const auto& c : cells) EXPECT_EQ(Grid->GetCellEx(c.col, c.row), c.text) << c.col << ", " << c.row;
    Picture("column_dragged_out_of_a_block");
}

TEST_F(GridMoveTest, AClickOnAMovableHeaderStillSorts)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->SortSettings()->SetShow(true);
    ClickCell(1, 0);
    EXPECT_EQ(Grid->SortSettings()->Column(), 1);
    EXPECT_EQ(Grid->Cells(1, 2), "Object 10") << "sorted as text";
}

TEST_F(GridMoveTest, RefusedDragsAndDropsMoveNothing)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    const TPoint from = Centre(5, 0), to = Centre(2, 0);
    auto drag = [&] {
        MouseDown(Grid, mbLeft, from.X, from.Y);
        MouseMove(Grid, from.X - 20, from.Y, ssLeft);
        MouseMove(Grid, to.X, to.Y, ssLeft);
    };
    std::vector<int> asked;
    Grid->OnColumnMove = [&](TObject*, int col, bool& allow) {
        asked.push_back(col);
        allow = false;
    };
    drag();
    EXPECT_EQ(Grid->GridState(), gsNormal) << "the drag ends at once";
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(asked.front(), 5);
    EXPECT_EQ(Grid->Cells(5, 0), "Unit");

    // A drop where OnColumnMoving refuses: the cursor says no, and the release moves nothing.
    Grid->OnColumnMove = nullptr;
    std::vector<int> targets;
    Grid->OnColumnMoving = [&](TObject*, int col, bool& allow) {
        targets.push_back(col);
        allow = col != 2;
    };
    drag();
    EXPECT_EQ(Screen->Cursor(), crNoDrop);
    EXPECT_EQ(targets.back(), 2);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(Grid->Cells(5, 0), "Unit");
    EXPECT_EQ(Grid->Cells(2, 0), "Active");

    // Allowed elsewhere: the drop at column 3 moves the column there.
    const TPoint ok = Centre(3, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, ok.X, ok.Y, ssLeft);
    EXPECT_EQ(Screen->Cursor(), crDrag);
    MouseUp(Grid, mbLeft, ok.X, ok.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(3, 0), "Unit");
}

// The windows of the grid that show a move: the header button, the picture of the cells and the four arrows.
template <typename T>
std::vector<T*> Shown(TComponent* grid)
{
    std::vector<T*> found;
    for (int i = 0; i < grid->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(grid->Components(i)); c && c->Visible()) found.push_back(c);
    return found;
}

TArrowWindow* ShownArrow(TComponent* grid, TArrowDirection dir)
{
    for (TArrowWindow* a : Shown<TArrowWindow>(grid))
        if (a->Direction() == dir) return a;
    return nullptr;
}

// A column dragged by its header: the header's button follows the mouse where the press held it, the arrows
// stand above and below the header at the border the column will land on, and all of it goes at the drop.
TEST_F(GridMoveTest, AColumnDragShowsItsHeaderButtonAndTheDropArrows)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->DragDropSettings()->SetShowCells(false);
    const TPoint from = Centre(5, 0);
    const TRect pressed = Grid->CellRect(5, 0);
    const struct {
        const char* name;
        int to;
        bool leftBorder;  // moving left the column lands before the drop column, else after it
    } cases[] = {{"moving left", 2, true}, {"moving right", 7, false}};
    std::vector<std::string> focusLog;
    Grid->OnStartBlockFocus = [&](TObject*) { focusLog.push_back("start"); };
    Grid->OnEndBlockFocus = [&](TObject*) { focusLog.push_back("end"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        focusLog.clear();
        const TPoint to = Centre(c.to, 0);
        MouseDown(Grid, mbLeft, from.X, from.Y);
        MouseMove(Grid, from.X + (c.leftBorder ? -20 : 20), from.Y, ssLeft);
        MouseMove(Grid, to.X, to.Y + 3, ssLeft);
        ProcessEvents();

        const auto buttons = Shown<THeaderDragButton>(Grid);
        ASSERT_EQ(buttons.size(), 1u);
        const TPoint held = Grid->ClientToScreen(TPoint(to.X - (from.X - pressed.Left), to.Y + 3 - (from.Y - pressed.Top)));
        EXPECT_EQ(TPoint(buttons[0]->Left(), buttons[0]->Top()), held);
        EXPECT_EQ(buttons[0]->Width(), Grid->ColWidths(5));
        EXPECT_EQ(buttons[0]->Caption(), "Unit");
        // It has the look of the top-left header cell and shows the caption in dark ink.
        const TRect corner = Grid->CellRect(0, 0);
        // (The button's border takes a pixel of the gradient at each side.)
        const TColor face = PixelAt(buttons[0], 3, buttons[0]->ClientHeight() / 2);
        const TColor header = PixelAt(Grid, corner.Left + 3, (corner.Top + corner.Bottom) / 2);
        for (int shift : {0, 8, 16}) EXPECT_NEAR((face >> shift) & 0xFF, (header >> shift) & 0xFF, 8);
        int ink = 0;
        for (int x = 0; x < buttons[0]->ClientWidth(); x += 2)
            for (int y = 0; y < buttons[0]->ClientHeight(); y += 2) {
                const TColor p = ColorToRGB(PixelAt(buttons[0], x, y));
                ink += GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
            }
        EXPECT_GT(ink, 5);

        TArrowWindow* up = ShownArrow(Grid, arrUp);
        TArrowWindow* down = ShownArrow(Grid, arrDown);
        ASSERT_TRUE(up && down);
        const TRect target = Grid->CellRect(c.to, 0);
        const TPoint border = Grid->ClientToScreen(TPoint(c.leftBorder ? target.Left : target.Right, target.Top));
        EXPECT_EQ(up->Left(), border.X - 5);
        EXPECT_EQ(down->Left(), border.X - 5);
        EXPECT_EQ(up->Top(), Grid->ClientToScreen(TPoint(0, target.Bottom)).Y) << "below the header";
        EXPECT_LT(down->Top() + down->Height(), border.Y + 2) << "above the header";
        Picture(std::string("column_move_drag_") + (c.leftBorder ? "left" : "right"));

        MouseUp(Grid, mbLeft, to.X, to.Y + 3);
        ProcessEvents();
        EXPECT_TRUE(Shown<THeaderDragButton>(Grid).empty());
        EXPECT_TRUE(Shown<TArrowWindow>(Grid).empty());
        EXPECT_EQ(Grid->Cells(c.to, 0), "Unit");
        EXPECT_EQ(focusLog, (std::vector<std::string>{"start", "end"}));
        Grid->MoveColumn(c.to, 5);
    }
}

// A column move whose release the grid never sees (the mouse came back without its button) ends when the grid is
// asked for its cursor: the drag cursor and the header button go, the grid is no longer moving.
TEST_F(GridMoveTest, AMoveWithoutItsReleaseEndsAtTheNextCursorRequest)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->DragDropSettings()->SetShowCells(false);
    const TPoint from = Centre(5, 0), to = Centre(7, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X + 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y + 3, ssLeft);
    ProcessEvents();
    ASSERT_EQ(Screen->Cursor(), crDrag);
    ASSERT_EQ(Shown<THeaderDragButton>(Grid).size(), 1u);
    Grid->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(Grid), MakeLParam(HTCLIENT, WM_MOUSEMOVE));
    ProcessEvents();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(Shown<THeaderDragButton>(Grid).empty());
    EXPECT_TRUE(Shown<TArrowWindow>(Grid).empty());
    EXPECT_EQ(Grid->GridState(), gsNormal);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(5, 0), "Unit") << "a release afterwards moves nothing";
}

// With ShowCells the moved column's picture follows the mouse instead of the button, and a row drag shows its
// arrows left and right of the row header; the picture is gone after the drop.
TEST_F(GridMoveTest, PicturesOfMovedColumnsAndRowArrows)
{
    Grid->SetOptions(Grid->Options() | goColMoving | goRowMoving);
    Grid->DragDropSettings()->SetShowCells(true);
    const TPoint from = Centre(4, 0), to = Centre(8, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X + 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    ProcessEvents();
    EXPECT_TRUE(Shown<THeaderDragButton>(Grid).empty());
    const auto pictures = Shown<TForm>(Grid);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0]->Width(), Grid->ColWidths(4), 2);
    EXPECT_GT(pictures[0]->Height(), Grid->ClientHeight() / 2) << "the column down to the last row in view";
    Picture("column_move_picture");
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_TRUE(Shown<TForm>(Grid).empty());
    EXPECT_EQ(Grid->Cells(8, 0), "Access");

    Grid->DragDropSettings()->SetShowCells(false);
    const TPoint rowFrom = Centre(0, 3), rowTo = Centre(0, 7);
    MouseDown(Grid, mbLeft, rowFrom.X, rowFrom.Y);
    MouseMove(Grid, rowFrom.X, rowFrom.Y + 10, ssLeft);
    MouseMove(Grid, rowTo.X, rowTo.Y, ssLeft);
    ProcessEvents();
    TArrowWindow* left = ShownArrow(Grid, arrLeft);
    TArrowWindow* right = ShownArrow(Grid, arrRight);
    ASSERT_TRUE(left && right);
    const TRect target = Grid->CellRect(0, 7);
    EXPECT_EQ(left->Top(), Grid->ClientToScreen(TPoint(0, target.Bottom - 5)).Y) << "at the row's bottom border";
    EXPECT_EQ(right->Left(), Grid->ClientToScreen(TPoint(target.Right, 0)).X);
    const auto buttons = Shown<THeaderDragButton>(Grid);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->Caption(), "3");
    Picture("row_move_drag");
    MouseUp(Grid, mbLeft, rowTo.X, rowTo.Y);
    ProcessEvents();
    EXPECT_TRUE(Shown<TArrowWindow>(Grid).empty());
    EXPECT_EQ(Grid->Cells(1, 7), "Object 3");
}

// A move dragged past the grid's far edge scrolls a column (row) further with each move, and one dragged over
// the fixed cells scrolls back.
TEST_F(GridMoveTest, MovesScrollWhenDraggedOutOfTheCells)
{
    Grid->SetOptions(Grid->Options() | goColMoving | goRowMoving);
    for (int col = 1; col < 10; ++col) Grid->SetColWidths(col, 150);
    ProcessEvents();
    const TPoint from = Centre(2, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    const int outside = Grid->Width() + 10;  // past the scroll bar
    int leftCol = Grid->LeftCol();
    for (int i = 0; i < 3; ++i) {
        MouseMove(Grid, outside + i, from.Y, ssLeft);
        EXPECT_GT(Grid->LeftCol(), leftCol) << "move " << i;
        leftCol = Grid->LeftCol();
    }
    Picture("column_move_scrolled");
    MouseMove(Grid, Grid->ColWidths(0) / 2, from.Y, ssLeft);
    EXPECT_LT(Grid->LeftCol(), leftCol) << "over the fixed column it scrolls back";
    MouseUp(Grid, mbLeft, Centre(5, 0).X, from.Y);
    ProcessEvents();

    const TPoint rowFrom = Centre(0, 2);
    const int top = Grid->TopRow();
    MouseDown(Grid, mbLeft, rowFrom.X, rowFrom.Y);
    MouseMove(Grid, rowFrom.X, Grid->Height() + 5, ssLeft);
    MouseMove(Grid, rowFrom.X, Grid->Height() + 6, ssLeft);
    EXPECT_GE(Grid->TopRow(), top + 2);
    MouseUp(Grid, mbLeft, rowFrom.X, Centre(0, top + 4).Y);
    ProcessEvents();
    EXPECT_TRUE(Shown<TArrowWindow>(Grid).empty());
}

// The row a floating footer of the fixed-last-row style shows stays the last row: a row dragged onto it is refused
// (the cursor says so, no drop arrows show there) and the release moves nothing, with the grid's own drag and
// with the platform's. Onto the row above it the move goes ahead.
TEST_F(GridMoveTest, ARowIsNeverDroppedOntoTheFloatingFootersRow)
{
    Grid->SetRowCount(9);
    Grid->SetOptions(Grid->Options() | goRowMoving);
    Grid->DragDropSettings()->SetShowCells(false);
    Grid->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    Grid->FloatingFooter()->SetVisible(true);
    ProcessEvents();
    ASSERT_TRUE(Grid->IsFooterRow(8));
    const TPoint from = Centre(0, 3), footer = Centre(0, 8), above = Centre(0, 7);
    std::vector<TPoint> moves;
    Grid->OnRowMoved = [&](TObject*, int f, int t) { moves.emplace_back(f, t); };

    for (const bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "the grid's own drag" : "the platform's drag");
        Grid->SetEnhRowColMove(enhanced);
        MouseDown(Grid, mbLeft, from.X, from.Y);
        MouseMove(Grid, from.X, from.Y + 10, ssLeft);
        MouseMove(Grid, footer.X, footer.Y, ssLeft);
        ProcessEvents();
        if (enhanced) {
            EXPECT_EQ(Screen->Cursor(), crNoDrop);
            EXPECT_EQ(ShownArrow(Grid, arrLeft), nullptr) << "no arrows at the footer's row";
            Picture("row_move_onto_footer");
        }
        MouseUp(Grid, mbLeft, footer.X, footer.Y);
        ProcessEvents();
        EXPECT_EQ(Grid->GridState(), gsNormal);
        EXPECT_EQ(Grid->Cells(1, 3), "Object 3");
        EXPECT_EQ(Grid->Cells(1, 7), "Object 7");
        EXPECT_TRUE(moves.empty());
    }

    Grid->SetEnhRowColMove(true);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X, from.Y + 10, ssLeft);
    MouseMove(Grid, above.X, above.Y, ssLeft);
    EXPECT_EQ(Screen->Cursor(), crDrag);
    MouseUp(Grid, mbLeft, above.X, above.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 7), "Object 3");
    EXPECT_EQ(moves, std::vector<TPoint>{TPoint(3, 7)});
}

// A column the platform moves (without the grid's own drag) changes the recorded column order too, so that
// resetting the order brings it back.
TEST_F(GridMoveTest, ThePlatformsOwnColumnDragChangesTheRecordedOrder)
{
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->SetEnhRowColMove(false);
    Grid->SetColumnOrder();
    const TPoint from = Centre(5, 0), to = Centre(2, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X - 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    ASSERT_EQ(Grid->Cells(2, 0), "Unit");
    EXPECT_EQ(Grid->ColumnPosition(5), 2);
    Grid->ResetColumnOrder();
    EXPECT_EQ(Grid->Cells(5, 0), "Unit");
    EXPECT_EQ(Grid->Cells(2, 0), "Active");
}

// While a column is dragged its own header keeps the hover colours, not the header under the mouse, and the
// pressed colours show nowhere.
TEST_F(GridMoveTest, TheMovedColumnsHeaderKeepsTheHoverColours)
{
    const TColor hover = RGB(250, 40, 40), down = RGB(40, 40, 250);
    TControlLook* look = Grid->ControlLook();
    look->SetFixedGradientHoverFrom(hover);
    look->SetFixedGradientHoverTo(hover);
    look->SetFixedGradientHoverBorder(clNone);
    look->SetFixedGradientDownFrom(down);
    look->SetFixedGradientDownTo(down);
    look->SetFixedGradientDownBorder(clNone);
    Grid->SetHoverFixedCells(hfFixedRows);
    Grid->SetOptions(Grid->Options() | goColMoving);
    Grid->DragDropSettings()->SetShowCells(false);
    TWindowShot shot;
    shot.ShotWindow = Grid;
    const TPoint from = Centre(5, 0), to = Centre(2, 0);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, from.X - 20, from.Y, ssLeft);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    ProcessEvents();
    ASSERT_EQ(Grid->GridState(), gsColMoving);
    shot.Shot();
    const TRect moved = Grid->CellRect(5, 0), under = Grid->CellRect(2, 0);
    EXPECT_EQ(shot.Pixel(moved.Left + 4, moved.Top + 3), hover) << "the moved column's header";
    EXPECT_NE(shot.Pixel(under.Left + 4, under.Top + 3), hover) << "the header under the mouse";
    EXPECT_EQ(shot.Count(TRect(0, 0, Grid->ClientWidth(), under.Bottom), down), 0) << "nothing drawn pressed";
    Picture("column_move_hover_header");
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
}

}  // namespace
