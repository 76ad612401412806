// Nodes: rows that fold and unfold the rows below them.
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Mirror.h"

#include <algorithm>

// A node row holds a ctNode graphic in column 0: CellIndex is its span (the node row included; 0 reaches the
// next node row), CellBoolean true while contracted, CellErrFrom its sub-node count, CellVar -1 or the column of
// a sub-group. Column 0's NodeLevel counts the node blocks a row lies in.

namespace {

TCellGraphic* NodeGraphic(TZozIvorovOdor& grid, int ARow)
{
    if (ARow < 0 || ARow >= grid.RowCount()) return nullptr;
    TCellGraphic* g = grid.GetCellGraphic(0, ARow);
    return g && g->CellType() == ctNode ? g : nullptr;
}

}  // namespace

// ---- Marking

void TZozIvorovOdor::AddNode(int ARow, int Span)
{
    const int a = DisplRowIndex(ARow);
    if (a < 0 || a >= RowCount()) return;
    if (TCellGraphic* old = NodeGraphic(*this, a)) {
        SetGraphicObjectEx(0, a, nullptr);
        delete old;
        FNumNodes = std::max(0, FNumNodes - 1);
    }
    auto* g = new TCellGraphic;
    g->SetCellType(ctNode);
    g->SetCellIndex(Span);
    g->SetCellBoolean(false);
    g->SetCellErrFrom(0);
    g->SetCellAngle(a);
    g->SetCellHAlign(haBeforeText);
    g->SetCellVAlign(vaCenter);
    g->SetCellVar(int64_t(-1));
    SetGraphicObjectEx(0, a, g);
    // A span of 0 reaches the next node row: those rows are the block whose level grows.
    const int end = Span > 0 ? a + Span : NodeBlockEnd(a);
    for (int r = a; r < std::min(RowCount(), end); ++r) {
        TCellProperties* p = GetCellProperties(0, r);
        p->SetNodeLevel(p->NodeLevel() + 1);
    }
    if (FNumNodes == 0) RepaintCol(0);
    ++FNumNodes;
    if (Col() == 0 && ColCount() > 1) SetCol(1);
}

void TZozIvorovOdor::AddSummary(int ARow)
{
    const int a = DisplRowIndex(ARow);
    if (a < 0 || a >= RowCount()) return;
    auto* g = new TCellGraphic;
    g->SetCellType(ctSummary);
    delete dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(0, a));
    SetGraphicObjectEx(0, a, g);
}

void TZozIvorovOdor::RemoveNode(int ARow)
{
    DoExpandNode(ARow);
    const int a = DisplRowIndex(ARow);
    TCellGraphic* g = NodeGraphic(*this, a);
    if (!g) return;
    LowerNodeLevels(a, g->CellIndex());
    SetGraphicObjectEx(0, a, nullptr);
    delete g;
    FNumNodes = std::max(0, FNumNodes - 1);
    RepaintGrid();
}

void TZozIvorovOdor::RemoveAllNodes()
{
    TGridUpdateLock update(*this);
    for (int r = 0; r < RowCount(); ++r) {
        TCellGraphic* g = NodeGraphic(*this, r);
        if (!g) continue;
        DoExpandNode(RealRowIndex(r));
        LowerNodeLevels(r, g->CellIndex());
        SetGraphicObjectEx(0, r, nullptr);
        delete g;
        FNumNodes = std::max(0, FNumNodes - 1);
    }
    update.Release();
    Invalidate();
}

void TZozIvorovOdor::LowerNodeLevels(int ARow, int Span)
{
    const int end = Span > 0 ? ARow + Span : NodeBlockEnd(ARow);
    for (int r = ARow; r < std::min(RowCount(), end); ++r)
        if (HasCellProperties(0, r)) {
            TCellProperties* p = GetCellProperties(0, r);
            p->SetNodeLevel(std::max(0, p->NodeLevel() - 1));
        }
}

// ---- Node values, by display row

bool TZozIvorovOdor::GetNodeState(int ARow)
{
    const TCellGraphic* g = NodeGraphic(*this, ARow);
    return g && g->CellBoolean();
}

void TZozIvorovOdor::SetNodeState(int ARow, bool Value)
{
    const TCellGraphic* g = NodeGraphic(*this, ARow);
    if (!g || g->CellBoolean() == Value) return;
    if (Value)
        ContractNode(RealRowIndex(ARow));
    else
        ExpandNode(RealRowIndex(ARow));
}

int TZozIvorovOdor::GetNodeLevel(int ARow)
{
    if (!NodeGraphic(*this, ARow)) return -1;
    return HasCellProperties(0, ARow) ? GetCellProperties(0, ARow)->NodeLevel() : 0;
}

int TZozIvorovOdor::GetNodeSpan(int ARow)
{
    const TCellGraphic* g = NodeGraphic(*this, ARow);
    return g ? g->CellIndex() : -1;
}

void TZozIvorovOdor::SetNodeSpan(int ARow, int Span)
{
    if (TCellGraphic* g = NodeGraphic(*this, ARow)) g->SetCellIndex(Span);
}

