#include "platform/shell/Shell.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <system_error>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Folder(const std::string& name)
{
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/shell/" + name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Script(const std::string& dir, const std::string& name, const std::string& body, bool executable = true)
{
    const std::string path = dir + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
}

// Polls until the child is gone; bounded so a fault fails instead of hanging.
TProcessState WaitEnded(TChildProcess& child)
{
    for (int i = 0; i < 6000; ++i) {
        if (child.Poll() == TProcessState::Ended) return TProcessState::Ended;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return child.Poll();
}

// The descriptors process `pid` holds, by number, once they are `expected` or a few seconds have passed: an exec
// shows its new program a moment before it has closed the descriptors marked close-on-exec.
std::set<int> DescriptorsOf(pid_t pid, const std::set<int>& expected)
{
    std::set<int> fds;
    for (int tries = 0; tries < 300; ++tries) {
        fds.clear();
        for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
            fds.insert(std::stoi(e.path().filename()));
        if (fds == expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fds;
}

// Descriptors open without close-on-exec, as a program gets them from a shell that started it: a low number and a
// high one.
struct TLeakedDescriptors {
    TLeakedDescriptors()
    {
        Low = ::open("/dev/null", O_RDONLY);
        High = ::fcntl(Low, F_DUPFD, 200);
    }
    ~TLeakedDescriptors()
    {
        ::close(Low);
        ::close(High);
    }
    int Low, High;
};

}  // namespace

TEST(ChildProcess, PassesEveryArgumentAsItStandsWithoutAShell)
{
    const std::string dir = Folder("args");
    const std::string out = dir + "/args.txt";
    const std::string prog = Script(dir, "show args", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT_FILE\"\n");
    setenv("OUT_FILE", out.c_str(), 1);
    TChildProcess child;
    child.Start(prog, {"one", "two words", "$HOME", "`id`", "semi;colon", "a \"quoted\" word", ""});
    ASSERT_EQ(WaitEnded(child), TProcessState::Ended);
    EXPECT_EQ(child.ExitCode(), 0);
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"one", "two words", "$HOME", "`id`", "semi;colon", "a \"quoted\" word", ""}));
}

TEST(ChildProcess, AChildEndingWithAnyCodeIsSeenAsEndedFromTheProcessState)
{
    // 259 is the "still active" code of the Windows exit-code query; 259 & 0xFF = 3 here, and any code counts.
    const std::string dir = Folder("codes");
    for (const int code : {0, 3, 42}) {
        SCOPED_TRACE(code);
        TChildProcess child;
        child.Start(Script(dir, "exit" + std::to_string(code), "exit " + std::to_string(code) + "\n"), {});
        ASSERT_EQ(WaitEnded(child), TProcessState::Ended);
        EXPECT_EQ(child.ExitCode(), code);
    }
}

TEST(ChildProcess, ARunningChildIsRunningUntilItEnds)
{
    const std::string dir = Folder("running");
    TChildProcess child;
    child.Start(Script(dir, "wait", "exec sleep 30\n"), {});
    EXPECT_EQ(child.Poll(), TProcessState::Running);
    kill(child.Pid(), SIGTERM);
    EXPECT_EQ(WaitEnded(child), TProcessState::Ended);
    EXPECT_EQ(child.ExitCode(), -1);  // ended by a signal
}

