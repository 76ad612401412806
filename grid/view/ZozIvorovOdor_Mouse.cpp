// TZozIvorovOdor's mouse buttons: what a press records for the release, what the release ends (border sizing,
// header sort clicks), the double click (column auto size, editing) and the right button.
// Tests: tests/grid/view/ZozIvorovOdor_MouseTest.cpp, _CellClickTest.cpp, _FixedSizingTest.cpp.
#include "grid/base/TextRoutines.h"
#include "grid/data/FilterDropLists.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellGeometry.h"
#include "grid/view/FloatingFooter.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Mirror.h"

#include <cmath>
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

// Moves a press to its merged cell's base cell (display column BaseCol), 2 pixels in from the corner where the
// cell's reading starts, so that the platform selects from there. A base cell scrolled out of view keeps the press.
void MoveIntoBaseCell(TZozIvorovOdor& grid, TMessage& m, int BaseCol, int BaseRow)
{
    const TRect cr = grid.CellRect(BaseCol, BaseRow);
    const TPoint p(grid.UseRightToLeftAlignment() ? cr.Right - 3 : cr.Left + 2, cr.Top + 2);
    int col = -1, row = -1;
    grid.MouseToCell(p.X, p.Y, col, row);
    if (col == BaseCol && row == BaseRow) m.LParam = MakeLParam(p.X, p.Y);
}

}  // namespace

