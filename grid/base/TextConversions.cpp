/*
 * Converts cell text between the forms the grid stores and the forms other programs exchange:
 * doubled quotes for CSV, several line-break encodings, a byte-pair wide-text encoding, the HTML
 * clipboard block and OEM code pages. It also evaluates filter conditions. MatchFilterExpression
 * splits a condition at ;, ^, & and | outside quotes and recurses into parenthesised groups. Each
 * atom passes through MatchFilterAtom to MatchFilterAtomText, which handles the > and <
 * comparisons and otherwise hands the atom to MatchPattern for wildcards. When a star is followed
 * by operator characters, MatchPattern calls MatchFilterAtomText again on tails of the value, so
 * the two are mutually recursive.
 */
#include "grid/base/TextConversions.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

namespace {

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    return StringReplaceAll(text, from, to);
}

// Operands and texts take part in comparisons with at most this many characters.
constexpr size_t kOperandLimit = 255;

// Texts are cut by code point, not by byte, so a multibyte character is never split; a text of 300
// characters keeps its first 255.
std::u32string Limited(const std::string& text)
{
    std::u32string chars = ToCodePoints(text);
    if (chars.size() > kOperandLimit) chars.resize(kOperandLimit);
    return chars;
}

// These are the characters a link may continue with after its prefix; any other character, such as
// a blank or a quote, ends the anchor text.
bool IsLinkChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::string("%()-./:@\\_{}").find(c) != std::string::npos;
}

// The operand after an operator at `from`: blanks skipped; a quoted operand runs to its closing quote,
// blanks and operator characters included; a plain one ends at a blank, "&" or "|".
std::string ReadOperand(const std::string& atom, size_t from)
{
    size_t i = from;
    while (i < atom.size() && atom[i] == ' ') ++i;
    std::string operand;
    if (i < atom.size() && atom[i] == '"') {
        ++i;
        while (i < atom.size() && atom[i] != '"') operand.push_back(atom[i++]);
    } else {
        while (i < atom.size() && atom[i] != ' ' && atom[i] != '&' && atom[i] != '|') operand.push_back(atom[i++]);
        // A trailing quote on an unquoted operand is dropped, so a quote after the operand text
        // does not take part in the comparison.
        if (!operand.empty() && operand.back() == '"') operand.pop_back();
    }
    return FromCodePoints(Limited(operand));
}

bool TryFilterNumber(const std::string& text, double& value)
{
    TDateTime date = 0;
    // Text that parses as a date is never treated as a number, so CompareFilterValues falls
    // through to compare it as a date.
    if (ParseLocaleDateTime(text, date)) return false;
    // A number in parentheses is its negative, as the grid reads a cell.
    std::string inside;
    if (BracketedNumber(text, inside)) {
        // The locale separators are turned into invariant ones first; "(12.5)" yields -12.5, while
        // "(abc)" fails as a whole.
        if (!TryStrToFloat(LocaleNumberToInvariant(inside), value)) return false;
        value = -value;
        return true;
    }
    return TryStrToFloat(LocaleNumberToInvariant(text), value);
}

