// Sorting: by one column or by the sort indexes of several, with the sort styles and what a sort keeps in place.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridUpdateLock.h"
#include "grid/data/MergedBlockSplits.h"
#include "grid/data/SortCompare.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/FlagGuard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

int CompareValues(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The columns a sort's row swaps move, First..End - 1: every column, or with SingleColumn the sort column alone
// (none without one).
struct TSwappedCols {
    int First, End;
};
TSwappedCols SwappedCols(const TSortSettings& s, int totalCols)
{
    if (!s.SingleColumn()) return {0, totalCols};
    const int col = s.Column();
    return col >= 0 ? TSwappedCols{col, col + 1} : TSwappedCols{0, 0};
}

// The cells of one column as a sort reads them. Each cell's text is fetched once, and its number, date, kind or
// collation key worked out the first time a comparison needs it, so a sort of n rows does the conversions n
// times instead of once per comparison. The rows stay where they are while the keys live.
class TSortColumn {
public:
    TSortColumn(TZozIvorovOdor& grid, int col, std::vector<int> rows)
        : FGrid(grid), FCol(col), FRows(std::move(rows)), FCells(FRows.size())
    {
        TSortSettings* s = grid.SortSettings();
        FStyle = s->AutoFormat() ? ssAutomatic : (s->IgnoreCase() ? ssAlphaNoCase : ssAlphabetic);
        // Asked once per column and sort: a column's format does not change while its rows are compared.
        grid.GetColumnFormat(col, FStyle, FPrefix, FSuffix);
        FIgnoreBlanks = s->IgnoreBlanks();
        FBlanksFirst = s->BlankPos() == blFirst;
        FIgnoreCase = s->IgnoreCase();
        FContiguous = true;
        for (size_t i = 1; i < FRows.size(); ++i) FContiguous = FContiguous && FRows[i] == FRows[0] + int(i);
        const bool displayed = s->SortOnVirtualCells();
        for (size_t i = 0; i < FRows.size(); ++i)
            FCells[i].Text = displayed ? grid.GetCellEx(col, FRows[i]) : grid.GetGridCell(col, FRows[i]);
    }

    int Compare(int row1, int dir, int row2)
    {
        TCell& a = Cell(row1);
        TCell& b = Cell(row2);
        TSortStyle style = FStyle;
        if (style == ssAutomatic)
            style = AutomaticSortStyle(IsTwoStateCheckKind(Kind(a)), Traits(a), Traits(b), FIgnoreCase);
        if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
            const bool numbers = Traits(a).Number && Traits(b).Number;
            style = numbers ? ssNumeric : (style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase);
        }
        const std::string* wa = &a.Text;
        const std::string* wb = &b.Text;
        int res = 0;
        switch (style) {
        case ssAlphabetic:
        case ssAlphaCase:
        case ssAutomatic: res = CompareOrdinal(a.Text, b.Text); break;
        case ssAlphaNoCase: res = CompareNoCase(a.Text, b.Text); break;
        case ssHTML:
            wa = &Stripped(a);
            wb = &Stripped(b);
            res = CompareOrdinal(*wa, *wb);
            break;
        case ssAnsiAlphaCase:
        case ssAnsiAlphaNoCase: res = CompareCollated(style == ssAnsiAlphaCase, row1, row2); break;
        case ssNumeric:
        case ssFinancial: {
            const TSortNumber& x = Number(a, row1);
            const TSortNumber& y = Number(b, row2);
            wa = &a.Working;
            wb = &b.Working;
            res = !x.Valid && !y.Valid ? 0 : CompareValues(x.Value, y.Value);
            break;
        }
        case ssDate:
        case ssDateTime:
        case ssTime:
        case ssShortDateEU:
        case ssShortDateUS: res = CompareValues(DateValue(a, style), DateValue(b, style)); break;
        case ssCustom:
            if (FGrid.OnCustomCompare) FGrid.OnCustomCompare(&FGrid, a.Text, b.Text, res);
            break;
        case ssRaw:
            if (FGrid.OnRawCompare) FGrid.OnRawCompare(&FGrid, FCol, row1, row2, res);
            break;
        case ssImages: res = ImageKey(a) < ImageKey(b) ? -1 : (ImageKey(a) > ImageKey(b) ? 1 : 0); break;
        case ssCheckBox: res = int(Checked(a, row1)) - int(Checked(b, row2)); break;
        default: break;
        }
        if (FIgnoreBlanks && wa->empty() != wb->empty()) {
            // The blank ends where BlankPos says in the final order, whichever the direction.
            const int first = FBlanksFirst ? -1 : 1;
            res = wa->empty() ? first : -first;
            if (dir == 1) res = -res;
        }
        return res;
    }

private:
    enum : uint16_t { kKind = 1, kNumber = 2, kDate = 8, kStripped = 16, kImage = 32, kCheck = 64, kTraits = 128 };
    struct TCell {
        std::string Text;
        std::string Working;  // the text a numeric comparison read, for the blanks test
        std::string StrippedText;
        uint16_t Known = 0;
        TCellType Type = ctEmpty;
        TAutoTraits AutoTraits;
        bool CheckedState = false;
        TSortNumber Num;
        TSortStyle DateStyle = ssDate;
        double Date = 0;
        int64_t Image = -1;
    };

    int Slot(int row) const
    {
        if (FContiguous) return row - FRows[0];
        return int(std::find(FRows.begin(), FRows.end(), row) - FRows.begin());
    }
    TCell& Cell(int row) { return FCells[Slot(row)]; }

    TCellType Kind(TCell& c)
    {
        if (!(c.Known & kKind)) {
            c.Type = FGrid.GetCellType(FCol, FRows[&c - FCells.data()]);
            c.Known |= kKind;
        }
        return c.Type;
    }
    const TAutoTraits& Traits(TCell& c)
    {
        if (!(c.Known & kTraits)) {
            c.AutoTraits = AutoTraitsOf(c.Text);
            c.Known |= kTraits;
        }
        return c.AutoTraits;
    }
    const std::string& Stripped(TCell& c)
    {
        if (!(c.Known & kStripped)) {
            c.StrippedText = StripMarkupTags(FGrid.GetCellEx(FCol, FRows[&c - FCells.data()]));
            c.Known |= kStripped;
        }
        return c.StrippedText;
    }
    // ssNumeric and ssFinancial read a number alike: the thousands separators are dropped either way.
    const TSortNumber& Number(TCell& c, int row)
    {
        if (!(c.Known & kNumber)) {
            c.Known |= kNumber;
            c.Num = SortNumber(c.Text, FPrefix, FSuffix);
            c.Working = c.Text;
            if (!FSuffix.empty() && c.Working.find(FSuffix) != std::string::npos)
                c.Working.erase(c.Working.find(FSuffix), FSuffix.size());
            if (!FPrefix.empty() && c.Working.find(FPrefix) != std::string::npos)
                c.Working.erase(c.Working.find(FPrefix), FPrefix.size());
            // An empty cell is a valid 0, so that it sorts with the zeros rather than apart.
            if (!c.Num.Valid && FGrid.GetCellEx(FCol, row).empty()) c.Num = {0, true};
        }
        return c.Num;
    }
    double DateValue(TCell& c, TSortStyle style)
    {
        if (!(c.Known & kDate) || c.DateStyle != style) {
            c.Known |= kDate;
            c.DateStyle = style;
            switch (style) {
            case ssTime: c.Date = SortTime(c.Text); break;
            case ssShortDateEU: c.Date = ParseDateDMY(c.Text); break;
            case ssShortDateUS: c.Date = ParseDateMDY(c.Text); break;
            default: c.Date = SortDate(c.Text); break;
            }
        }
        return c.Date;
    }
    int64_t ImageKey(TCell& c)
    {
        if (!(c.Known & kImage)) {
            c.Known |= kImage;
            const TCellGraphic* g = FGrid.GetCellGraphic(FCol, FRows[&c - FCells.data()]);
            if (g && (g->CellType() == ctImageList || g->CellType() == ctDataImage)) c.Image = g->CellIndex();
            else if (g && (g->CellType() == ctBitmap || g->CellType() == ctIcon))
                // Such cells keep an arbitrary but consistent order among themselves.
                c.Image = int64_t(reinterpret_cast<uintptr_t>(g) >> 3) + INT32_MAX;
        }
        return c.Image;
    }
    bool Checked(TCell& c, int row)
    {
        if (!(c.Known & kCheck)) {
            c.Known |= kCheck;
            bool state = false;
            FGrid.GetCheckBoxState(FCol, FGrid.RealRowIndex(row), state);
            c.CheckedState = state;
        }
        return c.CheckedState;
    }
    int CompareCollated(bool caseSensitive, int row1, int row2)
    {
        std::vector<int>& ranks = FRanks[caseSensitive ? 1 : 0];
        if (ranks.empty()) ranks = CollationRanks(caseSensitive);
        const int a = ranks[Slot(row1)], b = ranks[Slot(row2)];
        return (a > b) - (a < b);
    }
    // Each cell's place in the collation order of the column's texts, equal texts sharing one: a collation key
    // is made once per distinct text, and the sort then compares numbers.
    std::vector<int> CollationRanks(bool caseSensitive)
    {
        std::unordered_map<std::string_view, int> distinct;
        distinct.reserve(FCells.size());
        std::vector<int> ofCell(FCells.size());
        std::vector<const std::string*> texts;
        for (size_t i = 0; i < FCells.size(); ++i) {
            const auto [it, added] = distinct.try_emplace(FCells[i].Text, static_cast<int>(texts.size()));
            if (added) texts.push_back(&FCells[i].Text);
            ofCell[i] = it->second;
        }
        TCollationKeys keys(caseSensitive);
        for (const std::string* t : texts) keys.Add(*t);
        std::vector<int> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.Compare(a, b) < 0; });
        std::vector<int> rankOf(texts.size());
        int rank = 0;
        for (size_t k = 0; k < order.size(); ++k) {
            // Texts the collation holds equal (case ignored, say) share their rank.
            if (k > 0 && keys.Compare(order[k - 1], order[k]) != 0) ++rank;
            rankOf[order[k]] = rank;
        }
        for (int& r : ofCell) r = rankOf[r];
        return ofCell;
    }

    TZozIvorovOdor& FGrid;
    int FCol;
    std::vector<int> FRows;
    std::vector<TCell> FCells;
    bool FContiguous = true;
    TSortStyle FStyle = ssAutomatic;
    std::string FPrefix, FSuffix;
    bool FIgnoreBlanks = false, FBlanksFirst = false, FIgnoreCase = false;
    std::vector<int> FRanks[2];
};

