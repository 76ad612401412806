/*
 * Handles cell mark-up as plain UTF-8 text: stripping tags, finding and highlighting visible text,
 * HTML entities, and reading and rewriting the form-control tags the mark-up holds. SplitMarkup
 * divides text into tag and text parts; HighlightMarkupText and VisibleToRawPos use these parts to
 * map visible positions back to raw ones. Case-insensitive search decodes both strings into code
 * points with DecodeUtf8 and compares their UpperChar forms. Each control routine rescans the text
 * with FindControls, picks the first tag with the given ID, and RewriteControl rebuilds that one
 * tag in place. The highlight colours are process-wide globals changed only through
 * SetMarkupHighlightColors.
 */
#include "grid/base/MarkupUtils.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

TColor MarkupHighlightBrushColor = clHighlight;
TColor MarkupHighlightTextColor = clHighlightText;

void SetMarkupHighlightColors(TColor brushColor, TColor textColor)
{
    MarkupHighlightBrushColor = brushColor;
    MarkupHighlightTextColor = textColor;
}

// The layer reports one NT-family system of version 5.1 or later.
bool MarkupSystemSupportsThemes() { return true; }

namespace {

// The accented letters and signs that entity names stand for, in the order both directions use.
struct TEntityPair {
    const char* Name;
    const char* Chars;
};
// Decoding and encoding both walk this table in the same order; the static_assert pins the count
// the header promises.
constexpr TEntityPair EntityTable[] = {
    {"&eacute;", "\u00E9"}, {"&egrave;", "\u00E8"}, {"&euml;", "\u00EB"},   {"&ecirc;", "\u00EA"},
    {"&oacute;", "\u00F3"}, {"&ograve;", "\u00F2"}, {"&ouml;", "\u00F6"},   {"&ocirc;", "\u00F4"},
    {"&iacute;", "\u00ED"}, {"&igrave;", "\u00EC"}, {"&iuml;", "\u00EF"},   {"&icirc;", "\u00EE"},
    {"&uacute;", "\u00FA"}, {"&ugrave;", "\u00F9"}, {"&uuml;", "\u00FC"},   {"&ucirc;", "\u00FB"},
    {"&aacute;", "\u00E1"}, {"&agrave;", "\u00E0"}, {"&auml;", "\u00E4"},   {"&acirc;", "\u00E2"},
    {"&Eacute;", "\u00C9"}, {"&Egrave;", "\u00C8"}, {"&Euml;", "\u00CB"},   {"&Ecirc;", "\u00CA"},
    {"&Oacute;", "\u00D3"}, {"&Ograve;", "\u00D2"}, {"&Ouml;", "\u00D6"},   {"&Ocirc;", "\u00D4"},
    {"&Iacute;", "\u00CD"}, {"&Igrave;", "\u00CC"}, {"&Iuml;", "\u00CF"},   {"&Icirc;", "\u00CE"},
    {"&Uacute;", "\u00DA"}, {"&Ugrave;", "\u00D9"}, {"&Uuml;", "\u00DC"},   {"&Ucirc;", "\u00DB"},
    {"&Aacute;", "\u00C1"}, {"&Agrave;", "\u00C0"}, {"&Auml;", "\u00C4"},   {"&Acirc;", "\u00C2"},
    {"&ccedil;", "\u00E7"}, {"&Ccedil;", "\u00C7"}, {"&oslash;", "\u00F8"}, {"&Oslash;", "\u00D8"},
    {"&aring;", "\u00E5"},  {"&Aring;", "\u00C5"},  {"&copy;", "\u00A9"},   {"&reg;", "\u00AE"},
    {"&euro;", "\u20AC"},   {"&laquo;", "\u00AB"},  {"&raquo;", "\u00BB"},
};
static_assert(std::size(EntityTable) == 51);

// An empty pattern returns the string unchanged.
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to)
{
    return from.empty() ? s : StringReplaceAll(s, from, to);
}

// ---- Code points, for the case-insensitive search of the visible text

struct TCodePoints {
    std::vector<char32_t> Chars;
    std::vector<size_t> Offsets;  // byte offset of each code point; one more entry for the end
};

