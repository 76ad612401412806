#include "platform/rtl/IniFiles.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TempFolder.h"

#include "Deadline.h"
#include "LfIniFile.h"
#include "MemberAtRename.h"
#include "SharedFolder.h"
#include "WatchedDevice.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

class IniFileTest : public TempFolderTest {};

TEST_F(IniFileTest, KeepsCommentsAndLayoutAndPutsNewEntriesAfterTheLastOne)
{
    const std::string path = Path("grid.ini");
    WriteFileAtomic(path, "; written by hand\r\n"
                          "[Columns]\r\n"
                          "  CP0 = 2 \r\n"
                          "; order of the columns\r\n"
                          "CP1=0\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "Name=\"  padded  \"\r\n");
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("columns", "cp0", -1), 2);
    EXPECT_EQ(ini.ReadString("Other", "Name", ""), "  padded  ");
    ini.WriteInteger("Columns", "CP2", 1);
    ini.WriteInteger("Columns", "CP0", 3);
    ini.WriteString("New", "Text", "a \"quoted\" word");
    EXPECT_EQ(ReadFileBytes(path).find("CP2"), std::string::npos);  // a memory file waits for UpdateFile
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), "; written by hand\r\n"
                                   "[Columns]\r\n"
                                   "CP0=3\r\n"
                                   "; order of the columns\r\n"
                                   "CP1=0\r\n"
                                   "CP2=1\r\n"
                                   "\r\n"
                                   "[Other]\r\n"
                                   "Name=\"  padded  \"\r\n"
                                   "[New]\r\n"
                                   "Text=a \"quoted\" word\r\n");
}

TEST_F(IniFileTest, TypedReadsFallBackToTheDefault)
{
    const std::string path = Path("settings.ini");
    WriteFileAtomic(path, "[S]\nHex=$1F\nHex2=0x20\nBad=12a\nEmpty=\nOn=1\nOff=0\nYes=yes\nReal=2.5\n");
    const TMemIniFile ini(path);
    const struct { const char* ident; int value; } integers[] = {
        {"Hex", 31}, {"Hex2", 32}, {"Bad", -1}, {"Empty", -1}, {"Missing", -1}};
    for (const auto& c : integers) {
        SCOPED_TRACE(c.ident);
        EXPECT_EQ(ini.ReadInteger("S", c.ident, -1), c.value);
    }
    EXPECT_TRUE(ini.ReadBool("S", "On", false));
    EXPECT_FALSE(ini.ReadBool("S", "Off", true));
    EXPECT_TRUE(ini.ReadBool("S", "Yes", true));  // not a number: the default
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Real", 0), 2.5);
    EXPECT_EQ(ini.ReadString("s", "EMPTY", "def"), "");  // present but empty is not missing
    EXPECT_EQ(ini.ReadString("Nope", "Hex", "def"), "def");
}

TEST_F(IniFileTest, SectionsAndEntriesAreListedAndRemoved)
{
    TIniFile ini(Path("lists.ini"));
    ini.WriteString("A", "x", "1");
    ini.WriteString("A", "y", "2");
    ini.WriteBool("B", "flag", true);
    TStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list.CommaText(), "A,B");
    ini.ReadSection("a", list);
    EXPECT_EQ(list.CommaText(), "x,y");
    ini.ReadSectionValues("A", list);
    EXPECT_EQ(list.CommaText(), "x=1,y=2");
    EXPECT_TRUE(ini.ValueExists("A", "Y"));
    EXPECT_FALSE(ini.ValueExists("A", "z"));

    ini.DeleteKey("A", "x");
    ini.EraseSection("B");
    EXPECT_FALSE(ini.SectionExists("B"));
    // A write-through file is on disk after every change.
    EXPECT_EQ(ReadFileBytes(Path("lists.ini")), "[A]\r\ny=2\r\n");
    const TMemIniFile other(Path("lists.ini"));
    EXPECT_EQ(other.ReadString("A", "y", ""), "2");
}