// Row comparisons over a set of rows, with the columns' keys made when a comparison first reaches them.
class TRowComparer {
public:
    TRowComparer(TZozIvorovOdor& grid, std::vector<int> rows)
        : FGrid(grid), FRows(std::move(rows)), FColumns(std::max(0, grid.TotalColCount())),
          FIgnored(FColumns.size()), FDir(grid.SortSettings()->Direction() == sdDescending ? 1 : 0),
          FFull(grid.SortSettings()->Full())
    {
        // Settings read once per sort: a comparison runs millions of times.
        for (size_t c = 0; c < FIgnored.size(); ++c) FIgnored[c] = grid.IsIgnoredColumn(static_cast<int>(c));
    }

    int Cells(int col, int row1, int dir, int row2)
    {
        if (col < 0 || col >= int(FColumns.size())) return 0;
        auto& column = FColumns[col];
        if (!column) column = std::make_unique<TSortColumn>(FGrid, col, FRows);
        return column->Compare(row1, dir, row2);
    }

    // Ties go to the following columns, hidden ones included.
    int Rows(int col, int row1, int row2)
    {
        for (;; ++col) {
            const int r = Ignored(col) ? 0 : Cells(col, row1, FDir, row2);
            if (r != 0 || !FFull || col > int(FColumns.size()) - 2) return r;
        }
    }

