/*
 * Implements the shared text routines: locale separator getters that read FormatSettings at each
 * call, clamps, 1-based scanning over UTF-8 code points, cell and number classification, and date
 * and time readers. A number text is read by ClassifyNumberText, or by BracketedNumber for an
 * accounting negative, then checked by ThousandsInPlace, made plain by NormalizeNumberText and
 * converted by TryStrToFloat. Locale dates go through SplitLocaleDate, which cuts parts in the
 * short date format's order, and ReadLocaleDate, which validates them and adds the ParseTimeText
 * time; ParseLocaleDateTime, TimeOfDateText and WithTimeOfDay all share that path. The only state
 * is the process-wide format settings, so results follow any change to them between calls.
 */
#include "grid/base/TextRoutines.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool TryWholeInt(const std::string& text, int& value) { return TryStrToInt(text, value); }

// Only the three number kinds pass; nkNotANumber and any other code fail.
bool IsNumberKind(int kind) { return kind == nkInteger || kind == nkFloat || kind == nkScientific; }

// Whether every thousand separator of a number text stands where the locale groups digits: one to three digits
// before the first, three between two and after the last, none among the decimals or the exponent.
bool ThousandsInPlace(const std::u32string& text)
{
    const char32_t thousand = GetThousandSeparator();
    const char32_t decimal = GetDecimalSeparator();
    int digits = 0;  // since the start or the last separator
    bool grouped = false, wholePart = true;
    for (const char32_t c : text) {
        if (IsDigitChar(c)) {
            ++digits;
        } else if (c == thousand) {
            // A separator after the decimal part, first in a text, after four or more digits, or
            // after a group of other than three digits fails the text.
            if (!wholePart || digits == 0 || digits > 3 || (grouped && digits != 3)) return false;
            grouped = true;
            digits = 0;
        } else if (wholePart && (c == decimal || c == 'e' || c == 'E')) {
            if (grouped && digits != 3) return false;
            wholePart = false;
        }
    }
    // With "," for thousands and "." for decimals, "1,234.5" passes: one digit before the comma,
    // then 234 reaches the "." with three digits. "12,34" fails here, ending grouped with two
    // digits. Signs and parentheses are neither digit nor separator and leave the count alone.
    return !wholePart || !grouped || digits == 3;
}

// The year of a date part: a whole number, its century given by how many digits it was written with.
bool TryYear(const std::string& text, int& year)
{
    if (!TryWholeInt(text, year)) return false;
    // Only digit characters are counted, so the width passed to YearWithCentury ignores anything
    // else in the part.
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    year = YearWithCentury(year, static_cast<size_t>(digits));
    return true;
}

TDateTime ParseThreePartDate(const std::string& text, bool monthFirst)
{
    char separator = 0;
    // The separator is the first of '/', '.', '-' present anywhere in the text, not the first one
    // met: in "1-2/2026" it is '/', which leaves one separator and gives 0.
    for (const char candidate : {'/', '.', '-'}) {
        if (text.find(candidate) != std::string::npos) {
            separator = candidate;
            break;
        }
    }
    if (separator == 0) return 0;
    const size_t first = text.find(separator);
    const size_t second = text.find(separator, first + 1);
    // Everything after the second separator is the year, so "1/2/3/4" hands "3/4" to TryYear and
    // fails.
    if (second == std::string::npos) return 0;
    int a = 0, b = 0, year = 0;
    if (!TryWholeInt(text.substr(0, first), a) || !TryWholeInt(text.substr(first + 1, second - first - 1), b) ||
        !TryYear(text.substr(second + 1), year))
        return 0;
    TDateTime date = 0;
    const int month = monthFirst ? a : b;
    const int day = monthFirst ? b : a;
    // An impossible date is no date: sorting treats it as 0 either way, and raising helped nobody.
    return TryEncodeDate(year, month, day, date) ? date : 0;
}

// A date text cut as ParseLocaleDateTime reads it: three parts in the short date format's order, and the time
// written after a blank.
struct TLocaleDateParts {
    int Day = 0, Month = 0, Year = 0;
    std::string Time;
};

