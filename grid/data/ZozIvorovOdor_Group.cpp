// Grouping rows under the values of a column, with group rows and their summaries.
#include "grid/base/TextConversions.h"
#include "grid/data/GridFormat.h"
#include "grid/data/GridStatistics.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "grid/view/SearchPanel.h"
#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <exception>
#include <map>
#include <variant>

namespace {

// A text no cell holds, so that the first row always starts a group: U+00FF U+00FE.
const std::string NoValue = "\xC3\xBF\xC3\xBE";

// The column a sub-group's node row was made for; -1 for a group's own node row and a node the user made.
int SubGroupColumnOf(const TCellGraphic* g)
{
    return std::holds_alternative<int64_t>(g->CellVar()) ? static_cast<int>(std::get<int64_t>(g->CellVar())) : -1;
}

// Group marks the header and summary rows it makes, as SubGroup marks its nodes with their column, so that
// UnGroup takes out those rows and never a node or summary row of the user's. The mark lives in column 0's
// graphic: it travels with its row through sorts, row moves and hiding.
const TCellVar GroupRowMark = std::string("group row");

void MarkGroupRow(TZozIvorovOdor& grid, int ARow)
{
    if (TCellGraphic* g = grid.GetCellGraphic(0, ARow)) g->SetCellVar(GroupRowMark);
}

bool IsGroupRow(TZozIvorovOdor& grid, int ARow)
{
    const TCellGraphic* g = grid.GetCellGraphic(0, ARow);
    return g && g->CellVar() == GroupRowMark;
}

}  // namespace

// ---- Hidden rows through a regrouping

void TZozIvorovOdor::RegroupWithHiddenRows(const std::function<void()>& Body)
{
    if (FGridItems.empty()) {
        Body();
        return;
    }
    // Folded rows are hidden rows too: every node is unfolded first, so that none reads unfolded over rows that
    // are then hidden again.
    {
        const auto allOpen = OptionForCall(FCellNode.get(), &TCellNode::ExpandOne, &TCellNode::SetExpandOne, false);
        ExpandAll();
    }
    std::vector<int> marks(TotalRowCount(), 0);
    for (const auto& item : FGridItems) marks[item->Idx] = item->Level + 1;
    UnHideRowsAll();
    FRegroupHidden = std::move(marks);
    // The rows are hidden again also when the regrouping throws (a sort's compare handler may).
    std::exception_ptr failed;
    try {
        Body();
    } catch (...) {
        failed = std::current_exception();
    }
    std::vector<int> left;
    left.swap(FRegroupHidden);
    // Shown, the rows' display indexes are their real ones, and hiding rows leaves the others' real indexes.
    std::map<int, std::vector<int>> byLevel;
    for (int r = 0; r < std::min<int>(RowCount(), static_cast<int>(left.size())); ++r)
        if (left[r] > 0) byLevel[left[r] - 1].push_back(r);
    for (const auto& [level, rows] : byLevel) HideRealRows(rows, level);
    if (failed) std::rethrow_exception(failed);
}

void TZozIvorovOdor::HideGroupsAFilterEmptied()
{
    if (FRegroupHidden.empty()) return;
    // A mark above 1 is a filter's level + 1. The header and the summary take the highest level of the group's
    // rows: filter levels go from the top, so they come back with the first of the rows.
    const auto mark = [this](int r) { return r < static_cast<int>(FRegroupHidden.size()) ? FRegroupHidden[r] : 0; };
    for (int b = FixedRows(); b < RowCount() - FFixedFooters; ++b) {
        if (!IsNode(b)) continue;
        const int span = GetNodeSpan(b);
        int lowest = span > 1 ? mark(b + 1) : 0, highest = 0;
        for (int k = b + 1; k < b + span && k < RowCount(); ++k) {
            lowest = std::min(lowest, mark(k));
            highest = std::max(highest, mark(k));
        }
        if (lowest < 2) continue;
        FRegroupHidden.resize(std::max<size_t>(FRegroupHidden.size(), b + span + 1), 0);
        FRegroupHidden[b] = highest;
        if (b + span < RowCount() && IsSummary(b + span)) FRegroupHidden[b + span] = highest;
    }
}

