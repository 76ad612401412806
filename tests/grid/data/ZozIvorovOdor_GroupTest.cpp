// Grouping the big grid by a column, with summaries and group calculations, ungrouping back to the table; and the
// calculations, numbering and automatic sizing the groups use. The grid's invariants are checked after each step.
#include "ZozIvorovOdorChecks.h"
#include "grid/view/FloatingFooter.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

// A fixed row with captions, then one row per entry: column 1 the group value, column 2 a label, column 3 a number.
std::unique_ptr<TZozIvorovOdor> GroupGrid(const std::vector<std::vector<std::string>>& rows)
{
    // The grid has no owner and is held by the unique_ptr; the application object is set up first,
    // as every test here does before making a grid.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    // One fixed caption row on top of the entries, so entry i lands in row i + 1.
    grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    grid->SetFixedRows(1);
    grid->SetCells(1, 0, "Kind");
    grid->SetCells(2, 0, "Name");
    grid->SetCells(3, 0, "Value");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) grid->SetCells(int(c) + 1, int(r) + 1, rows[r][c]);
    return grid;
}

// Reads display rows only, from the first row under the fixed rows: rows hidden by a filter, a
// hide or a contracted node are left out, while group header and summary rows are included.
std::vector<std::string> Col(TZozIvorovOdor& grid, int col)
{
    std::vector<std::string> out;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) out.push_back(grid.Cells(col, r));
    return out;
}

// Three C, two A and one B, unsorted; the values add up to 3 for A (1 + 2), 10 for B and 12 for C
// (3 + 4 + 5), the totals the summary tests expect.
const std::vector<std::vector<std::string>> Kinds = {
    {"C", "c1", "3"}, {"A", "a1", "1"}, {"B", "b1", "10"}, {"C", "c2", "4"}, {"A", "a2", "2"}, {"C", "c3", "5"}};

TEST(GridGrouping, GroupsSortedRunsUnderNodeRowsAndUngroupsBack)
{
    auto grid = GroupGrid(Kinds);
    // A width set before grouping and checked after UnGroup, to show that the removed group column
    // comes back with its own width.
    grid->SetColWidths(1, 77);
    grid->Group(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->GroupColumn(), 1);
    EXPECT_EQ(grid->ColCount(), 3) << "the group column is taken out";
    // Grouping sorts by kind and brings Name into column 1 beside the group headers; within each
    // group the rows keep their entry order, c1, c2, c3.
    EXPECT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "a1", "a2", "B", "b1", "C", "c1", "c2", "c3"}))
        << RowsPicture(*grid);
    const struct {
        int row, span;
    } nodes[] = {{1, 3}, {4, 2}, {6, 4}};
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.row);
        EXPECT_TRUE(grid->IsNode(n.row));
        EXPECT_EQ(grid->GetNodeSpan(n.row), n.span);
    }
    // Counts over column 2, which is Value once Kind is out; with no summary rows the count goes
    // into the header row, so C's header at row 6 gets 3.
    grid->GroupCount(2);
    EXPECT_EQ(grid->Cells(2, 6), "3") << "no summaries: the count goes into the header row";

    grid->Grouping()->SetShowGroupCount(true);
    // GetCellEx appends the group's data-row count in parentheses, so A with a1 and a2 reads "A
    // (2)".
    EXPECT_EQ(grid->GetCellEx(1, 1), "A (2)");

    // B is contracted before ungrouping so that UnGroup must also show the rows a contracted node
    // hid, as NumHiddenRows 0 then confirms.
    grid->ContractNode(4);
    grid->UnGroup();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->GroupColumn(), -1);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->Cells(1, 0), "Kind");
    EXPECT_EQ(grid->ColWidths(1), 77);
    // After ungrouping the rows stay in their grouped order, sorted by kind, with the Kind column
    // and its caption back.
    EXPECT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "A", "B", "C", "C", "C"}));
    EXPECT_EQ(Col(*grid, 2), (std::vector<std::string>{"a1", "a2", "b1", "c1", "c2", "c3"}));
    EXPECT_EQ(grid->NumNodes(), 0);
    EXPECT_EQ(grid->NumHiddenRows(), 0);
}

