// What a save killed while it writes a file in place leaves beside it: the copy of the old contents belongs to
// those who may read the file, and goes with the next save that puts the file whole, whoever makes it; a
// temporary stays its writer's. Tried as root dropping to the users of a shared folder.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include "FileAccess.h"
#include "FolderEntries.h"
#include "FuseMount.h"
#include "Hooked.h"
#include "SharedFolder.h"
#include "WriterAtRename.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <sys/file.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <algorithm>
#include <csignal>
#include <optional>
#include <regex>
#include <tuple>

namespace {

constexpr uid_t Outsider = 23456, ShutOut = 45678, AclReader = 1234, InWritersGroup = 34567;

struct TUser {
    const char* Name;
    uid_t Uid;
    gid_t Gid;
    std::vector<gid_t> Groups;
};
const TUser Owner{"the owner without the file's group", Daemon, DaemonGroup, {}};
const TUser OwnerInGroup{"the owner", Daemon, DaemonGroup, InStaff};
const TUser TheMember{"the member", Member, MemberGroup, InStaff};
const TUser AnotherMember{"another member", OtherMember, OtherGroup, InStaff};
const TUser AnOutsider{"a user outside the group", Outsider, Outsider, {}};
const TUser ShutOutMember{"a member the file's ACL shuts out", ShutOut, ShutOut, InStaff};
const TUser ReaderByAcl{"a reader the file's ACL names", AclReader, AclReader, {}};
const TUser AclWriter{"a writer the file's ACL names", Member, MemberGroup, {}};

// What the folder holds, a name each, the leftovers of saves by kind.
std::vector<std::string> Kinds(const std::string& folder)
{
    static const std::regex copy("w\\.eds\\.old-[0-9a-f]{12}"), onceSpelt("w\\.eds\\.old-[0-9a-f]{14}"),
        provisional("w\\.eds\\.tmp-[0-9a-f]{14}"), temporary("w\\.eds\\.tmp-[0-9a-f]{12}"),
        work("w\\.eds\\.tmp-[0-9a-f]{12}\\.d");
    std::vector<std::string> kinds;
    for (const std::string& e : Entries(folder))
        kinds.push_back(std::regex_match(e, copy)          ? "copy"
                        : std::regex_match(e, onceSpelt)   ? "partial copy as once spelt"
                        : std::regex_match(e, provisional) ? "provisional"
                        : std::regex_match(e, temporary)   ? "temporary"
                        : std::regex_match(e, work)        ? "writer's folder"
                                                           : e);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

class LeftBehindTest : public SharedFolderTest {
protected:
    LeftBehindTest() : SharedFolderTest("left-behind") {}
    // `user`'s save through `writer`, killed once the file is written over its start and not yet cut (`atRename`:
    // at the rename that would put a new file in place).
    static void KilledSave(const TUser& user, const TFileWriter& writer, const std::string& file,
                           const std::string& text, bool atRename = false)
    {
        TWriterAtRename killed(TWriterAtRename::Kill, Saving(file, text, writer, user.Uid, user.Gid, user.Groups),
                               atRename ? BeforeReplaceHook : InPlaceStepHook, atRename ? "" : "file partly written");
        ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);
    }
    static std::string SaveAs(const TUser& user, const std::string& file, const std::string& text,
                              const TFileWriter& writer = FileWriters[0])
    {
        return SaveAsMember(writer, file, text, user.Uid, user.Gid, user.Groups);
    }
};

// A folder of a file system without ACLs; empty where none can be mounted here.
std::string MountWithoutAcls(const std::string& dir)
{
    if (::mount("ramfs", dir.c_str(), "ramfs", 0, "mode=0775") != 0) return {};
    return ::chown(dir.c_str(), 0, Staff) == 0 ? dir : std::string();
}

}  // namespace

