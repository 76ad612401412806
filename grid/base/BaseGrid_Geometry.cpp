// TBaseGrid: cell rectangles of merged blocks, repainting, and the key, wheel and scroll fix-ups that keep the
// current cell on a block's base cell.
#include "grid/base/BaseGrid.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Mirror.h"

#include <algorithm>

// ============================================================================ Rectangles

TRect TBaseGrid::CalcCellRect(int ACol, int ARow)
{
    int x = 0, y = 0;
    for (int c = 0; c < ACol; ++c) x += ColWidths(c);
    for (int r = 0; r < ARow; ++r) y += RowHeights(r);
    TRect rect(x, y, x + ColWidths(ACol), y + RowHeights(ARow));
    // Scrolling cells start where the fixed ones end, less what is scrolled away.
    if (ACol >= FixedCols()) {
        int scrolled = 0;
        for (int c = 0; c < LeftCol(); ++c) scrolled += ColWidths(c);
        rect.Left += FixedColsWidth() - scrolled;
        rect.Right += FixedColsWidth() - scrolled;
    }
    if (ARow >= FixedRows()) {
        int scrolled = 0;
        for (int r = 0; r < TopRow(); ++r) scrolled += RowHeights(r);
        rect.Top += FixedRowsHeight() - scrolled;
        rect.Bottom += FixedRowsHeight() - scrolled;
    }
    // Right to left the columns run from the window's right edge.
    return MirrorOf(this).Rect(rect);
}

TRect TBaseGrid::ShownBlock(int ACol, int ARow)
{
    const int realCol = StoreCol(ACol);
    const TCellProperties* p = PropsAt(realCol, ARow);
    if (!p || (p->CellSpanX() == -1 && p->CellSpanY() == -1)) return {ACol, ARow, ACol, ARow};
    const TPoint b = p->GetBaseCell(realCol, ARow);
    const TPoint span = CellSpan(realCol, ARow);
    // A hidden column answers the shown column after it: the block's last shown column is the one before the
    // shown column that follows the block.
    return {DisplColIndex(b.X), b.Y, DisplColIndex(b.X + span.X + 1) - 1, b.Y + span.Y};
}

TRect TBaseGrid::CellRect(int ACol, int ARow)
{
    if (const TCellProperties* p = PropsAt(StoreCol(ACol), ARow)) {
        if (p->CellSpanX() != -1 || p->CellSpanY() != -1) {
            const TRect block = ShownBlock(ACol, ARow);
            TRect r1 = CalcCellRect(block.Left, block.Top);
            // A zero-width column must not drop out of the union.
            if (r1.Width() == 0) r1.Right += 1;
            TRect r2 = CalcCellRect(block.Right, block.Bottom);
            if (r2.Width() == 0) r2.Left -= 1;
            return {std::min(r1.Left, r2.Left), std::min(r1.Top, r2.Top), std::max(r1.Right, r2.Right),
                    std::max(r1.Bottom, r2.Bottom)};
        }
        if (p->Control()) return CalcCellRect(ACol, ARow);
    }
    const TRect r = TObjStringGrid::CellRect(ACol, ARow);
    // A cell out of view has no rectangle.
    if (r.IsEmpty()) return r;
    return {r.Left, r.Top, r.Left + ColWidths(ACol), r.Top + RowHeights(ARow)};
}

TPoint TBaseGrid::CellSize(int ACol, int ARow)
{
    TRect r;
    const TCellProperties* p = PropsAt(StoreCol(ACol), ARow);
    if (p && (p->CellSpanX() != -1 || p->CellSpanY() != -1)) {
        const TRect block = ShownBlock(ACol, ARow);
        const TRect r1 = CalcCellRect(block.Left, block.Top), r2 = CalcCellRect(block.Right, block.Bottom);
        r = {std::min(r1.Left, r2.Left), std::min(r1.Top, r2.Top), std::max(r1.Right, r2.Right),
             std::max(r1.Bottom, r2.Bottom)};
    } else {
        r = CalcCellRect(ACol, ARow);
    }
    return {r.Width(), r.Height()};
}

