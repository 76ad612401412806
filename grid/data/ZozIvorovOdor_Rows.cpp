// Rows and columns: inserting, removing, moving and swapping them with their cell data.
#include "grid/data/GridUpdateLock.h"
#include "grid/data/MergedBlockSplits.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <numeric>
#include <set>

// ---- The store and the one shifting rule

// The store moves one row at a time; the history follows the whole block once, after it.

void TZozIvorovOdor::InsertStoreRows(int at, int count)
{
    {
        const TFlagGuard moving(FHoldCellsMoved);
        const int old = RowCount();
        SetStoreRowCount(old + count);
        for (int k = 0; k < count; ++k) {
            // Rows past the count may still hold the texts of rows removed earlier.
            const int last = RowCount() - 1;
            for (int c = 0; c < TotalColCount(); ++c) {
                SetObjects(c, last, nullptr);
                if (!Cells(c, last).empty()) SetCells(c, last, "");
            }
            if (at < last) TCustomGrid::MoveRow(last, at);
            SetRowHeights(at, DefaultRowHeight());
        }
    }
    LinesMoved(false, [at, count](int r) { return ShiftedLine(r, at, count); });
}

void TZozIvorovOdor::RemoveStoreRows(int at, int count)
{
    {
        const TFlagGuard moving(FHoldCellsMoved);
        for (int k = 0; k < count; ++k) {
            const int last = RowCount() - 1;
            if (at < last) TCustomGrid::MoveRow(at, last);
            // The store keeps rows past the count: leave nothing there that could come back.
            for (int c = 0; c < TotalColCount(); ++c) {
                SetObjects(c, last, nullptr);
                if (!Cells(c, last).empty()) SetCells(c, last, "");
            }
            ShrinkStoreRowCount(last, at);
        }
    }
    LinesMoved(false, [at, count](int r) { return ShiftedLine(r, at, -count); });
}

void TZozIvorovOdor::ShiftRowState(TRowShift shift)
{
    const std::vector<int> hiddenBefore = HiddenRowIndexes();
    if (!FGridItems.empty()) {
        std::vector<int> hidden = hiddenBefore;
        ShiftHiddenRows(hidden, shift);
        for (size_t i = 0; i < hidden.size(); ++i) FGridItems[i]->Idx = hidden[i];
    }
    ShiftRowList(FModifiedRows, shift, char(0));
    ShiftRowList(FEnabledRows, shift, char(0));
    ShiftRowList(FRegroupHidden, shift, 0);
    auto moved = [shift](int row) { return ShiftedLine(row, shift.At, shift.Count); };
    std::vector<int> rows;
    if (FMouseActions->RowSelectPersistent() && !hiddenBefore.empty() && shift.Count < 0) {
        // A persistent selection is by real index: the removed rows' entries go, hidden rows keep theirs.
        std::vector<int> removed;
        for (int d = shift.At; d < shift.At - shift.Count; ++d) removed.push_back(RealRowOf(d, hiddenBefore));
        // In place from the first removed row: the entries between removed rows close up.
        size_t w = static_cast<size_t>(removed.front()), k = 0;
        for (size_t r = w; r < FRowSelect.size(); ++r) {
            if (k < removed.size() && removed[k] == static_cast<int>(r)) {
                ++k;
                continue;
            }
            FRowSelect[w++] = FRowSelect[r];
        }
        if (w < FRowSelect.size()) FRowSelect.resize(w);
        for (const int r : FSelectedRows) {
            const auto below = std::lower_bound(removed.begin(), removed.end(), r);
            if (below == removed.end() || *below != r) rows.push_back(r - static_cast<int>(below - removed.begin()));
        }
    } else if (FMouseActions->RowSelectPersistent() && !hiddenBefore.empty()) {
        // Inserted rows go in before the shown row at the display position, behind the hidden rows above it.
        const int at = RealRowOf(shift.At, hiddenBefore);
        ShiftRowList(FRowSelect, {at, shift.Count}, char(0));
        for (const int r : FSelectedRows) rows.push_back(r >= at ? r + shift.Count : r);
    } else {
        ShiftRowList(FRowSelect, shift, char(0));
        for (const int r : FSelectedRows)
            if (const int m = moved(r); m >= 0) rows.push_back(m);
    }
    FSelectedRows = std::move(rows);
    std::vector<TPoint> cells;
    for (const TPoint& p : FSelectedCells)
        if (const int m = moved(p.Y); m >= 0) cells.push_back(TPoint{p.X, m});
    FSelectedCells = std::move(cells);
}

