// The text edit with a text of several lines, with real keys: Up and Down move between the lines and leave only
// from the first and the last, Return and Ctrl+Return make new lines where the grid lets them and every way out
// goes through the cell's validation, pasted lines are lines like typed ones, and a completed mask moves on by
// itself.
#include "grid/view/ColumnGridForm.h"
#include "platform/ui/Clipbrd.h"

#include <string>

namespace {

using namespace TestHarness;

class GridTextLinesTest : public ColumnGridForm {
protected:
    TInplaceEdit* Edit() const { return Grid->InplaceEditor(); }
    bool EditShows() const { return Edit() && Edit()->Visible(); }
    int CaretLine() { return static_cast<int>(Edit()->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)); }
    // Opens the cell's editor by F2 with the caret at the start or the end of its text.
    void OpenAt(int col, int row, bool atEnd)
    {
        ClickCell(col, row);
        Press(VK_F2);
        ASSERT_TRUE(EditShows());
        Edit()->SetSelStart(atEnd ? static_cast<int>(Edit()->Text().size()) : 0);
        ProcessEvents();
    }
    // Clicks a cell and types into it: the first character opens the editor, the editor takes the rest.
    void TypeInto(int col, int row, const std::string& text)
    {
        ClickCell(col, row);
        TypeText(Grid, text.substr(0, 1));
        ProcessEvents();
        if (text.size() > 1) Type(text.substr(1));
    }
};

TEST_F(GridTextLinesTest, UpAndDownMoveBetweenTheLinesAndLeaveFromTheFirstAndTheLast)
{
    Grid->SetCells(1, 3, "first\r\nsecond");
    OpenAt(1, 3, true);
    ASSERT_EQ(CaretLine(), 1);
    Press(VK_UP);
    EXPECT_TRUE(EditShows()) << "Up from the second line stays in the editor";
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(CaretLine(), 0);
    Type("!");
    EXPECT_EQ(Edit()->Text(), "first!\r\nsecond") << "the caret went to the end of the line above";
    Press(VK_UP);
    EXPECT_FALSE(EditShows()) << "Up from the first line leaves";
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Cells(1, 3), "first!\r\nsecond");

    OpenAt(1, 3, false);
    Press(VK_DOWN);
    EXPECT_TRUE(EditShows());
    EXPECT_EQ(CaretLine(), 1);
    Press(VK_DOWN);
    EXPECT_FALSE(EditShows()) << "Down from the last line leaves";
    EXPECT_EQ(Grid->Row(), 4);

    // A word-wrapped text has lines too.
    Grid->SetWordWrap(true);
    Grid->SetColWidths(9, 70);
    Grid->SetRowHeights(6, 60);
    Grid->SetCells(9, 6, "one two three four five six");
    OpenAt(9, 6, true);
    const int last = CaretLine();
    ASSERT_GE(last, 1);
    Press(VK_UP);
    EXPECT_TRUE(EditShows());
    EXPECT_EQ(CaretLine(), last - 1);
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_FALSE(EditShows());
    EXPECT_EQ(Grid->Row(), 7);
    EXPECT_EQ(Grid->Cells(9, 6), "one two three four five six");
}

// With LineFeedOnEnter, Return breaks the line in the kinds that hold free text and Ctrl+Return ends the edit;
// the number kinds end the edit on Return.
TEST_F(GridTextLinesTest, LineFeedOnEnterBreaksTheLineInTheTextKinds)
{
    Grid->Navigation()->SetLineFeedOnEnter(true);
    Grid->SetValidChars("abcdxy");
    const struct {
        TEditorType kind;
        const char* name;
        const char* first;
        const char* second;
        const char* cell;  // null: the kind re-cases on its own
    } cases[] = {
        {edNormal, "normal", "ab", "cd", "ab\r\ncd"},        {edCapital, "capital", "ab", "cd", "AB\r\nCD"},
        {edUpperCase, "upper case", "ab", "cd", "AB\r\nCD"}, {edLowerCase, "lower case", "AB", "CD", "ab\r\ncd"},
        {edValidChars, "valid characters", "ab", "xy", "ab\r\nxy"}, {edMixedCase, "mixed case", "ab", "cd", nullptr},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->Columns()->Items(9)->SetEditor(c.kind);
        TypeInto(9, row, c.first);
        Press(VK_RETURN);
        ASSERT_TRUE(EditShows()) << "Return makes a new line";
        EXPECT_EQ(CaretLine(), 1);
        Type(c.second);
        Press(VK_RETURN, ssCtrl);
        EXPECT_FALSE(EditShows()) << "Ctrl+Return ends the edit";
        if (c.cell) EXPECT_EQ(Grid->Cells(9, row), c.cell);
        else EXPECT_EQ(UpperCase(Grid->Cells(9, row)), "AB\r\nCD");
        ++row;
    }
    for (const TEditorType kind : {edNumeric, edFloat, edPassword}) {
        SCOPED_TRACE(kind);
        Grid->Columns()->Items(9)->SetEditor(kind);
        TypeInto(9, row, "12");
        Press(VK_RETURN);
        EXPECT_FALSE(EditShows()) << "Return ends the edit";
        EXPECT_EQ(Grid->Cells(9, row), "12");
        ++row;
    }
}

