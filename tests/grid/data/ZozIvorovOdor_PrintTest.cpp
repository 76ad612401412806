// Printing the grid into PDF files (read back with poppler's tools) and the print preview into a bitmap.
#include "grid/data/ZozIvorovOdor.h"

#include "PdfTools.h"
#include "grid/base/ProgressShapes.h"
#include "grid/data/VexGridError.h"
#include "platform/graphics/ImgList.h"
#include "platform/ui/Printers.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <iterator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <cstring>

namespace {

// Each test gets a new unparented grid; Printer() is shared between tests, so SetUp resets it to
// portrait and TearDown clears its output file, keeping one test's settings out of the next.
class GridPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestHarness::EnsureApplication();
        Grid = std::make_unique<TZozIvorovOdor>(nullptr);
        Printer()->SetOrientation(poPortrait);
    }
    void TearDown() override { Printer()->SetOutputFileName(""); }

    // Row 0 gets headers "Col 0", "Col 1", ...; every other cell gets prefix, row, "C" and column,
    // so with the default prefix row 5, column 1 reads "R5C1", the text searched for in the PDF.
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
        // CORVANE_TEST_OUTPUT is the build's output folder; every print goes under its grid-print
        // folder.
        const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid-print/";
        std::filesystem::create_directories(folder);
        const std::string file = folder + name + ".pdf";
        // An older file of the same name is removed first, so a print that writes nothing leaves
        // no file, which the veto check relies on.
        std::filesystem::remove(file);
        Printer()->SetOutputFileName(file);
        Grid->Print();
        return file;
    }
    // The path comes back without an extension; PageToPng gets it as is, and the background test
    // later reads the same name with ".png" added.
    std::string Png(const std::string& name) { return std::string(CORVANE_TEST_OUTPUT) + "/grid-print/" + name; }

    std::unique_ptr<TZozIvorovOdor> Grid;
};

}  // namespace

TEST_F(GridPrintTest, ThreeHundredRowsRepeatTheFixedRowAndNumberEveryPage)
{
    // A header row plus 300 data rows, the last being "R300C3".
    Fill(4, 301);
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Grid->PrintSettings()->SetPageNr(ppBottomCenter);
    Grid->PrintSettings()->SetTitle(ppTopLeft);
    Grid->PrintSettings()->SetTitleText("Stock list");
    int pageEvents = 0;
    std::vector<int> pageNumbers;
    // Counts each call and keeps the page numbers in order, so the first and last can be checked
    // against 1 and the PDF's count.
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
        // A page number reads page over total, e.g. "2/7" on page 2 of seven.
        EXPECT_NE(text.find(std::to_string(p) + "/" + std::to_string(pages)), std::string::npos);
    }
    EXPECT_NE(PdfTools::PageText(file, pages).find("R300C3"), std::string::npos) << "the last row is printed";
    // Images of the first two pages are kept for inspection; only that they were written is
    // checked.
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("300-rows-page-1")));
    EXPECT_TRUE(PdfTools::PageToPng(file, 2, Png("300-rows-page-2")));
}