TEST(GridGrouping, SummaryRowsTakeTheGroupCalculations)
{
    auto grid = GroupGrid(Kinds);
    grid->Grouping()->SetSummary(true);
    grid->Group(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // Six data rows, three headers and three summaries: each group gets a header above and a
    // summary below its rows.
    ASSERT_EQ(grid->RowCount() - grid->FixedRows(), 12) << RowsPicture(*grid);
    // A has header 1, rows 2 and 3 and summary 4; B has 5, 6 and 7; C has header 8, rows 9 to 11
    // and summary 12.
    const int summaries[] = {4, 7, 12};
    for (const int s : summaries) EXPECT_TRUE(grid->IsSummary(s)) << s << RowsPicture(*grid);

    // The method numbers as the cases name them: 5 count, 1 sum, 2 average, 4 maximum; results
    // print with two decimals, so A's average is (1 + 2) / 2 = 1.50 and C's maximum 5.00.
    const struct {
        const char* name;
        int method;
        std::vector<std::string> values;  // in the three summary rows
    } cases[] = {
        {"count", 5, {"2", "1", "3"}},
        {"sum", 1, {"3.00", "10.00", "12.00"}},
        {"average", 2, {"1.50", "10.00", "4.00"}},
        {"maximum", 4, {"2.00", "10.00", "5.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call writes over the previous results in the same summary rows, so the cases can
        // follow one another on one grid.
        grid->GroupCalc(2, c.method);
        std::vector<std::string> got;
        for (const int s : summaries) got.push_back(grid->Cells(2, s));
        EXPECT_EQ(got, c.values) << RowsPicture(*grid);
    }
    // B's summary is cleared and B contracted, so a count written there would show.
    grid->SetCells(2, 7, "");
    grid->ContractNode(5);
    grid->GroupCalc(2, 5);
    // The real summary row 7 is read through DisplRowIndex, since contracting B changes which
    // display row stands for it.
    EXPECT_EQ(grid->Cells(2, grid->DisplRowIndex(7)), "") << "a contracted group is skipped";
    // An unknown method number leaves every summary as it was.
    grid->GroupCalc(2, 9);  // no such method: nothing written
    grid->ExpandNode(5);
    // The group calculations above ran with the floating footer hidden and left its column 2
    // calculation unset.
    EXPECT_EQ(grid->FloatingFooter()->ColumnCalc(2), acNONE) << "a hidden footer takes no calculation";
    grid->FloatingFooter()->SetVisible(true);
    // With the footer visible, GroupMax also sets the footer's calculation for that column to
    // maximum.
    grid->GroupMax(2);
    EXPECT_EQ(grid->FloatingFooter()->ColumnCalc(2), acMAX) << "a visible one takes the group's";
    grid->FloatingFooter()->SetVisible(false);

    grid->UnGroup();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // One caption row and the six data rows remain: header and summary rows are removed.
    EXPECT_EQ(grid->RowCount(), 7) << "the summary rows are gone" << RowsPicture(*grid);
    EXPECT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "A", "B", "C", "C", "C"}));
}

TEST(GridGrouping, CountsAndCalculationsLeaveOutTheRowsAFilterHid)
{
    auto grid = GroupGrid(Kinds);
    grid->Grouping()->SetSummary(true);
    grid->Grouping()->SetShowGroupCount(true);
    // Grouped first with summaries and counts on, then filtered, so the filter works on the
    // grouped layout, where column 1 holds the names.
    grid->Group(1);
    // a1 (in the first group, so that every later display row moves) and c2 go.
    for (const char* condition : {"!a1", "!c2"}) {
        TFilterData* item = grid->Filter()->Add();
        item->SetColumn(1);
        item->SetCondition(condition);
    }
    grid->SetFilterActive(true);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // A keeps only a2 and C loses c2; every group still shows a header and a summary, ten display
    // rows in all.
    ASSERT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "a2", "", "B", "b1", "", "C", "c1", "c3", ""}))
        << RowsPicture(*grid);
    // The header counts leave out filtered rows: A has one row left, and C below has two.
    EXPECT_EQ(grid->GetCellEx(1, 1), "A (1)");
    EXPECT_EQ(grid->GetCellEx(1, 7), "C (2)");
    // After the filter the summaries sit at display rows 3, 6 and 10.
    const int summaries[] = {3, 6, 10};
    // Only shown rows enter: C sums 3 + 5 = 8, averages 4 and has minimum 3 with c2 gone.
    const struct {
        const char* name;
        int method;
        std::vector<std::string> values;
    } cases[] = {
        {"count", 5, {"1", "1", "2"}},
        {"sum", 1, {"2.00", "10.00", "8.00"}},
        {"average", 2, {"2.00", "10.00", "4.00"}},
        {"minimum", 3, {"2.00", "10.00", "3.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->GroupCalc(2, c.method);
        std::vector<std::string> got;
        for (const int s : summaries) got.push_back(grid->Cells(2, s));
        EXPECT_EQ(got, c.values) << RowsPicture(*grid);
        // Index 1 of the column is display row 2, the data row a2 just above A's summary; the
        // check shows the results went into summary rows only.
        EXPECT_EQ(Col(*grid, 1)[1], "a2") << "no data row was written over";
    }
    // Rows folded into a contracted sub-block still belong to the group; only the filter takes rows out.
    grid->SetFilterActive(false);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // With the filter off all twelve rows show again, and C's header at display row 8 counts c1,
    // c2 and c3.
    EXPECT_EQ(grid->GetCellEx(1, 8), "C (3)");
    grid->GroupSum(2);
    // Row 12 is C's summary: 3 + 4 + 5 = 12.
    EXPECT_EQ(grid->Cells(2, 12), "12.00") << RowsPicture(*grid);
}

TEST(GridGrouping, ColumnZeroIsRefusedAndCaseStartsAGroup)
{
    // Single-value entries: only column 1 gets text, and one of the four is empty.
    auto grid = GroupGrid({{"a"}, {"A"}, {""}, {"a"}});
    // With no fixed columns, column 0 is a data column and can be asked for as the group column.
    grid->SetFixedCols(0);
    // Group(0) is refused and leaves the grid ungrouped.
    grid->Group(0);
    EXPECT_EQ(grid->GroupColumn(), -1) << "a grid grouped by column 0 could never be ungrouped";
    grid->SortSettings()->SetAutoSortForGrouping(false);
    // Without auto sorting, grouping follows the rows as they stand, so each change of value
    // starts a new group; a and A differ only by case.
    grid->SetGroupColumn(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // Unsorted: a, A, "", a are four runs.
    int nodes = 0;
    for (int r = 1; r < grid->RowCount(); ++r) nodes += grid->IsNode(r) ? 1 : 0;
    // Four nodes: a, A, the empty value and the second a, which is not joined to the first since
    // the rows were not sorted.
    EXPECT_EQ(nodes, 4) << RowsPicture(*grid);
    // While grouped, asking for column 0 keeps the current group column 1.
    grid->SetGroupColumn(0);
    EXPECT_EQ(grid->GroupColumn(), 1);
    // Asking for -1 returns the grid to no group column.
    grid->SetGroupColumn(-1);
    EXPECT_EQ(grid->GroupColumn(), -1);
}

TEST(GridGrouping, ExpandOneLeavesOnlyTheFirstGroupOpen)
{
    auto grid = GroupGrid(Kinds);
    // With ExpandOne set before grouping, the new groups come up with only the first one open: B's
    // and C's headers show while their rows are hidden.
    grid->CellNode()->SetExpandOne(true);
    grid->Group(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "a1", "a2", "B", "C"})) << RowsPicture(*grid);
}

