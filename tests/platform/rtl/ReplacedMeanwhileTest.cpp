// A file replaced while it is saved: by another save of it, whichever road each takes (both succeed, the file whole
// and one of theirs), by a link or anything else at its name (the message says the file was replaced, not its
// folder), and the save's own temporary swapped for a member's file before its rename (never "saved"). Tried as
// root dropping to the members of a shared folder: daemon owns the file, nobody and user 12345 are of its group.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/IniFiles.h"

#include "FolderEntries.h"
#include "FuseMount.h"
#include "SharedFolder.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using THook = std::atomic<void (*)(const std::string&)>;

// A save run in a child process as another user (or root), held the first time `hook` is called with `moment` (any,
// where empty) until Go, and from then on killed at the step in place `killAt`, where given.
class THeldSave {
public:
    THeldSave(const std::function<void()>& save, THook& hook, const std::string& moment, uid_t uid = 0, gid_t gid = 0,
              const std::vector<gid_t>& groups = {}, const std::string& killAt = "")
    {
        if (::pipe(FReport) != 0 || ::pipe(FResume) != 0 || ::pipe(FSaid) != 0) return;
        FChild = ::fork();
        if (FChild != 0) {
            for (const int fd : {FReport[1], FResume[0], FSaid[1]}) ::close(fd);
            char c = 0;
            FHeld = FChild > 0 && ::read(FReport[0], &c, 1) == 1;
            return;
        }
        if (!Become(uid, gid, groups)) ::_exit(10);
        Report = FReport[1];
        Resume = FResume[0];
        Moment = moment;
        KillAt = killAt;
        hook = HoldThenKill;
        if (!killAt.empty()) InPlaceStepHook = HoldThenKill;
        std::string said = "saved";
        try {
            save();
        } catch (const Exception& e) {
            said = e.Message();
        }
        [[maybe_unused]] const ssize_t n = ::write(FSaid[1], said.data(), said.size());
        ::_exit(0);
    }
    ~THeldSave()
    {
        if (FChild > 0 && !FDone) {
            ::kill(FChild, SIGKILL);
            ::waitpid(FChild, nullptr, 0);
        }
        for (const int fd : {FReport[0], FResume[1], FSaid[0]}) ::close(fd);
    }
    THeldSave(const THeldSave&) = delete;
    THeldSave& operator=(const THeldSave&) = delete;