    int Indexed(int index, int row1, int row2)
    {
        const TSortIndexList* indexes = FGrid.SortIndexes();
        for (; index < indexes->Count(); ++index) {
            const int col = indexes->GetSortColumns(index);
            const bool descending = !indexes->GetSortDirections(index);
            const int r = Ignored(col) ? 0 : Cells(col, row1, descending ? 1 : 0, row2);
            if (r != 0) return descending ? -r : r;
            if (!FFull) return 0;
        }
        return 0;
    }

private:
    bool Ignored(int col) const
    {
        return col >= 0 && col < static_cast<int>(FIgnored.size()) ? FIgnored[col] != 0 : FGrid.IsIgnoredColumn(col);
    }

    TZozIvorovOdor& FGrid;
    std::vector<int> FRows;
    std::vector<std::unique_ptr<TSortColumn>> FColumns;
    std::vector<char> FIgnored;
    int FDir;
    bool FFull;
};

// Whether a sort's row swaps carry the cells of column `col` along: RunSort puts column 0 back when it keeps it.
bool SortMovesCol(const TSwappedCols& cols, int col, bool keepsColumn0)
{
    return col >= cols.First && col < cols.End && !(col == 0 && keepsColumn0);
}

std::vector<int> RowRange(int first, int last)
{
    std::vector<int> rows(std::max(0, last - first + 1));
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

}  // namespace

