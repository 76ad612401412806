#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>

// ---- Disjunct row selection

bool TZozIvorovOdor::RowSelect(int ARow) const
{
    if (ARow < 0 || ARow >= TotalRowCount()) {
        // Persistent selections answer for any row; otherwise a row outside the grid is a caller's mistake.
        if (!FMouseActions->RowSelectPersistent())
            throw EVexGridError("Invalid row " + std::to_string(ARow) + " accessed");
        return false;
    }
    return ARow < static_cast<int>(FRowSelect.size()) && FRowSelect[ARow];
}

void TZozIvorovOdor::SetRowSelect(int ARow, bool Value)
{
    // The flags grow only as far as the grid reaches.
    if (ARow < 0 || ARow >= TotalRowCount()) throw EVexGridError("Invalid row accessed");
    if (static_cast<int>(FRowSelect.size()) <= ARow) FRowSelect.resize(ARow + 1, 0);
    if (bool(FRowSelect[ARow]) != Value) RepaintRow(ARow);
    FRowSelect[ARow] = Value;
    const auto it = std::find(FSelectedRows.begin(), FSelectedRows.end(), ARow);
    if (Value) {
        if (it == FSelectedRows.end() && ARow >= FixedRows()) FSelectedRows.push_back(ARow);
    } else if (it != FSelectedRows.end()) {
        FSelectedRows.erase(it);
    }
}

void TZozIvorovOdor::SelectRows(int RowIndex, int RCount)
{
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0 || RowIndex < 0) return;
    if (!FMouseActions->DisjunctRowSelect()) {
        SetSelection(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
        return;
    }
    for (int r = RowIndex; r < RowIndex + RCount; ++r) SetRowSelect(r, true);
}

void TZozIvorovOdor::UnSelectRows(int RowIndex, int RCount)
{
    if (!FMouseActions->DisjunctRowSelect()) return;
    for (int r = std::max(0, RowIndex); r < std::min(RowIndex + RCount, RowCount()); ++r) SetRowSelect(r, false);
}

void TZozIvorovOdor::ClearRowSelect()
{
    for (int r = 0; r < static_cast<int>(FRowSelect.size()); ++r)
        if (FRowSelect[r]) RepaintRow(r);
    FRowSelect.clear();
    FSelectedRows.clear();
}

int TZozIvorovOdor::RowSelectCount() const
{
    if (!FMouseActions->DisjunctRowSelect()) {
        const TGridRect s = Selection();
        return std::abs(s.Bottom - s.Top) + 1;
    }
    return static_cast<int>(std::count(FRowSelect.begin(), FRowSelect.end(), char(1)));
}

int TZozIvorovOdor::SelectedRowCount() const
{
    if (FMouseActions->DisjunctRowSelect()) return static_cast<int>(FSelectedRows.size());
    const TGridRect s = Selection();
    const int bottom = std::min(s.Bottom, RowCount() - FFixedFooters - 1);
    return std::max(0, bottom - s.Top + 1);
}

int TZozIvorovOdor::SelectedRow(int i) const
{
    if (FMouseActions->DisjunctRowSelect())
        return i >= 0 && i < static_cast<int>(FSelectedRows.size()) ? FSelectedRows[i] : -1;
    const TGridRect s = Selection();
    const int r = std::min(s.Top, s.Bottom) + i;
    return i >= 0 && r <= std::max(s.Top, s.Bottom) ? r : -1;
}

// ---- Disjunct cell selection

bool TZozIvorovOdor::SelectedCells(int ACol, int ARow) const
{
    return std::find(FSelectedCells.begin(), FSelectedCells.end(), TPoint{ACol, ARow}) != FSelectedCells.end();
}

void TZozIvorovOdor::SetSelectedCells(int ACol, int ARow, bool Value)
{
    const auto it = std::find(FSelectedCells.begin(), FSelectedCells.end(), TPoint{ACol, ARow});
    if (Value && it == FSelectedCells.end()) FSelectedCells.push_back(TPoint{ACol, ARow});
    if (!Value && it != FSelectedCells.end()) FSelectedCells.erase(it);
    RepaintCell(ACol, ARow);
}

void TZozIvorovOdor::ClearSelectedCells()
{
    FSelectedCells.clear();
    Invalidate();
}

TPoint TZozIvorovOdor::SelectedCell(int i) const
{
    return i >= 0 && i < static_cast<int>(FSelectedCells.size()) ? FSelectedCells[i] : TPoint{-1, -1};
}

// ---- Modified and disabled rows

bool TZozIvorovOdor::RowModified(int ARow) const
{
    return ARow >= 0 && ARow < static_cast<int>(FModifiedRows.size()) && FModifiedRows[ARow];
}

void TZozIvorovOdor::SetRowModified(int ARow, bool Value)
{
    if (ARow < 0) return;
    if (static_cast<int>(FModifiedRows.size()) <= ARow) FModifiedRows.resize(ARow + 1, 0);
    FModifiedRows[ARow] = Value;
    RepaintCell(0, ARow);
}

bool TZozIvorovOdor::RowEnabled(int ARow) const
{
    return ARow < 0 || ARow >= static_cast<int>(FEnabledRows.size()) || !FEnabledRows[ARow];
}

void TZozIvorovOdor::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0) return;
    if (!Value && ARow == Row()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != ARow && RowEnabled(r)) {
                SetRow(r);
                break;
            }
    }
    FUseEnabledRows = true;
    if (static_cast<int>(FEnabledRows.size()) <= ARow) FEnabledRows.resize(ARow + 1, 0);
    FEnabledRows[ARow] = !Value;
    RepaintRow(ARow);
}
