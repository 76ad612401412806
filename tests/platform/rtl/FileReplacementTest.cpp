// Temporaries of replaced files: what a killed writer leaves goes with the next write of the file, while a
// running writer's temporary and a user's files of like names stay.
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include "TempFolder.h"
#include "WriterAtRename.h"

#include <gtest/gtest.h>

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

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsTemporaryOf(const std::string& entry, const std::string& name)
{
    return std::regex_match(entry, std::regex(name + "\\.tmp-[0-9a-f]{12}"));
}

const struct {
    const char* name;
    std::function<void(const std::string& path, const std::string& text)> write;
} Writers[] = {
    {"whole file", [](const std::string& path, const std::string& text) { WriteFileAtomic(path, text); }},
    {"file stream",
     [](const std::string& path, const std::string& text) {
         TFileStream s(path, fmCreate);
         s.WriteString(text);
         s.Commit();
     }},
};

class FileReplacementTest : public TempFolderTest {};

}  // namespace

TEST_F(FileReplacementTest, AKilledWritersTemporaryGoesWithTheNextWrite)
{
    const std::string path = Path("data.bin");
    for (const auto& w : Writers) {
        SCOPED_TRACE(w.name);
        WriteFileAtomic(path, "old");
        for (int kill = 0; kill < 3; ++kill) {
            SCOPED_TRACE(kill);
            TWriterAtRename killed(TWriterAtRename::Kill, [&] { w.write(path, "new"); });
            ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);
            EXPECT_EQ(ReadFileBytes(path), "old");
            const std::vector<std::string> left = Entries(FDir);
            ASSERT_EQ(left.size(), 2u) << "one temporary at a time: each write removes the one before";
            EXPECT_TRUE(IsTemporaryOf(left[1], "data\\.bin")) << left[1];
        }
        w.write(path, "new");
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

    WriteFileAtomic(path, "new");
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ReadFileBytes(Path(leftover)), "killed");
    EXPECT_EQ(ReadFileBytes(Path("data.bin.tmp-0123456789ab")), "a user's file");
    EXPECT_TRUE(DirectoryExists(Path("data.bin.tmp-aaaaaaaaaaaa")));
    EXPECT_EQ(Entries(FDir).size(), 4u);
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
