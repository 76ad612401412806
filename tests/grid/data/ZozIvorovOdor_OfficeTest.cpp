// Spreadsheets, word-processor tables and database queries of the big grid; Python's office readers check what
// the grid writes.
#include "ZozIvorovOdorChecks.h"
#include "grid/data/CellDateText.h"
#include "grid/office/OfficeDocuments.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <iterator>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The comma operator turns the SetLegacyReaderPath call into a namespace-scope initializer. It
// then runs during static initialization, without any test calling it.
const bool gLegacyReader = (office::SetLegacyReaderPath(CORVANE_XLS_READER), true);

std::unique_ptr<TZozIvorovOdor> NewGrid(int cols, int rows)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    return grid;
}

fs::path FreshDir(const std::string& name)
{
    // Removing the folder first gives each test an empty directory, so files left from an earlier
    // run cannot satisfy a check.
    auto dir = fs::path(CORVANE_TEST_OUTPUT) / "grid_office" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Python(const fs::path& dir, const std::string& script, const fs::path& file)
{
    // The script is written next to the file. The command passes both paths in single quotes and
    // folds stderr into the output, so a Python traceback appears in the failure text.
    std::ofstream(dir / "script.py") << script;
    std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string cmd = python + " '" + (dir / "script.py").string() + "' '" + file.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // A nonzero exit fails the current test, but the output is still returned so that callers can
    // compare it too.
    EXPECT_EQ(p ? pclose(p) : -1, 0) << out;
    return out;
}

// The script prints each sheet's title and used range, then coordinate=repr for each non-empty
// cell. The tests compare this text as a whole.
const char kDumpXlsx[] = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print('%s %s' % (ws.title, ws.dimensions))
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print('%s=%r' % (c.coordinate, c.value))
)";

// This turns a call into its exception message so that EXPECT_EQ can show the text. A call that
// does not throw gives "(no exception)", which matches no expected message.
std::string Message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

TEST(GridOffice, SaveToXLSWritesShownColumnsWithoutCRAndReadsBack)
{
    auto dir = FreshDir("xls_roundtrip");
    auto grid = NewGrid(4, 3);
    grid->SetCells(0, 0, "H0");
    grid->SetCells(1, 0, "hidden");
    grid->SetCells(2, 0, "H2");
    grid->SetCells(3, 0, "H3");
    grid->SetCells(2, 1, "line1\r\nline2");
    // Non-ASCII bytes next to a quote, an ampersand and angle brackets check that the XML escaping
    // survives a round trip.
    grid->SetCells(3, 2, "\xE6\x97\xA5\xE6\x9C\xAC \"q\" & <x>");
    // Column 1 is hidden, so the sheet holds real columns 0, 2 and 3 as A, B and C. CR LF inside a
    // cell is saved as LF alone.
    grid->HideColumn(1);
    auto file = dir / "grid.xlsx";
    grid->SaveToXLS(file.string(), false);
    EXPECT_EQ(Python(dir, kDumpXlsx, file),
              "Sheet1 A1:C3\nA1='H0'\nB1='H2'\nC1='H3'\nB2='line1\\nline2'\n"
              "C3='\xE6\x97\xA5\xE6\x9C\xAC \"q\" & <x>'\n");

    // The 2 by 2 target grid takes the workbook's 3 by 3 size when it loads.
    auto back = NewGrid(2, 2);
    back->SetCells(0, 1, "stale");
    back->LoadFromXLS(file.string());
    EXPECT_EQ(back->ColCount(), 3);
    EXPECT_EQ(back->RowCount(), 3);
    EXPECT_EQ(back->Cells(1, 0), "H2");
    EXPECT_EQ(back->Cells(1, 1), "line1\nline2");
    EXPECT_EQ(back->Cells(2, 2), "\xE6\x97\xA5\xE6\x9C\xAC \"q\" & <x>");
    EXPECT_EQ(back->Cells(0, 1), "") << "an empty cell of the used range clears the grid cell";
}

TEST(GridOffice, TwentyEightColumnsReachColumnAB)
{
    auto dir = FreshDir("xls_wide");
    auto grid = NewGrid(28, 2);
    // Zero-based column 27 is the 28th column, and after A to Z come AA and AB.
    grid->SetCells(27, 1, "last");
    grid->SetCells(0, 0, "first");
    auto file = dir / "wide.xlsx";
    grid->SaveToXLS(file.string(), true);
    EXPECT_EQ(Python(dir, kDumpXlsx, file), "Sheet1 A1:AB2\nA1='first'\nAB2='last'\n");
}

