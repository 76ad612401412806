// Columns and rows moved by the user or by the program: what travels with a moved column (hidden rows' texts,
// hidden columns' widths and visibility, the sort column and sort indexes) and what a row move reports; the
// picture, arrows and scrolling while the user drags one.
#include "grid/base/ArrowWindow.h"
#include "grid/base/HeaderDragButton.h"
#include "grid/data/MergedBlockSplits.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace {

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
    // Before the store moves the cells: a block whose columns the move separates would point its covered cells
    // at other columns' texts.
    SplitBlocksSeparatedByColMove(*this, rf, rt);
    // The recorded order follows every move, the platform's own drag too.
    if (rf < static_cast<int>(FColumnOrder.size()) && rt < static_cast<int>(FColumnOrder.size()) && rf != rt) {
        const int entry = FColumnOrder[rf];
        FColumnOrder.erase(FColumnOrder.begin() + rf);
        FColumnOrder.insert(FColumnOrder.begin() + rt, entry);
    }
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
    if (FSortSettings->Column() >= 0) FSortSettings->SetColumn(MovedLine(FSortSettings->Column(), rf, rt));
    if (FSortSettings->IndexShow())
        for (int i = 0; i < FSortIndexes->Count(); ++i)
            FSortIndexes->SetSortColumns(i, MovedLine(FSortIndexes->GetSortColumns(i), rf, rt));
    if (FFloatingFooter->Visible()) UpdateFooter();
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
        HideMoveFeedback();
        Screen->SetCursor(crDefault);
        return;
    }
    if (!EnhRowColMove() || RowCount() <= 1 || FSizingFixed || FSizingFixedR ||
        (X == FClickPos.X && Y == FClickPos.Y))
        return;
    MoveAutoScroll(X, Y);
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
    // Nothing is dropped onto the row the floating footer shows.
    if (!cols && IsFooterRow(MoveDropRow(Y))) canDrop = false;
    ShowMoveFeedback(X, Y, col, row);
    FMoveDropAllowed = canDrop;
    // The cursor says whether a release here drops.
    Screen->SetCursor(canDrop ? crDrag : crNoDrop);
}

void TZozIvorovOdor::MoveAutoScroll(int X, int Y)
{
    if (GridState() == gsColMoving) {
        int fixedWidth = 0;
        for (int c = 0; c < FixedCols(); ++c) fixedWidth += ColWidths(c) + GridLineWidth();
        if (X < fixedWidth && LeftCol() > FixedCols())
            SetLeftCol(LeftCol() - 1);
        else if (X >= ClientWidth() && LeftCol() + VisibleColCount() < ColCount())
            SetLeftCol(LeftCol() + 1);
    } else {
        int fixedHeight = 0;
        for (int r = 0; r < FixedRows(); ++r) fixedHeight += RowHeights(r) + GridLineWidth();
        if (Y < fixedHeight && TopRow() > FixedRows())
            SetTopRow(TopRow() - 1);
        else if (Y >= ClientHeight() && TopRow() + VisibleRowCount() < RowCount())
            SetTopRow(TopRow() + 1);
    }
}

void TZozIvorovOdor::ShowMoveFeedback(int X, int Y, int ACol, int ARow)
{
    const bool cols = GridState() == gsColMoving;
    if (cols ? Movecell < FixedCols() : Movecell < FixedRows()) return;
    if (!FMoveFeedback) {
        FMoveFeedback = true;
        StartBlockFocus();
    }
    const bool showCells = FDragDropSettings->ShowCells();
    if (showCells && !MoveForm) {
        // The moved column (row) as it shows, from its header to the last cell in view.
        const TGridRect area = cols ? TGridRect{Movecell, 0, Movecell, TopRow() + VisibleRowCount()}
                                    : TGridRect{0, Movecell, LeftCol() + VisibleColCount(), Movecell};
        MoveForm = SelectionToForm(area);
        if (MoveForm) ShowWindow(MoveForm, SW_SHOWNOACTIVATE);
    }
    // The picture (or button) keeps the place in it where the press took the cell.
    const TPoint p = ClientToScreen(TPoint(X - MoveOfsX, Y - MoveOfsY));
    if (showCells) {
        // Right to left the picture is measured from the pressed cell's right edge: column 0's for a row, the
        // moved column's own for a column.
        const int pressedWidth = ColWidths(cols ? Movecell : 0);
        const int x = UseRightToLeftAlignment() && MoveForm ? p.X + pressedWidth - MoveForm->Width() : p.X;
        if (MoveForm) MoveForm->SetBounds(x, p.Y, MoveForm->Width(), MoveForm->Height());
    } else {
        if (!MoveButton) MoveButton = NewMoveButton();
        if (cols) {
            MoveButton->SetCaption(Cells(RealColIndex(Movecell), 0));
            MoveButton->SetBounds(p.X, p.Y, ColWidths(Movecell), RowHeights(std::max(ARow, 0)));
        } else {
            MoveButton->SetCaption(Cells(RealColIndex(0), Movecell));
            MoveButton->SetBounds(p.X, p.Y, ColWidths(std::max(ACol, 0)), RowHeights(Movecell));
        }
        if (!MoveButton->Enabled()) MoveButton->SetEnabled(true);
        if (!MoveButton->Visible()) {
            MoveButton->SetVisible(true);
            ShowWindow(MoveButton, SW_SHOWNOACTIVATE);
        }
        MoveButton->Invalidate();
    }
    PlaceMoveArrows(ACol, ARow);
}

