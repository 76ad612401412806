// The grid's own text file and stream, the ASCII layout and reading a cell as a number.
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace exchange_test;
using namespace std::string_literals;

class NativeText : public ExchangeFolder {};

TEST_F(NativeText, LinesAreTheHeaderTheWidthsAndOneLinePerNonEmptyCell)
{
    auto grid = NewGrid(3, 4);
    grid->SetColWidths(1, 80);
    grid->SetCells(2, 3, "a,b");
    grid->SetCells(0, 0, "h");
    grid->SaveToFile(Path("g.txt"), false);
    // The header is columns,rows, then one cw line per column as column,width, then
    // column,row,text for each non-empty cell; the comma in "a,b" stays part of the text.
    EXPECT_EQ(FileBytes(Path("g.txt")), "3,4\r\ncw 0,64\r\ncw 1,80\r\ncw 2,64\r\n0,0,h\r\n2,3,a,b\r\n");

    grid->SaveToFile(Path("u.txt"), true);
    const std::string wide = FileBytes(Path("u.txt"));
    // With the Unicode flag the file is UTF-16 little-endian: the bytes FF FE, then each character
    // followed by a 0 byte.
    EXPECT_EQ(wide.substr(0, 6), "\xFF\xFE" "3\0,\0"s) << "UTF-16 with a byte-order mark";

    auto back = NewGrid(1, 1);
    // LoadFromFile reads the UTF-16 file too and takes the size and widths from it.
    back->LoadFromFile(Path("u.txt"));
    EXPECT_EQ(back->ColCount(), 3);
    EXPECT_EQ(back->RowCount(), 4);
    EXPECT_EQ(back->ColWidths(1), 80);
    EXPECT_EQ(back->Cells(2, 3), "a,b");
}

TEST_F(NativeText, EveryTextComesBackAndEachCellStaysOneLine)
{
    const std::string texts[] = {"x\r\ny", "lf\nonly", "cr\ronly", "tab\there", "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\xAD",
                                 "q\"uote, comma", "\x01odd\x08"};
    auto grid = NewGrid(2, 9);
    for (int i = 0; i < 7; ++i) grid->SetCells(1, i + 1, texts[i]);
    grid->SaveToFile(Path("g.txt"), false);
    const std::string bytes = FileBytes(Path("g.txt"));
    // Ten line feeds: the header, two cw lines and one line per text, so the breaks inside
    // "x\r\ny" and "lf\nonly" must be written in another form.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1 + 2 + 7) << bytes;
    EXPECT_NE(bytes.find("1,1,x\t\x08y\r\n"), std::string::npos) << "CR LF packs as before";

    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi);
        auto back = NewGrid(1, 1);
        back->SetMultilinecells(multi);
        back->LoadFromFile(Path("g.txt"));
        EXPECT_EQ(back->Cells(0, 0), "") << "no broken line lands in another cell";
        for (int i = 0; i < 7; ++i) {
            const std::string& t = texts[i];
            // With Multilinecells off a text keeps only what comes before its first CR or LF, so
            // "x\r\ny" reads "x".
            EXPECT_EQ(back->Cells(1, i + 1), multi ? t : t.substr(0, t.find_first_of("\r\n")));
        }
    }
}

