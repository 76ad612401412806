// Filtering the big grid: conditions and how they combine, filter levels (two levels, one taken back), a filter
// on top of contracted nodes, NarrowDown, and the filter drop-down's list and check list. The grid's invariants
// are checked after each step.
#include "ZozIvorovOdorChecks.h"

#include "grid/data/FilterDropLists.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

// A fixed row, then one row per entry: column 1 and column 2.
std::unique_ptr<TZozIvorovOdor> FilterGrid(const std::vector<std::pair<std::string, std::string>>& rows)
{
    // The harness is asked for its application before the grid is made; column 0 stays empty and
    // only columns 1 and 2 take the given text.
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(3);
    // One row more than entries, for the fixed row at index 0, so four entries make a five-row
    // grid whose data rows are 1 to 4.
    grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    grid->SetFixedRows(1);
    for (size_t r = 0; r < rows.size(); ++r) {
        grid->SetCells(1, static_cast<int>(r) + 1, rows[r].first);
        grid->SetCells(2, static_cast<int>(r) + 1, rows[r].second);
    }
    return grid;
}

// The rows shown below the one fixed row (a filter that leaves no row makes the grid give up its fixed row).
std::vector<std::string> Shown(TZozIvorovOdor& grid, int col = 1)
{
    // Reading starts at row 1, so the header never appears in the result, and a grid with no data
    // row gives an empty list.
    std::vector<std::string> out;
    for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cells(col, r));
    return out;
}

// One filter item as a case spells it. Method and data have defaults, so most cases give only
// column, condition and operation.
struct TCondition {
    int col;
    std::string condition;
    TFilterOperation op;
    TFilterMethod method = fmExpression;
    std::string prefix = "", suffix = "";
    TFilterCells data = fcVirtual;
};

TEST(GridFilter, ConditionsCombineByTheirOperations)
{
    const struct {
        const char* name;
        std::vector<TCondition> conditions;
        std::vector<std::string> shown;
    } cases[] = {
        {"and", {{1, "a*", foNONE}, {2, "b*", foAND}}, {"ab"}},
        {"or", {{1, "a*", foNONE}, {2, "b*", foOR}}, {"ab", "ax", "xb"}},
        {"xor", {{1, "a*", foNONE}, {2, "b*", foXOR}}, {"ax", "xb"}},
        {"short: a failing first item decides", {{1, "a*", foSHORT}, {2, "x*", foOR}}, {"ab", "ax"}},
        {"literal is exact and case-sensitive", {{1, "AB", foNONE, fmLiteral}}, {}},
        {"expression, case counts by default", {{1, "AB", foNONE}}, {}},
        {"whole row, case ignored", {{0, "XB", foNONE, fmExpression, "", "", fcRow}}, {"xb"}},
    };
    // Each case builds a fresh grid and adds its own items, so no condition from an earlier case
    // stays in the filter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = FilterGrid({{"ab", "bb"}, {"ax", "xx"}, {"xb", "bx"}, {"xx", "xx"}});
        for (const auto& k : c.conditions) {
            // Items are added in case order; each later item's operation joins it to the result so
            // far, as the and, or and xor cases show on the same four rows.
            TFilterData* item = grid->Filter()->Add();
            item->SetColumn(k.col);
            item->SetCondition(k.condition);
            item->SetOperation(k.op);
            item->SetMethod(k.method);
            item->SetData(k.data);
        }
        // Invariants are checked before the shown rows are read, so a broken row map fails here
        // rather than as a wrong list.
        grid->SetFilterActive(true);
        ASSERT_TRUE(GridInvariantHolds(*grid));
        EXPECT_EQ(Shown(*grid), c.shown) << RowsPicture(*grid);
    }
}

