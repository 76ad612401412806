// TZozIvorovOdor: the background beyond the last column and row, in the picture, tiles or gradient the cells
// show, and the dotted move lines of column and row moving.
// Tests: tests/grid/view/ZozIvorovOdor_PaintTest.cpp, _StylesTest.cpp, _DrawTest.cpp.
#include "grid/base/DrawRoutines.h"
#include "grid/base/GridOptions.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/BackgroundTiles.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/GridViewSettings.h"

#include <algorithm>

// Draws the picture once, at the background's own Left and Top offset, inside R.
void TZozIvorovOdor::PaintBackgroundFixed(const TRect& R)
{
    const TBackGround* bg = FBackGround.get();
    Canvas()->SetBkMode(TRANSPARENT);
    CopyPlacedPicture(Canvas(), bg->Bitmap(), R, TPoint(bg->Left(), bg->Top()));
}

void TZozIvorovOdor::PaintBackgroundTiled(const TRect& R) { CopyTiles(Canvas(), FBackGround->Bitmap(), R, 0, 0); }

// Paints the strips beyond the last column and the last row with the picture, tiles or gradient
// that the cells show.
void TZozIvorovOdor::PaintEmptyArea()
{
    const TBackGround* bg = FBackGround.get();
    const bool gradient = bg->Display() == bdGradientHorz || bg->Display() == bdGradientVert;
    const bool moreCols = LeftCol() + VisibleColCount() < ColCount();
    const bool moreRows = TopRow() + VisibleRowCount() < RowCount();
    // There is nothing to paint if columns and rows both continue past the view, if a gradient has
    // no end colour, or if the grid has no cells.
    if ((moreCols && moreRows) || (gradient && bg->ColorTo() == clNone) || ColCount() == 0 || RowCount() == 0) return;

    std::vector<TRect> areas;
    const int gl = GridLineWidth();
    // Gives an empty rect when the last column is not on screen, and then no right strip is added.
    TRect last = CellRect(ColCount() - 1, TopRow());
    if (!moreCols && !IsRectEmpty(last) && last.Right + gl < ClientWidth())
        areas.push_back(TRect(last.Right + gl, 0, ClientWidth(), ClientHeight()));
    last = CellRect(LeftCol(), RowCount() - 1);
    if (!moreRows && !IsRectEmpty(last) && last.Bottom + gl < ClientHeight())
        areas.push_back(TRect(0, last.Bottom + gl, ClientWidth(), ClientHeight()));
    if (areas.empty()) return;

    // Each strip is painted as part of the whole client area above the bottom bars and clipped to
    // itself, so the pattern lines up with the cells.
    TRect paint = ClientRect();
    paint.Bottom -= BottomBarsHeight();

    TCanvas* c = Canvas();
    TBitmap* bmp = bg->Bitmap();
    for (const TRect& area : areas) {
        // Saving and restoring the DC drops each strip's clip before the next strip is drawn.
        const int level = c->SaveDC();
        c->IntersectClipRect(area.Left, area.Top, area.Right, area.Bottom);
        // Without a bitmap, only a gradient paints; a plain colour leaves the strip as it is.
        if (bmp->Empty()) {
            if (gradient) FillGradient(c, bg->Color(), bg->ColorTo(), 128, paint, bg->Display() == bdGradientHorz);
        } else if (bg->Display() != bdTile) {
            PaintBackgroundFixed(paint);
        } else if (bg->Cells() != bcFixed) {
            TRect tiles = paint;
            // With bcNormal, tiling starts at the first non-fixed cell, clamped to the last one;
            // for example, FixedCols 1 with ColCount 1 uses column 0.
            if (bg->Cells() == bcNormal) {
                const TRect first = CellRect(std::min(FixedCols(), ColCount() - 1), std::min(FixedRows(), RowCount() - 1));
                tiles.Left = first.Left;
                tiles.Top = first.Top;
            }
            tiles.Left += FXYOffset.X;
            tiles.Top += FXYOffset.Y;
            PaintBackgroundTiled(tiles);
        }
        c->RestoreDC(level);
    }
}

// ---- Move lines

namespace {

// A black dotted line in XOR mode: drawn twice it is gone.
void XorLine(TCanvas* c, TPoint from, TPoint to)
{
    // The pen is saved and put back, so the canvas pen is left unchanged for the caller.
    TPen saved;
    saved.Assign(c->Pen());
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetStyle(psDot);
    c->Pen()->SetMode(pmXor);
    c->Pen()->SetWidth(1);
    c->MoveTo(from.X, from.Y);
    c->LineTo(to.X, to.Y);
    c->Pen()->Assign(&saved);
}

}  // namespace

void TZozIvorovOdor::DrawColMoveLine(int X)
{
    // The line reaches the taller of the control and the last row's bottom.
    const int bottom = RowCount() > 0 ? CellRect(0, RowCount() - 1).Bottom : 0;
    XorLine(Canvas(), TPoint(X, 0), TPoint(X, std::max(Height(), bottom)));
}

void TZozIvorovOdor::DrawRowMoveLine(int Y)
{
    const int right = ColCount() > 0 ? CellRect(ColCount() - 1, 0).Right : 0;
    XorLine(Canvas(), TPoint(0, Y), TPoint(std::max(Width(), right), Y));
}
