// What a left press does on the column grid, with real mouse events: node glyphs open and close their nodes,
// "CELL://" links move the current cell, ratings take the clicked value, fixed cells act as buttons, the fixed
// drop-down button pops its menu, a border drag reports the width it will give, and a press edits at once with the
// caret where the click was.
#include "grid/data/ZozIvorovOdorChecks.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/ui/Menus.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;
using zoz_checks::GridInvariantHolds;

class GridPressTest : public ColumnGridForm {
protected:
    void ClickAt(int x, int y, TShiftState shift = 0)
    {
        Click(Grid, x, y, mbLeft, shift);
        ProcessEvents();
    }
    // A point of the node glyph of a display row, found with the grid's own hit test.
    int GlyphX(int row, bool on)
    {
        const TRect r = Grid->CellRect(0, row);
        for (int x = r.Left; x < r.Right; ++x)
            if (Grid->IsOnNodeGlyph(row, x) == on) return x;
        ADD_FAILURE() << "no " << (on ? "glyph" : "point beside the glyph") << " in row " << row;
        return r.Left;
    }
    std::vector<std::string> Log;
};

TEST_F(GridPressTest, NodeGlyphOpensAndClosesItsNodeWithTheEventsInOrder)
{
    Grid->AddNode(2, 4);  // rows 2..5
    Grid->OnBeforeContractNode = [&](TObject*, int r, int real, bool&) {
        Log.push_back("before contract " + std::to_string(r) + "/" + std::to_string(real));
    };
    Grid->OnContractNode = [&](TObject*, int r, int real) {
        Log.push_back("contract " + std::to_string(r) + "/" + std::to_string(real));
    };
    Grid->OnBeforeExpandNode = [&](TObject*, int r, int real, bool&) {
        Log.push_back("before expand " + std::to_string(r) + "/" + std::to_string(real));
    };
    Grid->OnExpandNode = [&](TObject*, int r, int real) {
        Log.push_back("expand " + std::to_string(r) + "/" + std::to_string(real));
    };
    const int rows = Grid->RowCount();
    const int y = Centre(0, 2).Y;

    // Beside the glyph nothing opens or closes.
    ClickAt(GlyphX(2, false), y);
    EXPECT_FALSE(Grid->GetNodeState(2));
    EXPECT_TRUE(Log.empty());

    ClickAt(GlyphX(2, true), y);
    EXPECT_TRUE(Grid->GetNodeState(2));
    EXPECT_EQ(Grid->RowCount(), rows - 3);
    EXPECT_EQ(Grid->Cells(1, 3), "Object 6");
    EXPECT_TRUE(GridInvariantHolds(*Grid));
    Picture("node_contracted");

    ClickAt(GlyphX(2, true), y);
    EXPECT_FALSE(Grid->GetNodeState(2));
    EXPECT_EQ(Grid->RowCount(), rows);
    EXPECT_EQ(Log,
              (std::vector<std::string>{"before contract 2/2", "contract 2/2", "before expand 2/2", "expand 2/2"}));

    // A handler that refuses keeps the node as it is, and the change is not reported.
    Log.clear();
    Grid->OnBeforeContractNode = [&](TObject*, int, int, bool& allow) { allow = false; };
    ClickAt(GlyphX(2, true), y);
    EXPECT_FALSE(Grid->GetNodeState(2));
    EXPECT_EQ(Grid->RowCount(), rows);
    EXPECT_TRUE(Log.empty());
    EXPECT_TRUE(GridInvariantHolds(*Grid));
}

TEST_F(GridPressTest, NodeClickMovesTheCursorOnlyWhenAsked)
{
    Grid->AddNode(4, 3);
    Grid->FocusCell(3, 8);
    const int y = Centre(0, 4).Y;
    ClickAt(GlyphX(4, true), y);
    EXPECT_EQ(Grid->Row(), 8);
    Grid->MouseActions()->SetMoveRowOnNodeClick(true);
    ClickAt(GlyphX(4, true), y);
    EXPECT_EQ(Grid->Row(), 4);
}

TEST_F(GridPressTest, CellLinkMovesTheCurrentCell)
{
    const struct {
        const char* link;
        int col, row;  // where the current cell ends; (2, 2) where it started
    } cases[] = {
        {"CELL://R5C3", 3, 5},     {"cell://r7c6", 6, 7}, {"CELL://R5", 2, 2},  // no column
        {"CELL://X5C3", 2, 2},                                                  // not a reference
        {"CELL://R99999C3", 2, 2},                                              // below the last row
        {"CELL://R5C10", 2, 2},                                                 // right of the last column
        {"CELL://R0C3", 2, 2},                                                  // a header
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        Grid->SetCells(9, 3, std::string("<a href=\"") + c.link + "\">go</a>");
        Grid->FocusCell(2, 2);
        const TRect r = Grid->CellRect(9, 3);
        ClickAt(r.Left + 6, (r.Top + r.Bottom) / 2);
        EXPECT_EQ(Grid->Col(), c.col);
        EXPECT_EQ(Grid->Row(), c.row);
    }
}