TEST_F(IniFileTest, ValuesReadBackAsWrittenAndLineBreakingNamesAreRefused)
{
    const std::string path = Path("values.ini");
    const char* values[] = {" lead", "trail ", "\"quoted\"", "'single'", "\"open", "a=b", "", "\t"};
    {
        TIniFile ini(path);
        for (size_t i = 0; i < std::size(values); ++i) ini.WriteString("V", "k" + std::to_string(i), values[i]);
        EXPECT_THROW(ini.WriteString("V", "k", "two\nlines"), EIniFileException);
        EXPECT_THROW(ini.WriteString("V", "a=b", "x"), EIniFileException);
        EXPECT_THROW(ini.WriteString("V", "[x", "x"), EIniFileException);
        EXPECT_THROW(ini.WriteString("V", "; note", "x"), EIniFileException);
        EXPECT_THROW(ini.WriteString("V]", "k", "x"), EIniFileException);
    }
    const TMemIniFile ini(path);
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(ini.ReadString("V", "k" + std::to_string(i), "?"), values[i]);
    }
    TStringList names;
    ini.ReadSection("V", names);
    EXPECT_EQ(names.Count(), 8);  // the refused writes left nothing behind
}

TEST_F(IniFileTest, DamagedFilesReadWhatTheyCanAndNeverReplaceUnreadOnes)
{
    const std::string path = Path("damaged.ini");
    WriteFileAtomic(path, std::string("junk before sections\n[Good]\nkey=\xE9t\xE9\n[unclosed\n\0\xFF\x01=\x02\nno equals sign\n"
                                      "=empty name\n[Good]\nkey=second\n",
                                      97));
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("Good", "key", ""), "\xC3\xA9t\xC3\xA9");  // Windows-1252 read as such
    EXPECT_EQ(ini.ReadString("Good", "", ""), "empty name");
    ini.WriteString("Good", "added", "1");
    ini.UpdateFile();
    const std::string written = ReadFileBytes(path);
    EXPECT_NE(written.find("junk before sections\n"), std::string::npos);
    EXPECT_NE(written.find("no equals sign\n"), std::string::npos);

    // A folder where the file should be: reads as empty, saving fails with a clear error.
    ASSERT_TRUE(CreateDir(Path("folder.ini")));
    TMemIniFile folder(Path("folder.ini"));
    folder.WriteString("S", "k", "v");
    EXPECT_THROW(folder.UpdateFile(), EStreamError);
    EXPECT_TRUE(DirectoryExists(Path("folder.ini")));

    // A file that exists but cannot be read is not taken for an empty one.
    if (::geteuid() != 0) {
        ::chmod(path.c_str(), 0);
        EXPECT_THROW(TIniFile{path}, EFOpenError);
    }
}

// Print settings and column positions: a file past the bound or one that is no regular file reads as a missing
// one, without waiting on a FIFO and without opening a device.
TEST_F(IniFileTest, AFileTooLargeOrNoRegularFileCountsAsMissing)
{
    const std::string entry = "[S]\r\nk=v\r\n";
    auto padded = [&](int64_t size) {
        return entry + "; " + std::string(static_cast<size_t>(size) - entry.size() - 4, 'x') + "\r\n";
    };
    WriteFileAtomic(Path("at-limit.ini"), padded(IniFileLimit));
    WriteFileAtomic(Path("over.ini"), padded(IniFileLimit + 1));
    ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0644), 0);
    EXPECT_EQ(TMemIniFile(Path("at-limit.ini")).ReadString("S", "k", "-"), "v");
    {
        TDeadline deadline("reading INI files that are no regular file", std::chrono::seconds(20));
        for (const char* name : {"over.ini", "fifo.ini"}) {
            SCOPED_TRACE(name);
            TMemIniFile ini(Path(name));
            EXPECT_FALSE(ini.SectionExists("S"));
        }
    }
    WATCHED_DEVICE_OR_SKIP(device, Path("device.ini"));
    ASSERT_EQ(::symlink("device.ini", Path("link.ini").c_str()), 0);
    for (const char* name : {"device.ini", "link.ini"}) {
        SCOPED_TRACE(name);
        TMemIniFile ini(Path(name));
        EXPECT_FALSE(ini.SectionExists("S"));
        EXPECT_EQ(device.Opens(), 0);
    }
}

