/*
 * Reads and writes UTF-8 one code point at a time. NextCodePoint decodes, reading any byte that
 * does not start a well-formed sequence as a Windows-1252 character, and AppendUtf8 encodes, so a
 * decode-and-encode loop always yields valid UTF-8. Counting, UTF-16 conversion, case mapping and
 * the XML checks are all such loops over these two functions. Case mapping uses the C.UTF-8
 * locale's tables, numbers are found by binary search in a sorted range table, and 8-bit code
 * pages go through iconv with '?' for whatever cannot be converted.
 */
#include "platform/rtl/Unicode.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>
#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <iterator>

namespace {

// Windows-1252 0x80..0x9F; the rest of the upper half equals Latin-1.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only bytes 0x80 through 0x9F go through the table, at index b - 0x80 (0x85 reads entry 5); every
// other byte is returned as the code point of the same value.
char32_t FromCp1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

// Code points of general category Nd, Nl and No (Unicode 15.0), inclusive ranges in order.
struct TRange {
    char32_t First, Last;
};
// IsUnicodeNumber's upper_bound needs these ranges sorted by First and not overlapping, so a new
// range must be inserted in order, not appended.
constexpr TRange kNumberRanges[] = {
    {0x0030, 0x0039},   {0x00B2, 0x00B3},   {0x00B9, 0x00B9},   {0x00BC, 0x00BE},   {0x0660, 0x0669},
    {0x06F0, 0x06F9},   {0x07C0, 0x07C9},   {0x0966, 0x096F},   {0x09E6, 0x09EF},   {0x09F4, 0x09F9},
    {0x0A66, 0x0A6F},   {0x0AE6, 0x0AEF},   {0x0B66, 0x0B6F},   {0x0B72, 0x0B77},   {0x0BE6, 0x0BF2},
    {0x0C66, 0x0C6F},   {0x0C78, 0x0C7E},   {0x0CE6, 0x0CEF},   {0x0D58, 0x0D5E},   {0x0D66, 0x0D78},
    {0x0DE6, 0x0DEF},   {0x0E50, 0x0E59},   {0x0ED0, 0x0ED9},   {0x0F20, 0x0F33},   {0x1040, 0x1049},
    {0x1090, 0x1099},   {0x1369, 0x137C},   {0x16EE, 0x16F0},   {0x17E0, 0x17E9},   {0x17F0, 0x17F9},
    {0x1810, 0x1819},   {0x1946, 0x194F},   {0x19D0, 0x19DA},   {0x1A80, 0x1A89},   {0x1A90, 0x1A99},
    {0x1B50, 0x1B59},   {0x1BB0, 0x1BB9},   {0x1C40, 0x1C49},   {0x1C50, 0x1C59},   {0x2070, 0x2070},
    {0x2074, 0x2079},   {0x2080, 0x2089},   {0x2150, 0x2182},   {0x2185, 0x2189},   {0x2460, 0x249B},
    {0x24EA, 0x24FF},   {0x2776, 0x2793},   {0x2CFD, 0x2CFD},   {0x3007, 0x3007},   {0x3021, 0x3029},
    {0x3038, 0x303A},   {0x3192, 0x3195},   {0x3220, 0x3229},   {0x3248, 0x324F},   {0x3251, 0x325F},
    {0x3280, 0x3289},   {0x32B1, 0x32BF},   {0xA620, 0xA629},   {0xA6E6, 0xA6EF},   {0xA830, 0xA835},
    {0xA8D0, 0xA8D9},   {0xA900, 0xA909},   {0xA9D0, 0xA9D9},   {0xA9F0, 0xA9F9},   {0xAA50, 0xAA59},
    {0xABF0, 0xABF9},   {0xFF10, 0xFF19},   {0x10107, 0x10133}, {0x10140, 0x10178}, {0x1018A, 0x1018B},
    {0x102E1, 0x102FB}, {0x10320, 0x10323}, {0x10341, 0x10341}, {0x1034A, 0x1034A}, {0x103D1, 0x103D5},
    {0x104A0, 0x104A9}, {0x10858, 0x1085F}, {0x10879, 0x1087F}, {0x108A7, 0x108AF}, {0x108FB, 0x108FF},
    {0x10916, 0x1091B}, {0x109BC, 0x109BD}, {0x109C0, 0x109CF}, {0x109D2, 0x109FF}, {0x10A40, 0x10A48},
    {0x10A7D, 0x10A7E}, {0x10A9D, 0x10A9F}, {0x10AEB, 0x10AEF}, {0x10B58, 0x10B5F}, {0x10B78, 0x10B7F},
    {0x10BA9, 0x10BAF}, {0x10CFA, 0x10CFF}, {0x10D30, 0x10D39}, {0x10E60, 0x10E7E}, {0x10F1D, 0x10F26},
    {0x10F51, 0x10F54}, {0x10FC5, 0x10FCB}, {0x11052, 0x1106F}, {0x110F0, 0x110F9}, {0x11136, 0x1113F},
    {0x111D0, 0x111D9}, {0x111E1, 0x111F4}, {0x112F0, 0x112F9}, {0x11450, 0x11459}, {0x114D0, 0x114D9},
    {0x11650, 0x11659}, {0x116C0, 0x116C9}, {0x11730, 0x1173B}, {0x118E0, 0x118F2}, {0x11950, 0x11959},
    {0x11C50, 0x11C6C}, {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x11F50, 0x11F59}, {0x11FC0, 0x11FD4},
    {0x12400, 0x1246E}, {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9}, {0x16B50, 0x16B59}, {0x16B5B, 0x16B61},
    {0x16E80, 0x16E96}, {0x1D2C0, 0x1D2D3}, {0x1D2E0, 0x1D2F3}, {0x1D360, 0x1D378}, {0x1D7CE, 0x1D7FF},
    {0x1E140, 0x1E149}, {0x1E2F0, 0x1E2F9}, {0x1E4F0, 0x1E4F9}, {0x1E8C7, 0x1E8CF}, {0x1E950, 0x1E959},
    {0x1EC71, 0x1ECAB}, {0x1ECAD, 0x1ECAF}, {0x1ECB1, 0x1ECB4}, {0x1ED01, 0x1ED2D}, {0x1ED2F, 0x1ED3D},
    {0x1F100, 0x1F10C}, {0x1FBF0, 0x1FBF9},
};

// The C.UTF-8 locale carries the Unicode case tables whatever the user's locale says.
locale_t UnicodeLocale()
{
    // Created once, on first use, through the thread-safe initialisation of a function-local
    // static. If newlocale fails the value is null, and UnicodeUpper and UnicodeLower then leave
    // every non-ASCII code point unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

// Maps each code point on its own, so a character whose other case has a different UTF-8 length
// changes the byte length. A byte that is not UTF-8 is re-encoded as its Windows-1252 character,
// so a lone 0xE9 becomes C3 A9.
template <typename Map>
std::string MapCase(const std::string& text, Map map)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) AppendUtf8(out, map(NextCodePoint(text, i)));
    return out;
}

