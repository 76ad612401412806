// Spreadsheet files of other programs, damaged ones, the legacy reader's answers, and the cells the writer gives
// other programs.
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"

#include <gmock/gmock.h>
#include <cstdint>
#include <exception>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <map>

using namespace office;
using namespace office_test;

namespace {

// Keys each cell by ColumnName of its column followed by its row number, so a test can look cells
// up as "B1"; a later cell at the same reference replaces an earlier one, and looking up a
// reference with no cell gives a default SheetCell rather than failing.
std::map<std::string, SheetCell> ByRef(const SheetData& data)
{
    std::map<std::string, SheetCell> at;
    for (const SheetCell& c : data.cells) at[ColumnName(c.col) + std::to_string(c.row)] = c;
    return at;
}

// Reads the whole file in binary mode so the zip and xls bytes come back unchanged; a file that
// cannot be opened gives an empty string.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Binary mode, so the damaged bytes are written as given with no newline translation; an existing
// file is overwritten.
void Put(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// values*.{xlsx,xls} of tests/fixtures/office, made by openpyxl, LibreOffice and xlwt (make_fixtures.sh).
TEST(SpreadsheetFiles, ValueKindsAgreeAcrossTheProgramsThatWroteThem)
{
    // The serial day 45322 is 2024-01-31, as the inline date checks below also show; stamp adds
    // 12:30:15 as a fraction of a day, (43200 + 1800 + 15) / 86400 ≈ 0.52101, and clock is 12:30
    // with no date, 12.5 / 24 ≈ 0.52083.
    const double date = 45322, stamp = 45322 + (12 * 3600 + 30 * 60 + 15) / 86400.0, clock = 12.5 / 24;
    for (const char* name : {"values.xlsx", "values_lo.xlsx", "values_lo.xls", "values_xlwt.xls"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT(ListSheets(Fixture(name)), ::testing::ElementsAre("Values", "Other"));
        auto at = ByRef(ReadSheet(Fixture(name), "Values"));
        EXPECT_EQ(at["A1"].text, "text");
        EXPECT_EQ(at["A2"].text, "text");
        EXPECT_EQ(at["B2"].text, "second");
        const struct {
            const char* ref;
            CellKind kind;
            double number;
        } numbers[] = {
            {"B1", CellKind::Number, 3.5},       {"C1", CellKind::Number, 42},
            {"K1", CellKind::Number, -1.25},     {"L1", CellKind::Number, 1234567.891},
            {"D1", CellKind::DateTime, date},    {"E1", CellKind::DateTime, stamp},
            {"F1", CellKind::DateTime, clock},   {"D2", CellKind::DateTime, 36525},
        };
        for (const auto& n : numbers) {
            EXPECT_EQ(at[n.ref].kind, n.kind) << n.ref;
            EXPECT_NEAR(at[n.ref].number, n.number, 1e-6) << n.ref;
        }
        EXPECT_EQ(at["G1"].text, "TRUE");
        EXPECT_EQ(at["H1"].text, "FALSE");
        // Only the LibreOffice fixtures hold formulas, so only their stored results are compared.
        if (std::string(name).find("_lo") != std::string::npos) {
            // Formulas as calculated by the program that saved them.
            EXPECT_EQ(at["I1"].number, 7);
            EXPECT_EQ(at["J1"].text, "ab");
            EXPECT_EQ(at["I2"].number, 43);
        }
    }
}

TEST(SpreadsheetFiles, DamagedWorkbooksAreFormatErrors)
{
    auto dir = FreshDir("damaged");
    const std::string xlsx = Bytes(Fixture("values_lo.xlsx"));
    const std::string xls = Bytes(Fixture("values_lo.xls"));
    std::string badEntry = xlsx;
    // Inside the sheet's compressed data: it no longer inflates, or its checksum no longer matches.
    const size_t sheet = xlsx.find("xl/worksheets/sheet1.xml") + 40;
    // XOR with a non-zero byte changes every one of the 60 bytes.
    for (size_t i = sheet; i < sheet + 60; ++i) badEntry[i] = static_cast<char>(badEntry[i] ^ 0x5A);
    std::string scrambled = xls;
    // From offset 600 every seventh byte becomes b * 31 + 7 modulo 256; 30 * b is always even and
    // can never cancel the odd 7, so every chosen byte changes, while the first 600 bytes are left
    // as they were.
    for (size_t i = 600; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] * 31 + 7);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut.xlsx", xlsx.substr(0, xlsx.size() / 2)},
        {"no_directory.xlsx", xlsx.substr(0, xlsx.find("PK\x01\x02"))},
        {"bad_entry.xlsx", badEntry},
        {"cut.xls", xls.substr(0, xls.size() / 2)},
        {"header_only.xls", xls.substr(0, 512)},
        {"scrambled.xls", scrambled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(dir / c.name, c.bytes);
        // The block stops at its first throw, so the test passes as soon as any call throws
        // FormatError; a later call runs only when the ones before it succeeded.
        EXPECT_THROW(
            {
                ListSheets((dir / c.name).string());
                ReadSheet((dir / c.name).string(), "");
                ReadSheet((dir / c.name).string(), "Values");
            },
            FormatError);
    }
}

// A zip whose only sheet is given as XML.
void SheetOf(const std::filesystem::path& dir, const std::filesystem::path& file, const std::string& sheetData)
{
    // Every call overwrites the same sheet.xml in dir. The Python script then builds the smallest
    // workbook the reader is given here: one sheet named "S" whose relationship rId1 points at
    // that XML.
    Put(dir / "sheet.xml", "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData>" + sheetData + "</sheetData></worksheet>");
    Python(dir, R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.write(sys.argv[2], 'xl/worksheets/sheet1.xml')
)",
           Quote(file) + " " + Quote(dir / "sheet.xml"));
}

TEST(SpreadsheetFiles, SheetsPastTheLimitsAreRefused)
{
    auto dir = FreshDir("limits");
    // 1048577 is one row past the last, and XFE is one column past XFD. A1 to XFD5000 covers 5000
    // × 16384 = 81,920,000 cells, although only two cells are present.
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"row past the last", "<row r=\"1048577\"><c><v>1</v></c></row>"},
        {"cell past the last column", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"},
        {"used range too large", "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                 "<row r=\"5000\"><c r=\"XFD5000\"><v>1</v></c></row>"},
        {"document type", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir / "limit.xlsx";
        SheetOf(dir, file, c.data);
        // Appends a second entry under the sheet's name, this one carrying a DOCTYPE with an
        // internal entity, so the archive holds that name twice; reading it must still end in a
        // FormatError.
        if (std::string(c.name) == "document type") {
            Put(dir / "sheet.xml", "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e \"x\">]><worksheet/>");
            Python(dir, "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'a') as z:\n"
                        "    z.write(sys.argv[2], 'xl/worksheets/sheet1.xml')\n",
                   Quote(file) + " " + Quote(dir / "sheet.xml"));
        }
        EXPECT_THROW(ReadSheet(file.string(), "S"), FormatError);
    }
    // B2's two runs "a" and "b" join into "ab" and the phonetic hint is left out. The next cell
    // has no reference, so it takes the column after B2, which is C2. Its ISO date at 06:00 reads
    // as 45322 + 6 / 24 = 45322.25.
    SheetOf(dir, dir / "ok.xlsx", "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><r><t>a</t></r><r><t>b</t></r>"
                                  "<rPh><t>hint</t></rPh></is></c><c t=\"d\"><v>2024-01-31T06:00:00</v></c></row>");
    auto at = ByRef(ReadSheet((dir / "ok.xlsx").string(), "S"));
    EXPECT_EQ(at["B2"].text, "ab");
    EXPECT_EQ(at["C2"].kind, CellKind::DateTime);
    EXPECT_DOUBLE_EQ(at["C2"].number, 45322.25);
}

// Little-endian, four bytes: for example, 19 becomes the byte 0x13 followed by three zero bytes.
std::string U32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

TEST(SpreadsheetFiles, TheLegacyReadersAnswerIsCheckedByteForByte)
{
    const std::string sig("CXLS\x01", 5);
    // As built here, a record is a tag byte, a row, a column, a byte length and then the bytes: a
    // text "hi" at row 0, column 2.
    const std::string one = std::string(1, 'T') + U32(0) + U32(1) + U32(2) + "hi";
    const std::string date = std::string(1, 'D') + U32(1) + U32(0) + U32(19) + "2024-01-31 12:00:00";
    SheetData good = DecodeLegacyCells(sig + one + date + "Z");
    ASSERT_EQ(good.cells.size(), 2u);
    EXPECT_EQ(good.cells[0].text, "hi");
    EXPECT_EQ(good.cells[0].col, 2);
    EXPECT_EQ(good.cells[1].kind, CellKind::DateTime);
    EXPECT_DOUBLE_EQ(good.cells[1].number, 45322.5);
    // A name record is "S", a length and the name, so a length of 0 gives an empty name.
    EXPECT_THAT(DecodeLegacySheetNames(sig + "S" + U32(1) + "A" + "S" + U32(0) + "Z"),
                ::testing::ElementsAre("A", ""));

    // Each reply breaks one rule: a length that reaches past the end, a number cut to 4 of its 8
    // bytes, a missing "Z" at the end, or bytes after it.
    const struct {
        const char* name;
        std::string reply;
    } bad[] = {
        {"empty", ""},
        {"wrong signature", "CXLS\x02Z"},
        {"no end", sig + one},
        {"bytes after the end", sig + "Z" + "x"},
        {"text longer than the rest", sig + "T" + U32(0) + U32(0) + U32(100) + "short" + "Z"},
        {"huge length", sig + "T" + U32(0) + U32(0) + U32(0xFFFFFFFF) + "Z"},
        {"cut number", sig + "N" + U32(0) + U32(0) + "1234"},
        {"row past the sheet", sig + "T" + U32(1048576) + U32(0) + U32(0) + "Z"},
        {"unknown tag", sig + "Q" + "Z"},
        {"not a date", sig + "D" + U32(0) + U32(0) + U32(5) + "later" + "Z"},
        {"infinite number", sig + "N" + U32(0) + U32(0) + std::string("\0\0\0\0\0\0\xF0\x7F", 8) + "Z"},
    };
    for (const auto& b : bad) EXPECT_THROW(DecodeLegacyCells(b.reply), FormatError) << b.name;
    // A cell record in a reply that should hold only sheet names is refused.
    EXPECT_THROW(DecodeLegacySheetNames(sig + "T" + U32(0) + "Z"), FormatError);
}

TEST(SpreadsheetFiles, AReaderThatCrashesLiesOrIsMissingIsAFormatError)
{
    auto dir = FreshDir("bad_reader");
    const std::string xls = Fixture("values_xlwt.xls");
    const struct {
        const char* name;
        std::string script;
    } readers[] = {
        {"crash", "#!/bin/sh\nkill -SEGV $$\n"},
        {"garbage", "#!/bin/sh\nprintf 'CXLS\\001T\\377\\377\\377\\377'\n"},
        {"fails after a good answer", "#!/bin/sh\nprintf 'CXLS\\001Z'\nexit 3\n"},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        auto path = dir / r.name;
        Put(path, r.script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        SetLegacyReaderPath(path.string());
        EXPECT_THROW(ReadSheet(xls, ""), FormatError);
    }
    SetLegacyReaderPath((dir / "not-there").string());
    EXPECT_THROW(ListSheets(xls), FormatError);
    // The reader path is process-wide state, so it must be put back; the last check shows the real
    // reader still works after these failures.
    SetLegacyReaderPath(CORVANE_XLS_READER);
    EXPECT_EQ(ListSheets(xls).size(), 2u);
}

// Prints each non-empty cell of the first sheet as ref=repr(value).
const char kDumpValues[] = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            print('%s=%r' % (c.coordinate, c.value))
)";

TEST(SpreadsheetFiles, TextsThatReadBackAsTheSameNumberAreWrittenAsNumbers)
{
    auto dir = FreshDir("numbers");
    // Only texts that print back exactly as typed become numbers: "3.5", "-2", "1234567.891" and
    // "0.1". For example, "007" would read back as 7, "1.50" as 1.5 and "1e5" as 100000, so those
    // stay text, as do " 5" and "inf".
    const Table row = {{"3.5", "007", "1.50", "=1+2", "12%", "-0", "1e5", "-2", "1234567.891", "0.1", " 5", "inf"}};
    const std::string expected = "A1=3.5\nB1='007'\nC1='1.50'\nD1='=1+2'\nE1='12%'\nF1='-0'\nG1='1e5'\nH1=-2\n"
                                 "I1=1234567.891\nJ1=0.1\nK1=' 5'\nL1='inf'\n";
    auto fresh = dir / "fresh.xlsx";
    WriteNewWorkbook(fresh.string(), "", row);
    EXPECT_EQ(Python(dir, kDumpValues, Quote(fresh)), expected);
    auto existing = dir / "existing.xlsx";
    WriteNewWorkbook(existing.string(), "Keep", {{"kept"}});
    // Rewriting a sheet of an existing workbook must give the same cells as a fresh workbook.
    WriteWorkbookSheet(existing.string(), "Keep", row);
    EXPECT_EQ(Python(dir, kDumpValues, Quote(existing)), expected);

    // With a decimal comma the comma makes the number and a point keeps the text.
    auto comma = dir / "comma.xlsx";
    // The 1 is the first row, and "," is the decimal separator both for the written texts and for
    // NumberText below.
    WriteNewWorkbook(comma.string(), "", {{"3,5", "3.5", "1,50"}}, 1, ",");
    EXPECT_EQ(Python(dir, kDumpValues, Quote(comma)), "A1=3.5\nB1='3.5'\nC1='1,50'\n");
    auto at = ByRef(ReadSheet(comma.string(), ""));
    EXPECT_EQ(NumberText(at["A1"].number, ","), "3,5");
}

TEST(SpreadsheetFiles, ATextLongerThanACellHoldsIsRefusedNamingTheCell)
{
    auto dir = FreshDir("long_text");
    auto file = dir / "long.xlsx";
    // 32767 characters is the most a cell holds.
    const std::string full(32767, 'x');
    // Two bytes a character: far more bytes than the limit, not more characters.
    std::string cyrillic;
    // 20000 two-byte characters are 40000 bytes but only 20000 characters, so this text is
    // accepted.
    for (int i = 0; i < 20000; ++i) cyrillic += "\xD0\x96";
    WriteNewWorkbook(file.string(), "", {{full, cyrillic}});
    EXPECT_EQ(Python(dir, "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n"
                          "print(len(ws['A1'].value), len(ws['B1'].value))\n",
                     Quote(file)),
              "32767 20000\n");
    // Too long as typed, and too long only as stored: 32,767 characters of texts that read like escapes, each
    // stored with its underscore escaped ("_x005F_x0041_").
    std::string escapes;
    // 4681 × 7 = 32767 characters as typed, but 4681 × 13 = 60853 once each one is stored escaped.
    for (int i = 0; i < 4681; ++i) escapes += "_x0041_";
    for (const std::string& text : {full + "y", escapes}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::string(text.size() > 32767 ? "long" : "escapes") + (existing ? ", existing" : ", new"));
            try {
                // The long text is in table row 2, column 3. Written over an existing sheet that
                // is C2; with the first row 3 in a new workbook it lands in row 4, so C4.
                Table rows = {{"a"}, {"b", "c", text}};
                if (existing) WriteWorkbookSheet(file.string(), "Sheet1", rows);
                else WriteNewWorkbook((dir / "new.xlsx").string(), "", rows, 3);
                ADD_FAILURE() << "written";
            } catch (const FormatError& e) {
                const std::string cell = existing ? "C2 (row 2, column 3)" : "C4 (row 4, column 3)";
                EXPECT_NE(std::string(e.what()).find(cell), std::string::npos) << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not refused by the cell check: " << e.what();
            }
        }
    }
    // A refused new workbook leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "new.xlsx"));
    // The refused rewrites left the existing workbook as it was, with its first cell still 32767
    // characters long.
    EXPECT_EQ(ReadSheet(file.string(), "").cells.at(0).text.size(), 32767u);
}

}  // namespace