void TZozIvorovOdor::WMLButtonDown(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    FPressSelection = Selection();
    FDoOnClick = FMouseDownMove = FMouseKeepDown = true;
    FSpinUpClick = FSpinDnClick = false;
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const TGridRect sel0 = Selection();
    if (PressSelectionResizer(m, x, y)) return;
    // With RangeSelectAndEdit a press outside the selection selects; a press on it edits.
    const bool rangeEdit = FMouseActions->RangeSelectAndEdit();
    if (rangeEdit && (Options() & goEditing) && col >= 0 && row >= 0 && !sel0.Contains(col, row))
        SetOptions(Options() & ~goEditing);
    bool allow = true;
    if (OnCanClickCell) OnCanClickCell(this, row, col, allow);
    if (!allow) return;
    if (FCellSelectorMode) {
        CellSelectorSelect(col, row);
        return;
    }
    // One modifier at most, Alt first: the handlers of a press see which one it was.
    const TShiftState keys = KeysToShiftState(mouse.Keys());
    const TShiftState shift = KeyIsDown(VK_MENU) ? TShiftState(ssAlt)
                              : (keys & ssShift) ? TShiftState(ssShift)
                              : (keys & ssCtrl)  ? TShiftState(ssCtrl)
                                                 : TShiftState(0);
    if (FMouseActions->DisjunctCellSelect() && !(keys & ssCtrl) && col >= 0 && row >= 0 && !IsFixed(col, row) &&
        !FSelectedCells.empty()) {
        FSelectedCells.clear();
        Invalidate();
    }
    SearchInc.clear();
    FMoveColInd = FMoveRowInd = -1;
    FSelectionClick = false;
    FPushedCellButton = TPoint(-1, -1);
    FOldTopRow = TopRow();
    FOldKeepLeftCol = LeftCol();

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
    // The list-view header under the mouse shows pressed.
    if (FLook == glListView && InFixedArea(FHotFixedCell.X, FHotFixedCell.Y))
        RepaintCell(FHotFixedCell.X, FHotFixedCell.Y);
    if (sizeCol >= 0 && sizeRow >= 0) {
        FColclickedsize = ColWidths(sizeCol);
        FRowclickedsize = RowHeights(sizeRow);
    }
    FClickPos = TPoint(x, y);
    // How far the press lies from the sized cell's right and bottom edges: the sizing reports keep that offset.
    {
        const TRect sized = sizeCol >= 0 && sizeRow >= 0 ? CellRect(sizeCol, sizeRow) : TRect();
        FClickPosD = TPoint(x - sized.Right, y - sized.Bottom);
    }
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
    const int col0 = col, row0 = row;
    const TRect pressed = CellRect(col, row);
    MoveOfsX = x - pressed.Left;
    MoveOfsY = y - pressed.Top;
    const bool inFixed = InFixedArea(col, row);
    {
        const TPoint base = BaseCell(RealColIndex(col), row);
        col = DisplColIndex(base.X);
        row = base.Y;
    }
    const TRect cr = CellRect(col, row);
    if (FMouseActions->CaretPositioning()) FLButFlg = true;
    if (FixedBorderPress(x, y)) return;
    const bool fixedCell = IsFixed(col, row);
    if (inFixed || fixedCell) HideInplaceEdit();
    PressFixedAsButton(col, row, cr);
    const int realCol = RealColIndex(col);
    if (!HasState(csDesigning)) {
        // The spin editor that this press opens steps once by the half of its button that was hit.
        if (FControlLook->SpinButtonsAlwaysVisible() && HasSpinEdit(realCol, row) && x > cr.Right - 18) {
            if (y > cr.Top + (cr.Bottom - cr.Top) / 2)
                FSpinDnClick = true;
            else
                FSpinUpClick = true;
        }
        if (PressNode(col, row, x, shift)) return;
    }
    if (PressCellControl(col0, row0, x, y, keys | (shift & ssAlt))) return;
    if (ArmOleDrag(col0, row0, x, y)) return;
    if (!HasState(csDesigning) && PressRating(col, row, x)) return;
    // A press on a covered part of a merged cell selects from its base cell; a mouse-down handler keeps the point
    // that was pressed.
    if (!OnMouseDown && !fixedCell && IsMergedCell(realCol, row)) MoveIntoBaseCell(*this, m, col, row);
    if (PressDisjunct(m, col, row, keys, sel0)) return;
    if (FormControlClick(col0, row0, x, y)) return;
    if (PressCellLink(col0, row0, x, y)) return;

    bool canModify = (Options() & goEditing) || rangeEdit;
    CanModifyCell(realCol, row, canModify);
    // A combo shown in every cell opens at once, also where editing waits for a double click otherwise.
    const bool combo = !inFixed && FControlLook->DropDownAlwaysVisible() && HasComboBox(realCol, row);
    const bool dblClickCombo = FMouseActions->EditOnDblClickOnly() && combo;
    const bool directEdit = !inFixed && !fixedCell && (canModify || dblClickCombo) &&
                            (FMouseActions->DirectEdit() || (FControlLook->DropDownAlwaysVisible() && combo));
    if (directEdit) {
        EndEdit(!dblClickCombo);
        if (CanFocus()) SetFocus();
    }
    const TGridRect now = Selection();
    const bool onSel =
        cr.Contains(TPoint(x, y)) && now.Left == col && now.Right == col && now.Top == row && now.Bottom == row;
    bool forceSelecting = false;
    if (!onSel && rangeEdit && !fixedCell && !canModify) {
        SetOptions(Options() & ~goEditing);
        forceSelecting = true;
    }
    if (fixedCell && !inFixed) {
        // A cell that OnIsFixedCell makes fixed is clicked, never selected.
        if (!IsFooterRow(row) && OnClickCell) OnClickCell(this, row0, col0);
        return;
    }

    // A press on a partly shown cell at the right or bottom edge, or on the first scrolled column, scrolls to it;
    // the options keep such a press from starting a range selection, or the grid from scrolling at all.
    const int topRow0 = TopRow();
    const bool edge = row == TopRow() + VisibleRowCount() || col == LeftCol() + VisibleColCount() ||
                      (col == LeftCol() && LeftCol() > FixedCols());
    KeepLeftColAround(RowSelectKeepsHorizScroll(), [&] {
        // The focus the press gives opens no editor on the cell it leaves.
        const auto noAlwaysEdit = OptionForCall(FNavigation.get(), &TNavigation::AlwaysEdit,
                                                &TNavigation::SetAlwaysEdit, FSelHidden && FNavigation->AlwaysEdit());
        TBaseGrid::Dispatch(m);
    });
    if (GridState() == gsSelecting && edge && FMouseActions->NoAutoRangeScroll()) FGridState = gsNormal;
    if (TopRow() != topRow0 && FMouseActions->NoScrollOnPartialRow()) {
        SetTopRow(topRow0);
        Perform(WM_LBUTTONUP, m.WParam, m.LParam);
    }
    // A press within 4 pixels of a header border grabs it for sizing and is no click on the cell.
    const bool sizingGrab = row < FixedRows() && (Options() & goColSizing) && (x < cr.Left + 4 || x > cr.Right - 4);
    if (!sizingGrab && OnClickCell) OnClickCell(this, row0, col0);
    if (OnCellValidate) {
        FEntered = false;
        SaveOldCellValue(Col(), Row());
    }
    if (IsMergedCell(realCol, row) && !fixedCell && (onSel || FMouseActions->DirectEdit()) && canModify)
        ShowInplaceEdit();
    if (x < cr.Left + 4 || x > cr.Right - 4) return;
    if (directEdit && !HasClickControl(realCol, row)) {
        if (dblClickCombo && !(Options() & goEditing)) {
            SetOptions(Options() | goEditing);
            if (CanFocus()) SetFocus();
        }
        PressDirectEdit(col, row, col0, row0);
    }
    if (forceSelecting) FGridState = gsSelecting;
}

