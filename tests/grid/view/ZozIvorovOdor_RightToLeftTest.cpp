// The column grid read right to left in an Arabic locale: columns run from the right edge, lines, text and the
// editor follow, and real mouse events land on the cell drawn under the pointer. The footer and the search bar
// mirror with it. Pictures are for a person to look at.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/SearchPanel.h"
#include "platform/ui/LanguageScope.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

class GridRightToLeftTest : public ColumnGridForm {
protected:
    void SetUp() override
    {
        Language = std::make_unique<TLanguageScope>("ar_EG.UTF-8");
        ColumnGridForm::SetUp();
        Grid->SetBiDiMode(bdRightToLeft);
        ProcessEvents();
    }
    void TearDown() override
    {
        ColumnGridForm::TearDown();
        Language.reset();
    }
    // One picture of the grid as shown now, read back for its pixels: the client area starts right of the
    // vertical scroll bar, which stands at the left.
    void Shoot()
    {
        const std::string path = std::string(CORVANE_TEST_OUTPUT) + "/grid/view/rtl_grid_shot.png";
        ForceDirectories(ExtractFilePath(path));
        ASSERT_TRUE(SaveToPng(Grid, path));
        TPicture picture;
        picture.LoadFromFile(path);
        Shot.SetSize(picture.Width(), picture.Height());
        Shot.Canvas()->Draw(0, 0, picture.Graphic());
        const TPoint client = Grid->ClientOrigin(), window = Grid->Parent()->ClientToScreen(TPoint(Grid->Left(), Grid->Top()));
        ShotOrigin = TPoint(client.X - window.X, client.Y - window.Y);
    }
    TColor GridPixel(int x, int y) { return ColorToRGB(Shot.Canvas()->Pixels(x + ShotOrigin.X, y + ShotOrigin.Y)); }
    std::unique_ptr<TLanguageScope> Language;
    TBitmap Shot;
    TPoint ShotOrigin;
};

TEST_F(GridRightToLeftTest, ColumnsRunFromTheRightEdgeAndTheirLineIsAtTheLeft)
{
    const TRect fixed = Grid->CellRect(0, 4), first = Grid->CellRect(1, 4), second = Grid->CellRect(2, 4);
    EXPECT_EQ(fixed.Right, Grid->ClientWidth());
    EXPECT_EQ(fixed.Width(), Grid->ColWidths(0));
    EXPECT_LE(first.Right, fixed.Left);
    EXPECT_GE(first.Right, fixed.Left - 1);
    EXPECT_LE(second.Right, first.Left);

    ClickCell(1, 4);
    Picture("rtl_grid");
    Shoot();
    // The line between two cells is drawn at the left edge of each, the cell's own colour at its right edge.
    const TRect r = Grid->CellRect(1, 6);
    const int y = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(GridPixel(r.Left, y), ColorToRGB(Grid->GridLineColor()));
    EXPECT_EQ(GridPixel(r.Right - 1, y), clWhite);
    // The selected cell too.
    const TRect sel = Grid->CellRect(1, 4);
    const int ys = (sel.Top + sel.Bottom) / 2;
    EXPECT_NE(GridPixel(sel.Right - 1, ys), ColorToRGB(Grid->GridLineColor()));
    EXPECT_EQ(GridPixel(sel.Left, ys), ColorToRGB(Grid->GridLineColor()));
}

TEST_F(GridRightToLeftTest, ArabicAndHebrewTextStartAtTheRightOfTheirCell)
{
    Grid->SetColWidths(9, 200);
    Grid->SetLeftCol(5);
    Grid->SetCells(9, 2, "مرحبا");
    Grid->SetCells(9, 3, "שלום");
    Grid->SetCells(9, 4, "Note");
    ProcessEvents();
    Picture("rtl_grid_texts");
    Shoot();
    for (int row : {2, 3, 4}) {
        SCOPED_TRACE(row);
        const TRect r = Grid->CellRect(9, row);
        int first = -1, last = -1;
        for (int x = r.Left + 2; x < r.Right - 1; ++x)
            for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
                if (GridPixel(x, y) != clWhite) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        ASSERT_GE(first, 0);
        EXPECT_GE(last, r.Right - 8) << "the text ends at the cell's right edge";
        EXPECT_GT(first, r.Left + r.Width() / 2) << "a short text keeps to the right";
    }
}

