// What is a row's own stays with it while it is hidden: its selection, modified and disabled flags come back with
// it, and operations on the selection act on the rows the user chose, hidden or not.
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

// Rows r1 to r9 below one fixed row; column 2 says whether the filter keeps the row.
class RowFlagsTest : public ::testing::Test {
protected:
    void Build(bool persistent)
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TZozIvorovOdor>(nullptr);
        Grid->SetColCount(3);
        Grid->SetRowCount(10);
        for (int r = 1; r < 10; ++r) {
            Grid->SetCells(1, r, "r" + std::to_string(r));
            Grid->SetCells(2, r, r % 2 == 0 ? "drop" : "keep");
        }
        Grid->MouseActions()->SetDisjunctRowSelect(true);
        Grid->MouseActions()->SetRowSelectPersistent(persistent);
        Grid->ShowModified()->SetEnabled(true);
    }
    // Selects the rows showing these labels, by the shown row.
    void Select(std::initializer_list<int> labels)
    {
        for (const int label : labels) Grid->SetRowSelect(FlagOf(label), true);
    }
    int FlagOf(int label)
    {
        for (int d = 1; d < Grid->RowCount(); ++d)
            if (Grid->Cells(1, d) == "r" + std::to_string(label))
                return Grid->MouseActions()->RowSelectPersistent() ? Grid->RealRowIndex(d) : d;
        ADD_FAILURE() << "r" << label << " is not shown";
        return 0;
    }
    // "label:flags" of every shown row: s selected, m modified, d disabled.
    std::string Shown()
    {
        std::string s;
        for (int d = 1; d < Grid->RowCount(); ++d) {
            const int flag = Grid->MouseActions()->RowSelectPersistent() ? Grid->RealRowIndex(d) : d;
            s += Grid->Cells(1, d) + ":" + (Grid->RowSelect(flag) ? "s" : "") + (Grid->RowModified(d) ? "m" : "") +
                 (Grid->RowEnabled(d) ? "" : "d") + " ";
        }
        return s;
    }
    std::unique_ptr<TZozIvorovOdor> Grid;
};

const char* const AllRows = "r1: r2:s r3:m r4:d r5:sm r6:d r7: r8:s r9: ";

TEST_F(RowFlagsTest, FlagsStayWithTheirRowsWhileHiddenAndComeBack)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> hide, show;
        const char* shown;  // the rows on view while the others are hidden
    } ways[] = {
        {"a filter",
         [](TZozIvorovOdor& g) {
             TFilterData* f = g.Filter()->Add();
             f->SetColumn(2);
             f->SetCondition("keep");
             g.SetFilterActive(true);
         },
         [](TZozIvorovOdor& g) { g.SetFilterActive(false); }, "r1: r3:m r5:sm r7: r9: "},
        {"a contracted node",
         [](TZozIvorovOdor& g) {
             g.AddNode(1, 4);  // r1 to r4
             g.ContractNode(1);
         },
         [](TZozIvorovOdor& g) { g.ExpandNode(1); }, "r1: r5:sm r6:d r7: r8:s r9: "},
        {"HideRow",
         [](TZozIvorovOdor& g) {
             g.HideRow(2);
             g.HideRow(5);
             g.HideRow(6);
         },
         [](TZozIvorovOdor& g) { g.UnHideRowsAll(); }, "r1: r3:m r4:d r7: r8:s r9: "},
        {"HideRow, shown one by one from the bottom",
         [](TZozIvorovOdor& g) {
             g.HideRow(2);
             g.HideRow(5);
             g.HideRow(6);
         },
         [](TZozIvorovOdor& g) {
             g.UnHideRow(6);
             g.UnHideRow(5);
             g.UnHideRow(2);
         },
         "r1: r3:m r4:d r7: r8:s r9: "},
    };
    for (const bool persistent : {false, true}) {
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(w.name) + (persistent ? ", persistent selection" : ""));
            Build(persistent);
            Select({2, 5, 8});
            for (const int r : {3, 5}) Grid->SetRowModified(r, true);
            for (const int r : {4, 6}) Grid->SetRowEnabled(r, false);
            ASSERT_EQ(Shown(), AllRows);
            w.hide(*Grid);
            ASSERT_TRUE(GridInvariantHolds(*Grid));
            EXPECT_EQ(Shown(), w.shown) << RowsPicture(*Grid);
            w.show(*Grid);
            ASSERT_EQ(Grid->NumHiddenRows(), 0);
            EXPECT_EQ(Shown(), AllRows) << RowsPicture(*Grid);
            EXPECT_EQ(Grid->SelectedRowCount(), 3);
            std::set<int> selected;
            for (int i = 0; i < Grid->SelectedRowCount(); ++i) selected.insert(Grid->SelectedRow(i));
            EXPECT_EQ(selected, (std::set<int>{2, 5, 8}));
        }
    }
}