bool SplitLocaleDate(const std::string& text, TLocaleDateParts& parts)
{
    // The order of the parts follows the short date format: the letter found first fills part 1.
    const std::string format = UpperCase(GetShortDateFormat());
    int* const fields[3] = {&parts.Day, &parts.Month, &parts.Year};
    const size_t at[3] = {format.find('D'), format.find('M'), format.find('Y')};
    int order[3] = {0, 1, 2};
    const auto rank = [&](int f) { return at[f] == std::string::npos ? -1 : static_cast<long>(at[f]); };
    // Sorting the fields by where their letter first stands gives the part order: "M/d/yyyy"
    // upper-cased puts M at 0, D at 2, Y at 4, so order is {1, 0, 2} and part 0 fills Month. A
    // letter the format lacks ranks -1 and sorts first.
    std::sort(std::begin(order), std::end(order), [&](int a, int b) { return rank(a) < rank(b); });
    const auto read = [&](int part, const std::string& piece) {
        // Only the field standing for the year is read through TryYear; day and month are plain
        // whole numbers.
        return order[part] == 2 ? TryYear(piece, *fields[2]) : TryWholeInt(piece, *fields[order[part]]);
    };

    // The date separator may take several bytes in UTF-8, so every step past it uses
    // separator.size().
    const std::string separator = Utf8Char(GetDateSeparator());
    const size_t first = text.find(separator);
    if (first == std::string::npos) return false;
    const size_t second = text.find(separator, first + separator.size());
    if (second == std::string::npos) return false;
    const size_t partTwo = first + separator.size();
    if (!read(0, text.substr(0, first)) || !read(1, text.substr(partTwo, second - partTwo))) return false;
    // The third part runs to the first blank of the trimmed rest; whatever follows, trimmed, is
    // the time, as in "7:05 PM" after "2026".
    const std::string rest = Trim(text.substr(second + separator.size()));
    const size_t blank = rest.find(' ');
    if (!read(2, blank == std::string::npos ? rest : rest.substr(0, blank))) return false;
    if (blank != std::string::npos) parts.Time = Trim(rest.substr(blank));
    return true;
}

// The date (and time) of a text cut so; on false, Value is left as it was.
bool ReadLocaleDate(const std::string& text, TLocaleDateParts& parts, TDateTime& value)
{
    // Day and month bounds are checked early; TryEncodeDate rejects the remaining impossible
    // dates. Value is written only after both the time and the date succeed.
    if (!SplitLocaleDate(text, parts) || parts.Day > 31 || parts.Month > 12) return false;
    TDateTime time = 0, date = 0;
    if (!parts.Time.empty() && !ParseTimeText(parts.Time, time)) return false;
    if (!TryEncodeDate(parts.Year, parts.Month, parts.Day, date)) return false;
    value = date + time;
    return true;
}

}  // namespace

// ---- Locale separators

char32_t GetTimeSeparator() { return FormatSettings().TimeSeparator; }
char32_t GetDateSeparator() { return FormatSettings().DateSeparator; }
char32_t GetThousandSeparator() { return FormatSettings().ThousandSeparator; }
char32_t GetDecimalSeparator() { return FormatSettings().DecimalSeparator; }
std::string GetShortDateFormat() { return FormatSettings().ShortDateFormat; }

// ---- Limits

int IntMax(int A, int B) { return A > B ? A : B; }
int IntMin(int A, int B) { return A < B ? A : B; }

int ClampToLimits(int Value, int Min, int Max)
{
    if (Min == Max) return Value;
    int result = Value;
    if (Value < Min) result = Min;
    // Min 5 with Max 0 has no maximum, so 100 stays 100. With crossed positive bounds Min 10, Max
    // 3, both tests look at Value, not at the first result: 7 gives 3, while 1 gives 10.
    const bool hasMax = Max > 0 || Max > Min;
    if (hasMax && Value > Max) result = Max;
    return result;
}

bool CellInGridRect(const TGridRect& GridRect, int Col, int Row)
{
    return GridRect.Left <= Col && Col <= GridRect.Right && GridRect.Top <= Row && Row <= GridRect.Bottom;
}

