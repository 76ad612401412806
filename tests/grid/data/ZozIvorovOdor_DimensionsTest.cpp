// Counts, fixed lines with their "always" rules, sizes, headers and the simple properties of the big grid.
#include "grid/data/ZozIvorovOdor.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test builds its own grid and ensures the harness application exists first. The owner
// passed is null, so only the unique_ptr ends the grid's life.
std::unique_ptr<TZozIvorovOdor> NewGrid()
{
    TestHarness::EnsureApplication();
    return std::make_unique<TZozIvorovOdor>(nullptr);
}

// These are the constructor's defaults; a changed default fails here before it can upset the tests
// that rely on it.
TEST(GridDimensions, NewGridValues)
{
    auto grid = NewGrid();
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_EQ(grid->DefaultRowHeight(), 22);
    EXPECT_EQ(grid->FixedRowHeight(), 22);
    EXPECT_EQ(grid->ColWidths(0), 64);
    EXPECT_EQ(grid->Width(), 400);
    EXPECT_EQ(grid->Height(), 250);
    EXPECT_TRUE(grid->WordWrap());
    EXPECT_EQ(grid->SelectionColor(), TColor(0x00EACAB6));
    EXPECT_EQ(grid->SelectionColorMixerFactor(), 50);
    EXPECT_EQ(grid->XMLEncoding(), "ISO-8859-1");
    EXPECT_EQ(grid->FilterDropDownClear(), "(All)");
    EXPECT_EQ(grid->BorderColor(), TColor(0x00B99D7F));
}

TEST(GridDimensions, FixedRowAlwaysKeepsOneAndRestoresTheRequestedCount)
{
    auto grid = NewGrid();
    grid->SetFixedRowAlways(true);
    grid->SetFixedRows(0);
    EXPECT_EQ(grid->FixedRows(), 1) << "at least one fixed row shows";
    // With FixedRowAlways on, a request for 0 fixed rows keeps 1. A request for 5 fixed rows in 3
    // rows is cut to 2. The 5 comes back once there are 8 rows.
    grid->SetRowCount(3);
    grid->SetFixedRows(5);
    EXPECT_EQ(grid->FixedRows(), 2) << "cut below the row count instead of refused";
    grid->SetRowCount(8);
    EXPECT_EQ(grid->FixedRows(), 5) << "the count asked for comes back";
    grid->SetFixedRowAlways(false);
    EXPECT_THROW(grid->SetFixedRows(8), Exception) << "without the rule the platform refuses";
    // MaxRowCount still reads 10, the count of a new grid, even though the rows went down to 3 and
    // then up to 8.
    EXPECT_EQ(grid->MaxRowCount(), 10);
}

TEST(GridDimensions, SizesFollowTheirRules)
{
    auto grid = NewGrid();
    grid->SetColWidths(0, 40);
    grid->SetFixedColWidth(grid->DefaultColWidth());
    EXPECT_EQ(grid->ColWidths(0), 40) << "the default column width changes nothing";
    grid->SetFixedColWidth(30);
    EXPECT_EQ(grid->ColWidths(0), 30);

    grid->SetFixedRowHeight(30);
    EXPECT_EQ(grid->RowHeights(0), 30);
    EXPECT_EQ(grid->RowHeights(3), 22);
    grid->SetFixedRowHeight(grid->DefaultRowHeight());
    EXPECT_EQ(grid->RowHeights(0), 22) << "the default height resizes every row";

    grid->SetIntegralHeight(true);
    grid->SetBounds(0, 0, 2000, 100);
    // The 98 is 100 less the 2 of the border. 98 mod 22 is 10, so the partial row is cut: 100 + 2
    // - 10 = 92.
    EXPECT_EQ(grid->Height(), 92) << "100 + 2 - (98 mod 22): whole rows inside the border";
}

TEST(GridDimensions, SimplePropertiesWithBehaviour)
{
    auto grid = NewGrid();
    // The factor is clamped to the range 0 to 100: 150 is stored as 100, -5 as 0, and 30 stays 30.
    const struct { int in, stored; } factors[] = {{150, 100}, {-5, 0}, {30, 30}};
    for (const auto& f : factors) {
        grid->SetSelectionColorMixerFactor(f.in);
        EXPECT_EQ(grid->SelectionColorMixerFactor(), f.stored);
    }
    // Turning spreadsheet mode off leaves all of these selection, editing and clipboard options
    // on.
    grid->SetSpreadSheet(false);
    EXPECT_TRUE(grid->SelectionRectangle());
    EXPECT_TRUE(grid->SelectionResizer());
    EXPECT_TRUE(grid->Navigation()->AllowSmartClipboard());
    EXPECT_TRUE(grid->Options() & goEditing);
    EXPECT_TRUE(grid->Options() & goRangeSelect);
    EXPECT_TRUE(grid->MouseActions()->RangeSelectAndEdit());
}

TEST(GridDimensions, HeadersShowInTheFixedRowAndColumn)
{
    auto grid = NewGrid();
    // The empty first header fills column 0, so the next header lands in column 1. Its literal
    // backslash-n becomes a CR in the cell.
    grid->ColumnHeaders()->Add("");
    grid->ColumnHeaders()->Add("Two\\nlines");
    EXPECT_EQ(grid->Cells(1, 0), "Two\rlines");
    TStringList rows;
    rows.Add("");
    rows.Add("first");
    grid->SetRowHeaders(&rows);
    EXPECT_EQ(grid->Cells(0, 1), "first");
    grid->SetFixedRows(0);
    // Once there are no fixed rows, an added header shows nowhere, so cell (2,0) stays empty.
    grid->ColumnHeaders()->Add("third");
    EXPECT_EQ(grid->Cells(2, 0), "") << "no fixed row, no headers";
}

TEST(GridDimensions, MergedColumnsRemergeOnEveryChange)
{
    auto grid = NewGrid();
    for (const int r : {1, 2, 3}) grid->SetCells(1, r, "same");
    grid->MergedColumns()->Add(1);
    // Rows 1 to 3 all hold "same", so the span from row 1 reaches 2 rows further. After row 3
    // changes, adding any column to MergedColumns remerges, and the span drops to 1.
    EXPECT_EQ(grid->CellSpan(1, 1).Y, 2);
    grid->SetCells(1, 3, "other");
    grid->MergedColumns()->Add(2);
    EXPECT_EQ(grid->CellSpan(1, 1).Y, 1) << "split and merged again by the new texts";
}

}  // namespace
