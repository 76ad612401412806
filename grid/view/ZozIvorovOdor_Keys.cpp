// The keyboard on the grid window itself: which keys move, edit, toggle and advance, and in which order the
// events fire. Keys inside an editor reach the grid through the editors.
// Tests: tests/grid/view/ZozIvorovOdor_KeysTest.cpp, _KeyOptionsTest.cpp, _KeyReachTest.cpp, _KeyEditEndTest.cpp,
// _ClipboardKeysTest.cpp, GridNavigationTest.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellNavigation.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/SearchPanel.h"
#include "grid/view/VexInplaceEdit.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyData.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Cell mark-up with form controls (edits, combos, check boxes, buttons) in it.
bool HasFormControls(const std::string& text, bool enableHTML)
{
    return DetectTextKind(text, enableHTML) == 1 && UpperCase(text).find("<CONTROL") != std::string::npos;
}

bool IsArrow(uint16_t key) { return key >= VK_LEFT && key <= VK_DOWN; }

}  // namespace

void TZozIvorovOdor::CheckBoxClick(int ACol, int ARow, bool State)
{
    if (OnCheckBoxClick) OnCheckBoxClick(this, ACol, ARow, State);
}

void TZozIvorovOdor::AfterUserToggle(int realCol, int row, const std::function<void()>& beforeEvent)
{
    if (FShowModified->Enabled()) {
        SetRowModified(row, true);
        RepaintCell(0, row);
    }
    bool state = false;
    GetCheckBoxState(realCol, RealRowIndex(row), state);
    if (beforeEvent) beforeEvent();
    CheckBoxClick(realCol, row, state);
}

// ---- WM_KEYDOWN: what the grid decides before the standard moves

void TZozIvorovOdor::WMKeyDown(TMessage& m)
{
    FMoveSelection = Selection();
    KeyDownSteps(m);
    ReportKeySelection(FMoveSelection);
}

void TZozIvorovOdor::ReportKeySelection(const TGridRect& before)
{
    const TGridRect now = Selection();
    if (now == before) return;
    // The frame follows the selection: the old one goes, the new one shows.
    if (FSelectionRectangle) Invalidate();
    FMoveSelection = now;
    SelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
}

