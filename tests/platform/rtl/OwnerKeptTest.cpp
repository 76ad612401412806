// A save keeps who owns the file: where the new file cannot be given the old one's owner and group (another
// user's file, the owner outside the file's group), the file is rewritten in place behind a whole copy of its old
// contents. Tried as the users of a shared folder: daemon owns the files, nobody and user 12345 are members of
// staff, the files' group.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include "FileAccess.h"
#include "LinkRefusals.h"
#include "FileSizeLimit.h"
#include "FolderEntries.h"
#include "SharedFolder.h"
#include "WriterAtRename.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace {

const TFileWriter Writers[] = {FileWriters[0], FileWriters[1], ByNameWriter};

class OwnerKeptTest : public SharedFolderTest {
protected:
    OwnerKeptTest() : SharedFolderTest("owner-kept") {}
};

}  // namespace

// A member's save of daemon's file, in a shared folder and in a shared sticky one, by every writer: the file stays
// daemon:staff 0660 with the new contents, the same file (its other name shows them too), readable by its owner and
// the other members, alone in its folder.
TEST_F(OwnerKeptTest, AMembersSaveKeepsTheFileItsOwnersAndItsGroups)
{
    const std::string sticky = Shared("sticky", 01775);
    for (const std::string& folder : {FDir, sticky}) {
        for (const TFileWriter& w : Writers) {
            SCOPED_TRACE(folder + " " + w.Name);
            const std::string file = folder + "/w.eds", other = folder + "/other-name.eds";
            Make(file, "old", Daemon, Staff, 0660);
            ::unlink(other.c_str());
            ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
            const ino_t inode = StatOf(file).st_ino;
            const std::string text = Contents('n', 150000);

            EXPECT_EQ(SaveAsMember(w, file, text), "saved");
            const struct stat st = StatOf(file);
            EXPECT_EQ(st.st_uid, Daemon);
            EXPECT_EQ(st.st_gid, Staff);
            EXPECT_EQ(st.st_mode & 07777, 0660u);
            EXPECT_EQ(st.st_ino, inode);
            EXPECT_TRUE(ReadFileBytes(file) == text);
            EXPECT_TRUE(ReadFileBytes(other) == text);
            EXPECT_TRUE(ReadAs(Daemon, DaemonGroup, {}, file) == text);
            EXPECT_TRUE(ReadAs(OtherMember, OtherGroup, InStaff, file) == text);
            EXPECT_EQ(Entries(folder), (std::vector<std::string>{"other-name.eds", "w.eds"}));
        }
    }
}

// Whom the system lets write may save, and the file keeps its owner, group, bits and ACL: a user only an ACL entry
// lets write, the owner outside the file's group. The owner within the group and root still replace the file
// (a new inode), with no step of the rewrite in place.
TEST_F(OwnerKeptTest, WhoeverTheSystemLetsWriteSavesAndTheFileKeepsItsOwner)
{
    static int steps = 0;
    const struct {
        const char* name;
        uid_t uid, writer;
        gid_t gid, writerGroup;
        std::vector<gid_t> writerGroups;
        mode_t mode;
        const char* acl;  // setfacl -m, or null
        bool inPlace;
    } cases[] = {
        {"a user an ACL entry lets write", Daemon, Member, DaemonGroup, MemberGroup, {}, 0600, "u:nobody:rw", true},
        {"the owner outside the file's group", Member, Member, Staff, MemberGroup, {}, 0640, nullptr, true},
        {"the owner within the file's group", Member, Member, Staff, MemberGroup, InStaff, 0640, nullptr, false},
        {"root", Daemon, 0, Staff, 0, {}, 0640, nullptr, false},
    };
    const std::string open = Shared("open", 0777);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = open + "/w.eds";
        Make(file, "old", c.uid, c.gid, c.mode);
        if (c.acl && !Set_Acl("-m " + std::string(c.acl), file)) GTEST_SKIP() << "no setfacl, or no ACLs here";
        const struct stat before = StatOf(file);
        const std::string acl = Acl_Of(file);
        const std::string said = As(c.writer, c.writerGroup, c.writerGroups, [&] {
            InPlaceStepHook = [](const std::string&) { ++steps; };
            steps = 0;
            WriteFileAtomic(file, "new");
            return Format("saved, %d steps in place", steps);
        });
        EXPECT_EQ(said, c.inPlace ? "saved, 7 steps in place" : "saved, 0 steps in place");
        const struct stat st = StatOf(file);
        EXPECT_EQ(st.st_uid, before.st_uid);
        EXPECT_EQ(st.st_gid, before.st_gid);
        EXPECT_EQ(st.st_mode, before.st_mode);
        EXPECT_EQ(Acl_Of(file), acl);
        EXPECT_EQ(st.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(ReadFileBytes(file), "new");
        EXPECT_EQ(Entries(open), std::vector<std::string>{"w.eds"});
    }
}

