/*
 * Checks the mark-up helpers behind rich cell text: classifying a tag by its letters, reading
 * quoted attributes, font sizes, letter-number pairs, colour values and entities. Each test runs a
 * table of inputs and expected results under SCOPED_TRACE, so a failure names its input.
 */
#include "grid/base/MarkupLanguage.h"

#include <gtest/gtest.h>

TEST(ClassifyMarkupTag, TagsByTheirLetters)
{
    using T = TMarkupTag;
    const struct {
        const char* text;
        T tag;
    } cases[] = {
        {"<A HREF=\"x\">", T::Anchor},     {"<a>", T::Anchor},           {"</A>", T::AnchorEnd},
        {"<B>", T::Bold},                  {"<b>", T::Bold},             {"</b>", T::BoldEnd},
        {"<BR>", T::LineBreak},            {"<bR>", T::LineBreak},       {"<BLINK>", T::Blink},
        {"</BLINK>", T::BlinkEnd},         {"<BODY BGCOLOR=\"clRed\">", T::Body},
        {"<BOLDER>", T::Body},             {"<BX>", T::None},            {"<CONTROL ID=\"a\">", T::Control},
        {"<e>", T::Error},                 {"</e>", T::ErrorEnd},        {"<FONT COLOR=\"clRed\">", T::Font},
        {"</FONT>", T::FontEnd},           {"<hi>", T::Highlight},       {"</hi>", T::HighlightEnd},
        {"<HR>", T::Rule},                 {"<HX>", T::None},            {"<I>", T::Italic},
        {"</I>", T::ItalicEnd},            {"<IND x=\"20\">", T::Indent}, {"<IMG SRC=\"a\">", T::Image},
        {"<IX>", T::None},                 {"<LI>", T::ListItem},        {"</LI>", T::ListItemEnd},
        {"<P ALIGN=\"right\">", T::Paragraph}, {"</P>", T::ParagraphEnd}, {"<R a=\"90\">", T::Rotate},
        {"</R>", T::RotateEnd},            {"<S>", T::Strike},           {"</S>", T::StrikeEnd},
        {"<SHAD>", T::Shadow},             {"</SHAD>", T::ShadowEnd},    {"<SUB>", T::Sub},
        {"<sup>", T::Sup},                 {"</SUB>", T::SubSupEnd},     {"</sup>", T::SubSupEnd},
        {"<SUBX>", T::None},               {"<SX>", T::None},            {"<U>", T::Underline},
        {"</U>", T::UnderlineEnd},         {"<UL>", T::List},            {"</UL>", T::ListEnd},
        {"<Z>", T::Hidden},                {"</Z>", T::HiddenEnd},       {"<Q>", T::None},
        {"<1>", T::None},                  {"</>", T::None},             {"</Q>", T::None},
    };
    // A tag is matched by its letters in any case, with a slash marking an end tag. <BOLDER>
    // counts as Body, while <BX>, <HX>, <IX>, <SX> and <SUBX> are None, and so are unknown
    // letters, digits and a bare slash. </SUB> and </sup> share one end kind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClassifyMarkupTag(c.text), c.tag);
    }
}

TEST(MarkupAttribute, FoundAnywhereInTheTagAnyCase)
{
    const std::string tag = "<A title=\"Tip\" HREF=\"http://x/Y\">";
    // The name is found anywhere in the tag and in any case, and the value is the text between the
    // quotes that follow it; an absent name gives an empty value.
    EXPECT_EQ(MarkupAttribute(tag, "HREF"), "http://x/Y");
    EXPECT_EQ(MarkupAttribute(tag, "TITLE"), "Tip");
    EXPECT_EQ(MarkupAttribute(tag, "ALT"), "");
    // Without quotes the value reads as empty.
    EXPECT_EQ(MarkupAttribute("<IMG SRC=abc>", "SRC"), "");  // unquoted reads as empty
    // " COLOR" with its blank does not match BGCOLOR.
    const std::string font = "<FONT BGCOLOR=\"clYellow\" COLOR=\"#FF0000\">";
    // BGCOLOR comes first and ends in COLOR, so a search for the bare name could land inside it;
    // the leading blank picks the separate attribute.
    EXPECT_EQ(MarkupAttribute(font, " COLOR"), "#FF0000");
    EXPECT_EQ(MarkupAttribute(font, "BGCOLOR"), "clYellow");
    EXPECT_TRUE(MarkupHasAttribute(font, "bgcolor"));
    EXPECT_FALSE(MarkupHasAttribute(font, "FACE"));
}

