// Statistics and the footer: what each column's footer calculates and shows.
#include "grid/data/GridStatistics.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"

#include <algorithm>

namespace {

// The cells of real rows FromRow..ToRow of a column as the statistics read them: a cell covered by a merged
// block counts once, through its base cell; the header and summary rows of a grouped grid are no data. -1 for
// either end stands for the normal rows on display.
std::vector<TStatisticsCell> ColumnCells(TZozIvorovOdor& grid, int ACol, int FromRow, int ToRow)
{
    std::vector<TStatisticsCell> cells;
    if (FromRow == -1 || ToRow == -1) {
        for (int d = grid.FixedRows(); d < grid.RowCount() - grid.FixedFooters(); ++d) {
            TStatisticsCell cell;
            cell.Text = grid.GetCellEx(ACol, d);
            cell.Value = CellNumber(cell.Text);
            cell.Counted = !grid.IsMergedNonBaseCell(ACol, d) &&
                           !(grid.GroupColumn() != -1 && (grid.IsNode(d) || grid.IsSummary(d)));
            cells.push_back(std::move(cell));
        }
        return cells;
    }
    FromRow = std::max(0, FromRow);
    ToRow = std::min(ToRow, grid.TotalRowCount() - 1);
    for (int r = FromRow; r <= ToRow; ++r) {
        TStatisticsCell cell;
        cell.Text = grid.AllCells(ACol, r);
        cell.Value = CellNumber(cell.Text);
        if (!grid.IsHiddenRow(r)) {
            const int d = grid.DisplRowIndex(r);
            cell.Counted = !grid.IsMergedNonBaseCell(ACol, d) &&
                           !(grid.GroupColumn() != -1 && (grid.IsNode(d) || grid.IsSummary(d)));
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// The first row ColumnCells reads.
int FirstColumnRow(TZozIvorovOdor& grid, int FromRow, int ToRow)
{
    return FromRow == -1 || ToRow == -1 ? grid.FixedRows() : std::max(0, FromRow);
}

enum class TRowsReported { Counted, Every, None };

// A calculation reports its progress like an export: the start, each row it reads (the counted ones, or every
// one) and the end.
std::vector<TStatisticsCell> ReportedColumnCells(TZozIvorovOdor& grid, int ACol, int FromRow, int ToRow,
                                                 TRowsReported rows)
{
    std::vector<TStatisticsCell> cells = ColumnCells(grid, ACol, FromRow, ToRow);
    const int first = FirstColumnRow(grid, FromRow, ToRow);
    grid.ExportNotification(esExportStart, first);
    if (rows != TRowsReported::None)
        for (size_t i = 0; i < cells.size(); ++i)
            if (rows == TRowsReported::Every || cells[i].Counted)
                grid.ExportNotification(esExportNextRow, first + static_cast<int>(i));
    grid.ExportNotification(esExportDone, -1);
    return cells;
}

}  // namespace

double TZozIvorovOdor::ColumnSum(int ACol, int FromRow, int ToRow)
{
    return StatSum(ReportedColumnCells(*this, ACol, FromRow, ToRow, TRowsReported::Counted));
}

double TZozIvorovOdor::ColumnAvg(int ACol, int FromRow, int ToRow)
{
    return StatAverage(ColumnCells(*this, ACol, FromRow, ToRow));
}

double TZozIvorovOdor::ColumnMin(int ACol, int FromRow, int ToRow)
{
    return StatMin(ReportedColumnCells(*this, ACol, FromRow, ToRow, TRowsReported::Counted));
}

double TZozIvorovOdor::ColumnMax(int ACol, int FromRow, int ToRow)
{
    return StatMax(ReportedColumnCells(*this, ACol, FromRow, ToRow, TRowsReported::Counted));
}

double TZozIvorovOdor::ColumnStdDev(int ACol, int FromRow, int ToRow)
{
    return StatStdDev(ReportedColumnCells(*this, ACol, FromRow, ToRow, TRowsReported::None));
}

int TZozIvorovOdor::ColumnDistinct(int ACol, int FromRow, int ToRow)
{
    return static_cast<int>(StatDistinct(ReportedColumnCells(*this, ACol, FromRow, ToRow, TRowsReported::Every)));
}

void TZozIvorovOdor::DoCalcFooter(int ACol)
{
    if (FooterCalculated()) CalcFooterColumns(ACol);
}

void TZozIvorovOdor::CalcFooterColumns(int ACol)
{
    const int last = RowCount() - 1;
    // Without the hidden rows the displayed data rows are counted (-1: every normal row on display); with them,
    // the data rows above the footer rows by real index. Other footer rows beside the totals row are no data.
    const bool withHidden = FFloatingFooter->CalculateHiddenRows();
    const int dataEnd = std::min(FirstFooterRow(), last);
    const int from = withHidden ? FixedRows() : -1;
    const int to = withHidden ? RealRowIndex(dataEnd) - 1 : -1;
    const int counted = withHidden ? to - from + 1 : dataEnd - FixedRows();
    const int hidden = withHidden ? NumHiddenRows() : 0;
    const int first = ACol < 0 ? 0 : ACol;
    const int end = ACol < 0 ? TotalColCount() - 1 : ACol;
    for (int c = first; c <= end; ++c) {
        if (!HasCellProperties(c, last)) continue;
        switch (GetCellProperties(c, last)->CalcType()) {
        case acSUM: SetFloats(c, last, ColumnSum(c, from, to)); break;
        case acAVG: SetFloats(c, last, ColumnAvg(c, from, to)); break;
        case acCOUNT: SetInts(c, last, counted); break;
        case acMIN: SetFloats(c, last, ColumnMin(c, from, to)); break;
        case acMAX: SetFloats(c, last, ColumnMax(c, from, to)); break;
        case acDISTINCT: SetFloats(c, last, ColumnDistinct(c, from, to)); break;
        case acSTDDEV: SetFloats(c, last, ColumnStdDev(c, from, to)); break;
        case acCUSTOM: {
            std::string value;
            if (OnFooterCalc) OnFooterCalc(this, c, last + hidden, value);
            else if (FFloatingFooter->OnCalcFooter) FFloatingFooter->OnCalcFooter(this, c, last + hidden, value);
            SetCellEx(c, last, value);
            break;
        }
        default: break;
        }
    }
}

bool TZozIvorovOdor::FooterCalculated() const
{
    const TFloatingFooter* f = FFloatingFooter.get();
    return f && f->Visible() && f->FooterStyle() == fsFixedLastRow && f->EnableCalculation();
}

bool TZozIvorovOdor::IsFooterRow(int ARow) const
{
    const TFloatingFooter* f = FFloatingFooter.get();
    return f && f->Visible() && f->FooterStyle() == fsFixedLastRow && ARow == RowCount() - 1;
}

int TZozIvorovOdor::FirstFooterRow() const
{
    // A footer shown on a grid without a spare row has no fixed footer row to count its own.
    const int first = RowCount() - FFixedFooters - (FFixedFooters == 0 && IsFooterRow(RowCount() - 1) ? 1 : 0);
    return std::clamp(first, std::min(FixedRows(), RowCount()), RowCount());
}

void TZozIvorovOdor::SetHideLastRow(bool value)
{
    if (FHideLastRow == value) return;
    FHideLastRow = value;
    RepaintGrid();
}

void TZozIvorovOdor::UpdateFooter()
{
    if (FFooterPanel) FFooterPanel->Invalidate();
}

void TZozIvorovOdor::UpdateAllFooters()
{
    CalcFooter(-1);
    UpdateFooter();
}