TEST_F(GridPrintTest, AWideGridPrintsInColumnBandsUnlessFittedToThePage)
{
    // Fourteen columns of long texts are wider than a portrait page.
    Fill(14, 30, "A fairly long cell text in row ");
    Grid->PrintSettings()->SetPageNr(ppTopRight);
    const std::string banded = PrintToPdf("wide-banded");
    const int bandedPages = PdfTools::PageCount(banded);
    EXPECT_EQ(Grid->PrintNrOfPages(), bandedPages);
    ASSERT_GT(bandedPages, 1);
    // Thirty rows fit on one page per band, so PDF page 1 is page 1 of band 1 and PDF page 2 is
    // page 1 of band 2.
    EXPECT_NE(PdfTools::PageText(banded, 1).find("1-1"), std::string::npos) << "page in band - band";
    EXPECT_NE(PdfTools::PageText(banded, 2).find("1-2"), std::string::npos);
    EXPECT_EQ(PdfTools::PageText(banded, 1).find("Col 13"), std::string::npos) << "later columns on later bands";
    EXPECT_TRUE(PdfTools::PageToPng(banded, 1, Png("wide-banded-page-1")));

    // Shrinking to the page puts all fourteen columns on one page, which the counting pass also
    // reports.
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
    // The orientation is set on the print settings, not on the printer; the page comes back as 842
    // x 595 points, an A4 page on its side.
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
    // After a range print PrintNrOfPages reads 3, the last page printed, while the printed number
    // still reads "2/" and the full count.
    EXPECT_EQ(Grid->PrintNrOfPages(), 3);
    EXPECT_NE(PdfTools::PageText(range, 1).find("2/" + std::to_string(all)), std::string::npos);
    // Setting both to 0 prints nothing; PrintToPdf removed the old file first, so its absence
    // shows that.
    Grid->OnPrintStart = [](TObject*, int, int& from, int& to) { from = to = 0; };
    const std::string none = PrintToPdf("vetoed");
    EXPECT_FALSE(std::filesystem::exists(none)) << "a veto prints nothing";
    // Cleared so the following prints are neither narrowed nor vetoed.
    Grid->OnPrintStart = nullptr;

    // Disjunct selection lets rows 5 and 7 be selected without row 6.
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
    // With multi-line cells each "\r\n" starts a new line, so 150 lines make row 3 taller than a
    // page.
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

    // A new grid drops the multi-line setting and the tall text before 600 columns are filled.
    Grid = std::make_unique<TZozIvorovOdor>(nullptr);
    Fill(600, 3);
    EXPECT_NO_THROW(PrintToPdf("600-columns"));
    const std::string many = std::string(CORVANE_TEST_OUTPUT) + "/grid-print/600-columns.pdf";
    EXPECT_EQ(PdfTools::PageCount(many), Grid->PrintNrOfPages());
    EXPECT_GT(Grid->PrintNrOfPages(), 20);
    // Widths are kept for every column, so 599, the last index, has one and 600, past the end,
    // throws.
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
    // The printed page 2 is rendered at 96 DPI, the preview bitmap's scale, and kept beside the
    // preview image.
    EXPECT_TRUE(PdfTools::PageToPng(file, 2, Png("print-page-2"), 96));

    // A4 at 96 DPI: the preview page is as large as the printed one.
    TBitmap preview(794, 1123);
    preview.Canvas()->Brush()->SetColor(clWhite);
    preview.Canvas()->FillRect(TRect(0, 0, 794, 1123));
    // Only page 2 is drawn by the preview that follows.
    Grid->SetPreviewPage(2);
    bool previewing = false;
    Grid->OnPrintPage = [&](TObject*, TCanvas*, int page, int, int) {
        // IsPrintPreview is read inside the page event because it is true only while the preview
        // draws; it reads false once PrintPreview returns.
        previewing = Grid->IsPrintPreview();
        EXPECT_EQ(page, 2) << "only the page asked for is drawn";
    };
    Grid->PrintPreview(preview.Canvas(), TRect(0, 0, 794, 1123));
    EXPECT_TRUE(previewing);
    EXPECT_FALSE(Grid->IsPrintPreview());
    EXPECT_GE(Grid->PrintNrOfPages(), 2) << "counted on the preview's own canvas";
    // The grid leaves the canvas in its MM_TEXT map mode after drawing.
    EXPECT_EQ(GetMapMode(preview.Canvas()), MM_TEXT) << "the canvas comes back as it was";
    TPngImage png;
    png.Assign(&preview);
    png.SaveToFile(Png("preview-page-2.png"));
    // Samples every third pixel each way, 265 x 375 points, and counts those not white; more than
    // 500 means text and lines were drawn.
    int ink = 0;
    for (int y = 0; y < 1123; y += 3)
        for (int x = 0; x < 794; x += 3) ink += preview.Canvas()->Pixels(x, y) != clWhite;
    EXPECT_GT(ink, 500) << "the page is drawn";
}

namespace {

// The rows each page of a print ends before, as OnPrintPageDone reports them.
void RecordPageEnds(TZozIvorovOdor& grid, std::vector<int>& ends)
{
    // The lambda holds ends by reference, so the vector must outlive each print that follows;
    // calling again replaces the handler, which keeps the paper and preview ends apart.
    grid.OnPrintPageDone = [&ends](TObject*, TCanvas*, int lastRow, int, int, int, int) { ends.push_back(lastRow); };
}

// A4 at 96 DPI: a preview page as large as the printed one.
constexpr int PreviewWidth = 794, PreviewHeight = 1123;

std::unique_ptr<TBitmap> WhitePage()
{
    // White to start with, so colour counts find only what the grid draws.
    auto page = std::make_unique<TBitmap>(PreviewWidth, PreviewHeight);
    page->Canvas()->Brush()->SetColor(clWhite);
    page->Canvas()->FillRect(TRect(0, 0, PreviewWidth, PreviewHeight));
    return page;
}

// Scans every pixel for an exact colour, so blended edge pixels are not counted, which is why
// callers allow a tolerance.
int CountPixels(TBitmap& page, TColor color)
{
    int n = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) n += page.Canvas()->Pixels(x, y) == color;
    return n;
}

