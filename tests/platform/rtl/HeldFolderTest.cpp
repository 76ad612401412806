// A save reaches the file's folder once, when it judges the file, and writes only there and in the folder it made
// for itself: a folder, link or file a member puts in their place meanwhile gets nothing, and another user's link is
// never followed. Tried as root dropping to the members of a shared folder.
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include "FolderEntries.h"
#include "Hooked.h"
#include "SharedFolder.h"
#include "WithoutProc.h"
#include "LinkRefusals.h"
#include "WriterAtRename.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <stdexcept>

namespace {

// What a save by `writer` said: "saved", or its message.
std::string SaveSays(const TFileWriter& writer, const std::string& path, const std::string& text)
{
    try {
        writer.Write(path, text);
        return "saved";
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    }
}

// `step` run by the member: "done", or the system's reason of the call that failed.
std::string AsMember(const std::function<bool()>& step, uid_t uid = Member, gid_t gid = MemberGroup)
{
    return As(uid, gid, InStaff, [&] { return step() ? std::string("done") : std::string(std::strerror(errno)); });
}

// A folder of root's, 0755, holding `files` (each holding its own name).
void MakeRootsFolder(const std::string& dir, const std::vector<std::string>& files)
{
    std::filesystem::remove_all(dir);
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    for (const std::string& f : files) WriteFileAtomic(dir + "/" + f, f);
}

void ExpectHolds(const std::string& dir, const std::vector<std::string>& files, mode_t mode = 0755)
{
    EXPECT_EQ(Entries(dir), files) << dir;
    for (const std::string& f : files) EXPECT_EQ(ReadFileBytes(dir + "/" + f), f);
    EXPECT_EQ(StatOf(dir).st_mode & 07777, mode) << dir;
    EXPECT_EQ(StatOf(dir).st_uid, 0u) << dir;
}

// The writer's folder of a save by name of `name` in `dir`, or empty.
std::string WorkFolderIn(const std::string& dir, const std::string& name)
{
    const std::regex work(std::regex_replace(name, std::regex("\\."), "\\.") + "\\.tmp-[0-9a-f]{12}\\.d");
    for (const std::string& e : Entries(dir))
        if (std::regex_match(e, work)) return e;
    return {};
}

class HeldFolderTest : public SharedFolderTest {
protected:
    HeldFolderTest() : SharedFolderTest("held-folder") {}
};

const TFileWriter RootWriters[] = {FileWriters[0], ByNameWriter};

}  // namespace

