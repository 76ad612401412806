// Cell blocks as clipboard text and rich text as 8-bit RTF: what other programs write, read without a grid.
#include "grid/data/ClipboardText.h"
#include "grid/data/RtfText.h"

#include <gtest/gtest.h>

#include <ostream>

// gtest calls this to print a TRichRun in a failure message. The b, i and u marks appear only when
// the flag is set, so a default run prints just its text and offset.
void PrintTo(const TRichRun& r, std::ostream* os)
{
    *os << "{\"" << r.Text << "\" " << r.Offset << (r.Bold ? " b" : "") << (r.Italic ? " i" : "")
        << (r.Underline ? " u" : "") << "}";
}

namespace {

// Flattens split lines into one string: fields are joined by "|", each line ends in "/", and a
// line flagged Empty starts with "(empty)". For example, "a\tb\r\nc\td\r\n" gives
// "a|b/c|d/(empty)/", because the final line break opens a third, empty line.
std::string Fields(const std::vector<TClipboardLine>& lines)
{
    std::string s;
    for (const auto& l : lines) {
        s += l.Empty ? "(empty)" : "";
        // The separator goes before every field but the first; a line with no fields adds nothing
        // here.
        for (size_t i = 0; i < l.Fields.size(); ++i) s += (i ? "|" : "") + l.Fields[i];
        s += "/";
    }
    return s;
}

TEST(ClipboardBlock, SplitsRowsAndCellsOutsideQuotesOnly)
{
    const struct { const char* name; std::string text; const char* fields; } cases[] = {
        {"CR LF rows and a final line break", "a\tb\r\nc\td\r\n", "a|b/c|d/(empty)/"},
        {"LF and CR alone end rows too", "a\nb\rc", "a/b/c/"},
        {"quoted line breaks stay in the cell as CR LF", "\"x\ny\"\tz", "x\r\ny|z/"},
        {"doubled quotes inside quotes", "\"say \"\"hi\"\"\"", "say \"hi\"/"},
        {"vertical tab is a line break", "p\vq", "p\r\nq/"},
        {"a quote never closed is a character", "\"open\tx\r\ny", "\"open|x/y/"},
        {"a quote closed before more text is a character", "\"a\"b\tc", "\"a\"b|c/"},
        {"a quote inside a cell is a character", "a\"b\tc", "a\"b|c/"},
        {"empty cells", "\t\t", "||/"},
        {"nothing", "", "(empty)/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The "nothing" case shows that empty text splits into one empty line, not zero lines.
        EXPECT_EQ(Fields(SplitClipboardText(c.text)), c.fields);
    }
}

TEST(ClipboardBlock, QuotedCellsReadBackAsTheyWere)
{
    // Each text is quoted in both modes and followed by "\tend", so the quoted cell has to end at
    // its own closing quote. Exactly one line with two fields shows that quoted line breaks and
    // tabs neither split the row nor ran into the next cell.
    for (const bool excel : {false, true})
        for (const std::string text : {"plain", "x\r\ny", "\"q\"", "a\tb", "tail\r\n", "mid\"dle", "", "\r\n\r\n"}) {
            SCOPED_TRACE(text + (excel ? " (Excel)" : ""));
            const auto lines = SplitClipboardText(QuoteClipboardCell(text, excel) + "\tend");
            ASSERT_EQ(lines.size(), 1u);
            ASSERT_EQ(lines[0].Fields.size(), 2u);
            EXPECT_EQ(lines[0].Fields[0], text);
        }
    // The modes differ only in how a CR LF inside quotes is written: LF in plain mode, vertical
    // tab in Excel mode. The splitter reads both back as CR LF.
    EXPECT_EQ(QuoteClipboardCell("x\r\ny", false), "\"x\ny\"");
    EXPECT_EQ(QuoteClipboardCell("x\r\ny", true), "\"x\vy\"");
    // Quotes alone, with no tab or line break, leave the text unquoted, since a quote inside a
    // cell reads as a character.
    EXPECT_EQ(QuoteClipboardCell("say \"hi\"", false), "say \"hi\"");
}

TEST(ClipboardRtf, WrittenAsSevenBitAndReadFromEightBit)
{
    EXPECT_EQ(RtfToClipboard("{\\rtf1 \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80}"),
              "{\\rtf1 \\u233?\\u8364?\\u-10179?\\u-8704?}");
    // The explicit length keeps the NUL and the bytes after it in the input. Reading stops at the
    // NUL, and the remaining 8-bit bytes come out as \'hh escapes.
    EXPECT_EQ(RtfFromClipboard(std::string("{\\rtf1 \xE9\xFF}\0{junk", 12)), "{\\rtf1 \\'e9\\'ff}");
}

TEST(ClipboardRtf, PlainTextOfDocuments)
{
    const struct { const char* name; std::string rtf; const char* text; } cases[] = {
        {"header groups dropped, paragraphs as lines",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 one\\par two\\tab three\\par}",
         "one\r\ntwo\tthree"},
        {"escapes", "{\\rtf1 caf\\'e9 \\u8364?\\{x\\}\\\\}", "caf\xC3\xA9 \xE2\x82\xAC{x}\\"},
        {"surrogate pairs and skipped stand-ins", "{\\rtf1\\uc2 \\u-10179\\'3f\\'3f\\u-8704?\?!}", "\xF0\x9F\x98\x80!"},
        {"ignorable destinations", "{\\rtf1 a{\\*\\generator Writer;}b}", "ab"},
        {"raw 8-bit bytes as Windows-1252", "{\\rtf1 \x80}", "\xE2\x82\xAC"},
        {"truncated escapes", "{\\rtf1 a\\'4", "a"},
        {"broken hex", "{\\rtf1 a\\'zz b}", "azz b"},
        {"unbalanced braces", "}}}a{{{b", "ab"},
        {"huge numbers", "{\\rtf1 \\u99999999999999999999?ok\\uc99999999999 \\u65???????????????\?!}", "\xEF\xBF\xBF" "okA!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RtfPlainText(c.rtf), c.text);
    }
    // A hundred thousand nested groups must still yield their text.
    EXPECT_EQ(RtfPlainText(std::string(100000, '{') + "deep" + std::string(100000, '}')), "deep");
}

TEST(ClipboardRtf, RunsOfOneFormat)
{
    const struct {
        const char* name;
        std::string rtf;
        std::vector<TRichRun> runs;
    } cases[] = {
        {"groups end a format", "{\\rtf1 H{\\sub 2}O {\\b\\i bold}\\par}",
         {{"H"}, {"2", -40}, {"O "}, {"bold", 0, true, true}}},
        {"switched off by a zero and by plain", "{\\rtf1 \\ul a\\ul0 b\\b c\\plain d}",
         {{"a", 0, false, false, true}, {"b"}, {"c", 0, true}, {"d"}}},
        {"raised by half-points", "{\\rtf1 x\\up6 2\\dn4 3\\nosupersub y}", {{"x"}, {"2", 60}, {"3", -40}, {"y"}}},
        {"adjacent runs of one format joined", "{\\rtf1 {\\b a}{\\b b}}", {{"ab", 0, true}}},
        {"nothing but a paragraph mark", "{\\rtf1 {\\b \\par}}", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RtfRuns(c.rtf), c.runs);
    }
}

// Fonts and colours come from the header's tables; a font's ignorable parts are no part of its name.
TEST(ClipboardRtf, RunsCarryTheirFontSizeColourAndStrike)
{
    // \deff0 makes font 0 the default for text before any \f. The colour table starts with an
    // empty entry, so \cf1 is the first colour listed.
    const std::string rtf = "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman{\\*\\panose 02020603}Times "
                            "New Roman;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
                            "plain {\\f1\\fs40 big} {\\cf1 red} {\\cf2\\strike gone} \\plain\\cf9 none}";
    const std::vector<TRichRun> runs = RtfRuns(rtf);
    // The seven runs are "plain ", "big", " ", "red", " ", "gone" and " none"; the spaces between
    // groups are runs of their own in the default format.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].Text, "plain ");
    EXPECT_EQ(runs[0].FontName, "Arial") << "the default font";
    EXPECT_EQ(runs[1].FontName, "Times New Roman");
    // \fs40 is kept as written, in half-points.
    EXPECT_EQ(runs[1].FontSize, 40);
    EXPECT_EQ(runs[3].Color, 0x0000FF) << "red as 0x00BBGGRR";
    EXPECT_EQ(runs[5].Color, 0x800000);
    EXPECT_TRUE(runs[5].Strike);
    EXPECT_EQ(runs[6].Text, " none");
    EXPECT_EQ(runs[6].Color, -1) << "a colour the table lacks is the reader's own";
    EXPECT_EQ(RtfPlainText(rtf), "plain big red gone none");
}

TEST(ClipboardRtf, WrittenRunsReadBackAsTheyWere)
{
    // TRichRun initialises in the order Text, Offset, Bold, Italic, Underline, Strike, FontName,
    // FontSize, Color. These runs cover RTF's special characters, 8-bit text, line breaks, both
    // offsets, every flag, fonts, sizes and colours, and a run in the reader's own format.
    const std::vector<TRichRun> runs = {{"x{\\}\ty"},
                                        {"2", 40},
                                        {"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", 0, true},
                                        {"\r\nnext line", -40, false, true, true},
                                        {" fonts", 0, false, false, false, true, "Courier New", 28, 0x0000FF},
                                        {" sizes", 0, false, false, false, false, "Arial", 0, 0x0000FF},
                                        {" colours", 0, false, false, false, false, "Courier New", 16, 0x123456},
                                        {" own"}};
    const std::string rtf = RtfFromRuns(runs);
    // rfind at position 0 is a starts-with test: the output must begin with a group.
    EXPECT_EQ(rtf.rfind("{\\", 0), 0u);
    for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "7-bit: " << rtf;
    EXPECT_EQ(RtfRuns(rtf), runs);
    // Writing what was read gives the same text again, so the writer's output depends only on the
    // runs.
    EXPECT_EQ(RtfFromRuns(RtfRuns(rtf)), rtf);
    EXPECT_EQ(RtfPlainText(RtfFromRuns({})), "");
}

}  // namespace