// The lead byte decides how many following bytes join it, and each contributes its low six bits:
// C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. A byte that is no valid lead becomes a code point of its
// own value, and a sequence cut off by the end stops early. Offsets gets one extra entry, so
// Offsets[Chars.size()] is the byte length.
TCodePoints DecodeUtf8(const std::string& s)
{
    TCodePoints cp;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        size_t len = 1;
        for (int k = 1; k <= extra && i + k < s.size(); ++k, ++len)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        cp.Chars.push_back(c);
        cp.Offsets.push_back(i);
        i += len;
    }
    cp.Offsets.push_back(s.size());
    return cp;
}

// Upper case of the letters of the Latin, Greek and Cyrillic alphabets the program's languages use.
char32_t UpperChar(char32_t c)
{
    // A lower-case letter in these ranges maps to its capital: ASCII, Latin-1 except 0xF7, 0xFF to
    // 0x178, the alternating pairs of Latin Extended-A, Greek except final sigma, and two Cyrillic
    // blocks. For example 0x3B1 gives 0x391 and 0x450 gives 0x400.
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x137 && (c & 1)) return c - 1;
    if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
    if (c == 0x17A || c == 0x17C || c == 0x17E) return c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Byte offset of the first occurrence of `needle` in `text` at or after byte `from`; npos when absent.
size_t FindVisibleText(const std::string& text, const std::string& needle, size_t from, bool caseSensitive)
{
    // The case-sensitive search is a plain byte search. Otherwise code points are compared, and
    // `from` is still tested against byte offsets.
    if (caseSensitive) return text.find(needle, from);
    TCodePoints t = DecodeUtf8(text);
    TCodePoints n = DecodeUtf8(needle);
    for (char32_t& c : t.Chars) c = UpperChar(c);
    for (char32_t& c : n.Chars) c = UpperChar(c);
    const size_t count = n.Chars.size();
    for (size_t i = 0; i + count <= t.Chars.size(); ++i) {
        if (t.Offsets[i] < from) continue;
        bool match = true;
        for (size_t k = 0; k < count && match; ++k) match = t.Chars[i + k] == n.Chars[k];
        if (match) return t.Offsets[i];
    }
    return std::string::npos;
}

// ---- Tags and text parts: a tag runs from a "<" to the first ">" after it.

struct TMarkupPart {
    bool Tag;
    std::string Text;
};

// The parts joined again give the input. "a<b>c" splits into "a", tag "<b>" and "c". A "<" with no
// ">" after it, and everything behind it, become one final text part.
std::vector<TMarkupPart> SplitMarkup(const std::string& text)
{
    std::vector<TMarkupPart> parts;
    size_t i = 0;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        const size_t gt = lt == std::string::npos ? std::string::npos : text.find('>', lt);
        if (gt == std::string::npos) {
            parts.push_back({false, text.substr(i)});
            break;
        }
        if (lt > i) parts.push_back({false, text.substr(i, lt - i)});
        parts.push_back({true, text.substr(lt, gt - lt + 1)});
        i = gt + 1;
    }
    return parts;
}

std::string EscapeBrackets(const std::string& s) { return ReplaceAll(ReplaceAll(s, "<", "&lt;"), ">", "&gt;"); }

// Byte offset in `text` just after visible byte `visible` - 1 (before the tags that follow it); for 0 the
// start of the text.
size_t VisibleToRawPos(const std::string& text, size_t visible)
{
    // In "a<b>cd", visible 1 maps to raw 1, before "<b>", and visible 2 maps to raw 5, just after
    // "c".
    if (visible == 0) return 0;
    size_t count = 0;
    size_t raw = 0;
    for (const TMarkupPart& part : SplitMarkup(text)) {
        if (!part.Tag) {
            if (count + part.Text.size() >= visible) return raw + (visible - count);
            count += part.Text.size();
        }
        raw += part.Text.size();
    }
    return text.size();
}

// ---- Controls: "<CONTROL " (any case) up to the first ">" after it.

struct TControlTag {
    size_t Start = std::string::npos;  // of the "<"
    size_t End = std::string::npos;    // just after the ">", or the text's end without one
    TMarkupControl Control;
};

