// Scattered selections on the column grid with real mouse events and keys: Ctrl+click adds and takes away rows,
// columns and cells, and the text, the clipboard and the row removal take exactly those; the resizer at the
// selection's corner drags it larger and fills the new cells.
#include "grid/data/ZozIvorovOdorChecks.h"
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;
using zoz_checks::GridInvariantHolds;

class GridDisjunctTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->Navigation()->SetAllowClipboardShortCuts(true);
    }
    void ClickCell(int col, int row, TShiftState shift = 0)
    {
        const TPoint p = Centre(col, row);
        Click(Grid, p.X, p.Y, mbLeft, shift);
        ProcessEvents();
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int r = Grid->FixedRows(); r < Grid->RowCount(); ++r)
            if (Grid->RowSelect(r)) rows.push_back(r);
        return rows;
    }
};

TEST_F(GridDisjunctTest, CtrlClickBuildsAndUndoesARowSelection)
{
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetOptions((Grid->Options() & ~goEditing) | goRowSelect);
    ClickCell(3, 3);
    ClickCell(3, 5, ssCtrl);
    ClickCell(3, 7, ssCtrl);
    ClickCell(3, 9, ssCtrl);
    ClickCell(3, 5, ssCtrl);  // taken away again
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 7, 9}));
    Picture("disjunct_rows");

    const std::string text = Grid->SelectedText();
    EXPECT_NE(text.find("Object 3"), std::string::npos);
    EXPECT_NE(text.find("Object 7"), std::string::npos);
    EXPECT_EQ(text.find("Object 5"), std::string::npos);
    Press('C', ssCtrl);
    const std::string copied = Clipboard()->AsText();
    EXPECT_NE(copied.find("Object 9"), std::string::npos);
    EXPECT_EQ(copied.find("Object 5"), std::string::npos);

    const int rows = Grid->RowCount();
    Grid->RemoveSelectedRows();
    EXPECT_EQ(Grid->RowCount(), rows - 3);
    EXPECT_EQ(Grid->Cells(1, 3), "Object 4");
    EXPECT_EQ(Grid->Cells(1, 5), "Object 6");
    EXPECT_EQ(Grid->Cells(1, 6), "Object 8");
    EXPECT_TRUE(GridInvariantHolds(*Grid));

    // A plain click starts again from the clicked row.
    ClickCell(3, 2);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
}

TEST_F(GridDisjunctTest, KeysMoveAndToggleTheRowSelection)
{
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetOptions((Grid->Options() & ~goEditing) | goRowSelect | goRangeSelect);
    ClickCell(3, 3);
    Press(VK_DOWN);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4}));
    Press(VK_DOWN, ssShift);
    Press(VK_DOWN, ssShift);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 5, 6}));
    Press(VK_SPACE);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{4, 5}));
}

TEST_F(GridDisjunctTest, RowsSelectedInCodeStayAsTheCodeLeftThemWhenTheGridLosesTheFocus)
{
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetOptions((Grid->Options() & ~goEditing) | goRowSelect);
    ClickCell(3, 3);
    Press(VK_DOWN);
    ASSERT_EQ(SelectedRows(), (std::vector<int>{4}));
    Grid->UnSelectRows(4, 1);
    Grid->SelectRows(7, 1);
    auto* other = new TEdit(Form);
    other->SetParent(Form);
    other->SetBounds(0, 405, 100, 14);
    other->SetFocus();
    ProcessEvents();
    ASSERT_FALSE(Grid->Focused());
    EXPECT_EQ(SelectedRows(), (std::vector<int>{7})) << "the cursor's row was unselected in code";
}

TEST_F(GridDisjunctTest, CtrlClickBuildsAndUndoesAColumnSelection)
{
    Grid->MouseActions()->SetDisjunctColSelect(true);
    Grid->SetOptions(Grid->Options() & ~goEditing);
    ClickCell(1, 4);
    ClickCell(5, 4, ssCtrl);
    ClickCell(8, 4, ssCtrl);
    ClickCell(5, 6, ssCtrl);  // taken away again
    std::vector<int> cols;
    for (int c = 0; c < Grid->ColCount(); ++c)
        if (Grid->ColSelect(c)) cols.push_back(c);
    EXPECT_EQ(cols, (std::vector<int>{1, 8}));
    EXPECT_TRUE(Grid->IsSelected(8, 20));
    EXPECT_FALSE(Grid->IsSelected(5, 4));
    Picture("disjunct_columns");

    // The copy takes the two columns, every data row of them, and no line ends in a TAB.
    Press('C', ssCtrl);
    const std::string copied = Clipboard()->AsText();
    EXPECT_EQ(copied.substr(0, copied.find("\t")), "Object 1") << "the header row stays out";
    EXPECT_NE(copied.find("Object 1500\t"), std::string::npos);
    EXPECT_EQ(copied.find("\t\r\n"), std::string::npos);
    EXPECT_EQ(copied.find("ReadOnly"), std::string::npos);
    const std::string text = Grid->SelectedText();
    EXPECT_EQ(text.find("ReadOnly"), std::string::npos);
    EXPECT_NE(text.find("\t"), std::string::npos);
}

