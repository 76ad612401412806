// The string grid's input: the standard keys, selecting with the mouse, sizing and moving columns and rows, the
// wheel, and the timer that scrolls while the mouse is held past the window's edge.
#include "platform/ui/Grids.h"
#include "platform/ui/Mirror.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uintptr_t ScrollTimerId = 1;
constexpr unsigned ScrollTimerMs = 60;
constexpr int SizingZone = 3;  // pixels either side of a grid line where a press sizes

// The direction of a key that jumps rows rather than stepping to the next one; 0 for any other key.
int RowJumpStep(uint16_t key, TShiftState shift, bool rowSelect)
{
    const bool ctrl = shift & ssCtrl;
    if (key == VK_PRIOR) return -1;
    if (key == VK_NEXT) return 1;
    if (key == VK_HOME && (ctrl || rowSelect)) return -1;
    if (key == VK_END && (ctrl || rowSelect)) return 1;
    return 0;
}

}  // namespace

// ============================================================================ Keys

void TCustomGrid::WMGetDlgCode(TMessage& m)
{
    m.Result = DLGC_WANTARROWS;
    if ((FOptions & goTabs) && !(FOptions & goRowSelect)) m.Result |= DLGC_WANTTAB;
    if (FOptions & goEditing) m.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    if (Key == VK_ESCAPE) {
        if (FEditorMode && !(FOptions & goAlwaysShowEditor)) {
            HideEditor();
            Key = 0;
        }
        return;
    }
    const bool tab = Key == VK_TAB;
    TGridKeyState s;
    s.Current = FCurrent;
    s.TopLeft = FTopLeft;
    // The keys stay above the rows no key reaches; a cursor the program put there still moves from its row.
    const int lastRow = std::max(LastKeyRow(), FCurrent.Y);
    s.ColCount = ColCount();
    s.RowCount = lastRow + 1;
    s.FixedCols = FFixedCols;
    s.FixedRows = FFixedRows;
    s.VisibleCols = VisibleColCount();
    s.VisibleRows = PageRowCount();
    s.RowSelect = FOptions & goRowSelect;
    s.Tabs = (FOptions & goTabs) != 0;
    if (tab)
        for (int c = 0; c < ColCount(); ++c) s.TabStops.push_back(TabStops(c));
    // Right to left the arrows move the way they point on screen.
    uint16_t key = Key;
    if (UseRightToLeftAlignment() && (key == VK_LEFT || key == VK_RIGHT)) key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    const TGridKeyMove move = GridKeyMove(s, key, Shift);
    if (!move.Handled) return;
    TGridCoord cur = RestrictCoord(move.Current, FFixedCols, FFixedRows, ColCount() - 1, lastRow);
    // A jump that no row but its own takes moves nothing, the view included.
    if (const int step = RowJumpStep(key, Shift, s.RowSelect); step != 0 && cur.Y != FCurrent.Y) {
        const int row = KeyLandingRow(cur.Y, step);
        if (row < 0 || row == FCurrent.Y) {
            Key = 0;
            return;
        }
        cur.Y = row;
    }
    // A grid of nothing but fixed rows or columns has no cell to move to.
    const bool moves = cur != FCurrent && cur.X < ColCount() && cur.Y < RowCount();
    // The cell moves before the view, as a click elsewhere moves it: an open edit ends in its own cell while its
    // editor still stands there, and a refused value (the cell stays) keeps the editor and the view where they are.
    if (moves) {
        const TGridCoord from = FCurrent;
        FocusCell(cur.X, cur.Y, tab || !(Shift & ssShift));
        if (FCurrent == from) {
            Key = 0;
            return;
        }
    }
    // A key that scrolls (a page, Ctrl with an arrow) takes the view on by its step; the cell it moved stays on view.
    if (move.TopLeft != s.TopLeft) {
        const TGridCoord maxTL = CalcMaxTopLeft();
        const TGridCoord tl = RestrictCoord(move.TopLeft, FFixedCols, FFixedRows, maxTL.X, maxTL.Y);
        if (tl != FTopLeft) MoveTopLeft(tl.X, tl.Y);
        if (moves) ClampInView(FCurrent);
    }
    if (move.ShowEditor) SetEditorMode(true);
    Key = 0;
}

void TCustomGrid::KeyPress(char32_t& Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == 0) return;
    if (Key == U'\r' && !(FOptions & goAlwaysShowEditor)) {
        if (FEditorMode) HideEditor();
        else ShowEditor();
        Key = 0;
        return;
    }
    if ((FOptions & goEditing) && (Key == 8 || Key >= 32) && Key != 127) {
        ShowEditorChar(Key);
        Key = 0;
    }
}