// Matching needs the space after CONTROL and ignores case. The next search starts at End, so tags
// never overlap.
std::vector<TControlTag> FindControls(const std::string& text)
{
    std::vector<TControlTag> tags;
    const std::string upper = UpperCase(text);
    size_t from = 0;
    for (;;) {
        const size_t start = upper.find("<CONTROL ", from);
        if (start == std::string::npos) break;
        const size_t gt = text.find('>', start);
        TControlTag tag;
        tag.Start = start;
        tag.End = gt == std::string::npos ? text.size() : gt + 1;
        tag.Control = ParseControlTag(text.substr(start, tag.End - start));
        tags.push_back(tag);
        from = tag.End;
    }
    return tags;
}

// With duplicate IDs the first tag wins.
const TControlTag* FindControl(const std::vector<TControlTag>& tags, const std::string& id)
{
    for (const TControlTag& tag : tags)
        if (tag.Control.ID == id) return &tag;
    return nullptr;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The "<" at Start is kept and everything up to End is replaced. ID, VALUE, WIDTH and TYPE are
// always written, in that order, and the others only when non-empty. VALUE and PROP are
// entity-encoded again because parsing decoded them. For example, <control type="edit" id="a"
// width="80"> set to "x" becomes <CONTROL ID="a" VALUE="x" WIDTH="80" TYPE="EDIT">.
void RewriteControl(std::string& text, const TControlTag& tag, const std::string& value)
{
    const TMarkupControl& c = tag.Control;
    std::string written = "CONTROL ID=" + Quoted(c.ID) + " VALUE=" + Quoted(EncodeHTMLEntities(value, true)) +
                          " WIDTH=" + Quoted(c.Width) + " TYPE=" + Quoted(c.Type);
    if (!c.Prop.empty()) written += " PROP=" + Quoted(EncodeHTMLEntities(c.Prop, true));
    if (!c.MaxLen.empty()) written += " MAXLEN=" + Quoted(c.MaxLen);
    if (!c.Height.empty()) written += " HEIGHT=" + Quoted(c.Height);
    written += ">";
    text = text.substr(0, tag.Start + 1) + written + text.substr(tag.End);
}

// The value between the first two double quotes after `name` in the upper-cased tag; empty when absent.
std::string ControlAttribute(const std::string& tag, const std::string& upper, const std::string& name)
{
    // `name` is found in the upper-cased copy, while the quotes and the value are taken from the
    // original tag, so the value keeps its case. An unquoted value reads as empty.
    const size_t at = upper.find(name);
    if (at == std::string::npos) return {};
    const size_t q1 = tag.find('"', at + name.size());
    if (q1 == std::string::npos) return {};
    const size_t q2 = tag.find('"', q1 + 1);
    if (q2 == std::string::npos) return {};
    return tag.substr(q1 + 1, q2 - q1 - 1);
}

}  // namespace

// ============================================================================ Tags

std::string StripMarkupTags(const std::string& text)
{
    std::string s = text;
    // Each loop replaces one occurrence per call until none is left.
    while (ReplaceFirstIgnoreCase("<BR>", "\r\n", s)) {
    }
    while (ReplaceFirstIgnoreCase("<HR>", "\r\n", s)) {
    }
    std::string result;
    size_t i = 0;
    for (;;) {
        const size_t lt = s.find('<', i);
        if (lt == std::string::npos) break;
        result += s.substr(i, lt - i);
        const size_t gt = s.find('>', lt);
        if (gt == std::string::npos) {
            i = lt;
            break;
        }
        i = gt + 1;
    }
    return result + s.substr(i);
}

