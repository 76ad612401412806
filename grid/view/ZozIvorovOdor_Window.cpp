// TZozIvorovOdor's window: the messages it sees before its handlers, the grid timer, painting under the update
// lock, and the update lock itself.
#include "grid/base/HeaderDragButton.h"
#include "grid/base/RegMonitorThread.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/FooterPanel.h"
#include "grid/view/GridViewSettings.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace {

// The grid timer (GridTimerID) ticks twice a second for the life of the window.
constexpr unsigned GridTimerPeriod = 500;
// The platform grid's timer that scrolls while a row or column is moved.
constexpr uintptr_t MoveTimerID = 1;

uint32_t GridEditDoneMessage()
{
    static const uint32_t msg = RegisterWindowMessage("GridEditDone");
    return msg;
}

}  // namespace

// ---- Update lock

void TZozIvorovOdor::BeginUpdate()
{
    // Drawing is only held back for a grid on screen; a hidden one has nothing to hold.
    if (!Visible()) return;
    ++FUpdateCount;
    if (FUpdateCount == 1 && HandleAllocated()) SendMessage(Handle(), WM_SETREDRAW, 0, 0);
}

void TZozIvorovOdor::EndUpdate()
{
    // Lowered even when the grid was hidden in between: a count left behind would stop all painting for good.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount > 0 || HasState(csDestroying)) return;
    FSelChange = false;
    if (HandleAllocated()) SendMessage(Handle(), WM_SETREDRAW, 1, 0);
    FPaintSkipped = false;
    Invalidate();
    // The border was not drawn while the lock held.
    PaintNCBorder();
}

void TZozIvorovOdor::ResetUpdate()
{
    FUpdateCount = 0;
    // A paint that came while the lock held left its area unpainted.
    if (FPaintSkipped) {
        FPaintSkipped = false;
        Invalidate();
    }
}

void TZozIvorovOdor::Paint()
{
    if (FUpdateCount > 0) {
        FPaintSkipped = true;
        return;
    }
    Canvas()->Pen()->SetStyle(psSolid);
    Canvas()->Brush()->SetStyle(bsSolid);
    TBaseGrid::Paint();
    // The edited cell gets a frame in the grid lines' colour around its editor.
    if (EditMode() && Row() < RowCount() && Col() < ColCount()) {
        const bool lines = GridLineWidth() >= 1 && (Options() & (goVertLine | goHorzLine));
        Canvas()->Pen()->SetColor(lines ? GridLineColor() : Color());
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Rectangle(CellRect(Col(), Row()));
        Canvas()->Brush()->SetStyle(bsSolid);
    }
    Canvas()->Pen()->SetColor(clBlack);
    if (!FBackGround->Bitmap()->Empty() || FBackGround->ColorTo() != clNone) PaintEmptyArea();
    DrawFixedSizingLine(Canvas());
    DrawPushedFixedCell(Canvas());
    if (FPanning) DrawPanGlyph(Canvas());
    // The footer follows the columns and the rows the grid shows now; the panel is opaque, so this paints
    // the panel only.
    if (FFooterPanel && FFooterPanel->Visible()) FFooterPanel->Invalidate();
    if (OnPainted) OnPainted(this);
}

// ---- Window procedure and timer

void TZozIvorovOdor::CreateWnd()
{
    if (HasState(csDestroying)) return;
    TBaseGrid::CreateWnd();
    // A grid without a parent has no window to tick for.
    if (!Parent()) return;
    // The desktop's wheel setting; a page per notch (-1) is the rows on view.
    FWheelScrollLines = DesktopWheelScrollLines();
    if (FWheelScrollLines < 0) FWheelScrollLines = std::max(1, VisibleRowCount());
    if (FColumnSize->Save()) LoadColSizes();
    SetTimer(Handle(), GridTimerID, GridTimerPeriod);
    if (FBalloon->Enable()) BalloonInit();
    if (FScrollType == ssMetro) CreateMetroScrollControls();
    if (FScrollType == ssFlat || FScrollType == ssEncarta) {
        InitFlatScrollBars();
        UpdateFlatScrollBars();
    }
    if (FAutoThemeAdapt && !HasState(csLoading)) RegisterThemeWindow(true);
}

void TZozIvorovOdor::DestroyWnd()
{
    // The notifier's thread must not send to a window that is gone.
    RegisterThemeWindow(false);
    TBaseGrid::DestroyWnd();
}

