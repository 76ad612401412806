// TZozIvorovOdor's scrolling: the window scroll bars' messages, the top-left change, the mouse wheel and zoom.
// Tests: tests/grid/view/ZozIvorovOdor_ScrollBarsTest.cpp, _ScrollLookTest.cpp, _ScrollSizeTest.cpp.
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/CellScrollBar.h"
#include "grid/view/ScrollControl.h"
#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <cmath>

// Messages of the cell scroll bar move the text of its cell and nothing else: 10 pixels a line, 100 a page.
bool TZozIvorovOdor::CellScrollBarMessage(TMessage& m)
{
    if (!FCellScrollBar || m.LParam != reinterpret_cast<LPARAM>(FCellScrollBar)) return false;
    TCellScrollBar* bar = FCellScrollBar;
    const TWMScroll s(m);
    const int before = bar->Position();
    switch (s.ScrollCode()) {
    case SB_LINEUP: bar->SetPosition(before - 10); break;
    case SB_LINEDOWN: bar->SetPosition(before + 10); break;
    case SB_PAGEUP: bar->SetPosition(before - 100); break;
    case SB_PAGEDOWN: bar->SetPosition(before + 100); break;
    case SB_THUMBTRACK: bar->SetPosition(s.Pos()); break;
    default: break;
    }
    if (bar->Position() != before) {
        m.Result = 1;
        const int col = bar->CellCol(), row = bar->CellRow();
        SetScrollPosition(col, row, bar->Position());
        ScrollCell(bar->Position(), bar->Min(), bar->Max());
    }
    return true;
}

void TZozIvorovOdor::WMVScroll(TMessage& m)
{
    if (HasState(csDesigning)) {
        TBaseGrid::Dispatch(m);
        return;
    }
    if (CellScrollBarMessage(m)) return;
    const TWMScroll s(m);
    ScrollHint(true, s.ScrollCode(), s.Pos());
    if (s.ScrollCode() == SB_THUMBTRACK && FScrollSynch) SetTopRow(RowOfThumb(s.Pos()));
    // With the search footer showing, the last row scrolls no further than just above it.
    const bool footer = FSearchFooter->Visible();
    const bool down = s.ScrollCode() == SB_ENDSCROLL || s.ScrollCode() == SB_LINEDOWN;
    if (footer && down && IsLastRowAboveFooter()) {
        m.Result = 1;
        return;
    }
    TBaseGrid::Dispatch(m);
    if (footer && TopRow() == RowCount() - VisibleRowCount()) {
        if (s.ScrollCode() == SB_LINEUP) SetTopRow(TopRow() - 1);
        if (down) ScrollLastRowAboveFooter();
    }
}

void TZozIvorovOdor::WMHScroll(TMessage& m)
{
    const TWMScroll s(m);
    ScrollHint(false, s.ScrollCode(), s.Pos());
    // A flat bar's thumb runs short of the end by its page: its end position is the grid's last one.
    if (s.ScrollCode() == SB_THUMBPOSITION && FIsFlat && ColCount() > 0) {
        const int page = static_cast<int>(std::nearbyint(VisibleColCount() * 128.0 / ColCount()));
        if (page != 128) {
            const int pos = static_cast<int>(std::nearbyint(s.Pos() * 127.0 / (128 - page)));
            m.WParam = (m.WParam & 0xFFFF) | (static_cast<WPARAM>(static_cast<uint16_t>(pos)) << 16);
        }
    }
    if (s.ScrollCode() == SB_THUMBTRACK && FScrollSynch) SetLeftCol(ColOfThumb(s.Pos()));
    // Without fixed columns the current cell's editor would scroll out of the window under the mouse.
    if (FixedCols() == 0 && ColOfThumb(s.Pos()) >= Col()) HideInplaceEdit();
    TBaseGrid::Dispatch(m);
    // Merged cells cut by the scroll are drawn whole by their base cell, which a mirrored scroll leaves stale; a
    // single column is all the window shows.
    if (s.ScrollCode() == SB_ENDSCROLL && ((UseRightToLeftAlignment() && MergeCount() > 0) || ColCount() == 1))
        Invalidate();
    SyncFlatVScroll();
    SyncFlatHScroll();
    if (HasCheckBox(RealCol(), Row())) HideEditor();
    UpdateFooter();
}

