// The grid as a drop target of cells, text, links, files and columns, and as the source of drags it starts.
#include "grid/data/GridDropTarget.h"

#include "grid/base/HeaderDragButton.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/GridStreamIO.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

namespace {

// True when the drag offers format f. A drag can offer several formats at once, so each format is
// tested on its own bit in the set.
bool Offered(TDropFormats formats, TDropFormat f) { return (formats & DropFormatBit(f)) != 0; }

// Hides an arrow or button that the grid may not have made yet. Arrow() makes the arrow windows
// only on first use, so a null pointer is skipped and callers need no check.
void Hide(TControl* c)
{
    if (c) c->SetVisible(false);
}

}  // namespace

// Compares, without case, the whole extension that ExtractFileExt yields with the one given. The
// callers here pass the extension with its leading dot, as ".csv".
bool HasFileExtension(const std::string& FileName, const std::string& Extension)
{
    return SameText(ExtractFileExt(FileName), Extension);
}

// ---- The grid's switches

void TZozIvorovOdor::OleDropRTFChanged(bool active) { EnableRTFDragDrop(active); }

void TZozIvorovOdor::OleDropTargetChanged(bool active)
{
    // At design time the grid takes no drops. The method returns before anything changes, so
    // neither the target nor its accept switches are touched.
    if (HasState(csDesigning)) return;
    if (active) {
        // The settings report changes only, so a second switch-on never registers a second target.
        FGridDropTarget = std::make_shared<TGridDropTarget>(this);
        // The target object is kept even when registration fails. Only the flag records the
        // failure, so a later switch-off skips RevokeDragDrop.
        FOleDropTargetAssigned = Succeeded(RegisterDragDrop(Handle(), FGridDropTarget));
    } else {
        // Only a registration that succeeded is revoked, and only while the grid's window exists.
        // The flag is cleared in either case.
        if (FOleDropTargetAssigned && HandleAllocated()) RevokeDragDrop(Handle());
        FOleDropTargetAssigned = false;
        FGridDropTarget.reset();
    }
    // Columns are always accepted while a target exists. The other formats follow the settings,
    // through OleAcceptChanged.
    if (FGridDropTarget) FGridDropTarget->SetAcceptCols(true);
    // Runs after a switch-off too, and then returns at once because no target is left.
    OleAcceptChanged();
}

// Copies the text, file and URL accept switches from the drag-and-drop settings onto the target.
// Without a target it does nothing. OleDropTargetChanged calls it again after making one, so
// switches set beforehand still take effect.
void TZozIvorovOdor::OleAcceptChanged()
{
    if (!FGridDropTarget) return;
    FGridDropTarget->SetAcceptText(FDragDropSettings->OleAcceptText());
    FGridDropTarget->SetAcceptFiles(FDragDropSettings->OleAcceptFiles());
    FGridDropTarget->SetAcceptURLs(FDragDropSettings->OleAcceptURLs());
}

// Remembers the column and list item that a column drag starts from, for DropCol to remove the
// item and show the column. A free notification on the list tells the grid when the list is
// destroyed. The old list's notification is removed only when the list is replaced by another, so
// a replaced list is not left registered.
void TZozIvorovOdor::OleColumnDragStart(int ACol, int AIndex, TCustomListBox* AList)
{
    if (FOleDragList && FOleDragList != AList) FOleDragList->RemoveFreeNotification(this);
    FOleDragCol = ACol;
    FOleDragIndex = AIndex;
    FOleDragList = AList;
    if (AList) AList->FreeNotification(this);
}

// ---- Where a drop lands

