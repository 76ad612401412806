// Hidden rows and columns of the big grid: what comes back, where, and how real and display indexes map.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/Clipbrd.h"
#include "platform/ui/TestHarness.h"

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

using named_cells::SavedCsvLines;

// Fixture with a 4-column, 10-row grid. Column 1 of every real row r holds the label "r" followed
// by r, written before any hiding, so a label always names its real row whatever display index it
// shows at.
class HiddenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TZozIvorovOdor>(nullptr);
        Grid->SetColCount(4);
        Grid->SetRowCount(10);
        for (int r = 0; r < 10; ++r) Grid->SetCells(1, r, "r" + std::to_string(r));
    }
    // The label of every real row, hidden ones included.
    std::string Labels()
    {
        std::string s;
        // AllCells reads by real index, so hidden rows are listed too. A hidden row gets "h" right
        // after its label, e.g. "r3h ", and a shown row gets only a space.
        for (int r = 0; r < Grid->TotalRowCount(); ++r) s += Grid->AllCells(1, r) + (Grid->IsHiddenRow(r) ? "h " : " ");
        return s;
    }
    std::unique_ptr<TZozIvorovOdor> Grid;
};

TEST_F(HiddenTest, HiddenRowsMapBetweenRealAndDisplayIndexes)
{
    // Hiding real rows 3 and 4 leaves 8 display rows over 10 real ones. Display rows from 3 on
    // shift by two: display 3 is real 5 and display 7 is real 9.
    Grid->HideRows(3, 4);
    ASSERT_TRUE(GridInvariantHolds(*Grid));
    EXPECT_EQ(Grid->RowCount(), 8);
    EXPECT_EQ(Grid->TotalRowCount(), 10);
    const struct {
        const char* name;
        int displ, real;
    } cases[] = {{"above", 2, 2}, {"first after", 3, 5}, {"last", 7, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Grid->RealRowIndex(c.displ), c.real);
        EXPECT_EQ(Grid->DisplRowIndex(c.real), c.displ);
        EXPECT_EQ(Grid->Cells(1, c.displ), "r" + std::to_string(c.real));
    }
    // Real row 4 is hidden, so it maps forward to display 3, which shows real row 5.
    EXPECT_EQ(Grid->DisplRowIndex(4), 3) << "a hidden row maps to the next visible one";
    EXPECT_EQ(Grid->AllCells(1, 4), "r4") << "hidden rows read by real index";
    Grid->SetAllCells(1, 4, "changed");
    EXPECT_EQ(Grid->AllCells(1, 4), "changed");
    EXPECT_EQ(Grid->RealRowIndex(-1), -1);
}

TEST_F(HiddenTest, UnhidingBringsBackTextsObjectsAndHeights)
{
    // The height, the cell properties and the check box sit on rows 3 and 4, inside the range
    // hidden next. After hiding, display row 2 shows r5.
    Grid->SetRowHeights(3, 40);
    Grid->GetCellProperties(2, 3)->SetBrushColor(clRed);
    Grid->AddCheckBox(3, 4, true, false);
    Grid->HideRows(2, 4);
    EXPECT_EQ(Grid->Cells(1, 2), "r5");
    Grid->UnHideRows(2, 4);
    ASSERT_TRUE(GridInvariantHolds(*Grid));
    EXPECT_EQ(Labels(), "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 ");
    EXPECT_EQ(Grid->RowHeights(3), 40);
    EXPECT_EQ(Grid->GetCellProperties(2, 3)->BrushColor(), clRed);
    EXPECT_TRUE(Grid->IsChecked(3, 4));
    // The test also requires that hiding and showing a row does not mark it modified.
    EXPECT_FALSE(Grid->RowModified(3));
}

