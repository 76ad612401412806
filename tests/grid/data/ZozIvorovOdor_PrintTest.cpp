// Printing the grid into PDF files (read back with poppler's tools) and the print preview into a bitmap.
#include "grid/data/ZozIvorovOdor.h"

#include "PdfTools.h"
#include "grid/data/VexGridError.h"
#include "platform/ui/Printers.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

class GridPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TZozIvorovOdor>(nullptr);
        Printer()->SetOrientation(poPortrait);
    }
    void TearDown() override { Printer()->SetOutputFileName(""); }

    void Fill(int cols, int rows, const std::string& prefix = "R")
    {
        Grid->SetColCount(cols);
        Grid->SetRowCount(rows);
        for (int c = 0; c < cols; ++c) Grid->SetCells(c, 0, "Col " + std::to_string(c));
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) Grid->SetCells(c, r, prefix + std::to_string(r) + "C" + std::to_string(c));
    }
    // Prints the grid into a PDF file of the test output; the file's path.
    std::string PrintToPdf(const std::string& name)
    {
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid-print/";
        std::filesystem::create_directories(folder);
        const std::string file = folder + name + ".pdf";
        std::filesystem::remove(file);
        Printer()->SetOutputFileName(file);
        Grid->Print();
        return file;
    }
    std::string Png(const std::string& name) { return std::string(CORVANE_TEST_OUTPUT) + "/grid-print/" + name; }

    std::unique_ptr<TZozIvorovOdor> Grid;
};

}  // namespace

TEST_F(GridPrintTest, ThreeHundredRowsRepeatTheFixedRowAndNumberEveryPage)
{
    Fill(4, 301);
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Grid->PrintSettings()->SetPageNr(ppBottomCenter);
    Grid->PrintSettings()->SetTitle(ppTopLeft);
    Grid->PrintSettings()->SetTitleText("Stock list");
    int pageEvents = 0;
    std::vector<int> pageNumbers;
    Grid->OnPrintPage = [&](TObject*, TCanvas*, int page, int, int) {
        ++pageEvents;
        pageNumbers.push_back(page);
    };
    const std::string file = PrintToPdf("300-rows");
    const int pages = PdfTools::PageCount(file);
    ASSERT_GT(pages, 3);
    EXPECT_EQ(Grid->PrintNrOfPages(), pages) << "the counting pass counts the pages printed";
    EXPECT_EQ(pageEvents, pages) << "OnPrintPage once per page";
    EXPECT_EQ(pageNumbers.front(), 1);
    EXPECT_EQ(pageNumbers.back(), pages);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const std::string text = PdfTools::PageText(file, p);
        EXPECT_NE(text.find("Col 2"), std::string::npos) << "the fixed row on every page";
        EXPECT_NE(text.find("Stock list"), std::string::npos);
        EXPECT_NE(text.find(std::to_string(p) + "/" + std::to_string(pages)), std::string::npos);
    }
    EXPECT_NE(PdfTools::PageText(file, pages).find("R300C3"), std::string::npos) << "the last row is printed";
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("300-rows-page-1")));
    EXPECT_TRUE(PdfTools::PageToPng(file, 2, Png("300-rows-page-2")));
}

TEST_F(GridPrintTest, AWideGridPrintsInColumnBandsUnlessFittedToThePage)
{
    Fill(14, 30, "A fairly long cell text in row ");
    Grid->PrintSettings()->SetPageNr(ppTopRight);
    const std::string banded = PrintToPdf("wide-banded");
    const int bandedPages = PdfTools::PageCount(banded);
    EXPECT_EQ(Grid->PrintNrOfPages(), bandedPages);
    ASSERT_GT(bandedPages, 1);
    EXPECT_NE(PdfTools::PageText(banded, 1).find("1-1"), std::string::npos) << "page in band - band";
    EXPECT_NE(PdfTools::PageText(banded, 2).find("1-2"), std::string::npos);
    EXPECT_EQ(PdfTools::PageText(banded, 1).find("Col 13"), std::string::npos) << "later columns on later bands";
    EXPECT_TRUE(PdfTools::PageToPng(banded, 1, Png("wide-banded-page-1")));

    Grid->PrintSettings()->SetFitToPage(fpShrink);
    const std::string fitted = PrintToPdf("wide-fitted");
    EXPECT_EQ(PdfTools::PageCount(fitted), 1);
    EXPECT_EQ(Grid->PrintNrOfPages(), 1);
    const std::string text = PdfTools::PageText(fitted, 1);
    EXPECT_NE(text.find("Col 0"), std::string::npos);
    EXPECT_NE(text.find("Col 13"), std::string::npos) << "every column on the one page";
    EXPECT_TRUE(PdfTools::PageToPng(fitted, 1, Png("wide-fitted-page-1")));
}

