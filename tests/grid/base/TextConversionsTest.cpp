/*
 * Tests the text helpers: doubling and finding quote characters, converting line break forms,
 * packing breaks onto a single line and back, the wide text encoding, the HTML clipboard block,
 * URL anchors, HTML colours, OEM code page conversion and filter expressions. Each test calls the
 * helpers directly and checks exact strings. Locale-dependent cases set the separators and date
 * format through TLocaleScope, and the OEM case saves and restores the global format settings
 * itself.
 */
#include "grid/base/TextConversions.h"

#include "LocaleScope.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

TEST(CsvQuotes, DoubleUndoubleAndFindTheClosingQuote)
{
    EXPECT_EQ(DoubleQuoteChars("a\"b"), "a\"\"b");
    // Each doubled quote becomes one: a""b""""c gives a"b""c.
    EXPECT_EQ(UndoubleChar('"', "a\"\"b\"\"\"\"c"), "a\"b\"\"c");
    EXPECT_EQ(UndoubleChar('"', "plain"), "plain");
    const struct {
        const char* text;
        int pos;
    } finds[] = {{"ab\"\"c\"x", 6}, {"\"", 1}, {"a\"\"", 3}, {"a\"b", 2}, {"ab", 0}, {"a\"\"b", 0}, {"ä\"x", 3}};
    for (const auto& f : finds) {
        SCOPED_TRACE(f.text);
        int pos = -1;
        EXPECT_EQ(FindUndoubledChar('"', f.text, pos), f.pos);
        EXPECT_EQ(pos, f.pos);
    }
    // The single quotes after a and b and the final quote count, and the pair between c and d does
    // not, giving 3.
    EXPECT_EQ(CountUndoubledChar('"', "a\"b\"c\"\"d\""), 3);
    EXPECT_EQ(CountUndoubledChar('"', "none"), 0);
    // Counting is finding again on what follows each find, whatever the runs.
    for (const char* text : {",,,", ",,a", ",a,,,b", "a,,", "x,,,", ",", "", "\xC3\xA4,,\xC3\xA4,", "a,b,,c,,,d,,,,"}) {
        std::string rest = text;
        int expected = 0, pos = 0;
        while (FindUndoubledChar(',', rest, pos) > 0) {
            ++expected;
            // pos - 1 turns the 1-based find into a byte index; NextCodePoint moves past the whole
            // found character before the text up to it is erased.
            size_t after = static_cast<size_t>(pos - 1);
            NextCodePoint(rest, after);
            rest.erase(0, after);
        }
        EXPECT_EQ(CountUndoubledChar(',', text), expected) << text;
    }
}

TEST(LineBreakForms, QuoteTildeHtmlAndPrintSettings)
{
    std::string text = "a\r\nb";
    // The text is wrapped in quotes and each CR LF becomes a vertical tab; VTabToCRLF undoes that.
    QuoteCSVMultiline(text);
    EXPECT_EQ(text, "\"a\vb\"");
    text = "a\vb";
    VTabToCRLF(text);
    EXPECT_EQ(text, "a\r\nb");
    CRLFToLF(text);
    EXPECT_EQ(text, "a\nb");

    text = "a\r\nb\rc";
    // Each CR LF and each lone CR become '~', and TildeToLineBreaks writes every '~' back as CR
    // LF.
    LineBreaksToTilde(text);
    EXPECT_EQ(text, "a~b~c");
    TildeToLineBreaks(text);
    EXPECT_EQ(text, "a\r\nb\r\nc");
    text = "^";
    TildeToLineBreaks(text);
    // A lone '^' comes back empty.
    EXPECT_EQ(text, "");

    EXPECT_EQ(RemoveCR("a\r\nb\r"), "a\nb");
    // Each CR becomes LF, so CR LF turns into two line feeds.
    EXPECT_EQ(CRToLF("a\r\nb"), "a\n\nb");
    EXPECT_EQ(LineBreaksToHTML("a\r\nb"), "a<br>\nb");
    // Only CR LF gets a <br>; a lone LF is left as it is.
    EXPECT_EQ(LineBreaksToHTML("a\nb"), "a\nb");
    EXPECT_EQ(CRToEscapedNewlines("a\r\nb"), "a\\nb");
    EXPECT_EQ(EscapedNewlinesToCR("a\\nb"), "a\rb");
}