// ---- Rows

void TZozIvorovOdor::InsertRows(int RowIndex, int RCount, bool UpdateCellControls)
{
    if (RCount <= 0) return;
    // Rows go in above the floating footer's row: the totals never end up among the data.
    const int end = HideLastRow() && RowCount() > 0 ? RowCount() - 1 : RowCount();
    RowIndex = std::clamp(RowIndex, 0, end);
    if (FSelHidden) UnHideSelection();
    SplitBlocksCrossingRow(*this, RowIndex, TotalColCount());
    if (UpdateCellControls && FControlList->Count() > 0) {
        const int from = RealRowIndex(RowIndex);
        ShiftCellControls(false, [from, RCount](int y) { return y >= from ? y + RCount : y; });
    }
    ShiftRowState({RowIndex, RCount});
    InsertStoreRows(RowIndex, RCount);
    if (UpdateCellControls) CellControlsUpdate(false);
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TZozIvorovOdor::AddRow()
{
    // Footer rows stay footer rows (a fsFixedLastRow footer's totals row is one): the new row goes in just above
    // them. A preview footer has no row of the grid; without footer rows the new row goes below the last.
    const int at = FirstFooterRow();
    InsertRows(at, 1, true);
    ClearRows(at, 1);
}

void TZozIvorovOdor::RemoveRows(int RowIndex, int RCount)
{
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (FControlList->Count() > 0) {
        const int below = RealRowIndex(std::min(RowIndex + RCount, RowCount() - 1));
        const int end = RowIndex + RCount >= RowCount() ? TotalRowCount() : below;
        ShiftCellControls(false, [end, RCount](int y) { return y >= end ? y - RCount : y; });
    }
    TGridUpdateLock update(*this);
    SplitBlocksCrossingRow(*this, RowIndex, TotalColCount());
    SplitBlocksCrossingRow(*this, RowIndex + RCount, TotalColCount());
    // A node ends with its row.
    if (FNumNodes > 0)
        for (int r = RowIndex; r < RowIndex + RCount; ++r)
            if (IsNode(r)) FNumNodes = std::max(0, FNumNodes - 1);
    FreeCellPropertiesRange(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
    ShiftRowState({RowIndex, -RCount});
    RemoveStoreRows(RowIndex, RCount);
    update.Release();
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
    if (FControlList->Count() > 0) CellControlsUpdate(false);
}

void TZozIvorovOdor::RemoveRowsEx(int RowIndex, int RCount)
{
    if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
    RCount = std::min(RCount, RowCount() - RowIndex);
    TGridUpdateLock update(*this);
    ShiftRowState({RowIndex, -RCount});
    // Nothing is freed: the caller has taken the rows' objects.
    RemoveStoreRows(RowIndex, RCount);
    update.Release();
    CellsChanged(TRect{0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TZozIvorovOdor::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= RowCount() || ToIndex >= RowCount())
        return;
    // A merged block over the rows that shift would be torn apart.
    if (MergeCount() > 0) {
        for (int r = std::min(FromIndex, ToIndex); r <= std::max(FromIndex, ToIndex) + 1; ++r)
            SplitBlocksCrossingRow(*this, r, TotalColCount());
        for (int c = 0; c < TotalColCount(); ++c)
            if (IsMergedCell(c, FromIndex)) SplitCells(BaseCell(c, FromIndex).X, BaseCell(c, FromIndex).Y);
    }
    auto take = [](std::vector<char>& list, int at) { return at < static_cast<int>(list.size()) ? list[at] : char(0); };
    const char sel = take(FRowSelect, RowFlagIndex(FromIndex)), mod = take(FModifiedRows, FromIndex),
               dis = take(FEnabledRows, FromIndex);
    ShiftRowState({FromIndex, -1});
    ShiftRowState({ToIndex, 1});
    auto put = [](std::vector<char>& list, int at, char v) {
        if (v && at >= static_cast<int>(list.size())) list.resize(at + 1, 0);
        if (at < static_cast<int>(list.size())) list[at] = v;
    };
    put(FRowSelect, RowFlagIndex(ToIndex), sel);
    put(FModifiedRows, ToIndex, mod);
    put(FEnabledRows, ToIndex, dis);
    TCustomGrid::MoveRow(FromIndex, ToIndex);
    ShiftCellControls(false, [from = RealRowIndex(FromIndex), to = RealRowIndex(ToIndex)](int y) {
        return MovedLine(y, from, to);
    });
    CellControlsUpdate(false);
    CellsChanged(TRect{0, std::min(FromIndex, ToIndex), ColCount() - 1, std::max(FromIndex, ToIndex)});
}

void TZozIvorovOdor::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= ColCount() || ToIndex >= ColCount())
        return;
    if (FColumnOrder.empty()) SetColumnOrder();
    // ColumnMoved carries the recorded order along.
    TCustomGrid::MoveColumn(FromIndex, ToIndex);
    ShiftCellControls(true, [FromIndex, ToIndex](int x) { return MovedLine(x, FromIndex, ToIndex); });
    CellControlsUpdate(false);
}

void TZozIvorovOdor::MoveRows(int FromIndex, int ToIndex, int Count)
{
    if (FromIndex == ToIndex || Count <= 0 || FromIndex < 0 || ToIndex < 0 || FromIndex + Count > RowCount())
        return;
    std::vector<TStringList> rows;
    for (int k = 0; k < Count; ++k) rows.push_back(TakeRowCells(FromIndex + k));
    // A ToIndex more than one row past the block's last row names the row the block lands above: it is measured
    // after the block is taken out. Any other ToIndex (above the block, inside it, or the row just after it) is
    // where the block's first row lands, so a target inside the block or just after it moves the block down by
    // ToIndex - FromIndex rows.
    if (FromIndex + Count < ToIndex) ToIndex -= Count;
    {
        // The block passes through a removal: its cells are not lost, the move is reported whole below.
        const TFlagGuard moving(FHoldCellsMoved);
        // The objects travel in the copies; the removal frees nothing.
        RemoveRowsEx(FromIndex, Count);
        ToIndex = std::min(ToIndex, RowCount());
        InsertRows(ToIndex, Count);
        for (int k = 0; k < Count; ++k) PutRowCells(ToIndex + k, rows[k]);
    }
    LinesMoved(false, [FromIndex, ToIndex, Count](int r) {
        if (r >= FromIndex && r < FromIndex + Count) return ToIndex + r - FromIndex;
        const int closed = r >= FromIndex + Count ? r - Count : r;
        return closed >= ToIndex ? closed + Count : closed;
    });
}

void TZozIvorovOdor::SwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2 || ARow1 < 0 || ARow2 < 0 || ARow1 >= RowCount() || ARow2 >= RowCount()) return;
    SplitBlocksOverRows(*this, ARow1, ARow2, TotalColCount());
    const TStringList a = TakeRowCells(ARow1);
    const TStringList b = TakeRowCells(ARow2);
    for (int c = 0; c < TotalColCount(); ++c) {
        SetObjects(c, ARow1, nullptr);
        SetObjects(c, ARow2, nullptr);
    }
    PutRowCells(ARow1, b);
    PutRowCells(ARow2, a);
    LinesMoved(false, [ARow1, ARow2](int r) { return SwappedLine(r, ARow1, ARow2); });
    const int h = RowHeights(ARow1);
    SetRowHeights(ARow1, RowHeights(ARow2));
    SetRowHeights(ARow2, h);
    // The rows' controls change places with them.
    if (FControlList->Count() > 0) {
        ShiftCellControls(false, [a = RealRowIndex(ARow1), b = RealRowIndex(ARow2)](int y) {
            return SwappedLine(y, a, b);
        });
        CellControlsUpdate(false);
    }
}

