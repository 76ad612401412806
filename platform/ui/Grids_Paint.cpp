// The string grid's painting: only the cells the update region touches, in passes (fixed areas, scrolling cells,
// lines, background, focus, the sizing or moving line), and the repaint requests for cells, columns and rows.
#include "platform/ui/Grids.h"

#include "platform/graphics/GdiConst.h"
#include "platform/ui/Mirror.h"

#include <algorithm>

namespace {

// Lines between fixed cells are black and those between scrolling cells silver, as in the classic look; grey on
// a silver grid so that they still show.
constexpr TColor FixedLineColor = clBlack;

TColor LineColorFor(TColor gridColor) { return ColorToRGB(gridColor) == clSilver ? clGray : clSilver; }

}  // namespace

void TCustomGrid::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    // The cells are laid out left to right and drawn where the window shows them.
    const TMirror mirror = MirrorOf(this);
    const TRect clip = mirror.Rect(canvas->ClipRect());
    const TGridAxis h = HorzAxis(), v = VertAxis();
    std::vector<TCellSpan> fixedCols, cols, fixedRows, rows;
    CellSpansInRange(h, FColWidths, clip.Left, clip.Right, fixedCols, cols);
    CellSpansInRange(v, FRowHeights, clip.Top, clip.Bottom, fixedRows, rows);
    const bool focused = IsActiveControl();

    DrawArea(canvas, fixedCols, fixedRows, true, focused);
    DrawArea(canvas, cols, fixedRows, true, focused);
    DrawArea(canvas, fixedCols, rows, true, focused);
    DrawArea(canvas, cols, rows, false, focused);

    const int vl = h.LineWidth, hl = v.LineWidth;
    DrawAreaLines(canvas, fixedCols, fixedRows, {0, 0, h.FixedBoundary, v.FixedBoundary}, true, vl, hl);
    DrawAreaLines(canvas, cols, fixedRows, {h.FixedBoundary, 0, h.GridBoundary, v.FixedBoundary}, true, vl, hl);
    DrawAreaLines(canvas, fixedCols, rows, {0, v.FixedBoundary, h.FixedBoundary, v.GridBoundary}, true, vl, hl);
    DrawAreaLines(canvas, cols, rows, {h.FixedBoundary, v.FixedBoundary, h.GridBoundary, v.GridBoundary}, false, vl,
                  hl);

    // What lies beyond the last column and row.
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    if (h.GridBoundary < clip.Right) canvas->FillRect(mirror.Rect({h.GridBoundary, clip.Top, clip.Right, clip.Bottom}));
    if (v.GridBoundary < clip.Bottom)
        canvas->FillRect(mirror.Rect({clip.Left, v.GridBoundary, std::min(h.GridBoundary, clip.Right), clip.Bottom}));

    // The focus rectangle, unless the editor covers the cell.
    if (FDefaultDrawing && focused && !(FInplaceEdit && FInplaceEdit->Visible())) {
        TRect r;
        if (FOptions & goRowSelect) {
            int l = 0, rr = 0, t = 0, b = 0;
            const TGridRect sel = Selection();
            if (CellsPixelRange(h, FColWidths, FFixedCols, ColCount() - 1, l, rr) &&
                CellsPixelRange(v, FRowHeights, sel.Top, sel.Bottom, t, b))
                r = mirror.Rect({l, t, std::min(rr - h.LineWidth, h.GridBoundary), b - v.LineWidth});
        } else {
            r = CellRect(FCurrent.X, FCurrent.Y);
        }
        if (!r.IsEmpty()) canvas->DrawFocusRect(r);
    }

    if (FLineShown) DrawMoveLine(canvas);
}

