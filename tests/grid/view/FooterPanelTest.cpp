// The floating footer's strip under the big grid: the last row kept in it while the grid leaves it out, the
// previews of the current row, its hints and clicks, driven with real mouse events. Pictures are for a person.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/TestHarness.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace TestHarness;

// ExpandFooterTemplate replaces each "<#n>" tag with the text the callback returns for column n,
// and drops any tag whose content does not read as a number.
TEST(ExpandFooterTemplate, ReplacesNumberedTagsAndDropsTheOthers)
{
    // Column 2 gives "15" and every other column gives "c" plus its number, so each expected text
    // shows which column a tag asked for.
    const auto cell = [](int col) { return col == 2 ? std::string("15") : "c" + std::to_string(col); };
    // The cases show the reading rules. "$3" and " 0x4" read as hexadecimal 3 and 4, with leading
    // blanks allowed. "-1" reaches the callback as -1. "<b>" is left alone because it is no "<#"
    // tag. An unclosed "<#3 z" stays as literal text.
    const struct {
        const char* name;
        const char* tmpl;
        const char* shown;
    } cases[] = {
        {"a column's text", "Total: <#2>", "Total: 15"},
        {"a tag that is no number", "<#x> items", " items"},
        {"an empty tag", "a<#>b", "ab"},
        {"hexadecimal and blanks", "<#$3>/<# 0x4>/<#-1>", "c3/c4/c-1"},
        {"mark-up outside tags stays", "<b>Sum</b> <#2>", "<b>Sum</b> 15"},
        {"an unclosed tag stays as text", "x <#2> y <#3 z", "x 15 y <#3 z"},
        {"no tags", "plain", "plain"},
    };
    for (const auto& c : cases) {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandFooterTemplate(c.tmpl, cell), c.shown);
    }
}

// A 7-column, 8-row TZozIvorovOdor on a 460 by 300 form. Rows 1 to 6 hold data, and row 7,
// "Total", is the row a visible footer keeps.
class FooterPanelTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 460, 300);
        Grid = new TZozIvorovOdor(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 440, 240);
        Grid->SetColor(clWhite);
        Grid->SetColCount(7);
        Grid->SetRowCount(8);
        const char* headers[] = {"", "Name", "Count", "Price", "Unit", "Note", "Code"};
        // The headers are written as the cells of row 0.
        for (int c = 0; c < 7; ++c) Grid->SetCells(c, 0, headers[c]);
        for (int r = 1; r < 7; ++r) {
            Grid->SetCells(0, r, std::to_string(r));
            Grid->SetCells(1, r, "Item " + std::to_string(r));
            // Count runs 10, 20, ..., 60. Their sum, 210, is why the tests expect "210.00" once
            // column 2 sums.
            Grid->SetCells(2, r, std::to_string(r * 10));
            Grid->SetCells(3, r, Format("%.2f", r * 1.25));
            Grid->SetCells(4, r, r % 2 ? "kg" : "m");
        }
        // Row 7 gets only its Name; its Count cell is filled by the footer's calculation once
        // ShowFooter runs.
        Grid->SetCells(1, 7, "Total");
        ShowAndActivate(Form);
        ProcessEvents();
    }
    TFooterPanel* Panel() const { return Grid->FooterPanel(); }
    // Shows the footer and makes column 2 a sum (acSUM). Later tests rely on this for the "210.00"
    // total.
    void ShowFooter()
    {
        Grid->FloatingFooter()->SetVisible(true);
        Grid->FloatingFooter()->SetColumnCalc(2, acSUM);
        ProcessEvents();
    }
    void Picture(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid/view";
        ForceDirectories(folder);
        EXPECT_TRUE(SaveToPngWithPopups(Form, folder + "/" + name + ".png"));
    }
    // The middle of a column's part of the panel, in panel coordinates: the horizontal middle of
    // ColumnRect and half the panel's height.
    TPoint PanelPointOfColumn(int col) const
    {
        const TRect r = Panel()->ColumnRect(col);
        return TPoint((r.Left + r.Right) / 2, Panel()->Height() / 2);
    }

    TZozIvorovOdor* Grid = nullptr;
};

}  // namespace

