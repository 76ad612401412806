// Selection, row flags and navigation by code.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/SearchPanel.h"

#include <algorithm>
#include <cstdlib>

// ---- Disjunct row selection

bool TZozIvorovOdor::RowSelect(int ARow) const
{
    // A row outside the grid gets the flags' answer: an error, or False while selections persist.
    if (FMouseActions->DisjunctRowSelect() || ARow < 0 || ARow >= TotalRowCount()) return RowSelectFlag(ARow);
    // Without disjunct selection, a row is selected when it lies in the selection rectangle. Min
    // and max let a rectangle dragged upward count too: Top 7 and Bottom 3 cover rows 3 to 7.
    const TGridRect s = Selection();
    return ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
}

bool TZozIvorovOdor::DisplRowSelected(int ARow) const
{
    // With disjunct selection the display row is first turned into its flag index, which is the
    // real row when selections persist. Otherwise the display row is tested as it is.
    return RowSelect(FMouseActions->DisjunctRowSelect() ? RowFlagIndex(ARow) : ARow);
}

bool TZozIvorovOdor::RowSelectFlag(int ARow) const
{
    // TotalRowCount, not RowCount, bounds the flags.
    if (ARow < 0 || ARow >= TotalRowCount()) {
        // Persistent selections answer for any row; otherwise a row outside the grid is a caller's mistake.
        if (!FMouseActions->RowSelectPersistent())
            throw EVexGridError("Invalid row " + std::to_string(ARow) + " accessed");
        return false;
    }
    // Flags only grow in SetRowSelect, so a row past the end of the list has never been set and
    // reads as unselected.
    return ARow < static_cast<int>(FRowSelect.size()) && FRowSelect[ARow];
}

void TZozIvorovOdor::SetRowSelect(int ARow, bool Value)
{
    // The flags grow only as far as the grid reaches.
    if (ARow < 0 || ARow >= TotalRowCount()) throw EVexGridError("Invalid row accessed");
    // The handler may veto the change by clearing allow.
    bool allow = true;
    // The veto event fires only when the state would change, or when the row has no flag yet.
    if (OnRowDisjunctSelect && (ARow >= static_cast<int>(FRowSelect.size()) || bool(FRowSelect[ARow]) != Value))
        OnRowDisjunctSelect(this, ARow, Value, allow);
    if (!allow) return;
    // New flags are padded with 0, so a freshly grown row compares as unselected in the next line.
    if (static_cast<int>(FRowSelect.size()) <= ARow) FRowSelect.resize(ARow + 1, 0);
    // Only a real change repaints the row.
    if (bool(FRowSelect[ARow]) != Value) RepaintRow(ARow);
    FRowSelect[ARow] = Value;
    // FSelectedRows keeps rows in the order they were selected, without duplicates.
    const auto it = std::find(FSelectedRows.begin(), FSelectedRows.end(), ARow);
    if (Value) {
        // Fixed rows get a flag but never enter the list. So SelectedRowCount, which reads the
        // list, can be smaller than RowSelectCount, which counts flags.
        if (it == FSelectedRows.end() && ARow >= FixedRows()) FSelectedRows.push_back(ARow);
    } else if (it != FSelectedRows.end()) {
        FSelectedRows.erase(it);
    }
    // This fires after every allowed call, even when the value did not change.
    if (OnRowDisjunctSelected) OnRowDisjunctSelected(this, ARow);
}

void TZozIvorovOdor::SelectRows(int RowIndex, int RCount)
{
    // The count is cut to the rows that exist before the checks. With RowCount 10, RowIndex 8 and
    // RCount 5, rows 8 and 9 are selected.
    RCount = std::min(RCount, RowCount() - RowIndex);
    if (RCount <= 0 || RowIndex < 0) return;
    // Outside disjunct mode the rows become one rectangle from the first non-fixed column to the
    // last column. Any earlier rectangle is replaced.
    if (!FMouseActions->DisjunctRowSelect())
        SetSelection(TGridRect{FixedCols(), RowIndex, ColCount() - 1, RowIndex + RCount - 1});
    else
        for (int r = RowIndex; r < RowIndex + RCount; ++r)
            if (const int flag = RowFlagIndex(r); flag < TotalRowCount()) SetRowSelect(flag, true);
    // The selection made in code stands: leaving the grid does not add the cursor's range to it again.
    FSelChange = false;
}