TEST_F(GridPressTest, RatingTakesTheHalfStarsUpToTheClick)
{
    Grid->AddRating(9, 4, 5, clYellow, clSilver);
    std::vector<double> asked;
    bool refuse = false;
    Grid->OnRatingChange = [&](TObject*, int, int, double& rate, bool& allow) {
        asked.push_back(rate);
        allow = !refuse;
    };
    const TRect r = Grid->CellRect(9, 4);
    const int y = (r.Top + r.Bottom) / 2;
    ClickAt(r.Left + 20, y);
    EXPECT_EQ(Grid->Floats(9, 4), 1.0);
    ClickAt(r.Left + 40, y);
    EXPECT_EQ(Grid->Floats(9, 4), 2.0);
    refuse = true;
    ClickAt(r.Left + 5, y);
    EXPECT_EQ(Grid->Floats(9, 4), 2.0);
    EXPECT_EQ(asked, (std::vector<double>{1.0, 2.0, 0.0}));
}

TEST_F(GridPressTest, FixedCellsAsButtonsClickOnReleaseAndClickTheGrid)
{
    Grid->SetFixedAsButtons(true);
    Grid->SetCtl3D(true);
    Grid->SetOptions(Grid->Options() | goFixedVertLine | goFixedHorzLine);
    std::vector<std::string> log;
    Grid->OnButtonClick = [&](TObject*, int c, int r) {
        log.push_back("button " + std::to_string(c) + "," + std::to_string(r));
    };
    Grid->OnClick = [&](TObject*) { log.push_back("click"); };
    const TPoint p = Centre(0, 6);
    MouseDown(Grid, mbLeft, p.X, p.Y);
    ProcessEvents();
    Picture("fixed_button_pushed");
    MouseUp(Grid, mbLeft, p.X, p.Y);
    ProcessEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"button 0,6", "click"}));
    // Let go of elsewhere, the pressed fixed cell still clicks.
    log.clear();
    MouseDown(Grid, mbLeft, p.X, p.Y);
    MouseUp(Grid, mbLeft, Centre(4, 8).X, Centre(4, 8).Y);
    ProcessEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"button 0,6", "click"}));
}

TEST_F(GridPressTest, CheckBoxAndRadioReportTheRelease)
{
    Grid->AddCheckBox(9, 3, false, false);
    auto* items = new TStringList();
    items->Add("A");
    items->Add("B");
    Grid->AddRadio(9, 5, 1, 0, items);
    std::vector<std::string> log;
    Grid->OnCheckBoxClick = [&](TObject*, int c, int r, bool s) { log.push_back("click " + std::to_string(s)); };
    Grid->OnCheckBoxMouseUp = [&](TObject*, int c, int r, bool s) {
        log.push_back("up " + std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(s));
    };
    Grid->OnRadioMouseUp = [&](TObject*, int c, int r, int i) {
        log.push_back("radio up " + std::to_string(c) + "," + std::to_string(r) + " " + std::to_string(i));
    };
    const TRect box = Grid->CellRect(9, 3);
    ClickAt(box.Left + 3 + Grid->ControlLook()->CheckSize() / 2, (box.Top + box.Bottom) / 2);
    const TRect radio = Grid->CellRect(9, 5);
    ClickAt(radio.Left + 5, (radio.Top + radio.Bottom) / 2);
    EXPECT_EQ(log, (std::vector<std::string>{"click 1", "up 9,3 1", "radio up 9,5 0"}));
    delete items;
}

TEST_F(GridPressTest, FixedDropDownButtonPopsTheMenuOrTheOneTheHandlerGives)
{
    Grid->SetHoverFixedCells(hfAll);
    Grid->ControlLook()->SetFixedDropDownButton(true);
    auto* menu = new TPopupMenu(Form);
    Grid->SetFixedDropDownMenu(menu);
    std::vector<int> asked;
    bool none = false;
    Grid->OnFixedDropDownClick = [&](TObject*, int c, int, TPopupMenu*& m, bool&) {
        asked.push_back(c);
        if (none) m = nullptr;
    };
    TDialogScript script;
    const TRect r = Grid->CellRect(5, 0);
    MouseMove(Grid, r.Right - 8, r.Top + 5);
    ClickAt(r.Right - 8, r.Top + 5);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Component, menu);
    EXPECT_EQ(menu->Tag(), 5);
    EXPECT_EQ(script.Requests()[0].Position, Grid->ClientToScreen(TPoint(r.Right - 16, r.Bottom)));
    // The handler takes the menu away: nothing pops up.
    none = true;
    ClickAt(r.Right - 8, r.Top + 5);
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(asked, (std::vector<int>{5, 5}));
    // A menu that goes is forgotten.
    delete menu;
    EXPECT_EQ(Grid->FixedDropDownMenu(), nullptr);
}