// The copy a killed save leaves is read by those the file lets read, its owner outside its group too, and by no one
// else: not a user outside the group, one in the writer's own group, one the file's ACL shuts out, one a folder's
// default ACL names; none of them may write it. The next save, by the owner, another member or a user the ACL lets
// write, by either road, puts the file whole and removes the copy.
TEST_F(LeftBehindTest, TheCopyIsReadByTheFilesReadersAndGoesWithTheNextSave)
{
    const TUser writersGroup{"a user in the writer's own group", InWritersGroup, MemberGroup, {}};
    const TUser ownersGroup{"a user in the owner's own group", InWritersGroup, DaemonGroup, {}};
    const struct {
        const char* name;
        mode_t folderMode;
        const char* folderAcl;  // setfacl -m on the folder, or null
        bool withoutAcls;
        gid_t group;
        mode_t mode;
        const char* acl;  // setfacl -m on the file, or null
        TUser writer;
        std::vector<TUser> readers, others;
        TUser next;
    } cases[] = {
        {"a member's save, then the owner's", 0775, nullptr, false, Staff, 0660, "u:45678:---", TheMember,
         {Owner, AnotherMember}, {AnOutsider, writersGroup, ShutOutMember}, OwnerInGroup},
        {"a member's save, then another member's", 0775, nullptr, false, Staff, 0660, "u:45678:---", TheMember,
         {Owner, AnotherMember}, {AnOutsider, writersGroup, ShutOutMember}, AnotherMember},
        {"an ACL-named writer's save, then the owner's", 0777, nullptr, false, DaemonGroup, 0600,
         "u:nobody:rw,u:1234:r", AclWriter, {Owner, ReaderByAcl}, {AnotherMember, AnOutsider, writersGroup}, Owner},
        {"an ACL-named writer's save in a set-group-ID folder of staff, then the owner's", 02777, nullptr, false,
         DaemonGroup, 0640, "u:nobody:rw", AclWriter, {Owner}, {AnotherMember, AnOutsider, writersGroup}, Owner},
        {"an ACL-named writer's save of a file whose ACL names a reading group", 0777, nullptr, false, DaemonGroup,
         0600, "u:nobody:rw,g:12345:r", AclWriter, {Owner, AnotherMember}, {AnOutsider, ReaderByAcl}, Owner},
        {"the owner's save outside the group of a file whose mask keeps its readers out", 0777, nullptr, false, Staff,
         0660, "u:1234:r,m::w", Owner, {}, {ReaderByAcl, AnotherMember, AnOutsider}, Owner},
        {"the owner's save outside the file's group, then a member's", 0777, nullptr, false, Staff, 0660, nullptr,
         Owner, {AnotherMember, TheMember}, {AnOutsider, ownersGroup}, AnotherMember},
        {"a member's save where the folder's default ACL names an outsider", 0775,
         "d:u:23456:rw,d:g:staff:rwx,d:o::r", false, Staff, 0660, nullptr, TheMember, {Owner, AnotherMember},
         {AnOutsider, writersGroup}, AnotherMember},
        {"a member's save on a file system without ACLs", 0775, nullptr, true, Staff, 0660, nullptr, TheMember,
         {OwnerInGroup, AnotherMember}, {Owner, AnOutsider, writersGroup}, AnotherMember},
    };
    std::string old;
    for (int line = 0; old.size() < 200000; ++line) old += Format("old line %d\n", line);
    const std::string text = Contents('n', 300000);
    int n = 0;
    std::string skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = Shared(Format("case%d", ++n), c.folderMode);
        TMounted mounted;
        if (c.withoutAcls && (folder = mounted.Dir = MountWithoutAcls(folder)).empty()) {
            skipped += "no ramfs can be mounted here; ";
            continue;
        }
        if (c.folderAcl && !Set_Acl("-m " + std::string(c.folderAcl), folder)) {
            skipped += "no setfacl here; ";
            continue;
        }
        const std::string file = folder + "/w.eds";
        Make(file, old, Daemon, c.group, c.mode);
        ::removexattr(file.c_str(), "system.posix_acl_access");  // a folder's default ACL gave it one
        if (c.acl && !Set_Acl("-m " + std::string(c.acl), file)) {
            skipped += "no ACLs here; ";
            continue;
        }

        KilledSave(c.writer, FileWriters[0], file, text);
        const std::string now = ReadFileBytes(file);
        EXPECT_TRUE(now != old && now != text) << "the file is torn";
        const std::vector<std::string> copies = CopiesIn(folder);
        ASSERT_FALSE(copies.empty());
        const std::string& copy = copies[0];
        EXPECT_TRUE(ReadFileBytes(copy) == old);
        EXPECT_EQ(StatOf(copy).st_uid, c.writer.Uid);
        if (c.withoutAcls) EXPECT_EQ(StatOf(copy).st_gid, Staff);
        for (const TUser& u : c.readers) EXPECT_TRUE(ReadAs(u.Uid, u.Gid, u.Groups, copy) == old) << u.Name;
        for (const TUser& u : c.others) EXPECT_EQ(ReadAs(u.Uid, u.Gid, u.Groups, copy), "refused") << u.Name;
        for (const std::vector<TUser>& users : {c.readers, c.others})
            for (const TUser& u : users) EXPECT_FALSE(WritesAs(u.Uid, u.Gid, u.Groups, copy)) << u.Name;

        EXPECT_EQ(SaveAs(c.next, file, "newer"), "saved") << c.next.Name;
        EXPECT_EQ(ReadFileBytes(file), "newer");
        EXPECT_EQ(StatOf(file).st_uid, Daemon);
        EXPECT_EQ(StatOf(file).st_gid, c.group);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
    }
    if (!skipped.empty()) GTEST_SKIP() << "cases left out: " << skipped;
}