// ---- Comparisons

int TZozIvorovOdor::CompareCells(int ACol, int Row1, int Dir, int Row2)
{
    return TRowComparer(*this, {Row1, Row2}).Cells(ACol, Row1, Dir, Row2);
}

int TZozIvorovOdor::CompareRows(int ACol, int Row1, int Row2)
{
    return TRowComparer(*this, {Row1, Row2}).Rows(ACol, Row1, Row2);
}

int TZozIvorovOdor::CompareRowsIndexed(int Index, int Row1, int Row2)
{
    return TRowComparer(*this, {Row1, Row2}).Indexed(Index, Row1, Row2);
}

// ---- Moving rows

void TZozIvorovOdor::InitSortXRef()
{
    FSortRowXRef.resize(RowCount());
    std::iota(FSortRowXRef.begin(), FSortRowXRef.end(), 0);
}

void TZozIvorovOdor::SortSwapRows(int ARow1, int ARow2)
{
    if (ARow1 == ARow2) return;
    // A swap on its own moves the cells here; a sort reports its whole order once it is done.
    if (!FReorderingRows)
        CellsMoved([this, ARow1, ARow2, cols = SwappedCols(*FSortSettings, TotalColCount())](TPoint c) {
            return SortMovesCol(cols, c.X, FSortKeepsColumn0) ? TPoint{c.X, SwappedLine(c.Y, ARow1, ARow2)} : c;
        });
    const int xrefs = static_cast<int>(FSortRowXRef.size());
    if (ARow1 >= 0 && ARow2 >= 0 && ARow1 < xrefs && ARow2 < xrefs)
        std::swap(FSortRowXRef[ARow1], FSortRowXRef[ARow2]);
    const bool single = FSortSettings->SingleColumn();
    // A sort has split what its new order separates; a swap on its own splits the blocks over its rows.
    if (!FReorderingRows) {
        const TSwappedCols cols = SwappedCols(*FSortSettings, TotalColCount());
        SplitBlocksOverRows(*this, ARow1, ARow2, cols.End, cols.First);
    }
    if (single) {
        const int col = FSortSettings->Column();
        const std::string text = GetCellEx(col, ARow1);
        SetCellEx(col, ARow1, GetCellEx(col, ARow2));
        SetCellEx(col, ARow2, text);
        TObject* object = Objects(col, ARow1);
        SetGridObject(col, ARow1, Objects(col, ARow2));
        SetGridObject(col, ARow2, object);
        return;
    }
    ExchangeStoreRows(ARow1, ARow2);
    if (RowHeights(ARow1) != RowHeights(ARow2)) {
        const int h = RowHeights(ARow1);
        SetRowHeights(ARow1, RowHeights(ARow2));
        SetRowHeights(ARow2, h);
    }
    // The lists grow on demand: a flag set on one row moves to a row past the list's end too.
    auto swapFlags = [](auto& flags, int a, int b) {
        if (a < 0 || b < 0 || std::min(a, b) >= static_cast<int>(flags.size())) return;
        if (std::max(a, b) >= static_cast<int>(flags.size())) flags.resize(std::max(a, b) + 1, 0);
        std::swap(flags[a], flags[b]);
    };
    if (FMouseActions->DisjunctRowSelect() && FNavigation->MoveRowOnSort()) {
        // A persistent selection is by real row: the marks go where the rows' data go.
        const int flag1 = RowFlagIndex(ARow1), flag2 = RowFlagIndex(ARow2);
        swapFlags(FRowSelect, flag1, flag2);
        for (int& r : FSelectedRows)
            r = r == flag1 ? flag2 : r == flag2 ? flag1 : r;
    }
    swapFlags(FModifiedRows, ARow1, ARow2);
    swapFlags(FEnabledRows, ARow1, ARow2);
    swapFlags(FRegroupHidden, ARow1, ARow2);
    if (FSortRow == ARow1) FSortRow = ARow2;
    else if (FSortRow == ARow2) FSortRow = ARow1;
}

