// The editors the grid opens outside its cells' in-place editing: over a form control of a cell's mark-up, and over
// a fixed cell.
#include "grid/base/MarkupUtils.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridControlEditors.h"

#include <vector>

namespace {

using namespace TestHarness;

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
    Grid->OnControlEditDone = [&](TObject*, int row, int col, const std::string& id, const std::string& type,
                                  const std::string& value) {
        done.push_back(std::to_string(col) + "," + std::to_string(row) + " " + id + " " + type + " " + value);
    };
    const std::string text = "<CONTROL TYPE=\"PASSWORD\" ID=\"pw\" WIDTH=\"60\" VALUE=\"old\" MAXLEN=\"6\"> key";
    Grid->SetCells(1, 2, text);
    const TRect r = Grid->CellRect(1, 2);
    const TRect ctrl(r.Left + 2, r.Top, r.Left + 62, r.Top + 22);
    Grid->StartControlEdit(text, "PASSWORD", "pw", "old", ctrl, 1, 1, 2);
    TControlEdit* edit = Grid->ControlEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->Visible());
    EXPECT_TRUE(Grid->ControlEditing());
    EXPECT_EQ(edit->PasswordChar(), '*');
    EXPECT_EQ(edit->MaxLength(), 6);
    EXPECT_EQ(edit->BoundsRect(), TRect(ctrl.Left + 1, ctrl.Top + 8, ctrl.Left + 57, ctrl.Top + 22));
    EXPECT_EQ(FocusedControl(), edit);
    Picture("form_control_edit");
    edit->SetSelStart(3);
    Type("ab");
    Press(VK_RETURN);
    EXPECT_FALSE(edit->Visible());
    EXPECT_FALSE(Grid->ControlEditing());
    EXPECT_EQ(ValueOf(1, 2, "pw"), "oldab") << "the typed text, not the stars";
    EXPECT_EQ(done, std::vector<std::string>{"1,2 pw PASSWORD oldab"});

    // A mask control edits with its PROP as the mask; an edit control has none.
    const std::string masked = "<CONTROL TYPE=\"MASK\" ID=\"m\" PROP=\"99\" VALUE=\"12\">";
    Grid->SetCells(1, 3, masked);
    Grid->StartControlEdit(masked, "MASK", "m", "12", ctrl, 1, 1, 3);
    EXPECT_EQ(edit->EditMask(), "99");
    EXPECT_EQ(edit->PasswordChar(), 0);
    Grid->EndControlEdit();
    Grid->StartControlEdit("<CONTROL TYPE=\"EDIT\" ID=\"e\">", "EDIT", "e", "", ctrl, 1, 1, 4);
    EXPECT_EQ(edit->EditMask(), "");
    Grid->EndControlEdit();
}

TEST_F(ControlEditTest, ComboControlTakesItsListAndStyleFromTheApplication)
{
    std::vector<int> picked;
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
    Grid->ControlComboSelect(combo);
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(ValueOf(1, 5, "c"), "blue") << "the cell changes only when the edit ends";
    Grid->EndControlEdit();
    EXPECT_EQ(ValueOf(1, 5, "c"), "green");
}

TEST_F(ControlEditTest, FixedCellEditorIsChosenByColumnAndValidatedWhenLeft)
{
    Grid->MouseActions()->SetFixedColsEditor(fceComboList);
    Grid->MouseActions()->SetFixedRowsEditor(fceEdit);
    Grid->SetFixedCols(1);
    Grid->StartFixedCellEdit(0, 0);
    ASSERT_NE(Grid->FixedCellCombo(), nullptr);
    EXPECT_TRUE(Grid->FixedCellCombo()->Visible()) << "column 0 takes the fixed columns' editor";
    EXPECT_EQ(Grid->FixedCellCombo()->Style(), csDropDownList);

    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) { valid = value != "bad"; };
    Grid->StartFixedCellEdit(2, 0);
    TGridTransEdit* edit = Grid->FixedCellEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(Grid->FixedCellCombo()->Visible()) << "the open editor stopped first";
    EXPECT_TRUE(edit->Visible());
    const TRect cell = Grid->CellRect(2, 0);
    EXPECT_EQ(edit->BoundsRect(), TRect(cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1));
    EXPECT_EQ(edit->Text(), Grid->Cells(2, 0));
    Picture("fixed_cell_edit");
    edit->SetText("bad");
    Press(VK_RETURN);
    EXPECT_TRUE(edit->Visible()) << "Return does not close it";
    EXPECT_FALSE(edit->StopEdit());
    EXPECT_TRUE(edit->Visible());
    EXPECT_NE(Grid->Cells(2, 0), "bad");
    edit->SetText("Heading");
    EXPECT_TRUE(edit->StopEdit());
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(Grid->Cells(2, 0), "Heading");

    Grid->OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
    Grid->StartFixedCellEdit(3, 0);
    EXPECT_FALSE(edit->Visible());
}

}  // namespace