TEST(PackLineBreaks, EveryTextComesBackExactlyOnOneLine)
{
    const struct {
        const char* name;
        std::string text, packed;
    } cases[] = {
        {"CR LF", "a\r\nb", "a\t\x08" "b"},
        {"CR alone", "a\rb", "a\tb"},
        {"LF alone", "a\nb", "a\x08" "b"},
        {"real TAB", "a\tb", "a\x01T" "b"},
        {"TAB with a break", "a\t\r\nb", "a\x01T\t\x08" "b"},
        {"the packing's own characters", "\x01\x08\0"s + "T0", "\x01S\x01" "B\x01" "0T0"},
        {"nothing to pack", "plain, text", "plain, text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string packed = PackLineBreaks(c.text);
        EXPECT_EQ(packed, c.packed);
        EXPECT_EQ(packed.find_first_of("\r\n"), std::string::npos) << "a packed text is one line of the file";
        // With true, unpacking restores every line.
        EXPECT_EQ(UnpackLineBreaks(packed, true), c.text);
    }
    // With false, unpacking stops at the first break and returns only the first line.
    EXPECT_EQ(UnpackLineBreaks(PackLineBreaks("one\r\ntwo"), false), "one");
    EXPECT_EQ(UnpackLineBreaks(PackLineBreaks("one\ntwo"), false), "one");
}

TEST(PackLineBreaks, ReadsTheOlderPackingWithoutRealTabs)
{
    // A lone escape at the end reads as a NUL byte.
    EXPECT_EQ(UnpackLineBreaks("a\t\x08" "b\x01", true), "a\r\nb\0"s);
    EXPECT_EQ(UnpackLineBreaks("x\t\x08y\t\x08z", true), "x\r\ny\r\nz");
}

TEST(WideText, EncodesTwoCharactersPerUnit)
{
    EXPECT_EQ(EncodeWideText("€"), "|\\ \u00AC");
    EXPECT_EQ(DecodeWideText("|\\ \u00AC"), "€");
    // A character left over after the last full unit is dropped.
    EXPECT_EQ(DecodeWideText("|\\\u0000a\u0020"s), "a") << "a character left over is ignored";
    // Text without the "|\" prefix is taken as plain and returned unchanged.
    EXPECT_EQ(DecodeWideText("plain"), "plain");
    // Round trips cover empty text, an embedded NUL, multibyte characters and characters outside
    // the basic plane.
    for (const std::string& text : {""s, "=1"s, "a\0b"s, "Grüße 😀"s, "日本"s}) {
        SCOPED_TRACE(text);
        const std::string encoded = EncodeWideText(text);
        EXPECT_EQ(encoded.substr(0, 2), "|\\");
        EXPECT_EQ(DecodeWideText(encoded), text);
    }
}

TEST(HtmlClipboard, OffsetsCountUtf8Bytes)
{
    for (const std::string& fragment : {"<b>x</b>"s, "€ äöü <i>日本</i>"s}) {
        SCOPED_TRACE(fragment);
        std::string block = fragment;
        // The block is rewritten in place as a header followed by a full page; field reads the
        // eight characters after "Name:" as a number, or -1 if the field is missing.
        MakeHTMLClipboardText(block);
        const auto field = [&](const std::string& name) {
            const size_t at = block.find(name + ":");
            return at == std::string::npos ? -1 : StrToInt(block.substr(at + name.size() + 1, 8));
        };
        const int startHtml = field("StartHTML"), endHtml = field("EndHTML");
        const int startFragment = field("StartFragment"), endFragment = field("EndFragment");
        EXPECT_EQ(block.compare(0, 13, "Version:1.0\r\n"), 0);
        // The offsets count bytes: the header is 97 bytes, EndHTML equals the block's length, and
        // the fragment between StartFragment and EndFragment is the original.
        EXPECT_EQ(startHtml, 97);
        EXPECT_EQ(block.compare(static_cast<size_t>(startHtml), 9, "<!DOCTYPE"), 0);
        EXPECT_EQ(block.substr(static_cast<size_t>(startFragment), static_cast<size_t>(endFragment - startFragment)),
                  fragment);
        EXPECT_EQ(endHtml, static_cast<int>(block.size()));
        EXPECT_NE(block.find("charset=utf-8"), std::string::npos);
        EXPECT_EQ(HTMLClipboardPage(block).compare(0, 9, "<!DOCTYPE"), 0);
    }
    // Text without a header is returned as it stands.
    EXPECT_EQ(HTMLClipboardPage("<p>no header</p>"), "<p>no header</p>");
}

TEST(UrlAnchor, WrapsTheLinkAndEscapesTheRest)
{
    std::string dest = "untouched";
    // When the prefix is absent, the function returns false and leaves dest untouched.
    EXPECT_FALSE(InsertURLAnchor("a<b", "AB://", dest));
    EXPECT_EQ(dest, "untouched");
    EXPECT_TRUE(InsertURLAnchor("see ab://c/d?e", "AB://", dest));
    // The prefix matches regardless of case and the href keeps the text's own case; the link ends
    // before '?', and text outside it is HTML-escaped.
    EXPECT_EQ(dest, "see <a href=\"ab://c/d\">ab://c/d</a>?e");
    EXPECT_TRUE(InsertURLAnchor("<x> HTTP://a.b/c_{1}", "HTTP://", dest));
    EXPECT_EQ(dest, "&lt;x&gt; <a href=\"HTTP://a.b/c_{1}\">HTTP://a.b/c_{1}</a>");
}

TEST(HtmlColour, IsRedGreenBlue) { EXPECT_EQ(ColorToHTMLHex(RGB(255, 0, 128)), "FF0080"); }

TEST(OemText, ConvertsThroughTheConsoleCodePage)
{
    // The code page is part of the global format settings, so they are saved here and restored at
    // the end.
    const TFormatSettings saved = FormatSettings();
    FormatSettings().OemCodePage = "CP850";
    std::string text = "Äé€";
    StringToOem(text);
    // A character with no counterpart in the code page becomes '?', and it stays '?' on the way
    // back.
    EXPECT_EQ(text, "\x8E\x82?");
    OemToString(text);
    EXPECT_EQ(text, "Äé?");
    FormatSettings() = saved;
}

TEST(MatchFilterExpression, EvaluatesConditionsLeftToRight)
{
    // ',' separates thousands, '.' separates decimals and dates are day first. Comparisons read
    // numbers and dates as values; '*', '?' and '!' are wildcards and negation, '&' and '|'
    // combine conditions, blanks are ignored, and quotes keep a text with blanks or operators
    // whole.
    const TLocaleScope locale(',', '.', '/', "dd/MM/yyyy");
    const struct {
        const char* condition;
        const char* value;
        bool caseSensitive;
        bool match;
    } cases[] = {
        {">=10", "10", false, true},
        {">=10", "10.5", false, true},
        {">=10", "9", false, false},
        {">10&<20", "15", false, true},
        {">10&<20", "25", false, false},
        {"<5", "10", false, false},
        {"a*", "Apple", false, true},
        {"a*", "Apple", true, false},
        {"!a*", "apple", false, false},
        {"!a*", "pear", false, true},
        {"?b", "ab", false, true},
        {"?b", "b", false, false},
        {"", "", false, true},
        {"", "x", false, false},
        {"a*a", "a", false, false},
        {"a*a", "aba", false, true},
        {"x|y", "y", false, true},
        {"x;y", "z", false, false},
        {"=abc", "abc", false, true},
        {" a b ", "ab", false, true},
        {"(a*|b*)&*z", "bz", false, true},
        {"(a*|b*)&*z", "bx", false, false},
        {"(a*", "ab", false, true},  // an unclosed group runs to the end
        {">b", "c", false, true},
        {">\"b c\"", "b d", false, true},
        {"\"a&b\"", "a&b", false, true},
        {">01/01/2020", "15/03/2021", false, true},
        {">01/01/2020", "15/03/2019", false, false},
        {"*ü*", "GRÜN", false, true},
        // Plain texts: the whole value, case as asked.
        {"7", "7", false, true},
        {"7", "17", false, false},
        {" 7 ", "7", false, true},
        {"grün", "GRÜN", false, true},
        {"grün", "GRÜN", true, false},
        {"abc", "abcd", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.condition << "' on '" << c.value << "'");
        EXPECT_EQ(MatchFilterExpression(c.condition, c.value, c.caseSensitive), c.match);
    }
}

// Every star used to try every tail of the value recursively: a filter with many stars never finished.
TEST(MatchFilterExpression, ManyStarsMatchInOnePass)
{
    // Three hundred a's against twelve stars followed by a 'b' must fail in one pass rather than
    // by trying every split.
    const std::string value(300, 'a');
    EXPECT_FALSE(MatchFilterExpression("*a*a*a*a*a*a*a*a*a*a*a*a*b", value, true));
    EXPECT_TRUE(MatchFilterExpression("*a*a*a*a*a*a*a*a*a*a*a*a*", value, true));
    EXPECT_TRUE(MatchFilterExpression("a*\"?\"*a", "abca", true));
    EXPECT_TRUE(MatchFilterExpression("*?", "x", true));
    EXPECT_FALSE(MatchFilterExpression("*??", "x", true));
    EXPECT_TRUE(MatchFilterExpression("*", "", true));
}

TEST(MatchFilterExpression, ReadsNumbersWithTheLocaleSeparators)
{
    // '.' separates thousands and ',' decimals, so "1.234,5" becomes 1234.5 in invariant form.
    const TLocaleScope european('.', ',', '.', "dd.MM.yyyy");
    EXPECT_EQ(LocaleNumberToInvariant("1.234,5"), "1234.5");
    EXPECT_TRUE(MatchFilterExpression(">=10,5", "10,6", false));
    // "1.000" reads as 1000, which is at least 10.5.
    EXPECT_TRUE(MatchFilterExpression(">=10,5", "1.000", false));
    // The comparison is numeric: as text, "10" would sort before "2".
    EXPECT_FALSE(MatchFilterExpression("<2", "10", false));
}

// A number in parentheses is the negative of the number inside, on either side of a comparison; the rest reads as
// before (thousands dropped, the text converted as a whole).
TEST(MatchFilterExpression, ReadsABracketedNumberAsANegative)
{
    const struct {
        const char* name;
        char32_t thousand, decimal;
        // The cells are the same numbers in each locale: 1234.5, -5.25, 999, 12.5, 1000, 12500 and
        // -3.
        std::vector<std::string> cells;  // the same numbers in each locale's form
        std::vector<std::pair<std::string, std::string>> conditions;  // condition, the cells it keeps
    } locales[] = {
        {"comma decimals", '.', ',', {"1.234,50", "-5,25", "999", "12,5", "1.000", "12.500", "(3,00)"},
         {{"<-4,5", "-5,25"},
          {"<0", "-5,25 (3,00)"},
          {">100", "1.234,50 999 1.000 12.500"},
          {">1.000", "1.234,50 12.500"},
          {">12,5", "1.234,50 999 1.000 12.500"},
          {">\"(4,00)\"", "1.234,50 999 12,5 1.000 12.500 (3,00)"},
          {"<=\"(3)\"", "-5,25 (3,00)"}}},
        {"point decimals", ',', '.', {"1,234.50", "-5.25", "999", "12.5", "1,000", "12,500", "(3.00)"},
         {{"<-4.5", "-5.25"},
          {"<0", "-5.25 (3.00)"},
          {">100", "1,234.50 999 1,000 12,500"},
          {">1,000", "1,234.50 12,500"},
          {">12.5", "1,234.50 999 1,000 12,500"},
          {">\"(4.00)\"", "1,234.50 999 12.5 1,000 12,500 (3.00)"},
          {"<=\"(3)\"", "-5.25 (3.00)"}}},
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        const TLocaleScope locale(l.thousand, l.decimal, '/', "dd/MM/yyyy");
        // Each condition lists the cells it keeps, in cell order and separated by single spaces.
        // For instance ">\"(4,00)\"" compares against -4 and so drops only -5.25.
        for (const auto& [condition, expected] : l.conditions) {
            std::string kept;
            for (const std::string& cell : l.cells)
                if (MatchFilterExpression(condition, cell, false)) kept += (kept.empty() ? "" : " ") + cell;
            EXPECT_EQ(kept, expected) << condition;
        }
    }
}
