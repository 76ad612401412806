// Hidden rows and columns: hiding, showing again, and the real and display indexes.
// Tests: tests/grid/data/ZozIvorovOdor_HiddenTest.cpp, _HiddenColumnsTest.cpp (the columns a user chose).
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>
#include <iterator>

// ---- Index mapping

std::vector<int> TZozIvorovOdor::HiddenRowIndexes() const
{
    std::vector<int> rows;
    rows.reserve(FGridItems.size());
    for (const auto& item : FGridItems) rows.push_back(item->Idx);
    return rows;
}

// Both search the items themselves: a loop over 100,000 rows maps each row without copying the hidden list.
int TZozIvorovOdor::RealRowIndex(int ARow) const
{
    if (FGridItems.empty()) return ARow;
    if (ARow < 0) return -1;
    return ARow + HiddenRowsBeforeDisplay(ARow, NumHiddenRows(), [this](int i) { return FGridItems[i]->Idx; });
}

int TZozIvorovOdor::DisplRowIndex(int ARow) const
{
    return ARow - HiddenRowsBelow(ARow, NumHiddenRows(), [this](int i) { return FGridItems[i]->Idx; });
}

int TZozIvorovOdor::RealColIndex(int ACol) const { return RealColOf(ACol, FVisibleCol, FNumHidden); }

int TZozIvorovOdor::DisplColIndex(int ACol) { return DisplColOf(ACol, FVisibleCol, FNumHidden); }

std::vector<int> TZozIvorovOdor::RealColsOf(int AFirst, int ALast) const
{
    std::vector<int> cols;
    for (int d = std::max(AFirst, 0); d <= std::min(ALast, ColCount() - 1); ++d) cols.push_back(RealColIndex(d));
    return cols;
}

std::vector<int> TZozIvorovOdor::ChosenCols(bool Selected, const TGridRect& Sel) const
{
    const bool flags = FMouseActions->DisjunctColSelect();
    const int left = std::min(Sel.Left, Sel.Right), right = std::max(Sel.Left, Sel.Right);
    const std::vector<int> real = RealColsOf(0, ColCount() - 1);
    std::vector<int> cols;
    for (int d = Selected ? 0 : FixedCols(); d < static_cast<int>(real.size()); ++d) {
        const bool chosen = flags ? d >= FixedCols() && d < static_cast<int>(FColSelect.size()) && FColSelect[d]
                                  : d >= left && d <= right;
        if (chosen == Selected) cols.push_back(real[d]);
    }
    return cols;
}

bool TZozIvorovOdor::IsHiddenRow(int Rowindex) const { return FindItem(Rowindex) != nullptr; }

bool TZozIvorovOdor::IsHiddenColumn(int Colindex) const
{
    return Colindex >= 0 && Colindex < MaxHideableColumns && !FVisibleCol[Colindex];
}

TGridItem* TZozIvorovOdor::FindItem(int realRow) const
{
    const int i = HiddenRowsBelow(realRow, NumHiddenRows(), [this](int k) { return FGridItems[k]->Idx; });
    return i < NumHiddenRows() && FGridItems[i]->Idx == realRow ? FGridItems[i].get() : nullptr;
}

const TStringList* TZozIvorovOdor::HiddenRowCells(int idx) const
{
    const TGridItem* item = FindItem(idx);
    return item ? &item->Items : nullptr;
}

// ---- Whole rows

TStringList TZozIvorovOdor::TakeRowCells(int displRow) const
{
    TStringList cells;
    for (int c = 0; c < TotalColCount(); ++c) cells.AddObject(Cells(c, displRow), Objects(c, displRow));
    return cells;
}

void TZozIvorovOdor::PutRowCells(int displRow, const TStringList& cells)
{
    for (int c = 0; c < TotalColCount(); ++c) {
        SetCells(c, displRow, c < cells.Count() ? cells[c] : std::string());
        SetGridObject(c, displRow, c < cells.Count() ? cells.Objects(c) : nullptr);
    }
}

// ---- Hiding and showing rows

void TZozIvorovOdor::HideRows(int FromRow, int ToRow)
{
    if (FromRow < 0 || ToRow < FromRow) return;
    std::vector<int> rows;
    for (int r = FromRow; r <= std::min(ToRow, TotalRowCount() - 1); ++r)
        if (!IsHiddenRow(r)) rows.push_back(r);
    HideRealRows(rows, 0);
}