void TZozIvorovOdor::SortRowRange(int Left, int Right, const std::function<bool(int, int)>& before)
{
    if (Right <= Left) return;
    std::vector<int> order = RowRange(Left, Right);
    // Stable: rows that compare equal keep their order, and a comparison that is not a strict order (an
    // automatic column decides by the first cell of each pair) can only give an odd order, never a fault.
    std::stable_sort(order.begin(), order.end(), before);
    // The swaps below pass through orders that tear any block apart: what the final order separates is split
    // now, and a block whose rows stay together moves whole.
    const TSwappedCols cols = SwappedCols(*FSortSettings, TotalColCount());
    SplitBlocksSeparatedByOrder(*this, Left, order, cols.End, cols.First);
    const TFlagGuard reordering(FReorderingRows);
    // Position Left + i takes the row that was at order[i]: each cycle of the permutation is walked with swaps.
    const int n = Right - Left + 1;
    std::vector<char> done(n, 0);
    for (int i = 0; i < n; ++i) {
        if (done[i]) continue;
        int j = i;
        for (;;) {
            done[j] = 1;
            const int k = order[j] - Left;
            if (k == i) break;
            SortSwapRows(Left + j, Left + k);
            j = k;
        }
    }
    std::vector<int> to(n);
    for (int i = 0; i < n; ++i) to[order[i] - Left] = Left + i;
    CellsMoved([&](TPoint c) {
        const bool moved = c.Y >= Left && c.Y <= Right && SortMovesCol(cols, c.X, FSortKeepsColumn0);
        return moved ? TPoint{c.X, to[c.Y - Left]} : c;
    });
}

void TZozIvorovOdor::RunSort(bool Indexed, bool KeepFooters, const std::function<void()>& Body)
{
    if (static_cast<int>(FSortRowXRef.size()) != RowCount()) InitSortXRef();
    // Column 0 keeps its order while the rows move under it.
    const bool keepColumn0 = FSortSettings->NormalCellsOnly() && FixedCols() > 0;
    const TValueGuard<bool> keeping(FSortKeepsColumn0, keepColumn0);
    std::vector<std::pair<std::string, TObject*>> column0;
    if (keepColumn0)
        for (int r = 0; r < RowCount(); ++r) column0.emplace_back(Cells(0, r), Objects(0, r));
    const int topRow = TopRow();
    const int oldRow = Row();
    HideInplaceEdit();
    TGridUpdateLock update(*this);
    FSortRow = Row();
    (void)KeepFooters;
    // Column 0, the current row and the scroll are put back also when the sort throws; that work may throw
    // itself, so it runs here rather than in a destructor.
    std::exception_ptr failed;
    try {
        Body();
    } catch (...) {
        failed = std::current_exception();
    }
    for (int r = 0; r < static_cast<int>(column0.size()) && r < RowCount(); ++r) {
        SetCells(0, r, column0[r].first);
        SetObjects(0, r, column0[r].second);
    }
    const bool follow = FNavigation->MoveRowOnSort();
    if (Indexed || !FMouseActions->DisjunctRowSelect()) {
        const int row = follow ? FSortRow : oldRow;
        if (row >= FixedRows() && row < RowCount()) SetRow(row);
    }
    if (FNavigation->KeepScrollOnSort() && topRow < RowCount()) SetTopRow(topRow);
    FSortRow = -1;
    update.Release();
    if (failed) std::rethrow_exception(failed);
}

// ---- Sorts

void TZozIvorovOdor::Sort(int Column, TSortDirection Direction)
{
    FSortSettings->SetColumn(Column);
    FSortSettings->SetDirection(Direction);
    QSort();
}

void TZozIvorovOdor::SortByColumn(int Col)
{
    if (RowCount() <= 1) return;
    FSortSettings->SetColumn(Col);
    QSort();
}

void TZozIvorovOdor::QSort()
{
    const int col = FSortSettings->Column();
    if (col < 0) return;
    FSortIndexes->Clear();
    const int before = Row();
    RunSort(false, true, [this, col] {
        if (SortsInGroups())
            SortInGroups([this, col](int l, int r) { QuickSort(col, l, r); });
        else
            QuickSort(col, FixedRows(), RowCount() - 1 - FFixedFooters);
    });
    if (OnRowUpdate && !FNavigation->MoveRowOnSort()) OnRowUpdate(this, before, Row());
    CalcFooter(-1);
}

