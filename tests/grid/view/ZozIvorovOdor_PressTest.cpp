// What a left press does on the column grid, with real mouse events: node glyphs open and close their nodes,
// "CELL://" links move the current cell, ratings take the clicked value, fixed cells act as buttons, the fixed
// drop-down button pops its menu, a border drag reports the width it will give, a press edits at once with the
// caret where the click was, a press on a merged cell acts on its base cell, and every click fires OnClick once.
#include "grid/data/ZozIvorovOdorChecks.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDropDowns.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/LanguageScope.h"
#include "platform/ui/Menus.h"

#include <algorithm>
#include <memory>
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
    // Let go of elsewhere, the pressed fixed cell still clicks as a button; the grid was not clicked there.
    log.clear();
    MouseDown(Grid, mbLeft, p.X, p.Y);
    MouseUp(Grid, mbLeft, Centre(4, 8).X, Centre(4, 8).Y);
    ProcessEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"button 0,6"}));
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

// The track bar, memo and calculator drop-downs start as the text edit does: the caret at the clicked character.
TEST_F(GridPressTest, DirectEditOfADropDownPutsTheCaretAtTheClickedCharacter)
{
    Grid->MouseActions()->SetDirectEdit(true);
    Grid->MouseActions()->SetCaretPositioning(true);
    Grid->SetColWidths(1, 160);
    const struct {
        TEditorType kind;
        const char* text;
    } cases[] = {
        {edTrackbarDropDown, "7"},
        {edMemoDropDown, "abcdefghij"},
        {edCalculatorDropDown, "123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Grid->Columns()->Items(1)->SetEditor(c.kind);
        Grid->SetCells(1, 4, c.text);
        Grid->FocusCell(5, 1);
        const TRect r = Grid->CellRect(1, 4);
        const int y = (r.Top + r.Bottom) / 2;
        // Right of the text's first character: the caret lands past it, not at either end of a longer text.
        const int x = r.Left + 12;
        ClickAt(x, y);
        auto* editor = dynamic_cast<TVexCustomDropDown*>(FocusedControl());
        ASSERT_NE(editor, nullptr);
        const int under = static_cast<int>(
            editor->Perform(EM_CHARFROMPOS, 0, MakeLParam(x - editor->Left(), y - editor->Top())) & 0xFFFF);
        EXPECT_GT(under, 0);
        EXPECT_EQ(editor->SelStart(), under);
        EXPECT_EQ(editor->SelLength(), 0);
        if (c.kind == edMemoDropDown) Picture("direct_edit_memo_caret");
        Press(VK_ESCAPE);
        EXPECT_FALSE(Grid->EditorMode());
    }
    // Opened by a key, the memo's caret goes after its text, as the text edit's does.
    Grid->Columns()->Items(1)->SetEditor(edMemoDropDown);
    Grid->FocusCell(1, 4);
    Press(VK_F2);
    auto* memo = dynamic_cast<TGridMemoDropDown*>(FocusedControl());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->SelStart(), CodePointCount(Grid->Cells(1, 4)));
    EXPECT_EQ(memo->SelLength(), 0);
}