std::string HighlightMarkupText(const std::string& text, const std::string& search, const std::string& tag,
                                bool caseSensitive)
{
    // An empty search leaves the text as it is.
    if (search.empty()) return text;
    std::vector<TMarkupPart> parts = SplitMarkup(text);
    std::string visible;
    for (const TMarkupPart& part : parts)
        if (!part.Tag) visible += part.Text;

    std::string result = text;
    std::string needle = search;
    // Brackets that are text would read as tags once tags are inserted around them.
    if (text.find(search) != std::string::npos && visible.find_first_of("<>") != std::string::npos) {
        result.clear();
        for (TMarkupPart& part : parts) {
            if (!part.Tag) part.Text = EscapeBrackets(part.Text);
            result += part.Text;
        }
        visible = EscapeBrackets(visible);
        needle = EscapeBrackets(needle);
    }

    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    size_t from = 0;
    size_t lastClose = 0;  // raw end of the close tag inserted last: a match right after it opens behind it
    for (;;) {
        const size_t found = FindVisibleText(visible, needle, from, caseSensitive);
        if (found == std::string::npos) break;
        // The open tag never goes before the last close tag. Searching "a" in "aa", the second
        // open lands after the first close rather than in front of it.
        result.insert(std::max(VisibleToRawPos(result, found), lastClose), open);
        // The match's length in the visible text: a case-insensitive match may differ in bytes.
        size_t end = found;
        {
            // The match's end is counted in code points of the visible text and then converted to
            // bytes.
            TCodePoints v = DecodeUtf8(visible.substr(found));
            const size_t n = DecodeUtf8(needle).Chars.size();
            end = found + v.Offsets[std::min(n, v.Chars.size())];
        }
        // Measured in the text with the open tag already inserted; that tag is skipped as markup.
        const size_t closeAt = VisibleToRawPos(result, end);
        result.insert(closeAt, close);
        lastClose = closeAt + close.size();
        // Matches never overlap.
        from = end;
    }
    return result;
}

std::string UnhighlightMarkupText(const std::string& text, const std::string& tag)
{
    std::string s = text;
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    while (ReplaceFirstIgnoreCase(open, "", s)) {
    }
    while (ReplaceFirstIgnoreCase(close, "", s)) {
    }
    // This undoes the bracket escaping that HighlightMarkupText may have done.
    return ReplaceAll(ReplaceAll(s, "&lt;", "<"), "&gt;", ">");
}

std::string UnbracketHashTags(const std::string& text)
{
    std::string s = text;
    // Each round rescans from the start; the removed "<" keeps the same "<#" from being found
    // again. "<#name>" becomes "#name".
    for (size_t at = s.find("<#"); at != std::string::npos; at = s.find("<#")) {
        s.erase(at, 1);
        const size_t gt = s.find('>', at);
        if (gt != std::string::npos) s.erase(gt, 1);
    }
    return s;
}

// "a\r\nb" gives "a<BR>b" with `crToBR` and "ab" without it.
std::string LineBreaksToBR(const std::string& text, bool crToBR)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c == '\r') {
            if (crToBR) s += "<BR>";
        } else if (c != '\n') {
            s += c;
        }
    }
    return s;
}

// ============================================================================ Entities

std::string DecodeHTMLEntities(const std::string& text, bool useTable)
{
    // "&amp;" is decoded after "&lt;" and "&gt;", so "&amp;lt;" becomes "&lt;", not "<".
    std::string s = ReplaceAll(text, "&lt;", "<");
    s = ReplaceAll(s, "&gt;", ">");
    s = ReplaceAll(s, "&amp;", "&");
    s = ReplaceAll(s, "&quot;", "\"");
    if (useTable)
        for (const TEntityPair& e : EntityTable) s = ReplaceAll(s, e.Name, e.Chars);
    return s;
}

std::string EncodeHTMLEntities(const std::string& text, bool useTable)
{
    // "&" goes first so the entities added by the later steps are not escaped again: "<" becomes
    // "&lt;", not "&amp;lt;".
    std::string s = ReplaceAll(text, "&", "&amp;");
    s = ReplaceAll(s, "\"", "&quot;");
    s = ReplaceAll(s, "<", "&lt;");
    s = ReplaceAll(s, ">", "&gt;");
    if (useTable)
        for (const TEntityPair& e : EntityTable) s = ReplaceAll(s, e.Chars, e.Name);
    return s;
}

std::string SpacesToNbsp(const std::string& text) { return ReplaceAll(text, " ", "&nbsp;"); }

std::string PasswordMask(const std::string& text)
{
    // Counts code points, so "é" gives a single '*'.
    return std::string(DecodeUtf8(text).Chars.size(), '*');
}

// ============================================================================ Controls