void TZozIvorovOdor::KeyDownSteps(TMessage& m)
{
    uint16_t key = static_cast<uint16_t>(m.WParam);
    const TShiftState shift = KeyDataToShiftState(static_cast<int32_t>(m.LParam)) | KeyboardShiftState();
    const int realCol = RealCol();
    // Fires OnKeyDown with a copy of the key, then swallows the key.
    auto fireKeyDown = [&] {
        uint16_t copy = key;
        if (OnKeyDown) OnKeyDown(this, copy, shift);
    };
    auto swallow = [&] {
        m.WParam = 0;
        m.Result = 1;
    };
    const int visibleRows = VisibleRowCount();
    const int leftCol0 = LeftCol();
    FKeySelection = Selection();
    FLButFlg = false;  // an editor this key opens puts its caret where the key says, not at an earlier click

    if (FNavigation->MoveScrollOnly() && IsScrollOnlyKey(key)) {
        const int page = key == VK_PRIOR || key == VK_NEXT ? PageRowCount() : visibleRows;
        SetTopRow(ScrollOnlyTopRow(key, {TopRow(), page, FixedRows(), RowCount(), CalcMaxTopLeft().Y}));
        m.Result = 1;
        return;
    }

    // Enter and F2 are the keyboard's double click: editing goes on where the cell takes an edit.
    if (FMouseActions->EditOnDblClickOnly() && !(Options() & goEditing) && (key == VK_RETURN || key == VK_F2) &&
        CellAcceptsEdit(realCol, Row()))
        SetOptions(Options() | goEditing);
    if (FMouseActions->RangeSelectAndEdit() && !(Options() & goEditing) && (key == VK_RETURN || key == VK_F2)) {
        if (!IsEditable(realCol, Row())) {
            fireKeyDown();
            swallow();
            return;
        }
        SetOptions(Options() | goEditing);
        ShowInplaceEdit();
        swallow();
        return;
    }
    // Ctrl+F goes to the find edit of a search footer that shows.
    if (key == 'F' && (shift & ssCtrl) && FSearchFooter->Visible() && FSearchPanel->EditControl()->CanFocus())
        FSearchPanel->EditControl()->SetFocus();
    // A grid that switched editing off for a read-only cell still edits: its keys stay the grid's.
    const bool edits = (Options() & goEditing) || FEditDisable;
    if ((key == VK_RETURN || key == VK_F2) && edits && !IsEditable(realCol, Row()) &&
        !HasClickControl(realCol, Row())) {
        fireKeyDown();
        swallow();
        return;
    }
    // Enter on a cell that is not edited belongs to the form when it previews keys (its default button, say).
    if (key == VK_RETURN && !edits && !IsEditable(realCol, Row()) &&
        !HasClickControl(realCol, Row())) {
        if (TCustomForm* form = TControl::GetParentForm(); form && form->KeyPreview()) {
            TBaseGrid::Dispatch(m);
            return;
        }
        fireKeyDown();
        swallow();
        return;
    }
    // Enter and F2 on a cell with form controls in its mark-up go to its first control, not to a cell editor.
    if ((key == VK_RETURN || key == VK_F2) && HasFormControls(Cells(realCol, Row()), EnableHTML())) {
        SaveOldCellValue(Col(), Row());
        FocusNextFormControl(Col(), Row(), "");
        m.Result = 1;
        return;
    }

    // Enter or Space on a check box: Space toggles it.
    if ((key == VK_RETURN || key == VK_SPACE) && Row() >= FixedRows() && HasClickControl(realCol, Row())) {
        bool may = (Options() & goEditing) || FMouseActions->RangeSelectAndEdit();
        CanModifyCell(realCol, Row(), may);
        TCellGraphic* g = GetCellGraphic(realCol, Row());
        const TCellType type = g ? g->CellType() : ctEmpty;
        const bool radioMay = may || FControlLook->RadioAlwaysActive();
        if (key == VK_SPACE && IsCheckKind(type) && (may || FControlLook->CheckAlwaysActive())) {
            DoToggleCheckBox(realCol, Row(), !FControlLook->CheckAlwaysActive());
            AfterUserToggle(realCol, Row());
            key = 0;  // the space is no character to type
        } else if (key == VK_SPACE && type == ctRadio && radioMay) {
            SelectNextRadio(realCol, Row(), false);
            int index = -1;
            GetRadioIdx(realCol, Row(), index);
            if (OnRadioClick) OnRadioClick(this, realCol, Row(), index);
            key = 0;
        } else if (key == VK_SPACE && type == ctRadioButton && radioMay) {
            SetRadioButtonColumnIndex(realCol, Row());
            if (OnRadioButtonClick) OnRadioButtonClick(this, realCol, Row());
            key = 0;
        } else if (type == ctButton && may) {
            ButtonClick(realCol, Row());
            if (key == VK_SPACE) key = 0;
        }
        RepaintCell(Col(), Row());
        if (key == 0) {
            fireKeyDown();
            swallow();
            return;
        }
    }

    // Without a normal row (only the fixed rows left) there is nothing to go to.
    if ((key == VK_HOME || key == VK_END) && RowCount() > FixedRows()) {
        // The first and last rows a key stops on: disabled rows are jumped over as by the page keys.
        const int firstRow = KeyLandingRow(FixedRows(), -1), lastRow = KeyLandingRow(LastKeyRow(), 1);
        const THomeEndMove move = HomeEndMove(
            key == VK_HOME, FNavigation->HomeEndKey(), shift & ssCtrl, shift & ssShift,
            {Col(), Row(), ColCount(), FixedCols(), firstRow, VisibleFixedRightCols(), lastRow,
             (Options() & goRowSelect) != 0},
            [&](int c, int row) {
                return row >= 0 && (edits ? IsEditable(RealColIndex(c), row) : !IsFixed(c, row));
            });
        // No row takes the key: it moves nothing.
        if (move.Step != THomeEndStep::None && move.Target.Y < 0) {
            fireKeyDown();
            m.WParam = 0;
            m.Result = 0;
            return;
        }
        if (move.Step != THomeEndStep::None) {
            if (move.Step == THomeEndStep::MoveAnchor) MoveAnchor({move.Target.X, move.Target.Y});
            else if (move.Step == THomeEndStep::SelectRows) SelectRowsTo(move.Target.Y);
            else MoveColRow(move.Target.X, move.Target.Y, true, true);
            if (move.ToFirstCol) SetLeftCol(FixedCols());
            if (FNavigation->HomeEndKey() == heFirstLastRow) AfterHomeEndRow(key == VK_HOME, shift, leftCol0);
            MoveToBaseCell();
            fireKeyDown();
            m.WParam = 0;
            m.Result = 0;
            return;
        }
    }

    if (key == VK_TAB && (Options() & goTabs)) {
        const bool wasEditing = EditorMode();
        TabToNextCell((shift & ssShift) != 0);
        // With AdvanceAutoEdit the grid's own Tab opens the cell it arrives at, as a click would; an editor that
        // hands its Tab on ends its edit there.
        if (!wasEditing && FNavigation->AdvanceAutoEdit() && !EditorMode() && !HasClickControl(RealCol(), Row()) &&
            IsEditable(RealCol(), Row()))
            ClickCell(Col(), Row());
        swallow();
        return;
    }

    if (NodeKey(key, shift)) {
        fireKeyDown();
        m.WParam = 0;
        m.Result = 0;
        return;
    }
    if (SkipFixedCellsKey(key)) {
        fireKeyDown();
        m.WParam = 0;
        return;
    }
    if (key == VK_DOWN && IsLastNormalRow() && FNavigation->AppendOnArrowDown() && !(shift & ssCtrl)) {
        AutoAppendRow();
    }
    if (FNavigation->AllowClipboardShortCuts() && ClipboardKey(key, shift)) {
        swallow();
        return;
    }
    if (key == 'A' && (shift & ssCtrl) && (Options() & (goRowSelect | goRangeSelect))) {
        TGridRect all{FixedCols(), FixedRows(), LastNormalCol(), LastKeyRow()};
        if (FMouseActions->DisjunctRowSelect())
            for (int r = all.Top; r <= all.Bottom; ++r) SetRowSelect(RowFlagIndex(r), true);
        BeforeSelectAllKey(all);
        SetSelection(all);
        // The range's last cell is clicked as a user would click it, so that what a click starts there starts;
        // the click leaves that one cell selected, and the range comes back.
        const int lastCol = std::max(all.Left, all.Right), lastRow = std::max(all.Top, all.Bottom);
        FocusCell(lastCol, lastRow, true);
        const TRect r = CellRect(lastCol, lastRow);
        FPressSelection = Selection();
        MouseDown(mbLeft, 0, r.Left + 2, r.Top + 2);
        MouseUp(mbLeft, 0, r.Left + 2, r.Top + 2);
        FocusCell(lastCol, lastRow, true);
        SetSelection(all);
        fireKeyDown();
        swallow();
        return;
    }
    const bool plain = !(shift & (ssCtrl | ssShift | ssAlt));
    if (key == VK_INSERT && plain && FNavigation->AllowInsertRow()) {
        InsertRowByKey();
        swallow();
        return;
    }
    if (key == VK_DELETE && !(shift & ssAlt) && FNavigation->AllowDeleteRow() && LastKeyRow() >= FixedRows()) {
        DeleteRowByKey();
        swallow();
        return;
    }
    if (key == VK_RETURN || key == VK_F2) SaveOldCellValue(Col(), Row());
    if (key == VK_F2) F2EditStart();
    // With whole rows selected, paging and Up and Down keep the columns scrolled as they are.
    const bool keepLeft = (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) &&
                          (Options() & goRowSelect) && LeftCol() != FixedCols() && FNavigation->KeepHorizScroll();
    const int leftCol = LeftCol();
    // With the search footer showing and the grid scrolled to its end, the keys keep the last row above the
    // panel; the view is frozen while the inherited move runs.
    const bool footer = FSearchFooter->Visible();
    const bool atEnd = footer && TopRow() >= RowCount() - visibleRows;
    const bool onLastRow = Row() == RowCount() - 1;
    const bool moveKey = key == VK_NEXT || key == VK_END || key == VK_LEFT || key == VK_RIGHT || key == VK_DOWN;
    const bool otherKey = key != VK_SHIFT && key != VK_MENU && !(key >= VK_PRIOR && key <= VK_DOWN);
    if (atEnd && onLastRow) {
        if (key == VK_DOWN) ScrollLastRowAboveFooter();
        if (key == VK_DOWN || (key == VK_RIGHT && Col() == ColCount() - 1) || (key == VK_LEFT && Col() == FixedCols())) {
            fireKeyDown();
            m.Result = 1;
            return;
        }
    }
    const bool footerLock = atEnd && ((onLastRow && moveKey) || otherKey);
    const int topBefore = TopRow(), rowBefore = Row();
    TGridUpdateLock update(*this, keepLeft);
    {
        TGridUpdateLock footerUpdate(*this, footerLock);
        TBaseGrid::Dispatch(m);
        if (footerLock && TopRow() >= RowCount() - visibleRows && otherKey) SetTopRow(topBefore);
    }
    // The standard moves keep the last page full as if no bar covered the cells: on the grid's last row, which
    // stays in view further down, a key that scrolls nothing up leaves that row above a bar (a preview footer's
    // panel) where it was. Anywhere else the view follows the cursor.
    if (TopRow() < topBefore && Row() == RowCount() - 1 && rowBefore == Row() && BottomBarsHeight() > 0 &&
        !(key == VK_UP && (shift & ssCtrl)))
        SetTopRow(topBefore);
    if (footer && moveKey && Row() == RowCount() - 1) KeepRowAboveBars(Row());
    if (keepLeft) SetLeftCol(leftCol);
    DisjunctKeyDown(key, shift);
}