TEST(GridStatistics, ColumnCalculationsOverTextCellsAndGroupedGrids)
{
    // Value column 3 holds 3, a text, 6, an empty cell and 9 in rows 1 to 5, so the sum is 3 + 6 +
    // 9 = 18.
    auto grid = GroupGrid({{"x", "", "3"}, {"x", "", "n/a"}, {"y", "", "6"}, {"y", "", ""}, {"y", "", "9"}});
    EXPECT_DOUBLE_EQ(grid->ColumnSum(3, 1, 5), 18);
    // 18 over all five rows of the range gives 3.6, so the text and empty cells count in the
    // divisor.
    EXPECT_DOUBLE_EQ(grid->ColumnAvg(3, 1, 5), 3.6) << "every row of the range divides";
    EXPECT_DOUBLE_EQ(grid->ColumnMin(3, 1, 5), 0) << "the empty cell counts 0, the text is skipped";
    EXPECT_DOUBLE_EQ(grid->ColumnMax(3, 1, 5), 9);
    // Column 1 holds x twice and y three times: two distinct values.
    EXPECT_EQ(grid->ColumnDistinct(1, 1, 5), 2);
    // The handler's result is what ColumnCustomCalc returns; here it is to - from, 5 - 1 = 4.
    grid->OnColumnCalc = [](TObject*, int, int from, int to, double& res) { res = to - from; };
    EXPECT_DOUBLE_EQ(grid->ColumnCustomCalc(3, 1, 5), 4);
    // Row 1 across columns 1 to 3 holds x, an empty name and 3, giving 3.
    EXPECT_DOUBLE_EQ(grid->RowSum(1, 1, 3), 3) << "x and an empty name are no numbers";

    grid->Group(1);
    // Column 2 holds Value after grouping; putting 100 into x's header row checks that header rows
    // are skipped.
    grid->SetCells(2, 1, "100");  // the header row of x
    // With -1 for both bounds the sum covers the column, and 18 shows that only the data rows 3, 6
    // and 9 entered.
    EXPECT_DOUBLE_EQ(grid->ColumnSum(2, -1, -1), 18) << "header rows of a grouped grid are left out"
                                                     << RowsPicture(*grid);
}

