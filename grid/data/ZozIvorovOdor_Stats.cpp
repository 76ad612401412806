// Calculations, numbering and sizing: row and column figures, auto numbers, sizes fitted to cells.
// Tests: tests/grid/data/ZozIvorovOdor_GroupTest.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridStatistics.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cmath>

// ---- Custom and row calculations

double TZozIvorovOdor::ColumnCustomCalc(int ACol, int FromRow, int ToRow)
{
    double res = 0;
    if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, res);
    return res;
}

double TZozIvorovOdor::DoGroupCalc(int ACol, int FromRow, int ToRow)
{
    double res = 0;
    if (OnGroupCalc) OnGroupCalc(this, ACol, FromRow, ToRow, res);
    return res;
}

std::vector<TStatisticsCell> TZozIvorovOdor::RowStatisticsCells(int ARow, int fromCol, int toCol)
{
    std::vector<TStatisticsCell> cells;
    // Column indexes below 0 are raised to 0, and the loop stops at TotalColCount(), so a range
    // running past the grid yields fewer cells. Counted records whether each cell is a base cell,
    // for the Stat routines to weigh.
    for (int c = std::max(0, fromCol); c <= toCol && c < TotalColCount(); ++c) {
        TStatisticsCell cell;
        cell.Text = GetCellEx(c, ARow);
        cell.Value = CellNumber(cell.Text);
        cell.Counted = IsBaseCell(c, ARow);
        cells.push_back(std::move(cell));
    }
    return cells;
}

double TZozIvorovOdor::RowSum(int ARow, int fromCol, int toCol)
{
    // An inverted range (toCol < fromCol) sums to 0 without reading any cells.
    return toCol < fromCol ? 0 : StatSum(RowStatisticsCells(ARow, fromCol, toCol));
}

double TZozIvorovOdor::RowAvg(int ARow, int fromCol, int toCol)
{
    // The divisor is the width of the asked range, toCol - fromCol + 1, not the number of cells
    // RowSum found: columns 2..5 summing to 12 give 3, even where some of them lie past the last
    // column.
    return toCol < fromCol ? 0 : RowSum(ARow, fromCol, toCol) / (toCol - fromCol + 1);
}

double TZozIvorovOdor::RowMin(int ARow, int fromCol, int toCol)
{
    // An inverted range is narrowed to the single column fromCol rather than being rejected.
    return StatMin(RowStatisticsCells(ARow, fromCol, std::max(fromCol, toCol)));
}

double TZozIvorovOdor::RowMax(int ARow, int fromCol, int toCol)
{
    return StatMax(RowStatisticsCells(ARow, fromCol, std::max(fromCol, toCol)));
}

// ---- Numbering

void TZozIvorovOdor::AutoNumberCol(int ACol)
{
    if (RowCount() == 0) return;
    // Numbering stops at the last row before the fixed footers.
    const int last = RowCount() - FFixedFooters - 1;
    // Row FixedRows()+k (ascending) or last-k (descending) gets FAutoNumberOffset+k+1. With 1
    // fixed row, RowCount 6, no footers, start 0 and offset 0, ascending gives rows 1..5 the
    // numbers 1..5, and descending gives row 5 the number 1 and row 1 the number 5.
    for (int k = FAutoNumberStart; k <= last - FixedRows(); ++k)
        SetInts(ACol, FAutoNumberDirection == sdAscending ? FixedRows() + k : last - k, FAutoNumberOffset + k + 1);
}

void TZozIvorovOdor::AutoNumberRow(int ARow)
{
    if (ColCount() == 0) return;
    const int last = LastNormalCol();
    for (int k = FAutoNumberStart; k <= last - FixedCols(); ++k) {
        // Display columns are numbered in order, and the value is written to the real column
        // behind each one.
        const int col = FAutoNumberDirection == sdAscending ? FixedCols() + k : last - k;
        SetInts(RealColIndex(col), ARow, FAutoNumberOffset + k + 1);
    }
}

// ---- Measuring cell contents

