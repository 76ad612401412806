// Find and replace over the grid's cells, and the type-ahead lookup of the keyboard.
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextConversions.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/RtfText.h"
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>

namespace {

// The two-quote search text: it matches empty cells only.
const std::string EmptyCellSearch = "\"\"";

// The cells a search walks and the order it walks them in. The outer line is the row in the left-to-right
// order, the column otherwise; the inner index runs along it.
struct TFindWalk {
    int ColFirst, ColLast, RowFirst, RowLast;
    bool LeftRight, Backward;

    int InnerFirst() const { return LeftRight ? ColFirst : RowFirst; }
    int InnerLast() const { return LeftRight ? ColLast : RowLast; }
    int OuterFirst() const { return LeftRight ? RowFirst : ColFirst; }
    int OuterLast() const { return LeftRight ? RowLast : ColLast; }
    // Where a walk begins: inner and outer index of the first cell examined.
    int InnerStart() const { return Backward ? InnerLast() : InnerFirst(); }
    int OuterStart() const { return Backward ? OuterLast() : OuterFirst(); }
};

// Every occurrence of `from` in `text` replaced by `to`; without matchCase letters compare upper-cased.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to, bool matchCase)
{
    if (from.empty()) return text;
    const std::string hay = matchCase ? text : AnsiUpperCase(text);
    const std::string needle = matchCase ? from : AnsiUpperCase(from);
    // Upper-casing may change a character's length; then only an exact-case replacement is safe.
    if (!matchCase && (hay.size() != text.size() || needle.size() != from.size()))
        return ReplaceAll(text, from, to, true);
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = hay.find(needle, pos)) != std::string::npos; pos = hit + needle.size())
        out.append(text, pos, hit - pos).append(to);
    return out.append(text, pos, std::string::npos);
}

// The same in the text between mark-up tags; the tags stay as they are.
std::string ReplaceOutsideTags(const std::string& text, const std::string& from, const std::string& to, bool matchCase)
{
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find('<', pos);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('>', open);
        const size_t runEnd = close == std::string::npos ? text.size() : open;
        out += ReplaceAll(text.substr(pos, runEnd - pos), from, to, matchCase);
        if (close == std::string::npos) break;
        out.append(text, open, close - open + 1);
        pos = close + 1;
    }
    return out;
}

// The same in the characters of a rich-text document, written back as RTF of the same runs.
std::string ReplaceInRichText(const std::string& rtf, const std::string& from, const std::string& to, bool matchCase)
{
    std::vector<TRichRun> runs = RtfRuns(rtf);
    bool changed = false;
    for (TRichRun& run : runs) {
        std::string replaced = ReplaceAll(run.Text, from, to, matchCase);
        if (replaced != run.Text) {
            run.Text = std::move(replaced);
            changed = true;
        }
    }
    return changed ? RtfFromRuns(runs) : rtf;
}

}  // namespace

// ---- Public searches

TPoint TZozIvorovOdor::Find(TPoint StartCell, const std::string& s, TFindParams FindParams)
{
    TPoint result;
    DoFind(StartCell, s, result, FindParams, false, "");
    if (FindParams.Contains(fnAutoGoto)) {
        // The found row must not end up under the floating footer.
        const int f = FFloatingFooter->Visible() ? 2 : 0;
        if (Row() > TopRow() + VisibleRowCount() - f - 2 && VisibleRowCount() + FixedRows() + f < RowCount())
            SetTopRow(std::min(TopRow() + f + 1, RowCount() - 1));
    }
    return result;
}

TPoint TZozIvorovOdor::FindWide(TPoint StartCell, const std::string& s, TFindParams FindParams)
{
    TPoint result;
    DoFind(StartCell, "", result, FindParams, true, s);
    return result;
}

TPoint TZozIvorovOdor::FindFirst(const std::string& s, TFindParams FindParams)
{
    SearchCell = Find(TPoint{-1, -1}, s, FindParams);
    return SearchCell;
}

TPoint TZozIvorovOdor::FindNext()
{
    SearchCell = Find(SearchCell, SearchCache, FFindParams);
    return SearchCell;
}