// Records what the grid reports while it prints, and gives a formula cell its result.
class TNotifiedGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::TZozIvorovOdor;
    // Each export notification with its row, in the order the grid sends them.
    std::vector<std::pair<TGridExportState, int>> Notes;
    void ExportNotification(TGridExportState AState, int ARow) override { Notes.emplace_back(AState, ARow); }
    void GetCalculatedCell(int ACol, int ARow, std::string& Value) override
    {
        // The formula "=6*7" gets "Result 42"; any other cell keeps its own text.
        Value = GetCellEx(ACol, ARow) == "=6*7" ? "Result 42" : GetCellEx(ACol, ARow);
    }
};

}  // namespace

TEST_F(GridPrintTest, ThePreviewBreaksPagesAtTheRowsThePaperDoes)
{
    // 400 rows give at least four pages.
    Fill(4, 400);
    Grid->PrintSettings()->SetRepeatFixedRows(true);
    Grid->PrintSettings()->SetPageNr(ppBottomCenter);
    Grid->PrintSettings()->SetTitle(ppTopLeft);
    Grid->PrintSettings()->SetTitleText("Breaks");
    std::vector<int> paper;
    RecordPageEnds(*Grid, paper);
    const std::string file = PrintToPdf("breaks");
    const int pages = PdfTools::PageCount(file);
    ASSERT_GE(pages, 4);
    ASSERT_EQ(static_cast<int>(paper.size()), pages);

    std::vector<int> preview;
    RecordPageEnds(*Grid, preview);
    // Each page is previewed on its own white bitmap, adding one end per page to preview.
    for (int p = 1; p <= pages; ++p) {
        auto page = WhitePage();
        Grid->SetPreviewPage(p);
        Grid->PrintPreview(page->Canvas(), TRect(0, 0, PreviewWidth, PreviewHeight));
        EXPECT_EQ(Grid->PrintNrOfPages(), pages) << "the preview counts the pages the paper has";
        if (p == 3) {
            TPngImage png;
            png.Assign(page.get());
            png.SaveToFile(Png("breaks-preview-page-3.png"));
        }
    }
    EXPECT_EQ(preview, paper) << "each page ends at the same row";
    // The first row of page 3 on paper is the one the preview starts page 3 with.
    const std::string first = "R" + std::to_string(paper[1]) + "C1";
    EXPECT_NE(PdfTools::PageText(file, 3).find(first), std::string::npos) << first;
    EXPECT_EQ(PdfTools::PageText(file, 2).find(first + " "), std::string::npos);
    EXPECT_TRUE(PdfTools::PageToPng(file, 3, Png("breaks-paper-page-3"), 96));
}

TEST_F(GridPrintTest, CellGraphicsPrintAndTakeRoomOnlyWithPrintGraphics)
{
    Fill(4, 8);
    Grid->SetColWidths(1, 120);
    Grid->AddCheckBox(1, 1, true, false);
    Grid->AddCheckBox(2, 1, false, true);
    // A red bar in row 2; red pixels later count its done part.
    Grid->AddProgress(1, 2, clRed, clWhite);
    Grid->SetCells(1, 2, "60");
    Grid->AddProgressPie(2, 2, clBlue, 75);
    TStringList* items = Grid->CreateRadio(1, 3, 0, 1);
    items->Add("One");
    items->Add("Two");
    Grid->AddShape(2, 3, csCircle, clYellow, clBlack, haLeft, vaTop);
    TBitmap tall(40, 90);
    tall.Canvas()->Brush()->SetColor(clLime);
    tall.Canvas()->FillRect(TRect(0, 0, 40, 90));
    // A 40 x 90 lime bitmap in row 4 with no text, so the bitmap alone sets that row's height when
    // graphics print.
    Grid->AddBitmap(3, 4, &tall, false, haLeft, vaTop);
    Grid->SetCells(3, 4, "");
    std::map<int, int> heights;
    // Records each row's printed height in tenths of a millimetre, keeping the last value given
    // for each row.
    Grid->OnPrintSetRowHeight = [&](TObject*, int row, int& h) { heights[row] = h; };

    // Previews page 1 on a fresh white page, saves it as a PNG and hands the bitmap back for
    // counting.
    const auto preview = [&](const std::string& name) {
        auto page = WhitePage();
        Grid->SetPreviewPage(1);
        Grid->PrintPreview(page->Canvas(), TRect(0, 0, PreviewWidth, PreviewHeight));
        TPngImage png;
        png.Assign(page.get());
        png.SaveToFile(Png(name));
        return page;
    };
    auto without = preview("graphics-off.png");
    // Row 4's height without graphics, the baseline for the bitmap's row.
    const int plainHeight = heights[4];
    EXPECT_EQ(CountPixels(*without, clLime), 0) << "no graphics without PrintGraphics";
    EXPECT_EQ(CountPixels(*without, clRed), 0);

    // With PrintGraphics on, the same preview draws the cell graphics and sizes rows for them.
    Grid->PrintSettings()->SetPrintGraphics(true);
    auto with = preview("graphics-on.png");
    // 90 screen pixels are 238 tenths of a millimetre.
    EXPECT_GE(heights[4], 238) << "the bitmap's row is as tall as the bitmap";
    EXPECT_GT(heights[4], plainHeight);
    // The bitmap keeps its size: 40 x 90 screen pixels on a 96 DPI preview, give or take the rounding.
    EXPECT_NEAR(CountPixels(*with, clLime), 40 * 90, 40 * 90 / 10);
    EXPECT_GT(CountPixels(*with, clRed), 50) << "the done part of the progress bar";
    EXPECT_GT(CountPixels(*with, clBlue), 20) << "the pie";
    EXPECT_GT(CountPixels(*with, clYellow), 20) << "the shape";

    const std::string file = PrintToPdf("graphics");
    EXPECT_EQ(PdfTools::PageCount(file), Grid->PrintNrOfPages());
    const std::string text = PdfTools::PageText(file, 1);
    EXPECT_EQ(text.find("Two"), std::string::npos) << "a radio group prints its buttons, not the cell text";
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("graphics-page-1"), 150));
}