// Two members saving one file at once: the second waits for the first, both succeed, and the file holds the
// second one's contents whole.
TEST_F(OwnerKeptTest, TwoMembersSavingAtOnceBothSucceed)
{
    const std::string file = FDir + "/w.eds";
    Make(file, "old", Daemon, Staff, 0660);
    const std::string first = Contents('1', 300000), second = Contents('2', 200000);
    TWriterAtRename held(TWriterAtRename::Hold, Saving(file, first), InPlaceStepHook, "file partly written");
    ASSERT_TRUE(held.Started());
    std::string said;
    std::thread other([&] { said = SaveAsMember(FileWriters[0], file, second, OtherMember, OtherGroup, InStaff); });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_NE(ReadFileBytes(file).substr(0, 1), "2") << "the second save waits for the first";
    EXPECT_EQ(held.Finish(), 0);
    other.join();
    EXPECT_EQ(said, "saved");
    EXPECT_TRUE(ReadFileBytes(file) == second);
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_uid, Daemon);
    EXPECT_EQ(st.st_gid, Staff);
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
}

// A member's save killed at each step of the rewrite in place leaves one version whole: in the file, or in the
// copy beside it (which the file's owner reads and only its writer writes), also where the file system has no
// unnamed files. A save that fails before it writes the file leaves that copy; the owner's next save removes it,
// and the writer's own next save what is the writer's alone: the file is then alone in its folder with its owner.
TEST_F(OwnerKeptTest, ASaveKilledAtEachStepLeavesOneVersionWhole)
{
    const std::string file = FDir + "/w.eds";
    std::string old;
    for (int line = 0; old.size() < 200000; ++line) old += Format("old line %d\n", line);
    const std::string text = Contents('n', 300000);
    struct TUnnamed {
        ~TUnnamed() { UnnamedTemporariesRefused = false; }
    } restore;
    for (const bool unnamed : {true, false})
        for (const char* step : {"file judged", "copy partly written", "copy named", "copy synced",
                                 "file partly written", "file written", "file synced"}) {
            SCOPED_TRACE(std::string(step) + (unnamed ? "" : ", without unnamed files"));
            UnnamedTemporariesRefused = !unnamed;
            Make(file, old, Daemon, Staff, 0660);
            TWriterAtRename killed(TWriterAtRename::Kill, Saving(file, text), InPlaceStepHook, step);
            ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);

            const std::vector<std::string> copies = CopiesIn(FDir);
            const std::string now = ReadFileBytes(file);
            const bool whole = now == old || now == text;
            if (!whole) {
                ASSERT_EQ(copies.size(), 1u) << "the old contents beside the file";
                EXPECT_TRUE(ReadFileBytes(copies[0]) == old);
                EXPECT_TRUE(ReadAs(Daemon, DaemonGroup, {}, copies[0]) == old) << "the file's owner reads them";
            }
            for (const std::string& copy : copies) {
                EXPECT_EQ(StatOf(copy).st_uid, Member);
                EXPECT_EQ(StatOf(copy).st_mode & 07022, 0u) << "only its writer may write it";
                // A save that fails on its own temporary keeps the copy.
                const std::string failed = As(Member, MemberGroup, InStaff, [&] {
                    const TFileSizeLimit limit(1000);
                    WriteFileAtomic(file, text);
                    return std::string("saved");
                });
                EXPECT_NE(failed.find("File too large"), std::string::npos) << failed;
                EXPECT_TRUE(FileExists(copy));
            }
            // The owner's save takes the copy; the writer's own takes what is its alone.
            EXPECT_EQ(SaveAsMember(FileWriters[0], file, "newer", Daemon, DaemonGroup, InStaff), "saved");
            EXPECT_EQ(ReadFileBytes(file), "newer");
            for (const std::string& e : Entries(FDir)) EXPECT_EQ(e.find(".old-"), std::string::npos) << e;
            EXPECT_EQ(SaveAsMember(FileWriters[0], file, "newest"), "saved");
            EXPECT_EQ(ReadFileBytes(file), "newest");
            EXPECT_EQ(StatOf(file).st_uid, Daemon);
            EXPECT_EQ(StatOf(file).st_gid, Staff);
            EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
        }
}