TEST(GridStatistics, AutoNumberingFromTheTopAndTheBottom)
{
    // In the first case start 1 leaves the first data row alone and numbers rows 2 to 5 with 2 to
    // 5; in the second, the five rows count down from 10 + 5 = 15 at the top to offset + 1 = 11 at
    // the bottom.
    const struct {
        const char* name;
        int start, offset;
        TSortDirection dir;
        std::vector<std::string> column;
    } cases[] = {
        {"ascending from the second", 1, 0, sdAscending, {"keep", "2", "3", "4", "5"}},
        {"descending with an offset", 0, 10, sdDescending, {"15", "14", "13", "12", "11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five data rows in column 1, the first holding a text that only the first case leaves in
        // place.
        auto grid = GroupGrid({{"keep"}, {""}, {""}, {""}, {""}});
        grid->SetAutoNumberStart(c.start);
        grid->SetAutoNumberOffset(c.offset);
        grid->SetAutoNumberDirection(c.dir);
        grid->AutoNumberCol(1);
        EXPECT_EQ(Col(*grid, 1), c.column);
    }
}

// Long calculations and row sizing report their progress as exports do: a start with the first row, the rows
// they read, and the end.
TEST(GridStatistics, CalculationsAndRowSizingReportTheirRows)
{
    // The subclass records each ExportNotification call as the word that names indexes by state,
    // followed by the row number except for the done state.
    class TProgressGrid : public TZozIvorovOdor {
    public:
        using TZozIvorovOdor::TZozIvorovOdor;
        void ExportNotification(TGridExportState AState, int ARow) override
        {
            static const char* names[] = {"start", "row", "done", "new", "sel"};
            Log += std::string(names[AState]) + (AState == esExportDone ? "" : std::to_string(ARow)) + " ";
        }
        std::string Log;
    };
    TestHarness::EnsureApplication();
    TProgressGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(5);
    const char* texts[] = {"1", "x", "3"};
    // Rows 1 to 3 of column 1 get 1, a text and 3.
    for (int r = 1; r <= 3; ++r) grid.SetCells(1, r, texts[r - 1]);
    // The sum and the distinct count report each row of the range 1 to 3, the standard deviation
    // only its start and end, and row sizing every row from 1 to the last, row 4.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* log;
    } cases[] = {
        {"sum", [&] { grid.ColumnSum(1, 1, 3); }, "start1 row1 row2 row3 done "},
        {"distinct", [&] { grid.ColumnDistinct(1, 1, 3); }, "start1 row1 row2 row3 done "},
        {"standard deviation", [&] { grid.ColumnStdDev(1, 1, 3); }, "start1 done "},
        {"row heights", [&] { grid.AutoSizeRows(false, 0); }, "start1 row1 row2 row3 row4 done "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One grid serves all cases, so the log is emptied before each.
        grid.Log.clear();
        c.run();
        EXPECT_EQ(grid.Log, c.log);
    }
}

TEST(GridSizing, AutoSizeOnSizesTheColumnsAtOnce)
{
    TestHarness::EnsureApplication();
    TZozIvorovOdor grid(nullptr);
    grid.SetColCount(3);
    // A text far wider than the column's current width, so any automatic sizing must widen it.
    grid.SetCells(1, 1, "a text far wider than a column of sixty-four pixels");
    const int before = grid.ColWidths(1);
    // Turning AutoSize on resizes the column at once, so its width is already larger right after
    // the call.
    grid.SetAutoSize(true);
    EXPECT_GT(grid.ColWidths(1), before);
    EXPECT_TRUE(grid.AutoSize());
}

TEST(GridSizing, CellGraphicsTakeRoomBesideAndAboveTheirTexts)
{
    // One data row whose three cells hold a text wider than their captions, so the data text sets
    // each column's width.
    auto grid = GroupGrid({{"a text wider than the captions", "a text wider than the captions",
                            "a text wider than the captions"}});
    // Columns and row are first sized to the text alone; textHeight is the row height with no
    // graphic.
    grid->AutoSizeColumns(false);
    grid->AutoSizeRow(1);
    const int textHeight = grid->RowHeights(1);
    TBitmap bitmap;
    // A 40 by 30 bitmap: 40 is the width expected beside the text and 30 the height above it.
    bitmap.SetSize(40, 30);
    // A graphic beside the text adds its width to the column and one above it adds its height to
    // the row; the 50 by 20 button adds its 50 of width and no height.
    const struct {
        const char* name;
        int col;
        std::function<void()> add;
        int extraWidth, extraHeight;
    } cases[] = {
        {"a bitmap beside the text", 1, [&] { grid->AddBitmap(1, 1, &bitmap, false, haBeforeText, vaCenter); }, 40, 0},
        {"a bitmap above the text", 2, [&] { grid->AddBitmap(2, 1, &bitmap, false, haLeft, vaAboveText); }, 0, 30},
        {"a button beside the text", 3, [&] { grid->AddButton(3, 1, 50, 20, "Go", haBeforeText, vaCenter); }, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int textWidth = grid->ColWidths(c.col);
        c.add();
        grid->AutoSizeCol(c.col);
        EXPECT_EQ(grid->ColWidths(c.col), textWidth + c.extraWidth);
        // The row is shrunk to 1 first so the compared height comes from this AutoSizeRow call.
        grid->SetRowHeights(1, 1);
        grid->AutoSizeRow(1);
        EXPECT_EQ(grid->RowHeights(1), textHeight + c.extraHeight);
        // The graphic is removed so the next case measures one graphic against plain text again.
        grid->RemoveCellGraphic(c.col, 1);
    }
    // Filling the whole cell asks for no room: sizing twice gives the same column.
    grid->AddBitmap(1, 1, &bitmap, false, haFull, vaFull);
    grid->AutoSizeCol(1);
    const int once = grid->ColWidths(1);
    grid->AutoSizeCol(1);
    EXPECT_EQ(grid->ColWidths(1), once);
    // AutoSizeCells, run twice, also leaves the width as it was.
    grid->AutoSizeCells(false, 0, 0);
    const int byCells = grid->ColWidths(1);
    grid->AutoSizeCells(false, 0, 0);
    EXPECT_EQ(grid->ColWidths(1), byCells);
}

TEST(GridSizing, ColumnsFollowTheirMeasuredTextsWithinTheLimits)
{
    // Column 2 holds a long name in one row and a short one in the other, while column 1 holds
    // only single letters.
    auto grid = GroupGrid({{"a", "a much longer text than the other", "1"}, {"b", "short", "2"}});
    grid->AutoSizeCol(2);
    const int wide = grid->ColWidths(2);
    grid->AutoSizeCol(1);
    EXPECT_GT(wide, grid->ColWidths(1) + 100) << "the longer text needs the wider column";
    // MaxColWidth caps the automatic width, so the long text now gets 80.
    grid->SetMaxColWidth(80);
    grid->AutoSizeCol(2);
    EXPECT_EQ(grid->ColWidths(2), 80);
    // 0 lifts the cap for the rest of the test.
    grid->SetMaxColWidth(0);
    grid->SetSizeGrowOnly(true);
    // With SizeGrowOnly, a column already wider than its text keeps its 300.
    grid->SetColWidths(1, 300);
    grid->AutoSizeColumns(false);
    EXPECT_EQ(grid->ColWidths(1), 300) << "SizeGrowOnly never shrinks";

    auto fit = std::make_unique<TZozIvorovOdor>(nullptr);
    fit->SetColCount(3);
    fit->SetFixedCols(0);
    // No fixed columns, grid lines, border or scroll bars, so the full 400 of width goes to the
    // three columns.
    fit->SetOptions(fit->Options() & ~(goVertLine | goFixedVertLine));
    fit->SetBorderStyle(bsNone);
    fit->SetScrollBars(ssNone);
    fit->SetWidth(400);
    fit->SetColWidths(0, 50);
    fit->SetColWidths(1, 50);
    fit->SetColWidths(2, 100);
    // The widths 50, 50 and 100 add to 200; fitting them to 400 doubles each, to 100, 100 and 200.
    fit->AutoFitColumns(true);
    EXPECT_EQ(fit->ColWidths(0), 100);
    EXPECT_EQ(fit->ColWidths(1), 100);
    EXPECT_EQ(fit->ColWidths(2), 200);
}

TEST(GridGrouping, SubGroupsInsideTheGroupsComeAndGo)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->SetFixedRows(1);
    // Column 1 kind, column 2 sub-kind, column 3 name; A's rows have sub-kinds x, y and x in that
    // order.
    const std::vector<std::vector<std::string>> rows = {{"A", "x", "a1"}, {"B", "z", "b1"}, {"A", "y", "a3"},
                                                        {"A", "x", "a2"}};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) grid->SetCells(int(c) + 1, int(r) + 1, rows[r][c]);
    grid->Group(1);
    // The grouped name column, kept to compare with after SubUnGroup.
    const std::vector<std::string> grouped = Col(*grid, 2);
    // Groups each group's rows again by the sub-kind, sorted: under A, x holds a1 and a2 and y
    // holds a3.
    grid->SubGroup(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Col(*grid, 2), (std::vector<std::string>{"", "x", "a1", "a2", "y", "a3", "", "z", "b1"}))
        << RowsPicture(*grid);
    // A's span counts its header, the x and y sub-headers and three data rows, 6; x spans its
    // header and two rows, 3, one level below A.
    EXPECT_EQ(grid->GetNodeSpan(1), 6);
    EXPECT_EQ(grid->GetNodeSpan(2), 3);
    EXPECT_EQ(grid->GetNodeLevel(2), 2);
    grid->Grouping()->SetShowGroupCount(true);
    // The count in A's header is its three data rows, a1, a2 and a3.
    EXPECT_EQ(grid->GetCellEx(1, 1), "A (3)") << "the sub-group headers are not counted";

    grid->SubUnGroup(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Col(*grid, 2), grouped);
    // After SubUnGroup the sub-kind is back in column 1, and A's rows keep the sub-grouped order
    // x, x, y.
    EXPECT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "x", "x", "y", "B", "z"}));
    grid->UnGroup();
    EXPECT_EQ(Col(*grid, 1), (std::vector<std::string>{"A", "A", "A", "B"}));
    // Ungrouped, the rows keep that order: a1, a2 and a3 under A, then b1.
    EXPECT_EQ(Col(*grid, 3), (std::vector<std::string>{"a1", "a2", "a3", "b1"}));
}

}  // namespace