std::vector<int> TZozIvorovOdor::SubGroupColumns() const
{
    std::vector<std::pair<int, int>> found;  // (level, column)
    auto look = [&found](const TObject* cellZero) {
        const auto* p = static_cast<const TCellProperties*>(cellZero);
        const auto* g = p ? dynamic_cast<const TCellGraphic*>(p->GraphicObject()) : nullptr;
        if (!g || g->CellType() != ctNode || SubGroupColumnOf(g) < 0) return;
        const std::pair<int, int> entry{p->NodeLevel(), SubGroupColumnOf(g)};
        if (std::find(found.begin(), found.end(), entry) == found.end()) found.push_back(entry);
    };
    for (int r = FixedRows(); r < RowCount(); ++r) look(Objects(0, r));
    for (const auto& item : FGridItems)
        if (item->Items.Count() > 0) look(item->Items.Objects(0));
    std::sort(found.begin(), found.end(), std::greater<>());
    std::vector<int> columns;
    for (const auto& [level, col] : found)
        if (std::find(columns.begin(), columns.end(), col) == columns.end()) columns.push_back(col);
    return columns;
}

// ---- Looks of header and summary rows

void TZozIvorovOdor::SetGroupRowColors(int ARow, TColor Color, TColor ColorTo, TColor TextColor)
{
    for (int c = FixedCols(); c < TotalColCount(); ++c) {
        if (Color != clNone) SetColors(c, ARow, Color);
        if (ColorTo != clNone) SetColorsTo(c, ARow, ColorTo);
        if (TextColor != clNone) SetFontColors(c, ARow, TextColor);
    }
}

void TZozIvorovOdor::ResetGroupRowColors(int ARow, TColor Color, TColor ColorTo)
{
    for (int c = FixedCols(); c < TotalColCount(); ++c) {
        if (Color != clNone && HasCellProperties(c, ARow)) SetColors(c, ARow, clNone);
        if (ColorTo != clNone && HasCellProperties(c, ARow)) SetColorsTo(c, ARow, clNone);
    }
}

void TZozIvorovOdor::AddGroupSummary(int ARow)
{
    InsertRows(ARow, 1);
    AddSummary(RealRowIndex(ARow));
    MarkGroupRow(*this, ARow);
    if (!(FGrouping->MergeSummary() && FGrouping->Summary()))
        SetGroupRowColors(ARow, FGrouping->SummaryColor(), FGrouping->SummaryColorTo(), FGrouping->SummaryTextColor());
}

// ---- Grouping

void TZozIvorovOdor::SetGroupColumn(int Value)
{
    if (Value == -1)
        UnGroup();
    else if (Value > 0)
        Group(Value);
}