// ---- The columns a press keeps scrolled

void TZozIvorovOdor::KeepLeftColAround(bool Keep, const std::function<void()>& Move)
{
    // The view is frozen over the move, so that it never shows the columns jumping back.
    if (!Keep) {
        Move();
        return;
    }
    const int leftCol = LeftCol();
    TGridUpdateLock update(*this);
    Move();
    SetLeftCol(leftCol);
}

bool TZozIvorovOdor::RowSelectKeepsHorizScroll() const
{
    return (Options() & goRowSelect) && FNavigation->KeepHorizScroll();
}

// ---- Steps of a press

// With FixedAsButtons and the fixed lines drawn 3-D, a pressed fixed cell shows sunken until the release.
void TZozIvorovOdor::PressFixedAsButton(int ACol, int ARow, const TRect& CR)
{
    const bool inFixed = InFixedArea(ACol, ARow);
    if (!FixedAsButtons() || !(Options() & goFixedVertLine) || !(Options() & goFixedHorzLine) || !Ctl3D()) return;
    if (!inFixed && !IsFixed(ACol, ARow)) return;
    if (IsNode(ARow) && IsOnNodeGlyph(ARow, FClickPos.X)) return;
    FPushedFixedCell = CR;
    FPushedCellButton = TPoint(ACol, ARow);
    FFixedCellPushed = true;
    InvalidateRect(this, &CR, false);
}

void TZozIvorovOdor::DrawPushedFixedCell(TCanvas* ACanvas)
{
    if (!FFixedCellPushed) return;
    TRect r = FPushedFixedCell;
    DrawEdge(ACanvas, r, BDR_SUNKENINNER, BF_BOTTOMRIGHT);
    DrawEdge(ACanvas, r, BDR_SUNKENINNER, BF_TOPLEFT);
}

bool TZozIvorovOdor::PressNode(int ACol, int ARow, int X, TShiftState Shift)
{
    if (ACol != 0) return false;
    const bool onGlyph = IsNode(ARow) && IsOnNodeGlyph(ARow, X);
    if (ARow < FixedRows()) {
        // A node in a header row opens or closes every node, and shows the state it gave them.
        if (onGlyph && FMouseActions->NodeAllExpandContract()) {
            TCellGraphic* g = GetCellGraphic(0, ARow);
            const bool contracted = g->CellBoolean();
            if (contracted)
                ExpandAll();
            else
                ContractAll();
            g->SetCellBoolean(!contracted);
            RepaintCell(0, ARow);
        }
        return false;
    }
    if (!onGlyph) {
        // Beside the glyphs the node column only clicks, unless it selects rows or sizes them.
        if (FNumNodes == 0 || FMouseActions->RowSelect() || (Options() & goRowSizing)) return false;
        if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, FClickPos.Y);
        if (OnClickCell) OnClickCell(this, ARow, ACol);
        return true;
    }
    if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, FClickPos.Y);
    if (OnClickCell) OnClickCell(this, ARow, ACol);
    const int realRow = RealRowIndex(ARow);
    bool allow = true;
    if (GetNodeState(ARow)) {
        if (OnBeforeExpandNode) OnBeforeExpandNode(this, ARow, realRow, allow);
        if (allow) {
            ExpandNode(realRow);
            if (OnExpandNode) OnExpandNode(this, ARow, realRow);
        }
    } else {
        if (OnBeforeContractNode) OnBeforeContractNode(this, ARow, realRow, allow);
        if (allow) {
            ContractNode(realRow);
            if (OnContractNode) OnContractNode(this, ARow, realRow);
        }
    }
    if (FMouseActions->MoveRowOnNodeClick()) KeepLeftColAround(RowSelectKeepsHorizScroll(), [&] { SetRow(ARow); });
    return true;
}