// No way out of an edit with lines passes the cell's validation: the handler refuses "bad" and marks what it took.
TEST_F(GridTextLinesTest, EveryWayOutOfLinesIsValidated)
{
    Grid->Navigation()->SetLineFeedOnEnter(true);
    Grid->OnCellValidate = [](TObject*, int, int, std::string& value, bool& valid) {
        valid = value.find("bad") == std::string::npos;
        if (valid) value += ".";
    };
    TypeInto(1, 3, "bad");
    Press(VK_RETURN);
    Type("x");
    Press(VK_RETURN, ssCtrl);
    EXPECT_TRUE(EditShows()) << "refused: the user stays in the cell";
    EXPECT_EQ(Grid->Row(), 3);
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(1, 3), "Object 3");

    TypeInto(1, 4, "ok");
    Press(VK_RETURN);
    Type("go");
    Press(VK_RETURN, ssCtrl);
    EXPECT_EQ(Grid->Cells(1, 4), "ok\r\ngo.");

    TypeInto(1, 5, "fine");
    Press(VK_RETURN);
    ClickCell(1, 8);
    EXPECT_EQ(Grid->Cells(1, 5), "fine\r\n.") << "a click elsewhere validates too";

    TypeInto(1, 6, "bad");
    Press(VK_RETURN);
    ClickCell(1, 8);
    EXPECT_EQ(Grid->Row(), 6) << "a refused text keeps the cell current";
    Press(VK_ESCAPE);
}

// Ctrl+Return makes a new line where the cells show lines: word-wrapped or multi-line cells.
TEST_F(GridTextLinesTest, CtrlEnterMakesANewLineWhereCellsShowLines)
{
    const struct {
        bool wordWrap, multiLine;
        const char* cell;
    } cases[] = {{false, false, "onetwo"}, {true, false, "one\r\ntwo"}, {false, true, "one\r\ntwo"}};
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wordWrap ? "word wrap" : "") + (c.multiLine ? "multi-line cells" : ""));
        Grid->SetWordWrap(c.wordWrap);
        Grid->SetMultilinecells(c.multiLine);
        TypeInto(1, row, "one");
        Press(VK_RETURN, ssCtrl);
        ASSERT_TRUE(EditShows());
        ASSERT_EQ(FocusedControl(), Edit()) << "the editor keeps the focus";
        Type("two");
        Press(VK_RETURN);
        EXPECT_FALSE(EditShows());
        EXPECT_EQ(Grid->Cells(1, row), c.cell);
        ++row;
    }
}

// A paste over a selection leaves the pasted text selected, one at the caret leaves the caret behind it; positions
// after a line break are counted as the edit counts them.
TEST_F(GridTextLinesTest, APasteLeavesThePastedTextSelectedOrTheCaretBehindIt)
{
    Grid->Navigation()->SetAllowClipboardShortCuts(true);
    const struct {
        const char* name;
        const char* cell;
        int start, length;
        const char* pasted;
        const char* text;
        int selStart, selLength;
    } cases[] = {
        {"at the caret", "abc", 1, 0, "XY", "aXYbc", 3, 0},
        {"over a selection", "abc def", 4, 3, "XY", "abc XY", 4, 2},
        {"at the end after a line break", "ab\r\ncd", 5, 0, "X", "ab\r\ncdX", 6, 0},
        {"over a selection after a line break", "ab\r\ncd", 3, 1, "XY", "ab\r\nXYd", 3, 2},
        {"lines over a selection", "ab\r\ncd", 1, 3, "L1\r\nL2", "aL1\r\nL2d", 1, 5},
    };
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(1, row, c.cell);
        OpenAt(1, row, false);
        Edit()->SetSelStart(c.start);
        Edit()->SetSelLength(c.length);
        Clipboard()->SetAsText(c.pasted);
        Press('V', ssCtrl);
        EXPECT_EQ(Edit()->Text(), c.text);
        EXPECT_EQ(Edit()->SelStart(), c.selStart);
        EXPECT_EQ(Edit()->SelLength(), c.selLength);
        EXPECT_EQ(Grid->Cells(1, row), c.text);
        Press(VK_ESCAPE);
        ++row;
    }
}

