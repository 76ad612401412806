/*
 * Holds text, number and date helpers in the Windows runtime's style: ASCII case mapping and
 * trimming, 1-based Pos and Copy, printf formatting into strings, UTF-8 checking, and conversion
 * from Windows-1252 or UTF-16 bytes. It also parses integers and floats and handles date/time
 * values held as a day count with the time of day as a fraction. The integer and float parsers
 * come in pairs: a Try form that answers false, and a raising form whose EConvertError quotes the
 * input escaped and shortened by MessageText. Dates convert through DaysFromCivil and its inverse
 * in DecodeDate, shifted by kUnixEpochDays; FormatDateTime, Now and Date build on those.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <unistd.h>
#include <vector>

// ---- Text

std::string UpperCase(const std::string& s)
{
    // Only ASCII letters change; bytes of 0x80 and up, including UTF-8 sequences, pass through
    // unchanged.
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {
// Every byte up to the space counts as blank, control characters included. The unsigned cast keeps
// bytes of 0x80 and up, which are negative as char, from counting.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
}

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string TrimLeft(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

std::string TrimRight(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

int Pos(const std::string& sub, const std::string& s)
{
    // The answer is 1-based, and 0 means not found, also for an empty sub. Pos("lo", "hello") is
    // 4.
    if (sub.empty()) return 0;
    const size_t p = s.find(sub);
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string Copy(const std::string& s, int index, int count)
{
    // An index below 1 counts as 1, and a count running past the end is cut by substr.
    // Copy("hello", 4, 10) is "lo"; an index past the end gives an empty string.
    if (index < 1) index = 1;
    if (count <= 0 || index > static_cast<int>(s.size())) return {};
    return s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
}

int CompareText(const std::string& a, const std::string& b)
{
    // Compares upper-cased copies byte by byte, so only ASCII letters fold. "abc" against "ABD" is
    // -1.
    const std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua < ub ? -1 : (ua > ub ? 1 : 0);
}

bool SameText(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

std::string StringReplaceAll(const std::string& s, const std::string& from, const std::string& to)
{
    // An empty from returns s unchanged; otherwise find would match at every position without end.
    if (from.empty()) return s;
    std::string r;
    size_t start = 0;
    // The scan resumes after each match, so matches never overlap. "aaa" with "aa" replaced by "b"
    // gives "ba".
    for (size_t p; (p = s.find(from, start)) != std::string::npos; start = p + from.size())
        r.append(s, start, p - start).append(to);
    r.append(s, start, std::string::npos);
    return r;
}

std::string StringOfChar(char c, int count) { return count > 0 ? std::string(static_cast<size_t>(count), c) : std::string(); }

std::vector<std::string> SplitString(const std::string& s, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t p; (p = s.find(separator, start)) != std::string::npos; start = p + 1)
        parts.push_back(s.substr(start, p - start));
    // The last piece is always added. "" gives one empty part, and "a,,b," gives "a", "", "b", "".
    parts.push_back(s.substr(start));
    return parts;
}

std::string FormatV(const char* fmt, va_list args)
{
    va_list copy;
    // The measuring call uses a copy, because vsnprintf consumes the va_list it is given, and the
    // original is needed for the real write.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative n, a format error, and an empty output both give an empty string.
    if (n <= 0) return {};
    // One extra byte for the terminator vsnprintf writes; resize then drops it.
    std::string r(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(r.data(), r.size(), fmt, args);
    r.resize(static_cast<size_t>(n));
    return r;
}

std::string Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string r = FormatV(fmt, args);
    va_end(args);
    return r;
}

bool IsValidUtf8(const std::string& bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        int extra;
        uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        // The lead byte tells how many continuation bytes follow and which value bits it carries:
        // 110xxxxx has one, 1110xxxx two, 11110xxx three. A stray continuation byte or 0xF8 and up
        // fails.
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        // All continuation bytes must lie inside the string: a lone "\xC3" has i + 1 >= n and
        // fails.
        if (i + static_cast<size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

namespace {
// Windows-1252 0x80..0x9F; the rest of the upper half equals Latin-1. Unassigned codes map to themselves.
const uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

std::string AnsiToUtf8(const std::string& bytes)
{
    // The decision covers the whole string. Valid UTF-8 is returned as is; one bad sequence makes
    // every high byte read as Windows-1252, including bytes of sequences that were valid.
    if (IsValidUtf8(bytes)) return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // 0x80..0x9F go through the table, and 0xA0..0xFF become the same code point: 0xE9 turns
        // into C3 A9.
        if (c < 0x80) out += ch;
        else if (c < 0xA0) AppendUtf8(out, kCp1252High[c - 0x80]);
        else AppendUtf8(out, c);
    }
    return out;
}

std::string DecodeText(const std::string& bytes)
{
    // Builds UTF-16 code units from byte pairs in the chosen order.
    auto units = [&](size_t start, bool bigEndian) {
        std::u16string u;
        u.reserve((bytes.size() - start) / 2);
        // An odd last byte cannot be a code unit; it is dropped.
        for (size_t i = start; i + 1 < bytes.size(); i += 2) {
            const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
            u += static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
        }
        return u;
    };
    // A string shorter than a mark never matches it. The UTF-8 mark is stripped and the rest still
    // goes through AnsiToUtf8. FF FE 41 00 decodes to "A".
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return AnsiToUtf8(bytes.substr(3));
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return Utf16ToUtf8(units(2, false));
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return Utf16ToUtf8(units(2, true));
    return AnsiToUtf8(bytes);
}

std::string EncodeText(const std::string& text, TTextEncoding encoding)
{
    switch (encoding) {
    // Both UTF-8 forms pass through AnsiToUtf8, so text that is not valid UTF-8 is converted from
    // Windows-1252 before it is written.
    case TTextEncoding::Utf8: return AnsiToUtf8(text);
    case TTextEncoding::Utf8Bom: return "\xEF\xBB\xBF" + AnsiToUtf8(text);
    case TTextEncoding::Utf16LE: break;
    }
    // Utf16LE writes FF FE, then each code unit low byte first: "A" becomes FF FE 41 00.
    const std::u16string u = Utf8ToUtf16(text);
    std::string out = "\xFF\xFE";
    out.reserve(2 + 2 * u.size());
    for (const char16_t c : u) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// ---- Integers

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(int64_t value, int digits)
{
    char buf[32];
    // The unsigned cast makes a negative value print its 64-bit two's complement, so -1 gives
    // sixteen F digits. digits only pads and never cuts: IntToHex(255, 4) is "00FF".
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
    std::string r = buf;
    if (static_cast<int>(r.size()) < digits) r.insert(0, static_cast<size_t>(digits) - r.size(), '0');
    return r;
}

int LeadingInteger(const std::string& s, TLeadingIntegerRules rules)
{
    // Reads as much of a number as it can and never fails: "  42abc" gives 42 and "abc" gives 0.
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && (s[i] == ' ' || (rules.SkipTabs && s[i] == '\t'))) ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < n && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Held one past INT_MAX, so that INT_MIN still reads and no digit run can overflow.
    const int64_t limit = int64_t{INT_MAX} + 1;
    int64_t magnitude = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        // The min holds the magnitude at the limit once reached. "99999999999" clamps to INT_MAX,
        // and "-2147483648" reaches the limit exactly and gives INT_MIN.
        magnitude = std::min(magnitude * base + d, limit);
    }
    // With SignOnlyWhenWhole, the sign counts only when the digits ran to the end of the string:
    // "-5x" gives 5.
    if (negative && rules.SignOnlyWhenWhole && i < n) negative = false;
    return static_cast<int>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

bool ParseIntegerText(const std::string& s, int bits, THexBeyondSigned hexRange, int64_t& value)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i < n && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Nothing left after the sign or prefix is rejected: "", "-" and "$" all fail.
    if (i >= n) return false;
    const uint64_t signedMax = bits == 32 ? static_cast<uint64_t>(INT32_MAX) : static_cast<uint64_t>(INT64_MAX);
    const uint64_t unsignedMax = bits == 32 ? static_cast<uint64_t>(UINT32_MAX) : UINT64_MAX;
    uint64_t acc = 0;
    for (; i < n; ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        const uint64_t base = hex ? 16 : 10;
        // Checks before multiplying: acc * base + d fits under unsignedMax exactly when acc <=
        // (unsignedMax - d) / base in integer division.
        if (acc > (unsignedMax - static_cast<uint64_t>(d)) / base) return false;
        acc = acc * base + static_cast<uint64_t>(d);
    }
    // In Wrap mode, hex up to the unsigned maximum is accepted and its bits taken as signed: with
    // 32 bits, "$FFFFFFFF" and "-$1" both give -1.
    if (hex && hexRange == THexBeyondSigned::Wrap) {
        // Negate in unsigned arithmetic: the bits wrap into the signed type, and no signed overflow happens.
        const uint64_t bitsValue = negative ? ~acc + 1 : acc;
        value = bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(bitsValue)))
                           : static_cast<int64_t>(bitsValue);
        return true;
    }
    // Decimal input, and hex outside Wrap, must fit the signed range, with one more value on the
    // negative side. "-2147483648" gives INT32_MIN, while "2147483648" fails.
    if (negative) {
        if (acc > signedMax + 1) return false;
        // The minimum is set directly, because negating signedMax + 1 as int64_t would overflow at
        // 64 bits.
        value = acc == signedMax + 1 ? (bits == 32 ? INT32_MIN : INT64_MIN) : -static_cast<int64_t>(acc);
    } else {
        if (acc > signedMax) return false;
        value = static_cast<int64_t>(acc);
    }
    return true;
}

bool TryStrToInt(const std::string& s, int& value)
{
    int64_t v;
    // A 32-bit parse, so v always fits in int.
    if (!ParseIntegerText(s, 32, THexBeyondSigned::Wrap, v)) return false;
    value = static_cast<int>(v);
    return true;
}

bool TryStrToInt64(const std::string& s, int64_t& value) { return ParseIntegerText(s, 64, THexBeyondSigned::Wrap, value); }

int StrToInt(const std::string& s)
{
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + MessageText(s) + "' is not a valid integer value");
    return v;
}

int64_t StrToInt64(const std::string& s)
{
    int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + MessageText(s) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(const std::string& s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

// ---- Floating point

std::string FloatToStr(double value)
{
    // Fifteen significant digits, no trailing zeros, as the Windows runtime's general float format.
    char buf[64];
    // %.15g keeps 15 significant digits, drops trailing zeros and switches to an exponent for
    // large or tiny values: 0.1 gives "0.1" and 1e20 gives "1e+20".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

bool TryStrToFloat(const std::string& s, double& value)
{
    const std::string t = Trim(s);
    if (t.empty()) return false;
    char* end = nullptr;
    // errno is reset so that an ERANGE from strtod can be told apart. The whole trimmed text must
    // be consumed, so "1.5x" fails; infinities and NaN are refused even when written out.
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const std::string& s)
{
    double v;
    if (!TryStrToFloat(s, v)) throw EConvertError("'" + MessageText(s) + "' is not a valid floating point value");
    return v;
}

// With SIGXFSZ ignored, a write past the file size limit fails with an error instead of ending the
// process.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string MessageText(const std::string& value, size_t maxChars)
{
    std::string out;
    size_t chars = 0;
    size_t at = 0;
    while (at < value.size()) {
        // maxChars counts code points, not bytes; "..." is added only when input remains after
        // that many.
        if (chars == maxChars) {
            out += "...";
            break;
        }
        const size_t start = at;
        const char32_t c = NextCodePoint(value, at);
        ++chars;
        switch (c) {
        // Newline, carriage return and tab become two-character escapes, each counting as one
        // character.
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // Other C0 controls, DEL and C1 controls are shown as \xNN.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            out += Format("\\x%02X", static_cast<unsigned>(c));
        else if (c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                 (c >= 0x2066 && c <= 0x2069))
            out += Format("\\u%04X", static_cast<unsigned>(c));  // would reorder the message around it
        else if (at - start == 1 && static_cast<unsigned char>(value[start]) >= 0x80)
            out += Format("\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(value[start])));  // not UTF-8
        else
            out.append(value, start, at - start);
    }
    return out;
}

// ---- Date and time

namespace {
// Days from 1899-12-30 to the civil date, by the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so February 29 is the last day of its year; January and
    // February belong to the year before.
    y -= m <= 2;
    // Floor division, so negative years fall into the right 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from March 1: March 1 gives 0 and January 1 gives (1530 + 2) / 5 =
    // 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Each era is 146097 days; the constant makes the day count zero on the epoch named in its
    // comment.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}
constexpr int64_t kUnixEpochDays = 25569;  // 1970-01-01 as a day number
}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int YearWithCentury(int Year, size_t Digits)
{
    // The pivot is 50: 0..49 become 2000..2049 and 50..99 become 1900..1999. Values outside 0..99,
    // or given with more than two digits, are left as they are.
    if (Digits > 2 || Year < 0 || Year >= 100) return Year;
    return Year < 50 ? Year + 2000 : Year + 1900;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    // Years run from 1 to 9999, and the day is checked against the month's real length, so
    // February 29 fails in a non-leap year.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
    // 1970-01-01 gives 0 from DaysFromCivil, plus 25569.
    date = static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date)) throw EConvertError("Invalid argument to date encode");
    return date;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError("Invalid argument to time encode");
    // The time as a fraction of a day: 12:00:00.000 gives 0.5.
    return (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / 86400000.0;
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    // floor takes the whole day, also below zero. The count then moves to days since 1970 and on
    // to the algorithm's own origin, by the offset DaysFromCivil removes; 25569 decodes to
    // 1970-01-01.
    int64_t z = static_cast<int64_t>(std::floor(dt)) - kUnixEpochDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months counted from March mean January and February fall in the next calendar year, so one
    // is added.
    year = static_cast<int>(y + (month <= 2));
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    const double frac = dt - std::floor(dt);
    // Rounds to the nearest millisecond. The clamp keeps a value a hair under the next day from
    // giving 24:00:00.000. 0.75 gives 18:00:00.000.
    int64_t ms = static_cast<int64_t>(std::llround(frac * 86400000.0));
    if (ms >= 86400000) ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    min = static_cast<int>(ms / 60000 % 60);
    sec = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

TDateTime Now()
{
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Seconds are taken from the same millisecond reading, so the date, the time and the
    // milliseconds agree.
    const time_t secs = static_cast<time_t>(ms / 1000);
    std::tm local{};
    ::localtime_r(&secs, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(ms % 1000));
}

// floor drops the time of day.
TDateTime Date() { return std::floor(Now()); }

std::string FormatDateTime(const std::string& pattern, TDateTime dt)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDate(dt, y, mo, d);
    DecodeTime(dt, h, mi, s, ms);
    std::string out;
    // At each position the tokens are tried in this order. "mm" is always the month and "nn" the
    // minutes; anything else is copied, so "yy" stays literal "yy".
    for (size_t i = 0; i < pattern.size();) {
        auto at = [&](const char* token) { return pattern.compare(i, std::strlen(token), token) == 0; };
        if (at("yyyy")) { out += Format("%04d", y); i += 4; }
        else if (at("zzz")) { out += Format("%03d", ms); i += 3; }
        else if (at("mm")) { out += Format("%02d", mo); i += 2; }
        else if (at("dd")) { out += Format("%02d", d); i += 2; }
        else if (at("hh")) { out += Format("%02d", h); i += 2; }
        else if (at("nn")) { out += Format("%02d", mi); i += 2; }
        else if (at("ss")) { out += Format("%02d", s); i += 2; }
        else out += pattern[i++];
    }
    return out;
}

void Sleep(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

uint32_t GetTickCount()
{
    const auto t = std::chrono::steady_clock::now().time_since_epoch();
    // Steady-clock milliseconds cut to 32 bits wrap after 2^32 ms, about 49.7 days, so only
    // differences between readings mean anything.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}
