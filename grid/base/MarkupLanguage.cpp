/*
 * Recognises mark-up tags by the first one or two letters after "<" or "</", and pulls attribute
 * values out of tag text by substring search. It also turns colour names and "#RRGGBB" values into
 * TColor and rewrites entity references. None of the functions keeps state between calls; the
 * renderer calls them once per tag or per text piece.
 */
#include "grid/base/MarkupLanguage.h"

#include "grid/base/MarkupUtils.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// Returns 0 past the end of the string, so a short tag compares unequal to every letter instead of
// reading out of range. Only ASCII a to z are shifted up by 32.
char UpperAt(const std::string& s, size_t i)
{
    if (i >= s.size()) return 0;
    const char c = s[i];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

struct TNamedColor {
    const char* Name;
    TColor Value;
};

// The names are stored in lower case because MarkupColorByName lower-cases its input before
// comparing. The plain colours are tried before the system colours.
constexpr TNamedColor PlainColors[] = {
    {"clred", clRed},       {"clblack", clBlack},   {"clblue", clBlue},     {"clgreen", clGreen},
    {"claqua", clAqua},     {"clyellow", clYellow}, {"clfuchsia", clFuchsia}, {"clwhite", clWhite},
    {"cllime", clLime},     {"clsilver", clSilver}, {"clgray", clGray},     {"clolive", clOlive},
    {"clnavy", clNavy},     {"clpurple", clPurple}, {"clteal", clTeal},     {"clmaroon", clMaroon},
};

constexpr TNamedColor SystemColors[] = {
    {"clbackground", clBackground},
    {"clactivecaption", clActiveCaption},
    {"clinactivecaption", clInactiveCaption},
    {"clmenu", clMenu},
    {"clwindow", clWindow},
    {"clwindowframe", clWindowFrame},
    {"clmenutext", clMenuText},
    {"clwindowtext", clWindowText},
    {"clcaptiontext", clCaptionText},
    {"clactiveborder", clActiveBorder},
    {"clinactiveborder", clInactiveBorder},
    {"clappworkspace", clAppWorkSpace},
    {"clhighlight", clHighlight},
    {"clhighlighttext", clHighlightText},
    {"clbtnface", clBtnFace},
    {"clbtnshadow", clBtnShadow},
    {"clgraytext", clGrayText},
    {"clbtntext", clBtnText},
    {"clinactivecaptiontext", clInactiveCaptionText},
    {"clbtnhighlight", clBtnHighlight},
    {"cl3ddkshadow", cl3DDkShadow},
    {"cl3dlight", cl3DLight},
    {"clinfotext", clInfoText},
    {"clinfobk", clInfoBk},
};

// The entities replaced in the whole text, in the order they are tried.
constexpr const char* WholeTextEntities[][2] = {
    {"&amp;", "&&"},          {"&quot;", "\""},         {"&sect;", "\u00A7"},
    {"&permil;", "\u2030"},   {"&reg;", "\u00AE"},      {"&copy;", "\u00A9"},
    {"&para;", "\u00B6"},     {"&trade;", "\u2122"},    {"&euro;", "\u20AC"},
};

}  // namespace

TMarkupTag ClassifyMarkupTag(const std::string& text)
{
    using T = TMarkupTag;
    // A tag needs at least the "<" and one more character.
    if (text.size() < 2 || text[0] != '<') return T::None;
    // An end tag needs four characters, as in "</b>". A three-character "</x" falls through to the
    // opening-tag switch, where the '/' gives None.
    if (text[1] == '/' && text.size() >= 4) {
        const char c = UpperAt(text, 2), next = UpperAt(text, 3);
        switch (c) {
        case 'A': return T::AnchorEnd;
        // "</B>" closes bold; any other character after the B gives BlinkEnd.
        case 'B': return next == '>' ? T::BoldEnd : T::BlinkEnd;
        case 'E': return T::ErrorEnd;
        case 'F': return T::FontEnd;
        case 'H': return T::HighlightEnd;
        case 'I': return T::ItalicEnd;
        case 'L': return T::ListItemEnd;
        case 'P': return T::ParagraphEnd;
        case 'R': return T::RotateEnd;
        // "</SU" closes sub or sup and "</SH" closes shadow; anything else, "</S>" included,
        // closes strike-out.
        case 'S': return next == 'U' ? T::SubSupEnd : next == 'H' ? T::ShadowEnd : T::StrikeEnd;
        case 'U': return next == '>' ? T::UnderlineEnd : T::ListEnd;
        case 'Z': return T::HiddenEnd;
        default: return T::None;
        }
    }
    const char c = UpperAt(text, 1), next = UpperAt(text, 2);
    switch (c) {
    case 'A': return T::Anchor;
    case 'B':
        switch (next) {
        case '>': return T::Bold;
        case 'R': return T::LineBreak;
        case 'L': return T::Blink;
        case 'O': return T::Body;
        default: return T::None;
        }
    case 'C': return T::Control;
    case 'E': return T::Error;
    case 'F': return T::Font;
    case 'H': return next == 'I' ? T::Highlight : next == 'R' ? T::Rule : T::None;
    // "<I>" is italic, "<IN" indent and "<IM" image; any other second letter gives None.
    case 'I': return next == '>' ? T::Italic : next == 'N' ? T::Indent : next == 'M' ? T::Image : T::None;
    case 'L': return T::ListItem;
    case 'P': return T::Paragraph;
    case 'R': return T::Rotate;
    case 'S': {
        if (next == '>') return T::Strike;
        if (next == 'H') return T::Shadow;
        // Sub and sup differ only in their fourth letter, so the first five characters are
        // compared whole.
        const std::string whole = UpperCase(text.substr(0, 5));
        if (whole == "<SUB>") return T::Sub;
        if (whole == "<SUP>") return T::Sup;
        return T::None;
    }
    // "<U>" is underline; any other second letter, as in "<UL>", opens a list.
    case 'U': return next == '>' ? T::Underline : T::List;
    case 'Z': return T::Hidden;
    default: return T::None;
    }
}

