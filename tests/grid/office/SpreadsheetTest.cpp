/*
 * Exercises the spreadsheet functions end to end. Workbooks are written with WriteNewWorkbook and
 * WriteWorkbookSheet, then read back two ways: by Python's openpyxl through the kDump script, and
 * here by ReadSheet and ListSheets. Fixture workbooks come from Python scripts, some of which
 * rebuild the zip by hand to make broken, repeated or oversized parts, and each test works in its
 * own FreshDir folder. Besides cell values, the tests check which error type is thrown and that a
 * refused or failed write leaves the old file byte for byte with no temporary beside it.
 */
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"
#include "FileSizeLimit.h"

#include <gmock/gmock.h>
#include <exception>
#include <iterator>
#include <utility>

#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace office;
using namespace office_test;
using ::testing::ElementsAre;

namespace {

// Prints every non-empty cell of every sheet as sheet!ref=repr(value), sheets in order, the active one first.
const char kDump[] = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print('active', wb.active.title)
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print('%s!%s=%r' % (ws.title, c.coordinate, c.value))
)";

// Cells that need escaping: an embedded newline, a quote, an ampersand and angle brackets, and
// multi-byte UTF-8. The empty strings are not written as cells, as the dump below shows with no
// C1, A3 or B3. "12.50" stays text rather than becoming a number.
const Table kTricky = {
    {"Name", "Text", ""},
    {"two\nlines", "quote \" & <tag>", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"", "", "12.50"},
};

// 26 to 27 is where a second letter starts, and 702 = 26 + 26*26 is the last two-letter column, so
// 703 is the first with three.
TEST(Spreadsheet, ColumnNamesFollowTheSpreadsheetLetters)
{
    struct {
        int col;
        const char* name;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}};
    // The column number is streamed after a failure, so the failing case is named.
    for (auto c : cases) EXPECT_EQ(ColumnName(c.col), c.name) << c.col;
}

TEST(Spreadsheet, NewWorkbookReadsBackInOpenpyxlAndHere)
{
    auto dir = FreshDir("new_workbook");
    auto file = dir / "out.xlsx";
    // The final 1 is the first row of the block, as StartRowMovesTheBlockDown shows with 5.
    WriteNewWorkbook(file.string(), "Data", kTricky, 1);
    std::string dump = Python(dir, kDump, Quote(file));
    EXPECT_EQ(dump,
              "active Data\n"
              "Data!A1='Name'\nData!B1='Text'\n"
              "Data!A2='two\\nlines'\nData!B2='quote \" & "
              "<tag>'\nData!C2='\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82'\n"
              "Data!C3='12.50'\n");
    // An empty sheet name reads the active sheet. The used range is A1:C3 although C1, A3 and B3
    // are empty, since it spans the outermost written cells.
    SheetData back = ReadSheet(file.string(), "");
    EXPECT_EQ(back.firstCol, 1);
    EXPECT_EQ(back.firstRow, 1);
    EXPECT_EQ(back.lastCol, 3);
    EXPECT_EQ(back.lastRow, 3);
    // back.cells holds only written cells, and row and col are 1-based, hence the -1 when indexing
    // kTricky.
    for (const SheetCell& c : back.cells) EXPECT_EQ(c.text, kTricky[c.row - 1][c.col - 1]) << c.col << "," << c.row;
    // After a successful write only out.xlsx remains in the folder.
    EXPECT_EQ(CountFiles(dir), 1) << "no temporary left behind";
}

TEST(Spreadsheet, StartRowMovesTheBlockDown)
{
    auto dir = FreshDir("start_row");
    auto file = dir / "out.xlsx";
    // With an empty sheet name the writer uses Sheet1, and start row 5 moves the block to A5:B5.
    WriteNewWorkbook(file.string(), "", {{"a", "b"}}, 5);
    EXPECT_EQ(Python(dir, kDump, Quote(file)), "active Sheet1\nSheet1!A5='a'\nSheet1!B5='b'\n");
}

