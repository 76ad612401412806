// Hot cells under the mouse, with real mouse events: a cell button and an expand button are drawn hot while the
// mouse rests on them, and the list-view look's header follows the mouse.
#include "grid/view/ColumnGridForm.h"

namespace {

using namespace TestHarness;

class GridHotCellTest : public ColumnGridForm {
protected:
    void MoveTo(int x, int y)
    {
        MouseMove(Grid, x, y);
        ProcessEvents();
        Grid->Repaint();
        ProcessEvents();
    }
};

TEST_F(GridHotCellTest, ACellButtonIsHotOnlyWhileTheMouseIsOnIt)
{
    Grid->AddButton(9, 2, 40, 16, "Go", haLeft, vaTop);
    Grid->AddExpand(9, 4, 60);
    Grid->Repaint();
    ProcessEvents();  // the painter places the button
    const TRect b = Grid->GetButtonRect(9, 2);
    ASSERT_FALSE(b.IsEmpty());
    MoveTo(b.Left + 5, b.Top + 5);
    EXPECT_EQ(Grid->HoverButton(), TPoint(9, 2));
    Picture("cell_button_hot");

    // Beside the button in the same cell it is no longer hot.
    MoveTo(b.Right + 10, b.Top + 5);
    EXPECT_EQ(Grid->HoverButton(), TPoint(-1, -1));

    const TRect e = Grid->GetExpandButtonRect(9, 4);
    ASSERT_FALSE(e.IsEmpty());
    MoveTo(e.Left + 4, e.Top + 4);
    EXPECT_EQ(Grid->HoverButton(), TPoint(9, 4));
    Picture("expand_button_hot");

    MoveTo(b.Left + 5, b.Top + 5);
    EXPECT_EQ(Grid->HoverButton(), TPoint(9, 2));
    MouseLeave();
    ProcessEvents();
    EXPECT_EQ(Grid->HoverButton(), TPoint(-1, -1)) << "leaving the grid ends the hot look";
}

TEST_F(GridHotCellTest, TheListViewLookTracksTheCellUnderTheMouse)
{
    const TPoint head = Centre(3, 0), cell = Centre(4, 6);
    MoveTo(head.X, head.Y);
    EXPECT_EQ(Grid->HotFixedCell(), TPoint(-1, -1)) << "only the list-view look tracks it";
    Grid->SetLook(glListView);
    MoveTo(head.X, head.Y);
    EXPECT_EQ(Grid->HotFixedCell(), TPoint(3, 0));
    MoveTo(cell.X, cell.Y);
    EXPECT_EQ(Grid->HotFixedCell(), TPoint(4, 6));
    Picture("list_view_hot_cell");
}

}  // namespace