TEST(ChildProcess, AMissingOrNotExecutableProgramRaisesAnErrorNamingIt)
{
    const std::string dir = Folder("missing");
    const std::string plain = Script(dir, "not runnable", "exit 0\n", false);
    for (const std::string& program : {dir + "/no such program", plain, dir}) {
        SCOPED_TRACE(program);
        TChildProcess child;
        try {
            child.Start(program, {});
            ADD_FAILURE() << "started";
        } catch (const EOSError& e) {
            EXPECT_NE(e.Message().find(program), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(child.Started());
        EXPECT_EQ(child.Poll(), TProcessState::Unknown);
    }
}

// A descriptor handed to the child is open there under the number asked for, also where that number is the
// descriptor's own; our other descriptors stay closed to it, and ours keep closing on exec.
TEST(ChildProcess, GetsTheDescriptorsItIsHandedUnderTheirNumbersAndNoOthers)
{
    const std::string dir = Folder("inherit");
    std::ofstream(dir + "/inside.txt") << "inside";
    const int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int other = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_GE(other, 0);
    const std::string prog =
        Script(dir, "show", "cat /dev/fd/7/inside.txt > \"$OUT_FILE\"\n"
                            "cat /dev/fd/" + std::to_string(folder) + "/inside.txt >> \"$OUT_FILE\"\n"
                            "test -e /dev/fd/" + std::to_string(other) + " && echo other >> \"$OUT_FILE\"\n"
                            "exit 0\n");
    const std::string out = dir + "/out.txt";
    setenv("OUT_FILE", out.c_str(), 1);
    TChildProcess child;
    child.Start(prog, {}, {{folder, 7}, {folder, folder}});
    ASSERT_EQ(WaitEnded(child), TProcessState::Ended);
    std::ifstream in(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "insideinside");
    EXPECT_EQ(::fcntl(folder, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    ::close(folder);
    ::close(other);
}

TEST(ShellOpenURL, OnlyWebAndMailAddressesReachTheOpener)
{
    std::vector<std::string> opened;
    const TUrlOpener previous = SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://www.example.com/HOME/default.asp?frompg=RI41937", true},
        {"HTTPS://example.com/x", true},
        {"mailto:info@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"http://example.com/\nrm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        EXPECT_EQ(ShellOpenURL(c.url), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
    SetUrlOpener(previous);
}

TEST(ShellOpenFile, AnExistingFileGoesToTheOpenerAsAnEncodedAddress)
{
    std::vector<std::string> opened;
    const TUrlOpener previous = SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    const TScratchFolder scratch("shell open");  // a blank in the folder's name too
    const fs::path dir = scratch.Path();
    std::ofstream(dir / "a#b ü.html") << "x";
    EXPECT_TRUE(ShellOpenFile((dir / "a#b ü.html").string()));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], FileURL(fs::canonical(dir).string()) + "/a%23b%20%C3%BC.html");
    EXPECT_EQ(FileURL("/x y/%;?"), "file:///x%20y/%25%3B%3F");
    EXPECT_FALSE(ShellOpenFile((dir / "missing.html").string()));
    EXPECT_FALSE(ShellOpenFile(""));
    EXPECT_EQ(opened.size(), 1u);
    SetUrlOpener(previous);
}

// A child gets 0, 1, 2 and what it is handed, nothing else: not the descriptors we hold without close-on-exec (ones
// inherited from whoever started us). Sleep holds, after its exec, exactly what it was given; a program started
// with nothing handed, and the desktop opener, likewise.
TEST(ChildProcess, AChildHoldsOnlyTheDescriptorsItIsHanded)
{
    const std::string dir = Folder("only-handed");
    const TLeakedDescriptors leaked;
    ASSERT_GE(leaked.Low, 3);
    ASSERT_EQ(leaked.High, 200);
    const int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const struct {
        const char* name;
        std::vector<TInheritedFd> inherit;
        std::set<int> holds;
    } cases[] = {{"handed one", {{folder, 3}}, {0, 1, 2, 3}},
                 {"handed two apart", {{folder, 3}, {folder, 9}}, {0, 1, 2, 3, 9}},
                 {"handed nothing", {}, {0, 1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TChildProcess child;
        child.Start("/bin/sleep", {"30"}, c.inherit);  // started once its exec is done
        EXPECT_EQ(DescriptorsOf(child.Pid(), c.holds), c.holds);
        for (const TInheritedFd& d : c.inherit)
            EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(child.Pid()) + "/fd/" + std::to_string(d.As)),
                      fs::canonical(dir));
        kill(child.Pid(), SIGTERM);
        EXPECT_EQ(WaitEnded(child), TProcessState::Ended);
    }
    ::close(folder);

    // The desktop opener: one that says who it is, then becomes sleep.
    const std::string pidFile = dir + "/opener.pid";
    Script(dir, "xdg-open", "echo $$ > \"$OUT_FILE.tmp\"; mv \"$OUT_FILE.tmp\" \"$OUT_FILE\"; exec sleep 30\n");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (dir + ":" + path).c_str(), 1);
    setenv("OUT_FILE", pidFile.c_str(), 1);
    const bool opened = ShellOpenURL("https://example.com/");
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(opened);
    pid_t opener = 0;
    std::string exe;
    for (int i = 0; i < 3000 && exe.find("sleep") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (opener == 0) std::ifstream(pidFile) >> opener;
        std::error_code ec;
        if (opener > 0) exe = fs::read_symlink("/proc/" + std::to_string(opener) + "/exe", ec).string();
    }
    ASSERT_NE(exe.find("sleep"), std::string::npos) << "the opener did not start";
    EXPECT_EQ(DescriptorsOf(opener, {0, 1, 2}), (std::set<int>{0, 1, 2}));
    kill(opener, SIGTERM);
    waitpid(opener, nullptr, 0);
}
