// Filtering: the conditions, the rows they hide and show again, and the filter drop-downs' lists.
// Tests: tests/grid/data/ZozIvorovOdor_FilterTest.cpp, tests/grid/view/ZozIvorovOdor_FilterListTest.cpp.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextConversions.h"
#include "grid/data/FilterDropLists.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Forms.h"

#include <cmath>

namespace {

// Whether `longer` is `shorter` and exactly one more character (of any UTF-8 length) at its end.
bool OneCharacterMore(const std::string& longer, const std::string& shorter)
{
    if (longer.size() <= shorter.size() || longer.compare(0, shorter.size(), shorter) != 0) return false;
    size_t chars = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each appended
    // character counts once whatever its length. For example, "caf" plus the two bytes of "é"
    // counts 1, and "ca" plus "fé" counts 2.
    for (size_t i = shorter.size(); i < longer.size(); ++i)
        if ((static_cast<unsigned char>(longer[i]) & 0xC0) != 0x80) ++chars;
    return chars == 1;
}

}  // namespace

// ---- Matching

bool TZozIvorovOdor::MatchFilterRow(int ARow)
{
    // Starting from true means a list with no conditions matches every row, and an AND as the
    // first item tests only its own match.
    bool result = true;
    for (int i = 0; i < FFilter->Count(); ++i) {
        const TFilterData* item = FFilter->Items(i);
        const int col = item->Column();
        bool match = false;
        try {
            std::string value;
            // The item's data kind chooses which text of the cell is compared: the text as shown,
            // as stored, with HTML stripped, as calculated, or the whole row.
            switch (item->Data()) {
            case fcVirtual: value = GetCellEx(col, ARow); break;
            case fcNormal: value = GetGridCell(col, ARow); break;
            case fcStripHTML: value = StrippedCells(col, ARow); break;
            case fcCalculated: GetCalculatedCell(col, ARow, value); break;
            case fcRow:
                // Every displayed column's text, each followed by a newline, is joined so that a
                // row condition can be found in any cell.
                for (int c = 0; c < ColCount(); ++c) value += GetCellEx(RealColIndex(c), ARow) + "\n";
                break;
            }
            value = Trim(value);
            if (value.find("|\\") != std::string::npos) value = DecodeWideText(value);
            if (item->Data() == fcRow) {
                // A whole-row condition is a case-insensitive substring test; prefix, suffix and
                // expression matching apply only to single-column items.
                match = UpperCase(value).find(UpperCase(item->Condition())) != std::string::npos;
            } else {
                if (!item->Prefix().empty() && value.compare(0, item->Prefix().size(), item->Prefix()) == 0)
                    value.erase(0, item->Prefix().size());
                if (!item->Suffix().empty()) {
                    const size_t at = value.find(item->Suffix());
                    if (at != std::string::npos && at + item->Suffix().size() == value.size()) value.erase(at);
                }
                // An empty condition matches anything. fmLiteral compares byte for byte, ignoring
                // the case flag; other methods go through the expression matcher with the item's
                // case flag.
                if (item->Condition().empty())
                    match = true;
                else if (item->Method() == fmLiteral)
                    match = item->Condition() == value;
                else
                    match = MatchFilterExpression(item->Condition(), value, item->CaseSensitive());
            }
        } catch (const Exception&) {
            // An exception while reading the cell or matching counts as no match for this item
            // instead of leaving the method.
            match = false;
        }
        // Items combine left to right with no precedence. For example, true, then false with AND,
        // then true with OR gives true&&false=false, then false||true=true.
        switch (item->Operation()) {
        case foSHORT:
            result = match;
            break;
        case foNONE: result = match; break;
        case foAND: result = result && match; break;
        case foXOR: result = result != match; break;
        case foOR: result = result || match; break;
        }
        // After a foSHORT miss, later items are not evaluated at all.
        if (item->Operation() == foSHORT && !match) break;
    }
    // The handler runs after all conditions, once per tested row, with the combined result.
    if (OnCustomFilter) OnCustomFilter(this, ARow, result);
    return result;
}

void TZozIvorovOdor::FilterRow(int ARow)
{
    // ARow is a display index; HideRow takes a real index, so it is converted. Rows out of range
    // are ignored.
    if (ARow >= 0 && ARow < RowCount() && !MatchFilterRow(ARow)) HideRow(RealRowIndex(ARow));
}

// ---- Levels

