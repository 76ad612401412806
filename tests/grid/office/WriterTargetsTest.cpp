// What the .xlsx and .docx writers write over: the rules of every other writer of the programs.
#include "OfficeTestSupport.h"
#include "grid/office/OfficeDocuments.h"

#include "Deadline.h"
#include "WriterAtRename.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <iterator>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>

using namespace office;
using namespace office_test;
namespace fs = std::filesystem;

namespace {

struct TWriter {
    const char* name;
    std::function<void(const std::string&)> write;
    bool keepsOld = false;  // the new file keeps part of the old one
};

DocTable OneCell()
{
    DocTable t;
    t.rows = {{"new"}};
    t.aligns = {{CellAlign::Left}};
    return t;
}

// Each writer, over a file of its own kind where it reads the old one.
const TWriter kWriters[] = {
    {"new workbook", [](const std::string& f) { WriteNewWorkbook(f, "S", {{"new"}}, 1); }},
    {"sheet into a workbook", [](const std::string& f) { WriteWorkbookSheet(f, "S", {{"new"}}); }, true},
    {"new document", [](const std::string& f) { WriteNewDocument(f, "text", OneCell()); }},
    {"append to a document", [](const std::string& f) { AppendToDocument(f, "", "text", OneCell()); }, true},
};

bool IsDocument(const TWriter& w) { return std::string(w.name).find("document") != std::string::npos; }

// A sound file of the writer's kind holding "old".
void WriteOld(const TWriter& w, const std::string& f)
{
    if (IsDocument(w))
        WriteNewDocument(f, "old", OneCell());
    else
        WriteNewWorkbook(f, "S", {{"old"}}, 1);
}

std::string FirstText(const TWriter& w, const std::string& f)
{
    if (IsDocument(w)) return "";  // the documents are compared by their bytes
    return ReadSheet(f, "S").cells.at(0).text;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t Entries(const fs::path& dir)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

// Refused by name with the reason, before anything is read or written: the target stays what it was and no
// temporary file is left.
TEST(WriterTargets, WhatIsNoWritableRegularFileIsRefusedSayingWhy)
{
    for (const TWriter& w : kWriters) {
        SCOPED_TRACE(w.name);
        auto dir = FreshDir("refused_targets");
        const std::string readOnly = (dir / "ro.xlsx").string();
        WriteOld(w, readOnly);
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);  // by its mode, so that root is refused too
        const std::string oldBytes = Bytes(readOnly);
        ASSERT_EQ(::mkfifo((dir / "fifo.xlsx").c_str(), 0644), 0);
        ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.xlsx").c_str()), 0);
        ASSERT_EQ(::symlink("gone/x.xlsx", (dir / "dangling.xlsx").c_str()), 0);
        fs::create_directory(dir / "folder.xlsx");
        const struct {
            const char* name;
            const char* reason;
        } cases[] = {
            {"ro.xlsx", "The file is read-only."},
            {"fifo.xlsx", "It is not a regular file."},
            {"zero.xlsx", "It is not a regular file."},
            {"dangling.xlsx", "It is a link to nothing."},
            {"folder.xlsx", "It is a folder, not a file."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::string target = (dir / c.name).string();
            TDeadline deadline(std::string(w.name) + " over " + c.name, std::chrono::seconds(20));
            try {
                w.write(target);
                ADD_FAILURE() << "written";
            } catch (const CannotReplace& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + target + "\". " + c.reason);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not refused as a target: " << e.what();
            }
        }
        EXPECT_TRUE(Bytes(readOnly) == oldBytes) << "the read-only file was changed";
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "fifo.xlsx")));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "zero.xlsx")));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "dangling.xlsx")));
        EXPECT_EQ(Entries(dir), 5u) << "a temporary file was left";
        ::chmod(readOnly.c_str(), 0644);
    }
}

