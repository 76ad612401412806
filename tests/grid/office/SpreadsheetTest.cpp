#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"

#include <gmock/gmock.h>

#include <map>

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

const Table kTricky = {
    {"Name", "Text", ""},
    {"two\nlines", "quote \" & <tag>", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"", "", "12.50"},
};

TEST(Spreadsheet, ColumnNamesFollowTheSpreadsheetLetters)
{
    struct {
        int col;
        const char* name;
    } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}};
    for (auto c : cases) EXPECT_EQ(ColumnName(c.col), c.name) << c.col;
}

TEST(Spreadsheet, NewWorkbookReadsBackInOpenpyxlAndHere)
{
    auto dir = FreshDir("new_workbook");
    auto file = dir / "out.xlsx";
    WriteNewWorkbook(file.string(), "Data", kTricky, 1);
    std::string dump = Python(dir, kDump, Quote(file));
    EXPECT_EQ(dump,
              "active Data\n"
              "Data!A1='Name'\nData!B1='Text'\n"
              "Data!A2='two\\nlines'\nData!B2='quote \" & "
              "<tag>'\nData!C2='\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82'\n"
              "Data!C3='12.50'\n");
    SheetData back = ReadSheet(file.string(), "");
    EXPECT_EQ(back.firstCol, 1);
    EXPECT_EQ(back.firstRow, 1);
    EXPECT_EQ(back.lastCol, 3);
    EXPECT_EQ(back.lastRow, 3);
    for (const SheetCell& c : back.cells) EXPECT_EQ(c.text, kTricky[c.row - 1][c.col - 1]) << c.col << "," << c.row;
    EXPECT_EQ(CountFiles(dir), 1) << "no temporary left behind";
}

TEST(Spreadsheet, StartRowMovesTheBlockDown)
{
    auto dir = FreshDir("start_row");
    auto file = dir / "out.xlsx";
    WriteNewWorkbook(file.string(), "", {{"a", "b"}}, 5);
    EXPECT_EQ(Python(dir, kDump, Quote(file)), "active Sheet1\nSheet1!A5='a'\nSheet1!B5='b'\n");
}

TEST(Spreadsheet, RefusesLegacyTargetsAndBadNamesAndKeepsTheOldFile)
{
    auto dir = FreshDir("refused");
    auto old = dir / "keep.xlsx";
    WriteNewWorkbook(old.string(), "Old", {{"old"}}, 1);
    EXPECT_THROW(WriteNewWorkbook((dir / "x.xls").string(), "", {{"a"}}, 1), FormatError);
    EXPECT_THROW(WriteNewWorkbook((dir / "X.XLS").string(), "", {{"a"}}, 1), FormatError);
    EXPECT_THROW(WriteWorkbookSheet((dir / "x.xls").string(), "S", {{"a"}}), FormatError);
    EXPECT_THROW(WriteNewWorkbook(old.string(), "bad/name", {{"new"}}, 1), FormatError);
    EXPECT_THROW(WriteWorkbookSheet(old.string(), "a[1]", {{"new"}}), FormatError);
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

    SheetData active = ReadSheet(file.string(), "");
    EXPECT_EQ(active.firstCol, 2);
    EXPECT_EQ(active.firstRow, 2);
    EXPECT_EQ(active.lastCol, 4);
    EXPECT_EQ(active.lastRow, 3);
    std::map<std::pair<int, int>, SheetCell> at;
    for (const SheetCell& c : active.cells) at[{c.col, c.row}] = c;
    EXPECT_EQ(at[std::make_pair(2, 2)].text, "x");
    EXPECT_EQ(at[std::make_pair(3, 2)].kind, CellKind::Number);
    EXPECT_EQ(at[std::make_pair(3, 2)].number, 3.5);
    EXPECT_EQ(at[std::make_pair(4, 2)].number, 7);
    EXPECT_EQ(at[std::make_pair(2, 3)].kind, CellKind::Skipped);
    EXPECT_EQ(at[std::make_pair(3, 3)].kind, CellKind::Empty);
    EXPECT_EQ(at[std::make_pair(4, 3)].text, "TRUE");

    SheetData single = ReadSheet(file.string(), "Single");
    ASSERT_EQ(single.cells.size(), 1u);
    EXPECT_EQ(single.firstCol, 2);
    EXPECT_EQ(single.lastCol, 2);
    EXPECT_EQ(single.firstRow, 3);
    EXPECT_EQ(single.lastRow, 3);
    EXPECT_EQ(single.cells[0].text, "only");

    EXPECT_THROW(ReadSheet(file.string(), "Third"), SheetNotFound);
}

TEST(Spreadsheet, BrokenOrMissingFilesAreReportedNotCrashed)
{
    auto dir = FreshDir("broken");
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
    EXPECT_THROW(ReadSheet((dir / "empty.xlsx").string(), ""), FormatError);
    EXPECT_THROW(ListSheets((dir / "dtd.xlsx").string()), FormatError);
    EXPECT_THROW(ReadSheet((dir / "missing.xls").string(), ""), OpenError);
}

TEST(Spreadsheet, SheetIntoAnExistingWorkbookReplacesOrAddsOnlyThatSheet)
{
    auto dir = FreshDir("existing");
    auto file = dir / "book.xlsx";
    Python(dir, kMakeWorkbook, Quote(file));
    WriteWorkbookSheet(file.string(), "Second", {{"new", "", "row"}, {"", "two"}});
    WriteWorkbookSheet(file.string(), "Added & more", {{"added"}});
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
    WriteWorkbookSheet(file.string(), "Mine", {{"1", "2"}});
    EXPECT_EQ(Python(dir, kDump, Quote(file)), "active Mine\nMine!A1=1\nMine!B1=2\n");
    auto junk = dir / "junk.xlsx";
    std::ofstream(junk) << "precious text";
    EXPECT_THROW(WriteWorkbookSheet(junk.string(), "S", {{"x"}}), OpenError);
    std::ifstream in(junk);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "precious text");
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
    SheetData two = ReadSheet(file.string(), "Two");
    EXPECT_EQ(two.firstCol, 2);
    EXPECT_EQ(two.firstRow, 2);
    EXPECT_EQ(two.lastCol, 4);
    EXPECT_EQ(two.lastRow, 3);
    std::map<std::pair<int, int>, SheetCell> at;
    for (const SheetCell& c : two.cells) at[{c.col, c.row}] = c;
    EXPECT_EQ(at[std::make_pair(2, 2)].text, "caf\xC3\xA9");
    EXPECT_EQ(at[std::make_pair(3, 2)].number, 2.5);
    EXPECT_EQ(at[std::make_pair(4, 3)].number, 42);
    EXPECT_THROW(ReadSheet(file.string(), "Three"), SheetNotFound);
    EXPECT_THROW(WriteWorkbookSheet(file.string(), "Two", {{"x"}}), FormatError);
}

}  // namespace