void TZozIvorovOdor::RemoveDuplicates(int ACol, bool DoCase)
{
    ACol = RealColIndex(ACol);
    std::set<std::string> seen;
    TGridUpdateLock update(*this);
    int row = FixedRows();
    while (row < RowCount() - FFixedFooters) {
        // With DoCase, "a" and "A" are different values.
        const std::string text = DoCase ? GetCellEx(ACol, row) : UpperCase(GetCellEx(ACol, row));
        if (seen.insert(text).second)
            ++row;
        else
            RemoveRows(row, 1);
    }
}

void TZozIvorovOdor::RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked)
{
    TGridUpdateLock update(*this);
    for (int row = RowCount() - 1; row >= FixedRows(); --row)
        if (HasCheckBox(CheckBoxColumn, row) && IsChecked(CheckBoxColumn, RealRowIndex(row)) == RemoveChecked)
            RemoveRows(row, 1);
}

// ---- Columns

void TZozIvorovOdor::InsertCols(int ColIndex, int CCount)
{
    const int total = TotalColCount();
    if (CCount <= 0 || ColIndex < 0) return;
    ColIndex = std::min(ColIndex, total);
    SplitBlocksCrossingCol(*this, ColIndex, total);
    auto shiftCells = [&](int row) {
        for (int c = total - 1; c >= ColIndex; --c) {
            SetCells(c + CCount, row, Cells(c, row));
            TObject* o = Objects(c, row);
            SetObjects(c, row, nullptr);
            SetGridObject(c + CCount, row, o);
        }
        for (int c = ColIndex; c < ColIndex + CCount; ++c) SetCells(c, row, "");
    };
    for (int r = 0; r < RowCount(); ++r) shiftCells(r);
    // Hidden rows keep their cells in step with the columns.
    for (auto& item : FGridItems)
        for (int k = 0; k < CCount && ColIndex <= item->Items.Count(); ++k) item->Items.Insert(ColIndex, "");
    for (int c = MaxHideableColumns - 1; c >= ColIndex + CCount; --c) {
        FVisibleCol[c] = FVisibleCol[c - CCount];
        FAllColWidths[c] = FAllColWidths[c - CCount];
    }
    for (int c = ColIndex; c < std::min(ColIndex + CCount, MaxHideableColumns); ++c) FVisibleCol[c] = true;
    const int displ = DisplColIndex(ColIndex);
    SetColCount(ColCount() + CCount);
    for (int d = ColCount() - 1; d >= displ + CCount; --d) SetColWidths(d, ColWidths(d - CCount));
    for (int d = displ; d < displ + CCount; ++d) SetColWidths(d, DefaultColWidth());
    LinesMoved(true, [ColIndex, CCount](int c) { return ShiftedLine(c, ColIndex, CCount); });
    Invalidate();
}