TEST_F(GridPrintTest, MarkupFormulaRichTextAndRotatedCellsPrintWhatTheyShow)
{
    // The grid is moved into Grid so Fill and PrintToPdf act on it; g still names the same object,
    // since moving a unique_ptr leaves what it points to in place.
    auto grid = std::make_unique<TNotifiedGrid>(nullptr);
    TNotifiedGrid& g = *grid;
    Grid = std::move(grid);
    Fill(3, 6);
    // With HTML on, mark-up is rendered: "<b>Bold</b> and <i>plain</i>" prints as "Bold and
    // plain".
    g.SetEnableHTML(true);
    g.SetCells(1, 1, "<b>Bold</b> and <i>plain</i>");
    // GetCalculatedCell turns this text into "Result 42" when printed.
    g.SetCells(1, 2, "=6*7");
    g.SetCells(2, 3, "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Rich words}");
    g.AddRotated(2, 4, 90, "Upwards");
    std::map<int, int> heights;
    g.OnPrintSetRowHeight = [&](TObject*, int row, int& h) { heights[row] = h; };
    const std::string file = PrintToPdf("cell-kinds");
    const std::string text = PdfTools::PageText(file, 1);
    EXPECT_NE(text.find("Bold and plain"), std::string::npos) << text;
    EXPECT_EQ(text.find("<b>"), std::string::npos) << "mark-up is rendered, not printed";
    EXPECT_NE(text.find("Result 42"), std::string::npos) << "a formula prints its result";
    EXPECT_NE(text.find("Rich words"), std::string::npos);
    EXPECT_EQ(text.find("rtf1"), std::string::npos);
    // Column 2 holds the rich text, measured by its words, so it comes out narrower than column 1.
    EXPECT_LT(g.PrintColWidth(2), g.PrintColWidth(1)) << "rich text is as wide as its plain text";
    // Rotated 90 degrees, "Upwards" lies along row 4, making it more than twice as tall as plain
    // row 5.
    EXPECT_GT(heights[4], 2 * heights[5]) << "rotated upwards, the text's length is the row's height";
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("cell-kinds-page-1"), 150));

    // Title lines in mark-up print as one block under the header line, in every pass the same height.
    Fill(3, 300);
    g.PrintSettings()->SetTitle(ppTopLeft);
    g.PrintSettings()->SetPageNr(ppTopRight);
    g.PrintSettings()->SetRepeatFixedRows(true);
    g.PrintSettings()->TitleLines()->Add("<b>Quarterly</b> report");
    // "<br>" starts the second title line.
    g.PrintSettings()->TitleLines()->Add("<br><i>second line</i>");
    const std::string titled = PrintToPdf("markup-title");
    EXPECT_EQ(PdfTools::PageCount(titled), g.PrintNrOfPages());
    const std::string page2 = PdfTools::PageText(titled, 2);
    EXPECT_NE(page2.find("Quarterly report"), std::string::npos) << page2;
    EXPECT_NE(page2.find("second line"), std::string::npos);
    EXPECT_EQ(page2.find("<b>"), std::string::npos);
    ASSERT_NE(page2.find("Col 1"), std::string::npos);
    // pdftotext reads the page top down, so the title's text coming first means it sits above the
    // header row.
    EXPECT_LT(page2.find("second line"), page2.find("Col 1")) << "the title comes before the rows";
    EXPECT_TRUE(PdfTools::PageToPng(titled, 2, Png("markup-title-page-2"), 100));
}