void TZozIvorovOdor::WndProc(TMessage& m)
{
    if (m.Msg == WM_DESTROY && HandleAllocated()) KillTimer(Handle(), GridTimerID);
    if (HasState(csDestroying)) {
        TBaseGrid::WndProc(m);
        return;
    }
    if (m.Msg == GridEditDoneMessage()) {
        if (OnEditCellDone) OnEditCellDone(this, static_cast<int>(m.WParam), static_cast<int>(m.LParam));
        if (FMouseActions->EditOnDblClickOnly()) {
            HideEditor();
            SetOptions(Options() & ~goEditing);
        }
    }
    // The proportional thumbs follow a new size, the end of a drag and the window becoming active in its form.
    if ((m.Msg == WM_SIZE || m.Msg == WM_LBUTTONUP || m.Msg == CM_UIACTIVATE) && !HasState(csDesigning)) {
        UpdateVScrollBar();
        UpdateHScrollBar();
    }
    if (PanMessage(m)) return;
    if (m.Msg == WM_MOUSEWHEEL && HandleMouseWheel(m)) return;
    if ((m.Msg == WM_THEMECHANGED || m.Msg == WM_OFFICETHEMECHANGED) && FAutoThemeAdapt) AdaptToOfficeTheme();
    TBaseGrid::WndProc(m);
}

void TZozIvorovOdor::WMTimer(TMessage& m)
{
    if (m.WParam == DragScrollTimerID) {
        DragScrollStep();
        return;
    }
    if (m.WParam != GridTimerID) {
        TBaseGrid::Dispatch(m);
        return;
    }
    ++FTimerTicks;
    // The type-ahead text is forgotten at the fourth tick after the last typed character.
    if (FNavigation->AutoGotoIncremental() && ++SearchTics >= 4) {
        SearchInc.clear();
        SearchTics = 0;
    }
    if (FHovering) FollowMouse();
    if (FEnableBlink) {
        FGridBlink = !FGridBlink;
        RepaintBlinkingCells();
    }
}

// Hovering: the normal cell under the mouse becomes the current cell.
void TZozIvorovOdor::FollowMouse()
{
    const TPoint p = ScreenToClient(Mouse_CursorPos());
    if (p.X < 0 || p.Y < 0 || p.X >= ClientWidth() || p.Y >= ClientHeight()) return;
    int col = -1, row = -1;
    MouseToCell(p.X, p.Y, col, row);
    if (col < FixedCols() || row < FixedRows() || col >= ColCount() || row >= RowCount()) return;
    if (!Focused() && CanFocus()) SetFocus();
    SetRow(row);
    SetCol(col);
}

// Mark-up with <BLINK> changes with the timer: the visible cells that hold it are painted again.
void TZozIvorovOdor::RepaintBlinkingCells()
{
    const auto blinks = [](const std::string& text) { return UpperCase(text).find("<BLI") != std::string::npos; };
    const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    const auto check = [&](int col, int row) {
        if (blinks(Cells(RealColIndex(col), row))) RepaintCell(col, row);
    };
    for (int r = TopRow(); r <= lastRow; ++r)
        for (int c = LeftCol(); c <= lastCol; ++c) check(c, r);
    for (int r = 0; r < FixedRows(); ++r)
        for (int c = LeftCol(); c <= lastCol; ++c) check(c, r);
    for (int r = TopRow(); r <= lastRow; ++r)
        for (int c = 0; c < FixedCols(); ++c) check(c, r);
}

void TZozIvorovOdor::CMEnabledChanged(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    Invalidate();
}

// The floating footer paints in the grid's colour.
void TZozIvorovOdor::CMColorChanged(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    if (FFloatingFooter->Visible() && FFooterPanel) FFooterPanel->Invalidate();
}

// A cursor someone else set ends a selection mode the grid's cursor stood for.
void TZozIvorovOdor::CMCursorChanged(TMessage& m)
{
    TBaseGrid::Dispatch(m);
    if (!FInvokedChange) FMouseSelectMode = msNormal;
    FInvokedChange = false;
}

// The mouse over the grid again without its button: a row or column move whose release the grid never saw ends.
void TZozIvorovOdor::WMSetCursor(TMessage& m)
{
    const TGridState state = GridState();
    if (Screen->Cursor() == crDrag && (state == gsRowMoving || state == gsColMoving) && EnhRowColMove()) {
        Screen->SetCursor(crDefault);
        // The drop arrows and a picture of the cells go with the header button.
        HideMoveFeedback();
        if (MoveButton) {
            MoveButton->SetEnabled(false);
            MoveButton->SetVisible(false);
        }
        if (HandleAllocated()) KillTimer(Handle(), MoveTimerID);
        FGridState = gsNormal;
    }
    TBaseGrid::Dispatch(m);
}

// The proportional thumbs are set once the grid first paints, when its size is known.
void TZozIvorovOdor::WMPaint(TMessage& m)
{
    if (FPaintCount == 0 && FScrollProportional && !HasState(csDesigning)) {
        UpdateVScrollBar();
        UpdateHScrollBar();
    }
    TBaseGrid::Dispatch(m);
    if (!TabStop() && FPaintCount == 0) {
        FPaintCount = 1;
        UpdateVScrollBar();
    }
}
