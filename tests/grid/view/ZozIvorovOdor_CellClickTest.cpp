// Clicks on cell objects with real mouse events: a radio button takes the check of its column, a cell button
// clicks when released on itself, unless its cell takes no edits.
#include "grid/view/ColumnGridForm.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using TestHarness::PressKeyFocused;
using TestHarness::ProcessEvents;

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

// A button in a cell that takes no edits (column 3 is read-only) is drawn disabled and does not click, unless the
// grid draws no disabled buttons; pressed, it springs back all the same.
TEST_F(GridCellClickTest, ButtonOfACellThatTakesNoEditsDoesNotClick)
{
    Grid->AddButton(3, 2, 40, 16, "Off", haLeft, vaTop);
    Grid->AddButton(9, 2, 40, 16, "On", haLeft, vaTop);
    std::vector<std::pair<int, int>> clicks;
    Grid->OnButtonClick = [&](TObject*, int c, int r) { clicks.emplace_back(c, r); };
    const struct {
        int col;
        bool noDisabledLook;
        size_t clicks;
    } cases[] = {{3, false, 0}, {9, false, 1}, {3, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + (c.noDisabledLook ? " without the disabled look" : ""));
        Grid->ControlLook()->SetNoDisabledButtonLook(c.noDisabledLook);
        Grid->Repaint();
        ProcessEvents();  // the painter places the buttons
        if (c.col == 3 && !c.noDisabledLook) Picture("cell_button_disabled");
        clicks.clear();
        const TRect b = Grid->GetButtonRect(c.col, 2);
        ASSERT_FALSE(b.IsEmpty());
        TestHarness::MouseDown(Grid, mbLeft, b.Left + 5, b.Top + 5);
        TestHarness::MouseUp(Grid, mbLeft, b.Left + 5, b.Top + 5);
        ProcessEvents();
        EXPECT_EQ(clicks.size(), c.clicks);
        EXPECT_FALSE(Grid->GetCellGraphic(c.col, 2)->CellBoolean());
    }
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

// A click on the box of a check-box cell that shows only partly, at the grid's bottom edge or its right edge,
// toggles that cell's box and then brings the cell into view; no other cell changes.
TEST_F(GridCellClickTest, ACheckBoxInAPartlyShownCellTogglesWhereItWasClicked)
{
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    const struct {
        const char* name;
        bool rightEdge;  // the partly shown cell is the last column in view, else the last row
    } cases[] = {{"bottom edge", false}, {"right edge", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetTopRow(1);
        Grid->SetLeftCol(1);
        if (c.rightEdge) {
            for (int col = 1; col < 10; ++col) Grid->SetColWidths(col, 120);
            Grid->MoveColumn(2, Grid->LeftCol() + Grid->VisibleColCount() - 1);
        }
        ProcessEvents();
        // The partly shown cell is made to show all but its last few pixels, so that its box is in view.
        const int row = c.rightEdge ? 4 : Grid->TopRow() + Grid->VisibleRowCount() - 1;
        const int col = c.rightEdge ? Grid->LeftCol() + Grid->VisibleColCount() - 1 : 2;
        const TRect whole = Grid->CellRect(col, row);
        if (c.rightEdge)
            Grid->SetWidth(Grid->Width() + whole.Right - 30 - Grid->ClientWidth());
        else
            Grid->SetHeight(Grid->Height() + whole.Bottom - 5 - Grid->ClientHeight());
        ProcessEvents();
        ASSERT_EQ(Grid->Columns()->Items(col)->Editor(), edDataCheckBox);
        const TRect r = Grid->CellRect(col, row);
        ASSERT_TRUE(c.rightEdge ? r.Right > Grid->ClientWidth() : r.Bottom > Grid->ClientHeight())
            << "the cell shows only partly";
        // A point of the box inside the client area.
        TPoint box(-1, -1);
        for (int y = r.Top; y < std::min(r.Bottom, Grid->ClientHeight()) && box.X < 0; ++y)
            for (int x = r.Left; x < std::min(r.Right, Grid->ClientWidth()); ++x)
                if (Grid->IsInCheckBox(Grid->RealColIndex(col), row, x, y)) {
                    box = TPoint(x + 2, y + 2);
                    break;
                }
        ASSERT_GE(box.X, 0);
        ASSERT_TRUE(Grid->IsInCheckBox(Grid->RealColIndex(col), row, box.X, box.Y));
        const int realCol = Grid->RealColIndex(col);
        const std::string before = Grid->Cells(realCol, row), above = Grid->Cells(realCol, row - 1),
                          below = Grid->Cells(realCol, row + 1);
        std::vector<std::pair<int, int>> clicks;
        Grid->OnCheckBoxClick = [&](TObject*, int c2, int r2, bool) { clicks.emplace_back(c2, r2); };
        TestHarness::Click(Grid, box.X, box.Y);
        ProcessEvents();
        EXPECT_NE(Grid->Cells(realCol, row), before) << "the clicked box toggled";
        EXPECT_EQ(Grid->Cells(realCol, row - 1), above);
        EXPECT_EQ(Grid->Cells(realCol, row + 1), below);
        EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{realCol, row}}));
        EXPECT_EQ(Grid->Row(), row);
        EXPECT_EQ(Grid->Col(), col);
        const TRect now = Grid->CellRect(Grid->Col(), row);
        EXPECT_LE(c.rightEdge ? now.Right : now.Bottom, c.rightEdge ? Grid->ClientWidth() : Grid->ClientHeight())
            << "the cell came into view after the toggle";
        Grid->OnCheckBoxClick = nullptr;
    }
    Picture("check_box_partly_shown_clicked");
}