int TZozIvorovOdor::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams)
{
    const bool matchCase = FindParams.Contains(fnMatchCase);
    const bool allRows = FindParams.Contains(fnIncludeHiddenRows);
    int count = 0;
    TPoint cell = Find(TPoint{-1, -1}, OrigStr, FindParams);
    while (cell.X >= 0) {
        const int realCol = FindParams.Contains(fnIncludeHiddenColumns) ? cell.X : RealColIndex(cell.X);
        const std::string before = allRows ? AllCells(realCol, cell.Y) : GetCellEx(realCol, cell.Y);
        std::string after;
        switch (DetectTextKind(before, EnableHTML())) {
        case tkRichText: after = ReplaceInRichText(before, OrigStr, NewStr, matchCase); break;
        case tkMarkup: after = ReplaceOutsideTags(before, OrigStr, NewStr, matchCase); break;
        default: after = ReplaceAll(before, OrigStr, NewStr, matchCase); break;
        }
        if (after != before) {
            if (allRows)
                SetAllCells(realCol, cell.Y, after);
            else
                SetCellEx(realCol, cell.Y, after);
            ++count;
            const int displayRow = allRows ? DisplRowIndex(cell.Y) : cell.Y;
            if (FShowModified->Enabled() && !(allRows && IsHiddenRow(cell.Y)) && displayRow < RowCount())
                SetRowModified(displayRow, true);
        }
        cell = Find(cell, OrigStr, FindParams);
    }
    return count;
}

int TZozIvorovOdor::Search(const std::string& s)
{
    if (RowCount() < 2) return -1;
    int col = FixedCols();
    if (FSortSettings->Show()) {
        if (FSortSettings->IndexShow())
            col = FSortIndexes->Count() > 0 ? FSortIndexes->GetSortColumns(0) : FixedCols();
        else
            col = FSortSettings->Column();
    }
    if (col < 0 || col >= TotalColCount()) return -1;
    // The cell is cut to as many characters as s has: upper-casing may change a character's byte length.
    const size_t length = ToCodePoints(s).size();
    for (int r = FixedRows(); r < RowCount(); ++r) {
        const std::u32string cell = ToCodePoints(StrippedCells(col, r));
        if (AnsiUpperCase(FromCodePoints(cell.substr(0, length))) == s) return r;
    }
    return -1;
}

// ---- The workers