    bool Held() const { return FHeld; }
    // Lets it go on: what it said ("saved", or its message), or "killed".
    std::string Go()
    {
        const char c = 1;
        [[maybe_unused]] const ssize_t sent = ::write(FResume[1], &c, 1);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(FSaid[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
        int status = 0;
        FDone = ::waitpid(FChild, &status, 0) == FChild;
        return WIFSIGNALED(status) ? "killed" : said;
    }

private:
    static inline int Report = -1, Resume = -1;
    static inline bool HeldOnce = false;
    static inline std::string Moment, KillAt;
    static void HoldThenKill(const std::string& at)
    {
        if (!HeldOnce && (Moment.empty() || at == Moment)) {
            HeldOnce = true;
            char c = 1;
            if (::write(Report, &c, 1) != 1 || ::read(Resume, &c, 1) != 1) ::_exit(3);
        } else if (HeldOnce && at == KillAt) {
            ::raise(SIGKILL);
        }
    }
    int FReport[2] = {-1, -1}, FResume[2] = {-1, -1}, FSaid[2] = {-1, -1};
    pid_t FChild = -1;
    bool FHeld = false, FDone = false;
};

// A save whose new contents keep part of the old file.
void SaveKeepingOld(const std::string& path, const std::string& text)
{
    TFileReplacement r(TFileAt{AT_FDCWD, path, path});
    r.KeepsOld();
    if (::write(r.Fd(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw EWriteError("Cannot write file \"" + path + "\". " + SysErrorMessage(errno));
    r.Commit();
}

std::string Failed(const std::string& file, const std::string& reason)
{
    return "Cannot create file \"" + file + "\". " + reason;
}

// One of the saves a test starts together: who saves, and how.
struct TSaver {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
    TFileWriter writer;
};

const TSaver Root{0, 0, {}, FileWriters[0]}, Owner{Daemon, DaemonGroup, InStaff, ByNameWriter},
    MemberInPlace{Member, MemberGroup, InStaff, FileWriters[0]},
    MemberByName{Member, MemberGroup, InStaff, ByNameWriter},
    OtherInPlace{OtherMember, OtherGroup, InStaff, FileWriters[1]};

class ReplacedMeanwhileTest : public SharedFolderTest {
protected:
    ReplacedMeanwhileTest() : SharedFolderTest("replaced-meanwhile") {}
    void SetUp() override
    {
        SharedFolderTest::SetUp();
        FFile = FDir + "/w.eds";
    }
    // The copies of the file's old contents beside it.
    std::vector<std::string> Copies() const { return CopiesIn(FDir); }
    // The saves of `texts` (one each) started together, each in a child process waiting at a closed pipe: what each
    // said, "saved" or its message.
    std::vector<std::string> AtOnce(const std::vector<TSaver>& saves, const std::vector<std::string>& texts) const;
    void SavesByBothRoadsAtOnce(const std::vector<std::vector<TSaver>>& rounds);
    void StartsAgainOnTheNewFile();
    std::string FFile;
};

std::vector<std::string> ReplacedMeanwhileTest::AtOnce(const std::vector<TSaver>& saves,
                                                       const std::vector<std::string>& texts) const
{
    std::vector<std::function<std::string()>> steps;
    for (size_t i = 0; i < saves.size(); ++i)
        steps.push_back([this, &saves, &texts, i] {
            if (!Become(saves[i].uid, saves[i].gid, saves[i].groups)) return std::string("could not become the saver");
            saves[i].writer.Write(FFile, texts[i]);
            return std::string("saved");
        });
    return StartedTogether(steps);
}

void ReplacedMeanwhileTest::SavesByBothRoadsAtOnce(const std::vector<std::vector<TSaver>>& rounds)
{
    Make(FFile, "old", Daemon, Staff, 0664);
    for (size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> texts;
        for (size_t i = 0; i < rounds[round].size(); ++i)
            texts.push_back(Contents(static_cast<char>('a' + i), 60000 + 30000 * i));
        for (const std::string& said : AtOnce(rounds[round], texts)) EXPECT_EQ(said, "saved");
        const std::string now = ReadFileBytes(FFile);
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), now) != texts.end()) << now.size() << " bytes, not one's";
        EXPECT_EQ(StatOf(FFile).st_uid, Daemon);
        EXPECT_EQ(StatOf(FFile).st_gid, Staff);
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
    }
}

// The same saves where the folder is on a FUSE file system (bindfs), which no longer reaches a file once another
// is renamed over its name.
class ReplacedMeanwhileOnFuseTest : public ReplacedMeanwhileTest {
protected:
    void SetUp() override
    {
        ReplacedMeanwhileTest::SetUp();
        if (IsSkipped()) return;
        SKIP_WITHOUT_FUSE(FMount);
        FDir = FMount.File("shared");
        FFile = FDir + "/w.eds";
        ASSERT_TRUE(CreateDir(FDir));
        ASSERT_EQ(::chown(FDir.c_str(), 0, Staff), 0);
        ASSERT_EQ(::chmod(FDir.c_str(), 0775), 0);
    }
    TFuseMount FMount;
};

}  // namespace

// Saves of daemon's file (daemon:staff 0664) started together: root's or its owner's by rename, a member's in place,
// and in the triples another member's in place too.
TEST_F(ReplacedMeanwhileTest, SavesByBothRoadsAtOnceAllSucceed)
{
    std::vector<std::vector<TSaver>> rounds;
    for (int pair = 0; pair < 30; ++pair)
        rounds.push_back({pair % 2 ? Owner : Root, pair % 3 ? MemberInPlace : MemberByName});
    for (int triple = 0; triple < 5; ++triple) rounds.push_back({triple % 2 ? Owner : Root, MemberInPlace, OtherInPlace});
    SavesByBothRoadsAtOnce(rounds);
}

// There, a save by rename often goes over the file a save in place has judged, or one judging its attributes: each
// is judged afresh as on a local file system, never "No such file or directory" for the file that is there.
TEST_F(ReplacedMeanwhileOnFuseTest, SavesByBothRoadsAtOnceAllSucceed)
{
    std::vector<std::vector<TSaver>> rounds;
    for (int pair = 0; pair < 40; ++pair)
        rounds.push_back({pair % 2 ? Owner : Root, pair % 3 ? MemberInPlace : MemberByName});
    SavesByBothRoadsAtOnce(rounds);
}

// A save that keeps part of the old file, whose file root's save replaced before it read it there: it fails saying
// so, as its commit would, not "No such file or directory"; root's file stays.
TEST_F(ReplacedMeanwhileOnFuseTest, ASaveKeepingTheOldFileReplacedBeforeItReadsItSaysSo)
{
    Make(FFile, "old", Daemon, Staff, 0664);
    TFileReplacement save(TFileAt{AT_FDCWD, FFile, FFile});
    WriteFileAtomic(FFile, "root's");
    try {
        ::close(save.OpenOld());
        ADD_FAILURE() << "the file replaced was opened";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Failed(FFile, "It was replaced while it was saved."));
    }
    EXPECT_EQ(ReadFileBytes(FFile), "root's");
}

