// A 1,501 x 10 column grid on a form, scrolled by wheel and scroll bar and sized by its form and by the mouse,
// with real events. Pictures are for a person to look at.
#include "grid/view/VexColumnGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/UiTestSupport.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TestHarness;

class GridScrollTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The form is 720 by 420 and the grid is 700 by 400 at its top-left corner, so the grid
        // and its scroll bars lie wholly inside the form's area.
        Form->SetBounds(100, 100, 720, 420);
        Grid = MakeGrid(Form);
        ShowAndActivate(Form);
        // The grid takes the focus so that wheel and key events reach it. The events are then
        // processed so that every test starts on a shown, focused and painted grid.
        Grid->SetFocus();
        ProcessEvents();
    }
    // Row 0 is the header row. Rows 1 to 1500 hold their number in column 0 and "R<r>C<c>" in
    // columns 1 to 9, so the last row is 1500. Only columns 1 to 9 get a header caption.
    static TVexColumnGrid* MakeGrid(TForm* form)
    {
        auto* grid = new TVexColumnGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 700, 400);
        grid->SetColCount(10);
        grid->SetRowCount(1501);
        grid->SetColor(clWhite);
        for (int c = 1; c < 10; ++c) grid->Columns()->Items(c)->SetHeader("Column " + std::to_string(c));
        for (int r = 1; r < 1501; ++r) {
            grid->SetCells(0, r, std::to_string(r));
            for (int c = 1; c < 10; ++c) grid->SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
        }
        return grid;
    }
    // The folder is created before the save. A failed save is a non-fatal EXPECT, so the test goes
    // on after it.
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPng(Form, folder + "/" + name + ".png"));
    }
    // The point (200, 200) is in the grid's client coordinates, inside the cell area. The events
    // are processed so that the grid has handled the wheel before the caller asserts.
    void WheelAt(int delta, TShiftState shift = 0)
    {
        Wheel(Grid, 200, 200, delta, shift);
        ProcessEvents();
    }
    TVexColumnGrid* Grid = nullptr;
};

// A delta of -120 is one notch towards the user. Row 1 moves by three to row 4. Two notches back
// give 4 then 1, and the second notch is held at 1 instead of going past it.
TEST_F(GridScrollTest, WheelMovesTheRowByThreeOrScrollsOrZooms)
{
    Grid->SetRow(1);
    WheelAt(-120);
    EXPECT_EQ(Grid->Row(), 4) << "three rows a notch towards the user";
    WheelAt(120);
    WheelAt(120);
    EXPECT_EQ(Grid->Row(), 1) << "not above the first normal row";

    // With an increment of 1 and the scroll action, two notches move TopRow from 1 to 3 and leave
    // Row at 1.
    Grid->MouseActions()->SetWheelIncrement(1);
    Grid->MouseActions()->SetWheelAction(waScroll);
    WheelAt(-120);
    WheelAt(-120);
    EXPECT_EQ(Grid->TopRow(), 3);
    EXPECT_EQ(Grid->Row(), 1) << "scrolling leaves the current row";

    WheelAt(-120, ssCtrl);
    EXPECT_EQ(Grid->ZoomFactor(), 3) << "Ctrl zooms";
    // The width is read after the zoom, so an unchanged result from AutoSizeCells shows that the
    // zoom had already fitted the cells.
    const int fitted = Grid->ColWidths(2);
    Grid->AutoSizeCells(true, 4, 4);
    EXPECT_EQ(Grid->ColWidths(2), fitted) << "and the zoomed cells were fitted to their texts";
    EXPECT_EQ(Grid->TopRow(), 3);
    Grid->SetIntelliZoom(false);
    // With IntelliZoom off, Ctrl+wheel scrolls by the increment of 1, so TopRow goes from 3 to 4.
    WheelAt(-120, ssCtrl);
    EXPECT_EQ(Grid->TopRow(), 4) << "without IntelliZoom Ctrl+wheel scrolls";

    Grid->SetEnableWheel(false);
    // With the wheel disabled, the notch is ignored and TopRow stays at 4.
    WheelAt(-120);
    EXPECT_EQ(Grid->TopRow(), 4);
}