bool TZozIvorovOdor::SkipFixedCellsKey(uint16_t Key)
{
    if (!FNavigation->SkipFixedCells() || !IsArrow(Key)) return false;
    const int col = Col(), row = Row();
    const int lastCol = LastNormalCol(), lastRow = LastKeyRow();
    const bool horizontal = Key == VK_LEFT || Key == VK_RIGHT;
    // Right to left the columns run leftwards: Left steps to the next column.
    const bool back = Key == VK_UP || (Key == VK_LEFT) != (horizontal && UseRightToLeftAlignment());
    const int step = back ? -1 : 1;
    const int first = horizontal ? FixedCols() : FixedRows(), last = horizontal ? lastCol : lastRow;
    const int from = horizontal ? col : row;
    auto fixedAt = [&](int i) { return horizontal ? IsFixed(i, row) : IsFixed(col, i); };
    const int next = from + step;
    if (next < first || next > last || !fixedAt(next)) return false;
    int target = next;
    // With whole rows selected the neighbouring row is taken at once.
    if (horizontal || !(Options() & goRowSelect))
        while (target >= first && target <= last && fixedAt(target)) target += step;
    if (target >= first && target <= last) {
        if (horizontal)
            MoveColRow(target, row, true, true);
        else
            MoveColRow(col, target, true, true);
    }
    return true;
}

