// The mouse moving over the grid and leaving it: hovered rows and fixed cells, the selection mode a press in the
// fixed cells will start and its cursor, row and column selection by dragging, links under the mouse, column and
// row sizing reports, and the hint of the cell under the mouse.
// Tests: tests/grid/view/ZozIvorovOdor_HoverTest.cpp, _HotCellTest.cpp.
#include "grid/base/MarkupRender.h"
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/HTMLHintWindow.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HintWindow.h"

namespace {

// Cursors of the selection modes: arrow-like ones of the platform's set.
TCursor SelectModeCursor(TMouseSelectMode mode)
{
    switch (mode) {
    case msColumn: return crUpArrow;
    case msRow: return crSizeWE;
    case msAll:
    case msResize: return crSizeAll;
    default: return crDefault;
    }
}

}  // namespace

// The fixed area: fixed rows and fixed columns, indexes from 0.
bool TZozIvorovOdor::InFixedArea(int ACol, int ARow) const
{
    return ACol >= 0 && ARow >= 0 && (ARow < FixedRows() || ACol < FixedCols());
}

void TZozIvorovOdor::MouseMove(TShiftState Shift, int X, int Y)
{
    // A drag after a press selects a range, not edits.
    if (FMouseDownMove && (Shift & ssLeft) && FMouseActions->RangeSelectAndEdit() && (Options() & goEditing) &&
        !EditorMode())
        SetOptions(Options() & ~goEditing);
    if (StartOleDrag(Shift, X, Y)) return;
    if (FixedBorderMove(X, Y)) return;
    const TGridRect sel0 = Selection();
    if (FSelectionRectangle && GridState() == gsSelecting) FSizeSelection = sel0;
    bool cursorTaken = false;
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    const bool valid = col >= 0 && row >= 0;
    const bool leftDown = (Shift & ssLeft) != 0;
    if (!leftDown) FMouseSelectStart = -1;

    if (valid && FHoverRow && row != FHoverRowIdx) {
        const int old = FHoverRowIdx;
        FHoverRowIdx = row;
        RepaintRow(row);
        if (old >= 0 && old < RowCount()) RepaintRow(old);
    }
    if (HoverFixedCells() != hfNone && !FNoMouseLeave && (col != FHoverFixedX || row != FHoverFixedY)) {
        const int oldX = FHoverFixedX, oldY = FHoverFixedY;
        FHoverFixedX = col;
        FHoverFixedY = row;
        if (InFixedArea(oldX, oldY)) RepaintCell(oldX, oldY);
        if (InFixedArea(col, row)) RepaintCell(col, row);
    }
    // The list-view look's headers follow the mouse.
    if (FLook == glListView && (col != FHotFixedCell.X || row != FHotFixedCell.Y)) {
        const TPoint old = FHotFixedCell;
        FHotFixedCell = TPoint(col, row);
        if (InFixedArea(old.X, old.Y)) RepaintCell(old.X, old.Y);
        if (InFixedArea(col, row)) RepaintCell(col, row);
    }
    // A cell button or expand button under the mouse is drawn hot.
    TPoint hoverButton(-1, -1);
    if (valid) {
        const int realCol = RealColIndex(col);
        const TPoint p(X, Y);
        if ((HasButton(realCol, row) && GetButtonRect(col, row).Contains(p)) ||
            (HasExpand(realCol, row) && GetExpandButtonRect(realCol, row).Contains(p)))
            hoverButton = TPoint(col, row);
    }
    if (hoverButton.X != FHoverButton.X || hoverButton.Y != FHoverButton.Y) {
        const TPoint old = FHoverButton;
        FHoverButton = hoverButton;
        if (old.X >= 0 && old.X < ColCount() && old.Y < RowCount()) RepaintCell(old.X, old.Y);
        if (hoverButton.X >= 0) RepaintCell(hoverButton.X, hoverButton.Y);
    }

    // Whole rows or columns selected by dragging from the fixed cells.
    if (leftDown && FMouseSelectStart >= 0 && valid) {
        if (FMouseSelectMode == msRow && FMouseActions->RowSelect() && row >= FixedRows() &&
            row <= RowCount() - FFixedFooters) {
            const int to = std::max(FixedRows(), std::min(row, RowCount() - 1));
            SetSelection(TGridRect{FixedCols(), std::min(FMouseSelectStart, to), ColCount() - 1,
                                   std::max(FMouseSelectStart, to)});
            RepaintSelectionBand();
            if (Y > Height() - 4 && TopRow() + VisibleRowCount() < RowCount())
                SetTopRow(TopRow() + 1);
            else if (FixedRows() > 0 && Y < RowHeights(0) && TopRow() > FixedRows())
                SetTopRow(TopRow() - 1);
        } else if (FMouseSelectMode == msColumn && FMouseActions->ColSelect() && col >= FixedCols()) {
            const int to = std::max(FixedCols(), col);
            SetSelection(TGridRect{std::min(FMouseSelectStart, to), FixedRows(), std::max(FMouseSelectStart, to),
                                   RowCount() - 1});
            RepaintSelectionBand();
        }
    }

    // The mode the next press in the fixed cells starts, shown by the cursor.
    if (!leftDown || FMouseSelectStart < 0) {
        FMouseSelectMode = msNormal;
        if (!leftDown && SelectionResizer() && SelectionRectangle() && SelectionResizerRect().Contains(TPoint(X, Y)))
            FMouseSelectMode = msResize;
        else if (valid && !HasState(csDesigning)) {
            const bool sizing = IsOnSizingBorder(X, Y);
            if (row < FixedRows() && col < FixedCols() && FMouseActions->AllSelect())
                FMouseSelectMode = msAll;
            else if (row < FixedRows() && col >= FixedCols() && FMouseActions->ColSelect() && !sizing)
                FMouseSelectMode = msColumn;
            else if (col < FixedCols() && row >= FixedRows() && row < RowCount() - FFixedFooters &&
                     FMouseActions->RowSelect() && !sizing)
                FMouseSelectMode = msRow;
        }
    }
    if (FMouseSelectMode != msNormal && GridState() != gsColSizing && GridState() != gsRowSizing) {
        cursorTaken = true;
        TakeCursor(SelectModeCursor(FMouseSelectMode));
    } else if (FCellSelectorMode) {
        cursorTaken = true;
        TakeCursor(crCross);
    }
    // On a fixed column's (row's) border a press sizes it.
    if (FSizeFixed || FSizeFixedR) {
        cursorTaken = true;
        TakeCursor(FSizeFixed ? crHSplit : crVSplit);
    }

    // Links: a web address shown as one, or an anchor of the cell's mark-up.
    if (valid && !cursorTaken && GridState() == gsNormal) {
        const int realCol = RealColIndex(col);
        const std::string text = realCol < TotalColCount() ? Cells(realCol, row) : std::string();
        const bool markup = DetectTextKind(text, EnableHTML()) == 1;
        if (URLShow() && !markup && LooksLikeURL(text)) {
            cursorTaken = true;
            TakeCursor(crHandPoint);
        } else if (markup) {
            std::string anchor = AnchorAt(col, row, X, Y);
            if (!anchor.empty()) {
                cursorTaken = true;
                TakeCursor(crHandPoint);
                if (anchor != FAnchor) {
                    if (OnAnchorEnter) OnAnchorEnter(this, row, realCol, anchor);
                    FAnchor = anchor;
                }
            }
        }
        if (!markup && URLUnderlineOnHover()) HoverLink(col, row, -1);
        if (!markup || !cursorTaken) {
            if (!FAnchor.empty()) {
                const std::string left = FAnchor;
                FAnchor.clear();
                if (OnAnchorExit) OnAnchorExit(this, row, realCol, left);
            }
        }
    }
    // The application or a descendant may give the cell under the mouse a cursor of its own (through TakeCursor).
    if (valid && !cursorTaken && GridState() == gsNormal) {
        const bool shown = FCursorTaken;
        FCursorTaken = false;
        GetCellCursor(RealColIndex(col), row, X, Y);
        cursorTaken = FCursorTaken;
        FCursorTaken = FCursorTaken || shown;
    }
    if (!cursorTaken && FCursorTaken) {
        FCursorTaken = false;
        SetOwnCursor(FOldCursor);
    }

    // A cell hint goes once the mouse leaves its cell.
    if (FLastHintPos.X >= 0) {
        const TPoint base = valid ? BaseCell(RealColIndex(col), row) : TPoint(-1, -1);
        if (base.X != FLastHintPos.X || base.Y != FLastHintPos.Y) {
            FLastHintPos = TPoint(-1, -1);
            if (Application) Application->CancelHint();
        }
    }
    if (FBalloon->Enable()) {
        // While a border is dragged no balloon shows, as though the mouse had left.
        const bool dragged = BorderDragged();
        BalloonMouseMove(dragged ? -1 : X, dragged ? -1 : Y);
    }

    ColRowMoveDrag(X, Y);
    // The outline follows a range being dragged.
    if (FSelectionRectangle && GridState() == gsSelecting && !(Selection() == FMoveSelection)) {
        InvalidateGridRect(Selection());
        FMoveSelection = Selection();
    }
    TBaseGrid::MouseMove(Shift, X, Y);
    // A drag with the button held keeps the columns where the press found them.
    if (FNavigation->KeepHorizScroll() && FMouseKeepDown && GridState() != gsColMoving &&
        LeftCol() != FOldKeepLeftCol) {
        StartUpdate();
        SetLeftCol(FOldKeepLeftCol);
        ResetUpdate();
    }

    // Sizing reports the size the line will give, and shows it with HintShowSizing.
    const bool colSizing = GridState() == gsColSizing, rowSizing = GridState() == gsRowSizing;
    if (colSizing || rowSizing) {
        int size = 0;
        // The size the border is drawn at: the press kept its distance from the border it grabbed.
        if (colSizing && FColclicked >= 0) {
            size = X - CalcCellRect(FColclicked, std::max(FRowclicked, 0)).Left - FClickPosD.X;
            if (OnColumnSizing) OnColumnSizing(this, FColclicked, size);
        } else if (rowSizing && FRowclicked >= 0) {
            size = Y - CalcCellRect(std::max(FColclicked, 0), FRowclicked).Top - FClickPosD.Y;
            if (OnRowSizing) OnRowSizing(this, FRowclicked, size);
        }
        if (HintShowSizing()) {
            const TPoint anchor = colSizing ? TPoint(FColclicked < 0 ? ColCount() - 1 : FColclicked, 0)
                                            : TPoint(0, FRowclicked < 0 ? RowCount() - 1 : FRowclicked);
            ShowSizingHint((colSizing ? "cw=<b>" : "rh=<b>") + std::to_string(size) + "</b>", anchor);
        }
    } else if (FSizingHint && FSizingHint->Visible()) {
        FSizingHint->ReleaseHandle();
        FSizingHint->SetVisible(false);
    }

    // A moved column or row shows where it goes at once, not when the pending paints come round.
    if (EnhRowColMove()) Update();
    const TGridRect now = Selection();
    if (!(now == sel0)) SelectionChanged(now.Left, now.Top, now.Right, now.Bottom);
}

