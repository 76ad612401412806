// SizeWhileTyping with real keys: the column grows to the typed text and never shrinks back, the row follows the
// wrapped lines, and Ctrl+Enter makes room for the new line of a multi-line cell.
#include "grid/view/ColumnGridForm.h"

#include <vector>

namespace {

using namespace TestHarness;

class SizeWhileTypingTest : public ColumnGridForm {
protected:
    // The first character is sent to the grid, which opens the editor; ProcessEvents runs before
    // the rest is typed so that the remaining characters reach the shown editor.
    void StartTyping(int col, int row, const std::string& text)
    {
        // The first character opens the editor; the others go to it.
        ClickCell(col, row);
        TypeText(Grid, text.substr(0, 1));
        ProcessEvents();
        Type(text.substr(1));
    }
    // Can be null while no in-place editor exists, which is why the width test checks it before
    // reading Visible().
    TInplaceEdit* Editor() const { return Grid->InplaceEditor(); }
};

TEST_F(SizeWhileTypingTest, NothingGrowsWithTheOptionsOff)
{
    // Baselines are taken before typing so any change the typing makes would show; SizeWhileTyping
    // is left as the fixture sets it.
    const int width = Grid->ColWidths(9), height = Grid->RowHeights(5);
    StartTyping(9, 5, "a note far wider than its column");
    EXPECT_EQ(Grid->ColWidths(9), width);
    EXPECT_EQ(Grid->RowHeights(5), height);
    // Escape cancels the edit, so the cell keeps its old text for the next test.
    Press(VK_ESCAPE);
}

TEST_F(SizeWhileTypingTest, TheColumnGrowsToTheTextAndKeepsItsWidth)
{
    Grid->SizeWhileTyping()->SetWidth(true);
    const int width = Grid->ColWidths(9);
    StartTyping(9, 5, "a note far wider than its column");
    ASSERT_TRUE(Editor() && Editor()->Visible());
    // The margin of 60 pixels asks for real growth to the long note, not a rounding change.
    EXPECT_GT(Grid->ColWidths(9), width + 60);
    // Four pixels are allowed for the editor's inset inside the cell.
    EXPECT_GE(Editor()->Width(), Grid->ColWidths(9) - 4) << "the editor covers the wider cell";
    Picture("size_while_typing_width");
    const int grown = Grid->ColWidths(9);
    // Two Backspaces shorten the text; the column must stay at the width it grew to.
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(Grid->ColWidths(9), grown) << "grow only";
    // Escape throws the typed text away, leaving the cell empty, yet the grown width stays.
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(9, 5), "");
    EXPECT_EQ(Grid->ColWidths(9), grown);
}

TEST_F(SizeWhileTypingTest, TheRowFollowsTheWrappedLines)
{
    Grid->SizeWhileTyping()->SetHeight(true);
    ASSERT_TRUE(Grid->WordWrap());
    std::vector<int> ends;
    // Each row the grid reports as resized is recorded; the last one reported must be the edited
    // row.
    Grid->OnEndRowSize = [&](TObject*, int row) { ends.push_back(row); };
    const int height = Grid->RowHeights(5);
    StartTyping(9, 5, "one two three four five six");
    EXPECT_GT(Grid->RowHeights(5), height + 10);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), 5);
    EXPECT_GE(Editor()->Height(), Grid->RowHeights(5) - 4);
    // EM_LINEFROMCHAR with -1 gives the caret's zero-based line, so a result of 2 with the caret
    // at the end means three or more lines.
    EXPECT_GE(Editor()->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 2)
        << "the editor breaks the text at words as the cell does";
    Picture("size_while_typing_height");
    // Return stores the text as typed: the wrapping adds no line breaks to the cell.
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(9, 5), "one two three four five six");
}

TEST_F(SizeWhileTypingTest, CtrlEnterMakesRoomForTheNewLine)
{
    Grid->SizeWhileTyping()->SetHeight(true);
    Grid->SetMultilinecells(true);
    Grid->Navigation()->SetAllowCtrlEnter(true);
    // A 200-pixel column keeps "first" on one line, so any growth comes from the new line.
    Grid->SetColWidths(9, 200);
    std::vector<int> ends;
    Grid->OnEndRowSize = [&](TObject*, int row) { ends.push_back(row); };
    const int height = Grid->RowHeights(5);
    StartTyping(9, 5, "first");
    // Cleared so only resizes caused by Ctrl+Enter are counted, not those from typing "first".
    ends.clear();
    Press(VK_RETURN, ssCtrl);
    EXPECT_GT(Grid->RowHeights(5), height) << "room for two lines";
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.front(), 5);
    Picture("size_while_typing_new_line");
}

TEST_F(SizeWhileTypingTest, APasswordStaysOnOneMaskedLine)
{
    Grid->SizeWhileTyping()->SetHeight(true);
    Grid->Columns()->Items(9)->SetEditor(edPassword);
    StartTyping(9, 5, "one two three four five six");
    EXPECT_EQ(Editor()->PasswordChar(), Grid->PasswordChar());
    EXPECT_EQ(Editor()->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(9, 5), "one two three four five six");

    // The next word-wrapped cell holds lines again.
    Grid->Columns()->Items(9)->SetEditor(edNormal);
    // Row 6 is used because row 5 now holds the committed text.
    StartTyping(9, 6, "one two three four five six");
    EXPECT_GE(Editor()->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 2);
    Press(VK_ESCAPE);
}

}  // namespace
