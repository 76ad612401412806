// Typed cell access: cells read and written as numbers, dates and objects, whole columns and rows.
#include "grid/data/GridFormat.h"
#include "grid/data/CellDateText.h"
#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "grid/data/GridStatistics.h"
#include "grid/data/ZozIvorovOdor.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

int CellToInt(const std::string& text)
{
    // Blank text and a lone "-" read as 0, and "  42 " reads as 42. Anything TryStrToInt rejects
    // throws EVexGridError.
    std::string t = Trim(text);
    if (t.empty() || t == "-") t = "0";
    int value = 0;
    if (!TryStrToInt(t, value)) throw EVexGridError("Cell does not contain integer value");
    return value;
}

// The same reading the statistics use, so that a footer and Floats agree on what a cell holds.
double CellToFloat(const std::string& text, bool stripMarkup)
{
    // An empty result from CellNumber throws, so callers never see a default number.
    const std::optional<double> value = CellNumber(text, stripMarkup);
    if (!value) throw EVexGridError("Cell does not contain a float value");
    return *value;
}

// Windows' short date format: runs of d, M and y, "/" standing for the date separator.
std::string DateToStr(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    const std::string& fmt = FormatSettings().ShortDateFormat;
    std::string out;
    // Walks the format in runs of one repeated character. A d or M run of two or more pads to two
    // digits, and a run of one does not pad. A y run of one or two gives the last two year digits,
    // and a longer run gives four. Each '/' becomes the locale's date separator, and any other
    // character is copied as it stands.
    for (size_t i = 0; i < fmt.size();) {
        const char ch = fmt[i];
        size_t n = 1;
        while (i + n < fmt.size() && fmt[i + n] == ch) ++n;
        auto padded = [](int v, size_t width) {
            std::string t = std::to_string(v);
            return t.size() < width ? std::string(width - t.size(), '0') + t : t;
        };
        if (ch == 'd') out += padded(d, n >= 2 ? 2 : 1);
        else if (ch == 'M') out += padded(m, n >= 2 ? 2 : 1);
        else if (ch == 'y') out += n <= 2 ? padded(y % 100, 2) : padded(y, 4);
        else if (ch == '/') for (size_t k = 0; k < n; ++k) out += Utf8Char(FormatSettings().DateSeparator);
        else out.append(n, ch);
        i += n;
    }
    return out;
}

// Three numbers in the short date format's order, the year by YearWithCentury.
TDateTime StrToDate(const std::string& text)
{
    int y = 0, m = 0, d = 0;
    TDateTime date = 0;
    // ReadDateNumbers must find the three numbers and TryEncodeDate must accept them as a calendar
    // day. Otherwise EConvertError quotes the text.
    if (ReadDateNumbers(Trim(text), y, m, d) && TryEncodeDate(y, m, d, date)) return date;
    throw EConvertError("'" + text + "' is not a valid date");
}

std::string TimeToStr(TDateTime value)
{
    int h = 0, n = 0, sec = 0, ms = 0;
    DecodeTime(value, h, n, sec, ms);
    const std::string sep = Utf8Char(FormatSettings().TimeSeparator);
    char buf[32];
    // Hours are unpadded, minutes and seconds always take two digits, and milliseconds are
    // dropped. For example, 9 h 5 min 7 s with ':' as separator gives "9:05:07".
    std::snprintf(buf, sizeof buf, "%d%s%02d%s%02d", h, sep.c_str(), n, sep.c_str(), sec);
    return buf;
}