// The selection outline of a row or column drag: the rows it covered and covers now are painted again.
void TZozIvorovOdor::RepaintSelectionBand()
{
    const TGridRect now = Selection();
    if (!FSelectionRectangle || now == FSizeSelection) return;
    const TGridRect old = FSizeSelection;
    FSizeSelection = now;
    const int top = old.Top >= 0 && old.Bottom >= old.Top ? std::min(old.Top, now.Top) : now.Top;
    const int bottom = old.Top >= 0 && old.Bottom >= old.Top ? std::max(old.Bottom, now.Bottom) : now.Bottom;
    InvalidateGridRect(
        TGridRect{0, std::max(top, TopRow()), ColCount() - 1, std::min(bottom, TopRow() + VisibleRowCount())});
}

void TZozIvorovOdor::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A click simulated without a press of the button starts its gesture here.
    if (Button == mbLeft && !FMouseDownMove) FPressSelection = Selection();
    int col = -1, row = -1;
    MouseToCell(X, Y, col, row);
    // RangeSelectAndEdit: a press on the current cell edits it, Shift with a press elsewhere extends the range.
    if (Button == mbLeft && FMouseActions->RangeSelectAndEdit() && !FMouseActions->EditOnDblClickOnly() && col >= 0 &&
        row >= 0) {
        if (col == Col() && row == Row() && !(Options() & goEditing) && IsEditable(RealColIndex(col), row)) {
            SetOptions(Options() | goEditing);
            MouseDownCell(Button, Shift, X, Y);
            ShowInplaceEdit();
            return;
        }
        if ((col != Col() || row != Row()) && (Options() & goEditing) && (Shift & ssShift)) {
            SetOptions(Options() & ~goEditing);
            MouseDownCell(Button, Shift, X, Y);
            return;
        }
    }
    if (Button == mbLeft && PressFixedDropDown(col, row, X)) return;
    // The header the mouse holds down shows the pressed colours.
    if (row >= 0 && row == FixedRows() - 1 && col >= 0 && IsHoverFixedCell(col, row) &&
        FControlLook->FixedGradientDownFrom() != clNone)
        RepaintCell(col, row);
    // A press in the fixed cells starts the selection its mode names.
    if (Button == mbLeft && FMouseSelectMode != msNormal && FMouseSelectMode != msResize) {
        TGridRect r{-1, -1, -1, -1};
        const TGridRect old = Selection();
        if (FMouseSelectMode == msRow && row >= 0) {
            FMouseSelectStart = row;
            r = TGridRect{FixedCols(), (Shift & ssShift) ? std::min(row, old.Top) : row, ColCount() - 1,
                          (Shift & ssShift) ? std::max(row, old.Top) : row};
        } else if (FMouseSelectMode == msColumn && col >= 0) {
            FMouseSelectStart = col;
            const int from = !(Shift & ssShift) ? col : col < old.Left ? col : old.Left;
            const int to = !(Shift & ssShift) ? col : col < old.Left ? old.Right : col;
            r = TGridRect{from, FixedRows(), to, RowCount() - 1};
        } else if (FMouseSelectMode == msAll) {
            r = TGridRect{FixedCols(), FixedRows(), ColCount() - 1, RowCount() - 1};
            BeforeSelectAllClick(r);
        }
        if (r.Left >= 0) {
            if (FMouseActions->DisjunctCellSelect() && FMouseSelectMode != msAll) FSelectedCells.clear();
            SetSelection(r);
            // Leaving the selection as a whole takes it into the disjunct row selection.
            DoExit();
            if (ActiveCellShow()) RepaintActiveHeaders(old.Left, old.Top, Col(), Row());
        }
    }
    MouseDownCell(Button, Shift, X, Y);
    // A synchronised grid takes the current cell the press chose.
    if (FSyncGrid->Grid()) {
        SetCol(Col());
        SetRow(Row());
    }
    FixedCellEditClick(Button, col, row, X, Y);
}

