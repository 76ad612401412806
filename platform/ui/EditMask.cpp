// Edit masks: parsing, the shown text of a value, the value of a shown text, the native edit's notation.
#include "platform/ui/EditMask.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

// Decodes by letting NextCodePoint move `i` past each code point it reads; the loop ends only
// because each call advances `i`.
std::u32string Utf8ToUtf32(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) out += NextCodePoint(text, i);
    return out;
}

std::string Utf32ToUtf8(const std::u32string& text)
{
    std::string out;
    for (const char32_t c : text) AppendUtf8(out, c);
    return out;
}

bool IsInputChar(char32_t c)
{
    return c == U'L' || c == U'l' || c == U'A' || c == U'a' || c == U'C' || c == U'c' || c == U'0' || c == U'9' ||
           c == U'#';
}

// Takes as a letter any character whose upper and lower forms differ, or one that iswalpha accepts
// in the current C locale, so caseless scripts depend on the locale.
bool IsLetter(char32_t c) { return UnicodeUpper(c) != UnicodeLower(c) || std::iswalpha(static_cast<wint_t>(c)) != 0; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Mode 1 uppercases and mode 2 lowercases, as set by '>' and '<' in ParseEditMask; any other mode
// leaves the character as it is.
char32_t ApplyCase(char32_t c, int caseMode)
{
    if (caseMode == 1) return UnicodeUpper(c);
    if (caseMode == 2) return UnicodeLower(c);
    return c;
}

// Splits "mask;save;blank" at the unescaped separators: at most the last two count.
std::vector<std::u32string> SplitFields(const std::u32string& text)
{
    // Starts with one empty field so a mask without separators gives exactly one field; an escaped
    // pair is kept with its backslash, so "\;" never splits and ParseEditMask still sees the
    // escape.
    std::vector<std::u32string> fields(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\\' && i + 1 < text.size()) {
            fields.back() += text[i];
            fields.back() += text[++i];
        } else if (text[i] == U';') {
            fields.emplace_back();
        } else {
            fields.back() += text[i];
        }
    }
    // More than three fields: the extra separators belong to the mask.
    while (fields.size() > 3) {
        // For "99;99;0;_" the four fields merge into the mask "99;99", the save field "0" and the
        // blank field "_".
        fields[0] += U';';
        fields[0] += fields[1];
        fields.erase(fields.begin() + 1);
    }
    return fields;
}

}  // namespace

TEditMaskInfo ParseEditMask(const std::string& mask)
{
    TEditMaskInfo info;
    const std::vector<std::u32string> fields = SplitFields(Utf8ToUtf32(mask));
    // Only a save field of exactly "0" drops literals; an empty one, as in "99;;_", sets
    // SaveLiterals true.
    if (fields.size() > 1) info.SaveLiterals = fields[1] != U"0";
    // Only the first character of the blank field is used; an empty field leaves the default
    // Blank.
    if (fields.size() > 2 && !fields[2].empty()) info.Blank = fields[2][0];
    const std::u32string& m = fields[0];
    int caseMode = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        TMaskPlace place;
        // The case mode is read before the character is examined, so a '>' or '<' applies to every
        // later place until another directive changes it.
        place.Case = caseMode;
        // '!' may stand anywhere in the mask and adds no place.
        if (c == U'!') {
            info.LeadingBlanks = true;
            continue;
        }
        // Checked before the single '<' so "<>" turns case off instead of setting lower and then
        // upper case.
        if (c == U'<' && i + 1 < m.size() && m[i + 1] == U'>') {
            caseMode = 0;
            ++i;
            continue;
        }
        if (c == U'>' || c == U'<') {
            caseMode = c == U'>' ? 1 : 2;
            continue;
        }
        // An escaped character becomes a literal as written, without the ':', '/' and '_' mapping;
        // a backslash that ends the mask falls through and is kept as a literal backslash.
        if (c == U'\\' && i + 1 < m.size()) {
            place.Literal = true;
            place.Char = m[++i];
        } else if (IsInputChar(c)) {
            place.Char = c;
        } else {
            place.Literal = true;
            // The time and date separators are read from the locale settings when the mask is
            // parsed, not when text is shown.
            place.Char = c == U':' ? FormatSettings().TimeSeparator : c == U'/' ? FormatSettings().DateSeparator
                                                                   : c == U'_' ? U' '
                                                                               : c;
        }
        info.Places.push_back(place);
    }
    return info;
}

// Upper- and lowercase mask letters accept the same characters here; 'C' takes anything from space
// up, and '#' takes digits and signs.
bool MaskCharFits(char32_t maskChar, char32_t c)
{
    switch (maskChar) {
    case U'L':
    case U'l': return IsLetter(c);
    case U'A':
    case U'a': return IsLetter(c) || IsDigit(c);
    case U'C':
    case U'c': return c >= U' ';
    case U'0':
    case U'9': return IsDigit(c);
    case U'#': return IsDigit(c) || c == U'+' || c == U'-';
    default: return false;
    }
}