TEST_F(NativeText, AHiddenColumnInTheMiddleLeavesTheShownColumnsInOrder)
{
    auto grid = NewGrid(4, 2);
    for (int c = 0; c < 4; ++c) grid->SetCells(c, 1, "c" + std::to_string(c));
    grid->SetColWidths(3, 90);
    grid->HideColumn(1);
    grid->SaveToFile(Path("g.txt"), false);
    // Hiding column 1 leaves 3 columns: the widths shift, so column 3's 90 is written for column
    // 2, and c2 and c3 are written as columns 1 and 2.
    EXPECT_EQ(FileBytes(Path("g.txt")),
              "3,2\r\ncw 0,64\r\ncw 1,64\r\ncw 2,90\r\n0,1,c0\r\n1,1,c2\r\n2,1,c3\r\n");

    grid->SetSaveHiddenCells(true);
    grid->SaveToFile(Path("h.txt"), false);
    auto back = NewGrid(1, 1);
    back->LoadFromFile(Path("h.txt"));
    EXPECT_EQ(back->ColCount(), 4);
    EXPECT_EQ(back->Cells(1, 1), "c1") << "with hidden cells saved every real column is written";

    // The stream writes them too.
    TMemoryStream stream;
    grid->SaveToStream(stream);
    stream.SetPosition(0);
    auto copy = NewGrid(1, 1);
    copy->LoadFromStream(stream);
    EXPECT_EQ(copy->ColCount(), 4);
    EXPECT_EQ(copy->Cells(1, 1), "c1");
}

TEST_F(NativeText, CorruptFilesAreRefusedAndStrayLinesSkipped)
{
    const struct { const char* name; std::string bytes; } refused[] = {
        {"no rows", "3,0\r\n"}, {"not a number", "x\r\n"}, {"more than any grid holds", "99999999,99999999\r\n"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        PutBytes(Path("bad.txt"), c.bytes);
        auto grid = NewGrid(2, 2);
        try {
            grid->LoadFromFile(Path("bad.txt"));
            ADD_FAILURE() << "loaded";
        } catch (const EVexGridError& e) {
            EXPECT_EQ(e.Message(), "File contains no data or corrupt file " + Path("bad.txt"));
        }
    }
    // A width for column 7 and a cell in column 5 lie outside the 2 x 2 grid, and a line without
    // commas has no coordinates; all three are skipped while the good lines still load.
    PutBytes(Path("stray.txt"), "2,2\r\ncw 7,99\r\ncw 1,50\r\n5,0,outside\r\nno commas\r\n1,1,in\r\n$1,0,hex\r\n");
    auto grid = NewGrid(1, 1);
    grid->LoadFromFile(Path("stray.txt"));
    EXPECT_EQ(grid->ColWidths(1), 50);
    EXPECT_EQ(grid->Cells(1, 1), "in");
    // "$1" is read as the number 1, so the line lands in column 1, row 0.
    EXPECT_EQ(grid->Cells(1, 0), "hex") << "numbers read as the platform's Val reads them";
    EXPECT_EQ(grid->ColCount(), 2);
}

TEST(NativeTextStream, CoordinatesAreRelativeAndReadingStopsAtTheFirstOtherLine)
{
    auto grid = NewGrid(3, 3);
    // Without fixed cells the 3 x 3 grid is written as 2 x 2, and cell (1,1) as 0,0, as the checks
    // below show.
    grid->SetSaveFixedCells(false);
    grid->SetCells(1, 1, "top left");
    grid->SetCells(2, 2, "two\r\nlines");
    TMemoryStream s;
    grid->SaveToStream(s);
    const std::string bytes = s.DataString();
    // The stream is UTF-16 like the Unicode file but has no byte-order mark: it starts with
    // "2,2\r\n".
    EXPECT_EQ(bytes.substr(0, 8), "2\0,\0" "2\0\r\0"s) << "UTF-16 without a byte-order mark";
    const std::u16string expected = u"0,0,top left\r\n";
    EXPECT_NE(bytes.find(std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2)),
              std::string::npos);

    // What follows the grid in the stream stays for the next reader, and a width for a missing column is skipped.
    const std::u16string tail = u"cw 9,10\r\n\r\nnext data";
    // Appended after the grid: a width for column 9, which the 2 x 2 target lacks, an empty line,
    // then other data.
    s.WriteString(std::string(reinterpret_cast<const char*>(tail.data()), tail.size() * 2));
    auto back = NewGrid(2, 2);
    back->SetMultilinecells(true);
    back->SetSaveFixedCells(false);
    // One fixed row and one fixed column put the relative coordinates 0,0 back at (1,1).
    back->SetFixedRows(1);
    back->SetFixedCols(1);
    s.SetPosition(0);
    back->LoadFromStream(s);
    EXPECT_EQ(back->Cells(1, 1), "top left");
    EXPECT_EQ(back->Cells(2, 2), "two\r\nlines");
    // Reading took the cw line and stopped at the empty line, so that line's CR LF and the next
    // data, two bytes per character, are left.
    EXPECT_EQ(s.Size() - s.Position(), static_cast<int64_t>(2 * std::u16string(u"\r\nnext data").size()));
}

