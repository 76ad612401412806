// Row and column insertion, removal and moves of the big grid with hidden rows, merged cells and row flags, checked
// against a model of labelled rows and the grid's invariants after every step.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using zoz_checks::GridInvariantHolds;
using zoz_checks::RowsPicture;

namespace {

// Builds a grid of four columns in which column 1 of every row, row 0 included, reads "r" plus the
// row's index. A test can then tell from a label where a row went after inserts, removals, moves
// or hides.
std::unique_ptr<TZozIvorovOdor> LabelledGrid(int rows)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(4);
    grid->SetRowCount(rows);
    for (int r = 0; r < rows; ++r) grid->SetCells(1, r, "r" + std::to_string(r));
    return grid;
}

TEST(GridRows, InsertAboveHiddenRowsShiftsThemAndTheSelectionFlags)
{
    auto grid = LabelledGrid(10);
    // Hiding real row 6 shifts the display rows after it up by one.
    grid->HideRow(6);
    grid->SetRowSelect(7, true);  // display 7 = real 8
    // The flag follows r8 through every step. It is real 8 when set, real 10 after two rows go in
    // at 2, display 10 once all rows show, and 8 again after the same two rows are removed.
    grid->InsertRows(2, 2);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    // The hidden r6 moves down by the two inserted rows, from real 6 to real 8, and stays hidden.
    EXPECT_TRUE(grid->IsHiddenRow(8));
    EXPECT_EQ(grid->AllCells(1, 8), "r6");
    EXPECT_TRUE(grid->RowSelectFlag(9));
    EXPECT_FALSE(grid->RowSelectFlag(7));
    grid->UnHideRowsAll();
    EXPECT_EQ(grid->Cells(1, 8), "r6") << "comes back where it was among its neighbours";
    EXPECT_EQ(grid->Cells(1, 7), "r5");

    // Removing the two inserted rows undoes the shift for both the hidden row and the flag.
    grid->RemoveRows(2, 2);
    EXPECT_EQ(grid->Cells(1, 6), "r6");
    EXPECT_TRUE(grid->RowSelectFlag(8));
}

// Footer rows stay footer rows: the new row goes in above them with every row's flags, colours and cells where
// they were; without footer rows (a preview footer has none of its own) it goes below the last row.
TEST(GridRows, AddRowGoesInAboveTheFooterRows)
{
    using namespace named_cells;
    std::vector<TFooters> cases = FooterCases();
    cases.push_back({"a column preview", 0, 0, fsColumnPreview});
    for (const TFooters& f : cases) {
        SCOPED_TRACE(f.Name);
        auto grid = FooterGrid(f);
        grid->ShowModified()->SetEnabled(true);
        // With no footer rows this index equals RowCount, one past the last row, which is where
        // the new row lands.
        const int footer = grid->RowCount() - f.Rows;  // the first footer row
        // Marks the last body row and the very last row; without footers both are the same row.
        grid->SetRowModified(footer - 1, true);
        grid->SetRowModified(grid->RowCount() - 1, true);
        grid->SetColors(1, grid->RowCount() - 1, clRed);
        // With two footer rows, a block in column 0 spans both, so the test can see whether AddRow
        // moves the block along with its rows.
        if (f.Rows == 2) grid->MergeCells(0, footer, 1, 2);
        // A cursor row that AddRow must leave where it is.
        grid->SetRow(4);
        grid->AddRow();
        std::vector<std::string> body = DataLines();
        // The new row is expected blank, just after the data lines.
        body.push_back("|||");
        EXPECT_EQ(Lines(*grid), FooterGridLines(f, body));
        EXPECT_EQ(grid->Row(), 4) << "a program's new row moves no cursor";
        EXPECT_TRUE(grid->RowModified(footer - 1));
        EXPECT_FALSE(grid->RowModified(footer));
        // With footers the old last row is pushed down one and ends at RowCount - 1; without them
        // it stays at footer - 1 and the new row follows it. For example, 10 rows with 2 footers
        // give footer 8; after AddRow the new row is 8 and the old last row is 10.
        const int last = f.Rows > 0 ? grid->RowCount() - 1 : footer - 1;  // the row that was the last
        EXPECT_TRUE(grid->RowModified(last)) << "the mark stays with its row";
        EXPECT_EQ(grid->Colors(1, last), clRed);
        EXPECT_EQ(grid->LastKeyRow(), footer);
        // The block's base moves from footer to footer + 1, so its second row, footer + 2, reports
        // that base.
        if (f.Rows == 2) EXPECT_EQ(grid->BaseCell(0, footer + 2), (TPoint{0, footer + 1})) << "the merge went along";
        EXPECT_TRUE(GridInvariantHolds(*grid));
    }
}