// A save of W/p/t.xlsx, W shared: while it runs a member renames p and puts a folder of their own at its name.
// Root's save by descriptor and by name, and a member's save in place of daemon's file: the member's folder gets
// nothing, the file keeps its old contents, whole, and the save fails, never saying saved for a file the name no
// longer leads to.
TEST_F(HeldFolderTest, AFolderSwappedInDuringTheSaveGetsNothing)
{
    const struct {
        const char* name;
        TFileWriter writer;
        uid_t saver, swapper;
        THook& hook;
        const char* moment;
        uid_t fileOwner;
    } cases[] = {
        {"root's save by descriptor", FileWriters[0], 0, Member, BeforeReplaceHook, "", 0},
        {"root's save by name", ByNameWriter, 0, Member, BeforeReplaceHook, "", 0},
        {"a member's save in place", FileWriters[0], Member, OtherMember, InPlaceStepHook, "copy synced", Daemon},
    };
    const std::string p = FDir + "/p", aside = FDir + "/p-aside", file = p + "/t.xlsx";
    const std::string old = Contents('o', 100000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(p);
        std::filesystem::remove_all(aside);
        ASSERT_EQ(::mkdir(p.c_str(), 0775), 0);
        ASSERT_EQ(::chown(p.c_str(), 0, Staff), 0);
        ASSERT_EQ(::chmod(p.c_str(), 0775), 0);
        Make(file, old, c.fileOwner, Staff, 0664);
        const gid_t saverGroup = c.saver == 0 ? 0 : MemberGroup;
        const std::vector<gid_t> saverGroups = c.saver == 0 ? std::vector<gid_t>{} : InStaff;
        TWriterAtRename held(TWriterAtRename::Hold, Saving(file, "new", c.writer, c.saver, saverGroup, saverGroups),
                             c.hook, c.moment);
        ASSERT_TRUE(held.Started());
        EXPECT_EQ(AsMember([&] { return ::rename(p.c_str(), aside.c_str()) == 0 && ::mkdir(p.c_str(), 0777) == 0; },
                           c.swapper, c.swapper == Member ? MemberGroup : OtherGroup),
                  "done");
        EXPECT_EQ(held.Finish(), 2) << "the save fails";
        EXPECT_TRUE(Entries(p).empty()) << "the member's folder gets nothing";
        EXPECT_TRUE(ReadFileBytes(aside + "/t.xlsx") == old);
        EXPECT_EQ(Entries(aside), std::vector<std::string>{"t.xlsx"});
    }
    // The message, as root's save by name gives it.
    std::filesystem::remove_all(p);
    std::filesystem::remove_all(aside);
    ASSERT_EQ(::mkdir(p.c_str(), 0755), 0);
    Make(file, "old", 0, 0, 0644);
    const THooked swap(BeforeReplaceHook, [&](const std::string&) {
        AsMember([&] { return ::rename(p.c_str(), aside.c_str()) == 0 && ::mkdir(p.c_str(), 0777) == 0; });
    });
    EXPECT_EQ(SaveSays(ByNameWriter, file, "new"),
              "Cannot create file \"" + file + "\". The folder holding it was renamed or replaced while it was saved.");
    EXPECT_TRUE(Entries(p).empty());
    EXPECT_EQ(ReadFileBytes(aside + "/t.xlsx"), "old");
}

// A link at the file's name or on the way to it is followed only where it is the saver's own or root's: a member's
// link, even in a chain that root's link starts, is refused naming it, and the file of root's it leads to keeps its
// contents. Root's own link is still written through, by either road.
TEST_F(HeldFolderTest, OnlyTheSaversOwnOrRootsLinksAreFollowed)
{
    const std::string rootsDir = FPassable.File("roots"), rootsFile = rootsDir + "/bank.bin";
    ASSERT_TRUE(CreateDir(rootsDir));
    ASSERT_EQ(::chmod(rootsDir.c_str(), 0700), 0);
    const std::string bin = Shared("shared/bin", 0775), named = bin + "/bank.bin";
    const std::string onTheWay = FDir + "/project", hop = FDir + "/hop";
    const auto membersLink = [](const std::string& to, const std::string& at) {
        return ::symlink(to.c_str(), at.c_str()) == 0 && ::lchown(at.c_str(), Member, MemberGroup) == 0;
    };
    const auto rootsLink = [](const std::string& to, const std::string& at) {
        return ::symlink(to.c_str(), at.c_str()) == 0;
    };
    const struct {
        const char* name;
        std::function<bool()> plant;
        std::string file, refused;  // refused: the link named, or empty where the save writes through
    } cases[] = {
        {"a member's link at the name", [&] { return membersLink(rootsFile, named); }, named, named},
        {"a member's link on the way", [&] { return membersLink(rootsDir, onTheWay); }, onTheWay + "/bank.bin",
         onTheWay},
        {"root's link to a member's link", [&] { return rootsLink(hop, named) && membersLink(rootsFile, hop); }, named,
         hop},
        {"root's own link", [&] { return rootsLink(rootsFile, named); }, named, ""},
        {"root's link on the way", [&] { return rootsLink(rootsDir, onTheWay); }, onTheWay + "/bank.bin", ""},
    };
    for (const auto& c : cases) {
        for (const TFileWriter& w : RootWriters) {
            SCOPED_TRACE(std::string(c.name) + ", " + w.Name);
            for (const std::string& at : {named, onTheWay, hop}) ::unlink(at.c_str());
            Make(rootsFile, "root's", 0, 0, 0600);
            ASSERT_TRUE(c.plant());
            const std::string said = SaveSays(w, c.file, "image");
            if (c.refused.empty()) {
                EXPECT_EQ(said, "saved");
                EXPECT_EQ(ReadFileBytes(rootsFile), "image");
                EXPECT_EQ(StatOf(rootsFile).st_mode & 07777, 0600u);
            } else {
                const std::string link = c.refused == c.file ? std::string("It") : "\"" + c.refused + "\"";
                EXPECT_EQ(said, "Cannot create file \"" + c.file + "\". " + OthersLink(link));
                EXPECT_EQ(ReadFileBytes(rootsFile), "root's");
            }
            EXPECT_EQ(Entries(rootsDir), std::vector<std::string>{"bank.bin"});
            EXPECT_TRUE(S_ISLNK(StatOf(c.file == named ? named : onTheWay).st_mode)) << "the link stays";
        }
    }
}