TPoint TZozIvorovOdor::MeasureCell(int ACol, int ARow, bool Fixed)
{
    // Mark-up and rich text are measured as they are drawn: pictures, fonts and runs take their room.
    const int kind = DetectTextKind(GetCellEx(ACol, ARow), EnableHTML());
    // Mark-up and rich text are sized by GetCellTextSize rather than by the line loop below.
    if (kind == tkMarkup || kind == tkRichText) {
        const TSize size = GetCellTextSize(ACol, ARow, false, false);
        return TPoint(size.cx, size.cy);
    }
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Fixed ? FFixedFont.get() : Font());
    TBrush brush;
    // GetCellColor is called for its effect on the canvas font, which it may change per cell. The
    // brush it fills is discarded.
    GetCellColor(ACol, ARow, TGridDrawState(), &brush, canvas->Font());
    // A non-zero zoom factor is added to the point size, so zoomed text measures larger.
    if (FZoomFactor != 0) canvas->Font()->SetSize(canvas->Font()->Size() + FZoomFactor);
    const std::string text = StripMarkupTags(GetCellEx(ACol, ARow));
    int width = 0, lines = 0;
    size_t start = 0;
    // Text is split at each '\n', and a trailing '\r' is dropped so CRLF lines measure like LF
    // lines. The width is that of the widest line.
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        width = std::max(width, canvas->TextWidth(line));
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Each line is as tall as "gh", and empty text is given height 0 even though the loop counted
    // one line.
    const int height = text.empty() ? 0 : lines * canvas->TextHeight("gh");
    return TPoint(width, height);
}

TPoint TZozIvorovOdor::CellGraphicExtent(int ACol, int ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return TPoint(0, 0);
    if (IsCheckOrRadioButtonKind(g->CellType())) {
        // 4 px: the box's margin to the text.
        const int size = FControlLook->CheckSize() + 4;
        return TPoint(size, size);
    }
    // Node cells need their indent once per level, at least one level, and no height.
    if (g->CellType() == ctNode) return TPoint(FCellNode->NodeIndent() * std::max(1, GetNodeLevel(ARow)), 0);
    TPoint size = GetCellGraphicSize(ACol, ARow);
    // A graphic that fills the cell takes the cell's size, whatever it is: it asks for no room of its own.
    if (g->CellHAlign() == haFull) size.X = 0;
    if (g->CellVAlign() == vaFull) size.Y = 0;
    return size;
}

// ---- Sizing to contents

void TZozIvorovOdor::AutoSizeColumns(bool DoFixedCols, int Padding)
{
    const int from = DoFixedCols ? 0 : FixedCols();
    const int to = DoFixedCols ? ColCount() - 1 : LastNormalCol();
    for (int c = from; c <= to; ++c) AutoSizeCol(c, Padding);
}

void TZozIvorovOdor::SizeRowToContent(int ARow, bool GrowOnly, int Flag)
{
    int highest = 0;
    for (int c = 0; c < ColCount(); ++c) {
        const int real = RealColIndex(c);
        // Ignored columns and merged cells spanning further rows are skipped, since a spanning
        // cell's height is shared across several rows.
        if (IsIgnoredColumn(real) || (IsMergedCell(real, ARow) && CellSpan(real, ARow).Y > 0)) continue;
        if (IsMergedNonBaseCell(real, ARow)) continue;
        const TCellType type = GetCellType(real, ARow);
        // c is the display index, so fixed columns measure with the fixed font.
        int text = MeasureCell(real, ARow, ARow < FixedRows() || c < FixedCols()).Y;
        int graphic = 0;
        if (const TCellGraphic* g = GetCellGraphic(real, ARow)) {
            // A graphic filling the cell needs a default row of its own only where no text sets the height.
            if (g->CellVAlign() == vaFull)
                graphic = GetCellEx(real, ARow).empty() ? DefaultRowHeight() : 0;
            else
                graphic = GetCellGraphicSizeEx(real, ARow, Flag).Y;
            // For data and virtual checkboxes with a graphic, the graphic's height replaces the
            // text height instead of adding to it.
            if ((type == ctDataCheckBox || type == ctVirtCheckBox) && graphic > 0) text = 0;
        }
        int h = text + graphic;
        // Check and radio cells always ask for exactly the default row height.
        if (type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRadioButton)
            h = DefaultRowHeight();
        highest = std::max(highest, h);
    }
    // The row height is padding plus the tallest cell, plus a grid line above and below, plus 2
    // when the XY offset applies to the top left only.
    int height = GetVertPadding() + highest + 2 * GridLineWidth() + (XYOffsetTopLeftOnly() ? 2 : 0);
    // With GrowOnly the row is only ever raised, never shrunk.
    if (!GrowOnly || RowHeights(ARow) < height)
        SetRowHeights(ARow, ClampToLimits(height, MinRowHeight(), MaxRowHeight()));
}