void TZozIvorovOdor::HideRowsEx(int FromRow, int ToRow)
{
    // The light variant: a range that starts hidden is left alone, and the current row stays on its row while
    // that row is still shown. Hidden rows keep their real indexes either way.
    if (FromRow < 0 || IsHiddenRow(FromRow)) return;
    const int real = RealRowIndex(Row());
    HideRows(FromRow, ToRow);
    if (!IsHiddenRow(real) && DisplRowIndex(real) < RowCount() && DisplRowIndex(real) != Row())
        TStringGrid::SetRow(DisplRowIndex(real));
}

void TZozIvorovOdor::UnHideRows(int FromRow, int ToRow)
{
    // A range that starts with a visible row is left as it is.
    if (!IsHiddenRow(FromRow)) return;
    ShowHiddenItems([FromRow, ToRow](const TGridItem& item) { return item.Idx >= FromRow && item.Idx <= ToRow; });
}

void TZozIvorovOdor::UnHideRowsAll()
{
    ShowHiddenItems([](const TGridItem&) { return true; });
}

void TZozIvorovOdor::HideRowList(const TIntList& RowList)
{
    // Filter levels count from 1, so that showing a filter level never shows rows hidden by other means.
    const int level = FFilterLevel + 1;
    std::vector<int> real;
    real.reserve(RowList.Count());
    for (int i = 0; i < RowList.Count(); ++i) {
        const int displ = RowList[i];
        if (displ >= 0 && displ < RowCount()) real.push_back(RealRowIndex(displ));
    }
    // The filter passes its rows in order, and display order is real order: only other callers need sorting.
    if (!std::is_sorted(real.begin(), real.end())) std::sort(real.begin(), real.end());
    real.erase(std::unique(real.begin(), real.end()), real.end());
    FFilterLevel = level;
    FLevelFilters.resize(level);
    HideRealRows(real, level);
}

void TZozIvorovOdor::UnHideRowList()
{
    if (FFilterLevel <= 0) return;
    const int level = FFilterLevel;
    ShowHiddenItems([level](const TGridItem& item) { return item.Level == level; });
    --FFilterLevel;
    FLevelFilters.resize(FFilterLevel);
}

// ---- Hiding and showing columns

void TZozIvorovOdor::HideColumns(int FromCol, int ToCol)
{
    // The columns move under an open editor: its value goes into its own cell first.
    HideInplaceEdit();
    HideEditor();
    for (int col = std::max(0, FromCol); col <= ToCol; ++col) {
        if (col >= MaxHideableColumns || col >= TotalColCount() || !FVisibleCol[col] || ColCount() < 2) continue;
        const int displ = DisplColIndex(col);
        FAllColWidths[col] = static_cast<int16_t>(ColWidths(displ));
        for (int d = displ; d < ColCount() - 1; ++d) SetColWidths(d, ColWidths(d + 1));
        ++FNumHidden;
        FVisibleCol[col] = false;
        if (Col() == ColCount() - 1 && Col() > 0) SetCol(Col() - 1);
        SetColCount(ColCount() - 1);
    }
    Invalidate();
}

void TZozIvorovOdor::UnHideColumns(int FromCol, int ToCol)
{
    HideInplaceEdit();
    HideEditor();
    for (int col = std::max(0, FromCol); col <= std::min(ToCol, MaxHideableColumns - 1); ++col) {
        if (FVisibleCol[col]) continue;
        --FNumHidden;
        FVisibleCol[col] = true;
        SetColCount(ColCount() + 1);
        const int displ = DisplColIndex(col);
        for (int d = ColCount() - 1; d > displ; --d) SetColWidths(d, ColWidths(d - 1));
        SetColWidths(displ, FAllColWidths[col]);
    }
    Invalidate();
}

// ---- Selection parking

void TZozIvorovOdor::HideSelection()
{
    FOldSelection = Selection();
    SetSelection(TGridRect{ColCount(), RowCount(), ColCount(), RowCount()});
    FSelHidden = true;
}

// ---- The current cell, the top row and the selection

void TZozIvorovOdor::SetRow(int Value)
{
    // A current column outside the grid comes back to the first normal one with the row.
    if (Col() < 0 || Col() >= ColCount()) MoveColRow(FixedCols(), Value, true, true);
    TStringGrid::SetRow(Value);
    if (Row() != FReportedRow && OnRowUpdate) {
        const int old = FReportedRow;
        FReportedRow = Row();
        OnRowUpdate(this, old, Row());
    }
    if (FMouseActions->DisjunctRowSelect()) SelectionToRowSelect(false);
    if (TStringGrid* other = FSyncGrid->Grid(); other && FSyncGrid->SelectionRow() && Row() < other->RowCount())
        other->SetRow(Row());
    if (Value == RowCount() - 1 && FSearchFooter->Visible()) ScrollLastRowAboveFooter();
}

