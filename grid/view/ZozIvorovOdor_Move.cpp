// Columns and rows moved by the user or by the program: what travels with a moved column (hidden rows' texts,
// hidden columns' widths and visibility, the sort column and sort indexes) and what a row move reports.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace {

// Where line n ends up when line From moves to To.
int Renumbered(int n, int From, int To)
{
    if (n == From) return To;
    if (From < To && n > From && n <= To) return n - 1;
    if (From > To && n >= To && n < From) return n + 1;
    return n;
}

template <typename Seq>
void MoveEntry(Seq& seq, int From, int To, int Count)
{
    if (From >= Count || To >= Count || From == To) return;
    auto value = seq[From];
    if (From < To)
        std::copy(seq.begin() + From + 1, seq.begin() + To + 1, seq.begin() + From);
    else
        std::copy_backward(seq.begin() + To, seq.begin() + From, seq.begin() + From + 1);
    seq[To] = value;
}

// Set while a synchronised grid mirrors a move, so that the move is not mirrored back.
bool MirroringMove = false;

}  // namespace

void TZozIvorovOdor::ColumnMoved(int FromIndex, int ToIndex)
{
    const int rf = RealColIndex(FromIndex), rt = RealColIndex(ToIndex);
    if (FNumHidden > 0) {
        // The platform moved the shown widths; the hidden-aware lists follow the real column.
        const int all = std::min<int>(ColCount() + FNumHidden, MaxHideableColumns + 1);
        MoveEntry(FVisibleCol, rf, rt, all);
        MoveEntry(FAllColWidths, rf, rt, all);
    }
    FColMoveFlg = true;
    if (FNumHidden > 0)
        TBaseGrid::ColumnMoved(rf, rt);
    else
        TBaseGrid::ColumnMoved(FromIndex, ToIndex);
    const int all = AllColCount();
    for (auto& item : FGridItems) {
        TStringList& texts = item->Items;
        while (texts.Count() < all) texts.Add("");
        if (rf < texts.Count() && rt < texts.Count()) texts.Move(rf, rt);
    }
    if (FSortSettings->Column() >= 0) FSortSettings->SetColumn(Renumbered(FSortSettings->Column(), rf, rt));
    if (FSortSettings->IndexShow())
        for (int i = 0; i < FSortIndexes->Count(); ++i)
            FSortIndexes->SetSortColumns(i, Renumbered(FSortIndexes->GetSortColumns(i), rf, rt));
    if (TSyncGrid* sync = FSyncGrid.get(); sync && sync->MoveColumn() && !MirroringMove)
        if (auto* other = dynamic_cast<TZozIvorovOdor*>(sync->Grid()); other && other != this) {
            MirroringMove = true;
            other->MoveColumn(FromIndex, ToIndex);
            MirroringMove = false;
        }
}

void TZozIvorovOdor::RowMoved(int FromIndex, int ToIndex)
{
    // The platform's notification would fire before the grid is done: it fires once, here.
    auto moved = std::move(OnRowMoved);
    OnRowMoved = nullptr;
    TBaseGrid::RowMoved(FromIndex, ToIndex);
    OnRowMoved = std::move(moved);
    FColMoveFlg = true;
    if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
    if (TSyncGrid* sync = FSyncGrid.get(); sync && sync->MoveRow() && !MirroringMove)
        if (auto* other = dynamic_cast<TZozIvorovOdor*>(sync->Grid()); other && other != this) {
            MirroringMove = true;
            other->MoveRow(FromIndex, ToIndex);
            MirroringMove = false;
        }
}

void TZozIvorovOdor::ColRowMoveDrag(int X, int Y)
{
    const TGridState state = GridState();
    if (HasState(csDesigning) || (state != gsColMoving && state != gsRowMoving)) return;
    const bool cols = state == gsColMoving;
    bool allow = true;
    if (cols && OnColumnMove) OnColumnMove(this, Movecell, allow);
    if (!cols && OnRowMove) OnRowMove(this, Movecell, allow);
    if (!allow) {
        // The drag is dropped at once.
        Perform(WM_CANCELMODE, 0, 0);
        Screen->SetCursor(crDefault);
        return;
    }
    if (!EnhRowColMove() || (X == FClickPos.X && Y == FClickPos.Y)) return;
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    bool canDrop = true;
    if (cols && col >= 0) {
        FMoveColInd = col;
        FMoveRowInd = 0;
        if (OnColumnMoving) OnColumnMoving(this, col, canDrop);
    } else if (!cols && row >= 0) {
        FMoveColInd = 0;
        FMoveRowInd = row;
        if (OnRowMoving) OnRowMoving(this, row, canDrop);
    }
    FMoveDropAllowed = canDrop;
    // The cursor says whether a release here drops.
    Screen->SetCursor(canDrop ? crDrag : crNoDrop);
}
