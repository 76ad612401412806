// TZozIvorovOdor's mouse buttons: what a press records for the release, what the release ends (border sizing,
// header sort clicks), the double click (column auto size, editing) and the right button.
#include "grid/base/TextRoutines.h"
#include "grid/data/FilterDropLists.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

namespace {

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

void TZozIvorovOdor::WMLButtonDown(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    bool allow = true;
    if (OnCanClickCell) OnCanClickCell(this, row, col, allow);
    if (!allow) return;
    SearchInc.clear();
    FMoveColInd = FMoveRowInd = -1;
    FOldKeepLeftCol = LeftCol();
    FMouseKeepDown = true;

    // The cell a border drag sizes: a border is grabbed up to 5 pixels into the cell right of or below it.
    int sizeCol = -1, sizeRow = -1;
    if (row == 0)
        MouseToCell(x - 5, y, sizeCol, sizeRow);
    else if (col == 0)
        MouseToCell(x, y - 4, sizeCol, sizeRow);
    else
        MouseToCell(x - 5, y - 4, sizeCol, sizeRow);
    FColclicked = sizeCol;
    FRowclicked = sizeRow;
    if (sizeCol >= 0 && sizeRow >= 0) {
        FColclickedsize = ColWidths(sizeCol);
        FRowclickedsize = RowHeights(sizeRow);
    }
    FClickPos = TPoint(x, y);
    // The column (row) a drag from this header (row header) cell would move.
    Movecell = -1;
    if (col >= FixedCols() && row >= 0 && row < FixedRows())
        Movecell = col;
    else if (col >= 0 && col < FixedCols() && row >= FixedRows())
        Movecell = row;

    if (col < 0 || row < 0) {
        HideEditor();
        if (!FixedRowAlways()) TBaseGrid::Dispatch(m);
        return;
    }
    if (ArmOleDrag(col, row, x, y)) return;
    if (FormControlClick(col, row, x, y)) return;
    TBaseGrid::Dispatch(m);
    // A press within 4 pixels of a header border grabs it for sizing and is no click on the cell.
    const TRect r = CellRect(col, row);
    const bool sizingGrab = row < FixedRows() && (Options() & goColSizing) && (x < r.Left + 4 || x > r.Right - 4);
    if (!sizingGrab && OnClickCell) OnClickCell(this, row, col);
}

void TZozIvorovOdor::WMLButtonUp(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    if (ReleaseOleDrag(x, y, KeysToShiftState(mouse.Keys()))) return;
    if (FPushedCellButton.X >= 0) {
        const TPoint pushed = FPushedCellButton;
        FPushedCellButton = TPoint(-1, -1);
        PushButton(pushed.X, pushed.Y, false);
        if (GetButtonRect(pushed.X, pushed.Y).Contains(TPoint(x, y))) ButtonClick(RealColIndex(pushed.X), pushed.Y);
    }
    FColSizeFlg = false;
    FColMoveFlg = false;
    FMouseKeepDown = false;
    FMouseSelectStart = -1;
    // A move dropped where it was refused moves nothing. The cursor tells whether a drag began at all.
    const TGridState state = GridState();
    if ((state == gsColMoving || state == gsRowMoving) && EnhRowColMove() &&
        (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop)) {
        Screen->SetCursor(crDefault);
        if (!FMoveDropAllowed) {
            Perform(WM_CANCELMODE, 0, 0);
            if (state == gsColMoving)
                RepaintRow(0);
            else
                RepaintCol(0);
        }
        FColMoveFlg = true;
    }
    FMoveDropAllowed = true;
    // The platform ends a border drag inside its release handling; the width change that follows is the user's.
    FColSized = GridState() == gsColSizing;
    FRowsized = GridState() == gsRowSizing;
    TBaseGrid::Dispatch(m);
    FColSized = FRowsized = false;

    // A release on the filter button of a header cell (13 pixels at its right end, in its top 19) opens the column's
    // filter list; a second one on the same button, and any other release, closes the plain list.
    {
        int col = -1, row = -1;
        MouseToCell(x, y, col, row);
        const TRect cr = col >= 0 && row >= 0 ? CellRect(col, row) : TRect();
        const int rc = col >= 0 ? RealColIndex(col) : -1;
        if (row >= 0 && row == FFilterDropDownRow && rc >= 0 && rc != FFilterCol && x > cr.Right - 16 &&
            x < cr.Right - 3 && y < cr.Top + 19 && GetColumnFilter(rc)) {
            ShowFilterDropDown(rc);
        } else {
            if (FDropList && FDropList->Visible()) FDropList->SetVisible(false);
            FFilterCol = -1;
        }
    }

    // A release that ended a sizing drag or a move, or one outside the cells, is no header click.
    if (FColSizeFlg || FColMoveFlg) return;
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    if (col < 0 || row < 0) return;
    if (col < FixedCols() && !FSortSettings->FixedCols()) return;
    HeaderSortClick(col, row, x, y, KeysToShiftState(mouse.Keys()));
}

// ---- Sorting by a header click

void TZozIvorovOdor::HeaderSortClick(int ACol, int ARow, int X, int Y, TShiftState Shift)
{
    const int realCol = RealColIndex(ACol);
    if (FDblClk) {
        FDblClk = false;
        return;
    }
    const TRect cr = CellRect(ACol, ARow);
    if (ARow == 0 && (Options() & goColSizing) && (X < cr.Left + 3 || X > cr.Right - 3)) return;
    // The right 16 pixels belong to the fixed drop-down button or the filter glyph.
    if (X > cr.Right - 16 && ((FControlLook->FixedDropDownButton() && CanShowFixedDropDown(realCol)) ||
                              GetColumnFilter(realCol)))
        return;
    int pressCol = -1, pressRow = -1;
    MouseToCell(FClickPos.X, FClickPos.Y, pressCol, pressRow);
    const bool sortClick = ARow == pressRow && ARow == FSortSettings->Row() && FixedRows() > 0 &&
                           !IsInCheckBox(realCol, ARow, X, Y) && FSortSettings->Show() && RowCount() > 2;
    if (!sortClick) return;
    bool doSort = !IsIgnoredColumn(realCol);
    if (OnCanSort) OnCanSort(this, realCol, doSort);
    if (doSort)
        SortByClick(realCol, Shift);
    else
        RepaintCell(ACol, FSortSettings->Row());
}

void TZozIvorovOdor::SortByClick(int RealCol, TShiftState Shift)
{
    HideEditor();
    TSortSettings* sort = FSortSettings.get();
    if (sort->AutoColumnMerge()) SplitAllColumnCells();
    const bool keepScroll = FNavigation->KeepHorizScroll() && (Options() & goRowSelect);
    const int leftCol = LeftCol();
    if (keepScroll) BeginUpdate();
    const bool ascendingFirst = sort->InitSortDirection() == sdAscending;
    const uint32_t started = GetTickCount();
    if (sort->IndexShow()) {
        TSortIndexList* indexes = SortIndexes();
        const bool keyDown = sort->IndexSortKey() == ikShift ? (Shift & ssShift) != 0 : (Shift & ssCtrl) != 0;
        if (keyDown) {
            if (indexes->FindIndex(RealCol) < 0)
                indexes->AddIndex(RealCol, ascendingFirst);
            else
                indexes->ToggleIndex(RealCol);
        } else if (indexes->Count() == 1 && indexes->GetSortColumns(0) == RealCol) {
            indexes->ToggleIndex(RealCol);
        } else {
            indexes->Clear();
            indexes->AddIndex(RealCol, ascendingFirst);
        }
        // A grid with nodes sorts inside its nodes, so that children stay under their node row.
        if (NumNodes() > 0)
            QSortGroupIndexed();
        else
            QSortIndexed();
        // The column number only: the list keeps the direction beside it.
        sort->SetColumn(indexes->Count() > 0 ? indexes->GetSortColumns(0) : -1);
    } else {
        // The third click on a column gives the rows back in their unsorted order.
        bool undo = false;
        if (sort->Column() == RealCol) {
            undo = sort->Direction() != sort->InitSortDirection() && sort->UndoSort();
            sort->SetDirection(sort->Direction() == sdAscending ? sdDescending : sdAscending);
        } else {
            sort->SetDirection(sort->InitSortDirection());
            sort->SetColumn(RealCol);
        }
        if (NumNodes() > 0) {
            QSortGroup();
        } else if (undo) {
            QUnSort();
            sort->SetColumn(-1);
        } else {
            QSort();
        }
    }
    FSortTime = GetTickCount() - started;
    if (keepScroll) {
        SetLeftCol(leftCol);
        EndUpdate();
    }
    if (sort->AutoColumnMerge()) RemergeColumnCells();
    if (FNumCellControls > 0) CellControlsUpdate(true);
    ClickSort(sort->Column());
    RepaintRow(sort->Row());
}

// ---- Sizing borders

void TZozIvorovOdor::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs)
{
    TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
    if (State != gsColSizing && State != gsRowSizing) {
        FSizingAsked = gsNormal;
        return;
    }
    // Every mouse move over the border comes here: the handler is asked when the mouse arrives on it.
    if (FSizingAsked != State || FSizingAskedIndex != Index) {
        FSizingAsked = State;
        FSizingAskedIndex = Index;
        FSizingAllowed = true;
        if (State == gsColSizing && OnColumnSize) OnColumnSize(this, Index, FSizingAllowed);
        if (State == gsRowSizing && OnRowSize) OnRowSize(this, Index, FSizingAllowed);
    }
    if (!FSizingAllowed) State = gsNormal;
}

