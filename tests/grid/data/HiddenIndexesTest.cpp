/*
 * Tests index helpers that work on plain values. They map display rows to real rows and back
 * around an ascending list of hidden rows, and map columns through an array of visibility flags.
 * They move real rows, hidden-row lists and per-row lists through inserts and removals given as
 * TRowShift, and check that a column order is a permutation. A seeded random test checks the shift
 * helpers against a model grid edited directly.
 */
#include "grid/data/HiddenIndexes.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

#include <random>

TEST(HiddenRows, MapRealAndDisplayIndexes)
{
    const std::vector<int> none;
    const std::vector<int> threeAndFour = {3, 4};
    const std::vector<int> edges = {0, 9};
    // Worked, with hidden rows {3, 4}: display 3 skips both and lands on real 5. Real 4, itself
    // hidden, reports display 3, the place of the next visible row. Display 20, past the end,
    // still adds the two hidden rows, giving 22.
    const struct {
        const char* name;
        const std::vector<int>& hidden;
        int displ, real;      // RealRowOf(displ) == real
        int real2, displ2;    // DisplRowOf(real2) == displ2
    } cases[] = {
        {"nothing hidden", none, 3, 3, 3, 3},
        {"nothing hidden, negative", none, -1, -1, -2, -2},
        {"below the hidden rows", threeAndFour, 2, 2, 2, 2},
        {"first row after them", threeAndFour, 3, 5, 5, 3},
        {"a hidden row shows as the next visible", threeAndFour, 4, 6, 4, 3},
        {"negative with hidden rows", threeAndFour, -1, -1, 0, 0},
        {"past the last row", threeAndFour, 20, 22, 22, 20},
        {"first row hidden", edges, 0, 1, 1, 0},
        {"last row hidden", edges, 8, 10, 9, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RealRowOf(c.displ, c.hidden), c.real);
        EXPECT_EQ(DisplRowOf(c.real2, c.hidden), c.displ2);
    }
    EXPECT_TRUE(IsHiddenRowOf(4, threeAndFour));
    EXPECT_FALSE(IsHiddenRowOf(5, threeAndFour));
}

TEST(HiddenColumns, MapRealAndDisplayIndexes)
{
    // Only column 2 is hidden, so every display column from 2 on, even past the hideable ones, is
    // one less than its real column: 700 maps to 701.
    TVisibleColumns visible;
    visible.fill(true);
    visible[2] = false;
    const struct {
        const char* name;
        int displ, real;
    } toReal[] = {{"before", 1, 1}, {"over the hidden one", 2, 3}, {"counts all flags", 5, 6},
                  {"negative", -1, 0}, {"last hideable", 510, 511}, {"past the hideable ones", 511, 512},
                  {"far past", 700, 701}};
    for (const auto& c : toReal) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RealColOf(c.displ, visible, 1), c.real);
        // RealColOf(-1) gives 0 here and DisplColOf(0) is 0, so the inverse check expects 0 for
        // the negative case.
        EXPECT_EQ(DisplColOf(c.real, visible, 1), c.displ < 0 ? 0 : c.displ);
    }
    EXPECT_EQ(DisplColOf(2, visible, 1), 2) << "a hidden column maps to the next visible one";
    TVisibleColumns all;
    all.fill(true);
    EXPECT_EQ(RealColOf(-1, all, 0), -1) << "nothing hidden: unchanged";
    EXPECT_EQ(DisplColOf(600, all, 0), 600);
}

TEST(RowShift, InsertAndRemoveMoveRealRows)
{
    const std::vector<int> hidden = {3, 4, 10};  // display rows: 0 1 2 | 5->3 6->4 ... 9->7 | 11->8
    // TRowShift is {display position, count}: a positive count inserts rows and a negative one
    // removes them. Worked: {2, -2} removes display rows 2 and 3, which are reals 2 and 5. Hidden
    // real 4 sits between them, so only real 2 lies before it, and it becomes 3.
    const struct {
        const char* name;
        int real;
        TRowShift shift;
        int expected;
    } cases[] = {
        {"visible row at the insertion point moves", 5, {3, 2}, 7},
        {"hidden rows just above the insertion point stay", 4, {3, 2}, 4},
        {"hidden row past the insertion point moves", 10, {3, 2}, 12},
        {"row above an insert stays", 2, {3, 2}, 2},
        {"removed row is gone", 5, {3, -1}, -1},
        {"hidden row behind a removal moves up", 10, {3, -2}, 8},
        {"hidden rows inside a removed span move up by the rows removed before them", 4, {2, -2}, 3},
        {"removed after the last display row", 11, {8, -1}, -1},
        {"row before a removal stays", 1, {2, -3}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShiftedRealRow(c.real, hidden, c.shift), c.expected);
    }
    // Display rows 2, 3 and 4 are reals 2, 3 and 4, all below 10, so 10 drops by 3.
    EXPECT_EQ(ShiftedRealRow(10, {10}, {2, -3}), 7) << "three rows removed at 2 move a lone hidden row 10 to 7";
}