bool TZozIvorovOdor::NodeKey(uint16_t Key, TShiftState Shift)
{
    if (Key != VK_LEFT && Key != VK_RIGHT) return false;
    const int realCol = RealCol();
    if (IsNode(Row()) && IsMergedCell(realCol, Row())) {
        // Right opens the node, Left closes it; the merged node row itself does not move.
        const int realRow = RealRowIndex(Row());
        const bool contracted = GetNodeState(Row());
        if (Key == VK_RIGHT && contracted) ExpandNode(realRow);
        if (Key == VK_LEFT && !contracted) ContractNode(realRow);
        return false;
    }
    if (!(Options() & goRowSelect) || IsNode(Row())) return false;
    const bool ctrl = (Shift & ssCtrl) != 0;
    if (FNavigation->LeftRightRowSelect() && !ctrl) return false;
    // Left and Right scroll the columns of a row selection, one at a time.
    const int visible = VisibleColCount();
    if (FixedCols() + visible < ColCount()) {
        const int left = std::clamp(LeftCol() + (Key == VK_LEFT ? -1 : 1), FixedCols(), ColCount() - visible);
        SetLeftCol(left);
    }
    return !FNavigation->LeftRightRowSelect();
}

bool TZozIvorovOdor::ClipboardKey(uint16_t Key, TShiftState Shift)
{
    const bool ctrl = (Shift & ssCtrl) != 0, shiftKey = (Shift & ssShift) != 0;
    enum { none, cut, paste, copy } action = none;
    if (ctrl && Key == 'X')
        action = cut;
    else if (ctrl && Key == 'V')
        action = paste;
    else if (ctrl && (Key == VK_INSERT || Key == 'C'))
        action = copy;
    else if (shiftKey && Key == VK_INSERT)
        action = paste;
    else if (shiftKey && Key == VK_DELETE)
        action = cut;
    if (action == none) return false;
    bool allow = true;
    switch (action) {
    case cut:
        if (OnClipboardCut) OnClipboardCut(this, SelectedText(), allow);
        if (allow) CutSelectionToClipboard();
        break;
    case paste:
        if (OnClipboardPaste) OnClipboardPaste(this, Clipboard()->AsText(), allow);
        if (allow) PasteSelectionFromClipboard();
        break;
    default:
        if (OnClipboardCopy) OnClipboardCopy(this, SelectedText(), allow);
        if (allow) CopySelectionToClipboard();
        break;
    }
    return true;
}

void TZozIvorovOdor::InsertRowByKey()
{
    bool canInsert = true;
    CanInsertRow(Row(), canInsert);
    if (!canInsert) return;
    // The filter is off while a row goes in, and back afterwards.
    const bool filter = FilterActive();
    SetFilterActive(false);
    int row = Row(), cursor = Row();
    if (FNavigation->InsertPosition() == pInsertAfter) {
        if (FixedRowAlways() && RowCount() == FixedRows()) {
            cursor = FixedRows();
        } else {
            ++row;
            cursor = row;
        }
    }
    const int real = RealRowIndex(std::min(row, RowCount()));
    AutoInsertRow(real);
    if (OnAutoInsertRow) OnAutoInsertRow(this, real);
    FGridModified = true;
    SetFilterActive(filter);
    if (cursor < RowCount()) SetRow(cursor);
    CalcFooter(-1);
}

void TZozIvorovOdor::DeleteRowByKey()
{
    const bool filter = FilterActive();
    SetFilterActive(false);
    const int real = RealRowIndex(Row());
    bool canDelete = true;
    if (OnCanDeleteRow) OnCanDeleteRow(this, real, canDelete);
    if (!canDelete) {
        SetFilterActive(filter);
        return;
    }
    AutoDeleteRow(real);
    SetFilterActive(filter);
    // The deleted row was the last a key reaches: the cursor stays on the one that is now.
    if (Row() > LastKeyRow() && LastKeyRow() >= FixedRows()) SetRow(LastKeyRow());
    SaveOldCellValue(Col(), Row());
    FGridModified = true;
    CalcFooter(-1);
}

void TZozIvorovOdor::ClickCell(int ACol, int ARow)
{
    const TRect r = CellRect(ACol, ARow);
    const TFlagGuard force(FForceSel);
    auto down = std::move(OnMouseDown);
    auto up = std::move(OnMouseUp);
    OnMouseDown = nullptr;
    OnMouseUp = nullptr;
    TBaseGrid::MouseDown(mbLeft, 0, r.Left + 2, r.Top + 2);
    TBaseGrid::MouseUp(mbLeft, 0, r.Left + 2, r.Top + 2);
    OnMouseDown = std::move(down);
    OnMouseUp = std::move(up);
}

int TZozIvorovOdor::LastKeyRow() const { return FirstFooterRow() - 1; }

int TZozIvorovOdor::KeyLandingRow(int ARow, int Step)
{
    if (!FUseEnabledRows || !FNavigation->SkipDisabledRows() || RowEnabled(ARow)) return ARow;
    const int first = FixedRows(), last = LastKeyRow();
    for (int r = ARow + Step; r >= first && r <= last; r += Step)
        if (RowEnabled(r)) return r;
    for (int r = ARow - Step; r >= first && r <= last; r -= Step)
        if (RowEnabled(r)) return r;
    return -1;
}

bool TZozIvorovOdor::IsLastNormalRow() const { return Row() == LastKeyRow(); }

