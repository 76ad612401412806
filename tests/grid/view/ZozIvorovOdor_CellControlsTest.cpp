// Controls placed in cells follow their cells on screen: hidden with their rows and back when shown, changing
// places with swapped rows, and moved or hidden when the grid scrolls.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace TestHarness;

// Builds a 4 by 40 grid with two edits placed in column 2, the first in row 3 and the second in
// row 6; each test starts with both shown over those cells.
class CellControlsFollowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 420, 300);
        Grid = new TZozIvorovOdor(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 280);
        Grid->SetColCount(4);
        Grid->SetRowCount(40);
        First = new TEdit(Form);
        Second = new TEdit(Form);
        ShowAndActivate(Form);
        Grid->SetCellControls(2, 3, First);
        Grid->SetCellControls(2, 6, Second);
        // CellControlsUpdate(false) and the event pass place the edits before any test checks
        // them.
        Grid->CellControlsUpdate(false);
        ProcessEvents();
    }
    // Shown over display cell (col, row), one pixel over its grid lines.
    ::testing::AssertionResult Over(TControl* control, int col, int row)
    {
        const TRect r = Grid->CellRect(col, row);
        // The expected bounds grow the cell one pixel left and up only: a cell of (10, 20, 74, 44)
        // wants (9, 19, 74, 44).
        const TRect want(r.Left - 1, r.Top - 1, r.Right, r.Bottom);
        const TRect got = control->BoundsRect();
        // Visibility is checked first, so a hidden control fails as hidden rather than by its
        // position.
        if (!control->Visible()) return ::testing::AssertionFailure() << "hidden";
        if (!(got == want))
            return ::testing::AssertionFailure() << "at " << got.Left << "," << got.Top << " instead of " << want.Left
                                                 << "," << want.Top;
        return ::testing::AssertionSuccess();
    }
    TZozIvorovOdor* Grid = nullptr;
    TEdit* First = nullptr;
    TEdit* Second = nullptr;
};

TEST_F(CellControlsFollowTest, ControlsFollowHiddenShownAndSwappedRows)
{
    ASSERT_TRUE(Over(First, 2, 3));
    ASSERT_TRUE(Over(Second, 2, 6));
    // Hiding rows 2 and 3 takes row 3's edit out of view and moves row 6 up to display row 4.
    Grid->HideRows(2, 3);
    EXPECT_FALSE(First->Visible()) << "its row is hidden";
    EXPECT_TRUE(Over(Second, 2, 4)) << "its row moved up two places";
    Grid->UnHideRows(2, 3);
    EXPECT_TRUE(Over(First, 2, 3));
    EXPECT_TRUE(Over(Second, 2, 6));
    Grid->SwapRows(3, 6);
    EXPECT_TRUE(Over(First, 2, 6));
    EXPECT_TRUE(Over(Second, 2, 3));
}

TEST_F(CellControlsFollowTest, ScrollingMovesAndHidesControls)
{
    // With row 5 at the top, row 3 is out of view while row 6 is still shown, at its scrolled
    // place.
    Grid->SetTopRow(5);
    ProcessEvents();
    EXPECT_FALSE(First->Visible()) << "scrolled out of view";
    EXPECT_TRUE(Over(Second, 2, 6));
    Grid->SetTopRow(1);
    ProcessEvents();
    EXPECT_TRUE(Over(First, 2, 3));
    EXPECT_TRUE(Over(Second, 2, 6));
}

}  // namespace
