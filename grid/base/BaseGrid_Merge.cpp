// TBaseGrid: merged cells. The merge state lives only in the properties of the covered cells.
#include "grid/base/BaseGrid.h"

#include "grid/base/MergeState.h"

#include <algorithm>

void TBaseGrid::MergeCells(int ACol, int ARow, int SpanX, int SpanY)
{
    // Zero or negative spans are ignored, but a 1×1 block still goes through the steps below.
    if (SpanX < 1 || SpanY < 1) return;
    // A block that overlaps an older one would leave cells whose base cell is itself covered: split first.
    for (int i = ACol; i < ACol + SpanX; ++i)
        for (int j = ARow; j < ARow + SpanY; ++j)
            if (const TCellProperties* p = PropsAt(i, j); p && (p->CellSpanX() != -1 || p->CellSpanY() != -1))
                SplitCells(i, j);
    // Encoding: the base cell holds the block's extent less one, and each covered cell holds its
    // offset from the base. For example, MergeCells(2,3,3,2) gives base (2,3) spans (2,1) and cell
    // (4,4) spans (2,1) with IsBaseCell false; unmerged cells keep -1.
    for (int i = ACol; i < ACol + SpanX; ++i) {
        for (int j = ARow; j < ARow + SpanY; ++j) {
            TCellProperties* p = GetCellProperties(i, j);
            const bool base = i == ACol && j == ARow;
            p->SetIsBaseCell(base);
            p->SetCellSpanX(base ? SpanX - 1 : i - ACol);
            p->SetCellSpanY(base ? SpanY - 1 : j - ARow);
        }
    }
    // ACol here is a stored column, so each cell is converted to its shown column before
    // repainting.
    for (int i = ACol; i < ACol + SpanX; ++i)
        for (int j = ARow; j < ARow + SpanY; ++j) RepaintCell(DisplColIndex(i), j);
    // A 1×1 call writes spans (0,0) but does not count as a merge.
    if (SpanX > 1 || SpanY > 1) ++FMergeCount;
}

void TBaseGrid::SplitCells(int ACol, int ARow)
{
    // An unmerged cell has nothing to split: no properties are made for it and the count stays.
    const TCellProperties* p = PropsAt(ACol, ARow);
    if (!p || (p->CellSpanX() == -1 && p->CellSpanY() == -1)) return;
    // The extent is read from the base cell, not from the given cell, because covered cells hold
    // offsets rather than the size.
    const TPoint b = p->GetBaseCell(ACol, ARow);
    const TCellProperties* bp = PropsAt(b.X, b.Y);
    if (!bp) return;
    const int sx = bp->CellSpanX(), sy = bp->CellSpanY();
    const bool real = IsRealMergeBase(bp);
    for (int c = b.X; c <= b.X + sx; ++c) {
        for (int r = b.Y; r <= b.Y + sy; ++r) {
            // Cells without properties are skipped. Every other cell in the block becomes its own
            // base with spans -1.
            if (TCellProperties* q = PropsAt(c, r)) {
                q->SetIsBaseCell(true);
                q->SetCellSpanX(-1);
                q->SetCellSpanY(-1);
            }
        }
    }
    for (int c = b.X; c <= b.X + sx; ++c)
        for (int r = b.Y; r <= b.Y + sy; ++r) RepaintCell(DisplColIndex(c), r);
    // The count drops only when IsRealMergeBase held for the base, and it never goes below zero.
    if (real && FMergeCount > 0) --FMergeCount;
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    // A base with spans (0,0) is not merged. Covered cells always have a positive offset on at
    // least one axis, so they count as merged.
    return p && (p->CellSpanX() > 0 || p->CellSpanY() > 0);
}