// Hours, then minutes and seconds when given.
TDateTime StrToTime(const std::string& text)
{
    std::vector<int> parts;
    std::string digits;
    bool other = false;
    // The appended space flushes the last run of digits inside the loop. Each run is cut to six
    // digits before stoi so it fits an int. Spaces and the time separator split numbers, and any
    // other character makes the text invalid.
    for (const char ch : Trim(text) + " ") {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            continue;
        }
        if (!digits.empty()) parts.push_back(std::stoi(digits.substr(0, 6)));
        digits.clear();
        if (ch != ' ' && Utf8Char(FormatSettings().TimeSeparator) != std::string(1, ch)) other = true;
    }
    // One to three numbers are accepted, with missing minutes and seconds taken as 0: "14" is
    // 14:00:00 and "14:30" is 14:30:00. Hours of 24 or more, or minutes or seconds of 60 or more,
    // throw.
    if (!other && !parts.empty() && parts.size() <= 3) {
        parts.resize(3, 0);
        if (parts[0] < 24 && parts[1] < 60 && parts[2] < 60) return EncodeTime(parts[0], parts[1], parts[2], 0);
    }
    throw EConvertError("'" + text + "' is not a valid time");
}

}  // namespace

// Exposes the local converters, so date and time texts match what SetDates and SetTimes write.
std::string CellDateText(double value) { return DateToStr(value); }

std::string CellTimeText(double value) { return TimeToStr(value); }

// ---- Across hidden rows

std::string TZozIvorovOdor::AllCells(int ACol, int ARow)
{
    // Negative indexes read as empty. With no hidden rows (FGridItems empty), ARow is read
    // directly, plain when PlainCellTexts is set and through GetCellEx otherwise.
    if (ACol < 0 || ARow < 0) return "";
    if (FGridItems.empty()) return PlainCellTexts() ? Cells(ACol, ARow) : GetCellEx(ACol, ARow);
    // A hidden row's text comes from its stored item, and a column past its stored strings reads
    // as empty. GetDisplText may then adjust the text. A shown row is mapped through
    // DisplRowIndex.
    if (const TGridItem* item = FindItem(ARow)) {
        std::string text = ACol < item->Items.Count() ? item->Items[ACol] : std::string();
        GetDisplText(ACol, ARow, text);
        return text;
    }
    return GetCellEx(ACol, DisplRowIndex(ARow));
}

void TZozIvorovOdor::SetAllCells(int ACol, int ARow, const std::string& Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FindItem(ARow)) {
        while (item->Items.Count() <= ACol) item->Items.Add("");
        item->Items.SetStrings(ACol, Value);
        return;
    }
    SetCellEx(ACol, DisplRowIndex(ARow), Value);
}

std::string TZozIvorovOdor::AllGridCells(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return "";
    // The stored text is returned without GetDisplText, for hidden and shown rows alike.
    if (const TGridItem* item = FindItem(ARow)) return ACol < item->Items.Count() ? item->Items[ACol] : std::string();
    return GetGridCell(ACol, DisplRowIndex(ARow));
}

void TZozIvorovOdor::SetAllGridCells(int ACol, int ARow, const std::string& Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FindItem(ARow)) {
        // Outside the hidden row's cells nothing is written.
        if (ACol < item->Items.Count()) item->Items.SetStrings(ACol, Value);
        return;
    }
    SetGridCell(ACol, DisplRowIndex(ARow), Value);
}

TObject* TZozIvorovOdor::AllObjects(int ACol, int ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    if (const TGridItem* item = FindItem(ARow)) {
        TObject* o = ACol < item->Items.Count() ? item->Items.Objects(ACol) : nullptr;
        // A hidden cell's object slot may hold its TCellProperties. In that case the object kept
        // inside them is returned, not the properties.
        if (auto* props = dynamic_cast<TCellProperties*>(o)) return reinterpret_cast<TObject*>(props->CellObject());
        return o;
    }
    return reinterpret_cast<TObject*>(GetObjectEx(ACol, DisplRowIndex(ARow)));
}

void TZozIvorovOdor::SetAllObjects(int ACol, int ARow, TObject* Value)
{
    if (ACol < 0 || ARow < 0) return;
    if (TGridItem* item = FindItem(ARow)) {
        if (ACol >= item->Items.Count()) return;
        // Mirrors AllObjects: when properties occupy the slot, Value is stored inside them so the
        // properties stay in place.
        if (auto* props = dynamic_cast<TCellProperties*>(item->Items.Objects(ACol)))
            props->SetCellObject(reinterpret_cast<uintptr_t>(Value));
        else
            item->Items.SetObjects(ACol, Value);
        return;
    }
    SetObjectEx(ACol, DisplRowIndex(ARow), reinterpret_cast<uintptr_t>(Value));
}