// The edit counts a line break as one character, as its caret does, though its text holds "\r\n": Right and
// Shift+Right at the end of a text with lines walk out, and the length limit lets the text reach its count in
// characters, typed or pasted, so the cell may hold more than the limit by its line breaks.
TEST_F(GridTextLinesTest, ALineBreakCountsAsOneCharacterAtTheEndAndInTheLengthLimit)
{
    Grid->Navigation()->SetCursorWalkEditor(true);
    for (const TShiftState shift : {TShiftState(0), TShiftState(ssShift)}) {
        SCOPED_TRACE(shift ? "shift+right" : "right");
        Grid->SetCells(6, 4, "ab\r\ncd");
        OpenAt(6, 4, true);
        ASSERT_EQ(Edit()->SelStart(), 5);
        Press(VK_RIGHT, shift);
        if (shift)
            EXPECT_FALSE(EditShows()) << "the edit is left at the text's end";
        else
            EXPECT_EQ(Grid->Col(), 7) << "the walk goes on to the next cell";
        EXPECT_EQ(Grid->Cells(6, 4), "ab\r\ncd");
        if (EditShows()) Press(VK_ESCAPE);
    }

    Grid->Navigation()->SetAllowClipboardShortCuts(true);
    Grid->Columns()->Items(6)->SetEditLength(6);
    Grid->SetCells(6, 5, "ab\r\ncd");
    OpenAt(6, 5, true);
    Type("ef");
    EXPECT_EQ(Edit()->Text(), "ab\r\ncde") << "the sixth character goes in, the seventh does not";
    Press(VK_BACK);
    Clipboard()->SetAsText("f");
    Press('V', ssCtrl);
    EXPECT_EQ(Edit()->Text(), "ab\r\ncdf") << "a paste counts as typing does";
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 5), "ab\r\ncdf");
}

// Two pasted lines are lines like typed ones: the caret stands behind them on the last line, which the editor
// shows, and Up and Down move between the lines before they leave.
TEST_F(GridTextLinesTest, UpAndDownMoveBetweenPastedLines)
{
    Grid->Navigation()->SetAllowClipboardShortCuts(true);
    Grid->SetColWidths(1, 140);  // no line wraps at a word
    Clipboard()->SetAsText("L1\r\nL2");
    OpenAt(1, 10, true);
    Press('V', ssCtrl);
    ASSERT_TRUE(EditShows());
    EXPECT_EQ(Edit()->Text(), "Object 10L1\r\nL2");
    EXPECT_EQ(Edit()->SelLength(), 0);
    EXPECT_EQ(CaretLine(), 1);
    // The caret's line shows in the one-line-high editor.
    const LRESULT pos = Edit()->Perform(EM_POSFROMCHAR, static_cast<WPARAM>(Edit()->SelStart()), 0);
    const int caretTop = static_cast<int16_t>((pos >> 16) & 0xFFFF);
    EXPECT_GE(caretTop, 0);
    EXPECT_LT(caretTop, Edit()->ClientHeight() / 2);
    Picture("edit_pasted_lines_caret_line");

    Press(VK_UP);
    ASSERT_TRUE(EditShows()) << "Up from the second line stays in the editor";
    EXPECT_EQ(Grid->Row(), 10);
    EXPECT_EQ(CaretLine(), 0);
    Press(VK_DOWN);
    ASSERT_TRUE(EditShows());
    EXPECT_EQ(CaretLine(), 1);
    Press(VK_DOWN);
    EXPECT_FALSE(EditShows()) << "Down from the last line leaves";
    EXPECT_EQ(Grid->Row(), 11);
    EXPECT_EQ(Grid->Cells(1, 10), "Object 10L1\r\nL2");
}

// With AdvanceAuto a mask filled to its end moves to the next cell by itself; one still missing places stays.
TEST_F(GridTextLinesTest, ACompletedMaskAdvancesWithAdvanceAuto)
{
    Grid->Navigation()->SetAdvanceAuto(true);
    Grid->Columns()->Items(9)->SetEditMask("99-99;1;_");
    OpenAt(9, 4, false);
    Type("12");
    EXPECT_TRUE(EditShows()) << "places are still empty";
    Type("34");
    EXPECT_EQ(Grid->Cells(9, 4), "12-34");
    EXPECT_FALSE(Grid->Row() == 4 && Grid->Col() == 9) << "the grid moved on";

    // A whole mask with the caret inside it stays.
    OpenAt(9, 4, false);
    Type("5");
    EXPECT_TRUE(EditShows()) << "the caret is not at the end";
    EXPECT_EQ(Grid->Row(), 4);
    Press(VK_ESCAPE);
}

}  // namespace