bool TGridDropTarget::DropCell(TPoint pt, bool colOffered, int& ACol, int& ARow)
{
    TZozIvorovOdor& g = *FGrid;
    // Both start at -1, which this method and its callers read as no cell under the point.
    ACol = ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    const TDragDropSettings& dd = *g.DragDropSettings();
    // Appending applies only to a point on no row, in a drag that offers no column, with both
    // OleEntireRows and OleAppendRows on. Otherwise the cell found stands as it is.
    if (ARow != -1 || colOffered || !dd.OleEntireRows() || !dd.OleAppendRows()) return false;
    // Only below a last row that shows: a point beside the cells of a grid scrolled away from its end appends
    // nothing.
    const TRect last = g.CellRect(g.LeftCol(), g.RowCount() - 1);
    // A zero-height last row is not shown. For example, if the last row spans client Y 220 to 240,
    // a point at Y 250 appends, while one at Y 230 beside the cells does not.
    if (last.Bottom <= last.Top || g.ScreenToClient(pt).Y < last.Bottom) return false;
    // The reported cell is the last row's first scrollable column. DropText then moves the rows to
    // FirstFooterRow, and DragMouseMove draws its arrow one row height lower.
    ACol = g.FixedCols();
    ARow = g.RowCount() - 1;
    return true;
}

TArrowWindow* TGridDropTarget::Arrow(TArrowDirection dir)
{
    // The grid holds one arrow field per direction, shared by every drag. Binding a reference to
    // the matching field lets the first use store the new window there.
    TArrowWindow*& a = dir == arrUp ? FGrid->ArwU : dir == arrDown ? FGrid->ArwD : FGrid->ArwL;
    if (!a) {
        a = new TArrowWindow(FGrid, dir);  // a component of the grid
        a->SetColor(FGrid->ArrowColor());
    }
    return a;
}

void TGridDropTarget::ShowArrow(TArrowDirection dir, TPoint screen)
{
    TArrowWindow* a = Arrow(dir);
    // The window's size is its outline's extent.
    int w = 0, h = 0;
    // For example, an outline whose largest point is (9, 7) gives a window 10 by 8. The +1 counts
    // the pixel at the extreme coordinate.
    for (const TPoint& p : TArrowWindow::OutlineOf(dir)) {
        w = std::max(w, p.X + 1);
        h = std::max(h, p.Y + 1);
    }
    a->SetBounds(screen.X, screen.Y, w, h);
    // An arrow that is already visible is only moved. SW_SHOWNOACTIVATE shows a new one without
    // taking activation from the window under the drag.
    if (!a->Visible()) {
        a->SetVisible(true);
        ShowWindow(a, SW_SHOWNOACTIVATE);
    }
}

void TGridDropTarget::HideArrows()
{
    // Hides all three arrows; any arrow not made yet is null and is skipped.
    Hide(FGrid->ArwD);
    Hide(FGrid->ArwU);
    Hide(FGrid->ArwL);
}

// ---- Dragging over