TEST_F(FooterPanelTest, TheLastRowMovesIntoTheFooterAndBackWithTheStyle)
{
    const int last = Grid->RowCount() - 1;
    // A red cell in the last row shows, pixel by pixel, whether the grid or the footer paints that
    // row.
    Grid->SetColors(4, last, clRed);
    const TRect cell = Grid->CellRect(4, last);
    const TPoint inCell((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    ASSERT_EQ(PixelAt(Grid, inCell.X, inCell.Y), clRed) << "the grid shows its last row while there is no footer";
    EXPECT_FALSE(Panel()->Visible());

    ShowFooter();
    // With the footer shown, the grid hides its last row and counts one fixed footer.
    EXPECT_TRUE(Grid->HideLastRow());
    EXPECT_EQ(Grid->FixedFooters(), 1);
    EXPECT_TRUE(Panel()->Visible());
    EXPECT_EQ(Panel()->Top() + Panel()->Height(), Grid->ClientHeight()) << "the strip lies along the grid's bottom";
    // 10 + 20 + ... + 60 = 210, written with two decimals.
    EXPECT_EQ(Grid->Cells(2, last), "210.00") << "the footer row is calculated";
    // White is the grid's own colour, so the grid paints no content in the place of its last row.
    EXPECT_EQ(PixelAt(Grid, inCell.X, inCell.Y), clWhite) << "the grid leaves its last row blank";
    const TRect inFooter = Panel()->ColumnRect(4);
    EXPECT_EQ(PixelAt(Panel(), (inFooter.Left + inFooter.Right) / 2, Panel()->Height() / 2), clRed)
        << "the footer paints the row with its cell colour";
    Picture("footer_fixed_last_row");

    // In column-preview style the footer shows the current row, so the last row goes back to the
    // grid.
    Grid->FloatingFooter()->SetFooterStyle(fsColumnPreview);
    ProcessEvents();
    EXPECT_FALSE(Grid->HideLastRow());
    EXPECT_EQ(PixelAt(Grid, inCell.X, inCell.Y), clRed) << "the grid shows its last row again";

    Grid->FloatingFooter()->SetFooterStyle(fsFixedLastRow);
    Grid->FloatingFooter()->SetVisible(false);
    ProcessEvents();
    // Hiding the footer clears HideLastRow and FixedFooters and hides the panel.
    EXPECT_FALSE(Grid->HideLastRow());
    EXPECT_EQ(Grid->FixedFooters(), 0);
    EXPECT_FALSE(Panel()->Visible());
}

TEST_F(FooterPanelTest, ThePanelIsOneRowHighAndOnePixelLessOnceShown)
{
    TFloatingFooter* footer = Grid->FloatingFooter();
    // Before any height is set, the footer takes the grid's default row height.
    EXPECT_EQ(footer->Height(), Grid->DefaultRowHeight()) << "the footer takes the default row height";
    footer->SetHeight(21);
    footer->SetVisible(true);
    ProcessEvents();
    // A footer height of 21 gives a shown panel of 20, one pixel less.
    EXPECT_EQ(Panel()->Height(), 20);
    Grid->SetDefaultRowHeight(24);
    // A later change of the default row height sets the footer to 24, and here the panel is 24 as
    // well, not 23.
    EXPECT_EQ(footer->Height(), 24);
    EXPECT_EQ(Panel()->Height(), 24);
}

TEST_F(FooterPanelTest, AGridMadeWithAVisibleFooterTellsWhenItsPanelWindowExists)
{
    auto* grid = new TZozIvorovOdor(Form);
    int created = 0;
    grid->OnCreatedFloatingFooter = [&](TObject* sender) {
        EXPECT_EQ(sender, grid);
        ++created;
    };
    // Height and visibility are set before the grid has bounds or a parent, so the panel's window
    // can only come into being after SetParent.
    grid->FloatingFooter()->SetHeight(21);
    grid->FloatingFooter()->SetVisible(true);
    grid->SetBounds(0, 0, 200, 150);
    grid->SetParent(Form);
    ProcessEvents();
    ASSERT_TRUE(grid->FooterPanel()->HandleAllocated());
    // The event fires once, with the grid as sender, by the time the panel's handle exists.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(grid->FooterPanel()->Height(), 21);
}

TEST_F(FooterPanelTest, ClicksReportTheColumnUnderThePointerAsTheFooterLaysThemOut)
{
    ShowFooter();
    // Scrolls so that column 3 is the first column after the fixed one; StalePixels 0 shows the
    // panel was repainted to match.
    Grid->SetLeftCol(3);
    ProcessEvents();
    ASSERT_EQ(Grid->LeftCol(), 3);
    EXPECT_EQ(StalePixels(Panel()), 0) << "the footer follows the scrolled columns";
    Picture("footer_scrolled_right");
    std::vector<std::string> log;
    Grid->OnClick = [&](TObject*) { log.push_back("click"); };
    // The handler receives row before col, and the log writes them as col,row.
    Grid->OnClickCell = [&](TObject*, int row, int col) {
        log.push_back("cell " + std::to_string(col) + "," + std::to_string(row));
    };
    const int fixed = Grid->ColWidths(0), third = Grid->ColWidths(3);
    // x = fixed width + column 3's width + 5 lands 5 pixels into the second scrolled column,
    // column 4; the row reported is the footer row, 7.
    Click(Panel(), fixed + third + 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "cell 4,7"})) << "the second column scrolled in is column 4";

    log.clear();
    // x = 3 lies in the fixed column 0.
    Click(Panel(), 3, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "cell 0,7"}));

    log.clear();
    // Checks that the footer's columns end more than 3 pixels before the panel's right edge, so x
    // = width - 2 hits no column and only OnClick fires.
    ASSERT_LT(Panel()->FooterWidth(), Panel()->Width() - 3);
    Click(Panel(), Panel()->Width() - 2, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"click"})) << "right of the last column there is no cell";
}