// A killed save's temporary and its writer's folder stay its writer's, even one a new file's readers may read:
// another member's save leaves them, and in a sticky folder the copy too, unless that member owns the folder; the
// writer's own save, or root's, removes them.
TEST_F(LeftBehindTest, WhatIsTheWritersAloneGoesWithItsOwnOrRootsSave)
{
    const TUser root{"root", 0, 0, {}};
    const std::vector<std::string> all = {"copy", "temporary", "w.eds", "writer's folder"},
                                       privates = {"temporary", "w.eds", "writer's folder"},
                                       unsaved = {"temporary", "writer's folder"};
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        bool newFile;  // killed at the rename of a file that did not exist
        std::vector<std::string> afterAnother;
        TUser last;
        uid_t owner;
    } cases[] = {
        {"a shared folder, then root", 0775, 0, false, privates, root, Daemon},
        {"a sticky folder, then the writer", 01775, 0, false, all, TheMember, Daemon},
        {"a sticky folder the other member owns, then the writer", 01775, OtherMember, false, privates, TheMember,
         Daemon},
        {"a new file's, then root", 0775, 0, true, privates, root, OtherMember},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Shared(Format("case%d", ++n), c.folderMode), file = folder + "/w.eds";
        ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, Staff), 0);
        if (!c.newFile) Make(file, Contents('o', 200000), Daemon, Staff, 0660);
        KilledSave(TheMember, ByNameWriter, file, Contents('n', 300000), c.newFile);
        EXPECT_EQ(Kinds(folder), c.newFile ? unsaved : all);

        EXPECT_EQ(SaveAs(AnotherMember, file, "newer"), "saved");
        EXPECT_EQ(ReadFileBytes(file), "newer");
        EXPECT_EQ(Kinds(folder), c.afterAnother);
        EXPECT_EQ(SaveAs(c.last, file, "last"), "saved");
        EXPECT_EQ(ReadFileBytes(file), "last");
        EXPECT_EQ(StatOf(file).st_uid, c.owner);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
    }
}

