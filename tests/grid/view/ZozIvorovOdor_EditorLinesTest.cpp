// The grid's lines stay drawn around a cell whose editor is open, however the editor opened: the editor takes the
// cell less the lines the grid draws inside it, and what it leaves shows the lines as the cell had them.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/VexRichEdit.h"

#include <string>

namespace {

using namespace TestHarness;

class GridEditorLinesTest : public ColumnGridForm {
protected:
    // The screen's colour on the cell's right and bottom lines, halfway along each.
    void ExpectLines(const std::string& how, TWinControl* editor = nullptr)
    {
        ProcessEvents();
        TWinControl* edit = editor ? editor : Grid->InplaceEditor();
        ASSERT_TRUE(edit && edit->Visible()) << how;
        const TRect cell = Grid->CellRect(Grid->Col(), Grid->Row());
        const TColor line = ColorToRGB(Grid->GridLineColor());
        EXPECT_EQ(ScreenPixelAt(Grid, cell.Right - 1, (cell.Top + cell.Bottom) / 2), line) << how << ": right line";
        EXPECT_EQ(PixelAt(Grid, cell.Right - 1, (cell.Top + cell.Bottom) / 2), line) << how << ": right line drawn";
        EXPECT_EQ(ScreenPixelAt(Grid, (cell.Left + cell.Right) / 2, cell.Bottom - 1), line) << how << ": bottom line";
        Picture("editor_lines_" + how);
        Press(VK_ESCAPE);
    }
};

TEST_F(GridEditorLinesTest, TheLinesAroundAnOpenEditorStayDrawn)
{
    ClickCell(1, 5);
    Press(VK_F2);
    ExpectLines("f2");
    Type("x");
    ExpectLines("typing");
    Grid->MouseActions()->SetDirectEdit(true);
    ClickCell(1, 8);
    ExpectLines("direct_edit_press");
    ClickCell(9, 9);
    ExpectLines("direct_edit_last_column");
    // With the selection's outline drawn, as the mouse demo has it.
    Grid->SetOptions(Grid->Options() | goRangeSelect);
    Grid->SetSelectionRectangle(true);
    Grid->SetSelectionResizer(true);
    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->MouseActions()->SetCaretPositioning(true);
    ClickCell(1, 6);
    ExpectLines("selection_rectangle");
    ClickCell(8, 10);
    ExpectLines("selection_rectangle_second");
    // The rich edit stands inside the lines as the text edit does.
    Grid->Columns()->Items(9)->SetEditor(edRichEdit);
    Grid->SetCells(9, 4, "{\\rtf1 Rich}");
    ClickCell(9, 4);
    Press(VK_F2);
    ExpectLines("rich_edit", Grid->InplaceRichEdit());
}

}  // namespace