TEST_F(RowFlagsTest, SelectionOperationsAfterHidingActOnTheRowsTheUserChose)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent selection" : "selection by shown row");
        // The user selects the row showing r5 and hides row 2; removing the selection removes r5 only.
        Build(persistent);
        Select({5});
        Grid->HideRow(2);
        Grid->RemoveSelectedRows();
        Grid->UnHideRowsAll();
        ASSERT_TRUE(GridInvariantHolds(*Grid));
        EXPECT_EQ(Shown(), "r1: r2: r3: r4: r6: r7: r8: r9: ");

        // A hidden selected row is not removed; the selection is cleared afterwards, its too.
        Build(persistent);
        Select({2, 5, 8});
        Grid->HideRows(2, 3);
        Grid->RemoveSelectedRows();
        EXPECT_EQ(Shown(), "r1: r4: r6: r7: r9: ");
        Grid->UnHideRowsAll();
        EXPECT_EQ(Shown(), "r1: r2: r3: r4: r6: r7: r9: ");

        // Rows removed under hidden ones take their flags along; the hidden rows keep theirs.
        Build(persistent);
        Select({3, 6});
        Grid->SetRowModified(6, true);
        Grid->HideRow(3);
        Grid->RemoveRows(1, 1);  // r1
        Grid->InsertRows(2, 1);  // above r4, behind the hidden r3
        Grid->SetCells(1, 2, "new");
        Grid->UnHideRowsAll();
        EXPECT_EQ(Shown(), "r2: r3:s new: r4: r5: r6:sm r7: r8: r9: ");

        // Hiding the unselected rows under a filter leaves exactly the chosen shown rows.
        Build(persistent);
        Select({3, 5, 8});
        TFilterData* f = Grid->Filter()->Add();
        f->SetColumn(2);
        f->SetCondition("keep");
        Grid->SetFilterActive(true);
        Grid->HideUnSelectedRows();
        EXPECT_EQ(Shown(), "r3:s r5:s ");
        Grid->UnHideRowsAll();
        EXPECT_EQ(Shown(), "r1: r2: r3:s r4: r5:s r6: r7: r8:s r9: ");
    }
}

// The shown rows' labels, then the header and the fixed row count: "r1 r3 | h fixed 1".
std::string Rows(TZozIvorovOdor& g)
{
    std::string s;
    for (int d = g.FixedRows(); d < g.RowCount(); ++d) s += g.Cells(1, d) + " ";
    return s + "| " + g.Cells(1, 0) + " fixed " + std::to_string(g.FixedRows());
}

std::string Labels(const std::set<int>& labels)
{
    std::string s;
    for (const int l : labels) s += "r" + std::to_string(l) + " ";
    return s + "| h fixed 1";
}

