// Column statistics and the footer row's calculation of the big grid, hidden rows included.
#include "ZozIvorovOdorChecks.h"
#include "grid/view/FloatingFooter.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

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

}  // namespace
