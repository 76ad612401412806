// Edit masks: parsing, the shown text of a value, the value of a shown text, the native edit's notation.
#include "platform/ui/EditMask.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"

#include <cwctype>

namespace {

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

bool IsLetter(char32_t c) { return UnicodeUpper(c) != UnicodeLower(c) || std::iswalpha(static_cast<wint_t>(c)) != 0; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

char32_t ApplyCase(char32_t c, int caseMode)
{
    if (caseMode == 1) return UnicodeUpper(c);
    if (caseMode == 2) return UnicodeLower(c);
    return c;
}

// Splits "mask;save;blank" at the unescaped separators: at most the last two count.
std::vector<std::u32string> SplitFields(const std::u32string& text)
{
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
    if (fields.size() > 1) info.SaveLiterals = fields[1] != U"0";
    if (fields.size() > 2 && !fields[2].empty()) info.Blank = fields[2][0];
    const std::u32string& m = fields[0];
    int caseMode = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        TMaskPlace place;
        place.Case = caseMode;
        if (c == U'!') {
            info.LeadingBlanks = true;
            continue;
        }
        if (c == U'<' && i + 1 < m.size() && m[i + 1] == U'>') {
            caseMode = 0;
            ++i;
            continue;
        }
        if (c == U'>' || c == U'<') {
            caseMode = c == U'>' ? 1 : 2;
            continue;
        }
        if (c == U'\\' && i + 1 < m.size()) {
            place.Literal = true;
            place.Char = m[++i];
        } else if (IsInputChar(c)) {
            place.Char = c;
        } else {
            place.Literal = true;
            place.Char = c == U':' ? FormatSettings().TimeSeparator : c == U'/' ? FormatSettings().DateSeparator
                                                                   : c == U'_' ? U' '
                                                                               : c;
        }
        info.Places.push_back(place);
    }
    return info;
}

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
        const char32_t c = next < v.size() ? ApplyCase(v[next], p.Case) : info.Blank;
        if (next < v.size()) ++next;
        out += MaskCharFits(p.Char, c) ? c : info.Blank;
    }
    return Utf32ToUtf8(out);
}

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
        if (p.Literal && !info.SaveLiterals) continue;
        out.append(unfilled, U' ');
        unfilled = 0;
        out += p.Literal ? p.Char : c;
    }
    return Utf32ToUtf8(out);
}

std::string NativeInputMask(const TEditMaskInfo& info)
{
    static const std::u32string reserved = U"AaNnXx90Dd#HhBb><!\\[]{}";
    std::u32string out;
    int caseMode = 0;
    for (const TMaskPlace& p : info.Places) {
        if (p.Case != caseMode) {
            out += p.Case == 1 ? U'>' : p.Case == 2 ? U'<' : U'!';
            caseMode = p.Case;
        }
        if (p.Literal) {
            if (reserved.find(p.Char) != std::u32string::npos) out += U'\\';
            out += p.Char;
            continue;
        }
        switch (p.Char) {
        case U'L': out += U'A'; break;
        case U'l': out += U'a'; break;
        case U'A': out += U'N'; break;
        case U'a': out += U'n'; break;
        case U'C': out += U'X'; break;
        case U'c': out += U'x'; break;
        case U'0': out += U'9'; break;
        case U'9': out += U'0'; break;
        default: out += U'#'; break;
        }
    }
    out += U';';
    out += info.Blank;
    return Utf32ToUtf8(out);
}