void TZozIvorovOdor::RemoveCols(int ColIndex, int CCount)
{
    const int total = TotalColCount();
    if (ColIndex < 0 || ColIndex >= total || CCount <= 0) return;
    CCount = std::min(CCount, total - ColIndex);
    SplitBlocksCrossingCol(*this, ColIndex, total);
    SplitBlocksCrossingCol(*this, ColIndex + CCount, total);
    // The removed columns by their real indexes, whatever SaveHiddenCells makes of ClearRect's.
    std::vector<int> removed(CCount);
    std::iota(removed.begin(), removed.end(), ColIndex);
    ClearRealCells(removed, 0, RowCount() - 1);
    // A removed hidden-row cell's properties go with it, freed through a cell the columns' clearing emptied.
    for (auto& item : FGridItems)
        for (int k = 0; k < CCount && ColIndex < item->Items.Count(); ++k) {
            if (TObject* o = item->Items.Objects(ColIndex)) {
                SetGridObject(ColIndex, 0, o);
                FreeCellProperties(ColIndex, 0);
            }
            item->Items.Delete(ColIndex);
        }
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = ColIndex; c < total; ++c) {
            const int from = c + CCount;
            SetCells(c, r, from < total ? Cells(from, r) : std::string());
            SetObjects(c, r, nullptr);
            if (from < total) {
                TObject* o = Objects(from, r);
                SetObjects(from, r, nullptr);
                SetGridObject(c, r, o);
            }
        }
    }
    // Display widths of the removed visible columns go; hidden ones only leave the count.
    int visibleRemoved = 0;
    const int displ = DisplColIndex(ColIndex);
    for (int c = ColIndex; c < ColIndex + CCount; ++c) {
        if (IsHiddenColumn(c))
            --FNumHidden;
        else
            ++visibleRemoved;
    }
    for (int c = ColIndex; c < MaxHideableColumns; ++c) {
        const int from = c + CCount;
        FVisibleCol[c] = from < MaxHideableColumns ? FVisibleCol[from] : true;
        FAllColWidths[c] = from < MaxHideableColumns ? FAllColWidths[from] : 0;
    }
    for (int d = displ; d + visibleRemoved < ColCount(); ++d) SetColWidths(d, ColWidths(d + visibleRemoved));
    SetColCount(std::max(1, ColCount() - visibleRemoved));
    LinesMoved(true, [ColIndex, CCount](int c) { return ShiftedLine(c, ColIndex, -CCount); });
    CellsChanged(TRect{ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

// ---- Removing and hiding by selection

void TZozIvorovOdor::RemoveRowsDirect(int ARow, int ACount)
{
    if (ARow < 0 || ARow >= RowCount() || ACount <= 0) return;
    if (FNumNodes > 0)
        for (int r = ARow; r < std::min(ARow + ACount, RowCount()); ++r)
            if (IsNode(r)) FNumNodes = std::max(0, FNumNodes - 1);
    FreeCellPropertiesRange(0, ARow, ColCount() - 1, std::min(ARow + ACount, RowCount()) - 1);
    RemoveRows(ARow, ACount);
}

std::vector<int> TZozIvorovOdor::ChosenRows(bool Selected) const
{
    std::vector<int> rows;
    for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
        if (DisplRowSelected(r) == Selected) rows.push_back(r);
    return rows;
}

void TZozIvorovOdor::RemoveSelectedRows()
{
    TGridUpdateLock update(*this);
    const std::vector<int> rows = ChosenRows(true);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) RemoveRowsDirect(*it, 1);
    if (FMouseActions->DisjunctRowSelect()) ClearRowSelect();
}

void TZozIvorovOdor::RemoveUnSelectedRows()
{
    TGridUpdateLock update(*this);
    const std::vector<int> rows = ChosenRows(false);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) RemoveRowsDirect(*it, 1);
    if (FMouseActions->RowSelectPersistent())
        SelectRows(FixedRows(), RowCount() - FixedRows());
    else
        ClearRowSelect();
}