void TCustomGrid::DrawArea(TCanvas* canvas, const std::vector<TCellSpan>& cols, const std::vector<TCellSpan>& rows,
                           bool fixedArea, bool focused)
{
    if (cols.empty() || rows.empty()) return;
    const TGridRect sel = Selection();
    const TColor textColor = Font()->Color();
    const bool highlightFocus = FOptions & (goDrawFocusSelected | goRowSelect);
    const bool edges = fixedArea && FDefaultDrawing && Ctl3D() && (FOptions & goFixedVertLine) &&
                       (FOptions & goFixedHorzLine);
    const TMirror mirror = MirrorOf(this);
    for (const TCellSpan& r : rows) {
        for (const TCellSpan& c : cols) {
            const TRect where = mirror.Rect({c.Start, r.Start, c.End, r.End});
            if (where.IsEmpty()) continue;
            TGridDrawState state = 0;
            if (fixedArea) {
                state = gdFixed;
            } else {
                if (focused && c.Index == FCurrent.X && r.Index == FCurrent.Y) state |= gdFocused;
                if (sel.Contains(c.Index, r.Index)) state |= gdSelected;
            }
            if (FDefaultDrawing) {
                if ((state & gdSelected) && (!(state & gdFocused) || highlightFocus)) {
                    canvas->Brush()->SetColor(clHighlight);
                    canvas->Font()->SetColor(clHighlightText);
                } else {
                    canvas->Brush()->SetColor(fixedArea ? FFixedColor : Color());
                    canvas->Font()->SetColor(textColor);
                }
                canvas->Brush()->SetStyle(bsSolid);
                canvas->FillRect(where);
            }
            DrawCell(c.Index, r.Index, where, state);
            if (edges) {
                TRect e = where;
                canvas->DrawEdge(e, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
                e = where;
                canvas->DrawEdge(e, BDR_RAISEDINNER, BF_TOPLEFT);
            }
        }
    }
}

void TCustomGrid::DrawAreaLines(TCanvas* canvas, const std::vector<TCellSpan>& cols,
                                const std::vector<TCellSpan>& rows, const TRect& area, bool fixedArea, int vertLine,
                                int horzLine)
{
    const bool vert = FOptions & (fixedArea ? goFixedVertLine : goVertLine);
    const bool horz = FOptions & (fixedArea ? goFixedHorzLine : goHorzLine);
    if (area.IsEmpty() || (!vert && !horz)) return;
    canvas->Brush()->SetColor(fixedArea ? FixedLineColor : LineColorFor(Color()));
    canvas->Brush()->SetStyle(bsSolid);
    const TMirror mirror = MirrorOf(this);
    if (vert && vertLine > 0)
        for (const TCellSpan& c : cols) canvas->FillRect(mirror.Rect({c.End, area.Top, c.End + vertLine, area.Bottom}));
    if (horz && horzLine > 0)
        for (const TCellSpan& r : rows) canvas->FillRect(mirror.Rect({area.Left, r.End, area.Right, r.End + horzLine}));
}

// ============================================================================ The sizing and moving line

TRect TCustomGrid::MoveLineRect()
{
    // Left to right; the window's pixels at the end.
    const TRect r = [this]() -> TRect {
        switch (FGridState) {
        case gsColSizing: return {FSizingPos, 0, FSizingPos + std::max(1, FGridLineWidth), ClientHeight()};
        case gsRowSizing: return {0, FSizingPos, ClientWidth(), FSizingPos + std::max(1, FGridLineWidth)};
        case gsColMoving:
        case gsRowMoving: {
            const bool cols = FGridState == gsColMoving;
            const TGridAxis a = cols ? HorzAxis() : VertAxis();
            int start = 0, end = 0;
            if (!CellSpanOnAxis(a, cols ? FColWidths : FRowHeights, FMovePos, start, end)) return {};
            // The line marks the side of the target the moved cell lands on.
            const int at = FMovePos > FMoveIndex ? end + a.LineWidth / 2 : start - (a.LineWidth + 1) / 2;
            return cols ? TRect(at - 1, 0, at + 2, ClientHeight()) : TRect(0, at - 1, ClientWidth(), at + 2);
        }
        default: return {};
        }
    }();
    return MirrorOf(this).Rect(r);
}

void TCustomGrid::DrawMoveLine(TCanvas* canvas)
{
    const TRect r = MoveLineRect();
    // Inverted, as the Windows grid drew it with an XOR pen: it shows on any colour.
    if (!r.IsEmpty()) canvas->InvertRect(r);
}

void TCustomGrid::ShowMoveLine(bool show)
{
    if (show == FLineShown) return;
    // What waits to be painted is painted first, with the line as it stands on screen now.
    if (HandleAllocated()) Update();
    FLineShown = show;
    if (HandleAllocated()) DrawMoveLine(Canvas());
}

// ============================================================================ Repaint requests

void TCustomGrid::InvalidateGridRect(const TGridRect& gr)
{
    if (!HandleAllocated()) return;
    int l = 0, r = 0, t = 0, b = 0;
    // Rows first: a table filled cell by cell changes mostly rows outside the window, which end the work here.
    if (!CellsPixelRange(VertAxis(), FRowHeights, gr.Top, gr.Bottom, t, b)) return;
    if (!CellsPixelRange(HorzAxis(), FColWidths, gr.Left, gr.Right, l, r)) return;
    const TRect rect = MirrorOf(this).Rect({l, t, r, b});
    InvalidateRect(this, &rect, false);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) { InvalidateGridRect({ACol, ARow, ACol, ARow}); }
void TCustomGrid::InvalidateCol(int ACol) { InvalidateGridRect({ACol, 0, ACol, RowCount() - 1}); }
void TCustomGrid::InvalidateRow(int ARow) { InvalidateGridRect({0, ARow, ColCount() - 1, ARow}); }

// ============================================================================ TStringGrid

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (DefaultDrawing()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}
