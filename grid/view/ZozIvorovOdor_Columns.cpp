// TZozIvorovOdor's column widths: hidden columns keep theirs, and a column sizes itself to its contents.
// Tests: tests/grid/data/ZozIvorovOdor_GroupTest.cpp, tests/grid/view/ZozIvorovOdor_MoveTest.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/RichCellLayout.h"

#include <algorithm>

int TZozIvorovOdor::AllColWidths(int ACol) const
{
    if (ACol < 0 || ACol >= TotalColCount()) return DefaultColWidth();
    if (IsHiddenColumn(ACol)) return ACol < MaxHideableColumns ? FAllColWidths[ACol] : DefaultColWidth();
    return ColWidths(DisplColOf(ACol, FVisibleCol, FNumHidden));
}

void TZozIvorovOdor::SetAllColWidths(int ACol, int AWidth)
{
    if (ACol < 0 || ACol >= TotalColCount()) return;
    if (IsHiddenColumn(ACol)) {
        if (ACol < MaxHideableColumns) FAllColWidths[ACol] = static_cast<int16_t>(AWidth);
        return;
    }
    SetColWidths(DisplColOf(ACol, FVisibleCol, FNumHidden), AWidth);
}

// ---- Sizing a column to its contents

namespace {

// The widest line of a cell text as the canvas's font draws it; mark-up is measured without its tags.
int TextLinesWidth(TCanvas* canvas, const std::string& text, bool markup)
{
    const std::string shown = markup ? StripMarkupTags(text) : text;
    int widest = 0;
    size_t from = 0;
    while (from <= shown.size()) {
        size_t to = shown.find('\n', from);
        if (to == std::string::npos) to = shown.size();
        std::string line = shown.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        widest = std::max(widest, canvas->TextWidth(line));
        from = to + 1;
    }
    return widest;
}

}  // namespace

int TZozIvorovOdor::ColumnContentWidth(int ACol)
{
    int first = 0, last = RowCount() - 1;
    switch (FColumnSize->Rows()) {
    case arAll: break;
    case arNormal: first = FixedRows(); last = RowCount() - FFixedFooters - 1; break;
    case arFixed: last = FixedRows() - 1; break;
    }
    const int rc = RealColIndex(ACol);
    int widest = 0;
    int filterValues = -1;  // asked once, and only when the filter button's row is measured
    for (int r = first; r <= last; ++r) {
        if (IsXMergedCell(rc, r)) continue;
        TCellLook look = CellLook(ACol, r);
        Canvas()->SetFont(&look.Font);
        const std::string text = GetFormattedCell(rc, r);
        const int kind = DetectTextKind(text, FEnableHTML);
        // Rich text as the painter lays it out on one line, never its mark-up, with the painter's own inset.
        int w = kind == tkRichText ? TRichCellLayout(Canvas(), RtfRuns(text), 0).Size().cx +
                                         2 * RichTextInset(XYOffset().X, GetDeviceCaps(Canvas(), LOGPIXELSX))
                                   : TextLinesWidth(Canvas(), text, kind == tkMarkup);
        if (const TCellGraphic* g = GetCellGraphic(rc, r)) {
            const int gw = GetCellGraphicSize(rc, r).X;
            // A graphic across the whole cell keeps the column as wide as it is: what is taken here is added
            // back below, the whole padding included, so that sizing again does not widen the column.
            if (g->CellHAlign() == haFull)
                w = gw - (2 * GridLineWidth() + GetHorzPadding() + 2);
            else
                w += IsCheckKind(g->CellType()) ? FControlLook->CheckSize() + 2 : gw;
        }
        // Room for the combo button that is always shown, and for the filter button in its row.
        if (FControlLook->DropDownAlwaysVisible() && HasComboBox(rc, r)) w += 16;
        if (FFilterDropDownAuto && r == FFilterDropDownRow) {
            if (filterValues < 0) filterValues = GetColumnFilter(rc) ? 1 : 0;
            if (filterValues) w += 12;
        }
        // Room for the sort indicator in its row.
        if (r == FSortSettings->Row() && FSortSettings->Show() && RowCount() > FixedRows() + 1 &&
            rc == FSortSettings->Column())
            w += 10;
        widest = std::max(widest, w);
    }
    Canvas()->SetFont(Font());
    return widest + GetHorzPadding() + 2 * GridLineWidth() + 2;
}

namespace {

int ClampedColWidth(const TZozIvorovOdor& grid, int w)
{
    if (grid.MaxColWidth() > 0) w = std::min(w, grid.MaxColWidth());
    return std::max(w, grid.MinColWidth());
}

}  // namespace

void TZozIvorovOdor::SizeColumnToContent(int ACol, bool GrowOnly)
{
    if (ACol < 0 || ACol >= ColCount()) return;
    int width = ColumnContentWidth(ACol);
    if (GrowOnly && ColWidths(ACol) >= width) return;
    UpdateAutoColumnSize(RealColIndex(ACol), width);
    SetColWidths(ACol, ClampedColWidth(*this, width));
}

void TZozIvorovOdor::AutoSizeCol(int ACol, int Padding)
{
    if (ACol < 0 || ACol >= ColCount()) return;
    SizeColumnToContent(ACol, SizeGrowOnly());
    if (Padding != 0) SetColWidths(ACol, ClampedColWidth(*this, ColWidths(ACol) + Padding));
}