namespace {

// Kind, sub-kind, name, number: the kinds and sub-kinds unsorted, the names and numbers unique.
std::unique_ptr<TZozIvorovOdor> KindsGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    // Columns 1 to 4 get kind, sub-kind, name and number; column 0 stays empty.
    const std::vector<std::vector<std::string>> rows = {{"C", "x", "c1", "3"}, {"A", "y", "a1", "1"},
                                                        {"B", "x", "b1", "10"}, {"C", "x", "c2", "4"},
                                                        {"A", "x", "a2", "2"}, {"C", "y", "c3", "5"}};
    grid->SetColCount(5);
    grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    grid->SetFixedRows(1);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) grid->SetCells(int(c) + 1, int(r) + 1, rows[r][c]);
    return grid;
}

// Every normal row's cells from column 1 on, as one text each, sorted: the rows' order may change, their cells not.
std::vector<std::string> RowTexts(TZozIvorovOdor& grid)
{
    std::vector<std::string> out;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        std::string line;
        // Columns run to ColCount, which is one fewer while grouped; the comparisons are made
        // after ungrouping.
        for (int c = 1; c < grid.ColCount(); ++c) line += grid.Cells(c, r) + "|";
        out.push_back(line);
    }
    // Sorting makes the list depend on which rows exist and what they hold, not on their order.
    std::sort(out.begin(), out.end());
    return out;
}

