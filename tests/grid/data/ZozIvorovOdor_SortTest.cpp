// Sorting the big grid: cell comparison by every sort style, row sorts with tie-breaking, indexed sorts, blanks,
// the unsorted order, and what moves with a row. The grid's invariants are checked after each step.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

// A fixed row, then one row per entry; each entry's texts fill columns 1, 2, ... Column 0 numbers the rows.
std::unique_ptr<TZozIvorovOdor> TableGrid(const std::vector<std::vector<std::string>>& rows)
{
    // Column count is one more than the longest entry, leaving room for the numbering column 0;
    // row 0 is fixed.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    size_t cols = 1;
    for (const auto& r : rows) cols = std::max(cols, r.size() + 1);
    grid->SetColCount(static_cast<int>(cols));
    grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    grid->SetFixedRows(1);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Numbering column 0 from 1 lets a test read back where each original row ended up.
        grid->SetCells(0, static_cast<int>(r) + 1, std::to_string(r + 1));
        for (size_t c = 0; c < rows[r].size(); ++c) grid->SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    }
    return grid;
}

// Reads one column's texts from the first non-fixed row to the last row, in display order.
std::vector<std::string> Column(TZozIvorovOdor& grid, int col)
{
    std::vector<std::string> out;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) out.push_back(grid.Cells(col, r));
    return out;
}

// The locale settings the tests below rely on, put back afterwards.
class SortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current settings are saved before any change, so TearDown can put them all back,
        // even after a test that changes separators itself.
        saved_ = FormatSettings();
        FormatSettings().DateSeparator = '/';
        FormatSettings().TimeSeparator = ':';
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        // Month first with slashes, so "1/15/2023" is read as January 15.
        FormatSettings().ShortDateFormat = "M/d/yyyy";
    }
    void TearDown() override { FormatSettings() = saved_; }
    TFormatSettings saved_;
};

TEST_F(SortTest, CompareCellsByEachStyle)
{
    const struct {
        const char* name;
        TSortStyle style;
        std::string a, b;
        // The sign CompareCells gives for row 1's text a against row 2's text b in column 1: -1, 0
        // or 1.
        int expected;
    } cases[] = {
        {"ordinal: lower case after upper", ssAlphabetic, "a", "B", 1},
        {"case ignored", ssAlphaNoCase, "a", "B", -1},
        {"case sensitive alias", ssAlphaCase, "b", "a", 1},
        {"leading number with sign and point", ssNumeric, "-3.5 kg", "1.25x", -1},
        {"numbers, not texts", ssNumeric, "10", "9", 1},
        {"no number against a blank: both 0", ssNumeric, "abc", "", 0},
        {"no number counts 0", ssNumeric, "abc", "9", -1},
        {"thousands separators dropped", ssFinancial, "1,200.50", "999", 1},
        {"day first", ssShortDateEU, "05/01/2023", "04/02/2023", -1},
        {"month first", ssShortDateUS, "05/01/2023", "04/02/2023", 1},
        {"locale date", ssDate, "1/15/2023", "10/1/2022", 1},
        {"times", ssTime, "9:30", "10:00", -1},
        {"collation puts a-umlaut before b", ssAnsiAlphaNoCase, "\xC3\xA4pfel", "birne", -1},
        {"collation, case ignored", ssAnsiAlphaNoCase, "apple", "APPLE", 0},
        {"collation, case counts", ssAnsiAlphaCase, "apple", "APPLE", AnsiCompareStr("apple", "APPLE")},
        {"mark-up stripped", ssHTML, "<b>z</b>", "a", 1},
        {"alphanumeric: both numbers", ssAlphaNumeric, "10", "9", 1},
        {"alphanumeric: text", ssAlphaNumeric, "10", "9a", -1},
        {"alphanumeric without case", ssAlphaNumericNoCase, "b", "A", 1},
        {"automatic: numbers", ssAutomatic, "10", "9", 1},
        {"automatic: a date, not text", ssAutomatic, "1/15/2023", "10/1/2022", 1},
        {"automatic: the second holds no date separator", ssAutomatic, "1/2", "x", -1},
        {"automatic: year first stays text", ssAutomatic, "2023/01/05", "2023/1/4", -1},
        {"automatic: time", ssAutomatic, "9:30", "10:00", -1},
    };
    // ssNumeric takes the leading number, so "-3.5 kg" is -3.5 against 1.25 and gives -1. Day
    // first, "05/01/2023" is 5 January against 4 February and gives -1; month first it is May 1
    // against April 2 and gives 1. ssFinancial drops the comma, so 1200.50 beats 999.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two one-cell rows: column 1 of row 1 holds a, and of row 2 holds b.
        auto grid = TableGrid({{c.a}, {c.b}});
        const TSortStyle style = c.style;
        // The style is captured by value, and the handler hands it out for every column asked.
        grid->OnGetFormat = [style](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = style; };
        // The year-first automatic case compares as text: "2023/0" against "2023/1" differs at the
        // sixth character, '0' before '1', so -1.
        EXPECT_EQ(grid->CompareCells(1, 1, 0, 2), c.expected);
    }
}

