// Temporaries of replaced files: what a killed writer leaves goes with the next write of the file, while a
// running writer's temporary and a user's files of like names stay.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include "FileWriters.h"
#include "FolderEntries.h"
#include "TempFolder.h"
#include "WriterAtRename.h"

#include <gtest/gtest.h>
#include <map>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsTemporaryOf(const std::string& entry, const std::string& name)
{
    return std::regex_match(entry, std::regex(name + "\\.tmp-[0-9a-f]{12}"));
}

// The name a temporary has before its tag, where the file system has no unnamed files.
bool IsProvisionalOf(const std::string& entry, const std::string& name)
{
    return std::regex_match(entry, std::regex(name + "\\.tmp-[0-9a-f]{14}"));
}

class FileReplacementTest : public TempFolderTest {};

}  // namespace

TEST_F(FileReplacementTest, AKilledWritersTemporaryGoesWithTheNextWrite)
{
    const std::string path = Path("data.bin");
    for (const TFileWriter& w : FileWriters) {
        SCOPED_TRACE(w.Name);
        WriteFileAtomic(path, "old");
        for (int kill = 0; kill < 3; ++kill) {
            SCOPED_TRACE(kill);
            TWriterAtRename killed(TWriterAtRename::Kill, [&] { w.Write(path, "new"); });
            ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);
            EXPECT_EQ(ReadFileBytes(path), "old");
            const std::vector<std::string> left = Entries(FDir);
            ASSERT_EQ(left.size(), 2u) << "one temporary at a time: each write removes the one before";
            EXPECT_TRUE(IsTemporaryOf(left[1], "data\\.bin")) << left[1];
        }
        w.Write(path, "new");
        EXPECT_EQ(ReadFileBytes(path), "new");
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"data.bin"});
    }
}

TEST_F(FileReplacementTest, ARunningWritersTemporaryIsLeftAlone)
{
    const std::string path = Path("data.bin");
    TWriterAtRename first(TWriterAtRename::Hold, [&] { WriteFileAtomic(path, "first"); });
    ASSERT_TRUE(first.Started());
    const std::vector<std::string> running = Entries(FDir);
    ASSERT_EQ(running.size(), 1u);
    ASSERT_TRUE(IsTemporaryOf(running[0], "data\\.bin")) << running[0];

    WriteFileAtomic(path, "second");
    EXPECT_EQ(ReadFileBytes(path), "second");
    EXPECT_EQ(Entries(FDir), (std::vector<std::string>{"data.bin", running[0]}));

    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(ReadFileBytes(path), "first");
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"data.bin"});
}

// Without unnamed files a temporary has a name before its tag: a writer killed then leaves an empty file under
// it, which the next write removes as it removes a tagged one.
TEST_F(FileReplacementTest, WithoutUnnamedFilesAWriterKilledBeforeItsTagLeavesNothingOnceWrittenAgain)
{
    const TNoUnnamedFiles noUnnamedFiles;
    const std::string path = Path("bank.bin");
    for (const TFileWriter& w : FileWriters) {
        SCOPED_TRACE(w.Name);
        WriteFileAtomic(path, "old");
        for (int kill = 0; kill < 3; ++kill) {
            SCOPED_TRACE(kill);
            TWriterAtRename killed(TWriterAtRename::Kill, [&] { w.Write(path, "new"); }, ProvisionalMadeHook);
            ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);
            const std::vector<std::string> left = Entries(FDir);
            ASSERT_EQ(left.size(), 2u) << "each write removes the one before";
            EXPECT_TRUE(IsProvisionalOf(left[1], "bank\\.bin")) << left[1];
        }
        // Killed at its rename, with its tag: the provisional one before it is gone.
        ASSERT_EQ(TWriterAtRename(TWriterAtRename::Kill, [&] { w.Write(path, "new"); }).Finish(), 1000 + SIGKILL);
        const std::vector<std::string> left = Entries(FDir);
        ASSERT_EQ(left.size(), 2u);
        EXPECT_TRUE(IsTemporaryOf(left[1], "bank\\.bin")) << left[1];
        w.Write(path, "new");
        EXPECT_EQ(ReadFileBytes(path), "new");
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"bank.bin"});
    }
}