// ============================================================================ Mouse

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos, int& SizingOfs)
{
    State = gsNormal;
    Index = -1;
    X = MirrorOf(this).X(X);
    const TGridAxis h = HorzAxis(), v = VertAxis();
    // A line is sized from the fixed cells: columns in the fixed rows, rows in the fixed columns.
    auto findLine = [&](const TGridAxis& a, std::span<const int> sizes, int pos) {
        std::vector<TCellSpan> fixed, scrolling;
        CellSpansInRange(a, sizes, 0, a.GridExtent, fixed, scrolling);
        for (const TCellSpan& s : scrolling) {
            const int line = s.End + a.LineWidth / 2;
            if (std::abs(pos - line) <= SizingZone) {
                Index = s.Index;
                SizingPos = line;
                SizingOfs = pos - line;
                return true;
            }
        }
        return false;
    };
    if ((FOptions & goColSizing) && Y < v.FixedBoundary && findLine(h, FColWidths, X)) State = gsColSizing;
    else if ((FOptions & goRowSizing) && X < h.FixedBoundary && findLine(v, FRowHeights, Y)) State = gsRowSizing;
}

void TCustomGrid::BeginSizing(TGridState state, int index, int pos, int ofs)
{
    FGridState = state;
    FSizingIndex = index;
    FSizingPos = pos;
    FSizingOfs = ofs;
    ShowMoveLine(true);
}

