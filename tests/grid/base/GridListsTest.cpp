/*
 * Checks the grid's list helpers: an integer list that reports writes through an OnChange callback
 * carrying the cell it was made for, a list of sort columns with their directions and a text form,
 * and a list that ties cells to controls. A small recorder attaches to OnChange and keeps each
 * reported cell. Each test can then compare the notifications that a sequence of calls produced.
 */
#include "grid/base/GridLists.h"

#include "platform/ui/StdCtrls.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Keeps the column and row of each OnChange call in order; the lambda captures this, so the log
// must outlive any list it is attached to.
struct TChangeLog {
    std::vector<TPoint> Cells;
    void Attach(TIntList& list)
    {
        list.OnChange = [this](TObject*, int ACol, int ARow) { Cells.push_back({ACol, ARow}); };
    }
};
}  // namespace

TEST(IntList, ReportsAddDeleteAndWritesWithItsCellButNotInsert)
{
    // The list is made for cell (3, 8), and every OnChange call is expected to carry that pair.
    TIntList list(3, 8);
    TChangeLog log;
    log.Attach(list);
    list.Add(3);
    list.Add(1);
    list.Insert(0, 12);
    list.SetInteger(0, 7);
    list.Delete(1);
    // Traced: Add gives 3, Add gives 3,1, Insert gives 12,3,1, SetInteger gives 7,3,1, Delete
    // gives 7,1; four of the five writes report, and Insert is the silent one.
    EXPECT_EQ(log.Cells, (std::vector<TPoint>(4, TPoint(3, 8))));
    EXPECT_EQ(list.StrValue(), "7,1");
    // Index 2 is past the two remaining items and -1 is below zero; both are expected to throw
    // EListError.
    EXPECT_THROW(list.GetInteger(2), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
}

TEST(IntList, DeleteValueRemovesOnlyTheFirst)
{
    TIntList list;
    for (const int v : {5, 2, 5}) list.Add(v);
    // Only the first 5 of 5,2,5 goes; the later DeleteValue of a missing 9 must not call OnChange.
    list.DeleteValue(5);
    EXPECT_EQ(list.StrValue(), "2,5");
    TChangeLog log;
    log.Attach(list);
    list.DeleteValue(9);
    EXPECT_TRUE(log.Cells.empty());
    EXPECT_TRUE(list.HasValue(5));
    EXPECT_FALSE(list.HasValue(9));
}

TEST(IntList, StrValueWritesEachItemThroughAdd)
{
    TIntList list;
    list.Add(3);
    TChangeLog log;
    log.Attach(list);
    // The earlier 3 is gone afterwards, yet only the two Adds are logged, so emptying the list
    // first is not reported.
    list.SetStrValue("4,5");
    EXPECT_EQ(list.StrValue(), "4,5");
    EXPECT_EQ(log.Cells.size(), 2u);
    // Blanks and commas both separate items, and $ and 0x read as hexadecimal: $10 is 16 and 0x20
    // is 32.
    list.SetStrValue("1 $10, 0x20");
    EXPECT_EQ(list.StrValue(), "1,16,32");
    // Loading stops at the bad item, after 6 was already added, so a failed load leaves a partial
    // list.
    EXPECT_THROW(list.SetStrValue("6,x,7"), EConvertError);
    EXPECT_EQ(list.StrValue(), "6") << "the items before the bad one stay";
    list.SetStrValue("");
    EXPECT_EQ(list.Count(), 0);
}

TEST(SortIndexList, KeepsColumnAndDirectionApart)
{
    TSortIndexList list;
    // Direction false is saved as d and true as u (see the text-form test), so entry 0 is column 5
    // with d and entry 1 is column 2 with u.
    list.AddIndex(5, false);
    list.AddIndex(2, true);
    EXPECT_EQ(list.FindIndex(5), 0) << "the direction does not matter";
    EXPECT_EQ(list.FindIndex(3), -1);
    EXPECT_FALSE(list.GetSortDirections(0));
    // ToggleIndex finds the entry by its column and flips that entry's direction.
    list.ToggleIndex(5);
    EXPECT_TRUE(list.GetSortDirections(0));
    list.SetSortDirections(1, false);
    list.SetSortColumns(1, 9);
    EXPECT_EQ(list.GetSortColumns(1), 9);
    EXPECT_FALSE(list.GetSortDirections(1));

    TChangeLog log;
    // Attach takes a TIntList, so the sort list's changes arrive through the same OnChange.
    log.Attach(list);
    // Column 4 is not in the list; toggling it must not call OnChange.
    list.ToggleIndex(4);
    EXPECT_TRUE(log.Cells.empty());
}

TEST(SortIndexList, TextFormRoundTrips)
{
    const struct {
        const char* name;
        const char* text;
        const char* saved;
    } cases[] = {
        {"two columns", "u2;d5", "u2;d5"},
        {"empty and short parts skipped", "u2;;x;d7", "u2;d7"},
        {"only lower-case u ascends", "U3;u4", "d3;u4"},
        {"empty", "", ""},
        // Saving only the low 16 bits restored column 70000 as 4464.
        {"wide column kept whole", "d70000", "d70000"},
        {"unreadable column loads as 0", "uab;d4", "u0;d4"},
        {"negative column loads as 0", "u-5", "u0"},
        {"hexadecimal column", "u$10", "u16"},
    };
    // Each text is loaded and saved again: parts split at semicolons, a lower-case u ascends and
    // any other letter descends, a part too short is dropped, and a column that is unreadable or
    // negative loads as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSortIndexList list;
        list.LoadFromString(c.text);
        EXPECT_EQ(list.SaveToString(), c.saved);
    }
    // The largest int column must come back whole after a save and a reload, together with its
    // direction.
    TSortIndexList wide;
    wide.AddIndex(0x7FFFFFFF, false);
    EXPECT_EQ(wide.SaveToString(), "d2147483647");
    TSortIndexList back;
    back.LoadFromString(wide.SaveToString());
    EXPECT_EQ(back.GetSortColumns(0), 0x7FFFFFFF);
    EXPECT_FALSE(back.GetSortDirections(0));
}

TEST(ControlList, FindsTheFirstControlOfACellAndOwnsOnlyItsItems)
{
    TestHarness::EnsureApplication();
    TWinControl parent(nullptr);
    auto* first = new TEdit(&parent);
    auto* second = new TEdit(&parent);
    TControlList list;
    // Two entries share cell (1, 2); ControlIndex gives the first of them, index 0, and a null
    // control still counts as an entry, found at index 2.
    list.AddControl(1, 2, first);
    list.AddControl(1, 2, second);
    list.AddControl(3, 4, nullptr);
    EXPECT_EQ(list.ControlIndex(1, 2), 0);
    EXPECT_EQ(list.ControlIndex(3, 4), 2);
    EXPECT_EQ(list.ControlIndex(9, 9), -1);
    EXPECT_EQ(list.GetControl(1)->Control(), second);
    EXPECT_TRUE(list.HasHandle(second->Handle()));
    // Both edits are owned by the parent; second->Handle() is still called after removal, so
    // RemoveControl drops the entry without destroying the control.
    list.RemoveControl(1);
    EXPECT_FALSE(list.HasHandle(second->Handle()));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.GetControl(2), EListError);
}
