// TZozIvorovOdor's mouse buttons: what a press records for the release, what the release ends (border sizing,
// header sort clicks), the double click (column auto size, editing) and the right button.
#include "grid/base/TextRoutines.h"
#include "grid/data/FilterDropLists.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Mirror.h"

#include <cstdlib>

namespace {

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// The fixed line (column or row) whose far border lies within 2 pixels of Pos, -1 when none. The lines start at
// 0 and each border follows its line's size and one grid line; of two borders that close the later one wins.
int FixedBorderAt(const std::vector<int>& sizes, int lineWidth, int pos)
{
    int found = -1, sum = 0;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        if (std::abs(sum + sizes[i] - pos) < 3) found = i;
        sum += sizes[i] + lineWidth;
    }
    return found;
}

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

    // The cell a border drag sizes: a border is grabbed up to 5 pixels into the cell after it (right of it, or
    // left of it right to left) or below it.
    const int before = UseRightToLeftAlignment() ? x + 5 : x - 5;
    int sizeCol = -1, sizeRow = -1;
    if (row == 0)
        MouseToCell(before, y, sizeCol, sizeRow);
    else if (col == 0)
        MouseToCell(x, y - 4, sizeCol, sizeRow);
    else
        MouseToCell(before, y - 4, sizeCol, sizeRow);
    FColclicked = sizeCol;
    FRowclicked = sizeRow;
    if (sizeCol >= 0 && sizeRow >= 0) {
        FColclickedsize = ColWidths(sizeCol);
        FRowclickedsize = RowHeights(sizeRow);
    }
    FClickPos = TPoint(x, y);
    // The column (row) a drag from this header (row header) cell would move, and where in it the drag holds it.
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
    const TRect pressed = CellRect(col, row);
    MoveOfsX = x - pressed.Left;
    MoveOfsY = y - pressed.Top;
    if (FixedBorderPress(x, y)) return;
    TShiftState shift = KeysToShiftState(mouse.Keys());
    if (KeyIsDown(VK_MENU)) shift |= ssAlt;
    if (PressCellControl(col, row, x, y, shift)) return;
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
    HideMoveFeedback();
    if (ReleaseOleDrag(x, y, KeysToShiftState(mouse.Keys()))) return;
    if (FPushedCellButton.X >= 0) {
        // The click counts only where the button is: a press dragged off it releases the button and nothing more.
        const TPoint pushed = FPushedCellButton;
        FPushedCellButton = TPoint(-1, -1);
        PushButton(pushed.X, pushed.Y, false);
        const int rc = RealColIndex(pushed.X);
        const TPoint at(x, y);
        if (HasExpand(rc, pushed.Y)) {
            if (GetExpandButtonRect(rc, pushed.Y).Contains(at)) ExpandClick(rc, pushed.Y, ToggleExpand(rc, pushed.Y));
        } else if (GetButtonRect(pushed.X, pushed.Y).Contains(at)) {
            ButtonClick(rc, pushed.Y);
        }
    }
    FColSizeFlg = false;
    FColMoveFlg = false;
    const bool fixedSized = FixedBorderRelease(x, y);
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
    if (fixedSized) FColSizeFlg = true;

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

// ---- Check boxes, radio groups and buttons in cells

bool TZozIvorovOdor::PressCellControl(int ACol, int ARow, int X, int Y, TShiftState Shift)
{
    if (HasState(csDesigning)) return false;
    const TPoint base = BaseCell(RealColIndex(ACol), ARow);
    const int realCol = base.X, row = base.Y, col = DisplColIndex(realCol);
    const TRect cr = CellRect(col, row);
    const TPoint at(X, Y);

    if (IsRadio(realCol, row) && (IsEditable(realCol, row) || FControlLook->RadioAlwaysActive())) {
        HideInplaceEdit();
        ClickRadioGroupItem(realCol, row, X - cr.Left, Y - cr.Top);
        if (CanFocus()) SetFocus();
        return true;
    }

    // A cell button or expand button shows pushed while the button holds it; the release on it clicks it.
    const bool button = HasButton(realCol, row), expand = HasExpand(realCol, row);
    if (button || expand) {
        HideInplaceEdit();
        const TRect r = button ? GetButtonRect(col, row) : GetExpandButtonRect(realCol, row);
        if (r.Contains(at)) {
            PushButton(col, row, true);
            FPushedCellButton = TPoint(col, row);
            if (OnClickCell) OnClickCell(this, row, col);
            return true;
        }
    }

    const bool radioButton = HasRadioButton(realCol, row);
    if (!(HasCheckBox(realCol, row) || radioButton) || !IsInCheckBox(realCol, row, X, Y)) return false;
    bool may = true;
    CanModifyCell(realCol, row, may);
    if (!may && !FControlLook->CheckAlwaysActive()) return false;
    // The box changes before the cell is made current: making it current may scroll it from under the mouse.
    HideInplaceEdit();
    if (CanFocus()) SetFocus();
    if (radioButton) {
        if (DoToggleRadioButton(realCol, row, true) && OnRadioButtonClick) OnRadioButtonClick(this, realCol, row);
    } else {
        DoToggleCheckBox(realCol, row, true);
    }
    if (FShowModified->Enabled()) {
        SetRowModified(row, true);
        RepaintCell(0, row);
    }
    bool state = false;
    GetCheckBoxState(realCol, RealRowIndex(row), state);
    if (!InFixedArea(col, row) && !FNavigation->AlwaysEdit()) MoveColRow(col, row, true, true);
    CheckBoxClick(realCol, row, state);
    if (FHideFocusRect) RepaintCell(col, row);
    if (OnMouseDown) OnMouseDown(this, mbLeft, Shift | ssLeft, X, Y);
    Click();
    return true;
}