void TZozIvorovOdor::RemoveSelectedCols()
{
    const std::vector<int> cols = ChosenCols(true, Selection());
    if (FMouseActions->DisjunctColSelect())
        for (int c = std::min<int>(ColCount(), FColSelect.size()) - 1; c >= FixedCols(); --c)
            if (FColSelect[c]) FColSelect.erase(FColSelect.begin() + c);
    // From the right: each removal renumbers the columns after it.
    for (auto it = cols.rbegin(); it != cols.rend(); ++it) RemoveCols(*it, 1);
}

void TZozIvorovOdor::RemoveUnSelectedCols()
{
    // Only shown columns go: a hidden column was never in the user's sight to be chosen or left out, and it
    // keeps its cells for when it is shown again.
    const std::vector<int> cols = ChosenCols(false, Selection());
    for (auto it = cols.rbegin(); it != cols.rend(); ++it) RemoveCols(*it, 1);
    ClearColSelect();
}

void TZozIvorovOdor::HideSelectedRows()
{
    std::vector<int> real;
    for (const int r : ChosenRows(true)) real.push_back(RealRowIndex(r));
    HideRealRows(real, 0);
}

void TZozIvorovOdor::HideUnSelectedRows()
{
    std::vector<int> real;
    for (const int r : ChosenRows(false)) real.push_back(RealRowIndex(r));
    HideRealRows(real, 0);
}

// ---- Exchanging columns

void TZozIvorovOdor::SwapColumns(int ACol1, int ACol2)
{
    const int total = TotalColCount();
    if (ACol1 == ACol2 || ACol1 < 0 || ACol2 < 0 || ACol1 >= total || ACol2 >= total) return;
    SplitBlocksSeparatedByColMove(*this, ACol1, ACol2, true);
    auto swapCells = [this](int r, int a, int b) {
        const std::string text = Cells(a, r);
        SetCells(a, r, Cells(b, r));
        SetCells(b, r, text);
        TObject* oa = Objects(a, r);
        TObject* ob = Objects(b, r);
        SetObjects(a, r, nullptr);
        SetObjects(b, r, nullptr);
        SetGridObject(a, r, ob);
        SetGridObject(b, r, oa);
    };
    for (int r = 0; r < RowCount(); ++r) swapCells(r, ACol1, ACol2);
    LinesMoved(true, [ACol1, ACol2](int c) { return SwappedLine(c, ACol1, ACol2); });
    for (auto& item : FGridItems) {
        while (item->Items.Count() <= std::max(ACol1, ACol2)) item->Items.Add("");
        item->Items.Exchange(ACol1, ACol2);
    }
    if (!IsHiddenColumn(ACol1) && !IsHiddenColumn(ACol2)) {
        const int d1 = DisplColIndex(ACol1), d2 = DisplColIndex(ACol2);
        const int w = ColWidths(d1);
        SetColWidths(d1, ColWidths(d2));
        SetColWidths(d2, w);
    }
    ShiftCellControls(true, [ACol1, ACol2](int x) { return SwappedLine(x, ACol1, ACol2); });
    CellControlsUpdate(false);
    // The sort indicator stays on the data it sorted.
    if (FSortSettings->Column() == ACol1)
        FSortSettings->SetColumn(ACol2);
    else if (FSortSettings->Column() == ACol2)
        FSortSettings->SetColumn(ACol1);
    RepaintGrid();
}