TEST(AsciiLayout, ColumnsArePaddedToTheirWidestTextPlusOne)
{
    auto grid = NewGrid(2, 2);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetCells(0, 0, "a");
    grid->SetCells(1, 0, "bbb");
    grid->SetCells(0, 1, "cc");
    grid->SetCells(1, 1, "d");
    const std::string path = ::testing::TempDir() + "/ascii.txt";
    grid->SaveToASCII(path, false);
    // Each column is as wide as its widest text plus one: column 0's "cc" gives 3 and column 1's
    // "bbb" gives 4.
    EXPECT_EQ(FileBytes(path), "a  bbb \r\ncc d   \r\n");

    grid->SetAlignments(1, 1, taRightJustify);
    grid->SetMultilinecells(true);
    grid->SetCells(0, 1, "cc\r\nsecond");
    grid->AppendToASCII(path, false);
    // After the change column 0's widest line is "second", so it is 7 wide; d is right-justified
    // in column 1's width, and the cell's second line follows on a line of its own.
    EXPECT_EQ(FileBytes(path), "a  bbb \r\ncc d   \r\n"
                               "a      bbb \r\ncc       d \r\nsecond\r\n");
}

TEST(AsciiLayout, ALoneLineFeedIsPartOfItsLine)
{
    auto grid = NewGrid(2, 1);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetMultilinecells(true);
    grid->SetCells(0, 0, "ab\ncd");
    grid->SetCells(1, 0, "z");
    const std::string path = ::testing::TempDir() + "/lf.txt";
    grid->SaveToASCII(path, false);
    // The LF stays in the cell's line, and "ab\ncd" counts as 5 characters, which makes column 0
    // six wide.
    EXPECT_EQ(FileBytes(path), "ab\ncd z \r\n");
    TIntList positions;
    grid->SaveToFixed(path, &positions);
    ASSERT_EQ(positions.Count(), 2);
    // The first position is 6, the padded width of column 0.
    EXPECT_EQ(positions[0], 6);
    EXPECT_EQ(FileBytes(path), "ab\ncd z \r\n");
}

TEST(AsciiLayout, WideColumnsAreNotCutToOneByte)
{
    auto grid = NewGrid(2, 1);
    grid->SetFixedRows(0);
    grid->SetCells(0, 0, std::string(300, 'w'));
    grid->SetCells(1, 0, "z");
    const std::string path = ::testing::TempDir() + "/wide.txt";
    grid->SaveToASCII(path, false);
    // A 300-character text makes column 0 301 wide, a width above 255 that is written in full.
    EXPECT_EQ(FileBytes(path), std::string(300, 'w') + " z \r\n");
}

TEST(CellToReal, NumbersConvertAndOtherTextsSayWhere)
{
    auto grid = NewGrid(3, 6);
    grid->SetCells(2, 5, "12.5");
    EXPECT_DOUBLE_EQ(grid->CellToReal(2, 5), 12.5);
    EXPECT_EQ(grid->CellToReal(1, 1), 0) << "an empty cell is 0";
    grid->SetCells(2, 5, "abc");
    try {
        // "abc" is not a number, so CellToReal must raise rather than return.
        grid->CellToReal(2, 5);
        ADD_FAILURE() << "converted";
    } catch (const EVexGridError& e) {
        EXPECT_EQ(e.Message().rfind("Error at position: ", 0), 0u);
        EXPECT_NE(e.Message().find(" in Cell [2, 5]."), std::string::npos);
    }
}

}  // namespace