// A press anywhere on a merged cell acts on its base cell: it becomes current and a drag selects from it.
TEST_F(GridPressTest, PressOnAMergedCellActsOnItsBaseCell)
{
    Grid->MergeCells(5, 4, 2, 2);  // (5..6, 4..5)
    const TRect merged = Grid->CellRect(5, 4);
    const TPoint covered(merged.Right - 6, merged.Bottom - 4);  // in display cell (6, 5)
    for (const TGridOptions editing : {TGridOptions(goEditing), TGridOptions(0)}) {
        SCOPED_TRACE(editing ? "editable" : "selecting");
        Grid->SetOptions((Grid->Options() & ~goEditing) | editing | goRangeSelect);
        Grid->FocusCell(1, 1);
        ClickAt(covered.X, covered.Y);
        EXPECT_EQ(Grid->Col(), 5);
        EXPECT_EQ(Grid->Row(), 4);
        EXPECT_EQ(Grid->Selection().Left, 5);
        EXPECT_EQ(Grid->Selection().Top, 4);
    }
    // A drag from the covered part spans from the base cell.
    const TPoint to = Centre(8, 8);
    MouseMove(Grid, covered.X, covered.Y);
    MouseDown(Grid, mbLeft, covered.X, covered.Y);
    MouseMove(Grid, to.X, to.Y, ssLeft);
    MouseUp(Grid, mbLeft, to.X, to.Y);
    ProcessEvents();
    EXPECT_EQ(Grid->Selection(), (TGridRect{5, 4, 8, 8}));
    Picture("merged_cell_drag");
    EXPECT_TRUE(GridInvariantHolds(*Grid));

    // Edited at once, the merged cell's editor covers the whole cell, not its base part alone.
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->MouseActions()->SetDirectEdit(true);
    Grid->SetCells(5, 4, "merged text");
    ClickAt(covered.X, covered.Y);
    ASSERT_TRUE(Grid->EditorMode());
    auto* edit = dynamic_cast<TVexInplaceEdit*>(FocusedControl());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "merged text");
    EXPECT_EQ(edit->Left(), merged.Left);
    EXPECT_EQ(edit->Top(), merged.Top);
    EXPECT_GE(edit->Width(), merged.Width() - Grid->GridLineWidth());
    EXPECT_GE(edit->Height(), merged.Height() - Grid->GridLineWidth());
    Picture("merged_cell_editor");
    Press(VK_ESCAPE);
    Grid->MouseActions()->SetDirectEdit(false);

    // A mouse-down handler is told the point that was pressed.
    TPoint told(-1, -1);
    Grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { told = TPoint(x, y); };
    ClickAt(covered.X, covered.Y);
    EXPECT_EQ(told, covered);
}

// Right to left a merged cell's base cell is its rightmost part: a press on its leftmost part acts there too.
class GridPressRightToLeftTest : public GridPressTest {
protected:
    void SetUp() override
    {
        Language = std::make_unique<TLanguageScope>("ar_EG.UTF-8");
        GridPressTest::SetUp();
        Grid->SetBiDiMode(bdRightToLeft);
        ProcessEvents();
    }
    void TearDown() override
    {
        GridPressTest::TearDown();
        Language.reset();
    }
    std::unique_ptr<TLanguageScope> Language;
};

TEST_F(GridPressRightToLeftTest, PressOnAMergedCellActsOnItsBaseCell)
{
    Grid->SetOptions((Grid->Options() & ~goEditing) | goRangeSelect);
    Grid->MergeCells(5, 4, 2, 2);
    ProcessEvents();
    ASSERT_LE(Grid->CellRect(6, 6).Right, Grid->CellRect(5, 6).Left) << "columns run from the right";
    const TRect merged = Grid->CellRect(5, 4);
    const TPoint covered(merged.Left + 6, merged.Bottom - 4);  // in display cell (6, 5)
    ClickAt(covered.X, covered.Y);
    EXPECT_EQ(Grid->Col(), 5);
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->Selection().Left, 5);
}