// A save that waited its time behind a lock on the file fails with the old contents kept and nothing beside, and
// says what holds it: another save where its copy shows one, another program only where the lock is one that
// readers share; a lock a save may hold, also a running save's whose copy the waiter cannot read (the owner outside
// the file's group, on a file system without ACLs), names both.
TEST_F(LeftBehindTest, ASaveBehindALockSaysWhatHoldsIt)
{
    const std::string first = Contents('1', 300000);
    const auto shortWait = [](const TUser& user, const std::string& file) {
        return As(user.Uid, user.Gid, user.Groups, [&] {
            InPlaceLockWait = 300;
            WriteFileAtomic(file, "new");
            return std::string("saved");
        });
    };
    for (const auto& [what, lock, said] :
         {std::tuple{"a reader's lock", LOCK_SH, "Another program holds it locked."},
          std::tuple{"a program's exclusive lock", LOCK_EX, "Another save of it or another program holds it locked."}}) {
        SCOPED_TRACE(what);
        const std::string file = FDir + "/w.eds";
        Make(file, "old", Daemon, Staff, 0660);
        const int reader = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(reader, lock), 0);
        EXPECT_EQ(shortWait(TheMember, file), "Cannot create file \"" + file + "\". " + said);
        ::close(reader);
        EXPECT_EQ(ReadFileBytes(file), "old");
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
    }
    const struct {
        const char* name;
        bool withoutAcls, unnamed;
        const char* heldAt;
        TUser waiter;
        const char* said;
    } cases[] = {
        {"another member behind a save still running", false, true, "copy synced", AnotherMember,
         "Another save of it has not ended."},
        {"another member behind a save still copying, without unnamed files", false, false, "copy partly written",
         AnotherMember, "Another save of it has not ended."},
        {"the owner outside the group behind a save whose copy it cannot read", true, true, "copy synced", Owner,
         "Another save of it or another program holds it locked."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = Shared(Format("case%d", ++n), 0777);
        TMounted mounted;
        if (c.withoutAcls) {
            if ((folder = mounted.Dir = MountWithoutAcls(folder)).empty()) GTEST_SKIP() << "no ramfs here";
            ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        }
        const std::string file = folder + "/w.eds";
        Make(file, "old", Daemon, Staff, 0660);
        std::optional<TNoUnnamedFiles> refused;
        if (!c.unnamed) refused.emplace();
        TWriterAtRename held(TWriterAtRename::Hold, Saving(file, first), InPlaceStepHook, c.heldAt);
        ASSERT_TRUE(held.Started());
        EXPECT_EQ(shortWait(c.waiter, file), "Cannot create file \"" + file + "\". " + c.said);
        EXPECT_EQ(held.Finish(), 0);
        EXPECT_TRUE(ReadFileBytes(file) == first);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
    }
}

// A save killed partway through the copy of the file's old contents leaves nothing under a copy's name, also where
// the file system has no unnamed files (the partial copy then has a provisional name under the temporary's mark): a
// "w.eds.old-..." holds, whole, the contents from before its save. What the save left goes with another member's
// save, but for its own temporary, which stays its writer's; so does a partial copy as saves once spelt it
// ("w.eds.old-" and fourteen digits).
TEST_F(LeftBehindTest, ACopyIsNamedOnlyOnceWhole)
{
    const std::string old = Contents('o', 300000);
    using TKinds = std::vector<std::string>;
    int n = 0;
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed copies" : "without unnamed files");
        std::optional<TNoUnnamedFiles> refused;
        if (!unnamed) refused.emplace();
        const std::string folder = Shared(Format("case%d", ++n), 0775), file = folder + "/w.eds";
        Make(file, old, Daemon, Staff, 0660);
        TWriterAtRename killed(TWriterAtRename::Kill, Saving(file, Contents('n', 200000)), InPlaceStepHook,
                               "copy partly written");
        ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);
        EXPECT_TRUE(ReadFileBytes(file) == old);
        for (const std::string& e : Entries(folder)) EXPECT_NE(e.rfind("w.eds.old-", 0), 0u) << e;
        EXPECT_EQ(Kinds(folder), (unnamed ? TKinds{"w.eds"} : TKinds{"provisional", "temporary", "w.eds"}));

        EXPECT_EQ(SaveAs(AnotherMember, file, "newer"), "saved");
        EXPECT_EQ(ReadFileBytes(file), "newer");
        EXPECT_EQ(Kinds(folder), (unnamed ? TKinds{"w.eds"} : TKinds{"temporary", "w.eds"}));
    }
    {
        SCOPED_TRACE("a partial copy as once spelt");
        const std::string folder = Shared("once-spelt", 0775), file = folder + "/w.eds";
        Make(file, old, Daemon, Staff, 0660);
        const TNoUnnamedFiles noUnnamedFiles;
        // A provisional part with its check, from a save killed as soon as it made its temporary.
        ASSERT_EQ(TWriterAtRename(TWriterAtRename::Kill, Saving(file, "killed"), ProvisionalMadeHook).Finish(),
                  1000 + SIGKILL);
        ASSERT_EQ(Kinds(folder), (TKinds{"provisional", "w.eds"}));
        const std::string provisional = Entries(folder)[1], partial = folder + "/w.eds.old-" + provisional.substr(10);
        ASSERT_EQ(::rename((folder + "/" + provisional).c_str(), partial.c_str()), 0);
        ASSERT_EQ(::truncate(partial.c_str(), 65536), 0);
        ASSERT_EQ(::chown(partial.c_str(), Member, Staff), 0);
        ASSERT_EQ(::chmod(partial.c_str(), 0640), 0);
        EXPECT_EQ(Kinds(folder), (TKinds{"partial copy as once spelt", "w.eds"}));
        EXPECT_EQ(SaveAs(AnotherMember, file, "newer"), "saved");
        EXPECT_EQ(Entries(folder), TKinds{"w.eds"});
    }
    // A copy that cannot be given its name once whole (its provisional name taken away meanwhile) fails the save
    // before the file is touched, and the save leaves nothing.
    static std::string folder;
    folder = Shared("unnamable", 0775);
    const std::string file = folder + "/w.eds";
    Make(file, old, Daemon, Staff, 0660);
    const TNoUnnamedFiles noUnnamedFiles;
    const std::string said = As(Member, MemberGroup, InStaff, [&] {
        InPlaceStepHook = [](const std::string& step) {
            static const std::regex provisional("w\\.eds\\.tmp-[0-9a-f]{14}");
            for (const std::string& e : Entries(folder))
                if (step == "copy partly written" && std::regex_match(e, provisional))
                    ::rename((folder + "/" + e).c_str(), (folder + "/aside").c_str());
        };
        WriteFileAtomic(file, Contents('n', 200000));
        return std::string("saved");
    });
    EXPECT_EQ(said, "Cannot create file \"" + file + "\". No such file or directory");
    EXPECT_TRUE(ReadFileBytes(file) == old);
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"aside", "w.eds"}));
}

