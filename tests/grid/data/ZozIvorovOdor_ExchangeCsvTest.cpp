// CSV and fixed-width text: the bytes written, what reads back, and Python's csv module as a second reader.
#include "ExchangeTestSupport.h"
#include "FileSizeLimit.h"
#include "grid/base/TextConversions.h"
#include "grid/data/ExchangeSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <cstring>
#include <cerrno>
#include <algorithm>

namespace {

using namespace exchange_test;

// Csv and Fixed add nothing to ExchangeFolder; the two names only group the tests.
class Csv : public ExchangeFolder {};

// The fields of each record as Python's csv module reads the file, one record per line, fields joined by "|".
std::string PythonCsvRecords(const std::string& path)
{
    // The script opens the file with utf-8-sig so a leading byte-order mark is skipped, and with
    // newline='' so line breaks inside quoted fields reach csv.reader untouched. Each record
    // prints as its fields joined by "|".
    const std::string cmd = "python3 -c \"import csv,sys\n"
                            "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                            "    for rec in csv.reader(f): print('|'.join(rec))\" '" + path + "'";
    std::string out;
    // If popen fails, the result is empty, and the comparison that follows fails on it.
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // A non-zero exit puts a marker in front of whatever Python printed, so the failing EXPECT
        // shows the cause.
        if (::pclose(p) != 0) return "python3 failed: " + out;
    }
    return out;
}

TEST_F(Csv, FieldsAreQuotedSoThatEveryRecordStaysOneLine)
{
    // In standard mode a field is quoted when it is empty, holds the delimiter or a quote, or
    // starts with a blank. Quotes inside are doubled. A line break becomes a vertical tab, except
    // when the field also holds a quote: then the CR LF is written as a bare LF. In Java mode an
    // empty field is "^", and CR LF becomes "~" without quotes.
    const struct { const char* name; std::string text, field; bool java = false; } cases[] = {
        {"plain", "abc", "abc"},
        {"quotes", "He said \"hi\"", "\"He said \"\"hi\"\"\""},
        {"empty", "", "\"\""},
        {"delimiter", "a,b", "\"a,b\""},
        {"CR LF", "x\r\ny", "\"x\vy\""},
        {"lone LF", "x\ny", "\"x\vy\""},
        {"lone CR", "x\ry", "\"x\vy\""},
        {"quote and CR LF", "q\"\r\nz", "\"q\"\"\nz\""},
        {"leading blank", " lead", "\" lead\""},
        {"Java empty", "", "^", true},
        {"Java delimiter", "a,b", "\"a,b\"", true},
        {"Java CR LF", "x\r\ny", "x~y", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = NewGrid(2, 1);
        grid->SetFixedRows(0);
        grid->SetJavaCSV(c.java);
        grid->SetCells(0, 0, c.text);
        grid->SetCells(1, 0, "end");
        grid->SaveToCSV(Path("f.csv"), false);
        // Each record ends in CR LF, and the second field "end" shows that the first field did not
        // swallow the delimiter.
        EXPECT_EQ(FileBytes(Path("f.csv")), c.field + ",end\r\n");
        auto back = NewGrid(1, 1);
        back->SetFixedRows(0);
        back->SetJavaCSV(c.java);
        back->LoadFromCSV(Path("f.csv"));
        std::string expected = c.text;
        // A lone LF or a lone CR is written as a vertical tab, just like CR LF, so all three read
        // back as CR LF; every other text comes back exactly.
        if (expected == "x\ny" || expected == "x\ry") expected = "x\r\ny";
        EXPECT_EQ(back->Cells(0, 0), expected);
        EXPECT_EQ(back->Cells(1, 0), "end");
        EXPECT_EQ(back->RowCount(), 1);
    }
}

// A quoted field keeps its line break as a bare LF, which other readers take as the line break it is.
TEST_F(Csv, AQuotedFieldsLineBreakIsOneForPythonsCsvModule)
{
    // Whether or not every field is quoted, the field with a quote keeps its break as a bare LF,
    // and Python reads it as one field. The second record's empty second field prints as a
    // trailing "|".
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "always quoted" : "quoted for its quote");
        auto grid = NewGrid(2, 2);
        grid->SetFixedRows(0);
        grid->SetAlwaysQuotes(always);
        grid->SetCells(0, 0, "say \"a\"\r\nthen b");
        grid->SetCells(1, 0, "end");
        grid->SetCells(0, 1, "next");
        grid->SaveToCSV(Path("q.csv"), true);
        EXPECT_EQ(PythonCsvRecords(Path("q.csv")), "say \"a\"\nthen b|end\nnext|\n");
        auto back = NewGrid(1, 1);
        back->SetFixedRows(0);
        back->LoadFromCSV(Path("q.csv"));
        // On reading back, the bare LF becomes CR LF again, and the file still gives two records.
        EXPECT_EQ(back->RowCount(), 2);
        EXPECT_EQ(back->Cells(0, 0), "say \"a\"\r\nthen b");
        EXPECT_EQ(back->Cells(0, 1), "next");
    }
}

