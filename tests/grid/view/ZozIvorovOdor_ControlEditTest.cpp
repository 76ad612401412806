// The editors the grid opens outside its cells' in-place editing: over a form control of a cell's mark-up, and over
// a fixed cell.
#include "grid/base/MarkupUtils.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridControlEditors.h"
#include "platform/ui/WindowShot.h"

#include <vector>

namespace {

using namespace TestHarness;

// Control-edit tests on the column grid form; ValueOf reads a control's VALUE from a cell's
// mark-up and fails the test when the id is not found there.
class ControlEditTest : public ColumnGridForm {
protected:
    std::string ValueOf(int col, int row, const std::string& id)
    {
        std::string value;
        EXPECT_TRUE(GetControlValue(Grid->Cells(col, row), id, value));
        return value;
    }
};

TEST_F(ControlEditTest, EditControlWritesTheTypedValueIntoTheMarkup)
{
    std::vector<std::string> done;
    // The event passes row before col; the record writes them as col,row to match the cell
    // coordinates used below.
    Grid->OnControlEditDone = [&](TObject*, int row, int col, const std::string& id, const std::string& type,
                                  const std::string& value) {
        done.push_back(std::to_string(col) + "," + std::to_string(row) + " " + id + " " + type + " " + value);
    };
    const std::string text = "<CONTROL TYPE=\"PASSWORD\" ID=\"pw\" WIDTH=\"60\" VALUE=\"old\" MAXLEN=\"6\"> key";
    Grid->SetCells(1, 2, text);
    const TRect r = Grid->CellRect(1, 2);
    // The control's rectangle: 60 pixels wide and 22 high, starting 2 pixels into the cell.
    const TRect ctrl(r.Left + 2, r.Top, r.Left + 62, r.Top + 22);
    Grid->StartControlEdit(text, "PASSWORD", "pw", "old", ctrl, 1, 1, 2);
    TControlEdit* edit = Grid->ControlEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Visible());
    EXPECT_TRUE(Grid->ControlEditing());
    // A PASSWORD control edits with '*' as its password character and its MAXLEN as the editor's
    // length limit.
    EXPECT_EQ(edit->PasswordChar(), '*');
    EXPECT_EQ(edit->MaxLength(), 6);
    // The editor sits inside the control's rectangle: one pixel in on the left, 8 down, 56 wide,
    // bottom shared; for a control at (12, 40, 72, 62) that is (13, 48, 69, 62).
    EXPECT_EQ(edit->BoundsRect(), TRect(ctrl.Left + 1, ctrl.Top + 8, ctrl.Left + 57, ctrl.Top + 22));
    EXPECT_EQ(FocusedControl(), edit);
    Picture("form_control_edit");
    // The caret after the three letters of "old" makes the typed text append, giving "oldab".
    edit->SetSelStart(3);
    Type("ab");
    // Return closes the editor, writes the value into the cell's mark-up and reports it once
    // through OnControlEditDone.
    Press(VK_RETURN);
    EXPECT_FALSE(edit->Visible());
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_EQ(ValueOf(1, 2, "pw"), "oldab") << "the typed text, not the stars";
    EXPECT_EQ(done, std::vector<std::string>{"1,2 pw PASSWORD oldab"});

    // A mask control edits with its PROP as the mask; an edit control has none.
    const std::string masked = "<CONTROL TYPE=\"MASK\" ID=\"m\" PROP=\"99\" VALUE=\"12\">";
    Grid->SetCells(1, 3, masked);
    // The edit pointer taken above serves this control too; a mask control clears the password
    // character.
    Grid->StartControlEdit(masked, "MASK", "m", "12", ctrl, 1, 1, 3);
    EXPECT_EQ(edit->EditMask(), "99");
    EXPECT_EQ(edit->PasswordChar(), 0);
    Grid->EndControlEdit();
    // An EDIT control without PROP gets an empty mask, so the previous control's mask does not
    // carry over.
    Grid->StartControlEdit("<CONTROL TYPE=\"EDIT\" ID=\"e\">", "EDIT", "e", "", ctrl, 1, 1, 4);
    EXPECT_EQ(edit->EditMask(), "");
    Grid->EndControlEdit();
}