// ---- Scanning and cutting

int FindChar(char32_t Ch, const std::string& Text, int& Pos)
{
    const int p = CharPosition(Ch, Text);
    // Pos keeps its old value when Ch is absent.
    if (p > 0) Pos = p;
    return p;
}

int CharPosition(char32_t Ch, const std::string& Text)
{
    for (size_t i = 0; i < Text.size();) {
        const size_t at = i;
        // The position is the byte where the matching code point starts: '=' in "é=" is at 3,
        // since "é" takes two bytes.
        if (NextCodePoint(Text, i) == Ch) return static_cast<int>(at) + 1;
    }
    return 0;
}

int FindSubstring(const std::string& Sub, const std::string& Text, int& Pos)
{
    // Pos is written on every call, including the absent case.
    Pos = ::Pos(Sub, Text);
    return Pos;
}

// Only Text is upper-cased; Sub is matched as given.
int UpperCasePos(const std::string& Sub, const std::string& Text) { return ::Pos(Sub, UpperCase(Text)); }

int WidePosition(const std::string& Sub, const std::string& Text) { return ::Pos(Sub, Text); }

void CutToken(std::string& Source, const std::string& Separator, std::string& Token)
{
    // An empty Separator counts as absent, so Token is cleared and Source kept.
    const size_t at = Separator.empty() ? std::string::npos : Source.find(Separator);
    if (at == std::string::npos) {
        Token.clear();
        return;
    }
    Token = Source.substr(0, at);
    size_t afterFirstChar = 0;
    NextCodePoint(Separator, afterFirstChar);
    // Only the separator's first code point is removed along with the token: "a<>b" cut at "<>"
    // gives Token "a" and Source ">b".
    Source.erase(0, at + afterFirstChar);
}

void CutFirstLine(std::string& Source, bool KeepRest, std::string& Line)
{
    // Only CR breaks a line; a lone LF stays inside Line.
    const size_t cr = Source.find('\r');
    if (cr == std::string::npos) {
        Line = Source;
        Source.clear();
        return;
    }
    Line = Source.substr(0, cr);
    size_t next = cr + 1;
    // An LF directly after the CR belongs to the same break and goes with it.
    if (next < Source.size() && Source[next] == '\n') ++next;
    if (KeepRest)
        Source.erase(0, next);
    else
        Source.clear();
}

int CountLines(const std::string& Text, bool MultiLine)
{
    if (!MultiLine) return 1;
    int n = 1;
    // Only CRs are counted, so a text broken by LFs alone counts as one line.
    for (const char c : Text)
        if (c == '\r') ++n;
    return n;
}

std::string DropLastChar(const std::string& Text)
{
    // Working on code points removes a multibyte last character whole.
    std::u32string chars = ToCodePoints(Text);
    if (!chars.empty()) chars.pop_back();
    return FromCodePoints(chars);
}

int CountChar(char32_t Ch, const std::string& Text)
{
    int n = 0;
    for (size_t i = 0; i < Text.size();)
        if (NextCodePoint(Text, i) == Ch) ++n;
    return n;
}

void FillChars(std::string& Text, char32_t Ch)
{
    // The count is taken in code points before clearing, so the byte length changes when Ch and
    // the old characters differ in width.
    const int count = CodePointCount(Text);
    const std::string one = Utf8Char(Ch);
    Text.clear();
    for (int i = 0; i < count; ++i) Text += one;
}

std::string ConcatStrings(const TStringList& Lines)
{
    std::string s;
    for (const std::string& line : Lines) s += line;
    return s;
}

char32_t FindCharOutsideQuotes(const std::string& Set, const std::string& Text, int& Pos)
{
    Pos = -1;
    const std::u32string set = ToCodePoints(Set);
    int quotes = 0;
    for (size_t i = 0; i < Text.size();) {
        const size_t at = i;
        const char32_t c = NextCodePoint(Text, i);
        // The quote is counted before the Set test, so if Set holds '"', an opening quote is never
        // returned but a closing one can be. The result is the first match in Text's order, not in
        // Set's.
        if (c == '"') ++quotes;
        if (quotes % 2 == 0 && set.find(c) != std::u32string::npos) {
            Pos = static_cast<int>(at) + 1;
            return c;
        }
    }
    return 0;
}