void TZozIvorovOdor::SetCol(int Value)
{
    TStringGrid::SetCol(Value);
    if (TStringGrid* other = FSyncGrid->Grid(); other && FSyncGrid->SelectionColumn() && Col() < other->ColCount())
        other->SetCol(Col());
}

void TZozIvorovOdor::SetTopRow(int Value)
{
    if (Value >= FixedRows() && Value <= RowCount() - 1) TStringGrid::SetTopRow(Value);
}

void TZozIvorovOdor::SetSelection(const TGridRect& Value)
{
    TStringGrid::SetSelection(Value);
    if (FActiveCellShow) {
        RepaintRow(0);
        RepaintCol(0);
    }
    if (FActiveRowShow) RepaintRow(Value.Bottom);
}

void TZozIvorovOdor::UnHideSelection()
{
    FSelHidden = false;
    if (FOldSelection.Top < RowCount() && FOldSelection.Left < ColCount()) {
        SetSelection(FOldSelection);
        return;
    }
    const int top = FFixedRowAlways && FixedRows() == RowCount() ? 0 : FixedRows();
    const int left = FFixedColAlways && FixedCols() == ColCount() ? 0 : FixedCols();
    SetSelection(TGridRect{left, top, left, top});
}

// ---- Bulk hiding and showing: one pass through the store, however many rows

void TZozIvorovOdor::HideRealRows(const std::vector<int>& Rows, int Level)
{
    if (Rows.empty()) return;
    // The rows move under an open editor: its value goes into its own cell first.
    HideInplaceEdit();
    TGridUpdateLock update(*this);
    std::vector<int> displ;
    std::vector<std::unique_ptr<TGridItem>> items;
    displ.reserve(Rows.size());
    items.reserve(Rows.size());
    for (const int real : Rows) {
        if (IsHiddenRow(real)) continue;
        const int d = DisplRowIndex(real);
        if (d < 0 || d >= RowCount()) continue;
        if (!displ.empty() && d <= displ.back()) continue;
        auto item = std::make_unique<TGridItem>();
        item->Idx = real;
        item->Height = RowHeights(d);
        // The row's cells move into the item; the row is left empty.
        item->Items = TakeRowList(d, TotalColCount());
        item->Level = Level;
        items.push_back(std::move(item));
        displ.push_back(d);
    }
    if (displ.empty()) return;
    // The rows that stay close up in order; the hidden ones collect past the new end, where they are blanked.
    const int count = RowCount();
    int w = displ.front();
    size_t next = 0;
    for (int r = displ.front(); r < count; ++r) {
        if (next < displ.size() && displ[next] == r) {
            ++next;
            continue;
        }
        ExchangeStoreRows(w, r);
        if (RowHeights(w) != RowHeights(r)) SetRowHeights(w, RowHeights(r));
        ++w;
    }
    // The hidden rows, empty now, are past the new end. Their flags go with them into their items; the flags of
    // the rows below move up with their rows. A persistent selection is by real index and stays as it is.
    const bool persistent = FMouseActions->RowSelectPersistent();
    for (size_t k = 0; k < items.size(); ++k) {
        auto flag = [d = displ[k]](const std::vector<char>& flags) {
            return d < static_cast<int>(flags.size()) && flags[d] != 0;
        };
        items[k]->Selected = !persistent && flag(FRowSelect);
        items[k]->Modified = flag(FModifiedRows);
        items[k]->Disabled = flag(FEnabledRows);
    }
    auto closeUp = [&displ](std::vector<char>& flags) {
        std::vector<char> kept;
        kept.reserve(flags.size());
        size_t k = 0;
        for (int r = 0; r < static_cast<int>(flags.size()); ++r) {
            if (k < displ.size() && displ[k] == r) {
                ++k;
                continue;
            }
            kept.push_back(flags[r]);
        }
        flags.swap(kept);
    };
    // Where a row that was shown goes: -1 for a hidden one, the others up by the hidden rows above them.
    auto closedUp = [&displ](int r) {
        const auto below = std::lower_bound(displ.begin(), displ.end(), r);
        return below != displ.end() && *below == r ? -1 : r - static_cast<int>(below - displ.begin());
    };
    if (!persistent) {
        closeUp(FRowSelect);
        std::vector<int> selected;
        for (const int r : FSelectedRows)
            if (const int m = closedUp(r); m >= 0) selected.push_back(m);
        FSelectedRows = std::move(selected);
    }
    closeUp(FModifiedRows);
    closeUp(FEnabledRows);
    LinesMoved(false, closedUp);
    ShrinkStoreRowCount(w, displ.front());
    std::vector<std::unique_ptr<TGridItem>> merged;
    merged.reserve(FGridItems.size() + items.size());
    std::merge(std::make_move_iterator(FGridItems.begin()), std::make_move_iterator(FGridItems.end()),
               std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()),
               std::back_inserter(merged),
               [](const std::unique_ptr<TGridItem>& x, const std::unique_ptr<TGridItem>& y) { return x->Idx < y->Idx; });
    FGridItems.swap(merged);
    update.Release();
    // Controls of the hidden rows hide; those below move up with their rows.
    CellControlsUpdate(false);
}