// Sign of value against operand: numbers, then dates, then texts by code.
int CompareFilterValues(const std::string& value, const std::string& operand)
{
    double v = 0, o = 0;
    // Numeric order applies only when both sides parse; "10" against "9" then gives 1, where text
    // order would give -1.
    if (TryFilterNumber(value, v) && TryFilterNumber(operand, o)) return v < o ? -1 : v > o ? 1 : 0;
    TDateTime vd = 0, od = 0;
    if (ParseLocaleDateTime(value, vd) && ParseLocaleDateTime(operand, od)) return vd < od ? -1 : vd > od ? 1 : 0;
    const std::u32string a = Limited(value), b = Limited(operand);
    // Compares by code point value, so case is handled only by the caller: MatchFilterAtom
    // uppercases both sides beforehand.
    return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// Whether some tail of value[v..] matches pattern[p..] made of plain characters and "?" and "*" only: the
// glob "*" + pattern, matched in one pass with backtracking to the last star instead of trying every tail
// recursively, which took exponential time on patterns with many stars.
bool MatchPlainTail(const std::u32string& pattern, size_t p, const std::u32string& value, size_t v)
{
    // Quote marks are left out, matching MatchPattern, which skips them as well.
    std::u32string glob = U"*";
    for (size_t i = p; i < pattern.size(); ++i)
        if (pattern[i] != '"') glob.push_back(pattern[i]);
    // star holds the glob index of the last star and resume holds the value index where that
    // star's match began; on a mismatch the star absorbs one more character. Example: glob *a?c
    // against xabc fails on x, resume moves to 1, and then a, b and c match.
    size_t g = 0, star = std::u32string::npos, resume = v;
    while (v < value.size()) {
        if (g < glob.size() && (glob[g] == '?' || glob[g] == value[v])) {
            ++g;
            ++v;
        } else if (g < glob.size() && glob[g] == '*') {
            star = g++;
            resume = v;
        } else if (star != std::u32string::npos) {
            g = star + 1;
            v = ++resume;
        } else {
            return false;
        }
    }
    while (g < glob.size() && glob[g] == '*') ++g;
    return g == glob.size();
}

// Returns whether the rest of the pattern holds none of ! > < ^ &; only then may a star take the
// single-pass MatchPlainTail route.
bool IsPlainPattern(const std::u32string& pattern, size_t p)
{
    for (size_t i = p; i < pattern.size(); ++i)
        if (pattern[i] == '!' || pattern[i] == '>' || pattern[i] == '<' || pattern[i] == '^' || pattern[i] == '&')
            return false;
    return true;
}

bool MatchPattern(const std::u32string& pattern, size_t p, const std::u32string& value, size_t v)
{
    // Each ! flips the result, so two cancel; the flip applies to what the whole remaining pattern
    // matched.
    bool invert = false;
    bool matched = false;
    for (;;) {
        if (p == pattern.size()) {
            matched = v == value.size();
            break;
        }
        const char32_t c = pattern[p];
        if (c == '!') {
            invert = !invert;
            ++p;
        } else if (c == '"') {
            ++p;
        } else if (c == '*') {
            while (p < pattern.size() && pattern[p] == '*') ++p;
            if (IsPlainPattern(pattern, p)) {
                matched = MatchPlainTail(pattern, p, value, v);
                break;
            }
            const std::string rest = FromCodePoints(pattern.substr(p));
            matched = false;
            // Tails are tried from the empty one at value.size() back to v, and the first tail
            // that satisfies the rest decides the match.
            for (size_t tail = value.size() + 1; tail-- > v;) {
                if (MatchFilterAtomText(rest, FromCodePoints(value.substr(tail)))) {
                    matched = true;
                    break;
                }
            }
            break;
        } else if (c == '?') {
            // A ? needs one character; at the end of the value the loop stops with matched still
            // false.
            if (v == value.size()) break;
            ++p;
            ++v;
        } else {
            if (v == value.size() || value[v] != c) break;
            ++p;
            ++v;
        }
    }
    return invert ? !matched : matched;
}

}  // namespace

// ---- Quotes and line breaks

std::string DoubleQuoteChars(const std::string& Text) { return ReplaceAll(Text, "\"", "\"\""); }

// Each pair of Ch becomes one and a lone Ch stays, so with Ch x both axxxb and axxxxb become axxb.
std::string UndoubleChar(char32_t Ch, const std::string& Text)
{
    const std::u32string chars = ToCodePoints(Text);
    // Text without Ch is returned as it is, which saves the round trip through code points.
    if (chars.find(Ch) == std::u32string::npos) return Text;
    std::u32string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        out.push_back(chars[i]);
        if (chars[i] == Ch && i + 1 < chars.size() && chars[i + 1] == Ch) ++i;
    }
    return FromCodePoints(out);
}