// Zoom(1) is called eleven times, but the factor stops at 10. Each step adds one pixel to column
// 3's width and to row 3's height, so both grow by 10 and the eleventh call changes nothing.
TEST_F(GridScrollTest, ZoomStaysWithinTenSteps)
{
    const int width = Grid->ColWidths(3), height = Grid->RowHeights(3);
    for (int i = 0; i < 11; ++i) Grid->Zoom(1);
    EXPECT_EQ(Grid->ZoomFactor(), 10);
    EXPECT_EQ(Grid->ColWidths(3), width + 10);
    EXPECT_EQ(Grid->RowHeights(3), height + 10);
}

TEST_F(GridScrollTest, ScrollBarArrowsPageAreaAndThumb)
{
    // ClientWidth + 8 lies to the right of the client area, inside the vertical scroll bar.
    // barBottom is the last client pixel row, so the clicks 8 pixels from either end land on the
    // arrows.
    const int barX = Grid->ClientWidth() + 8;
    const int barBottom = Grid->ClientHeight() - 1;
    Click(Grid, barX, barBottom - 8);  // the down arrow
    ProcessEvents();
    EXPECT_EQ(Grid->TopRow(), 2);
    Click(Grid, barX, 8);  // the up arrow
    ProcessEvents();
    EXPECT_EQ(Grid->TopRow(), 1);
    // The page size is read while TopRow is 1. A click in the trough below the thumb then moves
    // TopRow by one page, to 1 + page.
    const int page = Grid->VisibleRowCount();
    Click(Grid, barX, barBottom - 40);  // the trough below the thumb
    ProcessEvents();
    EXPECT_EQ(Grid->TopRow(), 1 + page);
    Picture("scroll_page");

    // ScrollSynch: the grid follows the thumb while it is dragged.
    Grid->SetScrollSynch(true);
    const int top = Grid->TopRow();
    // The press near the top of the bar grabs the thumb. With ScrollSynch on, moving to mid-height
    // must carry TopRow more than a page further while the button is still down.
    MouseDown(Grid, mbLeft, barX, 17 + 6);
    MouseMove(Grid, barX, barBottom / 2, ssLeft);
    ProcessEvents();
    EXPECT_GT(Grid->TopRow(), top + page) << "followed while dragging";
    MouseMove(Grid, barX, barBottom - 17 - 2, ssLeft);
    MouseUp(Grid, mbLeft, barX, barBottom - 17 - 2);
    ProcessEvents();
    // Row 1500 is shown at the bottom, so TopRow plus VisibleRowCount equals 1501. For example,
    // with 20 visible rows TopRow is 1481.
    EXPECT_EQ(Grid->TopRow() + Grid->VisibleRowCount(), 1501) << "the thumb at the end shows the last row";
    EXPECT_EQ(Grid->Row(), 1) << "scrolling leaves the current cell";
    Picture("scroll_thumb_end");
}

TEST_F(GridScrollTest, StretchColumnFillsTheClientArea)
{
    Grid->SetColCount(3);
    // With no scroll bars, the client width is exactly the 300 set next.
    Grid->SetScrollBars(ssNone);
    Grid->SetClientWidth(300);
    for (int c = 0; c < 3; ++c) Grid->SetColWidths(c, 64);
    Grid->ColumnSize()->SetStretch(true);
    ProcessEvents();
    // The last column takes what is left: 300 - 64 - 64 - 1 = 107. After column 0 is widened to
    // 100, it is 300 - 100 - 64 - 1 = 135.
    EXPECT_EQ(Grid->ColWidths(2), 300 - 128 - 1);
    Grid->SetColWidths(0, 100);
    EXPECT_EQ(Grid->ColWidths(2), 300 - 164 - 1) << "a changed width stretches again";

    // Three columns are numbered 0 to 2, so 3 is out of range and StretchColumn throws.
    EXPECT_THROW(Grid->StretchColumn(3), Exception);
    Grid->ColumnSize()->SetStretchColumn(7);
    Grid->SetClientWidth(320);  // the resize ignores a stretch column outside the grid
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(2), 300 - 164 - 1);

    Grid->ColumnSize()->SetStretchColumn(-1);
    Grid->SetColCount(1);
    // With -1 and a single column, column 0 takes the whole client width.
    Grid->StretchColumn(-1);
    EXPECT_EQ(Grid->ColWidths(0), Grid->ClientWidth()) << "one column is the client area";
}