void TZozIvorovOdor::AutoSizeRow(int ARow, int Padding)
{
    if (ARow < 0 || ARow >= RowCount()) return;
    // Padding is passed on as SizeRowToContent's Flag argument, and is also added to the height
    // afterwards.
    SizeRowToContent(ARow, SizeGrowOnly(), Padding);
    if (Padding != 0) SetRowHeights(ARow, ClampToLimits(RowHeights(ARow) + Padding, MinRowHeight(), MaxRowHeight()));
}

void TZozIvorovOdor::SetRowHeightForLines(int ARow, int Lines, int Extra)
{
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    TBrush brush;
    GetCellColor(FixedCols(), ARow, TGridDrawState(), &brush, canvas->Font());
    const int h = canvas->TextHeight("gh");
    // Each line takes the "gh" height plus an eighth of it. For example, h=16 gives 18 per line,
    // so 3 lines with Extra 4 give 58 before clamping.
    SetRowHeights(ARow, ClampToLimits(Extra + Lines * (h + h / 8), MinRowHeight(), MaxRowHeight()));
}

void TZozIvorovOdor::AutoSizeRows(bool DoFixedRows, int Padding)
{
    if (RowCount() == 0) return;
    TGridUpdateLock update(*this);
    const int first = DoFixedRows ? 0 : FixedRows();
    // Export notifications report progress: one at the start, one per row, and one when done.
    ExportNotification(esExportStart, first);
    for (int r = first; r < RowCount(); ++r) {
        if (WordWrap()) {
            AutoSizeRow(r, 0);
            if (Padding != 0)
                SetRowHeights(r, ClampToLimits(RowHeights(r) + Padding, MinRowHeight(), MaxRowHeight()));
        } else {
            SetRowHeightForLines(r, MaxLinesInRow(r), Padding);
        }
        ExportNotification(esExportNextRow, r);
    }
    ExportNotification(esExportDone, -1);
    update.Release();
    // Heights changed: the bars follow ScrollBarAlways again.
    UpdateScrollBarsAlways(false);
}

void TZozIvorovOdor::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY)
{
    TGridUpdateLock update(*this);
    for (int c = DoFixedCells ? 0 : FixedCols(); c < ColCount(); ++c) {
        // With SizeGrowOnly the column starts from its current width. Otherwise it starts from 0,
        // so the first measured cell sets the width even if that is narrower than before.
        int running = SizeGrowOnly() ? ColWidths(c) : 0;
        const int real = RealColIndex(c);
        for (int r = DoFixedCells ? 0 : FixedRows(); r < RowCount(); ++r) {
            const TPoint text = MeasureCell(real, r, r < FixedRows() || c < FixedCols());
            const TPoint graphic = CellGraphicExtent(real, r);
            const int w = text.X + graphic.X + PaddingX + FXYOffset.X;
            const int h = text.Y + graphic.Y + PaddingY + FXYOffset.Y;
            const bool merged = IsMergedCell(real, r);
            // Cells merged across columns do not set the width, and cells merged across rows do
            // not set the height.
            if (!(merged && CellSpan(real, r).X > 0) && w > running) {
                SetColWidths(c, ClampToLimits(w, MinColWidth(), MaxColWidth()));
                running = std::max(running, ColWidths(c));
            }
            if (!(merged && CellSpan(real, r).Y > 0) && h > RowHeights(r)) {
                const int clamped = ClampToLimits(h, MinRowHeight(), MaxRowHeight());
                // Rows are only raised here, never lowered, and only when the clamped height still
                // exceeds the current one.
                if (clamped > RowHeights(r)) SetRowHeights(r, clamped);
            }
        }
    }
}