// A radio group's item is chosen by where the click lands in the cell, with columns hidden before it and the
// column moved: the choice and its report name the real column, as the Space key's do.
TEST_F(GridCellClickTest, RadioGroupClickUsesTheRealColumnWithHiddenAndMovedColumns)
{
    TStringList items;
    items.Add("alpha");
    items.Add("beta");
    items.Add("gamma");
    for (int col = 1; col < 10; ++col) Grid->SetColWidths(col, 60);
    Grid->HideColumn(1);
    Grid->MoveColumn(7, 3);
    const int real = Grid->RealColIndex(3);
    ASSERT_NE(real, 3);
    Grid->SetColWidths(3, 200);
    Grid->AddRadio(real, 3, 1, 0, &items);  // side by side, alpha chosen
    std::vector<std::tuple<int, int, int>> reports;
    Grid->OnRadioClick = [&](TObject*, int c, int r, int idx) { reports.emplace_back(c, r, idx); };
    const TRect r = Grid->CellRect(3, 3);
    Grid->Canvas()->Font()->Assign(Grid->Font());
    const auto style = Grid->ControlLook()->ControlStyle();
    const int spacing = style == TControlLook::csClassic || style == TControlLook::csFlat
                            ? Grid->ControlLook()->RadioSize()
                            : 16;
    const int second = r.Left + Grid->Canvas()->TextWidth("alpha") + spacing + 5;
    TestHarness::Click(Grid, second, (r.Top + r.Bottom) / 2);
    ProcessEvents();
    int idx = -1;
    Grid->GetRadioIdx(real, 3, idx);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(reports, (std::vector<std::tuple<int, int, int>>{{real, 3, 1}}));
    EXPECT_EQ(Grid->Col(), 3) << "the shown column of the cell became current";
    EXPECT_EQ(Grid->Row(), 3);
    // The keyboard reports the same column.
    PressKeyFocused(VK_SPACE);
    ProcessEvents();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_tuple(real, 3, 2));
    Picture("radio_group_hidden_and_moved_columns");
}