TEST_F(GridPrintTest, LandscapeSelectedRowsAndPageRanges)
{
    Fill(3, 120);
    Grid->PrintSettings()->SetOrientation(poLandscape);
    Grid->PrintSettings()->SetPageNr(ppBottomRight);
    const std::string wide = PrintToPdf("landscape");
    EXPECT_NE(PdfTools::PageSize(wide).find("842 x 595"), std::string::npos) << PdfTools::PageSize(wide);
    const int all = PdfTools::PageCount(wide);
    EXPECT_EQ(Grid->PrintNrOfPages(), all);
    ASSERT_GE(all, 3);

    // The application prints pages 2 and 3; their numbers still count all pages.
    Grid->OnPrintStart = [&](TObject*, int count, int& from, int& to) {
        EXPECT_EQ(count, all);
        from = 2;
        to = 3;
    };
    const std::string range = PrintToPdf("pages-2-3");
    EXPECT_EQ(PdfTools::PageCount(range), 2);
    EXPECT_EQ(Grid->PrintNrOfPages(), 3);
    EXPECT_NE(PdfTools::PageText(range, 1).find("2/" + std::to_string(all)), std::string::npos);
    Grid->OnPrintStart = [](TObject*, int, int& from, int& to) { from = to = 0; };
    const std::string none = PrintToPdf("vetoed");
    EXPECT_FALSE(std::filesystem::exists(none)) << "a veto prints nothing";
    Grid->OnPrintStart = nullptr;

    Grid->MouseActions()->SetDisjunctRowSelect(true);
    Grid->SetRowSelect(5, true);
    Grid->SetRowSelect(7, true);
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid-print/";
    Printer()->SetOutputFileName(folder + "selected-rows.pdf");
    Grid->PrintSelectedRows();
    const std::string text = PdfTools::PageText(folder + "selected-rows.pdf", 1);
    EXPECT_NE(text.find("R5C1"), std::string::npos);
    EXPECT_NE(text.find("R7C1"), std::string::npos);
    EXPECT_EQ(text.find("R6C1"), std::string::npos) << "a row not selected is left out";
    EXPECT_EQ(PdfTools::PageCount(folder + "selected-rows.pdf"), Grid->PrintNrOfPages());
}

TEST_F(GridPrintTest, ARowTallerThanThePagePrintsAloneAndSixHundredColumnsPrint)
{
    Fill(2, 6);
    Grid->SetMultilinecells(true);
    std::string tall;
    for (int i = 0; i < 150; ++i) tall += "line " + std::to_string(i) + "\r\n";
    Grid->SetCells(1, 3, tall);
    const std::string file = PrintToPdf("tall-row");
    const int pages = PdfTools::PageCount(file);
    EXPECT_EQ(Grid->PrintNrOfPages(), pages);
    EXPECT_EQ(pages, 3) << "rows before it, the row alone (cut at the page end), rows after it";
    EXPECT_NE(PdfTools::PageText(file, 2).find("line 0"), std::string::npos);
    EXPECT_NE(PdfTools::PageText(file, 3).find("R4C1"), std::string::npos);
    EXPECT_TRUE(PdfTools::PageToPng(file, 2, Png("tall-row-page-2")));

    Grid = std::make_unique<TZozIvorovOdor>(nullptr);
    Fill(600, 3);
    EXPECT_NO_THROW(PrintToPdf("600-columns"));
    const std::string many = std::string(CORVANE_TEST_OUTPUT) + "/grid-print/600-columns.pdf";
    EXPECT_EQ(PdfTools::PageCount(many), Grid->PrintNrOfPages());
    EXPECT_GT(Grid->PrintNrOfPages(), 20);
    EXPECT_GT(Grid->PrintColWidth(599), 0) << "tables hold every column";
    EXPECT_THROW(Grid->PrintColWidth(600), EVexGridError);
}

TEST_F(GridPrintTest, APreviewOfPageTwoLooksLikePageTwoOfThePrint)
{
    Fill(4, 200);
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Grid->PrintSettings()->SetPageNr(ppBottomCenter);
    const std::string file = PrintToPdf("for-preview");
    ASSERT_GE(PdfTools::PageCount(file), 2);
    EXPECT_TRUE(PdfTools::PageToPng(file, 2, Png("print-page-2"), 96));

    // A4 at 96 DPI: the preview page is as large as the printed one.
    TBitmap preview(794, 1123);
    preview.Canvas()->Brush()->SetColor(clWhite);
    preview.Canvas()->FillRect(TRect(0, 0, 794, 1123));
    Grid->SetPreviewPage(2);
    bool previewing = false;
    Grid->OnPrintPage = [&](TObject*, TCanvas*, int page, int, int) {
        previewing = Grid->IsPrintPreview();
        EXPECT_EQ(page, 2) << "only the page asked for is drawn";
    };
    Grid->PrintPreview(preview.Canvas(), TRect(0, 0, 794, 1123));
    EXPECT_TRUE(previewing);
    EXPECT_FALSE(Grid->IsPrintPreview());
    EXPECT_GE(Grid->PrintNrOfPages(), 2) << "counted on the preview's own canvas";
    EXPECT_EQ(GetMapMode(preview.Canvas()), MM_TEXT) << "the canvas comes back as it was";
    TPngImage png;
    png.Assign(&preview);
    png.SaveToFile(Png("preview-page-2.png"));
    int ink = 0;
    for (int y = 0; y < 1123; y += 3)
        for (int x = 0; x < 794; x += 3) ink += preview.Canvas()->Pixels(x, y) != clWhite;
    EXPECT_GT(ink, 500) << "the page is drawn";
}
