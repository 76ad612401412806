// What the readers of workbooks, documents and databases are given to read: only regular files of a bounded size,
// refused by name without waiting on a FIFO or opening a device.
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"

#include "Deadline.h"
#include "WatchedDevice.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <exception>

#include <chrono>
#include <functional>
#include <fstream>
#include <set>
#include <fcntl.h>

using namespace office;
using namespace office_test;
namespace fs = std::filesystem;

namespace {

struct TReader {
    const char* name;
    std::function<void(const std::string&)> read;
};

const TReader kReaders[] = {
    {"sheet names", [](const std::string& f) { ListSheets(f); }},
    {"sheet", [](const std::string& f) { ReadSheet(f, ""); }},
    {"database", [](const std::string& f) { QueryDatabase(f, "SELECT * FROM T"); }},
    // The document is read before it is written; the writer's target rules refuse the other kinds first.
    {"append to a document", [](const std::string& f) {
         DocTable t;
         t.rows = {{"x"}};
         AppendToDocument(f, "", "text", t);
     }},
};

bool IsDocumentWriter(const TReader& r) { return std::string(r.name) == "append to a document"; }

}  // namespace

TEST(ReaderTargets, NoRegularFileOrOneTooLargeIsRefusedByNameWithoutWaiting)
{
    auto dir = FreshDir("reader_targets");
    ASSERT_EQ(::mkfifo((dir / "fifo.xlsx").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.xlsx").c_str()), 0);
    fs::create_directory(dir / "folder.xlsx");
    // Sparse: one byte past the limit costs no disk. Zeros, so no reader takes it for its own kind.
    { std::ofstream(dir / "huge.xlsx"); }
    fs::resize_file(dir / "huge.xlsx", static_cast<uintmax_t>(MaxReadFile) + 1);
    const struct {
        const char* name;
        const char* reason;
        bool writerRefuses;  // the document writer refuses it as a target first
    } cases[] = {
        {"fifo.xlsx", "It is not a regular file.", true},
        {"zero.xlsx", "It is not a regular file.", true},
        {"folder.xlsx", "It is a folder, not a file.", true},
        {"huge.xlsx", "It is larger than the limit of 2147483648 bytes.", false},
    };
    for (const TReader& r : kReaders) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.name) + " of " + c.name);
            const std::string file = (dir / c.name).string();
            TDeadline deadline(std::string(r.name) + " of " + c.name, std::chrono::seconds(20));
            try {
                r.read(file);
                ADD_FAILURE() << "read";
            } catch (const CannotReplace& e) {
                EXPECT_TRUE(c.writerRefuses && IsDocumentWriter(r)) << e.what();
            } catch (const NotReadable& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file + "\". " + c.reason);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not refused as a file to read: " << e.what();
            }
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.xlsx"));
}

// A missing file is still the system's reason, not a refusal.
TEST(ReaderTargets, AMissingFileGivesTheSystemsReason)
{
    auto dir = FreshDir("reader_missing");
    const std::string file = (dir / "missing.xlsx").string();
    for (const TReader& r : kReaders) {
        SCOPED_TRACE(r.name);
        try {
            r.read(file);
            ADD_FAILURE() << "read";
        } catch (const NotReadable& e) {
            ADD_FAILURE() << "refused as no regular file: " << e.what();
        } catch (const OpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file + "\". No such file or directory");
        }
    }
}

// A device named as the file, directly or through a link, is refused by its name: no reader (nor the legacy
// reader program or the database library behind them) ever opens it.
TEST(ReaderTargets, ADeviceIsNeverOpened)
{
    auto dir = FreshDir("reader_device");
    WATCHED_DEVICE_OR_SKIP(device, (dir / "device.xlsx").string());
    fs::create_symlink("device.xlsx", dir / "link.xlsx");
    for (const TReader& r : kReaders) {
        for (const char* name : {"device.xlsx", "link.xlsx"}) {
            SCOPED_TRACE(std::string(r.name) + " of " + name);
            const std::string file = (dir / name).string();
            try {
                r.read(file);
                ADD_FAILURE() << "read";
            } catch (const CannotReplace& e) {
                EXPECT_TRUE(IsDocumentWriter(r)) << e.what();
            } catch (const NotReadable& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + file + "\". It is not a regular file.");
            }
            EXPECT_EQ(device.Opens(), 0);
        }
    }
}

// The legacy reader program reads the workbook that was opened and checked, not whatever has its name by the time
// the program runs: a stand-in puts a link to a device in the workbook's place before it starts the real reader.
TEST(ReaderTargets, TheLegacyReaderReadsTheCheckedWorkbookNotWhatTookItsName)
{
    auto dir = FreshDir("legacy_swap");
    WATCHED_DEVICE_OR_SKIP(device, (dir / "device").string());
    const fs::path book = dir / "book.xls";
    fs::copy_file(Fixture("values_xlwt.xls"), book);
    const fs::path standIn = dir / "swapping-reader";
    std::ofstream(standIn) << "#!/bin/sh\nmv " << Quote(book) << " " << Quote(dir / "moved.xls") << " && ln -s device "
                           << Quote(book) << " && exec '" << CORVANE_XLS_READER << "' \"$@\"\n";
    fs::permissions(standIn, fs::perms::owner_all);
    const std::vector<std::string> expected = ListSheets(Fixture("values_xlwt.xls"));
    SetLegacyReaderPath(standIn.string());
    std::vector<std::string> names;
    try {
        names = ListSheets(book.string());
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    SetLegacyReaderPath(CORVANE_XLS_READER);
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(fs::is_symlink(book)) << "the stand-in ran";
    EXPECT_EQ(device.Opens(), 0);
}

// The legacy reader program gets the workbook (3) and its standard descriptors, nothing else: not one we hold
// without close-on-exec, as inherited from whoever started us. A stand-in lists what it holds (ls adds its own
// listing's descriptor, the lowest free number).
TEST(ReaderTargets, TheLegacyReaderGetsOnlyTheWorkbookAndItsStandardDescriptors)
{
    auto dir = FreshDir("legacy_descriptors");
    const fs::path listed = dir / "listed", standIn = dir / "listing-reader";
    std::ofstream(standIn) << "#!/bin/sh\nexec ls /proc/self/fd > " << Quote(listed) << "\n";
    fs::permissions(standIn, fs::perms::owner_all);
    const int leaked = ::fcntl(0, F_DUPFD, 200);
    ASSERT_EQ(leaked, 200);
    SetLegacyReaderPath(standIn.string());
    EXPECT_THROW(ListSheets(Fixture("values_xlwt.xls")), FormatError);  // it answers nothing
    SetLegacyReaderPath(CORVANE_XLS_READER);
    ::close(leaked);
    std::ifstream in(listed);
    std::set<int> held;
    for (int fd; in >> fd;) held.insert(fd);
    EXPECT_EQ(held, (std::set<int>{0, 1, 2, 3, 4}));
}