// Outside disjunct mode no rows are deselected; only FSelChange is reset.
void TZozIvorovOdor::UnSelectRows(int RowIndex, int RCount)
{
    if (FMouseActions->DisjunctRowSelect())
        for (int r = std::max(0, RowIndex); r < std::min(RowIndex + RCount, RowCount()); ++r)
            if (const int flag = RowFlagIndex(r); flag < TotalRowCount()) SetRowSelect(flag, false);
    FSelChange = false;
}

int TZozIvorovOdor::RowFlagIndex(int ARow) const
{
    // With persistent selections the flags are keyed by RealRowIndex of the display row. Otherwise
    // they are keyed by the display row itself.
    return FMouseActions->RowSelectPersistent() ? RealRowIndex(ARow) : ARow;
}

bool TZozIvorovOdor::RealRowSelected(int realRow) const
{
    const bool persistent = FMouseActions->RowSelectPersistent();
    // Without persistence, a grid item found for the real row holds its own Selected value, and
    // the flags are not consulted.
    if (!persistent)
        if (const TGridItem* item = FindItem(realRow)) return item->Selected;
    // Otherwise the flag is read at the real row when persistent, or at its display index if not.
    // An index outside the list reads false.
    const int flag = persistent ? realRow : DisplRowIndex(realRow);
    return flag >= 0 && flag < static_cast<int>(FRowSelect.size()) && FRowSelect[flag];
}

void TZozIvorovOdor::SetRealRowSelected(int realRow, bool Value)
{
    const bool persistent = FMouseActions->RowSelectPersistent();
    if (!persistent)
        if (TGridItem* item = FindItem(realRow)) {
            item->Selected = Value;
            return;
        }
    // The index passes through SetRowSelect, which throws when it falls outside 0 to
    // TotalRowCount-1.
    SetRowSelect(persistent ? realRow : DisplRowIndex(realRow), Value);
}

void TZozIvorovOdor::SelectionToRowSelect(bool Force)
{
    const TGridRect s = Selection();
    const int top = std::min(s.Top, s.Bottom);
    // The bottom stops above the fixed footers. With RowCount 20 and 2 fixed footers, a selection
    // down to row 19 flags rows only as far as 17.
    const int bottom = std::min(std::max(s.Top, s.Bottom), RowCount() - FFixedFooters - 1);
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const bool inside = r >= top && r <= bottom;
        // Without Force, rows outside the rectangle keep their flags, so the rectangle is added to
        // the earlier selection. With Force, those rows are cleared.
        if (inside || Force) SetRowSelect(RowFlagIndex(r), inside);
    }
    // A whole-grid repaint follows whenever any rows are hidden.
    if (NumHiddenRows() > 0) RepaintGrid();
}

// ---- Disjunct column selection

bool TZozIvorovOdor::ColSelect(int ACol)
{
    if (ACol < 0 || ACol >= ColCount()) throw EVexGridError("Invalid column accessed");
    // Even reading grows the list up to ACol+1 entries. SelectedColCount, which returns the list's
    // length, sees that growth.
    if (static_cast<int>(FColSelect.size()) <= ACol) FColSelect.resize(ACol + 1, 0);
    return FColSelect[ACol];
}

void TZozIvorovOdor::SetColSelect(int ACol, bool Value)
{
    if (ACol < 0 || ACol >= ColCount()) throw EVexGridError("Invalid column accessed");
    if (static_cast<int>(FColSelect.size()) <= ACol) FColSelect.resize(ACol + 1, 0);
    // Only a real change repaints the column.
    if (bool(FColSelect[ACol]) != Value) RepaintCol(ACol);
    FColSelect[ACol] = Value;
}

void TZozIvorovOdor::SelectCols(int ColIndex, int CCount)
{
    if (!FMouseActions->DisjunctColSelect()) {
        // Outside disjunct mode the columns become one rectangle over every non-fixed row,
        // replacing the earlier selection.
        SetSelection(TGridRect{ColIndex, FixedRows(), ColIndex + CCount - 1, RowCount() - 1});
        return;
    }
    for (int c = std::max(0, ColIndex); c < std::min(ColIndex + CCount, ColCount()); ++c) SetColSelect(c, true);
}

