// TBaseGrid: the shared cell painter. Every cell the grid draws, and every cell painted on another canvas, goes
// through DoPaintCell: hidden last row, merged blocks, clipping under the fixed area, the cell's look, hover and
// active-row colours, the selection box, gradients and grid lines; then DrawCellContent draws what the cell holds.
#include "grid/base/BaseGrid.h"

#include "grid/base/DrawRoutines.h"
#include "platform/graphics/GdiConst.h"

#include <utility>

namespace {

// Colours of a selection box, 0x00BBGGRR.
struct TSelectionBoxColors {
    TColor Color, ColorTo, MirrorColor, MirrorColorTo, InnerTopColor, InnerBottomColor, BorderColor, CornerColor;
};

constexpr TSelectionBoxColors VistaBox{0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB};
constexpr TSelectionBoxColors Win7Box{0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE};
constexpr TSelectionBoxColors Office2007Box{0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC,
                                            0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF};
// Whatever the style, a grid without the focus shows its selection in grey.
constexpr TSelectionBoxColors UnfocusedBox{0xF8F8F8, 0xE5E5E5, clNone, clNone, 0xFBFAFA, 0xF0F0F0, 0xD9D9D9, 0xEFEFEF};

const TSelectionBoxColors& SelectionBoxColors(TGridSelectionStyle style, bool focused)
{
    if (!focused) return UnfocusedBox;
    switch (style) {
    case ssWin7: return Win7Box;
    case ssOffice2007: return Office2007Box;
    default: return VistaBox;
    }
}

// Which piece of a run of selected cells a column draws.
int SelectionBoxPosition(int col, int left, int right)
{
    if (right < left) std::swap(left, right);
    if (col == left && left < right) return sbLeftEnd;
    if (col == right && right > left) return sbRightEnd;
    if (left < col && col < right) return sbMiddle;
    return sbSingle;
}

}  // namespace

void TBaseGrid::Paint()
{
    TObjStringGrid::Paint();
    ++FPaintID;
}

void TBaseGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    DoPaintCell(Canvas(), ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCell(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    DoPaintCell(ACanvas, ACol, ARow, ARect, AState, true);
}

void TBaseGrid::PaintCellExt(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    DoPaintCell(ACanvas, ACol, ARow, ARect, AState, false);
}

void TBaseGrid::DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState)
{
    TRect r = ARect;
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(GetCellEx(ACol, ARow), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TBaseGrid::DoPaintCell(TCanvas* Canvas, int ACol, int ARow, TRect Rect, TGridDrawState State, bool UseCellRect)
{
    // The hidden last row is plain background.
    if (ARow == RowCount() - 1 && FHideLastRow) {
        Canvas->Brush()->SetColor(Color());
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Pen()->SetColor(Color());
        Canvas->Rectangle(Rect);
        return;
    }

    // A covered cell paints its whole block once per paint cycle, from the block's first shown cell (the base
    // cell, unless its column is hidden). ACol is a shown column; the block's properties live at real ones.
    const int realCol = StoreCol(ACol);
    const TRect block = ShownBlock(ACol, ARow);
    if (block.Left != ACol || block.Top != ARow) {
        const TPoint base = BaseCell(realCol, ARow);
        TCellProperties* bp = GetCellProperties(base.X, base.Y);
        if (bp->PaintID() != FPaintID) {
            bp->SetPaintID(FPaintID);
            PaintCell(Canvas, block.Left, block.Top, Rect, State);
        }
        return;
    }

    if (UseCellRect && IsFixed(ACol, ARow)) State = (State | gdFixed) & ~gdSelected;
    if (UseCellRect) Rect = CellRect(ACol, ARow);
    // The block's own paint covers its covered cells for this cycle.
    if (UseCellRect && IsMergedCell(realCol, ARow)) {
        const TPoint base = BaseCell(realCol, ARow);
        GetCellProperties(base.X, base.Y)->SetPaintID(FPaintID);
    }
    const bool fixed = (State & gdFixed) != 0;

    // A block reaching under the fixed area is cut at its edge; a rectangle given for another canvas is not the
    // grid's geometry and is painted whole.
    const int fx = ACol < FixedCols() ? 0 : FixedColsWidth();
    const int fy = ARow < FixedRows() ? 0 : FixedRowsHeight();
    // Right to left the fixed columns stand at the right edge.
    const bool mirrored = UseCellRect && UseRightToLeftAlignment();
    const bool underFixedCols = mirrored ? Rect.Right > ClientWidth() - fx : Rect.Left < fx;
    const bool clip = UseCellRect && ((ACol >= FixedCols() && FixedCols() > 0 && underFixedCols) ||
                                      (ARow >= FixedRows() && FixedRows() > 0 && Rect.Top < fy));
    const int savedDC = clip ? Canvas->SaveDC() : 0;
    if (clip) {
        if (mirrored)
            Canvas->IntersectClipRect(0, fy, ClientWidth() - fx, Height());
        else
            Canvas->IntersectClipRect(fx, fy, Width(), Height());
    }

    Canvas->Pen()->SetWidth(1);
    Canvas->SetFont(Font());

    TColor colorTo = clNone, mirrorColor = clNone, mirrorColorTo = clNone;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = FWordWrap;
    TCellGradientDirection gd = GradientVertical;
    GetVisualProperties(ACol, ARow, State, false, true, true, Canvas->Brush(), colorTo, mirrorColor, mirrorColorTo,
                        Canvas->Font(), ha, va, ww, gd);
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());

    // Hover row; hcNormal is not consulted.
    const bool selEx = (State & gdSelected) && !(FHoverRowCells & HoverRowCellBit(hcSelected));
    const bool fixEx = fixed && !(FHoverRowCells & HoverRowCellBit(hcFixed));
    if (ARow == FHoverRowIdx && FHoverRow && !selEx && !fixEx) {
        Canvas->Brush()->SetColor(FHoverRowColor);
        colorTo = FHoverRowColorTo;
        mirrorColor = clNone;
        mirrorColorTo = clNone;
        gd = GradientVertical;
    }

    // Active row.
    if ((FActiveRowShow && ARow == Row() && (ACol != Col() || !FShowSel) && ACol >= FixedCols()) ||
        (!UseCellRect && (State & gdSelected))) {
        Canvas->Brush()->SetColor(FActiveRowColor);
        colorTo = FActiveRowColorTo;
        mirrorColor = FActiveRowMirrorColor;
        mirrorColorTo = FActiveRowMirrorColorTo;
    }
    Canvas->Pen()->SetColor(Canvas->Brush()->Color());

    // Background.
    if ((State & gdSelected) && FSelectionStyle != ssDefault && FShowSel) {
        const TGridRect sel = Selection();
        TRect box = Rect;
        if (!(Options() & goHorzLine)) box.Bottom += 1;
        if (!(Options() & goVertLine)) box.Right += 1;
        const TSelectionBoxColors& c =
            SelectionBoxColors(FSelectionStyle, Focused() || (Options() & goDrawFocusSelected));
        // Right to left the selection's first column is drawn at its right end.
        int position = SelectionBoxPosition(ACol, sel.Left, sel.Right);
        if (UseRightToLeftAlignment() && (position == sbLeftEnd || position == sbRightEnd))
            position = position == sbLeftEnd ? sbRightEnd : sbLeftEnd;
        DrawSelectionBox(Canvas, c.Color, c.ColorTo, c.MirrorColor, c.MirrorColorTo, c.InnerTopColor,
                         c.InnerBottomColor, c.BorderColor, c.CornerColor, Color(), box, position);
    } else if (!(StylesActive() && (fixed || (State & gdSelected)))) {
        if (mirrorColorTo == clNone)
            FillGradient(Canvas, Canvas->Brush()->Color(), colorTo, 64, Rect, gd == GradientHorizontal);
        else
            DrawMirrorGradient(Canvas, Rect, Canvas->Brush()->Color(), colorTo, mirrorColor, mirrorColorTo, true,
                               clNone, false, true);
    }

    // Grid lines, drawn inside the cell's right and bottom edges.
    int l = 1;
    if (fixed) {
        Canvas->Pen()->SetColor(FGridFixedLineColor);
        Canvas->Pen()->SetWidth(1);
    } else {
        Canvas->Pen()->SetWidth(FGridLineWidth);
        l = (FGridLineWidth + 1) / 2;
        // With width 0 the pen keeps the background colour, so the one-pixel line does not show.
        if (FGridLineWidth > 0) Canvas->Pen()->SetColor(FGridLineColor);
    }
    Canvas->Pen()->SetStyle(psSolid);
    const TGridOptions options = Options();
    // Right to left the cells follow each other leftwards: the line between two of them is at the left edge.
    const bool rtl = UseRightToLeftAlignment() && UseCellRect;
    const int lineX = rtl ? Rect.Left + l - 1 : Rect.Right - l;
    if (!(ACol == 0 && HasNodes()) &&
        (((options & goHorzLine) && !fixed) || ((options & goFixedHorzLine) && fixed))) {
        const int from = rtl ? Rect.Left + l - 1 : Rect.Left - l + 1;
        Canvas->MoveTo(from, Rect.Bottom - l);
        Canvas->LineTo(from + Rect.Width(), Rect.Bottom - l);
    }
    if (((options & goVertLine) && !fixed) || ((options & goFixedVertLine) && fixed)) {
        Canvas->MoveTo(lineX, Rect.Bottom - l);
        Canvas->LineTo(lineX, Rect.Top - l);
    }

    // Content, inside the lines.
    TRect content = Rect;
    if (fixed) {
        content.Right -= 1;
        content.Bottom -= 2;
    } else {
        content.Left += FGridLineWidth;
        content.Top += FGridLineWidth;
        content.Right -= FGridLineWidth;
        content.Bottom -= FGridLineWidth;
    }
    if (UseCellRect) DrawCellContent(Canvas, ACol, ARow, content, State);

    if (clip) Canvas->RestoreDC(savedDC);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Pen()->SetStyle(psSolid);
}
