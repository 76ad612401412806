// Find and replace over the big grid's cells: the options one by one, the walk orders, hidden rows and
// columns, merged, mark-up and rich-text cells, replacing, and the type-ahead lookup.
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

//        c0    c1          c2            c3
//  r0    hdr   Alpha       beta          x
//  r1    f     alpha       Beta          gamma
//  r2    f     ALPHABET    alpha         (empty)
//  r3    f     delta       alpha beta    zeta
//  r4    f     x           y             alpha
std::unique_ptr<TZozIvorovOdor> FindGrid()
{
    TestHarness::EnsureApplication();
    // The grid has no owner, so the returned unique_ptr alone frees it.
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(5);
    // Row 0 and column 0 hold the fixed cells: row 0's "hdr", "Alpha", "beta" and "x" are found
    // only with fnIncludeFixed, as the case finding (1, 0) shows. (3, 2) is the one empty normal
    // cell.
    const std::vector<std::vector<std::string>> rows = {{"hdr", "Alpha", "beta", "x"},
                                                        {"f", "alpha", "Beta", "gamma"},
                                                        {"f", "ALPHABET", "alpha", ""},
                                                        {"f", "delta", "alpha beta", "zeta"},
                                                        {"f", "x", "y", "alpha"}};
    // SetCells takes the column first, so rows[r][c] lands at column c, row r, matching the table
    // above.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) grid->SetCells(c, r, rows[r][c]);
    return grid;
}

// Every cell a search finds, FindFirst then FindNext until nothing is found.
std::vector<TPoint> AllHits(TZozIvorovOdor& grid, const std::string& text, TFindParams params)
{
    std::vector<TPoint> hits;
    // A point with X below zero means nothing more was found; the cap of 50 ends the loop should
    // FindNext keep returning cells. For "alpha" with no options this collects five points, then
    // stops at (-1, -1).
    for (TPoint p = grid.FindFirst(text, params); p.X >= 0 && hits.size() < 50; p = grid.FindNext()) hits.push_back(p);
    return hits;
}

TEST(GridFind, OptionsAndOrdersFindTheirCells)
{
    // Each case runs on a fresh grid; a col and row of -1 leave the current cell as it is.
    const struct {
        const char* name;
        std::string text;
        TFindParams params;
        int col = -1, row = -1;  // the current cell, where the options read it
        std::vector<TPoint> hits;
    } cases[] = {
        {"any case, down the columns", "alpha", {}, -1, -1, {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 4}}},
        {"match case", "alpha", {fnMatchCase}, -1, -1, {{1, 1}, {2, 2}, {2, 3}, {3, 4}}},
        {"whole cell", "alpha", {fnMatchFull}, -1, -1, {{1, 1}, {2, 2}, {3, 4}}},
        {"cell start", "beta", {fnMatchStart}, -1, -1, {{2, 1}}},
        {"down the columns", "bet", {}, -1, -1, {{1, 2}, {2, 1}, {2, 3}}},
        {"row by row", "bet", {fnDirectionLeftRight}, -1, -1, {{2, 1}, {1, 2}, {2, 3}}},
        {"backward, columns", "bet", {fnBackward}, -1, -1, {{2, 3}, {2, 1}, {1, 2}}},
        {"backward, rows", "bet", {fnBackward, fnDirectionLeftRight}, -1, -1, {{2, 3}, {1, 2}, {2, 1}}},
        {"fixed cells too", "alpha", {fnIncludeFixed, fnMatchFull}, -1, -1, {{1, 0}, {1, 1}, {2, 2}, {3, 4}}},
        {"two quotes find empty cells", "\"\"", {}, -1, -1, {{3, 2}}},
        {"filter expression", "*beta", {fnMatchRegular}, -1, -1, {{2, 1}, {2, 3}}},
        {"current row, down the columns", "a", {fnFindInCurrentRow}, 1, 3, {{1, 3}, {2, 3}, {3, 3}}},
        {"current column, row by row", "a", {fnFindInCurrentCol, fnDirectionLeftRight}, 2, 1, {{2, 1}, {2, 2}, {2, 3}}},
        {"preset row wins over the current one", "x", {fnFindInCurrentRow, fnFindInPresetRow}, 1, 1, {{1, 4}}},
        {"nothing", "omega", {}, -1, -1, {}},
    };
    // Traced for "bet": down the columns visits column 1 first, giving ALPHABET at (1, 2), then
    // column 2's rows 1 and 3. Row by row reaches row 1's (2, 1) before row 2's (1, 2). The fixed
    // "beta" at (2, 0) is skipped in all four orders.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = FindGrid();
        // Row 4 is the preset row; only the case with fnFindInPresetRow reads it, finding "x" at
        // (1, 4) while the current row 1 holds no x.
        grid->SetFindRow(4);
        if (c.col >= 0) {
            grid->SetCol(c.col);
            grid->SetRow(c.row);
        }
        EXPECT_EQ(AllHits(*grid, c.text, c.params), c.hits);
        EXPECT_FALSE(grid->FindBusy()) << "the search that found nothing more cleared it";
    }
}