namespace {

void PlaceArrow(TArrowWindow*& arrow, TComponent* owner, TArrowDirection dir, TPoint screen, bool visible)
{
    if (!visible) {
        if (arrow && arrow->Visible()) arrow->SetVisible(false);
        return;
    }
    if (!arrow) {
        arrow = new TArrowWindow(owner, dir);  // a component of the grid
        if (auto* grid = dynamic_cast<TZozIvorovOdor*>(owner)) arrow->SetColor(grid->ArrowColor());
    }
    // The window is as large as its outline.
    int w = 0, h = 0;
    for (const TPoint& p : TArrowWindow::OutlineOf(dir)) {
        w = std::max(w, p.X + 1);
        h = std::max(h, p.Y + 1);
    }
    arrow->SetBounds(screen.X, screen.Y, w, h);
    if (!arrow->Visible()) {
        arrow->SetVisible(true);
        ShowWindow(arrow, SW_SHOWNOACTIVATE);
    }
}

}  // namespace

// The arrows stand at the border the moved column (row) will land on: the drop column's left border when the
// column moves left, its right border when it moves right.
void TZozIvorovOdor::PlaceMoveArrows(int ACol, int ARow)
{
    if (GridState() == gsColMoving) {
        const int t = ACol;
        const bool shown = t >= FixedCols() && t >= LeftCol() && t - LeftCol() < VisibleColCount();
        TPoint up, down;
        if (shown) {
            const TRect r = CellRect(t, 0);
            const int x = (t < Movecell ? r.Left : r.Right) - 5;
            up = ClientToScreen(TPoint(x, r.Bottom));
            down = ClientToScreen(TPoint(x, r.Top - 8));
        }
        PlaceArrow(ArwU, this, arrUp, up, shown);
        PlaceArrow(ArwD, this, arrDown, down, shown);
    } else {
        const int t = ARow;
        const bool shown = t >= FixedRows() && t >= TopRow() && t - TopRow() < VisibleRowCount() && !IsFooterRow(t);
        TPoint left, right;
        if (shown) {
            const TRect r = CellRect(0, t);
            const int y = (t < Movecell ? r.Top : r.Bottom) - 5;
            left = ClientToScreen(TPoint(r.Left - 10, y));
            right = ClientToScreen(TPoint(r.Right, y));
        }
        PlaceArrow(ArwL, this, arrLeft, left, shown);
        PlaceArrow(ArwR, this, arrRight, right, shown);
    }
}

int TZozIvorovOdor::MoveDropRow(int Y)
{
    if (RowCount() == 0 || ColCount() == 0) return -1;
    // The platform drops on the row under the mouse, and below the rows on the one after the last in view.
    const TRect first = CellRect(0, 0);
    const TGridCoord at = MouseCoord((first.Left + first.Right) / 2, Y);
    if (at.Y >= 0) return std::max(FixedRows(), at.Y);
    if (Y < 0) return FixedRows();
    return std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
}

THeaderDragButton* TZozIvorovOdor::NewMoveButton()
{
    auto* button = new THeaderDragButton(this);  // a component of the grid
    button->Font()->Assign(FixedFont());
    button->SetImages(FGridImages);
    return button;
}

void TZozIvorovOdor::HideMoveFeedback()
{
    for (TArrowWindow* arrow : {ArwU, ArwD, ArwL, ArwR})
        if (arrow && arrow->Visible()) arrow->SetVisible(false);
    if (!FMoveFeedback) return;
    FMoveFeedback = false;
    if (MoveButton) {
        MoveButton->SetEnabled(false);
        MoveButton->SetVisible(false);
    }
    delete MoveForm;
    MoveForm = nullptr;
    EndBlockFocus();
}