// The workbook has three sheets: Small with B2 left empty and a number in C2, Single whose only
// cell is B3, and Errors whose A1 is an error value.
const char kMakeWorkbook[] = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
a = wb.active
a.title = 'Small'
a['A1'] = 'a1'; a['B1'] = 'b1'; a['C1'] = 'c1'
a['A2'] = 'a2'; a['C2'] = 2
s = wb.create_sheet('Single')
s['B3'] = 'lonely'
e = wb.create_sheet('Errors')
e['A1'] = '#DIV/0!'
e['A1'].data_type = 'e'
e['B1'] = 'ok'
wb.save(sys.argv[1])
)";

TEST(GridOffice, LoadFromXLSSheetSizesByTheUsedRangeAndKeepsCellsOfErrorValues)
{
    auto dir = FreshDir("xls_load");
    auto file = dir / "in.xlsx";
    Python(dir, kMakeWorkbook, file);

    auto grid = NewGrid(5, 5);
    // The grid takes the used range A1:C2, 3 by 2, whatever size it had before. The number 2 comes
    // back as the text "2".
    grid->LoadFromXLSSheet(file.string(), "Small");
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(2, 1), "2");
    EXPECT_EQ(grid->Cells(1, 1), "");

    // The used range of Single is just B3, so that cell lands at (0,0) in a 1 by 1 grid.
    grid->LoadFromXLSSheet(file.string(), "Single");
    EXPECT_EQ(grid->ColCount(), 1);
    EXPECT_EQ(grid->RowCount(), 1);
    EXPECT_EQ(grid->Cells(0, 0), "lonely");

    auto errors = NewGrid(2, 1);
    errors->SetCells(0, 0, "kept");
    // The error cell A1 leaves the grid's earlier text in place, while B1 is still read.
    errors->LoadFromXLSSheet(file.string(), "Errors");
    EXPECT_EQ(errors->Cells(0, 0), "kept");
    EXPECT_EQ(errors->Cells(1, 0), "ok");

    // Without SaveFixedCells the sheet goes below and right of the fixed cells.
    auto fixed = NewGrid(5, 5);
    // With SaveFixedCells off, one fixed column and one fixed row are added in front. The 3 by 2
    // sheet becomes a 4 by 3 grid, and A1 lands at (1,1).
    fixed->SetSaveFixedCells(false);
    fixed->LoadFromXLSSheet(file.string(), "Small");
    EXPECT_EQ(fixed->ColCount(), 4);
    EXPECT_EQ(fixed->RowCount(), 3);
    EXPECT_EQ(fixed->FixedCols(), 1);
    EXPECT_EQ(fixed->FixedRows(), 1);
    EXPECT_EQ(fixed->Cells(1, 1), "a1");
    EXPECT_EQ(fixed->Cells(3, 2), "2");

    // GetXLSSheets hands over a new list, which unique_ptr deletes here. The sheets come in
    // workbook order.
    std::unique_ptr<TStringList> sheets(grid->GetXLSSheets(file.string()));
    ASSERT_EQ(sheets->Count(), 3);
    EXPECT_EQ(sheets->Strings(2), "Errors");
}

TEST(GridOffice, SpreadsheetErrorsCarryTheirTexts)
{
    auto dir = FreshDir("xls_errors");
    auto file = dir / "in.xlsx";
    Python(dir, kMakeWorkbook, file);
    // bad.xlsx starts like a zip archive but is not one, and empty.xlsx has no bytes at all.
    std::ofstream(dir / "bad.xlsx") << "PK not really";
    std::ofstream(dir / "empty.xlsx");
    auto grid = NewGrid(3, 3);
    struct {
        std::function<void()> call;
        std::string text;
    } cases[] = {
        {[&] { grid->LoadFromXLSSheet(file.string(), "Nope"); }, "Excel worksheet Nope not found"},
        {[&] { grid->LoadFromXLS((dir / "missing.xlsx").string()); },
         "Cannot open file \"" + (dir / "missing.xlsx").string() + "\". No such file or directory"},
        {[&] { delete grid->GetXLSSheets((dir / "bad.xlsx").string()); }, "Incorrect XLS file"},
        {[&] { grid->LoadFromXLS((dir / "empty.xlsx").string()); }, "Incorrect XLS file"},
        {[&] { grid->SaveToXLS((dir / "old.xls").string(), true); },
         "Only .xlsx workbooks are written, not " + (dir / "old.xls").string()},
        {[&] { grid->SaveToXLSSheet((dir / "empty.xlsx").string(), "S"); },
         "Cannot Create file " + (dir / "empty.xlsx").string()},
        {[&] { grid->SaveToXLS((dir / "folder.xlsx").string(), true); },
         "Cannot create file \"" + (dir / "folder.xlsx").string() + "\". It is a folder, not a file."},
    };
    // The folder is created after the lambdas are built but before any of them runs, so only the
    // folder case meets a directory.
    fs::create_directory(dir / "folder.xlsx");
    for (auto& c : cases) EXPECT_EQ(Message(c.call), c.text);
    // The refused .xls save leaves no file behind.
    EXPECT_FALSE(fs::exists(dir / "old.xls"));
}