TEST_F(GridPrintTest, WordWrapFillsTheScreenWidthOfItsColumnWithNoAutoSize)
{
    Fill(3, 4);
    // 90 screen pixels wide; NoAutoSize keeps the column at its screen width on paper.
    Grid->SetColWidths(1, 90);
    const std::string words = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
    Grid->SetCells(1, 2, words);
    Grid->SetWordWrap(true);
    Grid->PrintSettings()->SetNoAutoSize(true);
    std::map<int, int> heights;
    Grid->OnPrintSetRowHeight = [&](TObject*, int row, int& h) { heights[row] = h; };
    const std::string file = PrintToPdf("word-wrap");
    // At 90 pixels the ten words wrap, making row 2 more than three one-line rows tall.
    EXPECT_GT(heights[2], 3 * heights[1]) << "the long text wraps onto several lines";
    const std::string text = PdfTools::PageText(file, 1);
    for (const char* word : {"alpha", "epsilon", "kappa"}) EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_GT(Grid->PrintColWidth(1), 0);
    // 90 pixels at 96 DPI are 90 * 254 / 96 = 238.125 tenths of a millimetre, rounded to 238.
    EXPECT_EQ(Grid->PrintColWidth(1), static_cast<int>(std::lround(90 * 254.0 / 96)));
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("word-wrap-page-1"), 150));
}

TEST_F(GridPrintTest, GradientsAndTheCustomEventsSeeThePrint)
{
    Fill(3, 5);
    // Row 2 is shaded from red to blue.
    Grid->SetRowColor(2, clRed);
    Grid->SetRowColorTo(2, clBlue);
    std::vector<bool> sizing, drawing;
    // Each call records its printing flag; only row 3, column 1 asks for a height.
    Grid->OnCustomCellSize = [&](TObject*, TCanvas*, int col, int row, TPoint& size, bool printing) {
        sizing.push_back(printing);
        if (col == 1 && row == 3) size.Y = 400;  // 4 cm
    };
    Grid->OnCustomCellDraw = [&](TObject*, TCanvas* canvas, int col, int row, TGridDrawState, TRect r, bool printing) {
        drawing.push_back(printing);
        // Only column 2, row 1 is painted lime, over the rectangle the event is given.
        if (col != 2 || row != 1) return;
        EXPECT_EQ(GetMapMode(canvas), MM_TEXT) << "custom drawing is in device pixels";
        canvas->Brush()->SetColor(clLime);
        canvas->FillRect(r);
    };
    std::map<int, int> heights;
    Grid->OnPrintSetRowHeight = [&](TObject*, int row, int& h) { heights[row] = h; };
    auto page = WhitePage();
    Grid->SetPreviewPage(1);
    Grid->PrintPreview(page->Canvas(), TRect(0, 0, PreviewWidth, PreviewHeight));
    TPngImage png;
    png.Assign(page.get());
    png.SaveToFile(Png("gradient-custom.png"));
    ASSERT_FALSE(sizing.empty());
    ASSERT_FALSE(drawing.empty());
    EXPECT_TRUE(std::all_of(sizing.begin(), sizing.end(), [](bool p) { return p; })) << "Printing is set";
    EXPECT_TRUE(std::all_of(drawing.begin(), drawing.end(), [](bool p) { return p; }));
    // The row gets the asked height plus an eighth of it: 400 + 50 = 450.
    EXPECT_EQ(heights[3], 400 + 400 / 8) << "the size the event gives is the row's height";
    EXPECT_GT(CountPixels(*page, clLime), 100) << "what the event draws is on the page";

    // Row 2 runs from red at its top to blue at its bottom: find its column-1 cell by its colours.
    int redTop = -1, blueBottom = -1;
    // Turns the column's left edge from tenths of a millimetre into preview pixels and steps 20
    // pixels in; the product comes before the division, so an offset of 254 gives 96 + 20 = 116.
    const int x = Grid->PrintColOffset(1) * 96 / 254 + 20;
    // Down that pixel column the first strongly red pixel marks the gradient's top and the last
    // strongly blue one its bottom.
    for (int y = 0; y < PreviewHeight; ++y) {
        const TColor c = page->Canvas()->Pixels(x, y);
        if (GetRValue(c) > 200 && GetBValue(c) < 60 && redTop < 0) redTop = y;
        if (GetBValue(c) > 200 && GetRValue(c) < 60) blueBottom = y;
    }
    ASSERT_GE(redTop, 0) << "the top of the gradient is the row colour";
    EXPECT_GT(blueBottom, redTop) << "and it ends in ColorTo below";
}

