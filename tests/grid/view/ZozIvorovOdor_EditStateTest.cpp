// The editing state of the current cell, driven with real keys and clicks: editing switched on and off per cell as
// the current cell moves (and again on UpdateEditMode), the typed text shown in the cell while it is typed and
// taken back by Escape, the character set of edValidChars cells, a focus handed back by an editor's popup, and an
// open editor that stays over its own cell while columns resize and rows above it hide.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/VexInplaceEdit.h"
#include "grid/view/VexRichEdit.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class EditStateTest : public ColumnGridForm {
protected:
    bool Editing() const { return (Grid->Options() & goEditing) != 0; }
    TInplaceEdit* TextEdit() const { return Grid->InplaceEditor(); }
    bool TextEditShows() const { return TextEdit() && TextEdit()->Visible(); }
};

// Column 3 of the form's grid is read-only.
TEST_F(EditStateTest, EditingIsSwitchedOffOnACellThatMayNotBeChangedAndOnAgainOnTheNext)
{
    ClickCell(3, 4);
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Grid->EditDisable());
    Type("9");
    EXPECT_FALSE(TextEditShows());
    EXPECT_EQ(Grid->Cells(3, 4), "2004");

    // A check box cell switches editing on again; a text cell also forgets that the grid switched it off.
    Press(VK_LEFT);
    EXPECT_TRUE(Editing());
    ClickCell(1, 4);
    EXPECT_TRUE(Editing());
    EXPECT_FALSE(Grid->EditDisable());
    Type("z");
    ASSERT_TRUE(TextEditShows());
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 4), "z");
}

// The ways the application and the mouse options keep a cell from being edited, each undone on the next cell.
// With EditOnDblClickOnly a typed character still starts an edit: the keyboard switches editing on for it.
TEST_F(EditStateTest, EditorEventsAndMouseOptionsSwitchEditingPerCell)
{
    struct TCase {
        const char* Name;
        std::function<void()> Set, Undo;
        bool Editable, TypingEdits;
    };
    const std::vector<TCase> cases{
        {"the cell's editor event answers none, with DirectEdit",
         [this] {
             Grid->MouseActions()->SetDirectEdit(true);
             Grid->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
                 if (ACol == 5) e = edNone;
             };
         },
         [this] {
             Grid->OnGetEditorType = nullptr;
             Grid->MouseActions()->SetDirectEdit(false);
         },
         false, false},
        {"the application refuses the cell",
         [this] { Grid->OnCanEditCell = [](TObject*, int, int ACol, bool& can) { can = ACol != 5; }; },
         [this] { Grid->OnCanEditCell = nullptr; }, false, false},
        {"editing opens only on a double click",
         [this] { Grid->MouseActions()->SetEditOnDblClickOnly(true); },
         [this] { Grid->MouseActions()->SetEditOnDblClickOnly(false); }, false, true},
        {"nothing keeps the cell", [] {}, [] {}, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Set();
        ClickCell(5, 6);
        EXPECT_EQ(Editing(), c.Editable);
        Type("k");
        EXPECT_EQ(TextEditShows(), c.TypingEdits);
        if (TextEditShows()) Press(VK_ESCAPE);
        EXPECT_EQ(Grid->Cells(5, 6), "");
        c.Undo();
        ClickCell(1, 6);
        EXPECT_TRUE(Editing()) << "the next cell may be edited again";
    }
}

TEST_F(EditStateTest, UpdateEditModeAsksTheCurrentCellAgain)
{
    ClickCell(5, 7);
    ASSERT_TRUE(Editing());
    Grid->Columns()->Items(5)->SetReadOnly(true);
    Grid->UpdateEditMode();
    EXPECT_FALSE(Editing());
    Type("k");
    EXPECT_EQ(Grid->Cells(5, 7), "");

    Grid->Columns()->Items(5)->SetReadOnly(false);
    Grid->UpdateEditMode();
    EXPECT_TRUE(Editing());
    Type("k");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(5, 7), "k");
}

