// Selections made with the mouse and keys beyond the range: scattered rows, columns and cells picked with Ctrl,
// a group selected by its node row, and the handle at the selection's corner that drags it larger and fills the
// new cells from the old.
#include "grid/base/UndoRedo.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Clipbrd.h"

#include <algorithm>

namespace {

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

TGridRect Ordered(const TGridRect& r)
{
    return TGridRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                     std::max(r.Top, r.Bottom)};
}

// The block a resizer drag repeats travels through a clipboard of the grid's own: the user's stays as it was.
TClipboard& ResizeBuffer()
{
    static TClipboard buffer(TClipboard::TStore::Private);
    return buffer;
}

}  // namespace

// ---- The selection resizer

TRect TZozIvorovOdor::SelectionResizerRect()
{
    const TGridRect sel = Ordered(Selection());
    TRect r = CellRect(sel.Right, sel.Bottom);
    if (r.IsEmpty()) return TRect();
    r.Top = r.Bottom - 6;
    // The handle sits at the selection's outer corner, where it is drawn: the cell's left in a right-to-left grid.
    if (UseRightToLeftAlignment())
        r.Right = r.Left + 6;
    else
        r.Left = r.Right - 6;
    return r;
}

bool TZozIvorovOdor::PressSelectionResizer(TMessage& m, int X, int Y)
{
    if (!SelectionResizer() || !SelectionRectangle()) return false;
    if (FMouseSelectMode != msResize && !SelectionResizerRect().Contains(TPoint(X, Y))) return false;
    HideInplaceEdit();
    const TGridRect sel = Ordered(Selection());
    FDropSelection = sel;
    // The block itself, also where whole rows or columns are picked beside it: the drag repeats what it shows.
    {
        const TClipboardRedirect own(ResizeBuffer());
        CopyRectToClipboard(TRect(sel.Left, sel.Top, sel.Right, sel.Bottom), false);
    }
    FClipLastOp = coCopy;
    FMouseResize = true;
    if (!(Options() & goEditing) && !FMouseActions->RangeSelectAndEdit()) TBaseGrid::Dispatch(m);
    // The drag moves the selection's far corner; its top left stays where it was.
    FCurrent = TGridCoord{sel.Left, sel.Top};
    TCustomGrid::FAnchor = TGridCoord{sel.Right, sel.Bottom};
    FGridState = gsSelecting;
    InvalidateGridRect(sel);
    MouseMove(0, X, Y);
    m.Result = 1;
    return true;
}

void TZozIvorovOdor::ReleaseSelectionResize()
{
    if (!FMouseResize) return;
    const TGridRect now = Ordered(Selection());
    if (OnSelectionResize) OnSelectionResize(this, FDropSelection, now);
    {
        // The cells the drag reaches take the copy, also where the grid does not edit otherwise; read-only
        // cells stay as they are.
        const TValueGuard<bool> editable(FEditDisable, true);
        const TClipboardRedirect own(ResizeBuffer());
        const TUndoStep step(UndoRedo());
        PasteSelectionFromClipboard();
    }
    ResizeBuffer().Clear();
    FMouseResize = false;
    if (OnSelectionResized) OnSelectionResized(this, FDropSelection, now);
}

// ---- Disjunct rows, columns and cells by the mouse

bool TZozIvorovOdor::PressDisjunct(TMessage& m, int ACol, int ARow, TShiftState Shift, const TGridRect& Sel0)
{
    const bool ctrl = (Shift & ssCtrl) != 0;
    if (FMouseActions->DisjunctRowSelect() && ARow >= FixedRows() &&
        (ACol != 0 || !FMouseActions->HotmailRowSelect())) {
        if (Shift & ssShift) {
            // Shift reaches from the cell the selection started at.
            KeepLeftColAround(RowSelectKeepsHorizScroll(), [&] {
                TBaseGrid::Dispatch(m);
                SetSelection(TGridRect{Sel0.Left, Sel0.Top, ACol, ARow});
            });
            return true;
        }
        if (ctrl || FMouseActions->DisjunctRowSelectNoCtrl()) {
            FDeselectState = RowSelectFlag(RowFlagIndex(ARow));
        } else {
            FMouseDown = true;
            if (!KeyIsDown(VK_MENU)) ClearRowSelect();
        }
    }
    if (FMouseActions->DisjunctColSelect() && ACol >= FixedCols()) {
        if (ctrl) {
            FDeselectState = ColSelect(ACol);
        } else {
            FMouseDown = true;
            ClearColSelect();
        }
    }
    return false;
}

bool TZozIvorovOdor::ReleaseDisjunct(int ACol, int ARow)
{
    bool dropSelChange = false;
    const bool valid = ACol >= 0 && ARow >= 0;
    if (FMouseActions->DisjunctRowSelect() && valid && !(ACol == 0 && IsNode(ARow))) {
        if (!(ACol == 0 && FMouseActions->HotmailRowSelect())) SelectionToRowSelect(false);
        if (ARow >= FixedRows() && ARow < RowCount() - FFixedFooters) {
            if (FDeselectState) {
                SetRowSelect(RowFlagIndex(ARow), false);
                dropSelChange = true;
            }
            if (FMouseActions->HotmailRowSelect()) RepaintCell(0, 0);
        }
        FDeselectState = false;
    }
    // Selecting an open node row selects the rows it holds.
    if (valid && IsNode(ARow) && FGrouping->AutoSelectGroup() && ACol > 0 && !GetNodeState(ARow)) {
        const int span = GetNodeSpan(ARow);
        if (FMouseActions->DisjunctRowSelect()) {
            for (int r = ARow + 1; r < std::min(ARow + span, RowCount()); ++r) SetRowSelect(RowFlagIndex(r), true);
        } else {
            SetSelection(TGridRect{FixedCols(), ARow, ColCount() - 1, std::min(ARow + span - 1, RowCount() - 1)});
        }
    }
    if (FMouseActions->DisjunctColSelect()) {
        SelectionToColSelect(false);
        if (FDeselectState && ACol >= FixedCols() && ACol <= LastNormalCol())
            SetColSelect(ACol, false);
        FDeselectState = false;
    }
    return dropSelChange;
}