std::string MarkupAttribute(const std::string& tag, const std::string& name)
{
    const std::string upper = UpperCase(tag);
    // The search starts at the third character, skipping "<" and the tag's first letter. The name
    // is a plain substring, so "COLOR" would also match inside "BGCOLOR"; the renderer passes "
    // COLOR" with a leading blank for that reason.
    const size_t at = upper.find(UpperCase(name), std::min<size_t>(2, upper.size()));
    if (at == std::string::npos) return {};
    const size_t q1 = tag.find('"', at + name.size());
    if (q1 == std::string::npos) return {};
    const size_t q2 = tag.find('"', q1 + 1);
    if (q2 == std::string::npos) return {};
    // Example: tag <A href="x.htm"> with name HREF gives at 3, q1 8 and q2 14, and returns
    // "x.htm".
    return tag.substr(q1 + 1, q2 - q1 - 1);
}

bool MarkupHasAttribute(const std::string& tag, const std::string& name)
{
    return UpperCase(tag).find(UpperCase(name), std::min<size_t>(2, tag.size())) != std::string::npos;
}

int MarkupFontSizeValue(const std::string& tag)
{
    const std::string upper = UpperCase(tag);
    const size_t at = upper.find("SIZE", std::min<size_t>(2, upper.size()));
    // The result is -1 without SIZE, and 0 when SIZE has no "=" or no quote after it.
    if (at == std::string::npos) return -1;
    size_t i = upper.find('=', at);
    if (i == std::string::npos) return 0;
    i = upper.find('"', i);
    if (i == std::string::npos) return 0;
    // Example: SIZE="3" gives 3, which MarkupFontSize turns into 12 points.
    return LeadingNumber(upper.substr(i + 1));
}

int MarkupFontSize(int value)
{
    switch (value) {
    case 1: return 8;
    case 2: return 10;
    case 3: return 12;
    case 4: return 14;
    case 5: return 16;
    default: return value;
    }
}

bool MarkupLetterNumber(const std::string& tag, char letter, int& value)
{
    const std::string upper = UpperCase(tag);
    // Finds the first occurrence of the upper-cased letter in the tag. The search for the opening
    // quote starts two characters later, skipping the letter and its "=". Example: <R a="90">
    // gives at 3, quotes at 5 and 8, and value 90.
    const size_t at = upper.find(static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter));
    if (at == std::string::npos) return false;
    const size_t q1 = tag.find('"', at + 2);
    if (q1 == std::string::npos) return false;
    const size_t q2 = tag.find('"', q1 + 1);
    if (q2 == std::string::npos) return false;
    // A value that is not a whole number makes TryStrToInt fail, and the function returns false.
    return TryStrToInt(tag.substr(q1 + 1, q2 - q1 - 1), value);
}

TColor MarkupColorByName(const std::string& name)
{
    const std::string lower = LowerCase(name);
    for (const TNamedColor& c : PlainColors)
        if (lower == c.Name) return c.Value;
    for (const TNamedColor& c : SystemColors)
        if (lower == c.Name) return c.Value;
    // An unknown name gives black, never clNone.
    return clBlack;
}

int HexPairValue(const std::string& pair)
{
    if (pair.size() < 2) return 0;
    // Characters below 'A' count as '0' to '9' and the others as 'A' to 'F'. Example: "1F" gives
    // 16 * 1 + 15 = 31.
    auto digit = [](char c) { return c < 'A' ? c - 48 : c - 55; };
    return 16 * digit(pair[0]) + digit(pair[1]);
}

TColor MarkupHexColor(const std::string& value)
{
    // The pairs start at 1, 3 and 5, after the '#'. A missing pair, or a single leftover character
    // (fewer than two for HexPairValue), gives 0 for that channel.
    auto pair = [&](size_t at) { return at < value.size() ? HexPairValue(value.substr(at, 2)) : 0; };
    // Red goes in the low byte and blue in the high byte. Example: "#FF8000" gives 255 + 128 * 256
    // = 33023.
    const int r = pair(1), g = pair(3), b = pair(5);
    // Each pair stays within a byte: a digit outside 0-9 and A-F would otherwise spill into the next channel.
    return (r & 0xFF) + (g & 0xFF) * 256 + (b & 0xFF) * 65536;
}

TColor MarkupColor(const std::string& value)
{
    // An empty value goes to the name lookup and comes back black.
    return !value.empty() && value[0] == '#' ? MarkupHexColor(value) : MarkupColorByName(value);
}

std::string ReplaceMarkupEntities(const std::string& text)
{
    std::string s = text;
    // The table is swept again and again until a whole sweep replaces nothing, so every occurrence
    // of every entity goes.
    for (bool replaced = true; replaced;) {
        replaced = false;
        for (const auto& e : WholeTextEntities)
            if (ReplaceFirstIgnoreCase(e[0], e[1], s)) replaced = true;
    }
    return s;
}

std::string ReplacePieceEntities(const std::string& piece)
{
    // The replacements are applied in this order and match exact lower case only.
    std::string s = StringReplaceAll(piece, "&nbsp;", " ");
    s = StringReplaceAll(s, "&lt;", "<");
    return StringReplaceAll(s, "&gt;", ">");
}