void FilterOut(TZozIvorovOdor& grid, int col, const char* condition)
{
    // Each call adds one more filter item; the items added before stay in effect.
    TFilterData* item = grid.Filter()->Add();
    item->SetColumn(col);
    item->SetCondition(condition);
    grid.SetFilterActive(true);
}

TEST(GridGrouping, EveryRowKeepsItsCellsThroughGroupingAndUngrouping)
{
    // Each case starts from a fresh KindsGrid, runs its steps and must end ungrouped, with no
    // nodes or hidden rows and the same set of rows.
    const struct {
        const char* name;
        bool summary;
        std::function<void(TZozIvorovOdor&)> steps;
    } cases[] = {
        {"filter, group, ungroup, filter off", false,
         [](TZozIvorovOdor& g) {
             // The A rows are filtered out before grouping, so no A group shows, and they return
             // once UnGroup has run and the filter is off.
             FilterOut(g, 1, "!A");
             g.Group(1);
             g.UnGroup();
             g.SetFilterActive(false);
         }},
        {"filter, group with summaries, filter off, ungroup", true,
         [](TZozIvorovOdor& g) {
             FilterOut(g, 1, "!C");
             g.Group(1);
             // The filter is turned off while still grouped, so the C rows show again before
             // ungrouping.
             g.SetFilterActive(false);
             g.UnGroup();
         }},
        {"hide, group, unhide, ungroup", false,
         [](TZozIvorovOdor& g) {
             g.HideRow(1);  // c1: where it stood, the grouped rows are A's
             g.Group(1);
             g.UnHideRowsAll();
             g.UnGroup();
         }},
        {"group, hide, ungroup, unhide", true,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             // A row is hidden inside a group; UnGroup must carry it back among the plain rows,
             // where UnHideRowsAll shows it.
             g.HideRow(3);
             g.UnGroup();
             g.UnHideRowsAll();
         }},
        {"SubUnGroup of a column without sub-groups, flat", false, [](TZozIvorovOdor& g) { g.SubUnGroup(2); }},
        {"SubGroup of the last column, then SubUnGroup of it", false,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             // Column 3 is the last one shown once Kind is taken out.
             g.SubGroup(3);
             g.SubUnGroup(3);
             g.UnGroup();
         }},
        {"hide a column, group, sub-group by the column beside it, ungroup", false,
         [](TZozIvorovOdor& g) {
             g.HideColumn(2);
             g.Group(1);
             // Shown: 0, 2 (names) and 3; the sub-group headers go into column 3.
             g.SubGroup(2);
             // The names are unique, so each of the six rows gets its own sub-group: 3 group nodes
             // + 6 = 9.
             EXPECT_EQ(g.NumNodes(), 9) << RowsPicture(g);
             g.UnGroup();
             // The hidden column is still hidden after ungrouping.
             EXPECT_TRUE(g.IsHiddenColumn(2));
             g.UnHideColumn(2);
         }},
        {"group and sub-group, then UnGroup", true,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             g.SubGroup(1);
             g.UnGroup();
         }},
        {"group and sub-group, filter, UnGroup, filter off", false,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             g.SubGroup(1);
             // The filter hides a1 inside its sub-group while grouped; UnGroup and then the filter
             // off bring every row back.
             FilterOut(g, 2, "!a1");
             g.UnGroup();
             g.SetFilterActive(false);
         }},
        {"group, Sort, ungroup", true,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             g.Sort(3, sdDescending);
             g.UnGroup();
         }},
        {"a user's closed node, filter, group, filter off, ungroup", true,
         [](TZozIvorovOdor& g) {
             // A node the user made before grouping over rows 2 to 4, then contracted; the common
             // checks below expect it gone after grouping and ungrouping.
             g.AddNode(2, 3);
             g.ContractNode(2);
             FilterOut(g, 1, "!B");
             g.Group(1);
             g.SetFilterActive(false);
             g.UnGroup();
         }},
        // A node made in the grouped grid stays a node: the steps take it away for the count below.
        {"group, a user's node in a group, sub-group, ungroup", true,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             // RealRowIndex turns display row 2 into the real row AddNode takes.
             g.AddNode(g.RealRowIndex(2), 2);
             g.SubGroup(1);
             g.UnGroup();
             EXPECT_EQ(g.NumNodes(), 1);
             g.RemoveAllNodes();
         }},
        {"group, a user's closed node in a group, filter, Sort, ungroup, filter off", true,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             g.AddNode(g.RealRowIndex(2), 2);
             // The user's node is also contracted, so its rows stay folded through the filter,
             // sort and ungrouping, while the checks below expect no hidden rows once the steps
             // end.
             g.ContractNode(g.RealRowIndex(2));
             FilterOut(g, 2, "!a1");
             g.Sort(3, sdDescending);
             g.UnGroup();
             g.SetFilterActive(false);
             EXPECT_EQ(g.NumNodes(), 1);
             g.RemoveAllNodes();
         }},
        {"group, SortByColumn, QSort, ungroup", true,
         [](TZozIvorovOdor& g) {
             g.Group(1);
             // Two more sort paths, SortByColumn and QSort, run on the grouped grid before it is
             // ungrouped.
             g.SortByColumn(2);
             g.SortSettings()->SetColumn(3);
             g.QSort();
             g.UnGroup();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = KindsGrid();
        // Summary rows on or off per case; they are added while grouped and must be gone
        // afterwards.
        grid->Grouping()->SetSummary(c.summary);
        const std::vector<std::string> before = RowTexts(*grid);
        c.steps(*grid);
        ASSERT_TRUE(GridInvariantHolds(*grid));
        EXPECT_EQ(grid->GroupColumn(), -1);
        EXPECT_EQ(grid->NumNodes(), 0);
        EXPECT_EQ(grid->NumHiddenRows(), 0);
        // The same sorted list of row texts: rows may move, but none may be lost, doubled or
        // mixed.
        EXPECT_EQ(RowTexts(*grid), before) << RowsPicture(*grid);
    }
}