TEST(MarkupFontSize, ValuesAndPoints)
{
    const struct {
        const char* tag;
        int value;
        int points;
    } cases[] = {
        {"<FONT SIZE=\"1\">", 1, 8},   {"<FONT SIZE=\"3\">", 3, 12},  {"<FONT SIZE=\"5\">", 5, 16},
        {"<FONT SIZE=\"7\">", 7, 7},   {"<FONT SIZE=\"0\">", 0, 0},   {"<FONT SIZE=\"20>", 20, 20},
        {"<FONT SIZE=20>", 0, 0},
    };
    // Sizes 1, 3 and 5 map to 8, 12 and 16 points, while 7, 0 and 20 pass through unchanged. A
    // missing closing quote still reads 20, an unquoted size reads 0, and a tag with no SIZE gives
    // -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(MarkupFontSizeValue(c.tag), c.value);
        EXPECT_EQ(MarkupFontSize(MarkupFontSizeValue(c.tag)), c.points);
    }
    EXPECT_EQ(MarkupFontSizeValue("<FONT FACE=\"Arial\">"), -1);
}

TEST(MarkupLetterNumber, AngleAndIndent)
{
    int v = -1;
    // True, with the number in v, only when the letter's quoted value is a number; a word value or
    // a missing letter returns false.
    EXPECT_TRUE(MarkupLetterNumber("<R a=\"90\">", 'a', v));
    EXPECT_EQ(v, 90);
    EXPECT_TRUE(MarkupLetterNumber("<IND x=\"24\">", 'x', v));
    EXPECT_EQ(v, 24);
    EXPECT_FALSE(MarkupLetterNumber("<IND x=\"wide\">", 'x', v));
    EXPECT_FALSE(MarkupLetterNumber("<R>", 'a', v));
}

TEST(MarkupColors, NamesAndHex)
{
    const struct {
        const char* value;
        TColor color;
    } cases[] = {
        {"clRed", clRed},           {"CLBLUE", clBlue},               {"clblack", clBlack},
        {"clTeal", clTeal},         {"clMaroon", clMaroon},           {"clWindow", clWindow},
        {"clBtnFace", clBtnFace},   {"cl3DDkShadow", cl3DDkShadow},   {"clInfoBk", clInfoBk},
        {"clHighlightText", clHighlightText}, {"red", clBlack},       {"clnothing", clBlack},
        {"#FF0000", 0x0000FF},      {"#00FF00", 0x00FF00},            {"#0000FF", 0xFF0000},
        {"#123456", 0x563412},      {"#ABCDEF", 0xEFCDAB},            {"#F", 0},
        {"", clBlack},
    };
    // Colour names begin with cl in any case, and an unknown name, a name without cl or an empty
    // value gives black. #RRGGBB is stored with red in the low byte, so #123456 becomes 0x563412,
    // and a value too short gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(MarkupColor(c.value), c.color);
    }
    // Reads two hex digits, so 7F is 127; a single digit gives 0.
    EXPECT_EQ(HexPairValue("7F"), 127);
    EXPECT_EQ(HexPairValue("7"), 0);
}

TEST(MarkupEntities, WholeTextAndPieces)
{
    const struct {
        const char* in;
        const char* out;
    } whole[] = {
        {"a &amp; b", "a && b"},         {"&AMP;", "&&"},                 {"&Quot;x&quot;", "\"x\""},
        {"&sect;&permil;", "\u00A7\u2030"}, {"&reg;&copy;&para;", "\u00AE\u00A9\u00B6"},
        {"&trade;&EURO;", "\u2122\u20AC"}, {"&lt;kept&gt;", "&lt;kept&gt;"}, {"&amp;&amp;", "&&&&"},
    };
    // Entities match in any case, and &amp; becomes a doubled ampersand, so &amp;&amp; gives four.
    // &lt; and &gt; stay as they are for the piece pass.
    for (const auto& c : whole) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ReplaceMarkupEntities(c.in), c.out);
    }
    // The piece pass turns &nbsp;, &lt; and &gt; into text only in lower case; the upper-case
    // forms are left as written.
    EXPECT_EQ(ReplacePieceEntities("a&nbsp;b &lt;c&gt;"), "a b <c>");
    EXPECT_EQ(ReplacePieceEntities("&LT;&NBSP;"), "&LT;&NBSP;");
}