TEST_F(Csv, AGridComesBackAndPythonReadsTheSameFields)
{
    auto grid = NewGrid(5, 4);
    const char* texts[4][5] = {
        {"h0", "hidden", "h2", "h3", "h4"},
        {"1", "x", "two\r\nlines", "He said, \"hi\"", "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\xAD"},
        {"2", "y", "", " spaced", "tab\there"},
        {"3", "z", "a;b", "\"", "last"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) grid->SetCells(c, r, texts[r][c]);
    // Row 0 is written like any other row, but the hidden column 1 is not. Both the file and the
    // reloaded grid therefore have the four columns 0, 2, 3 and 4.
    grid->HideColumn(1);
    grid->SaveToCSV(Path("g.csv"), true);
    const std::string bytes = FileBytes(Path("g.csv"));
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with a byte-order mark";
    EXPECT_EQ(bytes.find("hidden"), std::string::npos) << "a hidden column is not written";
    EXPECT_NE(bytes.find("h4"), std::string::npos) << "the last shown column is";

    std::string expected;
    for (int r = 0; r < 4; ++r) {
        for (int c : {0, 2, 3, 4}) {
            std::string t = texts[r][c];
            // Python sees the vertical tab the grid wrote, yet the reload below expects
            // "two\r\nlines" again, so the grid reads the tab back as CR LF.
            if (t == "two\r\nlines") t = "two\vlines";  // the escape a spreadsheet also takes
            expected += t + (c == 4 ? "\n" : "|");
        }
    }
    EXPECT_EQ(PythonCsvRecords(Path("g.csv")), expected);

    auto back = NewGrid(1, 1);
    back->LoadFromCSV(Path("g.csv"));
    ASSERT_EQ(back->ColCount(), 4);
    ASSERT_EQ(back->RowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        int k = 0;
        // k counts the reloaded columns while c walks the original ones, so original column 2 is
        // compared with reloaded column 1.
        for (int c : {0, 2, 3, 4}) EXPECT_EQ(back->Cells(k++, r), texts[r][c]) << r << "," << c;
    }
}

TEST_F(Csv, TheDelimiterIsGuessedFromTheFirstTwoLines)
{
    // "a;b,c" has one ';' and one ',' per line, and the tie goes to the comma. A single line is
    // enough to pick '|'. A line with no candidate stays one cell.
    const struct { const char* name; std::string file; std::vector<std::string> row0; } cases[] = {
        {"comma first on a tie", "a;b,c\r\nd;e,f\r\n", {"a;b", "c"}},
        {"single line", "a|b|c\r\n", {"a", "b", "c"}},
        {"semicolons", "1;2\r\n3;4\r\n", {"1", "2"}},
        {"none", "just text\r\n", {"just text"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutBytes(Path("d.csv"), c.file);
        auto grid = NewGrid(1, 1);
        grid->SetFixedRows(0);
        grid->LoadFromCSV(Path("d.csv"));
        for (size_t i = 0; i < c.row0.size(); ++i) EXPECT_EQ(grid->Cells(static_cast<int>(i), 0), c.row0[i]);
        // Delimiter reads '\0' again after each load, so every file gets a fresh guess.
        EXPECT_EQ(grid->Delimiter(), '\0') << "the guess is not kept";
    }
}

TEST_F(Csv, ReadingRowsAppendsStopsAndSurvivesBrokenQuotes)
{
    PutBytes(Path("three.csv"), "a,b\r\nc,d\r\ne,f\r\n");
    auto grid = NewGrid(2, 5);
    // InsertFromCSV adds the three records after the five rows already there: 8 rows, with the
    // first record at row 5.
    grid->InsertFromCSV(Path("three.csv"));
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->Cells(0, 5), "a");
    EXPECT_EQ(grid->Cells(1, 7), "f");

    std::string ten;
    for (int i = 0; i < 10; ++i) ten += std::to_string(i) + ",x\r\n";
    PutBytes(Path("ten.csv"), ten);
    auto limited = NewGrid(2, 3);
    // The limit of 2 records gives SaveStartRow plus 2 rows; the other eight records are dropped.
    limited->LoadFromCSV(Path("ten.csv"), 2);
    EXPECT_EQ(limited->RowCount(), limited->SaveStartRow() + 2);

    // On the first line, text after a closing quote is dropped up to the delimiter, leaving
    // "closed". On the second line the quote never closes, yet "b" still lands in column 1 and
    // column 0 stays empty.
    PutBytes(Path("broken.csv"), "\"closed\" stray,next\r\n\"never closed,b\r\n");
    auto broken = NewGrid(1, 1);
    broken->SetFixedRows(0);
    broken->LoadFromCSV(Path("broken.csv"));
    EXPECT_EQ(broken->Cells(0, 0), "closed");
    EXPECT_EQ(broken->Cells(1, 0), "next");
    EXPECT_EQ(broken->Cells(0, 1), "");
    EXPECT_EQ(broken->Cells(1, 1), "b");

    // An empty file loads without an error. An empty stream raises "File is empty", and appending
    // to a missing file raises EFOpenError.
    PutBytes(Path("empty.csv"), "");
    EXPECT_NO_THROW(broken->LoadFromCSV(Path("empty.csv")));
    TMemoryStream none;
    try {
        broken->LoadFromCSVStream(none);
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "File is empty");
    }
    EXPECT_THROW(broken->AppendToCSV(Path("missing.csv"), false), EFOpenError);
}

// Records as Python's csv module writes them: line breaks, quotes, delimiters and blanks inside quoted fields.
TEST_F(Csv, FilesOfPythonsCsvModuleLoadRecordForRecord)
{
    // The rows cover LFs inside fields, quotes next to LFs, commas, blanks at both ends, an empty
    // field and a field made only of breaks.
    const std::vector<std::vector<std::string>> rows = {
        {"id", "note", "more"},
        {"1", "two\nlines", "plain"},
        {"2", "say \"hi\"\nand \"bye\"\n", "a,b"},
        {"3", "  blanks kept  ", "ends with quote\"\nnext"},
        {"4", "", "\n\nthree breaks\n"},
        {"5", "last", "x"},
    };
    for (const char* quoting : {"QUOTE_MINIMAL", "QUOTE_ALL"}) {
        SCOPED_TRACE(quoting);
        std::string script = "import csv,sys\nrows=[";
        for (const auto& r : rows) {
            script += "[";
            for (const auto& f : r) {
                script += "'";
                // Each field becomes a single-quoted Python literal. LF is escaped as \n and the
                // quote as \', so the generated script stays one valid statement.
                for (char ch : f) script += ch == '\n' ? std::string("\\n") : ch == '\'' ? "\\'" : std::string(1, ch);
                script += "',";
            }
            script += "],";
        }
        // csv.writer ends records with CR LF by default and writes the LFs inside quoted fields
        // unchanged, which is what the loader has to split correctly.
        script += "]\nwith open(sys.argv[1], 'w', newline='') as f:\n    csv.writer(f, quoting=csv." +
                  std::string(quoting) + ").writerows(rows)\n";
        PutBytes(Path("make.py"), script);
        // std::system returns 0 only if python3 ran the script without error, so a missing
        // interpreter stops the case here.
        ASSERT_EQ(std::system(("python3 '" + Path("make.py") + "' '" + Path("py.csv") + "'").c_str()), 0);
        auto grid = NewGrid(1, 1);
        grid->SetFixedRows(0);
        grid->LoadFromCSV(Path("py.csv"));
        ASSERT_EQ(grid->RowCount(), static_cast<int>(rows.size()));
        ASSERT_EQ(grid->ColCount(), 3);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < 3; ++c) {
                // Every bare LF inside a field is expected back as CR LF.
                std::string expected = StringReplaceAll(rows[r][c], "\n", "\r\n");
                // Blanks in front of a field that is not quoted are dropped, as ever.
                if (std::string(quoting) == "QUOTE_MINIMAL" && expected == "  blanks kept  ") expected = "blanks kept  ";
                EXPECT_EQ(grid->Cells(static_cast<int>(c), static_cast<int>(r)), expected) << r << "," << c;
            }
        }
    }
}

