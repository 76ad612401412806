/*
 * Tests the markup text helpers: removing and highlighting tags, encoding and decoding entities,
 * small string routines, leading-number parsing, the global highlight colours and the CONTROL tags
 * embedded in markup. Most tests are table driven, with a name passed to SCOPED_TRACE so a failing
 * row can be identified. The highlight colours are process-wide globals, so their test puts the
 * defaults back afterwards. The control tests share one Form string that mixes tag case,
 * entity-encoded attributes and several control types.
 */
#include "grid/base/MarkupUtils.h"

#include <gtest/gtest.h>

TEST(StripMarkupTags, Cases)
{
    // One row per case: the input markup and the text expected once tags are removed.
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "abc", "abc"},
        {"bold", "<b>bold</b> text", "bold text"},
        {"br any case", "a<br>b<Br>c", "a\r\nb\r\nc"},
        {"hr", "a<HR>b", "a\r\nb"},
        {"lone less-than", "a < b", "a < b"},
        {"tag then lone less-than", "<i>x</i> < y", "x < y"},
        {"greater-than in text", "1 > 0", "1 > 0"},
        {"control", "<CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"10\">ok", "ok"},
    };
    // SCOPED_TRACE labels any failure with the row's name, because every row runs inside one test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StripMarkupTags(c.in), c.out);
    }
}

// The search matches visible text only, and the match is wrapped in a tag whose name the caller
// passes. In the bold row, "ell" starts before <b> and ends inside it, so </hi> lands before </b>
// and the two tags overlap.
TEST(HighlightMarkupText, WrapsVisibleTextOnlyAndResumesRightAfterAMatch)
{
    const struct {
        const char* name;
        const char* text;
        const char* search;
        bool caseSensitive;
        const char* out;
    } cases[] = {
        {"plain", "hello world", "world", true, "hello <hi>world</hi>"},
        {"every occurrence", "abcabc", "bc", true, "a<hi>bc</hi>a<hi>bc</hi>"},
        {"bold tag inside the word", "he<b>ll</b>o", "ell", true, "h<hi>e<b>ll</hi></b>o"},
        {"case-insensitive", "Hello HELLO", "hello", false, "<hi>Hello</hi> <hi>HELLO</hi>"},
        {"case-sensitive misses", "Hello", "hello", true, "Hello"},
        {"accented letters ignore case", "\u00C9t\u00E9", "\u00E9T\u00C9", false, "<hi>\u00C9t\u00E9</hi>"},
        // The next search starts right after a match: "aa" twice in "aaaa".
        {"adjacent matches", "aaaa", "aa", true, "<hi>aa</hi><hi>aa</hi>"},
        {"not found", "abc", "x", true, "abc"},
        {"empty search", "abc", "", true, "abc"},
        {"tag names are not searched", "<b>x</b>", "b", true, "<b>x</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "hi" is only the tag name; the helper adds the angle brackets.
        EXPECT_EQ(HighlightMarkupText(c.text, c.search, "hi", c.caseSensitive), c.out);
    }
}

// Inserting tags could make a literal "<" in the text look like a tag, so brackets in the text are
// escaped while real tags are left as they are.
TEST(HighlightMarkupText, EscapesBracketsOfTextPartsAndKeepsTags)
{
    // A "<" that is text would read as a tag once tags are inserted; the bold tag is kept.
    const std::string marked = HighlightMarkupText("<b>a</b> < b", "b", "hi", true);
    // The "b" inside "<b>" is a tag name and is not matched. Only the final "b" is wrapped, and
    // the lone "<" becomes &lt;.
    EXPECT_EQ(marked, "<b>a</b> &lt; <hi>b</hi>");
    // Removing the highlight also undoes the escaping, so the original text comes back exactly.
    EXPECT_EQ(UnhighlightMarkupText(marked, "hi"), "<b>a</b> < b");
    // A search for the bracket itself finds its escaped form.
    EXPECT_EQ(HighlightMarkupText("1 > 0", ">", "e", true), "1 <e>&gt;</e> 0");
}

// The tag name is matched in any case, and tags with other names stay.
TEST(UnhighlightMarkupText, RemovesTheTagInAnyCase)
{
    EXPECT_EQ(UnhighlightMarkupText("<HI>a</Hi> <b>b</b>", "hi"), "a <b>b</b>");
    EXPECT_EQ(UnhighlightMarkupText("<e>wrod</e>", "e"), "wrod");
}

// The flag turns on the named accented-letter table. The four basic entities are decoded either
// way, and only in lower case.
TEST(HTMLEntities, Decode)
{
    const struct {
        const char* name;
        const char* in;
        bool table;
        const char* out;
    } cases[] = {
        {"basic four", "&lt;a&gt; &amp; &quot;", false, "<a> & \""},
        {"upper case stays", "&LT;", true, "&LT;"},
        {"accented with table", "&Eacute;t&eacute;", true, "\u00C9t\u00E9"},
        {"accented without table", "&Eacute;", false, "&Eacute;"},
        {"escaped entity decodes once", "&amp;lt;", false, "&lt;"},
        {"signs", "&euro;&laquo;&raquo;&copy;", true, "\u20AC\u00AB\u00BB\u00A9"},
        {"tilde letters have no pair", "&atilde;", true, "&atilde;"},
    };
    // The "&amp;lt;" row shows that decoding is a single pass: "&amp;" becomes "&" and the result
    // is not decoded again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeHTMLEntities(c.in, c.table), c.out);
    }
}

