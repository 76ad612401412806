// What happens to an edited value on its way into the cell: the attached checker corrects and marks it, the undo
// history records it old value first, and a refused value reopens the editor with the invalid-entry tip.
#include "grid/base/SpellCheck.h"
#include "grid/base/UndoRedo.h"
#include "grid/view/BalloonWindow.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridCombo.h"

#include <vector>

namespace {

using namespace TestHarness;

class GridValidateTest : public ColumnGridForm {
protected:
    void TypeInto(int col, int row, const std::string& text)
    {
        ClickCell(col, row);
        TypeText(Grid, text.substr(0, 1));
        ProcessEvents();
        if (text.size() > 1) Type(text.substr(1));
    }
};

// Upper-cases what it corrects and marks an error with "!".
class TShoutingCheck : public TZozIvorovOdorCheck {
public:
    using TZozIvorovOdorCheck::TZozIvorovOdorCheck;
    std::string Correct(int, int, const std::string& s) override { return UpperCase(s); }
    std::string MarkError(int, int, const std::string& s) override { return s + "!"; }
};

TEST_F(GridValidateTest, CheckerCorrectsBeforeTheEventAndMarksAfterIt)
{
    auto* check = new TShoutingCheck(Form);
    check->SetAutoCorrect(true);
    check->SetAutoMarkError(true);
    Grid->SetCellChecker(check);
    std::vector<std::string> seen;
    Grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool&) { seen.push_back(v); };
    TypeInto(1, 4, "pump");
    Press(VK_RETURN);
    EXPECT_EQ(seen, std::vector<std::string>{"PUMP"});
    EXPECT_EQ(Grid->Cells(1, 4), "PUMP!");

    // A checker freed before the grid is let go of.
    delete check;
    EXPECT_EQ(Grid->CellChecker(), nullptr);
    TypeInto(1, 5, "valve");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 5), "valve");
}

TEST_F(GridValidateTest, AcceptedEditIsUndoneToTheOldText)
{
    auto* undo = new VAzaZezuZovaZovu(Form);
    Grid->SetUndoRedo(undo);
    TypeInto(1, 4, "pump");
    Press(VK_RETURN);
    ASSERT_EQ(Grid->Cells(1, 4), "pump");
    ASSERT_TRUE(undo->CanUndo());
    undo->Undo();
    EXPECT_EQ(Grid->Cells(1, 4), "Object 4");
    undo->Redo();
    EXPECT_EQ(Grid->Cells(1, 4), "pump");

    // A refused value records nothing.
    Grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& valid) { valid = false; };
    TypeInto(1, 6, "x");
    Press(VK_RETURN);
    EXPECT_EQ(undo->Level(), 1);
}

TEST_F(GridValidateTest, RefusedValueReopensTheEditorWithTheInvalidEntryTip)
{
    Grid->SetInvalidEntryTitle("Wrong value");
    Grid->SetInvalidEntryText("Use a number");
    Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& valid) {
        valid = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
    };
    TypeInto(9, 3, "ten");
    Press(VK_RETURN);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(TPoint(Grid->Col(), Grid->Row()), TPoint(9, 3));
    EXPECT_EQ(Grid->InvalidEntryShown(), "Wrong value\nUse a number");
    TBalloonWindow* balloon = nullptr;
    for (int i = 0; i < Grid->ComponentCount() && !balloon; ++i)
        balloon = dynamic_cast<TBalloonWindow*>(Grid->Components(i));
    ASSERT_NE(balloon, nullptr) << "a balloon with title and icon";
    EXPECT_EQ(balloon->Title(), "Wrong value");
    EXPECT_EQ(balloon->TipText(), "Use a number");
    EXPECT_EQ(balloon->Icon(), biWarning) << "the default InvalidEntryIcon";
    Picture("invalid_entry_tip");

    // Under the editor, at its left edge (away from the screen's edge); an edit combo's balloon points at its edit
    // field; the icon is the grid's.
    Press(VK_ESCAPE);
    TypeInto(1, 3, "ten");
    Press(VK_RETURN);
    const TPoint below = Grid->InplaceEditor()->ClientToScreen(TPoint(0, Grid->InplaceEditor()->Height()));
    EXPECT_EQ(balloon->Left(), below.X);
    EXPECT_GE(balloon->Top(), below.Y);
    Press(VK_ESCAPE);
    Grid->SetInvalidEntryIcon(ieError);
    Grid->Columns()->Items(5)->SetEditor(edComboEdit);
    TypeInto(5, 4, "ten");
    Press(VK_RETURN);
    ASSERT_TRUE(Grid->Combobox()->Visible());
    EXPECT_EQ(Grid->InvalidEntryShown(), "Wrong value\nUse a number");
    EXPECT_EQ(balloon->Icon(), biError);
    EXPECT_EQ(balloon->Left(), Grid->Combobox()->ClientToScreen(TPoint(2, 0)).X);
    Press(VK_ESCAPE);

    // Without texts there is no tip.
    Press(VK_ESCAPE);
    Grid->SetInvalidEntryTitle("");
    Grid->SetInvalidEntryText("");
    TypeInto(9, 5, "x");
    Press(VK_RETURN);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->InvalidEntryShown(), "");
}

}  // namespace

// The current cell moved by code while a drop-down is open: the drop-down's value is taken, and the focus it held
// goes back to the grid, not to no control at all.
TEST_F(GridValidateTest, MovingTheCellByCodeFromAnOpenComboLeavesTheFocusWithTheGrid)
{
    ClickCell(4, 3);
    PressKeyFocused(VK_F2);
    ProcessEvents();
    ASSERT_EQ(Grid->EditPhase(), TEditPhase::Special);
    ASSERT_TRUE(Grid->Combobox()->Focused());
    Grid->Combobox()->SetItemIndex(2);
    Grid->SetRow(6);
    ProcessEvents();
    EXPECT_EQ(Grid->Row(), 6);
    EXPECT_EQ(Grid->Cells(4, 3), "WriteOnly");
    EXPECT_NE(Grid->EditPhase(), TEditPhase::Special);
    EXPECT_EQ(FocusedControl(), Grid);
    // The keys work on at once.
    PressKeyFocused(VK_DOWN);
    EXPECT_EQ(Grid->Row(), 7);
}
