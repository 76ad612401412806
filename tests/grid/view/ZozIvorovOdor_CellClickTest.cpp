// Clicks on cell objects with real mouse events: a radio button takes the check of its column, a cell button
// clicks when released on itself.
#include "grid/view/ColumnGridForm.h"

#include <algorithm>
#include <functional>
#include <string>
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

// Each clickable kind changes when a click lands on it, as its hit test finds it, and stays when a click lands in
// its cell beside it (check boxes and radio buttons with the precise check).
TEST_F(GridCellClickTest, EachClickableKindChangesThroughItsHitTestOnly)
{
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    Grid->SetColWidths(1, 120);
    TStringList items;
    items.Add("alpha");
    items.Add("beta");
    int buttonClicks = 0, radioClicks = 0;
    Grid->OnButtonClick = [&](TObject*, int, int) { ++buttonClicks; };
    Grid->OnRadioClick = [&](TObject*, int, int, int) { ++radioClicks; };
    // The middle of the points of the cell where the check-box hit test answers `on`.
    auto boxPoint = [&](int row, bool on) {
        const TRect r = Grid->CellRect(1, row);
        TRect found(r.Right, r.Bottom, -1, -1);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (Grid->IsInCheckBox(1, row, x, y) == on) {
                    found.Left = std::min(found.Left, x);
                    found.Top = std::min(found.Top, y);
                    found.Right = std::max(found.Right, x);
                    found.Bottom = std::max(found.Bottom, y);
                }
        if (!on) return TPoint(r.Right - 3, r.Bottom - 3);
        return found.Right < 0 ? TPoint(-1, -1) : TPoint((found.Left + found.Right) / 2, (found.Top + found.Bottom) / 2);
    };
    // The radio group's items lie side by side, each its text and a glyph's room wide.
    auto radioPoint = [&](int row, int item) {
        const TRect r = Grid->CellRect(1, row);
        Grid->Canvas()->Font()->Assign(Grid->Font());
        const auto style = Grid->ControlLook()->ControlStyle();
        const bool small = style == TControlLook::csClassic || style == TControlLook::csFlat;
        const int spacing = small ? Grid->ControlLook()->RadioSize() : 16;
        int x = r.Left;
        for (int i = 0; i < item; ++i) x += Grid->Canvas()->TextWidth(items.Strings(i)) + spacing;
        return TPoint(x + 5, (r.Top + r.Bottom) / 2);
    };
    auto buttonPoint = [&](int row, bool on) {
        const TRect b = Grid->GetButtonRect(1, row);
        return on ? TPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2) : TPoint(b.Right + 20, b.Top + 2);
    };
    const struct {
        const char* name;
        std::function<void(int row)> add;
        std::function<TPoint(int row, bool on)> point;
        std::function<std::string(int row)> state;
        const char *before, *after;
    } cases[] = {
        {"data check box", [&](int r) { Grid->AddCheckBox(1, r, true, true); }, boxPoint,
         [&](int r) { return Grid->Cells(1, r); }, "Y", "N"},
        {"check box", [&](int r) { Grid->AddCheckBox(1, r, false, false); }, boxPoint,
         [&](int r) { return std::string(Grid->IsChecked(1, r) ? "x" : "-"); }, "-", "x"},
        {"tri-state check box", [&](int r) { Grid->AddCheckBox(1, r, cbUnchecked); }, boxPoint,
         [&](int r) {
             TCheckBoxState st = cbUnchecked;
             Grid->GetCheckBoxState(1, r, st);
             return std::to_string(int(st));
         },
         "0", "2"},
        {"radio button", [&](int r) { Grid->AddRadioButton(1, r, false); }, boxPoint,
         [&](int r) { return std::string(Grid->IsRadioButtonChecked(1, r) ? "x" : "-"); }, "-", "x"},
        {"radio group", [&](int r) { Grid->AddRadio(1, r, 1, 0, &items); },
         [&](int r, bool on) { return radioPoint(r, on ? 1 : 2); },
         [&](int r) {
             int idx = -1;
             Grid->GetRadioIdx(1, r, idx);
             return std::to_string(idx) + "/" + std::to_string(radioClicks);
         },
         "0/0", "1/1"},
        {"button",
         [&](int r) {
             Grid->AddButton(1, r, 40, 14, "Go", haLeft, vaTop);
             Grid->Repaint();
             TestHarness::ProcessEvents();  // the painter places the button
         },
         buttonPoint, [&](int) { return std::to_string(buttonClicks); }, "0", "1"},
    };
    int row = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.add(row);
        const TPoint miss = c.point(row, false);
        TestHarness::Click(Grid, miss.X, miss.Y);
        TestHarness::ProcessEvents();
        EXPECT_EQ(c.state(row), c.before) << "beside it";
        const TPoint hit = c.point(row, true);  // after the first click scrolled the cell into view
        ASSERT_GE(hit.X, 0);
        TestHarness::Click(Grid, hit.X, hit.Y);
        TestHarness::ProcessEvents();
        EXPECT_EQ(c.state(row), c.after) << "on it";
        ++row;
    }
}

}  // namespace