TEST_F(FooterPanelTest, HintsShowPerColumnOnlyWhileTheFooterAllowsThem)
{
    ShowFooter();
    std::vector<int> asked;
    // The handler checks that every hint is asked for the footer row and records the column it was
    // asked for.
    Grid->OnGridHint = [&](TObject*, int row, int col, std::string& hint) {
        EXPECT_EQ(row, Grid->RowCount() - 1);
        asked.push_back(col);
        hint = "Sum of column " + std::to_string(col);
    };
    const TPoint count = PanelPointOfColumn(2), price = PanelPointOfColumn(3);

    // ShowHint is still off here, so resting over column 2 shows nothing and the handler is not
    // called.
    RestMouse(Panel(), count.X, count.Y);
    EXPECT_EQ(ShownHintWindow(), nullptr) << "hints are off by default";

    Grid->FloatingFooter()->SetShowHint(true);
    // Leaving resets LastHintColumn to -1 before the pointer rests over column 2 again.
    MouseLeave();
    ProcessEvents();
    EXPECT_EQ(Panel()->LastHintColumn(), -1);
    RestMouse(Panel(), count.X, count.Y);
    ASSERT_NE(ShownHintWindow(), nullptr);
    EXPECT_EQ(ShownHintWindow()->Caption(), "Sum of column 2");
    EXPECT_EQ(Panel()->LastHintColumn(), 2);
    Picture("footer_hint");

    // Moving into column 3 removes the shown hint and records 3 at once, before the pointer rests
    // there.
    MouseMove(Panel(), price.X, price.Y);
    ProcessEvents();
    EXPECT_EQ(ShownHintWindow(), nullptr) << "another column takes the hint away";
    EXPECT_EQ(Panel()->LastHintColumn(), 3);
    RestMouse(Panel(), price.X, price.Y);
    ASSERT_NE(ShownHintWindow(), nullptr);
    EXPECT_EQ(ShownHintWindow()->Caption(), "Sum of column 3");
    // The handler ran only twice, for columns 2 and 3; the first rest, while hints were off, asked
    // nothing.
    EXPECT_EQ(asked, (std::vector<int>{2, 3})) << "a footer without hints is not asked";

    MouseLeave();
    ProcessEvents();
    EXPECT_EQ(Panel()->LastHintColumn(), -1);
    // Removes any hint still pending so that it does not outlast the test.
    Application->CancelHint();
}

TEST_F(FooterPanelTest, PreviewsShowTheCurrentRow)
{
    TFloatingFooter* footer = Grid->FloatingFooter();
    footer->SetVisible(true);
    footer->SetFooterStyle(fsCustomPreview);
    // <#99> names no column of this grid; the picture shows what the template gives for row 3.
    footer->SetCustomTemplate("<b>Row:</b> <#1>, <#2> pieces at <#3><#99>");
    Grid->SetRow(3);
    ProcessEvents();
    Picture("footer_custom_preview");

    footer->SetFooterStyle(fsColumnPreview);
    footer->SetColumn(1);
    Grid->SetRow(5);
    ProcessEvents();
    Picture("footer_column_preview");
    // Changing the previewed cell must repaint the panel with no stale pixels left.
    Grid->SetCells(1, 5, "Item five");
    ProcessEvents();
    EXPECT_EQ(StalePixels(Panel()), 0) << "a change of the previewed cell shows in the footer";

    std::vector<std::string> painted;
    // Each call records the column and the rectangle's width, then fills the rectangle yellow.
    Grid->OnFooterPaint = [&](TObject* sender, int column, TCanvas* canvas, const TRect& r) {
        EXPECT_EQ(sender, Panel());
        painted.push_back(std::to_string(column) + " " + std::to_string(r.Width()));
        canvas->Brush()->SetColor(clYellow);
        canvas->FillRect(r);
    };
    footer->SetFooterStyle(fsCustomPaint);
    footer->SetBorderColor(clBlue);
    ProcessEvents();
    ASSERT_FALSE(painted.empty());
    // In fsCustomPaint the last call covers the panel's whole client width in one rectangle,
    // reported as column 1.
    EXPECT_EQ(painted.back(), "1 " + std::to_string(Panel()->ClientWidth())) << "the whole panel is the application's";
    // Row 0 of the panel is the blue border line; the middle of the panel is the handler's yellow.
    EXPECT_EQ(PixelAt(Panel(), 50, 0), clBlue) << "the border line runs along the top";
    EXPECT_EQ(PixelAt(Panel(), 50, Panel()->Height() / 2), clYellow);
}