TEST_F(Csv, QuotedLineBreaksGuessTheDelimiterByRecordsAndSkipAWholeHeading)
{
    // The first record spans two lines with commas inside; taken line by line, "," would look like the delimiter.
    PutBytes(Path("h.csv"), "\"a,b,c\r\nd\";x;y\r\n1;2;3\r\n4;5;6\r\n");
    auto grid = NewGrid(1, 1);
    grid->SetFixedRows(0);
    // Counted by records, the first record holds one ';' outside its quotes, so ';' is the
    // delimiter and the result is 3 rows by 3 columns.
    grid->LoadFromCSV(Path("h.csv"));
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 0), "a,b,c\r\nd");
    EXPECT_EQ(grid->Cells(2, 0), "y");
    EXPECT_EQ(grid->Cells(2, 2), "6");

    // The skipped heading is the whole first record, both of its lines, so 2 rows are left.
    grid->SetLoadFirstRow(false);
    grid->LoadFromCSV(Path("h.csv"));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 0), "1");
    EXPECT_EQ(grid->Cells(2, 1), "6");
}

TEST_F(Csv, AQuoteNeverClosedLosesNoLaterLine)
{
    // The open quote of the second line finds no end: that line and the later ones read one by one.
    PutBytes(Path("u.csv"), "\"a\r\nb\",c\r\nd,\"open\r\ne,f\r\ng,h\r\n");
    auto grid = NewGrid(1, 1);
    grid->SetFixedRows(0);
    grid->LoadFromCSV(Path("u.csv"));
    ASSERT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 0), "a\r\nb");
    EXPECT_EQ(grid->Cells(1, 0), "c");
    EXPECT_EQ(grid->Cells(0, 1), "d");
    EXPECT_EQ(grid->Cells(1, 1), "open");
    EXPECT_EQ(grid->Cells(0, 2), "e");
    EXPECT_EQ(grid->Cells(1, 3), "h");
}