TEST(GridFilter, PrefixAndSuffixComeOffOnlyWhereTheyStand)
{
    const struct {
        const char* condition;
        std::vector<std::string> shown;
    } cases[] = {
        {"12", {"$12"}},
        // "5 kg kg" keeps its text: the first " kg" does not end it.
        {"5", {"5 kg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        auto grid = FilterGrid({{"$12", ""}, {"5 kg kg", ""}, {"5 kg", ""}});
        TFilterData* item = grid->Filter()->Add();
        item->SetColumn(1);
        // Prefix and suffix come off the cell text before it meets the condition: "$12" is tested
        // as "12", "5 kg" as "5".
        item->SetPrefix("$");
        item->SetSuffix(" kg");
        item->SetCondition(c.condition);
        grid->SetFilterActive(true);
        EXPECT_EQ(Shown(*grid), c.shown) << RowsPicture(*grid);
    }
}

TEST(GridFilter, LevelsComeOffOneAtATime)
{
    auto grid = FilterGrid({{"a1", ""}, {"b1", ""}, {"a2", ""}, {"b2", ""}, {"a3", ""}});
    grid->Filter()->Add()->SetCondition("a*");
    grid->Filter()->Items(0)->SetColumn(1);
    // The second call with the filter already active adds no second level.
    grid->SetFilterActive(true);
    grid->SetFilterActive(true);
    EXPECT_EQ(grid->FilterLevel(), 1) << "set twice, applied once";
    // Changing the condition and applying again filters only the rows the first level left: a1, a2
    // and a3 against "*2|*3" leave a2 and a3.
    grid->Filter()->Items(0)->SetCondition("*2|*3");
    grid->ApplyFilter();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->FilterLevel(), 2);
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"a2", "a3"}));
    // Shown row 1 holds a2, which is real row 3; AllCells reads by real index, so real row 2 still
    // gives b1.
    EXPECT_EQ(grid->AllCells(1, 2), "b1") << "hidden rows keep their real indexes under two levels";
    EXPECT_EQ(grid->RealRowIndex(1), 3);

    // Only the second level is taken back; the rows the first level hid stay hidden.
    EXPECT_TRUE(grid->RemoveLastFilter());
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"a1", "a2", "a3"}));
    // With levels left, RemoveAllFilters clears the levels but leaves the condition items in
    // place, as the count of 1 shows.
    grid->RemoveAllFilters();
    EXPECT_FALSE(grid->RemoveLastFilter());
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"a1", "b1", "a2", "b2", "a3"}));
    EXPECT_EQ(grid->Filter()->Count(), 1) << "removing levels keeps the conditions";
    // A second call, now with no level, removes the condition items as well.
    grid->RemoveAllFilters();
    EXPECT_EQ(grid->Filter()->Count(), 0) << "with no level left, the conditions go";
}

TEST(GridFilter, AFilterOnTopOfContractedNodesLeavesTheNodesAsTheyWere)
{
    auto grid = FilterGrid({{"N1", ""}, {"x1", ""}, {"y1", ""}, {"N2", ""}, {"x2", ""}, {"y2", ""}});
    // Each node is given by its first row and a row count: rows 1 to 3 under N1, rows 4 to 6 under
    // N2.
    grid->AddNode(1, 3);
    grid->AddNode(4, 3);
    grid->ContractNode(1);
    TFilterData* item = grid->Filter()->Add();
    item->SetColumn(1);
    item->SetCondition("x*");
    grid->SetFilterActive(true);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "N2", "x2"})) << "node rows are never filtered";

    // Switching the filter off brings back y2, which only the filter hid, but not x1 and y1, which
    // the contracted node hides.
    grid->SetFilterActive(false);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "N2", "x2", "y2"})) << "the contracted node stays shut";
    EXPECT_TRUE(grid->GetNodeState(1));
    grid->ExpandNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "x1", "y1", "N2", "x2", "y2"}));
}

TEST(GridFilter, ANodeExpandedUnderFilterLevelsShowsOnlyTheRowsThatMeetThem)
{
    auto grid = FilterGrid({{"N1", ""}, {"x1", ""}, {"y1", ""}, {"xz1", ""}, {"N2", ""}, {"x2", ""}, {"y2", ""}});
    grid->AddNode(1, 4);
    grid->AddNode(5, 3);
    grid->ContractNode(1);
    TFilterData* item = grid->Filter()->Add();
    item->SetColumn(1);
    item->SetCondition("x*");
    // Each ApplyFilter pushes a level for the item's current condition, so x* comes first and !xz*
    // is tested on what it left.
    grid->ApplyFilter();
    item->SetCondition("!xz*");
    grid->ApplyFilter();
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "N2", "x2"}));

    // y1 fails the first level, xz1 only the second: each goes back under the level it fails.
    grid->ExpandNode(1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "x1", "N2", "x2"})) << RowsPicture(*grid);
    // Taking back the second level brings back xz1; y1 stays hidden because it still fails the
    // first level.
    EXPECT_TRUE(grid->RemoveLastFilter());
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "x1", "xz1", "N2", "x2"})) << RowsPicture(*grid);
    EXPECT_TRUE(grid->RemoveLastFilter());
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "x1", "y1", "xz1", "N2", "x2", "y2"}));

    // Without a filter level, expanding shows every row of the node.
    grid->ContractNode(1);
    grid->ExpandNode(1);
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"N1", "x1", "y1", "xz1", "N2", "x2", "y2"}));
}

