/*
 * Reads the values a sort compares out of cell texts, and compares texts. SortNumber strips a
 * suffix and a prefix, normalizes the rest with NormalizeNumberText and parses only the leading
 * number. SortTime and SortDate turn an unreadable text into 0. AutoTraitsOf reduces one text to
 * flags about the locale's date and time separators, so they can be worked out once per cell.
 * AutomaticSortStyle then picks a style from the first cell's flags and the second cell's
 * separator flags. Both comparers return -1, 0 or 1.
 */
#include "grid/data/SortCompare.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void DeleteFirst(std::string& text, const std::string& part)
{
    // An empty part would match at position 0 and erase nothing, so it returns early.
    if (part.empty()) return;
    // Only the first occurrence goes: with suffix "kg", "5kg kg" becomes "5 kg".
    const size_t at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
}

// The 1-based position of `sep` in `text` when it stands 2 or 3 characters in, between two digits; else 0.
bool SeparatorBetweenDigits(const std::string& text, const std::string& sep, bool& positionOk)
{
    const size_t at = text.find(sep);
    // A zero-based index of 1 or 2 makes the separator the 2nd or 3rd character, with at least one
    // character after it. This also keeps both digit reads inside the text. positionOk is reported
    // even when the digit test then fails.
    positionOk = at != std::string::npos && at >= 1 && at <= 2 && at + sep.size() < text.size();
    return positionOk && IsDigit(text[at - 1]) && IsDigit(text[at + sep.size()]);
}

}  // namespace

TSortNumber SortNumber(std::string text, const std::string& prefix, const std::string& suffix)
{
    DeleteFirst(text, suffix);
    DeleteFirst(text, prefix);
    // As the grid reads a cell (Floats): grouped digits and bracketed negatives are numbers like any other.
    text = NormalizeNumberText(text);
    // The leading number: a sign, digits with one point, an exponent when digits follow it.
    size_t i = 0;
    // Only a leading '-' is taken as a sign; digits may come before or after the point, so ".5"
    // counts.
    if (i < text.size() && text[i] == '-') ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // A lone "-" or "." has no digits and gives an invalid result with value 0.
    if (digits == 0) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
        // An 'e' with no digits after it is left out: "2e" reads as 2 and "2e-" as 2, while "2e-3"
        // reads as 0.002.
        if (k < text.size() && IsDigit(text[k])) {
            while (k < text.size() && IsDigit(text[k])) ++k;
            i = k;
        }
    }
    // Cutting the text at the end of the scanned number keeps strtod from reading anything the
    // scan rejected. For example, "-3.5 kg" becomes "-3.5".
    text.resize(i);
    return {std::strtod(text.c_str(), nullptr), true};
}

TDateTime SortTime(const std::string& text)
{
    TDateTime value = 0;
    return ParseTimeText(text, value) ? value : 0;
}

TDateTime SortDate(const std::string& text)
{
    // An empty text returns 0 at once, without asking the locale parser.
    if (text.empty()) return 0;
    TDateTime value = 0;
    return ParseLocaleDateTime(text, value) ? value : 0;
}

TAutoTraits AutoTraitsOf(const std::string& text)
{
    TAutoTraits t;
    t.Number = IsNumberText(text);
    const std::string dateSep = Utf8Char(FormatSettings().DateSeparator);
    const std::string timeSep = Utf8Char(FormatSettings().TimeSeparator);
    t.DateBetweenDigits = SeparatorBetweenDigits(text, dateSep, t.DateSepPlaced);
    bool timePlaced = false;
    t.TimeBetweenDigits = SeparatorBetweenDigits(text, timeSep, timePlaced);
    // Unlike the placed test, these flags hold for a separator anywhere in the text.
    t.HasDateSep = text.find(dateSep) != std::string::npos;
    t.HasTimeSep = text.find(timeSep) != std::string::npos;
    return t;
}

TSortStyle AutomaticSortStyle(bool firstIsCheckBox, const TAutoTraits& first, const TAutoTraits& second,
                              bool ignoreCase)
{
    // The checks run in a fixed order: check box, number, date, time, text. A check box wins even
    // over a numeric text.
    if (firstIsCheckBox) return ssCheckBox;
    if (first.Number) return ssNumeric;
    const TSortStyle textStyle = ignoreCase ? ssAlphaNoCase : ssAlphabetic;
    // Example: with '/' as the date separator, "12/03/2024" against "05/06" gives ssDate; if the
    // first text also contains the time separator, the result is ssDateTime. If the second text
    // has no '/', the pair sorts as text.
    if (first.DateBetweenDigits) {
        if (!second.HasDateSep) return textStyle;
        return first.HasTimeSep ? ssDateTime : ssDate;
    }
    // A separator in the date position that is not between digits rules out a time reading too,
    // and the pair sorts as text.
    if (first.DateSepPlaced) return textStyle;
    if (first.TimeBetweenDigits && second.HasTimeSep) return ssTime;
    return textStyle;
}

int CompareOrdinal(const std::string& a, const std::string& b)
{
    const int r = a.compare(b);
    // std::string::compare may return any negative or positive value; this folds it to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Bytes are compared unsigned, and only ASCII a-z are folded. So "abc" against "ABD" gives
        // -1, and bytes above 127 compare by value.
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter one sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