int TZozIvorovOdor::RowOfThumb(int pos)
{
    const int scrollable = std::max(0, RowCount() - VisibleRowCount() - FixedRows());
    return FixedRows() + static_cast<int>(static_cast<long long>(pos) * scrollable / GridThumbMax);
}

int TZozIvorovOdor::ColOfThumb(int pos)
{
    const int scrollable = std::max(0, ColCount() - VisibleColCount() - FixedCols());
    return FixedCols() + static_cast<int>(static_cast<long long>(pos) * scrollable / GridThumbMax);
}

namespace {

// The cells a background picture in bdFixed mode lies over now, in view; empty (Left > Right) when none.
TGridRect FixedPictureCells(TZozIvorovOdor* grid)
{
    const TBackGround* bg = grid->BackGround();
    TGridRect cells{1, 1, 0, 0};
    if (bg->Display() != bdFixed || bg->Bitmap()->Empty()) return cells;
    const TRect client = grid->ClientRect();
    TRect r(bg->Left(), bg->Top(), bg->Left() + bg->Bitmap()->Width(), bg->Top() + bg->Bitmap()->Height());
    if (!IntersectRect(r, r, client)) return cells;
    const TGridCoord a = grid->MouseCoord(r.Left, r.Top), b = grid->MouseCoord(r.Right - 1, r.Bottom - 1);
    // Past the last cell the picture lies on empty ground: the last cells in view bound it.
    const int lastCol = std::min(grid->ColCount() - 1, grid->LeftCol() + grid->VisibleColCount());
    const int lastRow = std::min(grid->RowCount() - 1, grid->TopRow() + grid->VisibleRowCount());
    if (a.X < 0 || a.Y < 0) return cells;
    return TGridRect{a.X, a.Y, b.X < 0 ? lastCol : b.X, b.Y < 0 ? lastRow : b.Y};
}

}  // namespace

void TZozIvorovOdor::TopLeftChanged()
{
    // A picture fixed in the window stays where it is while the cells move under it: the cells that carried it
    // before the scroll (now moved by it) and those under it now are painted again.
    const TGridRect under = FixedPictureCells(this);
    TBaseGrid::TopLeftChanged();
    if (under.Left <= under.Right) {
        const int dx = FOldLeftCol - LeftCol(), dy = FOldTopRow - TopRow();
        // Fixed cells do not move with the scroll: only the normal cells' share of the range does.
        const TGridRect moved{under.Left < FixedCols() ? under.Left : std::max(FixedCols(), under.Left + dx),
                              under.Top < FixedRows() ? under.Top : std::max(FixedRows(), under.Top + dy),
                              under.Right + dx, under.Bottom + dy};
        InvalidateGridRect(under);
        if (moved.Right >= moved.Left && moved.Bottom >= moved.Top) InvalidateGridRect(moved);
    }
    // The outline of a selection of several rows lies across cells that the scroll moved without repainting.
    if (FSelectionRectangle && Selection().Bottom > Selection().Top) Invalidate();
    const TBackGround* bg = FBackGround.get();
    if ((!bg->Bitmap()->Empty() && bg->Display() == bdTile) ||
        ((bg->Display() == bdGradientHorz || bg->Display() == bdGradientVert) && bg->ColorTo() != clNone))
        Invalidate();
    // A balloon tells of the cell that was under the mouse before the scroll.
    if (FHToolTip) BalloonMouseMove(-1, -1);
    // A special editor stands over its cell: it never stays over another one that scrolled under it.
    if (FEditMode && FEditControl != edNormal) HideInplaceEdit();
    UpdateVScrollBar();
    UpdateHScrollBar();
    UpdateFooter();
    // Cell controls and the cell scroll bar are windows of their own: they follow their cells, or leave with them.
    CellControlsUpdate(false);
    FOldLeftCol = LeftCol();
    FOldTopRow = TopRow();
    // A synchronised grid scrolls along; its own scroll comes back here unchanged and ends.
    if (TStringGrid* other = FSyncGrid->Grid()) {
        if (FSyncGrid->ScrollVertical() && other->RowCount() > other->FixedRows())
            other->SetTopRow(std::clamp(TopRow(), other->FixedRows(), other->RowCount() - 1));
        if (FSyncGrid->ScrollHorizontal() && other->ColCount() > other->FixedCols())
            other->SetLeftCol(std::clamp(LeftCol(), other->FixedCols(), other->ColCount() - 1));
    }
    if (FMetroV) {
        FMetroV->Invalidate();
        FMetroH->Invalidate();
    }
}