// Encoding replaces "&" itself, so text that already holds a look-alike such as "*amp;" passes
// through unchanged.
TEST(HTMLEntities, EncodeReplacesAmpersandDirectly)
{
    const struct {
        const char* name;
        const char* in;
        bool table;
        const char* out;
    } cases[] = {
        {"ampersand", "a&b", false, "a&amp;b"},
        {"brackets and quote", "<\"x\">", false, "&lt;&quot;x&quot;&gt;"},
        {"accented", "\u00E9\u00C5", true, "&eacute;&Aring;"},
        {"accented without table", "\u00E9", false, "\u00E9"},
        {"tilde letter unchanged", "\u00E3", true, "\u00E3"},
        // Text that happens to hold "*amp;" stays as it is.
        {"star-amp text", "5*amp;", true, "5*amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeHTMLEntities(c.in, c.table), c.out);
    }
    // Round trip with the table on: decode(encode(x)) gives x back, even with "*amp;", brackets,
    // quotes and an accented letter.
    const std::string tricky = "a*amp;b & <c> \"\u00E9\"";
    EXPECT_EQ(DecodeHTMLEntities(EncodeHTMLEntities(tricky, true), true), tricky);
}

TEST(MarkupText, SmallRoutines)
{
    EXPECT_EQ(SpacesToNbsp("a b  c"), "a&nbsp;b&nbsp;&nbsp;c");
    // One star per character, not per byte: "päss" is five UTF-8 bytes but gives four stars.
    EXPECT_EQ(PasswordMask("p\u00E4ss"), "****");
    // "<#" and its matching ">" are removed and the "#" is kept. An unclosed "<#" still loses its
    // "<".
    EXPECT_EQ(UnbracketHashTags("<#b>x"), "#bx");
    EXPECT_EQ(UnbracketHashTags("a<#1> and <#2>"), "a#1 and #2");
    EXPECT_EQ(UnbracketHashTags("a<#"), "a#");
    // "\r\n" and a lone "\r" each become <BR>, and a lone "\n" is dropped: "a\r\nb\nc\rd" gives
    // "a<BR>bc<BR>d". With false, the breaks are simply removed.
    EXPECT_EQ(LineBreaksToBR("a\r\nb\nc\rd", true), "a<BR>bc<BR>d");
    EXPECT_EQ(LineBreaksToBR("a\r\nb", false), "ab");
    // Positions are 1-based, and 0 means not found: "cd" starts at the third character of "abCDe".
    EXPECT_EQ(PosIgnoreCase("cd", "abCDe"), 3);
    EXPECT_EQ(PosIgnoreCase("x", "abc"), 0);
    std::string s = "a<Br>b<BR>";
    // Only the first match in any case is replaced. The second "<BR>" stays, and the return value
    // reports whether a replacement happened.
    EXPECT_TRUE(ReplaceFirstIgnoreCase("<br>", "|", s));
    EXPECT_EQ(s, "a|b<BR>");
    EXPECT_FALSE(ReplaceFirstIgnoreCase("<hr>", "|", s));
    // PosStore returns the position and also writes it to the out parameter. A miss stores 0, as
    // the last check shows.
    int at = -1;
    EXPECT_EQ(PosStore("b", "abc", at), 2);
    EXPECT_EQ(at, 2);
    // The upper-case pattern "BC" still matches lower-case "abc".
    EXPECT_EQ(PosInUpperStore("BC", "abc", at), 2);
    EXPECT_EQ(PosInUpperStore("X", "abc", at), 0);
    EXPECT_EQ(at, 0);
}

// Leading whitespace and trailing non-digits are ignored. "$1F" and "0x10" are hex: 1*16+15 = 31.
// A value past int range clamps to 2147483647.
TEST(LeadingNumber, Cases)
{
    const struct {
        const char* in;
        int out;
    } cases[] = {
        {"42", 42},   {"  42px", 42}, {"-7", -7},      {"-7px", 7},     {"+5", 5},   {"$1F", 31},
        {"0x10", 16}, {"abc", 0},     {"", 0},         {"12.5", 12},    {"99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(LeadingNumber(c.in), c.out);
    }
}

// The colours start as the system highlight pair.
TEST(MarkupHighlightColors, StartAsSystemHighlightAndCanBeSet)
{
    EXPECT_EQ(MarkupHighlightBrushColor, clHighlight);
    EXPECT_EQ(MarkupHighlightTextColor, clHighlightText);
    SetMarkupHighlightColors(clYellow, clBlack);
    EXPECT_EQ(MarkupHighlightBrushColor, clYellow);
    EXPECT_EQ(MarkupHighlightTextColor, clBlack);
    // The defaults are put back because the colours are globals that later tests would see.
    SetMarkupHighlightColors(clHighlight, clHighlightText);
}

// ============================================================================ Controls

namespace {
// Tag and attribute names vary in case, attribute values are entity-encoded, both radios start
// TRUE, and the combo carries a comma list in PROP.
const std::string Form = "Name <CONTROL TYPE=\"EDIT\" ID=\"name\" VALUE=\"Ann &amp; Bo\" WIDTH=\"80\" MAXLEN=\"20\">"
                         " ok <control type=\"check\" id=\"ok\" value=\"true\" width=\"16\">"
                         " <CONTROL TYPE=\"RADIO\" ID=\"r1\" VALUE=\"TRUE\" WIDTH=\"16\">"
                         " <CONTROL TYPE=\"RADIO\" ID=\"r2\" VALUE=\"TRUE\" WIDTH=\"16\">"
                         " <CONTROL TYPE=\"COMBO\" ID=\"kind\" VALUE=\"A\" WIDTH=\"60\" PROP=\"A,B &amp; C\">"
                         " <CONTROL TYPE=\"BUTTON\" ID=\"go\" VALUE=\"Go\" WIDTH=\"40\" HEIGHT=\"40\">";
}

// Attribute names are read in any case. TYPE comes back upper-cased, ID keeps its case, and VALUE
// and PROP are decoded with the accented table.
TEST(ParseControlTag, ReadsEveryAttribute)
{
    const TMarkupControl c = ParseControlTag(
        "<control type=\"combo\" id=\"Kind\" value=\"a &lt; &eacute;\" width=\"60\" height=\"30\" prop=\"x&amp;y\" "
        "maxlen=\"8\">");
    EXPECT_EQ(c.Type, "COMBO");
    EXPECT_EQ(c.ID, "Kind");
    EXPECT_EQ(c.Value, "a < \u00E9");
    EXPECT_EQ(c.Width, "60");
    EXPECT_EQ(c.Height, "30");
    EXPECT_EQ(c.Prop, "x&y");
    EXPECT_EQ(c.MaxLen, "8");
    // An unquoted attribute value is not read, so every field stays empty.
    const TMarkupControl empty = ParseControlTag("<CONTROL TYPE=EDIT>");
    EXPECT_EQ(empty.Type, "");
    EXPECT_EQ(empty.Width, "");
}

// A missing ID returns false and leaves the out value as it was. IDs compare case-sensitively,
// unlike attribute names.
TEST(MarkupControls, ReadValuesPropsAndLengths)
{
    EXPECT_TRUE(HasControlTag(Form));
    EXPECT_FALSE(HasControlTag("<b>no</b>"));
    std::string value = "untouched";
    EXPECT_TRUE(GetControlValue(Form, "name", value));
    EXPECT_EQ(value, "Ann & Bo");
    EXPECT_TRUE(GetControlValue(Form, "ok", value));
    EXPECT_EQ(value, "true");
    value = "untouched";
    EXPECT_FALSE(GetControlValue(Form, "NAME", value));  // IDs compare exactly
    EXPECT_EQ(value, "untouched");
    EXPECT_EQ(GetControlProp(Form, "kind"), "A,B & C");
    EXPECT_EQ(GetControlProp(Form, "none"), "");
    // A control without MAXLEN gives 0.
    EXPECT_EQ(GetControlMaxLen(Form, "name"), 20);
    EXPECT_EQ(GetControlMaxLen(Form, "ok"), 0);
}

// Controls are walked in text order, and only EDIT and COMBO count. An empty ID starts from the
// first one, and the last or an unknown ID gives "".
TEST(MarkupControls, NextEditControlSkipsButtonsChecksAndRadios)
{
    EXPECT_EQ(NextEditControlID(Form, ""), "name");
    EXPECT_EQ(NextEditControlID(Form, "name"), "kind");
    EXPECT_EQ(NextEditControlID(Form, "kind"), "");
    EXPECT_EQ(NextEditControlID(Form, "unknown"), "");
}

// The tag is rebuilt in a fixed attribute order (ID, VALUE, WIDTH, TYPE, then HEIGHT, PROP or
// MAXLEN when present), with the new value entity-encoded.
TEST(SetControlValue, RewritesTheTagKeepingItsAttributes)
{
    std::string text = Form;
    EXPECT_TRUE(SetControlValue(text, "go", "Say \"hi\""));
    EXPECT_NE(text.find("<CONTROL ID=\"go\" VALUE=\"Say &quot;hi&quot;\" WIDTH=\"40\" TYPE=\"BUTTON\" HEIGHT=\"40\">"),
              std::string::npos);
    std::string value;
    EXPECT_TRUE(GetControlValue(text, "go", value));
    EXPECT_EQ(value, "Say \"hi\"");

    EXPECT_TRUE(SetControlValue(text, "kind", "B & C"));
    EXPECT_NE(text.find("<CONTROL ID=\"kind\" VALUE=\"B &amp; C\" WIDTH=\"60\" TYPE=\"COMBO\" PROP=\"A,B &amp; C\">"),
              std::string::npos);
    EXPECT_EQ(GetControlProp(text, "kind"), "A,B & C");

    // é is written as &eacute;, so encoding uses the accented table.
    EXPECT_TRUE(SetControlValue(text, "name", "\u00E9"));
    EXPECT_NE(text.find("VALUE=\"&eacute;\" WIDTH=\"80\" TYPE=\"EDIT\" MAXLEN=\"20\">"), std::string::npos);
    // Only the tags change, so the visible text stays the same.
    EXPECT_EQ(StripMarkupTags(text), StripMarkupTags(Form));  // the text around the tags is kept

    const std::string before = text;
    // An unknown ID returns false and leaves the text byte-for-byte unchanged.
    EXPECT_FALSE(SetControlValue(text, "missing", "x"));
    EXPECT_EQ(text, before);
}

// Every RADIO value becomes FALSE, while the check box keeps "true" and the edit keeps its MAXLEN.
TEST(ClearRadioControls, ClearsEveryRadioAndNothingElse)
{
    const std::string cleared = ClearRadioControls(Form);
    std::string value;
    for (const char* id : {"r1", "r2"}) {
        ASSERT_TRUE(GetControlValue(cleared, id, value));
        EXPECT_EQ(value, "FALSE") << id;
    }
    ASSERT_TRUE(GetControlValue(cleared, "ok", value));
    EXPECT_EQ(value, "true");
    EXPECT_EQ(GetControlMaxLen(cleared, "name"), 20);
}