std::string TZozIvorovOdor::LinkAt(int ACol, int ARow, int X, int Y)
{
    const int realCol = RealColIndex(ACol);
    if (realCol >= TotalColCount()) return "";
    const std::string text = Cells(realCol, ARow);
    if (DetectTextKind(text, EnableHTML()) == 1) return AnchorAt(ACol, ARow, X, Y);
    return URLShow() && LooksLikeURL(text) ? text : std::string();
}

void TZozIvorovOdor::TakeCursor(TCursor cursor)
{
    // The base setter: the grid's own cursor (FOldCursor) stays what the application set.
    FCursorTaken = true;
    if (Cursor() != cursor) SetOwnCursor(cursor);
}

void TZozIvorovOdor::SetOwnCursor(TCursor cursor)
{
    FInvokedChange = true;
    TControl::SetCursor(cursor);
    FInvokedChange = false;
}

void TZozIvorovOdor::ShowSizingHint(const std::string& text, TPoint Cell)
{
    if (!FSizingHint) {
        FSizingHint = new THTMLHintWindow(this);
        FSizingHint->SetColor(HintColor());
    }
    const TRect cell = CalcCellRect(Cell.X, Cell.Y);
    const TPoint at = ClientToScreen(TPoint(cell.Left, cell.Top));
    TRect r = FSizingHint->CalcHintRect(200, text, nullptr);
    OffsetRect(r, at.X, at.Y);
    FSizingHint->ActivateHint(r, text);
}