void TZozIvorovOdor::UnSelectCols(int ColIndex, int CCount)
{
    // Outside disjunct mode nothing is deselected.
    if (!FMouseActions->DisjunctColSelect()) return;
    for (int c = std::max(0, ColIndex); c < std::min(ColIndex + CCount, ColCount()); ++c) SetColSelect(c, false);
}

void TZozIvorovOdor::ClearColSelect()
{
    // Each flagged column is repainted before the flags go, so its highlight is removed on screen.
    for (int c = 0; c < static_cast<int>(FColSelect.size()); ++c)
        if (FColSelect[c]) RepaintCol(c);
    FColSelect.clear();
}

void TZozIvorovOdor::SelectionToColSelect(bool Force)
{
    const TGridRect s = Selection();
    for (int c = FixedCols(); c < ColCount(); ++c) {
        const bool inside = c >= s.Left && c <= s.Right;
        // As with rows, Force clears columns outside the rectangle. Without Force they keep their
        // flags.
        if (inside || Force) SetColSelect(c, inside);
    }
}

int TZozIvorovOdor::ColSelectCount() const
{
    if (!FMouseActions->DisjunctColSelect()) {
        const TGridRect s = Selection();
        // This is the rectangle's width: Left 2 and Right 4 give 3.
        return s.Right - s.Left + 1;
    }
    // Only flags equal to 1 are counted, unlike SelectedColCount.
    return static_cast<int>(std::count(FColSelect.begin(), FColSelect.end(), char(1)));
}

// Every column ever flagged counts, selected or not: the list's length.
int TZozIvorovOdor::SelectedColCount()
{
    if (FMouseActions->DisjunctColSelect()) return static_cast<int>(FColSelect.size());
    const TGridRect s = Selection();
    // A merged cell at the left corner counts its span plus one while the rectangle ends inside
    // it. With Left 2 and span 2, Right 3 gives 3 and Right 6 gives 5.
    if (IsMergedCell(s.Left, s.Top)) {
        const int span = CellSpan(s.Left, s.Top).X;
        return s.Right < s.Left + span ? span + 1 : std::abs(s.Left - s.Right) + 1;
    }
    // A merged cell at the right corner adds its span to the width.
    if (IsMergedCell(s.Right, s.Top)) return std::abs(s.Left - s.Right) + CellSpan(s.Right, s.Top).X + 1;
    return std::abs(s.Left - s.Right) + 1;
}

void TZozIvorovOdor::SelectRange(int FromCol, int ToCol, int FromRow, int ToRow)
{
    // The cursor lands on the To corner first, then the rectangle is set from the From corner to
    // it.
    SetRow(ToRow);
    SetCol(ToCol);
    SetSelection(TGridRect{FromCol, FromRow, ToCol, ToRow});
}

void TZozIvorovOdor::ClearRowSelect()
{
    // Only rows that were flagged are repainted before the flags and the ordered list are emptied.
    for (int r = 0; r < static_cast<int>(FRowSelect.size()); ++r)
        if (FRowSelect[r]) RepaintRow(r);
    FRowSelect.clear();
    FSelectedRows.clear();
    // Hidden rows are deselected too: they come back unselected.
    for (auto& item : FGridItems) item->Selected = false;
}

int TZozIvorovOdor::RowSelectCount() const
{
    if (!FMouseActions->DisjunctRowSelect()) {
        const TGridRect s = Selection();
        return std::abs(s.Bottom - s.Top) + 1;
    }
    // Flags past the grid's rows, hidden ones included, are stale.
    const auto end = FRowSelect.begin() + std::min<int>(TotalRowCount(), FRowSelect.size());
    return static_cast<int>(std::count(FRowSelect.begin(), end, char(1)));
}

int TZozIvorovOdor::SelectedRowCount()
{
    // This is the ordered list's length, so fixed rows are not counted.
    if (FMouseActions->DisjunctRowSelect()) return static_cast<int>(FSelectedRows.size());
    const TGridRect s = Selection();
    // Fixed footers never count: the bottom is cut above them.
    const int bottom = std::min(s.Bottom, RowCount() - FFixedFooters - 1);
    // A merged block counts all its rows.
    if (IsMergedCell(s.Left, s.Top)) {
        const int span = CellSpan(s.Left, s.Top).Y;
        // With Top 5 and span 3, a bottom of 6 lies inside the block and gives 4. A bottom of 10
        // gives 6.
        return bottom < s.Top + span ? span + 1 : std::abs(s.Top - bottom) + 1;
    }
    // A merged cell on the bottom row adds its span.
    if (IsMergedCell(s.Left, bottom)) return std::abs(s.Top - bottom) + CellSpan(s.Left, bottom).Y + 1;
    return std::abs(s.Top - bottom) + 1;
}

