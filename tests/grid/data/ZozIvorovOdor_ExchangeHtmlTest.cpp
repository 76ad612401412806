// The HTML export: the table's bytes, classes shared by equal styles, merged cells, texts encoded unless they are
// mark-up, links, pictures beside the page, the file encodings, and xmllint reading the XHTML form.
#include "ExchangeTestSupport.h"
#include "grid/base/TextConversions.h"
#include "grid/data/ExchangeSupport.h"
#include "grid/data/HtmlExport.h"
#include "platform/graphics/Jpeg.h"
#include "platform/rtl/SharedFolder.h"
#include "platform/shell/Shell.h"
#include "LinkRefusals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace exchange_test;

// Html adds nothing to ExchangeFolder; the name only groups the tests.
class Html : public ExchangeFolder {};

// No fixed rows or columns and no word wrap, so every cell gets the body look and a nowrap
// attribute.
std::unique_ptr<TZozIvorovOdor> PlainGrid(int cols, int rows)
{
    auto grid = NewGrid(cols, rows);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetWordWrap(false);
    return grid;
}

// The part of the page from the table on; the style sheet is checked on its own.
std::string Table(const std::string& page) { return page.substr(page.find("<TABLE")); }

// The 9 skips "<style>\r\n". Each collected line is one class declaration, in class order, so
// index n is the declaration of "cn".
std::vector<std::string> StyleLines(const std::string& page)
{
    std::vector<std::string> lines;
    size_t at = page.find("<style>\r\n") + 9;
    // The loop stops at the line that starts with "</style>", or when no CR LF is left.
    for (size_t end; (end = page.find("\r\n", at)) != std::string::npos && page.compare(at, 8, "</style>") != 0;
         at = end + 2)
        lines.push_back(page.substr(at, end - at));
    return lines;
}

// stderr is folded into the output so xmllint's complaints are returned. A non-zero exit adds a
// prefix, so only a clean, silent run returns "".
std::string RunCommand(const std::string& cmd)
{
    std::string out;
    if (FILE* p = ::popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        if (::pclose(p) != 0) out = "failed: " + out;
    }
    return out;
}

TEST_F(Html, TableLinesCellsAndSharedClasses)
{
    auto grid = PlainGrid(2, 2);
    grid->SetCells(0, 0, "a");
    grid->SetCells(1, 0, "b");
    grid->SetCells(0, 1, "c");
    grid->SetFontStyles(1, 1, fsBold);
    const std::string page = grid->SaveToHTMLString("");
    // The page opens straight with the style block, and class c0 comes first.
    EXPECT_EQ(page.rfind("<style>\r\n.c0 {", 0), 0u) << page;
    // The three text cells share c0, the bold empty cell gets c1, and an empty cell is written as
    // &nbsp;.
    EXPECT_EQ(Table(page),
              "<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  WIDTH=\"100%\">\r\n"
              "<TR>\r\n<TD class=\"c0\" nowrap>a</td>\r\n<TD class=\"c0\" nowrap>b</td>\r\n</TR>\r\n"
              "<TR>\r\n<TD class=\"c0\" nowrap>c</td>\r\n<TD class=\"c1\" nowrap>&nbsp;</td>\r\n</TR>\r\n"
              "</TABLE>\r\n");
    const auto styles = StyleLines(page);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_NE(styles[0].find("font-size:"), std::string::npos);
    EXPECT_NE(styles[0].find(";font-family: "), std::string::npos);
    EXPECT_EQ(styles[0].find("font-weight"), std::string::npos);
    EXPECT_NE(styles[1].find(";font-weight: bold;font-family: "), std::string::npos) << styles[1];
    grid->SetWordWraps(0, 0, true);
    // Wrapping cell (0,0) drops its nowrap attribute while its class stays c0.
    EXPECT_NE(grid->SaveToHTMLString("").find(">\r\n<TD class=\"c0\">a</td>"), std::string::npos) << "a wrapping cell";
}