TEST(GridGrouping, HiddenRowsAreGroupedWithTheirOwnKind)
{
    auto grid = KindsGrid();
    grid->HideRow(2);  // a1, sorted after a2 by its sub-kind
    grid->Group(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // Column 2 holds the names while grouped: a1 is hidden and stays out of the display, and each
    // group header row is empty there.
    EXPECT_EQ(Col(*grid, 2), (std::vector<std::string>{"", "a2", "", "b1", "", "c1", "c2", "c3"})) << RowsPicture(*grid);
    // A's span is 3: its header, a2 and the hidden a1.
    EXPECT_EQ(grid->GetNodeSpan(1), 3) << "the hidden row is in the group's block";
    grid->UnHideRowsAll();
    // Unhidden, a1 shows inside A's block right after a2, not at the end of the table.
    EXPECT_EQ(Col(*grid, 2), (std::vector<std::string>{"", "a2", "a1", "", "b1", "", "c1", "c2", "c3"}))
        << RowsPicture(*grid);

    // A group whose rows a filter all hid is hidden with them, and comes back with them.
    auto filtered = KindsGrid();
    filtered->Grouping()->SetSummary(true);
    // All A rows are filtered out before grouping.
    FilterOut(*filtered, 1, "!A");
    filtered->Group(1);
    ASSERT_TRUE(GridInvariantHolds(*filtered));
    // No A group shows; column 1 holds the kinds in header rows and the sub-kinds in data rows,
    // with an empty summary row after each group.
    EXPECT_EQ(Col(*filtered, 1), (std::vector<std::string>{"B", "x", "", "C", "x", "x", "y", ""}))
        << RowsPicture(*filtered);
    filtered->SetFilterActive(false);
    ASSERT_TRUE(GridInvariantHolds(*filtered));
    // With the filter off, A's group comes back with its header, its rows x (a2) and y (a1) and
    // its summary, twelve rows in all.
    EXPECT_EQ(Col(*filtered, 1), (std::vector<std::string>{"A", "x", "y", "", "B", "x", "", "C", "x", "x", "y", ""}))
        << RowsPicture(*filtered);

    // So is a sub-group.
    auto sub = KindsGrid();
    sub->Group(1);
    // a1 is filtered out after grouping; it is A's only row with sub-kind y.
    FilterOut(*sub, 2, "!a1");
    sub->SubGroup(1);
    ASSERT_TRUE(GridInvariantHolds(*sub));
    // A's y sub-group does not show because its only row is hidden, while B and C keep all their
    // sub-groups.
    EXPECT_EQ(Col(*sub, 2), (std::vector<std::string>{"", "x", "a2", "", "x", "b1", "", "x", "c1", "c2", "y", "c3"}))
        << RowsPicture(*sub);

    // A folded group is unfolded for a sub-grouping: no node reads unfolded over rows left hidden.
    auto folded = KindsGrid();
    folded->Group(1);
    // Row 1 is A's header; contracting it hides a2 and a1.
    folded->ContractNode(1);  // A
    folded->SubGroup(1);
    ASSERT_TRUE(GridInvariantHolds(*folded));
    // After the sub-grouping, A is open again and no row is left hidden.
    EXPECT_EQ(folded->NumHiddenRows(), 0) << RowsPicture(*folded);
}

}  // namespace