// Returns the 1-based byte position of the first Ch that ends an odd run, or 0 if there is none.
// Example with Ch as a quote in a""b"c: the run of two before b is even and the single quote
// before c is odd, so Pos is 5. A Ch in the last position is reported even when it closes a
// doubled pair.
int FindUndoubledChar(char32_t Ch, const std::string& Text, int& Pos)
{
    Pos = 0;
    int run = 0;
    size_t previous = 0;
    for (size_t i = 0; i < Text.size();) {
        const size_t at = i;
        const char32_t c = NextCodePoint(Text, i);
        if (c == Ch) {
            if (i >= Text.size()) {
                Pos = static_cast<int>(at) + 1;
                break;
            }
            ++run;
        } else if (run % 2 == 1) {
            // previous is the start of the run's final Ch, so the position points at that
            // character.
            Pos = static_cast<int>(previous) + 1;
            break;
        } else {
            run = 0;
        }
        previous = at;
    }
    return Pos;
}

// FindUndoubledChar again and again on the rest after each find, in one pass: a line of a million delimiters
// counts in linear time.
int CountUndoubledChar(char32_t Ch, const std::string& Text)
{
    int count = 0;
    int run = 0;
    if (Ch < 0x80) {
        // No byte of another character equals an ASCII one: bytes will do.
        const char ch = static_cast<char>(Ch);
        for (size_t i = 0; i < Text.size(); ++i) {
            if (Text[i] == ch) {
                // As in FindUndoubledChar, a Ch at the very end counts once, whatever the run
                // before it.
                if (i + 1 == Text.size()) return count + 1;
                ++run;
            } else {
                // Each odd run counts one: a run of three is one doubled pair plus one single Ch.
                count += run % 2;
                run = 0;
            }
        }
        return count;
    }
    for (size_t i = 0; i < Text.size();) {
        const char32_t c = NextCodePoint(Text, i);
        if (c == Ch) {
            if (i >= Text.size()) return count + 1;
            ++run;
        } else {
            count += run % 2;
            run = 0;
        }
    }
    return count;
}

// Line breaks become vertical tabs inside the quotes, and VTabToCRLF turns them back.
void QuoteCSVMultiline(std::string& Text) { Text = "\"" + ReplaceAll(Text, "\r\n", "\v") + "\""; }

void CRLFToLF(std::string& Text) { Text = ReplaceAll(Text, "\r\n", "\n"); }

void VTabToCRLF(std::string& Text)
{
    if (Text.find('\v') != std::string::npos) Text = ReplaceAll(Text, "\v", "\r\n");
}

// Each CR becomes ~ and each LF is dropped, so CRLF and a lone CR both give one tilde;
// TildeToLineBreaks turns each tilde into CRLF.
void LineBreaksToTilde(std::string& Text)
{
    std::string out;
    for (const char c : Text) {
        if (c == '\r')
            out.push_back('~');
        else if (c != '\n')
            out.push_back(c);
    }
    Text = out;
}

void TildeToLineBreaks(std::string& Text)
{
    Text = ReplaceAll(Text, "~", "\r\n");
    // A text of just ^ reads back as empty.
    if (Text == "^") Text.clear();
}