int TZozIvorovOdor::SelectedRow(int i) const
{
    // In disjunct mode rows come in the order they were selected. An index outside the list gives
    // -1.
    if (FMouseActions->DisjunctRowSelect())
        return i >= 0 && i < static_cast<int>(FSelectedRows.size()) ? FSelectedRows[i] : -1;
    const TGridRect s = Selection();
    // Otherwise rows are counted down from the rectangle's top. With Top 3 and Bottom 7, i=2 gives
    // 5 and i=5 gives -1.
    const int r = std::min(s.Top, s.Bottom) + i;
    return i >= 0 && r <= std::max(s.Top, s.Bottom) ? r : -1;
}

// ---- Disjunct cell selection

bool TZozIvorovOdor::SelectedCells(int ACol, int ARow) const
{
    if (!FMouseActions->DisjunctCellSelect()) {
        const TGridRect s = Selection();
        return ACol >= std::min(s.Left, s.Right) && ACol <= std::max(s.Left, s.Right) &&
               ARow >= std::min(s.Top, s.Bottom) && ARow <= std::max(s.Top, s.Bottom);
    }
    // The cell list is searched one entry at a time.
    return std::find(FSelectedCells.begin(), FSelectedCells.end(), TPoint{ACol, ARow}) != FSelectedCells.end();
}

void TZozIvorovOdor::SetSelectedCells(int ACol, int ARow, bool Value)
{
    // The list is changed whatever the mode, with no duplicates. A cell is repainted only when its
    // entry is added or removed.
    const auto it = std::find(FSelectedCells.begin(), FSelectedCells.end(), TPoint{ACol, ARow});
    if (Value && it == FSelectedCells.end()) {
        FSelectedCells.push_back(TPoint{ACol, ARow});
        RepaintCell(ACol, ARow);
    } else if (!Value && it != FSelectedCells.end()) {
        FSelectedCells.erase(it);
        RepaintCell(ACol, ARow);
    }
}

int TZozIvorovOdor::SelectedCellsCount()
{
    if (FMouseActions->DisjunctCellSelect()) return static_cast<int>(FSelectedCells.size());
    // The list is made again from the selection rectangle, column by column.
    FSelectedCells.clear();
    const TGridRect s = Selection();
    if (s.Left == s.Right && s.Top == s.Bottom) {
        // A one-cell rectangle records the cursor's cell.
        FSelectedCells.push_back(TPoint{Col(), Row()});
    } else {
        // A 2 by 3 rectangle gives 6 entries: all rows of the first column, then all rows of the
        // next.
        for (int c = std::min(s.Left, s.Right); c <= std::max(s.Left, s.Right); ++c)
            for (int r = std::min(s.Top, s.Bottom); r <= std::max(s.Top, s.Bottom); ++r)
                FSelectedCells.push_back(TPoint{c, r});
    }
    return static_cast<int>(FSelectedCells.size());
}

void TZozIvorovOdor::ClearSelectedCells()
{
    // The rectangle shrinks to the first non-fixed cell.
    SetSelection(TGridRect{FixedCols(), FixedRows(), FixedCols(), FixedRows()});
    FSelectedCells.clear();
    RepaintGrid();
}

TPoint TZozIvorovOdor::SelectedCell(int i) const
{
    // An index outside the list gives (-1, -1).
    return i >= 0 && i < static_cast<int>(FSelectedCells.size()) ? FSelectedCells[i] : TPoint{-1, -1};
}

// ---- Modified and disabled rows

int TZozIvorovOdor::ModifiedRowCount() const
{
    // Only entries equal to 1 count; cleared rows keep their place in the list.
    return static_cast<int>(std::count(FModifiedRows.begin(), FModifiedRows.end(), char(1)));
}

void TZozIvorovOdor::ClearModifiedRows()
{
    FModifiedRows.clear();
    RepaintGrid();
}

