// The column items of TVexColumnGrid: kept in step with the grid's columns, copying the look of the last item,
// writing headers and widths into the grid, and answering the grid's per-cell queries.
#include "grid/view/VexColumnGrid.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fixture: a 4 x 6 column grid on the form; row 0 acts as the header row and column 0 takes no
// editing.
class VexColumnGridTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Grid = new TVexColumnGrid(Form);
        Grid->SetParent(Form);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
    }
    TVexColumnGrid* Grid = nullptr;
};

// Growing the grid adds items that copy the last item's alignment, read-only flag, editor and
// check text; shrinking drops items, so index 3 of three throws.
TEST_F(VexColumnGridTest, ItemsFollowTheColumnCountAndCopyTheLastItemsLook)
{
    ASSERT_EQ(Grid->Columns()->Count(), 4);
    TGridColumnItem* last = Grid->Columns()->Items(3);
    last->SetAlignment(taRightJustify);
    last->SetReadOnly(true);
    last->SetEditor(edDataCheckBox);
    last->SetCheckTrue("on");
    last->SetHeader("Last");
    last->SetName("last");
    last->SetTag(7);
    last->SetColor(clYellow);
    last->ComboItems()->Add("a");

    Grid->SetColCount(6);
    ASSERT_EQ(Grid->Columns()->Count(), 6);
    TGridColumnItem* added = Grid->Columns()->Items(5);
    EXPECT_EQ(added->Alignment(), taRightJustify);
    EXPECT_TRUE(added->ReadOnly());
    EXPECT_EQ(added->Editor(), edDataCheckBox);
    EXPECT_EQ(added->CheckTrue(), "on");
    // Not copied: header, name, tag, colour (the grid's), combo entries.
    EXPECT_EQ(added->Header(), "");
    EXPECT_EQ(added->Name(), "");
    EXPECT_EQ(added->Tag(), 0);
    EXPECT_EQ(added->Color(), Grid->Color());
    EXPECT_EQ(added->ComboItems()->Count(), 0);

    Grid->SetColCount(3);
    EXPECT_EQ(Grid->Columns()->Count(), 3);
    EXPECT_THROW(Grid->Columns()->Items(3), EListError);
}

// Two added items raise ColCount from 4 to 6: the collection drives the grid's column count too.
TEST_F(VexColumnGridTest, AddingItemsRaisesTheColumnCount)
{
    Grid->Columns()->Add();
    Grid->Columns()->Add();
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Grid->Columns()->Count(), 6);
}

// A header writes its cell in row 0 and rebuilds ColumnHeaders, one string per column; with no
// fixed row no cell is written.
TEST_F(VexColumnGridTest, HeaderWritesRowZeroAndRebuildsTheHeaderList)
{
    Grid->Columns()->Items(2)->SetHeader("Index");
    EXPECT_EQ(Grid->Cells(2, 0), "Index");
    ASSERT_EQ(Grid->ColumnHeaders()->Count(), 4);
    EXPECT_EQ(Grid->ColumnHeaders()->Strings(2), "Index");

    Grid->SetFixedRows(0);
    Grid->Columns()->Items(1)->SetHeader("Name");
    EXPECT_EQ(Grid->Cells(1, 0), "") << "without a fixed row no cell is written";
}

// An item's width reads and writes the grid's column width; hiding keeps the last width, 90, which
// unhiding gives back.
TEST_F(VexColumnGridTest, WidthReadsAndWritesTheGridAndSurvivesHiding)
{
    TGridColumnItem* item = Grid->Columns()->Items(2);
    item->SetWidth(120);
    EXPECT_EQ(Grid->ColWidths(2), 120);
    Grid->SetColWidths(2, 90);
    EXPECT_EQ(item->Width(), 90);
    Grid->HideColumn(2);
    EXPECT_EQ(item->Width(), 90) << "the width the column gets back when shown";
    Grid->UnHideColumn(2);
    EXPECT_EQ(Grid->ColWidths(2), 90);
}

// GetColumnByName matches case-sensitively and gives null on no match. Display names read "Col
// <i>: <name>" with a name and "Column <i>" without.
TEST_F(VexColumnGridTest, NamesAndDisplayNames)
{
    Grid->Columns()->Items(3)->SetName("Total");
    EXPECT_EQ(Grid->GetColumnByName("Total"), Grid->Columns()->Items(3));
    EXPECT_EQ(Grid->GetColumnByName("total"), nullptr);
    EXPECT_EQ(Grid->Columns()->Items(3)->GetDisplayName(), "Col 3: Total");
    EXPECT_EQ(Grid->Columns()->Items(2)->GetDisplayName(), "Column 2");
}

// Nothing is editable without goEditing. With it, a read-only column, a fixed column, a read-only
// cell, the header row and column 0 each refuse; only (1,1) stays editable.
TEST_F(VexColumnGridTest, ReadOnlyFixedAndCellReadOnlyStopEditing)
{
    Grid->Columns()->Items(2)->SetReadOnly(true);
    Grid->Columns()->Items(3)->SetFixed(true);
    Grid->GetCellProperties(1, 4)->SetReadOnly(true);
    EXPECT_FALSE(Grid->IsEditable(1, 1)) << "without goEditing the grid edits nothing";
    Grid->SetOptions(Grid->Options() | goEditing);
    struct Case { int col, row; bool editable; };
    const Case cases[] = {{1, 1, true}, {2, 1, false}, {3, 1, false}, {1, 4, false}, {1, 0, false}, {0, 1, false}};
    for (const Case& c : cases) EXPECT_EQ(Grid->IsEditable(c.col, c.row), c.editable) << c.col << "," << c.row;
}