TEST_F(GridDisjunctTest, FlaggedColumnsBesideAHiddenOneShowAndGoAsChosen)
{
    Grid->MouseActions()->SetDisjunctColSelect(true);
    Grid->SetOptions(Grid->Options() & ~goEditing);
    Grid->HideColumn(2);  // Active: the shown columns are "", Name, Index, Access, Unit, Min, Max, Default, Note
    ClickCell(3, 4);
    ClickCell(8, 4, ssCtrl);  // the last shown column
    // The flags count shown columns: Access and Note show selected, their neighbours do not.
    const auto fill = [&](int col) {
        const TRect r = Grid->CellRect(col, 8);
        return ScreenPixels(TRect(r.Right - 4, r.Top + 3, r.Right - 3, r.Top + 4)).at(0);
    };
    EXPECT_NE(fill(3), clWhite);
    EXPECT_NE(fill(8), clWhite);
    EXPECT_EQ(fill(2), clWhite);
    EXPECT_EQ(fill(4), clWhite);
    EXPECT_EQ(fill(7), clWhite);
    Picture("disjunct_columns_beside_hidden");

    Grid->RemoveSelectedCols();
    std::string headers;
    for (int c = 0; c < Grid->Columns()->Count(); ++c)
        headers += Grid->Columns()->Items(c)->Header() + (Grid->IsHiddenColumn(c) ? " (hidden)" : "") + ",";
    EXPECT_EQ(headers, ",Name,Active (hidden),Index,Unit,Min,Max,Default,");
    EXPECT_EQ(Grid->Cells(2, 5) + Grid->Cells(2, 6), "NY") << "the hidden column keeps its cells";
}

// Columns chosen by their headers, as the user does it: the Name column copied with Ctrl+C and pasted with Ctrl+V
// onto the Default column, the Active column hidden between.
TEST_F(GridDisjunctTest, AColumnCopiedByItsHeaderPastesRowForRowOntoAnother)
{
    Grid->MouseActions()->SetColSelect(true);
    Grid->MouseActions()->SetDisjunctColSelect(true);
    Grid->HideColumn(2);
    for (int r = 1; r < Grid->RowCount(); ++r) Grid->SetCells(9, r, "note " + std::to_string(r));
    std::vector<std::vector<std::string>> before(Grid->TotalColCount());
    for (int c = 0; c < Grid->TotalColCount(); ++c)
        for (int r = 0; r < Grid->RowCount(); ++r) before[c].push_back(Grid->Cells(c, r));

    // The mouse comes to a header before it presses there: the pointer over it tells the column selection.
    const auto headerClick = [&](int col) {
        const TPoint p = Centre(col, 0);
        MouseMove(Grid, p.X, p.Y);
        ProcessEvents();
        ClickCell(col, 0);
    };
    headerClick(1);  // Name
    Press('C', ssCtrl);
    const std::string copied = Clipboard()->AsText();
    EXPECT_EQ(copied.substr(0, copied.find("\r\n")), "Object 1");
    EXPECT_EQ(copied.find('\t'), std::string::npos) << "one column, one field a line";
    headerClick(7);  // Default, real column 8
    EXPECT_EQ(Grid->Selection(), (TGridRect{7, 1, 7, Grid->RowCount() - 1}));
    Press('V', ssCtrl);

    for (int c = 0; c < Grid->TotalColCount(); ++c)
        for (int r = 0; r < Grid->RowCount(); ++r) {
            const std::string want = c == 8 && r > 0 ? "Object " + std::to_string(r) : before[c][r];
            ASSERT_EQ(Grid->Cells(c, r), want) << "real column " << c << ", row " << r;
        }
    Picture("disjunct_column_pasted");
}

// A right click on one of scattered cells keeps them all: the cells count shown columns, also beside a hidden one.
TEST_F(GridDisjunctTest, RightClickOnAScatteredCellKeepsTheSelectionBesideAHiddenColumn)
{
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->MouseActions()->SetSelectOnRightClick(true);
    Grid->SetOptions(Grid->Options() & ~goEditing);
    Grid->HideColumn(2);
    ClickCell(3, 2);
    ClickCell(5, 4, ssCtrl);
    ASSERT_EQ(Grid->SelectedCellsCount(), 2);
    const TPoint p = Centre(3, 2);
    Click(Grid, p.X, p.Y, mbRight);
    ProcessEvents();
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    EXPECT_TRUE(Grid->IsSelected(3, 2));
    EXPECT_TRUE(Grid->IsSelected(5, 4));
}