TEST(GridFilter, NarrowDownPushesAndTakesBackLevelsAndKeepsOtherHiddenRows)
{
    auto grid = FilterGrid({{"abc", ""}, {"abd", ""}, {"axe", ""}, {"xyz", ""}, {"kept", ""}});
    grid->HideRow(5);  // hidden by hand, not by a filter
    // Each longer text pushes one level: "a", "ab" and "abc" make three, and only abc is left.
    grid->NarrowDown("a", 1);
    grid->NarrowDown("ab", 1);
    grid->NarrowDown("abc", 1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->FilterLevel(), 3);
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"abc"}));
    // A shorter text that the earlier ones started with goes back to its own level instead of
    // pushing a new one.
    grid->NarrowDown("ab", 1);
    EXPECT_EQ(grid->FilterLevel(), 2);
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"abc", "abd"}));
    // A text that is no earlier one takes every level back and pushes a single new one; "x"
    // matches anywhere in the cell, so axe and xyz both show.
    grid->NarrowDown("x", 1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->FilterLevel(), 1);
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"axe", "xyz"}));
    // An empty text takes back every level, but the row hidden before any NarrowDown stays hidden.
    grid->NarrowDown("", 1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(grid->FilterLevel(), 0);
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"abc", "abd", "axe", "xyz"}));
    EXPECT_TRUE(grid->IsHiddenRow(5)) << "a row hidden by hand stays hidden";
}

TEST(GridFilter, TheDropDownListAndCheckListWriteTheColumnFilter)
{
    auto grid = FilterGrid({{"red", ""}, {"blue", ""}, {"red", ""}, {"dark green", ""}});
    grid->SetFilterDropDownAuto(true);
    int done = 0;
    // The handler counts how often the filter reports it is done, so the test can see that one
    // pick fires it once.
    grid->OnFilterDone = [&done](TObject*) { ++done; };

    ASSERT_TRUE(grid->ShowFilterDropDown(1));
    EXPECT_EQ(grid->FilterColumn(), 1);
    TDropList* list = grid->DropList();
    // The automatic list is "(All)" followed by the column's distinct values (blue, dark green and
    // red), so four entries for four rows.
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Items()->Strings(0), "(All)");
    EXPECT_EQ(list->Items()->Strings(2), "dark green") << "the shown name, not its condition";
    EXPECT_TRUE(list->Visible());
    // A pick from the list applies it, closes the drop-down (the filter column goes back to -1)
    // and fires the done handler.
    grid->FilterSelect(list, 3);  // red
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"red", "red"}));
    EXPECT_EQ(grid->FilterColumn(), -1);
    EXPECT_EQ(done, 1);

    grid->ShowFilterDropDown(1);
    // Picking "(All)" takes the column's filter away entirely instead of keeping a condition that
    // matches every row.
    grid->FilterSelect(list, 0);  // (All)
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"red", "blue", "red", "dark green"}));
    EXPECT_FALSE(grid->Filter()->HasFilter(1));

    grid->SetFilterDropDownCheck(true);
    ASSERT_TRUE(grid->ShowFilterDropDown(1));
    TDropCheckList* checks = grid->DropCheckList();
    // Only the boxes are set here; no rows change until FilterCheck runs.
    checks->SetChecked(1, true);  // blue
    checks->SetChecked(2, true);  // dark green
    // The checked entries are applied as one filter on the column: rows showing blue or dark green
    // stay.
    grid->FilterCheck(checks, -1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_EQ(Shown(*grid), (std::vector<std::string>{"blue", "dark green"}));
    EXPECT_EQ(grid->FilterColumn(), 1) << "the check list stays open";
    grid->HideFilterDropDown();
    // The grid has three columns, so column 7 opens nothing, and the check list closed by
    // HideFilterDropDown stays closed.
    EXPECT_FALSE(grid->ShowFilterDropDown(7)) << "a column outside the grid opens nothing";
    EXPECT_FALSE(checks->Visible());
}

}  // namespace