// The expand button is found where the painter drew it, out to its edge pixels: a press and release on it toggles
// the expanded state and reports it; one pixel outside does nothing.
TEST_F(GridCellClickTest, ExpandButtonClicksReachItsPaintedEdges)
{
    Grid->AddExpand(9, 2, 60);
    Grid->Repaint();
    ProcessEvents();  // the painter records where the button went
    const TRect cell = Grid->CellRect(9, 2);
    const TCellGraphic* g = Grid->GetCellGraphic(9, 2);
    ASSERT_TRUE(g);
    const int64_t offset = std::llround(g->CellValue());
    const TPoint painted(cell.Left + static_cast<int>(offset & 0xFFFF), cell.Top + static_cast<int>(offset >> 16));
    const TRect b = Grid->GetExpandButtonRect(9, 2);
    EXPECT_EQ(TPoint(b.Left, b.Top), painted) << "the mouse looks where the button was drawn";
    EXPECT_EQ(b.Width(), 13);
    EXPECT_EQ(b.Height(), 13);
    std::vector<bool> states;
    Grid->OnExpandClick = [&](TObject*, int, int, bool expanded) { states.push_back(expanded); };
    const struct {
        const char* name;
        TPoint at;
        bool clicks;
    } cases[] = {
        {"left edge", {b.Left, b.Top + 6}, true},          {"top edge", {b.Left + 6, b.Top}, true},
        {"right edge", {b.Right - 1, b.Top + 6}, true},    {"bottom edge", {b.Left + 6, b.Bottom - 1}, true},
        {"left of it", {b.Left - 1, b.Top + 6}, false},    {"below it", {b.Left + 6, b.Bottom}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = states.size();
        const bool expanded = Grid->GetExpandState(9, 2);
        const TRect now = Grid->GetExpandButtonRect(9, 2);
        const TPoint at(c.at.X - b.Left + now.Left, c.at.Y - b.Top + now.Top);
        TestHarness::Click(Grid, at.X, at.Y);
        ProcessEvents();
        EXPECT_EQ(states.size(), before + (c.clicks ? 1 : 0));
        EXPECT_EQ(Grid->GetExpandState(9, 2), c.clicks ? !expanded : expanded);
        if (c.clicks && !states.empty()) EXPECT_EQ(states.back(), !expanded);
    }
    Picture("expand_button_clicked");
}

}  // namespace

// A double click on a cell button or an expand button works the button and nothing else: no OnDblClickCell, no
// editor. On a check box the double click is the platform's alone; elsewhere the cell reports it.
TEST_F(GridCellClickTest, DoubleClicksOnCellButtonsAreNoDoubleClicksOfTheCell)
{
    Grid->AddButton(9, 2, 40, 16, "Go", haLeft, vaTop);
    Grid->AddExpand(9, 4, 60);
    Grid->SetCells(9, 6, "plain");
    Grid->Repaint();
    ProcessEvents();  // the painter places the buttons
    std::vector<std::pair<int, int>> doubles;
    Grid->OnDblClickCell = [&](TObject*, int r, int c) { doubles.emplace_back(c, r); };
    int buttonClicks = 0;
    Grid->OnButtonClick = [&](TObject*, int, int) { ++buttonClicks; };
    const TRect b = Grid->GetButtonRect(9, 2);
    const TRect e = Grid->GetExpandButtonRect(9, 4);
    ASSERT_FALSE(b.IsEmpty());
    ASSERT_FALSE(e.IsEmpty());
    const TRect box = Grid->CellRect(2, 3);  // the data check box of column 2, centred

    TestHarness::DoubleClick(Grid, b.Left + 5, b.Top + 5);
    ProcessEvents();
    EXPECT_GE(buttonClicks, 1) << "the button still clicks";
    EXPECT_FALSE(Grid->GetCellGraphic(9, 2)->CellBoolean()) << "and shows released";
    TestHarness::DoubleClick(Grid, e.Left + 4, e.Top + 4);
    ProcessEvents();
    EXPECT_FALSE(Grid->EditorMode()) << "a button's double click opens no editor";
    TestHarness::DoubleClick(Grid, (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    ProcessEvents();
    EXPECT_TRUE(doubles.empty()) << "no double click of a button or check box reaches the cell";

    const TPoint plain = Centre(9, 6);
    TestHarness::DoubleClick(Grid, plain.X, plain.Y);
    ProcessEvents();
    EXPECT_EQ(doubles, (std::vector<std::pair<int, int>>{{9, 6}}));
}

// With SelectOnRightClick a right click selects the cell as a left click would, but a check box under it is not
// worked; with OnRightClickCell assigned the cell is only focused.
TEST_F(GridCellClickTest, ARightClickSelectsWithoutWorkingTheCellsControl)
{
    Grid->MouseActions()->SetSelectOnRightClick(true);
    const TPoint box = Centre(2, 3);  // "Y": row 3 of the check box column
    ASSERT_EQ(Grid->Cells(2, 3), "Y");
    TestHarness::Click(Grid, box.X, box.Y, mbRight);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(2, 3), "Y") << "a right click does not toggle the box";
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(2, 3)) << "but the cell is current";

    std::vector<std::pair<int, int>> rightClicks;
    Grid->OnRightClickCell = [&](TObject*, int r, int c) { rightClicks.emplace_back(c, r); };
    const TPoint name = Centre(1, 5);
    TestHarness::Click(Grid, name.X, name.Y, mbRight);
    ProcessEvents();
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(1, 5));
    EXPECT_EQ(rightClicks, (std::vector<std::pair<int, int>>{{1, 5}}));
    EXPECT_FALSE(Grid->EditorMode()) << "focusing the cell opens no editor";
}

