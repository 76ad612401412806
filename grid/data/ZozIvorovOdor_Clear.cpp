// Clearing cells, rows, columns and rectangles, and the merge and colour operations on ranges.
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

// ---- Clearing

void TZozIvorovOdor::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    // An inverted rectangle clears nothing; the store is never addressed outside the grid.
    if (ACol2 < ACol1 || ARow2 < ARow1) return;
    // Bounds are clamped to the grid: ClearRect(-2, 0, 100, 5) on 10 columns and 4 rows covers
    // columns 0 to 9 and rows 0 to 3. With FSaveHiddenCells, each index is mapped through
    // RealColIndex, and a mapped index past the columns is dropped.
    const int col1 = std::max(0, ACol1), row1 = std::max(0, ARow1);
    const int col2 = std::min(ACol2, TotalColCount() - 1), row2 = std::min(ARow2, RowCount() - 1);
    std::vector<int> cols;
    for (int k = col1; k <= col2; ++k)
        if (const int a = FSaveHiddenCells ? RealColIndex(k) : k; a < TotalColCount()) cols.push_back(a);
    ClearRealCells(cols, row1, row2);
    // Only when properties are cleared too and the rectangle covers every row and ColCount column
    // is FHasCellProps reset.
    if (!FClearTextOnly && col1 == 0 && row1 == 0 && col2 >= ColCount() - 1 && row2 >= RowCount() - 1)
        FHasCellProps = false;
    // The notice uses the unclamped rectangle mapped through RealColIndex. No notice is sent while
    // destroying or while FBlockCellsChanged is set.
    if (!HasState(csDestroying) && !FBlockCellsChanged)
        CellsChanged(TRect{RealColIndex(ACol1), ARow1, RealColIndex(ACol2), ARow2});
}

void TZozIvorovOdor::ClearRealCells(const std::vector<int>& Cols, int ARow1, int ARow2)
{
    const bool destroying = HasState(csDestroying);
    // The update lock is held for the whole loop and released on return.
    TGridUpdateLock update(*this);
    for (int r = std::max(0, ARow1); r <= std::min(ARow2, RowCount() - 1); ++r)
        for (const int a : Cols) {
            // FClearTextOnly keeps properties. Otherwise FNilObjects selects BlankCell instead of
            // freeing the cell's properties.
            if (!FClearTextOnly && HasCellProperties(a, r)) {
                if (FNilObjects)
                    BlankCell(a, r);
                else
                    FreeCellPropertiesRange(a, r, a, r);
            }
            // During destruction texts are left alone, and a cell that is already empty is not
            // written.
            if (!destroying && !Cells(a, r).empty()) SetCells(a, r, "");
        }
}

void TZozIvorovOdor::ClearRealCols(const std::vector<int>& Cols, int ARow1, int ARow2)
{
    // No columns or an inverted row range does nothing, not even a notice.
    if (Cols.empty() || ARow2 < ARow1) return;
    ClearRealCells(Cols, ARow1, ARow2);
    if (!HasState(csDestroying) && !FBlockCellsChanged) RealColsChanged(Cols, ARow1, ARow2);
}

void TZozIvorovOdor::RealColsChanged(const std::vector<int>& Cols, int ARow1, int ARow2)
{
    if (Cols.empty()) return;
    // The columns need not be contiguous or sorted, and the notice spans the smallest to the
    // largest. For example, {7, 2, 5} with rows 3 to 4 gives (2,3)-(7,4).
    const auto [first, last] = std::minmax_element(Cols.begin(), Cols.end());
    CellsChanged(TRect{*first, ARow1, *last, ARow2});
}

