#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/Streams.h"

#include "AsUser.h"
#include "FuseMount.h"
#include "PassableFolder.h"
#include "WatchedDevice.h"
#include "LinkRefusals.h"
#include "WithoutProc.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

TEST(StrToInt, AcceptsDecimalAndEveryHexadecimalPrefix)
{
    const struct { const char* text; int value; } cases[] = {
        {"0", 0}, {"8192", 8192}, {"-17", -17}, {"+5", 5}, {"  42", 42},
        {"$2000", 0x2000}, {"x1f", 0x1F}, {"X1F", 0x1F}, {"0x181", 0x181}, {"0XaB", 0xAB},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"0xFFFFFFFF", -1}, {"$80000000", INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectsMalformedTextWithTheRuntimeMessage)
{
    for (const char* bad : {"", " ", "12a", "0x", "$", "1 ", "2147483648", "0x100000000", "--1", "1.5"}) {
        SCOPED_TRACE(bad);
        try {
            StrToInt(bad);
            FAIL() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
        }
        EXPECT_EQ(StrToIntDef(bad, -9), -9);
    }
}

TEST(ParseIntegerText, HexadecimalBeyondTheSignedRangeWrapsOrIsRefusedAsAsked)
{
    const struct {
        const char* text;
        int bits;
        bool wrapOk;
        int64_t wrapped;
        bool refuseOk;
        int64_t refused;
    } cases[] = {
        {"$FFFFFFFF", 32, true, -1, false, 0},
        {"$7FFFFFFF", 32, true, INT32_MAX, true, INT32_MAX},
        {"-$80000000", 32, true, INT32_MIN, true, INT32_MIN},
        {"$80000000", 32, true, INT32_MIN, false, 0},
        {"$100000000", 32, false, 0, false, 0},
        {"-$8000000000000000", 64, true, INT64_MIN, true, INT64_MIN},
        {"$8000000000000000", 64, true, INT64_MIN, false, 0},
        {"-2147483648", 32, true, INT32_MIN, true, INT32_MIN},
        {"2147483648", 32, false, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t value = 0;
        EXPECT_EQ(ParseIntegerText(c.text, c.bits, THexBeyondSigned::Wrap, value), c.wrapOk);
        if (c.wrapOk) {
            EXPECT_EQ(value, c.wrapped);
        }
        EXPECT_EQ(ParseIntegerText(c.text, c.bits, THexBeyondSigned::Refuse, value), c.refuseOk);
        if (c.refuseOk) {
            EXPECT_EQ(value, c.refused);
        }
    }
}

TEST(LeadingInteger, ReadsTheNumberATextStartsWithByItsRules)
{
    const TLeadingIntegerRules plain{}, tabs{true, false}, wholeSign{false, true};
    struct Case { const char* text; TLeadingIntegerRules rules; int expected; };
    const Case cases[] = {
        {"42", plain, 42},
        {"  -17 apples", plain, -17},
        {"+8", plain, 8},
        {"$1F", plain, 31},
        {"0x1fz", plain, 31},
        {"0X", plain, 0},
        {"x10", plain, 0},
        {"", plain, 0},
        {"abc", plain, 0},
        {"-", plain, 0},
        {"12.9", plain, 12},
        {"2147483647", plain, INT_MAX},
        {"2147483648", plain, INT_MAX},
        {"99999999999999999999", plain, INT_MAX},
        {"-2147483648", plain, INT_MIN},
        {"-99999999999999999999", plain, INT_MIN},
        {"$FFFFFFFFFF", plain, INT_MAX},
        {"\t5", plain, 0},
        {" \t 5", tabs, 5},
        {"-5px", wholeSign, 5},
        {"-5", wholeSign, -5},
        {" -$10", wholeSign, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingInteger(c.text, c.rules), c.expected);
    }
}

TEST(IntToHex, PadsAndUsesUpperCase)
{
    EXPECT_EQ(IntToHex(0xEEF, 4), "0EEF");
    EXPECT_EQ(IntToHex(0x1A2B3C, 2), "1A2B3C");
    EXPECT_EQ(IntToHex(-1, 8), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(static_cast<uint32_t>(-1), 8), "FFFFFFFF");
}

TEST(TextHelpers, CountFromOneAndTrimControlCharacters)
{
    EXPECT_EQ(Pos("lo", "hello"), 4);
    EXPECT_EQ(Pos("x", "hello"), 0);
    EXPECT_EQ(Copy("hello", 2, 3), "ell");
    EXPECT_EQ(Copy("hello", 4, 99), "lo");
    EXPECT_EQ(Copy("hello", 9, 1), "");
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(UpperCase("ReadWrite"), "READWRITE");
    EXPECT_TRUE(SameText("Abc", "aBC"));
    EXPECT_EQ(StringReplaceAll("a&&b&", "&&", "&"), "a&b&");
}

TEST(AnsiToUtf8, KeepsUtf8AndReadsOtherBytesAsWindows1252)
{
    EXPECT_EQ(AnsiToUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(AnsiToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(AnsiToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // overlong
}

TEST(DateTime, RoundTripsTheDayNumbersOfTheOriginal)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    int y, m, d, h, n, s, ms;
    DecodeDate(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 59, 250), y, m, d);
    DecodeTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 59, 250), h, n, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2024, 2, 29, 13, 5, 59, 250}));
    EXPECT_EQ(FormatDateTime("yyyymmdd_hhnnsszzz", EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 6)), "20260102_030405006");
}