TEST_F(GridPrintTest, PrintingNotifiesEveryRowAndHonoursDisjunctColumns)
{
    auto grid = std::make_unique<TNotifiedGrid>(nullptr);
    TNotifiedGrid& g = *grid;
    Grid = std::move(grid);
    Fill(5, 6);
    PrintToPdf("notified-all");
    ASSERT_FALSE(g.Notes.empty());
    EXPECT_EQ(g.Notes.front(), std::make_pair(esExportStart, -1));
    EXPECT_EQ(g.Notes.back(), std::make_pair(esExportDone, -1));
    std::vector<int> rows;
    for (const auto& [state, row] : g.Notes)
        if (state == esExportNewRow) rows.push_back(row);
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}))
        << "every row of the whole grid, in the counting and in the printing pass";

    g.Notes.clear();
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/grid-print/";
    Printer()->SetOutputFileName(folder + "notified-part.pdf");
    // Columns 0 to 4 of rows 2 and 3.
    g.PrintRect(TGridRect{0, 2, 4, 3});
    rows.clear();
    for (const auto& [state, row] : g.Notes) {
        EXPECT_NE(state, esExportNewRow) << "a part of the grid reports its rows as selected rows";
        if (state == esExportSelRow) rows.push_back(row);
    }
    // Rows 2 and 3, once in each pass.
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 2, 3}));

    // Columns 1 and 3 are selected without column 2.
    g.MouseActions()->SetDisjunctColSelect(true);
    g.SetColSelect(1, true);
    g.SetColSelect(3, true);
    Printer()->SetOutputFileName(folder + "disjunct-cols.pdf");
    g.PrintSelectedCols();
    // The rows are those of the selection: the current cell's row 1.
    const std::string text = PdfTools::PageText(folder + "disjunct-cols.pdf", 1);
    EXPECT_NE(text.find("R1C1"), std::string::npos) << text;
    EXPECT_NE(text.find("R1C3"), std::string::npos);
    EXPECT_EQ(text.find("R1C2"), std::string::npos) << "a column not selected is left out";
    EXPECT_EQ(text.find("R1C4"), std::string::npos);
}

namespace {

// A cell object that draws a filled circle over its whole rectangle.
class TDisc : public TPersistent, public IGridCellGraphic {
public:
    // Reports a 40 x 40 size; Draw ignores the rectangle's size and always paints a 40-pixel
    // circle from its top-left corner, pen and fill both purple so its pixels count as purple.
    int CellWidth() const override { return 40; }
    int CellHeight() const override { return 40; }
    void Draw(TCanvas* Canvas, const TRect& R, int, int, bool) override
    {
        Canvas->Brush()->SetColor(clPurple);
        Canvas->Pen()->SetColor(clPurple);
        Canvas->Ellipse(R.Left, R.Top, R.Left + 40, R.Top + 40);
    }
};

// The images of a PDF as pdfimages lists them: encoding and horizontal resolution.
std::vector<std::pair<std::string, int>> PdfImages(const std::string& file)
{
    std::vector<std::pair<std::string, int>> images;
    // Runs pdfimages and parses its table one line at a time.
    std::istringstream lines(PdfTools::Run("pdfimages -list " + PdfTools::Quoted(file)));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        std::vector<std::string> w;
        for (std::string s; f >> s;) w.push_back(s);
        // Header and rule lines, and rows whose type is not "image" such as masks, are skipped; in
        // a full row field 8 is the encoding and field 12 the horizontal ppi.
        if (w.size() < 14 || w[2] != "image") continue;
        images.emplace_back(w[8], std::stoi(w[12]));
    }
    return images;
}

}  // namespace

