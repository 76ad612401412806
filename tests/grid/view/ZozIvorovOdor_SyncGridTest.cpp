// Two grids side by side, the first synchronised with the second: its current row and column, its scrolling
// and its column and row moves are followed, and a partner that is freed is forgotten (run under
// AddressSanitizer, a use of the freed grid fails the test).
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class SyncGridTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 640, 260);
        A = MakeGrid(0);
        B = MakeGrid(320);
        TSyncGrid* sync = A->SyncGrid();
        sync->SetSelectionRow(true);
        sync->SetSelectionColumn(true);
        sync->SetScrollVertical(true);
        sync->SetScrollHorizontal(true);
        sync->SetMoveColumn(true);
        sync->SetMoveRow(true);
        sync->SetGrid(B);
        ShowAndActivate(Form);
        ProcessEvents();
    }
    TZozIvorovOdor* MakeGrid(int left)
    {
        auto* grid = new TZozIvorovOdor(Form);
        grid->SetParent(Form);
        grid->SetBounds(left, 0, 300, 240);
        grid->SetColCount(8);
        grid->SetRowCount(60);
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < 8; ++c) grid->SetCells(c, r, std::to_string(c) + ":" + std::to_string(r));
        return grid;
    }
    TZozIvorovOdor* A = nullptr;
    TZozIvorovOdor* B = nullptr;
};

TEST_F(SyncGridTest, ThePartnerFollowsTheCurrentCellAndTheScroll)
{
    A->SetRow(7);
    A->SetCol(3);
    EXPECT_EQ(B->Row(), 7);
    EXPECT_EQ(B->Col(), 3);
    A->SetTopRow(20);
    EXPECT_EQ(B->TopRow(), 20);
    A->SetLeftCol(2);
    EXPECT_EQ(B->LeftCol(), 2);

    A->SetFocus();
    PressKey(A, VK_DOWN);
    PressKey(A, VK_RIGHT);
    ProcessEvents();
    EXPECT_EQ(B->Row(), A->Row()) << "keys";
    EXPECT_EQ(B->Col(), A->Col());
    const TRect r = A->CellRect(A->LeftCol() + 1, A->TopRow() + 2);
    Click(A, r.Left + 4, r.Top + 4);
    ProcessEvents();
    EXPECT_EQ(B->Row(), A->TopRow() + 2) << "mouse";
    EXPECT_EQ(B->Col(), A->LeftCol() + 1);

    B->SetRow(30);
    EXPECT_NE(A->Row(), 30) << "the partner's own moves stay its own";
}

TEST_F(SyncGridTest, ARegisteredListenerHearsOfEachNewCurrentCell)
{
    struct TListener : ITZozIvorovOdorSelect {
        std::vector<TPoint> Cells;
        void CellSelected(int ACol, int ARow) override { Cells.push_back({ACol, ARow}); }
    } listener;
    B->RegisterSelListener(&listener);
    B->SetRow(4);
    B->SetRow(4);
    B->SetCol(2);
    A->SetRow(6);  // the partner's moves reach B too
    EXPECT_EQ(listener.Cells, (std::vector<TPoint>{{1, 4}, {2, 4}, {2, 6}}));
    B->UnRegisterSelListener(nullptr);
    B->SetRow(7);
    EXPECT_EQ(listener.Cells.size(), 3u) << "unregistered";
}

TEST_F(SyncGridTest, MovedColumnsAndRowsAreMovedInThePartner)
{
    A->MoveColumn(1, 4);
    A->MoveRow(2, 9);
    for (TZozIvorovOdor* g : {A, B}) {
        EXPECT_EQ(g->Cells(4, 0), "1:0");
        EXPECT_EQ(g->Cells(0, 9), "0:2");
    }
}

TEST_F(SyncGridTest, AFreedPartnerIsForgotten)
{
    B->SyncGrid()->SetGrid(A);  // each synchronised with the other
    B->SyncGrid()->SetMoveRow(true);
    delete B;
    B = nullptr;
    EXPECT_EQ(A->SyncGrid()->Grid(), nullptr);
    A->MoveColumn(1, 3);
    A->MoveRow(2, 5);
    A->SetRow(4);
    A->SetCol(2);
    A->SetTopRow(10);
    A->SetFocus();
    PressKey(A, VK_DOWN);
    ProcessEvents();
    EXPECT_EQ(A->Cells(3, 0), "1:0");
    EXPECT_EQ(A->Row(), 5);
}

// The settings of one grid's synchronisation given to another copy the partner and every switch, and the copy
// then follows its partner as the first does.
TEST_F(SyncGridTest, SettingsGivenToAnotherGridMakeItFollowTheSamePartner)
{
    auto* c = MakeGrid(0);
    c->SetSyncGrid(A->SyncGrid());
    EXPECT_EQ(c->SyncGrid()->Grid(), B);
    EXPECT_TRUE(c->SyncGrid()->MoveColumn());
    EXPECT_TRUE(c->SyncGrid()->ScrollVertical());
    c->SetTopRow(12);
    EXPECT_EQ(B->TopRow(), 12);
    delete c;
}

}  // namespace
