// Undo and redo of a user's edit after the grid's rows or columns changed: the history writes only the cell it
// recorded, wherever that cell went, or is cleared when the cell has left the grid.
#include "grid/base/UndoRedo.h"
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

// Every cell by real row and store column, those of hidden rows and columns too.
using TAllCells = std::vector<std::vector<std::string>>;

class VexColumnGridUndoTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 620, 360);
        Grid = new TVexColumnGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 600, 340);
        Grid->SetColCount(5);
        Grid->SetRowCount(10);
        Grid->SetOptions(Grid->Options() | goEditing);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 5; ++c) Grid->SetCells(c, r, std::to_string(r) + "." + std::to_string(c));
        Undo = new VAzaZezuZovaZovu(Form);
        Grid->SetUndoRedo(Undo);
        ShowAndActivate(Form);
        Grid->SetFocus();
        ProcessEvents();
    }
    // Types a text into a shown cell and commits it with Return, as a user does.
    void TypeInto(int col, int row, const std::string& text)
    {
        const TRect r = Grid->CellRect(col, row);
        Click(Grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        ProcessEvents();
        TypeText(Grid, text.substr(0, 1));
        ProcessEvents();
        TypeText(FocusedControl(), text.substr(1));
        PressKeyFocused(VK_RETURN);
        ProcessEvents();
    }
    // Edits the cell that holds "6.2" wherever it is shown.
    void EditSixTwo()
    {
        TypeInto(Grid->DisplColIndex(2), Grid->DisplRowIndex(6), "EDITED");
        ASSERT_EQ(Grid->AllCells(2, 6), "EDITED");
        ASSERT_TRUE(Undo->CanUndo());
    }
    TAllCells All()
    {
        TAllCells cells(Grid->TotalRowCount(), std::vector<std::string>(Grid->TotalColCount()));
        for (int r = 0; r < Grid->TotalRowCount(); ++r)
            for (int c = 0; c < Grid->TotalColCount(); ++c) cells[r][c] = Grid->AllCells(c, r);
        return cells;
    }
    // Where the one "EDITED" is: store column and real row.
    static TPoint Edited(const TAllCells& cells)
    {
        TPoint at(-1, -1);
        for (int r = 0; r < static_cast<int>(cells.size()); ++r)
            for (int c = 0; c < static_cast<int>(cells[r].size()); ++c)
                if (cells[r][c] == "EDITED") {
                    EXPECT_EQ(at, TPoint(-1, -1)) << "one edited cell";
                    at = TPoint(c, r);
                }
        return at;
    }

public:
    // A filter on column 1 that hides row 3.
    void Filter(const std::string& condition)
    {
        TFilterData* item = Grid->Filter()->Add();
        item->SetColumn(1);
        item->SetCondition(condition);
        Grid->SetFilterActive(true);
        EXPECT_TRUE(Grid->IsHiddenRow(3));
        EXPECT_FALSE(Grid->IsHiddenRow(6));
    }

    TVexColumnGrid* Grid = nullptr;
    VAzaZezuZovaZovu* Undo = nullptr;
};