void TGridDropTarget::DragMouseMove(TPoint pt, bool& Allow, TDropFormats DropFormats)
{
    TZozIvorovOdor& g = *FGrid;
    const TDragDropSettings& dd = *g.DragDropSettings();
    const bool colOffered = Offered(DropFormats, dfCol);
    int ACol = -1, ARow = -1;
    // appending is kept for later, so the arrow can be drawn below the last row rather than on it.
    const bool appending = DropCell(pt, colOffered, ACol, ARow);
    // A first guess from the cell under the point; it is revised below for column drags and by the
    // event handler.
    Allow = ACol >= 0 && ARow >= 0;

    // Near the edges the grid scrolls towards the drop; sideways only every other tick, or it runs away.
    if (Allow && !colOffered) {
        const TPoint client = g.ScreenToClient(pt);
        // Scrolls up when the point is on row 0 while rows are scrolled off above the fixed ones,
        // or when it is within 8 pixels of the top of a grid without fixed rows. It scrolls down
        // when the point is on the row just past the visible ones.
        if ((ARow == 0 && g.TopRow() > g.FixedRows()) || (client.Y < 8 && g.FixedRows() == 0 && g.TopRow() > 0))
            g.SetTopRow(g.TopRow() - 1);
        else if (ARow == g.TopRow() + g.VisibleRowCount() && ARow < g.RowCount())
            g.SetTopRow(g.TopRow() + 1);
        // FTimerTicks belongs to the grid. Sideways scrolling runs only when the count is even,
        // and the increment makes it odd. Another call finds it even again only after something
        // else advances the counter.
        if (g.FTimerTicks % 2 == 0) {
            ++g.FTimerTicks;
            // Column 0 under the point, with columns scrolled past the fixed ones, scrolls left by
            // one. A point on the column just past the visible ones scrolls right.
            if (ACol == 0 && g.LeftCol() > g.FixedCols())
                g.SetLeftCol(g.LeftCol() - 1);
            else if (ACol == g.LeftCol() + g.VisibleColCount() && ACol < g.ColCount())
                g.SetLeftCol(g.LeftCol() + 1);
        }
    }

    if (!colOffered) {
        // Text and cells may not land on fixed rows. The exception is a grid that is only its
        // header row: its drop goes to the row that DropText adds.
        const bool headerOnly = g.RowCount() == 1 && g.FixedRowAlways();
        if (ARow >= 0 && ARow < g.FixedRows() && !headerOnly) Allow = false;
    } else if (ACol < 0 || ARow < 0) {
        // A column dragged beside the cells goes to the end. ColCount is one past the last column,
        // and DropCol treats such a point the same way.
        ACol = g.ColCount();
        ARow = 0;
        Allow = true;
    } else {
        // On a cell, a column drop is allowed only on the fixed rows and outside the fixed
        // columns.
        Allow = ARow < g.FixedRows() && ACol >= g.FixedCols();
    }

    const bool fileOffered = Offered(DropFormats, dfFile);
    // Files and grid cells are let through here at any position, for the OnOleDragOver handler to
    // judge. Allow is narrowed again after the handler.
    Allow = Allow || fileOffered || Offered(DropFormats, dfGridCells);
    if (g.OnOleDragOver) g.OnOleDragOver(&g, ARow, ACol, Allow);
    const bool onCell = ACol >= 0 && ARow >= 0;
    // After the handler, a drop still needs a cell under the point, except for a file, which may
    // be dropped beside the cells.
    Allow = Allow && (onCell || fileOffered);

    if (Allow && colOffered && onCell) {
        // The arrows stand above and below the left edge of the column the drop moves a column to.
        TRect r = g.CellRect(std::min(ACol, g.ColCount() - 1), ARow);
        // Past the last column, the arrows go to that column's right edge. For example, with
        // ColCount 5 and ACol 5, column 4's rectangle is used with Left moved to Right.
        if (ACol >= g.ColCount()) r.Left = r.Right;
        // A zero-height rectangle means the cell is not shown, so the code falls through to hiding
        // the arrows.
        if (r.Bottom > r.Top) {
            const TPoint topLeft = g.ClientToScreen(TPoint(r.Left, r.Top));
            const TPoint bottom = g.ClientToScreen(TPoint(r.Left, r.Bottom));
            ShowArrow(arrDown, TPoint(topLeft.X - 5, topLeft.Y - 8));
            ShowArrow(arrUp, TPoint(bottom.X - 5, bottom.Y));
            // Returning keeps the two arrows shown; every other path ends in HideArrows.
            return;
        }
    } else if (Allow && onCell) {
        int c = ACol, r = ARow;
        // With entire rows, the arrow stands at the first scrollable column shown, not at the cell
        // under the point.
        if (dd.OleEntireRows()) c = std::max(g.FixedCols(), g.LeftCol());
        // Row 0 of a header-only grid becomes row 1, where DropText puts the text.
        if (r == 0 && g.FixedRowAlways()) r = 1;
        TRect cr = g.CellRect(c, std::min(r, g.RowCount() - 1));
        // Past the last row, the arrow goes to that row's bottom edge.
        if (r >= g.RowCount()) cr.Top = cr.Bottom;
        // Appending moves the top down by the last row's height, to its bottom, where the new rows
        // will start.
        if (appending) cr.Top += g.RowHeights(g.RowCount() - 1);
        // A zero-width rectangle means the column is scrolled out of view, and the arrows are
        // hidden instead.
        if (cr.Right > cr.Left) {
            const TPoint at = g.ClientToScreen(TPoint(cr.Left, cr.Top));
            ShowArrow(arrLeft, TPoint(at.X - 10, at.Y));
            // Hides the column arrows that an earlier column drag may have left.
            Hide(g.ArwD);
            Hide(g.ArwU);
            return;
        }
    }
    HideArrows();
}