bool TBaseGrid::IsMergedNonBaseCell(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    // IsMergedCell is true only when p is non-null, so the dereference is reached only then.
    return IsMergedCell(ACol, ARow) && !p->IsBaseCell();
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const
{
    return HasCellProperties(ACol, ARow) && CellSpan(ACol, ARow).X > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const
{
    return HasCellProperties(ACol, ARow) && CellSpan(ACol, ARow).Y > 0;
}

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    // A cell without properties is its own base.
    return !p || p->IsBaseCell();
}

TPoint TBaseGrid::BaseCell(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    return p ? p->GetBaseCell(ACol, ARow) : TPoint{ACol, ARow};
}

bool TBaseGrid::FindBaseCell(int ACol, int ARow, int& BaseCol, int& BaseRow) const
{
    const TPoint b = BaseCell(ACol, ARow);
    BaseCol = b.X;
    BaseRow = b.Y;
    return IsBaseCell(ACol, ARow);
}

TPoint TBaseGrid::CellSpan(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    // Spans are taken from the base, so every cell of a block reports the same size, and an
    // unmerged cell reports {0,0}.
    if (!p || p->CellSpanX() == -1 || p->CellSpanY() == -1) return {0, 0};
    const TPoint b = p->GetBaseCell(ACol, ARow);
    const TCellProperties* bp = PropsAt(b.X, b.Y);
    if (!bp) return {0, 0};
    return {std::max(0, bp->CellSpanX()), std::max(0, bp->CellSpanY())};
}

TPoint TBaseGrid::CellExt(int ACol, int ARow) const
{
    const TCellProperties* p = PropsAt(ACol, ARow);
    if (!p || p->CellSpanX() == -1 || p->CellSpanY() == -1) return {0, 0};
    const TPoint b = p->GetBaseCell(ACol, ARow);
    const TPoint span = CellSpan(ACol, ARow);
    // This is the remaining distance to the block's last column and row. For block base (2,3) span
    // (2,1), cell (3,3) gives (1,1).
    return {b.X + span.X - ACol, b.Y + span.Y - ARow};
}

TRect TBaseGrid::FullCell(int ACol, int ARow) const
{
    const TPoint b = BaseCell(ACol, ARow);
    const TPoint span = CellSpan(ACol, ARow);
    // The rectangle is inclusive and uses stored columns: Right and Bottom are the last cells, not
    // one past them.
    return {b.X, b.Y, b.X + span.X, b.Y + span.Y};
}

int TBaseGrid::MinRowSpan(int ARow) const
{
    // If no cell in the row spans rows, RowCount is returned.
    int result = RowCount();
    for (int c = 0; c < ColCount(); ++c)
        if (const int y = CellSpan(c, ARow).Y; y > 0) result = std::min(result, y);
    return result;
}

int TBaseGrid::MaxRowSpan(int ARow) const
{
    int result = 0;
    for (int c = 0; c < ColCount(); ++c) result = std::max(result, CellSpan(c, ARow).Y);
    return result;
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const
{
    bool found = false;
    for (int c = 0; c < ColCount(); ++c) {
        if (CellSpan(c, ARow1).Y > 0 && CellSpan(c, ARow2).Y > 0) {
            found = true;
            if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y) return false;
        }
    }
    // The result is false when no column spans rows in both rows.
    return found;
}

bool TBaseGrid::ColSpanIdentical(int ACol1, int ACol2) const
{
    bool found = false;
    for (int r = 0; r < RowCount(); ++r) {
        const int x1 = CellSpan(ACol1, r).X, x2 = CellSpan(ACol2, r).X;
        if (x1 > 0 && x2 > 0) {
            found = true;
            if (BaseCell(ACol1, r).X != BaseCell(ACol2, r).X) return false;
        } else if (x1 != x2) {
            return false;
        }
    }
    return found;
}

void TBaseGrid::MoveToBaseCell()
{
    // Col is a shown column. ShownBlock moves to the block's first shown column, which is the base
    // unless the base's column is hidden.
    if (!HasCellProperties(StoreCol(Col()), Row())) return;
    const TRect block = ShownBlock(Col(), Row());
    SetCol(block.Left);
    SetRow(block.Top);
}