TEST_F(GridScrollTest, SizingAColumnByMouseKeepsTheColumnsMinimum)
{
    // goColSizing allows the column border to be dragged. The drag starts on the right edge of
    // header cell (2, 0) and goes 40 pixels to the left, so the width is held at the item's
    // MinSize of 50 and OnEndColumnSize reports column 2.
    Grid->SetOptions(Grid->Options() | goColSizing);
    Grid->Columns()->Items(2)->SetMinSize(50);
    int ended = -1;
    Grid->OnEndColumnSize = [&](TObject*, int col) { ended = col; };
    const TRect r = Grid->CellRect(2, 0);
    const int y = (r.Top + r.Bottom) / 2;
    // The move without a button comes first, so the grid sees the pointer over the border before
    // the press, as it would with a user.
    MouseMove(Grid, r.Right, y);
    MouseDown(Grid, mbLeft, r.Right, y);
    MouseMove(Grid, r.Right - 40, y, ssLeft);
    MouseUp(Grid, mbLeft, r.Right - 40, y);
    ProcessEvents();
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(Grid->ColWidths(2), 50) << "the column item's MinSize";
    EXPECT_EQ(Grid->Columns()->Items(2)->Width(), 50);

    Grid->SetColWidths(2, 20);
    EXPECT_EQ(Grid->ColWidths(2), 20) << "only the user's sizing is corrected";
}

// Grids on one form follow its size through one chain of handlers; each may go in any order.
TEST_F(GridScrollTest, GridsFollowTheirFormAndLeaveItInAnyOrder)
{
    int formHandler = 0;
    auto* form = new TForm(nullptr);
    std::unique_ptr<TForm> owner(form);
    form->SetBounds(50, 50, 400, 300);
    // The form's own handler is set before the grids start following the form. The count then
    // shows that it is still called once for each resize.
    form->OnResize = [&](TObject*) { ++formHandler; };
    auto* first = new TVexColumnGrid(form);
    first->SetParent(form);
    first->SetBounds(0, 0, 200, 100);
    first->SetSizeWithForm(true);
    auto* second = new TVexColumnGrid(form);
    second->SetParent(form);
    second->SetBounds(0, 120, 150, 80);
    second->SetSizeWithForm(true);
    form->Show();
    ProcessEvents();

    // The form grows by 100 in width and 50 in height, and each grid grows by the same: 200 to
    // 300, 100 to 150 and 150 to 250.
    form->SetBounds(50, 50, 500, 350);
    ProcessEvents();
    EXPECT_EQ(first->Width(), 300);
    EXPECT_EQ(first->Height(), 150);
    EXPECT_EQ(second->Width(), 250);
    EXPECT_EQ(formHandler, 1) << "the form's own handler still runs";

    delete first;  // the older grid goes first
    // With the first grid gone, the second still follows: 250 + 20 = 270.
    form->SetBounds(50, 50, 520, 350);
    ProcessEvents();
    EXPECT_EQ(second->Width(), 270);
    EXPECT_EQ(formHandler, 2);

    // Shrinking past the grid's size changes nothing and is not recorded.
    form->SetBounds(50, 50, 200, 350);
    ProcessEvents();
    EXPECT_EQ(second->Width(), 270);

    delete second;
    form->SetBounds(50, 50, 400, 300);
    ProcessEvents();
    // The count is 4, one for each resize made at 193, 201, 207 and 212, including the two made
    // after both grids were deleted.
    EXPECT_EQ(formHandler, 4) << "the form has its handler back";
}

}  // namespace