// Leaving the grid hides every arrow. The drop methods hide only some of them, so this keeps none
// from lingering.
void TGridDropTarget::DragMouseLeave() { HideArrows(); }

// ---- Dropping

void TGridDropTarget::DropText(TPoint pt, const std::string& s)
{
    TZozIvorovOdor& g = *FGrid;
    const TDragDropSettings& dd = *g.DragDropSettings();
    int ACol = -1, ARow = -1;
    // Text never takes the column path, so colOffered is false.
    const bool appending = DropCell(pt, false, ACol, ARow);
    int Cols = 0, R = 0;
    // Cols is the text's width in columns. The code below treats R + 1 as the number of rows the
    // text fills.
    TZozIvorovOdor::GetTextDimensions(s, Cols, R);
    const bool rowSelect = (g.Options() & goRowSelect) != 0;
    // With row select, the text starts at column 0 for entire rows, and otherwise at the first
    // scrollable column.
    if (rowSelect) ACol = dd.OleEntireRows() ? 0 : g.FixedCols();

    bool Allow = true;
    // The handler gets the cell before any header or append adjustment, and it may refuse the
    // drop.
    if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, s, Allow);
    // On a refusal, OnOleDropped reports this selection unchanged.
    TGridRect dropped = g.Selection();
    if (Allow && ACol >= 0 && ARow >= 0) {
        // A grid of only its header row: the text goes to row 1. A second row is made here unless
        // the insertion below makes it.
        if (ARow == 0 && g.FixedRowAlways() && g.RowCount() == 1) {
            ARow = 1;
            if (!dd.OleInsertRows()) g.SetRowCount(2);
        }
        if (appending) {
            // Below the last row: the rows come after it, whatever OleInsertRows says, so that none is overwritten;
            // footer rows stay last, the new rows go in above them.
            ARow = g.FirstFooterRow();
            GrowDataRows(g, R + 1);
        } else if (dd.OleInsertRows()) {
            const int top = g.TopRow();
            // Inserting R + 1 rows at ARow pushes the rows there down, so the paste overwrites
            // none of them.
            g.InsertRows(ARow, R + 1);
            // A move inside this grid removes its source rows afterwards: they moved down with the insertion.
            if (g.FDropSelection.Top >= ARow) {
                g.FDropSelection.Top += R + 1;
                g.FDropSelection.Bottom += R + 1;
            }
            // The view shifts down one row with the inserted rows when its top was scrolled past
            // the fixed rows. For example, top 5 with one fixed row keeps row 6 on top.
            const int keep = top > g.FixedRows() ? top + 1 : top;
            if (keep > 0 && keep < g.RowCount()) g.SetTopRow(keep);
        }
        int rows = 0, cols = 0;
        g.PasteTextAt(ACol, ARow, rows, cols, s);
        // Clamps the start column to at least the first scrollable column and at most the last
        // column.
        const int left = std::min(std::max(ACol, g.FixedCols()), g.ColCount() - 1);
        // With row select, the fixed columns counted in the text's width are taken off. For
        // example, with one fixed column, ACol 0 gives left 1, and Cols 4 gives right 1 + 4 - 1 -
        // 1 = 3.
        const int right = left + Cols - 1 - (rowSelect ? g.FixedCols() : 0);
        // The clamps keep the rectangle inside the grid and never inverted.
        dropped = TGridRect{left, ARow, std::clamp(right, left, g.ColCount() - 1),
                            std::clamp(ARow + R, ARow, g.RowCount() - 1)};
        // The selection is set only when the row exists, but FDropTargetRect is recorded either
        // way.
        if (ARow < g.RowCount()) g.SetSelection(dropped);
        g.FDropTargetRect = dropped;
    }
    Hide(g.ArwL);
    Hide(g.ArwD);
    // MoveButton is the header button that TGridDropSource::QueryDrag moves during a drag.
    Hide(g.MoveButton);
    // Also after a refused drop, with the selection as it is.
    if (g.OnOleDropped) g.OnOleDropped(&g, dropped);
}