TEST_F(RowFlagsTest, RowOperationsActOnExactlyTheChosenRowsAndKeepTheHeader)
{
    enum TMode { Range, Flags, PersistentFlags };
    const struct {
        const char* name;
        void (TZozIvorovOdor::*op)();
        bool removes, keepsSelected;
    } ops[] = {
        {"RemoveSelectedRows", &TZozIvorovOdor::RemoveSelectedRows, true, false},
        {"RemoveUnSelectedRows", &TZozIvorovOdor::RemoveUnSelectedRows, true, true},
        {"HideSelectedRows", &TZozIvorovOdor::HideSelectedRows, false, false},
        {"HideUnSelectedRows", &TZozIvorovOdor::HideUnSelectedRows, false, true},
    };
    const struct {
        const char* name;
        TMode mode;
        std::set<int> chosen;  // labels; a range is given bottom to top
    } selections[] = {
        {"range r5 up to r3", Range, {3, 4, 5}},
        {"range of one row", Range, {9}},
        {"flags", Flags, {3, 5, 8}},
        {"persistent flags", PersistentFlags, {3, 5, 8}},
        {"no flag", Flags, {}},
        {"no persistent flag", PersistentFlags, {}},
    };
    for (const auto& op : ops)
        for (const auto& sel : selections)
            for (const bool hidden : {false, true}) {
                SCOPED_TRACE(std::string(op.name) + ", " + sel.name + (hidden ? ", r2 hidden" : ""));
                Build(sel.mode == PersistentFlags);
                Grid->SetCells(1, 0, "h");
                Grid->MouseActions()->SetDisjunctRowSelect(sel.mode != Range);
                if (hidden) Grid->HideRow(2);
                if (sel.mode == Range) {
                    const int top = Grid->DisplRowIndex(*sel.chosen.begin());
                    const int bottom = Grid->DisplRowIndex(*sel.chosen.rbegin());
                    Grid->SetSelection(TGridRect{3, bottom, 1, top});
                } else {
                    for (const int l : sel.chosen) Grid->SetRowSelect(FlagOf(l), true);
                }
                for (int l = 1; l <= 9; ++l)
                    if (l != 2 || !hidden) {
                        const int d = Grid->DisplRowIndex(l);
                        EXPECT_EQ(Grid->RowSelect(sel.mode == PersistentFlags ? l : d), sel.chosen.count(l) > 0)
                            << "RowSelect of r" << l;
                    }

                (Grid.get()->*op.op)();
                ASSERT_TRUE(GridInvariantHolds(*Grid));
                std::set<int> shown, all;
                for (int l = 1; l <= 9; ++l) {
                    const bool chosen = sel.chosen.count(l) > 0;
                    if (chosen == op.keepsSelected && (l != 2 || !hidden)) shown.insert(l);
                    // A removal takes the chosen shown rows; hidden rows stay and come back.
                    if (!op.removes || chosen == op.keepsSelected || (l == 2 && hidden)) all.insert(l);
                }
                EXPECT_EQ(Rows(*Grid), Labels(shown)) << RowsPicture(*Grid);
                EXPECT_EQ(Grid->IsFixed(1, 0), true);
                Grid->UnHideRowsAll();
                EXPECT_EQ(Rows(*Grid), Labels(all)) << RowsPicture(*Grid);
                Grid->AddRow();
                EXPECT_EQ(Grid->FixedRows(), 1) << "a new row goes in below the header";
                EXPECT_EQ(Grid->Cells(1, 0), "h");
            }
}

TEST_F(RowFlagsTest, SelectRowsReachesEveryShownRowWhileRowsAreHidden)
{
    Build(true);
    Grid->HideRows(2, 3);
    Grid->SelectRows(1, Grid->RowCount() - 1);
    for (int d = 1; d < Grid->RowCount(); ++d) EXPECT_TRUE(Grid->RowSelect(Grid->RealRowIndex(d))) << "row " << d;
    EXPECT_EQ(Grid->RowSelectCount(), 7);
    EXPECT_EQ(Grid->SelectedRowCount(), 7);
    Grid->UnSelectRows(5, 3);  // r7 to r9, real rows past the shown count
    EXPECT_EQ(Shown(), "r1:s r4:s r5:s r6:s r7: r8: r9: ");
    EXPECT_EQ(Grid->RowSelectCount(), 4);
}

