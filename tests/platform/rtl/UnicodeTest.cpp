/*
 * Tests UTF-8 decoding in which bytes that form no valid sequence are read as Windows-1252. It
 * also covers conversion to and from code points and UTF-16, number classification and case
 * mapping, code page conversion, and finding and replacing characters XML cannot hold.
 */
#include "platform/rtl/Unicode.h"

#include <gtest/gtest.h>

TEST(Unicode, DecodesUtf8AndReadsStrayBytesAsWindows1252)
{
    // Decodes as a, ä, € and 😀; the stray 0x80 gives €, and the trailing 0xC3 with nothing after
    // it gives Ã.
    const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xC3";
    std::u32string chars;
    // NextCodePoint moves i past the bytes it consumed, so the loop ends at the string's size.
    for (size_t i = 0; i < text.size();) chars.push_back(NextCodePoint(text, i));
    EXPECT_EQ(chars, (std::u32string{U'a', U'ä', U'€', U'😀', U'€', U'Ã'}));
    EXPECT_EQ(CodePointCount("a\xC3\xA4"), 2);
    // A lone surrogate has no UTF-8 form and comes out as U+FFFD.
    EXPECT_EQ(Utf8Char(0xD800), "\xEF\xBF\xBD");
}

TEST(Unicode, CodePointsOfTextAndBack)
{
    struct Case { const char* name; std::string text; std::u32string chars; std::string back; };
    const Case cases[] = {
        {"empty", "", U"", ""},
        {"one to four bytes", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"aä€😀", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a stray byte reads as Windows-1252", "\x80x", U"€x", "\xE2\x82\xAC" "x"},
        {"a sequence cut short", "a\xF0\x9F", U"a\u00F0\u0178", "a\xC3\xB0\xC5\xB8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToCodePoints(c.text), c.chars);
        // The cut-short bytes read as ð and Ÿ are written back as proper two-byte UTF-8, so back
        // differs from text.
        EXPECT_EQ(FromCodePoints(c.chars), c.back);
    }
    // What no UTF-8 may carry becomes U+FFFD: a surrogate, and a value past U+10FFFF.
    EXPECT_EQ(FromCodePoints(std::u32string{0xDFFF, 0x110000, U'b'}), "\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(Unicode, RoundTripsUtf16WithSurrogatePairs)
{
    const std::string text = "x€😀";
    const std::u16string units = Utf8ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'x', 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8(units), text);
    // A low surrogate without a high one before it becomes U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00, u'a'}),
              "\xEF\xBF\xBD"
              "a");
}

TEST(Unicode, ClassifiesNumbersAndMapsCase)
{
    for (const char32_t c : {U'0', U'²', U'½', U'٣', U'Ⅻ', U'①'}) EXPECT_TRUE(IsUnicodeNumber(c)) << int(c);
    for (const char32_t c : {U'a', U'/', U':', U'€', U'Ω'}) EXPECT_FALSE(IsUnicodeNumber(c)) << int(c);
    EXPECT_EQ(UnicodeUpper(U'é'), U'É');
    EXPECT_EQ(UnicodeLower(U'Ω'), U'ω');
    // ß stays as it is, since the call maps one character to one.
    EXPECT_EQ(AnsiUpperCase("straße é"), "STRAßE É");
    EXPECT_EQ(AnsiLowerCase("ÀB"), "àb");
}

TEST(Unicode, ConvertsCodePagesWithAQuestionMarkForWhatIsMissing)
{
    // € is missing in CP850, so it becomes a question mark.
    EXPECT_EQ(Utf8ToCodePage("Ä€", "CP850"), "\x8E?");
    EXPECT_EQ(CodePageToUtf8("\x8E\x82", "CP850"), "Äé");
    EXPECT_EQ(Utf8ToCodePage("é", "CP437"), "\x82");
}

TEST(Unicode, TellsAndReplacesWhatXmlCannotHold)
{
    EXPECT_EQ(FirstNonXmlChar("plain \t\r\n \xC3\xA4 \xF0\x9F\x98\x80"), std::string::npos);
    // Results are byte offsets of the first offending character.
    EXPECT_EQ(FirstNonXmlChar(std::string("ab\0c", 4)), 2u);
    EXPECT_EQ(FirstNonXmlChar("ab\x01"), 2u);
    EXPECT_EQ(FirstNonXmlChar("a\x1F"), 1u);
    EXPECT_EQ(FirstNonXmlChar("a\xEF\xBF\xBF"), 1u);  // U+FFFF
    EXPECT_EQ(FirstNonXmlChar("a\xFF"), 1u);          // not UTF-8
    // Each character XML cannot hold becomes U+FFFD, while the tab is kept.
    EXPECT_EQ(XmlStorableText(std::string("a\0b\x02\t", 5)), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\t");
    EXPECT_EQ(XmlStorableText("ok \xC3\xA4"), "ok \xC3\xA4");
}
