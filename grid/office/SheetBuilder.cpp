/*
 * Collects a sheet's cells and also parses cell text for the readers that fill it. Add checks each
 * cell against the sheet limits and the used-range size. It appends cells that come in row order
 * and sets apart the few that come early, and a cell at a position already held replaces the old
 * one. Finish merges both groups into one sorted vector and moves it out, so it belongs after the
 * last Add. The parsing helpers turn ISO dates and times into day serials counted from 1899-12-30,
 * and numbers into fifteen-digit text and back under a given decimal separator.
 */
#include "grid/office/SheetBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace office {

using namespace detail;

namespace detail {

// The FLate map's (row, col) key sorts the same way, which is what lets Finish merge the two
// groups with inplace_merge.
bool CellBefore(const SheetCell& a, const SheetCell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; }

void SheetBuilder::Add(SheetCell cell)
{
    // Rows and columns are 1-based, so 0 is refused along with anything past the limits.
    if (cell.col < 1 || cell.col > MaxSheetCols) throw FormatError("Column out of range");
    if (cell.row < 1 || cell.row > MaxSheetRows) throw FormatError("Row out of range");
    FFirstCol = std::min(FFirstCol, cell.col);
    FFirstRow = std::min(FFirstRow, cell.row);
    FLastCol = std::max(FLastCol, cell.col);
    FLastRow = std::max(FLastRow, cell.row);
    // Widened to long long because the full sheet, 16384 columns by 1048576 rows, is 2^34 cells
    // and would overflow int.
    if (static_cast<long long>(FLastCol - FFirstCol + 1) * (FLastRow - FFirstRow + 1) > MaxSheetCells)
        throw FormatError("The sheet spans more cells than a grid holds");
    // A cell named again replaces the one kept, so that memory follows the cells, not the records. Sheets list
    // their cells row by row, left to right: those go to the end; the few that come late wait apart.
    if (FData.cells.empty() || CellBefore(FData.cells.back(), cell)) {
        FData.cells.push_back(std::move(cell));
        return;
    }
    // Reached only when the cell is not after the last one kept, so lower_bound finds an element
    // at or before the back and `at` is never end().
    const auto at = std::lower_bound(FData.cells.begin(), FData.cells.end(), cell, CellBefore);
    if (at->row == cell.row && at->col == cell.col) {
        *at = std::move(cell);
        return;
    }
    // Only cells earlier than the current back land here. Any cell appended later sorts after that
    // back, so a position is never held in both groups, and a repeat of a late cell replaces it
    // through insert_or_assign.
    const std::pair<int, int> key{cell.row, cell.col};
    FLate.insert_or_assign(key, std::move(cell));
}

SheetData SheetBuilder::Finish()
{
    // The map hands out its cells in key order, so after the append the tail is sorted too, and
    // inplace_merge joins the two sorted runs into one.
    if (!FLate.empty()) {
        const auto kept = static_cast<std::ptrdiff_t>(FData.cells.size());
        for (auto& [key, cell] : FLate) FData.cells.push_back(std::move(cell));
        FLate.clear();
        std::inplace_merge(FData.cells.begin(), FData.cells.begin() + kept, FData.cells.end(), CellBefore);
    }
    // With no cells the starting values (first past last) are not copied, and SheetData keeps its
    // own range fields.
    if (!FData.cells.empty()) {
        FData.firstCol = FFirstCol;
        FData.firstRow = FFirstRow;
        FData.lastCol = FLastCol;
        FData.lastRow = FLastRow;
    }
    // FData is moved out, so a builder gives its cells only once.
    return std::move(FData);
}

namespace {

// Reads exactly `digits` characters as one integer, and fails unless all of them are used.
// from_chars takes a leading '-', so "-1" in two characters gives -1 and the callers must check
// the range.
bool Number(std::string_view& s, size_t digits, int& out)
{
    if (s.size() < digits) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + digits, out);
    if (ec != std::errc() || end != s.data() + digits) return false;
    s.remove_prefix(digits);
    return true;
}

bool Skip(std::string_view& s, char c)
{
    if (s.empty() || s[0] != c) return false;
    s.remove_prefix(1);
    return true;
}

// Days from 1899-12-30 to a date of the proleptic Gregorian calendar.
long long DaysFromEpoch(int y, int m, int d)
{
    // Counts years from March so that the leap day ends the year, and works in 400-year eras of
    // 146097 days. For 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and
    // 4*146097 + 135080 - 719468 = 0, plus 25569 gives 25569.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;  // 25569: 1899-12-30 to 1970-01-01
}

}  // namespace