void TZozIvorovOdor::Group(int Colindex)
{
    // Column 0 holds the node glyphs: a grid grouped by it could never be ungrouped. Colindex is a real column.
    if (Colindex < FixedCols() || Colindex <= 0 || Colindex >= TotalColCount()) return;
    if (FGroupColumn != -1) UnGroup();
    if (RowCount() - FFixedFooters - FixedRows() <= 0) return;
    TGridUpdateLock update(*this);
    RegroupWithHiddenRows([this, Colindex] {
        const TFlagGuard grouping(FIsGrouping);
        FGroupColumn = Colindex;
        FGroupWidth = AllColWidths(Colindex);
        FGroupHidden = IsHiddenColumn(Colindex);
        FGroupCaptions.clear();
        for (int r = 0; r < FixedRows(); ++r) FGroupCaptions.push_back(Cells(Colindex, r));
        FGroupFooters.clear();
        for (int r = std::max(FixedRows(), RowCount() - FFixedFooters); r < RowCount(); ++r)
            FGroupFooters.push_back(Cells(Colindex, r));
        // A node the user made spans rows that the sort and the groups take apart: its row stays, a plain row of
        // its group.
        for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r)
            if (IsNode(r)) RemoveNode(RealRowIndex(r));
        if (FSortSettings->AutoSortForGrouping()) {
            FSortSettings->SetColumn(Colindex);
            QSort();
        }
        const int textCol = Colindex == 1 ? 2 : 1;
        const bool summary = FGrouping->Summary();
        std::string previous = NoValue;
        int h = -1;
        int r = FixedRows();
        auto closeGroup = [&] {
            // The summary of the group above the open one goes right before its header.
            if (h > FixedRows() && summary) {
                AddGroupSummary(h);
                ++h;
                ++r;
            }
            AddNode(RealRowIndex(h), r - h);
            MarkGroupRow(*this, h);
        };
        while (r <= RowCount() - FFixedFooters - 1) {
            const std::string v = Cells(Colindex, r);
            if (v != previous) {
                if (h != -1) closeGroup();
                InsertRows(r, 1);
                SetCells(textCol, r, v);
                if (!FGrouping->MergeHeader())
                    SetGroupRowColors(r, FGrouping->HeaderColor(), FGrouping->HeaderColorTo(),
                                      FGrouping->HeaderTextColor());
                h = r;
                ++r;
            }
            if (r < RowCount() - 1) previous = Cells(Colindex, r);
            ++r;
        }
        if (h == -1) {
            AddNode(RealRowIndex(FixedRows()), r - 1);
        } else {
            closeGroup();
            if (!FGrouping->MergeHeader())
                SetGroupRowColors(h, FGrouping->HeaderColor(), FGrouping->HeaderColorTo(),
                                  FGrouping->HeaderTextColor());
        }
        if (summary) AddGroupSummary(r);
        HideGroupsAFilterEmptied();
        RemoveCols(Colindex, 1);
        const bool mergeSummary = FGrouping->MergeSummary() && summary;
        if (FGrouping->MergeHeader() || mergeSummary)
            for (int b = FixedRows(); b < RowCount(); ++b) {
                if (!IsGroupRow(*this, b)) continue;
                if (FGrouping->MergeHeader() && IsNode(b)) {
                    MergeCells(1, b, ColCount() - 1, 1);
                    if (FGrouping->HeaderColor() != clNone) SetColors(1, b, FGrouping->HeaderColor());
                    if (FGrouping->HeaderColorTo() != clNone) SetColorsTo(1, b, FGrouping->HeaderColorTo());
                    if (FGrouping->HeaderTextColor() != clNone) SetFontColors(1, b, FGrouping->HeaderTextColor());
                } else if (mergeSummary && IsSummary(b)) {
                    MergeCells(1, b, ColCount() - 1, 1);
                    if (FGrouping->SummaryColor() != clNone) SetColors(1, b, FGrouping->SummaryColor());
                    if (FGrouping->SummaryColorTo() != clNone) SetColorsTo(1, b, FGrouping->SummaryColorTo());
                    if (FGrouping->SummaryTextColor() != clNone) SetFontColors(1, b, FGrouping->SummaryTextColor());
                }
            }
    });
    // Folding the other groups hides their rows: after the hidden rows went back, so that those keep their levels.
    if (FCellNode->ExpandOne()) {
        const TFlagGuard grouping(FIsGrouping);
        for (int b = FixedRows(); b < RowCount(); ++b)
            if (IsNode(b)) {
                ExpandNode(RealRowIndex(b));
                break;
            }
    }
    update.Release();
    // The search bar lays itself out again over the regrouped rows.
    if (FSearchFooter->Visible() && FSearchPanel) {
        FSearchPanel->SetWidth(FSearchPanel->Width() + 1);
        FSearchPanel->SetWidth(FSearchPanel->Width() - 1);
    }
    if (Col() >= ColCount() || Row() >= RowCount()) FocusCell(FixedCols(), FixedRows());
    if (FixedRows() < RowCount()) SetRow(FixedRows());
}