void TZozIvorovOdor::AutoAppendRow()
{
    bool canAdd = true;
    CanAddRow(canAdd);
    if (!canAdd) return;
    // The footer rows stay footer rows: the new row goes in above them, else at the end.
    const int added = FirstFooterRow();
    if (added < RowCount()) {
        InsertRows(added, 1);
    } else {
        AppendRow();
        for (int c = 0; c < AllColCount(); ++c) SetCells(c, added, "");
    }
    const bool footer = FFloatingFooter->Visible();
    // At the end the Down key itself goes on into the new row; above footer rows it stops short, so the cursor is
    // put there.
    if (footer || added < RowCount() - 1) SetRow(added);
    if (footer) CalcFooter(-1);
    if (OnAutoAddRow) OnAutoAddRow(this, added);
}

// ---- The standard moves and what follows them

void TZozIvorovOdor::KeyDown(uint16_t& Key, TShiftState Shift)
{
    const TGridCoord last{Col(), Row()};
    if (Key == VK_TAB && (Options() & goTabs) && !(Shift & (ssCtrl | ssAlt))) {
        TabToNextCell((Shift & ssShift) != 0);
        Key = 0;
        return;
    }
    const uint16_t pressed = Key;
    TBaseGrid::KeyDown(Key, Shift);
    // The page's step may take the view back to the platform's full last page: the row stays above the bars.
    if (Row() != last.Y) KeepRowAboveBars(Row());
    if (FNavigation->CursorMoveRows() && (Shift & ssCtrl) && (pressed == VK_DOWN || pressed == VK_UP))
        MoveRowsByKey(pressed == VK_DOWN);
    // Cursor wrap, judged on the cell before the move.
    const TCursorAdvance wrap = FNavigation->CursorAdvance();
    if (wrap != caDefault && Col() == last.X && Row() == last.Y) {
        const bool snake = wrap == caSnake;
        // The far edges are the last column and row a key reaches: left of the fixed right columns that show,
        // above the footer rows.
        const int lastCol = LastNormalCol(), lastRow = LastKeyRow();
        int c = last.X, r = last.Y;
        if (pressed == VK_LEFT && c == FixedCols()) {
            c = lastCol;
            if (snake && r > FixedRows()) --r;
        } else if (pressed == VK_RIGHT && c >= lastCol) {
            c = FixedCols();
            if (snake && r < lastRow) ++r;
        } else if (pressed == VK_UP && r == FixedRows()) {
            r = lastRow;
            if (snake && c > FixedCols()) --c;
        } else if (pressed == VK_DOWN && r >= lastRow) {
            r = FixedRows();
            if (snake && c < lastCol) ++c;
        }
        if (c != last.X || r != last.Y) MoveColRow(c, r, true, true);
    }
    // Disabled rows are stepped over.
    if (FUseEnabledRows && FNavigation->SkipDisabledRows() && Row() == last.Y &&
        (pressed == VK_UP || pressed == VK_DOWN)) {
        const int step = pressed == VK_UP ? -1 : 1;
        for (int r = last.Y + step; r >= FixedRows() && r < RowCount(); r += step)
            if (RowEnabled(r)) {
                MoveColRow(Col(), r, true, true);
                break;
            }
    }
    // A synchronised grid takes the current cell the key chose.
    if (FSyncGrid->Grid()) {
        SetCol(Col());
        SetRow(Row());
    }
}

void TZozIvorovOdor::MoveRowsByKey(bool Down)
{
    const TGridRect sel = Selection();
    const int top = std::min(sel.Top, sel.Bottom), bottom = std::max(sel.Top, sel.Bottom);
    // Rows move among the rows a key reaches: never into or out of the footer rows, the totals row among them.
    if (bottom > LastKeyRow() || (Down ? bottom >= LastKeyRow() : top <= FixedRows())) return;
    // The row beside the block goes to its other end: the block moves one place and the cursor with it.
    if (Down)
        MoveRow(bottom + 1, top);
    else
        MoveRow(top - 1, bottom);
    const int shift = Down ? 1 : -1;
    if (top == bottom)
        MoveColRow(Col(), top + shift, true, true);
    else
        SetSelection(TGridRect{FixedCols(), top + shift, ColCount() - 1, bottom + shift});
}

void TZozIvorovOdor::KeyUp(uint16_t& Key, TShiftState Shift)
{
    const uint16_t key = Key;
    // Moving on forgets the type-ahead text.
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_END || IsArrow(key) || key == VK_INSERT || key == VK_DELETE)
        SearchInc.clear();
    TBaseGrid::KeyUp(Key, Shift);
    // With AlwaysEdit the editor follows the cursor.
    if (FNavigation->AlwaysEdit() && (IsArrow(key) || (key == VK_TAB && (Options() & goTabs))) &&
        !HasClickControl(RealCol(), Row()) && !EditorMode() && IsEditable(RealCol(), Row()))
        ShowInplaceEdit();
    // Only what the key-down did not report yet.
    if (key == VK_TAB || IsArrow(key)) ReportKeySelection(FMoveSelection);
    DisjunctCellKeyUp(key, Shift);
}

// ---- Characters

void TZozIvorovOdor::WMGetDlgCode(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    // Typed characters search the sorted column or start an edit: the grid wants them with or without goEditing.
    if (FNavigation->AutoGotoWhenSorted() || !(Options() & goEditing)) m.Result |= DLGC_WANTCHARS;
}