// Two files whose names agree beyond the folder's name limit less a temporary's room keep what saves leave beside
// them apart: a member's save of one, killed with it torn, leaves its copy through another member's save and the
// owner's of the other, and the first one's next save removes it. A name cut for the room is cut between whole
// characters; a name that fits keeps its own as the names' beginning.
TEST_F(LeftBehindTest, NamesCutAlikeKeepTheirCopiesApart)
{
    std::string report;
    for (int i = 0; i < 27; ++i) report += "報告書";
    const std::string a236(236, 'a'), b232(232, 'b');
    const struct {
        const char* name;
        std::string first, second;
        bool cut;
    } cases[] = {
        {"Japanese", report + "_第1版.eds", report + "_第2版.eds", true},
        {"ASCII", a236 + "-report-2025.eds", a236 + "-report-2026.eds", true},
        {"names that fit", b232 + ".eds", b232 + ".edt", false},
    };
    std::string old;
    for (int line = 0; old.size() < 200000; ++line) old += Format("old line %d\n", line);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Shared(Format("case%d", ++n), 0775), first = folder + "/" + c.first,
                          second = folder + "/" + c.second;
        Make(first, old, Daemon, Staff, 0660);
        Make(second, "second", Daemon, Staff, 0660);
        KilledSave(TheMember, FileWriters[0], first, Contents('n', 300000));
        EXPECT_TRUE(ReadFileBytes(first) != old) << "the first file is torn";
        std::vector<std::string> beside = Entries(folder);
        std::erase_if(beside, [&](const std::string& e) { return e == c.first || e == c.second; });
        ASSERT_EQ(beside.size(), 1u);
        const std::string copy = folder + "/" + beside[0];
        EXPECT_TRUE(ReadFileBytes(copy) == old);
        EXPECT_EQ(FromCodePoints(ToCodePoints(beside[0])), beside[0]) << "whole UTF-8 characters";
        if (!c.cut) EXPECT_EQ(beside[0].substr(0, beside[0].size() - 12), c.first + ".old-");

        // The owner's save by name, as the exports write: its folder beside the file fits the limit too.
        for (const auto& [u, writer] :
             {std::pair{AnotherMember, FileWriters[0]}, std::pair{OwnerInGroup, ByNameWriter}}) {
            EXPECT_EQ(SaveAs(u, second, "newer second", writer), "saved") << u.Name;
            EXPECT_EQ(ReadFileBytes(second), "newer second");
            EXPECT_TRUE(FileExists(copy) && ReadFileBytes(copy) == old) << u.Name;
        }
        EXPECT_EQ(SaveAs(AnotherMember, first, "newer first"), "saved");
        EXPECT_EQ(ReadFileBytes(first), "newer first");
        std::vector<std::string> both = {c.first, c.second};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(Entries(folder), both);
    }
}

