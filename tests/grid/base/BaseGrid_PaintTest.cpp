// The base grid's cell painter, read back by pixel: cell colours and gradients, grid lines, merged blocks painted
// once as one cell, the hidden last row, hover and active-row colours, the fixed look, selection boxes and painting
// on another canvas.
#include "grid/base/BaseGridChecks.h"

#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace TestHarness;

namespace {

// Takes a cell's colours from its properties, as the data layer does, and logs what DrawCellContent is given.
class TLookGrid : public TBaseGrid {
public:
    explicit TLookGrid(TComponent* AOwner) : TBaseGrid(AOwner) {}
    using TBaseGrid::FHideLastRow;
    using TBaseGrid::FHoverRowIdx;
    using TBaseGrid::FShowSel;
    struct TContent {
        int Col, Row;
        TRect Rect;
        TGridDrawState State;
    };
    std::vector<TContent> Contents;
    int FixedCol = -1;  // a scrolling column painted with the fixed look

    bool IsFixed(int ACol, int ARow) override { return ACol == FixedCol && ARow > 0; }
    void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                             TBrush* ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                             TFont* AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                             TCellGradientDirection& GD) override
    {
        TBaseGrid::GetVisualProperties(ACol, ARow, AState, Print, Select, Remap, ABrush, AColorTo, AMirrorColor,
                                       AMirrorColorTo, AFont, HA, VA, WW, GD);
        if (AState & gdFixed) ABrush->SetColor(clBtnFace);
        if (!HasCellProperties(ACol, ARow)) return;
        const TCellProperties* p = GetCellProperties(ACol, ARow);
        if (p->BrushColor() != clNone) ABrush->SetColor(p->BrushColor());
        AColorTo = p->BrushColorTo();
        GD = p->GradientDirection();
    }

protected:
    void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        Contents.push_back({ACol, ARow, ARect, AState});
        TBaseGrid::DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
    }
};

// 6 x 6 cells of 60 x 24 pixels, one fixed row and column, no border or scroll bars: cell (c, r) starts at
// (60 c, 24 r).
class PaintTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Form->SetBounds(100, 100, 420, 200);
        Grid = new TLookGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetBounds(0, 0, 360, 144);
        Grid->SetColCount(6);
        Grid->SetRowCount(6);
        Grid->SetDefaultColWidth(60);
        Grid->SetDefaultRowHeight(24);
        Grid->SetColor(clWhite);
    }
    void Show()
    {
        ShowAndActivate(Form);
        ProcessEvents();
    }
    TColor Pixel(int x, int y) { return PixelAt(Grid, x, y); }
    void Repaint()
    {
        Grid->Contents.clear();
        Grid->Invalidate();
        ProcessEvents();
    }
    TLookGrid* Grid = nullptr;
};

int Blue(TColor c) { return (c >> 16) & 0xFF; }
int Red(TColor c) { return c & 0xFF; }

TEST_F(PaintTest, ColoursGradientsAndGridLines)
{
    Grid->GetCellProperties(1, 1)->SetBrushColor(clRed);
    TCellProperties* g = Grid->GetCellProperties(2, 1);
    g->SetBrushColor(clWhite);
    g->SetBrushColorTo(clBlue);
    g->SetGradientDirection(GradientHorizontal);
    Show();
    EXPECT_EQ(Pixel(90, 36), clRed);
    EXPECT_EQ(Pixel(60 * 3 + 30, 36), clWhite);  // no properties: the grid's colour
    // White to blue from left to right.
    EXPECT_GT(Red(Pixel(122, 36)), 200);
    EXPECT_LT(Red(Pixel(176, 36)), 60);
    EXPECT_GT(Blue(Pixel(176, 36)), 200);
    // Lines on the right and bottom pixel of each cell: silver between normal cells, grey in the fixed area.
    EXPECT_EQ(Pixel(60 * 4 - 1, 36), clSilver);
    EXPECT_EQ(Pixel(60 * 3 + 30, 24 * 2 - 1), clSilver);
    EXPECT_EQ(Pixel(59, 36), clGray);
    EXPECT_EQ(Pixel(90, 23), clGray);
}

TEST_F(PaintTest, AMergedBlockIsPaintedOnceAsOneCell)
{
    Grid->MergeCells(1, 2, 3, 2);
    Grid->GetCellProperties(1, 2)->SetBrushColor(clLime);
    Grid->SetCellEx(1, 2, "merged");
    Show();
    Repaint();
    std::map<std::pair<int, int>, int> painted;
    for (const auto& c : Grid->Contents) ++painted[{c.Col, c.Row}];
    EXPECT_EQ((painted[{1, 2}]), 1) << "content drawn " << painted[{1, 2}] << " times";
    for (int c = 1; c <= 3; ++c)
        for (int r = 2; r <= 3; ++r)
            if (c > 1 || r > 2) EXPECT_EQ((painted[{c, r}]), 0);
    for (const auto& c : Grid->Contents)
        if (c.Col == 1 && c.Row == 2) EXPECT_EQ(c.Rect, TRect(61, 49, 239, 95));
    // No lines inside the block; its own lines on its outer edge.
    EXPECT_EQ(Pixel(119, 55), clLime);
    EXPECT_EQ(Pixel(150, 71), clLime);
    EXPECT_EQ(Pixel(239, 60), clSilver);
    EXPECT_EQ(Pixel(150, 95), clSilver);
}