std::string StripSpacesOutsideQuotes(const std::string& Text)
{
    std::string out;
    out.reserve(Text.size());
    bool quoted = false;
    // Working on bytes is sound here: '"' and ' ' never occur inside a multibyte UTF-8 sequence.
    for (const char c : Text) {
        if (c == '"') quoted = !quoted;
        if (c == ' ' && !quoted) continue;
        out.push_back(c);
    }
    return out;
}

int FindClosingParen(const std::string& Text)
{
    int open = 0, close = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '(') ++open;
        if (Text[i] == ')') {
            ++close;
            // "(a(b))c" returns 6. A ')' before any '(' puts the counts out of step, so ")(x)"
            // returns 0.
            if (close == open) return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// ---- Character classes

bool IsDigitChar(char32_t Ch) { return IsUnicodeNumber(Ch); }
bool IsDigitOrMinus(char32_t Ch) { return IsDigitChar(Ch) || Ch == '-'; }

bool IsNumberChar(char32_t Ch)
{
    // The locale separators are read on every call, so per-character tests inside loops repeat
    // that lookup.
    return IsDigitChar(Ch) || Ch == GetThousandSeparator() || Ch == GetDecimalSeparator() || Ch == 'e' || Ch == 'E';
}

bool IsFloatChar(char32_t Ch)
{
    return IsDigitChar(Ch) || Ch == '.' || Ch == '-' || Ch == 'e' || Ch == 'E' || Ch == '+';
}

bool IsSignedNumberChar(char32_t Ch) { return IsNumberChar(Ch) || Ch == '+' || Ch == '-'; }

bool IsWordBreakChar(char32_t Ch) { return Ch == ' ' || Ch == '\'' || Ch == ',' || Ch == '-' || Ch == '.'; }

// ---- Recognisers and converters

int DetectTextKind(const std::string& Text, bool MarkupEnabled)
{
    const std::string s = Text + ' ';
    // The appended blank makes s at least one byte; under two means Text was empty.
    if (s.size() < 2) return tkPlain;
    if (s[0] == '=') return tkFormula;
    if (s.compare(0, 2, "|\\") == 0) {
        // An encoded text whose first unit is "=" followed by a Latin-1 unit is a formula.
        return s.size() > 4 && s[3] == '=' && s[4] == '\0' ? tkFormula : tkWideText;
    }
    if (s.compare(0, 2, "{\\") == 0) return tkRichText;
    if (!MarkupEnabled) return tkPlain;
    // The tags are matched case-sensitively, so "<b>" alone does not make mark-up.
    for (const char* tag : {"</", "<B", "<I", "<C"})
        if (s.find(tag) != std::string::npos) return tkMarkup;
    return tkPlain;
}

int ClassifyNumberText(const std::string& Text)
{
    if (Text.empty()) return nkNotANumber;
    const std::u32string chars = ToCodePoints(Text);
    const char32_t thousand = GetThousandSeparator();
    const char32_t decimal = GetDecimalSeparator();
    bool isInt = true, isFloat = true, isSci = true, hasE = false, hasDigit = false;
    int lastThousand = -1, decimalCount = 0, minusCount = 0;
    const int length = static_cast<int>(chars.size());
    // i is 1-based so the first and last characters can be tested by position.
    for (int i = 1; i <= length; ++i) {
        const char32_t c = chars[static_cast<size_t>(i - 1)];
        const bool digit = IsDigitChar(c);
        hasDigit = hasDigit || digit;
        if (!digit && c != '-') isInt = false;
        if (c == 'e' || c == 'E') {
            if (hasE) isSci = false;
            hasE = true;
        }
        // A '-' after the first character rules out integer and float but leaves scientific open,
        // for an exponent sign.
        if (i > 1 && c == '-') isInt = isFloat = false;
        if (i == 1 && (c == 'e' || c == 'E')) isSci = false;
        if (i == length && (c == 'e' || c == 'E' || c == '+' || c == '-')) isSci = false;
        if (!digit && c != '-' && c != thousand && c != decimal) isFloat = false;
        if (!IsSignedNumberChar(c) || c == thousand) isSci = false;
        if (c == thousand) {
            // Only the gap between consecutive thousand separators is tested here: "1,23,456" has
            // separators at 2 and 5 and is no float. ThousandsInPlace checks the full grouping
            // when the text is read.
            if (lastThousand != -1 && i - lastThousand < 4) isFloat = false;
            lastThousand = i;
        }
        if (c == decimal) ++decimalCount;
        if (c == '-') ++minusCount;
    }
    // "-", "." or "," alone would read as a number and fail every conversion after it.
    if (!hasDigit) return nkNotANumber;
    int result;
    if (isInt) {
        result = nkInteger;
    } else {
        result = isFloat && !hasE ? nkFloat : nkNotANumber;
        if (isSci && hasE) {
            // "-1.5e-3" has a leading sign and an exponent sign; counting them as one lets the
            // check below accept it.
            if (minusCount == 2) minusCount = 1;
            result = nkScientific;
        }
    }
    if (minusCount > 1 || decimalCount > 1) result = nkNotANumber;
    return result;
}

std::string NormalizeNumberText(const std::string& Text)
{
    // Read in place between the blanks (Trim's), a code point at a time: the number sorts normalise every cell of
    // a column.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t i = 0, end = Text.size();
    while (i < end && blank(Text[i])) ++i;
    while (end > i && blank(Text[end - 1])) --end;
    if (i == end) return "";
    // Parentheses around the trimmed text mark the number negative.
    bool negative = Text[i] == '(' && Text[end - 1] == ')';
    // What leads up to the number goes, a "-" in it making the number negative; the last character stays.
    for (size_t next = i; i < end; i = next) {
        const char32_t c = NextCodePoint(Text, next);
        if (next >= end || IsNumberChar(c)) break;
        if (c == '-') negative = true;
    }
    const char32_t thousand = GetThousandSeparator();
    const char32_t decimal = GetDecimalSeparator();
    std::string result;
    result.reserve(end - i + 1);
    if (negative) result.push_back('-');
    // The thousand test comes first, so with "." for thousands a literal "." is dropped, never
    // kept. Reading stops at the first other character: "12 kg" gives "12", while "e", "-" and "+"
    // stay for exponents.
    while (i < end) {
        const char32_t c = NextCodePoint(Text, i);
        if (c == thousand) continue;
        if (c == decimal)
            result.push_back('.');
        else if (IsFloatChar(c))
            AppendUtf8(result, c);
        else
            break;
    }
    return result;
}

bool BracketedNumber(const std::string& Text, std::string& Inside)
{
    // A length of three or more keeps the inside non-empty, so front() below is valid. Inside is
    // written only on success.
    if (Text.size() < 3 || Text.front() != '(' || Text.back() != ')') return false;
    const std::string inside = Text.substr(1, Text.size() - 2);
    // An accounting negative holds a plain number; a sign in it would make two.
    if (inside.front() == '-' || inside.front() == '+' || !IsNumberKind(ClassifyNumberText(inside))) return false;
    Inside = inside;
    return true;
}

bool IsNumberText(const std::string& Text)
{
    std::string inside;
    return IsNumberKind(ClassifyNumberText(Text)) || BracketedNumber(Text, inside);
}

bool TryReadNumberText(const std::string& Text, double& Value)
{
    const std::string t = Trim(Text);
    // Starting number as the whole text means ThousandsInPlace checks all of it when there are no
    // parentheses, since BracketedNumber writes only on success.
    std::string number = t;
    if (!BracketedNumber(t, number) && !IsNumberKind(ClassifyNumberText(t))) return false;
    if (!ThousandsInPlace(ToCodePoints(number))) return false;
    return TryStrToFloat(NormalizeNumberText(t), Value);
}

bool LooksLikeDate(const std::string& Text)
{
    const std::string separator = Utf8Char(GetDateSeparator());
    const int first = ::Pos(separator, Text);
    // The first separator needs something before it and the second something between them: "1/2/3"
    // passes, "/1/2" and "1//2" do not. Nothing is required after the second.
    if (first < 2) return false;
    const std::string rest = Text.substr(static_cast<size_t>(first - 1) + separator.size());
    return ::Pos(separator, rest) >= 2;
}

bool ParseRCReference(const std::string& Text, TPoint& Cell)
{
    std::string s = UpperCase(Text);
    // "R1C1" is the shortest form accepted; the row ends at the first 'C'.
    if (s.size() < 4 || s[0] != 'R') return false;
    s.erase(0, 1);
    const size_t c = s.find('C');
    if (c == std::string::npos) return false;
    int row = 0, column = 0;
    if (!TryWholeInt(s.substr(0, c), row) || !TryWholeInt(s.substr(c + 1), column)) return false;
    Cell = {column, row};
    return true;
}

bool LooksLikeURL(const std::string& Text)
{
    return Text.find("://") != std::string::npos || Text.find("mailto:") != std::string::npos;
}

void StripURLProtocol(std::string& Text)
{
    size_t at = Text.find("://");
    if (at != std::string::npos) {
        Text.erase(0, at + 3);
        return;
    }
    // "mailto:" is stripped only when no "://" was found; everything before the marker goes too.
    at = Text.find("mailto:");
    if (at != std::string::npos) Text.erase(0, at + 7);
}

std::string ToProperCase(const std::string& Text)
{
    const std::u32string input = ToCodePoints(Text);
    std::u32string s = input;
    const size_t length = s.size();
    bool capitalise = true;
    const auto at = [&](size_t from, const char32_t* what) {
        const std::u32string w(what);
        return from + w.size() <= s.size() && s.compare(from, w.size(), w) == 0;
    };
    for (size_t k = 0; k < length; ++k) {
        const size_t i = k + 1;  // 1-based, as the rules count
        if (IsWordBreakChar(s[k])) {
            capitalise = true;
        } else if (capitalise) {
            // The upper-cased letter is taken from the original input, not from the partly
            // rewritten text.
            s[k] = UnicodeUpper(input[k]);
            capitalise = false;
        } else {
            s[k] = UnicodeLower(s[k]);
        }
        // After a leading "Mc" the next letter is capitalised: "mcdonald" becomes "McDonald".
        if (i == 2 && at(0, U"Mc")) capitalise = true;
        // find returns the first " Mc" only, so only the first such word in the text gets its
        // third letter capitalised.
        if (i > 2 && s.find(U" Mc") == i - 3) capitalise = true;
        const bool nearEnd = static_cast<long>(i) > static_cast<long>(length) - 3;
        // In the last three characters, a letter after " I" or " II" is capitalised: in "henry
        // iii" (length 9) the second and third "i" follow " I" and " II" and become upper case.
        if (nearEnd && ((i >= 2 && at(i - 2, U" I")) || (i >= 3 && at(i - 3, U" II")))) capitalise = true;
    }
    return FromCodePoints(s);
}

bool ReadDateNumbers(const std::string& Text, int& Year, int& Month, int& Day)
{
    std::vector<int> numbers;
    std::vector<size_t> widths;
    std::string digits;
    // The trailing blank flushes the last run of digits.
    for (const char ch : Text + " ") {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            continue;
        }
        if (!digits.empty()) {
            // At most six digits go to stoi, so a long run cannot overflow; the width still
            // records its full length for YearWithCentury.
            numbers.push_back(std::stoi(digits.substr(0, 6)));
            widths.push_back(digits.size());
        }
        digits.clear();
    }
    if (numbers.size() != 3) return false;
    std::string order;
    for (const char ch : GetShortDateFormat())
        if ((ch == 'd' || ch == 'M' || ch == 'y') && order.find(ch) == std::string::npos) order += ch;
    if (order.size() != 3) order = "Mdy";
    for (size_t i = 0; i < 3; ++i) {
        if (order[i] == 'y') Year = YearWithCentury(numbers[i], widths[i]);
        else (order[i] == 'd' ? Day : Month) = numbers[i];
    }
    return true;
}