std::string TZozIvorovOdor::AnchorAt(int ACol, int ARow, int X, int Y)
{
    const int realCol = RealColIndex(ACol);
    const TMarkupResult hit = CellMarkupHitTest(ACol, ARow, Cells(realCol, ARow), X, Y, {});
    std::string title = hit.AnchorTitle;
    if (!hit.AnchorAtPoint.empty() && title.empty() && OnAnchorHint) OnAnchorHint(this, ARow, realCol, title);
    if (!title.empty() && title != FLastAnchorHint) {
        FLastAnchorHint = title;
        if (Application) Application->CancelHint();
    }
    if (URLUnderlineOnHover()) HoverLink(ACol, ARow, hit.AnchorAtPoint.empty() ? -1 : hit.AnchorNumber);
    return hit.AnchorAtPoint;
}

// With URLUnderlineOnHover only the link under the mouse is underlined: the cells it leaves and enters are
// painted again.
void TZozIvorovOdor::HoverLink(int ACol, int ARow, int Link)
{
    const TPoint cell = Link < 0 ? TPoint(-1, -1) : TPoint(ACol, ARow);
    if (cell == FHoverCell && Link == FHoverlink) return;
    const TPoint old = FHoverCell;
    FHoverCell = cell;
    FHoverlink = Link;
    if (old.X >= 0 && old.Y >= 0 && old.X < ColCount() && old.Y < RowCount()) RepaintCell(old.X, old.Y);
    if (cell.X >= 0) RepaintCell(cell.X, cell.Y);
}