// Mark-up stays: these read the text as stored.
int TZozIvorovOdor::AllInts(int ACol, int ARow) { return CellToInt(AllCells(ACol, ARow)); }

// Passing false keeps mark-up in the text, as AllInts does. Floats strips it.
double TZozIvorovOdor::AllFloats(int ACol, int ARow) { return CellToFloat(AllCells(ACol, ARow), false); }

void TZozIvorovOdor::SetAllFloats(int ACol, int ARow, double Value)
{
    // FFloatFormat is used as it stands. The per-cell GetFloatFormat step that SetFloats takes is
    // skipped.
    SetAllCells(ACol, ARow, FormatTyped(FFloatFormat, {Value}));
}

// ---- Display rows

std::string TZozIvorovOdor::StrippedCells(int ACol, int ARow) { return StripMarkupTags(GetCellEx(ACol, ARow)); }

// The text is read after StripMarkupTags, then follows the same integer rules as AllInts.
int TZozIvorovOdor::Ints(int ACol, int ARow) { return CellToInt(StrippedCells(ACol, ARow)); }

void TZozIvorovOdor::SetInts(int ACol, int ARow, int Value) { SetCellEx(ACol, ARow, IntToStr(Value)); }

double TZozIvorovOdor::Floats(int ACol, int ARow) { return CellToFloat(GetCellEx(ACol, ARow), true); }

void TZozIvorovOdor::SetFloats(int ACol, int ARow, double Value)
{
    std::string format = FFloatFormat;
    // The format starts as FFloatFormat and GetFloatFormat may change it per cell. As written here
    // it sets FFloatFormat again.
    GetFloatFormat(ACol, ARow, format);
    SetCellEx(ACol, ARow, FormatTyped(format, {Value}));
}

void TZozIvorovOdor::GetFloatFormat(int ACol, int ARow, std::string& AFloatFormat) { AFloatFormat = FFloatFormat; }

TObject* TZozIvorovOdor::GetHiddenRowObject(int ACol, int ARow) const
{
    // Unlike AllObjects, this returns the slot's object as stored, properties objects included.
    if (const TGridItem* item = FindItem(ARow)) return ACol < item->Items.Count() ? item->Items.Objects(ACol) : nullptr;
    return GetGridObject(ACol, DisplRowIndex(ARow));
}

// ---- Dates, times, mark-up controls

TDateTime TZozIvorovOdor::Dates(int ACol, int ARow) { return StrToDate(GetCellEx(ACol, ARow)); }

void TZozIvorovOdor::SetDates(int ACol, int ARow, TDateTime Value)
{
    // Dates of 0 or less leave the cell empty unless FShowNullDates is set.
    SetCellEx(ACol, ARow, Value > 0 || FShowNullDates ? DateToStr(Value) : std::string());
}

TDateTime TZozIvorovOdor::Times(int ACol, int ARow) { return StrToTime(GetCellEx(ACol, ARow)); }

void TZozIvorovOdor::SetTimes(int ACol, int ARow, TDateTime Value) { SetCellEx(ACol, ARow, TimeToStr(Value)); }

std::string TZozIvorovOdor::ControlValues(int ACol, int ARow, const std::string& ID)
{
    std::string value;
    // An ID that GetControlValue does not find gives an empty string.
    return GetControlValue(GetCellEx(ACol, ARow), ID, value) ? value : std::string();
}

void TZozIvorovOdor::SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value)
{
    std::string text = GetCellEx(ACol, ARow);
    // The cell is written back only when SetControlValue returns true.
    if (SetControlValue(text, ID, Value)) SetCellEx(ACol, ARow, text);
}

// ---- Fills of the normal cells, or of every cell with DoFixed

