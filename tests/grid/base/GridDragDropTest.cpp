/*
 * Tests the grid's drag and drop layer, mostly through fake data objects whose blocks the tests
 * build byte by byte. TEnumFormats reads typed blocks (cell streams, column numbers, texts, file
 * lists) and must stay inside each block. TVXGDropTarget's DragEnter, DragOver and Drop pick hooks
 * by format and grant an effect. TSourceDataObject answers format queries and enumerations. A last
 * test runs a real drag between two grids with scripted mouse events. The fixture turns the
 * free-standing rich-text switch off before and after each test, because several cases flip it and
 * later answers depend on it.
 */
#include "grid/base/GridDragDrop.h"

#include "grid/base/BaseGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/TestDataObject.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using TBlockList = TestHarness::TDataBlocks;

// Writes the value as four bytes, lowest first, through an unsigned cast, so negative values keep
// their two's-complement bits: Int32(3) gives 03 00 00 00 and Int32(-4) gives FC FF FF FF.
std::string Int32(int32_t v)
{
    std::string b;
    for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return b;
}

// A dropped object of another program; like many sources it answers yes to every format it is asked about.
std::shared_ptr<IDataObject> Foreign(const TBlockList& blocks, bool listFails = false)
{
    return std::make_shared<TestHarness::TFixedDataObject>(blocks, TestHarness::TFixedDataObject::TOptions{true, listFails});
}

// Records what each hook received, as one line per call.
class TRecordingTarget : public TVXGDropTarget {
public:
    // One entry per hook call, in call order, so the cases can check both which hooks ran and in
    // what sequence.
    std::vector<std::string> Calls;
    // When set, DragMouseMove denies the move; it never sets allow back to true, so otherwise the
    // base class's decision stands.
    bool RefuseMoves = false;
    // When set, DropStream throws, letting a test check that an exception from a hook is turned
    // into an error result.
    bool RaiseOnDrop = false;

protected:
    void DropText(TPoint, const std::string& s) override { Calls.push_back("text " + s); }
    void DropStream(TPoint, TMemoryStream& ms) override
    {
        if (RaiseOnDrop) throw EStreamError("Bad cells");
        Calls.push_back("cells " + ms.DataString());
    }
    void DropCol(TPoint, int col) override { Calls.push_back("col " + std::to_string(col)); }
    void DropRTF(TPoint, const std::string& s) override { Calls.push_back("rtf " + s); }
    void DropFiles(TPoint, TStringList& files) override
    {
        std::string all = "files";
        for (int i = 0; i < files.Count(); ++i) all += " " + files[i];
        Calls.push_back(all);
    }
    void DropURL(TPoint, const std::string& s) override { Calls.push_back("url " + s); }
    void DragMouseMove(TPoint, bool& allow, TDropFormats) override
    {
        if (RefuseMoves) allow = false;
    }
};

class GridDragDropTest : public ::testing::Test {
protected:
    // A TEnumFormats over an empty object is built and dropped at once, so whatever its
    // constructor sets up has happened before the first case uses a format constant.
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        EnableRTFDragDrop(false);
        TEnumFormats registering(Foreign(TBlockList{}));
    }
    // Turning the switch off again keeps a case that enabled rich text from changing the next
    // test's results.
    void TearDown() override { EnableRTFDragDrop(false); }

    // DragEnter then Drop of one object; answers the effect granted on entry and by the drop.
    std::pair<uint32_t, uint32_t> Drop(TRecordingTarget& t, const TBlockList& blocks, uint32_t keys = 0,
                                       uint32_t offered = DROPEFFECT_COPY | DROPEFFECT_MOVE)
    {
        // Both effects start at the offered set and are changed in place by the target; the pair
        // lets a case compare what was granted on entry with what the drop granted.
        auto data = Foreign(blocks);
        uint32_t entered = offered, dropped = offered;
        EXPECT_EQ(t.DragEnter(data, keys, TPoint(1, 1), entered), S_OK);
        EXPECT_EQ(t.Drop(data, keys, TPoint(1, 1), dropped), S_OK);
        return {entered, dropped};
    }

    // Builds a block in the Windows DROPFILES layout: a 20-byte head (offset 20 to the names, two
    // point fields, a flag, then the wide flag), each name zero-terminated, and one more
    // terminator at the end. For example, a narrow {"/f"} gives 20 + 3 + 1 = 24 bytes.
    static std::string DropFiles(bool wide, const std::vector<std::u16string>& names)
    {
        std::string b = Int32(20) + Int32(0) + Int32(0) + Int32(0) + Int32(wide ? 1 : 0);
        for (const auto& n : names) {
            for (const char16_t c : n) {
                // UTF-16 units are written low byte first; in 8-bit mode only the low byte is
                // kept, so "ü" (U+00FC) becomes the single byte FC.
                b += static_cast<char>(c & 0xFF);
                if (wide) b += static_cast<char>(c >> 8);
            }
            b += std::string(wide ? 2 : 1, '\0');
        }
        return b + std::string(wide ? 2 : 1, '\0');
    }
};

}  // namespace