TEST(Spreadsheet, RefusesLegacyTargetsAndBadNamesAndKeepsTheOldFile)
{
    auto dir = FreshDir("refused");
    auto old = dir / "keep.xlsx";
    // keep.xlsx is the file every refused write below must leave untouched.
    WriteNewWorkbook(old.string(), "Old", {{"old"}}, 1);
    // .xls targets are refused whatever the case of the extension, and by both writers.
    EXPECT_THROW(WriteNewWorkbook((dir / "x.xls").string(), "", {{"a"}}, 1), FormatError);
    EXPECT_THROW(WriteNewWorkbook((dir / "X.XLS").string(), "", {{"a"}}, 1), FormatError);
    EXPECT_THROW(WriteWorkbookSheet((dir / "x.xls").string(), "S", {{"a"}}), FormatError);
    // Names with / or [ ] are refused even when the target is a sound workbook.
    EXPECT_THROW(WriteNewWorkbook(old.string(), "bad/name", {{"new"}}, 1), FormatError);
    EXPECT_THROW(WriteWorkbookSheet(old.string(), "a[1]", {{"new"}}), FormatError);
    // The old workbook still reads back and no extra file exists, so every refusal happened before
    // anything was written.
    EXPECT_EQ(ReadSheet(old.string(), "Old").cells.at(0).text, "old");
    EXPECT_EQ(CountFiles(dir), 1);
}

// A workbook made by openpyxl: shared strings, numbers, an error value, an empty styled cell, two sheets, the
// second one active.
const char kMakeWorkbook[] = R"(
import sys, openpyxl
from openpyxl.styles import Font
wb = openpyxl.Workbook()
a = wb.active
a.title = 'First'
a['A1'] = 'keep me'
b = wb.create_sheet('Second')
b['B2'] = 'x'
b['C2'] = 3.5
b['D2'] = 7
b['B3'] = '#N/A'
b['B3'].data_type = 'e'
b['C3'].font = Font(bold=True)
b['D3'] = True
c = wb.create_sheet('Single')
c['B3'] = 'only'
wb.active = 1
wb.save(sys.argv[1])
)";

TEST(Spreadsheet, ReadsSheetsUsedRangeAndValueKindsOfAnOutsideWorkbook)
{
    auto dir = FreshDir("read_outside");
    auto file = dir / "in.xlsx";
    Python(dir, kMakeWorkbook, Quote(file));
    EXPECT_THAT(ListSheets(file.string()), ElementsAre("First", "Second", "Single"));

    // The empty name reads Second, which kMakeWorkbook made active (index 1), not the first sheet
    // listed. Its used range B2:D3 starts at column 2, row 2, not at A1.
    SheetData active = ReadSheet(file.string(), "");
    EXPECT_EQ(active.firstCol, 2);
    EXPECT_EQ(active.firstRow, 2);
    EXPECT_EQ(active.lastCol, 4);
    EXPECT_EQ(active.lastRow, 3);
    // Cells are keyed by (col,row) so the checks do not depend on the order ReadSheet returns them
    // in.
    std::map<std::pair<int, int>, SheetCell> at;
    for (const SheetCell& c : active.cells) at[{c.col, c.row}] = c;
    EXPECT_EQ(at[std::make_pair(2, 2)].text, "x");
    EXPECT_EQ(at[std::make_pair(3, 2)].kind, CellKind::Number);
    EXPECT_EQ(at[std::make_pair(3, 2)].number, 3.5);
    EXPECT_EQ(at[std::make_pair(4, 2)].number, 7);
    // The #N/A error value reads as Skipped, and C3, which has a style but no value, reads as
    // Empty.
    EXPECT_EQ(at[std::make_pair(2, 3)].kind, CellKind::Skipped);
    EXPECT_EQ(at[std::make_pair(3, 3)].kind, CellKind::Empty);
    // A boolean reads back as the text TRUE.
    EXPECT_EQ(at[std::make_pair(4, 3)].text, "TRUE");

    SheetData single = ReadSheet(file.string(), "Single");
    ASSERT_EQ(single.cells.size(), 1u);
    EXPECT_EQ(single.firstCol, 2);
    EXPECT_EQ(single.lastCol, 2);
    EXPECT_EQ(single.firstRow, 3);
    EXPECT_EQ(single.lastRow, 3);
    EXPECT_EQ(single.cells[0].text, "only");

    // An unknown sheet name throws SheetNotFound instead of falling back to the active sheet.
    EXPECT_THROW(ReadSheet(file.string(), "Third"), SheetNotFound);
}

