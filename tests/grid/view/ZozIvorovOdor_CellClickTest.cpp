// Clicks on cell objects with real mouse events: a radio button takes the check of its column, a cell button
// clicks when released on itself.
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

    // With the precise check a click beside the glyph, on the text, changes nothing.
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    const TRect r = Grid->CellRect(9, 3);
    TestHarness::Click(Grid, r.Right - 4, (r.Top + r.Bottom) / 2);
    TestHarness::ProcessEvents();
    EXPECT_EQ(Grid->GetRadioButtonColumnIndex(9), 4);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(GridCellClickTest, CellButtonShowsPushedWhileHeldAndClicksOnRelease)
{
    Grid->AddButton(9, 2, 40, 16, "Go", haLeft, vaTop);
    Grid->Repaint();
    TestHarness::ProcessEvents();  // the painter places the button
    std::vector<std::pair<int, int>> clicks;
    Grid->OnButtonClick = [&](TObject*, int c, int r) { clicks.emplace_back(c, r); };
    const TRect b = Grid->GetButtonRect(9, 2);
    ASSERT_FALSE(b.IsEmpty());

    TestHarness::MouseDown(Grid, mbLeft, b.Left + 5, b.Top + 5);
    TestHarness::ProcessEvents();
    EXPECT_TRUE(Grid->GetCellGraphic(9, 2)->CellBoolean());
    TestHarness::MouseUp(Grid, mbLeft, b.Left + 5, b.Top + 5);
    TestHarness::ProcessEvents();
    EXPECT_FALSE(Grid->GetCellGraphic(9, 2)->CellBoolean());
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{9, 2}}));

    // Released away from the button: it springs back without a click.
    TestHarness::MouseDown(Grid, mbLeft, b.Left + 5, b.Top + 5);
    TestHarness::MouseUp(Grid, mbLeft, b.Right + 30, b.Top + 5);
    TestHarness::ProcessEvents();
    EXPECT_FALSE(Grid->GetCellGraphic(9, 2)->CellBoolean());
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