TEST(GridRows, RemovingTheRowBeforeAHiddenRowLowersIt)
{
    auto grid = LabelledGrid(10);
    // Removing real row 4 above the hidden r5 makes r5 real row 4, still hidden; after unhiding it
    // shows at display 4 among nine rows.
    grid->HideRow(5);
    grid->RemoveRows(4, 1);
    EXPECT_TRUE(grid->IsHiddenRow(4));
    grid->UnHideRowsAll();
    EXPECT_EQ(grid->Cells(1, 4), "r5");
    EXPECT_EQ(grid->RowCount(), 9);
}

TEST(GridRows, RemovedRowsLeaveNothingBehindPastTheCount)
{
    auto grid = LabelledGrid(6);
    // Row 5 gets a cell property; after its removal and the grid growing back to six rows, row 5
    // must return with neither text nor properties.
    grid->GetCellProperties(2, 5)->SetBrushColor(clRed);
    grid->RemoveRows(4, 2);
    grid->SetRowCount(6);
    EXPECT_EQ(grid->Cells(1, 5), "");
    EXPECT_FALSE(grid->HasCellProperties(2, 5));
}

TEST(GridRows, MergedBlocksCutByAnInsertOrRemovalAreSplit)
{
    auto grid = LabelledGrid(10);
    grid->MergeCells(1, 2, 2, 3);  // rows 2..4
    // Inserting at 3 falls inside the block's rows 2 to 4, so the block is split rather than
    // stretched.
    grid->InsertRows(3, 1);
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_FALSE(grid->IsMergedCell(1, 2));
    grid->MergeCells(1, 6, 2, 2);  // rows 6..7
    grid->InsertRows(6, 1);        // above the block: it moves whole
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_TRUE(grid->IsBaseCell(1, 7));
    // CellSpan counts the rows beyond the base: a block of two rows gives 1.
    EXPECT_EQ(grid->CellSpan(1, 7).Y, 1);
    // The block now covers rows 7 and 8; removing 8 and 9 cuts through it, so it is split.
    grid->RemoveRows(8, 2);        // its last row and the one after
    ASSERT_TRUE(GridInvariantHolds(*grid));
    EXPECT_FALSE(grid->IsMergedCell(1, 7));
}