void TGridDropTarget::DropStream(TPoint pt, TMemoryStream& ms)
{
    TZozIvorovOdor& g = *FGrid;
    int ACol = -1, ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    if (ACol >= 0 && ARow >= 0) {
        // A reader without a grid of its own reads the stream once, only to learn FullGrid and the
        // size. The position is reset before and after because the grid then reads the same bytes.
        TGridPropIO size(nullptr);
        ms.SetPosition(0);
        size.ReadComponent(ms);
        ms.SetPosition(0);
        // The stream's cells land on the shown cells from the one under the point on; the grid does not grow for
        // them.
        g.LoadAtPointFromBinStream(TPoint(ACol, ARow), ms);
        // A full-grid stream marks the whole grid. Otherwise the stream's size is counted from the
        // drop cell: a 3 by 2 stream dropped at (2, 4) marks columns 2 to 4 and rows 4 to 5.
        g.FDropTargetRect = size.FullGrid ? TGridRect{0, 0, g.ColCount() - 1, g.RowCount() - 1}
                                          : TGridRect{ACol, ARow, ACol + size.ColCount - 1, ARow + size.RowCount - 1};
    }
    Hide(g.ArwL);
    Hide(g.ArwD);
    Hide(g.MoveButton);
    // Reports the selection, which this drop leaves as it is; the cells landed at FDropTargetRect.
    if (g.OnOleDropped) g.OnOleDropped(&g, g.Selection());
}

void TGridDropTarget::DropRTF(TPoint pt, const std::string& s)
{
    TZozIvorovOdor& g = *FGrid;
    int ACol = -1, ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    bool Allow = true;
    if (g.OnOleDrop) g.OnOleDrop(&g, ARow, ACol, s, Allow);
    // The rich text replaces one cell, written at RealColIndex of the shown column. No rows are
    // inserted, and no rectangle or OnOleDropped follows, unlike DropText.
    if (Allow && ACol >= 0 && ARow >= 0) g.SetCellEx(g.RealColIndex(ACol), ARow, s);
    Hide(g.ArwL);
    Hide(g.ArwD);
}

void TGridDropTarget::DropURL(TPoint pt, const std::string& s)
{
    TZozIvorovOdor& g = *FGrid;
    int ACol = -1, ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    bool Allow = true;
    // Links ask OnOleDropURL instead of OnOleDrop; otherwise this is the same as DropRTF.
    if (g.OnOleDropURL) g.OnOleDropURL(&g, ARow, ACol, s, Allow);
    if (Allow && ACol >= 0 && ARow >= 0) g.SetCellEx(g.RealColIndex(ACol), ARow, s);
    Hide(g.ArwL);
    Hide(g.ArwD);
}

void TGridDropTarget::DropFiles(TPoint pt, TStringList& files)
{
    TZozIvorovOdor& g = *FGrid;
    // The arrows are hidden before any check, so a refused or ignored file still clears them.
    Hide(g.ArwL);
    Hide(g.ArwD);
    // Several files, or none, are ignored.
    if (files.Count() != 1) return;
    const std::string name = files[0];
    int ACol = -1, ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    bool Allow = true;
    // OnOleDropFile may refuse the file at this cell. The load then asks OnOleDrop with row and
    // column -1, since it does not fill the cell.
    if (g.OnOleDropFile) g.OnOleDropFile(&g, ARow, ACol, name, Allow);
    if (!Allow) return;
    // By the name's extension only: "notes.csv.txt" is no CSV file.
    if (HasFileExtension(name, ".csv")) {
        if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, Allow);
        if (Allow) g.LoadFromCSV(name, -1);
    } else if (HasFileExtension(name, ".xls") || HasFileExtension(name, ".xlsx")) {
        if (g.OnOleDrop) g.OnOleDrop(&g, -1, -1, name, Allow);
        if (Allow) g.LoadFromXLS(name);
    }
}