TEST_F(ControlEditTest, ComboControlTakesItsListAndStyleFromTheApplication)
{
    std::vector<int> picked;
    // The application's list handler fills the items, turns typing off (a drop-down list style)
    // and sets five visible rows.
    Grid->OnControlComboList = [](TObject*, int, int, const std::string&, const std::string&, const std::string&,
                                  TStringList* values, bool& edit, int& dropCount) {
        values->Add("red");
        values->Add("green");
        edit = false;
        dropCount = 5;
    };
    Grid->OnControlComboSelect = [&](TObject*, int, int, int index, const std::string&, const std::string&) {
        picked.push_back(index);
    };
    const std::string text = "<CONTROL TYPE=\"COMBO\" ID=\"c\" VALUE=\"blue\">";
    Grid->SetCells(1, 5, text);
    const TRect r = Grid->CellRect(1, 5);
    Grid->StartControlEdit(text, "COMBO", "c", "blue", TRect(r.Left, r.Top, r.Left + 80, r.Bottom), 1, 1, 5);
    TControlCombo* combo = Grid->ControlCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Style(), csDropDownList);
    EXPECT_EQ(combo->ItemIndex(), -1) << "a value not in the list selects nothing";
    EXPECT_EQ(combo->DropDownCount(), 5);
    combo->SetItemIndex(1);
    // Calling ControlComboSelect directly raises OnControlComboSelect with the picked index 1.
    Grid->ControlComboSelect(combo);
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(ValueOf(1, 5, "c"), "blue") << "the cell changes only when the edit ends";
    // Ending the edit writes the selected item's text into the mark-up.
    Grid->EndControlEdit();
    EXPECT_EQ(ValueOf(1, 5, "c"), "green");
}

TEST_F(ControlEditTest, FixedCellEditorIsChosenByColumnAndValidatedWhenLeft)
{
    // Fixed columns get a combo list and fixed rows a plain edit; corner cell (0, 0) belongs to
    // both and takes the columns' editor.
    Grid->MouseActions()->SetFixedColsEditor(fceComboList);
    Grid->MouseActions()->SetFixedRowsEditor(fceEdit);
    Grid->SetFixedCols(1);
    Grid->StartFixedCellEdit(0, 0);
    ASSERT_NE(Grid->FixedCellCombo(), nullptr);
    EXPECT_TRUE(Grid->FixedCellCombo()->Visible()) << "column 0 takes the fixed columns' editor";
    EXPECT_EQ(Grid->FixedCellCombo()->Style(), csDropDownList);

    // The validator refuses only the value "bad".
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = value != "bad"; };
    Grid->StartFixedCellEdit(2, 0);
    TGridTransEdit* edit = Grid->FixedCellEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(Grid->FixedCellCombo()->Visible()) << "the open editor stopped first";
    EXPECT_TRUE(edit->Visible());
    const TRect cell = Grid->CellRect(2, 0);
    // The fixed-cell editor fills the cell less one pixel on every side.
    EXPECT_EQ(edit->BoundsRect(), TRect(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1));
    EXPECT_EQ(edit->Text(), Grid->Cells(2, 0));
    Picture("fixed_cell_edit");
    edit->SetText("bad");
    Press(VK_RETURN);
    EXPECT_TRUE(edit->Visible()) << "Return does not close it";
    // Moving the current cell to (4, 6) before StopEdit shows what a refused value does to it.
    Grid->SetCol(4);
    Grid->SetRow(6);
    // StopEdit returns false for the refused value and keeps the editor open with the cell
    // unchanged.
    EXPECT_FALSE(edit->StopEdit());
    EXPECT_TRUE(edit->Visible());
    EXPECT_NE(Grid->Cells(2, 0), "bad");
    // The current cell goes back to the refused cell's column; a fixed row is never current, so the row stays.
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 6);
    edit->SetText("Heading");
    // An accepted value closes the editor and is written into the header cell.
    EXPECT_TRUE(edit->StopEdit());
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(Grid->Cells(2, 0), "Heading");

    // With every cell refused by OnCanEditCell, StartFixedCellEdit opens nothing.
    Grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
    Grid->StartFixedCellEdit(3, 0);
    EXPECT_FALSE(edit->Visible());
}

