// The save range, the rows that may be added, and which cell a screen point is on.
#include "grid/data/ZozIvorovOdor.h"

#include <algorithm>
#include <cstdlib>

// ---- Scrolling and hit tests (display indexes)

void TZozIvorovOdor::ScrollInView(int ColIndex, int RowIndex)
{
    // An index past the last column or row leaves the view unchanged; negative indexes are not
    // checked here.
    if (ColIndex >= ColCount() || RowIndex >= RowCount()) return;
    const int visibleCols = VisibleColCount();
    const int visibleRows = VisibleRowCount();
    int left = LeftCol();
    int top = TopRow();
    // A cell out of view becomes current and lands about in the middle.
    if (ColIndex < LeftCol() || ColIndex > LeftCol() + visibleCols - 1) {
        SetCol(ColIndex);
        // With 10 visible columns and ColIndex 30, left becomes 25, so the cell lands about mid
        // view; it never goes left of the fixed columns.
        left = std::max(FixedCols(), ColIndex - visibleCols / 2);
    }
    if (RowIndex < TopRow() || RowIndex > TopRow() + visibleRows - 1) {
        SetRow(RowIndex);
        top = std::max(FixedRows(), RowIndex - visibleRows / 2);
    }
    // Capped at ColCount() - visibleCols + 1: with 50 columns and 10 visible, left is at most 41,
    // so scrolling stops near the last column.
    left = std::min(left, ColCount() - visibleCols + 1);
    // Only scrolls when the columns do not all fit beside the fixed ones.
    if (FixedCols() + visibleCols < ColCount()) SetLeftCol(left);
    top = std::min(top, RowCount() - visibleRows + 1);
    // The same rule for rows, written as an early return.
    if (FixedRows() + visibleRows >= RowCount()) return;
    SetTopRow(top);
}

void TZozIvorovOdor::ScreenToCell(TPoint pt, int& ACol, int& ARow)
{
    const TPoint p = ScreenToClient(pt);
    MouseToCell(p.X, p.Y, ACol, ARow);
}

bool TZozIvorovOdor::IsOnSizingBorder(int X, int Y)
{
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0) return false;
    // 4 px: the sizing zone either side of a grid line.
    bool result = false;
    // Column borders count only on the fixed rows and the first row after them (r <= FixedRows());
    // the row test below runs second and replaces this result when both apply.
    if (r <= FixedRows() && (Options() & goColSizing)) {
        const TRect rc = CellRect(c, r);
        result = std::abs(X - rc.Left) < 4 || std::abs(rc.Right - X) < 4;
    }
    if (c <= FixedCols() && (Options() & goRowSizing)) {
        const TRect rc = CellRect(c, r);
        result = std::abs(Y - rc.Top) < 4 || std::abs(rc.Bottom - Y) < 4;
    }
    return result;
}

// ---- Used cells and the save range

TRect TZozIvorovOdor::GetUsedCells()
{
    // -1 means nothing found yet; the first non-empty cell seeds the box.
    TRect used{-1, -1, -1, -1};
    for (int r = 0; r < RowCount(); ++r)
        for (int c = 0; c < ColCount(); ++c) {
            if (GetCellEx(c, r).empty()) continue;
            if (used.Left < 0) {
                used = TRect{c, r, c, r};
                continue;
            }
            used.Left = std::min(used.Left, c);
            used.Right = std::max(used.Right, c);
            used.Top = std::min(used.Top, r);
            used.Bottom = std::max(used.Bottom, r);
        }
    // An all-empty grid gives {0, 0, 0, 0}, the same box as a grid whose only used cell is (0, 0).
    return used.Left < 0 ? TRect{0, 0, 0, 0} : used;
}

// Either flag starts the save at column 0; otherwise the fixed columns are skipped.
int TZozIvorovOdor::SaveStartCol() const { return FSaveFixedCells || FSaveFixedCols ? 0 : FixedCols(); }

int TZozIvorovOdor::SaveStartRow() const { return FSaveFixedCells || FSaveFixedRows ? 0 : FixedRows(); }

int TZozIvorovOdor::SaveEndCol() const
{
    return FSaveFixedCells || FSaveFixedCols ? ColCount() - 1 : LastNormalCol();
}

int TZozIvorovOdor::SaveEndRow() const
{
    // Footer rows are left out unless fixed cells or fixed rows are saved.
    return FSaveFixedCells || FSaveFixedRows ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
}

int TZozIvorovOdor::SaveColCount() const
{
    // The count leaves out the fixed left columns and the visible fixed right columns.
    return FSaveFixedCells || FSaveFixedCols ? ColCount() : ColCount() - FixedCols() - VisibleFixedRightCols();
}

int TZozIvorovOdor::SaveRowCount() const
{
    return FSaveFixedCells || FSaveFixedRows ? RowCount() : RowCount() - FixedRows() - FFixedFooters;
}

// ---- Rows the view adds

bool TZozIvorovOdor::IsIgnoredColumn(int ACol) const { return FIgnoreColumns->HasValue(ACol); }

void TZozIvorovOdor::CanAddRow(bool& CanAdd)
{
    // Without a handler, CanAdd keeps the value the caller passed in.
    if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TZozIvorovOdor::CanInsertRow(int ARow, bool& CanInsert)
{
    if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TZozIvorovOdor::AppendRow() { SetRowCount(RowCount() + 1); }

void TZozIvorovOdor::LastRowChanged()
{
    TBaseGrid::LastRowChanged();
    // The footer is refreshed after the base class has handled the change.
    UpdateFooter();
}