TEST_F(SortTest, PrefixSuffixCustomRawImagesAndCheckBoxes)
{
    auto grid = TableGrid({{"$12 net"}, {"$9 net"}});
    grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string& prefix, std::string& suffix) {
        s = ssNumeric;
        prefix = "$";
        suffix = " net";
    };
    // The prefix "$" and suffix " net" are stripped before the numeric reading, leaving 12 against
    // 9.
    EXPECT_EQ(grid->CompareCells(1, 1, 0, 2), 1) << "12 against 9";

    std::vector<std::string> seen;
    grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssCustom; };
    // The custom handler receives the texts whole, prefix and suffix included, and its res is
    // returned as the result.
    grid->OnCustomCompare = [&seen](TObject*, const std::string& a, const std::string& b, int& res) {
        seen = {a, b};
        res = -1;
    };
    EXPECT_EQ(grid->CompareCells(1, 1, 0, 2), -1);
    EXPECT_EQ(seen, (std::vector<std::string>{"$12 net", "$9 net"}));

    int rows[2] = {0, 0};
    grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssRaw; };
    // The raw handler receives the row numbers in the order given to CompareCells, 2 then 1.
    grid->OnRawCompare = [&rows](TObject*, int, int r1, int r2, int& res) {
        rows[0] = r1, rows[1] = r2;
        res = 1;
    };
    EXPECT_EQ(grid->CompareCells(1, 2, 0, 1), 1);
    EXPECT_EQ(rows[0], 2);
    EXPECT_EQ(rows[1], 1);

    grid->AddCheckBox(1, 1, true, false);
    grid->AddCheckBox(1, 2, false, false);
    // With the handler cleared, the automatic style applies. For a check box column it puts row
    // 1's checked cell after row 2's unchecked one.
    grid->OnGetFormat = nullptr;
    EXPECT_EQ(grid->CompareCells(1, 1, 0, 2), 1) << "automatic: a check box column; checked after unchecked";
}