// The same grid, with the mark-up hit test open to the tests so that they can click where a control is drawn.
class TProbeGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    // ControlPoint finds the rectangle of the control with the given id through FormControlAt and
    // returns a point 6 pixels right of and 10 below its top-left corner.
    TPoint ControlPoint(int col, int row, const std::string& id)
    {
        TRect rect;
        std::string found, type, value;
        EXPECT_TRUE(FormControlAt(col, row, Cells(col, row), -1, -1, id, rect, found, type, value)) << id;
        return TPoint(rect.Left + 6, rect.Top + 10);
    }
};

class ControlClickTest : public ControlEditTest {
protected:
    // The form builds its grid through MakeGrid, so Grid and Probe are the same object.
    TVexColumnGrid* MakeGrid(TComponent* owner) override { return Probe = new TProbeGrid(owner); }
    void ClickControl(int col, int row, const std::string& id)
    {
        const TPoint p = Probe->ControlPoint(col, row, id);
        TestHarness::Click(Grid, p.X, p.Y);
        ProcessEvents();
    }
    TProbeGrid* Probe = nullptr;
    std::vector<std::string> Clicks;
    void SetUp() override
    {
        ControlEditTest::SetUp();
        // Column 1 is widened to 260 pixels for the mark-up of several controls in one cell.
        Grid->SetColWidths(1, 260);
        // Each OnControlClick is recorded as col,row id type value, the value being the one before
        // the click changed it.
        Grid->OnControlClick = [this](TObject*, int row, int col, const std::string& id, const std::string& type,
                                      const std::string& value) {
            Clicks.push_back(std::to_string(col) + "," + std::to_string(row) + " " + id + " " + type + " " + value);
        };
    }
};

TEST_F(ControlClickTest, CheckAndRadioControlsToggleAndReportTheValueBefore)
{
    Grid->SetCells(1, 2, "<CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"16\" VALUE=\"TRUE\"> on");
    Grid->SetCells(1, 3,
                   "<CONTROL TYPE=\"RADIO\" ID=\"r1\" WIDTH=\"16\" VALUE=\"TRUE\"> a <CONTROL TYPE=\"RADIO\" ID=\"r2\" WIDTH=\"16\" VALUE=\"FALSE\"> b");
    // Each click flips the check box, and the record shows the value it had before: TRUE, then
    // FALSE.
    ClickControl(1, 2, "c");
    EXPECT_EQ(ValueOf(1, 2, "c"), "FALSE");
    ClickControl(1, 2, "c");
    EXPECT_EQ(ValueOf(1, 2, "c"), "TRUE");
    // Checking r2 unchecks r1 in the same cell.
    ClickControl(1, 3, "r2");
    EXPECT_EQ(ValueOf(1, 3, "r1"), "FALSE");
    EXPECT_EQ(ValueOf(1, 3, "r2"), "TRUE");
    EXPECT_EQ(Clicks, (std::vector<std::string>{"1,2 c CHECK TRUE", "1,2 c CHECK FALSE", "1,3 r2 RADIO FALSE"}));
    EXPECT_FALSE(Grid->EditorMode()) << "no in-place editor over the controls";
    EXPECT_FALSE(Grid->ControlEditing()) << "a toggle opens no editor";

    // Without goEditing a control is not changed.
    Grid->SetOptions(Grid->Options() & ~goEditing);
    ClickControl(1, 2, "c");
    EXPECT_EQ(ValueOf(1, 2, "c"), "TRUE");
    EXPECT_EQ(Clicks.size(), 3u);
}