TEST(Spreadsheet, BrokenOrMissingFilesAreReportedNotCrashed)
{
    auto dir = FreshDir("broken");
    // A missing file is an OpenError, while an existing file that is not a zip workbook is a
    // FormatError.
    EXPECT_THROW(ListSheets((dir / "missing.xlsx").string()), OpenError);
    std::ofstream(dir / "text.xlsx") << "not a workbook";
    EXPECT_THROW(ReadSheet((dir / "text.xlsx").string(), ""), FormatError);
    // A zip without a workbook part, and one whose workbook asks for a DTD.
    Python(dir, R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('hello.txt', 'hi')
with zipfile.ZipFile(sys.argv[2], 'w') as z:
    z.writestr('xl/workbook.xml', '<?xml version="1.0"?><!DOCTYPE w [<!ENTITY e SYSTEM "file:///etc/passwd">]><workbook>&e;</workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships/>')
)",
           Quote(dir / "empty.xlsx") + " " + Quote(dir / "dtd.xlsx"));
    // empty.xlsx is a zip with no workbook part, and dtd.xlsx declares a DTD with an external
    // entity; both must be refused as FormatError.
    EXPECT_THROW(ReadSheet((dir / "empty.xlsx").string(), ""), FormatError);
    EXPECT_THROW(ListSheets((dir / "dtd.xlsx").string()), FormatError);
    // A missing .xls is an OpenError too, the same as a missing .xlsx.
    EXPECT_THROW(ReadSheet((dir / "missing.xls").string(), ""), OpenError);
}

// An openpyxl workbook whose sheet data is then replaced by what the file named second holds, as a hostile or
// careless writer would make it. With a third argument "lie" the archive claims that the sheet inflates to 3 GiB.
const char kRewriteSheet[] = R"(
import sys, zipfile, openpyxl, struct
path = sys.argv[1]
data = open(sys.argv[2]).read()
wb = openpyxl.Workbook()
wb.active['A1'] = 'x'
wb.save(path)
with zipfile.ZipFile(path) as z:
    parts = {i.filename: z.read(i.filename) for i in z.infolist()}
sheet = parts['xl/worksheets/sheet1.xml'].decode()
start, end = sheet.index('<sheetData>'), sheet.index('</sheetData>') + len('</sheetData>')
parts['xl/worksheets/sheet1.xml'] = (sheet[:start] + '<sheetData>' + data + '</sheetData>' + sheet[end:]).encode()
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    for name, body in parts.items():
        z.writestr(name, body)
if len(sys.argv) > 3:
    raw = bytearray(open(path, 'rb').read())
    name = b'xl/worksheets/sheet1.xml'
    at = raw.rindex(b'PK\x01\x02', 0, raw.rindex(name))
    assert raw[at + 46:at + 46 + len(name)] == name
    local = struct.unpack('<I', raw[at + 42:at + 46])[0]
    for size_at in (at + 24, local + 22):  # central directory, local header
        raw[size_at:size_at + 4] = struct.pack('<I', 3 << 30)
    open(path, 'wb').write(bytes(raw))
)";

// A workbook whose one sheet holds sheetData, made by kRewriteSheet.
std::filesystem::path SheetWith(const std::filesystem::path& dir, const std::string& sheetData, bool lie = false)
{
    // data.xml and w.xlsx are overwritten on each call, so each call replaces the previous
    // workbook in dir.
    std::ofstream(dir / "data.xml") << sheetData;
    auto file = dir / "w.xlsx";
    // The optional "lie" argument makes kRewriteSheet patch both stored size fields of the sheet
    // entry.
    Python(dir, kRewriteSheet, Quote(file) + " " + Quote(dir / "data.xml") + (lie ? " lie" : ""));
    return file;
}