int TBaseGrid::FixedColsWidth() const
{
    int w = 0;
    for (int c = 0; c < FixedCols(); ++c) w += ColWidths(c);
    return w;
}

int TBaseGrid::FixedRowsHeight() const
{
    int h = 0;
    for (int r = 0; r < FixedRows(); ++r) h += RowHeights(r);
    return h;
}

void TBaseGrid::RepaintCell(int ACol, int ARow)
{
    if (!HandleAllocated()) return;
    const TRect r = CellRect(ACol, ARow);
    if (!r.IsEmpty()) InvalidateRect(Handle(), &r, true);
}

void TBaseGrid::RepaintMergedFixedRowCells()
{
    if (FixedRows() == 0) return;
    const int last = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
    for (int c = LeftCol(); c <= last; ++c)
        for (int r = 0; r < FixedRows(); ++r)
            if (IsMergedCell(c, r)) RepaintCell(c, r);
}

void TBaseGrid::RepaintMergedFixedColCells()
{
    if (FixedCols() == 0) return;
    const int last = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    for (int r = TopRow(); r <= last; ++r)
        for (int c = 0; c < FixedCols(); ++c)
            if (IsMergedCell(c, r)) RepaintCell(c, r);
}

// ============================================================================ Current cell

bool TBaseGrid::SelectCell(int ACol, int ARow)
{
    // A mirrored grid is repainted whole: what depends on the current cell is not only the two cells.
    if (UseRightToLeftAlignment()) {
        const bool result = TObjStringGrid::SelectCell(ACol, ARow);
        Invalidate();
        return result;
    }
    RepaintCell(Col(), Row());
    const bool result = TObjStringGrid::SelectCell(ACol, ARow);
    RepaintCell(ACol, ARow);
    return result;
}

TPoint MergedBlockKeyStart(uint16_t Key, TPoint current, TPoint base, TPoint span, int colCount, int rowCount)
{
    switch (Key) {
    case VK_RIGHT: {
        const int v = base.X + span.X;
        if (v >= current.X && current.X < colCount - 1 && base.X < colCount - 1 && v < colCount) current.X = v;
        break;
    }
    case VK_DOWN: {
        const int v = base.Y + span.Y;
        if (v >= current.Y && current.Y < rowCount - 1 && base.Y < rowCount - 1 && v < rowCount) current.Y = v;
        break;
    }
    // From the block's first column or row the step leaves it: to the column before, the row above.
    case VK_LEFT: current.X = std::min(current.X, base.X); break;
    case VK_UP: current.Y = std::min(current.Y, base.Y); break;
    default: break;
    }
    return current;
}

void TBaseGrid::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (Key == VK_NEXT && RowCount() == VisibleRowCount() + TopRow() - FixedRows() + 1 && FHideLastRow &&
        RowCount() > 1)
        SetRow(RowCount() - 2);
    if (const TCellProperties* p = PropsAt(StoreCol(Col()), Row());
        p && (p->CellSpanX() != -1 || p->CellSpanY() != -1)) {
        const TPoint cur{Col(), Row()};
        const TRect block = ShownBlock(cur.X, cur.Y);
        const TPoint start = MergedBlockKeyStart(Key, cur, TPoint{block.Left, block.Top},
                                                 TPoint{block.Right - block.Left, block.Bottom - block.Top},
                                                 ColCount(), RowCount());
        if (start.X != cur.X) SetCol(start.X);
        if (start.Y != cur.Y) SetRow(start.Y);
    }
    TObjStringGrid::KeyDown(Key, Shift);
    MoveToBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    const bool result = TObjStringGrid::DoMouseWheelDown(Shift, MousePos);
    if (VisibleRowCount() < Row() - TopRow() && Row() < RowCount() - 1 && FHideLastRow) SetTopRow(TopRow() + 1);
    MoveToBaseCell();
    return result;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool result = TObjStringGrid::DoMouseWheelUp(Shift, MousePos);
    MoveToBaseCell();
    return result;
}

void TBaseGrid::TopLeftChanged()
{
    TObjStringGrid::TopLeftChanged();
    // Merged cells of the fixed area reach into the scrolled one.
    RepaintMergedFixedColCells();
    RepaintMergedFixedRowCells();
}