TEST_F(RowFlagsTest, SortMovesEveryMarkWithItsRow)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent selection" : "selection by shown row");
        Build(persistent);
        Grid->Navigation()->SetMoveRowOnSort(true);
        Select({2, 4, 9});
        Grid->SetRowModified(3, true);
        Grid->SetRowEnabled(4, false);
        Grid->HideRow(1);
        Grid->HideRow(6);
        Grid->Sort(1, sdDescending);
        EXPECT_EQ(Shown(), "r9:s r8: r7: r5: r4:sd r3:m r2:s ") << RowsPicture(*Grid);
        Grid->UnHideRowsAll();
        // The hidden rows come back at their real indexes: r1 above all, r6 at the seventh place.
        EXPECT_EQ(Shown(), "r1: r9:s r8: r7: r5: r6: r4:sd r3:m r2:s ") << RowsPicture(*Grid);
        std::set<std::string> selected;
        for (int i = 0; i < Grid->SelectedRowCount(); ++i) {
            const int flag = Grid->SelectedRow(i);
            selected.insert(Grid->Cells(1, persistent ? Grid->DisplRowIndex(flag) : flag));
        }
        EXPECT_EQ(selected, (std::set<std::string>{"r2", "r4", "r9"}));
    }
}

TEST_F(RowFlagsTest, RowCheckBoxesReadAndWriteTheSelectionByRealRow)
{
    for (const bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent selection" : "selection by shown row");
        Build(persistent);
        Grid->MouseActions()->SetHotmailRowSelect(true);
        Select({4});
        Grid->HideRows(2, 3);
        bool state = false;
        // Real row 4 shows at display row 2; hidden real row 3 has its own box.
        EXPECT_TRUE(Grid->GetCheckBoxState(0, 4, state) && state);
        EXPECT_TRUE(Grid->GetCellGraphic(0, 2)->CellBoolean());
        EXPECT_TRUE(Grid->SetCheckBoxState(0, 3, true));
        EXPECT_TRUE(Grid->GetCheckBoxState(0, 3, state) && state);
        EXPECT_FALSE(Grid->GetCellGraphic(0, 1)->CellBoolean()) << "r1 stays as it was";
        Grid->ChangeCheckBoxState(0, 1, true);
        Grid->UnHideRowsAll();
        EXPECT_EQ(Shown(), "r1:s r2: r3:s r4:s r5: r6: r7: r8: r9: ");
    }
}

// Assign copies the settings, not the state of a filter that is on: the copy switches its own filter on and off.
TEST(GridAssign, AGridWithAnActiveFilterCopiesToAGridWhoseFilterWorks)
{
    TestHarness::EnsureApplication();
    TZozIvorovOdor source(nullptr), copy(nullptr);
    source.SetColCount(2);
    source.SetRowCount(6);
    source.SetCells(1, 0, "Header");
    for (int r = 1; r < 6; ++r) source.SetCells(1, r, r % 2 ? "keep" + std::to_string(r) : "drop");
    TFilterData* f = source.Filter()->Add();
    f->SetColumn(1);
    f->SetCondition("keep*");
    source.SetFilterActive(true);
    ASSERT_EQ(source.RowCount(), 4);

    copy.Assign(&source);
    EXPECT_FALSE(copy.FilterActive()) << "the copy holds the shown rows, unfiltered";
    EXPECT_EQ(copy.RowCount(), 4);
    copy.SetCells(1, 3, "drop");
    copy.SetFilterActive(true);
    EXPECT_TRUE(copy.FilterActive());
    EXPECT_EQ(copy.RowCount(), 3) << "the copied filter applies";
    copy.SetFilterActive(false);
    EXPECT_EQ(copy.RowCount(), 4);
    EXPECT_EQ(copy.FixedRows(), 1);
    EXPECT_EQ(copy.Cells(1, 0), "Header") << "the header row stays the header";
    EXPECT_EQ(copy.Cells(1, 3), "drop");
}

}  // namespace