// A writer held before it has locked its provisional file (where the next write may take it for a killed
// writer's) or at its rename: a second write of the file meanwhile and the held one both succeed, the one that
// renames last wins, and nothing is left.
TEST_F(FileReplacementTest, WithoutUnnamedFilesTwoWritesAtOnceBothSucceed)
{
    const TNoUnnamedFiles noUnnamedFiles;
    const std::string path = Path("bank.bin");
    const struct {
        const char* name;
        TWriterAtRename::THook& hook;
    } moments[] = {{"before its lock", ProvisionalMadeHook}, {"at its rename", BeforeReplaceHook}};
    for (const auto& m : moments) {
        SCOPED_TRACE(m.name);
        TWriterAtRename first(TWriterAtRename::Hold, [&] { WriteFileAtomic(path, "first"); }, m.hook);
        ASSERT_TRUE(first.Started());
        WriteFileAtomic(path, "second");
        EXPECT_EQ(ReadFileBytes(path), "second");
        EXPECT_EQ(first.Finish(), 0);
        EXPECT_EQ(ReadFileBytes(path), "first");
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"bank.bin"});
    }
}

// Only a temporary that bears the tag of its own file is one: a name alone, a copy of a leftover (another file
// under its name) and a folder are a user's and stay.
TEST_F(FileReplacementTest, FilesThatOnlyLookLikeATemporaryAreKept)
{
    const std::string path = Path("data.bin");
    WriteFileAtomic(path, "old");
    ASSERT_EQ(TWriterAtRename(TWriterAtRename::Kill, [&] { WriteFileAtomic(path, "killed"); }).Finish(), 1000 + SIGKILL);
    const std::string leftover = Entries(FDir).back();
    ASSERT_TRUE(IsTemporaryOf(leftover, "data\\.bin"));
    const std::string copied = ReadFileBytes(Path(leftover));
    ASSERT_EQ(::unlink(Path(leftover).c_str()), 0);
    WriteFileAtomic(Path(leftover), copied);
    WriteFileAtomic(Path("data.bin.tmp-0123456789ab"), "a user's file");
    ASSERT_TRUE(CreateDir(Path("data.bin.tmp-aaaaaaaaaaaa")));
    // Provisional names: one whose check fails, empty, and a right one holding a user's text.
    WriteFileAtomic(Path("data.bin.tmp-0123456789abcd"), "");
    std::string provisional;
    {
        const TNoUnnamedFiles noUnnamedFiles;
        ASSERT_EQ(TWriterAtRename(TWriterAtRename::Kill, [&] { WriteFileAtomic(path, "killed"); }, ProvisionalMadeHook)
                      .Finish(),
                  1000 + SIGKILL);
    }
    for (const std::string& e : Entries(FDir))
        if (IsProvisionalOf(e, "data\\.bin") && e != "data.bin.tmp-0123456789abcd") provisional = e;
    ASSERT_FALSE(provisional.empty());
    WriteFileAtomic(Path(provisional), "a user's notes");

    for (const bool unnamed : {true, false}) {
        UnnamedTemporariesRefused = !unnamed;
        WriteFileAtomic(path, "new");
    }
    UnnamedTemporariesRefused = false;
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ReadFileBytes(Path(leftover)), "killed");
    EXPECT_EQ(ReadFileBytes(Path("data.bin.tmp-0123456789ab")), "a user's file");
    EXPECT_TRUE(DirectoryExists(Path("data.bin.tmp-aaaaaaaaaaaa")));
    EXPECT_TRUE(FileExists(Path("data.bin.tmp-0123456789abcd")));
    EXPECT_EQ(ReadFileBytes(Path(provisional)), "a user's notes");
    EXPECT_EQ(Entries(FDir).size(), 6u);
}

// chattr +a lets a temporary be made in the folder but never renamed or removed again; +i lets nothing be made.
TEST_F(FileReplacementTest, AFolderMarkedUnchangeableIsNamedAndGetsNoTemporary)
{
    const std::string folder = Path("marked");
    ASSERT_TRUE(CreateDir(folder));
    WriteFileAtomic(folder + "/old.bin", "old");
    if (std::system(("chattr +a '" + folder + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "the file system here has no append-only flag";
    struct TUnmark {
        std::string Folder;
        ~TUnmark() { (void)std::system(("chattr -a -i '" + Folder + "' 2>/dev/null").c_str()); }
    } unmark{folder};
    for (const char* flag : {"+a", "+i"}) {
        ASSERT_EQ(std::system(("chattr -a -i '" + folder + "' && chattr " + flag + " '" + folder + "'").c_str()), 0);
        for (const char* name : {"old.bin", "new.bin"}) {
            SCOPED_TRACE(std::string(flag) + " " + name);
            const std::string file = folder + "/" + name;
            try {
                WriteFileAtomic(file, "new");
                ADD_FAILURE() << "written";
            } catch (const EFCreateError& e) {
                EXPECT_EQ(e.Message(),
                          "Cannot create file \"" + file + "\". The folder holding it is marked immutable or append-only.");
            }
            EXPECT_EQ(Entries(folder), std::vector<std::string>{"old.bin"});
            EXPECT_EQ(ReadFileBytes(folder + "/old.bin"), "old");
        }
    }
}