// Root's settings save (read, then written over what it read, by rename) with a member's save in place: the settings
// save may fail because the member's changed or replaced the file meanwhile, never "No such file or directory".
TEST_F(ReplacedMeanwhileOnFuseTest, ASettingsSaveBesideASaveInPlaceNeverSaysNoSuchFile)
{
    const TSaver settings{0, 0, {}, {"settings", [](const std::string& path, const std::string& text) {
                                         TMemIniFile ini(path);
                                         ini.WriteString("s", "k", text.substr(0, 8));
                                         ini.UpdateFile();
                                     }}};
    Make(FFile, "[s]\nk=old\n", Daemon, Staff, 0664);
    const std::vector<std::string> texts = {"rootsave", "[s]\nk=" + Contents('m', 60000) + "\n"};
    for (int pair = 0; pair < 30; ++pair) {
        SCOPED_TRACE(pair);
        const std::vector<std::string> said = AtOnce({settings, MemberInPlace}, texts);
        ASSERT_EQ(said.size(), 2u);
        for (const std::string& s : said) EXPECT_EQ(s.find("No such file or directory"), std::string::npos) << s;
        EXPECT_EQ(said[1], "saved");
        EXPECT_EQ(StatOf(FFile).st_uid, Daemon);
    }
}

// A member's save in place held between judging the file and opening it for writing, while root's save replaces it
// by rename: it starts again on root's file, written in place (its inode, owner and group), behind a copy of that
// file, never of the one replaced. A save that keeps part of the old file fails instead, on either road, and root's
// contents stay.
void ReplacedMeanwhileTest::StartsAgainOnTheNewFile()
{
    const std::string text = Contents('m', 150000), roots = Contents('r', 100000);
    const std::function<void()> whole = [&] { WriteFileAtomic(FFile, text); },
                                byName = [&] { ByNameWriter.Write(FFile, text); },
                                keepingOld = [&] { SaveKeepingOld(FFile, text); };
    const struct {
        const char* name;
        const std::function<void()>& save;
        uid_t uid;  // the member, or root
        THook& hook;
        const char* moment;
        const char* killAt;
        std::string said, holds;
    } cases[] = {
        {"in place", whole, Member, InPlaceStepHook, "file judged", "", "saved", text},
        {"in place, by name", byName, Member, InPlaceStepHook, "file judged", "", "saved", text},
        {"in place, killed once the copy is named", whole, Member, InPlaceStepHook, "file judged", "copy named",
         "killed", roots},
        {"keeping the old file, in place", keepingOld, Member, InPlaceStepHook, "file judged", "",
         Failed(FFile, "It was replaced while it was saved."), roots},
        {"keeping the old file, by rename", keepingOld, 0, BeforeReplaceHook, "", "",
         Failed(FFile, "It was replaced while it was saved."), roots},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& e : Entries(FDir)) ::unlink((FDir + "/" + e).c_str());
        Make(FFile, "old", Daemon, Staff, 0664);
        const bool member = c.uid == Member;
        THeldSave held(c.save, c.hook, c.moment, c.uid, member ? MemberGroup : 0,
                       member ? InStaff : std::vector<gid_t>{}, c.killAt);
        ASSERT_TRUE(held.Held());
        WriteFileAtomic(FFile, roots);
        const ino_t replaced = StatOf(FFile).st_ino;
        EXPECT_EQ(held.Go(), c.said);
        EXPECT_TRUE(ReadFileBytes(FFile) == c.holds);
        EXPECT_EQ(StatOf(FFile).st_ino, replaced);
        EXPECT_EQ(StatOf(FFile).st_uid, Daemon);
        EXPECT_EQ(StatOf(FFile).st_gid, Staff);
        const std::vector<std::string> copies = Copies();
        if (c.said == "killed") {
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(ReadFileBytes(copies[0]) == roots) << "a copy of the file written, not of the one replaced";
        } else {
            EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
        }
    }
}

TEST_F(ReplacedMeanwhileTest, ASaveWhoseFileAnotherSaveReplacedStartsAgainOnTheNewFile) { StartsAgainOnTheNewFile(); }

// There the file judged can no longer be opened once root's save is renamed over it: the save in place is judged
// afresh on root's file all the same, not failed with "No such file or directory".
TEST_F(ReplacedMeanwhileOnFuseTest, ASaveWhoseFileAnotherSaveReplacedStartsAgainOnTheNewFile)
{
    StartsAgainOnTheNewFile();
}