// ---- Double click

void TZozIvorovOdor::AutoSizeByDblClick(int ACol)
{
    FDblClk = true;
    if (ACol < FixedCols() || ACol >= ColCount()) return;
    // The press before the double click asked already when it found this border.
    bool allow = true;
    if (FSizingAsked == gsColSizing && FSizingAskedIndex == ACol) allow = FSizingAllowed;
    else if (OnColumnSize) OnColumnSize(this, ACol, allow);
    if (!allow) return;
    AutoSizeCol(ACol);
    if (OnEndColumnSize) OnEndColumnSize(this, ACol);
}

void TZozIvorovOdor::WMLButtonDblClk(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    FForceSel = FMouseActions->RangeSelectAndEdit();
    if (col < 0) {
        if (FixedRowAlways()) {
            FForceSel = false;
            TBaseGrid::Dispatch(m);
            return;
        }
        col = ColCount() - 1;
        row = 0;
    }

    // A double click on a header border sizes the column left of it to its contents.
    if (row >= 0 && row < FixedRows() && (Options() & goColSizing) && FMouseActions->AutoSizeColOnDblClick()) {
        const TRect r = CellRect(col, row);
        if (x < r.Left + 3 || x > r.Right - 3) {
            AutoSizeByDblClick(x < r.Left + 3 ? col - 1 : col);
            FForceSel = false;
            TBaseGrid::Dispatch(m);
            return;
        }
    }

    TBaseGrid::Dispatch(m);
    if (row < 0) {
        FForceSel = false;
        return;
    }
    if (OnDblClickCell) OnDblClickCell(this, row, col);

    if (FMouseActions->EditOnDblClickOnly()) {
        // Editing is allowed for this double click only; the end of the edit takes it back.
        bool editable = false;
        {
            const bool range = FMouseActions->RangeSelectAndEdit();
            FMouseActions->SetRangeSelectAndEdit(true);
            editable = IsEditable(RealColIndex(col), row);
            FMouseActions->SetRangeSelectAndEdit(range);
        }
        if (editable) {
            SetOptions(Options() | goEditing);
            FOldCol = col;
            FOldRow = row;
            ShowInplaceEdit();
        }
    } else if (FMouseActions->RangeSelectAndEdit() && IsEditable(RealColIndex(col), row)) {
        SetOptions(Options() | goEditing);
        const TPoint base = BaseCell(RealColIndex(col), row);
        const TRect r = CellRect(DisplColIndex(base.X), base.Y);
        MouseDown(mbLeft, 0, r.Left + 4, r.Top + 4);
    }
    FForceSel = false;
    if ((row < FixedRows() && FMouseActions->FixedRowsEdit() == fceDblClick) ||
        (col < FixedCols() && FMouseActions->FixedColsEdit() == fceDblClick))
        StartFixedCellEdit(col, row);
}