// A wheel notch moves the current row (or, with waScroll, only the view) by WheelIncrement rows; Ctrl with
// IntelliZoom zooms instead. Answers whether the grid took the message.
bool TZozIvorovOdor::HandleMouseWheel(TMessage& m)
{
    const TWMMouseWheel w(m);
    // The parent may take the wheel first, as a form with its own wheel handling does.
    if (Parent() && Parent()->HandleAllocated() && SendMessage(Parent()->Handle(), CM_MOUSEWHEEL, m.WParam, m.LParam))
        return false;
    m.Result = 1;
    const bool towardsUser = w.WheelDelta() < 0;
    const TShiftState shift = KeysToShiftState(w.Keys());
    if ((shift & ssCtrl) && FIntelliZoom) {
        Zoom(towardsUser ? FWheelScrollLines : -FWheelScrollLines);
        // Zoomed fonts need room: the cells grow to their texts.
        AutoSizeCells(true, 4, 4);
        return true;
    }
    if (!FEnableWheel || (FixedRowAlways() && RowCount() == 1)) return true;

    int step = FMouseActions->WheelIncrement();
    if (step < 1) step = FWheelScrollLines;
    const bool scrollOnly = FMouseActions->WheelAction() == waScroll;
    const TGridRect before = Selection();
    int target = Row();
    if (scrollOnly) {
        const int maxTop = CalcMaxTopLeft().Y;
        if (towardsUser && TopRow() < maxTop) SetTopRow(std::min(TopRow() + step, maxTop));
        if (!towardsUser && TopRow() > FixedRows()) SetTopRow(std::max(TopRow() - step, FixedRows()));
    } else {
        // A merged cell is left from its far row, as an arrow leaves it.
        const int rc = RealColIndex(Col());
        const TPoint start = MergedBlockKeyStart(towardsUser ? VK_DOWN : VK_UP, {rc, Row()}, BaseCell(rc, Row()),
                                                 CellSpan(rc, Row()), ColCount(), RowCount());
        target = towardsUser ? start.Y + step : start.Y - step;
    }
    target = std::clamp(target, FixedRows(), std::max(FixedRows(), RowCount() - FFixedFooters - 1));
    // A covered part of a merged cell is reached at its base cell, as an arrow reaches it.
    if (!scrollOnly && Col() < ColCount() && target < RowCount() && IsMergedNonBaseCell(RealColIndex(Col()), target))
        target = BaseCell(RealColIndex(Col()), target).Y;
    int moved = 0;
    if (!scrollOnly && target >= 0 && target < RowCount()) {
        // Cleared before the lock, so that the rows it leaves are repainted.
        if (FMouseActions->DisjunctRowSelect()) ClearRowSelect();
        StartUpdate();
        const int from = Row(), fromCol = Col(), leftCol = LeftCol();
        SetRow(target);
        // A refused move goes half way, so a validating cell does not stop the wheel altogether.
        if (Row() != target && Row() == from) {
            SetRow(from + static_cast<int>(std::lround((target - from) / 2.0)));
            if (TopRow() > FixedRows()) SetTopRow(TopRow() - 1);
        }
        moved = Row() - from;
        // With whole rows selected the columns stay scrolled as the user left them.
        if ((Options() & goRowSelect) && FNavigation->KeepHorizScroll()) SetLeftCol(leftCol);
        ResetUpdate();
        // The lock held back the repaints of the cell and row the step left and of those it reached: a merged cell
        // shows whole, and the disjunct row selection moves with the row.
        for (const TPoint c : {TPoint{fromCol, from}, TPoint{Col(), Row()}}) {
            RepaintCell(c.X, c.Y);
            RepaintRow(c.Y);
        }
    }
    bool handled = true;
    MouseWheelNotification(moved, handled);
    // The wheel events tell of the step the grid took; only the disjunct row selection needs the keys and place.
    if (handled && (FMouseActions->WheelIncrement() != 0 || FMouseActions->DisjunctRowSelect())) {
        const bool disjunct = FMouseActions->DisjunctRowSelect();
        const TShiftState keys = disjunct ? shift : TShiftState{};
        const TPoint place = disjunct ? ScreenToClient(TPoint{w.XPos(), w.YPos()}) : TPoint{};
        bool eventHandled = false;
        if (towardsUser && OnMouseWheelDown) OnMouseWheelDown(this, keys, place, eventHandled);
        if (!towardsUser && OnMouseWheelUp) OnMouseWheelUp(this, keys, place, eventHandled);
    }
    const TGridRect after = Selection();
    if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
    // The current row the wheel moved stays above the bars under the cells.
    if (!scrollOnly) KeepRowAboveBars(Row());
    if (FSearchFooter->Visible() && TopRow() >= RowCount() - VisibleRowCount()) ScrollLastRowAboveFooter();
    return true;
}