void TZozIvorovOdor::ShowHiddenItems(const std::function<bool(const TGridItem&)>& which)
{
    // The rows move under an open editor: its value goes into its own cell first.
    if (FEditMode && std::any_of(FGridItems.begin(), FGridItems.end(), [&](const auto& item) { return which(*item); }))
        HideInplaceEdit();
    std::vector<std::unique_ptr<TGridItem>> shown, kept;
    for (auto& item : FGridItems) (which(*item) ? shown : kept).push_back(std::move(item));
    FGridItems.swap(kept);
    if (shown.empty()) return;
    TGridUpdateLock update(*this);
    // Where each comes back: among the rows still hidden, at its own display position.
    const std::vector<int> hidden = HiddenRowIndexes();
    std::vector<int> target;
    for (const auto& item : shown) target.push_back(DisplRowOf(item->Idx, hidden));
    const int count = RowCount();
    const int total = count + static_cast<int>(shown.size());
    SetStoreRowCount(total);
    // The new rows at the end start blank; rows then move down from the end, the shown ones fill their gaps.
    EmptyRowCells(count, total - 1);
    int i = count - 1;
    int j = static_cast<int>(shown.size()) - 1;
    for (int pos = total - 1; pos >= 0; --pos) {
        if (j >= 0 && target[j] == pos) {
            PutRowList(pos, std::move(shown[j]->Items));
            for (int c = 0; c < TotalColCount(); ++c)
                if (TObject* o = Objects(c, pos)) SetGridObject(c, pos, o);
            InvalidateRow(pos);
            if (RowHeights(pos) != shown[j]->Height) SetRowHeights(pos, shown[j]->Height);
            --j;
            continue;
        }
        if (i < 0) break;
        ExchangeStoreRows(pos, i);
        if (RowHeights(pos) != RowHeights(i)) SetRowHeights(pos, RowHeights(i));
        --i;
    }
    // The flags come back with their rows; those of the rows that stayed move down with them.
    auto openUp = [&target, &shown](std::vector<char>& flags, bool TGridItem::*kept) {
        std::vector<char> out;
        size_t k = 0, src = 0;
        for (int pos = 0; src < flags.size() || k < target.size(); ++pos) {
            if (k < target.size() && target[k] == pos) {
                out.push_back((*shown[k]).*kept ? 1 : 0);
                ++k;
            } else {
                out.push_back(src < flags.size() ? flags[src++] : char(0));
            }
        }
        while (!out.empty() && out.back() == 0) out.pop_back();
        flags.swap(out);
    };
    // Where a row that stayed shown goes: down by the rows shown again above it.
    auto openedUp = [&target](int r) {
        return r + HiddenRowsBeforeDisplay(r, static_cast<int>(target.size()), [&target](int i) { return target[i]; });
    };
    if (!FMouseActions->RowSelectPersistent()) {
        openUp(FRowSelect, &TGridItem::Selected);
        // Rows that stayed keep their place in the order of selection; the shown ones join at the end.
        std::vector<int> selected;
        for (const int r : FSelectedRows) selected.push_back(openedUp(r));
        for (size_t k = 0; k < shown.size(); ++k)
            if (shown[k]->Selected && target[k] >= FixedRows()) selected.push_back(target[k]);
        FSelectedRows = std::move(selected);
    }
    openUp(FModifiedRows, &TGridItem::Modified);
    openUp(FEnabledRows, &TGridItem::Disabled);
    LinesMoved(false, openedUp);
    update.Release();
    CellControlsUpdate(false);
}

void TZozIvorovOdor::ExchangeStoreRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2) return;
    ExchangeRowCells(ARow1, ARow2);
    // The base grid frees cell properties up to the furthest row it has seen holding some.
    const int further = std::max(ARow1, ARow2);
    for (int c = 0; c < TotalColCount(); ++c)
        if (TObject* o = Objects(c, further)) SetGridObject(c, further, o);
    InvalidateRow(ARow1);
    InvalidateRow(ARow2);
}