// Random inserts, removes, moves, hides and shows on a grid with merged blocks; the model is the list of row labels
// in real order with a hidden flag.
TEST(GridRows, RandomSequenceKeepsRowsInStepWithTheModel)
{
    auto grid = LabelledGrid(40);
    // A two-row block in column 2 at rows 10 and 11 and a one-cell one at row 20 stay in the grid
    // while rows move around them.
    grid->MergeCells(2, 10, 1, 2);
    grid->MergeCells(2, 20, 1, 1);
    struct TModelRow {
        std::string Label;
        bool Hidden;
    };
    std::vector<TModelRow> model;
    for (int r = 0; r < 40; ++r) model.push_back({"r" + std::to_string(r), false});
    // Maps a display index to a model index by counting rows not hidden, from real row 0; gives -1
    // when d is past the shown rows.
    auto displayed = [&](int d) {
        int seen = 0;
        for (int r = 0; r < static_cast<int>(model.size()); ++r)
            if (!model[r].Hidden && seen++ == d) return r;
        return -1;
    };
    // A fixed seed makes every run take the same 300 steps, so a failing step number can be
    // replayed.
    std::mt19937 rng(5);
    int next = 100;
    for (int step = 0; step < 300; ++step) {
        const int rows = grid->RowCount();
        const int op = static_cast<int>(rng() % 5);
        // d runs from 1 to rows - 1, so row 0 is never the target of an operation.
        const int d = 1 + static_cast<int>(rng() % (rows - 1));
        std::string what;
        // Below 15 shown rows every step inserts, which keeps the grid from shrinking too far.
        if (op == 0 || rows < 15) {
            what = "insert at " + std::to_string(d);
            grid->InsertRows(d, 1);
            grid->SetCells(1, d, "n" + std::to_string(next));
            // The model puts the new row before the real row that display row d showed, as
            // InsertRows does at display index d.
            model.insert(model.begin() + displayed(d), TModelRow{"n" + std::to_string(next++), false});
        } else if (op == 1) {
            what = "remove " + std::to_string(d);
            model.erase(model.begin() + displayed(d));
            grid->RemoveRows(d, 1);
        } else if (op == 2) {
            const int to = 1 + static_cast<int>(rng() % (rows - 1));
            what = "move " + std::to_string(d) + " to " + std::to_string(to);
            // The model is read before the erase because displayed(d) depends on it.
            const TModelRow moving = model[displayed(d)];
            model.erase(model.begin() + displayed(d));
            // After the erase one fewer row shows, so displayed(rows - 1) would give -1; a move to
            // the last display row therefore appends to the model instead.
            model.insert(model.begin() + (to == rows - 1 ? static_cast<int>(model.size()) : displayed(to)), moving);
            grid->MoveRow(d, to);
        } else if (op == 3 && rows > 20) {
            const int real = displayed(d);
            what = "hide " + std::to_string(real);
            model[real].Hidden = true;
            grid->HideRow(real);
        } else {
            std::vector<int> hidden;
            for (int r = 0; r < static_cast<int>(model.size()); ++r)
                if (model[r].Hidden) hidden.push_back(r);
            // With nothing hidden the step does nothing and skips the checks.
            if (hidden.empty()) continue;
            const int real = hidden[rng() % hidden.size()];
            what = "show " + std::to_string(real);
            model[real].Hidden = false;
            grid->UnHideRow(real);
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        ASSERT_TRUE(GridInvariantHolds(*grid));
        // TotalRowCount and AllGridCells count and read hidden rows too, so the whole model is
        // compared by real row.
        ASSERT_EQ(grid->TotalRowCount(), static_cast<int>(model.size()));
        for (int r = 0; r < static_cast<int>(model.size()); ++r) {
            ASSERT_EQ(grid->AllGridCells(1, r), model[r].Label) << "real row " << r << RowsPicture(*grid);
            ASSERT_EQ(grid->IsHiddenRow(r), model[r].Hidden) << "real row " << r;
        }
    }
}

TEST(GridColumns, InsertAndRemoveKeepHiddenColumnsAndHiddenRowsInStep)
{
    auto grid = LabelledGrid(6);
    grid->SetColCount(5);
    // Row 2 gets "c" plus the column index in each column, replacing its label in column 1.
    for (int c = 0; c < 5; ++c) grid->SetCells(c, 2, "c" + std::to_string(c));
    grid->HideColumn(3);
    grid->HideRow(2);
    // Two columns go in at 1, so the hidden column 3 becomes 5. ColCount then counts the six shown
    // columns out of seven.
    grid->InsertCols(1, 2);
    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_TRUE(grid->IsHiddenColumn(5));
    EXPECT_EQ(grid->AllCells(5, 2), "c3") << "the hidden row's cells moved with the columns";
    EXPECT_EQ(grid->AllCells(3, 2), "c1");
    // Removing columns 1 to 3 takes the two new columns and c1, so c2 lands at 1 and the hidden c3
    // at 2.
    grid->RemoveCols(1, 3);
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_TRUE(grid->IsHiddenColumn(2));
    EXPECT_EQ(grid->AllCells(1, 2), "c2");
    EXPECT_EQ(grid->AllCells(2, 2), "c3");
    grid->RemoveCols(1, 100);
    EXPECT_EQ(grid->TotalColCount(), 1) << "a count past the end is cut";
    EXPECT_EQ(grid->NumHiddenColumns(), 0);
}

TEST(GridRows, RemoveDuplicatesComparesCaseOnlyWithDoCase)
{
    const struct {
        const char* name;
        bool doCase;
        std::vector<std::string> left;
    } cases[] = {{"case ignored", false, {"a", "b"}}, {"case kept", true, {"a", "A", "b"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = LabelledGrid(5);
        const char* texts[] = {"h", "a", "A", "b", "a"};
        for (int r = 0; r < 5; ++r) grid->SetCells(1, r, texts[r]);
        // Of the rows read back from row 1, the first occurrence of each text stays. Without case,
        // "a", "A" and the last "a" count as one; with case, only the last "a" repeats the first.
        grid->RemoveDuplicates(1, c.doCase);
        std::vector<std::string> left;
        for (int r = 1; r < grid->RowCount(); ++r) left.push_back(grid->Cells(1, r));
        EXPECT_EQ(left, c.left);
    }
}

}  // namespace