void TZozIvorovOdor::UpdateNodeSpan(int ARow, int Delta)
{
    if (TCellGraphic* g = NodeGraphic(*this, ARow)) g->SetCellIndex(g->CellIndex() + Delta);
}

int TZozIvorovOdor::GetSubNodeCount(int ARow)
{
    const TCellGraphic* g = NodeGraphic(*this, ARow);
    return g ? g->CellErrFrom() : 0;
}

void TZozIvorovOdor::UpdateSubNodeCount(int ARow, int Delta)
{
    if (TCellGraphic* g = NodeGraphic(*this, ARow)) g->SetCellErrFrom(g->CellErrFrom() + Delta);
}

int TZozIvorovOdor::GetNodeSpanType(int ARow)
{
    if (IsNode(ARow)) return 0;
    const int level = HasCellProperties(0, ARow) ? GetCellProperties(0, ARow)->NodeLevel() : 0;
    if (ARow < RowCount() - FFixedFooters - 1 && HasCellProperties(0, ARow + 1) &&
        GetCellProperties(0, ARow + 1)->NodeLevel() >= level)
        return 2;
    return 1;
}

int TZozIvorovOdor::NodeIndent(int ARow)
{
    const int level = HasCellProperties(0, ARow) ? GetCellProperties(0, ARow)->NodeLevel() : 0;
    return level * FCellNode->NodeIndent();
}

// The display row after the block of the node at display row a.
int TZozIvorovOdor::NodeBlockEnd(int a)
{
    const int span = GetNodeSpan(a);
    if (span > 0) return a + span;
    int r = a + 1;
    while (r < RowCount() && !IsNode(r)) ++r;
    return r;
}

// ---- Expanding and contracting

void TZozIvorovOdor::ContractNode(int ARow)
{
    HideInplaceEdit();
    const TFlagGuard forceSel(FForceSel);
    const int a = DisplRowIndex(ARow);
    TCellGraphic* g = NodeGraphic(*this, a);
    if (!g || g->CellBoolean()) return;
    g->SetCellBoolean(true);
    // The block in real rows: its span counts the rows hidden inside it too (nested contracted nodes, filters).
    const int real = RealRowIndex(a);
    const int endReal = g->CellIndex() > 0 ? real + g->CellIndex()
                                           : (NodeBlockEnd(a) < RowCount() ? RealRowIndex(NodeBlockEnd(a))
                                                                            : TotalRowCount());
    std::vector<int> rows;
    for (int r = a + 1; r < RowCount(); ++r) {
        const int rr = RealRowIndex(r);
        if (rr >= endReal) break;
        // A contracted node inside keeps its rows hidden and is recorded expanded, so that they come back with
        // the outer node's.
        if (TCellGraphic* inner = NodeGraphic(*this, r); inner && inner->CellBoolean()) inner->SetCellBoolean(false);
        rows.push_back(rr);
    }
    HideRealRows(rows, 0);
    CalcFooter(-1);
}

void TZozIvorovOdor::ExpandNode(int ARow)
{
    if (FCellNode->ExpandOne()) {
        const int target = ARow;
        const int count = RowCount();
        for (int r = FixedRows(); r < count && r < RowCount(); ++r)
            if (TCellGraphic* g = NodeGraphic(*this, r); g && !g->CellBoolean() && RealRowIndex(r) != target)
                ContractNode(RealRowIndex(r));
    }
    DoExpandNode(ARow);
}

void TZozIvorovOdor::DoExpandNode(int ARow)
{
    const int b = DisplRowIndex(ARow);
    TCellGraphic* g = NodeGraphic(*this, b);
    if (!g || !g->CellBoolean()) return;
    g->SetCellBoolean(false);
    // Every row hidden directly below the node comes back, nested blocks included; rows a filter hid stay
    // with their filter level.
    const int from = RealRowIndex(b);
    const int to = b + 1 < RowCount() ? RealRowIndex(b + 1) : TotalRowCount();
    std::vector<int> shown;
    ShowHiddenItems([from, to, &shown](const TGridItem& item) {
        const bool show = item.Idx > from && item.Idx < to && item.Level == 0;
        if (show) shown.push_back(item.Idx);
        return show;
    });
    // Rows folded away before a filter was applied have not met it yet.
    FilterShownRows(shown);
    CalcFooter(-1);
}

void TZozIvorovOdor::ExpandAll()
{
    TGridUpdateLock update(*this);
    const int total = TotalRowCount();
    for (int r = FixedRows(); r < total && r < RowCount(); ++r)
        if (IsNode(r)) ExpandNode(RealRowIndex(r));
    update.Release();
    CalcFooter(-1);
}