// A workbook refused for one over-long text says which cell holds it, and which file: also for a text past the
// bound of the XML parser itself (10,000,000 bytes), and for a shared string, named by its item where the cell
// cannot be known.
TEST(GridOffice, AWorkbookWithATextPastTheBoundNamesTheCell)
{
    auto dir = FreshDir("xls_long_text");
    // openpyxl writes texts inline; `shared` moves B3's text into a shared-string table as its item 1.
    const char kMake[] = R"(
import sys, zipfile, openpyxl
wb = openpyxl.Workbook()
wb.active['A1'] = 'ok'
wb.active['B3'] = 'LONG'
wb.save(sys.argv[1])
with zipfile.ZipFile(sys.argv[1]) as z:
    parts = {n: z.read(n) for n in z.namelist()}
long = b'x' * SIZE
sheet = 'xl/worksheets/sheet1.xml'
if SHARED:
    parts[sheet] = parts[sheet].replace(b'<c r="B3" t="inlineStr"><is><t>LONG</t></is></c>', b'<c r="B3" t="s"><v>1</v></c>')
    parts['xl/sharedStrings.xml'] = (b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                                     b'<si><t>a</t></si><si><t>' + long + b'</t></si></sst>')
else:
    parts[sheet] = parts[sheet].replace(b'LONG', long)
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for n, b in parts.items():
        z.writestr(n, b)
)";
    const struct {
        const char* name;
        int size;
        bool shared;
        const char* where;
    } cases[] = {
        {"inline, past the cell's bound", 1100000, false, "cell B3"},
        {"inline, past the parser's bound", 11000000, false, "cell B3"},
        {"shared, past the cell's bound", 1100000, true, "cell B3"},
        {"shared, past the parser's bound", 11000000, true, "shared string item 1"},
    };
    // Sizes 1,100,000 and 11,000,000 both pass the 1 MiB cell bound, and the second also passes
    // the parser's 10,000,000. Only the shared case past the parser's bound names the item instead
    // of the cell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size and the kind go into the file name, so each case writes its own workbook.
        auto file = dir / (std::to_string(c.size) + (c.shared ? "shared.xlsx" : "inline.xlsx"));
        std::string script = kMake;
        // SIZE and SHARED each occur once in the script. Replacing the first match sets the length
        // of the text and whether B3 goes through the shared-string table.
        script.replace(script.find("SIZE"), 4, std::to_string(c.size));
        script.replace(script.find("SHARED"), 6, c.shared ? "True" : "False");
        Python(dir, script, file);
        auto grid = NewGrid(3, 3);
        grid->SetCells(1, 1, "kept");
        EXPECT_EQ(Message([&] { grid->LoadFromXLS(file.string()); }),
                  "Incorrect XLS file " + file.string() + ": a text longer than 1 MiB (1048576 bytes) in " + c.where);
        EXPECT_EQ(grid->Cells(1, 1), "kept") << "a refused file changes nothing";
    }
}