void TGridDropTarget::DropCol(TPoint pt, int Col)
{
    TZozIvorovOdor& g = *FGrid;
    int ACol = -1, ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    // Beside the cells, the column goes past the end, as in DragMouseMove; moveTo later clamps it
    // to the last column.
    if (ACol < 0) ACol = g.ColCount();
    if (Offered(DropFormats(), dfCol)) {
        Hide(g.ArwD);
        Hide(g.ArwU);
        Hide(g.MoveButton);
    }
    // Turns EnhRowColMove on for the move and restores the caller's setting afterwards. Clamping
    // makes a target of ColCount the last column.
    const auto moveTo = [&g](int from, int to) {
        const bool enh = g.EnhRowColMove();
        g.SetEnhRowColMove(true);
        g.MoveColumn(from, std::min(to, g.ColCount() - 1));
        g.SetEnhRowColMove(enh);
    };
    // A drag from this grid's column list, remembered by OleColumnDragStart: the item leaves the
    // list, and the column is shown before it moves.
    if (g.FOleDragCol != -1) {
        // An item is deleted only when its index is within the list's current count.
        if (g.FOleDragList && g.FOleDragIndex >= 0 && g.FOleDragIndex < g.FOleDragList->Count())
            g.FOleDragList->Items()->Delete(g.FOleDragIndex);
        // A grid whose columns never moved keeps no order list: each column is then at its own place.
        const auto& order = g.FColumnOrder;
        // k is the column's position in FColumnOrder. DisplColIndex then turns it into the shown
        // index that MoveColumn takes.
        const auto found = std::find(order.begin(), order.end(), g.FOleDragCol);
        int k = 0;
        if (found != order.end()) {
            k = static_cast<int>(found - order.begin());
            g.UnHideColumn(k);
        } else if (order.empty() && g.FOleDragCol >= 0 && g.FOleDragCol < g.AllColCount()) {
            k = g.FOleDragCol;
            g.UnHideColumn(k);
        }
        moveTo(g.DisplColIndex(k), ACol);
        // Setting -1 ends the list drag, so the next drop takes the reorder path.
        g.FOleDragCol = -1;
    } else if (g.DragDropSettings()->OleColumnReorder()) {
        // The number comes from outside: only a column this grid has is moved.
        ACol = std::min(ACol, g.ColCount() - 1);
        // Col may name a hidden column, so the bound includes NumHiddenColumns. A column already
        // at the target is not moved.
        if (Col >= 0 && Col < g.ColCount() + g.NumHiddenColumns() && g.DisplColIndex(Col) != ACol)
            moveTo(g.DisplColIndex(Col), ACol);
    }
    // Runs on both paths, with ACol as adjusted; it is clamped only on the reorder path.
    if (g.OnOleDropCol) g.OnOleDropCol(&g, ARow, ACol, Col);
}

// ---- The source side

void TGridDropSource::CurrentEffect(uint32_t dwEffect)
{
    // Keeps only copy and move. Any other value leaves the last one, so LastEffect reports the
    // last copy or move seen.
    if (dwEffect == DROPEFFECT_COPY || dwEffect == DROPEFFECT_MOVE) FLastEffect = dwEffect;
}

void TGridDropSource::QueryDrag()
{
    const TPoint p = Mouse_CursorPos();
    if (FGrid->DragDropSettings()->ShowCells()) {
        // With ShowCells, the cell picture form sits 4 pixels right of and below the cursor.
        // Otherwise the header button's bottom edge sits on the cursor point.
        if (TForm* f = FGrid->MoveForm) f->SetBounds(p.X + 4, p.Y + 4, f->Width(), f->Height());
    } else if (THeaderDragButton* b = FGrid->MoveButton) {
        b->SetBounds(p.X, p.Y - b->Height(), b->Width(), b->Height());
    }
}

void TGridDropSource::DragFinished()
{
    // The base class finishes first. The cell picture form is then freed and its pointer cleared,
    // so QueryDrag and later checks find none.
    TVXGDropSource::DragFinished();
    if (FGrid->DragDropSettings()->ShowCells()) {
        delete FGrid->MoveForm;
        FGrid->MoveForm = nullptr;
    }
}