// An inline-string cell whose text is pasted in raw, so callers pass only text that is already
// valid XML.
std::string Cell(const std::string& ref, const std::string& text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// The row number is given explicitly, which lets tests repeat a row or put rows out of order.
std::string Row(int r, const std::string& cells) { return "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>"; }

// Memory follows the cells a sheet holds, not the records it repeats: the records kept are counted. Cells that
// come late still count, once each.
TEST(Spreadsheet, RepeatedAndLateCellRecordsKeepOneCellEach)
{
    auto dir = FreshDir("repeats");
    std::string repeated;
    // 100000 records all name A1, and only the last, v99999, must be kept.
    for (int i = 0; i < 100000; ++i) repeated += Row(1, Cell("A1", "v" + std::to_string(i)));
    // In the second case the expected order is by row, then column: A1 and C1, then B2, then B3,
    // whatever order the file uses. A cell named again keeps only its last text.
    const struct {
        const char* name;
        std::string data;
        std::vector<std::string> cells;
    } cases[] = {
        {"one cell named 100000 times", repeated, {"A1=v99999"}},
        {"rows out of order, a late cell named again",
         Row(3, Cell("B3", "b3")) + Row(1, Cell("A1", "a1") + Cell("C1", "c1")) + Row(1, Cell("A1", "again")) +
             Row(3, Cell("B3", "b3 again")) + Row(2, Cell("B2", "b2")),
         {"A1=again", "C1=c1", "B2=b2", "B3=b3 again"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetData data = ReadSheet(SheetWith(dir, c.data).string(), "");
        std::vector<std::string> cells;
        // ColumnName plus the row rebuilds the reference: col 2, row 3 gives B3.
        for (const SheetCell& cell : data.cells)
            cells.push_back(ColumnName(cell.col) + std::to_string(cell.row) + "=" + cell.text);
        EXPECT_EQ(cells, c.cells);
    }
}

TEST(Spreadsheet, OversizedPartsAndTextsAreRefusedSayingWhy)
{
    auto dir = FreshDir("oversized");
    try {
        // The archive claims the sheet inflates to 3 GiB, and the reader must refuse the part by
        // that size and name it in the message.
        ReadSheet(SheetWith(dir, Row(1, Cell("A1", "small")), true).string(), "");
        // Reached only if nothing was thrown; any other exception type escapes the try and fails
        // the test anyway.
        ADD_FAILURE() << "a sheet that claims 3 GiB was read";
    } catch (const FormatError& e) {
        EXPECT_STREQ(e.what(), "Part too large: xl/worksheets/sheet1.xml");
    }
    try {
        // A 1100000-byte text passes the 1 MiB (1048576-byte) limit, and the message must name its
        // cell, B3.
        ReadSheet(SheetWith(dir, Row(1, Cell("A1", "ok")) + Row(3, Cell("B3", std::string(1100000, 'x')))).string(),
                  "");
        ADD_FAILURE() << "a text past 1 MiB was read";
    } catch (const TextTooLong& e) {
        EXPECT_STREQ(e.what(), "a text longer than 1 MiB (1048576 bytes) in cell B3");
    }
}

TEST(Spreadsheet, SheetIntoAnExistingWorkbookReplacesOrAddsOnlyThatSheet)
{
    auto dir = FreshDir("existing");
    auto file = dir / "book.xlsx";
    Python(dir, kMakeWorkbook, Quote(file));
    // Replacing Second drops all its old cells (B2:D3) and writes the new rows from A1, and empty
    // strings leave no cell.
    WriteWorkbookSheet(file.string(), "Second", {{"new", "", "row"}, {"", "two"}});
    // A name not yet in the workbook is added as the last sheet, and its & still reads back as
    // written.
    WriteWorkbookSheet(file.string(), "Added & more", {{"added"}});
    // Second stays the active sheet, and the other sheets keep their cells.
    EXPECT_EQ(Python(dir, kDump, Quote(file)),
              "active Second\n"
              "First!A1='keep me'\n"
              "Second!A1='new'\nSecond!C1='row'\nSecond!B2='two'\n"
              "Single!B3='only'\n"
              "Added & more!A1='added'\n");
    EXPECT_THAT(ListSheets(file.string()), ElementsAre("First", "Second", "Single", "Added & more"));
    EXPECT_EQ(CountFiles(dir), 1);
}

TEST(Spreadsheet, SheetIntoAMissingFileMakesANewWorkbookAndAnUnreadableFileIsLeftAlone)
{
    auto dir = FreshDir("sheet_new");
    auto file = dir / "fresh.xlsx";
    // A missing target gets a new workbook with Mine as its only, active sheet.
    WriteWorkbookSheet(file.string(), "Mine", {{"1", "2"}});
    // The dump shows 1 and 2 without quotes, so openpyxl reads these cells as numbers, not text.
    EXPECT_EQ(Python(dir, kDump, Quote(file)), "active Mine\nMine!A1=1\nMine!B1=2\n");
    auto junk = dir / "junk.xlsx";
    std::ofstream(junk) << "precious text";
    // For this writer, an existing file that is not a workbook is an OpenError, and the file is
    // not overwritten.
    EXPECT_THROW(WriteWorkbookSheet(junk.string(), "S", {{"x"}}), OpenError);
    std::ifstream in(junk);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "precious text");
}

// Prints one part of a workbook's zip as it is stored.
const char kPart[] = R"(
import sys, zipfile
print(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode('utf-8'))
)";

// Texts a workbook stores as "_xHHHH_" escapes: a carriage return (the library writes "_x000D_") reads back as
// one, and a text that itself reads like an escape is stored with its underscore escaped ("_x005F_"), so another
// spreadsheet program shows the text itself. Both writers: a new workbook, and a sheet into an existing one.
TEST(Spreadsheet, CarriageReturnsTabsAndTextsLikeEscapesComeBackExactly)
{
    const std::vector<std::string> texts = {
        "a\rb", "c\r\nd", "e\tf", "_x0041_", "x_x000D_y", "_x005F_", "_X0041_ _x00_ _x004G_",
        "\xF0\x9F\x98\x80 _xD83D__xDE00_"};
    auto dir = FreshDir("escapes");
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
        // The zip part where each writer stores its texts: the shared strings for a new workbook,
        // and the sheet itself for a sheet written into a workbook.
        const char* part;
    } writers[] = {
        {"new workbook", [&](const std::string& f) { WriteNewWorkbook(f, "S", {texts}, 1); }, "xl/sharedStrings.xml"},
        {"sheet into a workbook",
         [&](const std::string& f) {
             WriteNewWorkbook(f, "S", {{"old"}}, 1);
             // S already exists, so this replaces it and the texts go through the second writer.
             WriteWorkbookSheet(f, "S", {texts});
         },
         "xl/worksheets/sheet1.xml"},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const std::string file = (dir / (std::string(w.name) + ".xlsx")).string();
        w.write(file);
        SheetData back = ReadSheet(file, "S");
        // All eight texts must come back as cells, none dropped as empty.
        ASSERT_EQ(back.cells.size(), texts.size());
        // The texts form one row, so the column gives the index into texts.
        for (const SheetCell& c : back.cells) EXPECT_EQ(c.text, texts[static_cast<size_t>(c.col - 1)]) << c.col;
        const std::string stored = Python(dir, kPart, Quote(file) + " " + w.part);
        // _x0041_ is stored as _x005F_x0041_: only the underscore that begins the look-alike
        // escape is escaped.
        EXPECT_NE(stored.find(">_x005F_x0041_<"), std::string::npos) << stored;
        EXPECT_NE(stored.find(">x_x005F_x000D_y<"), std::string::npos) << stored;
        EXPECT_NE(stored.find(">_x005F_x005F_<"), std::string::npos) << stored;
        // Uppercase X, too few digits or a non-hex digit do not form an escape, so the text is
        // stored as it is.
        EXPECT_NE(stored.find(">_X0041_ _x00_ _x004G_<"), std::string::npos) << "no escape, nothing added: " << stored;
    }
}