void TZozIvorovOdor::AutoFitColumns(bool DoFixedCells)
{
    // A vertical bar is assumed when one is forced, or when the rows do not all fit in view.
    const bool vertBar =
        FScrollBarAlways == saVert || (ScrollBars() != ssNone && VisibleRowCount() + FixedRows() < RowCount());
    const int v = vertBar ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // 4 px (2 without Ctl3D): the single border on both sides.
    const int b = BorderStyle() == bsSingle ? (Ctl3D() ? 4 : 2) : 0;
    int from = 0, to = ColCount() - 1, W = Width();
    if (!DoFixedCells) {
        from = FixedCols();
        to = LastNormalCol();
        for (int c = 0; c < FixedCols(); ++c) W -= ColWidths(c);
        for (int c = to + 1; c < ColCount(); ++c) W -= ColWidths(c);
    }
    // L is the room the vertical grid lines take between the columns being fitted.
    int L = Options() & goVertLine ? GridLineWidth() * (ColCount() - FixedCols() - VisibleFixedRightCols()) : 0;
    if ((Options() & goFixedVertLine) && DoFixedCells) L += FixedCols() + VisibleFixedRightCols();
    const int count = to - from + 1;
    // With fewer than two columns to fit, column 0 alone takes the full width minus the bar and 5.
    if (count < 2) {
        if (ColCount() > 0) SetColWidths(0, Width() - (v + 5));
        return;
    }
    double S = 0;
    for (int c = from; c <= to; ++c) S += ColWidths(c);
    // Nothing is done when the widths already fill the room, or when there is no width to scale.
    if (S <= 0 || S == W - v - b) return;
    // Widths are scaled so they fill the room left after bar, border and lines, keeping their
    // proportions. For widths 100 and 50, W 400, v 0, b 4, L 2: f is 394/150, T is 263+131=394,
    // and the new widths are 263 and 131.
    const double f = (W - v - b - L) / S;
    double T = 0;
    for (int c = from; c <= to; ++c) T += std::nearbyint(ColWidths(c) * f);
    std::vector<int> widths;
    for (int c = from; c <= to; ++c) widths.push_back(static_cast<int>(std::nearbyint(ColWidths(c) * T / S)));
    for (int c = from; c <= to; ++c) SetColWidths(c, widths[c - from]);
    int sum = 0;
    for (int c = from; c <= to; ++c) sum += ColWidths(c);
    // The rounding leftover R is computed without L. In the example above, 400-(394+0+4) leaves
    // R=2.
    int R = W - (sum + v + b);
    // A leftover larger than the column count is spread evenly, and what remains goes to the
    // widest column. In the example, R=2 is not above the count of 2, so column 0 becomes 265.
    if (R > count) {
        for (int c = from; c <= to; ++c) SetColWidths(c, ColWidths(c) + R / count);
        R %= count;
    }
    int widest = from;
    for (int c = from; c <= to; ++c)
        if (ColWidths(c) > ColWidths(widest)) widest = c;
    SetColWidths(widest, ColWidths(widest) + R);
}

void TZozIvorovOdor::SizeToCols()
{
    int sum = 0;
    for (int c = 0; c < ColCount(); ++c) sum += ColWidths(c);
    // The client width is set to exactly the total of all column widths, fixed columns included.
    SetClientWidth(sum);
}

void TZozIvorovOdor::SizeToRows()
{
    int sum = 0;
    for (int r = 0; r < RowCount(); ++r) sum += RowHeights(r);
    SetClientHeight(sum);
}

void TZozIvorovOdor::SizeToCells()
{
    const TScrollStyle bars = ScrollBars();
    // The scroll bars are switched off while both client sizes are set, then the previous style is
    // put back.
    SetScrollBars(ssNone);
    SizeToCols();
    SizeToRows();
    SetScrollBars(bars);
}
