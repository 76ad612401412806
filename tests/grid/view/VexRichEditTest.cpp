// Rich-text cells of the column grid edited in place with the rich edit, with real keys and mouse events: the
// cell's RTF in and out, the selection lifted and lowered, the row growing while the user types, Tab and Up.
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/VexRichEdit.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace TestHarness;

class RichCellTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        ColumnGridForm::SetUp();
        Grid->Columns()->Items(9)->SetEditor(edRichEdit);
        Grid->SetColWidths(9, 160);
    }
    TVexRichEdit* Open(int row)
    {
        ClickCell(9, row);
        Press(VK_F2);
        return Grid->InplaceRichEdit();
    }
};

TEST_F(RichCellTest, CellIsEditedAsRichTextAndWrittenBackAsRtf)
{
    Grid->SetCells(9, 2, "{\\rtf1\\ansi H{\\sub 2}O \\'e9\\par}");
    TVexRichEdit* edit = Open(2);
    ASSERT_TRUE(edit->Visible());
    EXPECT_EQ(FocusedControl(), edit);
    EXPECT_EQ(edit->Runs(), (std::vector<TRichRun>{{"H"}, {"2", -40}, {"O \xC3\xA9"}}));
    EXPECT_EQ(edit->Top(), Grid->CellRect(9, 2).Top);
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    Type(" \xE4\xB8\xAD");  // a character no 8-bit code page holds
    edit->SetSelStart(0);
    edit->SetSelLength(1);
    edit->SelSuperscript();
    EXPECT_TRUE(edit->IsSelSuperscript());
    EXPECT_FALSE(edit->IsSelNormal());
    edit->SelSubscript();
    EXPECT_TRUE(edit->IsSelSubscript());
    edit->SelSuperscript();
    Picture("rich_text_editor");
    ClickCell(8, 4);
    EXPECT_FALSE(edit->Visible());
    const std::string cell = Grid->Cells(9, 2);
    EXPECT_EQ(DetectTextKind(cell, true), tkRichText) << cell;
    EXPECT_EQ(RtfPlainText(cell), "H2O \xC3\xA9 \xE4\xB8\xAD");
    EXPECT_EQ(RtfRuns(cell).front().Offset, 40);

    // Loading the written cell gives back the same document; an empty cell an empty one.
    TRichEdit* other = new TRichEdit(Form);
    Grid->CellToRich(9, 2, other);
    Grid->RichToCell(9, 3, other);
    EXPECT_EQ(Grid->Cells(9, 3), cell);
    Grid->CellToRich(9, 5, other);
    EXPECT_EQ(other->Text(), "");
}

TEST_F(RichCellTest, EditingKeepsFontsSizesColoursAndStrikeThrough)
{
    // Written by another program: a font and colour table, sizes, strike-through and a centred paragraph.
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Sans;}{\\f1 Serif;}}"
                            "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue160;}\\qc "
                            "{\\f1\\fs32\\cf1 Big red} {\\strike\\cf2 old} plain\\par}";
    Grid->SetCells(9, 2, rtf);
    const std::vector<TRichRun> before = RtfRuns(rtf);
    ASSERT_EQ(before[0].FontName, "Serif");

    // Opened and left without a change: the cell keeps its text as it was, the centring too.
    Open(2);
    ClickCell(8, 4);
    EXPECT_EQ(Grid->Cells(9, 2), rtf);

    // A word typed into the red run takes its font, size and colour; the other runs keep theirs.
    TVexRichEdit* edit = Open(2);
    ASSERT_TRUE(edit->Visible());
    edit->SetSelStart(3);
    edit->SetSelLength(0);
    Type(" bold");
    Picture("rich_text_editor_fonts_and_colours");
    ClickCell(8, 4);
    const std::vector<TRichRun> after = RtfRuns(Grid->Cells(9, 2));
    std::vector<TRichRun> expected = before;
    expected[0].Text = "Big bold red";
    EXPECT_EQ(after, expected);
}

TEST_F(RichCellTest, RowGrowsWhileTypingAndNeverShrinks)
{
    Grid->SizeWhileTyping()->SetHeight(true);
    Grid->SetMultilinecells(true);
    std::vector<int> sized;
    Grid->OnEndRowSize = [&](TObject*, int row) { sized.push_back(row); };
    const int before = Grid->RowHeights(3);
    TVexRichEdit* edit = Open(3);
    ASSERT_TRUE(edit->Visible());
    Type("one");
    for (const char* line : {"two", "three", "four"}) {
        Press(VK_RETURN);
        Type(line);
    }
    const int grown = Grid->RowHeights(3);
    EXPECT_GT(grown, before);
    EXPECT_EQ(grown, edit->ReqHeight() + 10);
    EXPECT_EQ(edit->Height(), edit->ReqHeight() + 9);
    TRect format;
    edit->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_GE(format.Height(), edit->ReqHeight()) << "every line shows";
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ(sized.back(), 3);
    Picture("rich_text_grown_row");
    edit->SetSelStart(0);
    edit->SetSelLength(static_cast<int>(edit->Text().size()));
    Press(VK_DELETE);
    EXPECT_EQ(Grid->RowHeights(3), grown) << "the row keeps its height";
}