TEST_F(SortTest, BlanksGoWhereBlankPosSaysInBothDirections)
{
    const struct {
        const char* name;
        TSortBlankPosition pos;
        TSortDirection dir;
        std::vector<std::string> expected;
    } cases[] = {
        {"first, ascending", blFirst, sdAscending, {"", "", "a", "b"}},
        {"first, descending", blFirst, sdDescending, {"", "", "b", "a"}},
        {"last, ascending", blLast, sdAscending, {"a", "b", "", ""}},
        {"last, descending", blLast, sdDescending, {"b", "a", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = TableGrid({{"b"}, {""}, {"a"}, {""}});
        // With blanks ignored, BlankPos puts the two blank rows first or last, whichever way the
        // others are sorted.
        grid->SortSettings()->SetIgnoreBlanks(true);
        grid->SortSettings()->SetBlankPos(c.pos);
        grid->Sort(1, c.dir);
        EXPECT_EQ(Column(*grid, 1), c.expected) << RowsPicture(*grid);
        EXPECT_TRUE(GridInvariantHolds(*grid));
    }
}

TEST_F(SortTest, SortStylesOnAMixedColumnAndTiesBrokenByTheFollowingColumns)
{
    const struct {
        const char* name;
        TSortStyle style;
        TSortDirection dir;
        std::vector<std::string> expected;  // column 1 after the sort
    } cases[] = {
        {"numeric up: texts and blanks as 0", ssNumeric, sdAscending, {"-3.5 kg", "", "n/a", "1.25x", "1.25x", "10"}},
        {"numeric down", ssNumeric, sdDescending, {"10", "1.25x", "1.25x", "n/a", "", "-3.5 kg"}},
        {"ordinal up", ssAlphabetic, sdAscending, {"", "-3.5 kg", "1.25x", "1.25x", "10", "n/a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fifth row has only an empty column 1 and nothing in column 2.
        auto grid = TableGrid({{"10", "a"}, {"1.25x", "z"}, {"n/a", "m"}, {"-3.5 kg", "b"}, {""}, {"1.25x", "c"}});
        const TSortStyle style = c.style;
        grid->OnGetFormat = [style](TObject*, int col, TSortStyle& s, std::string&, std::string&) {
            // Only column 1 gets the case's style; column 2 keeps the default, and that style
            // breaks the ties.
            if (col == 1) s = style;
        };
        // Numeric reads "-3.5 kg" as -3.5, "" and "n/a" as 0, "1.25x" as 1.25 and "10" as 10. The
        // two zeros tie and column 2 decides: the blank row's empty cell goes before "m" going up,
        // and after it going down.
        grid->Sort(1, c.dir);
        ASSERT_TRUE(GridInvariantHolds(*grid));
        // In ordinal order "" comes first, "-" goes before the digits, and "n/a" comes after them.
        EXPECT_EQ(Column(*grid, 1), c.expected) << RowsPicture(*grid);
        // The two rows of 1.25x are ordered by column 2, in the sort's direction.
        const auto col2 = Column(*grid, 2);
        // The position of the first "1.25x" in the expected column; the second follows right after
        // it.
        const auto first = std::find(c.expected.begin(), c.expected.end(), "1.25x") - c.expected.begin();
        // Ties in column 2 follow the direction: "c" before "z" going up, "z" first going down.
        EXPECT_EQ(col2[first], c.dir == sdAscending ? "c" : "z");
    }

    // Without Full, rows equal in the sort column keep their order.
    auto grid = TableGrid({{"1", "z"}, {"1", "a"}, {"0", "q"}});
    grid->SortSettings()->SetFull(false);
    // "0" comes first; the two rows of "1" keep z above a, although column 2 would order them the
    // other way.
    grid->Sort(1, sdAscending);
    EXPECT_EQ(Column(*grid, 2), (std::vector<std::string>{"q", "z", "a"})) << "equal rows keep their order";
}

// The number sorts read a cell as Floats does: every thousands separator dropped, the locale's decimal separator,
// parentheses a negative; the automatic style takes a bracketed first cell for a number too. Whatever order the
// cells start in.
TEST_F(SortTest, NumberSortsReadGroupedNumbersAndBracketedNegatives)
{
    const struct {
        const char* name;
        char32_t thousand, decimal;
        std::vector<std::string> sorted;
    } locales[] = {
        {"comma decimals", '.', ',', {"-5,25", "(3,00)", "12,5", "999", "1.000", "1.234,50", "12.500"}},
        {"point decimals", ',', '.', {"-5.25", "(3.00)", "12.5", "999", "1,000", "1,234.50", "12,500"}},
    };
    const struct {
        const char* name;
        bool automatic;
        TSortStyle style;
    } styles[] = {{"default", true, ssAutomatic}, {"numeric", false, ssNumeric}, {"financial", false, ssFinancial}};
    // Both lists are in ascending order: -5.25, -3, 12.5, 999, 1000, 1234.5, 12500. With comma
    // decimals "1.000" is one thousand, because the point is the thousands separator.
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        // These changes last until TearDown restores the saved settings.
        FormatSettings().ThousandSeparator = l.thousand;
        FormatSettings().DecimalSeparator = l.decimal;
        // Every rotation of a shuffled column, forwards and backwards: each cell leads once each way.
        const std::vector<size_t> shuffle = {5, 2, 6, 0, 3, 1, 4};
        for (const auto& st : styles) {
            SCOPED_TRACE(st.name);
            // Seven rotations, each read forwards and backwards, give 14 starting orders per
            // locale and style.
            for (size_t first = 0; first < shuffle.size(); ++first) {
                for (const bool backwards : {false, true}) {
                    std::vector<std::vector<std::string>> rows;
                    for (size_t k = 0; k < shuffle.size(); ++k) {
                        const size_t at = (first + k) % shuffle.size();
                        // Row k takes the sorted entry named by the shuffle at position first + k,
                        // wrapping round; backwards reads the shuffle from its end. For first 0
                        // forwards, the rows are entries 5, 2, 6, 0, 3, 1, 4.
                        rows.push_back({l.sorted[shuffle[backwards ? shuffle.size() - 1 - at : at]]});
                    }
                    SCOPED_TRACE("first " + rows.front().front());
                    auto grid = TableGrid(rows);
                    // The default case sets no handler, leaving the automatic style to detect the
                    // numbers.
                    if (!st.automatic) {
                        const TSortStyle style = st.style;
                        grid->OnGetFormat = [style](TObject*, int, TSortStyle& s, std::string&, std::string&) {
                            s = style;
                        };
                    }
                    grid->Sort(1, sdAscending);
                    EXPECT_EQ(Column(*grid, 1), l.sorted) << RowsPicture(*grid);
                }
            }
        }
    }
    // Where both cells must be numbers, a bracketed one is one.
    auto grid = TableGrid({{"(3.00)"}, {"-5"}});
    // The loop left point decimals in place, so "(3.00)" reads -3, which sorts after -5.
    grid->OnGetFormat = [](TObject*, int, TSortStyle& s, std::string&, std::string&) { s = ssAlphaNumeric; };
    EXPECT_EQ(grid->CompareCells(1, 1, 0, 2), 1) << "-3 after -5";
}

TEST_F(SortTest, IndexedSortsUseEachIndexDirection)
{
    auto grid = TableGrid({{"b", "1"}, {"a", "1"}, {"b", "2"}, {"a", "3"}});
    // With no index defined, the indexed sort raises and moves nothing.
    EXPECT_THROW(grid->QSortIndexed(), EVexGridError);
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"b", "a", "b", "a"})) << "nothing moved";

    // Column 1 goes ascending, then column 2 descending among equal column 1 texts: the a rows
    // order 3 then 1, and the b rows 2 then 1.
    grid->SortIndexes()->AddIndex(1, true);
    grid->SortIndexes()->AddIndex(2, false);
    grid->QSortIndexed();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"a", "a", "b", "b"}));
    EXPECT_EQ(Column(*grid, 2), (std::vector<std::string>{"3", "1", "2", "1"}));
    EXPECT_EQ(grid->SortSettings()->SaveToString(), "u-1") << "indexed sorts leave the column alone";

    // With IndexShow on, the string form carries both indexes and their directions instead of the
    // sort column.
    grid->SortSettings()->SetIndexShow(true);
    EXPECT_EQ(grid->SortSettings()->SaveToString(), "i;u1;d2");
    auto other = TableGrid({{"b", "1"}, {"a", "1"}, {"b", "2"}, {"a", "3"}});
    // Loading the string on a fresh grid with the same rows sorts it at once.
    other->SortSettings()->LoadFromString("i;u1;d2");
    EXPECT_EQ(Column(*other, 2), Column(*grid, 2)) << "the string form restores and runs the sort";
}