// Half stars, 9 pixels each, from the cell's left edge (its right edge right to left).
bool TZozIvorovOdor::PressRating(int ACol, int ARow, int X)
{
    const int realCol = RealColIndex(ACol);
    if (!HasRating(realCol, ARow) || !IsEditable(realCol, ARow)) return false;
    HideInplaceEdit();
    // Right to left the stars fill from the cell's right edge.
    const TRect cell = CellRect(ACol, ARow);
    double rate = std::trunc((MirroredInCell(X, cell, UseRightToLeftAlignment()) - cell.Left) / 9.0) / 2.0;
    if (RatingChange(realCol, ARow, rate)) {
        SetFloats(realCol, ARow, rate);
        RepaintCell(ACol, ARow);
    }
    return true;
}

// A link in a cell: "CELL://" followed by R<row>C<column> moves the current cell, any other is the handler's or
// the desktop's.
bool TZozIvorovOdor::PressCellLink(int ACol, int ARow, int X, int Y)
{
    const std::string link = LinkAt(ACol, ARow, X, Y);
    if (link.empty()) return false;
    bool autoHandle = true;
    if (OnAnchorClick) OnAnchorClick(this, ARow, RealColIndex(ACol), link, autoHandle);
    if (!autoHandle) return true;
    const size_t at = UpperCase(link).find("CELL://");
    if (at != std::string::npos) {
        TPoint cell;
        // A reference outside the cells leads nowhere.
        if (ParseRCReference(link.substr(at + 7), cell) && cell.X >= FixedCols() && cell.X < ColCount() &&
            cell.Y >= FixedRows() && cell.Y < RowCount()) {
            if (CanFocus()) SetFocus();
            SetRow(cell.Y);
            SetCol(cell.X);
            ScrollInView(cell.X, cell.Y);
        }
        return true;
    }
    // Cell text decides what a link says: only web and mail addresses go to the desktop's opener.
    if (IsOpenableURL(link)) ShellOpenURL(link);
    return true;
}

// A press that edits at once: the cell becomes current and its editor opens, unless a change handler refuses.
void TZozIvorovOdor::PressDirectEdit(int ACol, int ARow, int Col0, int Row0)
{
    bool allow = true;
    if (Row() != ARow && OnRowChanging) OnRowChanging(this, Row(), ARow, allow);
    if (Col() != ACol && OnColChanging) OnColChanging(this, Col(), ACol, allow);
    if ((Row() != ARow || Col() != ACol) && OnCellChanging) OnCellChanging(this, Row(), Col(), ARow, ACol, allow);
    if (!allow) return;
    const TPoint c = IsBaseCell(RealColIndex(Col0), Row0) ? TPoint(Col0, Row0) : TPoint(ACol, ARow);
    SetSelection(TGridRect{c.X, c.Y, c.X, c.Y});
    SaveOldCellValue(c.X, c.Y);
    ShowEditor();
}