TEST_F(Csv, AMillionFieldsOnOneLineLoadCutAtTheColumnCap)
{
    std::string line;
    // Each field is at most two digits plus a comma, so 4 million characters holds the line
    // without regrowing.
    line.reserve(4'000'000);
    for (int i = 0; i < 1'000'000; ++i) {
        if (i) line += ',';
        line += std::to_string(i % 100);
    }
    PutBytes(Path("wide.csv"), line + "\r\nlast\r\n");
    auto grid = NewGrid(1, 1);
    grid->SetFixedRows(0);
    grid->LoadFromCSV(Path("wide.csv"));
    // The columns stop at MaxImportCols, and the rest of the line is dropped rather than wrapped,
    // as row 1 still holds "last".
    EXPECT_EQ(grid->ColCount(), MaxImportCols);
    // Field i holds i mod 100, so the last kept field, at index MaxImportCols - 1, holds
    // (MaxImportCols - 1) mod 100.
    EXPECT_EQ(grid->Cells(MaxImportCols - 1, 0), std::to_string((MaxImportCols - 1) % 100));
    EXPECT_EQ(grid->Cells(0, 1), "last");
}

TEST_F(Csv, AppendingKeepsTheLinesThere)
{
    PutBytes(Path("a.csv"), "old,line\r\n");
    auto grid = NewGrid(2, 1);
    grid->SetFixedRows(0);
    grid->SetCells(0, 0, "new");
    grid->SetCells(1, 0, "one");
    grid->AppendToCSV(Path("a.csv"), false);
    // The old line is kept byte for byte, and the new record follows it with its own CR LF.
    EXPECT_EQ(FileBytes(Path("a.csv")), "old,line\r\nnew,one\r\n");
}