// A save held between judging the file and opening it while something else takes the file's name: another save's
// file is judged afresh and both saves succeed, the later standing; a FIFO, a folder or a member's link is refused
// by the same rules as ever (nothing opened, nothing written through); root's own link is written through.
TEST_F(HeldFolderTest, ATargetReplacedWhileItIsJudgedIsJudgedAfresh)
{
    const std::string file = FDir + "/w.eds", elsewhere = FPassable.File("elsewhere");
    const struct {
        const char* name;
        TFileWriter writer;
        std::function<bool()> meanwhile;
        int exit;
        std::string contents, elsewhereHolds;
    } cases[] = {
        {"another save", FileWriters[0], [&] { return SaveSays(FileWriters[0], file, "second") == "saved"; }, 0,
         "first", "elsewhere"},
        {"another save, by name", ByNameWriter, [&] { return SaveSays(ByNameWriter, file, "second") == "saved"; }, 0,
         "first", "elsewhere"},
        {"a FIFO", FileWriters[0], [&] { return ::unlink(file.c_str()) == 0 && ::mkfifo(file.c_str(), 0666) == 0; }, 2,
         "", "elsewhere"},
        {"a folder", FileWriters[0], [&] { return ::unlink(file.c_str()) == 0 && ::mkdir(file.c_str(), 0777) == 0; }, 2,
         "", "elsewhere"},
        {"a member's link", FileWriters[0],
         [&] {
             return ::unlink(file.c_str()) == 0 && ::symlink(elsewhere.c_str(), file.c_str()) == 0 &&
                    ::lchown(file.c_str(), Member, MemberGroup) == 0;
         },
         2, "", "elsewhere"},
        {"root's link", ByNameWriter,
         [&] { return ::unlink(file.c_str()) == 0 && ::symlink(elsewhere.c_str(), file.c_str()) == 0; }, 0, "first",
         "first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        Make(file, "old", 0, 0, 0644);
        Make(elsewhere, "elsewhere", 0, 0, 0644);
        TWriterAtRename held(
            TWriterAtRename::Hold, [&] { c.writer.Write(file, "first"); }, TargetJudgedHook);
        ASSERT_TRUE(held.Started());
        ASSERT_TRUE(c.meanwhile());
        EXPECT_EQ(held.Finish(), c.exit);
        if (!c.contents.empty()) EXPECT_EQ(ReadFileBytes(file), c.contents);
        EXPECT_EQ(ReadFileBytes(elsewhere), c.elsewhereHolds);
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
    }
    // Saves of one file started together, by both roads, all succeed.
    Make(file, "old", 0, 0, 0644);
    std::vector<pid_t> saves;
    for (int pair = 0; pair < 30; ++pair) {
        for (const TFileWriter& w : RootWriters) {
            const pid_t child = ::fork();
            if (child == 0) ::_exit(SaveSays(w, file, Contents('s', 5000)) == "saved" ? 0 : 1);
            saves.push_back(child);
        }
    }
    int failed = 0;
    for (const pid_t child : saves) {
        int status = 0;
        failed += ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"w.eds"});
    EXPECT_TRUE(ReadFileBytes(file) == Contents('s', 5000));
}