void TZozIvorovOdor::UnGroup()
{
    if (FGroupColumn <= 0) return;
    const bool expandOne = FCellNode->ExpandOne();
    FCellNode->SetExpandOne(false);
    TGridUpdateLock update(*this);
    ExpandAll();
    RegroupWithHiddenRows([this] {
        // The sub-groups go first, so that their columns come back too.
        for (const int c : SubGroupColumns()) SubUnGroup(c);
        const TFlagGuard grouping(FIsGrouping);
        InsertCols(FGroupColumn, 1);
        SetAllColWidths(FGroupColumn, FGroupWidth);
        for (int r = 0; r < std::min<int>(FixedRows(), static_cast<int>(FGroupCaptions.size())); ++r)
            SetCells(FGroupColumn, r, FGroupCaptions[r]);
        // The footer rows are the last rows, counted from the bottom.
        const int footers = std::min<int>(FFixedFooters, static_cast<int>(FGroupFooters.size()));
        for (int k = 1; k <= footers; ++k)
            SetCells(FGroupColumn, RowCount() - k, FGroupFooters[FGroupFooters.size() - k]);
        const int textCol = FGroupColumn == 1 ? 2 : 1;
        std::string carried;
        int r = FixedRows();
        while (r <= RowCount() - FFixedFooters - 1) {
            // Every row Group did not make is a row of the group above it, a node or summary row of the user's too.
            if (!IsGroupRow(*this, r)) {
                SetCells(FGroupColumn, r, carried);
                ++r;
                continue;
            }
            if (IsSummary(r)) {
                if (FGrouping->MergeSummary()) SplitCells(1, r);
                RemoveRows(r, 1);
                continue;
            }
            carried = Cells(textCol, r);
            RemoveNode(RealRowIndex(r));
            if (FGrouping->MergeHeader()) SplitCells(1, r);
            RemoveRows(r, 1);
        }
        if (FGroupHidden) HideColumn(FGroupColumn);
    });
    FGroupColumn = -1;
    update.Release();
    FCellNode->SetExpandOne(expandOne);
    Invalidate();
}

// ---- Group calculations

int TZozIvorovOdor::FilteredRowsInBlock(int ARow)
{
    const int span = GetNodeSpan(ARow);
    if (span < 1 || FFilterLevel <= 0) return 0;
    const int real = RealRowIndex(ARow);
    const auto idxAt = [this](int i) { return FGridItems[i]->Idx; };
    const int end = HiddenRowsBelow(real + span, NumHiddenRows(), idxAt);
    int n = 0;
    // Only the hidden items inside the block are looked at: a paint asks this for every node row shown.
    for (int i = HiddenRowsBelow(real + 1, NumHiddenRows(), idxAt); i < end; ++i)
        if (FGridItems[i]->Level > 0) ++n;
    return n;
}

namespace {

void GroupAndFooterCalc(TZozIvorovOdor& grid, int Colindex, int method, TColumnCalcType footer)
{
    grid.GroupCalc(Colindex, method);
    if (grid.FloatingFooter()->Visible()) grid.FloatingFooter()->SetColumnCalc(Colindex, footer);
}

}  // namespace

void TZozIvorovOdor::GroupSum(int Colindex) { GroupAndFooterCalc(*this, Colindex, 1, acSUM); }
void TZozIvorovOdor::GroupAvg(int Colindex) { GroupAndFooterCalc(*this, Colindex, 2, acAVG); }
void TZozIvorovOdor::GroupMin(int Colindex) { GroupAndFooterCalc(*this, Colindex, 3, acMIN); }
void TZozIvorovOdor::GroupMax(int Colindex) { GroupAndFooterCalc(*this, Colindex, 4, acMAX); }
void TZozIvorovOdor::GroupCount(int Colindex) { GroupAndFooterCalc(*this, Colindex, 5, acCOUNT); }