TEST_F(Html, TheTableTagHasTwoBlanksBeforeItsWidthInBothForms)
{
    auto grid = PlainGrid(1, 1);
    grid->HTMLSettings()->SetTableStyle("class=\"t\"");
    EXPECT_NE(grid->SaveToHTMLString("").find("<TABLE BORDER=\"1\" CELLSPACING=\"0\" CELLPADDING=\"0\"  class=\"t\"  "
                                              "WIDTH=\"100%\">\r\n"),
              std::string::npos);
    grid->HTMLSettings()->SetSummary("s");
    grid->HTMLSettings()->SetXHTML(true);
    EXPECT_NE(grid->SaveToHTMLString("").find("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" summary=\"s\"  "
                                              "class=\"t\"  width=\"100%\">\r\n"),
              std::string::npos);
    grid->HTMLSettings()->SetTableStyle("");
    // With no table style, the two blanks still come after the summary and before the width.
    EXPECT_NE(grid->SaveToHTMLString("").find("cellpadding=\"0\" summary=\"s\"  width="), std::string::npos);
}

TEST_F(Html, FooterRowsAndFixedRightColumnsTakeTheFixedLook)
{
    auto grid = PlainGrid(3, 3);
    grid->SetFixedFooters(1);
    grid->SetFixedRightCols(1);
    grid->SetFixedColor(clYellow);
    const std::string page = grid->SaveToHTMLString("");
    const auto styles = StyleLines(page);
    const std::string fixed = "background-color: #" + ColorToHTMLHex(ColorToRGB(clYellow));
    // Row 0 has a body cell and the right column; the footer row is fixed throughout.
    const std::string table = Table(page);
    int fixedCells = 0;
    // The 12 skips `<TD class="c`. stoi stops at the closing quote and yields the class number.
    // ++at moves past the match so find does not return the same place again.
    for (size_t at = 0; (at = table.find("<TD class=\"c", at)) != std::string::npos; ++at) {
        const size_t cls = static_cast<size_t>(std::stoi(table.substr(at + 12)));
        ASSERT_LT(cls, styles.size());
        fixedCells += styles[cls].find(fixed) != std::string::npos;
    }
    // In this 3 by 3 grid, the fixed right column has two cells above the footer, and the footer
    // row adds three: 5.
    EXPECT_EQ(fixedCells, 5) << page;
}

TEST_F(Html, StyleDeclarationsFollowColoursAlignmentAndSaveColor)
{
    auto grid = PlainGrid(1, 1);
    grid->SetColors(0, 0, TColor(0x0000FF));  // red, as 0x00BBGGRR
    grid->SetFontColors(0, 0, TColor(0x800000));
    grid->SetAlignments(0, 0, taRightJustify);
    std::string style = StyleLines(grid->SaveToHTMLString(""))[0];
    // Colours are written as #RRGGBB, so the byte order turns around: 0x0000FF gives #FF0000 and
    // 0x800000 gives #000080.
    EXPECT_EQ(style.rfind(".c0 {background-color: #FF0000;color: #000080;font-size:", 0), 0u) << style;
    EXPECT_NE(style.find(";text-align: right;vertical-align: "), std::string::npos) << style;

    // With SaveColor off, both the background and the text colour declarations go, and the class
    // starts with font-size.
    grid->HTMLSettings()->SetSaveColor(false);
    style = StyleLines(grid->SaveToHTMLString(""))[0];
    EXPECT_EQ(style.rfind(".c0 {font-size:", 0), 0u) << style;
    EXPECT_NE(style.find("font-family: "), std::string::npos);
}

TEST_F(Html, MergedBlockIsOneCellWithSpans)
{
    auto grid = PlainGrid(3, 3);
    // The last two arguments are the block's width and height, as the COLSPAN and ROWSPAN of 2
    // show.
    grid->MergeCells(0, 0, 2, 2);
    grid->SetCells(0, 0, "m");
    const std::string table = Table(grid->SaveToHTMLString(""));
    EXPECT_NE(table.find("<TD class=\"c0\" COLSPAN=\"2\" ROWSPAN=\"2\" nowrap>m</td>"), std::string::npos) << table;
    // Nine cells less the three the block covers.
    size_t cells = 0;
    for (size_t at = 0; (at = table.find("<TD ", at)) != std::string::npos; ++at) ++cells;
    EXPECT_EQ(cells, 6u);
}