TEST_F(GridDisjunctTest, CtrlClickAndSpaceBuildAndUndoACellSelection)
{
    Grid->MouseActions()->SetDisjunctCellSelect(true);
    Grid->SetOptions(Grid->Options() & ~goEditing);
    ClickCell(1, 2);
    ClickCell(5, 4, ssCtrl);
    ClickCell(8, 6, ssCtrl);
    ClickCell(5, 4, ssCtrl);  // taken away again
    EXPECT_EQ(Grid->SelectedCellsCount(), 2);
    EXPECT_TRUE(Grid->IsSelected(1, 2));
    EXPECT_TRUE(Grid->IsSelected(8, 6));
    EXPECT_FALSE(Grid->IsSelected(5, 4));
    Picture("disjunct_cells");

    // The text and the copy take the selected cells only, where they lie.
    const std::string text = Grid->SelectedText();
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Object 2\t\t\t\t\t\t\t");
    EXPECT_NE(text.find("\t1.5"), std::string::npos);
    EXPECT_EQ(text.find("ReadWrite"), std::string::npos);
    Press('C', ssCtrl);
    const std::string copied = Clipboard()->AsText();
    EXPECT_EQ(copied.substr(0, copied.find("\r\n")), "Object 2\t\t\t\t\t\t\t");
    EXPECT_EQ(copied.find("ReadWrite"), std::string::npos);

    // Ctrl+Space adds the current cell; a plain click keeps only the clicked one.
    Press(VK_RIGHT);
    Press(VK_SPACE, ssCtrl);
    EXPECT_EQ(Grid->SelectedCellsCount(), 3);
    ClickCell(3, 3);
    EXPECT_EQ(Grid->SelectedCellsCount(), 1);
    EXPECT_TRUE(Grid->IsSelected(3, 3));
}

TEST_F(GridDisjunctTest, ResizerDragFillsTheCellsItReaches)
{
    // With scattered rows picked the drag still repeats the block, not the rows around it.
    for (const bool rows : {false, true}) {
        SCOPED_TRACE(rows ? "disjunct rows" : "range");
        Grid->MouseActions()->SetDisjunctRowSelect(rows);
        Grid->SetOptions((Grid->Options() & ~goEditing) | goRangeSelect);
        Grid->SetSelectionRectangle(true);
        Grid->SetSelectionResizer(true);
        Grid->Navigation()->SetAllowSmartClipboard(true);
        for (int r = 2; r <= 6; ++r) Grid->SetCells(6, r, "");
        Grid->SetCells(6, 2, "10");
        Grid->SetCells(6, 3, "20");
        Grid->SetSelection(TGridRect{6, 2, 6, 3});
        if (rows) Grid->SelectionToRowSelect(false);
        ProcessEvents();
        std::vector<std::string> log;
        auto record = [&](const char* what) {
            return [&log, what](TObject*, const TGridRect& from, const TGridRect& to) {
                log.push_back(std::string(what) + " " + std::to_string(from.Bottom) + "->" +
                              std::to_string(to.Bottom));
            };
        };
        Grid->OnSelectionResize = record("resize");
        Grid->OnSelectionResized = record("resized");

        const TRect handle = Grid->CellRect(6, 3);
        const int x = handle.Right - 2, y = handle.Bottom - 2;
        MouseMove(Grid, x, y);
        EXPECT_EQ(Grid->MouseSelectMode(), msResize);
        Clipboard()->SetAsText("kept");
        MouseDown(Grid, mbLeft, x, y);
        EXPECT_EQ(Clipboard()->AsText(), "kept") << "the block goes through the grid's own clipboard";
        const TPoint to = Centre(6, 6);
        MouseMove(Grid, to.X, to.Y, ssLeft);
        ProcessEvents();
        Picture("selection_resizer_drag");
        MouseUp(Grid, mbLeft, to.X, to.Y);
        ProcessEvents();

        EXPECT_EQ(Grid->Selection(), (TGridRect{6, 2, 6, 6}));
        std::vector<std::string> column;
        for (int r = 2; r <= 6; ++r) column.push_back(Grid->Cells(6, r));
        EXPECT_EQ(column, (std::vector<std::string>{"10", "20", "30", "40", "50"}));
        EXPECT_EQ(Grid->Cells(5, 2), "");
        EXPECT_EQ(Grid->ColCount(), 10);
        EXPECT_EQ(log, (std::vector<std::string>{"resize 3->6", "resized 3->6"}));
        EXPECT_FALSE(Grid->EditDisable());
        EXPECT_TRUE(GridInvariantHolds(*Grid));
    }
}

}  // namespace