void TZozIvorovOdor::GroupCalc(int Colindex, int method)
{
    if (method < 1 || method > 8) return;
    int r = FixedRows();
    while (r < RowCount()) {
        const int span = GetNodeSpan(r);
        if (!IsNode(r) || GetNodeState(r) || span < 1) {
            ++r;
            continue;
        }
        // The block in real rows: hidden rows inside it shift every display index past them.
        const int real = RealRowIndex(r);
        const int after = DisplRowIndex(real + span);
        const int target = FGrouping->Summary() ? after : r;
        // The group's data are its rows a filter left, folded sub-groups included; its own header and
        // summary rows, and those of sub-groups, are no data.
        std::vector<TStatisticsCell> cells;
        for (int rr = real + 1; rr < real + span; ++rr) {
            const TGridItem* item = FindItem(rr);
            if (item && item->Level > 0) continue;
            TStatisticsCell cell;
            cell.Text = AllCells(Colindex, rr);
            cell.Value = CellNumber(cell.Text);
            if (!item) {
                const int d = DisplRowIndex(rr);
                cell.Counted = !IsMergedNonBaseCell(Colindex, d) && !IsNode(d) && !IsSummary(d);
            }
            cells.push_back(std::move(cell));
        }
        // A summary row a filter hid takes nothing: its display index is another row's.
        const bool targetShown = !(FGrouping->Summary() && IsHiddenRow(real + span));
        if (targetShown && target < RowCount()) {
            switch (method) {
            case 1: SetFloats(Colindex, target, StatSum(cells)); break;
            case 2: SetFloats(Colindex, target, StatAverage(cells)); break;
            case 3: SetFloats(Colindex, target, StatMin(cells)); break;
            case 4: SetFloats(Colindex, target, StatMax(cells)); break;
            case 5: SetInts(Colindex, target, span - 1 - FilteredRowsInBlock(r)); break;
            case 6: {
                double res = 0;
                if (OnGroupCalc) OnGroupCalc(this, Colindex, r + 1, after - 1, res);
                SetFloats(Colindex, target, res);
                break;
            }
            case 7: SetFloats(Colindex, target, StatDistinct(cells)); break;
            case 8: SetFloats(Colindex, target, StatStdDev(cells)); break;
            }
        }
        r = std::max(after, r + 1);
    }
}