// Root's save held just before its rename while a member swaps its temporary for the member's own file or a FIFO:
// it is not "saved", the file stays as it was and the member's file or FIFO stays at the temporary's name.
TEST_F(ReplacedMeanwhileTest, ATemporarySwappedBeforeItsRenameIsNotSaved)
{
    const std::string mine = FDir + "/mine";
    const struct {
        const char* name;
        std::function<bool()> make;
    } swaps[] = {
        {"the member's file", [&] { return ::close(::open(mine.c_str(), O_WRONLY | O_CREAT, 0644)) == 0; }},
        {"a FIFO", [&] { return ::mkfifo(mine.c_str(), 0644) == 0; }},
    };
    for (const TFileWriter& w : FileWriters)
        for (const auto& s : swaps) {
            SCOPED_TRACE(std::string(w.Name) + ", " + s.name);
            for (const std::string& e : Entries(FDir)) ::unlink((FDir + "/" + e).c_str());
            Make(FFile, "old", Daemon, Staff, 0664);
            THeldSave held([&] { w.Write(FFile, "root's"); }, BeforeReplaceHook, "");
            ASSERT_TRUE(held.Held());
            const std::vector<std::string> running = Entries(FDir);
            ASSERT_EQ(running.size(), 2u);
            const std::string temp = FDir + "/" + running[1];
            ASSERT_EQ(As(Member, MemberGroup, InStaff,
                         [&] { return s.make() && ::rename(mine.c_str(), temp.c_str()) == 0 ? "done" : "failed"; }),
                      "done");
            const struct stat planted = StatOf(temp);
            EXPECT_EQ(held.Go(), Failed(FFile, "It was replaced while it was put in place."));
            EXPECT_EQ(ReadFileBytes(FFile), "old");
            EXPECT_EQ(StatOf(FFile).st_uid, Daemon);
            EXPECT_EQ(StatOf(temp).st_ino, planted.st_ino) << "what the member put there stays";
            EXPECT_EQ(Entries(FDir), running);
        }
}

// The file's name replaced by a link during a save, on either road, or the link the user named repointed: the
// message names the file and says it was replaced, and nothing is written where the link leads. Only where the
// folder holding it moved does the message say so.
TEST_F(ReplacedMeanwhileTest, AFileWhoseNameWasReplacedIsSaidToBeReplacedNotItsFolder)
{
    const std::string elsewhere = Shared("elsewhere", 0775), there = elsewhere + "/x.eds";
    const std::string link = FPassable.File("link.eds"), aside = FDir + "/aside.eds";
    const std::string replaced = "It was replaced while it was saved.";
    const auto linkAtName = [&](uid_t owner) {
        return [&, owner] {
            return ::rename(FFile.c_str(), aside.c_str()) == 0 && ::symlink(there.c_str(), FFile.c_str()) == 0 &&
                   ::lchown(FFile.c_str(), owner, Staff) == 0;
        };
    };
    const struct {
        const char* name;
        std::string named;  // the name the save is given
        uid_t uid;          // root's save by rename, or the member's in place
        THook& hook;
        const char* moment;
        std::function<bool()> meanwhile;
        std::string reason;
    } cases[] = {
        {"root's link at the name, by rename", FFile, 0, BeforeReplaceHook, "", linkAtName(0), replaced},
        {"a member's link at the name, by rename", FFile, 0, BeforeReplaceHook, "", linkAtName(Member), replaced},
        {"root's link at the name, in place", FFile, Member, InPlaceStepHook, "copy synced", linkAtName(0), replaced},
        {"the link named repointed", link, 0, BeforeReplaceHook, "",
         [&] { return ::unlink(link.c_str()) == 0 && ::symlink(there.c_str(), link.c_str()) == 0; }, replaced},
        {"the folder the link named leads to renamed", link, 0, BeforeReplaceHook, "",
         [&] { return ::rename(FDir.c_str(), (FDir + "-moved").c_str()) == 0; },
         "The folder holding it was renamed or replaced while it was saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(FDir + "-moved");
        std::filesystem::remove_all(FDir);
        FDir = Shared("shared", 0775);
        Make(FFile, "old", Daemon, Staff, 0664);
        Make(there, "there", Daemon, Staff, 0664);
        ::unlink(link.c_str());
        ASSERT_EQ(::symlink(FFile.c_str(), link.c_str()), 0);
        const bool member = c.uid == Member;
        THeldSave held([&] { WriteFileAtomic(c.named, "new"); }, c.hook, c.moment, c.uid,
                       member ? MemberGroup : 0, member ? InStaff : std::vector<gid_t>{});
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(c.meanwhile());
        EXPECT_EQ(held.Go(), Failed(c.named, c.reason));
        EXPECT_EQ(ReadFileBytes(there), "there");
        EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"x.eds"});
    }
}