void TZozIvorovOdor::ClearRows(int RowIndex, int RCount)
{
    if (RowCount() <= 0 || TotalColCount() <= 0 || RCount <= 0) return;
    // RowIndex + RCount - 1 may pass the last row, and ClearRect clamps it.
    ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TZozIvorovOdor::ClearCols(int ColIndex, int CCount)
{
    if (RowCount() <= 0 || TotalColCount() <= 0 || CCount <= 0) return;
    ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TZozIvorovOdor::ClearNormalRows(int RowIndex, int RCount)
{
    if (RowCount() <= 0 || TotalColCount() <= 0 || RCount <= 0) return;
    // The fixed columns on both sides are left out here. ClearNormalCols leaves out header and
    // footer rows instead.
    ClearRect(FixedCols(), RowIndex, TotalColCount() - FFixedRightCols - 1, RowIndex + RCount - 1);
}

void TZozIvorovOdor::ClearNormalCols(int ColIndex, int CCount)
{
    if (RowCount() <= 0 || TotalColCount() <= 0 || CCount <= 0) return;
    ClearRect(ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - FFixedFooters - 1);
}

void TZozIvorovOdor::ClearNormalCells()
{
    // Without fixed columns the node buttons sit among the cells cleared: the nodes go first.
    if (FixedCols() == 0 && NumNodes() > 0) RemoveAllNodes();
    CellsReplaced();
    ClearRect(FixedCols(), FixedRows(), TotalColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

std::vector<int> TZozIvorovOdor::ClearFlaggedRows(const TRect& Shown)
{
    // Only the part of Shown inside the normal columns and rows counts. Flagged rows are collected
    // first and then cleared one by one, and their list is returned.
    const std::vector<int> cols = RealColsOf(std::max(Shown.Left, FixedCols()), std::min(Shown.Right, LastNormalCol()));
    std::vector<int> rows;
    for (int r = std::max(Shown.Top, FixedRows()); r <= std::min(Shown.Bottom, RowCount() - FFixedFooters - 1); ++r)
        if (RowSelectFlag(RowFlagIndex(r))) rows.push_back(r);
    for (const int r : rows) ClearRealCols(cols, r, r);
    return rows;
}

void TZozIvorovOdor::ClearSelection()
{
    // Flagged rows and columns are emptied where a copy of them reads: fixed cells, footer rows and hidden
    // columns keep their texts.
    if (FMouseActions->DisjunctRowSelect()) {
        ClearFlaggedRows(TRect{FixedCols(), FixedRows(), LastNormalCol(), RowCount() - 1});
        return;
    }
    const TGridRect s = Selection();
    // Disjunct column selection clears the chosen columns over all normal rows. Otherwise only the
    // selection's row span is cleared, with Top and Bottom in either order.
    if (FMouseActions->DisjunctColSelect())
        ClearRealCols(ChosenCols(true, s), FixedRows(), RowCount() - FFixedFooters - 1);
    else
        ClearRealCols(ChosenCols(true, s), std::min(s.Top, s.Bottom), std::max(s.Top, s.Bottom));
}

void TZozIvorovOdor::Clear()
{
    // Nodes go first: their contracted rows come back to be cleared, and no node state outlives its cells.
    if (!HasState(csDestroying) && NumNodes() > 0) RemoveAllNodes();
    // ClearAll and a whole grid read from a stream come here too.
    CellsReplaced();
    ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
    // SearchInc is emptied along with the cells.
    SearchInc.clear();
    // The extra repaint happens only when columns are hidden.
    if (NumHiddenColumns() > 0) RepaintGrid();
}

void TZozIvorovOdor::ClearAll()
{
    Clear();
    // The stored strings of hidden rows are emptied here, while their objects stay.
    for (auto& item : FGridItems)
        for (int c = 0; c < item->Items.Count(); ++c) item->Items.SetStrings(c, "");
}

// ---- Trimming and colouring

void TZozIvorovOdor::TrimRect(int ACol1, int ARow1, int ACol2, int ARow2)
{
    if (ACol2 < ACol1 || ARow2 < ARow1) return;
    // Only cells whose text changes under Trim are written back.
    for (int r = std::max(0, ARow1); r <= std::min(ARow2, RowCount() - 1); ++r)
        for (int k = std::max(0, ACol1); k <= std::min(ACol2, TotalColCount() - 1); ++k) {
            const int a = FSaveHiddenCells ? RealColIndex(k) : k;
            const std::string text = GetCellEx(a, r);
            const std::string trimmed = Trim(text);
            if (trimmed != text) SetCellEx(a, r, trimmed);
        }
}

void TZozIvorovOdor::TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }

void TZozIvorovOdor::TrimRow(int ARow) { TrimRect(0, ARow, TotalColCount() - 1, ARow); }

void TZozIvorovOdor::TrimAll() { TrimRect(0, 0, TotalColCount() - 1, RowCount() - 1); }

void TZozIvorovOdor::ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor)
{
    if (ACol2 < ACol1 || ARow2 < ARow1) return;
    // Each cell goes through SetColors, which repaints it, all under one update lock.
    TGridUpdateLock update(*this);
    for (int r = std::max(0, ARow1); r <= std::min(ARow2, RowCount() - 1); ++r)
        for (int c = std::max(0, ACol1); c <= std::min(ACol2, TotalColCount() - 1); ++c) SetColors(c, r, AColor);
}

// ---- Merging runs of equal cells

void TZozIvorovOdor::MergeColumnCells(int ColIndex, bool MainMerge)
{
    // The scan runs one row past the last normal row, so the final run is closed by the same code.
    // For example, rows 1 to 4 holding A, A, B, B with FixedRows 1 and no footers give
    // MergeCells(col, 1, 1, 2) and MergeCells(col, 3, 1, 2).
    const int last = RowCount() - FFixedFooters - 1;
    int first = FixedRows();
    for (int r = FixedRows() + 1; r <= last + 1; ++r) {
        // Without MainMerge a run stays inside the blocks another column merged already.
        const bool continues = r <= last && GetCellEx(ColIndex, r) == GetCellEx(ColIndex, r - 1) &&
                               (MainMerge || RowSpanIdentical(r - 1, r));
        if (continues) continue;
        if (r - first >= 2) MergeCells(ColIndex, first, 1, r - first);
        first = r;
    }
}

void TZozIvorovOdor::MergeRowCells(int RowIndex, bool MainMerge)
{
    const int last = LastNormalCol();
    int first = FixedCols();
    // The same scan along a row, from FixedCols to LastNormalCol, with the closing step at
    // LastNormalCol + 1.
    for (int c = FixedCols() + 1; c <= last + 1; ++c) {
        const bool continues = c <= last && GetCellEx(c, RowIndex) == GetCellEx(c - 1, RowIndex) &&
                               (MainMerge || ColSpanIdentical(c - 1, c));
        if (continues) continue;
        if (c - first >= 2) MergeCells(first, RowIndex, c - first, 1);
        first = c;
    }
}

void TZozIvorovOdor::SplitColumnCells(int ColIndex)
{
    int r = 0;
    while (r < RowCount() - FFixedFooters - 1) {
        if (IsYMergedCell(ColIndex, r)) {
            const TPoint base = BaseCell(ColIndex, r);
            // The block ends at its base row plus CellSpan's Y plus one. A base at row 2 with Y 2
            // ends at 5, so the scan resumes at row 5. The max guarantees progress when the base
            // lies above r.
            const int end = base.Y + CellSpan(base.X, base.Y).Y + 1;
            SplitCells(base.X, base.Y);
            r = std::max(r + 1, end);
        } else {
            ++r;
        }
    }
}

void TZozIvorovOdor::SplitRowCells(int RowIndex)
{
    int c = 0;
    while (c < LastNormalCol()) {
        if (IsMergedCell(c, RowIndex)) {
            const TPoint base = BaseCell(c, RowIndex);
            const int end = base.X + CellSpan(base.X, base.Y).X + 1;
            SplitCells(base.X, base.Y);
            c = std::max(c + 1, end);
        } else {
            ++c;
        }
    }
}

void TZozIvorovOdor::SplitAllCells()
{
    // With no merges, nothing is scanned.
    if (MergeCount() == 0) return;
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < TotalColCount(); ++c)
            if (IsMergedCell(c, r)) {
                const TPoint base = BaseCell(c, r);
                SplitCells(base.X, base.Y);
            }
}

void TZozIvorovOdor::MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator)
{
    for (int r = FixedRows(); r < RowCount(); ++r)
        SetCellEx(ColIndex1, r, Trim(GetCellEx(ColIndex1, r) + Separator + GetCellEx(ColIndex2, r)));
    RemoveCols(ColIndex2, 1);
}