void TZozIvorovOdor::GetDisplText(int ACol, int ARow, std::string& Value)
{
    TBaseGrid::GetDisplText(ACol, ARow, Value);
    if (URLShowInText()) {
        for (const char* prefix : {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"}) {
            std::string linked;
            if (InsertURLAnchor(Value, prefix, linked)) {
                Value = linked;
                break;
            }
        }
    }
    if (ACol != 1 || !FGrouping->ShowGroupCount() || !IsNode(ARow)) return;
    // Rows a filter hid are not in the group as shown; rows of a folded node are.
    const int n = GetNodeSpan(ARow) - GetSubNodeCount(ARow) - 1 - FilteredRowsInBlock(ARow);
    Value += FGrouping->GroupCountFormat().empty() ? " (" + std::to_string(n) + ")"
                                                    : FormatTyped(FGrouping->GroupCountFormat(), {n});
}

// ---- Sub-groups inside the groups

void TZozIvorovOdor::SetSubGroupHeaderLook(int ARow, int Colindex)
{
    if (FGrouping->MergeHeader()) {
        MergeCells(Colindex + 1, ARow, ColCount() - Colindex - 1, 1);
        if (FGrouping->HeaderColor() != clNone) SetColors(Colindex + 1, ARow, FGrouping->HeaderColor());
        if (FGrouping->HeaderColorTo() != clNone) SetColorsTo(Colindex + 1, ARow, FGrouping->HeaderColorTo());
        if (FGrouping->HeaderTextColor() != clNone) SetFontColors(Colindex + 1, ARow, FGrouping->HeaderTextColor());
    } else {
        SetGroupRowColors(ARow, FGrouping->HeaderColor(), FGrouping->HeaderColorTo(), FGrouping->HeaderTextColor());
    }
}

void TZozIvorovOdor::SubGroup(int Colindex)
{
    if (Colindex < FixedCols() || Colindex <= 0 || Colindex + 1 >= TotalColCount()) return;
    // GroupColumn and what UnGroup restores stay those of the main grouping: UnGroup puts that column back.
    TGridUpdateLock update(*this);
    RegroupWithHiddenRows([this, Colindex] { SubGroupShownRows(Colindex); });
    update.Release();
    if (FixedRows() < RowCount()) SetRow(FixedRows());
}

void TZozIvorovOdor::SubGroupShownRows(int Colindex)
{
    auto closeSubGroup = [this, Colindex](int s, int r) {
        AddNode(RealRowIndex(s), r - s);
        if (TCellGraphic* g = GetCellGraphic(0, s)) g->SetCellVar(int64_t(Colindex));
    };
    std::string previous = NoValue;
    int s = -1;
    int r = FixedRows() + 1;
    while (r < RowCount() - FFixedFooters) {
        const std::string v = Cells(Colindex, r);
        if (v != previous || IsNode(r) || IsSummary(r)) {
            if (s != -1 && !IsNode(s) && !IsSummary(s)) closeSubGroup(s, r);
            if (!IsNode(r) && !IsSummary(r)) {
                InsertChildRow(RealRowIndex(r), 0);
                SetCells(Colindex + 1, r, v);
                SetSubGroupHeaderLook(r, Colindex);
                s = r;
                ++r;
            }
        }
        // A node or summary row keeps its texts: a group header shows its value in column 1.
        if (r >= RowCount() || IsNode(r - 1) || IsSummary(r - 1) || IsNode(r) || IsSummary(r)) {
            previous = NoValue;
        } else {
            previous = Cells(Colindex, r);
            SetCells(Colindex, r, "");
        }
        ++r;
    }
    r = std::min(r, RowCount() - FFixedFooters);
    if (s != -1 && !IsNode(s) && !IsSummary(s)) {
        closeSubGroup(s, r);
        SetSubGroupHeaderLook(s, Colindex);
    }
    HideGroupsAFilterEmptied();
}

void TZozIvorovOdor::SubUnGroup(int Colindex)
{
    // Without sub-groups of the column there are no values to give back: its cells hold the user's data.
    const std::vector<int> columns = SubGroupColumns();
    if (std::find(columns.begin(), columns.end(), Colindex) == columns.end()) return;
    TGridUpdateLock update(*this);
    const bool expandOne = FCellNode->ExpandOne();
    FCellNode->SetExpandOne(false);
    ExpandAll();
    RegroupWithHiddenRows([this, Colindex] {
        std::string carried;
        int r = FixedRows();
        while (r <= RowCount() - FFixedFooters - 1) {
            const TCellGraphic* g = IsNode(r) ? GetCellGraphic(0, r) : nullptr;
            if (g && SubGroupColumnOf(g) == Colindex) {
                carried = Cells(Colindex + 1, r);
                RemoveNode(RealRowIndex(r));
                if (FGrouping->MergeHeader()) SplitCells(Colindex + 1, r);
                RemoveChildRow(RealRowIndex(r));
                continue;
            }
            if (!g && !IsSummary(r)) SetCells(Colindex, r, carried);
            ++r;
        }
    });
    FCellNode->SetExpandOne(expandOne);
    update.Release();
    Invalidate();
}