TEST_F(PaintTest, ABlockUnderTheFixedColumnIsCutAtItsEdge)
{
    Grid->SetColCount(12);
    Grid->MergeCells(1, 1, 3, 1);
    Grid->GetCellProperties(1, 1)->SetBrushColor(clLime);
    Show();
    Grid->SetLeftCol(2);  // the block now starts under the fixed column
    ProcessEvents();
    EXPECT_EQ(Pixel(30, 36), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(70, 36), clLime);
}

// The header block spans scrolling columns: when they scroll, it is repainted, cut at the fixed column.
TEST_F(PaintTest, AMergedHeaderFollowsTheScroll)
{
    Grid->SetColCount(12);
    Grid->MergeCells(1, 0, 4, 1);
    Grid->GetCellProperties(1, 0)->SetBrushColor(clYellow);
    Grid->GetCellProperties(6, 0)->SetBrushColor(clRed);
    Show();
    EXPECT_EQ(Pixel(90, 12), clYellow);
    Grid->SetLeftCol(3);  // columns 1 and 2 scroll away; the block's last two columns stay
    ProcessEvents();
    EXPECT_EQ(Pixel(30, 12), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(90, 12), clYellow);
    EXPECT_EQ(Pixel(150, 12), clYellow);
    EXPECT_EQ(Pixel(179, 12), clGray);  // the block's own right edge
    EXPECT_EQ(Pixel(210, 12), ColorToRGB(clBtnFace));
    EXPECT_EQ(Pixel(270, 12), clRed);
}

TEST_F(PaintTest, HiddenLastRowIsPlainBackground)
{
    Grid->FHideLastRow = true;
    Grid->GetCellProperties(2, 5)->SetBrushColor(clRed);
    Grid->SetCellEx(2, 5, "hidden");
    Show();
    Repaint();
    EXPECT_EQ(Pixel(150, 24 * 5 + 12), clWhite);
    EXPECT_EQ(Pixel(179, 24 * 5 + 12), clWhite);  // no line either
    for (const auto& c : Grid->Contents) EXPECT_NE(c.Row, 5);
}

TEST_F(PaintTest, WithoutLineWidthOnlyFixedCellsHaveLines)
{
    Grid->SetGridLineWidth(0);
    Show();
    EXPECT_EQ(Pixel(60 * 3 - 1, 36), clWhite);
    EXPECT_EQ(Pixel(59, 36), clGray);
}

TEST_F(PaintTest, HoverAndActiveRowColours)
{
    Grid->SetOptions(Grid->Options() & ~goRangeSelect);
    Grid->SetHoverRow(true);
    Grid->SetHoverRowColor(clYellow);
    Grid->FHoverRowIdx = 3;
    Grid->SetActiveRowShow(true);
    Grid->SetActiveRowColor(clAqua);
    Show();
    Grid->SetCol(2);
    Grid->SetRow(2);
    ProcessEvents();
    EXPECT_EQ(Pixel(210, 84), clYellow);              // hover row
    EXPECT_EQ(Pixel(30, 84), ColorToRGB(clBtnFace));  // fixed cells only with hcFixed
    EXPECT_EQ(Pixel(210, 60), clAqua);                // active row, beside the current cell
    Grid->SetHoverRowCells(Grid->HoverRowCells() | HoverRowCellBit(hcFixed));
    Repaint();
    EXPECT_EQ(Pixel(30, 84), clYellow);
}

TEST_F(PaintTest, FixedLookAndSelectionBoxes)
{
    Grid->FixedCol = 4;
    Grid->SetSelectionStyle(ssVista);
    Show();
    Grid->SetSelection({1, 1, 4, 2});
    Repaint();
    for (const auto& c : Grid->Contents) {
        if (c.Col != 4 || c.Row < 1) continue;
        EXPECT_TRUE(c.State & gdFixed);
        EXPECT_FALSE(c.State & gdSelected);
    }
    // Inside a selected cell: a box in the Vista colours when focused, in greys when not.
    const TColor inside = Pixel(150, 36);
    EXPECT_NE(inside, clWhite);
    EXPECT_GT(Blue(inside), Red(inside));
}

TEST_F(PaintTest, PaintCellExtDrawsOnlyTheBackground)
{
    Grid->SetActiveRowColor(clFuchsia);
    Show();
    TBitmap bitmap(60, 24);
    Grid->Contents.clear();
    Grid->PaintCellExt(bitmap.Canvas(), 2, 2, {0, 0, 60, 24}, gdSelected);
    EXPECT_TRUE(Grid->Contents.empty());
    EXPECT_EQ(bitmap.Canvas()->Pixels(30, 12), clFuchsia);
    Grid->PaintCell(bitmap.Canvas(), 2, 2, {0, 0, 60, 24}, 0);
    EXPECT_EQ(Grid->Contents.size(), 1u);
}

}  // namespace
