// What the sheet save and the document append keep of the old file is read once, through the file the save judged
// and holds: a member who swaps the file for a link meanwhile gets nothing of the file it leads to into the result,
// another save's change made meanwhile is never dropped, and the messages name the file the user chose. Tried as
// root dropping to a member of a shared folder.
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/MemberAtRename.h"
#include "platform/rtl/SharedFolder.h"

#include "FuseMount.h"
#include "Hooked.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace office;
using namespace office_test;

namespace {

DocTable Cell(const std::string& text)
{
    DocTable t;
    t.rows = {{text}};
    t.aligns = {{CellAlign::Left}};
    return t;
}

struct TKeepingWriter {
    const char* name;
    const char* ext;
    std::function<void(const std::string& file, const std::string& text)> make;  // a new file holding text
    std::function<void(const std::string& file)> save;  // the save that keeps part of the old file
    bool makesMissing;  // a missing file is made anew (else refused)
};

const TKeepingWriter kWriters[] = {
    {"sheet into a workbook", ".xlsx",
     [](const std::string& f, const std::string& t) { WriteNewWorkbook(f, t, {{t}}, 1); },
     [](const std::string& f) { WriteWorkbookSheet(f, "Saved", {{"saved"}}); }, true},
    {"append to a document", ".docx",
     [](const std::string& f, const std::string& t) { WriteNewDocument(f, t, Cell(t)); },
     [](const std::string& f) { AppendToDocument(f, "", "saved", Cell("saved")); }, false},
};

// Every entry's name and contents of a zip archive, as Python's zipfile reads them.
const char kDump[] = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for n in sorted(z.namelist()):
    print(n, z.read(n).decode('utf-8', 'replace'))
)";