// A value refused on the way to a cell that may not be edited keeps the user in the edited cell, editing.
TEST_F(EditStateTest, RefusedValueOnTheWayToAReadOnlyCellKeepsTheEdit)
{
    Grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool& valid) { valid = v != "bad"; };
    ClickCell(1, 5);
    Type("b");
    Type("ad");
    ClickCell(3, 5);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(1, 5), "Object 5");
}

// The cell shows what is typed while it is typed; Escape gives it back its text from before the edit.
TEST_F(EditStateTest, TypedTextShowsInTheCellAndEscapePutsTheOldTextBack)
{
    std::vector<std::string> changes;
    Grid->OnEditChange = [&](TObject*, int, int, const std::string& text) { changes.push_back(text); };
    ClickCell(1, 8);
    Press(VK_F2);
    ASSERT_TRUE(TextEditShows());
    Press(VK_END);
    Type("XY");
    EXPECT_EQ(Grid->Cells(1, 8), "Object 8XY");
    EXPECT_EQ(changes, (std::vector<std::string>{"Object 8X", "Object 8XY"}));
    Picture("edit_written_through");

    Press(VK_ESCAPE);
    EXPECT_FALSE(TextEditShows());
    EXPECT_EQ(Grid->Cells(1, 8), "Object 8");
    Press(VK_DOWN);
    EXPECT_EQ(Grid->Cells(1, 8), "Object 8") << "no later validation brings the typed text back";

    // The same typing kept with Return.
    ClickCell(1, 8);
    Type("n");
    Type("ew");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 8), "new");
}

TEST_F(EditStateTest, ValidCharacterSetServesWhileValidCharsIsEmpty)
{
    Grid->Columns()->Items(5)->SetEditor(edValidChars);
    std::bitset<256> set;
    for (const char c : std::string("0123456789ABCDEF")) set.set(static_cast<unsigned char>(c));
    Grid->SetValidCharSet(set);
    struct TCase {
        const char* ValidChars;
        const char* Typed;
        const char* Kept;
    };
    for (const TCase& c : {TCase{"", "1Ag2F\xE2\x82\xAC", "1A2F"}, TCase{"xyz", "1xAy", "xy"}}) {
        SCOPED_TRACE(c.Typed);
        Grid->SetValidChars(c.ValidChars);
        ClickCell(5, 9);
        Press(VK_F2);
        Type(c.Typed);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(5, 9), c.Kept);
        Grid->SetCells(5, 9, "");
    }
}

// An editor's popup that hands the focus back itself: the grid takes that one focus gain as it comes (the rich edit
// is not ended by it), and the next one as its own.
TEST_F(EditStateTest, FocusHandedBackByAPopupIsTakenOnceAsItComes)
{
    Grid->Columns()->Items(9)->SetEditor(edRichEdit);
    ClickCell(9, 3);
    Press(VK_F2);
    ASSERT_TRUE(Grid->EditMode());
    TVexRichEdit* rich = Grid->InplaceRichEdit();
    ASSERT_TRUE(rich->Visible());
    Type("x");

    Grid->SetInvokedFocusChange(true);
    Grid->SetFocus();
    ProcessEvents();
    EXPECT_TRUE(rich->Visible());
    EXPECT_TRUE(Grid->EditMode());
    EXPECT_FALSE(Grid->InvokedFocusChange()) << "taken once";

    rich->SetFocus();
    ProcessEvents();
    Grid->SetFocus();
    ProcessEvents();
    EXPECT_FALSE(rich->Visible()) << "the next focus gain ends the edit";
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_NE(Grid->Cells(9, 3).find('x'), std::string::npos) << "written back";
}