// openpyxl writes a carriage return as a character reference and an escape as the text it is given: both read as
// another spreadsheet program reads them.
TEST(Spreadsheet, ACarriageReturnInAnotherProgramsWorkbookReadsBack)
{
    auto dir = FreshDir("escapes_openpyxl");
    auto file = dir / "other.xlsx";
    Python(dir, R"(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = 'S'
wb.active['A1'] = 'a\rb'
wb.active['A2'] = 'c\r\nd'
wb.active['A3'] = 'x_x000D_y'
wb.save(sys.argv[1])
)",
           Quote(file));
    SheetData back = ReadSheet(file.string(), "S");
    std::map<int, std::string> rows;
    for (const SheetCell& c : back.cells) rows[c.row] = c.text;
    // openpyxl stored x_x000D_y unchanged, so this reader decodes it to x\ry. The text written by
    // this library above keeps its look-alike escape because its underscore is escaped.
    EXPECT_EQ(rows, (std::map<int, std::string>{{1, "a\rb"}, {2, "c\r\nd"}, {3, "x\ry"}}));
}

// A workbook that cannot be written whole (here past the file size limit, as under ulimit -f) fails with every
// writer's message and the system's reason, prints nothing on the terminal, and leaves the old file as it was.
TEST(Spreadsheet, AFailedWriteSaysWhyPrintsNothingAndKeepsTheOldFile)
{
    auto dir = FreshDir("write_fails");
    const std::string file = (dir / "book.xlsx").string();
    WriteNewWorkbook(file, "Old", {{"old"}}, 1);
    // The old file's bytes as hex, compared after the failed writes.
    const std::string oldBytes = Python(dir, "import sys; print(open(sys.argv[1], 'rb').read().hex())", Quote(file));
    // Texts that do not compress: the parts and the file pass the limit whichever the library writes first.
    Table big;
    // A fixed seed and recurrence give each of the 20000 rows its own 17-character hex text, the
    // same on every run.
    unsigned x = 12345;
    for (int r = 0; r < 20000; ++r) {
        x = x * 1103515245u + 12345u;
        char text[32];
        std::snprintf(text, sizeof text, "t%08x%08x", x, x * 7u);
        big.push_back({text});
    }
    const std::string errPath = (dir / "stderr.txt").string();
    // stderr is pointed at a file during the writes so anything printed is caught. It is flushed
    // before and after the switch so no buffered text crosses it.
    const int errFile = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(errFile, 0);
    std::fflush(stderr);
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(errFile, STDERR_FILENO);
    std::vector<std::string> messages;
    {
        // The 64 KiB file size limit lasts only for this block, so restoring stderr and the checks
        // afterwards are not limited.
        const TFileSizeLimit limit(64 * 1024);
        // Each writer runs under the limit in turn, and "(written)" would mark one that did not
        // throw.
        for (const auto& write : std::vector<std::function<void()>>{[&] { WriteNewWorkbook(file, "New", big, 1); },
                                                                    [&] { WriteWorkbookSheet(file, "Old", big); }}) {
            try {
                write();
                messages.push_back("(written)");
            } catch (const std::exception& e) {
                messages.push_back(e.what());
            }
        }
    }
    std::fflush(stderr);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedErr);
    ::close(errFile);

    // Each message names the file and ends with the system's reason.
    const std::string expected = "Cannot write file \"" + file + "\". File too large";
    EXPECT_THAT(messages, ElementsAre(expected, expected));
    std::ifstream errIn(errPath);
    const std::string printed((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "") << "nothing on the terminal";
    std::filesystem::remove(errPath);
    // Neither failed write changed the old file.
    EXPECT_EQ(Python(dir, "import sys; print(open(sys.argv[1], 'rb').read().hex())", Quote(file)), oldBytes);
    EXPECT_EQ(CountFiles(dir), 1) << "no temporary left behind";
}

}  // namespace