// Opening the editor moves no letter of the cell's text, whatever the row's height and the text's offset.
TEST_F(RichCellTest, TheEditorsTextStandsWhereTheCellDrewIt)
{
    Grid->SetCells(9, 4, "{\\rtf1 Wolf}");
    for (const auto& [height, offset] : {std::pair{0, 2}, std::pair{40, 5}}) {
        SCOPED_TRACE("row " + std::to_string(height) + ", offset " + std::to_string(offset));
        if (height) Grid->SetRowHeights(4, height);
        Grid->SetXYOffset(TPoint(offset, offset));
        ClickCell(8, 4);
        const TPoint drawn = FirstInk(9, 4, 24);
        ASSERT_GE(drawn.X, 0);
        TVexRichEdit* edit = Open(4);
        ASSERT_TRUE(edit->Visible());
        // The caret after the text, away from the first letter.
        edit->SetSelStart(4);
        ProcessEvents();
        EXPECT_EQ(FirstInk(9, 4, 24), drawn);
        Picture("rich_text_place_row_" + std::to_string(height));
        ClickCell(8, 4);
    }
}

TEST_F(RichCellTest, TabAndUpLeaveTheEditorForTheGrid)
{
    Grid->SetOptions(Grid->Options() | goTabs);
    Grid->SetWordWrap(false);
    Grid->SetCells(9, 6, "{\\rtf1 six}");
    TVexRichEdit* edit = Open(6);
    edit->SetSelStart(3);
    Type("!");
    Press(VK_UP);
    EXPECT_EQ(Grid->Row(), 5) << "a grid of one-line cells moves up a row";
    EXPECT_FALSE(edit->Visible());
    EXPECT_EQ(RtfPlainText(Grid->Cells(9, 6)), "six!");

    Open(6);
    Press(VK_TAB);
    EXPECT_EQ(Grid->Row(), 7);
    EXPECT_EQ(Grid->Col(), 1) << "Tab goes on to the next row's first editable cell";
}

// Under word wrap (the default) the rich edit keeps Up and Down for its lines, as the grid's text edit of lines does:
// Up on the first line and Down on the last (lines as shown, a wrapped paragraph counts each) store the text and
// move the cursor; on the other lines the caret moves.
TEST_F(RichCellTest, UpOnTheFirstLineAndDownOnTheLastLeaveTheCell)
{
    ASSERT_TRUE(Grid->WordWrap());
    const std::string twoLines = "{\\rtf1 one\\par two}";
    const std::string wrapped = "{\\rtf1 alpha beta gamma delta epsilon zeta eta theta iota kappa lambda}";
    const struct {
        const char* name;
        const std::string& cell;
        int caret;  // where "!" is typed
        uint16_t key;
        int rowAfter;  // 6 when the editor stays
    } cases[] = {
        {"Up on the first line", twoLines, 1, VK_UP, 5},
        {"Down on the last line", twoLines, 5, VK_DOWN, 7},
        {"Up on the second line", twoLines, 5, VK_UP, 6},
        {"Down on the first line", twoLines, 1, VK_DOWN, 6},
        {"Down on a wrapped paragraph's first line", wrapped, 1, VK_DOWN, 6},
        {"Up on a wrapped paragraph's first line", wrapped, 1, VK_UP, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(9, 6, c.cell);
        TVexRichEdit* edit = Open(6);
        ASSERT_TRUE(edit->Visible());
        edit->SetSelStart(c.caret);
        Type("!");
        const LRESULT line = edit->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
        Press(c.key);
        if (c.rowAfter != 6) {
            EXPECT_EQ(Grid->Row(), c.rowAfter) << "the cursor moved";
            EXPECT_FALSE(edit->Visible());
            EXPECT_NE(RtfPlainText(Grid->Cells(9, 6)).find('!'), std::string::npos) << "the text was stored";
        } else {
            EXPECT_EQ(Grid->Row(), 6);
            ASSERT_TRUE(edit->Visible()) << "the editor stays";
            EXPECT_EQ(edit->Perform(EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), line + (c.key == VK_DOWN ? 1 : -1))
                << "the caret went to the next line";
            ClickCell(8, 4);
        }
    }
}

// Tab leaves the rich edit where the grid walks by Tab (goTabs), the text stored; without goTabs it is the text's.
TEST_F(RichCellTest, TabWalksOnWithGoTabsAndIsTypedWithout)
{
    ASSERT_TRUE(Grid->WordWrap());
    Grid->SetCells(9, 6, "{\\rtf1 one\\par two}");
    Grid->SetOptions(Grid->Options() | goTabs);
    TVexRichEdit* edit = Open(6);
    edit->SetSelStart(1);
    Type("!");
    Press(VK_TAB);
    EXPECT_EQ(Grid->Row(), 7);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(RtfPlainText(Grid->Cells(9, 6)).substr(0, 4), "o!ne");

    Grid->SetOptions(Grid->Options() & ~goTabs);
    edit = Open(6);
    edit->SetSelStart(0);
    Press(VK_TAB);
    EXPECT_TRUE(edit->Visible());
    EXPECT_EQ(edit->Text().substr(0, 2), "\to");
    ClickCell(8, 4);
    EXPECT_EQ(Grid->Row(), 4);
}

}  // namespace

TEST_F(RichCellTest, EscapePutsBackTheTextTheEditorOpenedWith)
{
    const std::string opened = "{\\rtf1 {\\b seven}}";
    Grid->SetCells(9, 7, opened);
    TVexRichEdit* edit = Open(7);
    edit->SelectAll();
    Type("yy");
    Press(VK_ESCAPE);
    ProcessEvents();
    EXPECT_FALSE(edit->Visible() && Grid->EditMode()) << "Escape ends the edit";
    EXPECT_EQ(Grid->Cells(9, 7), opened) << "the cell keeps its text as it was, mark-up and all";
}