// Image-list, data-image and object cells print what the screen shows, through the grid's cell painter; a
// picture beside its text makes the printed row as tall as the picture.
TEST_F(GridPrintTest, ImageListAndObjectCellsPrintAndPicturesBesideTextTakeTheirHeight)
{
    Fill(4, 6);
    Grid->SetColWidths(1, 120);
    Grid->SetColWidths(2, 120);
    TImageList images(nullptr);
    // Image 0 is red and image 1 lime, each 16 x 16.
    for (TColor c : {clRed, clLime}) {
        TBitmap b(16, 16);
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->FillRect(TRect(0, 0, 16, 16));
        images.Add(&b, nullptr);
    }
    Grid->SetGridImages(&images);
    Grid->AddImageIdx(1, 1, 0, haBeforeText, vaTop);
    Grid->SetCells(1, 1, "red image");
    Grid->AddDataImage(2, 1, 0, haLeft, vaTop);
    Grid->SetCells(2, 1, "1");  // the data image's index: the green one
    TDisc disc;
    // The disc goes in column 1, row 2, with no text beside it.
    Grid->AddInterfacedCell(1, 2, &disc);
    Grid->SetCells(1, 2, "");
    TBitmap tall(20, 60);
    tall.Canvas()->Brush()->SetColor(clBlue);
    tall.Canvas()->FillRect(TRect(0, 0, 20, 60));
    // A 20 x 60 blue bitmap before the text of row 3, which must take the bitmap's height.
    Grid->AddBitmap(1, 3, &tall, false, haBeforeText, vaTop);
    Grid->SetCells(1, 3, "beside");
    Grid->PrintSettings()->SetPrintGraphics(true);
    std::map<int, int> heights;
    Grid->OnPrintSetRowHeight = [&](TObject*, int row, int& h) { heights[row] = h; };

    auto page = WhitePage();
    Grid->SetPreviewPage(1);
    Grid->PrintPreview(page->Canvas(), TRect(0, 0, PreviewWidth, PreviewHeight));
    TPngImage png;
    png.Assign(page.get());
    png.SaveToFile(Png("image-object-cells.png"));
    // The tolerances allow for pixels lost or blended at edges.
    EXPECT_NEAR(CountPixels(*page, clRed), 16 * 16, 40) << "image 0 of the list";
    EXPECT_NEAR(CountPixels(*page, clLime), 16 * 16, 40) << "the data image";
    EXPECT_GT(CountPixels(*page, clPurple), 1000) << "the object drew itself";
    EXPECT_NEAR(CountPixels(*page, clBlue), 20 * 60, 120) << "the whole picture beside the text";
    // 40 and 60 screen pixels are 106 and 159 tenths of a millimetre.
    EXPECT_GE(heights[2], 106) << "the object's row holds the object";
    EXPECT_GE(heights[3], 159) << "the picture beside the text makes its row as tall as itself";
    // Row 3, with its picture, is more than twice as tall as row 4 with plain text.
    EXPECT_GT(heights[3], heights[4] * 2);

    // On paper the graphics are painted at the printer's resolution and kept without lossy compression.
    const std::string file = PrintToPdf("image-object-cells");
    EXPECT_EQ(PdfTools::PageCount(file), Grid->PrintNrOfPages());
    const auto pictures = PdfImages(file);
    // Every picture the PDF holds is checked, and there must be at least four.
    ASSERT_GE(pictures.size(), 4u);
    for (const auto& [encoding, ppi] : pictures) {
        EXPECT_NE(encoding, "jpeg");
        EXPECT_GE(ppi, 300);
    }
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("image-object-cells-page-1"), 300));
}

namespace {

// The words of page 1 with their left and top edges in points, as pdftotext -bbox gives them.
std::map<std::string, std::pair<double, double>> WordBoxes(const std::string& file)
{
    // Each "<word" element gives its text, between its '>' and the next '<', and the numbers after
    // xMin=" and yMin="; a word met twice keeps its last box.
    std::map<std::string, std::pair<double, double>> words;
    const std::string html = PdfTools::Run("pdftotext -bbox -f 1 -l 1 " + PdfTools::Quoted(file) + " -");
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const auto number = [&](const char* name) {
            const size_t p = html.find(name, at);
            // stod reads the digits and stops at the closing quote.
            return std::stod(html.substr(p + std::strlen(name)));
        };
        const size_t from = html.find('>', at) + 1;
        words[html.substr(from, html.find('<', from) - from)] = {number("xMin=\""), number("yMin=\"")};
    }
    return words;
}

}  // namespace

// Without grid lines a cell's background keeps off its left and top side: coloured cells side by side print
// with a thin white gap between them, and with lines they meet at the line.
TEST_F(GridPrintTest, BackgroundsKeepOffTheSidesThatHaveNoLine)
{
    Fill(3, 4);
    Grid->SetRowColor(2, clRed);
    // Prints with the given borders, renders page 1 at 300 DPI and reads it into a bitmap for
    // pixel access, then counts the white pixels between the leftmost and rightmost red on one
    // line through the red row; -1 when no red is found.
    const auto whiteBetweenReds = [&](TPrintBorders borders, const std::string& name) {
        Grid->PrintSettings()->SetBorders(borders);
        const std::string file = PrintToPdf(name);
        EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png(name + "-page-1"), 300));
        TPicture shot;
        shot.LoadFromFile(Png(name + "-page-1.png"));
        TBitmap page(shot.Width(), shot.Height());
        page.Canvas()->Draw(0, 0, shot.Graphic());
        const auto red = [&](int x, int y) {
            const TColor c = page.Canvas()->Pixels(x, y);
            return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
        };
        // The middle of the red row: the first scan line with red, a few pixels lower.
        int y = -1;
        // Scans every second line and every fourth pixel; the first hit moves 6 pixels down, about
        // half a millimetre at 300 DPI, to be inside the row.
        for (int yy = 0; yy < page.Height() && y < 0; yy += 2)
            for (int x = 0; x < page.Width(); x += 4)
                if (red(x, yy)) {
                    y = yy + 6;
                    // break leaves only the inner loop; y no longer being negative stops the outer
                    // one.
                    break;
                }
        EXPECT_GE(y, 0) << "a red row on the page";
        // -1 fails either caller's check, the GT 2 and the EQ 0.
        if (y < 0) return -1;
        int first = -1, last = -1;
        for (int x = 0; x < page.Width(); ++x)
            if (red(x, y)) {
                if (first < 0) first = x;
                last = x;
            }
        int white = 0;
        // Only exact white counts, so the gap must be pure white between red cells.
        for (int x = first; x <= last; ++x) white += page.Canvas()->Pixels(x, y) == clWhite;
        return white;
    };
    EXPECT_GT(whiteBetweenReds(pbNoborder, "background-no-lines"), 2) << "a gap before each cell";
    EXPECT_EQ(whiteBetweenReds(pbSingle, "background-lines"), 0) << "the cells meet at their lines";
}

