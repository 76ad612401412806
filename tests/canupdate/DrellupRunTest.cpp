// Runs drellup's test build (the shipped program with a status log to follow) with the command line the
// configuration program uses, against the adapter simulator behind a pseudo-terminal, in real time. The scenarios
// run side by side. The shipped program itself is checked to hold no test knob.
#include "canupdate/PlantedNames.h"
#include "canupdate/sim/SimLinks.h"
#include "canupdate/sim/TestFiles.h"
#include "platform/rtl/SharedFolder.h"

#include <gtest/gtest.h>
#include <system_error>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
namespace fs = std::filesystem;
using simfiles::PutFile;

namespace {

std::string Bytes(size_t n, int seed) { return simfiles::PatternBytes(n, seed, 17); }

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
}

// What stands at an image's path.
enum class TImage { File, Absent, Folder, Fifo };

struct TScenario {
    std::string Name;
    std::string Index = "7";
    std::vector<std::string> Ops = {"FW", "FR", "PW", "PR"};
    std::function<void(TAdapterSim&)> Setup;
    TImage FirmFile = TImage::File, ProjFile = TImage::File;
    bool NoPort = false;
    std::string Codes;  // last "CODES i f p" line
    int GoApp = 0;
    bool FirmWritten = false, ProjWritten = false;
    std::string Output;  // a line the program must write to its output ("" for none)
    std::string Dir;     // where the images go ("" for a folder of the test output); its folders made beforehand
    std::vector<std::string> Env;  // more of the program's environment
    std::function<void(const std::string& fw, const std::string& proj)> BeforeRun;  // after the images are put
    // The configuration image is handed as the configuration program hands it: its folder open as descriptor 3,
    // the image named /dev/fd/3/bank.bin.
    bool HandFolder = false;
};

struct TOutcome {
    std::vector<std::string> Log;
    int GoApp = 0;
    bool FirmWritten = false, ProjWritten = false, Record = false;
    size_t BytesSent = 0;
    std::string Output;
    int Copies = 0;
    bool Ended = false;
};

void PutImage(TImage kind, const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    switch (kind) {
    case TImage::File: PutFile(path, bytes); break;
    case TImage::Absent: break;
    case TImage::Folder: fs::create_directories(path); break;
    case TImage::Fifo: mkfifo(path.c_str(), 0644); break;
    }
}

std::string BinaryPath(const std::string& name) {
    const char* bin = std::getenv("CORVANE_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/bin/" + name;
}

const size_t FirmSize = 300, ProjSize = 200;

TOutcome RunScenario(const TScenario& s) {
    TOutcome out;
    const std::string exe = BinaryPath("drellup_test");
    const std::string dir = s.Dir.empty() ? std::string(CORVANE_TEST_OUTPUT) + "/drellup-run/" + s.Name : s.Dir;
    if (s.Dir.empty()) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    const std::string fw = dir + "/MASTER/sim41937.sim", proj = dir + "/PROJECTS/Test/bin/bank.bin";
    const std::string fwBytes = Bytes(FirmSize, 1), projBytes = Bytes(ProjSize, 2);
    PutImage(s.FirmFile, fw, fwBytes);
    PutImage(s.ProjFile, proj, projBytes);
    if (s.BeforeRun) s.BeforeRun(fw, proj);
    const std::string log = dir + "/status.log";

    TPtySim sim;
    sim.With([&](TAdapterSim& a) {
        a.Faults.ConverterRate = 125000;
        if (s.Setup) s.Setup(a);
    });
    std::vector<std::string> args = {exe, s.NoPort ? dir + "/no-such-port" : sim.Path(), s.Index};
    args.insert(args.end(), s.Ops.begin(), s.Ops.end());
    args.push_back(fw);
    args.push_back(s.HandFolder ? "/dev/fd/3/bank.bin" : proj);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "DRELLUP_TEST_LOG=" + log};
    env.insert(env.end(), s.Env.begin(), s.Env.end());
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string output = dir + "/output.txt";  // Qt's remarks stay out of the test's own output
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const int bin = s.HandFolder ? ::open(fs::path(proj).parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    if (bin >= 0) posix_spawn_file_actions_adddup2(&files, bin, 3);
    const int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (bin >= 0) ::close(bin);
    if (spawned != 0) return out;
    // The program keeps its window open after the run; its log says when the run has ended. A run takes under
    // 30 s; the limit only catches a hang, below the suite's own time-out, with room for a starved machine.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(400)) {
        const auto lines = ReadLines(log);
        if (!lines.empty() && lines.back() == "END") {
            out.Ended = true;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The start command is not answered: let the simulator read the last lines before looking.
    for (size_t seen = SIZE_MAX, now = 0; seen != now;) {
        seen = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        now = sim.With([](TAdapterSim& a) { return a.Lines.size(); });
    }
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    out.Log = ReadLines(log);
    out.Output = simfiles::ReadFile(output);
    sim.With([&](TAdapterSim& a) {
        out.GoApp = a.GoAppCount;
        out.BytesSent = a.BytesReceived;
        out.FirmWritten = std::string(a.Memory.begin() + 0x8000, a.Memory.begin() + 0x8000 + FirmSize) == fwBytes;
        out.ProjWritten = std::string(a.Memory.begin() + 0x58000, a.Memory.begin() + 0x58000 + ProjSize) == projBytes;
        uint32_t sum = 0;
        for (unsigned char c : fwBytes) sum += c;
        out.Record = a.Word(0x78100) == 0x8000 && a.Word(0x78104) == 0x8000 + FirmSize && a.Word(0x78108) == sum;
        return 0;
    });
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.Copies += e.path().extension() == ".b79";
    return out;
}

std::string LastCodes(const std::vector<std::string>& log) {
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->rfind("CODES ", 0) == 0) return it->substr(6);
    return "(none)";
}

}  // namespace