TEST_F(SortTest, UnsortReturnsToTheOrderOfTheFirstSortAndTheCrossReferenceFollows)
{
    auto grid = TableGrid({{"c"}, {"a"}, {"d"}, {"b"}});
    // The first sort records the original order; the second then reverses the current one.
    grid->Sort(1, sdAscending);
    grid->Sort(1, sdDescending);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"d", "c", "b", "a"}));
    // Row 1 now holds "d", which was row 3.
    EXPECT_EQ(grid->SortedRowIndex(1), 3);
    EXPECT_EQ(grid->UnSortedRowIndex(3), 1);
    EXPECT_EQ(grid->UnSortedCells(1, 2), "a") << "the cell that was at row 2 before sorting";

    // QUnSort goes back to the order before the first sort, not to the ascending one; the numbers
    // 1 to 4 in column 0 confirm it.
    grid->QUnSort();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"c", "a", "d", "b"}));
    EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST_F(SortTest, WhatTravelsWithARowAndWhatStays)
{
    auto grid = TableGrid({{"b", "x"}, {"a", "y"}, {"c", "z"}});
    // Column 0 becomes a fixed column holding the original row numbers.
    grid->SetFixedCols(1);
    grid->SetColors(2, 1, clRed);  // row "b"
    grid->SetRowHeights(2, 40);    // row "a"
    grid->SetRowModified(3, true); // row "c"
    // Hidden before the sort, so the check after unhiding shows whether hidden columns move with
    // the rows.
    grid->HideColumn(2);
    grid->SortSettings()->SetNormalCellsOnly(true);
    // Sorting moves "a" to row 1 and "b" to row 2; "c" stays at 3.
    grid->Sort(1, sdAscending);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"1", "2", "3"})) << "column 0 stays with NormalCellsOnly";
    grid->UnHideColumn(2);
    EXPECT_EQ(Column(*grid, 2), (std::vector<std::string>{"y", "x", "z"})) << "hidden columns move with the rows";
    // The red cell, the height and the mark each end on their row's new index: 2, 1 and 3.
    EXPECT_EQ(grid->Colors(2, 2), clRed);
    EXPECT_EQ(grid->RowHeights(1), 40);
    EXPECT_TRUE(grid->RowModified(3));
}