// One click, one OnClick: on a cell, however the grid takes the press, and on a fixed cell; a header border
// dragged for sizing, or a header press let go of over the cells, is no click. A double click is one double click.
TEST_F(GridPressTest, EachClickFiresOnClickOnce)
{
    int clicks = 0, doubles = 0;
    Grid->OnClick = [&](TObject*) { ++clicks; };
    Grid->OnDblClick = [&](TObject*) { ++doubles; };
    const struct {
        const char* gesture;
        bool editing;
        TPoint from, to;  // cells
        int clicks;
    } cases[] = {
        {"a cell", true, {1, 3}, {1, 3}, 1},
        {"the current cell, which opens its editor", true, {1, 3}, {1, 3}, 1},
        {"a cell of a grid that selects", false, {5, 6}, {5, 6}, 1},
        {"a drag over cells", false, {5, 6}, {7, 9}, 1},
        {"a drag into the header", false, {5, 6}, {5, 0}, 1},
        {"a drag into the header of an editable grid", true, {5, 6}, {5, 0}, 1},
        {"a header cell", true, {5, 0}, {5, 0}, 1},
        {"a row header cell", false, {0, 7}, {0, 7}, 1},
        {"a header let go of over the cells", true, {5, 0}, {5, 6}, 0},
    };
    const TGridOptions options = Grid->Options();
    for (const auto& c : cases) {
        Grid->SetOptions(c.editing ? options : options & ~goEditing);
        const TPoint from = Centre(c.from.X, c.from.Y), to = Centre(c.to.X, c.to.Y);
        clicks = 0;
        MouseMove(Grid, from.X, from.Y);
        MouseDown(Grid, mbLeft, from.X, from.Y);
        MouseMove(Grid, to.X, to.Y, ssLeft);
        MouseUp(Grid, mbLeft, to.X, to.Y);
        ProcessEvents();
        EXPECT_EQ(clicks, c.clicks) << c.gesture;
        if (Grid->EditorMode()) Press(VK_ESCAPE);
    }
    Grid->SetOptions(options);

    // A header border dragged for sizing.
    clicks = 0;
    const TRect r = Grid->CellRect(3, 0);
    MouseMove(Grid, r.Right + 1, r.Top + 5);
    MouseDown(Grid, mbLeft, r.Right + 1, r.Top + 5);
    MouseMove(Grid, r.Right + 21, r.Top + 5, ssLeft);
    MouseUp(Grid, mbLeft, r.Right + 21, r.Top + 5);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(3), r.Width() + 20);
    EXPECT_EQ(clicks, 0);

    // A header check box that checks the whole column clicks as it is pressed, and only then.
    Grid->MouseActions()->SetCheckAllCheck(true);
    Grid->ControlLook()->SetCheckAlwaysActive(true);
    Grid->AddCheckBox(9, 0, false, false);
    ProcessEvents();
    const TRect h = Grid->CellRect(9, 0);
    // The middle of the box, as the hit test finds it.
    TRect found(h.Right, h.Bottom, -1, -1);
    for (int y = h.Top; y < h.Bottom; ++y)
        for (int x = h.Left; x < h.Right; ++x)
            if (Grid->IsInCheckBox(9, 0, x, y))
                found = TRect(std::min(found.Left, x), std::min(found.Top, y), std::max(found.Right, x),
                              std::max(found.Bottom, y));
    ASSERT_GE(found.Right, 0);
    const TPoint box((found.Left + found.Right) / 2, (found.Top + found.Bottom) / 2);
    clicks = 0;
    ClickAt(box.X, box.Y);
    bool checked = false;
    Grid->GetCheckBoxState(9, 0, checked);
    EXPECT_TRUE(checked);
    EXPECT_EQ(clicks, 1);

    const TPoint cell = Centre(2, 5);
    DoubleClick(Grid, cell.X, cell.Y);
    ProcessEvents();
    EXPECT_EQ(doubles, 1);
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

// Under a filter the header's box checks exactly the rows on view; the hidden ones keep their state.
TEST_F(GridPressTest, TheHeaderBoxUnderAFilterChecksTheShownRows)
{
    Grid->SetRowCount(21);
    Grid->MouseActions()->SetCheckAllCheck(true);
    Grid->ControlLook()->SetCheckAlwaysActive(true);
    for (int r = 0; r < 21; ++r) Grid->AddCheckBox(9, r, false, false);
    TFilterData* f = Grid->Filter()->Add();
    f->SetColumn(4);
    f->SetCondition("ReadOnly");  // the odd rows
    Grid->SetFilterActive(true);
    ASSERT_EQ(Grid->RowCount(), 11);
    ProcessEvents();
    const TRect h = Grid->CellRect(9, 0);
    TPoint box(-1, -1);
    for (int y = h.Top; y < h.Bottom && box.X < 0; ++y)
        for (int x = h.Left; x < h.Right && box.X < 0; ++x)
            if (Grid->IsInCheckBox(9, 0, x, y) && Grid->IsInCheckBox(9, 0, x + 2, y + 2)) box = TPoint(x + 1, y + 1);
    ASSERT_GE(box.X, 0);
    ClickAt(box.X, box.Y);
    std::string wrong;
    for (int r = 1; r < Grid->TotalRowCount(); ++r)
        if (Grid->IsChecked(9, r) != (r % 2 == 1)) wrong += " " + std::to_string(r);
    EXPECT_EQ(wrong, "") << "real rows with the wrong state";
    Grid->SetFilterActive(false);
    EXPECT_TRUE(Grid->IsChecked(9, 3));
    EXPECT_FALSE(Grid->IsChecked(9, 4));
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