void TZozIvorovOdor::WMChar(TMessage& m)
{
    auto c = static_cast<char32_t>(m.WParam);
    const int realCol = RealCol();
    // Typing goes to the cell's form controls, never into its mark-up.
    if (Row() < RowCount() && HasFormControls(Cells(realCol, Row()), EnableHTML())) {
        m.Result = 1;
        return;
    }
    if (FMouseActions->EditOnDblClickOnly()) {
        bool can = true;
        CanModifyCell(realCol, Row(), can);
        if (can) SetOptions(Options() | goEditing);
    }
    if (FNavigation->AllowClipboardShortCuts() && GetKeyState(VK_CONTROL) < 0 && ClipboardMessageOfChar(c) != 0) {
        m.WParam = 0;
        return;
    }
    const bool clickable = Row() >= FixedRows() && HasClickControl(realCol, Row());
    // With RangeSelectAndEdit a selected cell takes typing as it is: the first character opens its editor.
    if (FMouseActions->RangeSelectAndEdit() && !(Options() & goEditing) && !clickable && c != 9 && c != 27 &&
        GetKeyState(VK_CONTROL) >= 0 && IsEditable(realCol, Row())) {
        SetOptions(Options() | goEditing);
        ClampInView({Col(), Row()});
    }
    // The numeric keypad's decimal key types the locale's separator, whichever character the layout gives it.
    if (ExcelStyleDecimalSeparator() && IsKeypadDecimalChar(c, static_cast<int32_t>(m.LParam)))
        c = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    if ((Options() & goEditing) && (c == 8 || (c >= 32 && c != 127)) && Row() >= FixedRows() &&
        Col() >= FixedCols()) {
        if (OnKeyPress) OnKeyPress(this, c);
        if (c == 0 || clickable || !IsEditable(realCol, Row())) {
            m.WParam = 0;
            return;
        }
        FStartEditChar = c;
        ShowEditor();
        if (TVexInplaceEdit* edit = VexInplaceEdit(); edit && edit->Visible()) {
            edit->TypeStartChar(c);
            FStartEditChar = 0;
        }
        m.WParam = 0;
        return;
    }
    TBaseGrid::Dispatch(m);
}

void TZozIvorovOdor::KeyPress(char32_t& Key)
{
    if (Key == 27) {
        if ((Options() & goEditing) && FEditing) RestoreOriginalCellValue();
        if (OnKeyPress) OnKeyPress(this, Key);
        return;
    }
    if (Key == U'\r') {
        const int realCol = RealCol();
        const bool clickable = Row() >= FixedRows() && HasClickControl(realCol, Row());
        if (!FNavigation->AdvanceOnEnter() && !IsEditable(realCol, Row()) && !clickable) {
            if (OnKeyPress) OnKeyPress(this, Key);
            Key = 0;
            return;
        }
        if (FNavigation->AdvanceOnEnter() || clickable) {
            // The editor's value is written back before the cell is left.
            if (EditorMode()) HideEditor();
            EditEnds();
            MoveToNextEditCell(Col(), Row(), false, true, true, false, true);
            if (OnKeyPress) OnKeyPress(this, Key);
            Key = 0;
            return;
        }
    }
    if (!(Options() & goEditing) && FNavigation->AutoGotoWhenSorted()) SearchIncremental(Key);
    TBaseGrid::KeyPress(Key);
}

void TZozIvorovOdor::SearchIncremental(char32_t Key)
{
    if (FNavigation->AutoGotoIncremental()) {
        if (Key == 8) {
            // Backspace takes the last character, however many bytes it has.
            while (!SearchInc.empty() && (static_cast<unsigned char>(SearchInc.back()) & 0xC0) == 0x80)
                SearchInc.pop_back();
            if (!SearchInc.empty()) SearchInc.pop_back();
        } else {
            AppendUtf8(SearchInc, Key);
        }
        SearchTics = 0;
    } else {
        SearchInc = Utf8Char(Key);
    }
    const int row = Search(AnsiUpperCase(SearchInc));
    if (row < 0) {
        SearchInc.clear();
        return;
    }
    MoveColRow(Col(), row, true, true);
}

void TZozIvorovOdor::FocusNextFormControl(int ACol, int ARow, const std::string& AfterID)
{
    const int realCol = RealColIndex(ACol);
    const std::string text = realCol >= 0 && realCol < TotalColCount() && ARow >= 0 && ARow < RowCount()
                                 ? Cells(realCol, ARow)
                                 : std::string();
    // Buttons, check boxes and radio buttons are passed over: a click toggles them.
    const std::string next = NextEditControlID(text, AfterID);
    TRect rect;
    std::string id, type, value;
    if (next.empty() || !FormControlAt(ACol, ARow, text, -1, -1, next, rect, id, type, value)) {
        if (CanFocus()) SetFocus();
        return;
    }
    StartControlEdit(text, type, id, value, rect, ACol, realCol, ARow);
}

// ---- Tab and the advance after Enter

int TZozIvorovOdor::FirstNormalCol()
{
    // Column 0 of a grid with nodes and no fixed column holds the node buttons.
    return FixedCols() == 0 && FNumNodes > 0 ? 1 : FixedCols();
}