void TZozIvorovOdor::ApplyFilter()
{
    // Saved so that switching the filter off or removing a level can restore the fixed row count.
    FFilterFixedRows = FixedRows();
    const int first = FixedRows();
    // Fixed footers are left out. For example, RowCount 20, FixedRows 1 and one footer test rows
    // 1..18, so total is 18.
    const int last = RowCount() - FFixedFooters - 1;
    const int total = last - first + 1;
    TIntList failing;
    int n = 0;
    int16_t progress = 0;
    for (int r = first; r <= last; ++r) {
        // Node and summary rows carry their mark in column 0's properties; plain rows have none to look at.
        const bool structural = FFilterNormalCellsOnly && HasCellProperties(0, r) && (IsNode(r) || IsSummary(r));
        // Failing rows are only collected here and hidden after the loop, so the display indices
        // the loop walks stay the same while it tests.
        if (!structural && !MatchFilterRow(r)) failing.Add(r);
        ++n;
        if (OnFilterProgress && total > 0) {
            // Progress is the rounded percentage of rows tested, and the event fires only when it
            // changes. With 200 rows, that is about every second row.
            const auto p = static_cast<int16_t>(std::nearbyint(n * 100.0 / total));
            if (p != progress) OnFilterProgress(this, progress = p);
        }
    }
    HideRowList(failing);
    // Kept with the level, so that rows a node brings back later are tested as this level tested its rows.
    auto conditions = std::make_unique<TFilter>(this);
    conditions->Assign(FFilter.get());
    // FLevelFilters must already hold a slot for the current level, since its last entry is
    // replaced.
    FLevelFilters.back() = std::move(conditions);
    // A final report is always sent, even when total is 0 and no report fired inside the loop.
    if (OnFilterProgress) OnFilterProgress(this, progress);
}

void TZozIvorovOdor::FilterShownRows(const std::vector<int>& RealRows)
{
    if (FFilterLevel <= 0 || RealRows.empty()) return;
    // Each failing row goes to the oldest level it fails, so that it comes back exactly when that level goes.
    std::vector<std::vector<int>> failing(FFilterLevel + 1);
    for (const int real : RealRows) {
        // Rows not on display or still hidden by something else are not tested.
        const int d = DisplRowIndex(real);
        if (d < 0 || d >= RowCount() || IsHiddenRow(real)) continue;
        if (FFilterNormalCellsOnly && HasCellProperties(0, d) && (IsNode(d) || IsSummary(d))) continue;
        // Levels are tried oldest first. A row that passes level 1 and fails level 2 goes into
        // failing[2].
        for (int level = 1; level <= FFilterLevel && level <= static_cast<int>(FLevelFilters.size()); ++level) {
            std::unique_ptr<TFilter>& conditions = FLevelFilters[level - 1];
            if (!conditions) continue;
            bool match = true;
            {
                // The level's stored conditions are put in FFilter for MatchFilterRow. The guard
                // swaps them back even if matching throws, so FFilter is never left holding
                // another level's list.
                FFilter.swap(conditions);
                const TScopeExit back([&] { FFilter.swap(conditions); });
                match = MatchFilterRow(d);
            }
            if (!match) {
                failing[level].push_back(real);
                break;
            }
        }
    }
    // Hidden level by level, so each group of rows is tied to the level that rejected it.
    for (int level = 1; level <= FFilterLevel; ++level) HideRealRows(failing[level], level);
}

void TZozIvorovOdor::SetFilterActive(bool value)
{
    // Nothing changes when the value is the same, but the footer is still recalculated below.
    if (value != FFilterActive) {
        FFilterActive = value;
        if (value) {
            // A focus outside the grid is moved into the first data cell before rows are hidden.
            if (Row() >= RowCount() || Col() >= ColCount()) FocusCell(FixedCols(), FixedRows());
            TGridUpdateLock update(*this);
            ApplyFilter();
            update.Release();
            FSelHidden = false;
        } else {
            // Switching off shows the rows the filter levels hid and restores the fixed row count
            // saved by ApplyFilter.
            UnHideRowList();
            SetFixedRows(FFilterFixedRows);
            if (FSelHidden) UnHideSelection();
        }
        if (FixedRows() < RowCount()) SetTopRow(FixedRows());
    }
    CalcFooter(-1);
}

bool TZozIvorovOdor::RemoveLastFilter()
{
    // Returns false when no level exists, and leaves the grid untouched.
    if (FFilterLevel <= 0) return false;
    UnHideRowList();
    SetFixedRows(FFilterFixedRows);
    if (FSelHidden) UnHideSelection();
    CalcFooter(-1);
    return true;
}

void TZozIvorovOdor::RemoveAllFilters()
{
    // With no level, only the condition list is emptied; otherwise levels are removed newest first
    // until none remain.
    if (FFilterLevel == 0) {
        FFilter->Clear();
        return;
    }
    while (FFilterLevel > 0) RemoveLastFilter();
}

