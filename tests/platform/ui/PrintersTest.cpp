/*
 * Tests the printer, which draws pages on a canvas between BeginDoc and EndDoc and writes them to
 * a PDF file. The output file appears only when EndDoc completes a job. Abort, a failed write or a
 * missing printer leave no output, or leave the previous file in place. Each test calls
 * EnsureApplication before it uses a printer. In a shared folder, a print must not write through a
 * link, or block on a FIFO, that another user has put at the name beside the file.
 */
#include "platform/ui/Printers.h"

#include "Deadline.h"
#include "FileSizeLimit.h"
#include "PdfTools.h"
#include "platform/rtl/SharedFolder.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>

namespace {

// Creates the output folder and deletes any file left by an earlier run, so the existence checks
// start from nothing.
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
        // Set again on each page, because NewPage may reset the canvas; MM_LOMETRIC counts tenths
        // of a millimetre with y growing upward, so the bottom of the page is negative.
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
    // 210 x 297 mm at 72 points per inch (25.4 mm) is about 595 x 842 points.
    EXPECT_NE(PdfTools::PageSize(file).find("595 x 842"), std::string::npos) << PdfTools::PageSize(file);
    EXPECT_NE(PdfTools::PageText(file, 2).find("Page 2 of the job"), std::string::npos);
    EXPECT_TRUE(PdfTools::PageToPng(file, 1, std::string(CORVANE_TEST_OUTPUT) + "/printer/two-pages-1"));

    // Set before the second BeginDoc, so it applies to that job; the page size in points is
    // swapped.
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
    // Neither the file nor its ".part" name is left behind.
    EXPECT_FALSE(std::filesystem::exists(file + ".part"));
    // An aborted job has no page to add.
    EXPECT_THROW(printer.NewPage(), EPrinter);

    printer.SetOutputFileName("");
    // Runs only on machines without a default printer, where BeginDoc must throw and leave no job
    // open.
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

// A PDF file the job cannot write whole (the file-size limit) is no print: EndDoc says so, naming the file, and the
// file that was there stays as it was.
TEST(Printer, APdfThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    TestHarness::EnsureApplication();
    const std::string file = OutputFile("cut-short.pdf");
    WriteFileAtomic(file, "the last print");
    TPrinter printer;
    printer.SetOutputFileName(file);
    // Stays "(printed)" if EndDoc does not throw, so the equality check below fails with a
    // readable value.
    std::string message = "(printed)";
    {
        // The limit is held only inside this block, so the checks that follow read the file
        // without it.
        const TFileSizeLimit limit(2000);
        printer.BeginDoc();
        for (int line = 0; line < 100; ++line)
            printer.Canvas()->TextOut(10, 40 * line, "A line of text that fills the page " + std::to_string(line));
        try {
            printer.EndDoc();
        } catch (const EPrinter& e) {
            message = e.what();
        }
    }
    EXPECT_EQ(message, "The PDF file " + file + " could not be written");
    // The earlier content must still be there byte for byte.
    EXPECT_TRUE(ReadFileBytes(file) == "the last print") << "the cut-short PDF took the file's place";
    EXPECT_FALSE(printer.Printing());
}

namespace {

class PrinterInSharedFolder : public SharedFolderTest {
protected:
    PrinterInSharedFolder() : SharedFolderTest("printer") {}
};

}  // namespace

// A job printed to a file in a folder shared with colleagues opens nothing at a name beside the file that a member
// could take first (as "NAME.part" once was): a link there to a file of root's is not written through, a FIFO there
// holds nothing up. An aborted job leaves the folder as it was.
TEST_F(PrinterInSharedFolder, APrintToAFileOpensNothingAColleaguePutBesideIt)
{
    TestHarness::EnsureApplication();
    // "roots" is made with mode 0700, and "kept" inside it is the file that a link at the part
    // name would point to.
    const std::string roots = Shared("roots", 0700), kept = roots + "/kept";
    WriteFileAtomic(kept, "root's");
    const std::string file = FDir + "/job.pdf", part = file + ".part";
    const struct {
        const char* name;
        std::function<bool()> plant;
        mode_t type;
    } cases[] = {
        {"a link to a file of root's", [&] { return ::symlink(kept.c_str(), part.c_str()) == 0; }, S_IFLNK},
        {"a FIFO", [&] { return ::mkfifo(part.c_str(), 0666) == 0; }, S_IFIFO},
    };
    TPrinter printer;
    printer.SetOutputFileName(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is planted by running as another member, so it belongs to someone other than
        // the printing user.
        ASSERT_EQ(As(Member, MemberGroup, InStaff, [&] { return std::string(c.plant() ? "planted" : "not planted"); }),
                  "planted");
        const std::vector<std::string> planted = Entries(FDir);
        // Held across both prints of this case, the prints a FIFO at the part name could hold up.
        const TDeadline deadline(std::string("a print beside ") + c.name, std::chrono::seconds(30));
        printer.BeginDoc();
        printer.Canvas()->TextOut(10, 10, "dropped");
        printer.Abort();
        // The aborted job must leave the folder listing exactly as it was after planting.
        EXPECT_EQ(Entries(FDir), planted);

        printer.BeginDoc();
        printer.Canvas()->TextOut(10, 10, "printed");
        printer.EndDoc();
        EXPECT_EQ(PdfTools::PageCount(file), 1);
        // The finished output is a regular file, not something reached through the planted entry.
        EXPECT_EQ(StatOf(file).st_mode & S_IFMT, static_cast<mode_t>(S_IFREG));
        EXPECT_EQ(StatOf(part).st_mode & S_IFMT, c.type) << "what the member put there stays";
        // Both names are removed, so the next case plants into a folder without the file or the
        // part.
        EXPECT_TRUE(ReadFileBytes(kept) == "root's") << "root's file was written through the link";
        ::unlink(file.c_str());
        ::unlink(part.c_str());
    }
}