namespace {

// Six data rows between FixedRows and FixedFooters; every cell holds its own row and column name, but the group
// column's data rows hold g1, g1, g2, g2, g3, g3 (already sorted, so the rows keep their order). Every column has
// its own width.
std::unique_ptr<TZozIvorovOdor> NamedGrid(int fixedRows, int fixedFooters, int groupCol)
{
    // Every cell outside the group column names its own real row and column, so any moved or lost
    // cell shows in the comparison.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(5);
    grid->SetRowCount(fixedRows + 6 + fixedFooters);
    grid->SetFixedRows(fixedRows);
    grid->SetFixedFooters(fixedFooters);
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColCount(); ++c) {
            const bool data = r >= fixedRows && r < fixedRows + 6;
            grid->SetCells(c, r,
                           data && c == groupCol ? "g" + std::to_string((r - fixedRows) / 2 + 1)
                                                 : "r" + std::to_string(r) + "c" + std::to_string(c));
        }
    // Widths 40, 46, 52, 58 and 64, so a width that lands on another column shows.
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColWidths(c, 40 + 6 * c);
    return grid;
}

// Every real row's cells, hidden rows and columns included, and every real column's width ("h" when hidden).
std::string CellsAndWidths(TZozIvorovOdor& grid)
{
    std::string out;
    // TotalRowCount, TotalColCount and AllGridCells cover every real row and column, so hidden
    // rows and columns are compared too.
    for (int r = 0; r < grid.TotalRowCount(); ++r) {
        out += "\n";
        for (int c = 0; c < grid.TotalColCount(); ++c) out += grid.AllGridCells(c, r) + " ";
    }
    out += "\nwidths:";
    for (int c = 0; c < grid.TotalColCount(); ++c)
        out += std::string(" ") + (grid.IsHiddenColumn(c) ? "h" : "") + std::to_string(grid.AllColWidths(c));
    return out;
}

TEST(GridGrouping, UngroupingGivesBackEveryRowCellAndWidth)
{
    using TStep = std::function<void(TZozIvorovOdor&)>;
    // The step for cases with nothing to do before grouping or while grouped.
    const TStep none = [](TZozIvorovOdor&) {};
    // nodesGrouped is the three group nodes plus any node made while grouped; nodesAfter is what
    // stays after UnGroup, which is 1 only for the node made in the grouped grid.
    const struct {
        const char* name;
        int fixedRows, fixedFooters, groupCol;
        bool summary;
        TStep before, grouped;
        int nodesGrouped, nodesAfter;
    } cases[] = {
        // The user's nodes span rows of two groups: grouping leaves their rows plain rows of their groups.
        {"a user's open node", 1, 0, 2, false, [](TZozIvorovOdor& g) { g.AddNode(4, 2); }, none, 3, 0},
        {"a user's closed node, with summaries", 1, 0, 2, true,
         [](TZozIvorovOdor& g) {
             // Rows 2 to 4 hold g1, g2 and g2, so this closed node spans two groups.
             g.AddNode(2, 3);
             g.ContractNode(2);
         },
         none, 3, 0},
        {"a user's summary row", 1, 0, 2, true, [](TZozIvorovOdor& g) { g.AddSummary(4); }, none, 3, 0},
        {"a node made in the grouped grid stays", 1, 0, 2, true, none,
         [](TZozIvorovOdor& g) { g.AddNode(g.RealRowIndex(2), 2); }, 4, 1},
        {"two fixed rows and two footer rows", 2, 2, 2, true, none, none, 3, 0},
        {"the last shown column beside a hidden one", 1, 1, 4, false, [](TZozIvorovOdor& g) { g.HideColumn(3); }, none,
         3, 0},
        {"a column right of a hidden one", 1, 0, 3, true, [](TZozIvorovOdor& g) { g.HideColumn(1); }, none, 3, 0},
        {"a hidden column", 1, 0, 2, false, [](TZozIvorovOdor& g) { g.HideColumn(2); }, none, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One case's failed assertion ends that case alone.
        [&c] {
            // Each case builds its own grid, so a failed case leaves nothing behind for the next.
            auto grid = NamedGrid(c.fixedRows, c.fixedFooters, c.groupCol);
            grid->Grouping()->SetSummary(c.summary);
            c.before(*grid);
            // The full picture, hidden parts included, taken after the case's setup and compared
            // again after UnGroup.
            const std::string before = CellsAndWidths(*grid);

            grid->Group(c.groupCol);
            ASSERT_TRUE(GridInvariantHolds(*grid));
            ASSERT_EQ(grid->GroupColumn(), c.groupCol);
            // Steps made while grouped, such as a node added at the real row behind display row 2.
            c.grouped(*grid);
            EXPECT_EQ(grid->NumNodes(), c.nodesGrouped) << RowsPicture(*grid);

            grid->UnGroup();
            ASSERT_TRUE(GridInvariantHolds(*grid));
            EXPECT_EQ(grid->GroupColumn(), -1);
            EXPECT_EQ(grid->NumHiddenRows(), 0);
            EXPECT_EQ(grid->NumNodes(), c.nodesAfter);
            EXPECT_EQ(CellsAndWidths(*grid), before);
        }();
    }
}

}  // namespace