bool TZozIvorovOdor::IsHoverFixedCell(int ACol, int ARow) const
{
    const THoverFixedCells mode = HoverFixedCells();
    if (mode == hfNone) return false;
    return (ACol < FixedCols() && (mode == hfAll || mode == hfFixedColumns)) ||
           (ARow < FixedRows() && (mode == hfAll || mode == hfFixedRows));
}

void TZozIvorovOdor::ResetFixedCellHighlight()
{
    FSizeFixed = FSizeFixedR = false;
    FNoMouseLeave = false;
    if (HoverFixedCells() != hfNone && FHoverFixedX >= 0 && FHoverFixedY >= 0) {
        const int x = FHoverFixedX, y = FHoverFixedY;
        FHoverFixedX = FHoverFixedY = -1;
        RepaintCell(x, y);
    }
}

TCanvas* TZozIvorovOdor::GetFooterCanvas() { return FFooterPanel ? FFooterPanel->Canvas() : nullptr; }

void TZozIvorovOdor::CMMouseLeave(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    if (FHToolTip) BalloonMouseMove(-1, -1);
    FMouseSelectMode = msNormal;
    FMouseSelectStart = -1;
    FSizeFixed = FSizeFixedR = false;
    if (!FNoMouseLeave && HoverFixedCells() != hfNone && FHoverFixedX >= 0) {
        const int x = FHoverFixedX, y = FHoverFixedY;
        FHoverFixedX = FHoverFixedY = -1;
        if (InFixedArea(x, y)) RepaintCell(x, y);
    }
    if (FLook == glListView && InFixedArea(FHotFixedCell.X, FHotFixedCell.Y))
        RepaintCell(FHotFixedCell.X, FHotFixedCell.Y);
    if (FHoverRow && FHoverRowIdx >= 0) {
        const int old = FHoverRowIdx;
        FHoverRowIdx = -1;
        if (old < RowCount()) RepaintRow(old);
    }
    // A button is hot only while the mouse is over it.
    if (FHoverButton.X >= 0) {
        const TPoint old = FHoverButton;
        FHoverButton = TPoint(-1, -1);
        if (old.X < ColCount() && old.Y < RowCount()) RepaintCell(old.X, old.Y);
    }
    if (FCursorTaken) {
        FCursorTaken = false;
        SetOwnCursor(FOldCursor);
    }
}

