// Undo and redo of cell changes: single changes, sequences, the history limit, and changes made after an undo.
#include "grid/base/UndoRedo.h"

#include "grid/base/BaseGrid.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Column 1 is shown as column 2: the grid of the data layer hides columns.
class TShiftedGrid : public TBaseGrid {
public:
    explicit TShiftedGrid(TComponent* AOwner) : TBaseGrid(AOwner) {}
    int DisplColIndex(int ACol) override { return ACol == 1 ? 2 : ACol; }
    using TBaseGrid::MoveColumn;
    using TBaseGrid::MoveRow;
};

class UndoRedoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Owner = std::make_unique<TComponent>(nullptr);
        Grid = new TShiftedGrid(Owner.get());
        Grid->SetColCount(6);
        Grid->SetRowCount(6);
        Undo = new VAzaZezuZovaZovu(Owner.get());
        Grid->SetUndoRedo(Undo);
    }
    // Writes a cell as the grid's editing does: change, then register.
    void Edit(int col, int row, const std::string& text)
    {
        const std::string old = Grid->GetCellEx(col, row);
        Grid->SetCellEx(col, row, text);
        Undo->RegisterChange(col, row, old, text);
    }
    std::string Cell(int col, int row) { return Grid->GetCellEx(col, row); }

    std::unique_ptr<TComponent> Owner;
    TShiftedGrid* Grid = nullptr;
    VAzaZezuZovaZovu* Undo = nullptr;
};

TEST_F(UndoRedoTest, UndoAndRedoOneChangeAtATime)
{
    EXPECT_EQ(Undo->Grid(), Grid);
    Edit(3, 3, "a");
    Edit(3, 3, "b");
    Edit(4, 2, "c");
    std::vector<std::string> log;
    Undo->OnUndo = [&](TObject*, TBaseGrid*, int c, int r, const std::string& orig, const std::string& now) {
        log.push_back("undo " + std::to_string(c) + "," + std::to_string(r) + " " + orig + ">" + now);
    };
    Undo->OnRedo = [&](TObject*, TBaseGrid*, int c, int r, const std::string& orig, const std::string& now) {
        log.push_back("redo " + std::to_string(c) + "," + std::to_string(r) + " " + orig + ">" + now);
    };
    Undo->Undo();
    Undo->Undo();
    EXPECT_EQ(Cell(4, 2), "");
    EXPECT_EQ(Cell(3, 3), "a");
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_TRUE(Undo->CanUndo());
    EXPECT_TRUE(Undo->CanRedo());
    Undo->Redo();
    EXPECT_EQ(Cell(3, 3), "b");
    EXPECT_EQ((std::vector<std::string>{"undo 4,2 c>", "undo 3,3 b>a", "redo 3,3 a>b"}), log);
    Undo->Undo();
    Undo->Undo();
    Undo->Undo();  // nothing left: the level stays at 0
    EXPECT_EQ(Undo->Level(), 0);
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_FALSE(Undo->CanUndo());
    Undo->Reset();
    EXPECT_FALSE(Undo->CanUndo());
    EXPECT_FALSE(Undo->CanRedo());
}

TEST_F(UndoRedoTest, UndoMovesToTheShownColumnOfTheChange)
{
    Edit(1, 4, "x");
    Grid->SetCol(5);
    Grid->SetRow(1);
    Undo->Undo();
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->GetGridCell(1, 4), "");  // the real column is written
}

TEST_F(UndoRedoTest, ASequenceIsUndoneAndRedoneAsOne)
{
    Edit(1, 1, "keep");
    for (int c = 2; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r) Grid->SetCellEx(c, r, "v" + std::to_string(c) + std::to_string(r));
    // A cut of a 2 x 2 range.
    Undo->StartSequence();
    for (int c = 2; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r) Edit(c, r, "");
    Undo->StopSequence();
    ASSERT_EQ(Undo->Items().Count(), 7);
    std::vector<std::string> order;
    Undo->OnUndo = [&](TObject*, TBaseGrid*, int c, int r, const std::string&, const std::string&) {
        order.push_back(std::to_string(c) + std::to_string(r));
    };
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_EQ((std::vector<std::string>{"33", "32", "23", "22"}), order);  // newest first
    EXPECT_EQ(Cell(2, 2), "v22");
    EXPECT_EQ(Cell(3, 3), "v33");
    EXPECT_EQ(Cell(1, 1), "keep");
    Undo->Redo();
    EXPECT_EQ(Undo->Level(), 7);
    EXPECT_EQ(Cell(2, 3), "");
}

