// Column statistics and the footer row's calculation of the big grid, hidden rows included.
#include "ZozIvorovOdorChecks.h"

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

}  // namespace
