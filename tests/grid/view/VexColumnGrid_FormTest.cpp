// A 1,501 x 10 column grid on a form, driven with real keys and mouse events: typing and committing, Escape,
// data check boxes by mouse and Space, moving, paging, wheel and column sizing. Pictures are for a person to look at.
#include "grid/view/ColumnGridForm.h"

namespace {

using namespace TestHarness;

using ColumnGridFormTest = ColumnGridForm;

TEST_F(ColumnGridFormTest, TypeCommitWithEnterAndCancelWithEscape)
{
    ClickCell(1, 2);
    ASSERT_EQ(Grid->Col(), 1);
    ASSERT_EQ(Grid->Row(), 2);
    // The first key opens the editor, which takes the rest.
    TypeText(Grid, "P");
    ProcessEvents();
    ASSERT_TRUE(Grid->EditorMode());
    ASSERT_NE(Grid->InplaceEditor(), nullptr);
    TypeText(Grid->InplaceEditor(), "ump");
    ProcessEvents();
    Picture("column_grid_editing");
    PressKeyFocused(VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 2), "Pump");

    ClickCell(1, 4);
    TypeText(Grid, "L");
    ProcessEvents();
    TypeText(Grid->InplaceEditor(), "ost");
    ProcessEvents();
    PressKeyFocused(VK_ESCAPE);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 4), "Object 4") << "Escape brings the old text back";
    Picture("column_grid_after_edit");
}

TEST_F(ColumnGridFormTest, ReadOnlyColumnTakesNoTyping)
{
    ClickCell(3, 5);
    ASSERT_EQ(Grid->Col(), 3);
    TypeText(Grid, "zz");
    ProcessEvents();
    EXPECT_FALSE(Grid->EditorMode() && Grid->InplaceEditor() && Grid->InplaceEditor()->Visible());
    EXPECT_EQ(Grid->Cells(3, 5), IntToHex(0x2005, 4));
}

TEST_F(ColumnGridFormTest, DataCheckBoxByMouseAndSpace)
{
    ASSERT_EQ(Grid->Cells(2, 1), "N");
    ClickCell(2, 1);
    EXPECT_EQ(Grid->Cells(2, 1), "Y") << "a click on the box checks it";
    PressKey(Grid, VK_SPACE);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(2, 1), "N") << "Space flips it back";
    TypeText(Grid, " ");
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(2, 1), "Y");
    // With the precise check a click in the cell beside the box moves there without toggling; without it the
    // click toggles wherever it lands in the cell.
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    const TRect r = Grid->CellRect(2, 3);
    Click(Grid, r.Left + 2, r.Top + 2);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Cells(2, 3), "Y");
    Grid->MouseActions()->SetPreciseCheckBoxCheck(false);
    Click(Grid, r.Left + 2, r.Top + 2);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(2, 3), "N");
    Picture("column_grid_check_boxes");
}

TEST_F(ColumnGridFormTest, MovingPagingAndWheel)
{
    ClickCell(1, 1);
    PressKey(Grid, VK_RIGHT);
    PressKey(Grid, VK_DOWN);
    ProcessEvents();
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    PressKey(Grid, VK_NEXT);
    ProcessEvents();
    EXPECT_GT(Grid->Row(), 10);
    EXPECT_GT(Grid->TopRow(), 1);
    PressKey(Grid, VK_END, ssCtrl);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 1500);
    EXPECT_EQ(Grid->Col(), 9);
    EXPECT_EQ(Grid->TopRow() + Grid->VisibleRowCount() - 1, 1500);
    Picture("column_grid_end");
    PressKey(Grid, VK_HOME, ssCtrl);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->TopRow(), 1);

    const int top = Grid->TopRow();
    Wheel(Grid, 200, 200, -120);
    ProcessEvents();
    EXPECT_GT(Grid->TopRow() + Grid->Row(), top + 1) << "the wheel moves down";
}

TEST_F(ColumnGridFormTest, DraggingAColumnBorderSizesTheColumnAndItsItem)
{
    const TRect r = Grid->CellRect(1, 0);
    const int before = Grid->ColWidths(1);
    const int x = r.Right;  // the border line right of column 1
    const int y = (r.Top + r.Bottom) / 2;
    MouseMove(Grid, x, y);
    MouseDown(Grid, mbLeft, x, y);
    MouseMove(Grid, x + 40, y, ssLeft);
    MouseUp(Grid, mbLeft, x + 40, y);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(1), before + 40);
    EXPECT_EQ(Grid->Columns()->Items(1)->Width(), before + 40);
    Picture("column_grid_sized");
}

}  // namespace