TEST(GridFind, SelectionPresetColumnAndRestartAfterTheLastHit)
{
    auto grid = FindGrid();
    // Columns 2 to 3 and rows 1 to 2, walked down the columns, give Beta, alpha and gamma; (3, 2)
    // is empty.
    grid->SetSelection(TGridRect{2, 1, 3, 2});
    EXPECT_EQ(AllHits(*grid, "a", {fnSelectedCells}), (std::vector<TPoint>{{2, 1}, {2, 2}, {3, 1}}));

    // Column 3's fixed "x" and its empty (3, 2) drop out, leaving gamma, zeta and alpha.
    grid->SetFindCol(3);
    EXPECT_EQ(AllHits(*grid, "a", {fnFindInPresetCol}), (std::vector<TPoint>{{3, 1}, {3, 3}, {3, 4}}));

    EXPECT_EQ(grid->FindFirst("zeta", {}), (TPoint{3, 3}));
    EXPECT_TRUE(grid->FindBusy());
    // After the one hit, FindNext reports nothing and ends the search, so the next FindNext begins
    // again with the same text.
    EXPECT_EQ(grid->FindNext(), (TPoint{-1, -1}));
    EXPECT_FALSE(grid->FindBusy());
    EXPECT_EQ(grid->FindNext(), (TPoint{3, 3})) << "a further FindNext starts over";
}

TEST(GridFind, HiddenColumnsAndRowsOnlyWithTheirOptions)
{
    auto grid = FindGrid();
    grid->HideColumn(2);
    EXPECT_EQ(grid->FindFirst("Beta", {fnMatchCase}), (TPoint{-1, -1}));
    EXPECT_EQ(grid->FindFirst("Beta", {fnMatchCase, fnIncludeHiddenColumns}), (TPoint{2, 1}));
    // With column 2 hidden, real column 3 shows as column 2, so zeta at real (3, 3) comes back as
    // (2, 3).
    EXPECT_EQ(grid->FindFirst("zeta", {}), (TPoint{2, 3})) << "a displayed column is read at its real one";

    auto rows = FindGrid();
    rows->HideRow(1);
    EXPECT_EQ(rows->FindFirst("gamma", {}), (TPoint{-1, -1}));
    EXPECT_EQ(rows->FindFirst("gamma", {fnIncludeHiddenRows}), (TPoint{3, 1})) << "real row";
    rows->SetRow(2);
    // Hidden rows come back in real coordinates; fnAutoGoto moves the current cell only when the
    // found row is displayed.
    EXPECT_EQ(rows->FindFirst("gamma", {fnIncludeHiddenRows, fnAutoGoto}), (TPoint{3, 1}));
    EXPECT_EQ(rows->Row(), 2) << "a hidden row cannot become current";
    EXPECT_EQ(rows->FindFirst("zeta", {fnIncludeHiddenRows, fnAutoGoto}), (TPoint{3, 3}));
    EXPECT_EQ(rows->Row(), 2) << "real row 3 is displayed row 2";
    EXPECT_EQ(rows->Col(), 3);
}

TEST(GridFind, MergedMarkupAndRichCells)
{
    auto grid = FindGrid();
    // The merge drops ALPHABET at (1, 2) from the five hits of the plain "alpha" search.
    grid->MergeCells(1, 1, 1, 2);  // "alpha" now covers (1, 2) too
    EXPECT_EQ(AllHits(*grid, "alpha", {}), (std::vector<TPoint>{{1, 1}, {2, 2}, {2, 3}, {3, 4}}))
        << "a merged area is found once, at its base cell";

    auto markup = FindGrid();
    // The tags split "omega", so only a search that strips them first matches.
    markup->SetCells(1, 4, "<b>om</b>ega");
    EXPECT_EQ(markup->FindFirst("omega", {}), (TPoint{-1, -1}));
    EXPECT_EQ(markup->FindFirst("omega", {fnIgnoreHTMLTags}), (TPoint{1, 4}));

    auto rich = FindGrid();
    // The rich cell's plain text is "plain world", with the second run bold.
    rich->SetCells(3, 2, RtfFromRuns({{"plain "}, {"world", 0, true}}));
    EXPECT_EQ(rich->FindFirst("world", {}), (TPoint{3, 2}));
    EXPECT_EQ(rich->FindFirst("rtf", {}), (TPoint{-1, -1})) << "the codes of rich text are not its text";
}

