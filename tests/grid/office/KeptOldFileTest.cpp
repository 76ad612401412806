// What the sheet save and the document append keep of the old file is read once, through the file the save judged
// and holds: a member who swaps the file for a link meanwhile gets nothing of the file it leads to into the result,
// another save's change made meanwhile is never dropped, and the messages name the file the user chose. Tried as
// root dropping to a member of a shared folder.
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"
#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SharedFolder.h"

#include "Hooked.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
};

const TKeepingWriter kWriters[] = {
    {"sheet into a workbook", ".xlsx",
     [](const std::string& f, const std::string& t) { WriteNewWorkbook(f, t, {{t}}, 1); },
     [](const std::string& f) { WriteWorkbookSheet(f, "Saved", {{"saved"}}); }},
    {"append to a document", ".docx",
     [](const std::string& f, const std::string& t) { WriteNewDocument(f, t, Cell(t)); },
     [](const std::string& f) { AppendToDocument(f, "", "saved", Cell("saved")); }},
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
// does: same inode, new contents), just before its rename: this save fails naming the file and the other save's
// file stands, never this save's copy of the file it replaced.
TEST_F(KeptOldFile, AnotherSavesFileMadeMeanwhileIsNeverDropped)
{
    for (const TKeepingWriter& w : kWriters) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::string(w.name) + (inPlace ? ", rewritten in place" : ", replaced"));
            Clear();
            const std::string file = FDir + "/shared" + w.ext, other = FDir + "/other" + w.ext;
            w.make(file, "shared");
            std::string otherBytes;
            std::string said;
            {
                const THooked hook(BeforeReplaceHook, [&](const std::string&) {
                    if (!otherBytes.empty()) return;  // the other save's own moment
                    otherBytes = "saving";
                    if (!inPlace) {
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
            EXPECT_EQ(said, "Cannot write file \"" + file + "\". It was replaced while it was saved.");
            EXPECT_TRUE(Bytes(file) == otherBytes) << "the other save's file was not kept";
            EXPECT_EQ(Entries(FDir), std::vector<std::string>{"shared" + std::string(w.ext)});
        }
    }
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
