// Column statistics and the footer row's calculation of the big grid, hidden rows included.
#include "NamedCells.h"
#include "ZozIvorovOdorChecks.h"
#include "grid/view/FloatingFooter.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace {

class TFooterGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::TZozIvorovOdor;
    using TZozIvorovOdor::CalcFooterColumns;
};

TEST(GridFooter, StatisticsSkipTextAndCountHiddenRows)
{
    TestHarness::EnsureApplication();
    TFooterGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(7);  // header, five data rows, footer
    const char* texts[] = {"", "text", "2", "7", "1", "4"};
    for (int r = 1; r <= 5; ++r) grid.SetCells(1, r, texts[r]);
    grid.HideRow(3);  // the 7 stays in every statistic
    const int footer = grid.RowCount() - 1;
    const struct {
        const char* name;
        TColumnCalcType kind;
        const char* result;
    } cases[] = {{"sum", acSUM, "14.00"},   {"minimum from the first number", acMIN, "1.00"},
                 {"maximum", acMAX, "7.00"}, {"average over all cells", acAVG, "2.80"},
                 {"count", acCOUNT, "5"},    {"distinct", acDISTINCT, "5.00"},
                 {"none", acNONE, "5.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.GetCellProperties(1, footer)->SetCalcType(c.kind);
        grid.CalcFooterColumns(-1);
        EXPECT_EQ(grid.Cells(1, footer), c.result) << zoz_checks::RowsPicture(grid);
    }
    EXPECT_NEAR(grid.ColumnStdDev(1, 1, 5), 2.2913, 1e-4);  // of 2, 7, 1 and 4
    grid.OnFooterCalc = [](TObject*, int, int ARow, std::string& v) { v = "rows to " + std::to_string(ARow); };
    grid.GetCellProperties(1, footer)->SetCalcType(acCUSTOM);
    grid.CalcFooterColumns(1);
    EXPECT_EQ(grid.Cells(1, footer), "rows to 6");
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Cells(1, footer), "rows to 6") << "no floating footer: the public calculation leaves it";
}

// The floating footer in its fixed-last-row style: the last row is the footer row, kept as a fixed footer, and
// the public calculation fills it only while the footer shows it.
TEST(FloatingFooter, ShowsTheLastRowAndCalculatesIt)
{
    TestHarness::EnsureApplication();
    TZozIvorovOdor grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(11);  // header, nine data rows, footer
    for (int r = 1; r <= 9; ++r) grid.SetCells(1, r, std::to_string(r));
    TFloatingFooter* footer = grid.FloatingFooter();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->ColumnCalc(1), acNONE);
    EXPECT_FALSE(grid.HasCellProperties(1, 10)) << "reading the kind creates nothing";

    footer->SetColumnCalc(1, acSUM);
    EXPECT_EQ(grid.Cells(1, 10), "") << "hidden footer: no calculation";
    footer->SetVisible(true);
    EXPECT_EQ(grid.FixedFooters(), 1);
    EXPECT_TRUE(grid.HideLastRow());
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Cells(1, 10), "45.00");
    footer->SetColumnCalc(2, acCOUNT);
    EXPECT_EQ(grid.Cells(2, 10), "9");

    // Hidden rows count by default; without them only the rows on display are counted.
    grid.HideRows(2, 4);
    grid.CalcFooter(-1);
    const int last = grid.RowCount() - 1;
    EXPECT_EQ(grid.Cells(1, last), "45.00") << zoz_checks::RowsPicture(grid);
    EXPECT_EQ(grid.Cells(2, last), "9");
    footer->SetCalculateHiddenRows(false);
    grid.CalcFooter(-1);
    // Regression: the sum ran over real rows 1..last-1, hidden ones in and the last shown ones out.
    EXPECT_EQ(grid.Cells(1, last), "36.00") << zoz_checks::RowsPicture(grid);
    EXPECT_EQ(grid.Cells(2, last), "6");
    EXPECT_TRUE(zoz_checks::GridInvariantHolds(grid));

    // Without the grid's handler a custom footer asks the footer's own.
    footer->OnCalcFooter = [](TObject*, int, int, std::string& v) { v = "custom"; };
    footer->SetColumnCalc(1, acCUSTOM);
    EXPECT_EQ(grid.Cells(1, last), "custom");

    footer->SetEnableCalculation(false);
    grid.SetCells(1, last, "kept");
    grid.CalcFooter(-1);
    EXPECT_EQ(grid.Cells(1, last), "kept");

    footer->SetFooterStyle(fsColumnPreview);
    EXPECT_FALSE(grid.HideLastRow()) << "the other styles show the last row among the cells";
    footer->SetFooterStyle(fsFixedLastRow);
    footer->SetVisible(false);
    EXPECT_EQ(grid.FixedFooters(), 0);
    EXPECT_FALSE(grid.HideLastRow());
}