TEST_F(SortTest, NothingHappensWithoutASortColumn)
{
    auto grid = TableGrid({{"b"}, {"a"}});
    // A negative column sorts nothing, and QSortGroup with no sort column set leaves the rows as
    // they are too.
    grid->Sort(-1, sdAscending);
    grid->QSortGroup();
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"b", "a"}));
    // "u" alone raises, while "ux" is taken without sorting and leaves Show on.
    EXPECT_THROW(grid->SortSettings()->LoadFromString("u"), Exception);
    grid->SortSettings()->LoadFromString("ux");
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(grid->SortSettings()->Show());
}

TEST_F(SortTest, FooterRowsStayAndTheCurrentRowFollowsItsDataWhenAsked)
{
    auto grid = TableGrid({{"c"}, {"a"}, {"b"}, {"total"}});
    // The last row, "total", becomes a footer and stays last.
    grid->SetFixedFooters(1);
    grid->SetRow(1);  // "c"
    grid->Navigation()->SetMoveRowOnSort(true);
    grid->Sort(1, sdAscending);
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"a", "b", "c", "total"}));
    // Row 1 held "c", which ends third, and MoveRowOnSort carries the cursor along with it.
    EXPECT_EQ(grid->Row(), 3);
}

// Rows 1 to 11 hold "rNcM" in column M; column 4 is the sort key. A 2 x 2 block covers columns 2 and 3 of rows 5
// and 6: its covered cells keep their own texts, which show again once it is split.
TEST_F(SortTest, ASortOrSwapThatSeparatesMergedRowsSplitsTheBlockFirst)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> op;
        // Whether the 2 x 2 block must survive the operation.
        bool blockKept;
    } cases[] = {
        {"Sort descending", [](TZozIvorovOdor& g) { g.Sort(4, sdDescending); }, false},
        {"SortByColumn", [](TZozIvorovOdor& g) {
             g.SortSettings()->SetDirection(sdDescending);
             // SortByColumn takes its direction from SortSettings.
             g.SortByColumn(4);
         }, false},
        {"QSort", [](TZozIvorovOdor& g) {
             g.SortSettings()->SetColumn(4);
             g.SortSettings()->SetDirection(sdDescending);
             // QSort reads both the column and the direction from SortSettings.
             g.QSort();
         }, false},
        {"SwapRows", [](TZozIvorovOdor& g) { g.SwapRows(6, 9); }, false},
        {"SortSwapRows", [](TZozIvorovOdor& g) { g.SortSwapRows(5, 8); }, false},
        {"rows that stay together", [](TZozIvorovOdor& g) {
             // Rows 5 and 6 share key "a" and all the others "b", so an ascending sort moves them
             // together to the top.
             for (int r = 1; r < 12; ++r) g.SetCells(4, r, r == 5 || r == 6 ? "a" : "b");
             g.Sort(4, sdAscending);
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHarness::EnsureApplication();
        auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
        grid->SetColCount(5);
        grid->SetRowCount(12);
        for (int r = 0; r < 12; ++r)
            for (int col = 0; col < 4; ++col)
                grid->SetCells(col, r, "r" + std::to_string(r) + "c" + std::to_string(col));
        // Keys "01" to "11" are zero-padded, so their text order equals their numeric order.
        for (int r = 1; r < 12; ++r) grid->SetCells(4, r, (r < 10 ? "0" : "") + std::to_string(r));
        // The block covers columns 2 and 3 of rows 5 and 6. Descending puts 06 before 05, and each
        // swap moves one of the two rows away, so these cases cut the block.
        grid->MergeCells(2, 5, 2, 2);
        c.op(*grid);
        ASSERT_TRUE(GridInvariantHolds(*grid)) << RowsPicture(*grid);
        if (c.blockKept) {
            // Rows 5 and 6 now stand first, still one block.
            EXPECT_EQ(grid->Cells(0, 1), "r5c0");
            EXPECT_EQ(grid->Cells(0, 2), "r6c0");
            EXPECT_TRUE(grid->IsBaseCell(2, 1));
            // CellSpan counts the extra column and row beyond the base: (1, 1) for a 2 x 2 block.
            EXPECT_EQ(grid->CellSpan(2, 1), (TPoint{1, 1}));
            EXPECT_EQ(grid->GetCellEx(3, 2), "r5c2") << "a covered cell shows the block's text";
            continue;
        }
        // After a split, no merged block is left.
        EXPECT_EQ(grid->MergeCount(), 0);
        // Every row shows, and exports, the texts of its own row.
        const std::vector<std::string> lines = named_cells::SavedCsvLines(*grid);
        // One exported line per row, fixed row included.
        ASSERT_EQ(lines.size(), 12u);
        for (int r = 0; r < 12; ++r) {
            // The label is the text of column 0 up to its "c", such as "r5" from "r5c0".
            const std::string label = grid->Cells(0, r).substr(0, grid->Cells(0, r).find('c'));
            std::string own;
            for (int col = 0; col < 4; ++col) {
                own += (col ? "," : "") + label + "c" + std::to_string(col);
                EXPECT_EQ(grid->GetCellEx(col, r), label + "c" + std::to_string(col)) << "row " << r;
            }
            // Each exported line starts with the row's four own cells, joined by commas.
            EXPECT_EQ(lines[r].substr(0, own.size()), own) << "row " << r;
        }
    }
}

TEST_F(SortTest, GroupSortOrdersTheChildrenOfTheDeepestExpandedNodes)
{
    auto grid = TableGrid({{"A"}, {"c"}, {"a"}, {"b"}, {"B"}, {"z"}, {"y"}, {"C"}, {"only"}});
    grid->AddNode(1, 4);  // A with c, a, b
    grid->AddNode(5, 3);  // B with z, y
    grid->AddNode(8, 2);  // C with one child
    // Contracting B hides its children, and QSortGroup leaves them in their order z, y.
    grid->ContractNode(5);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    grid->SortSettings()->SetColumn(1);
    // A's children c, a, b become a, b, c; C's single child has nothing to sort against.
    grid->QSortGroup();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    grid->ExpandAll();
    EXPECT_EQ(Column(*grid, 1), (std::vector<std::string>{"A", "a", "b", "c", "B", "z", "y", "C", "only"}))
        << "the contracted node is left as it was" << RowsPicture(*grid);
}

}  // namespace