TEST(DrellupRun, CommandLineRunsAgainstTheSimulator) {
    std::vector<TScenario> scenarios;
    auto add = [&](const std::string& name, const std::string& codes, int goApp, bool firm, bool proj) -> TScenario& {
        TScenario& s = scenarios.emplace_back();
        s.Name = name;
        s.Codes = codes;
        s.GoApp = goApp;
        s.FirmWritten = firm;
        s.ProjWritten = proj;
        return s;
    };
    add("everything", "1 2 2", 1, true, true);
    {
        TScenario& s = add("search finds the second rate", "1 2 0", 0, true, false);
        s.Index = "0";
        s.Ops = {"FW", "FR", "NO", "NO"};
        s.Setup = [](TAdapterSim& a) { a.Faults.ConverterRate = 50000; };
    }
    // A converter never found was never asked for its protection: both lines show the grey "Error".
    add("silent converter", "2 10 10", 0, false, false).Setup = [](TAdapterSim& a) { a.Faults.Silent = true; };
    add("converter at another rate", "2 10 10", 0, false, false).Index = "9";
    add("protection refused", "3 8 9", 0, false, false).Setup = [](TAdapterSim& a) { a.Faults.ProtectionWord = 0xA5A5; };
    add("lost and corrupted answers are retried", "1 2 2", 1, true, true).Setup = [](TAdapterSim& a) {
        // Answers lost and malformed among the block writes and read-backs (command 1 is the protection).
        a.Faults.DropCommands = {2, 6, 17};
        a.Faults.CorruptCommands = {3, 12, 19};
    };
    // An unplugged adapter ends the run at once: the steps not done show their error, nothing is started.
    add("link closed mid-transfer", "1 5 5", 0, false, false).Setup = [](TAdapterSim& a) { a.Faults.CloseAfterWrites = 2; };
    add("link closed mid read-back", "1 5 5", 0, true, false).Setup = [](TAdapterSim& a) { a.Faults.CloseAfterReads = 2; };
    // A missing image is found before the port opens: no byte reaches the adapter. A path naming a folder or a pipe
    // ends the same way, its line showing code 7: nothing is read from it.
    {
        TScenario& s = add("firmware missing", "4 7 10", 0, false, false);
        s.FirmFile = TImage::Absent;
        s.Output = "cannot be read: No such file or directory; nothing was sent";
    }
    add("firmware path is a folder", "4 7 10", 0, false, false).FirmFile = TImage::Folder;
    {
        TScenario& s = add("configuration path is a pipe", "4 0 7", 0, false, false);
        s.Ops = {"NO", "NO", "PW", "PR"};
        s.ProjFile = TImage::Fifo;
        s.Output = "not a regular file; nothing was sent";
    }
    // An image handed through its folder's descriptor is named by that folder, never by the descriptor; one byte
    // past the configuration's region (up to the protection word) is refused before the port opens.
    {
        TScenario& s = add("handed configuration missing", "4 0 7", 0, false, false);
        s.Ops = {"NO", "NO", "PW", "PR"};
        s.ProjFile = TImage::Absent;
        s.HandFolder = true;
        s.BeforeRun = [](const std::string&, const std::string& proj) { fs::create_directories(fs::path(proj).parent_path()); };
        s.Output = "configuration image \"" + std::string(CORVANE_TEST_OUTPUT) + "/drellup-run/" + s.Name +
                   "/PROJECTS/Test/bin/bank.bin\" cannot be read: No such file or directory; nothing was sent";
    }
    {
        TScenario& s = add("handed configuration past its region", "4 0 7", 0, false, false);
        s.Ops = {"NO", "NO", "PW", "PR"};
        s.HandFolder = true;
        s.BeforeRun = [](const std::string&, const std::string& proj) { ASSERT_EQ(::truncate(proj.c_str(), 0x20001), 0); };
        s.Output = "/PROJECTS/Test/bin/bank.bin\" cannot be sent: it is larger than its region of the converter's "
                   "memory, 131072 bytes (0x20000) from 0x58000; nothing was sent";
    }
    // The configuration's bin is another user's link: the refusal names bin, not the image, as what is refused.
    {
        TScenario& s = add("configuration's bin is another user's link", "4 0 7", 0, false, false);
        s.Ops = {"NO", "NO", "PW", "PR"};
        s.BeforeRun = [](const std::string&, const std::string& proj) {
            const std::string bin = fs::path(proj).parent_path();
            fs::rename(bin, bin + ".real");
            ASSERT_EQ(::symlink("bin.real", bin.c_str()), 0);
            ASSERT_EQ(::lchown(bin.c_str(), 65534, 65534), 0);
        };
        const std::string bin = std::string(CORVANE_TEST_OUTPUT) + "/drellup-run/" + s.Name + "/PROJECTS/Test/bin";
        s.Output = "configuration image \"" + bin + "/bank.bin\" cannot be read: \"" + bin +
                   "\" is another user's link; it is not followed.";
    }
    // A bit rate that is not an index is refused before the port opens: no byte reaches the adapter.
    for (const char* index : {"abc", "12", "-1", ""}) {
        TScenario& s = add(std::string("bit rate '") + index + "'", "4 5 5", 0, false, false);
        s.Index = index;
        s.Output = std::string("CAN bit-rate index \"") + index + "\" refused";
    }
    {
        TScenario& s = add("configuration read-back differs", "1 0 6", 0, false, true);
        s.Ops = {"NO", "NO", "PW", "PR"};
        s.Setup = [](TAdapterSim& a) { a.Faults.FlipReadByteAt = 0x58000 + 100; };
    }
    add("port does not open", "4 5 5", 0, false, false).NoPort = true;
    std::vector<std::future<TOutcome>> runs;
    for (const auto& s : scenarios) runs.push_back(std::async(std::launch::async, [&s] { return RunScenario(s); }));
    for (size_t i = 0; i < scenarios.size(); ++i) {
        const TScenario& s = scenarios[i];
        const TOutcome o = runs[i].get();
        SCOPED_TRACE(s.Name);
        std::ostringstream log;
        for (const auto& l : o.Log) log << l << " | ";
        ASSERT_TRUE(o.Ended) << log.str();
        EXPECT_EQ(LastCodes(o.Log), s.Codes) << log.str();
        EXPECT_EQ(o.GoApp, s.GoApp);
        EXPECT_EQ(o.FirmWritten, s.FirmWritten);
        EXPECT_EQ(o.ProjWritten, s.ProjWritten);
        EXPECT_EQ(o.Record, s.FirmWritten);  // the firmware record follows a written firmware only
        EXPECT_EQ(o.Copies, 0);
        if (!s.Output.empty()) {
            EXPECT_NE(o.Output.find(s.Output), std::string::npos) << o.Output;
            EXPECT_EQ(o.Output.find("/dev/fd"), std::string::npos) << o.Output;
            EXPECT_EQ(o.BytesSent, 0u);
        }
    }
}