// Converts in 256-byte output chunks until all input is consumed. If iconv_open does not know
// either name, the input comes back untouched.
std::string Convert(const std::string& input, const std::string& to, const std::string& from)
{
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return input;
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // E2BIG only means the chunk filled up; its bytes were just appended, so iconv is called
        // again from where it stopped.
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // A character the target lacks, or a broken sequence: one '?' in its place.
        out.push_back('?');
        // iconv leaves in at the offending sequence. NextCodePoint's length decides the skip, so a
        // well-formed UTF-8 character the target lacks costs one '?' and an invalid byte is
        // skipped alone; from a code page one byte is skipped.
        if (from == "UTF-8") {
            size_t next = static_cast<size_t>(in - input.data());
            NextCodePoint(input, next);
            const size_t skip = next - static_cast<size_t>(in - input.data());
            in += skip;
            inLeft -= skip;
        } else {
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

// Precondition: index < text.size(). Lead bytes C2..DF, E0..EF and F0..F4 give lengths 2, 3 and 4
// with their payload bits; C0, C1, continuation bytes and F5..FF have no length and fall back.
// Example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9, and index moves by 2.
char32_t NextCodePoint(const std::string& text, size_t& index)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(index);
    int length = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++index;
        return b0;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2, c = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        length = 3, c = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        length = 4, c = b0 & 0x07;
    // A sequence cut off by the end of the text also falls back, consuming only the lead byte, so
    // the bytes after it are read again on their own.
    if (length == 0 || index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return FromCp1252(b0);
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(index + static_cast<size_t>(k));
        // Any following byte that is not 10xxxxxx makes the sequence fall back. Only the lead byte
        // is consumed, so that byte is decoded next as a start of its own.
        if ((b & 0xC0) != 0x80) {
            ++index;
            return FromCp1252(b0);
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++index;
        return FromCp1252(b0);
    }
    index += static_cast<size_t>(length);
    return c;
}

// Surrogates and values past U+10FFFF are replaced first, so the output is always well-formed.
// Example: U+00E9 is below 0x800 and gives 0xC0 | 0x03 = C3 and 0x80 | 0x29 = A9.
void AppendUtf8(std::string& text, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8Char(char32_t c)
{
    std::string s;
    AppendUtf8(s, c);
    return s;
}

int CodePointCount(const std::string& text)
{
    int n = 0;
    // Counts decoding steps, so every byte that is not UTF-8 counts as one code point.
    for (size_t i = 0; i < text.size(); ++n) NextCodePoint(text, i);
    return n;
}

std::u32string ToCodePoints(const std::string& text)
{
    std::u32string chars;
    chars.reserve(text.size());
    for (size_t i = 0; i < text.size();) chars.push_back(NextCodePoint(text, i));
    return chars;
}

std::string FromCodePoints(const std::u32string& chars)
{
    std::string text;
    text.reserve(chars.size());
    for (const char32_t c : chars) AppendUtf8(text, c);
    return text;
}

// Code points above U+FFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, whose top ten
// bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A high surrogate pairs only with a low surrogate right after it. D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = U+1F600, and i skips the low unit.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

bool IsUnicodeNumber(char32_t c)
{
    if (c < 0x80) return c >= '0' && c <= '9';
    // upper_bound finds the first range starting after c, so only the range before it can contain
    // c. Example: 0xB9 lands just past {0xB9, 0xB9}, which holds it; 0xBA lands in the same place
    // but is above that range's Last.
    const auto it = std::upper_bound(std::begin(kNumberRanges), std::end(kNumberRanges), c,
                                     [](char32_t v, const TRange& r) { return v < r.First; });
    return it != std::begin(kNumberRanges) && c <= std::prev(it)->Last;
}

char32_t UnicodeUpper(char32_t c)
{
    // ASCII is mapped by hand and needs no locale; other code points go through towupper_l, which
    // returns a character without an uppercase form unchanged.
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale)) : c;
}

char32_t UnicodeLower(char32_t c)
{
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

std::string AnsiUpperCase(const std::string& text) { return MapCase(text, UnicodeUpper); }
std::string AnsiLowerCase(const std::string& text) { return MapCase(text, UnicodeLower); }

std::string Utf8ToCodePage(const std::string& text, const std::string& codePage)
{
    return Convert(text, codePage, "UTF-8");
}
std::string CodePageToUtf8(const std::string& bytes, const std::string& codePage)
{
    return Convert(bytes, "UTF-8", codePage);
}

// ---- XML

bool IsXmlChar(char32_t c)
{
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return !(c >= 0xD800 && c <= 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

size_t FirstNonXmlChar(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t c = NextCodePoint(text, i);
        // A fallback decode shows as a single consumed byte of 0x80 or more, since a valid
        // one-byte character is always ASCII. Such a byte is reported even when its Windows-1252
        // reading is an allowed character.
        const bool notUtf8 = i - start == 1 && static_cast<unsigned char>(text[start]) >= 0x80;
        if (notUtf8 || !IsXmlChar(c)) return start;
    }
    return std::string::npos;
}

std::string XmlStorableText(const std::string& text)
{
    // Text with nothing to replace is returned as it is. Otherwise a byte that is not UTF-8
    // becomes its Windows-1252 character and is kept unless IsXmlChar refuses it, so the result is
    // valid UTF-8.
    if (FirstNonXmlChar(text) == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        AppendUtf8(out, IsXmlChar(c) ? c : 0xFFFD);
    }
    return out;
}