// A grid of labelled rows, some hidden, edited row by row: after every insert or remove the hidden rows must
// carry the same labels as before, in the same places among the visible rows.
TEST(RowShift, HiddenRowsKeepTheirPlaceThroughRandomEdits)
{
    struct TRowModel {
        int Label;
        bool Hidden;
    };
    // The fixed seed makes every run perform the same 400 edits.
    std::mt19937 rng(11);
    std::vector<TRowModel> rows;
    for (int r = 0; r < 60; ++r) rows.push_back({r, r % 7 == 3 || r % 11 == 0});
    int nextLabel = 1000;
    for (int step = 0; step < 400; ++step) {
        std::vector<int> hidden;
        int visible = 0;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            rows[r].Hidden ? hidden.push_back(r) : void(++visible);
        ASSERT_GT(visible, 4);
        // Forcing inserts while fewer than 20 rows show keeps the grid from shrinking until the
        // assertion above fails.
        const bool insert = (rng() % 2 == 0) || visible < 20;
        // An insert may go anywhere up to one past the last visible row; a removal starts on a
        // visible row.
        const int at = static_cast<int>(rng() % (insert ? visible + 1 : visible));
        // A removal takes 1 to 3 rows, cut so that it never runs past the last visible row.
        const int count = insert ? 1 + static_cast<int>(rng() % 3) : -std::min(1 + static_cast<int>(rng() % 3), visible - at);
        const TRowShift shift{at, count};

        std::vector<int> shifted = hidden;
        ShiftHiddenRows(shifted, shift);
        std::vector<int> newReal(rows.size());
        // Records where each old real row should land after the edit; removed rows get -1 and are
        // skipped below.
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) newReal[r] = ShiftedRealRow(r, hidden, shift);

        // Apply the edit to the model by display position.
        const int realAt = RealRowOf(at, hidden);
        std::vector<TRowModel> next = rows;
        if (insert) {
            for (int k = 0; k < count; ++k) next.insert(next.begin() + realAt, TRowModel{nextLabel++, false});
        } else {
            // Each erase moves later rows up by one, so the real index from the old hidden list is
            // lowered by the k rows already erased.
            for (int k = 0; k < -count; ++k) next.erase(next.begin() + RealRowOf(at + k, hidden) - k);
        }
        for (size_t i = 0; i < hidden.size(); ++i) {
            SCOPED_TRACE(step);
            ASSERT_EQ(next[shifted[i]].Label, rows[hidden[i]].Label);
            ASSERT_TRUE(next[shifted[i]].Hidden);
        }
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            if (newReal[r] < 0) continue;
            ASSERT_EQ(next[newReal[r]].Label, rows[r].Label) << "step " << step << " row " << r;
        }
        rows = std::move(next);
    }
}

TEST(RowShift, PerRowListsInsertAndErase)
{
    const struct {
        const char* name;
        TRowShift shift;
        std::vector<int> expected;
    } cases[] = {
        {"insert inside", {1, 2}, {1, 0, 0, 2, 3}},
        {"insert at the end", {3, 1}, {1, 2, 3, 0}},
        {"insert past the end leaves it", {5, 1}, {1, 2, 3}},
        {"remove inside", {1, -1}, {1, 3}},
        {"remove cut at the end", {1, -9}, {1}},
        {"remove past the end leaves it", {3, -1}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> list = {1, 2, 3};
        // The third argument is the value inserted entries get, 0 here. A position past the list's
        // end leaves the list alone, and a removal running past the end is cut there, so {1, -9}
        // keeps only the first entry.
        ShiftRowList(list, c.shift, 0);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(ColumnOrder, OnlyAPermutationIsUsed)
{
    EXPECT_TRUE(IsPermutation({}));
    EXPECT_TRUE(IsPermutation({2, 0, 1}));
    EXPECT_FALSE(IsPermutation({0, 0, 1})) << "repeated";
    EXPECT_FALSE(IsPermutation({0, 3, 1})) << "out of range";
    EXPECT_FALSE(IsPermutation({-1, 0, 1}));
}