void TZozIvorovOdor::QSortIndexed()
{
    if (FSortIndexes->Count() == 0) throw EVexGridError("No indexes specified for indexed sort");
    RunSort(true, true, [this] {
        if (SortsInGroups())
            SortInGroups([this](int l, int r) { QuickSortIndexed(l, r); });
        else
            QuickSortIndexed(FixedRows(), RowCount() - 1 - FFixedFooters);
    });
    CalcFooter(-1);
}

void TZozIvorovOdor::QuickSort(int Col, int Left, int Right)
{
    Left = std::max(Left, 0);
    Right = std::min(Right, RowCount() - 1);
    if (Right <= Left) return;
    FSortDir = FSortSettings->Direction() == sdDescending ? -1 : 1;
    TRowComparer compare(*this, RowRange(Left, Right));
    const int dir = FSortDir;
    SortRowRange(Left, Right, [&compare, Col, dir](int a, int b) { return compare.Rows(Col, a, b) == -dir; });
}

void TZozIvorovOdor::QuickSortIndexed(int Left, int Right)
{
    Left = std::max(Left, 0);
    Right = std::min(Right, RowCount() - 1);
    if (Right <= Left) return;
    TRowComparer compare(*this, RowRange(Left, Right));
    SortRowRange(Left, Right, [&compare](int a, int b) { return compare.Indexed(0, a, b) < 0; });
}

bool TZozIvorovOdor::SortLine(int Col, int ARow1, int ARow2)
{
    const int dir = FSortSettings->Direction() == sdDescending ? 1 : 0;
    for (; Col < TotalColCount(); ++Col) {
        const int r = CompareCells(Col, ARow1, dir, ARow2);
        if (r == 0) continue;
        if (r != FSortDir) return false;
        SortSwapRows(ARow1, ARow2);
        return true;
    }
    return false;
}

void TZozIvorovOdor::QUnSort()
{
    const int rows = std::min(RowCount(), static_cast<int>(FSortRowXRef.size()));
    if (rows < 2) return;
    const std::vector<int> xref = FSortRowXRef;
    RunSort(false, true, [this, rows, &xref] {
        SortRowRange(0, rows - 1, [&xref](int a, int b) { return xref[a] < xref[b]; });
    });
    CalcFooter(-1);
}

// ---- Sorts inside nodes

bool TZozIvorovOdor::SortsInGroups() const
{
    // A grouped grid sorts its rows inside their groups: a sort across them would carry rows into other groups
    // and summary rows among the data. Group itself sorts the flat rows before it makes the groups.
    return FGroupColumn > 0 && !FIsGrouping && FNumNodes > 0;
}

void TZozIvorovOdor::QSortGroup()
{
    // Without a sort column there is nothing to compare by, as with QSort.
    const int col = FSortSettings->Column();
    if (col < 0) return;
    RunSort(true, false, [this, col] { SortInGroups([this, col](int l, int r) { QuickSort(col, l, r); }); });
}

void TZozIvorovOdor::QSortGroupIndexed()
{
    if (FSortIndexes->Count() == 0) throw EVexGridError("No indexes specified for indexed sort");
    RunSort(true, false, [this] { SortInGroups([this](int l, int r) { QuickSortIndexed(l, r); }); });
}

void TZozIvorovOdor::SortInGroups(const std::function<void(int, int)>& SortRange)
{
    const int last = RowCount() - 1 - FFixedFooters;
    int deepest = -1;
    for (int r = FixedRows(); r <= last; ++r) deepest = std::max(deepest, GetNodeLevel(r));
    if (deepest < 0) return;
    for (int r = FixedRows(); r <= last; ++r) {
        if (GetNodeLevel(r) != deepest || GetNodeState(r)) continue;
        // The span counts the rows hidden inside the block too (a filter's): the block ends before the display
        // row that follows it.
        const int end = std::min(DisplRowIndex(RealRowIndex(r) + GetNodeSpan(r)) - 1, last);
        // A node with one child has nothing to order.
        if (end - r >= 2) SortRange(r + 1, end);
    }
}