bool TZozIvorovOdor::IsTabCell(int ACol, int ARow)
{
    // Also where the grid switched editing off for the current cell only.
    const bool editing = (Options() & goEditing) || FEditDisable;
    bool can = editing ? IsEditable(RealColIndex(ACol), ARow) : !IsFixed(ACol, ARow);
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
    return can;
}

int TZozIvorovOdor::FirstTabCol(int ARow)
{
    for (int c = 0; c < ColCount(); ++c)
        if (IsTabCell(c, ARow)) return c;
    return -1;
}

int TZozIvorovOdor::LastTabCol(int ARow)
{
    for (int c = ColCount() - 1; c >= 0; --c)
        if (IsTabCell(c, ARow)) return c;
    return -1;
}

void TZozIvorovOdor::AfterHomeEndRow(bool Home, TShiftState Shift, int OldLeftCol)
{
    // At the end the last page shows whole, the footer rows below it, and the row the key went to above the
    // footer's panel.
    if (!Home && (FFloatingFooter->Visible() || FFixedFooters > 0)) {
        SetTopRow(std::clamp(RowCount() - VisibleRowCount(), FixedRows(), std::max(FixedRows(), CalcMaxTopLeft().Y)));
        KeepRowAboveBars(Row());
    }
    if (FMouseActions->DisjunctRowSelect()) {
        if (!(Shift & ssShift)) ClearRowSelect();
        SelectionToRowSelect(false);
    }
    if ((Options() & goRowSelect) && FNavigation->KeepHorizScroll() && LeftCol() != OldLeftCol) {
        StartUpdate();
        SetLeftCol(OldLeftCol);
        ResetUpdate();
    }
}

void TZozIvorovOdor::SelectRowsTo(int ARow)
{
    const int from = Row();
    MoveColRow(FixedCols(), ARow, true, true);
    if (Row() != ARow) return;
    // The anchor is the far end of the row the key started on, so the rows are selected whole.
    TCustomGrid::FAnchor = {ColCount() - 1, from};
    Invalidate();
}

bool TZozIvorovOdor::TabToNextCell(bool Backward)
{
    if (OnKeyDown) {
        uint16_t key = VK_TAB;
        OnKeyDown(this, key, Backward ? ssShift : 0);
        if (key != VK_TAB) return true;
    }
    const TGridRect before = Selection();
    // Also where the grid switched editing off for the current cell only.
    const bool editing = (Options() & goEditing) || FEditDisable;
    const TCellWalkBounds bounds{FirstNormalCol(), LastNormalCol(), FixedRows(), LastKeyRow()};
    // Down the column and on to the next one, or along the row; the in-row direction walks like left-to-right.
    const TAdvanceDirection dir = FNavigation->TabAdvanceDirection();
    const TCellWalkOrder order =
        dir == adTopBottom || dir == adTopBottomInCol ? TCellWalkOrder::ColumnByColumn : TCellWalkOrder::RowByRow;
    const bool wasEditing = EditorMode();
    if (wasEditing) HideEditor();
    auto tabCell = [&](int c, int r) { return !IsMergedNonBaseCell(RealColIndex(c), r) && IsTabCell(c, r); };
    const auto walkKey = [&](TPoint p) {
        return order == TCellWalkOrder::RowByRow ? std::make_pair(p.Y, p.X) : std::make_pair(p.X, p.Y);
    };
    const TPoint start(Col(), Row());
    TPoint next = NextAcceptedCell(start, !Backward, bounds, order, tabCell);
    const bool wrapped = Backward ? walkKey(next) > walkKey(start) : walkKey(next) < walkKey(start);
    bool result = true;
    bool appended = false;
    if (wrapped && !Backward) {
        // Past the last cell: a new row, or on to the next control of the form.
        if (order == TCellWalkOrder::RowByRow && FNavigation->AdvanceInsert() && !FNavigation->TabToNextAtEnd()) {
            bool canAdd = true;
            CanAddRow(canAdd);
            if (canAdd) {
                appended = true;
                const int added = FirstFooterRow();
                AddRow();
                if (OnAutoAddRow) OnAutoAddRow(this, added);
                const TCellWalkBounds grown{bounds.FirstCol, bounds.LastCol, bounds.FirstRow, LastKeyRow()};
                next = NextAcceptedCell(TPoint(bounds.LastCol, grown.LastRow - 1), true, grown,
                                        TCellWalkOrder::RowByRow, tabCell);
            }
        }
        if (FNavigation->TabToNextAtEnd() && Parent()) {
            PostMessage(Parent()->Handle(), WM_KEYDOWN, VK_TAB, 0);
            result = false;
        }
    }
    // Forward past the foot of a column or of the grid the walk starts again at the first row, through the hook
    // a descendant may take to go to a first row of its own; the Tab then lands in that row.
    if (!Backward && !appended && (wrapped || (order == TCellWalkOrder::ColumnByColumn && next.X != start.X))) {
        MoveToFirstRow();
        const int row = Row();
        if (row != start.Y && row != next.Y && row >= bounds.FirstRow && row <= bounds.LastRow) {
            if (order == TCellWalkOrder::ColumnByColumn) {
                if (tabCell(next.X, row)) next.Y = row;
            } else {
                for (int c = bounds.FirstCol; c <= bounds.LastCol; ++c)
                    if (tabCell(c, row)) {
                        next = TPoint(c, row);
                        break;
                    }
            }
        }
    }
    if (next.X != Col() || next.Y != Row()) MoveColRow(next.X, next.Y, true, true);
    if (wasEditing && editing && IsEditable(RealCol(), Row()))
        ShowEditor();
    else if (FNavigation->AlwaysEdit() && CanFocus())
        SetFocus();
    ReportKeySelection(before);
    return result;
}