// The fixtures of tests/fixtures/office: one workbook as openpyxl wrote it, as LibreOffice saved it in both
// formats, and as xlwt wrote it.
TEST(GridOffice, WorkbooksOfOtherProgramsLoadTheSameTexts)
{
    // The expected numbers use the locale's decimal separator, because the grid formats numbers
    // with it.
    const std::string d = Utf8Char(FormatSettings().DecimalSeparator);
    // This is day 45322 plus 12:30:15, that is 45015 seconds over 86400, as a fraction of a day.
    const double stamp = 45322 + (12 * 3600 + 30 * 60 + 15) / 86400.0;
    const std::map<std::string, std::string> expected = {
        {"A1", "text"}, {"B1", "3" + d + "5"}, {"C1", "42"}, {"D1", CellDateText(45322)},
        {"E1", CellDateText(45322) + " " + CellTimeText(stamp)}, {"F1", CellTimeText(12.5 / 24)},
        {"G1", "TRUE"}, {"H1", "FALSE"}, {"K1", "-1" + d + "25"}, {"L1", "1234567" + d + "891"},
        {"A2", "text"}, {"B2", "second"}, {"D2", CellDateText(36525)},
    };
    for (const char* name : {"values.xlsx", "values_lo.xlsx", "values_lo.xls", "values_xlwt.xls"}) {
        SCOPED_TRACE(name);
        auto grid = NewGrid(1, 1);
        grid->LoadFromXLSSheet(std::string(CORVANE_FIXTURES) + "/office/" + name, "Values");
        ASSERT_EQ(grid->ColCount(), 12);
        ASSERT_EQ(grid->RowCount(), 2);
        // ref[0] - 'A' gives the column and ref[1] - '1' the row. This only works for one-letter,
        // one-digit references like those listed.
        for (const auto& [ref, text] : expected)
            EXPECT_EQ(grid->Cells(ref[0] - 'A', ref[1] - '1'), text) << ref;
        if (std::string(name).find("_lo") != std::string::npos) {
            EXPECT_EQ(grid->Cells(8, 0), "7");
            EXPECT_EQ(grid->Cells(9, 0), "ab");
        }
    }
}

TEST(GridOffice, NumbersGoOutAsNumbersAndEveryCellComesBack)
{
    auto dir = FreshDir("xls_numbers");
    const std::string d = Utf8Char(FormatSettings().DecimalSeparator);
    // The last text is empty, so the saved range ends at G1 and only seven columns come back.
    const std::vector<std::string> texts = {"12" + d + "5", "007", "1" + d + "50", "=1+2", "12%", "-3", "plain", ""};
    auto grid = NewGrid(static_cast<int>(texts.size()), 1);
    for (size_t c = 0; c < texts.size(); ++c) grid->SetCells(static_cast<int>(c), 0, texts[c]);
    auto file = dir / "n.xlsx";
    grid->SaveToXLS(file.string(), true);
    // 12.5 and -3 are stored as numbers. "007", the trailing zero, the formula text and the
    // percent stay strings, so they read back unchanged.
    EXPECT_EQ(Python(dir, kDumpXlsx, file),
              "Sheet1 A1:G1\nA1=12.5\nB1='007'\nC1='1" + d + "50'\nD1='=1+2'\nE1='12%'\nF1=-3\nG1='plain'\n");
    auto back = NewGrid(1, 1);
    back->LoadFromXLS(file.string());
    ASSERT_EQ(back->ColCount(), 7);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(back->Cells(c, 0), texts[static_cast<size_t>(c)]) << c;

    // 32768 characters is one past the 32767 limit. Column index 2 in row 0 is reported as C1, row
    // 1, column 3.
    grid->SetCells(2, 0, std::string(32768, 'x'));
    EXPECT_EQ(Message([&] { grid->SaveToXLS((dir / "long.xlsx").string(), true); }),
              "Text too long for a spreadsheet cell (at most 32767 characters) in cell C1 (row 1, column 3)");
}

TEST(GridOffice, DamagedLegacyWorkbooksAreIncorrectFiles)
{
    auto dir = FreshDir("xls_damaged");
    std::ifstream in(std::string(CORVANE_FIXTURES) + "/office/values_lo.xls", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto grid = NewGrid(2, 2);
    grid->SetCells(0, 0, "kept");
    // Cutting the file at 600 bytes and at half its size must both fail the same way, for loading
    // and for listing sheets.
    for (size_t cut : {size_t{600}, bytes.size() / 2}) {
        std::ofstream(dir / "cut.xls", std::ios::binary) << bytes.substr(0, cut);
        EXPECT_EQ(Message([&] { grid->LoadFromXLS((dir / "cut.xls").string()); }), "Incorrect XLS file") << cut;
        EXPECT_EQ(Message([&] { delete grid->GetXLSSheets((dir / "cut.xls").string()); }), "Incorrect XLS file");
    }
    EXPECT_EQ(grid->Cells(0, 0), "kept");
}

TEST(GridOffice, SaveToXLSSheetKeepsTheOtherSheets)
{
    auto dir = FreshDir("xls_sheet");
    auto file = dir / "in.xlsx";
    Python(dir, kMakeWorkbook, file);
    auto grid = NewGrid(2, 1);
    grid->SetCells(0, 0, "x");
    grid->SetCells(1, 0, "y");
    // Single is replaced in place and New is appended after Errors, while Small and Errors keep
    // their cells.
    grid->SaveToXLSSheet(file.string(), "Single");
    grid->SaveToXLSSheet(file.string(), "New");
    EXPECT_EQ(Python(dir, kDumpXlsx, file),
              "Small A1:C2\nA1='a1'\nB1='b1'\nC1='c1'\nA2='a2'\nC2=2\n"
              "Single A1:B1\nA1='x'\nB1='y'\n"
              "Errors A1:B1\nA1='#DIV/0!'\nB1='ok'\n"
              "New A1:B1\nA1='x'\nB1='y'\n");
}

TEST(GridOffice, DocumentTablesHoldTheWholeGrid)
{
    auto dir = FreshDir("doc");
    auto grid = NewGrid(2, 2);
    grid->SetCells(0, 0, "corner");
    grid->SetCells(1, 1, "v\r\nw");
    auto file = dir / "t.docx";
    // AppendToDoc adds a second table to the saved document. The first table holds every cell,
    // including the fixed corner, and CR LF reads back as \n.
    grid->SaveToDOC(file.string(), true);
    grid->AppendToDoc(file.string(), "none");
    const char dump[] = R"(
import sys, docx
d = docx.Document(sys.argv[1])
print(len(d.tables), [[c.text for c in r.cells] for r in d.tables[0].rows])
)";
    EXPECT_EQ(Python(dir, dump, file), "2 [['corner', ''], ['', 'v\\nw']]\n");
    // Appending to a document that does not exist gives the message shown, not a file error.
    EXPECT_EQ(Message([&] { grid->AppendToDoc((dir / "missing.docx").string(), ""); }), "Word OLE server not found");
}