class Fixed : public ExchangeFolder {};

TEST_F(Fixed, AFailedWriteNamesTheFileAndTheReasonAndKeepsTheOldFile)
{
    auto grid = NewGrid(2, 3);
    grid->SetCells(1, 1, "text");
    TIntList positions;
    const struct {
        const char* name;
        std::function<void(const std::string&)> save;
    } writers[] = {{"fixed columns", [&](const std::string& f) { grid->SaveToFixed(f, &positions); }},
                   {"saved looks", [&](const std::string& f) { grid->SaveVisualProps(f); }}};
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const std::string file = Path(std::string(w.name) + ".txt");
        PutBytes(file, "old");
        std::string said = "(written)";
        {
            // With a file size limit of 0 in force, the write fails with EFBIG. The message must
            // name the file and give strerror's text for that code.
            const TFileSizeLimit limit(0);
            try {
                w.save(file);
            } catch (const Exception& e) {
                said = e.Message();
            }
        }
        EXPECT_EQ(said, "Cannot write file \"" + file + "\". " + std::strerror(EFBIG));
        // The old bytes are still there, so the failed write did not replace the file.
        EXPECT_EQ(FileBytes(file), "old");
    }
}

TEST_F(Fixed, MeasuredWidthsLayTheColumnsAndStartPositionsReadThemBack)
{
    auto grid = NewGrid(4, 2);
    grid->SetFixedRows(0);
    grid->SetCells(0, 0, "ab");
    grid->SetCells(1, 0, "hidden text");
    grid->SetCells(2, 0, "c");
    grid->SetCells(3, 0, "longest");
    grid->SetCells(0, 1, "\xE4\xB8\xAD");
    grid->HideColumn(1);
    TIntList positions;
    grid->SaveToFixed(Path("f.txt"), &positions);
    // Each width is the longest text of its saved column plus one blank. The second line pads the
    // three-byte cell with 12 blanks to match the 13 characters of the first, so that cell counts
    // as one character.
    EXPECT_EQ(positions.StrValue(), "3,2,8") << "one width per saved column, measured on the real column";
    EXPECT_EQ(FileBytes(Path("f.txt")), "ab c longest \r\n\xE4\xB8\xAD            \r\n");

    TIntList starts;
    // The positions are 1-based starts. Four of them give three columns, the last one closing the
    // third: characters 1-3, 4-5 and 6-13. With true, the cells come back without their padding
    // blanks.
    starts.SetStrValue("1,4,6,14");
    auto back = NewGrid(1, 1);
    back->SetFixedCols(0);
    back->SetFixedRows(0);
    back->LoadFromFixed(Path("f.txt"), &starts, true, -1);
    EXPECT_EQ(back->ColCount(), 3);
    EXPECT_EQ(back->Cells(0, 0), "ab");
    EXPECT_EQ(back->Cells(1, 0), "c");
    EXPECT_EQ(back->Cells(2, 0), "longest");
    EXPECT_EQ(back->Cells(0, 1), "\xE4\xB8\xAD");

    TIntList cut;
    cut.SetStrValue("9,1,4");
    // The positions are sorted to 1, 4, 9 and the padding is kept: characters 1-3 give "ab " and
    // characters 4-8 give "c lon".
    back->LoadFromFixed(Path("f.txt"), &cut, false, 1);
    EXPECT_EQ(back->Cells(0, 0), "ab ") << "positions are sorted; characters 1-3";
    EXPECT_EQ(back->Cells(1, 0), "c lon");

    try {
        back->LoadFromFixed(Path("missing.txt"), &starts, true, -1);
        ADD_FAILURE() << "read";
    } catch (const EVexGridError& e) {
        // A missing file raises EVexGridError with the file's path in the message.
        EXPECT_EQ(e.Message(), "File " + Path("missing.txt") + " not found");
    }
}

}  // namespace