void TZozIvorovOdor::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The left button's release reports what its press changed too.
    const TGridRect sel0 = Button == mbLeft ? FPressSelection.value_or(Selection()) : Selection();
    if (Button == mbLeft) FPressSelection.reset();
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    FDropDownDown = false;
    // A border let go of outside the grid sizes nothing.
    if ((GridState() == gsColSizing && X >= ClientWidth()) || (GridState() == gsRowSizing && Y >= ClientHeight())) {
        Perform(WM_CANCELMODE, 0, 0);
        return;
    }
    if (FMouseActions->DisjunctCellSelect() && Button == mbLeft && col >= 0 && row >= 0)
        ReleaseDisjunctCell(col, row, Shift);
    if (!(Button == mbRight && GridState() == gsColMoving)) TBaseGrid::MouseUp(Button, Shift, X, Y);
    if (row >= 0 && row == FixedRows() - 1 && col >= 0 && IsHoverFixedCell(col, row) &&
        FControlLook->FixedGradientDownFrom() != clNone)
        RepaintCell(col, row);
    const TGridRect now = Selection();
    if (!(now == sel0)) SelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
}

void TZozIvorovOdor::ReleaseDisjunctCell(int ACol, int ARow, TShiftState Shift)
{
    const TPoint base = BaseCell(RealColIndex(ACol), ARow);
    const int col = DisplColIndex(base.X), row = base.Y;
    if (IsFixed(col, row)) {
        if (!(Shift & ssCtrl) && !IsFixed(ACol, ARow)) {
            FSelectedCells.clear();
            Invalidate();
        }
        return;
    }
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return;
    ToggleSelectedCell(col, row, (Shift & ssCtrl) != 0, (Shift & ssShift) != 0);
}

// Ctrl toggles the cell, Shift adds it, neither makes it the only one; a range selected by dragging adds its cells.
void TZozIvorovOdor::ToggleSelectedCell(int ACol, int ARow, bool Ctrl, bool Add)
{
    if (Add) {
        SetSelectedCells(ACol, ARow, true);
    } else if (Ctrl) {
        SetSelectedCells(ACol, ARow, !SelectedCells(ACol, ARow));
    } else {
        for (const TPoint& p : FSelectedCells) RepaintCell(p.X, p.Y);
        FSelectedCells.clear();
        SetSelectedCells(ACol, ARow, true);
    }
    const TGridRect s = Ordered(Selection());
    if (s.Left != s.Right || s.Top != s.Bottom) {
        for (int r = s.Top; r <= s.Bottom; ++r)
            for (int c = s.Left; c <= s.Right; ++c)
                if (c != ACol || r != ARow) SetSelectedCells(c, r, true);
    }
    RepaintCell(ACol, ARow);
}

// ---- Disjunct selection by keys

void TZozIvorovOdor::DisjunctKeyDown(uint16_t Key, TShiftState Shift)
{
    const bool ctrl = (Shift & ssCtrl) != 0, shift = (Shift & ssShift) != 0;
    const bool move = Key >= VK_PRIOR && Key <= VK_DOWN;
    // A parked cursor (no normal row to be on) has no row to flag.
    if (FMouseActions->DisjunctRowSelect() && Row() >= FixedRows() && Row() < RowCount()) {
        const int flag = RowFlagIndex(Row());
        if (move) {
            if (!shift && !ctrl) ClearRowSelect();
            if (shift)
                SelectionToRowSelect(false);
            else
                SetRowSelect(flag, true);
        } else if (Key == VK_SPACE) {
            SetRowSelect(flag, !RowSelect(flag));
        }
    }
    if (FMouseActions->DisjunctColSelect() && Col() >= FixedCols()) {
        if (move) {
            if (!shift && !ctrl) ClearColSelect();
            if (shift)
                SelectionToColSelect(false);
            else
                SetColSelect(Col(), true);
        } else if (Key == VK_SPACE) {
            SetColSelect(Col(), !ColSelect(Col()));
        }
    }
}

void TZozIvorovOdor::DisjunctCellKeyUp(uint16_t Key, TShiftState Shift)
{
    if (!FMouseActions->DisjunctCellSelect() || (Options() & goEditing)) return;
    if (Shift & ssShift) {
        // The cells the key took out of the range leave the list; those it added join it.
        const TGridRect old = Ordered(FKeySelection), now = Ordered(Selection());
        for (int r = old.Top; r <= old.Bottom; ++r)
            for (int c = old.Left; c <= old.Right; ++c) SetSelectedCells(c, r, false);
        for (int r = now.Top; r <= now.Bottom; ++r)
            for (int c = now.Left; c <= now.Right; ++c)
                if (c != Col() || r != Row()) SetSelectedCells(c, r, true);
    }
    if (Key != VK_SPACE) return;
    const TPoint base = BaseCell(RealCol(), Row());
    const int col = DisplColIndex(base.X), row = base.Y;
    if (IsFixed(col, row)) return;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    if (!canSelect) return;
    ToggleSelectedCell(col, row, (Shift & ssCtrl) != 0, false);
    RepaintCell(Col(), Row());
}