// A result set built in the test, standing in for a database query.
class FakeRecords : public office::RecordSet {
public:
    // Rows are read at cursor FAt, which MoveNext advances. Eof holds once the cursor has passed
    // the last row, and Value indexes FRows at the cursor.
    FakeRecords(std::vector<std::string> names, std::vector<std::vector<std::string>> rows, bool countKnown)
        : FNames(std::move(names)), FRows(std::move(rows)), FCountKnown(countKnown)
    {
    }
    int FieldCount() const override { return static_cast<int>(FNames.size()); }
    std::string FieldName(int i) const override { return FNames[i]; }
    // -1 stands for a count the source does not know. The two passes below run the same records
    // with a known and an unknown count.
    int RecordCount() const override { return FCountKnown ? static_cast<int>(FRows.size()) : -1; }
    bool Eof() const override { return FAt >= FRows.size(); }
    std::string Value(int i) const override { return FRows[FAt][i]; }
    void MoveNext() override { ++FAt; }

private:
    std::vector<std::string> FNames;
    std::vector<std::vector<std::string>> FRows;
    bool FCountKnown;
    size_t FAt = 0;
};

TEST(GridOffice, RecordSetsFillNamesAndOneRowPerRecord)
{
    for (bool countKnown : {true, false}) {
        auto grid = NewGrid(2, 10);
        grid->SetCells(1, 9, "stale");
        FakeRecords records({"id", "name"}, {{"1", "one"}, {"2", ""}, {"3", "three"}}, countKnown);
        // Fields fill the columns from 1, with their names in row 0 and one record per row below.
        // Two fields and three records give 3 by 4, whether the count is known or not.
        grid->LoadFromRecordSet(records);
        EXPECT_EQ(grid->ColCount(), 3) << countKnown;
        EXPECT_EQ(grid->RowCount(), 4) << countKnown;
        EXPECT_EQ(grid->Cells(1, 0), "id");
        EXPECT_EQ(grid->Cells(2, 0), "name");
        EXPECT_EQ(grid->Cells(1, 3), "3");
        EXPECT_EQ(grid->Cells(2, 3), "three");
        EXPECT_EQ(grid->Cells(2, 2), "");
    }
    auto grid = NewGrid(2, 2);
    FakeRecords none({"a", "b", "c"}, {}, false);
    // With no records the grid still gets one column per field after column 0, and two rows.
    grid->LoadFromRecordSet(none);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(3, 0), "c");
}

TEST(GridOffice, DatabaseFilesThatDoNotOpenAreReported)
{
    auto dir = FreshDir("mdb");
    std::ofstream(dir / "junk.mdb") << std::string(5000, 'j');
    auto grid = NewGrid(2, 2);
    // A missing file and 5000 bytes of junk give the same message.
    for (std::string name : {"missing.mdb", "junk.mdb"}) {
        std::string path = (dir / name).string();
        EXPECT_EQ(Message([&] { grid->LoadFromMDBTable(path, "T"); }), "Cannot open file " + path);
    }
}

}  // namespace