// ---- Hints

void TZozIvorovOdor::CMHintShow(TMessage& m)
{
    auto* info = reinterpret_cast<THintInfo*>(m.LParam);
    if (!info) return;
    ShowCellHint(info->HintStr, *info);
    m.Result = info->HintStr.empty() ? 1 : 0;
}

void TZozIvorovOdor::ShowCellHint(std::string& HintStr, THintInfo& HintInfo)
{
    int col = -1, row = -1;
    MouseToCell(HintInfo.CursorPos.X, HintInfo.CursorPos.Y, col, row);
    if (FControlLook->HintMaxWidth() > 0) HintInfo.HintMaxWidth = FControlLook->HintMaxWidth();
    HintInfo.HintColor = HintColor();
    if (col < 0 || row < 0) return;
    const TPoint base = BaseCell(RealColIndex(col), row);
    FLastHintPos = base;
    const int displCol = DisplColIndex(base.X);
    const TRect cr = CellRect(displCol, base.Y);
    HintInfo.CursorRect = cr;  // a new cell asks again
    TPoint pos(HintInfo.CursorPos.X, cr.Bottom + 6);
    // A comment shows at the cell's top-right corner, where its mark is; a balloon of the cell makes way for it.
    if (IsComment(base.X, base.Y, HintStr)) {
        pos = TPoint(cr.Right, cr.Top);
        if (FHToolTip) BalloonMouseMove(-1, -1);
    }
    const std::string text = Cells(base.X, base.Y);
    const bool markup = DetectTextKind(text, EnableHTML()) == 1;
    if (AnchorHint() && markup) {
        std::string anchor = AnchorAt(displCol, base.Y, HintInfo.CursorPos.X, HintInfo.CursorPos.Y);
        if (!anchor.empty()) {
            std::string hint = FLastAnchorHint.empty() ? anchor : FLastAnchorHint;
            if (OnAnchorHint) OnAnchorHint(this, base.Y, base.X, hint);
            FLastAnchorHint = hint;
            HintStr = hint;
            pos = TPoint(HintInfo.CursorPos.X + 8, HintInfo.CursorPos.Y - 16);
        }
    }
    const bool normal = !IsFixed(displCol, base.Y) && displCol >= FixedCols() && base.Y >= FixedRows();
    if (HintShowCells() && normal) {
        pos.Y = cr.Top;
        HintStr = markup && !HTMLHint() ? StripMarkupTags(text) : text;
    }
    if (HintShowLargeText() && !text.empty()) {
        Canvas()->Font()->Assign(Font());
        const std::string shown = markup ? StripMarkupTags(text) : text;
        if (Canvas()->TextWidth(shown) > cr.Width() - 2 * XYOffset().X || Canvas()->TextHeight(shown) > cr.Height()) {
            if (HintShowLargeTextPos() == hpCell) pos = TPoint(cr.Left, cr.Top);
            HintStr = markup && !HTMLHint() ? shown : text;
        }
    }
    std::string wide;
    GetCellHint(base.X, base.Y, HintStr, wide);
    if (!wide.empty()) HintStr = wide;
    const int kind = DetectTextKind(HintStr, true);
    if (kind == tkMarkup || kind == tkWideText) {
        if (UseInternalHintClass()) HintInfo.HintWindowClass = &CreateHintWindow<THTMLHintWindow>;
        // The mark-up window takes the grid's images and font.
        HintInfo.HintData = static_cast<TObject*>(this);
        // A plain hint window would show the tags as text.
        if (kind == tkMarkup && !UseInternalHintClass() && HintWindowClass() != &CreateHintWindow<THTMLHintWindow>)
            HintStr = StripMarkupTags(HintStr);
    }
    HintInfo.HintPos = ClientToScreen(pos);
}

void TZozIvorovOdor::SetUseHTMLHints(bool value)
{
    FUseHTMLHints = value;
    SetHintWindowClass(value ? &CreateHintWindow<THTMLHintWindow> : nullptr);
}