// Below the header a data check box column reports ctDataCheckBox and flips the cell between its
// true and false texts; once the column is read-only the toggle is refused and "No" stays.
TEST_F(VexColumnGridTest, DataCheckBoxColumnTogglesTheCellText)
{
    Grid->Columns()->Items(2)->SetEditor(edDataCheckBox);
    Grid->Columns()->Items(2)->SetCheckTrue("Yes");
    Grid->Columns()->Items(2)->SetCheckFalse("No");
    EXPECT_EQ(Grid->GetCellType(2, 1), ctDataCheckBox);
    EXPECT_EQ(Grid->GetCellType(2, 0), ctEmpty) << "the header row is no check box";
    EXPECT_TRUE(Grid->DoToggleCheckBox(2, 1, true));
    EXPECT_EQ(Grid->Cells(2, 1), "Yes");
    EXPECT_TRUE(Grid->DoToggleCheckBox(2, 1, true));
    EXPECT_EQ(Grid->Cells(2, 1), "No");
    Grid->Columns()->Items(2)->SetReadOnly(true);
    EXPECT_FALSE(Grid->DoToggleCheckBox(2, 1, true));
    EXPECT_EQ(Grid->Cells(2, 1), "No");
    // A comment does not take the column's box from a cell.
    Grid->AddComment(2, 1, "note");
    EXPECT_EQ(Grid->GetCellType(2, 1), ctDataCheckBox);
    // The comment was not stored either: GetComment gives empty.
    EXPECT_EQ(Grid->GetComment(2, 1), "");
}

// The application has the last word on a column's check texts, as on its combo box: the column's text used to
// overwrite what the event answered, so a cell could not count "yes" as checked beside the column's "Yes".
TEST_F(VexColumnGridTest, TheCheckTextEventsStartFromTheColumnsTexts)
{
    Grid->Columns()->Items(2)->SetEditor(edDataCheckBox);
    Grid->Columns()->Items(2)->SetCheckTrue("Yes");
    std::string seen;
    // The event starts from the column's "Yes" and may change it per cell; here a cell holding
    // lowercase "yes" counts as checked.
    Grid->OnGetCheckTrue = [&](TObject*, int ACol, int ARow, std::string& value) {
        seen = value;
        if (Grid->Cells(ACol, ARow) == "yes") value = "yes";
    };
    Grid->SetCells(2, 1, "yes");
    bool state = false;
    ASSERT_TRUE(Grid->GetCheckBoxState(2, 1, state));
    EXPECT_TRUE(state);
    EXPECT_EQ(seen, "Yes");
    EXPECT_TRUE(Grid->DoToggleCheckBox(2, 1, true));
    // Only CheckTrue was set, so unchecking writes the column's default false text "N".
    EXPECT_EQ(Grid->Cells(2, 1), "N") << "unchecked: the column's false text";
}

// FloatFormat rewrites text that reads as a plain number ("2.50" to "2.5", "7" to "7.0"). Other
// text, the exponent form "1e3" and empty text are left as typed.
TEST_F(VexColumnGridTest, FloatFormatShowsNumbersAndLeavesBadFormatsAndTextsAlone)
{
    TGridColumnItem* item = Grid->Columns()->Items(1);
    item->SetFloatFormat("%.1f");
    struct Case { const char* text; const char* shown; };
    const Case cases[] = {{"2.50", "2.5"}, {"abc", "abc"}, {"1e3", "1e3"}, {"", ""}, {"7", "7.0"}};
    for (const Case& c : cases) {
        Grid->SetCells(1, 1, c.text);
        EXPECT_EQ(Grid->GetFormattedCell(1, 1), c.shown) << c.text;
    }
    // A format that takes no number shows the text as typed instead of failing on every paint.
    for (const char* bad : {"%s", "%d", "%f %f", "%"}) {
        item->SetFloatFormat(bad);
        Grid->SetCells(1, 1, "2.50");
        EXPECT_EQ(Grid->GetFormattedCell(1, 1), "2.50") << bad;
    }
}

// SetColumns copies the other grid's items, resizing this grid to 3 columns; header, editor and
// combo entries come across in new item objects.
TEST_F(VexColumnGridTest, AssignCopiesItemsWithoutSharingThem)
{
    // Unowned and on the stack, so it is destroyed at the end of the test while Grid keeps its
    // copies.
    TVexColumnGrid other(nullptr);
    other.SetColCount(3);
    other.Columns()->Items(1)->SetHeader("B");
    other.Columns()->Items(1)->SetEditor(edComboList);
    other.Columns()->Items(1)->ComboItems()->Add("ReadOnly");
    Grid->SetColumns(other.Columns());
    ASSERT_EQ(Grid->Columns()->Count(), 3);
    EXPECT_EQ(Grid->ColCount(), 3);
    EXPECT_EQ(Grid->Columns()->Items(1)->Header(), "B");
    EXPECT_TRUE(Grid->HasComboBox(1, 1));
    EXPECT_EQ(Grid->Columns()->Items(1)->ComboItems()->Strings(0), "ReadOnly");
    EXPECT_NE(Grid->Columns()->Items(1), other.Columns()->Items(1));
}

}  // namespace