namespace {

// One wheel step of the base grid. With whole rows selected and KeepHorizScroll the columns stay scrolled as they
// were, under one update lock; a grid that was editing takes the focus back from the editor the step closed.
template <class TStep>
bool WheelStep(TZozIvorovOdor& grid, TStep step)
{
    const bool editing = grid.EditorMode();
    bool result = false;
    if ((grid.Options() & goRowSelect) && grid.Navigation()->KeepHorizScroll()) {
        const int leftCol = grid.LeftCol();
        TGridUpdateLock update(grid);
        result = step();
        grid.SetLeftCol(leftCol);
    } else {
        result = step();
    }
    if (editing && grid.CanFocus()) grid.SetFocus();
    return result;
}

}  // namespace

bool TZozIvorovOdor::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    // Without moves of its own the grid only tells the handler.
    if (FMouseActions->WheelAction() == waScroll || !FEnableWheel) return TControl::DoMouseWheelDown(Shift, MousePos);
    // The wheel moves the current cell; it opens no editor on the way.
    const auto noDirectEdit =
        OptionForCall(FMouseActions.get(), &TMouseActions::DirectEdit, &TMouseActions::SetDirectEdit, false);
    return WheelStep(*this, [&] { return TBaseGrid::DoMouseWheelDown(Shift, MousePos); });
}

bool TZozIvorovOdor::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    if (FMouseActions->WheelAction() == waScroll || !FEnableWheel) return TControl::DoMouseWheelUp(Shift, MousePos);
    if (Row() >= RowCount() || Col() >= ColCount()) return true;
    const auto noDirectEdit =
        OptionForCall(FMouseActions.get(), &TMouseActions::DirectEdit, &TMouseActions::SetDirectEdit, false);
    return WheelStep(*this, [&] { return TBaseGrid::DoMouseWheelUp(Shift, MousePos); });
}

// Every size grows by x pixels; the sum of all steps stays within -10..10.
void TZozIvorovOdor::Zoom(int x)
{
    const int factor = FZoomFactor + x;
    if (factor < -10 || factor > 10) return;
    FZoomFactor = factor;
    {
    const TFlagGuard locked(FScrollLock);
    TGridUpdateLock update(*this);
    for (int c = 0; c < ColCount(); ++c)
        if (ColWidths(c) > 0 && ColWidths(c) + x > 0) SetColWidths(c, ColWidths(c) + x);
    for (int r = 0; r < RowCount(); ++r)
        if (RowHeights(r) > 0 && RowHeights(r) + x > 0) SetRowHeights(r, RowHeights(r) + x);
    update.Release();
    }
    UpdateVScrollBar();
    UpdateHScrollBar();
}