// A member's save by name killed at its rename leaves its writer's folder; another member moves it aside and puts
// a folder of root's holding two files at its name (a rename within the shared folder). Root's next save, by either
// road, says saved and keeps both files: a killed save's folder is emptied only where it is the one that save made.
// The same swap while root's own save by name runs keeps them too.
TEST_F(HeldFolderTest, AFolderPutAtAWritersFolderNameKeepsItsFiles)
{
    const std::string file = FDir + "/t.xlsx", keep = FDir + "/keep", aside = FDir + "/aside";
    const std::vector<std::string> kept = {"a.txt", "b.txt"};
    const auto swapIn = [&](const std::string& work) {
        return AsMember(
            [&] {
                return ::rename((FDir + "/" + work).c_str(), aside.c_str()) == 0 &&
                       ::rename(keep.c_str(), (FDir + "/" + work).c_str()) == 0;
            },
            OtherMember, OtherGroup);
    };
    for (const TFileWriter& w : RootWriters) {
        SCOPED_TRACE(std::string("a killed save's folder, then root's save ") + w.Name);
        std::filesystem::remove_all(aside);
        Make(file, "old", Member, Staff, 0664);  // the member's own: replaced by rename
        MakeRootsFolder(keep, kept);
        TWriterAtRename killed(TWriterAtRename::Kill, Saving(file, "member's", ByNameWriter), BeforeReplaceHook);
        ASSERT_EQ(killed.Finish(), 1000 + SIGKILL);
        const std::string work = WorkFolderIn(FDir, "t.xlsx");
        ASSERT_FALSE(work.empty());
        ASSERT_EQ(swapIn(work), "done");

        EXPECT_EQ(SaveSays(w, file, "root's"), "saved");
        EXPECT_EQ(ReadFileBytes(file), "root's");
        ExpectHolds(FDir + "/" + work, kept);
        for (const std::string& e : Entries(FDir)) std::filesystem::remove_all(FDir + "/" + e);
    }
    {
        SCOPED_TRACE("during root's save by name");
        Make(file, "old", Daemon, Staff, 0664);
        MakeRootsFolder(keep, kept);
        std::string work, swapped;
        {
            const THooked hook(BeforeReplaceHook, [&](const std::string&) {
                work = WorkFolderIn(FDir, "t.xlsx");
                swapped = swapIn(work);
            });
            EXPECT_EQ(SaveSays(ByNameWriter, file, "root's"), "saved");
        }
        EXPECT_EQ(swapped, "done");
        EXPECT_EQ(ReadFileBytes(file), "root's");
        ExpectHolds(FDir + "/" + work, kept);
    }
}

// A member swaps the save by name's fresh, empty writer's folder for a link to another folder of root's: once made
// (before the library writes) and while it is made. Nothing is written or changed where the link leads (its mode
// neither); the file is old or new and whole, and "saved" only where it holds the new contents.
TEST_F(HeldFolderTest, AWritersFolderSwappedForALinkLeadsNowhere)
{
    const std::string file = FDir + "/t.xlsx", other = FPassable.File("other"), aside = FDir + "/aside";
    const auto swapForLink = [&](const std::string& work) {
        return AsMember([&] {
            return ::rename((FDir + "/" + work).c_str(), aside.c_str()) == 0 &&
                   ::symlink(other.c_str(), (FDir + "/" + work).c_str()) == 0;
        });
    };
    {
        SCOPED_TRACE("before the library writes");
        MakeRootsFolder(other, {"x.txt"});
        Make(file, "old", 0, 0, 0644);
        std::string said = "saved";
        try {
            TFileReplacement r(TFileAt{-100, file, file}, TFileReplacement::TWriter::ByName);
            ASSERT_EQ(swapForLink(WorkFolderIn(FDir, "t.xlsx")), "done");
            const int fd = ::open(r.Name().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "new", 3), 3);
            ::close(fd);
            EXPECT_EQ(Entries(other), std::vector<std::string>{"x.txt"}) << "the library wrote through the link";
            r.Commit();
        } catch (const Exception& e) {
            said = e.Message();
        }
        EXPECT_EQ(said, "saved");
        EXPECT_EQ(ReadFileBytes(file), "new");
        ExpectHolds(other, {"x.txt"});
    }
    {
        SCOPED_TRACE("while it is made");
        for (const std::string& e : Entries(FDir)) std::filesystem::remove_all(FDir + "/" + e);
        MakeRootsFolder(other, {"x.txt"});
        Make(file, "old", 0, 0, 0644);
        std::string swapped;
        {
            const THooked hook(WorkFolderMadeHook, [&](const std::string& work) { swapped = swapForLink(work); });
            EXPECT_EQ(
                SaveSays(ByNameWriter, file, "new"),
                "Cannot create file \"" + file + "\". The folder it makes beside it was replaced while it was made.");
            EXPECT_EQ(ReadFileBytes(file), "old");
        }
        EXPECT_EQ(swapped, "done");
        ExpectHolds(other, {"x.txt"});
    }
}

