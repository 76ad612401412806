#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>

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
    BeginUpdate();
    // Highest first: the rows below keep their display positions while the higher ones go.
    for (int r = std::min(ToRow, TotalRowCount() - 1); r >= FromRow; --r) {
        if (IsHiddenRow(r)) continue;
        const std::vector<int> hidden = HiddenRowIndexes();
        const int displ = DisplRowOf(r, hidden);
        if (displ >= RowCount()) continue;
        auto item = std::make_unique<TGridItem>();
        item->Idx = r;
        item->Height = RowHeights(displ);
        item->Items = TakeRowCells(displ);
        // The row's flags leave with it; the hidden rows keep their real indexes.
        const TRowShift shift{displ, -1};
        ShiftRowList(FRowSelect, shift, char(0));
        ShiftRowList(FModifiedRows, shift, char(0));
        ShiftRowList(FEnabledRows, shift, char(0));
        RemoveStoreRows(displ, 1);
        const auto pos = std::lower_bound(FGridItems.begin(), FGridItems.end(), r,
                                          [](const std::unique_ptr<TGridItem>& i, int v) { return i->Idx < v; });
        FGridItems.insert(pos, std::move(item));
    }
    EndUpdate();
}

void TZozIvorovOdor::UnHideRows(int FromRow, int ToRow)
{
    // A range that starts with a visible row is left as it is.
    if (!IsHiddenRow(FromRow)) return;
    BeginUpdate();
    // Lowest first: each comes back at its own display position, below the rows still hidden.
    for (int r = FromRow; r <= ToRow; ++r) {
        TGridItem* item = FindItem(r);
        if (!item) continue;
        const auto pos = std::find_if(FGridItems.begin(), FGridItems.end(),
                                      [item](const std::unique_ptr<TGridItem>& i) { return i.get() == item; });
        std::unique_ptr<TGridItem> owned = std::move(*pos);
        FGridItems.erase(pos);
        const int displ = DisplRowOf(r, HiddenRowIndexes());
        InsertStoreRows(displ, 1);
        PutRowCells(displ, owned->Items);
        SetRowHeights(displ, owned->Height);
        const TRowShift shift{displ, 1};
        ShiftRowList(FRowSelect, shift, char(0));
        ShiftRowList(FModifiedRows, shift, char(0));
        ShiftRowList(FEnabledRows, shift, char(0));
    }
    EndUpdate();
}

void TZozIvorovOdor::UnHideRowsAll()
{
    // Runs of following indexes, each shown as one range.
    while (!FGridItems.empty()) {
        const int first = FGridItems.front()->Idx;
        int last = first;
        for (size_t i = 1; i < FGridItems.size() && FGridItems[i]->Idx == last + 1; ++i) ++last;
        UnHideRows(first, last);
    }
}

void TZozIvorovOdor::HideRowList(const TIntList& RowList)
{
    // Filter levels count from 1, so that showing a filter level never shows rows hidden by other means.
    const int level = FFilterLevel + 1;
    std::vector<int> real;
    const std::vector<int> hidden = HiddenRowIndexes();
    for (int i = 0; i < RowList.Count(); ++i) {
        const int displ = RowList[i];
        if (displ >= 0 && displ < RowCount()) real.push_back(RealRowOf(displ, hidden));
    }
    std::sort(real.begin(), real.end());
    real.erase(std::unique(real.begin(), real.end()), real.end());
    FFilterLevel = level;
    BeginUpdate();
    for (auto it = real.rbegin(); it != real.rend(); ++it) {
        HideRows(*it, *it);
        if (TGridItem* item = FindItem(*it)) item->Level = level;
    }
    EndUpdate();
}

void TZozIvorovOdor::UnHideRowList()
{
    if (FFilterLevel <= 0) return;
    const int level = FFilterLevel;
    std::vector<int> rows;
    for (const auto& item : FGridItems)
        if (item->Level == level) rows.push_back(item->Idx);
    BeginUpdate();
    for (const int r : rows) UnHideRow(r);
    EndUpdate();
    --FFilterLevel;
}

// ---- Hiding and showing columns

void TZozIvorovOdor::HideColumns(int FromCol, int ToCol)
{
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