std::string PackLineBreaks(const std::string& Text)
{
    // The explicit length 6 keeps the NUL byte in the set, since a plain literal would end at it.
    if (Text.find_first_of(std::string("\r\n\t\x01\x08\0", 6)) == std::string::npos) return Text;
    std::string out;
    out.reserve(Text.size() + 8);
    for (const char c : Text) {
        switch (c) {
        // CR and LF move to tab and backspace, and those two bytes, byte 1 and NUL are each
        // written as byte 1 plus a letter, so packed text holds no CR, LF or NUL. UnpackLineBreaks
        // reverses each mapping.
        case '\r': out += '\t'; break;
        case '\n': out += '\x08'; break;
        case '\t': out += "\x01T"; break;
        // The literal is split because a hex escape takes every hex digit that follows it, and B,
        // like the 0 below, is a hex digit.
        case '\x08': out += "\x01" "B"; break;
        case '\x01': out += "\x01S"; break;
        case '\0': out += "\x01" "0"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string UnpackLineBreaks(const std::string& Text, bool Whole)
{
    if (Text.find_first_of("\t\x01\x08") == std::string::npos) return Text;
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\t') {
            out += '\r';
        } else if (c == '\x08') {
            out += '\n';
        } else if (c == '\x01') {
            // A byte 1 at the very end reads code NUL and takes the default branch.
            const char code = i + 1 < Text.size() ? Text[i + 1] : '\0';
            switch (code) {
            case 'T': out += '\t'; ++i; break;
            case 'B': out += '\x08'; ++i; break;
            case 'S': out += '\x01'; ++i; break;
            case '0': out += '\0'; ++i; break;
            default: out += '\0'; break;  // the older packing's #0
            }
        } else {
            out += c;
        }
    }
    // When Whole is false, only the text before the first unpacked CR or LF is kept.
    if (Whole) return out;
    const size_t br = out.find_first_of("\r\n");
    return br == std::string::npos ? out : out.substr(0, br);
}

std::string RemoveCR(const std::string& Text) { return ReplaceAll(Text, "\r", ""); }

std::string CRToLF(const std::string& Text) { return ReplaceAll(Text, "\r", "\n"); }

std::string LineBreaksToHTML(const std::string& Text)
{
    if (Text.find('\r') == std::string::npos) return Text;
    return ReplaceAll(Text, "\r", "<br>");
}

std::string EscapedNewlinesToCR(const std::string& Text) { return ReplaceAll(Text, "\\n", "\r"); }

std::string CRToEscapedNewlines(const std::string& Text)
{
    std::string out;
    for (const char c : Text) {
        if (c == '\r')
            out += "\\n";
        else if (c != '\n')
            out.push_back(c);
    }
    return out;
}

// ---- Wide text, HTML and code pages

std::string EncodeWideText(const std::string& Text)
{
    std::string out = "|\\";
    for (const char16_t unit : Utf8ToUtf16(Text)) {
        AppendUtf8(out, static_cast<char32_t>(unit >> 8));
        AppendUtf8(out, static_cast<char32_t>(unit & 0xFF));
    }
    return out;
}

std::string DecodeWideText(const std::string& Text)
{
    if (Text.compare(0, 2, "|\\") != 0) return Text;
    const std::u32string chars = ToCodePoints(Text.substr(2));
    std::u16string units;
    units.reserve(chars.size() / 2);
    for (size_t i = 0; i + 1 < chars.size(); i += 2)
        units.push_back(static_cast<char16_t>((chars[i] * 256 + chars[i + 1]) & 0xFFFF));
    return Utf16ToUtf8(units);
}

std::string ColorToHTMLHex(TColor Color)
{
    // Red comes first, as HTML wants; a colour with red 255 and green and blue 0 gives FF0000.
    return Format("%.2X%.2X%.2X", GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

void MakeHTMLClipboardText(std::string& Fragment)
{
    // The offsets count bytes of the block as other programs read it, so the page is UTF-8 and says so.
    static const std::string kDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
    static const std::string kOpening =
        "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head><body>"
        "<!--StartFragment-->";
    static const std::string kClosing = "<!--EndFragment--></body></html>";
    const auto header = [](int startHtml, int endHtml, int startFragment, int endFragment) {
        return Format("Version:1.0\r\n%s%.8d\r\n%s%.8d\r\n%s%.8d\r\n%s%.8d\r\n", "StartHTML:", startHtml,
                      "EndHTML:", endHtml, "StartFragment:", startFragment, "EndFragment:", endFragment);
    };
    // Every number is printed with 8 digits, so the header's length does not depend on the values
    // and can be measured with zeros first.
    const int headerLength = static_cast<int>(header(0, 0, 0, 0).size());
    const int length = static_cast<int>(Fragment.size());
    // The offsets count bytes from the start of the block: StartHTML lies just after the header,
    // and StartFragment lies after the doctype and the opening markup.
    const int startFragment = headerLength + static_cast<int>(kDocType.size() + kOpening.size());
    const int endFragment = startFragment + length;
    const int endHtml = endFragment + static_cast<int>(kClosing.size());
    Fragment = header(headerLength, endHtml, startFragment, endFragment) + kDocType + kOpening + Fragment + kClosing;
}

std::string HTMLClipboardPage(const std::string& Block)
{
    const size_t at = Block.find("StartHTML:");
    int start = 0;
    // The 8 characters read start 10 bytes after the find, that being the length of "StartHTML:";
    // a missing, unreadable or out-of-range offset returns the block whole.
    if (at == std::string::npos || !TryStrToInt(Block.substr(at + 10, 8), start) || start < 0 ||
        static_cast<size_t>(start) > Block.size())
        return Block;
    return Block.substr(static_cast<size_t>(start));
}

bool InsertURLAnchor(const std::string& Text, const std::string& Prefix, std::string& Dest)
{
    // UpperCasePos gives a 1-based position, with 0 meaning not found, as the p - 1 below relies
    // on; without the prefix, Dest is left untouched and false is returned.
    if (UpperCasePos(Prefix, Text) == 0) return false;
    const std::string s = ReplaceAll(ReplaceAll(Text, "<", "&lt;"), ">", "&gt;");
    Dest = s;
    const int p = UpperCasePos(Prefix, s);
    if (p == 0) return true;  // the prefix held "<" or ">" itself
    size_t end = static_cast<size_t>(p - 1);
    while (end < s.size() && IsLinkChar(s[end])) ++end;
    const std::string link = s.substr(static_cast<size_t>(p - 1), end - static_cast<size_t>(p - 1));
    Dest.insert(static_cast<size_t>(p - 1), "<a href=\"" + link + "\">");
    Dest.insert(static_cast<size_t>(p - 1) + 2 * link.size() + 11, "</a>");
    return true;
}

void StringToOem(std::string& Text) { Text = Utf8ToCodePage(Text, FormatSettings().OemCodePage); }

void OemToString(std::string& Text) { Text = CodePageToUtf8(Text, FormatSettings().OemCodePage); }

// ---- Filter conditions

bool MatchFilterExpression(const std::string& Condition, const std::string& Value, bool CaseSensitive)
{
    // A condition without operators, wildcards, quotes or blanks asks for exactly its text: a filter over
    // many rows then compares texts instead of reading the condition again for every row.
    const std::string trimmed = Trim(Condition);
    if (!trimmed.empty() && trimmed.find_first_of("()|;^&<>!\"*?= \t") == std::string::npos)
        return CaseSensitive ? Value == trimmed : AnsiUpperCase(Value) == AnsiUpperCase(trimmed);
    std::string condition = StripSpacesOutsideQuotes(trimmed);
    // A leading = is dropped, so =abc reads as the atom abc.
    if (!condition.empty() && condition[0] == '=') condition.erase(0, 1);
    bool result = true;
    // pending is the operator seen before the next part; 0 marks the first part, whose value
    // replaces the starting true.
    char32_t pending = 0;
    const auto combine = [&](bool value) {
        switch (pending) {
        case 0: result = value; break;
        case '&': result = result && value; break;
        case ';':
        case '^':
        case '|': result = result || value; break;
        default: break;  // after a group: its value is already in
        }
    };
    for (;;) {
        int pos = -1;
        // pos is 1-based. The atom is the pos - 1 characters before the operator, and erasing pos
        // characters removes the operator too. Example: a&b finds & at 2, matches atom a, and
        // leaves b with & pending.
        const char32_t op = FindCharOutsideQuotes("(;^&|", condition, pos);
        if (pos < 0) break;
        if (condition[0] == '(') {
            // The closing position is 1-based, so substr(1, close - 2) is the inside of the group:
            // in (ab) close is 4 and the inside is ab, and erasing close characters removes the
            // closing parenthesis as well.
            const int close = FindClosingParen(condition);
            if (close == 0) {
                // An unclosed group runs to the end of the condition.
                combine(MatchFilterExpression(condition.substr(1), Value, CaseSensitive));
                pending = '(';
                condition.clear();
                break;
            }
            combine(MatchFilterExpression(condition.substr(1, static_cast<size_t>(close - 2)), Value, CaseSensitive));
            condition.erase(0, static_cast<size_t>(close));
        } else {
            combine(MatchFilterAtom(condition.substr(0, static_cast<size_t>(pos - 1)), Value, CaseSensitive));
            condition.erase(0, static_cast<size_t>(pos));
        }
        // After a group the next operator sits at position 1 and leaves an empty atom, which
        // combine ignores because pending is '('. Example: (a)|b combines a, skips the empty atom,
        // and then ors in b.
        pending = op;
    }
    // The last atom; after an unclosed group the cleared condition is ignored because pending is
    // '('.
    combine(MatchFilterAtom(condition, Value, CaseSensitive));
    return result;
}

bool MatchFilterAtom(const std::string& Atom, const std::string& Value, bool CaseSensitive)
{
    // The case-insensitive path uppercases both sides, so comparisons and wildcards further on
    // need no case handling.
    if (CaseSensitive) return MatchFilterAtomText(Atom, Value);
    return MatchFilterAtomText(AnsiUpperCase(Atom), AnsiUpperCase(Value));
}

bool MatchFilterAtomText(const std::string& Atom, const std::string& Value)
{
    // A > or < compares the value with the operand after it, and a following = makes the
    // comparison inclusive. ^ joins the sides with or and & with and. Example: >=10&<20 accepts 15
    // and rejects 25.
    bool greaterOK = true, lessOK = true, hasGreater = false, hasLess = false;
    const size_t greater = Atom.find('>');
    if (greater != std::string::npos) {
        const bool inclusive = greater + 1 < Atom.size() && Atom[greater + 1] == '=';
        const int c = CompareFilterValues(Value, ReadOperand(Atom, greater + (inclusive ? 2 : 1)));
        greaterOK = inclusive ? c >= 0 : c > 0;
        hasGreater = true;
    }
    const size_t less = Atom.find('<');
    if (less != std::string::npos) {
        const bool inclusive = less + 1 < Atom.size() && Atom[less + 1] == '=';
        const int c = CompareFilterValues(Value, ReadOperand(Atom, less + (inclusive ? 2 : 1)));
        lessOK = inclusive ? c <= 0 : c < 0;
        hasLess = true;
    }
    // With !, a comparison side that is absent counts as present, so the ^ and & rules apply with
    // one operator while the absent side keeps its default of true.
    if (Atom.find('!') != std::string::npos) {
        if (greater == std::string::npos) hasGreater = true;
        if (less == std::string::npos) hasLess = true;
    }
    if (Atom.find('^') != std::string::npos && (hasGreater || hasLess)) return lessOK || greaterOK;
    if (Atom.find('&') != std::string::npos && hasGreater && hasLess) return lessOK && greaterOK;
    if ((greater != std::string::npos && greaterOK) || (less != std::string::npos && lessOK)) return true;
    // No comparison passed, so the whole atom is matched as a wildcard pattern against the whole
    // value.
    return MatchPattern(ToCodePoints(Atom), 0, ToCodePoints(Value), 0);
}

// Thousand separators are dropped and the decimal separator becomes a dot, so with a comma as
// decimal and a dot as thousand, 1.234,5 becomes 1234.5 for TryStrToFloat.
std::string LocaleNumberToInvariant(const std::string& Text)
{
    const char32_t thousand = GetThousandSeparator();
    const char32_t decimal = GetDecimalSeparator();
    std::string out;
    for (size_t i = 0; i < Text.size();) {
        const char32_t c = NextCodePoint(Text, i);
        if (c == thousand) continue;
        AppendUtf8(out, c == decimal ? U'.' : c);
    }
    return out;
}