// Without the process file system a save by name has no path through its folder's descriptor to give: it fails
// naming the file, which stays as it was with nothing beside it. A child in a mount namespace of its own puts an
// empty folder over /proc.
TEST_F(HeldFolderTest, ASaveByNameFailsWithoutProc)
{
    const std::string file = FDir + "/t.xlsx";
    Make(file, "old", 0, 0, 0644);
    const std::string said = SaysWithoutProc([&] { return SaveSays(ByNameWriter, file, "new"); });
    if (said == NoProcNamespace) GTEST_SKIP() << said;
    EXPECT_EQ(said, "Cannot create file \"" + file + "\". It cannot be written safely: /proc is not available.");
    EXPECT_EQ(ReadFileBytes(file), "old");
    EXPECT_EQ(Entries(FDir), std::vector<std::string>{"t.xlsx"});
}

// A member renames what a save made beside the file (a save by name's temporary, a save in place's copy) and puts a
// file of their own at its name while the save runs: the save removes only what it made, and the member's file stays.
TEST_F(HeldFolderTest, AFilePutAtTheNameOfWhatTheSaveMadeStays)
{
    const std::string file = FDir + "/w.eds", aside = FDir + "/aside";
    const std::regex made("w\\.eds\\.(tmp|old)-[0-9a-f]{12}");
    const auto putOwn = [&] {
        std::string name;
        for (const std::string& e : Entries(FDir))
            if (std::regex_match(e, made)) name = FDir + "/" + e;
        return AsMember(
            [&] {
                const int fd = ::open((name + ".mine").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                const bool written = fd >= 0 && ::write(fd, "mine", 4) == 4;
                if (fd >= 0) ::close(fd);
                return written && ::rename(name.c_str(), aside.c_str()) == 0 &&
                       ::rename((name + ".mine").c_str(), name.c_str()) == 0;
            },
            OtherMember, OtherGroup);
    };
    {
        SCOPED_TRACE("root's save by name, its temporary");
        Make(file, "old", 0, Staff, 0664);
        std::string swapped;
        {
            const THooked hook(BeforeReplaceHook, [&](const std::string&) { swapped = putOwn(); });
            EXPECT_EQ(SaveSays(ByNameWriter, file, "new"), "saved");
        }
        EXPECT_EQ(swapped, "done");
        EXPECT_EQ(ReadFileBytes(file), "new");
        const std::vector<std::string> left = Entries(FDir);
        ASSERT_EQ(left.size(), 3u);
        EXPECT_EQ(ReadFileBytes(FDir + "/" + left[2]), "mine") << left[2];
    }
    for (const std::string& e : Entries(FDir)) std::filesystem::remove_all(FDir + "/" + e);
    {
        SCOPED_TRACE("a member's save in place, its copy");
        Make(file, "old", Daemon, Staff, 0660);
        TWriterAtRename held(TWriterAtRename::Hold, Saving(file, "new"), InPlaceStepHook, "file synced");
        ASSERT_TRUE(held.Started());
        EXPECT_EQ(putOwn(), "done");
        EXPECT_EQ(held.Finish(), 0);
        EXPECT_EQ(ReadFileBytes(file), "new");
        const std::vector<std::string> left = Entries(FDir);
        ASSERT_EQ(left.size(), 3u);
        EXPECT_EQ(ReadFileBytes(FDir + "/" + left[2]), "mine") << left[2];
    }
}