TEST_F(HiddenTest, HidingAndShowingRanges)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> act;
        const char* labels;
    } cases[] = {
        {"hide over an already hidden row",
         [](TZozIvorovOdor& g) { g.HideRow(4); g.HideRows(2, 6); },
         "r0 r1 r2h r3h r4h r5h r6h r7 r8 r9 "},
        {"a range starting visible is not shown",
         [](TZozIvorovOdor& g) { g.HideRows(4, 5); g.UnHideRows(3, 5); },
         "r0 r1 r2 r3 r4h r5h r6 r7 r8 r9 "},
        {"show all puts each back",
         [](TZozIvorovOdor& g) { g.HideRows(2, 3); g.HideRow(7); g.UnHideRowsAll(); },
         "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh grid. SetUp replaces the unique_ptr, which frees the
        // previous grid.
        SetUp();
        c.act(*Grid);
        ASSERT_TRUE(GridInvariantHolds(*Grid));
        EXPECT_EQ(Labels(), c.labels) << RowsPicture(*Grid);
    }
    // After showing all rows, display indexes equal real ones again, so Cells at display r reads
    // label r.
    Grid->HideRows(2, 3);
    Grid->HideRow(7);
    Grid->UnHideRowsAll();
    for (int r = 0; r < 10; ++r) EXPECT_EQ(Grid->Cells(1, r), "r" + std::to_string(r));
}

TEST_F(HiddenTest, FilterLevelsKeepRealIndexesAndLeaveOtherHiddenRows)
{
    // With real row 1 already hidden, HideRowList takes display indexes: display 2 is real 3 and
    // display 4 is real 5. Each list adds one filter level.
    Grid->HideRow(1);  // hidden by other means: level 0
    TIntList first;
    first.Add(2);  // display 2 = real 3
    first.Add(4);  // display 4 = real 5
    Grid->HideRowList(first);
    TIntList second;
    // With real rows 1, 3 and 5 hidden, display 2 is real 4. UnHideRowList removes the latest
    // level first: the first call shows r4 again, the second shows r3 and r5, and r1 stays hidden.
    second.Add(2);  // display 2 = real 4
    Grid->HideRowList(second);
    ASSERT_TRUE(GridInvariantHolds(*Grid));
    EXPECT_EQ(Labels(), "r0 r1h r2 r3h r4h r5h r6 r7 r8 r9 ") << "items keep real indexes with two levels";
    EXPECT_EQ(Grid->FilterLevel(), 2);
    Grid->UnHideRowList();
    EXPECT_EQ(Labels(), "r0 r1h r2 r3h r4 r5h r6 r7 r8 r9 ");
    Grid->UnHideRowList();
    EXPECT_EQ(Labels(), "r0 r1h r2 r3 r4 r5 r6 r7 r8 r9 ") << "the row hidden outside the filter stays hidden";
    EXPECT_EQ(Grid->FilterLevel(), 0);
    ASSERT_TRUE(GridInvariantHolds(*Grid));
}

TEST_F(HiddenTest, HiddenColumnsKeepCellsAndWidths)
{
    Grid->SetColCount(6);
    Grid->SetColWidths(1, 80);
    Grid->SetColWidths(2, 30);
    Grid->SetCells(2, 5, "c2");
    // Hiding real column 1 makes display column 1 real column 2, so ColWidths(1) is 30. Cells
    // still takes the real column, so Cells(1, 1) reads "r1" from the hidden column.
    Grid->HideColumn(1);
    EXPECT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->ColWidths(1), 30) << "the neighbour moves into the display column";
    EXPECT_EQ(Grid->RealColIndex(1), 2);
    EXPECT_EQ(Grid->DisplColIndex(2), 1);
    EXPECT_EQ(Grid->Cells(1, 1), "r1") << "cells stay at their real column";
    Grid->UnHideColumn(1);
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Grid->ColWidths(1), 80);
    EXPECT_EQ(Grid->ColWidths(2), 30);
    EXPECT_EQ(Grid->Cells(2, 5), "c2");
    // A real index past the last column reports not hidden.
    EXPECT_FALSE(Grid->IsHiddenColumn(600));

    // With two columns, hiding both leaves one column counted as shown.
    Grid->SetColCount(2);
    Grid->HideColumn(0);
    Grid->HideColumn(1);
    EXPECT_EQ(Grid->ColCount(), 1) << "the last visible column stays";
}