void TZozIvorovOdor::FillCells(bool DoFixed, const std::function<void(int, int)>& Fill)
{
    // Without DoFixed, rows run from FixedRows to the last row before the fixed footers, and
    // columns from FixedCols to LastNormalCol. For example, RowCount 10, FixedRows 1 and
    // FFixedFooters 1 give rows 1 to 8. With DoFixed, every row and every ColCount column is
    // filled. Footers are updated once, after the loop.
    const int r0 = DoFixed ? 0 : FixedRows(), r1 = DoFixed ? RowCount() - 1 : RowCount() - FFixedFooters - 1;
    const int c0 = DoFixed ? 0 : FixedCols(), c1 = DoFixed ? ColCount() - 1 : LastNormalCol();
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) Fill(c, r);
    UpdateAllFooters();
}

void TZozIvorovOdor::TextFill(bool DoFixed, const std::string& Txt)
{
    FillCells(DoFixed, [&](int c, int r) { SetCellEx(c, r, Txt); });
}

void TZozIvorovOdor::FormatFill(bool DoFixed, const std::string& Fmt)
{
    // FormatTyped receives the column and then the row as its two values.
    FillCells(DoFixed, [&](int c, int r) { SetCellEx(c, r, FormatTyped(Fmt, {c, r})); });
}

void TZozIvorovOdor::RandomFill(bool DoFixed, int Rnd)
{
    // The engine is seeded once and shared by all calls. An Rnd of 1 or less picks only 0, and
    // otherwise values run from 0 to Rnd - 1.
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, std::max(0, Rnd - 1));
    FillCells(DoFixed, [&](int c, int r) { SetInts(c, r, pick(engine)); });
}

void TZozIvorovOdor::LinearFill(bool DoFixed)
{
    // Each cell gets "column:row", such as "3:2" for column 3, row 2.
    FillCells(DoFixed, [&](int c, int r) { SetCellEx(c, r, std::to_string(c) + ":" + std::to_string(r)); });
}

// ---- Column order

void TZozIvorovOdor::SetColumnOrder()
{
    // The identity order: position i holds column i, for each of ColCount columns.
    FColumnOrder.resize(ColCount());
    for (int i = 0; i < ColCount(); ++i) FColumnOrder[i] = i;
}

bool TZozIvorovOdor::SetColumnOrder(const std::vector<int>& order)
{
    // A stored order that repeats or leaves out a column would move columns without end.
    if (!IsPermutation(order) || static_cast<int>(order.size()) != TotalColCount()) return false;
    FColumnOrder = order;
    return true;
}

int TZozIvorovOdor::ColumnPosition(int ACol) const
{
    // A column missing from the recorded order keeps its own index. Columns at or past
    // FGroupColumn count one less: with FGroupColumn 2 and the identity order, column 5 gives 4
    // and column 2 gives 1.
    if (FColumnOrder.empty()) return ACol;
    const auto it = std::find(FColumnOrder.begin(), FColumnOrder.end(), ACol);
    int pos = it == FColumnOrder.end() ? ACol : static_cast<int>(it - FColumnOrder.begin());
    if (FGroupColumn != -1 && ACol >= FGroupColumn) --pos;
    return pos;
}

int TZozIvorovOdor::ColumnAtPosition(int APos)
{
    // An empty order is first set to the identity, and an out-of-range position is returned
    // unchanged. Past the group column one is added back: with FGroupColumn 2 and the identity
    // order, position 3 gives column 4.
    if (FColumnOrder.empty()) SetColumnOrder();
    if (FColumnOrder.empty() || APos < 0 || APos >= static_cast<int>(FColumnOrder.size())) return APos;
    const int c = FColumnOrder[APos];
    return FGroupColumn != -1 && c >= FGroupColumn ? c + 1 : c;
}