// On a file system that fills partway, a member's save either succeeds or says so with the old contents back in
// the file and nothing beside it.
TEST_F(OwnerKeptTest, AFileSystemFillingPartwayLeavesTheOldContents)
{
    const std::string disk = Shared("disk", 0775);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m,mode=0775,gid=50") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << SysErrorMessage(errno);
    const TMounted mounted{disk};
    const struct {
        const char* name;
        size_t old, text;
        bool saved;
    } cases[] = {
        {"the copy does not fit", 500000, 100000, false},
        {"the file does not grow to its new size", 100000, 500000, false},
        {"everything fits", 100000, 300000, true},
    };
    const std::string file = disk + "/w.eds";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(file, Contents('o', c.old), Daemon, Staff, 0660);
        const std::string text = Contents('n', c.text);
        const std::string said = SaveAsMember(FileWriters[0], file, text);
        if (c.saved) {
            EXPECT_EQ(said, "saved");
            EXPECT_TRUE(ReadFileBytes(file) == text);
        } else {
            EXPECT_EQ(said, "Cannot write file \"" + file + "\". No space left on device");
            EXPECT_TRUE(ReadFileBytes(file) == Contents('o', c.old));
        }
        EXPECT_EQ(StatOf(file).st_uid, Daemon);
        EXPECT_EQ(Entries(disk), std::vector<std::string>{"w.eds"});
    }
}

namespace {

// What a test puts in the file's place once it has been judged: `SwapIn`, made beforehand.
std::string SwapFile, SwapAside, SwapIn;

void SwapAtJudged(const std::string& step)
{
    if (step != "file judged") return;
    ::rename(SwapFile.c_str(), SwapAside.c_str());
    ::rename(SwapIn.c_str(), SwapFile.c_str());
}

}  // namespace

// A FIFO, a folder or a link put in the file's place after it was judged is never opened or written through: the
// file at the name is judged afresh, by the same rules as ever, and the save is refused with nothing written
// anywhere (the member's own link leads to another name than the one judged).
TEST_F(OwnerKeptTest, WhatIsPutInTheFilesPlaceIsNeverWritten)
{
    SwapFile = FDir + "/w.eds";
    SwapAside = FDir + "/aside.eds";
    SwapIn = FDir + "/in";
    const std::string victim = FDir + "/victim.eds";
    const struct {
        const char* name;
        std::function<bool()> make;
        std::string reason;
    } cases[] = {
        {"a FIFO", [] { return ::mkfifo(SwapIn.c_str(), 0666) == 0; }, "It is not a regular file."},
        {"a folder", [] { return ::mkdir(SwapIn.c_str(), 0777) == 0; }, "It is a folder, not a file."},
        {"another member's link",
         [&] {
             return ::symlink(victim.c_str(), SwapIn.c_str()) == 0 &&
                    ::lchown(SwapIn.c_str(), OtherMember, Staff) == 0;
         },
         OthersLink("It")},
        {"the member's own link",
         [&] { return ::symlink(victim.c_str(), SwapIn.c_str()) == 0 && ::lchown(SwapIn.c_str(), Member, Staff) == 0; },
         "It was replaced while it was saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& e : Entries(FDir)) std::filesystem::remove_all(FDir + "/" + e);
        Make(SwapFile, "old", Daemon, Staff, 0660);
        Make(victim, "victim", Daemon, Staff, 0660);
        ASSERT_TRUE(c.make());
        const std::string said = As(Member, MemberGroup, InStaff, [] {
            InPlaceStepHook = SwapAtJudged;
            WriteFileAtomic(SwapFile, "new");
            return std::string("saved");
        });
        EXPECT_EQ(said, "Cannot create file \"" + SwapFile + "\". " + c.reason);
        EXPECT_EQ(ReadFileBytes(SwapAside), "old");
        EXPECT_EQ(ReadFileBytes(victim), "victim");
        EXPECT_EQ(Entries(FDir), (std::vector<std::string>{"aside.eds", "victim.eds", "w.eds"}));
    }
}

// A member who may write the file but not read it cannot have its old contents kept: the save is refused before
// anything is written.
TEST_F(OwnerKeptTest, AFileTheWriterMayNotReadIsRefused)
{
    const std::string file = FDir + "/w.eds";
    Make(file, "old", Daemon, Staff, 0620);
    EXPECT_EQ(SaveAsMember(FileWriters[0], file, "new"),
              "Cannot create file \"" + file +
                  "\". Its old contents cannot be read to keep a copy while it is written in place: Permission "
                  "denied.");
    EXPECT_EQ(ReadAs(0, 0, {}, file), "old");
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
}