// A file that was there but not read is never replaced by what the store holds: a shared settings file past the
// bound would lose every other section, a FIFO or a device would be written over.
TEST_F(IniFileTest, AFileThatWasNotReadIsNeverReplaced)
{
    const std::string big = "[Other]\r\nkeep=1\r\n; " + std::string(1200 * 1000, 'x') + "\r\n";
    WriteFileAtomic(Path("shared.ini"), big);
    ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0644), 0);
    const struct { const char* name; std::string reason; } cases[] = {
        {"shared.ini", "It is larger than the limit of 1048576 bytes."},
        {"fifo.ini", "It is not a regular file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        const std::string said = "Cannot write file \"" + path + "\". It was not read: " + c.reason;
        TMemIniFile ini(path);
        ini.WriteString("Print", "Centered", "Y");
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "replaced";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), said);
        }
        // The store that writes at every change says so at the change.
        TIniFile direct(path);
        try {
            direct.WriteString("Print", "Centered", "Y");
            ADD_FAILURE() << "replaced";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), said);
        }
    }
    EXPECT_TRUE(ReadFileBytes(Path("shared.ini")) == big);
    struct stat st{};
    ASSERT_EQ(::lstat(Path("fifo.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A save keeps the line ends the file has, so a file of LF lines does not grow by a byte a line.
TEST_F(IniFileTest, ASaveKeepsTheLineEndsOfTheFile)
{
    const struct { const char* name; const char* before; const char* after; } cases[] = {
        {"LF", "; note\n[S]\na=1\n\n[T]\nx=y\n", "; note\n[S]\na=1\nb=2\n\n[T]\nx=y\n"},
        {"CR LF", "[S]\r\na=1\r\n", "[S]\r\na=1\r\nb=2\r\n"},
        {"CR", "[S]\ra=1\r", "[S]\ra=1\rb=2\r"},
        {"mixed: the first line's", "[S]\na=1\r\n", "[S]\na=1\nb=2\n"},
        {"new file", nullptr, "[S]\r\nb=2\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("ends.ini");
        DeleteFile(path);
        if (c.before) WriteFileAtomic(path, c.before);
        TMemIniFile ini(path);
        ini.WriteString("S", "b", "2");
        ini.UpdateFile();
        EXPECT_EQ(ReadFileBytes(path), c.after);
    }
}

// What a save writes, the next read takes: a text past the read's bound is refused before anything is written,
// naming the bound, and the file stays as it was; up to the bound itself it is written and read again.
TEST_F(IniFileTest, ASaveThatTheNextReadWouldRefuseIsNotWritten)
{
    const std::string path = Path("near-limit.ini");
    const std::string entry = "key=value\n";  // what the save adds
    const size_t limit = static_cast<size_t>(IniFileLimit);
    const std::string full = LfIniText("[Other]\nkeep=1\n", limit - entry.size());
    WriteFileAtomic(path, full);
    {
        TMemIniFile ini(path);
        ini.WriteString("Other", "key", "value");
        ini.UpdateFile();
    }
    const std::string atLimit = ReadFileBytes(path);
    EXPECT_EQ(atLimit.size(), limit);
    const TMemIniFile back(path);
    EXPECT_EQ(back.ReadString("Other", "keep", ""), "1");
    EXPECT_EQ(back.ReadString("Other", "key", ""), "value");

    TMemIniFile ini(path);
    ini.WriteString("Other", "k", "v");
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "written";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot write file \"" + path + "\". It would be larger than the limit of 1048576 bytes.");
    }
    EXPECT_TRUE(ReadFileBytes(path) == atLimit);
}

// The settings are written back only over the very file that was read: another writer's file put at the name since
// (or made where there was none) stays as that writer left it, and the save says so naming the file. A store that
// writes at every change goes on writing over the file it wrote last.
TEST_F(IniFileTest, AFileChangedSinceItWasReadIsLeftAsTheOtherWriterLeftIt)
{
    const std::string path = Path("shared.ini"), other = "[S]\r\nother=1\r\n";
    const std::string said = "Cannot write file \"" + path + "\". It was changed since it was read.";
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "read" : "missing when read");
        DeleteFile(path);
        if (existed) WriteFileAtomic(path, "[S]\r\na=1\r\n");
        TMemIniFile ini(path);
        WriteFileAtomic(path, other);
        ini.WriteString("S", "b", "2");
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "written";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), said);
        }
        EXPECT_EQ(ReadFileBytes(path), other);
    }
    DeleteFile(path);
    TIniFile direct(path);
    direct.WriteString("S", "a", "1");
    direct.WriteString("S", "b", "2");
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\na=1\r\nb=2\r\n");
    WriteFileAtomic(path, other);
    try {
        direct.WriteString("S", "c", "3");
        ADD_FAILURE() << "written";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), said);
    }
    EXPECT_EQ(ReadFileBytes(path), other);
}