namespace {

TEST(Spreadsheet, LegacyWorkbooksAreReadButNeverWritten)
{
    auto dir = FreshDir("legacy");
    auto file = dir / "old.xls";
    Python(dir, R"(
import sys, xlwt
wb = xlwt.Workbook()
a = wb.add_sheet('One')
b = wb.add_sheet('Two')
b.write(1, 1, 'caf\u00e9')
b.write(1, 2, 2.5)
b.write(2, 3, 42)
wb.save(sys.argv[1])
)",
           Quote(file));
    EXPECT_THAT(ListSheets(file.string()), ElementsAre("One", "Two"));
    // xlwt rows and columns are 0-based, so write(1, 1) lands in B2 and write(2, 3) in D3, which
    // gives the used range B2:D3.
    SheetData two = ReadSheet(file.string(), "Two");
    EXPECT_EQ(two.firstCol, 2);
    EXPECT_EQ(two.firstRow, 2);
    EXPECT_EQ(two.lastCol, 4);
    EXPECT_EQ(two.lastRow, 3);
    std::map<std::pair<int, int>, SheetCell> at;
    for (const SheetCell& c : two.cells) at[{c.col, c.row}] = c;
    // The non-ASCII text comes back as UTF-8.
    EXPECT_EQ(at[std::make_pair(2, 2)].text, "caf\xC3\xA9");
    EXPECT_EQ(at[std::make_pair(3, 2)].number, 2.5);
    EXPECT_EQ(at[std::make_pair(4, 3)].number, 42);
    EXPECT_THROW(ReadSheet(file.string(), "Three"), SheetNotFound);
    // Reading the .xls works, but writing a sheet into it is a FormatError.
    EXPECT_THROW(WriteWorkbookSheet(file.string(), "Two", {{"x"}}), FormatError);
}

}  // namespace