// ---- Cell and selection queries

bool TZozIvorovOdor::IsCell(const std::string& SubStr, int& ACol, int& ARow)
{
    // The whole cell text must match exactly, scanning row by row from the top left. ACol and ARow
    // are left unchanged when nothing matches.
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c)
            if (Cells(c, r) == SubStr) {
                ACol = c;
                ARow = r;
                return true;
            }
    return false;
}

bool TZozIvorovOdor::IsWideCell(int ACol, int ARow) { return GetCellEx(ACol, ARow).starts_with("|\\"); }

bool TZozIvorovOdor::IsSelected(int ACol, int ARow)
{
    // Fixed cells are never selected. The rest is decided by disjunct cells, then disjunct rows,
    // then disjunct columns, then the selection rectangle.
    if (ACol < FixedCols() || ARow < FixedRows()) return false;
    if (FMouseActions->DisjunctCellSelect())
        return std::find(FSelectedCells.begin(), FSelectedCells.end(), TPoint{ACol, ARow}) != FSelectedCells.end();
    if (FMouseActions->DisjunctRowSelect()) return RowSelectFlag(RowFlagIndex(ARow));
    if (FMouseActions->DisjunctColSelect()) return ACol < static_cast<int>(FColSelect.size()) && FColSelect[ACol];
    const TGridRect s = Selection();
    return ACol >= std::min(s.Left, s.Right) && ACol <= std::max(s.Left, s.Right) &&
           ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

std::string TZozIvorovOdor::SelectedText()
{
    TGridRect s = Selection();
    // With row selection and OleEntireRows, the rectangle spans every column.
    if ((Options() & goRowSelect) && FDragDropSettings->OleEntireRows()) {
        s.Left = 0;
        s.Right = ColCount() - 1;
    }
    const bool cells = FMouseActions->DisjunctCellSelect();
    // Scattered cells give the rectangle around them, the cells between left empty where they lie.
    if (cells && !FSelectedCells.empty()) {
        s = TGridRect{FSelectedCells[0].X, FSelectedCells[0].Y, FSelectedCells[0].X, FSelectedCells[0].Y};
        for (const TPoint& p : FSelectedCells)
            s = TGridRect{std::min(s.Left, p.X), std::min(s.Top, p.Y), std::max(s.Right, p.X), std::max(s.Bottom, p.Y)};
    }
    std::vector<int> rows;
    if (FMouseActions->DisjunctRowSelect()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (RowSelectFlag(RowFlagIndex(r))) rows.push_back(r);
    } else {
        for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r) rows.push_back(r);
    }
    std::vector<int> cols;
    for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c) cols.push_back(c);
    // Flagged columns replace the range only in disjunct column mode, with neither row nor cell
    // selection.
    if (FMouseActions->DisjunctColSelect() && !FMouseActions->DisjunctRowSelect() && !cells) {
        cols.clear();
        for (int c = FixedCols(); c < ColCount(); ++c)
            if (c < static_cast<int>(FColSelect.size()) && FColSelect[c]) cols.push_back(c);
    }
    std::string out;
    // Rows are joined with CR LF and cells with tabs. An unselected scattered cell still gets its
    // tab, so the columns line up.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += "\r\n";
        for (size_t j = 0; j < cols.size(); ++j) {
            const int c = cols[j];
            if (j > 0) out += '\t';
            if (cells && !SelectedCells(c, rows[i])) continue;
            // Columns are mapped through RealColIndex before reading.
            std::string text = GetCellEx(RealColIndex(c), rows[i]);
            // Rich text goes out as the text a reader sees.
            if (text.starts_with("{\\")) text = RtfPlainText(text);
            // With FExcelClipboardFormat, a cell of more than one line is quoted by
            // QuoteCSVMultiline.
            if (FExcelClipboardFormat && CountLines(text, true) > 1) QuoteCSVMultiline(text);
            out += text;
        }
    }
    return out;
}

void TZozIvorovOdor::SelectCells(int FromCol, int FromRow, int ToCol, int ToRow)
{
    // From and To go in as given, with no reordering here.
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}