// Only the fixed right columns that show close the shown normal columns: hiding one of two leaves the last normal
// column normal, editable and saved.
TEST_F(HiddenTest, AHiddenFixedRightColumnLeavesTheLastNormalColumnNormal)
{
    // Real columns 4 and 5 are fixed right. Hiding 5 leaves one shown fixed right column, so real
    // column 3 stays a normal column and is the last saved column.
    Grid->SetColCount(6);  // 0 fixed, 1..3 normal, 4 and 5 fixed right
    Grid->SetFixedRightCols(2);
    for (int c = 0; c < 6; ++c) Grid->SetCells(c, 1, "c" + std::to_string(c));
    Grid->HideColumn(5);
    ASSERT_EQ(Grid->ColCount(), 5);
    EXPECT_EQ(Grid->VisibleFixedRightCols(), 1);
    EXPECT_FALSE(Grid->IsFixed(3, 1)) << "real column 3 is a normal column";
    EXPECT_TRUE(Grid->IsFixed(4, 1));
    Grid->SetSaveFixedCells(false);
    EXPECT_EQ(Grid->SaveEndCol(), 3);

    // With fixed cells not saved, both fixed column 0 and the fixed header row are left out. The
    // first line is therefore row 1, columns 1 to 3.
    const std::vector<std::string> lines = SavedCsvLines(*Grid);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "c1,c2,c3") << "the fixed row stays out too";

    Grid->UnHideColumn(5);
    EXPECT_TRUE(Grid->IsFixed(4, 1));
    EXPECT_TRUE(Grid->IsFixed(5, 1));
    EXPECT_FALSE(Grid->IsFixed(3, 1));
}

TEST_F(HiddenTest, HidingTheCurrentLastColumnMovesTheCurrentColumnLeft)
{
    // Column 3 is the last of four, so the current column moves to 2.
    Grid->SetCol(3);
    Grid->HideColumn(3);
    EXPECT_EQ(Grid->Col(), 2);
}

TEST_F(HiddenTest, SelectionParkedOutsideComesBack)
{
    // HideSelection hides rows 2 and 3 and parks the selection's top at RowCount, one past the
    // last row. UnHideSelection restores it. After the grid shrinks to two rows, the saved row no
    // longer exists, and the selection falls back to row 1.
    Grid->SetSelection(TGridRect{1, 2, 2, 3});
    Grid->HideSelection();
    EXPECT_EQ(Grid->Selection().Top, Grid->RowCount());
    Grid->UnHideSelection();
    EXPECT_EQ(Grid->Selection().Top, 2);
    Grid->HideSelection();
    Grid->SetRowCount(2);
    Grid->UnHideSelection();
    EXPECT_EQ(Grid->Selection().Top, 1) << "the first normal cell when the saved one is gone";
}