// root's update in folders that the members of staff write in (MASTER, the project's bin), where a member has
// taken the read-back copies' names and the next ones with links into a folder of root's, FIFOs, folders and
// files: the run passes them over, creates nothing through a link, blocks on nothing and ends as the converter
// answers; what was planted stays as it was.
TEST(DrellupRun, ReadBackNamesAnotherUserTookAreNeverOpenedFollowedOrReplaced) {
    using namespace planted;
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to drop to a member of the folders' group";
    const TPassableFolder passable("drellup-run-readback");
    if (!passable.Reason().empty()) GTEST_SKIP() << passable.Reason();
    auto shared = [&](const std::string& name, mode_t mode) {
        const std::string path = passable.File(name);
        EXPECT_EQ(::mkdir(path.c_str(), mode), 0);
        EXPECT_EQ(::chown(path.c_str(), 0, Staff), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    };
    const std::string master = shared("MASTER", 0775);
    shared("PROJECTS", 0775);
    shared("PROJECTS/Test", 0775);
    const std::string bin = shared("PROJECTS/Test/bin", 0775), rootOnly = shared("root-only", 0700);
    PutFile(rootOnly + "/kept", "kept");
    const size_t taken = 2 * PlantKinds.size();
    TScenario s;
    s.Name = "read-back names taken";
    s.Dir = passable.Path();
    s.Env = {"DRELLUP_TEST_READBACK_STAMP=" + Stamp};
    std::string planted = "not run";
    s.BeforeRun = [&](const std::string&, const std::string&) {
        planted = As(Member, MemberGroup, InStaff, [&] {
            return PlantAll(master, "USB", 0, taken, rootOnly) + PlantAll(bin, "bank.binParGen_", 0, taken, rootOnly);
        });
    };
    const TOutcome o = RunScenario(s);
    ASSERT_EQ(planted, "");
    std::ostringstream log;
    for (const auto& l : o.Log) log << l << " | ";
    ASSERT_TRUE(o.Ended) << log.str();
    EXPECT_EQ(LastCodes(o.Log), "1 2 2") << log.str();
    EXPECT_EQ(o.GoApp, 1);
    EXPECT_TRUE(o.FirmWritten);
    EXPECT_TRUE(o.ProjWritten);
    EXPECT_EQ(Entries(rootOnly), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(simfiles::ReadFile(rootOnly + "/kept"), "kept");
    EXPECT_EQ(PlantsIntact(master, "USB", 0, taken), "");
    EXPECT_EQ(PlantsIntact(bin, "bank.binParGen_", 0, taken), "");
    EXPECT_EQ(Entries(master).size(), taken + 1);  // the image beside them, and no copy left
    EXPECT_EQ(Entries(bin).size(), taken + 1);
}

// The knobs exist in the test build only: the shipped program holds none of their names.
TEST(DrellupRun, TheShippedProgramHasNoTestKnobs) {
    const std::string shipped = simfiles::ReadFile(BinaryPath("drellup"));
    const std::string test = simfiles::ReadFile(BinaryPath("drellup_test"));
    ASSERT_GT(shipped.size(), 100000u);
    EXPECT_EQ(shipped.find("DRELLUP_TEST"), std::string::npos);
    // The search itself finds them where they are.
    EXPECT_NE(test.find("DRELLUP_TEST_LOG"), std::string::npos);
    EXPECT_NE(test.find("DRELLUP_TEST_CLOCK_SPEED"), std::string::npos);
    EXPECT_NE(test.find("DRELLUP_TEST_READBACK_STAMP"), std::string::npos);
}
