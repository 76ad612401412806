#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellNavigation.h"

void TZozIvorovOdor::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_TAB && (Options() & goTabs) && !(Shift & (ssCtrl | ssAlt))) {
        TabToNextCell((Shift & ssShift) != 0);
        Key = 0;
        return;
    }
    TBaseGrid::KeyDown(Key, Shift);
}

bool TZozIvorovOdor::TabToNextCell(bool Backward)
{
    const bool editing = (Options() & goEditing) != 0;
    const TCellWalkBounds bounds{FixedCols(), ColCount() - FFixedRightCols - 1, FixedRows(),
                                 RowCount() - FFixedFooters - 1};
    const bool wasEditing = EditorMode();
    if (wasEditing) HideEditor();
    const TPoint next = NextAcceptedCell(TPoint(Col(), Row()), !Backward, bounds, TCellWalkOrder::RowByRow,
                                         [&](int c, int r) {
                                             if (IsMergedNonBaseCell(RealColIndex(c), r)) return false;
                                             return editing ? IsEditable(RealColIndex(c), r) : !IsFixed(c, r);
                                         });
    if (next.X != Col() || next.Y != Row()) MoveColRow(next.X, next.Y, true, true);
    if (wasEditing && editing && IsEditable(RealCol(), Row())) ShowEditor();
    return true;
}

void TZozIvorovOdor::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool KeepOrigin,
                                        bool ShowEditor)
{
    if (!FNavigation->AdvanceOnEnter() && !Force) return;
    const TAdvanceDirection dir = FNavigation->AdvanceDirection();
    TCellWalkBounds bounds{FixedCols(), ColCount() - FFixedRightCols - 1, FixedRows(),
                           RowCount() - FFixedFooters - 1};
    // The in-row and in-column directions stay in the start's row or column.
    if (dir == adLeftRightInRow) bounds.FirstRow = bounds.LastRow = ARow;
    if (dir == adTopBottomInCol) bounds.FirstCol = bounds.LastCol = ACol;
    const TCellWalkOrder order =
        dir == adTopBottom || dir == adTopBottomInCol ? TCellWalkOrder::ColumnByColumn : TCellWalkOrder::RowByRow;
    const bool skip = FNavigation->AdvanceSkipReadOnlyCells();
    const TPoint start(ACol, ARow);
    TPoint next = NextAcceptedCell(start, Forward, bounds, order, [&](int c, int r) {
        return !IsMergedNonBaseCell(RealColIndex(c), r) && (!skip || IsEditable(RealColIndex(c), r));
    });
    // Past the last cell the walk starts again at the first only with AdvanceOnEnterLoop.
    const auto key = [&](TPoint p) {
        return order == TCellWalkOrder::RowByRow ? std::make_pair(p.Y, p.X) : std::make_pair(p.X, p.Y);
    };
    const bool wrapped = Forward ? key(next) < key(start) : key(start) < key(next);
    if (wrapped && !FNavigation->AdvanceOnEnterLoop()) next = start;
    (void)KeepOrigin;
    if (next.X != Col() || next.Y != Row()) MoveColRow(next.X, next.Y, true, true);
    if (ShowEditor && AutoEdit && FNavigation->AdvanceAutoEdit() && (Options() & goEditing) &&
        IsEditable(RealCol(), Row()))
        this->ShowEditor();
}
