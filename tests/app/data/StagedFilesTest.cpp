#include "app/data/StagedFiles.h"

#include "platform/rtl/System.h"

#include "AsUser.h"
#include "FileSizeLimit.h"
#include "PassableFolder.h"
#include "WriterAtRename.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Folder(const std::string& name)
{
    const fs::path dir = fs::path(CORVANE_TEST_OUTPUT) / "app" / "staged" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t Entries(const std::string& dir)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(StagedFiles, ReplaceTogetherAndLeaveAloneWhatWasNotWritten)
{
    const std::string dir = Folder("together");
    Write(dir + "/a.xml", "old a");
    Write(dir + "/c.xml", "old c");
    {
        TStagedFiles files;
        Write(files.Stage(dir + "/a.xml"), "new a");
        Write(files.Stage(dir + "/b.xml"), "new b");  // a file made new
        files.Stage(dir + "/c.xml");                  // nothing to follow: not written, not touched
        EXPECT_EQ(Read(dir + "/a.xml"), "old a");     // nothing replaced before the commit
        files.Commit();
    }
    EXPECT_EQ(Read(dir + "/a.xml"), "new a");
    EXPECT_EQ(Read(dir + "/b.xml"), "new b");
    EXPECT_EQ(Read(dir + "/c.xml"), "old c");
    EXPECT_EQ(Entries(dir), 3u);
}

TEST(StagedFiles, AFailedReplacePutsTheFilesReplacedBeforeItBack)
{
    const std::string dir = Folder("put-back");
    Write(dir + "/frames.xml", "old frames");
    {
        TStagedFiles files;
        Write(files.Stage(dir + "/frames.xml"), "new frames");
        Write(files.Stage(dir + "/new.xml"), "new file");
        Write(files.Stage(dir + "/lists.xml"), "new lists");
        // The last target cannot be replaced: a folder with something in it came in its place after staging.
        fs::create_directories(dir + "/lists.xml/inside");
        try {
            files.Commit();
            ADD_FAILURE() << "the commit must fail";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(dir + "/lists.xml"), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(Read(dir + "/frames.xml"), "old frames");
    EXPECT_FALSE(fs::exists(dir + "/new.xml"));
    EXPECT_TRUE(fs::is_directory(dir + "/lists.xml/inside"));
    EXPECT_EQ(Entries(dir), 2u) << "no temporary or kept file stays behind";
}

TEST(StagedFiles, WithoutACommitNothingIsReplaced)
{
    const std::string dir = Folder("abandoned");
    Write(dir + "/a.xml", "old a");
    {
        TStagedFiles files;
        Write(files.Stage(dir + "/a.xml"), "half");
    }
    EXPECT_EQ(Read(dir + "/a.xml"), "old a");
    EXPECT_EQ(Entries(dir), 1u);
}

// The replace keeps what each target was, as the single-file replace does: a link is written through, the
// permission bits stay; a target the caller could not write in place, or no regular file, is refused before
// anything is written.
TEST(StagedFiles, TargetsKeepTheirLinksAndPermissions)
{
    const std::string dir = Folder("kept");
    Write(dir + "/real.xml", "old");
    fs::permissions(dir + "/real.xml", fs::perms(0640));
    fs::create_symlink("real.xml", dir + "/table.xml");
    {
        TStagedFiles files;
        Write(files.Stage(dir + "/table.xml"), "new");
        files.Commit();
    }
    EXPECT_TRUE(fs::is_symlink(dir + "/table.xml"));
    EXPECT_EQ(Read(dir + "/real.xml"), "new");
    EXPECT_EQ(fs::status(dir + "/real.xml").permissions() & fs::perms::all, fs::perms(0640));

    Write(dir + "/ro.xml", "kept");
    fs::permissions(dir + "/ro.xml", fs::perms(0444));
    fs::create_symlink("/dev/null", dir + "/null.xml");
    for (const char* name : {"ro.xml", "null.xml"}) {
        SCOPED_TRACE(name);
        TStagedFiles files;
        EXPECT_THROW(files.Stage(dir + "/" + name), EFCreateError);
    }
    EXPECT_EQ(Read(dir + "/ro.xml"), "kept");
    EXPECT_EQ(Entries(dir), 4u) << "no temporary file stays behind";
}

// Root saving a user's project file leaves it the user's, set-ID bits and all, as the single-file writer does.
TEST(StagedFiles, RootReplacingAUsersFileKeepsItTheUsers)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    const std::string dir = Folder("owner");
    Write(dir + "/a.xml", "old a");
    ASSERT_EQ(::chown((dir + "/a.xml").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir + "/a.xml").c_str(), 06750), 0);
    {
        TStagedFiles files;
        Write(files.Stage(dir + "/a.xml"), "new a");
        files.Commit();
    }
    struct stat st{};
    ASSERT_EQ(::stat((dir + "/a.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 06750u);
    EXPECT_EQ(Read(dir + "/a.xml"), "new a");
}

// A save killed at its first replace leaves every file as it was and its temporaries beside them; the next save
// of those files removes them.
TEST(StagedFiles, WhatAKilledSaveLeftGoesWithTheNextSave)
{
    const std::string dir = Folder("killed");
    Write(dir + "/a.xml", "old a");
    auto save = [&](const std::string& text) {
        TStagedFiles files;
        Write(files.Stage(dir + "/a.xml"), text + " a");
        Write(files.Stage(dir + "/b.xml"), text + " b");
        files.Commit();
    };
    ASSERT_EQ(TWriterAtRename(TWriterAtRename::Kill, [&] { save("killed"); }).Finish(), 1000 + SIGKILL);
    EXPECT_EQ(Read(dir + "/a.xml"), "old a");
    EXPECT_FALSE(fs::exists(dir + "/b.xml"));
    EXPECT_EQ(Entries(dir), 5u) << "each file's temporary and its folder";

    save("new");
    EXPECT_EQ(Read(dir + "/a.xml"), "new a");
    EXPECT_EQ(Read(dir + "/b.xml"), "new b");
    EXPECT_EQ(Entries(dir), 2u);
}

namespace {

int HeldLock = -1;
std::string LockedFile;

// Another writer of `LockedFile` holding its lock from the moment the next file is renamed into place.
void LockAtRename(const std::string&)
{
    HeldLock = ::open(LockedFile.c_str(), O_RDWR | O_CLOEXEC);
    ::flock(HeldLock, LOCK_EX);
}

}  // namespace

// A member of a shared folder's group saving another user's files: a file written in place gets its old contents
// written back in place when a later file of the set fails, and stays its owner's; one that cannot be put back is
// named with the copy that holds its old contents.
TEST(StagedFiles, AFileWrittenInPlaceIsPutBackInPlace)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users";
    const TPassableFolder passable("staged-in-place");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const std::string dir = passable.Path();
    ASSERT_EQ(::chown(dir.c_str(), 0, 50), 0);  // root:staff
    ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
    const std::string frames = dir + "/frames.xml", lists = dir + "/lists.xml";
    for (const bool restoreFails : {false, true}) {
        SCOPED_TRACE(restoreFails ? "the restore fails" : "the restore succeeds");
        fs::remove_all(lists);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        Write(frames, "old frames");
        ASSERT_EQ(::chown(frames.c_str(), 1, 50), 0);  // daemon:staff
        ASSERT_EQ(::chmod(frames.c_str(), 0660), 0);
        struct stat before{};
        ASSERT_EQ(::stat(frames.c_str(), &before), 0);
        LockedFile = frames;
        const std::string said = As(65534, 65534, {50}, [&] {
            TStagedFiles files;
            Write(files.Stage(frames), "new frames");
            Write(files.Stage(lists), "new lists");
            fs::create_directories(lists + "/inside");  // the last target cannot be replaced
            if (restoreFails) {
                InPlaceLockWait = 100;
                BeforeReplaceHook = LockAtRename;
            }
            files.Commit();
            return std::string("saved");
        });
        EXPECT_EQ(said.rfind("Cannot write file \"" + lists + "\". ", 0), 0u) << said;
        struct stat st{};
        ASSERT_EQ(::stat(frames.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, before.st_ino);
        EXPECT_EQ(st.st_uid, 1u);
        EXPECT_EQ(st.st_gid, 50u);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        std::vector<std::string> copies;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("frames.xml.old-", 0) == 0) copies.push_back(e.path().string());
        if (!restoreFails) {
            EXPECT_EQ(Read(frames), "old frames");
            EXPECT_EQ(Entries(dir), 2u) << "the file and the folder in the way, nothing else";
        } else {
            EXPECT_EQ(Read(frames), "new frames");
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(Read(copies[0]), "old frames");
            EXPECT_NE(said.find("Cannot restore file \"" + frames + "\". Another save of it has not ended. Its old "
                                "contents are kept in \"" + copies[0] + "\"."),
                      std::string::npos)
                << said;
        }
    }
}

// A writer of a staged file that fails (here past the file-size limit) names the file the user knows, not the path
// through the save's own folder descriptor.
TEST(StagedFiles, AFailedWriteOfAStagedFileNamesItsTarget)
{
    const std::string dir = Folder("named");
    Write(dir + "/table.xml", "old");
    TStagedFiles files;
    std::string said;
    try {
        const std::string temp = files.Stage(dir + "/table.xml");
        const TFileSizeLimit limit(4);
        WriteFileAtomic(temp, "longer than the limit");
    } catch (const Exception& e) {
        said = files.NamingTargets(e.Message());
    }
    EXPECT_EQ(said, "Cannot write file \"" + dir + "/table.xml\". File too large");
    EXPECT_EQ(Read(dir + "/table.xml"), "old");
}