// Written through a link to its regular target, which keeps its permission bits (and, written by root, its
// owner); the longest names work; nothing is left beside.
TEST(WriterTargets, ALinkIsWrittenThroughAndTheTargetKeepsItsModeAndOwner)
{
    for (const TWriter& w : kWriters) {
        SCOPED_TRACE(w.name);
        auto dir = FreshDir("kept_targets");
        const std::string real = (dir / "real.xlsx").string();
        WriteOld(w, real);
        ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
        const bool root = ::geteuid() == 0;
        if (root) ASSERT_EQ(::chown(real.c_str(), 65534, 65534), 0);
        const std::string link = (dir / "link.xlsx").string();
        ASSERT_EQ(::symlink("real.xlsx", link.c_str()), 0);
        const std::string oldBytes = Bytes(real);

        w.write(link);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_TRUE(Bytes(real) != oldBytes) << "not written through the link";
        if (!IsDocument(w)) EXPECT_EQ(FirstText(w, real), "new");
        struct stat st{};
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(st.st_uid, 65534u);
            EXPECT_EQ(st.st_gid, 65534u);
        }
        EXPECT_EQ(Entries(dir), 2u) << "a temporary file was left";

        // A name of 255 bytes, the most a folder holds: made new where the writer makes files, then replaced.
        const std::string longName = (dir / (std::string(250, 'n') + ".xlsx")).string();
        WriteOld(w, longName);
        w.write(longName);
        if (!IsDocument(w)) EXPECT_EQ(FirstText(w, longName), "new");
        EXPECT_EQ(Entries(dir), 3u) << "a temporary file was left";
    }
}

namespace {

std::vector<std::string> Names(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A write killed before its rename leaves the old file, its temporary and the library's folder beside it; the next
// write of the file removes them. A write still running keeps its own while another write of the file goes by; one
// that keeps part of the old file then fails rather than drop what the other wrote.
TEST(WriterTargets, AKilledWritersTemporaryGoesWithTheNextWriteAndARunningOneStays)
{
    for (const TWriter& w : kWriters) {
        SCOPED_TRACE(w.name);
        auto dir = FreshDir("killed_writers");
        const std::string f = (dir / "out.xlsx").string();
        WriteOld(w, f);
        const std::string oldBytes = Bytes(f);
        ASSERT_EQ(TWriterAtRename(TWriterAtRename::Kill, [&] { w.write(f); }).Finish(), 1000 + SIGKILL);
        EXPECT_TRUE(Bytes(f) == oldBytes);
        const std::vector<std::string> killed = Names(dir);
        ASSERT_EQ(killed.size(), 3u);
        EXPECT_EQ(killed[2], killed[1] + ".d");

        TWriterAtRename running(TWriterAtRename::Hold, [&] { w.write(f); });
        ASSERT_TRUE(running.Started());
        const std::vector<std::string> held = Names(dir);
        ASSERT_EQ(held.size(), 3u);
        EXPECT_NE(held[1], killed[1]) << "the killed writer's temporary stayed";
        w.write(f);
        EXPECT_EQ(Names(dir), held);
        EXPECT_EQ(running.Finish(), w.keepsOld ? 2 : 0);
        EXPECT_EQ(Names(dir), std::vector<std::string>{"out.xlsx"});
        if (!IsDocument(w)) EXPECT_EQ(FirstText(w, f), "new");
    }
}

// Killed in the middle of writing (the signal of a file-size limit, in the library's own writes or in ours): the
// old file stays whole, something is left, and once the file is written again it is alone in its folder.
TEST(WriterTargets, AWriterKilledMidwayLeavesNothingOnceTheFileIsWrittenAgain)
{
    for (const TWriter& w : kWriters) {
        SCOPED_TRACE(w.name);
        auto dir = FreshDir("killed_midway");
        const std::string f = (dir / "out.xlsx").string();
        WriteOld(w, f);
        const rlim_t oldSize = static_cast<rlim_t>(fs::file_size(f));
        for (const rlim_t limit : {rlim_t{512}, oldSize - 200}) {
            SCOPED_TRACE(limit);
            WriteOld(w, f);
            const std::string oldBytes = Bytes(f);
            const pid_t child = ::fork();
            if (child == 0) {
                const rlimit noCore{0, 0}, small{limit, limit};
                ::setrlimit(RLIMIT_CORE, &noCore);
                ::setrlimit(RLIMIT_FSIZE, &small);
                std::signal(SIGXFSZ, SIG_DFL);
                try {
                    w.write(f);
                } catch (...) {
                    ::_exit(2);
                }
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "not killed while writing: " << status;
            EXPECT_TRUE(Bytes(f) == oldBytes);
            EXPECT_EQ(Names(dir).size(), 3u) << "its temporary and the library's folder";
            w.write(f);
            EXPECT_EQ(Names(dir), std::vector<std::string>{"out.xlsx"});
        }
    }
}