void TZozIvorovOdor::NarrowDown(const std::string& ACondition, int AColumn)
{
    SetFixedRowAlways(true);
    auto narrow = [this, &ACondition, AColumn] {
        FFilter->Clear();
        TFilterData* item = FFilter->Add();
        if (AColumn == -1) {
            item->SetData(fcRow);
            item->SetCondition(ACondition);
        } else {
            // The asterisks let the column match text containing ACondition anywhere. For example,
            // new york becomes "*new york*" with the quotes added.
            std::string condition = "*" + ACondition + "*";
            if (condition.find(' ') != std::string::npos) condition = "\"" + condition + "\"";
            item->SetData(fcNormal);
            item->SetCondition(condition);
        }
        item->SetCaseSensitive(false);
        item->SetColumn(AColumn);
        ApplyFilter();
    };
    // One more character narrows the rows already shown by a new level; one character less drops
    // the last level; anything else starts over. For example, with FLastFilter "ab": "abc"
    // narrows, "a" removes a level, "xy" rebuilds.
    if (OneCharacterMore(ACondition, FLastFilter))
        narrow();
    else if (!ACondition.empty() && OneCharacterMore(FLastFilter, ACondition))
        RemoveLastFilter();
    else {
        // Only the filter levels go: rows of contracted nodes and rows hidden by hand stay hidden.
        RemoveAllFilters();
        // An empty condition after the reset leaves the grid unfiltered.
        if (!ACondition.empty()) narrow();
    }
    FLastFilter = ACondition;
}

// ---- The filter drop-down under a header cell

namespace {

// The list loses the focus to a press on its own column's filter button: the release of that press closes it, so the
// column stays noted until then.
bool PressOnOpenFilterButton(TZozIvorovOdor* grid)
{
    // A negative column means no filter list is open.
    if (grid->FilterColumn() < 0) return false;
    const TPoint p = grid->ScreenToClient(Mouse_CursorPos());
    int col = -1, row = -1;
    grid->MouseToCell(p.X, p.Y, col, row);
    if (col < 0 || row != grid->FilterDropDownRow() || grid->RealColIndex(col) != grid->FilterColumn()) return false;
    // Only a press in the rightmost 16 px of the cell, the filter button, counts.
    return p.X > grid->CellRect(col, row).Right - 16;
}

}  // namespace

TDropList* TZozIvorovOdor::DropList()
{
    // Created on first use and parented to the grid; later calls return the same list.
    if (!FDropList) {
        FDropList = new TDropList(this);
        FDropList->SetParent(this);
        FDropList->OnSelect = [this](TObject* Sender, int ItemIndex) { FilterSelect(Sender, ItemIndex); };
        FDropList->OnCancel = [this](TObject*) {
            if (!PressOnOpenFilterButton(this)) FFilterCol = -1;
        };
    }
    return FDropList;
}

TDropCheckList* TZozIvorovOdor::DropCheckList()
{
    if (!FDropCheckList) {
        FDropCheckList = new TDropCheckList(this);
        FDropCheckList->SetParent(this);
        FDropCheckList->OnSelect = [this](TObject* Sender, int ItemIndex) { FilterCheck(Sender, ItemIndex); };
        FDropCheckList->OnCancel = [this](TObject*) {
            if (!PressOnOpenFilterButton(this)) FFilterCol = -1;
        };
    }
    return FDropCheckList;
}

bool TZozIvorovOdor::ShowFilterDropDown(int ACol)
{
    HideFilterDropDown();
    // The previous list is already closed, so returning false here leaves no list open.
    if (ACol < 0 || ACol >= TotalColCount() || !GetColumnFilter(ACol)) return false;
    FFilterCol = ACol;
    TCustomListBox* list = FFilterDropDownCheck ? static_cast<TCustomListBox*>(DropCheckList()) : DropList();
    list->SetColor(FFilterDropDown->Color());
    list->Font()->Assign(FFilterDropDown->Font());
    list->Items()->Clear();
    int widest = 0;
    for (int i = 0; i < FFilterList.Count(); ++i) {
        std::string name, condition;
        SplitFilterEntry(FFilterList[i], name, condition);
        list->Items()->Add(name);
        widest = std::max(widest, Canvas()->TextWidth(name) + 8);
        if (FFilterDropDownCheck) {
            // The entry is checked when a condition on this column equals its name, quoted when
            // the name holds a space (New York becomes "New York").
            const std::string quoted = name.find(' ') != std::string::npos ? "\"" + name + "\"" : name;
            for (int k = 0; k < FFilter->Count(); ++k)
                if (FFilter->Items(k)->Column() == ACol && FFilter->Items(k)->Condition() == quoted)
                    DropCheckList()->SetChecked(i, true);
        }
    }
    // A single-select list starts on its first entry.
    if (!FFilterDropDownCheck && list->Count() > 0) list->SetItemIndex(0);
    // 2 px: the system's edge on each side of a sunken list.
    int width = FFilterDropDown->Width(), height = FFilterDropDown->Height();
    if (FFilterDropDown->AutoSize()) {
        // For example, 5 items of 16 px give 5*16+4 = 84 px.
        height = list->Count() * list->ItemHeight() + 2 * 2;
        width = widest + 2 * 2;
    }
    const int displ = DisplColIndex(ACol);
    // The drop-down row is clamped to an existing row before its cell is measured.
    const TRect cell = CellRect(displ, std::clamp(FFilterDropDownRow, 0, std::max(0, RowCount() - 1)));
    // 16 px: the filter button in the cell's right end.
    int left = cell.Right - 16;
    const int top = cell.Top + 16;
    if (FFilterDropDown->ColumnWidth()) {
        left = cell.Left;
        width = cell.Right - cell.Left;
    }
    // A list that would pass the client's right edge is moved so its right edge meets the column's
    // right edge, but never left of 0.
    if (left + width > ClientWidth()) left = std::max(0, CellRect(displ, 0).Right - width);
    list->SetBounds(left, top, width, height);
    list->SetVisible(true);
    if (list->CanFocus()) list->SetFocus();
    return true;
}