TEST_F(UndoRedoTest, AChangeAfterAnUndoDropsTheUndoneEntries)
{
    Edit(2, 2, "A");
    Edit(3, 3, "B");
    Undo->Undo();  // B undone
    Edit(4, 4, "C");
    ASSERT_EQ(Undo->Items().Count(), 2);
    EXPECT_EQ(Undo->Level(), 2);
    EXPECT_FALSE(Undo->CanRedo());
    Undo->Undo();
    Undo->Undo();
    Undo->Redo();
    Undo->Redo();
    // B never comes back: the user undid it before making C.
    EXPECT_EQ(Cell(2, 2), "A");
    EXPECT_EQ(Cell(3, 3), "");
    EXPECT_EQ(Cell(4, 4), "C");
}

TEST_F(UndoRedoTest, TheLimitDropsWholeSequences)
{
    Undo->SetMaxLevel(3);
    Edit(1, 1, "a");
    Edit(1, 2, "b");
    Edit(1, 3, "c");
    Edit(1, 4, "d");  // a is dropped first
    ASSERT_EQ(Undo->Items().Count(), 3);
    EXPECT_EQ(Undo->Items().Items(0).Value(), "b");

    Undo->Reset();
    Undo->StartSequence();
    Edit(2, 1, "s1");
    Edit(2, 2, "s2");
    Undo->StopSequence();
    Edit(3, 1, "after");  // the sequence goes with both its markers, never half of it
    ASSERT_EQ(Undo->Items().Count(), 1);
    EXPECT_EQ(Undo->Items().Items(0).Value(), "after");
    Undo->Undo();
    Undo->Undo();  // nothing further back
    EXPECT_EQ(Undo->Level(), 0);
    Undo->Redo();
    EXPECT_EQ(Cell(3, 1), "after");
    EXPECT_EQ(Cell(2, 2), "s2");  // the dropped sequence stays as it was
}

TEST_F(UndoRedoTest, AnOpenSequenceNeverWritesAMarkerIntoACell)
{
    Grid->SetCellEx(0, 0, "corner");
    Undo->StartSequence();
    Edit(2, 2, "x");
    Edit(2, 3, "y");
    Undo->Undo();
    Undo->Undo();
    Undo->Undo();  // the start marker: nothing written
    EXPECT_EQ(Undo->Level(), 0);
    EXPECT_EQ(Cell(2, 2), "");
    EXPECT_EQ(Cell(0, 0), "corner");
    Undo->Redo();  // from the start marker to the end
    EXPECT_EQ(Cell(2, 2), "x");
    EXPECT_EQ(Cell(2, 3), "y");
    EXPECT_EQ(Undo->Level(), 3);
}

TEST_F(UndoRedoTest, EntriesFollowTheirCellsWhenRowsAndColumnsMove)
{
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 6; ++r) Grid->SetCellEx(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
    Edit(1, 1, "single");
    Undo->StartSequence();
    Edit(2, 2, "s1");
    Edit(3, 3, "s2");
    Undo->StopSequence();
    Grid->MoveRow(3, 0);     // rows 0..2 one down
    Grid->MoveColumn(1, 4);  // columns 2..4 one left
    std::vector<std::string> written;
    Undo->OnUndo = [&](TObject*, TBaseGrid*, int c, int r, const std::string& orig, const std::string&) {
        written.push_back(std::to_string(c) + "," + std::to_string(r) + " " + orig);
    };
    Undo->Undo();
    Undo->Undo();
    EXPECT_EQ((std::vector<std::string>{"2,0 s2", "1,3 s1", "4,2 single"}), written);
    EXPECT_EQ(Cell(2, 0), "r3c3");
    EXPECT_EQ(Cell(1, 3), "r2c2");
    EXPECT_EQ(Cell(4, 2), "r1c1");
    EXPECT_EQ(Cell(1, 2), "r1c2");  // where the single change was before the moves
    Undo->Redo();
    Undo->Redo();
    EXPECT_EQ(Cell(4, 2), "single");
    EXPECT_EQ(Cell(2, 0), "s2");
}

TEST_F(UndoRedoTest, RowsCutOffUnderAnEntryClearTheHistory)
{
    Edit(1, 1, "kept");
    Edit(2, 4, "cut off");
    Undo->Undo();  // undone entries too would write into a row that is no longer theirs
    Grid->SetRowCount(4);
    EXPECT_FALSE(Undo->CanUndo());
    EXPECT_FALSE(Undo->CanRedo());
    Grid->SetRowCount(6);
    Undo->Redo();
    EXPECT_EQ(Grid->GetGridCell(2, 4), "");
    EXPECT_EQ(Cell(1, 1), "kept");
}

TEST_F(UndoRedoTest, NothingHappensWithoutAGrid)
{
    Edit(2, 2, "x");
    delete Grid;  // the undo component hears of it
    EXPECT_EQ(Undo->Grid(), nullptr);
    Undo->Undo();
    EXPECT_EQ(Undo->Level(), 1);
    EXPECT_TRUE(Undo->CanUndo());
}

TEST_F(UndoRedoTest, TheGridForgetsAFreedUndoComponent)
{
    delete Undo;
    EXPECT_EQ(Grid->UndoRedo(), nullptr);
}

}  // namespace