TEST(GridFind, ReplaceCountsChangedCellsAndKeepsTagsAndCodes)
{
    TestHarness::EnsureApplication();
    const struct {
        const char* name;
        std::string cell, from, to;
        TFindParams params;
        std::string after;
        int count;
    } cases[] = {
        {"every occurrence, any case", "Aa", "a", "b", {}, "bb", 1},
        {"match case", "Aa", "a", "b", {fnMatchCase}, "Ab", 1},
        {"mark-up tags stay", "<b>bob</b>", "b", "x", {}, "<b>xox</b>", 1},
        {"replacement holding the text", "a-a", "a", "aa", {}, "aa-aa", 1},
        {"whole cell only", "abc", "b", "x", {fnMatchFull}, "abc", 0},
    };
    // The count is of changed cells, not of replacements: "Aa" becomes "bb" with two replacements
    // yet counts 1. "a-a" to "aa-aa" shows that the inserted text is not searched again. Cell (2,
    // 1) holding "x" never matches and must stay.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZozIvorovOdor grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(3);
        grid.SetCells(1, 1, c.cell);
        grid.SetCells(2, 1, "x");
        grid.SetCells(1, 2, "");
        EXPECT_EQ(grid.Replace(c.from, c.to, c.params), c.count);
        EXPECT_EQ(grid.Cells(1, 1), c.after);
        EXPECT_EQ(grid.Cells(2, 1), "x");
    }

    auto rich = FindGrid();
    rich->SetCells(3, 2, RtfFromRuns({{"plain "}, {"world", 0, true}}));
    // With modification tracking on, the replace marks row 2, the row of cell (3, 2).
    rich->ShowModified()->SetEnabled(true);
    EXPECT_EQ(rich->Replace("world", "earth", {}), 1);
    EXPECT_EQ(RtfPlainText(rich->Cells(3, 2)), "plain earth");
    EXPECT_EQ(RtfRuns(rich->Cells(3, 2)).back().Bold, true) << "the run keeps its format";
    EXPECT_TRUE(rich->RowModified(2));
}

TEST(GridFind, NoMatchInABigGridLeavesTheCurrentCell)
{
    TestHarness::EnsureApplication();
    TZozIvorovOdor grid(nullptr);
    grid.SetColCount(10);
    // Row 0 and column 0 are fixed, leaving 100000 rows of nine text cells each to search.
    grid.SetRowCount(100001);
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 1; c < 10; ++c) grid.SetCells(c, r, "cell text");
    grid.SetCol(3);
    grid.SetRow(500);
    EXPECT_EQ(grid.FindFirst("needle", {fnAutoGoto}), (TPoint{-1, -1}));
    EXPECT_FALSE(grid.FindBusy());
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 500);

    grid.SetCells(9, 100000, "a needle");
    // Upper-case text still matches "needle", and fnAutoGoto makes the last normal cell current.
    EXPECT_EQ(grid.FindFirst("NEEDLE", {fnAutoGoto}), (TPoint{9, 100000}));
    EXPECT_EQ(grid.Col(), 9);
    EXPECT_EQ(grid.Row(), 100000);
}

TEST(GridFind, TypeAheadLooksInTheSortedColumn)
{
    auto grid = FindGrid();
    // With no sort column shown, the lookup reads column 1 and returns the first row whose text
    // starts with the prefix in any case, or -1. DEL finds delta in row 3, and ALPHAB passes over
    // row 1's shorter alpha to reach row 2.
    EXPECT_EQ(grid->Search("DEL"), 3);
    EXPECT_EQ(grid->Search("ALPHAB"), 2);
    EXPECT_EQ(grid->Search("Q"), -1);
    // Upper-casing U+2C65 gives U+023A, one byte shorter: the cell is cut by characters.
    ASSERT_EQ(AnsiUpperCase("\u2C65"), "\u023A");
    grid->SetCells(1, 4, "\u2C65x");
    EXPECT_EQ(grid->Search(AnsiUpperCase("\u2C65")), 4);
    EXPECT_EQ(grid->Search(AnsiUpperCase("\u2C65X")), 4);
    grid->SortSettings()->SetShow(true);
    // Showing sorting on column 3 moves the lookup there: ZE finds zeta in row 3.
    grid->SortSettings()->SetColumn(3);
    EXPECT_EQ(grid->Search("ZE"), 3);
}

}  // namespace