namespace {

// `user`'s save, run in a child process and stopped at every moment the file road's hooks name (a provisional file
// made, the writer's folder made, each step in place); at each, `look` runs in this process and says what is wrong,
// if anything. What was wrong, moment by moment, then "saved" or how the save ended; `moments` counts them.
std::string LookedAtEveryMoment(const TUser& user, const std::function<void()>& save,
                                const std::function<std::string()>& look, int& moments)
{
    static int report = -1, resume = -1;
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        report = up[1];
        resume = down[0];
        ::close(up[0]);
        ::close(down[1]);
        if (!Become(user.Uid, user.Gid, user.Groups)) ::_exit(10);
        ::umask(022);
        void (*const stop)(const std::string&) = [](const std::string& moment) {
            const std::string line = moment + "\n";
            char c = 0;
            if (::write(report, line.data(), line.size()) < 0 || ::read(resume, &c, 1) != 1) ::_exit(3);
        };
        ProvisionalMadeHook = stop;
        WorkFolderMadeHook = stop;
        InPlaceStepHook = stop;
        try {
            save();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    std::string wrong, pending;
    char buffer[256];
    moments = 0;
    for (ssize_t n; (n = ::read(up[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            ++moments;
            if (const std::string said = look(); !said.empty()) wrong += pending.substr(0, end) + ": " + said + "; ";
            [[maybe_unused]] const ssize_t sent = ::write(down[1], "", 1);
        }
    }
    ::close(up[0]);
    ::close(down[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return wrong + (WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "saved" : Format("ended %d", status));
}

// The names beside `file` in `folder` that `user` may open for writing, or make a file in.
std::string WritableBeside(const TUser& user, const std::string& folder, const std::string& file)
{
    return As(user.Uid, user.Gid, user.Groups, [&] {
        std::string writable;
        for (const std::string& e : Entries(folder)) {
            if (e == file) continue;
            const std::string path = folder + "/" + e;
            int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 && errno == EISDIR)
                fd = ::open((path + "/planted").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) writable += e + " ";
            if (fd >= 0) ::close(fd);
        }
        return writable;
    });
}

// A folder shared the usual way: root:staff 2775, its default ACL giving staff rwx. Empty where there are no ACLs.
std::string SharedWithDefaultAcl(const std::string& folder)
{
    if (::chmod(folder.c_str(), 02775) != 0 || !Set_Acl("-d -m g:staff:rwx", folder)) return {};
    return folder;
}

}  // namespace

// In a shared folder whose default ACL lets the group write every new file, what a save names beside the file (its
// lock file, a provisional file, the writer's folder, the copy of the old contents) is its writer's alone at every
// moment it has a name: another member can open none of it for writing. By name and by descriptor, with unnamed
// files and without; a new file of root's or a member's, and another's file written in place.
TEST_F(LeftBehindTest, WhatASaveNamesBesideTheFileIsItsWritersAlone)
{
    const TUser root{"root", 0, 0, {}};
    const struct {
        const char* name;
        TUser saver, other;
        bool exists;
    } cases[] = {
        {"root's save of a new file", root, TheMember, false},
        {"a member's save of a new file", TheMember, AnotherMember, false},
        {"a member's save of the owner's file, in place", TheMember, AnotherMember, true},
    };
    int n = 0;
    for (const auto& c : cases)
        for (const TFileWriter& writer : {FileWriters[0], ByNameWriter})
            for (const bool unnamed : {true, false}) {
                SCOPED_TRACE(Format("%s, %s%s", c.name, writer.Name, unnamed ? "" : ", without unnamed files"));
                const std::string folder = SharedWithDefaultAcl(Shared(Format("case%d", ++n), 0775));
                if (folder.empty()) GTEST_SKIP() << "no setfacl, or no ACLs here";
                const std::string file = folder + "/w.eds";
                if (c.exists) Make(file, Contents('o', 200000), Daemon, Staff, 0660);
                std::optional<TNoUnnamedFiles> refused;
                if (!unnamed) refused.emplace();
                int moments = 0;
                const std::string said = LookedAtEveryMoment(
                    c.saver, [&] { writer.Write(file, Contents('n', 300000)); },
                    [&] { return WritableBeside(c.other, folder, "w.eds"); }, moments);
                EXPECT_EQ(said, "saved");
                // Only a new file's temporary written through its descriptor has no name before its rename.
                if (!unnamed || c.exists || writer.Name == ByNameWriter.Name) EXPECT_GT(moments, 0);
                EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
            }
}

namespace FileRoad {
uint64_t KeyedHash(std::initializer_list<uint64_t> values);
std::string TemporaryTag(int fd);
}

namespace {

// The record a save by name keeps in its lock file for the folder it made, as anyone who has read the program's
// source can write it for another folder.
std::string RecordFor(const std::string& folder)
{
    const struct stat st = StatOf(folder);
    const auto device = static_cast<uint64_t>(st.st_dev), inode = static_cast<uint64_t>(st.st_ino);
    const uint64_t check = FileRoad::KeyedHash({device, inode, 0x576F726Bu}) & 0xFFFFFFFFFFFFull;
    return Format("writer's folder %llx %llx %012llx\n", static_cast<unsigned long long>(device),
                  static_cast<unsigned long long>(inode), static_cast<unsigned long long>(check));
}

}  // namespace

// Root's save by name of a new file, killed at its rename; a member then moves its writer's folder aside, puts a
// folder of root's holding files at its name and writes a record naming that folder into the lock file, where the
// member can write it at all. Root's next save says saved and keeps every file: the folder put there, the one moved
// aside and the lock file beside them.
TEST_F(LeftBehindTest, AFolderPutAtAKilledSavesFolderNameIsKept)
{
    const TUser root{"root", 0, 0, {}};
    const struct {
        const char* name;
        const char* acl;  // setfacl -m on the lock file before the member writes, or null
        const char* narrowed;  // setfacl -m on it after, or null
    } cases[] = {
        {"the lock file as the save made it", nullptr, nullptr},
        {"a lock file an ACL entry let the member write, the mask narrowed since", "u:nobody:rw", "m::r"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = SharedWithDefaultAcl(Shared(Format("case%d", ++n), 0775)), file = folder + "/w.eds";
        if (folder.empty()) GTEST_SKIP() << "no setfacl, or no ACLs here";
        KilledSave(root, ByNameWriter, file, "killed", true);
        ASSERT_EQ(Kinds(folder), (std::vector<std::string>{"temporary", "writer's folder"}));
        const std::string lock = folder + "/" + Entries(folder)[0], work = lock + ".d";
        ASSERT_EQ(ReadFileBytes(lock), RecordFor(work)) << "the record as the save wrote it";
        const std::string roots = folder + "/roots";
        ASSERT_TRUE(CreateDir(roots));
        ASSERT_EQ(::chmod(roots.c_str(), 0755), 0);
        WriteFileAtomic(roots + "/a.eds", "root's a");
        WriteFileAtomic(roots + "/b.eds", "root's b");
        if (c.acl) ASSERT_TRUE(Set_Acl("-m " + std::string(c.acl), lock));

        const std::string forged = As(Member, MemberGroup, InStaff, [&] {
            if (::rename(work.c_str(), (folder + "/aside").c_str()) != 0 || ::rename(roots.c_str(), work.c_str()) != 0)
                return std::string("not moved");
            const std::string record = RecordFor(work);
            const int fd = ::open(lock.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            const bool written = fd >= 0 && ::write(fd, record.data(), record.size()) == ssize_t(record.size());
            if (fd >= 0) ::close(fd);
            return std::string(written ? "forged" : "refused");
        });
        EXPECT_EQ(forged, c.acl ? "forged" : "refused");
        if (c.narrowed) ASSERT_TRUE(Set_Acl("-m " + std::string(c.narrowed), lock));
        EXPECT_EQ(Mode_Of(lock) & 022, 0u);

        EXPECT_EQ(SaveAs(root, file, "saved", ByNameWriter), "saved");
        EXPECT_EQ(ReadFileBytes(work + "/a.eds"), "root's a");
        EXPECT_EQ(ReadFileBytes(work + "/b.eds"), "root's b");
        EXPECT_EQ(Kinds(folder), (std::vector<std::string>{"aside", "temporary", "w.eds", "writer's folder"}));
    }
    // Left as they were, a killed save's folder and lock file go with root's next save, in such a folder too.
    const std::string folder = SharedWithDefaultAcl(Shared("untouched", 0775)), file = folder + "/w.eds";
    KilledSave(root, ByNameWriter, file, "killed", true);
    ASSERT_EQ(Kinds(folder), (std::vector<std::string>{"temporary", "writer's folder"}));
    EXPECT_EQ(SaveAs(root, file, "saved", ByNameWriter), "saved");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
}

// A folder put at the name a save by name is about to give its own folder (as a save on a file system that keeps a
// removed open file under a hidden name once left one): the save takes another name and says saved; where every name
// it tries is taken, it says which folder is in the way and what to do, never a bare "File exists". What was put
// there stays as it was.
TEST_F(LeftBehindTest, AFolderInTheWayOfASavesFolderIsKeptAndNamed)
{
    for (const bool everyName : {false, true}) {
        SCOPED_TRACE(everyName ? "every name taken" : "the first name taken");
        const std::string folder = Shared(everyName ? "every" : "first", 0775), file = folder + "/w.eds";
        const TNoUnnamedFiles provisionalFirst;
        std::vector<std::string> put;
        std::string said = "saved";
        {
            // As the temporary is made, a folder at the name its tag gives the save's folder.
            const THooked hook(ProvisionalMadeHook, [&](const std::string& provisional) {
                if (!everyName && !put.empty()) return;
                const int fd = ::open((folder + "/" + provisional).c_str(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                put.push_back(folder + "/w.eds.tmp-" + FileRoad::TemporaryTag(fd) + ".d");
                ::close(fd);
                ASSERT_TRUE(CreateDir(put.back()));
            });
            try {
                ByNameWriter.Write(file, "saved");
            } catch (const std::exception& e) {
                said = e.what();
            }
        }
        ASSERT_FALSE(put.empty());
        std::vector<std::string> beside;
        for (const std::string& p : put) {
            beside.push_back(ExtractFileName(p));
            EXPECT_TRUE(S_ISDIR(StatOf(p).st_mode) && Entries(p).empty()) << p;
        }
        if (everyName) {
            EXPECT_EQ(said, "Cannot create file \"" + file + "\". \"" + put[0] +
                                "\" is in the way of the folder the save makes beside it; remove it and save again.");
        } else {
            ASSERT_EQ(said, "saved");
            EXPECT_EQ(ReadFileBytes(file), "saved");
            beside.push_back("w.eds");
        }
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(Entries(folder), beside);
    }
}

// On a FUSE file system, which keeps a file removed while it is open under a hidden name: a save by name dropped while
// the library still holds its file open (a library that failed), or one that keeps the old file at hand until every
// file is in place (as the staged table files do) while another program reads that file. Once the file is closed,
// the next save leaves nothing beside the file: a folder that could not go keeps the temporary that names it.
TEST_F(LeftBehindTest, OnFuseASavesFolderHeldBusyGoesWithTheNextSave)
{
    TFuseMount mount;
    SKIP_WITHOUT_FUSE(mount);
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "the old file kept at hand, read meanwhile" : "the library's file left open");
        const std::string folder = mount.File(committed ? "kept" : "dropped"), file = folder + "/w.eds";
        ASSERT_TRUE(CreateDir(folder));
        WriteFileAtomic(file, "old");
        int held = -1;
        {
            TFileReplacement r(TFileAt{AT_FDCWD, file, file}, TFileReplacement::TWriter::ByName);
            WriteFileAtomic(r.Name(), "new");
            held = ::open((committed ? file : r.Name()).c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(held, 0);
            if (committed) {
                r.Replace(true);
                r.Finish();
            }
        }
        ::close(held);
        EXPECT_EQ(ReadFileBytes(file), committed ? "new" : "old");
        WriteFileAtomic(file, "next");
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
    }
}
