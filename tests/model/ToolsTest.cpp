// compile-project and write-eds run end to end, as the update and EDS steps run the model.
#include "model/ModelTestSupport.h"
#include "model/USaveBincc.h"
#include "AsUser.h"
#include "platform/rtl/FileReplacement.h"
#include "FileAccess.h"
#include "FuseMount.h"
#include "LinkRefusals.h"
#include "PassableFolder.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <iterator>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <regex>
#include <thread>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>

using namespace model_test;

namespace {

struct TRun {
    int ExitCode;
    std::string Errors;
};

std::string Tool(const char* name)
{
    // Under ctest the build folder comes from the environment; run by hand, the tools lie beside this test.
    const char* dir = std::getenv("CORVANE_BINARY_DIR");
    return (dir ? std::string(dir) + "/bin" : ProgramFolder()) + "/" + name;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs a shell command line; `prefix` goes in front of the tool (limits, traps).
TRun Run_Command(const std::string& command, const std::string& prefix = "")
{
    const std::string errors = std::string(CORVANE_TEST_OUTPUT) + "/model/tool-stderr.txt";
    const int status = std::system((prefix + command + " 2>" + Quoted(errors)).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileExists(errors) ? ReadFileBytes(errors) : ""};
}

TRun Compile(const TProjectFolder& folder, const std::string& prefix = "")
{
    return Run_Command(Quoted(Tool("compile-project")) + " " + Quoted(folder.Path()), prefix);
}

// Who runs the tools where the test wants a user without root's rights: for root, nobody (or the user and groups
// given), with copies of the tools and of the leak suppressions they read in a folder every user may pass (the
// build tree may be closed to nobody); for anyone else, that user with the built tools.
struct TOtherUser {
    explicit TOtherUser(const TPassableFolder& passable, unsigned uid = 65534, unsigned gid = 65534,
                        const std::string& groups = "")
    {
        if (::geteuid() != 0) return;
        std::string lsan = std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "";
        const std::string key = "suppressions=";
        if (const size_t at = lsan.find(key); at != std::string::npos) {
            const size_t from = at + key.size();
            const std::string file = lsan.substr(from, lsan.find(':', from) - from);
            lsan.replace(from, file.size(), passable.Copy_In(file));
        }
        Prefix = "LSAN_OPTIONS=" + Quoted(lsan) + " setpriv --reuid=" + std::to_string(uid) +
                 " --regid=" + std::to_string(gid) + (groups.empty() ? " --clear-groups " : " --groups=" + groups + " ");
        FTools = passable.Path();
        for (const char* name : {"compile-project", "write-eds"}) passable.Copy_In(::Tool(name));
    }
    std::string Tool(const char* name) const { return FTools.empty() ? ::Tool(name) : FTools + "/" + name; }

    std::string Prefix;  // in front of a command line

private:
    std::string FTools;
};

}  // namespace

TEST(CompileProjectTool, WritesTheImageOfTheProject)
{
    const TProjectFolder folder("tool_typical");
    folder.Copy_Fixture("typical");
    const TRun run = Compile(folder);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const std::string image = ReadFileBytes(folder.Bank_File());
    ASSERT_EQ(image.size(), 67584u);
    EXPECT_EQ(Image_U32(image, 0), 0x02140064u) << "first client entry";
    EXPECT_EQ(Image_U32(image, 0x100B8), 2u);
    EXPECT_EQ(Image_U32(image, 0x107FC), 0x1124u);
}

TEST(CompileProjectTool, FailuresExitWithTheReasonAndKeepTheOldImage)
{
    const struct {
        const char* name;
        std::function<void(const TProjectFolder&)> prepare;
        const char* message;
        std::string prefix;
    } cases[] = {
        {"malformed XML",
         [](const TProjectFolder& f) { f.Write("emcydef.xml", "<EMCY><row ID_EMCY=\"1\">\r\n"); },
         "emcydef.xml", ""},
        {"table over capacity",
         [](const TProjectFolder& f) { f.Write_Files(Capacity_Project_Files("NodeGuard.xml")); },
         "NodeGuard.xml\" has more rows than its table holds (64)", ""},
        // The write itself fails: a file size limit. The tool ignores the signal it raises by itself, so its
        // own error path runs: the message gives the file and the reason, the temporary file goes.
        {"write fails", [](const TProjectFolder&) {}, "bank.bin\". File too large", "ulimit -f 4; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProjectFolder folder("tool_failure");
        folder.Copy_Fixture("typical");
        std::filesystem::create_directories(folder.File("bin"));
        Write_Text_File(folder.Bank_File(), "previous image");
        c.prepare(folder);
        const TRun run = Compile(folder, c.prefix);
        EXPECT_NE(run.ExitCode, 0);
        EXPECT_NE(run.Errors.find(c.message), std::string::npos) << run.Errors;
        EXPECT_EQ(ReadFileBytes(folder.Bank_File()), "previous image");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.File("bin")),
                                std::filesystem::directory_iterator()),
                  1)
            << "nothing left beside bank.bin";
    }
}