// ---- Right button

void TZozIvorovOdor::WMRButtonDown(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    TBaseGrid::Dispatch(m);
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const bool valid = col >= 0 && row >= 0;
    if (FMouseActions->SelectOnRightClick() && valid && !InFixedArea(col, row) && !IsFixed(col, row) &&
        !(FMouseActions->DisjunctCellSelect() && IsSelected(RealColIndex(col), row))) {
        const bool selected = Selection().Contains(col, row);
        if (!OnRightClickCell) {
            // A right click is a left click first, so the menu that follows sees the cell selected.
            MouseDown(mbLeft, 0, x, y);
            MouseUp(mbLeft, 0, x, y);
        } else if (selected) {
            bool canSelect = true;
            if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
        } else {
            const TPoint base = BaseCell(RealColIndex(col), row);
            const int leftCol = LeftCol();
            const bool keep = FNavigation->KeepHorizScroll();
            if (keep) BeginUpdate();
            MoveColRow(DisplColIndex(base.X), base.Y, true, true);
            if (keep) {
                SetLeftCol(leftCol);
                EndUpdate();
            }
        }
        if (FMouseActions->DisjunctRowSelect()) {
            const bool ctrl = KeyIsDown(VK_CONTROL);
            if (ctrl || FMouseActions->DisjunctRowSelectNoCtrl()) {
                SetRowSelect(row, !RowSelect(row));
            } else if (!(RowSelectCount() > 1 && PopupMenu() && RowSelect(row))) {
                ClearRowSelect();
                SetRowSelect(row, true);
            }
        }
    }
    if (OnRightClickCell) OnRightClickCell(this, row, col);
    if (valid && URLShow() && URLEdit() && LooksLikeURL(Cells(RealColIndex(col), row))) {
        FocusCell(col, row);
        ShowInplaceEdit();
    }
}

void TZozIvorovOdor::WMRButtonUp(TMessage& m)
{
    // A right release does not end a row or column move.
    if ((GridState() == gsRowMoving || GridState() == gsColMoving) && EnhRowColMove() &&
        (Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop)) {
        m.Result = 0;
        return;
    }
    TBaseGrid::Dispatch(m);
}
