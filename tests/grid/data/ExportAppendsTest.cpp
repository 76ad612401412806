// The exports that append to a file read it long before they write it: they write only over the very file they read.
// Another writer's file put at the name meanwhile (or made where there was none) stays as that writer left it, and
// the append fails naming the file.
#include "ExchangeTestSupport.h"

#include "platform/rtl/FileReplacement.h"
#include "platform/rtl/SysUtils.h"

#include "Hooked.h"
#include "platform/rtl/MemberAtRename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <iterator>

#include <cstring>
#include <filesystem>
#include <functional>

using namespace exchange_test;

namespace {

class ExportAppends : public ExchangeFolder {};

class SharedAppends : public SharedFolderTest {
protected:
    SharedAppends() : SharedFolderTest("shared-appends") {}
};

}  // namespace

TEST_F(ExportAppends, AFileChangedSinceItWasReadIsLeftAsTheOtherWriterLeftIt)
{
    const struct {
        const char* name;
        std::function<void(TZozIvorovOdor&, const std::string&)> append;
        bool makesMissing;  // a missing file is appended to as an empty one
    } appends[] = {
        {"CSV", [](TZozIvorovOdor& g, const std::string& f) { g.AppendToCSV(f, false); }, false},
        {"HTML", [](TZozIvorovOdor& g, const std::string& f) { g.AppendToHTML(f, false, false); }, true},
        {"text", [](TZozIvorovOdor& g, const std::string& f) { g.AppendToASCII(f, false); }, true},
    };
    const std::string changed = "It was changed since it was read.", replaced = "It was replaced while it was saved.",
                      made = "Another file was put at its name while it was saved.";
    const struct {
        const char* name;
        bool existed;
        THook& when;  // the other writer's file takes the name at this moment of the append's write
        const char* verb;
        const std::string& reason;
        const char* other;  // what the other writer leaves
        bool inPlace;       // written into the file read (same inode), as a save of another user's file does
    } moments[] = {
        {"before the write judged the file", true, TargetJudgedHook, "write", changed, "other\r\n", false},
        {"rewritten in place before the write judged the file", true, TargetJudgedHook, "write", changed,
         "other\r\n", true},
        {"rewritten in place at the same size", true, TargetJudgedHook, "write", changed, "olx\r\n", true},
        {"just before the rename", true, BeforeReplaceHook, "create", replaced, "other\r\n", false},
        {"rewritten in place just before the rename", true, BeforeReplaceHook, "create", replaced, "olx\r\n", true},
        {"made where there was none, just before the rename", false, BeforeReplaceHook, "create", made,
         "other\r\n", false},
    };
    auto grid = NewGrid(2, 2);
    grid->SetCells(0, 1, "new");
    for (const auto& a : appends) {
        for (const auto& m : moments) {
            if (!m.existed && !a.makesMissing) continue;
            SCOPED_TRACE(std::string(a.name) + ", " + m.name);
            const std::string file = Path("out.txt");
            std::filesystem::remove(file);
            if (m.existed) {
                WriteFileAtomic(file, "old\r\n");
                // Written long ago: a rewrite in place cannot fall within the same tick of the clock.
                const struct timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), past, 0), 0);
            }
            bool written = false;
            std::string said = "appended";
            {
                const THooked hook(m.when, [&](const std::string&) {
                    if (written) return;  // the other writer's own moment
                    written = true;
                    if (!m.inPlace) return WriteFileAtomic(file, m.other);
                    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                    ASSERT_GE(fd, 0);
                    EXPECT_EQ(::write(fd, m.other, std::strlen(m.other)), static_cast<ssize_t>(std::strlen(m.other)));
                    ::close(fd);
                });
                try {
                    a.append(*grid, file);
                } catch (const Exception& e) {
                    said = e.Message();
                }
            }
            EXPECT_EQ(said, "Cannot " + std::string(m.verb) + " file \"" + file + "\". " + m.reason);
            EXPECT_EQ(FileBytes(file), m.other);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir), std::filesystem::directory_iterator()),
                      1);
        }
    }
}

// A member saves root's file (root:staff 0664) in place just as root's append has passed its last check and not yet
// renamed its file over it: never both "saved" with the member's contents gone. The member's save fails once its
// wait for the file's lock runs out, or waits and goes into the file root put in place.
TEST_F(SharedAppends, AMembersSaveInPlaceAtRootsRenameIsNeverDropped)
{
    auto grid = NewGrid(2, 2);
    grid->SetCells(0, 1, "new");
    const std::string path = FDir + "/out.txt";
    const auto make = [&] { Make(path, "old\r\n", 0, Staff, 0664); };
    // What root's append makes of the file alone.
    make();
    grid->AppendToCSV(path, false);
    const std::string appended = FileBytes(path);
    ExpectNeverDropped(path, make, [&] { grid->AppendToCSV(path, false); },
                       [&](const std::string& file) { return file == appended; });
}