// With EnhTextSize and NoAutoSize a one-line text starts at the screen's text offset from the cell's left, not
// half a character in.
TEST_F(GridPrintTest, EnhancedTextSizePrintsFromTheTextOffset)
{
    Fill(3, 3);
    Grid->SetCells(1, 1, "Word");
    Grid->SetWordWrap(false);  // wrapped text takes its own way
    Grid->PrintSettings()->SetNoAutoSize(true);
    // Prints with or without EnhTextSize and returns the left edge of "Word" in points, or 0 when
    // pdftotext did not find it.
    const auto left = [&](bool enhanced) {
        Grid->SetEnhTextSize(enhanced);
        const auto words = WordBoxes(PrintToPdf(enhanced ? "enhanced-text" : "plain-text"));
        const auto at = words.find("Word");
        EXPECT_NE(at, words.end());
        return at == words.end() ? 0.0 : at->second.first;
    };
    const double plain = left(false), enhanced = left(true);
    // Tenths of a millimetre become points by * 72 / 254, since 254 tenths are an inch of 72
    // points: an offset of 254 is 72 points.
    const double column = Grid->PrintColOffset(1) * 72 / 254.0, offset = Grid->XYOffset().X * 72 / 254.0;
    EXPECT_NEAR(enhanced, column + offset, 1.0) << "at the offset";
    EXPECT_GT(plain, enhanced + 1.0) << "half a character in without EnhTextSize";
}

// Fit to page grows the fonts with the columns: every row is measured at the scale it is printed at, so an
// enlarged text keeps to its row.
TEST_F(GridPrintTest, FitToPageGrowingTheColumnsKeepsEachRowsTextInItsRow)
{
    // Two columns of six rows, each cell like "r2c1 text".
    Grid->SetColCount(2);
    Grid->SetRowCount(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 2; ++c) Grid->SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c) + " text");
    Grid->PrintSettings()->SetFitToPage(fpGrow);
    const std::string file = PrintToPdf("fit-grow");
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, Png("fit-grow-page-1")));
    // Each row's words: the highest top and the lowest bottom.
    std::map<int, std::pair<double, double>> rows;
    // The same word-box scan as WordBoxes, also reading each word's bottom.
    const std::string html = PdfTools::Run("pdftotext -bbox -f 1 -l 1 " + PdfTools::Quoted(file) + " -");
    double tallest = 0;
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const auto number = [&](const char* name) {
            const size_t p = html.find(name, at);
            return std::stod(html.substr(p + std::strlen(name)));
        };
        const size_t from = html.find('>', at) + 1;
        const std::string word = html.substr(from, html.find('<', from) - from);
        // Only words like "r2c1" count: at least four characters, 'r', then the row digit; "text"
        // is skipped.
        if (word.size() < 4 || word[0] != 'r' || !std::isdigit(static_cast<unsigned char>(word[1]))) continue;
        // One digit is enough for rows 0 to 5.
        const int row = word[1] - '0';
        const double top = number("yMin=\""), bottom = number("yMax=\"");
        tallest = std::max(tallest, bottom - top);
        // try_emplace inserts a row's first box only; the next line widens it, e.g. tops 100 and
        // 98 leave 98.
        auto [it, fresh] = rows.try_emplace(row, top, bottom);
        it->second = {std::min(it->second.first, top), std::max(it->second.second, bottom)};
    }
    ASSERT_GE(rows.size(), 4u) << html;
    EXPECT_GT(tallest, 30.0) << "the text grew several times (points)";
    // pdftotext's y grows downward, so each row's lowest bottom may reach at most half a point
    // past the next row's highest top.
    for (auto it = rows.begin(); std::next(it) != rows.end(); ++it)
        EXPECT_LE(it->second.second, std::next(it)->second.first + 0.5) << "row " << it->first << " runs into the next";
}