std::optional<double> IsoDateTimeSerial(std::string_view text)
{
    std::string_view s = text;
    double days = 0;
    bool hasDate = false;
    int y = 0, mo = 0, d = 0;
    // The date part is tried only when the text has at least ten characters and '-' at index 4.
    // Any other text is read as a time alone.
    if (s.size() >= 10 && s[4] == '-') {
        if (!Number(s, 4, y) || !Skip(s, '-') || !Number(s, 2, mo) || !Skip(s, '-') || !Number(s, 2, d)) return {};
        static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1]) return {};
        // February 29 passes the table and is then kept only in leap years: 2000 passes, 1900
        // fails.
        if (mo == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return {};
        days = static_cast<double>(DaysFromEpoch(y, mo, d));
        hasDate = true;
        // A date with nothing after it is whole days, for example 1970-01-01 gives 25569.0.
        if (s.empty()) return days;
        if (s[0] != 'T' && s[0] != ' ') return {};
        s.remove_prefix(1);
    }
    int h = 0, mi = 0, sec = 0;
    if (!Number(s, 2, h) || !Skip(s, ':') || !Number(s, 2, mi) || !Skip(s, ':') || !Number(s, 2, sec)) return {};
    double frac = 0;
    if (Skip(s, '.')) {
        double scale = 0.1;
        // A '.' with no digits after it is refused. A non-digit right after it stays in s and is
        // refused below.
        if (s.empty()) return {};
        while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
            frac += (s[0] - '0') * scale;
            scale /= 10;
            s.remove_prefix(1);
        }
    }
    // A single trailing "Z" is the only suffix accepted.
    if (!s.empty() && s != "Z") return {};
    if (h > 23 || mi > 59 || sec > 59) return {};
    // For 12:30:00.5: (43200 + 1800 + 0 + 0.5) / 86400 ≈ 0.5208391.
    const double time = (h * 3600 + mi * 60 + sec + frac) / 86400.0;
    if (!hasDate) return time;
    return days + time;
}

}  // namespace detail

std::string NumberText(double value, const std::string& decimal)
{
    char buf[64];
    // Fifteen significant digits, as the spreadsheet programs show a number; "%g" without the C library's locale.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    if (decimal != ".")
        if (size_t at = s.find('.'); at != std::string::npos) s.replace(at, 1, decimal);
    return s;
}

bool NumberFromText(const std::string& text, const std::string& decimal, double& value)
{
    // The 40-character cap bounds the copy. An empty decimal separator could not be replaced back,
    // so it is refused.
    if (text.empty() || text.size() > 40 || decimal.empty()) return false;
    std::string plain = text;
    if (decimal != ".") {
        // With another separator a '.' in the text is not a decimal point, so such text stays
        // text.
        if (plain.find('.') != std::string::npos) return false;
        if (size_t at = plain.find(decimal); at != std::string::npos) plain.replace(at, decimal.size(), ".");
    }
    double v = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(v)) return false;
    // Negative zero is refused, since NumberText writes it as "-0".
    if (v == 0 && std::signbit(v)) return false;
    // Only text that NumberText writes back unchanged is a number, so numbers keep their exact
    // look. With "," as separator "1,5" passes, while "1,50", "01" and "1e2" fail ("1,5", "1",
    // "100").
    if (NumberText(v, decimal) != text) return false;
    value = v;
    return true;
}

}  // namespace office