void TZozIvorovOdor::DoFind(TPoint StartCell, const std::string& s, TPoint& Result, TFindParams FindParams, bool Wide,
                            const std::string& ws)
{
    Result = TPoint{-1, -1};
    FFindParams = FindParams;
    FFindBusy = true;
    const bool matchCase = FindParams.Contains(fnMatchCase);
    SearchCache = matchCase ? s : AnsiUpperCase(s);
    SearchCacheWide = matchCase ? ws : AnsiUpperCase(ws);
    if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() + NumHiddenRows() == FixedRows() ||
        RowCount() == 0) {
        FFindBusy = false;
        return;
    }

    TFindWalk w{};
    if (FindParams.Contains(fnIncludeFixed)) {
        w = {0, ColCount() - 1, 0, RowCount() - 1, false, false};
    } else {
        w = {FixedCols(), LastNormalCol(), FixedRows(), RowCount() - FFixedFooters - 1, false, false};
    }
    if (FindParams.Contains(fnSelectedCells)) {
        const TGridRect sel = Selection();
        w.ColFirst = std::min(sel.Left, sel.Right);
        w.ColLast = std::max(sel.Left, sel.Right);
        w.RowFirst = std::min(sel.Top, sel.Bottom);
        w.RowLast = std::max(sel.Top, sel.Bottom);
    }
    if (FindParams.Contains(fnIncludeHiddenColumns)) w.ColLast += NumHiddenColumns();
    if (FindParams.Contains(fnIncludeHiddenRows)) w.RowLast += NumHiddenRows();
    w.LeftRight = FindParams.Contains(fnDirectionLeftRight);
    w.Backward = FindParams.Contains(fnBackward);

    // A restriction narrows the range to one line (the later one of a pair wins).
    bool rowFixed = false, colFixed = false;
    int fixedRow = 0, fixedCol = 0;
    if (FindParams.Contains(fnFindInCurrentRow)) rowFixed = true, fixedRow = Row();
    if (FindParams.Contains(fnFindInPresetRow)) rowFixed = true, fixedRow = FFindRow;
    if (FindParams.Contains(fnFindInCurrentCol)) colFixed = true, fixedCol = Col();
    if (FindParams.Contains(fnFindInPresetCol)) colFixed = true, fixedCol = FFindCol;
    if (rowFixed) w.RowFirst = w.RowLast = fixedRow;
    if (colFixed) w.ColFirst = w.ColLast = fixedCol;

    // The first cell examined, as inner and outer index.
    int inner = w.InnerStart();
    int outer = w.OuterStart();
    if (StartCell.X != -1 || StartCell.Y != -1) {
        inner = w.LeftRight ? StartCell.X : StartCell.Y;
        outer = w.LeftRight ? StartCell.Y : StartCell.X;
        // A restricted line keeps the search on it; one step then moves along the line, never back onto the
        // cell the search started from.
        if (rowFixed) (w.LeftRight ? outer : inner) = fixedRow;
        if (colFixed) (w.LeftRight ? inner : outer) = fixedCol;
        const int step = w.Backward ? -1 : 1;
        const bool pastEnd = w.Backward ? outer < w.OuterFirst() || (outer == w.OuterFirst() && inner <= w.InnerFirst())
                                        : outer > w.OuterLast() || (outer == w.OuterLast() && inner >= w.InnerLast());
        const bool beyondBoth = w.Backward ? inner < w.InnerFirst() && outer < w.OuterFirst()
                                           : inner > w.InnerLast() && outer > w.OuterLast();
        if (beyondBoth) {
            // A start cell outside the range starts over from its beginning.
            inner = w.InnerStart();
            outer = w.OuterStart();
        } else if (pastEnd) {
            FFindBusy = false;
            return;
        } else {
            inner += step;
            if (w.Backward ? inner < w.InnerFirst() : inner > w.InnerLast()) {
                inner = w.InnerStart();
                outer += step;
            }
        }
        // A start before the range (a fixed cell, say) enters it at its beginning, not outside it.
        if (w.Backward ? outer > w.OuterLast() : outer < w.OuterFirst()) {
            outer = w.OuterStart();
            inner = w.InnerStart();
        } else if (w.Backward ? inner > w.InnerLast() : inner < w.InnerFirst()) {
            inner = w.InnerStart();
        }
    }

    const bool skipIgnored = w.LeftRight && FIgnoreColumns->Count() > 0;
    const bool mergeAware = FHasCellProps;
    const bool allRows = FindParams.Contains(fnIncludeHiddenRows);
    const bool realCols = FindParams.Contains(fnIncludeHiddenColumns);
    for (; w.Backward ? outer >= w.OuterFirst() : outer <= w.OuterLast(); outer += w.Backward ? -1 : 1) {
        for (; w.Backward ? inner >= w.InnerFirst() : inner <= w.InnerLast(); inner += w.Backward ? -1 : 1) {
            const int c = w.LeftRight ? inner : outer;
            const int r = w.LeftRight ? outer : inner;
            if (skipIgnored && IsIgnoredColumn(c)) continue;
            if (mergeAware && !allRows) {
                const int rc = realCols ? c : RealColIndex(c);
                if (IsMergedNonBaseCell(rc, r)) continue;
            }
            if (!MatchFindCell(c, r, Wide)) continue;
            SearchCell = TPoint{c, r};
            Result = SearchCell;
            if (!FindParams.Contains(fnAutoGoto)) return;
            int row = r;
            if (allRows && NumHiddenRows() > 0) {
                if (IsHiddenRow(row) && HasNodes()) {
                    for (int d = FixedRows(); d < RowCount(); ++d) {
                        if (!IsNode(d)) continue;
                        const int real = RealRowIndex(d);
                        if (real < row && row < real + GetNodeSpan(d)) {
                            ExpandNode(real);
                            break;
                        }
                    }
                }
                // A row still hidden (a filtered one) cannot become current.
                if (IsHiddenRow(row)) return;
                row = DisplRowIndex(row);
            }
            if (row < 0 || row >= RowCount()) return;
            if (FMouseActions->DisjunctRowSelect()) {
                ClearRowSelect();
                SetRowSelect(RowFlagIndex(row), true);
                SetRow(row);
            } else {
                SetRow(row);
                // A cell of a hidden column leaves the current column where it is.
                if (!realCols)
                    SetCol(c);
                else if (!IsHiddenColumn(c))
                    SetCol(DisplColIndex(c));
            }
            return;
        }
        inner = w.InnerStart();
    }
    FFindBusy = false;
}

bool TZozIvorovOdor::MatchFindCell(int ACol, int ARow, bool Wide)
{
    const TFindParams p = FFindParams;
    const bool matchCase = p.Contains(fnMatchCase);
    const int col = p.Contains(fnIncludeHiddenColumns) ? ACol : RealColIndex(ACol);
    std::string text;
    if (p.Contains(fnIncludeHiddenRows))
        text = AllCells(col, ARow);
    else if (PlainCellTexts())
        text = Cells(col, ARow);
    else
        text = GetCellEx(col, ARow);
    // A rich-text cell is searched by the text it shows, not by its codes.
    if (!text.empty() && text[0] == '{' && DetectTextKind(text, false) == tkRichText) text = RtfPlainText(text);
    if (!Wide && p.Contains(fnIgnoreHTMLTags)) text = StripMarkupTags(text);
    if (!matchCase) text = AnsiUpperCase(text);

    const std::string& key = Wide ? SearchCacheWide : SearchCache;
    if (key == EmptyCellSearch) return text.empty();
    if (p.Contains(fnMatchRegular)) return MatchFilterExpression(SearchCache, text, matchCase);
    const size_t pos = text.find(key);
    const bool hit = p.Contains(fnMatchStart) ? pos == 0 : pos != std::string::npos;
    return hit && (!p.Contains(fnMatchFull) || text == key);
}