void TZozIvorovOdor::MoveToNextEditCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool KeepOrigin,
                                        bool ShowEditor)
{
    if (!FNavigation->AdvanceOnEnter() && !Force) return;
    if (FMouseActions->RangeSelectAndEdit() && !(Options() & goEditing)) SetOptions(Options() | goEditing);
    FStartEditChar = 0;
    const TGridRect before = Selection();
    const TAdvanceDirection dir = FNavigation->AdvanceDirection();
    TCellWalkBounds bounds{FirstNormalCol(), LastNormalCol(), FixedRows(), LastKeyRow()};
    // The in-row and in-column directions stay in the start's row or column, and do not move backward.
    if (!Forward && (dir == adLeftRightInRow || dir == adTopBottomInCol)) return;
    if (dir == adLeftRightInRow) bounds.FirstRow = bounds.LastRow = ARow;
    if (dir == adTopBottomInCol) bounds.FirstCol = bounds.LastCol = ACol;
    const TCellWalkOrder order =
        dir == adTopBottom || dir == adTopBottomInCol ? TCellWalkOrder::ColumnByColumn : TCellWalkOrder::RowByRow;
    const bool skip = FNavigation->AdvanceSkipReadOnlyCells();
    const TPoint start(ACol, ARow);
    auto accept = [&](int c, int r) {
        return !IsMergedNonBaseCell(RealColIndex(c), r) && (!skip || IsEditable(RealColIndex(c), r));
    };
    TPoint next = NextAcceptedCell(start, Forward, bounds, order, accept);
    const auto key = [&](TPoint p) {
        return order == TCellWalkOrder::RowByRow ? std::make_pair(p.Y, p.X) : std::make_pair(p.X, p.Y);
    };
    const bool wrapped = Forward ? key(next) <= key(start) : key(start) <= key(next);
    if (wrapped && Forward && dir == adLeftRight && FNavigation->AdvanceInsert() && ARow == bounds.LastRow) {
        // Enter on the last row appends one, when the application allows it.
        bool canAdd = true;
        CanAddRow(canAdd);
        if (canAdd) {
            const int added = FirstFooterRow();
            AddRow();
            if (OnAutoAddRow) OnAutoAddRow(this, added);
            bounds.LastRow = LastKeyRow();
            next = NextAcceptedCell(TPoint(bounds.LastCol, bounds.LastRow - 1), true, bounds, order, accept);
            if (next.Y != bounds.LastRow) return;  // nothing editable in the new row
        } else {
            next = TPoint(bounds.FirstCol, ARow);
        }
    } else if (wrapped && Forward && dir == adTopBottom && FNavigation->AdvanceInsert() && ACol == bounds.LastCol &&
               ARow == bounds.LastRow) {
        // Enter at the foot of the last column adds a column and goes to its top.
        SetColCount(ColCount() + 1);
        next = TPoint(ACol + CellSpan(RealColIndex(ACol), ARow).X + 1, FixedRows());
        if (OnAutoInsertCol) OnAutoInsertCol(this, LastNormalCol());
        RepaintGrid();
    } else if (wrapped && Forward && (dir == adLeftRight || dir == adLeftRightInRow) &&
               !FNavigation->AdvanceOnEnterLoop()) {
        // Along the rows the end of the grid or of the row is an end; down the columns and backwards the
        // advance goes round.
        next = start;
    }
    (void)KeepOrigin;
    int newRow = std::clamp(next.Y, 0, RowCount() - 1), newCol = std::clamp(next.X, 0, ColCount() - 1);
    bool canEdit = true;
    CanModifyCell(RealColIndex(newCol), newRow, canEdit);
    if (canEdit) {
        // The application may steer or stop the advance; the move itself then asks nothing more.
        bool allow = true;
        if (OnAutoAdvance) OnAutoAdvance(this, ARow, ACol, newRow, newCol, allow);
        if (allow && OnCellChanging && (newRow != ARow || newCol != ACol))
            OnCellChanging(this, ARow, ACol, newRow, newCol, allow);
        if (!allow) return;
        newCol = std::clamp(newCol, 0, ColCount() - 1);
        newRow = std::clamp(newRow, 0, RowCount() - 1);
    }
    // A cell that takes no edit is stepped onto without the advance's events.
    if (newCol != Col() || newRow != Row()) {
        const TFlagGuard quiet(FDisableChange);
        MoveColRow(newCol, newRow, true, true);
    }
    // Arriving leaves a check box, radio or button as it was: walking changes no value.
    if (ShowEditor && AutoEdit && FNavigation->AdvanceAutoEdit() && (Options() & goEditing) &&
        IsEditable(RealCol(), Row()) && !HasClickControl(RealCol(), Row()))
        this->ShowEditor();
    if (FMouseActions->DisjunctRowSelect() && Row() >= FixedRows()) {
        ClearRowSelect();
        SetRowSelect(RowFlagIndex(Row()), true);
    }
    ReportKeySelection(before);
}
