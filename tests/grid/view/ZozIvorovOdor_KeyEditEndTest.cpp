// A key that moves the current cell out of an open editor ends the edit first, as a click elsewhere does: the
// typed value goes into its own cell (or the editor stays there when the value is refused), and only then the
// cursor moves. No editor is left open and hidden to take the next keys' text into the cells they leave.
#include "grid/data/RtfText.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/SearchPanel.h"

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

constexpr int StartRow = 700;

struct TEditorCase {
    const char* Name;
    int Col;
    std::string Typed;
    // Whether the cell now holds what was typed.
    bool (*Holds)(const std::string& cell, const std::string& typed);
};

bool Same(const std::string& cell, const std::string& typed) { return cell == typed; }
// The calculator writes its display in the cell's format ("42.00").
bool Leads(const std::string& cell, const std::string& typed) { return cell.rfind(typed, 0) == 0; }
// The first character opens the editor and is typed once, not replayed twice.
bool RichHolds(const std::string& cell, const std::string& typed)
{
    return RtfPlainText(cell) == typed;
}

const TEditorCase Editors[] = {
    {"text edit", 5, "abc", Same},
    {"calculator drop-down", 6, "42", Leads},
    {"rich text", 9, "abc", RichHolds},
};

struct TKeyCase {
    const char* Name;
    uint16_t Key;
    TShiftState Shift;
};

const TKeyCase Keys[] = {
    {"Page Down", VK_NEXT, 0},    {"Page Up", VK_PRIOR, 0},       {"Ctrl+End", VK_END, ssCtrl},
    {"Ctrl+Home", VK_HOME, ssCtrl}, {"Home", VK_HOME, 0},           {"End", VK_END, 0},
    {"Up", VK_UP, 0},             {"Down", VK_DOWN, 0},           {"Left", VK_LEFT, 0},
    {"Right", VK_RIGHT, 0},       {"Tab", VK_TAB, 0},             {"Shift+Tab", VK_TAB, ssShift},
    {"Enter", VK_RETURN, 0},
};

class KeyEditEndTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->SetOptions(Grid->Options() | goTabs);
        // Every cell the arrows reach takes an editor by F2.
        Grid->Columns()->Items(2)->SetEditor(edNormal);
        Grid->Columns()->Items(3)->SetReadOnly(false);
        Grid->Columns()->Items(6)->SetEditor(edCalculatorDropDown);
        Grid->Columns()->Items(9)->SetEditor(edRichEdit);
        Grid->SetColWidths(9, 160);
        for (int r = 1; r < Grid->RowCount(); ++r) {
            Grid->SetCells(5, r, "u" + std::to_string(r));
            Grid->SetCells(6, r, std::to_string(r));
            Grid->SetCells(9, r, "{\\rtf1\\ansi Rich " + std::to_string(r) + "\\par}");
        }
    }
    std::vector<std::string> AllCells()
    {
        std::vector<std::string> cells;
        for (int r = 0; r < Grid->RowCount(); ++r)
            for (int c = 0; c < Grid->ColCount(); ++c) cells.push_back(Grid->Cells(c, r));
        return cells;
    }
    // The cells that differ, as "col,row: was -> is" lines.
    std::string Changed(const std::vector<std::string>& now, const std::vector<std::string>& was)
    {
        std::string changed;
        for (size_t i = 0; i < now.size() && i < was.size(); ++i)
            if (now[i] != was[i])
                changed += std::to_string(i % Grid->ColCount()) + "," + std::to_string(i / Grid->ColCount()) + ": " +
                           was[i] + " -> " + now[i] + "\n";
        return changed;
    }
    // Every cell back as `was` holds it, for the next case.
    void Restore(const std::vector<std::string>& was)
    {
        const std::vector<std::string> now = AllCells();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != was[i]) Grid->SetCells(static_cast<int>(i % Grid->ColCount()), static_cast<int>(i / Grid->ColCount()), was[i]);
    }
    // The control that edits now, when it shows over the current cell.
    bool EditorOverCurrentCell()
    {
        TWinControl* focused = FocusedControl();
        if (!Grid->EditorMode() && !Grid->EditMode()) return false;
        if (!focused || focused == Grid || !focused->Visible()) return false;
        const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
        const TRect at = focused->BoundsRect();
        return !cell.IsEmpty() && at.Left < cell.Right && cell.Left < at.Right && at.Top < cell.Bottom &&
               cell.Top < at.Bottom;
    }
    // An editor that is open shows, over the current cell.
    void ExpectNoHiddenEditor(const char* when)
    {
        SCOPED_TRACE(when);
        if (Grid->EditorMode() || Grid->EditMode()) EXPECT_TRUE(EditorOverCurrentCell()) << "an open editor shows";
        if (TInplaceEdit* edit = Grid->InplaceEditor();
            edit && !edit->Visible() && Grid->EditPhase() != TEditPhase::Special)
            EXPECT_FALSE(Grid->EditorMode()) << "the text edit is closed when hidden";
    }
    // Ends an open edit as a focus back to the grid does: a rich-text editor whose text took the keys (a page key moves
    // inside its lines) keeps what was typed, where Escape would put its text back.
    void EndEditByGrid()
    {
        Grid->SetFocus();
        ProcessEvents();
        Grid->HideInplaceEdit();
        ProcessEvents();
    }
    void CloseEditor()
    {
        if (Grid->EditorMode() || Grid->EditMode()) Press(VK_ESCAPE);
        Grid->HideInplaceEdit();
        Grid->SetFocus();
        ProcessEvents();
    }
};

