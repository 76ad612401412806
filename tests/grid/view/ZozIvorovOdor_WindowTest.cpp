// The big grid's window: the update lock, the grid timer, and the row hooks of the Insert and
// Delete keys.
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/UiTestSupport.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace TestHarness;

// Counts every cell whose content is drawn, so a test can measure how much of the grid one paint
// reached; the base drawing still runs.
class TPaintCountingGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    int CellsPainted = 0;

protected:
    void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++CellsPainted;
        TVexColumnGrid::DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
    }
};

class GridWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 420, 260);
        Grid = new TPaintCountingGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 240);
        Grid->SetColCount(5);
        Grid->SetRowCount(30);
        // Column 1 of rows 1 to 29 gets text so that each visible row has content to paint.
        for (int r = 1; r < 30; ++r) Grid->SetCells(1, r, "Row " + std::to_string(r));
        ShowAndActivate(Form);
        ProcessEvents();
    }
    // Paints whatever is pending and answers how many cells that painted.
    int PaintNow()
    {
        // Reset first so that only the cells painted by this call are counted; Update then paints
        // the pending region at once, not later.
        Grid->CellsPainted = 0;
        ProcessEvents();
        Grid->Update();
        return Grid->CellsPainted;
    }
    TPaintCountingGrid* Grid = nullptr;
};

TEST_F(GridWindowTest, UpdateLockNestsAndTheLastEndRepaints)
{
    // Paints what showing the form left pending, so the counts below start from a grid with
    // nothing to paint.
    PaintNow();
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    Grid->SetCells(1, 2, "changed");
    Grid->Invalidate();
    // Two BeginUpdate calls make two lock levels, so neither the changed cell nor the Invalidate
    // paints anything.
    EXPECT_EQ(PaintNow(), 0) << "locked";
    Grid->EndUpdate();
    EXPECT_TRUE(Grid->LockUpdate());
    EXPECT_EQ(PaintNow(), 0) << "one level still holds";
    Grid->EndUpdate();
    EXPECT_FALSE(Grid->LockUpdate());
    // More than 20 cells shows the whole visible grid was repainted, not just the one changed cell
    // (1, 2).
    EXPECT_GT(PaintNow(), 20) << "the whole grid once the lock ends";
    Grid->EndUpdate();
    // An unmatched EndUpdate must not drive the count below zero, which would break the next
    // Begin/End pair.
    EXPECT_EQ(Grid->UpdateCount(), 0) << "an EndUpdate too many stays at zero";
}

TEST_F(GridWindowTest, HiddenGridTakesNoLockAndALockOutlivesHiding)
{
    Grid->SetVisible(false);
    Grid->BeginUpdate();
    // BeginUpdate on a hidden grid does not set LockUpdate.
    EXPECT_FALSE(Grid->LockUpdate()) << "a hidden grid holds no drawing back";
    Grid->SetVisible(true);
    ProcessEvents();

    // Hidden while locked: the matching EndUpdate still ends the lock, or the grid would never paint again.
    Grid->BeginUpdate();
    Grid->SetVisible(false);
    Grid->EndUpdate();
    Grid->SetVisible(true);
    EXPECT_FALSE(Grid->LockUpdate());
    Grid->Invalidate();
    EXPECT_GT(PaintNow(), 0);
}

TEST_F(GridWindowTest, StartAndResetUpdateRepaintWhatTheLockHeldBack)
{
    PaintNow();
    // StartUpdate locks like BeginUpdate; ResetUpdate ends the lock and repaints what it held
    // back.
    Grid->StartUpdate();
    Grid->Invalidate();
    EXPECT_EQ(PaintNow(), 0);
    Grid->ResetUpdate();
    EXPECT_GT(PaintNow(), 20) << "the paint the lock swallowed comes again";
}

TEST_F(GridWindowTest, GridTimerTicksWhileTheWindowLives)
{
    ASSERT_TRUE(PumpUntil([&] { return Grid->TimerTicks() > 0; }, 30000)) << "the 500 ms grid timer runs";
    const int ticks = Grid->TimerTicks();
    // A WM_TIMER with a different id must leave the grid's tick count unchanged.
    Grid->Perform(WM_TIMER, 112, 0);
    EXPECT_EQ(Grid->TimerTicks(), ticks) << "another timer's tick is not the grid timer's";
}

TEST_F(GridWindowTest, DeleteOfTheOnlyNormalRowClearsIt)
{
    // Two rows are row 0 plus one normal row, so AutoDeleteRow(1) clears that row instead of
    // removing it, and it still fires OnAutoDeleteRow.
    Grid->SetRowCount(2);
    Grid->SetCells(1, 1, "only");
    int deleted = -1;
    Grid->OnAutoDeleteRow = [&](TObject*, int row) { deleted = row; };
    Grid->AutoDeleteRow(1);
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(deleted, 1);

    Grid->AutoInsertRow(1);
    Grid->SetCells(1, 1, "first");
    ASSERT_EQ(Grid->RowCount(), 3);
    Grid->AutoDeleteRow(1);
    EXPECT_EQ(Grid->RowCount(), 2) << "with more than one normal row the row goes";
}

}  // namespace