TMarkupControl ParseControlTag(const std::string& tagText)
{
    // Works both on a whole "<CONTROL ...>" tag and on the text after the word, since each
    // attribute is searched by name.
    const std::string upper = UpperCase(tagText);
    TMarkupControl c;
    c.Type = UpperCase(ControlAttribute(tagText, upper, "TYPE="));
    c.ID = ControlAttribute(tagText, upper, "ID=");
    c.MaxLen = ControlAttribute(tagText, upper, "MAXLEN=");
    c.Prop = DecodeHTMLEntities(ControlAttribute(tagText, upper, "PROP="), true);
    c.Height = ControlAttribute(tagText, upper, "HEIGHT=");
    c.Width = ControlAttribute(tagText, upper, "WIDTH=");
    c.Value = DecodeHTMLEntities(ControlAttribute(tagText, upper, "VALUE="), true);
    return c;
}

// Unlike FindControls, no space is needed after the word.
bool HasControlTag(const std::string& text) { return PosIgnoreCase("<CONTROL", text) > 0; }

std::string NextEditControlID(const std::string& text, const std::string& id)
{
    const std::vector<TControlTag> tags = FindControls(text);
    size_t from = 0;
    if (!id.empty()) {
        const TControlTag* current = FindControl(tags, id);
        if (!current) return {};
        // The index of the current tag comes from pointer arithmetic, and the search starts at the
        // tag after it.
        from = static_cast<size_t>(current - tags.data()) + 1;
    }
    for (size_t i = from; i < tags.size(); ++i) {
        const std::string& type = tags[i].Control.Type;
        // Any other type, including an empty one, counts as editable.
        if (type != "BUTTON" && type != "CHECK" && type != "RADIO") return tags[i].Control.ID;
    }
    return {};
}

std::string ClearRadioControls(const std::string& text)
{
    std::string s = text;
    // Rewritten from the last one back, so that the positions of the earlier tags stay valid.
    const std::vector<TControlTag> tags = FindControls(s);
    for (auto it = tags.rbegin(); it != tags.rend(); ++it)
        if (it->Control.Type == "RADIO") RewriteControl(s, *it, "FALSE");
    return s;
}

// `value` is left untouched when no control has `id`.
bool GetControlValue(const std::string& text, const std::string& id, std::string& value)
{
    const std::vector<TControlTag> tags = FindControls(text);
    const TControlTag* tag = FindControl(tags, id);
    if (!tag) return false;
    value = tag->Control.Value;
    return true;
}

std::string GetControlProp(const std::string& text, const std::string& id)
{
    const std::vector<TControlTag> tags = FindControls(text);
    const TControlTag* tag = FindControl(tags, id);
    return tag ? tag->Control.Prop : std::string();
}

int GetControlMaxLen(const std::string& text, const std::string& id)
{
    const std::vector<TControlTag> tags = FindControls(text);
    const TControlTag* tag = FindControl(tags, id);
    // MAXLEN is read with LeadingNumber, so an absent MAXLEN gives 0.
    return tag ? LeadingNumber(tag->Control.MaxLen) : 0;
}

bool SetControlValue(std::string& text, const std::string& id, const std::string& value)
{
    const std::vector<TControlTag> tags = FindControls(text);
    const TControlTag* tag = FindControl(tags, id);
    if (!tag) return false;
    RewriteControl(text, *tag, value);
    return true;
}

// ============================================================================ Small text routines

int PosIgnoreCase(const std::string& needle, const std::string& text) { return Pos(UpperCase(needle), UpperCase(text)); }

bool ReplaceFirstIgnoreCase(const std::string& needle, const std::string& replacement, std::string& text)
{
    // Pos is 1-based with 0 for absent, so the replacement starts at byte at - 1.
    const int at = PosIgnoreCase(needle, text);
    if (at == 0 || needle.empty()) return false;
    text.replace(static_cast<size_t>(at - 1), needle.size(), replacement);
    return true;
}

int PosStore(const std::string& needle, const std::string& text, int& position)
{
    // Stores the position and returns it, so one call can both test and keep the result.
    position = Pos(needle, text);
    return position;
}

int PosInUpperStore(const std::string& needle, const std::string& text, int& position)
{
    // Only `text` is upper-cased, so a lower-case needle never matches.
    position = Pos(needle, UpperCase(text));
    return position;
}

// With SignOnlyWhenWhole, a minus sign counts only when nothing follows the number.
int LeadingNumber(const std::string& text) { return LeadingInteger(text, {.SignOnlyWhenWhole = true}); }