bool TZozIvorovOdor::RowModified(int ARow) const
{
    // Rows outside the list read as unmodified.
    return ARow >= 0 && ARow < static_cast<int>(FModifiedRows.size()) && FModifiedRows[ARow];
}

void TZozIvorovOdor::SetRowModified(int ARow, bool Value)
{
    // Negative rows are ignored without an error.
    if (ARow < 0) return;
    if (static_cast<int>(FModifiedRows.size()) <= ARow) FModifiedRows.resize(ARow + 1, 0);
    FModifiedRows[ARow] = Value;
    // Only the row's cell in column 0 is repainted.
    RepaintCell(0, ARow);
}

bool TZozIvorovOdor::RowEnabled(int ARow) const
{
    // The list stores the disabled state, so its zero padding means enabled. Negative rows and
    // rows past the list read as enabled.
    return ARow < 0 || ARow >= static_cast<int>(FEnabledRows.size()) || !FEnabledRows[ARow];
}

void TZozIvorovOdor::SetRowEnabled(int ARow, bool Value)
{
    if (ARow < 0) return;
    // Before the cursor's row is disabled, the cursor moves to the first other enabled non-fixed
    // row. If there is none, it stays where it is.
    if (!Value && ARow == Row()) {
        for (int r = FixedRows(); r < RowCount(); ++r)
            if (r != ARow && RowEnabled(r)) {
                SetRow(r);
                break;
            }
    }
    // FUseEnabledRows is set on every call with a row of zero or more, enabling included.
    FUseEnabledRows = true;
    if (static_cast<int>(FEnabledRows.size()) <= ARow) FEnabledRows.resize(ARow + 1, 0);
    FEnabledRows[ARow] = !Value;
    RepaintRow(ARow);
}

// ---- Navigation

void TZozIvorovOdor::GotoCell(int ACol, int ARow)
{
    // The row is set before the column.
    SetRow(ARow);
    SetCol(ACol);
}

void TZozIvorovOdor::EditCell(int ACol, int ARow)
{
    // Focus is taken before the move, and the editor opens last on the new cell.
    if (CanFocus()) SetFocus();
    GotoCell(ACol, ARow);
    ShowEditor();
}

void TZozIvorovOdor::FocusCell(int ACol, int ARow) { SetSelection(TGridRect{ACol, ARow, ACol, ARow}); }

void TZozIvorovOdor::MoveToCell(int ACol, int ARow) { MoveColRow(ACol, ARow, true, true); }

void TZozIvorovOdor::SwapCells(TGridCoord FromCell, TGridCoord ToCell)
{
    // The first cell's text is copied out before it is overwritten.
    const std::string text = GetGridCell(FromCell.X, FromCell.Y);
    SetGridCell(FromCell.X, FromCell.Y, GetGridCell(ToCell.X, ToCell.Y));
    SetGridCell(ToCell.X, ToCell.Y, text);
    // The whole properties object changes place, graphic and settings included.
    TObject* from = Objects(FromCell.X, FromCell.Y);
    TObject* to = Objects(ToCell.X, ToCell.Y);
    // Both cells are emptied before either gets the other's object, so at no point does one object
    // sit in two cells.
    SetObjects(FromCell.X, FromCell.Y, nullptr);
    SetObjects(ToCell.X, ToCell.Y, nullptr);
    SetGridObject(FromCell.X, FromCell.Y, to);
    SetGridObject(ToCell.X, ToCell.Y, from);
    RepaintCell(FromCell.X, FromCell.Y);
    RepaintCell(ToCell.X, ToCell.Y);
}

// ---- Repaint of ranges

void TZozIvorovOdor::RepaintRect(const TRect& r)
{
    // Any negative coordinate makes this a no-op.
    if (r.Left < 0 || r.Top < 0 || r.Right < 0 || r.Bottom < 0) return;
    const TRect a = CellRect(r.Left, r.Top);
    // The right column is capped at the visible columns plus the fixed ones.
    const TRect b = CellRect(std::min(VisibleColCount() + FixedCols(), r.Right), r.Bottom);
    // If either corner gives an empty rectangle, the whole control is repainted instead, unless an
    // update is in progress.
    if (a.Right <= a.Left || b.Right <= b.Left) {
        if (FUpdateCount == 0) Repaint();
        return;
    }
    // This is the union of the two corner rectangles.
    const TRect u{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                  std::max(a.Bottom, b.Bottom)};
    if (FUpdateCount == 0 && HandleAllocated()) InvalidateRect(Handle(), &u, true);
}

