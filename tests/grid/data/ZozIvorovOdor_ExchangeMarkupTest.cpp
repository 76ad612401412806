// Exports without mark-up strip only texts that are mark-up: a plain text keeps every "<" and ">" it holds.
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace exchange_test;

class ExportMarkup : public ExchangeFolder {};

// Each case pairs a text with what the export writes when SaveWithHTML is off: the first two hold
// brackets that are not tags and stay whole, and the last two lose their tags.
struct TCase {
    const char* text;
    const char* stripped;  // as written with SaveWithHTML off
};
const TCase Cases[] = {
    {"a<b and c>d", "a<b and c>d"},
    {"x < 5, y > 3", "x < 5, y > 3"},
    {"Press <Ctrl>+C", "Press +C"},
    {"<B>bold</B> and <I>more</I>", "bold and more"},
};

TEST_F(ExportMarkup, PlainTextsKeepTheirAngleBracketsInEveryExport)
{
    // Both settings run over the same four texts, and with SaveWithHTML on every export must give
    // the text back unchanged.
    for (const bool html : {false, true}) {
        SCOPED_TRACE(html ? "SaveWithHTML on" : "SaveWithHTML off");
        auto grid = NewGrid(2, 5);
        // Case i goes to row i + 1 of column 1, so the five-row grid holds all four.
        for (int r = 1; r <= 4; ++r) grid->SetCells(1, r, Cases[r - 1].text);
        grid->SetSaveWithHTML(html);
        grid->SaveToCSV(Path("m.csv"), true);
        grid->SaveToASCII(Path("m.txt"), false);
        grid->SaveToFile(Path("m.grd"), true);
        auto back = NewGrid(1, 1);
        back->LoadFromFile(Path("m.grd"));
        auto csv = NewGrid(1, 1);
        csv->LoadFromCSV(Path("m.csv"));
        const std::string ascii = FileBytes(Path("m.txt"));
        for (int r = 1; r <= 4; ++r) {
            const std::string expected = html ? Cases[r - 1].text : Cases[r - 1].stripped;
            SCOPED_TRACE(Cases[r - 1].text);
            EXPECT_EQ(grid->SaveCell(1, r), expected);
            EXPECT_EQ(csv->Cells(1, r), expected) << "CSV";
            EXPECT_EQ(back->Cells(1, r), expected) << "grid text file";
            // The ASCII file pads its columns, so it is only searched for the text.
            EXPECT_NE(ascii.find(expected), std::string::npos) << "text layout";
        }
    }
}

}  // namespace