TEST(CompileProjectTool, ABinFolderThatCannotBeMadeIsReported)
{
    const TProjectFolder folder("tool_no_bin");
    folder.Copy_Fixture("typical");
    folder.Write("bin", "not a folder");
    const TRun run = Compile(folder);
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Errors.find(folder.File("bin")), std::string::npos) << run.Errors;
    EXPECT_EQ(ReadFileBytes(folder.File("bin")), "not a folder");
}

TEST(WriteEdsTool, WritesTheFileOfTheProject)
{
    const TProjectFolder folder("tool_eds");
    folder.Copy_Fixture("eds");
    const std::string out = folder.File("converter.eds");
    const TRun run = Run_Command(Quoted(Tool("write-eds")) + " " + Quoted(folder.Path()) + " " + Quoted(out));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const std::string text = ReadFileBytes(out);
    EXPECT_EQ(text.rfind("[FileInfo]\r\nFileName=CANopen_Modbus_Slave.eds\r\n", 0), 0u);
    EXPECT_NE(text.find("[7000]\r\nSubNumber=3\r\nParameterName=RPDO1\r\n"), std::string::npos);

    folder.Write("rpdodef.xml", "<rpdodef><row cobid=\"x\"");
    const TRun bad = Run_Command(Quoted(Tool("write-eds")) + " " + Quoted(folder.Path()) + " " + Quoted(out));
    EXPECT_NE(bad.ExitCode, 0);
    EXPECT_NE(bad.Errors.find("rpdodef.xml"), std::string::npos) << bad.Errors;
    EXPECT_EQ(ReadFileBytes(out), text) << "the earlier file stays";
}

namespace {

// What can stand in place of a project file without being one.
const struct {
    const char* kind;
    std::function<void(const std::string& path)> make;
} Not_Files[] = {
    {"folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }},
    {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"link to /dev/null", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/null", p.c_str()), 0); }},
    {"dangling link", [](const std::string& p) { ASSERT_EQ(::symlink("gone.xml", p.c_str()), 0); }},
    {"link loop", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); }},
};

const char* const Project_Files[] = {"ParGen.xml",   "sdo.xml",      "sdo_server.xml",   "emcydef.xml",
                                     "emcyword.xml", "rpdodef.xml",  "sdopdo.xml",       "Transmit_Pdo.xml",
                                     "Transmit_PDO_Define.xml",      "NodeGuard.xml"};

}  // namespace

// Something that is there but is no file is never taken for a missing file: the compile stops naming it
// and writes no image without that table.
TEST(CompileProjectTool, WhatIsNoFileInPlaceOfAProjectFileIsAnError)
{
    for (const char* file : Project_Files) {
        for (const auto& n : Not_Files) {
            SCOPED_TRACE(std::string(file) + " as " + n.kind);
            const TProjectFolder folder("tool_not_a_file");
            folder.Copy_Fixture("typical");
            std::filesystem::remove(folder.File(file));
            n.make(folder.File(file));
            const TRun run = Compile(folder);
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_NE(run.Errors.find("\"" + folder.File(file) + "\""), std::string::npos) << run.Errors;
            EXPECT_FALSE(std::filesystem::exists(folder.Bank_File()));
        }
    }
}