TEST_F(ControlClickTest, EditControlsOpenOnAClickAndTabWalksTheCellsControls)
{
    const std::string text = "<CONTROL TYPE=\"EDIT\" ID=\"first\" WIDTH=\"70\" VALUE=\"one\"> "
                             "<CONTROL TYPE=\"CHECK\" ID=\"skip\" WIDTH=\"16\" VALUE=\"FALSE\"> "
                             "<CONTROL TYPE=\"EDIT\" ID=\"second\" WIDTH=\"70\" VALUE=\"two\">";
    Grid->SetCells(1, 5, text);
    // The click makes another cell current before the control in row 5 is clicked.
    ClickCell(6, 2);
    // The controls of a cell that is not the current one: Tab stays in that cell.
    ClickControl(1, 5, "first");
    TControlEdit* edit = Grid->ControlEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(FocusedControl(), edit);
    EXPECT_EQ(edit->Text(), "one");
    // The editor starts one pixel right of the control's left edge: ControlPoint's X less 6 is
    // that edge.
    EXPECT_EQ(edit->Left(), Probe->ControlPoint(1, 5, "first").X - 6 + 1);
    Picture("form_control_clicked");
    edit->SetSelStart(3);
    Type("!");
    // Tab stores "one!", passes the CHECK control and opens the second EDIT control in the same
    // cell.
    Press(VK_TAB);
    EXPECT_EQ(ValueOf(1, 5, "first"), "one!");
    ASSERT_TRUE(edit->Visible()) << "Tab passes the check box and opens the next edit control";
    EXPECT_EQ(edit->Text(), "two");
    EXPECT_EQ(edit->Left(), Probe->ControlPoint(1, 5, "second").X - 6 + 1);
    edit->SetSelStart(3);
    Type("?");
    Press(VK_TAB);
    EXPECT_EQ(ValueOf(1, 5, "second"), "two?");
    EXPECT_FALSE(edit->Visible()) << "after the last control the grid takes the focus";
    EXPECT_EQ(FocusedControl(), Grid);
    // Only the mouse click raised OnControlClick; opening a control by Tab reports nothing.
    EXPECT_EQ(Clicks, std::vector<std::string>{"1,5 first EDIT one"});

    // A cell that may not be edited keeps its control closed.
    Grid->OnCanEditCell = [](TObject*, int row, int, bool& can) { can = row != 5; };
    ClickControl(1, 5, "first");
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_FALSE(edit->Visible());
}

TEST_F(ControlClickTest, ClickBesideTheControlsSelectsTheCellAndEditsNothing)
{
    Grid->SetCells(1, 4, "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"40\" VALUE=\"x\">");
    std::vector<int> clicked;
    Grid->OnClickCell = [&](TObject*, int row, int) { clicked.push_back(row); };
    const TRect r = Grid->CellRect(1, 4);
    // The click lands 10 pixels from the cell's right edge, beyond the 40-pixel control.
    TestHarness::Click(Grid, r.Right - 10, r.Top + 5);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 4);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(clicked, std::vector<int>{4});
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_FALSE(Grid->EditorMode());

    // Enter on it opens its first edit control.
    Press(VK_RETURN);
    ASSERT_NE(Grid->ControlEdit(), nullptr);
    EXPECT_TRUE(Grid->ControlEditing());
    EXPECT_EQ(FocusedControl(), Grid->ControlEdit());
    // Escape closes the editor opened by Return.
    Press(VK_ESCAPE);
}