// The fixed drop-down button at the right of a hovered header: its menu, or the one the handler gives.
bool TZozIvorovOdor::PressFixedDropDown(int ACol, int ARow, int X)
{
    if (ACol < 0 || ARow < 0 || !FControlLook->FixedDropDownButton() || !IsHoverFixedCell(ACol, ARow)) return false;
    const TRect r = CellRect(ACol, ARow);
    const int margin = (Options() & goColSizing) ? 2 : 0;
    if (X <= r.Right - 16 || X >= r.Right - margin) return false;
    FDropDownDown = true;
    if (!FFixedDropDownMenu && !OnFixedDropDownClick) return false;
    FNoMouseLeave = true;
    TPopupMenu* menu = FFixedDropDownMenu;
    if (menu) menu->SetTag(ACol);
    bool keep = false;
    if (OnFixedDropDownClick) OnFixedDropDownClick(this, ACol, ARow, menu, keep);
    if (!menu) {
        FNoMouseLeave = keep;
        return false;
    }
    FMouseDownMove = false;
    FHoverFixedX = ACol;
    FHoverFixedY = ARow;
    RepaintCell(ACol, ARow);
    const TPoint at = ClientToScreen(TPoint(r.Right - 16, r.Bottom));
    menu->Popup(at.X, at.Y);
    FHoverFixedX = FHoverFixedY = -1;
    RepaintCell(ACol, ARow);
    FNoMouseLeave = keep;
    return true;
}

void TZozIvorovOdor::SetFixedDropDownMenu(TPopupMenu* value)
{
    if (FFixedDropDownMenu == value) return;
    if (FFixedDropDownMenu) FFixedDropDownMenu->RemoveFreeNotification(this);
    FFixedDropDownMenu = value;
    if (value) value->FreeNotification(this);
}