// The footer row count the program set stays: a fixed-last-row footer counts its totals row among the footer rows
// while it shows (at least one), and hiding it or choosing another style gives the count back; a style set on a
// hidden footer changes nothing. A later sort leaves the footer rows at the bottom.
TEST(FloatingFooter, KeepsTheFooterRowCountTheProgramSet)
{
    using namespace named_cells;
    const TFooters two{"two fixed footer rows", 2, 2, std::nullopt};
    auto grid = FooterGrid(two);
    TFloatingFooter* footer = grid->FloatingFooter();
    const std::vector<std::string> untouched = FooterGridLines(two, DataLines());
    for (const TFooterStyle style : {fsColumnPreview, fsFixedLastRow, fsCustomPreview, fsCustomPaint}) {
        SCOPED_TRACE(style);
        footer->SetFooterStyle(style);
        EXPECT_EQ(grid->FixedFooters(), 2) << "style set on a hidden footer";
        footer->SetVisible(true);
        EXPECT_EQ(grid->FixedFooters(), 2) << "shown";
        EXPECT_EQ(grid->HideLastRow(), style == fsFixedLastRow);
        footer->SetVisible(false);
        EXPECT_EQ(grid->FixedFooters(), 2) << "hidden";
        EXPECT_EQ(Lines(*grid), untouched);
    }
    footer->SetVisible(true);
    footer->SetFooterStyle(fsFixedLastRow);
    EXPECT_EQ(grid->FixedFooters(), 2);
    footer->SetFooterStyle(fsColumnPreview);
    EXPECT_EQ(grid->FixedFooters(), 2) << "another style on a shown footer";

    // Without footer rows of its own the program gets its count back too.
    grid->SetFixedFooters(0);
    EXPECT_EQ(grid->FixedFooters(), 0);
    footer->SetFooterStyle(fsFixedLastRow);
    EXPECT_EQ(grid->FixedFooters(), 1) << "the totals row is a footer row";
    footer->SetFooterStyle(fsCustomPaint);
    EXPECT_EQ(grid->FixedFooters(), 0);
    footer->SetFooterStyle(fsFixedLastRow);
    grid->SetFixedFooters(2);
    EXPECT_EQ(grid->FixedFooters(), 2);

    // The totals count the data rows, not the footer row above them; sorted, the data rows change places among
    // themselves and the footer rows stay last.
    footer->SetColumnCalc(3, acCOUNT);
    EXPECT_EQ(grid->AllGridCells(3, grid->TotalRowCount() - 1), "5") << zoz_checks::RowsPicture(*grid);
    grid->SetAllGridCells(3, grid->TotalRowCount() - 1, "Total2.3");
    footer->SetColumnCalc(3, acNONE);
    grid->Sort(1, sdDescending);
    EXPECT_EQ(Lines(*grid),
              FooterGridLines(two, {Own("5", 4), Own("4", 4), "h " + Own("3", 4), Own("2", 4), Own("1", 4)}))
        << "sorted with the footer shown";
    footer->SetVisible(false);
    grid->Sort(1, sdAscending);
    EXPECT_EQ(Lines(*grid),
              FooterGridLines(two, {Own("1", 4), Own("2", 4), "h " + Own("3", 4), Own("4", 4), Own("5", 4)}))
        << "sorted with the footer hidden";
}