TEST_F(GridPressTest, ColumnSizingReportsTheWidthTheBorderEndsAt)
{
    Grid->SetHintShowSizing(true);
    std::vector<int> widths;
    Grid->OnColumnSizing = [&](TObject*, int c, int w) {
        EXPECT_EQ(c, 3);
        widths.push_back(w);
    };
    const TRect r = Grid->CellRect(3, 0);
    const int grab = r.Right + 1;  // just right of the border, in the next column's cell
    MouseMove(Grid, grab, r.Top + 5);
    MouseDown(Grid, mbLeft, grab, r.Top + 5);
    MouseMove(Grid, grab + 30, r.Top + 5, ssLeft);
    ProcessEvents();
    Picture("column_sizing_hint");
    MouseUp(Grid, mbLeft, grab + 30, r.Top + 5);
    ProcessEvents();
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths.back(), Grid->ColWidths(3));
    EXPECT_EQ(widths.back(), r.Width() + 30);

    // Let go of right of the grid, the drag sizes nothing.
    const int before = Grid->ColWidths(3);
    const TRect r2 = Grid->CellRect(3, 0);
    MouseMove(Grid, r2.Right + 1, r2.Top + 5);
    MouseDown(Grid, mbLeft, r2.Right + 1, r2.Top + 5);
    MouseMove(Grid, Grid->ClientWidth() + 20, r2.Top + 5, ssLeft);
    MouseUp(Grid, mbLeft, Grid->ClientWidth() + 20, r2.Top + 5);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(3), before);
    EXPECT_EQ(Grid->GridState(), gsNormal);
}

TEST_F(GridPressTest, DirectEditOpensTheEditorWithTheCaretAtTheClickedCharacter)
{
    Grid->MouseActions()->SetDirectEdit(true);
    Grid->MouseActions()->SetCaretPositioning(true);
    Grid->SetCells(1, 4, "abcdefghij");
    Grid->FocusCell(5, 1);
    const TRect r = Grid->CellRect(1, 4);
    const int y = (r.Top + r.Bottom) / 2;
    const int x = r.Left + 30;
    ClickAt(x, y);
    ASSERT_TRUE(Grid->EditorMode());
    auto* edit = dynamic_cast<TVexInplaceEdit*>(FocusedControl());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->Col(), 1);
    // The caret stands inside the text, at the character the edit finds under the click.
    const int under =
        static_cast<int>(edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(x - edit->Left(), y - edit->Top())) & 0xFFFF);
    EXPECT_GT(under, 0);
    EXPECT_LT(under, 10);
    EXPECT_EQ(edit->SelStart(), under);
    EXPECT_EQ(edit->SelLength(), 0);
    Picture("direct_edit_caret");
}

TEST_F(GridPressTest, RowBoxesSelectRowsAndTheHeaderBoxSelectsAll)
{
    Grid->MouseActions()->SetHotmailRowSelect(true);
    Grid->MouseActions()->SetCheckAllCheck(true);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    const int half = Grid->ControlLook()->CheckSize() / 2;
    auto clickBox = [&](int row) {
        const TRect r = Grid->CellRect(0, row);
        ClickAt((r.Left + r.Right) / 2, r.Top + 3 + half);
    };
    clickBox(3);
    EXPECT_TRUE(Grid->RowSelect(3));
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 3, 9, 3}));
    clickBox(5);
    EXPECT_TRUE(Grid->RowSelect(3));
    EXPECT_TRUE(Grid->RowSelect(5));
    clickBox(3);
    EXPECT_FALSE(Grid->RowSelect(3));
    EXPECT_EQ(Grid->RowSelectCount(), 1);
    Picture("row_boxes");

    clickBox(0);
    EXPECT_EQ(Grid->RowSelectCount(), Grid->RowCount() - 1);
    clickBox(0);
    EXPECT_EQ(Grid->RowSelectCount(), 0);
}

TEST_F(GridPressTest, RangeSelectAndEditSelectsByDragAndEditsOnASecondPress)
{
    Grid->SetOptions((Grid->Options() & ~goEditing) | goRangeSelect);
    Grid->MouseActions()->SetRangeSelectAndEdit(true);
    ClickCell(1, 3);
    EXPECT_FALSE(Grid->EditorMode());
    ClickCell(1, 3);
    EXPECT_TRUE(Grid->EditorMode());
    Press(VK_ESCAPE);

    const TPoint from = Centre(1, 5), to = Centre(3, 7);
    MouseMove(Grid, from.X, from.Y);
    MouseDown(Grid, mbLeft, from.X, from.Y);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 5, 3, 7}));
}

}  // namespace
