// Scrolling a grid whose cells end above a bar (the search footer, the floating footer's panel): what the window
// shows after each scroll is what it shows once it is uncovered, with no copy of the bar among the rows and no row
// over the bar, left to right and right to left; and the current row stays above the bar. The window system's own
// copy of the window is read, never a picture rendered apart. Pictures mark stale pixels in magenta.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "platform/ui/LanguageScope.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace TestHarness;

struct TBarCase {
    const char* Name;
    bool SearchFooter;  // else the floating footer's panel
    bool RightToLeft;
};

void PrintTo(const TBarCase& c, std::ostream* os) { *os << c.Name; }

class GridBarScrollTest : public ColumnGridForm, public testing::WithParamInterface<TBarCase> {
protected:
    void SetUp() override
    {
        if (GetParam().RightToLeft) Language = std::make_unique<TLanguageScope>("he_IL.UTF-8");
        ColumnGridForm::SetUp();
        if (GetParam().RightToLeft) Grid->SetBiDiMode(bdRightToLeft);
        if (GetParam().SearchFooter)
            Grid->SearchFooter()->SetVisible(true);
        else
            Grid->FloatingFooter()->SetVisible(true);
        Grid->SetFocus();
        MouseLeave();
        ProcessEvents();
    }
    void TearDown() override
    {
        ColumnGridForm::TearDown();
        Language.reset();
    }
    void ExpectClean(const std::string& step)
    {
        const std::string picture = OutputPath(std::string("bar_scroll_") + GetParam().Name + "_" + step + ".png");
        EXPECT_EQ(ChangedByExpose(Grid, picture), 0) << step << ": see " << picture;
        const TRect current = Grid->CellRect(Grid->Col(), Grid->Row());
        EXPECT_FALSE(current.IsEmpty()) << step << ": the current row is in view";
        EXPECT_LE(current.Bottom, Grid->ClientHeight() - Grid->BottomBarsHeight() + 2)
            << step << ": the current row " << Grid->Row() << " ends above the bar";
    }
    void WheelClicks(int clicks, int delta)
    {
        const TPoint p = Centre(1, Grid->TopRow() + 2);
        for (int i = 0; i < clicks; ++i) Wheel(Grid, p.X, p.Y, delta);
        MouseLeave();
    }
    std::unique_ptr<TLanguageScope> Language;
};

TEST_P(GridBarScrollTest, EveryScrollLeavesTheWindowAsAFreshPaintDrawsIt)
{
    ExpectClean("start");
    // Down from the last row above the bar: each step scrolls the cells and not the bar.
    int row = Grid->TopRow();
    while (Grid->CellRect(1, row + 1).Bottom <= Grid->ClientHeight() - Grid->BottomBarsHeight()) ++row;
    ClickCell(1, row);
    MouseLeave();
    for (int i = 0; i < 3; ++i) Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), row + 3);
    ExpectClean("down_under_the_bar");
    WheelClicks(3, -120);
    ExpectClean("wheel_down");
    WheelClicks(3, 120);
    ExpectClean("wheel_up");
    Press(VK_NEXT);
    ExpectClean("page_down");
    Press(VK_PRIOR);
    ExpectClean("page_up");

    // The floating footer keeps the last row for itself: the last current row is the one before it.
    const int lastRow = Grid->RowCount() - (GetParam().SearchFooter ? 1 : 2);
    Grid->FocusCell(1, lastRow - 3);
    ProcessEvents();
    for (int i = 0; i < 5; ++i) Press(VK_DOWN);
    EXPECT_EQ(Grid->Row(), lastRow);
    ExpectClean("down_past_last_row");
    WheelClicks(3, 120);
    EXPECT_LT(Grid->Row(), lastRow);
    ExpectClean("wheel_up_from_the_end");
    Press(VK_NEXT);
    ExpectClean("page_down_to_the_end");
    Press(VK_HOME, ssCtrl);
    EXPECT_EQ(Grid->Row(), Grid->FixedRows());
    ExpectClean("ctrl_home");
}

INSTANTIATE_TEST_SUITE_P(Bars, GridBarScrollTest,
                         testing::Values(TBarCase{"search_ltr", true, false}, TBarCase{"search_rtl", true, true},
                                         TBarCase{"footer_ltr", false, false}, TBarCase{"footer_rtl", false, true}),
                         [](const testing::TestParamInfo<TBarCase>& info) { return std::string(info.param.Name); });

}  // namespace