std::string FormatMaskText(const TEditMaskInfo& info, const std::string& value)
{
    const std::u32string v = Utf8ToUtf32(value);
    std::u32string out;
    size_t next = 0;  // the next character of the value to place
    for (const TMaskPlace& p : info.Places) {
        if (p.Literal) {
            out += p.Char;
            // A value that carries the literals steps over them.
            if (info.SaveLiterals && next < v.size()) ++next;
            continue;
        }
        // With mask "000" and value "12a", the third place gets 'a', which fails '0', so Blank is
        // shown there; once the value runs out, Blank is written whether or not it fits.
        const char32_t c = next < v.size() ? ApplyCase(v[next], p.Case) : info.Blank;
        if (next < v.size()) ++next;
        out += MaskCharFits(p.Char, c) ? c : info.Blank;
    }
    return Utf32ToUtf8(out);
}

// Reads the shown text one character per place; for mask "000-00" with blank '_', "1_3-__" gives
// "1 3-" when literals are saved and "1 3" when not.
std::string MaskedValue(const TEditMaskInfo& info, const std::string& editText)
{
    const std::u32string t = Utf8ToUtf32(editText);
    std::u32string out;
    size_t unfilled = 0;  // empty places not written yet: blanks inside the value, nothing at its end
    for (size_t i = 0; i < info.Places.size(); ++i) {
        const TMaskPlace& p = info.Places[i];
        const char32_t c = i < t.size() ? t[i] : info.Blank;
        if (!p.Literal && c == info.Blank) {
            ++unfilled;
            continue;
        }
        // A dropped literal leaves the pending count alone, so empty places on both sides of it
        // join into one run of spaces.
        if (p.Literal && !info.SaveLiterals) continue;
        out.append(unfilled, U' ');
        unfilled = 0;
        out += p.Literal ? p.Char : c;
    }
    return Utf32ToUtf8(out);
}

namespace {

// The shown text as one character per place, blanks where it is short.
std::u32string PlacesOf(const TEditMaskInfo& info, const std::string& shown)
{
    // Pads a short text with Blank and cuts a long one; literal places are reset to the mask's
    // character whatever the text held there.
    std::u32string t = Utf8ToUtf32(shown);
    t.resize(info.Places.size(), info.Blank);
    for (size_t i = 0; i < info.Places.size(); ++i)
        if (info.Places[i].Literal) t[i] = info.Places[i].Char;
    return t;
}

// Empties the input places of [from, to).
void Blank(const TEditMaskInfo& info, std::u32string& t, int from, int to)
{
    for (int i = std::max(0, from); i < to && i < static_cast<int>(t.size()); ++i)
        if (!info.Places[static_cast<size_t>(i)].Literal) t[static_cast<size_t>(i)] = info.Blank;
}

int NextInputPlace(const TEditMaskInfo& info, int from)
{
    for (int i = std::max(0, from); i < static_cast<int>(info.Places.size()); ++i)
        if (!info.Places[static_cast<size_t>(i)].Literal) return i;
    return -1;
}

}  // namespace

// Returns false with `shown` and the selection untouched when no input place follows the caret or
// the character does not fit; on success the selection is emptied.
bool MaskTypeChar(const TEditMaskInfo& info, std::string& shown, int& selStart, int& selLength, char32_t c)
{
    std::u32string t = PlacesOf(info, shown);
    const int count = static_cast<int>(t.size());
    int caret = std::clamp(selStart, 0, count);
    // A literal typed where the caret stands (or before the next input place) steps over it.
    for (int i = caret; i < count && info.Places[static_cast<size_t>(i)].Literal; ++i)
        if (info.Places[static_cast<size_t>(i)].Char == c) {
            // With mask "000-00" and the caret at 3, typing '-' moves the caret to 4 and leaves
            // the input places as they were.
            Blank(info, t, caret, caret + selLength);
            shown = Utf32ToUtf8(t);
            selStart = i + 1;
            selLength = 0;
            return true;
        }
    const int place = NextInputPlace(info, caret);
    if (place < 0) return false;
    // The place's case is applied before the fit check, so an 'a' typed into an uppercase 'L'
    // place is taken as 'A'.
    const char32_t typed = ApplyCase(c, info.Places[static_cast<size_t>(place)].Case);
    if (!MaskCharFits(info.Places[static_cast<size_t>(place)].Char, typed)) return false;
    // The selection is blanked only after the character has been accepted, so a refused key
    // deletes nothing.
    Blank(info, t, caret, caret + selLength);
    t[static_cast<size_t>(place)] = typed;
    shown = Utf32ToUtf8(t);
    const int next = NextInputPlace(info, place + 1);
    selStart = next < 0 ? place + 1 : next;
    selLength = 0;
    return true;
}

// Places never shift: deleting only writes Blank into input places, and the text keeps its length.
void MaskDelete(const TEditMaskInfo& info, std::string& shown, int& selStart, int& selLength, bool backspace)
{
    std::u32string t = PlacesOf(info, shown);
    const int count = static_cast<int>(t.size());
    const int caret = std::clamp(selStart, 0, count);
    if (selLength > 0) {
        Blank(info, t, caret, caret + selLength);
        selStart = caret;
    } else if (backspace) {
        // At the caret's start, or with only literals before it, backspace changes nothing.
        int i = caret - 1;
        while (i >= 0 && info.Places[static_cast<size_t>(i)].Literal) --i;
        if (i >= 0) {
            t[static_cast<size_t>(i)] = info.Blank;
            selStart = i;
        }
    } else {
        const int i = NextInputPlace(info, caret);
        if (i >= 0) t[static_cast<size_t>(i)] = info.Blank;
    }
    selLength = 0;
    shown = Utf32ToUtf8(t);
}