TEST_F(VexColumnGridUndoTest, UndoAndRedoWriteOnlyTheEditedCellWhereverItWent)
{
    using TStep = std::function<void(VexColumnGridUndoTest&, TVexColumnGrid&)>;
    const struct {
        const char* name;
        TStep before;  // before the edit
        TStep change;  // between the edit and the undo
        bool followed;  // the history follows the cell; else it is cleared
    } cases[] = {
        {"no change", {}, {}, true},
        {"a row inserted above", {}, [](auto&, TVexColumnGrid& g) { g.InsertRows(3, 1); }, true},
        {"a row removed above", {}, [](auto&, TVexColumnGrid& g) { g.RemoveRows(3, 1); }, true},
        {"a descending sort", {}, [](auto&, TVexColumnGrid& g) { g.Sort(1, sdDescending); }, true},
        {"the edited row moved to the top", {}, [](auto&, TVexColumnGrid& g) { g.MoveRow(6, 1); }, true},
        {"a row above hidden", {}, [](auto&, TVexColumnGrid& g) { g.HideRow(3); }, true},
        {"a column inserted before", {}, [](auto&, TVexColumnGrid& g) { g.InsertCols(1, 1); }, true},
        {"rows swapped", {}, [](auto&, TVexColumnGrid& g) { g.SwapRows(2, 6); }, true},
        {"a block of rows moved up", {}, [](auto&, TVexColumnGrid& g) { g.MoveRows(5, 1, 2); }, true},
        {"the edited column moved", {}, [](auto&, TVexColumnGrid& g) { g.MoveColumn(2, 4); }, true},
        {"columns swapped", {}, [](auto&, TVexColumnGrid& g) { g.SwapColumns(1, 2); }, true},
        {"a column removed before", {}, [](auto&, TVexColumnGrid& g) { g.RemoveCols(1, 1); }, true},
        {"a filter applied", {}, [](auto& t, TVexColumnGrid&) { t.Filter("!3.1"); }, true},
        {"a filter removed", [](auto& t, TVexColumnGrid&) { t.Filter("!3.1"); },
         [](auto&, TVexColumnGrid& g) { g.RemoveAllFilters(); }, true},
        {"a row shown again", [](auto&, TVexColumnGrid& g) { g.HideRow(3); },
         [](auto&, TVexColumnGrid& g) { g.UnHideRow(3); }, true},
        {"a node folded above", [](auto&, TVexColumnGrid& g) { g.AddNode(2, 3); },
         [](auto&, TVexColumnGrid& g) { g.ContractNode(2); }, true},
        {"grouped on a column after it", {}, [](auto&, TVexColumnGrid& g) { g.Group(4); }, true},
        {"the edited column hidden", {}, [](auto&, TVexColumnGrid& g) { g.HideColumn(2); }, true},
        {"the edited row removed", {}, [](auto&, TVexColumnGrid& g) { g.RemoveRows(6, 1); }, false},
        {"the edited row hidden", {}, [](auto&, TVexColumnGrid& g) { g.HideRow(6); }, false},
        {"the edited column removed", {}, [](auto&, TVexColumnGrid& g) { g.RemoveCols(2, 1); }, false},
        {"the rows from the edited one cut off", {}, [](auto&, TVexColumnGrid& g) { g.SetRowCount(5); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh grid for each case.
        TearDown();
        SetUp();
        if (c.before) c.before(*this, *Grid);
        EditSixTwo();
        if (c.change) c.change(*this, *Grid);
        const TAllCells changed = All();
        const TPoint at = Edited(changed);
        if (c.followed) ASSERT_GE(at.X, 0) << "the change kept the edited cell";
        std::vector<TPoint> written;
        auto log = [&](TObject*, TBaseGrid*, int col, int row, const std::string&, const std::string&) {
            written.push_back(TPoint(col, row));
        };
        Undo->OnUndo = log;
        Undo->OnRedo = log;

        EXPECT_EQ(Undo->CanUndo(), c.followed);
        Undo->Undo();
        TAllCells expected = changed;
        if (c.followed) expected[at.Y][at.X] = "6.2";
        EXPECT_EQ(All(), expected);
        EXPECT_FALSE(Undo->CanUndo());
        EXPECT_EQ(Undo->CanRedo(), c.followed);
        Undo->Redo();
        EXPECT_EQ(All(), changed);

        const std::vector<TPoint> reported(c.followed ? 2 : 0, TPoint(at.X, Grid->DisplRowIndex(at.Y)));
        EXPECT_EQ(written, reported) << "the events name the cell written";
    }
}

TEST_F(VexColumnGridUndoTest, EditsBeforeAndAfterAnInsertionAreUndoneInTheirOwnCells)
{
    EditSixTwo();
    Grid->InsertRows(3, 1);
    TypeInto(3, 2, "LATER");
    ASSERT_EQ(Grid->Cells(3, 2), "LATER");
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(3, 2), "2.3");
    Undo->Undo();
    EXPECT_EQ(Grid->Cells(2, 7), "6.2");
    EXPECT_EQ(Grid->Cells(2, 6), "5.2");
    Undo->Redo();
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(2, 7), "EDITED");
    EXPECT_EQ(Grid->Cells(3, 2), "LATER");
}

TEST_F(VexColumnGridUndoTest, APastedBlockIsUndoneWhereASortTookItsRows)
{
    Clipboard()->SetAsText("a\tb\r\nc\td\r\n");
    Grid->SetSelection(TGridRect{2, 5, 2, 5});
    Grid->PasteSelectionFromClipboard();
    ASSERT_EQ(Grid->Cells(3, 6), "d");
    Grid->Sort(4, sdDescending);  // rows 1..9 the other way round: 5 goes to 5, 6 to 4
    ASSERT_EQ(Grid->Cells(2, 4), "c");
    Undo->Undo();
    for (int r = 1; r < 10; ++r)
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(Grid->Cells(c, r), std::to_string(10 - r) + "." + std::to_string(c)) << c << "," << r;
    Undo->Redo();
    EXPECT_EQ(Grid->Cells(2, 5), "a");
    EXPECT_EQ(Grid->Cells(3, 4), "d");
}

}  // namespace