// Another program holds the settings file locked (flock) for longer than a save waits for it: the save fails naming
// the file and what holds the lock, and leaves the file as it was and nothing beside it; once the lock is gone, the
// same save goes through.
TEST_F(IniFileTest, ASaveOfAFileHeldLockedFailsOnceItsWaitRunsOut)
{
    const std::string path = Path("locked.ini"), old = "[S]\r\na=1\r\n";
    const struct {
        const char* name;
        int lock;
        const char* reason;
    } locks[] = {
        {"a reader's lock", LOCK_SH, "Another program holds it locked."},
        {"an exclusive lock", LOCK_EX, "Another save of it or another program holds it locked."},
    };
    for (const auto& l : locks) {
        SCOPED_TRACE(l.name);
        WriteFileAtomic(path, old);
        TMemIniFile ini(path);
        ini.WriteString("S", "b", "2");
        const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, l.lock), 0);
        // In a child, so the short wait stays there.
        const auto shortWait = [] {
            InPlaceLockWait = 100;
            return true;
        };
        const std::string said = InChild(shortWait,
                                         [&] {
                                             ini.UpdateFile();
                                             return std::string("saved");
                                         },
                                         "the save could not run");
        ::close(holder);
        EXPECT_EQ(said, "Cannot create file \"" + path + "\". " + l.reason);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"locked.ini"});
        ini.UpdateFile();
        EXPECT_EQ(ReadFileBytes(path), "[S]\r\na=1\r\nb=2\r\n");
    }
}

namespace {

class SharedIniFile : public SharedFolderTest {
protected:
    SharedIniFile() : SharedFolderTest("shared-ini") {}
};

}  // namespace

// A member saves root's settings file (root:staff 0664) between root's read and root's write: the member's save
// rewrites it in place (it cannot give the file root's ownership), keeping its inode. Root's save then fails naming
// the file, and the member's contents stay, whether or not they changed the file's size.
TEST_F(SharedIniFile, AMembersSaveInPlaceBetweenReadAndWriteIsKept)
{
    const std::string path = FDir + "/t.ini", old = "[S]\r\na=1\r\n";
    for (const std::string& members : {std::string("[S]\r\na=1\r\nm=2\r\n"), std::string("[S]\r\na=9\r\n")}) {
        SCOPED_TRACE(members.size() == old.size() ? "same size" : "another size");
        Make(path, old, 0, Staff, 0664);
        // Written long ago: the member's save cannot fall within the same tick of the clock.
        const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
        const ino_t inode = StatOf(path).st_ino;
        TMemIniFile ini(path);
        ini.WriteString("S", "b", "2");
        ASSERT_EQ(SaveAsMember(FileWriters[0], path, members), "saved");
        ASSERT_EQ(StatOf(path).st_ino, inode) << "the member's save was not in place";
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "saved";
        } catch (const EWriteError& e) {
            EXPECT_EQ(e.Message(), "Cannot write file \"" + path + "\". It was changed since it was read.");
        }
        EXPECT_EQ(ReadFileBytes(path), members);
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"t.ini"});
    }
}

// A member saves root's settings file (root:staff 0664) in place just as root's save has passed its last check and
// not yet renamed its file over it: never both "saved" with the member's contents gone. Root's save holds the file's
// lock then: the member's save fails once its wait runs out, or waits and goes into the file root put in place.
TEST_F(SharedIniFile, AMembersSaveInPlaceAtRootsRenameIsNeverDropped)
{
    const std::string path = FDir + "/t.ini";
    ExpectNeverDropped(
        path, [&] { Make(path, "[S]\r\na=1\r\n", 0, Staff, 0664); },
        [&] {
            TMemIniFile ini(path);
            ini.WriteString("S", "b", "2");
            ini.UpdateFile();
        },
        [](const std::string& file) { return file == "[S]\r\na=1\r\nb=2\r\n"; });
}