// Rows 2 and 3 hidden (by a filter or by a contracted node): whatever the user does to a shown row acts on that
// row. Column 2 holds check boxes with no text; checked on the real rows named here.
class ShownRowsTest : public ::testing::Test {
protected:
    // These are real row indexes. Rows 2 and 3 are checked but hidden, so a test that touched a
    // hidden row would show in their states.
    static constexpr int Checked[] = {2, 3, 5, 7};
    enum class THiding { Filter, ContractedNode };
    void Build(THiding how)
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TZozIvorovOdor>(nullptr);
        Grid->SetColCount(3);
        Grid->SetRowCount(9);
        for (int r = 1; r < 9; ++r) {
            Grid->SetCells(1, r, (r == 2 || r == 3 ? "hide" : "show") + std::to_string(r));
            Grid->AddCheckBox(2, r, std::ranges::find(Checked, r) != std::end(Checked), false);
        }
        // The filter keeps rows whose column 1 starts with "show", hiding "hide2" and "hide3". The
        // node at row 1 spans three rows and, contracted, leaves row 1 shown and hides 2 and 3.
        // The RowCount check below holds for both ways: 9 rows less 2.
        if (how == THiding::Filter) {
            TFilterData* item = Grid->Filter()->Add();
            item->SetColumn(1);
            item->SetCondition("show*");
            Grid->SetFilterActive(true);
        } else {
            Grid->AddNode(1, 3);
            Grid->ContractNode(1);
        }
        ASSERT_EQ(Grid->RowCount(), 7) << RowsPicture(*Grid);
        ASSERT_TRUE(GridInvariantHolds(*Grid));
    }
    // "label:state" of every real row below the fixed one.
    std::string States()
    {
        std::string s;
        for (int r = 1; r < Grid->TotalRowCount(); ++r)
            s += Grid->AllCells(1, r) + (Grid->IsChecked(2, r) ? ":x " : ":- ");
        return s;
    }
    static constexpr THiding Hidings[] = {THiding::Filter, THiding::ContractedNode};
    static const char* Name(THiding how) { return how == THiding::Filter ? "filter" : "contracted node"; }
    std::unique_ptr<TZozIvorovOdor> Grid;
};

TEST_F(ShownRowsTest, ExportsWriteTheShownRowsCheckBoxes)
{
    for (THiding how : Hidings) {
        SCOPED_TRACE(Name(how));
        Build(how);
        std::vector<std::string> expected;
        for (int d = 1; d < Grid->RowCount(); ++d) {
            // The expected state comes from the real row behind each display row, e.g. display 2
            // is real 4, which is not checked.
            const bool checked = std::ranges::find(Checked, Grid->RealRowIndex(d)) != std::end(Checked);
            EXPECT_EQ(Grid->SaveCell(2, d), checked ? "Y" : "N") << "display row " << d;
            expected.push_back(Grid->Cells(1, d) + "," + (checked ? "Y" : "N"));
        }
        // The file's rows below the fixed one, without their empty first field.
        std::vector<std::string> written;
        // Each line's first field belongs to fixed column 0 and is empty, so everything up to the
        // first comma is cut. The first line is the fixed row and is removed after the loop.
        for (const std::string& line : SavedCsvLines(*Grid)) written.push_back(line.substr(line.find(',') + 1));
        ASSERT_FALSE(written.empty());
        written.erase(written.begin());
        EXPECT_EQ(written, expected);
    }
}

TEST_F(ShownRowsTest, PastesSetTheShownRowsCheckBoxes)
{
    for (THiding how : Hidings) {
        SCOPED_TRACE(Name(how));
        Build(how);
        Grid->SetOptions(Grid->Options() | goEditing);
        Clipboard()->SetAsText("Y");
        // Display row 2 is real row 4. Pasting "Y" checks it and leaves hidden rows 2 and 3 as
        // they were.
        Grid->SetSelection(TGridRect{2, 2, 2, 2});  // real row 4
        Grid->PasteSelectionFromClipboard();
        ASSERT_TRUE(GridInvariantHolds(*Grid));
        const std::string hidden = "hide2:x hide3:x ";
        EXPECT_EQ(States(), "show1:- " + hidden + "show4:x show5:x show6:- show7:x show8:- ");

        // A smart paste repeats the pasted state down the selection: real rows 6 to 8.
        Grid->Navigation()->SetAllowSmartClipboard(true);
        Clipboard()->SetAsText("N");
        // Display rows 4 to 6 are real rows 6 to 8. Only real row 7 was checked, so the smart
        // paste of "N" changes just that one.
        Grid->SetSelection(TGridRect{2, 4, 2, 6});
        Grid->PasteSelectionFromClipboard();
        ASSERT_TRUE(GridInvariantHolds(*Grid));
        EXPECT_EQ(States(), "show1:- " + hidden + "show4:x show5:x show6:- show7:- show8:- ");
    }
}