bool ParseTimeText(const std::string& Text, TDateTime& Value, bool* WithSeconds)
{
    std::string t = UpperCase(Trim(Text));
    int afternoon = -1;  // -1: the 24-hour clock
    if (t.size() >= 2 && (t.ends_with("AM") || t.ends_with("PM"))) {
        afternoon = t[t.size() - 2] == 'P' ? 12 : 0;
        t = Trim(t.substr(0, t.size() - 2));
    }
    const std::string sep = Utf8Char(GetTimeSeparator());
    std::vector<std::string> fields;
    for (size_t pos = 0;;) {
        const size_t next = t.find(sep, pos);
        fields.push_back(t.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
        if (next == std::string::npos) break;
        pos = next + sep.size();
    }
    if (fields.size() < 2 || fields.size() > 3) return false;
    int parts[3] = {0, 0, 0};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        // Each field is one or two ASCII digits; an empty field, as in "7:", fails.
        if (f.empty() || f.size() > 2 || f.find_first_not_of("0123456789") != std::string::npos) return false;
        parts[i] = std::stoi(f);
    }
    int hour = parts[0];
    if (afternoon >= 0) {
        // 12 AM is midnight, 12 PM noon.
        if (hour < 1 || hour > 12) return false;
        // hour % 12 maps 12 to 0 before the offset: 12 AM is 0, 12 PM is 12, 7 PM is 19.
        hour = hour % 12 + afternoon;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return false;
    Value = EncodeTime(hour, parts[1], parts[2], 0);
    if (WithSeconds) *WithSeconds = fields.size() == 3;
    return true;
}

bool ParseLocaleDateTime(const std::string& Text, TDateTime& Value)
{
    TLocaleDateParts parts;
    return ReadLocaleDate(Text, parts, Value);
}

std::string TimeOfDateText(const std::string& Text)
{
    TLocaleDateParts parts;
    TDateTime value = 0;
    // parts.Time can be filled even when the date then fails, so the result is taken only on
    // success.
    return ReadLocaleDate(Text, parts, value) ? parts.Time : std::string();
}

std::string WithTimeOfDay(const std::string& DateText, const std::string& CellText)
{
    const std::string time = TimeOfDateText(CellText);
    // DateText is returned unchanged when it is empty, when the cell text holds no time, or when
    // DateText brings its own time.
    if (DateText.empty() || time.empty() || !TimeOfDateText(DateText).empty()) return DateText;
    return DateText + " " + time;
}

TDateTime ParseDateMDY(const std::string& Text) { return ParseThreePartDate(Text, true); }
TDateTime ParseDateDMY(const std::string& Text) { return ParseThreePartDate(Text, false); }

TDateTime StepDate(int YearStep, int MonthStep, int DayStep, TDateTime Date, double Step)
{
    // Steps arrive as 16-bit counts; read them signed so that a falling series steps back.
    const int years = static_cast<int16_t>(YearStep);
    const int months = static_cast<int16_t>(MonthStep);
    const int days = static_cast<int16_t>(DayStep);
    int year = 0, month = 0, day = 0;
    DecodeDate(Date, year, month, day);
    if (days != 0 && years == 0 && months == 0) return Date + days;
    if (years != 0 && months == 0 && days == 0) return EncodeDate(year + years, month, day);
    if (months != 0 && years == 0 && days == 0) {
        const int index = (month - 1) + months;  // months counted from January of `year`
        // Division rounds toward zero, so negative indexes are shifted to floor: from January with
        // months -1, index -1 gives yearShift -1 and month 12 of the year before; from March with
        // months 13, index 15 gives yearShift 1 and April.
        const int yearShift = index >= 0 ? index / 12 : -((11 - index) / 12);
        return EncodeDate(year + yearShift, index - yearShift * 12 + 1, day);
    }
    // Two or more calendar steps set, or none, fall back to adding Step as a plain day count.
    return Date + Step;
}