// A cells block is a 4-byte length, four more bytes, then the payload; Stream must give null
// whenever the length does not fit the bytes that follow. Length 10 over five bytes, 0x7FFFFFFF
// over one byte and -4 are all refused, and extra bytes past the length are dropped.
TEST_F(GridDragDropTest, ReaderChecksEveryLengthAgainstItsBlock)
{
    const struct {
        const char* name;
        std::string cells;
        bool present;
        std::string stream;
    } cases[] = {
        {"exact", Int32(3) + Int32(0) + "abc", true, "abc"},
        {"oversized block: padding left out", Int32(3) + Int32(0) + "abcdefgh", true, "abc"},
        {"empty stream", Int32(0) + Int32(0), true, ""},
        {"truncated: length past the block", Int32(10) + Int32(0) + "abcde", false, ""},
        {"length near 2^31", Int32(0x7FFFFFFF) + Int32(0) + "a", false, ""},
        {"negative length", Int32(-4) + Int32(0) + "abcd", false, ""},
        {"head cut short", Int32(3) + "\0\0", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEnumFormats r(Foreign(TBlockList{{GridCellsClipFormat, c.cells}}));
        const std::unique_ptr<TMemoryStream> ms = r.Stream();
        // Presence is compared first so a case expecting no stream fails here, rather than being
        // judged by its contents.
        ASSERT_EQ(ms != nullptr, c.present);
        if (ms) EXPECT_EQ(ms->DataString(), c.stream);
    }
    // A column needs its four bytes; texts end at a zero or at the end of their block.
    TEnumFormats r(Foreign(TBlockList{
        {ColumnClipFormat, "\x07\0"}, {CF_UNICODETEXT, "no end"}, {RTFClipFormat, std::string("{\\rtf1}\0tail", 12)}}));
    EXPECT_EQ(r.Col(), -1);
    EXPECT_EQ(r.Text(), "no end");
    EXPECT_EQ(r.RTF(), "{\\rtf1}");
    // 70000 is above 16 bits, so this shows the column number is read as a full four-byte value.
    TEnumFormats col(Foreign(TBlockList{{ColumnClipFormat, Int32(70000)}}));
    EXPECT_EQ(col.Col(), 70000);
    EXPECT_EQ(col.Text(), "");  // missing formats read as their neutral values
    EXPECT_EQ(col.Stream(), nullptr);
}

// Each case wraps one file block. For the narrow list the block is 20 + 11 + 7 + 1 = 39 bytes;
// cutting four bytes leaves "/tmp" with no terminator, so only "/tmp/a.txt" survives. Thirty bytes
// of the wide list stop inside the first name, so nothing comes out. The 1252 case expects the
// byte E9 to come out as "é".
TEST_F(GridDragDropTest, FileListsAreReadInsideTheirBlock)
{
    const std::string wide = DropFiles(true, {u"/tmp/a.txt", u"/tmp/ü b"});
    const std::string narrow = DropFiles(false, {u"/tmp/a.txt", u"/tmp/b"});
    const struct {
        const char* name;
        std::string block;
        std::vector<std::string> files;
    } cases[] = {
        {"UTF-16 names", wide, {"/tmp/a.txt", "/tmp/ü b"}},
        {"8-bit names", narrow, {"/tmp/a.txt", "/tmp/b"}},
        {"8-bit name in Windows-1252", Int32(20) + std::string(16, '\0') + "caf\xE9" + std::string(2, '\0'), {"café"}},
        {"last name cut off", narrow.substr(0, narrow.size() - 4), {"/tmp/a.txt"}},
        {"cut inside a UTF-16 name", wide.substr(0, 30), {}},
        {"offset past the block", Int32(5000) + narrow.substr(4), {}},
        {"negative offset", Int32(-1) + narrow.substr(4), {}},
        {"head cut short", narrow.substr(0, 12), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEnumFormats r(Foreign(TBlockList{{CF_HDROP, c.block}}));
        // HasFile is expected true even for broken blocks, so the ReadFiles result is what tells a
        // usable list from a broken one.
        ASSERT_TRUE(r.HasFile());
        EXPECT_EQ(r.ReadFiles(), !c.files.empty());
        std::vector<std::string> got;
        for (int i = 0; i < r.Files().Count(); ++i) got.push_back(r.Files()[i]);
        EXPECT_EQ(got, c.files);
    }
}

// The expected calls give the order: a column is taken alone; otherwise cells come before rich
// text, and rich text (only while switched on) before plain text, with files and links delivered
// as well. The second case shows text that is a link becoming the link instead of the URL block's
// own "u".
TEST_F(GridDragDropTest, DropHooksFollowTheFormatsOffered)
{
    const std::string cells = Int32(2) + Int32(0) + "c1";
    const std::string files = DropFiles(false, {u"/f"});
    const struct {
        const char* name;
        bool rtfOn;
        TBlockList blocks;
        std::vector<std::string> calls;
        uint32_t effect;
    } cases[] = {
        {"a column wins over everything",
         true,
         {{CF_UNICODETEXT, "t"}, {ColumnClipFormat, Int32(4)}, {CF_HDROP, files}, {URLClipFormat, "u"}},
         {"col 4"},
         DROPEFFECT_MOVE},
        {"cells before rich and plain text; files and links still come",
         true,
         {{CF_UNICODETEXT, "http://x"},
          {RTFClipFormat, "{r}"},
          {GridCellsClipFormat, cells},
          {CF_HDROP, files},
          {URLClipFormat, "u"}},
         {"cells c1", "files /f", "url http://x"},
         DROPEFFECT_MOVE},
        {"a link alone comes from its own block", true, {{URLClipFormat, "https://only"}}, {"url https://only"},
         DROPEFFECT_MOVE},
        {"an empty link alone is no link", true, {{URLClipFormat, ""}}, {}, DROPEFFECT_MOVE},
        {"rich text while switched on",
         true,
         {{CF_UNICODETEXT, "t"}, {RTFClipFormat, "{r}"}},
         {"rtf {r}"},
         DROPEFFECT_MOVE},
        {"plain text while rich text is off",
         false,
         {{CF_UNICODETEXT, "t"}, {RTFClipFormat, "{r}"}},
         {"text t"},
         DROPEFFECT_MOVE},
        {"rich text alone while off is refused", false, {{RTFClipFormat, "{r}"}}, {}, DROPEFFECT_NONE},
        {"nothing known is refused", true, {{ColumnClipFormat, Int32(1)}}, {}, DROPEFFECT_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is set before each case's target is built and its drop runs, so every case
        // sees its own setting.
        EnableRTFDragDrop(c.rtfOn);
        TRecordingTarget t;
        const auto [entered, dropped] = Drop(t, c.blocks);
        EXPECT_EQ(t.Calls, c.calls);
        EXPECT_EQ(entered, c.effect);
        EXPECT_EQ(dropped, c.effect);
    }
    // Cells are taken though every switch is off; rich text is among the formats seen whether on or not.
    EnableRTFDragDrop(false);
    // Text, files and links are all switched off here, yet the cells still arrive, and DropFormats
    // still lists rich text next to the cells.
    TRecordingTarget closed;
    closed.SetAcceptText(false);
    closed.SetAcceptFiles(false);
    closed.SetAcceptURLs(false);
    EXPECT_EQ(Drop(closed, {{RTFClipFormat, "{r}"}, {GridCellsClipFormat, cells}}).second, DROPEFFECT_MOVE);
    EXPECT_EQ(closed.Calls, std::vector<std::string>{"cells c1"});
    EXPECT_EQ(closed.DropFormats(), DropFormatBit(dfRTF) | DropFormatBit(dfGridCells));
}

// One target serves every case, and the effect is reset to the offered set before each call
// because DragEnter and DragOver overwrite it. With Ctrl held, copy is granted even when only move
// was offered.
TEST_F(GridDragDropTest, EffectsFollowCtrlAndTheMoveHook)
{
    TRecordingTarget t;
    auto text = Foreign(TBlockList{{CF_UNICODETEXT, "t"}});
    const struct {
        const char* name;
        uint32_t keys, offered, granted;
    } cases[] = {
        {"move when offered", 0, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"copy when move is not offered", 0, DROPEFFECT_COPY, DROPEFFECT_COPY},
        {"Ctrl copies even when only move is offered", MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_COPY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uint32_t effect = c.offered;
        t.DragEnter(text, c.keys, TPoint(), effect);
        EXPECT_EQ(effect, c.granted);
        effect = c.offered;
        t.DragOver(c.keys, TPoint(), effect);
        EXPECT_EQ(effect, c.granted);
    }
    // A refusing move hook grants nothing at that point; the next move asks again.
    uint32_t effect = DROPEFFECT_MOVE;
    t.RefuseMoves = true;
    t.DragOver(0, TPoint(), effect);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    t.RefuseMoves = false;
    effect = DROPEFFECT_MOVE;
    t.DragOver(0, TPoint(), effect);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
}

// Exceptions are passed to Application's OnException and never leave the interface methods, which
// answer E_UNEXPECTED with no effect. After a failed DragEnter, Drop still answers S_OK with no
// effect.
TEST_F(GridDragDropTest, ErrorsStayInsideTheInterfaceMethods)
{
    std::vector<std::string> reported;
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    TRecordingTarget t;
    auto unlisted = Foreign(TBlockList{{CF_UNICODETEXT, "t"}}, true);
    uint32_t effect = DROPEFFECT_MOVE;
    EXPECT_EQ(t.DragEnter(unlisted, 0, TPoint(), effect), E_UNEXPECTED);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(t.Drop(unlisted, 0, TPoint(), effect), S_OK);  // nothing entered that could be dropped
    EXPECT_EQ(effect, DROPEFFECT_NONE);

    t.RaiseOnDrop = true;
    auto cells = Foreign(TBlockList{{GridCellsClipFormat, Int32(1) + Int32(0) + "x"}});
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(t.DragEnter(cells, 0, TPoint(), effect), S_OK);
    EXPECT_EQ(effect, DROPEFFECT_MOVE);
    EXPECT_EQ(t.Drop(cells, 0, TPoint(), effect), E_UNEXPECTED);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_EQ(reported, (std::vector<std::string>{"Cannot get the format enumerator", "Bad cells"}));
    // Cleared because the handler captures the local vector, which is gone once the test returns.
    Application->OnException = nullptr;
}

// A text object with cells and a column-only object are queried, read and enumerated. Asking for
// HGLOBAL together with ISTREAM is refused even for text the object holds, and the column object
// refuses all three text formats.
TEST_F(GridDragDropTest, SourceDataObjectOffersWhatItHolds)
{
    auto stream = std::make_unique<TMemoryStream>(std::string("ab\0c", 4));
    TSourceDataObject text("hi", "{\\rtf1 hi}", -1, stream.get());
    stream.reset();  // the drag keeps its own copy
    TSourceDataObject column("", "", 3, nullptr);
    auto ask = [](TSourceDataObject& d, uint16_t format, uint32_t tymed = TYMED_HGLOBAL) {
        FORMATETC f;
        f.cfFormat = format;
        f.tymed = tymed;
        return d.QueryGetData(f);
    };
    EXPECT_EQ(ask(text, CF_TEXT), S_OK);
    EXPECT_EQ(ask(text, CF_UNICODETEXT, TYMED_HGLOBAL | TYMED_ISTREAM), DV_E_FORMATETC);
    EXPECT_EQ(ask(text, RTFClipFormat), DV_E_FORMATETC);  // rich text only while switched on
    EnableRTFDragDrop(true);
    EXPECT_EQ(ask(text, RTFClipFormat), S_OK);
    EXPECT_EQ(ask(text, ColumnClipFormat), DV_E_FORMATETC);
    for (const uint16_t f : {uint16_t(CF_TEXT), uint16_t(CF_UNICODETEXT), RTFClipFormat})
        EXPECT_EQ(ask(column, f), DV_E_FORMATETC) << f;

    FORMATETC f;
    f.cfFormat = GridCellsClipFormat;
    STGMEDIUM m;
    ASSERT_EQ(text.GetData(f, m), S_OK);
    // The cells come back in the same layout the reader parses: the length 4, four zero bytes,
    // then the four payload bytes with the embedded zero.
    EXPECT_EQ(m.hGlobal, Int32(4) + Int32(0) + std::string("ab\0c", 4));
    f.cfFormat = ColumnClipFormat;
    ASSERT_EQ(column.GetData(f, m), S_OK);
    EXPECT_EQ(m.hGlobal, Int32(3));
    EXPECT_EQ(column.GetData(FORMATETC{CF_TEXT}, m), DV_E_FORMATETC);
    // A refused GetData leaves the medium marked as holding nothing.
    EXPECT_EQ(m.tymed, TYMED_NULL);

    // The list: three text formats, then the cells or the column; Skip stops at the end.
    std::shared_ptr<IEnumFORMATETC> list;
    ASSERT_EQ(text.EnumFormatEtc(DATADIR_GET, list), S_OK);
    FORMATETC entries[6];
    uint32_t fetched = 0;
    // Six entries are asked for but only four exist, so Next answers S_FALSE and reports the
    // count; rich text is listed here because the switch was turned on above.
    EXPECT_EQ(list->Next(6, entries, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 4u);
    EXPECT_EQ(entries[3].cfFormat, GridCellsClipFormat);
    EXPECT_EQ(entries[2].cfFormat, RTFClipFormat);
    ASSERT_EQ(column.EnumFormatEtc(DATADIR_GET, list), S_OK);
    // Even the column object keeps three entries ahead of its column, so skipping three lands on
    // it.
    EXPECT_EQ(list->Skip(3), S_OK);
    EXPECT_EQ(list->Next(1, entries, nullptr), S_OK);
    EXPECT_EQ(entries[0].cfFormat, ColumnClipFormat);
    list->Reset();
    // Skipping past the end answers S_FALSE and leaves nothing for Next to fetch.
    EXPECT_EQ(list->Skip(9), S_FALSE);
    EXPECT_EQ(list->Next(1, entries, nullptr), S_FALSE);
    EXPECT_EQ(text.EnumFormatEtc(DATADIR_SET, list), E_NOTIMPL);
    // Only reading is enumerated; a request for the set direction is refused and the list pointer
    // is cleared.
    EXPECT_EQ(list, nullptr);
}

namespace {

// Counts DragFinished calls and keeps each effect reported during the drag, so a test can check
// the last one.
class TCountingSource : public TVXGDropSource {
public:
    int Finished = 0;
    std::vector<uint32_t> Effects;

protected:
    void DragFinished() override { ++Finished; }
    void CurrentEffect(uint32_t e) override { Effects.push_back(e); }
};

}  // namespace

// One grid drags, another grid's window takes the drop, through the window layer's drag and drop.
TEST_F(GridDragDropTest, TextDragFromOneGridDropsOnAnotherIntact)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 520, 240);
    auto* from = new TBaseGrid(&form);
    from->SetParent(&form);
    from->SetBounds(0, 0, 250, 200);
    auto* to = new TBaseGrid(&form);
    to->SetParent(&form);
    to->SetBounds(260, 0, 250, 200);
    TestHarness::ShowAndActivate(&form);
    auto target = std::make_shared<TRecordingTarget>();
    // Only the right-hand grid gets the recording target; the left grid is used as the source and,
    // in the last step, as a place with no target.
    ASSERT_EQ(RegisterDragDrop(to, target), S_OK);

    // Built with an explicit length so the zero bytes inside stay part of the 13-byte stream.
    const std::string cells = std::string("\x01\0\0\0row\0one\r\n", 13);
    TMemoryStream ms(cells);
    const struct {
        const char* name;
        bool rtfOn;
        const TMemoryStream* stream;
        std::string expected;
    } cases[] = {
        {"cells", true, &ms, "cells " + cells},
        {"rich text", true, nullptr, "rtf {\\rtf1\\ansi Zelle \\'fc}"},
        {"text", false, nullptr, "text Zelle\tü\r\nzwei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnableRTFDragDrop(c.rtfOn);
        target->Calls.clear();
        auto source = std::make_shared<TCountingSource>();
        // BeginTextDrag runs until the drag ends, so the moves and the drop are queued beforehand
        // with RunLater to play while it waits.
        TestHarness::MouseDown(from, mbLeft, 30, 30);
        TestHarness::RunLater([&] {
            TestHarness::DragOver(from, 40, 40);
            TestHarness::DragOver(to, 50, 60);
            TestHarness::DropAt(to, 55, 60);
        });
        uint32_t effect = 0;
        // The text holds a tab, a line break and "ü", so the hook's received string shows the drag
        // kept them unchanged.
        EXPECT_EQ(BeginTextDrag(source, "Zelle\tü\r\nzwei", "{\\rtf1\\ansi Zelle \\'fc}", c.stream,
                                DROPEFFECT_COPY | DROPEFFECT_MOVE, effect),
                  DRAGDROP_S_DROP);
        EXPECT_EQ(effect, DROPEFFECT_MOVE);
        EXPECT_EQ(target->Calls, std::vector<std::string>{c.expected});
        EXPECT_EQ(source->Finished, 1);
        ASSERT_FALSE(source->Effects.empty());
        EXPECT_EQ(source->Effects.back(), DROPEFFECT_MOVE);
    }

    // Let go over the dragging grid itself, which takes no drops: the drag reports a cancel.
    auto source = std::make_shared<TCountingSource>();
    TestHarness::RunLater([&] { TestHarness::DropAt(from, 40, 40); });
    uint32_t effect = 0;
    EXPECT_EQ(BeginTextDrag(source, "x", "", nullptr, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_TRUE(source->NoAccept());
    // Revoked so the target is not left registered for a grid that goes away with the form.
    RevokeDragDrop(to);
}