TEST_F(GridRightToLeftTest, ClicksLandOnTheCellDrawnUnderThePointer)
{
    // Body: near either edge of a cell.
    const struct {
        int col, row;
        bool nearLeft;
    } bodyCases[] = {{1, 3, true}, {1, 3, false}, {5, 7, true}, {6, 2, false}};
    for (const auto& c : bodyCases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        const TRect r = Grid->CellRect(c.col, c.row);
        Click(Grid, c.nearLeft ? r.Left + 2 : r.Right - 3, r.Top + 3);
        ProcessEvents();
        EXPECT_EQ(Grid->Col(), c.col);
        EXPECT_EQ(Grid->Row(), c.row);
    }

    // Header: the sort click names the column clicked.
    Grid->SortSettings()->SetShow(true);
    std::vector<int> sorted;
    Grid->OnClickSort = [&](TObject*, int col) { sorted.push_back(col); };
    const TRect header = Grid->CellRect(5, 0);
    Click(Grid, header.Right - 12, (header.Top + header.Bottom) / 2);
    ProcessEvents();
    EXPECT_EQ(sorted, std::vector<int>{5});

    // Check box: the box drawn in the cell toggles that cell.
    ASSERT_EQ(Grid->Cells(2, 1), "N");
    ClickCell(2, 1);
    EXPECT_EQ(Grid->Cells(2, 1), "Y");
    EXPECT_EQ(Grid->Cells(2, 2), "N");
    Grid->MouseActions()->SetPreciseCheckBoxCheck(true);
    ClickCell(2, 4);
    EXPECT_EQ(Grid->Cells(2, 4), "Y");
    Picture("rtl_grid_clicks");
}

TEST_F(GridRightToLeftTest, ArrowsMoveTheWayTheyPoint)
{
    ClickCell(5, 3);
    Press(VK_LEFT);
    EXPECT_EQ(Grid->Col(), 6) << "the cell drawn left of it";
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 4);
    EXPECT_EQ(Grid->Row(), 3);
}

TEST_F(GridRightToLeftTest, AColumnIsSizedByTheBorderAtItsLeft)
{
    const int width = Grid->ColWidths(3);
    const TRect r = Grid->CellRect(3, 0);
    const int y = (r.Top + r.Bottom) / 2;
    MouseMove(Grid, r.Left, y);
    EXPECT_EQ(Grid->Cursor(), crHSplit) << "on the border";
    MouseDown(Grid, mbLeft, r.Left, y);
    MouseMove(Grid, r.Left - 30, y, ssLeft);
    Picture("rtl_grid_sizing");
    MouseUp(Grid, mbLeft, r.Left - 30, y);
    ProcessEvents();
    EXPECT_EQ(Grid->ColWidths(3), width + 30) << "dragged away from the column it grows";
    EXPECT_EQ(Grid->CellRect(3, 0).Right, r.Right) << "its starting edge stays";
}

TEST_F(GridRightToLeftTest, TheEditorOpensExactlyOverItsCell)
{
    ClickCell(1, 5);
    Press(VK_F2);
    TInplaceEdit* edit = Grid->InplaceEditor();
    ASSERT_TRUE(edit && edit->Visible());
    const TRect cell = Grid->CellRect(1, 5);
    const TRect shown = edit->BoundsRect();
    // Inside the cell's lines: the vertical one at its left, the horizontal one at its bottom.
    EXPECT_EQ(shown.Left, cell.Left + Grid->GridLineWidth());
    EXPECT_EQ(shown.Right, cell.Right);
    EXPECT_EQ(shown.Top, cell.Top);
    Picture("rtl_grid_editor");
    Press(VK_ESCAPE);
}

TEST_F(GridRightToLeftTest, TheFooterLinesUpWithTheColumns)
{
    Grid->SetRowCount(12);
    Grid->FloatingFooter()->SetVisible(true);
    ProcessEvents();
    TFooterPanel* panel = Grid->FooterPanel();
    for (int col : {0, 1, 4}) {
        SCOPED_TRACE(col);
        const TRect footer = panel->ColumnRect(col), cell = Grid->CellRect(col, 1);
        EXPECT_EQ(footer.Left, cell.Left);
        EXPECT_EQ(footer.Right, cell.Right);
        // A click in the footer names the column above it.
        int clicked = -1;
        Grid->OnClickCell = [&](TObject*, int, int c) { clicked = c; };
        Click(panel, (footer.Left + footer.Right) / 2, panel->Height() / 2);
        ProcessEvents();
        EXPECT_EQ(clicked, col);
    }
    Picture("rtl_grid_footer");
}

TEST_F(GridRightToLeftTest, TheSearchBarIsMirrored)
{
    Grid->SearchFooter()->SetVisible(true);
    ProcessEvents();
    TSearchPanel* bar = Grid->SearchPanel();
    ASSERT_TRUE(bar && bar->Visible());
    EXPECT_EQ(bar->EditControl()->Left(), bar->Width() - 110 - 25) << "the edit stands at the right";
    EXPECT_EQ(bar->ExitButton()->Left(), bar->Width() - 14 - 5);
    EXPECT_EQ(bar->ForwardButton()->Left(), bar->Width() - 90 - 140);
    // The match-case box keeps clear of the mirrored buttons.
    const TRect box = bar->MatchCase()->BoundsRect();
    for (const TControl* b : {static_cast<TControl*>(bar->ForwardButton()), static_cast<TControl*>(bar->BackwardButton()),
                              static_cast<TControl*>(bar->HiliteButton())}) {
        TRect overlap;
        EXPECT_FALSE(IntersectRect(overlap, box, b->BoundsRect())) << b->Left();
    }
    Picture("rtl_grid_search");

    // It keeps to the right edge when the grid grows.
    Grid->SetWidth(690);
    ProcessEvents();
    EXPECT_EQ(bar->EditControl()->Left(), bar->Width() - 110 - 25);
}

}  // namespace