// ---- Sizing the fixed columns and rows

bool TZozIvorovOdor::FixedBorderMove(int X, int Y)
{
    if (FSizingFixed || FSizingFixedR) {
        InvalidateFixedSizingLine();
        if (FSizingFixed)
            FSizeFixedX = X;
        else
            FSizeFixedY = Y;
        InvalidateFixedSizingLine();
        // The size the line gives: from the left (top) of the fixed column (row) being sized.
        int start = 0;
        const int index = FSizingFixed ? FSizingFixedCol : FSizingFixedRow;
        for (int i = 0; i < index; ++i) start += (FSizingFixed ? ColWidths(i) : RowHeights(i)) + GridLineWidth();
        const int size = std::max(0, (FSizingFixed ? MirrorOf(this).X(X) : Y) - start);
        if (FSizingFixed && OnColumnSizing) OnColumnSizing(this, index, size);
        if (FSizingFixedR && OnRowSizing) OnRowSizing(this, index, size);
        if (HintShowSizing()) ShowSizingHint((FSizingFixed ? "cw=" : "rh=") + std::to_string(size), TPoint(0, 0));
        TakeCursor(FSizingFixed ? crHSplit : crVSplit);
        return true;
    }
    FSizeFixed = FSizeFixedR = false;
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    if (col < 0 || row < 0 || HasState(csDesigning)) return false;
    if (FixedCols() > 0 && FMouseActions->SizeFixedCol()) {
        std::vector<int> widths;
        for (int i = 0; i < FixedCols(); ++i) widths.push_back(ColWidths(i));
        FSizeFixed = FixedBorderAt(widths, GridLineWidth(), MirrorOf(this).X(X)) >= 0;
    }
    if (FixedRows() > 0 && FMouseActions->SizeFixedRow()) {
        std::vector<int> heights;
        for (int i = 0; i < FixedRows(); ++i) heights.push_back(RowHeights(i));
        FSizeFixedR = FixedBorderAt(heights, GridLineWidth(), Y) >= 0;
    }
    return false;
}

bool TZozIvorovOdor::FixedBorderPress(int X, int Y)
{
    if (!FSizeFixed && !FSizeFixedR) return false;
    // The border of a column wins over a row's where the two meet.
    const bool cols = FSizeFixed;
    std::vector<int> sizes;
    for (int i = 0; i < (cols ? FixedCols() : FixedRows()); ++i) sizes.push_back(cols ? ColWidths(i) : RowHeights(i));
    const int index = FixedBorderAt(sizes, GridLineWidth(), cols ? MirrorOf(this).X(X) : Y);
    if (index < 0) return false;
    HideEditor();
    if (cols) {
        FSizingFixed = true;
        FSizingFixedCol = index;
        FSizeFixedX = X;
    } else {
        FSizingFixedR = true;
        FSizingFixedRow = index;
        FSizeFixedY = Y;
    }
    InvalidateFixedSizingLine();
    return true;
}

bool TZozIvorovOdor::FixedBorderRelease(int X, int Y)
{
    if (!FSizingFixed && !FSizingFixedR) return false;
    InvalidateFixedSizingLine();
    const bool cols = FSizingFixed;
    FSizingFixed = FSizingFixedR = FSizeFixed = FSizeFixedR = false;
    if (FSizingHint && FSizingHint->Visible()) {
        FSizingHint->ReleaseHandle();
        FSizingHint->SetVisible(false);
    }
    const int index = cols ? FSizingFixedCol : FSizingFixedRow;
    if (index < 0 || index >= (cols ? FixedCols() : FixedRows())) return true;
    int start = 0;
    for (int i = 0; i < index; ++i) start += (cols ? ColWidths(i) : RowHeights(i)) + GridLineWidth();
    // Dragged past the line's start the line closes; it never gets a negative size.
    const int size = std::max(0, (cols ? MirrorOf(this).X(X) : Y) - start);
    if (cols) {
        SetColWidths(index, size);
        if (OnEndColumnSize) OnEndColumnSize(this, index);
        int w = size;
        UpdateColumnSize(RealColIndex(index), w);
        if (w != size) SetColWidths(index, std::max(0, w));
    } else {
        SetRowHeights(index, size);
        if (OnEndRowSize) OnEndRowSize(this, index);
    }
    return true;
}

void TZozIvorovOdor::InvalidateFixedSizingLine()
{
    if (!HandleAllocated()) return;
    const TRect r = FSizingFixed ? TRect(FSizeFixedX, 0, FSizeFixedX + 1, ClientHeight())
                                 : TRect(0, FSizeFixedY, ClientWidth(), FSizeFixedY + 1);
    InvalidateRect(this, &r, false);
}

// The sizing line, dotted and inverted so that it shows on any colour.
void TZozIvorovOdor::DrawFixedSizingLine(TCanvas* ACanvas)
{
    if (FSizingFixed)
        for (int y = 0; y < ClientHeight(); y += 2) ACanvas->InvertRect(TRect(FSizeFixedX, y, FSizeFixedX + 1, y + 1));
    else if (FSizingFixedR)
        for (int x = 0; x < ClientWidth(); x += 2) ACanvas->InvertRect(TRect(x, FSizeFixedY, x + 1, FSizeFixedY + 1));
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
    TGridUpdateLock update(*this, keepScroll);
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
    if (keepScroll) SetLeftCol(leftCol);
    update.Release();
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
            TGridUpdateLock update(*this, keep);
            MoveColRow(DisplColIndex(base.X), base.Y, true, true);
            if (keep) SetLeftCol(leftCol);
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