// What a save said: "saved", or its message.
std::string SaveSays(const std::function<void()>& save)
{
    try {
        save();
        return "saved";
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string Bytes(const std::string& path)
{
    try {
        return ReadFileBytes(path);
    } catch (const Exception& e) {
        return e.Message();
    }
}

class KeptOldFile : public SharedFolderTest {
protected:
    KeptOldFile() : SharedFolderTest("kept-old") {}
    void Clear() const
    {
        for (const std::string& e : Entries(FDir)) std::filesystem::remove_all(FDir + "/" + e);
    }
    // What a member's step said: "done", or the system's reason.
    static std::string AsMember(const std::function<bool()>& step)
    {
        return As(Member, MemberGroup, InStaff, [&] { return std::string(step() ? "done" : std::strerror(errno)); });
    }
};

}  // namespace

// As soon as the save has made its folder beside the file, a member moves the file aside and puts a link to a file
// only root may read (in a 0700 folder) at its name; before the commit the member puts the file back, or leaves the
// link. Nothing of the private file goes into the result: put back, the save holds what it judged and the new part;
// left, the save fails naming the file, and the link, the file moved aside and the private file stay as they were.
TEST_F(KeptOldFile, AFileSwappedForALinkMeanwhileGivesNothingOfWhatTheLinkLeadsTo)
{
    const std::string rootOnly = Shared("rootonly", 0700);
    for (const TKeepingWriter& w : kWriters) {
        const std::string file = FDir + "/shared" + w.ext, aside = FDir + "/aside" + w.ext;
        const std::string secret = rootOnly + "/private" + w.ext;
        w.make(secret, "secret");
        Python(FPassable.File(""),
               "import sys, zipfile\nzipfile.ZipFile(sys.argv[1], 'a').writestr('secret.xml', 'secret')\n",
               Quote(secret));
        const std::string secretBytes = Bytes(secret);
        for (const bool putBack : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (putBack ? ", put back" : ", left"));
            Clear();
            w.make(file, "shared");
            ASSERT_EQ(::chown(file.c_str(), 0, Staff), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
            const std::string sharedBytes = Bytes(file);
            std::vector<std::string> steps;
            std::string said;
            {
                // Its folder made, then just before the rename.
                const THooked hooks({&WorkFolderMadeHook, &BeforeReplaceHook}, [&](const std::string&) {
                    if (steps.empty())
                        steps.push_back(AsMember([&] {
                            return ::rename(file.c_str(), aside.c_str()) == 0 &&
                                   ::symlink(secret.c_str(), file.c_str()) == 0;
                        }));
                    else if (steps.size() == 1 && putBack)
                        steps.push_back(AsMember(
                            [&] { return ::unlink(file.c_str()) == 0 && ::rename(aside.c_str(), file.c_str()) == 0; }));
                });
                said = SaveSays([&] { w.save(file); });
            }
            EXPECT_EQ(steps, std::vector<std::string>(putBack ? 2 : 1, "done"));
            EXPECT_TRUE(Bytes(secret) == secretBytes) << "the private file changed";
            if (putBack) {
                EXPECT_EQ(said, "saved");
                ASSERT_TRUE(S_ISREG(StatOf(file).st_mode));
                const std::string dump = Python(FPassable.File(""), kDump, Quote(file));
                EXPECT_EQ(dump.find("secret"), std::string::npos) << dump;
                EXPECT_NE(dump.find("shared"), std::string::npos) << dump;
                EXPECT_NE(dump.find("saved"), std::string::npos) << dump;
                EXPECT_EQ(Entries(FDir), std::vector<std::string>{"shared" + std::string(w.ext)});
            } else {
                EXPECT_EQ(said.rfind("Cannot write file \"" + file + "\". ", 0), 0u) << said;
                EXPECT_TRUE(S_ISLNK(StatOf(file).st_mode));
                EXPECT_TRUE(Bytes(aside) == sharedBytes) << "the file moved aside changed";
                EXPECT_EQ(Entries(FDir).size(), 2u) << "something was left beside the file";
            }
        }
    }
}

// Another save replaces the file after this one read it, or rewrites it in place (as a save of another user's file
// does: same inode, new contents), or makes it where this one found none, just before its rename: this save fails
// naming the file and the other save's file stands, never this save's copy of the file it replaced.
TEST_F(KeptOldFile, AnotherSavesFileMadeMeanwhileIsNeverDropped)
{
    enum TOther { Replaced, InPlace, Made };
    const struct {
        const char* name;
        TOther other;
        const char* reason;
    } ways[] = {
        {"replaced", Replaced, "It was replaced while it was saved."},
        {"rewritten in place", InPlace, "It was replaced while it was saved."},
        {"made where there was none", Made, "Another file was put at its name while it was saved."},
    };
    for (const TKeepingWriter& w : kWriters) {
        for (const auto& way : ways) {
            if (way.other == Made && !w.makesMissing) continue;
            SCOPED_TRACE(std::string(w.name) + ", " + way.name);
            Clear();
            const std::string file = FDir + "/shared" + w.ext, other = FDir + "/other" + w.ext;
            if (way.other != Made) w.make(file, "shared");
            std::string otherBytes;
            std::string said;
            {
                const THooked hook(BeforeReplaceHook, [&](const std::string&) {
                    if (!otherBytes.empty()) return;  // the other save's own moment
                    otherBytes = "saving";
                    if (way.other != InPlace) {
                        w.make(file, "other");
                        otherBytes = Bytes(file);
                        return;
                    }
                    w.make(other, "other, longer than shared");
                    otherBytes = Bytes(other);
                    std::filesystem::remove(other);
                    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                    ASSERT_GE(fd, 0);
                    ASSERT_EQ(::write(fd, otherBytes.data(), otherBytes.size()),
                              static_cast<ssize_t>(otherBytes.size()));
                    ::close(fd);
                });
                said = SaveSays([&] { w.save(file); });
            }
            EXPECT_EQ(said, "Cannot write file \"" + file + "\". " + way.reason);
            EXPECT_TRUE(Bytes(file) == otherBytes) << "the other save's file was not kept";
            EXPECT_EQ(Entries(FDir), std::vector<std::string>{"shared" + std::string(w.ext)});
        }
    }
}

// A member saves root's file (root:staff 0664) in place just as root's sheet save or document append has passed its
// last check and not yet renamed its file over it: never both "saved" with the member's contents gone. The member's
// save fails once its wait for the file's lock runs out, or waits and goes into the file root put in place.
TEST_F(KeptOldFile, AMembersSaveInPlaceAtRootsRenameIsNeverDropped)
{
    for (const TKeepingWriter& w : kWriters) {
        SCOPED_TRACE(w.name);
        const std::string file = FDir + "/shared" + w.ext;
        const auto make = [&] {
            Clear();
            w.make(file, "shared");
            ASSERT_EQ(::chown(file.c_str(), 0, Staff), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        };
        // Root's: the old part and the part saved.
        const auto roots = [&](const std::string&) {
            const std::string dump = Python(FPassable.File(""), kDump, Quote(file));
            return dump.find("shared") != std::string::npos && dump.find("saved") != std::string::npos;
        };
        ExpectNeverDropped(file, make, [&] { w.save(file); }, roots);
    }
}

namespace {

struct TSheetSaver {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
    const char* sheet;
};

// Each saver's sheet saved into `file` at once, each in a process of its own started together: what each said.
std::vector<std::string> SavedAtOnce(const std::string& file, const std::vector<TSheetSaver>& savers)
{
    std::vector<std::function<std::string()>> saves;
    for (const auto& s : savers)
        saves.push_back([&file, s] {
            if (!Become(s.uid, s.gid, s.groups)) return std::string("could not become the saver");
            ::umask(002);
            return SaveSays([&] { WriteWorkbookSheet(file, s.sheet, {{s.sheet}}); });
        });
    return StartedTogether(saves);
}

}  // namespace

// Sheet saves of a workbook that does not exist yet, started together by root and a member, each its own sheet:
// never both "saved" with a sheet lost. Where both say "saved", the workbook holds both sheets; where one fails, it
// names the file and the other's sheet is there.
TEST_F(KeptOldFile, TwoSheetSavesOfAMissingWorkbookAtOnceNeverBothSaveWithASheetLost)
{
    const std::vector<TSheetSaver> savers = {{0, 0, {}, "RootSheet"}, {Member, MemberGroup, InStaff, "MemberSheet"}};
    const std::string file = FDir + "/new.xlsx";
    // New files get the folder's group, so each may write the other's workbook.
    ASSERT_EQ(::chmod(FDir.c_str(), 02775), 0);
    int bothSaved = 0;
    for (int pair = 0; pair < 20; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        Clear();
        const std::vector<std::string> said = SavedAtOnce(file, savers);
        ASSERT_EQ(said.size(), savers.size());
        const size_t saved = static_cast<size_t>(std::count(said.begin(), said.end(), "saved"));
        ASSERT_GE(saved, 1u) << said[0] << " / " << said[1];
        const std::string dump = Python(FPassable.File(""), kDump, Quote(file));
        for (size_t i = 0; i < said.size(); ++i) {
            if (said[i] == "saved")
                EXPECT_NE(dump.find(savers[i].sheet), std::string::npos) << savers[i].sheet << " lost: " << dump;
            else
                EXPECT_EQ(said[i].rfind("Cannot write file \"" + file + "\". ", 0), 0u) << said[i];
        }
        EXPECT_EQ(Entries(FDir), std::vector<std::string>{"new.xlsx"});
        bothSaved += saved == 2;
    }
    RecordProperty("both_saved", bothSaved);
}

// On a FUSE file system, which keeps a file removed while it is open under a hidden name in its folder, a sheet save
// that fails in its commit leaves nothing beside the workbook: on the rename road (the workbook replaced, or made where
// there was none, just before the rename) and on the road in place (a member's save of root's workbook, rewritten
// by another just as the member's save has judged it).
TEST_F(KeptOldFile, OnFuseASaveThatFailsInItsCommitLeavesNothingBesideTheWorkbook)
{
    TFuseMount mount;
    SKIP_WITHOUT_FUSE(mount);
    // The member reaches the mount, and writes in it as in the shared folder.
    ASSERT_EQ(::chmod(std::filesystem::path(mount.Path()).parent_path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(mount.Path().c_str(), 0, Staff), 0);
    ASSERT_EQ(::chmod(mount.Path().c_str(), 02775), 0);
    enum TWay { Replaced, Made, RewrittenInPlace };
    const struct {
        const char* name;
        TWay way;
        const char* reason;
    } cases[] = {
        {"replaced before the rename", Replaced, "It was replaced while it was saved."},
        {"made before the rename where there was none", Made, "Another file was put at its name while it was saved."},
        {"rewritten while a member's save writes it in place", RewrittenInPlace, "It was replaced while it was saved."},
    };
    const std::string file = mount.File("w.xlsx");
    const TKeepingWriter& w = kWriters[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& e : Entries(mount.Path())) std::filesystem::remove_all(mount.File(e));
        if (c.way != Made) {
            w.make(file, "old");
            ASSERT_EQ(::chown(file.c_str(), 0, Staff), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
        }
        bool done = false;
        const THooked hook({&BeforeReplaceHook, &InPlaceStepHook}, [&](const std::string& at) {
            if (done || (c.way == RewrittenInPlace) != (at == "file judged")) return;
            done = true;  // before the other save, which passes here too
            if (c.way != RewrittenInPlace) return w.make(file, "other");
            const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "x", 1), 1);
            ::close(fd);
        });
        const std::string said = c.way == RewrittenInPlace
                                     ? As(Member, MemberGroup, InStaff, [&] { return SaveSays([&] { w.save(file); }); })
                                     : SaveSays([&] { w.save(file); });
        EXPECT_EQ(said, "Cannot write file \"" + file + "\". " + c.reason);
        EXPECT_EQ(Entries(mount.Path()), std::vector<std::string>{"w.xlsx"});
    }
}

// Twenty pairs of sheet saves of a new workbook at once on a FUSE file system, what each pair left kept for the next:
// none fails because a name beside the workbook was taken ("File exists"), and none leaves anything beside it.
TEST_F(KeptOldFile, OnFuseSheetSavesOfANewWorkbookAtOnceLeaveNothingBesideIt)
{
    TFuseMount mount;
    SKIP_WITHOUT_FUSE(mount);
    const std::vector<TSheetSaver> savers = {{0, 0, {}, "First"}, {0, 0, {}, "Second"}};
    const std::string file = mount.File("new.xlsx");
    int nameTaken = 0, leftBeside = 0;
    for (int pair = 0; pair < 20; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        std::filesystem::remove(file);
        const std::vector<std::string> said = SavedAtOnce(file, savers);
        ASSERT_EQ(said.size(), savers.size());
        EXPECT_GE(std::count(said.begin(), said.end(), "saved"), 1) << said[0] << " / " << said[1];
        for (const std::string& s : said) {
            if (s == "saved") continue;
            EXPECT_EQ(s.rfind("Cannot write file \"" + file + "\". ", 0), 0u) << s;
            nameTaken += s.find("File exists") != std::string::npos;
        }
        leftBeside += Entries(mount.Path()) != std::vector<std::string>{"new.xlsx"};
    }
    EXPECT_EQ(nameTaken, 0) << "saves failed \"File exists\"";
    EXPECT_EQ(leftBeside, 0) << "pairs left something beside the workbook";
}

// A save that cannot make its new file beside the old one (the file system has no inode left for it once the save has
// made its own temporaries): every spreadsheet and document writer names the file the user chose, never the save's
// own paths, and the old file stays as it was.
TEST_F(KeptOldFile, AFailedWriteNamesTheFileNeverTheSavesOwnPaths)
{
    const struct {
        const char* name;
        std::function<void(const std::string&)> save;
        const TKeepingWriter& kind;
    } writers[] = {
        {"new workbook", [](const std::string& f) { WriteNewWorkbook(f, "S", {{"new"}}, 1); }, kWriters[0]},
        {"sheet into a workbook", kWriters[0].save, kWriters[0]},
        {"new document", [](const std::string& f) { WriteNewDocument(f, "new", Cell("new")); }, kWriters[1]},
        {"append to a document", kWriters[1].save, kWriters[1]},
    };
    const std::string small = FPassable.File("small"), file = small + "/mine";
    ASSERT_TRUE(CreateDir(small));
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        // The folder, the old file, the save's lock temporary and its own folder: nothing more.
        TMounted mounted;
        if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "nr_inodes=4,size=4m") != 0)
            GTEST_SKIP() << "no tmpfs to mount: " << std::strerror(errno);
        mounted.Dir = small;
        w.kind.make(file, "old");
        const std::string oldBytes = Bytes(file);
        const std::string said = SaveSays([&] { w.save(file); });
        EXPECT_EQ(said.rfind("Cannot ", 0), 0u) << said;
        EXPECT_NE(said.find("\"" + file + "\""), std::string::npos) << said;
        EXPECT_EQ(said.find("/proc/"), std::string::npos) << said;
        EXPECT_EQ(said.find(".tmp-"), std::string::npos) << said;
        EXPECT_TRUE(Bytes(file) == oldBytes);
    }
}