// A listener of the selection hears once of each click that moves it: the press moves the current cell, the
// release reports it; a drag reports as it goes and its release adds nothing.
TEST_F(GridCellClickTest, AClickThatMovesTheSelectionIsReportedOnce)
{
    std::vector<TGridRect> told;
    Grid->OnSelectionChanged = [&](TObject*, int l, int t, int r, int b) { told.push_back({l, t, r, b}); };
    Grid->MouseActions()->SetSelectOnRightClick(true);
    const struct {
        const char* name;
        int col, row;
        TMouseButton button;
        size_t notices;
    } cases[] = {
        {"a text cell", 1, 5, mbLeft, 1},
        {"the current cell again", 1, 5, mbLeft, 0},
        {"a check box, toggled by the press itself", 2, 8, mbLeft, 1},
        {"a right click that selects", 6, 14, mbRight, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        const TPoint p = Centre(c.col, c.row);
        TestHarness::MouseMove(Grid, p.X, p.Y);
        TestHarness::MouseDown(Grid, c.button, p.X, p.Y);
        ProcessEvents();
        TestHarness::MouseUp(Grid, c.button, p.X, p.Y);
        ProcessEvents();
        ASSERT_EQ(told.size(), c.notices);
        EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(c.col, c.row));
        if (c.notices) EXPECT_EQ(told.back(), Grid->Selection());
        if (Grid->EditorMode()) PressKeyFocused(VK_ESCAPE);
        ProcessEvents();
    }

    // A range dragged out: each step that changes it is told once, the release tells nothing new.
    Grid->SetOptions((Grid->Options() & ~goEditing) | goRangeSelect);
    told.clear();
    const TPoint from = Centre(5, 10), over = Centre(6, 11), to = Centre(7, 12);
    TestHarness::MouseDown(Grid, mbLeft, from.X, from.Y);
    TestHarness::MouseMove(Grid, over.X, over.Y, ssLeft);
    TestHarness::MouseMove(Grid, to.X, to.Y, ssLeft);
    TestHarness::MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Selection(), (TGridRect{5, 10, 7, 12}));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), Grid->Selection());
    for (size_t i = 1; i < told.size(); ++i) EXPECT_FALSE(told[i] == told[i - 1]) << "notice " << i << " repeats";
}
