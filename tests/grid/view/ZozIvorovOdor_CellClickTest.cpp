// Clicks on cell objects with real mouse events: a radio button takes the check of its column.
#include "grid/view/ColumnGridForm.h"

#include <utility>
#include <vector>

namespace {

class GridCellClickTest : public ColumnGridForm {
protected:
    // A point on the glyph of a radio button drawn before the text at the cell's top left.
    void ClickGlyph(int col, int row)
    {
        const TRect r = Grid->CellRect(col, row);
        const int half = Grid->ControlLook()->RadioSize() / 2;
        TestHarness::Click(Grid, r.Left + 3 + half, r.Top + 3 + half);
        TestHarness::ProcessEvents();
    }
};

TEST_F(GridCellClickTest, RadioButtonTakesTheColumnsCheckAndReportsTheClick)
{
    for (int r = 1; r <= 5; ++r) Grid->AddRadioButton(9, r, r == 2);
    std::vector<std::pair<int, int>> clicks;
    Grid->OnRadioButtonClick = [&](TObject*, int c, int r) { clicks.emplace_back(c, r); };

    ClickGlyph(9, 4);
    EXPECT_EQ(Grid->GetRadioButtonColumnIndex(9), 4);
    EXPECT_FALSE(Grid->IsRadioButtonChecked(9, 2));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{9, 4}}));

    // Beside the glyph, on the text, nothing changes.
    const TRect r = Grid->CellRect(9, 3);
    TestHarness::Click(Grid, r.Right - 4, (r.Top + r.Bottom) / 2);
    TestHarness::ProcessEvents();
    EXPECT_EQ(Grid->GetRadioButtonColumnIndex(9), 4);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