TEST_F(ShownRowsTest, RemoveCheckedRowsGoesByTheShownRowsState)
{
    for (THiding how : Hidings) {
        SCOPED_TRACE(Name(how));
        Build(how);
        // Only shown rows whose check box is checked go: real rows 5 and 7. Rows 2 and 3 are
        // checked too, but hidden, so they stay.
        Grid->RemoveCheckedRows(2, true);
        ASSERT_TRUE(GridInvariantHolds(*Grid));
        EXPECT_EQ(States(), "show1:- hide2:x hide3:x show4:- show6:- show8:- ") << "hidden rows are not the user's";
    }
}

TEST_F(HiddenTest, HideRowsExLeavesARangeThatStartsHiddenAndKeepsTheCurrentRow)
{
    // Current row 8 is also display row 8. Hiding two rows above it must move the display index to
    // 6 so that it keeps pointing at r8.
    Grid->SetRow(8);
    Grid->HideRowsEx(2, 3);
    ASSERT_TRUE(GridInvariantHolds(*Grid));
    EXPECT_EQ(Labels(), "r0 r1 r2h r3h r4 r5 r6 r7 r8 r9 ");
    EXPECT_EQ(Grid->Row(), 6) << "the current row stays on r8";
    EXPECT_EQ(Grid->Cells(1, Grid->Row()), "r8");
    // The range's first row, 3, is already hidden, so the call leaves every row as it was,
    // including the shown rows 4 and 5.
    Grid->HideRowsEx(3, 5);
    EXPECT_EQ(Labels(), "r0 r1 r2h r3h r4 r5 r6 r7 r8 r9 ") << "a range that starts hidden is left alone";
    Grid->UnHideRowsAll();
    EXPECT_EQ(Labels(), "r0 r1 r2 r3 r4 r5 r6 r7 r8 r9 ");
}

// The current row as the grid reports it: OnRowUpdate names the row it last reported and the new one, and a
// top row outside the scrolling rows is ignored.
TEST_F(HiddenTest, RowMovesAreReportedAndTheTopRowStaysInside)
{
    std::vector<std::pair<int, int>> updates;
    // The current row starts at 1, so the first report is {1, 4}. Setting row 4 again and changing
    // only the column add no report.
    Grid->OnRowUpdate = [&updates](TObject*, int OldRow, int NewRow) { updates.push_back({OldRow, NewRow}); };
    Grid->SetRow(4);
    Grid->SetRow(4);
    Grid->SetCol(2);
    Grid->SetRow(6);
    EXPECT_EQ(updates, (std::vector<std::pair<int, int>>{{1, 4}, {4, 6}}));

    const int top = Grid->TopRow();
    // Row 0 is the fixed row, -1 is before the grid and RowCount is one past the last row. None of
    // these is taken as the top row.
    for (int bad : {0, -1, Grid->RowCount()}) {
        Grid->SetTopRow(bad);
        EXPECT_EQ(Grid->TopRow(), top) << bad;
    }
}

TEST(HiddenRowsLifetime, HiddenRowsObjectsAreFreedWithTheGrid)
{
    // The leak checker of the sanitised build reports the properties and check box if they are not freed.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    // The properties and the check box sit in the hidden column 2 and the hidden rows 2 to 4.
    // Resetting the grid must free them while they are hidden.
    grid->GetCellProperties(1, 3)->SetBrushColor(clRed);
    grid->AddCheckBox(2, 3, true, false);
    grid->HideColumn(2);
    grid->HideRows(2, 4);
    EXPECT_EQ(grid->NumHiddenRows(), 3);
    grid.reset();
}

}  // namespace