TEST_F(KeyEditEndTest, AKeyThatMovesTheCellEndsTheEditInItsOwnCellFirst)
{
    const std::vector<std::string> before = AllCells();
    for (const bool bars : {false, true}) {
        SCOPED_TRACE(bars ? "with the search bar and a footer" : "plain");
        Grid->SearchFooter()->SetVisible(bars);
        Grid->FloatingFooter()->SetVisible(bars);
        ProcessEvents();
        const std::vector<std::string> shown = AllCells();
        for (const TEditorCase& e : Editors) {
            SCOPED_TRACE(e.Name);
            for (const TKeyCase& k : Keys) {
                SCOPED_TRACE(k.Name);
                Go(e.Col, StartRow);
                Grid->SetFocus();
                ProcessEvents();
                // One character at a time to the control that has the focus: the first one opens the editor.
                for (const char ch : e.Typed) Type(std::string(1, ch));
                ASSERT_TRUE(Grid->EditMode() || Grid->EditorMode()) << "typing opened the editor";
                Press(k.Key, k.Shift);
                ExpectNoHiddenEditor("after the key");
                for (const uint16_t arrow : {VK_DOWN, VK_RIGHT, VK_DOWN}) Press(arrow);
                ExpectNoHiddenEditor("after the arrows");
                EndEditByGrid();
                std::vector<std::string> now = AllCells();
                const size_t edited = static_cast<size_t>(StartRow * Grid->ColCount() + e.Col);
                EXPECT_TRUE(e.Holds(now[edited], e.Typed)) << "the typed value is in its own cell: " << now[edited];
                now[edited] = shown[edited];
                EXPECT_EQ(Changed(now, shown), "") << "no other cell changed";
                Press(VK_F2);
                EXPECT_TRUE(EditorOverCurrentCell()) << "F2 opens an editor on the current cell";
                CloseEditor();
                Restore(shown);
            }
        }
    }
    Grid->SearchFooter()->SetVisible(false);
    Grid->FloatingFooter()->SetVisible(false);
    EXPECT_EQ(AllCells(), before);
}


// A refused value keeps the user in the editor on its own cell whatever key tried to leave; the view stays with it.
TEST_F(KeyEditEndTest, ARefusedValueKeepsTheEditorOnItsCell)
{
    // The calculator takes no letters: its refused value is a number.
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
        valid = value != "bad" && value.rfind('9', 0) != 0;
    };
    const std::vector<std::string> before = AllCells();
    const struct {
        const char* name;
        int col;
        const char* typed;
    } editors[] = {{"text edit", 5, "bad"}, {"calculator drop-down", 6, "9"}};
    const TKeyCase leaving[] = {{"Page Down", VK_NEXT, 0}, {"Page Up", VK_PRIOR, 0}, {"Ctrl+End", VK_END, ssCtrl},
                                {"Down", VK_DOWN, 0},      {"Tab", VK_TAB, 0}};
    // The bars under the cells: a move that is refused takes the view nowhere to keep its row above them.
    for (const bool bars : {false, true}) {
        SCOPED_TRACE(bars ? "with the search bar and a footer" : "plain");
        Grid->SearchFooter()->SetVisible(bars);
        Grid->FloatingFooter()->SetVisible(bars);
        ProcessEvents();
        const std::vector<std::string> shown = AllCells();
        for (const auto& e : editors) {
            SCOPED_TRACE(e.name);
            for (const TKeyCase& k : leaving) {
                SCOPED_TRACE(k.Name);
                Go(e.col, StartRow);
                // The editor's row in the middle of the view, where any scroll shows.
                Grid->SetTopRow(StartRow - 5);
                Grid->SetFocus();
                ProcessEvents();
                const int top = Grid->TopRow();
                for (const char ch : std::string(e.typed)) Type(std::string(1, ch));
                Press(k.Key, k.Shift);
                ExpectAt(e.col, StartRow);
                EXPECT_EQ(Grid->TopRow(), top) << "the view stays with the editor";
                EXPECT_TRUE(EditorOverCurrentCell()) << "the editor stays open on its cell";
                CloseEditor();
                EXPECT_EQ(Changed(AllCells(), shown), "") << "Escape took the refused value back";
                Restore(shown);
            }
        }
    }
    Grid->SearchFooter()->SetVisible(false);
    Grid->FloatingFooter()->SetVisible(false);
    EXPECT_EQ(AllCells(), before);
}

}  // namespace