void TZozIvorovOdor::ResetColumnOrder()
{
    // Hidden columns are shown again first, so the moves below cover every column.
    UnHideColumnsAll();
    if (FColumnOrder.empty()) {
        SetColumnOrder();
        return;
    }
    // The recorded order names each column once (it is refused otherwise), so every pass moves a column home
    // and this ends.
    bool moved = true;
    while (moved) {
        moved = false;
        // A column moves when the one recorded at position i belongs further left. Passes repeat
        // until one makes no move.
        for (int i = 0; i < std::min<int>(ColCount(), FColumnOrder.size()); ++i)
            if (FColumnOrder[i] < i && FColumnOrder[i] < ColCount()) {
                MoveColumn(i, FColumnOrder[i]);
                moved = true;
            }
    }
}

std::string TZozIvorovOdor::OriginalCells(int ACol, int ARow)
{
    const int pos = ColumnPosition(ACol);
    // A position of -1, which arises for FGroupColumn when it is first in the order, falls back to
    // ACol.
    return GetCellEx(pos == -1 ? ACol : pos, ARow);
}

void TZozIvorovOdor::SetOriginalCells(int ACol, int ARow, const std::string& Value)
{
    const int pos = ColumnPosition(ACol);
    SetCellEx(pos == -1 ? ACol : pos, ARow, Value);
}

// ---- Unsorted order

int TZozIvorovOdor::SortedRowIndex(int ARow) const
{
    // When ARow lies within the cross-reference it is mapped through it, and the result always
    // goes through RealRowIndex.
    const int a = ARow >= 0 && ARow < static_cast<int>(FSortRowXRef.size()) ? FSortRowXRef[ARow] : ARow;
    return RealRowIndex(a);
}

int TZozIvorovOdor::UnSortedRowIndex(int ARow) const
{
    if (FSortRowXRef.empty()) return ARow;
    // A linear search for ARow among the cross-reference values. A row that is not found gives the
    // table's size.
    const auto it = std::find(FSortRowXRef.begin(), FSortRowXRef.end(), ARow);
    return static_cast<int>(it - FSortRowXRef.begin());
}

int TZozIvorovOdor::UnSortedRow(int ARow) const
{
    if (FSortRowXRef.empty() || static_cast<int>(FSortRowXRef.size()) < ARow) return ARow;
    return UnSortedRowIndex(ARow);
}

std::string TZozIvorovOdor::UnSortedCells(int ACol, int ARow) { return GetCellEx(ACol, UnSortedRow(ARow)); }

void TZozIvorovOdor::SetUnSortedCells(int ACol, int ARow, const std::string& Value)
{
    SetCellEx(ACol, UnSortedRow(ARow), Value);
}

int TZozIvorovOdor::ColumnByHeader(const std::string& AValue)
{
    // The text is matched exactly against row 0 of every column, hidden ones included, through
    // AllCells. The result is -1 when nothing matches.
    for (int c = 0; c < TotalColCount(); ++c)
        if (AllCells(c, 0) == AValue) return c;
    return -1;
}

// ---- Current cell

std::string TZozIvorovOdor::GetCurrentCell()
{
    // The merged block's base cell is read, so every cell of a merge gives the same text. This
    // reader uses GetGridCell, while GetCurrentCellEx reads through GetCellEx.
    const TPoint base = BaseCell(RealCol(), Row());
    return GetGridCell(base.X, base.Y);
}

// The write goes to the current cell itself, not to its base cell.
void TZozIvorovOdor::SetCurrentCell(const std::string& Value) { SetCellEx(RealCol(), Row(), Value); }

std::string TZozIvorovOdor::GetCurrentCellEx()
{
    const TPoint base = BaseCell(RealCol(), Row());
    return GetCellEx(base.X, base.Y);
}

void TZozIvorovOdor::SetCurrentCellEditText(const std::string& Value)
{
    if (IsBaseCell(RealCol(), Row())) {
        SetEditText(Col(), Row(), Value);
        return;
    }
    // SetEditText takes a shown column; the base cell's is real.
    const TPoint base = BaseCell(RealCol(), Row());
    SetEditText(DisplColIndex(base.X), base.Y, Value);
}