TEST_F(FooterPanelTest, TheLastRowAboveTheFooterCanBeReachedAndSeen)
{
    // 60 rows: rows 1 to 58 hold items and row 59 is the "Total" row the footer takes.
    Grid->SetRowCount(60);
    for (int r = 7; r < 59; ++r) Grid->SetCells(1, r, "Item " + std::to_string(r));
    Grid->SetCells(1, 59, "Total");
    ShowFooter();
    Grid->SetFocus();
    const struct {
        const char* name;
        uint16_t key;
        int presses;
    } keys[] = {{"Down", VK_DOWN, 70}, {"Page Down", VK_NEXT, 12}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        for (int i = 0; i < k.presses; ++i) PressKey(Grid, k.key);
        ProcessEvents();
        // Each key run stops at row 58, the row above the footer row 59, and row 58's bottom lies
        // at or above the panel's top.
        EXPECT_EQ(Grid->Row(), 58) << "the footer row never becomes the current row";
        EXPECT_LE(Grid->CellRect(1, 58).Bottom, Panel()->Top()) << "the last row above the footer shows whole";
        // Row and top row go back to 1, so that the next key starts again from the top.
        Grid->SetRow(1);
        Grid->SetTopRow(1);
    }
    for (int i = 0; i < 70; ++i) PressKey(Grid, VK_DOWN);
    ProcessEvents();
    const TRect last = Grid->CellRect(1, 57);
    Click(Grid, last.Left + 5, last.Top + 5);
    EXPECT_EQ(Grid->Row(), 57);
    Grid->SetRow(Grid->RowCount() - 1);
    // Asking for row 59 from code leaves the current row at 57.
    EXPECT_EQ(Grid->Row(), 57) << "code cannot put the current cell into the footer either";
    PressKey(Grid, VK_DOWN);
    ProcessEvents();
    // One Down from row 57 brings row 58 fully into view above the panel.
    EXPECT_LE(Grid->CellRect(1, 58).Bottom, Panel()->Top());
    Picture("footer_scrolled_to_the_end");
}

TEST_F(FooterPanelTest, DownOnTheLastRowAppendsAboveTheTotals)
{
    ShowFooter();
    // With AppendOnArrowDown set, Down on the last data row adds a row.
    Grid->Navigation()->SetAppendOnArrowDown(true);
    const int rows = Grid->RowCount();
    EXPECT_EQ(Grid->Cells(2, rows - 1), "210.00");
    Grid->SetFocus();
    // rows - 2 is row 6, the last data row; the footer row is rows - 1.
    Grid->SetRow(rows - 2);
    PressKey(Grid, VK_DOWN);
    ProcessEvents();
    // The new empty row takes index rows - 1, and "Total" with its sum moves to index rows.
    ASSERT_EQ(Grid->RowCount(), rows + 1);
    EXPECT_EQ(Grid->Row(), rows - 1) << "the cursor goes to the new row";
    EXPECT_EQ(Grid->Cells(1, rows - 1), "") << "the new row is empty";
    EXPECT_EQ(Grid->Cells(2, rows - 1), "");
    EXPECT_EQ(Grid->Cells(1, rows), "Total") << "the totals row stays last";
    EXPECT_EQ(Grid->Cells(2, rows), "210.00");
    Grid->SetCells(2, rows - 1, "5");
    // The rectangle covers only cell (2, rows - 1). Telling the grid of the change recalculates
    // the sum: 210 + 5 = 215.00.
    Grid->CellsChanged(TRect{2, rows - 1, 2, rows - 1});
    EXPECT_EQ(Grid->Cells(2, rows), "215.00");
    Picture("footer_after_down_append");
}