// A grid whose floating footer shows its last row with the sum of column 1: a header, the given data rows,
// the totals row.
std::unique_ptr<TZozIvorovOdor> TotalsGrid(const std::vector<std::string>& data)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(3);
    grid->SetRowCount(static_cast<int>(data.size()) + 2);
    for (size_t r = 0; r < data.size(); ++r) grid->SetCells(1, static_cast<int>(r) + 1, data[r]);
    grid->SetCells(2, grid->RowCount() - 1, "Total");
    grid->FloatingFooter()->SetVisible(true);
    grid->FloatingFooter()->SetColumnCalc(1, acSUM);
    grid->SetOptions(grid->Options() | goEditing);
    return grid;
}

// Column 1 of the data rows, then "|" and the totals row's two cells; fails when another row holds the totals.
::testing::AssertionResult TotalsShown(TZozIvorovOdor& grid, const std::string& expected)
{
    std::string shown;
    const int last = grid.RowCount() - 1;
    for (int r = 1; r < last; ++r) {
        shown += grid.Cells(1, r) + " ";
        if (grid.Cells(2, r) == "Total" || (grid.HasCellProperties(1, r) && grid.GetCellProperties(1, r)->CalcType() != acNONE))
            return ::testing::AssertionFailure() << "row " << r << " holds the totals" << zoz_checks::RowsPicture(grid);
    }
    shown += "| " + grid.Cells(1, last) + " " + grid.Cells(2, last);
    if (shown != expected)
        return ::testing::AssertionFailure() << "shown \"" << shown << "\"" << zoz_checks::RowsPicture(grid);
    if (auto ok = zoz_checks::GridInvariantHolds(grid); !ok) return ok;
    return ::testing::AssertionSuccess();
}

TEST(FloatingFooter, TotalsFollowEveryBulkChangeAndStayLast)
{
    auto grid = TotalsGrid({"1", "2", "3", "4"});
    grid->CalcFooter(-1);
    ASSERT_TRUE(TotalsShown(*grid, "1 2 3 4 | 10.00 Total"));

    grid->RemoveRows(1, 1);
    EXPECT_TRUE(TotalsShown(*grid, "2 3 4 | 9.00 Total")) << "remove";
    grid->InsertRows(1, 1);
    grid->SetCells(1, 1, "20");
    grid->InsertRows(grid->RowCount(), 1);
    EXPECT_TRUE(TotalsShown(*grid, "20 2 3 4  | 29.00 Total")) << "insert: new rows go above the totals";
    grid->ClearRows(2, 1);
    EXPECT_TRUE(TotalsShown(*grid, "20  3 4  | 27.00 Total")) << "clear";
    grid->SetRowCount(grid->RowCount() + 1);
    EXPECT_TRUE(TotalsShown(*grid, "20  3 4   | 27.00 Total")) << "append by the row count";
    grid->AddRow();
    EXPECT_TRUE(TotalsShown(*grid, "20  3 4    | 27.00 Total")) << "AddRow";
    grid->SetRowCount(5);
    EXPECT_TRUE(TotalsShown(*grid, "20  3 | 23.00 Total")) << "shrink";

    grid->TextFill(false, "2");
    EXPECT_TRUE(TotalsShown(*grid, "2 2 2 | 6.00 Total")) << "fill";

    Clipboard()->SetAsText("5\r\n6\r\n");
    grid->SetSelection(TGridRect{1, 1, 1, 1});
    grid->PasteSelectionFromClipboard();
    EXPECT_TRUE(TotalsShown(*grid, "5 6 2 | 13.00 Total")) << "paste";

    char dir[] = "/tmp/footer-test-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string csv = std::string(dir) + "/rows.csv";
    std::ofstream(csv) << "h,h\n,1\n,2\n,3\n,4\n,5\n";
    grid->LoadFromCSV(csv);
    EXPECT_TRUE(TotalsShown(*grid, "1 2 3 4 5 | 15.00 Total")) << "load";
    std::remove(csv.c_str());
    ::rmdir(dir);
}