void TCustomGrid::BeginMoving(TGridState state, int index)
{
    HideEditor();
    FGridState = state;
    FMoveIndex = FMovePos = index;
    ShowMoveLine(true);
    SetTimer(this, ScrollTimerId, ScrollTimerMs);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CanFocus() && !IsActiveControl()) SetFocus();
    FLastMouse = {X, Y};
    if (Button == mbLeft && (Shift & ssDouble)) {
        DblClick();
        const TGridCoord cell = MouseCoord(X, Y);
        if ((FOptions & goEditing) && cell == FCurrent) ShowEditor();
    } else if (Button == mbLeft) {
        TGridState state = gsNormal;
        int index = 0, pos = 0, ofs = 0;
        CalcSizingState(X, Y, state, index, pos, ofs);
        if (state != gsNormal) {
            BeginSizing(state, index, pos, ofs);
        } else {
            const TGridCoord cell = MouseCoord(X, Y);
            if (cell.X < 0) {
                // Below or right of the last cell: nothing to select.
            } else if ((FOptions & goColMoving) && cell.Y < FFixedRows && cell.X >= FFixedCols) {
                BeginMoving(gsColMoving, cell.X);
            } else if ((FOptions & goRowMoving) && cell.X < FFixedCols && cell.Y >= FFixedRows) {
                BeginMoving(gsRowMoving, cell.Y);
            } else if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
                if (FOptions & goEditing) {
                    // A press on the current cell of an editable grid opens its editor.
                    if (cell == FCurrent && !(Shift & ssShift)) {
                        ShowEditor();
                    } else if (Shift & ssShift) {
                        MoveAnchor(cell);
                    } else {
                        MoveColRow(cell.X, cell.Y, true, true);
                        UpdateEdit();
                    }
                    Click();
                } else {
                    FGridState = gsSelecting;
                    SetTimer(this, ScrollTimerId, ScrollTimerMs);
                    if (Shift & ssShift) MoveAnchor(cell);
                    else MoveColRow(cell.X, cell.Y, true, true);
                }
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

int TCustomGrid::MovePosAt(int X, int Y)
{
    const bool cols = FGridState == gsColMoving;
    const TGridAxis a = cols ? HorzAxis() : VertAxis();
    const std::span<const int> sizes = cols ? std::span<const int>(FColWidths) : std::span<const int>(FRowHeights);
    const int pos = cols ? MirrorOf(this).X(X) : Y;
    const int fixed = cols ? FFixedCols : FFixedRows;
    if (pos < a.FixedBoundary) return std::max(fixed, a.FirstGridCell - 1);
    const int cell = CellAtPos(a, sizes, pos);
    if (cell < 0) return std::min(a.LastFullVisibleCell + 1, a.GridCellCount - 1);
    return std::max(fixed, cell);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    FLastMouse = {X, Y};
    switch (FGridState) {
    case gsSelecting: {
        const TGridCoord cell = MouseCoord(X, Y);
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows) MoveAnchor(cell);
        break;
    }
    case gsColSizing:
    case gsRowSizing: {
        ShowMoveLine(false);
        FSizingPos = (FGridState == gsColSizing ? MirrorOf(this).X(X) : Y) - FSizingOfs;
        ShowMoveLine(true);
        break;
    }
    case gsColMoving:
    case gsRowMoving: {
        const int to = MovePosAt(X, Y);
        if (to != FMovePos) {
            ShowMoveLine(false);
            FMovePos = to;
            ShowMoveLine(true);
        }
        break;
    }
    default: {
        // Over a line that a press would size the cursor says so; elsewhere the grid's own cursor is back.
        TGridState state = gsNormal;
        int index = 0, pos = 0, ofs = 0;
        CalcSizingState(X, Y, state, index, pos, ofs);
        if (state != gsNormal) {
            if (!FSizingCursor) FCursorBeforeSizing = Cursor();
            FSizingCursor = true;
            SetCursor(state == gsColSizing ? crHSplit : crVSplit);
        } else if (FSizingCursor) {
            FSizingCursor = false;
            SetCursor(FCursorBeforeSizing);
        }
        break;
    }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::EndDragState(int X, int Y, bool apply)
{
    const TGridState state = FGridState;
    ShowMoveLine(false);
    FGridState = gsNormal;
    KillTimer(this, ScrollTimerId);
    if (!apply) return;
    switch (state) {
    case gsColSizing:
    case gsRowSizing: {
        const bool cols = state == gsColSizing;
        int start = 0, end = 0;
        if (!CellSpanOnAxis(cols ? HorzAxis() : VertAxis(), cols ? FColWidths : FRowHeights, FSizingIndex, start,
                            end))
            break;
        const TGridAxis a = cols ? HorzAxis() : VertAxis();
        const int size = FSizingPos - start - a.LineWidth / 2;
        if (size > 1) {
            if (cols) SetColWidths(FSizingIndex, size);
            else SetRowHeights(FSizingIndex, size);
        }
        break;
    }
    case gsColMoving:
    case gsRowMoving:
        if (FMovePos != FMoveIndex) MoveColumnOrRow(state == gsColMoving, FMoveIndex, FMovePos);
        break;
    case gsSelecting:
        MouseMove(0, X, Y);
        UpdateEdit();
        Click();
        break;
    default: break;
    }
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FLastMouse = {X, Y};
    if (Button == mbLeft && FGridState != gsNormal) EndDragState(X, Y, true);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::WMCancelMode(TMessage& m)
{
    if (FGridState != gsNormal) EndDragState(FLastMouse.X, FLastMouse.Y, false);
    TCustomControl::Dispatch(m);
}

// Selecting or moving past the window's edge scrolls one cell a tick towards the mouse.
void TCustomGrid::WMTimer(TMessage& m)
{
    if (m.WParam != ScrollTimerId) {
        TCustomControl::Dispatch(m);
        return;
    }
    if (FGridState != gsSelecting && FGridState != gsColMoving && FGridState != gsRowMoving) {
        KillTimer(this, ScrollTimerId);
        return;
    }
    const TGridAxis h = HorzAxis(), v = VertAxis();
    const TGridCoord maxTL = CalcMaxTopLeft();
    TGridCoord tl = FTopLeft;
    const bool rows = FGridState != gsColMoving, cols = FGridState != gsRowMoving;
    if (rows) {
        if (FLastMouse.Y < v.FixedBoundary) --tl.Y;
        else if (FLastMouse.Y >= v.GridExtent) ++tl.Y;
    }
    const int mouseX = MirrorOf(this).X(FLastMouse.X);
    if (cols) {
        if (mouseX < h.FixedBoundary)
            --tl.X;
        else if (mouseX >= h.GridExtent)
            ++tl.X;
    }
    tl = RestrictCoord(tl, FFixedCols, FFixedRows, maxTL.X, maxTL.Y);
    if (tl == FTopLeft) return;
    const bool line = FLineShown;
    ShowMoveLine(false);
    MoveTopLeft(tl.X, tl.Y);
    if (FGridState == gsSelecting) {
        const TGridAxis nh = HorzAxis(), nv = VertAxis();
        const int col = mouseX < nh.FixedBoundary ? FTopLeft.X
                        : mouseX >= nh.GridExtent ? nh.LastFullVisibleCell
                                                  : std::max(FFixedCols, MouseCoord(FLastMouse.X, nv.FixedBoundary).X);
        const int row = FLastMouse.Y < nv.FixedBoundary ? FTopLeft.Y
                        : FLastMouse.Y >= nv.GridExtent
                            ? nv.LastFullVisibleCell
                            : std::max(FFixedRows, MouseCoord(MirrorOf(this).X(nh.FixedBoundary), FLastMouse.Y).Y);
        if (col >= FFixedCols && row >= FFixedRows) MoveAnchor({col, row});
    } else {
        FMovePos = MovePosAt(FLastMouse.X, FLastMouse.Y);
        ShowMoveLine(line);
    }
}

// ============================================================================ Wheel

// One notch moves the current row by one.
bool TCustomGrid::DoMouseWheelDown(TShiftState, TPoint)
{
    if (FCurrent.Y < RowCount() - 1) SetRow(FCurrent.Y + 1);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState, TPoint)
{
    if (FCurrent.Y > FFixedRows) SetRow(FCurrent.Y - 1);
    return true;
}