TEST(DateTime, EncodeDateRefusesDaysTheMonthLacks)
{
    const struct { int y, m, d; bool ok; } cases[] = {
        {2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {2024, 4, 31, false}, {2024, 12, 31, true}, {0, 1, 1, false}, {9999, 12, 31, true}, {10000, 1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        TDateTime date = -1;
        EXPECT_EQ(TryEncodeDate(c.y, c.m, c.d, date), c.ok);
        if (c.ok) EXPECT_NO_THROW(EncodeDate(c.y, c.m, c.d));
        else EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
    }
}

TEST(Paths, SplitLikeTheOriginal)
{
    EXPECT_EQ(ExtractFilePath("/a/b/c.xml"), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.xml"), "c.xml");
    EXPECT_EQ(ExtractFileExt("/a/b.d/c"), "");
    EXPECT_EQ(ChangeFileExt("/a/bank.bin", ".b79"), "/a/bank.b79");
    EXPECT_EQ(ChangeFileExt("/a.d/bank", ".b79"), "/a.d/bank.b79");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/rtl-test-XXXXXX";
        FDir = ::mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("chmod -R u+w " + FDir + " && rm -rf " + FDir).c_str()); }
    std::string FDir;
};

TEST_F(FilesTest, AtomicWriteReplacesOnlyOnSuccess)
{
    const std::string path = FDir + "/sub/deeper/file.bin";
    ASSERT_TRUE(ForceDirectories(ExtractFileDir(path)));
    WriteFileAtomic(path, std::string("\0\x01old", 5));
    EXPECT_EQ(ReadFileBytes(path), std::string("\0\x01old", 5));

    // A folder that cannot be written: the error names the file and the old content stays.
    ::chmod(ExtractFileDir(path).c_str(), 0555);
    if (::geteuid() != 0) {
        try {
            WriteFileAtomic(path, "new");
            FAIL() << "write into a read-only folder succeeded";
        } catch (const EStreamError& e) {
            EXPECT_NE(e.Message().find(path), std::string::npos);
        }
        EXPECT_EQ(ReadFileBytes(path), std::string("\0\x01old", 5));
    }
    ::chmod(ExtractFileDir(path).c_str(), 0755);
    WriteFileAtomic(path, "new");
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ListFiles(ExtractFileDir(path), "").size(), 1u);  // no temporary left behind
}

TEST_F(FilesTest, MissingFileIsAClearError)
{
    EXPECT_FALSE(FileExists(FDir + "/none"));
    EXPECT_EQ(FileSize(FDir + "/none"), -1);
    EXPECT_THROW(ReadFileBytes(FDir + "/none"), EFOpenError);
    EXPECT_THROW(WriteFileAtomic(FDir + "/no/such/folder/x", "x"), EFCreateError);
}

TEST_F(FilesTest, NamesFromACaseBlindFileSystemFindTheirFolder)
{
    const std::string root = FDir + "/case";
    ForceDirectories(root + "/MASTER");
    ForceDirectories(root + "/Projects/Alpha");
    WriteFileAtomic(root + "/MASTER/sim41937.sim", "x");
    WriteFileAtomic(root + "/Projects/Alpha/Bank.BIN", "x");
    const struct { const char* name; std::string asked, found; } cases[] = {
        {"exact", root + "/MASTER/sim41937.sim", root + "/MASTER/sim41937.sim"},
        {"folder and file differ", root + "/master/Sim41937.sim", root + "/MASTER/sim41937.sim"},
        {"every level", root + "/PROJECTS/alpha/bank.bin", root + "/Projects/Alpha/Bank.BIN"},
        {"folder only", root + "/projects", root + "/Projects"},
        {"missing: as asked", root + "/master/Sim41xxx.sim", root + "/master/Sim41xxx.sim"},
        {"missing folder", root + "/LANGUAGE/English.lng", root + "/LANGUAGE/English.lng"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExistingFileNameCase(c.asked), c.found);
    }
    // Two entries that differ only in case: the exact one wins, otherwise the first in name order.
    ForceDirectories(root + "/Language");
    ForceDirectories(root + "/language");
    EXPECT_EQ(ExistingFileNameCase(root + "/language"), root + "/language");
    EXPECT_EQ(ExistingFileNameCase(root + "/LANGUAGE"), root + "/Language");
}