TEST_F(ControlClickTest, FixedCellsOpenTheirEditorOnTheClickTheOptionsName)
{
    // FixedRowsEditor chooses the editor, a plain edit; FixedRowsEdit below chooses which click
    // opens it.
    Grid->MouseActions()->SetFixedRowsEditor(fceEdit);
    const struct {
        const char* name;
        TGridFixedCellEdit mode;
        int how;  // 0 left click in the middle, 1 left click by the border, 2 right click, 3 double click
        bool opens;
    } cases[] = {{"left click", fceLeftClick, 0, true},
                 {"left click on a sizing border", fceLeftClick, 1, false},
                 {"right click wanted, left given", fceRightClick, 0, false},
                 {"right click", fceRightClick, 2, true},
                 {"double click", fceDblClick, 3, true},
                 {"single click for a double click", fceDblClick, 0, false},
                 {"never", fceNone, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->MouseActions()->SetFixedRowsEdit(c.mode);
        const TRect r = Grid->CellRect(5, 0);
        // Case 1 clicks 2 pixels left of the cell's right edge, on the column-sizing border; the
        // others click the centre.
        const int x = c.how == 1 ? r.Right - 2 : (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        if (c.how == 3)
            TestHarness::DoubleClick(Grid, x, y);
        else
            TestHarness::Click(Grid, x, y, c.how == 2 ? mbRight : mbLeft);
        ProcessEvents();
        TGridTransEdit* edit = Grid->FixedCellEdit();
        EXPECT_EQ(edit && edit->Visible(), c.opens);
        if (edit && edit->Visible()) {
            // The editor starts with the header cell's text, "Unit" for column 5 of this form.
            EXPECT_EQ(edit->Text(), "Unit");
            EXPECT_EQ(FocusedControl(), edit);
            // Each open editor is closed before the next case so that every case starts with none
            // shown.
            Grid->SetFocus();  // leaving it ends the edit
            ProcessEvents();
            EXPECT_FALSE(edit->Visible());
        }
    }
}

// A mark-up BUTTON held down by the mouse is drawn pressed while the mouse stays on it, and only that one: another
// button the held mouse passes over stays up. The release draws it up again.
TEST_F(ControlClickTest, AMarkupButtonShowsPressedWhileTheMouseHoldsIt)
{
    Grid->SetCells(1, 2, "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"90\" VALUE=\"Press\">");
    Grid->SetCells(1, 4, "<CONTROL TYPE=\"BUTTON\" ID=\"c\" WIDTH=\"90\" VALUE=\"Other\">");
    Grid->SetRowHeights(2, 32);
    Grid->SetRowHeights(4, 32);
    Grid->Repaint();
    ProcessEvents();
    TWindowShot shot;
    shot.ShotWindow = Grid;
    // cellPixels reads cell (1, row) from the latest shot row by row; differing counts the
    // positions where two such lists disagree.
    const auto cellPixels = [&](int row) {
        const TRect r = Grid->CellRect(1, row);
        std::vector<TColor> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(shot.Pixel(x, y));
        return pixels;
    };
    const auto differing = [](const std::vector<TColor>& a, const std::vector<TColor>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    };
    shot.Shot();
    // Both buttons are captured up, before any mouse action, as references for the later shots.
    const std::vector<TColor> up = cellPixels(2), otherUp = cellPixels(4);
    const TPoint press = Probe->ControlPoint(1, 2, "b"), other = Probe->ControlPoint(1, 4, "c");

    MouseDown(Grid, mbLeft, press.X, press.Y);
    ProcessEvents();
    shot.Shot();
    EXPECT_GT(differing(up, cellPixels(2)), 20) << "the held button is drawn pressed";
    Picture("markup_button_pressed");

    // The mouse moves onto button c with the left button still held.
    MouseMove(Grid, other.X, other.Y, ssLeft);
    ProcessEvents();
    shot.Shot();
    EXPECT_EQ(differing(otherUp, cellPixels(4)), 0) << "a button the held mouse passes over stays up";
    EXPECT_EQ(differing(up, cellPixels(2)), 0) << "the held button is up while the mouse is off it";

    MouseMove(Grid, press.X, press.Y, ssLeft);
    ProcessEvents();
    shot.Shot();
    EXPECT_GT(differing(up, cellPixels(2)), 20) << "back on it, it is pressed again";

    MouseUp(Grid, mbLeft, press.X, press.Y);
    ProcessEvents();
    shot.Shot();
    EXPECT_EQ(differing(up, cellPixels(2)), 0) << "the release draws it up";
    // Only one OnControlClick arrives, for button b; passing over c adds none.
    EXPECT_EQ(Clicks, (std::vector<std::string>{"1,2 b BUTTON Press"}));
}

}  // namespace