void TZozIvorovOdor::HideFilterDropDown()
{
    if (FDropList) FDropList->SetVisible(false);
    if (FDropCheckList) FDropCheckList->SetVisible(false);
    FFilterCol = -1;
}

void TZozIvorovOdor::FilterSelect(TObject* Sender, int ItemIndex)
{
    if (CanFocus()) SetFocus();
    const int col = FFilterCol;
    const int items = FDropList ? FDropList->Count() : 0;
    // ItemIndex must exist in the list shown and, below, in FFilterList.
    if (col >= 0 && col < TotalColCount() && ItemIndex >= 0 && ItemIndex < items) {
        GetColumnFilter(col);
        if (ItemIndex < FFilterList.Count()) {
            std::string name, condition;
            SplitFilterEntry(FFilterList[ItemIndex], name, condition);
            // With auto update, the filter is switched off before the condition changes and on
            // again after, so ApplyFilter runs with the new conditions.
            if (FAutoFilterUpdate) SetFilterActive(false);
            // Choosing the clear entry removes the column's filter.
            if (condition == FFilterDropDownClear) condition.clear();
            if (OnFilterSelect) OnFilterSelect(this, col, ItemIndex, name, condition);
            if (!condition.empty())
                FFilter->GetColFilter(col)->SetCondition(condition);
            else
                FFilter->RemoveColumnFilter(col);
            if (FAutoFilterUpdate) {
                SetFixedRowAlways(true);
                SetFilterActive(true);
                // The row moves to the first data row only when data rows exist.
                if (RowCount() != FixedRows() && RowCount() != 1) SetRow(FixedRows());
                FilterDone();
            }
        }
    }
    // The column note is cleared whether or not anything was applied.
    FFilterCol = -1;
}

void TZozIvorovOdor::FilterCheck(TObject* Sender, int ItemIndex)
{
    const int col = FFilterCol;
    if (col < 0 || col >= TotalColCount() || !FDropCheckList) return;
    GetColumnFilter(col);
    if (FAutoFilterUpdate) SetFilterActive(false);
    // All conditions go, not only this column's. The checked entries become an OR chain: the first
    // is foNONE, the rest foOR; checks on 1 and 3 give NONE then OR.
    FFilter->Clear();
    bool first = true;
    for (int i = 0; i < FDropCheckList->Count() && i < FFilterList.Count(); ++i) {
        if (!FDropCheckList->Checked(i)) continue;
        std::string name, condition;
        SplitFilterEntry(FFilterList[i], name, condition);
        if (condition == FFilterDropDownClear) condition.clear();
        if (OnFilterCheck) OnFilterCheck(this, col, i, name, condition, FDropCheckList);
        TFilterData* item = FFilter->Add();
        item->SetCondition(condition);
        item->SetColumn(col);
        item->SetOperation(first ? foNONE : foOR);
        first = false;
    }
    SetFilterActive(true);
    // Repaints the list so its check marks show the new state.
    FDropCheckList->Invalidate();
}

void TZozIvorovOdor::SetFilterDropDownRow(int value)
{
    // Values at or past FixedRows are ignored, so the drop-down always sits on a fixed row.
    if (value >= FixedRows()) return;
    FFilterDropDownRow = value;
    RepaintGrid();
}

void TZozIvorovOdor::FilterDone()
{
    if (OnFilterDone) OnFilterDone(this);
}
