// What the grid's small hooks answer: a descendant's cell cursor without the event, a move along a grid of only its
// fixed row, the wide validation's modified-row mark, a column's float format kept to its own cells, and a data
// check box toggling the texts its column names.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridEditors.h"

#include <string>

namespace {

using namespace TestHarness;

// Shows the hand over the Name column, as an application's grid class may, with no event assigned.
class THandGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    using TVexColumnGrid::SelectCell;

protected:
    void GetCellCursor(int ACol, int ARow, int X, int Y) override
    {
        if (ACol == 1) TakeCursor(crHandPoint);
        else TVexColumnGrid::GetCellCursor(ACol, ARow, X, Y);
    }
};

class HookAnswersTest : public ColumnEditorForm {
protected:
    TVexColumnGrid* MakeGrid(TComponent* owner) override { return Hand = new THandGrid(owner); }
    THandGrid* Hand = nullptr;
};

TEST_F(HookAnswersTest, ADescendantGivesACellItsCursorWithoutTheEvent)
{
    ASSERT_FALSE(Grid->OnGetCellCursor);
    Grid->SetCursor(crIBeam);
    const TPoint name = Centre(1, 3), other = Centre(5, 3);
    MouseMove(Grid, name.X, name.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
    MouseMove(Grid, other.X, other.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cursor(), crIBeam) << "the grid's own cursor where the descendant takes none";
    MouseMove(Grid, name.X, name.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Cursor(), crHandPoint);
}

// With FixedRowAlways a grid of nothing but its header row lets the current cell move along that row; with data
// rows a fixed cell is no place to stand.
TEST_F(HookAnswersTest, AGridOfOnlyItsFixedRowMovesAlongItWithFixedRowAlways)
{
    const struct {
        bool always;
        int rows;
        bool answer;
    } cases[] = {{true, 1, true}, {true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.always) + ", rows " + std::to_string(c.rows));
        Grid->SetFixedRowAlways(c.always);
        Grid->SetRowCount(c.rows);
        ASSERT_EQ(Grid->FixedRows(), 1);
        EXPECT_EQ(Hand->SelectCell(4, 0), c.answer);
    }
}

TEST_F(HookAnswersTest, TheWideValidationMarksTheRowModifiedOnlyWhenModifiedRowsShow)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        const int row = shown ? 5 : 4;
        Grid->ShowModified()->SetEnabled(shown);
        ClickCell(1, row);
        Press(VK_F2);
        ASSERT_TRUE(Grid->EditorMode());
        EXPECT_TRUE(Grid->ValidateCellWide("changed"));
        EXPECT_EQ(Grid->RowModified(row), shown);
        EXPECT_TRUE(Grid->GridModified()) << "the change counts whether or not its row is marked";
        Press(VK_ESCAPE);
    }
}

// Editing a column with a float format of its own leaves the grid's format as it was: another column's float
// value is written in the grid's format, the column's own in its own.
TEST_F(HookAnswersTest, AColumnsFloatFormatAppliesToItsOwnCellsOnly)
{
    Grid->SetFloatFormat("%.2f");
    ClickCell(8, 3);  // "%.3f"
    Press(VK_F2);
    Press(VK_ESCAPE);
    ClickCell(5, 3);
    EXPECT_EQ(Grid->FloatFormat(), "%.2f");
    Grid->Columns()->Items(6)->SetEditor(edFloatSpinEdit);
    ClickCell(6, 3);
    Press(VK_F2);
    Grid->SpinEdit()->SelectAll();
    Type("7.25");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 3), "7.25");
    Grid->SetFloats(8, 4, 1.5);
    EXPECT_EQ(Grid->Cells(8, 4), "1.500");
}

// Space and a click toggle a data check box between the texts its column names.
TEST_F(HookAnswersTest, ADataCheckBoxTogglesItsColumnsTexts)
{
    Grid->Columns()->Items(2)->SetCheckTrue("yes");
    Grid->Columns()->Items(2)->SetCheckFalse("no");
    Grid->SetCells(2, 3, "no");
    ClickCell(5, 3);
    Press(VK_LEFT);
    Press(VK_LEFT);
    Press(VK_LEFT);
    ASSERT_EQ(Grid->Col(), 2);
    Press(VK_SPACE);
    EXPECT_EQ(Grid->Cells(2, 3), "yes");
    Press(VK_SPACE);
    EXPECT_EQ(Grid->Cells(2, 3), "no");
    ClickCell(2, 3);
    EXPECT_EQ(Grid->Cells(2, 3), "yes");
    Picture("data_check_box_yes");
}

}  // namespace