TEST(WriteEdsTool, WhatIsNoFileInPlaceOfAProjectFileIsAnError)
{
    for (const char* file : {"rpdodef.xml", "Transmit_Pdo.xml", "sdo_server.xml"}) {
        for (const auto& n : Not_Files) {
            SCOPED_TRACE(std::string(file) + " as " + n.kind);
            const TProjectFolder folder("tool_eds_not_a_file");
            folder.Copy_Fixture("eds");
            std::filesystem::remove(folder.File(file));
            n.make(folder.File(file));
            const std::string out = folder.File("out.eds");
            const TRun run = Run_Command(Quoted(Tool("write-eds")) + " " + Quoted(folder.Path()) + " " + Quoted(out));
            EXPECT_EQ(run.ExitCode, 1);
            EXPECT_NE(run.Errors.find("\"" + folder.File(file) + "\""), std::string::npos) << run.Errors;
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

// Files our editors never write are refused before the parser sees them: an entity bomb, a DOCTYPE, a file
// far larger than any project's (sparse, so it costs no disk).
TEST(CompileProjectTool, HostileFilesAreRefusedBeforeParsing)
{
    std::string bomb = "<!DOCTYPE sdo [<!ENTITY a \"" + std::string(64, 'a') +
                       "\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><sdo>";
    for (int i = 0; i < 5000; ++i) bomb += "<row IndexA=\"&b;\"/>";
    bomb += "</sdo>";
    const struct {
        const char* name;
        std::function<void(const TProjectFolder&)> prepare;
        const char* reason;
    } cases[] = {
        {"entities", [&](const TProjectFolder& f) { f.Write("sdo.xml", bomb); }, "DOCTYPE"},
        {"DOCTYPE", [](const TProjectFolder& f) { f.Write("ParGen.xml", "<!DOCTYPE x SYSTEM \"x.dtd\"><x/>"); },
         "DOCTYPE"},
        {"oversized",
         [](const TProjectFolder& f) {
             ASSERT_EQ(std::system(("truncate -s 100M " + Quoted(f.File("sdo_server.xml"))).c_str()), 0);
         },
         "larger than the limit of 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TProjectFolder folder("tool_hostile");
        folder.Copy_Fixture("typical");
        c.prepare(folder);
        const TRun run = Compile(folder);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_NE(run.Errors.find(folder.Path()), std::string::npos) << run.Errors;
        EXPECT_NE(run.Errors.find(c.reason), std::string::npos) << run.Errors;
        EXPECT_FALSE(std::filesystem::exists(folder.Bank_File()));
    }
}

// A project folder that is not there, is a file, or may not be entered (for a user without root's rights): the
// tool says which, with the system's reason for the last, and makes nothing.
TEST(CompileProjectTool, AProjectFolderThatCannotBeUsedSaysWhy)
{
    const TPassableFolder passable("tools");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const TOtherUser user(passable);
    const TProjectFolder folder("tool_folder_reasons", passable.Path());
    folder.Write("file", "x");
    ASSERT_EQ(::mkdir(folder.File("closed").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.File("closed/project").c_str(), 0755), 0);
    if (::geteuid() != 0) ASSERT_EQ(::chmod(folder.File("closed").c_str(), 0), 0);
    const struct {
        const char* name;
        std::string path;
        std::string message;
        std::string prefix;
    } cases[] = {
        {"missing", folder.File("none"), "Project folder \"" + folder.File("none") + "\" not found", ""},
        {"a file", folder.File("file"), "Project folder \"" + folder.File("file") + "\" is not a folder", ""},
        {"cannot be entered", folder.File("closed"), "Project folder \"" + folder.File("closed") + "\": Permission denied",
         user.Prefix},
        {"inside one that cannot be entered", folder.File("closed/project"),
         "Project folder \"" + folder.File("closed/project") + "\": Permission denied", user.Prefix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run_Command(Quoted(user.Tool("compile-project")) + " " + Quoted(c.path), c.prefix);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Errors, c.message + "\n");
    }
    ::chmod(folder.File("closed").c_str(), 0700);
    EXPECT_FALSE(std::filesystem::exists(folder.File("none")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("closed/bin")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("closed/project/bin")));
}

// A member's link in place of a project in a folder shared with staff, naming a project of root's elsewhere: root's
// compile refuses it, naming the link, and root's image there stays as it was.
TEST(CompileProjectTool, AMembersLinkInPlaceOfASharedProjectIsRefusedNamingIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to drop to a member";
    const TPassableFolder passable("tools-link");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const std::string shared = passable.File("shared"), project = shared + "/P";
    ASSERT_TRUE(CreateDir(shared));
    ASSERT_EQ(::chown(shared.c_str(), 0, 50), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0775), 0);
    const TProjectFolder roots("roots", passable.Path());
    roots.Copy_Fixture("eds");
    ASSERT_TRUE(CreateDir(roots.File("bin")));
    Write_Text_File(roots.Bank_File(), "root's image");
    ASSERT_EQ(As(65534, 65534, {50},
                 [&] { return std::string(::symlink(roots.Path().c_str(), project.c_str()) == 0 ? "" : "no link"); }),
              "");

    const TRun run = Run_Command(Quoted(Tool("compile-project")) + " " + Quoted(project));
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Errors,
              "Cannot open folder \"" + project + "\". " + OthersLink("It") + "\n");
    EXPECT_EQ(ReadFileBytes(roots.Bank_File()), "root's image");
}

// A folder holding none of the ten project files is no project: both tools refuse it, naming it, and write
// nothing (a bin folder there stays empty). One file in another letter case makes a project folder.
TEST(ProjectTools, AFolderWithoutProjectFilesIsRefused)
{
    const TProjectFolder folder("tool_not_a_project");
    folder.Write("notes.txt", "not a project file");
    std::filesystem::create_directories(folder.File("bin"));
    const std::string out = folder.File("out.eds");
    const std::string compile = Quoted(Tool("compile-project")) + " " + Quoted(folder.Path());
    const std::string eds = Quoted(Tool("write-eds")) + " " + Quoted(folder.Path()) + " " + Quoted(out);
    for (const std::string& command : {compile, eds}) {
        SCOPED_TRACE(command);
        const TRun run = Run_Command(command);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_EQ(run.Errors, "\"" + folder.Path() + "\" is not a project folder\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("bin")));
    EXPECT_FALSE(std::filesystem::exists(out));

    // Corvane's own update step works on a new project that has no files yet.
    const TProjectFolder fresh("tool_not_a_project_new");
    Compile_Project();
    Save_Bank_File();
    EXPECT_TRUE(std::filesystem::exists(fresh.Bank_File()));

    folder.Write("NODEGUARD.XML", "<Node_Guarding><row NodeID=\"5\"/></Node_Guarding>");
    for (const std::string& command : {compile, eds}) {
        SCOPED_TRACE(command);
        const TRun run = Run_Command(command);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Bank_File()));
    EXPECT_TRUE(std::filesystem::exists(out));

    // The root folder holds no project: no image is written into /bin.
    if (!std::filesystem::exists("/bin/bank.bin")) {
        const TRun root = Run_Command(Quoted(Tool("compile-project")) + " /");
        EXPECT_EQ(root.ExitCode, 1);
        EXPECT_EQ(root.Errors, "\"/\" is not a project folder\n");
        EXPECT_FALSE(std::filesystem::exists("/bin/bank.bin"));
        std::filesystem::remove("/bin/bank.bin");
    }
}

// A folder that may be searched but not listed (another owner's, mode 0711; for a user without root's rights,
// their own without the read bit): a file there under its own name is read, but one only in another letter case
// cannot be found, and the step says the listing's reason instead of reading an empty table.
TEST(ProjectTools, AFolderThatCannotBeListedGivesTheListingsReason)
{
    const TPassableFolder passable("tools");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const TOtherUser user(passable);
    const std::string& asUser = user.Prefix;
    const TProjectFolder outputs("tool_unlisted_out", passable.Path());
    ASSERT_EQ(::chmod(outputs.Path().c_str(), 0777), 0);
    const TProjectFolder folder("tool_unlisted", passable.Path());
    folder.Copy_Fixture("eds");
    ASSERT_EQ(::chmod(folder.Path().c_str(), ::geteuid() == 0 ? 0711 : 0311), 0);
    const std::string out = outputs.File("out.eds");
    const std::string eds = Quoted(user.Tool("write-eds")) + " " + Quoted(folder.Path()) + " " + Quoted(out);

    const TRun exact = Run_Command(eds, asUser);
    EXPECT_EQ(exact.ExitCode, 0) << exact.Errors;
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);

    std::filesystem::rename(folder.File("sdo_server.xml"), folder.File("SDO_SERVER.XML"));
    const std::string reason = "Cannot list folder \"" + folder.Path() +
                               "\" for \"sdo_server.xml\" in another letter case. Permission denied\n";
    const TRun cased = Run_Command(eds, asUser);
    EXPECT_EQ(cased.ExitCode, 1);
    EXPECT_EQ(cased.Errors, reason);
    EXPECT_FALSE(std::filesystem::exists(out));
    const TRun compiled = Run_Command(Quoted(user.Tool("compile-project")) + " " + Quoted(folder.Path()), asUser);
    EXPECT_EQ(compiled.ExitCode, 1);
    EXPECT_NE(compiled.Errors.find("Permission denied"), std::string::npos) << compiled.Errors;
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(folder.Bank_File()));
}

namespace {

bool Strace_Available() { return std::system("strace -V >/dev/null 2>&1") == 0; }

// In front of a tool run that is not about leaks: LeakSanitizer cannot run under ptrace, and its check at exit
// is a third of a short run.
const std::string No_Leak_Check = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ";

// A tool run under strace with `action` at its renames: "signal=KILL" kills it there, "delay_enter=1s" holds it
// there.
std::string At_Rename(const std::string& action)
{
    return No_Leak_Check + "strace -f -qq -o /dev/null -e trace=renameat,renameat2 -e inject=renameat,renameat2:" +
           action + " ";
}

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The entries of `folder` that are `name` or a temporary of it.
std::vector<std::string> Entries_Of(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    for (const std::string& e : Entries(folder))
        if (e.rfind(name, 0) == 0) found.push_back(e);
    return found;
}

pid_t Start_Command(const std::string& command)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

int Exit_Code(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Compile_Command(const TProjectFolder& folder)
{
    return Quoted(Tool("compile-project")) + " " + Quoted(folder.Path());
}

}  // namespace

// A tool killed when its new file is complete, just before the rename, leaves the old file and one temporary
// beside it; the next run of the tool removes it, so three kills never leave three, and a run to the end leaves
// the file alone.
TEST(ProjectTools, AToolKilledAtItsRenameLeavesNothingOnceItRunsAgain)
{
    if (!Strace_Available()) GTEST_SKIP() << "strace is not installed";
    const TProjectFolder compiled("tool_killed_compile");
    compiled.Copy_Fixture("typical");
    const TProjectFolder exported("tool_killed_eds");
    exported.Copy_Fixture("eds");
    const struct {
        const char* name;
        std::string command, folder, file;
    } cases[] = {
        {"compile", Compile_Command(compiled), compiled.File("bin"), "bank.bin"},
        {"EDS export",
         Quoted(Tool("write-eds")) + " " + Quoted(exported.Path()) + " " + Quoted(exported.File("out.eds")),
         exported.Path(), "out.eds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = c.folder + "/" + c.file;
        const TRun first = Run_Command(c.command);
        ASSERT_EQ(first.ExitCode, 0) << first.Errors;
        const std::string old = ReadFileBytes(output);
        for (int kill = 0; kill < 3; ++kill) {
            SCOPED_TRACE(kill);
            EXPECT_NE(Run_Command(c.command, At_Rename("signal=KILL")).ExitCode, 0);
            EXPECT_TRUE(ReadFileBytes(output) == old) << "the old file stays whole";
            const std::vector<std::string> left = Entries_Of(c.folder, c.file);
            ASSERT_EQ(left.size(), 2u);
            EXPECT_EQ(left[1].rfind(c.file + ".tmp-", 0), 0u) << left[1];
        }
        const TRun again = Run_Command(c.command);
        ASSERT_EQ(again.ExitCode, 0) << again.Errors;
        EXPECT_EQ(Entries_Of(c.folder, c.file), std::vector<std::string>{c.file});
    }
    EXPECT_EQ(Entries(compiled.File("bin")), std::vector<std::string>{"bank.bin"});
}

// The compile held at its rename while its folder is renamed and another takes the name: the image lands in the
// folder that was read, and the step fails saying so (not that nothing was written), as docs/FILES.md says.
TEST(CompileProjectTool, AFolderSwappedAtTheRenameIsToldWhereTheImageWent)
{
    if (!Strace_Available()) GTEST_SKIP() << "strace is not installed";
    const TProjectFolder folder("tool_swapped_at_rename");
    folder.Copy_Fixture("typical");
    const std::string path = folder.Path();
    std::filesystem::remove_all(path + "-read");
    const std::string errors = std::string(CORVANE_TEST_OUTPUT) + "/model/tool-swap-stderr.txt";
    const pid_t compile =
        Start_Command(At_Rename("delay_enter=1s") + Compile_Command(folder) + " 2>" + Quoted(errors));
    // The temporary gets its name just before the rename that strace holds.
    for (int waited = 0; Entries_Of(folder.File("bin"), "bank.bin.tmp-").empty() && waited < 10000; ++waited)
        ::usleep(1000);
    ASSERT_FALSE(Entries_Of(folder.File("bin"), "bank.bin.tmp-").empty()) << "the compile never reached its rename";
    std::filesystem::rename(path, path + "-read");
    std::filesystem::create_directory(path);
    ASSERT_EQ(Exit_Code(compile), 1);

    const std::string message = "Project folder \"" + path +
                                "\" was removed, renamed or replaced while it was read; bin/bank.bin was written "
                                "into the folder as it was read, not into the folder now at its name.\n";
    EXPECT_EQ(ReadFileBytes(errors), message);
    EXPECT_EQ(FileSize(path + "-read/bin/bank.bin"), 67584);
    EXPECT_EQ(Entries(path + "-read/bin"), std::vector<std::string>{"bank.bin"});
    EXPECT_TRUE(Entries(path).empty());
    std::filesystem::remove_all(path + "-read");

    std::string files = ReadFileBytes(std::string(CORVANE_FIXTURES) + "/../../docs/FILES.md");
    // Its lines joined as a reader sees them.
    files = std::regex_replace(files, std::regex("\\s+"), " ");
    EXPECT_NE(files.find("was removed, renamed or replaced while it was read; bin/bank.bin was written into the "
                         "folder as it was read, not into the folder now at its name."),
              std::string::npos);
}

// Each compile's temporary is locked while it runs, so none takes another's for a leftover: thirty pairs of
// compiles started together, all overlapping, all succeed and leave the image alone in bin/.
TEST(CompileProjectTool, CompilesOfOneProjectAtOnceAllSucceed)
{
    const TProjectFolder folder("tool_two_at_once");
    folder.Copy_Fixture("typical");
    const std::string command = No_Leak_Check + Compile_Command(folder) + " 2>/dev/null";
    std::vector<pid_t> compiles;
    for (int pair = 0; pair < 30; ++pair) {
        compiles.push_back(Start_Command(command));
        compiles.push_back(Start_Command(command));
    }
    int failed = 0;
    for (const pid_t compile : compiles) failed += Exit_Code(compile) != 0;
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Entries(folder.File("bin")), std::vector<std::string>{"bank.bin"});
    EXPECT_EQ(FileSize(folder.Bank_File()), 67584);
}

// On a FUSE file system (bindfs), which no longer reaches a file once another is renamed over its name: sixty
// compiles, two at a time, while another program replaces sdo.xml by rename over and over. None fails "No such file
// or directory": a project file replaced while it is opened is read afresh, an image another compile replaced while
// it was judged is judged afresh.
TEST(CompileProjectTool, CompilesWhileAProjectFileIsReplacedOnFuseNeverSayNoSuchFile)
{
    TFuseMount mount;
    SKIP_WITHOUT_FUSE(mount);
    const TProjectFolder folder("project", mount.Path());
    folder.Copy_Fixture("typical");
    const std::string sdo = folder.File("sdo.xml"), aside = folder.File("sdo.xml.new"), text = ReadFileBytes(sdo);
    struct TReplacer {
        std::atomic<bool> Stop{false};
        std::thread Thread;
        ~TReplacer()
        {
            Stop = true;
            Thread.join();
        }
    } replacer;
    replacer.Thread = std::thread([&] {
        while (!replacer.Stop) {
            const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            if (written) ::rename(aside.c_str(), sdo.c_str());
            ::usleep(500);
        }
    });
    const std::string errors = mount.File("stderr-");
    std::vector<std::string> said;
    for (int pair = 0; pair < 30; ++pair) {
        std::vector<pid_t> compiles;
        for (const char* which : {"a", "b"})
            compiles.push_back(Start_Command(No_Leak_Check + Compile_Command(folder) + " 2>" + Quoted(errors + which)));
        for (const pid_t compile : compiles) Exit_Code(compile);
        for (const char* which : {"a", "b"}) said.push_back(ReadFileBytes(errors + which));
    }
    for (const std::string& s : said) EXPECT_EQ(s.find("No such file or directory"), std::string::npos) << s;
    EXPECT_EQ(FileSize(folder.Bank_File()), 67584);
}

// A compile held between judging bin/bank.bin and opening it while another compile of the project replaces the
// image: the first judges the new image afresh, and both succeed.
TEST(CompileProjectTool, ACompileWhoseImageIsReplacedWhileItIsJudgedSucceeds)
{
    static const TProjectFolder folder("tool_replaced_while_judged");
    folder.Copy_Fixture("typical");
    ASSERT_EQ(Compile(folder).ExitCode, 0) << "an image to replace";
    folder.Open();
    static TRun other{-1, "the other compile never ran"};
    TargetJudgedHook = [](const std::string& shown) {
        if (other.ExitCode >= 0 || shown.find("bank.bin") == std::string::npos) return;
        other = Compile(folder);
    };
    try {
        Compile_Project();
        Save_Bank_File();
    } catch (const Exception& e) {
        ADD_FAILURE() << e.Message();
    }
    TargetJudgedHook = nullptr;
    EXPECT_EQ(other.ExitCode, 0) << other.Errors;
    EXPECT_EQ(Entries(folder.File("bin")), std::vector<std::string>{"bank.bin"});
    EXPECT_EQ(FileSize(folder.Bank_File()), 67584);
}

// chattr +a on bin/: a temporary could be made there but never renamed or removed again.
TEST(CompileProjectTool, AnAppendOnlyBinFolderIsNamedAndGetsNoTemporary)
{
    const TProjectFolder folder("tool_append_only_bin");
    folder.Copy_Fixture("typical");
    std::filesystem::create_directories(folder.File("bin"));
    Write_Text_File(folder.Bank_File(), "previous image");
    if (std::system(("chattr +a " + Quoted(folder.File("bin")) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "the file system here has no append-only flag";
    const TRun run = Compile(folder);
    std::system(("chattr -a " + Quoted(folder.File("bin"))).c_str());
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Errors, "Cannot create file \"" + folder.Bank_File() +
                              "\". The folder holding it is marked immutable or append-only.\n");
    EXPECT_EQ(Entries(folder.File("bin")), std::vector<std::string>{"bank.bin"});
    EXPECT_EQ(ReadFileBytes(folder.Bank_File()), "previous image");
}

namespace {

// Whether `uid` with the group `gid` (and `groups`, comma-separated) may read `path`.
bool Readable_As(unsigned uid, unsigned gid, const std::string& path, const std::string& groups = "")
{
    return std::system(("setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(gid) +
                        (groups.empty() ? " --clear-groups" : " --groups=" + groups) + " cat " + Quoted(path) +
                        " >/dev/null 2>&1")
                           .c_str()) == 0;
}

}  // namespace

// The image and an EDS file with an ACL (a named user may read and write, the owning group may not) and a user
// attribute keep both through the compile and the export; a new EDS file in a folder with a default ACL gets
// what touch gets there.
TEST(ProjectTools, WrittenFilesKeepWhoMayReadThem)
{
    const TPassableFolder passable("tools-acl");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const bool root = ::geteuid() == 0;
    const TProjectFolder compiled("compiled", passable.Path());
    compiled.Copy_Fixture("typical");
    const TProjectFolder exported("exported", passable.Path());
    exported.Copy_Fixture("eds");
    const auto eds = [&](const std::string& out) {
        return Quoted(Tool("write-eds")) + " " + Quoted(exported.Path()) + " " + Quoted(out);
    };
    const struct {
        const char* name;
        std::string command, file;
    } cases[] = {
        {"compile", Compile_Command(compiled), compiled.Bank_File()},
        {"EDS export", eds(exported.File("w.eds")), exported.File("w.eds")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun first = Run_Command(c.command);
        ASSERT_EQ(first.ExitCode, 0) << first.Errors;
        ASSERT_EQ(::chmod(c.file.c_str(), 0600), 0);
        if (root) ASSERT_EQ(::chown(c.file.c_str(), 0, 50), 0);  // root:staff
        if (!Set_Acl("-m u:nobody:rw,g::---,m::rw", c.file)) GTEST_SKIP() << "no setfacl, or no ACLs here";
        ASSERT_EQ(::setxattr(c.file.c_str(), "user.origin", "bench 3", 7, 0), 0);
        const std::string acl = Attribute_Of(c.file, "system.posix_acl_access");

        const TRun again = Run_Command(c.command);
        ASSERT_EQ(again.ExitCode, 0) << again.Errors;
        EXPECT_EQ(Attribute_Of(c.file, "system.posix_acl_access"), acl);
        EXPECT_EQ(Mode_Of(c.file), 0660u);
        EXPECT_EQ(Attribute_Of(c.file, "user.origin"), "bench 3");
        if (root) {
            EXPECT_TRUE(Readable_As(65534, 65534, c.file)) << "the named user";
            EXPECT_FALSE(Readable_As(12345, 50, c.file)) << "the owning group";
        }
    }

    const std::string folder = exported.File("shared");
    ASSERT_TRUE(CreateDir(folder));
    ASSERT_TRUE(Set_Acl("-d -m u:nobody:r,g::---,o::---", folder));
    ASSERT_EQ(std::system(("touch " + Quoted(folder + "/touched")).c_str()), 0);
    const TRun made = Run_Command(eds(folder + "/new.eds"));
    ASSERT_EQ(made.ExitCode, 0) << made.Errors;
    EXPECT_EQ(Mode_Of(folder + "/new.eds"), Mode_Of(folder + "/touched"));
    EXPECT_EQ(Attribute_Of(folder + "/new.eds", "system.posix_acl_access"),
              Attribute_Of(folder + "/touched", "system.posix_acl_access"));
}

// An immutable project folder: the compile cannot make bin/ in it, nor the export its file, and both say the
// folder is the cause.
TEST(ProjectTools, AnImmutableProjectFolderIsNamedAsTheCause)
{
    const TProjectFolder folder("tool_immutable_project");
    folder.Copy_Fixture("eds");
    if (std::system(("chattr +i " + Quoted(folder.Path()) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "the file system here has no immutable flag, or no right to set it";
    const TRun compiled = Compile(folder);
    const std::string out = folder.File("out.eds");
    const TRun exported = Run_Command(Quoted(Tool("write-eds")) + " " + Quoted(folder.Path()) + " " + Quoted(out));
    std::system(("chattr -i " + Quoted(folder.Path())).c_str());
    const std::string reason = "\". The folder holding it is marked immutable or append-only.\n";
    EXPECT_EQ(compiled.ExitCode, 1);
    EXPECT_EQ(compiled.Errors, "Cannot create folder \"" + folder.File("bin") + reason);
    EXPECT_EQ(exported.ExitCode, 1);
    EXPECT_EQ(exported.Errors, "Cannot create file \"" + out + reason);
    EXPECT_FALSE(std::filesystem::exists(folder.File("bin")));
    EXPECT_FALSE(std::filesystem::exists(out));
}

namespace {

// A written file without the export's times, which move on between two exports.
std::string Without_Times(const std::string& text)
{
    static const std::regex times("(Creation|Modification)(Time|Date)=[^\\r\\n]*");
    return std::regex_replace(text, times, "");
}

}  // namespace

// Members of a shared folder's group (nobody and user 12345, both in staff) compile and export over files daemon
// owns with the group staff, in a shared folder and in a shared sticky one: the image and the EDS file stay
// daemon:staff 0660 with the new contents, readable by daemon and the other member; two members exporting one file
// at once both succeed and leave it whole and alone.
TEST(ProjectTools, MembersSavesKeepTheFilesOwnerAndGroup)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users";
    const TPassableFolder passable("tools-members");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const TOtherUser member(passable, 65534, 65534, "50"), other(passable, 12345, 12345, "50");
    const auto shared = [](const std::string& path, mode_t mode) {
        ASSERT_EQ(::chown(path.c_str(), 0, 50), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    const auto daemons = [](const std::string& path) {
        Write_Text_File(path, "old");
        ASSERT_EQ(::chown(path.c_str(), 1, 1), 0);
        ASSERT_EQ(::chown(path.c_str(), 1, 50), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    };
    for (const mode_t mode : {mode_t{0775}, mode_t{01775}}) {
        SCOPED_TRACE(mode == 0775 ? "shared folder" : "shared sticky folder");
        const std::string folder = passable.File(mode == 0775 ? "shared" : "sticky");
        ASSERT_TRUE(CreateDir(folder));
        shared(folder, mode);
        const TProjectFolder project("project", folder);
        project.Copy_Fixture("eds");
        shared(project.Path(), mode);
        const std::string eds = folder + "/w.eds";
        const std::string export_eds = Quoted(member.Tool("write-eds")) + " " + Quoted(project.Path()) + " " + Quoted(eds);
        const std::string compile = Quoted(member.Tool("compile-project")) + " " + Quoted(project.Path());
        // What root writes, to compare with.
        ASSERT_EQ(Run_Command(export_eds).ExitCode, 0);
        ASSERT_EQ(Run_Command(compile).ExitCode, 0);
        const std::string edsText = ReadFileBytes(eds), image = ReadFileBytes(project.Bank_File());
        shared(project.File("bin"), mode);

        for (const auto& [file, text, command] : {std::tuple{eds, edsText, export_eds},
                                                  std::tuple{project.Bank_File(), image, compile}}) {
            SCOPED_TRACE(file);
            daemons(file);
            const TRun run = Run_Command(command, member.Prefix);
            EXPECT_EQ(run.ExitCode, 0) << run.Errors;
            struct stat st{};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 1u);
            EXPECT_EQ(st.st_gid, 50u);
            EXPECT_EQ(st.st_mode & 07777, 0660u);
            EXPECT_TRUE(Without_Times(ReadFileBytes(file)) == Without_Times(text));
            EXPECT_NE(ReadFileBytes(file), "old");
            EXPECT_TRUE(Readable_As(1, 1, file)) << "its owner";
            EXPECT_TRUE(Readable_As(12345, 12345, file, "50")) << "another member";
        }
        EXPECT_EQ(Entries(project.File("bin")), std::vector<std::string>{"bank.bin"});

        daemons(eds);
        const pid_t first = Start_Command(No_Leak_Check + member.Prefix + export_eds + " 2>/dev/null");
        const pid_t second = Start_Command(No_Leak_Check + other.Prefix + export_eds + " 2>/dev/null");
        EXPECT_EQ(Exit_Code(first), 0);
        EXPECT_EQ(Exit_Code(second), 0);
        EXPECT_TRUE(Without_Times(ReadFileBytes(eds)) == Without_Times(edsText));
        struct stat st{};
        ASSERT_EQ(::stat(eds.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 1u);
        EXPECT_EQ(st.st_gid, 50u);
        EXPECT_EQ(Entries(folder), (std::vector<std::string>{"project", "w.eds"}));
    }
}

// A member's export killed at the cut of daemon's EDS file, written over its start: the file's old contents stay
// whole in a copy beside it that daemon (without the group) and another member read and an outsider does not; the
// owner's next export puts the file whole and leaves nothing beside it. Killed at the copy's second block, it leaves
// the file whole and no copy's name beside it.
TEST(ProjectTools, AKilledMembersExportLeavesTheOwnerItsOldContents)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users";
    if (!Strace_Available()) GTEST_SKIP() << "no strace here";
    const TPassableFolder passable("tools-killed-member");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    const TOtherUser member(passable, 65534, 65534, "50"), owner(passable, 1, 1, "50");
    const std::string folder = passable.File("shared");
    ASSERT_TRUE(CreateDir(folder));
    ASSERT_EQ(::chown(folder.c_str(), 0, 50), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
    const TProjectFolder project("project", passable.Path());
    project.Copy_Fixture("eds");
    const std::string eds = folder + "/w.eds";
    const auto export_eds = [&](const TOtherUser& user) {
        return Quoted(user.Tool("write-eds")) + " " + Quoted(project.Path()) + " " + Quoted(eds);
    };
    std::string old;
    for (int line = 0; old.size() < 300000; ++line) old += "Line" + std::to_string(line) + "=old\r\n";
    for (const auto& [at, call] : {std::pair{"the file's cut", "ftruncate:signal=KILL:when=1"},
                                   std::pair{"the copy's second block", "pread64:signal=KILL:when=2"}}) {
        SCOPED_TRACE(at);
        const bool torn = std::string(at) == "the file's cut";
        Write_Text_File(eds, old);
        ASSERT_EQ(::chown(eds.c_str(), 1, 50), 0);
        ASSERT_EQ(::chmod(eds.c_str(), 0660), 0);

        const TRun killed = Run_Command(No_Leak_Check + "strace -f -qq -o /dev/null -P " + Quoted(eds) +
                                        " -e inject=" + call + " env " + member.Prefix + export_eds(member));
        EXPECT_NE(killed.ExitCode, 0);
        const std::string now = ReadFileBytes(eds);
        const std::vector<std::string> beside = Entries(folder);
        if (!torn) {
            EXPECT_TRUE(now == old) << "untouched";
            EXPECT_EQ(beside, std::vector<std::string>{"w.eds"}) << "no copy's name";
            continue;
        }
        EXPECT_TRUE(now != old && now.size() == old.size()) << "written over its start, not yet cut";
        ASSERT_EQ(beside.size(), 2u);
        const std::string copy = folder + "/" + beside[1];
        EXPECT_EQ(beside[1].rfind("w.eds.old-", 0), 0u);
        EXPECT_TRUE(ReadFileBytes(copy) == old);
        EXPECT_TRUE(Readable_As(1, 1, copy)) << "its owner, without the file's group";
        EXPECT_TRUE(Readable_As(12345, 12345, copy, "50")) << "another member";
        EXPECT_FALSE(Readable_As(23456, 23456, copy)) << "a user outside the group";

        const TRun saved = Run_Command(export_eds(owner), owner.Prefix);
        EXPECT_EQ(saved.ExitCode, 0) << saved.Errors;
        EXPECT_EQ(ReadFileBytes(eds).rfind("[FileInfo]", 0), 0u);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"w.eds"});
        struct stat st{};
        ASSERT_EQ(::stat(eds.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 1u);
        EXPECT_EQ(st.st_gid, 50u);
    }
}