void TZozIvorovOdor::ContractAll()
{
    TGridUpdateLock update(*this);
    ExpandAll();
    TIntList list;
    int r = FixedRows();
    while (r < RowCount()) {
        TCellGraphic* g = NodeGraphic(*this, r);
        if (!g) {
            ++r;
            continue;
        }
        g->SetCellBoolean(true);
        const int end = std::min(NodeBlockEnd(r), RowCount());
        for (int k = r + 1; k < end; ++k) list.Add(RealRowIndex(k));
        r = std::max(end, r + 1);
    }
    // Hidden as the rows of contracted nodes, not as a filter level.
    std::vector<int> rows;
    for (int i = 0; i < list.Count(); ++i) rows.push_back(list[i]);
    HideRealRows(rows, 0);
    update.Release();
    CellControlsUpdate(false);
    CalcFooter(-1);
}

// ---- Tree structure

int TZozIvorovOdor::GetParentRow(int ARow)
{
    if (FNumNodes == 0) return -1;
    const bool node = IsNode(ARow);
    const int reference = node ? GetNodeLevel(ARow) : 65535;
    const int fallback = node ? ARow : -1;
    int hidden = 0;
    for (int r = ARow; r >= FixedRows(); --r) {
        if (!IsNode(r)) continue;
        if (GetNodeLevel(r) >= reference) continue;
        const int span = GetNodeSpan(r);
        if (GetNodeState(r)) hidden += span - 1;
        if (ARow < r + span - hidden) return r;
    }
    return fallback;
}

void TZozIvorovOdor::InsertNormalRow(int ARow)
{
    // InsertRows moves the hidden rows behind it itself.
    InsertRows(DisplRowIndex(ARow), 1);
}

void TZozIvorovOdor::RemoveNormalRow(int ARow)
{
    RemoveRows(ARow, 1);
    FMaxRowCount = std::max(0, FMaxRowCount - 1);
}

void TZozIvorovOdor::InsertChildRow(int ARow, int InsertAt)
{
    const int d = DisplRowIndex(ARow);
    const int parent = GetParentRow(d);
    int level = 1;
    if (parent >= 0) {
        UpdateNodeSpan(parent, 1);
        UpdateSubNodeCount(parent, 1);
        ExpandNode(RealRowIndex(parent));
        level = GetNodeLevel(parent);
        int current = parent;
        int currentLevel = level;
        while (currentLevel > 1 && current >= FixedRows()) {
            const int up = GetParentRow(current);
            if (up < 0 || up == current) break;
            if (GetNodeLevel(up) < currentLevel) {
                UpdateNodeSpan(up, 1);
                UpdateSubNodeCount(up, 1);
                ExpandNode(RealRowIndex(up));
                currentLevel = GetNodeLevel(up);
            }
            current = up;
        }
    }
    const int at = DisplRowIndex(ARow);
    const bool nodeRow = IsNode(at);
    if (nodeRow && InsertAt == 0) InsertAt = 1;
    InsertRows(at + InsertAt, 1);
    const int added = at + InsertAt;
    if (nodeRow && InsertAt == 1) {
        // The node row's contents go to the new row below it; the node row keeps its node and no text.
        for (int c = 0; c < TotalColCount(); ++c) {
            SetCells(c, added, Cells(c, at));
            SetCells(c, at, "");
            if (c == 0) continue;
            SetGridObject(c, added, Objects(c, at));
            SetGridObject(c, at, nullptr);
        }
        LinesMoved(false, [at, added](int r) { return r == at ? added : r; });
    }
    if (parent >= 0) GetCellProperties(0, added)->SetNodeLevel(level);
}

void TZozIvorovOdor::RemoveChildRow(int ARow)
{
    const int d = DisplRowIndex(ARow);
    if (d < 0 || d >= RowCount()) return;
    int p = GetParentRow(d);
    if (p >= 0) {
        const int level = GetNodeLevel(p);
        for (;;) {
            // A span never drops below 1: the node row itself.
            if (GetNodeSpan(p) > 1) {
                UpdateNodeSpan(p, -1);
                // Only rows that were counted as sub-nodes can be taken off the count.
                if (GetSubNodeCount(p) > 0) UpdateSubNodeCount(p, -1);
            }
            ExpandNode(RealRowIndex(p));
            if (GetNodeLevel(p) <= 1) break;
            const int up = GetParentRow(p);
            if (up < 0 || up == p || GetNodeLevel(up) >= level) break;
            p = up;
        }
    }
    RemoveRowsDirect(DisplRowIndex(ARow), 1);
    FMaxRowCount = std::max(0, FMaxRowCount - 1);
}

bool TZozIvorovOdor::IsOnNodeGlyph(int ARow, int X)
{
    if (!FMouseActions->PreciseNodeClick()) return true;
    // Right to left the glyph is drawn mirrored across the client width: measured from the right edge.
    X = MirrorOf(this).X(X);
    const int level = GetNodeLevel(ARow);
    const int indent = FCellNode->NodeIndent();
    int right = 4, left = 4;
    switch (FCellNode->NodeType()) {
    case cn3D: right = 6, left = 0; break;
    case cnGlyph:
        right = FCellNode->ExpandGlyph()->Width() / 2;
        left = FCellNode->ExpandGlyph()->Empty() ? 0 : 2;
        break;
    case cnLeaf: right = 8, left = 2; break;
    default: break;
    }
    return left + (level - 1) * indent < X && X < right + level * indent;
}