void TZozIvorovOdor::RepaintActiveHeaders(int ACol1, int ARow1, int ACol2, int ARow2)
{
    // For both corners, the header cell in the last fixed row and the one in the last fixed column
    // are repainted.
    for (const TPoint p : {TPoint{ACol1, ARow1}, TPoint{ACol2, ARow2}}) {
        if (FixedRows() > 0) RepaintCell(p.X, FixedRows() - 1);
        if (FixedCols() > 0) RepaintCell(FixedCols() - 1, p.Y);
    }
}

int TZozIvorovOdor::BottomBarsHeight()
{
    int height = 0;
    // A bar counts only when its footer flag and its panel both exist and are visible.
    if (FSearchFooter->Visible() && FSearchPanel && FSearchPanel->Visible()) height += FSearchPanel->Height();
    if (FFloatingFooter->Visible() && FFooterPanel && FFooterPanel->Visible()) height += FFooterPanel->Height();
    return height;
}

namespace {

// A row may reach 2 pixels under the bars: its bottom grid line and the bar's top line meet there.
int LowestRowBottom(TZozIvorovOdor& grid) { return grid.ClientHeight() - grid.BottomBarsHeight() + 2; }

}  // namespace

void TZozIvorovOdor::KeepRowAboveBars(int ARow)
{
    // Nothing happens without bars, for a row above TopRow or past the grid, or for a row of zero
    // height.
    if (BottomBarsHeight() == 0 || ARow < TopRow() || ARow >= RowCount() || RowHeights(ARow) <= 0) return;
    // With ClientHeight 100, DefaultRowHeight 20 and bars of 80, the rows have no room, so the
    // view is left as it is.
    if (ClientHeight() <= DefaultRowHeight() + BottomBarsHeight()) return;  // no room above the bars
    // A row out of view below comes in at the bottom first, in one step.
    if (ARow >= TopRow() + VisibleRowCount()) SetTopRow(std::max(TopRow(), ARow - VisibleRowCount() + 1));
    // A row that is not drawn gets an empty rectangle. Its bottom is treated as lying under the
    // client area, so scrolling goes on.
    const auto bottom = [&] {
        const TRect r = CellRect(LeftCol(), ARow);
        return r.IsEmpty() ? ClientHeight() + RowHeights(ARow) : r.Bottom;
    };
    // With ClientHeight 300 and bars of 40 the limit is 262, so a row ending at 280 scrolls the
    // view up. The guard allows at most RowCount steps.
    for (int guard = RowCount(); guard > 0 && bottom() > LowestRowBottom(*this); --guard) {
        const int before = TopRow();
        SetTopRow(TopRow() + 1);
        if (TopRow() == before) break;  // the platform keeps the last page full
    }
}

int TZozIvorovOdor::PageRowCount()
{
    // Without bars the base count stands.
    const int rows = TBaseGrid::PageRowCount();
    if (BottomBarsHeight() == 0) return rows;
    // Each row on its own: a merged cell may reach below the row it starts in.
    int whole = 0;
    while (whole < rows && TopRow() + whole < RowCount()) {
        const TRect r = TCustomGrid::CellRect(LeftCol(), TopRow() + whole);
        if (r.IsEmpty() || r.Bottom > LowestRowBottom(*this)) break;
        ++whole;
    }
    // The count never drops below 1, even when the top row is already under the bars.
    return std::max(1, whole);
}

bool TZozIvorovOdor::IsLastRowAboveFooter()
{
    // False when the search footer is hidden or more than one row lies past the visible ones. With
    // TopRow 10, VisibleRowCount 8 and RowCount 20, 18 < 19 gives false.
    if (!FSearchFooter->Visible() || TopRow() + VisibleRowCount() < RowCount() - 1) return false;
    const TRect r = CellRect(LeftCol(), RowCount() - 1);
    return !r.IsEmpty() && r.Bottom <= LowestRowBottom(*this);
}

void TZozIvorovOdor::ScrollLastRowAboveFooter()
{
    // Only the search footer's visibility is checked here. KeepRowAboveBars also counts the
    // floating footer's height.
    if (FSearchFooter->Visible()) KeepRowAboveBars(RowCount() - 1);
}
