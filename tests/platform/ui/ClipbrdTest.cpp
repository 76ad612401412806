/*
 * Tests cover four areas of the clipboard: named formats registered to numbers of 0xC000 and
 * above, each with a MIME type, reads and writes inside and outside brackets, the HTML block
 * header, and a private clipboard that can stand in for the program's one. A bracket, either
 * Open/Close or a TClipboardBracket, gathers its sets into one publication that adds to what is
 * there. A set outside any bracket replaces everything. The tests share the program's clipboard,
 * so each one first sets its own starting content.
 */
#include "platform/ui/Clipbrd.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {
// These are registered once for the whole program, so every later registration of the same name
// must return these very numbers.
const unsigned Html = RegisterClipboardFormat("HTML Format");
const unsigned Rtf = RegisterClipboardFormat("Rich Text Format");
const unsigned Cells = RegisterClipboardFormat("TZozIvorovOdor Cells");
// The explicit length of 13 keeps the embedded zero bytes in the string; a plain C string would
// stop at the first zero.
const std::string CellBytes("\x10\0\0\0\0\0\0\0cells", 13);
}  // namespace

TEST(RegisterClipboardFormat, NamesGiveStableNumbersAndMimeTypes)
{
    // Registered names take numbers from 0xC000 up, which keeps them apart from the standard CF_
    // formats.
    EXPECT_GE(Cells, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("tzozivorovodor CELLS"), Cells);  // names compare without case
    EXPECT_NE(RegisterClipboardFormat("Grid Column"), Cells);
    EXPECT_EQ(ClipboardFormatName(Cells), "TZozIvorovOdor Cells");
    // Standard formats map to fixed types. A registered name becomes a lowercased, dashed type
    // under an application prefix, and a second name that would give the same type takes a -2
    // suffix, as Grid-Column does after Grid Column. 0xBFFF is below the registered range and gets
    // no type.
    const struct { unsigned format; const char* mime; } cases[] = {
        {CF_TEXT, "text/plain"}, {CF_UNICODETEXT, "text/plain"}, {CF_HDROP, "text/uri-list"},
        {Html, "text/html"}, {Rtf, "text/rtf"}, {RegisterClipboardFormat("UniformResourceLocator"), "text/uri-list"},
        {Cells, "application/x-corvane-tzozivorovodor-cells"},
        {RegisterClipboardFormat("Grid Column"), "application/x-corvane-grid-column"},
        {RegisterClipboardFormat("Grid-Column"), "application/x-corvane-grid-column-2"},
        {0xBFFF, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(ClipboardFormatMimeType(c.format), c.mime);
    }
    // An empty name and an unregistered number are both rejected with EInvalidArgument instead of
    // being stored.
    EXPECT_THROW(RegisterClipboardFormat(""), EInvalidArgument);
    EXPECT_THROW(Clipboard()->SetData(0xBFFF, "x"), EInvalidArgument);
}

TEST(TClipboard, FormatsSetInOneBracketAreReadBackByFormat)
{
    TClipboard& board = *Clipboard();
    // Text set before the bracket lets the test see that Clear inside it really removes old
    // content.
    board.SetAsText("old text");
    {
        const TClipboardBracket bracket(board);
        board.Clear();
        EXPECT_FALSE(board.HasFormat(CF_TEXT));  // reads inside the bracket see its changes
        board.SetAsText("a\tb\r\n");
        board.SetData(Html, "<b>x</b>");
        // The length of 10 includes a closing zero byte, which reading back drops.
        board.SetData(Rtf, std::string("{\\rtf1 x}\0", 10));
        board.SetData(Cells, CellBytes);
        EXPECT_EQ(board.GetData(Cells), CellBytes);
        EXPECT_EQ(board.GetFormat("text/plain"), "a\tb\r\n");
    }
    EXPECT_EQ(board.AsText(), "a\tb\r\n");
    EXPECT_EQ(board.GetData(Html), "<b>x</b>");
    EXPECT_EQ(board.GetData(Rtf), "{\\rtf1 x}");  // the closing zero of a Windows text block is left out
    EXPECT_EQ(board.GetData(Cells), CellBytes);
    EXPECT_EQ(board.GetFormat("application/x-corvane-tzozivorovodor-cells"), CellBytes);
    // All four formats set in the one bracket are present together afterwards; CF_HDROP was never
    // set.
    for (const unsigned f : {unsigned(CF_TEXT), Html, Rtf, Cells}) EXPECT_TRUE(board.HasFormat(f)) << f;
    EXPECT_FALSE(board.HasFormat(CF_HDROP));
}

TEST(TClipboard, ALoneSetReplacesEverythingAndABracketAddsToWhatIsThere)
{
    TClipboard& board = *Clipboard();
    board.SetAsText("cells as text");
    board.Open();
    board.SetData(Rtf, "{\\rtf1 y}");
    board.Open();  // brackets nest: only the outermost Close publishes
    board.SetData(Cells, CellBytes);
    board.Close();
    EXPECT_FALSE(Clipboard()->GetFormat("text/rtf").empty());  // visible to reads inside the bracket
    board.Close();
    board.Close();  // unbalanced: nothing happens
    // The text from before survives next to the two formats added inside the nested brackets,
    // because nothing inside them cleared it.
    EXPECT_EQ(board.AsText(), "cells as text");
    EXPECT_EQ(board.GetData(Rtf), "{\\rtf1 y}");
    EXPECT_EQ(board.GetData(Cells), CellBytes);

    // Outside a bracket a single set replaces everything, so the text and the RTF both go.
    board.SetData(Cells, "only");
    EXPECT_FALSE(board.HasFormat(CF_TEXT));
    EXPECT_FALSE(board.HasFormat(Rtf));
    EXPECT_EQ(board.GetData(Cells), "only");

    // An exception inside a bracket still closes it, and what was set is published.
    try {
        // When the exception unwinds, the bracket's destructor closes it and so publishes the text
        // set before the throw.
        const TClipboardBracket bracket(board);
        board.SetAsText("before the error");
        throw EAbort("stop");
    } catch (const EAbort&) {
    }
    EXPECT_EQ(board.AsText(), "before the error");
    board.SetAsText("alone");
    // Another lone set again replaces what is there.
    EXPECT_FALSE(board.HasFormat(Cells));
}

TEST(TClipboard, HtmlBlocksAreStoredAsTheHtmlTheyFrame)
{
    const std::string page = "<html><body><!--StartFragment-->cell<!--EndFragment--></body></html>";
    // Offsets are zero-padded to 8 digits, so the header has the same length for any offset below
    // 100000000. That is why headSize can be measured with zeros and still be right for the real
    // offsets.
    auto header = [](int start, int end) {
        return Format("Version:1.0\r\nStartHTML:%08d\r\nEndHTML:%08d\r\n", start, end);
    };
    const int headSize = static_cast<int>(header(0, 0).size());
    const int pageEnd = headSize + static_cast<int>(page.size());
    // Each case expects the framed page. With exact offsets the trailing zero is dropped. With the
    // end before the start, or past the block, the result is still the page. Bytes without a
    // header come back unchanged, and a header whose number cannot be read gives an empty result.
    const struct { const char* name; std::string bytes; std::string html; } cases[] = {
        {"offsets", header(headSize, pageEnd) + page + std::string("\0", 1), page},
        {"end before start", header(pageEnd, headSize) + page, page},
        {"end past the block", header(headSize, pageEnd + 50) + page, page},
        {"no header", "<p>plain</p>", "<p>plain</p>"},
        {"header only", "Version:1.0\r\nStartHTML:x\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clipboard()->SetData(Html, c.bytes);
        EXPECT_EQ(Clipboard()->GetData(Html), c.html);
    }
}

TEST(TClipboard, APrivateClipboardHoldsItsOwnFormatsAndLeavesTheDesktopsAlone)
{
    TClipboard& desktop = *Clipboard();
    desktop.SetAsText("the user's text");
    // The private store starts empty and shares nothing with the desktop clipboard.
    TClipboard own(TClipboard::TStore::Private);
    EXPECT_FALSE(own.HasFormat(CF_UNICODETEXT)) << "a private clipboard starts empty";
    {
        const TClipboardBracket bracket(own);
        own.Clear();
        own.SetAsText("block\r\n");
        own.SetData(Cells, CellBytes);
    }
    EXPECT_EQ(own.AsText(), "block\r\n");
    EXPECT_EQ(own.GetData(Cells), CellBytes);
    own.SetData(Rtf, "{\\rtf1 x}");
    EXPECT_FALSE(own.HasFormat(Cells)) << "a lone set replaces everything, as on the desktop";
    EXPECT_EQ(desktop.AsText(), "the user's text");
    EXPECT_FALSE(desktop.HasFormat(Rtf));

    // Code written for the program's clipboard moves its data through the private one while redirected.
    {
        // While the redirect lives, Clipboard() returns the private clipboard; when it ends, the
        // desktop one is back.
        const TClipboardRedirect redirect(own);
        EXPECT_EQ(Clipboard(), &own);
        Clipboard()->SetAsText("through the redirect");
    }
    EXPECT_EQ(Clipboard(), &desktop);
    EXPECT_EQ(own.AsText(), "through the redirect");
    EXPECT_EQ(desktop.AsText(), "the user's text");
    // Clear outside a bracket empties the private clipboard at once.
    own.Clear();
    EXPECT_FALSE(own.HasFormat(CF_UNICODETEXT));
}