// A special editor keeps its place over its cell while the column before it and its own column change width.
TEST_F(EditStateTest, SpecialEditorFollowsItsCellWhenColumnsResize)
{
    struct TCase {
        TEditorType Kind;
        const char* Name;
    };
    for (const TCase& c : {TCase{edSpinEdit, "spin"}, TCase{edEditBtn, "edit button"}, TCase{edComboEdit, "combo"},
                           TCase{edDateEdit, "date"}, TCase{edButton, "button"}}) {
        SCOPED_TRACE(c.Name);
        Grid->Columns()->Items(6)->SetEditor(c.Kind);
        ClickCell(6, 4);
        Press(VK_F2);
        ASSERT_TRUE(Grid->EditMode());
        TWinControl* editor = FocusedControl();
        ASSERT_NE(editor, Grid);
        while (editor->Parent() != Grid) editor = editor->Parent();
        const TRect cell = Grid->CellRect(6, 4);
        const TRect before = editor->BoundsRect();
        Grid->SetColWidths(5, Grid->ColWidths(5) + 30);
        Grid->SetColWidths(6, Grid->ColWidths(6) + 20);
        ProcessEvents();
        const TRect moved = Grid->CellRect(6, 4);
        ASSERT_EQ(moved.Left, cell.Left + 30);
        const TRect after = editor->BoundsRect();
        EXPECT_EQ(after.Left - moved.Left, before.Left - cell.Left);
        EXPECT_EQ(after.Top - moved.Top, before.Top - cell.Top);
        EXPECT_EQ(after.Right - moved.Right, before.Right - cell.Right);
        if (c.Kind == edSpinEdit) Picture("spin_after_column_resize");
        Press(VK_ESCAPE);
        Grid->HideInplaceEdit();
        Grid->SetColWidths(5, Grid->ColWidths(5) - 30);
        Grid->SetColWidths(6, Grid->ColWidths(6) - 20);
    }
}

// Rows above an open editor hide or show: what was typed goes into the edited row, never into the row that takes
// its place on the screen.
TEST_F(EditStateTest, RowsHiddenAboveAnOpenEditorLeaveItsValueInItsOwnRow)
{
    Grid->Columns()->Items(6)->SetEditor(edSpinEdit);
    Grid->SetCells(6, 10, "12");
    Grid->SetCells(6, 12, "40");
    ClickCell(6, 10);
    Press(VK_F2);
    Press(VK_PRIOR);
    Grid->HideRows(2, 3);
    ProcessEvents();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->Cells(6, Grid->DisplRowIndex(10)), "13");
    EXPECT_EQ(Grid->Cells(6, Grid->DisplRowIndex(12)), "40");

    // The text edit, and rows shown again.
    ClickCell(1, Grid->DisplRowIndex(12));
    Type("t");
    Type("yped");
    Grid->UnHideRows(2, 3);
    ProcessEvents();
    EXPECT_EQ(Grid->Cells(1, 12), "typed");
    EXPECT_EQ(Grid->Cells(1, 14), "Object 14");
}

// The same for columns hidden or shown left of an open editor.
TEST_F(EditStateTest, ColumnsHiddenLeftOfAnOpenEditorLeaveItsValueInItsOwnColumn)
{
    Grid->Columns()->Items(6)->SetEditor(edSpinEdit);
    Grid->Columns()->Items(7)->SetEditor(edSpinEdit);
    Grid->SetCells(6, 10, "12");
    Grid->SetCells(7, 10, "40");
    ClickCell(6, 10);
    Press(VK_F2);
    Press(VK_PRIOR);
    Grid->HideColumns(5, 5);
    ProcessEvents();
    EXPECT_FALSE(Grid->EditMode());
    EXPECT_EQ(Grid->AllCells(6, 10), "13");
    EXPECT_EQ(Grid->AllCells(7, 10), "40");

    ClickCell(Grid->DisplColIndex(7), 10);
    Press(VK_F2);
    Press(VK_PRIOR);
    Grid->UnHideColumns(5, 5);
    ProcessEvents();
    EXPECT_EQ(Grid->AllCells(7, 10), "41");
    EXPECT_EQ(Grid->AllCells(6, 10), "13");
}

}  // namespace