TEST_F(Html, PlainTextsAreEncodedMarkupStaysAndLinksAreQuoted)
{
    auto grid = PlainGrid(1, 1);
    // Text without tags is entity-encoded, and text with tags is kept as it stands. CR LF becomes
    // <br> plus LF, and a text of blanks becomes &nbsp;. With URLShow, a link gets an anchor whose
    // label drops the scheme unless URLFull is on, with & and " encoded in both the href and the
    // label.
    const struct { const char* name; bool urlShow, urlFull; const char* cell; const char* content; } cases[] = {
        {"plain text with special characters", false, false, "a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;"},
        {"mark-up as it stands", false, false, "<b>bold</b>", "<b>bold</b>"},
        {"line break", false, false, "x\r\ny", "x<br>\ny"},
        {"blank text", false, false, "   ", "&nbsp;"},
        {"link without scheme in the label", true, false, "http://e.org/?a=1&b=\"2\"",
         "<a href=\"http://e.org/?a=1&amp;b=&quot;2&quot;\">e.org/?a=1&amp;b=&quot;2&quot;</a>"},
        {"whole link as label", true, true, "http://e.org", "<a href=\"http://e.org\">http://e.org</a>"},
        {"mail address", true, false, "mailto:x@e.org", "<a href=\"mailto:x@e.org\">x@e.org</a>"},
        {"mark-up with a link is left alone", true, false, "<i>http://e.org</i>", "<i>http://e.org</i>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One grid serves every case, so both flags are set each time and none carries over.
        grid->SetURLShow(c.urlShow);
        grid->SetURLFull(c.urlFull);
        grid->SetCells(0, 0, c.cell);
        EXPECT_NE(grid->SaveToHTMLString("").find(std::string(" nowrap>") + c.content + "</td>"), std::string::npos)
            << grid->SaveToHTMLString("");
    }
}

TEST_F(Html, HeaderRowWidthsAndFixedColour)
{
    auto grid = NewGrid(2, 2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetWordWrap(false);
    grid->SetCells(0, 0, "h<1>");
    grid->SetCells(0, 1, "v");
    grid->HTMLSettings()->ColWidths()->Add(40);
    grid->HTMLSettings()->ColWidths()->Add(60);
    std::string table = Table(grid->SaveToHTMLString(""));
    // The widths from HTMLSettings go on the header row as uppercase WIDTH=, and the header text
    // is encoded like a body text.
    EXPECT_NE(table.find("<TR>\r\n<TD class=\"c0\" nowrap WIDTH=40>h&lt;1&gt;</td>\r\n<TD class=\"c0\" nowrap WIDTH=60>"
                         "&nbsp;</td>"),
              std::string::npos)
        << table;
    EXPECT_EQ(table.find(" width="), std::string::npos) << "body widths only without a header row";
    EXPECT_NE(StyleLines(grid->SaveToHTMLString(""))[0].find("background-color: #" +
                                                            ColorToHTMLHex(ColorToRGB(grid->FixedColor()))),
              std::string::npos);

    // Without fixed cells the header row is left out, and the widths move to the first body row as
    // lowercase width=.
    grid->SetSaveFixedCells(false);
    table = Table(grid->SaveToHTMLString(""));
    EXPECT_EQ(table.find("h&lt;1&gt;"), std::string::npos);
    EXPECT_NE(table.find("<TD class=\"c0\" nowrap width=40>v</td>"), std::string::npos) << table;
}

TEST_F(Html, PicturesAreNumberedJpegFilesWithAbsoluteAddresses)
{
    auto grid = PlainGrid(2, 1);
    TBitmap bitmap;
    bitmap.SetSize(8, 6);
    bitmap.Canvas()->Brush()->SetColor(TColor(0x00FF00));
    bitmap.Canvas()->FillRect(TRect{0, 0, 8, 6});
    grid->AddBitmap(0, 0, &bitmap, false, haLeft, vaTop);
    // Pictures are numbered in the order they are written: img1 for cell (0,0), img2 for cell
    // (1,0), where the picture follows the text "t".
    grid->AddBitmap(1, 0, &bitmap, false, haLeft, vaTop);
    grid->SetCells(1, 0, "t");
    const std::string page = grid->SaveToHTMLString(FDir + "/");
    EXPECT_NE(page.find(">t<img src= \"file://" + FDir + "/images/img2.jpg\"></td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<img src= \"file://" + FDir + "/images/img1.jpg\">"), std::string::npos);
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(FileBytes(Path("images/img1.jpg")));
    // The JPEG written keeps the bitmap's 8 by 6 size.
    EXPECT_EQ(jpeg.Width(), 8);
    EXPECT_EQ(jpeg.Height(), 6);

    grid->HTMLSettings()->SetExportImages(false);
    EXPECT_EQ(grid->SaveToHTMLString(FDir + "/").find("<img"), std::string::npos);

    grid->HTMLSettings()->SetExportImages(true);
    // A plain file named "blocked" stands where the folder must go, so the "images" folder cannot
    // be created under it.
    PutBytes(Path("blocked"), "a file where the folder would go");
    EXPECT_THROW(
        {
            try {
                grid->SaveToHTMLString(Path("blocked") + "/");
            } catch (const Exception& e) {
                // The reason is that of the call that failed: the file stands where a folder is needed.
                EXPECT_EQ(std::string(e.what()), "Cannot create folder \"" + Path("blocked") + "/images\". Cannot open "
                                                 "folder \"" + Path("blocked") + "\". Not a directory");
                // Rethrowing lets EXPECT_THROW check the exception's type as well as its message.
                throw;
            }
        },
        Exception);
}

TEST_F(Html, FilesKeepEveryCharacterInTheirEncoding)
{
    auto grid = PlainGrid(1, 1);
    grid->SetCells(0, 0, "Grüße Ωμέγα");
    // The third argument selects UTF-16. Without it, each character above ASCII becomes a decimal
    // reference, as ü becomes &#252;, so every byte stays below 0x80.
    grid->SaveToHTML(Path("a.html"), false, false);
    const std::string ascii = FileBytes(Path("a.html"));
    EXPECT_NE(ascii.find("Gr&#252;&#223;e &#937;&#956;&#941;&#947;&#945;"), std::string::npos) << ascii;
    for (const char ch : ascii) EXPECT_LT(static_cast<unsigned char>(ch), 0x80);

    grid->SaveToHTML(Path("u.html"), false, true);
    const std::string utf16 = FileBytes(Path("u.html"));
    ASSERT_GE(utf16.size(), 2u);
    // The UTF-16 file starts with the two-byte mark checked here, and DecodeText reads it back to
    // the same characters.
    EXPECT_EQ(utf16.substr(0, 2), "\xFF\xFE");
    EXPECT_NE(DecodeText(utf16).find("Grüße Ωμέγα"), std::string::npos);

    // With ConvertSpecialChars the letters of the entity table become named entities first.
    grid->HTMLSettings()->SetConvertSpecialChars(true);
    grid->SaveToHTML(Path("e.html"), false, false);
    // Under ConvertSpecialChars, ü has a named entity and becomes &uuml;, while ß stays a numeric
    // reference.
    EXPECT_NE(FileBytes(Path("e.html")).find("Gr&uuml;&#223;e"), std::string::npos);
}

TEST_F(Html, HeaderFooterAppendAndPreview)
{
    auto grid = PlainGrid(1, 1);
    grid->SetCells(0, 0, "x");
    PutBytes(Path("head.txt"), "<html><body>\n");
    PutBytes(Path("foot.txt"), "</body></html>\n");
    grid->HTMLSettings()->SetHeaderFile(Path("head.txt"));
    grid->HTMLSettings()->SetFooterFile(Path("foot.txt"));
    grid->HTMLSettings()->SetSuffixTag("<p>end</p>");
    std::vector<std::string> opened;
    // SetUrlOpener returns the opener it replaced, so it can be put back. The one installed here
    // records the previews instead of opening them.
    const TUrlOpener previous = SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    grid->SaveToHTML(Path("p.html"), true, false);
    const std::string page = grid->SaveToHTMLString(FDir + "/");
    // The file is the header file, the page, and the footer file, with the LFs of the header and
    // footer written as CR LF. The suffix tag follows the table inside the page.
    EXPECT_EQ(FileBytes(Path("p.html")), "<html><body>\r\n" + page + "\r\n</body></html>\r\n");
    EXPECT_NE(page.find("</TABLE>\r\n<p>end</p>\r\n"), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + Path("p.html"));

    grid->HTMLSettings()->SetHeaderFile("");
    grid->HTMLSettings()->SetFooterFile("");
    // Appending adds the page and a CR LF after the existing bytes. No preview was asked for, so
    // nothing new is opened.
    grid->AppendToHTML(Path("p.html"), false, false);
    const std::string appended = FileBytes(Path("p.html"));
    EXPECT_EQ(appended, "<html><body>\r\n" + page + "\r\n</body></html>\r\n" + page + "\r\n");
    EXPECT_EQ(opened.size(), 1u);
    grid->AppendToHTML(Path("new.html"), false, false);  // a missing file counts as empty
    EXPECT_EQ(FileBytes(Path("new.html")), page + "\r\n");
    SetUrlOpener(previous);

    grid->HTMLSettings()->SetHeaderFile(Path("missing.txt"));
    // A header file that does not exist makes the save raise.
    EXPECT_THROW(grid->SaveToHTML(Path("p.html"), false, false), Exception);
    EXPECT_EQ(FileBytes(Path("p.html")), appended) << "a failed export leaves the file as it was";
}

TEST_F(Html, AppendingToAPageThatCannotBeReadRaisesAndLeavesThePage)
{
    auto grid = PlainGrid(1, 1);
    grid->SetCells(0, 0, "x");
    PutBytes(Path("locked.html"), "<p>kept</p>\n");
    ::chmod(Path("locked.html").c_str(), 0);
    { std::ofstream(Path("huge.html")); }
    std::filesystem::resize_file(Path("huge.html"), static_cast<uintmax_t>(MaxImportFile) + 1);  // sparse
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"huge.html", "Cannot read file \"%s\". It is larger than the limit of 1073741824 bytes."},
        // Root reads any file: the permission is then no test.
        {::geteuid() == 0 ? nullptr : "locked.html", "Cannot open file \"%s\". "},
    };
    for (const auto& c : cases) {
        // A null name skips the case, which is how the permission case is dropped when running as
        // root.
        if (!c.name) continue;
        SCOPED_TRACE(c.name);
        const std::string file = Path(c.name);
        const auto size = std::filesystem::file_size(file);
        std::string message = "(no exception)";
        try {
            grid->AppendToHTML(file, false, false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        // rfind at 0 checks only that the message starts with the reason; for the locked page,
        // whatever follows the reason is not pinned.
        EXPECT_EQ(message.rfind(Format(c.reason, file.c_str()), 0), 0u) << message;
        // The size is unchanged, so nothing was appended to either page.
        EXPECT_EQ(std::filesystem::file_size(file), size) << "the page is left as it was";
    }
}

TEST_F(Html, XhtmlIsWellFormedUtf8)
{
    auto grid = NewGrid(2, 2);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetWordWrap(false);
    grid->SetCells(0, 0, "Ω & <x>");
    grid->SetCells(1, 1, "a\r\nb c");
    grid->SetURLShow(true);
    grid->SetCells(0, 1, "http://e.org/?a&b");
    grid->HTMLSettings()->SetXHTML(true);
    grid->HTMLSettings()->SetNonBreakingText(true);
    grid->HTMLSettings()->ColWidths()->Add(30);
    grid->HTMLSettings()->SetSummary("s\"q");
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    grid->AddBitmap(1, 1, &bitmap, false, haLeft, vaTop);
    grid->SaveToHTML(Path("x.html"), false, false);
    const std::string bytes = FileBytes(Path("x.html"));
    // The XHTML form opens with a UTF-8 XML declaration and uses lowercase tags.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE html PUBLIC", 0), 0u);
    EXPECT_NE(bytes.find("Ω &amp; &lt;x&gt;"), std::string::npos) << bytes;
    // Ω stays UTF-8, the break is written self-closing as <br />, and NonBreakingText turns the
    // blank into &#160;.
    EXPECT_NE(bytes.find("a<br />\nb&#160;c"), std::string::npos) << bytes;
    // Attributes take the XML form, nowrap="nowrap" and a quoted width.
    EXPECT_NE(bytes.find(" nowrap=\"nowrap\" width=\"30\">"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("<TD"), std::string::npos);
    // With --noout, xmllint prints nothing for a well-formed file, and --nonet keeps it from
    // fetching the DTD.
    const std::string lint = RunCommand("xmllint --noout --nonet " + Path("x.html"));
    EXPECT_EQ(lint, "") << lint << bytes;
}

TEST(HtmlAscii, CharactersAboveAsciiBecomeReferences)
{
    // A four-byte UTF-8 sequence becomes one reference to its code point, 128512, and not two.
    EXPECT_EQ(HtmlAsciiBytes("a\xC3\xA9\xF0\x9F\x98\x80z"), "a&#233;&#128512;z");
}

TEST(HtmlSettings, AssignCopiesEveryProperty)
{
    // Assign also copies the contents of ColWidths: b gets the 7 that was added to a.
    THTMLSettings a, b;
    a.SetExportImages(false);
    a.SetSummary("s");
    a.ColWidths()->Add(7);
    b.Assign(&a);
    EXPECT_FALSE(b.ExportImages());
    EXPECT_EQ(b.Summary(), "s");
    ASSERT_EQ(b.ColWidths()->Count(), 1);
    EXPECT_EQ((*b.ColWidths())[0], 7);
}

// In a folder shared with colleagues, whatever stands at "images" beside the page (a member's link to a folder of
// root's, root's own link, a member's FIFO) is refused naming it: nothing is written through it, nothing waits on
// it, and the page is not written.
class HtmlInSharedFolder : public SharedFolderTest {
protected:
    HtmlInSharedFolder() : SharedFolderTest("html-images") {}
};

TEST_F(HtmlInSharedFolder, NoPictureGoesThroughWhatAColleaguePutAtImages)
{
    // roots is a folder of mode 0700. It must stay empty after every refused save, which shows
    // that no picture went through the link.
    const std::string roots = FPassable.File("roots");
    ASSERT_TRUE(CreateDir(roots));
    ASSERT_EQ(::chmod(roots.c_str(), 0700), 0);
    auto grid = PlainGrid(1, 1);
    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    grid->AddBitmap(0, 0, &bitmap, false, haLeft, vaTop);
    const std::string images = FDir + "/images", page = FDir + "/page.html";
    // Each planter puts an entry at "images" beside the page and reports "planted", so a failed
    // plant stops the case.
    const auto link = [&] { return ::symlink(roots.c_str(), images.c_str()) == 0 ? "planted" : "not planted"; };
    const auto fifo = [&] { return ::mkfifo(images.c_str(), 0666) == 0 ? "planted" : "not planted"; };
    const struct {
        const char* name;
        std::function<std::string()> plant;
        uid_t by;
        const char* reason;
    } cases[] = {
        {"a member's link", link, Member, LinkAtAFolder},
        {"root's own link", link, 0, LinkAtAFolder},
        {"a member's FIFO", fifo, Member, "It is a FIFO, not a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plant runs as the case's user; root's case uses group 0.
        ASSERT_EQ(As(c.by, c.by ? MemberGroup : 0, InStaff, c.plant), "planted");
        std::string message = "(written)";
        try {
            grid->SaveToHTML(page, false, false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        // The message names the images path and gives the reason for that kind of entry.
        EXPECT_EQ(message, "Cannot create folder \"" + images + "\". " + c.reason);
        EXPECT_EQ(Entries(roots), std::vector<std::string>{});
        // Only the planted entry stands in the folder, so page.html was not written either.
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"images"});
        ::unlink(images.c_str());
    }
    // Once the entry is gone, the save creates the folder and writes img1.jpg into it.
    grid->SaveToHTML(page, false, false);
    EXPECT_EQ(Entries(FDir + "/images"), std::vector<std::string>{"img1.jpg"});
}

}  // namespace