// An entry of one folder: the folder is taken as written, the entry's exact spelling wins, another spelling is
// found when it alone is there.
TEST_F(FilesTest, AnEntryOfAFolderIsFoundInAnotherLetterCase)
{
    ForceDirectories(FDir + "/P/Q");
    WriteFileAtomic(FDir + "/P/RPDODEF.XML", "upper");
    WriteFileAtomic(FDir + "/P/sdo.xml", "exact");
    WriteFileAtomic(FDir + "/P/SDO.XML", "other");
    WriteFileAtomic(FDir + "/P/Q/x.xml", "x");
    const struct { const char* name; std::string folder, entry, found; } cases[] = {
        {"another case only", FDir + "/P", "rpdodef.xml", FDir + "/P/RPDODEF.XML"},
        {"both: the exact one", FDir + "/P", "sdo.xml", FDir + "/P/sdo.xml"},
        {"none: as asked", FDir + "/P", "emcydef.xml", FDir + "/P/emcydef.xml"},
        {"folder not resolved", FDir + "/p", "sdo.xml", FDir + "/p/sdo.xml"},
        {"a folder entry", FDir + "/P", "q", FDir + "/P/Q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExistingNameCaseIn(c.folder, c.entry), c.found);
    }
}

// A folder to work in: it is there, it is a folder and it can be entered; otherwise what is wrong, with the
// system's reason where the system gave one.
TEST_F(FilesTest, CheckFolderTellsMissingNotAFolderAndBlocked)
{
    ForceDirectories(FDir + "/dir");
    WriteFileAtomic(FDir + "/file", "x");
    ASSERT_EQ(::symlink("dir", (FDir + "/link").c_str()), 0);
    ASSERT_EQ(::symlink("gone", (FDir + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (FDir + "/loop").c_str()), 0);
    const struct { const char* name; TFolderState state; int error; } cases[] = {
        {"dir", TFolderState::Usable, 0},         {"link", TFolderState::Usable, 0},
        {"none", TFolderState::Missing, ENOENT},  {"dangling", TFolderState::Missing, ENOENT},
        {"file/sub", TFolderState::Missing, ENOTDIR}, {"file", TFolderState::NotFolder, ENOTDIR},
        {"loop", TFolderState::Blocked, ELOOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFolderCheck check = CheckFolder(FDir + "/" + c.name);
        EXPECT_EQ(check.State, c.state);
        EXPECT_EQ(check.Error, c.error);
    }
    EXPECT_EQ(CheckFolder("").State, TFolderState::Missing);

    // The decision apart from the system: a folder that answers stat but cannot be entered is blocked by the
    // reason of the entering.
    EXPECT_EQ(FolderCheckOf(0, true, EACCES).State, TFolderState::Blocked);
    EXPECT_EQ(FolderCheckOf(0, true, EACCES).Error, EACCES);
    EXPECT_EQ(FolderCheckOf(EACCES, false, 0).State, TFolderState::Blocked);
    EXPECT_EQ(FolderCheckOf(0, false, 0).State, TFolderState::NotFolder);

    // The same through the kernel, for a user who may not enter: a child gives up root first, in a folder that
    // user may pass up to the closed one.
    const TPassableFolder passable("check-folder");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const std::string closedPath = passable.File("closed");
    ASSERT_EQ(::mkdir(closedPath.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((closedPath + "/inner").c_str(), 0755), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::getuid() != 0) ::chmod(closedPath.c_str(), 0);
        else if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        const TFolderCheck closed = CheckFolder(closedPath);
        const TFolderCheck inner = CheckFolder(closedPath + "/inner");
        ::_exit(closed.State == TFolderState::Blocked && closed.Error == EACCES &&
                        inner.State == TFolderState::Blocked && inner.Error == EACCES
                    ? 0
                    : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// What stands in place of a data file: nothing is absent, a regular file or a link to one is there, anything
// else is an error naming the file, never taken for a missing file.
TEST_F(FilesTest, RegularFilePresentTellsAbsentFromWhatIsNoFile)
{
    WriteFileAtomic(FDir + "/file", "x");
    ASSERT_EQ(::symlink("file", (FDir + "/link").c_str()), 0);
    EXPECT_FALSE(RegularFilePresent(FDir + "/none"));
    EXPECT_FALSE(RegularFilePresent(FDir + "/nofolder/none"));
    EXPECT_TRUE(RegularFilePresent(FDir + "/file"));
    EXPECT_TRUE(RegularFilePresent(FDir + "/link"));

    ASSERT_EQ(::mkdir((FDir + "/dir").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo((FDir + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", (FDir + "/devnull").c_str()), 0);
    ASSERT_EQ(::symlink("gone", (FDir + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (FDir + "/loop").c_str()), 0);
    const struct { const char* name; const char* reason; } cases[] = {
        {"dir", "folder"}, {"fifo", "not a regular file"}, {"devnull", "not a regular file"},
        {"dangling", "link to nothing"}, {"loop", "link loop"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FDir + "/" + c.name;
        try {
            RegularFilePresent(path);
            FAIL() << "taken as a file or as absent";
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find("\"" + path + "\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
        }
    }
}

TEST_F(FilesTest, BoundedReadRefusesLargeFilesAndFifosBeforeReading)
{
    const std::string big = FDir + "/big.xml";
    ASSERT_EQ(std::system(("truncate -s 100M " + big).c_str()), 0);  // sparse: costs no disk
    try {
        ReadFileBytes(big, 4096);
        FAIL() << "read a file past the limit";
    } catch (const EReadError& e) {
        EXPECT_NE(e.Message().find(big), std::string::npos);
        EXPECT_NE(e.Message().find("4096 bytes"), std::string::npos) << e.Message();
    }
    const std::string fifo = FDir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_THROW(ReadFileBytes(fifo, 4096), EFOpenError);  // and does not wait for a writer
    WriteFileAtomic(FDir + "/small", "abc");
    EXPECT_EQ(ReadFileBytes(FDir + "/small", 3), "abc");
}

// A device named as a data file, directly or through a link, is refused by its name by every reader built on
// the judged open: the node is never opened, so a serial line or a watchdog behind it never sees an open.
TEST_F(FilesTest, EveryReaderRefusesADeviceWithoutOpeningIt)
{
    WATCHED_DEVICE_OR_SKIP(device, FDir + "/device");
    ASSERT_EQ(::symlink("device", (FDir + "/link").c_str()), 0);
    const struct {
        const char* name;
        std::function<void(const std::string&)> read;
    } readers[] = {
        {"judged open", [](const std::string& f) { ::close(OpenFileToRead(f, 4096)); }},
        {"bounded read", [](const std::string& f) { ReadFileBytes(f, 4096); }},
        {"whole read", [](const std::string& f) { ReadFileBytes(f); }},
        {"file stream", [](const std::string& f) { TFileStream(f, fmOpenRead | fmShareDenyNone); }},
        {"memory stream", [](const std::string& f) { TMemoryStream().LoadFromFile(f); }},
        {"string list", [](const std::string& f) { TStringList().LoadFromFile(f); }},
    };
    for (const auto& r : readers) {
        for (const char* name : {"device", "link"}) {
            SCOPED_TRACE(std::string(r.name) + " of " + name);
            const std::string path = FDir + "/" + name;
            try {
                r.read(path);
                ADD_FAILURE() << "read";
            } catch (const EFileRefused& e) {
                EXPECT_EQ(e.Message(), "Cannot open file \"" + path + "\". It is not a regular file.");
            }
            EXPECT_EQ(device.Opens(), 0);
        }
    }
    // The same readers read a regular file through a link.
    WriteFileAtomic(FDir + "/file", "abc");
    ASSERT_EQ(::symlink("file", (FDir + "/to-file").c_str()), 0);
    EXPECT_EQ(ReadFileBytes(FDir + "/to-file", 3), "abc");
    TFileStream stream(FDir + "/to-file", fmOpenRead);
    EXPECT_EQ(stream.Size(), 3);
}

// A name that becomes a link to a device between the judged open's check and its open for reading never leads
// to the device: the file that was checked is read, by name and inside a held folder alike.
TEST_F(FilesTest, ANameSwappedForADeviceAfterTheCheckNeverOpensIt)
{
    WATCHED_DEVICE_OR_SKIP(device, FDir + "/device");
    static std::string swapIn, swapOut;
    swapIn = FDir + "/swap";
    AfterOpenCheckHook = [](const std::string&) {
        ::unlink(swapIn.c_str());
        if (::symlink("device", swapIn.c_str()) != 0 || ::rename(swapIn.c_str(), swapOut.c_str()) != 0)
            ADD_FAILURE() << "no swap: " << std::strerror(errno);
    };
    const TOpenFolder folder(FDir);
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> read;
    } readers[] = {
        {"judged open",
         [](const std::string& f) {
             const int fd = OpenFileToRead(f, 4096);
             char buf[16];
             const ssize_t n = ::read(fd, buf, sizeof buf);
             ::close(fd);
             return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
         }},
        {"bounded read", [](const std::string& f) { return ReadFileBytes(f, 4096); }},
        {"held folder", [&](const std::string&) { return ReadFileBytes(folder.File("image"), 4096); }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        swapOut = FDir + "/image";
        WriteFileAtomic(swapOut, "checked");
        try {
            EXPECT_EQ(r.read(swapOut), "checked");
        } catch (const EStreamError& e) {
            ADD_FAILURE() << e.Message();
        }
        EXPECT_EQ(device.Opens(), 0);
        struct stat st{};
        EXPECT_EQ(::lstat(swapOut.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the hook did not run";
        ::unlink(swapOut.c_str());
    }
    AfterOpenCheckHook = nullptr;
}

// On a FUSE file system (bindfs), which no longer reaches a file once another is renamed over its name, a file
// replaced between the judged open's check and its open is judged afresh and read; "No such file or directory" only
// where nothing is at the name, and what else is put there is refused as any read refuses it.
TEST(FilesOnFuse, AFileReplacedAfterTheCheckIsJudgedAfreshAndRead)
{
    TFuseMount mount;
    SKIP_WITHOUT_FUSE(mount);
    static std::string file, aside;
    static std::function<bool()> meanwhile;
    file = mount.File("sdo.xml");
    aside = mount.File("aside");
    // Once per read: each try of the open passes the hook.
    static bool done = false;
    AfterOpenCheckHook = [](const std::string&) {
        if (!std::exchange(done, true) && !meanwhile()) ADD_FAILURE() << "nothing done: " << std::strerror(errno);
    };
    const auto renamed = [](const std::function<bool()>& make) {
        return [make] { return make() && ::rename(aside.c_str(), file.c_str()) == 0; };
    };
    const struct {
        const char* name;
        std::function<bool()> meanwhile;
        std::string read;
    } cases[] = {
        {"another file renamed over it", renamed([] {
             WriteFileAtomic(aside, "new");
             return true;
         }), "new"},
        {"removed", [] { return ::unlink(file.c_str()) == 0; },
         "Cannot open file \"" + mount.File("sdo.xml") + "\". No such file or directory"},
        {"a FIFO renamed over it", renamed([] { return ::mkfifo(aside.c_str(), 0644) == 0; }),
         "Cannot open file \"" + mount.File("sdo.xml") + "\". It is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(file.c_str());
        WriteFileAtomic(file, "checked");
        meanwhile = c.meanwhile;
        done = false;
        std::string read;
        try {
            read = ReadFileBytes(file, 4096);
        } catch (const Exception& e) {
            read = e.Message();
        }
        EXPECT_EQ(read, c.read);
        EXPECT_TRUE(done) << "the hook did not run";
    }
    AfterOpenCheckHook = nullptr;
}

// Without the process file system the judged open cannot open the file it checked: it refuses, saying why, rather
// than open the name again. A child in a mount namespace of its own puts an empty folder over /proc.
TEST_F(FilesTest, TheJudgedOpenRefusesWithoutProc)
{
    WriteFileAtomic(FDir + "/file", "abc");
    const std::string said = SaysWithoutProc([&] {
        ::close(OpenFileToRead(FDir + "/file", 4096));
        return std::string("(opened)");
    });
    if (said == NoProcNamespace) GTEST_SKIP() << said;
    EXPECT_EQ(said, "Cannot open file \"" + FDir + "/file\". It cannot be opened safely: /proc is not available.");
}

// The atomic replace keeps what the target was: its permission bits, the link that names it; it refuses
// what it could not write in place.
TEST_F(FilesTest, AtomicReplaceKeepsTheTargetWhatItWas)
{
    const std::string file = FDir + "/bank.bin";
    WriteFileAtomic(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    WriteFileAtomic(file, "new");
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Written through a link: the link stays a link, its regular target gets the bytes and keeps its bits.
    const std::string link = FDir + "/link.eds";
    ASSERT_EQ(::symlink("bank.bin", link.c_str()), 0);
    WriteFileAtomic(link, "through");
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFileBytes(file), "through");
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Refused, with the target untouched and no temporary left: a read-only file (by its mode, so the test
    // holds for root too), a FIFO, a link to a device, a dangling link, a folder.
    const std::string readOnly = FDir + "/ro.eds";
    WriteFileAtomic(readOnly, "kept");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo((FDir + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", (FDir + "/null.eds").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere/x", (FDir + "/dangling").c_str()), 0);
    ASSERT_EQ(::mkdir((FDir + "/dir").c_str(), 0755), 0);
    const struct { const char* name; const char* reason; } cases[] = {
        {"ro.eds", "read-only"}, {"fifo", "not a regular file"}, {"null.eds", "not a regular file"},
        {"dangling", "link to nothing"}, {"dir", "folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FDir + "/" + c.name;
        try {
            WriteFileAtomic(path, "new");
            FAIL() << "replaced";
        } catch (const EFCreateError& e) {
            EXPECT_NE(e.Message().find("\"" + path + "\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(ReadFileBytes(readOnly), "kept");
    ASSERT_EQ(::lstat((FDir + "/fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat((FDir + "/null.eds").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ListFiles(FDir, "").size(), 2u + 1u);  // bank.bin, ro.eds and the link to bank.bin
}

TEST_F(FilesTest, AtomicReplaceWorksForTheLongestNames)
{
    for (const size_t length : {244u, 245u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string path = FDir + "/" + std::string(length - 4, 'n') + ".eds";
        WriteFileAtomic(path, "one");
        WriteFileAtomic(path, "two");
        EXPECT_EQ(ReadFileBytes(path), "two");
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
    EXPECT_TRUE(ListFiles(FDir, "").empty());
    // The temporary name beside a long target is no longer than the target's.
    const std::string target = FDir + "/" + std::string(255, 'x');
    EXPECT_EQ(ExtractFileName(NameBeside(target, ".tmp-XXXXXX")).size(), 255u);
    EXPECT_EQ(NameBeside(FDir + "/short", ".new"), FDir + "/short.new");
}

TEST_F(FilesTest, FolderErrorsGiveTheReasonOfTheCallThatFailed)
{
    // A file where a folder is needed: the mkdir's reason, not that of a test after it.
    WriteFileAtomic(FDir + "/bin", "x");
    errno = 0;
    EXPECT_FALSE(ForceDirectories(FDir + "/bin"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(ForceDirectories(FDir + "/bin/deeper"));
    EXPECT_EQ(errno, EEXIST);
    if (::geteuid() != 0) {
        ASSERT_EQ(::mkdir((FDir + "/ro").c_str(), 0555), 0);
        EXPECT_FALSE(ForceDirectories(FDir + "/ro/sub"));
        EXPECT_EQ(errno, EACCES);
    }
}

TEST(MessageText, CutsLongValuesAndShowsControlCharactersEscaped)
{
    EXPECT_EQ(MessageText("abc"), "abc");
    EXPECT_EQ(MessageText("a\nb\tc\r\x01\x7f", 60), "a\\nb\\tc\\r\\x01\\x7F");
    EXPECT_EQ(MessageText(std::string(9'000'000, 'v')), std::string(60, 'v') + "...");
    EXPECT_EQ(MessageText("\xC3\xA4\xC3\xB6\xC3\xBC", 2), "\xC3\xA4\xC3\xB6...");  // cut between characters
    EXPECT_EQ(MessageText("a\xFF"), "a\\xFF");                                      // a byte that is not UTF-8
    try {
        StrToInt("12&#10;\nError: fake");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message().find('\n'), std::string::npos);
    }
}

// The bidirectional controls would reorder the message around a quoted value: they are escaped as C1 controls are,
// while the letters of right-to-left scripts stay as they are.
TEST(MessageText, EscapesTheBidirectionalControls)
{
    const struct { const char* text; const char* shown; } cases[] = {
        {"a\xD8\x9C" "b", "a\\u061Cb"},                                           // U+061C
        {"\xE2\x80\x8E\xE2\x80\x8F", "\\u200E\\u200F"},                           // U+200E, U+200F
        {"x\xE2\x80\xAA\xE2\x80\xAE.exe", "x\\u202A\\u202E.exe"},                 // U+202A .. U+202E
        {"\xE2\x81\xA6\xE2\x81\xA9", "\\u2066\\u2069"},                           // U+2066 .. U+2069
        {"\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xAA", "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xAA"},  // neighbours stay
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},  // Hebrew letters stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(MessageText(c.text), c.shown);
    }
    EXPECT_EQ(MessageText("\xE2\x80\xAE\xE2\x80\xAE\xE2\x80\xAE", 2), "\\u202E\\u202E...");  // cut by characters
}

// Why a file cannot be written in place: the access test's errno decides the text.
TEST(NotWritableReason, SaysWhatKeepsTheFileFromBeingWritten)
{
    EXPECT_EQ(NotWritableReason(EACCES), "The file is read-only.");
    EXPECT_EQ(NotWritableReason(EROFS), "The file system holding it is mounted read-only.");
    EXPECT_EQ(NotWritableReason(EPERM), "The file is marked immutable or append-only.");
    EXPECT_EQ(NotWritableReason(ETXTBSY), SysErrorMessage(ETXTBSY));
}

// An append-only file passes the write-access test but cannot be renamed over: it is named as an immutable one is.
TEST_F(FilesTest, AnImmutableOrAppendOnlyFileIsRefusedSayingSo)
{
    for (const char* attribute : {"i", "a"}) {
        SCOPED_TRACE(attribute);
        const std::string file = FDir + "/fixed.eds";
        WriteFileAtomic(file, "kept");
        if (std::system(("chattr +" + std::string(attribute) + " " + file + " 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no such attribute here (file system or rights)";
        std::string message;
        try {
            WriteFileAtomic(file, "new");
        } catch (const EFCreateError& e) {
            message = e.Message();
        }
        std::system(("chattr -" + std::string(attribute) + " " + file).c_str());
        EXPECT_EQ(message, "Cannot create file \"" + file + "\". The file is marked immutable or append-only.");
        EXPECT_EQ(ReadFileBytes(file), "kept");
        EXPECT_EQ(ListFiles(FDir, "").size(), 1u) << "no temporary file left";
    }
}

// The atomic write into a folder held open: the file lands in that folder after its name went to another one, a
// relative link is followed from it, and the writer's rules (permission bits kept, no regular file refused) hold.
TEST_F(FilesTest, AnAtomicWriteInAHeldFolderStaysInThatFolder)
{
    ASSERT_EQ(::mkdir((FDir + "/project").c_str(), 0755), 0);
    const TOpenFolder held(FDir + "/project");
    ASSERT_EQ(::rename((FDir + "/project").c_str(), (FDir + "/moved").c_str()), 0);
    ASSERT_EQ(::mkdir((FDir + "/project").c_str(), 0755), 0);
    WriteFileAtomic(FDir + "/project/bank.bin", "decoy");
    ASSERT_EQ(::symlink("bank.bin", (FDir + "/project/link.bin").c_str()), 0);

    WriteFileAtomic(held.File("bank.bin"), "one");
    EXPECT_EQ(ReadFileBytes(FDir + "/moved/bank.bin"), "one");
    ASSERT_EQ(::chmod((FDir + "/moved/bank.bin").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("bank.bin", (FDir + "/moved/link.bin").c_str()), 0);
    WriteFileAtomic(held.File("link.bin"), "two");
    EXPECT_EQ(ReadFileBytes(FDir + "/moved/bank.bin"), "two");
    struct stat st{};
    ASSERT_EQ(::lstat((FDir + "/moved/link.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat((FDir + "/moved/bank.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ASSERT_EQ(::mkfifo((FDir + "/moved/fifo").c_str(), 0644), 0);
    try {
        WriteFileAtomic(held.File("fifo"), "new");
        ADD_FAILURE() << "replaced";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"" + FDir + "/project/fifo\". It is not a regular file.");
    }
    EXPECT_EQ(ListFiles(FDir + "/moved", "").size(), 2u) << "bank.bin and its link, no temporary file";
    EXPECT_EQ(ReadFileBytes(FDir + "/project/bank.bin"), "decoy");
    EXPECT_EQ(ListFiles(FDir + "/project", "").size(), 2u) << "bank.bin and its link, nothing more";
}

// ForceDirectories failed: what stands in the folder's way is named, not "File exists".
TEST_F(FilesTest, AFolderThatCannotBeMadeSaysWhatIsInItsPlace)
{
    WriteFileAtomic(FDir + "/file", "x");
    ASSERT_EQ(::symlink("gone", (FDir + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("file", (FDir + "/tofile").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (FDir + "/loop").c_str()), 0);
    ASSERT_EQ(::mkfifo((FDir + "/fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", (FDir + "/null").c_str()), 0);
    const struct { const char* name; std::string path, reason; } cases[] = {
        {"dangling link", FDir + "/dangling", "It is a link to nothing."},
        {"link loop", FDir + "/loop", "It is a link loop."},
        {"file", FDir + "/file", "It is a file, not a folder."},
        {"link to a file", FDir + "/tofile", "It is a file, not a folder."},
        {"FIFO", FDir + "/fifo", "It is a FIFO, not a folder."},
        {"link to a device", FDir + "/null", "It is a device, not a folder."},
        {"dangling link above", FDir + "/dangling/bin", "\"" + FDir + "/dangling\" is a link to nothing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ForceDirectories(c.path));
        EXPECT_EQ(FolderCreateReason(c.path, errno), c.reason);
    }
    // Nothing in the way: the system's reason.
    EXPECT_EQ(FolderCreateReason(FDir + "/free/sub", ENOSPC), SysErrorMessage(ENOSPC));
}

// Every read by name follows a link only where a write would: the reader's own or root's link of one name, at the
// name or on the way; another user's is refused naming it, as is one with a second name, and nothing of what it
// leads to is read. A folder a process holds, named through /dev/fd, is still read in.
TEST_F(FilesTest, EveryReadFollowsALinkOnlyWhereAWriteWould)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    const std::string d = FDir;
    constexpr uid_t member = 65534;
    ASSERT_EQ(::chmod(d.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((d + "/kept").c_str(), 0700), 0);
    WriteFileAtomic(d + "/kept/bank.bin", "root's own");
    WriteFileAtomic(d + "/open.txt", "anyone's");
    ASSERT_EQ(::chmod((d + "/open.txt").c_str(), 0644), 0);
    auto link = [&](const std::string& text, const std::string& name, uid_t owner) {
        ASSERT_EQ(::symlink(text.c_str(), (d + "/" + name).c_str()), 0);
        ASSERT_EQ(::lchown((d + "/" + name).c_str(), owner, owner), 0);
    };
    link("kept/bank.bin", "members", member);
    link("kept", "members-folder", member);
    link("members", "roots-to-members", 0);
    link("kept/bank.bin", "roots", 0);
    link("kept/bank.bin", "twice", 0);
    ASSERT_EQ(::linkat(AT_FDCWD, (d + "/twice").c_str(), AT_FDCWD, (d + "/twice-2").c_str(), 0), 0);
    link("open.txt", "members-own", member);
    link("open.txt", "roots-twice", 0);
    ASSERT_EQ(::linkat(AT_FDCWD, (d + "/roots-twice").c_str(), AT_FDCWD, (d + "/roots-twice-2").c_str(), 0), 0);
    const TOpenFolder kept(d + "/kept");
    const std::string held = "/dev/fd/" + std::to_string(kept.Fd()) + "/bank.bin";
    const std::string q = "\"" + d + "/";
    struct Case {
        std::string path;
        uid_t as;
        std::string read;  // what is read, or the refusal's reason
    } const cases[] = {
        {d + "/members", 0, OthersLink("It")},
        {d + "/members-folder/bank.bin", 0, OthersLink(q + "members-folder\"")},
        {d + "/roots-to-members", 0, OthersLink(q + "members\"")},
        {d + "/twice", 0, LinkOfTwoNames("It", true)},
        {d + "/roots", 0, "root's own"},
        {held, 0, "root's own"},
        {d + "/members-own", member, "anyone's"},
        {d + "/roots-twice", member, LinkOfTwoNames("It", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const bool read = c.read.find("link") == std::string::npos;
        const std::string refused = "Cannot open file \"" + c.path + "\". " + c.read;
        const std::string said = As(c.as, c.as, [&] {
            // The presence check says what the read says.
            std::string present;
            try {
                present = RegularFilePresent(c.path) ? "present" : "absent";
            } catch (const EFileRefused& e) {
                present = e.Message();
            }
            try {
                return present + "|" + ReadFileBytes(c.path, 100);
            } catch (const EFileRefused& e) {
                return present + "|" + e.Message();
            }
        });
        EXPECT_EQ(said, read ? "present|" + c.read : refused + "|" + refused);
    }
    // A file named inside a held folder: a link on the way is named as the user knows the path.
    const TOpenFolder folder(d);
    try {
        ReadFileBytes(folder.File("members-folder/bank.bin"), 100);
        ADD_FAILURE() << "read through a member's link";
    } catch (const EFileRefused& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + d + "/members-folder/bank.bin\". " +
                                   OthersLink(q + "members-folder\""));
    }
}

// The new file gets the old one's owner and group before its bits: chown clears the set-ID bits, and a set-ID
// file whose owner cannot be given loses them rather than becoming the writer's.
TEST_F(FilesTest, TheReplacingFileTakesTheOwnerOrDropsTheSetIdBits)
{
    static std::vector<std::pair<unsigned, unsigned>> calls;
    const struct {
        const char* name;
        TChangeOwner changeOwner;
        unsigned mode;
    } cases[] = {
        {"owner given", [](int, unsigned uid, unsigned gid) { calls.emplace_back(uid, gid); return 0; }, 06755},
        {"owner refused",
         [](int, unsigned uid, unsigned gid) {
             calls.emplace_back(uid, gid);
             errno = EPERM;
             return -1;
         },
         0755},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FDir + "/" + c.name;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        struct stat st{};
        ASSERT_EQ(::fstat(fd, &st), 0);
        TReplaceTarget target;
        target.Exists = true;
        target.Mode = 06755;
        target.Uid = st.st_uid + 1;  // someone else's file
        target.Gid = st.st_gid;
        calls.clear();
        EXPECT_EQ(TakeOverTarget(fd, target, c.changeOwner), "");
        ASSERT_EQ(::fstat(fd, &st), 0);
        ::close(fd);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::make_pair(target.Uid, target.Gid));
        // The writer's own file, or a new one: no owner to give.
        calls.clear();
        const int own = ::open((path + ".own").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(::fstat(own, &st), 0);
        target.Uid = st.st_uid;
        EXPECT_EQ(TakeOverTarget(own, target, c.changeOwner), "");
        ASSERT_EQ(::fstat(own, &st), 0);
        ::close(own);
        EXPECT_EQ(st.st_mode & 07777, 06755u);
        EXPECT_TRUE(calls.empty());
    }
}

// What the new file cannot be given refuses the save, saying what, where it is who may read the file or data of
// the user's (the ACL, a user attribute); a SELinux label the policy will not let be given refuses nothing.
TEST_F(FilesTest, WhatTheNewFileCannotBeGivenRefusesTheSave)
{
    static std::string refusedName;
    static std::vector<std::string> given;
    const TSetAttribute refuse = [](int, const char* name, const void*, size_t, int) {
        given.emplace_back(name);
        if (name != refusedName) return 0;
        errno = EOPNOTSUPP;
        return -1;
    };
    TReplaceTarget target;
    target.Exists = true;
    target.Mode = 0600;
    target.Uid = ::geteuid();
    target.Gid = ::getegid();
    target.Acl = "acl bytes";
    target.Attributes = {{"user.origin", "bench 3"}};
    target.Label = "system_u:object_r:user_home_t:s0";
    const struct {
        const char* refused;
        const char* reason;
    } cases[] = {
        {"system.posix_acl_access",
         "Its access control list cannot be given to the new file: Operation not supported."},
        {"user.origin",
         "Its extended attribute \"user.origin\" cannot be given to the new file: Operation not supported."},
        {"security.selinux", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        refusedName = c.refused;
        given.clear();
        const int fd = ::open((FDir + "/new").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(TakeOverTarget(fd, target, nullptr, refuse), c.reason);
        ::close(fd);
        EXPECT_EQ(given.back(), c.refused) << "nothing given after a refusal";
    }
    EXPECT_EQ(given, (std::vector<std::string>{"system.posix_acl_access", "user.origin", "security.selinux"}));
}

// Root rewriting a user's set-user-ID program leaves it the user's, not a set-user-ID root file.
TEST_F(FilesTest, RootRewritingAUsersFileKeepsItTheUsers)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    const std::string file = FDir + "/tool";
    WriteFileAtomic(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(file.c_str(), 04755), 0);
    WriteFileAtomic(file, "new");
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
    EXPECT_EQ(ReadFileBytes(file), "new");
}

// The replace is a rename: a second hard link to the old file keeps the old text.
TEST_F(FilesTest, AHardLinkedTargetLeavesTheOtherNameTheOldText)
{
    const std::string file = FDir + "/a.xml";
    WriteFileAtomic(file, "old");
    ASSERT_EQ(::link(file.c_str(), (FDir + "/b.xml").c_str()), 0);
    WriteFileAtomic(file, "new");
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(ReadFileBytes(FDir + "/b.xml"), "old");
}

// A link is followed only where it is the caller's or root's and has one name, every link of a chain so; a link of
// the process file system leads to the folder a descriptor holds.
TEST_F(FilesTest, OnlyTheCallersAndRootsLinksAreFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    const std::string d = FDir;
    ASSERT_EQ(::chmod(d.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((d + "/real").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((d + "/real/sub").c_str(), 0755), 0);
    auto link = [&](const std::string& text, const std::string& name, uid_t owner) {
        ASSERT_EQ(::symlink(text.c_str(), (d + "/" + name).c_str()), 0);
        ASSERT_EQ(::lchown((d + "/" + name).c_str(), owner, owner), 0);
    };
    link("real", "roots", 0);
    link("real", "members", 65534);
    link("roots", "chain-to-roots", 0);
    link("members", "chain-to-members", 0);
    link(d + "/members/sub", "absolute-through-members", 0);
    link("real", "twice", 0);
    ASSERT_EQ(::linkat(AT_FDCWD, (d + "/twice").c_str(), AT_FDCWD, (d + "/twice-2").c_str(), 0), 0);
    struct Case {
        const char* path;
        uid_t as;
        const char* refused;  // the link named, or null where the real folder is reached
    } const cases[] = {
        {"roots/sub", 0, nullptr},
        {"chain-to-roots/sub", 0, nullptr},
        {"members/sub", 0, "members"},
        {"chain-to-members/sub", 0, "members"},
        {"absolute-through-members", 0, "members"},
        {"twice/sub", 0, "twice"},
        {"members/sub", 65534, nullptr},
        {"roots/sub", 65534, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string said = As(c.as, c.as, [&] {
            const TOpenFolder folder(d + "/" + c.path);
            struct stat held{}, real{};
            ::fstat(folder.Fd(), &held);
            ::stat((d + "/real/sub").c_str(), &real);
            return std::string(held.st_ino == real.st_ino ? "real" : "elsewhere");
        });
        const std::string link = "\"" + d + "/" + (c.refused ? c.refused : "") + "\"";
        if (c.refused)
            EXPECT_EQ(said, "Cannot open folder \"" + d + "/" + c.path + "\". " +
                                (c.refused == std::string("twice") ? LinkOfTwoNames(link, true) : OthersLink(link)));
        else
            EXPECT_EQ(said, "real");
    }
    // A held folder named through the descriptor a process holds, as a program handed it finds it.
    const TOpenFolder held(d + "/real");
    const TOpenFolder through("/dev/fd/" + std::to_string(held.Fd()) + "/sub");
    EXPECT_EQ(through.Identity(), TOpenFolder(d + "/real/sub").Identity());
    const TResolvedName file = ResolveName(AT_FDCWD, "/dev/fd/" + std::to_string(held.Fd()) + "/new.bin");
    ASSERT_TRUE(file.Resolved());
    EXPECT_EQ(file.Name, "new.bin");
    struct stat st{};
    ASSERT_EQ(::fstat(file.Folder(), &st), 0);
    EXPECT_EQ((TFileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}), held.Identity());
}

// What a refused link advises is its place's (TLinkAdviceScope), else the program's, and may differ for the link
// at the name asked for and for one on its way (a folder); a scope ends with its block and holds on its own thread.
TEST_F(FilesTest, ARefusedLinkAdvisesAsItsPlaceSays)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    const std::string d = FDir;
    ASSERT_EQ(::chmod(d.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((d + "/real").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("real", (d + "/members").c_str()), 0);
    ASSERT_EQ(::lchown((d + "/members").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::symlink("real", (d + "/twice").c_str()), 0);
    ASSERT_EQ(::linkat(AT_FDCWD, (d + "/twice").c_str(), AT_FDCWD, (d + "/twice-2").c_str(), 0), 0);
    const std::string members = "\"" + d + "/members\"", twice = "\"" + d + "/twice\"";
    auto refusal = [&](const std::string& path) { return ResolveName(AT_FDCWD, d + "/" + path).NamedRefusal(); };
    const struct {
        const char* name;
        TLinkAdvice advice;
        std::string atName, onTheWay, ofTwoNames;
    } cases[] = {
        {"any path", TLinkAdvice::OpenByItsOwnPath, OthersLink(members), OthersLink(members),
         LinkOfTwoNames(twice, true)},
        {"a project folder under PROJECTS", TLinkAdvice::CopyIntoProjects, OthersLinkInCorvane(members),
         OthersLinkForAFolder(members), LinkOfTwoNamesInCorvane(twice, true)},
        {"PROJECTS", TLinkAdvice::ReplaceWithAFolder, OthersLinkForAFolder(members), OthersLinkForAFolder(members),
         LinkOfTwoNamesInCorvane(twice, true)},
        {"a project's file", TLinkAdvice::ReplaceWithWhatItNames, OthersLinkInAProject(members, false),
         OthersLinkInAProject(members, true), LinkOfTwoNamesInCorvane(twice, true)},
        {"a save dialog's target", TLinkAdvice::PickAnotherName, OthersLinkAsSaveTarget(members),
         OthersLinkAsSaveTarget(members), LinkOfTwoNamesAsSaveTarget(twice, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLinkAdviceScope advice(c.advice);
        EXPECT_EQ(refusal("members"), c.atName);
        EXPECT_EQ(refusal("members/file.bin"), c.onTheWay);
        EXPECT_EQ(refusal("twice"), c.ofTwoNames);
    }
    // A root's link of two names, as a member finds it.
    EXPECT_EQ(As(65534, 65534,
                 [&] {
                     const TLinkAdviceScope advice(TLinkAdvice::PickAnotherName);
                     return refusal("twice");
                 }),
              LinkOfTwoNamesAsSaveTarget(twice, false));
    {
        const TLinkAdviceScope outer(TLinkAdvice::PickAnotherName);
        {
            const TLinkAdviceScope inner(TLinkAdvice::CopyIntoProjects);
            EXPECT_EQ(refusal("members"), OthersLinkInCorvane(members));
        }
        EXPECT_EQ(refusal("members"), OthersLinkAsSaveTarget(members));
        std::string elsewhere;
        std::thread([&] { elsewhere = refusal("members"); }).join();
        EXPECT_EQ(elsewhere, OthersLink(members)) << "another thread keeps the program's advice";
    }
    EXPECT_EQ(refusal("members"), OthersLink(members));
}
