#include "platform/ui/Printers.h"

#include "PdfTools.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string OutputFile(const std::string& name)
{
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/printer/";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder + name);
    return folder + name;
}

}  // namespace

TEST(Printer, PrintsPagesToAPdfFileInTenthsOfAMillimetre)
{
    TestHarness::EnsureApplication();
    TPrinter printer;
    const std::string file = OutputFile("two-pages.pdf");
    printer.SetOutputFileName(file);
    printer.SetTitle("Two pages");
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_FALSE(std::filesystem::exists(file)) << "the file appears when the job is complete";
    TCanvas* c = printer.Canvas();
    EXPECT_EQ(GetDeviceCaps(c, LOGPIXELSX), printer.Resolution());
    for (int page = 1; page <= 2; ++page) {
        if (page > 1) printer.NewPage();
        SetMapMode(c, MM_LOMETRIC);
        const TRect clip = c->GetClipBox();
        EXPECT_NEAR(clip.Right, 2100, 2) << "A4 is 210 mm wide";
        EXPECT_NEAR(clip.Bottom, -2970, 2) << "and 297 mm down, y growing upwards";
        c->Font()->SetName("DejaVu Sans");
        c->Font()->SetHeight(-50);
        c->TextOut(200, -200, "Page " + std::to_string(page) + " of the job");
        c->Pen()->SetWidth(10);
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(100, -100, 2000, -2870);
    }
    EXPECT_EQ(printer.PageNumber(), 2);
    printer.EndDoc();
    ASSERT_EQ(PdfTools::PageCount(file), 2);
    EXPECT_NE(PdfTools::PageSize(file).find("595 x 842"), std::string::npos) << PdfTools::PageSize(file);
    EXPECT_NE(PdfTools::PageText(file, 2).find("Page 2 of the job"), std::string::npos);
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, std::string(CORVANE_TEST_OUTPUT) + "/printer/two-pages-1"));

    printer.SetOrientation(poLandscape);
    const std::string wide = OutputFile("landscape.pdf");
    printer.SetOutputFileName(wide);
    printer.BeginDoc();
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
    printer.EndDoc();
    EXPECT_NE(PdfTools::PageSize(wide).find("842 x 595"), std::string::npos) << PdfTools::PageSize(wide);
}

TEST(Printer, AnAbortedJobWritesNothingAndNoPrinterIsAClearError)
{
    TestHarness::EnsureApplication();
    TPrinter printer;
    const std::string file = OutputFile("aborted.pdf");
    printer.SetOutputFileName(file);
    printer.BeginDoc();
    printer.Canvas()->TextOut(10, 10, "never");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    EXPECT_THROW(printer.NewPage(), EPrinter);

    printer.SetOutputFileName("");
    if (printer.PrinterName().empty()) {
        try {
            printer.BeginDoc();
            ADD_FAILURE() << "a job started without any printer";
        } catch (const EPrinter& e) {
            EXPECT_NE(std::string(e.what()).find("no default printer"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(printer.Printing());
    }
}