// Loads and pastes report their cells as they go, and the footer is worked out once at the end.
TEST(FloatingFooter, ALoadOrAPasteCalculatesOnce)
{
    auto grid = TotalsGrid({"1", "2"});
    int calculations = 0;
    grid->FloatingFooter()->SetColumnCalc(1, acCUSTOM);
    grid->OnFooterCalc = [&calculations](TObject*, int, int, std::string& v) { v = std::to_string(++calculations); };
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"paste at the selection", [&] {
             Clipboard()->SetAsText("7\r\n8\r\n9\r\n");
             grid->SetSelection(TGridRect{1, 1, 1, 1});
             grid->PasteSelectionFromClipboard();
         }},
        {"paste at the save range", [&] {
             Clipboard()->SetAsText("x\ty\r\n");
             grid->PasteFromClipboard();
         }},
        {"smart paste", [&] {
             grid->Navigation()->SetAllowSmartClipboard(true);
             Clipboard()->SetAsText("3\r\n");
             grid->SetSelection(TGridRect{1, 1, 1, 2});
             grid->PasteSelectionFromClipboard();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calculations = 0;
        c.run();
        EXPECT_EQ(calculations, 1);
    }
}

// Three lines pasted from the last data row but one would end on the totals row: every kind of paste keeps the
// three lines on data rows and the totals on the last row.
TEST(FloatingFooter, APasteThatReachesTheTotalsRowKeepsItsLinesAndTheTotals)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&)> paste;
        const char* shown;
    } cases[] = {
        {"text paste",
         [](TZozIvorovOdor& g) {
             Clipboard()->SetAsText("7\r\n8\r\n9");
             g.SetSelection(TGridRect{1, 1, 1, 1});
             g.PasteSelectionFromClipboard();
         },
         "7 8 9 | 24.00 Total"},
        {"text paste without growing",
         [](TZozIvorovOdor& g) {
             g.Navigation()->SetAllowClipboardRowGrow(false);
             Clipboard()->SetAsText("7\r\n8\r\n9");
             g.SetSelection(TGridRect{1, 1, 1, 1});
             g.PasteSelectionFromClipboard();
         },
         "7 8 | 15.00 Total"},
        {"grid cells",
         [](TZozIvorovOdor& g) {
             TZozIvorovOdor source(nullptr);
             source.SetColCount(2);
             source.SetRowCount(3);
             source.SetFixedRows(0);
             for (int r = 0; r < 3; ++r) source.SetCells(1, r, std::to_string(7 + r));
             source.Navigation()->SetAllowFmtClipboard(true);
             source.SetSelection(TGridRect{1, 0, 1, 2});
             source.CopySelectionToClipboard();
             g.Navigation()->SetAllowFmtClipboard(true);
             g.SetSelection(TGridRect{1, 1, 1, 1});
             g.PasteSelectionFromClipboard();
         },
         "7 8 9 | 24.00 Total"},
        {"selection as text",
         [](TZozIvorovOdor& g) {
             g.SetSelection(TGridRect{1, 1, 1, 1});
             g.SetSelectionAsText("7\r\n8\r\n9");
             g.CalcFooter(-1);
         },
         "7 8 9 | 24.00 Total"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = TotalsGrid({"1", "2"});
        grid->CalcFooter(-1);
        ASSERT_TRUE(TotalsShown(*grid, "1 2 | 3.00 Total"));
        c.paste(*grid);
        EXPECT_TRUE(TotalsShown(*grid, c.shown));
    }
}

}  // namespace