void TZozIvorovOdor::WMLButtonUp(TMessage& m)
{
    const TWMMouse mouse(m);
    const int x = mouse.XPos(), y = mouse.YPos();
    FMouseDown = FMouseDownMove = false;
    FMouseSelectMode = msNormal;
    if (FCtrlDown) {
        FCtrlDown = false;
        RepaintCell(DisplColIndex(FCtrlXY.X), FCtrlXY.Y);
    }
    // The list-view headers drawn pressed spring back.
    if (FLook == glListView) {
        RepaintRow(0);
        if (FixedCols() > 0) RepaintCol(0);
    }
    HideMoveFeedback();
    if (FFixedCellPushed) {
        FFixedCellPushed = false;
        InvalidateRect(this, &FPushedFixedCell, false);
    }
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const bool valid = col >= 0 && row >= 0;
    if (ReleaseOleDrag(x, y, KeysToShiftState(mouse.Keys()))) return;
    if (FPushedCellButton.X >= 0) {
        // The click counts only where the button is: a press dragged off it releases the button and nothing more.
        // A fixed cell acting as a button clicks wherever the release is. A button in a cell that takes no edits
        // looks disabled and springs back without a click.
        const TPoint pushed = FPushedCellButton;
        FPushedCellButton = TPoint(-1, -1);
        const int rc = RealColIndex(pushed.X);
        const bool hasExpand = HasExpand(rc, pushed.Y), hasButton = HasButton(rc, pushed.Y);
        const bool fixedButton = pushed.Y < FixedRows() || (FixedAsButtons() && pushed.X < FixedCols());
        const bool clicks = valid && (FControlLook->NoDisabledButtonLook() || InFixedArea(pushed.X, pushed.Y) ||
                                      CellAcceptsEdit(RealColIndex(col), row));
        if (hasButton || hasExpand) PushButton(pushed.X, pushed.Y, false);
        const TPoint at(x, y);
        if (hasExpand) {
            if (clicks && (fixedButton || GetExpandButtonRect(rc, pushed.Y).Contains(at)))
                ExpandClick(rc, pushed.Y, ToggleExpand(rc, pushed.Y));
        } else if (clicks && (fixedButton || GetButtonRect(pushed.X, pushed.Y).Contains(at))) {
            ButtonClick(rc, pushed.Y);
        }
    }
    const bool dropSelChange = ReleaseDisjunct(col, row);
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
    // Nothing is dropped onto the floating footer's row, by the platform's own drag either.
    if (GridState() == gsRowMoving && IsFooterRow(MoveDropRow(y))) {
        Perform(WM_CANCELMODE, 0, 0);
        RepaintCol(0);
        FColMoveFlg = true;
    }
    FMoveDropAllowed = true;
    // A click on a fixed cell is the grid's own. The platform clicks a release that ends a selection, a press that
    // clicked already gives no second click, and a border let go of after sizing is no click.
    if (FDoOnClick && valid && InFixedArea(col, row) && !fixedSized && GridState() != gsSelecting &&
        GridState() != gsColSizing && GridState() != gsRowSizing && OnClick)
        OnClick(this);
    FDoOnClick = false;
    // The platform ends a border drag inside its release handling; the width change that follows is the user's.
    FColSized = GridState() == gsColSizing;
    FRowsized = GridState() == gsRowSizing;
    TBaseGrid::Dispatch(m);
    FColSized = FRowsized = false;
    if (dropSelChange) FSelChange = false;
    if (fixedSized) FColSizeFlg = true;
    ReleaseSelectionResize();

    // A release on the filter button of a header cell (13 pixels at its right end, in its top 19) opens the column's
    // filter list; a second one on the same button, and any other release, closes the plain list.
    {
        MouseToCell(x, y, col, row);
        const TRect cr = col >= 0 && row >= 0 ? CellRect(col, row) : TRect();
        const int rc = col >= 0 ? RealColIndex(col) : -1;
        // Right to left the button stands at the cell's left end.
        const int fx = MirroredInCell(x, cr, UseRightToLeftAlignment());
        if (row >= 0 && row == FFilterDropDownRow && rc >= 0 && rc != FFilterCol && fx > cr.Right - 16 &&
            fx < cr.Right - 3 && y < cr.Top + 19 && GetColumnFilter(rc)) {
            ShowFilterDropDown(rc);
        } else {
            if (FDropList && FDropList->Visible()) FDropList->SetVisible(false);
            FFilterCol = -1;
        }
    }

    // A release that ended a sizing drag or a move, or one outside the cells, is no header click.
    if (FColSizeFlg || FColMoveFlg) return;
    if (col < 0 || row < 0) return;
    if (col < FixedCols() && !FSortSettings->FixedCols()) return;
    const int realCol = RealColIndex(col);
    if (HasCheckBox(realCol, row) && OnCheckBoxMouseUp) {
        bool state = false;
        GetCheckBoxState(realCol, RealRowIndex(row), state);
        OnCheckBoxMouseUp(this, realCol, row, state);
    }
    if (IsRadio(realCol, row) && OnRadioMouseUp) {
        int index = -1;
        GetRadioIdx(realCol, row, index);
        OnRadioMouseUp(this, realCol, row, index);
    }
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
        KeepLeftColAround(RowSelectKeepsHorizScroll(),
                          [&] { ClickRadioGroupItem(realCol, row, X - cr.Left, Y - cr.Top); });
        if (CanFocus()) SetFocus();
        return true;
    }

    // A cell button or expand button shows pushed while the button holds it; the release on it clicks it.
    const bool button = HasButton(realCol, row), expand = HasExpand(realCol, row);
    if (button || expand) {
        HideInplaceEdit();
        // The cell is taken as it stands: no validation or editor change stops the button.
        if (!IsFixed(col, row)) {
            const TFlagGuard force(FForceSel);
            SelectCell(col, row);
        }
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
    // Column 0 of a grid with hot-mail row selection holds each row's selection as a check box.
    const bool rowBox = col == 0 && FMouseActions->HotmailRowSelect();
    bool may = true;
    CanModifyCell(realCol, row, may);
    if (!may && !FControlLook->CheckAlwaysActive() && !rowBox) return false;
    const bool allRows = rowBox && row < FixedRows() && RowSelectCount() >= RowCount() - FixedRows();
    // The box changes before the cell is made current: making it current may scroll it from under the mouse.
    HideInplaceEdit();
    if (CanFocus()) SetFocus();
    if (radioButton) {
        if (DoToggleRadioButton(realCol, row, true) && OnRadioButtonClick) OnRadioButtonClick(this, realCol, row);
    } else {
        DoToggleCheckBox(realCol, row, !rowBox);  // a row box selects; it edits nothing
    }
    if (FShowModified->Enabled()) {
        SetRowModified(row, true);
        RepaintCell(0, row);
    }
    if (rowBox && row >= FixedRows()) {
        // The row's box selects the whole row; a row taken out of the selection shows none.
        SetSelection(TGridRect{FixedCols(), row, ColCount() - 1, row});
        const int realRow = RealRowIndex(row);
        if (realRow != row) RepaintCell(0, row);
        if (Row() == row && !RowSelectFlag(RowFlagIndex(row))) {
            HideSelection();
            FSelHidden = false;
        }
    }
    bool state = false;
    GetCheckBoxState(realCol, RealRowIndex(row), state);
    if (rowBox && row < FixedRows()) state = !allRows;
    if (!InFixedArea(col, row) && !FNavigation->AlwaysEdit())
        KeepLeftColAround(RowSelectKeepsHorizScroll(), [&] { MoveColRow(col, row, true, true); });
    CheckBoxClick(realCol, row, state);
    if (FHideFocusRect) RepaintCell(col, row);
    // The header's box checks or clears the whole column (with hot-mail selection, selects every row or none).
    if (row < FixedRows() && FMouseActions->CheckAllCheck()) {
        TGridUpdateLock update(*this);
        if (rowBox) SetRowSelect(row, false);
        // The shown rows only: hidden ones keep their state.
        for (int r = FixedRows(); r < RowCount(); ++r) {
            if (rowBox)
                SetRowSelect(RowFlagIndex(r), state);
            else
                SetCheckBoxState(RealColIndex(col), RealRowIndex(r), state);
        }
        Invalidate();
    }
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
        if (HintShowSizing())
            ShowSizingHint((FSizingFixed ? "cw=<b>" : "rh=<b>") + std::to_string(size) + "</b>", TPoint(0, 0));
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
    if (X > cr.Right - 16 &&
        ((FControlLook->FixedDropDownButton() && CanShowFixedDropDown(realCol)) || GetColumnFilter(realCol)))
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
    KeepLeftColAround(RowSelectKeepsHorizScroll(), [&] {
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
    });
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
    if (FSizingAsked == gsColSizing && FSizingAskedIndex == ACol)
        allow = FSizingAllowed;
    else if (OnColumnSize)
        OnColumnSize(this, ACol, allow);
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

    // A double click on a cell button or expand button is two clicks of the button, nothing else; on another
    // clickable control the platform's double click is all.
    if (row >= 0 && row < RowCount() && col < ColCount()) {
        const TPoint base = BaseCell(RealColIndex(col), row);
        const int baseCol = DisplColIndex(base.X);
        const TPoint at(x, y);
        if ((HasButton(base.X, base.Y) && GetButtonRect(baseCol, base.Y).Contains(at)) ||
            (HasExpand(base.X, base.Y) && GetExpandButtonRect(base.X, base.Y).Contains(at))) {
            FForceSel = false;
            return;
        }
        if (HasClickControl(base.X, base.Y)) {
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
        !(FMouseActions->DisjunctCellSelect() && IsSelected(col, row))) {
        const bool selected = Selection().Contains(col, row);
        // A right click is a left click first, so the menu that follows sees the cell selected; on a check box
        // or button it does not work the control.
        if (!HasClickControl(RealColIndex(col), row)) {
            KeepLeftColAround(RowSelectKeepsHorizScroll(), [&] {
                if (!OnRightClickCell) {
                    MouseDown(mbLeft, 0, x, y);
                    MouseUp(mbLeft, 0, x, y);
                } else {
                    FocusCell(col, row);
                }
            });
        }
        if (selected) {
            bool canSelect = true;
            if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
        } else {
            const TPoint base = BaseCell(RealColIndex(col), row);
            KeepLeftColAround(FNavigation->KeepHorizScroll(),
                              [&] { MoveColRow(DisplColIndex(base.X), base.Y, true, true); });
        }
        if (FMouseActions->DisjunctRowSelect()) {
            const bool ctrl = KeyIsDown(VK_CONTROL);
            if (ctrl || FMouseActions->DisjunctRowSelectNoCtrl()) {
                SetRowSelect(RowFlagIndex(row), !RowSelect(RowFlagIndex(row)));
            } else if (!(RowSelectCount() > 1 && PopupMenu() && RowSelect(RowFlagIndex(row)))) {
                ClearRowSelect();
                SetRowSelect(RowFlagIndex(row), true);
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
