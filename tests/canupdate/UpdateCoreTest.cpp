/*
 * Tests the CAN converter update logic (TUpdateCore) against a simulated adapter that runs in
 * virtual time. It covers command-line parsing, status texts, progress, the read-back copy files,
 * the automatic run, the window's manual buttons, link cuts, Stop, and the checks made on image
 * paths before any port opens. Most tests build a TCoreRig. Its port factory hands the core a
 * TGatedLink over the shared TAdapterSim, and TRecordingView records what the window would show.
 * The test then reads both the view's fields and the simulator's memory and packet log, holding
 * SimMutex. TBootGate lets a test hold the search thread at a chosen BOOT frame so that the window
 * thread gets its turn.
 */
#include "canupdate/UpdateCore.h"

#include "canupdate/CanFrames.h"
#include "canupdate/ReadBackCopy.h"
#include "canupdate/PlantedNames.h"
#include "canupdate/sim/SimLinks.h"
#include "canupdate/sim/TestFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/serial/Serial.h"
#include "platform/rtl/SharedFolder.h"
#include "LinkRefusals.h"
#include "WatchedDevice.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace planted;
using simfiles::PutFile;

namespace {

// Deterministic image bytes. A different seed gives different content, so a test that swaps one
// image for another, or compares the firmware with the configuration, catches any mix-up.
std::string Bytes(size_t n, int seed) { return simfiles::PatternBytes(n, seed, 13); }

// Wipes and recreates the folder under the test output directory. Copies, plants and images left
// by an earlier run or an earlier loop case then never count; loops call it again to reset between
// cases.
std::string Folder(const std::string& name) {
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/updatecore/" + name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Counts every file with the .b79 extension below `dir`, at any depth. The tests treat these as
// read-back copies, and expect zero once a step has ended, which proves each copy made was
// removed.
int CountReadBackCopies(const std::string& dir) {
    int n = 0;
    // The comparison gives a bool, which adds as 0 or 1.
    for (const auto& e : fs::recursive_directory_iterator(dir)) n += e.path().extension() == ".b79";
    return n;
}

// Records what the window would show.
class TRecordingView : public IUpdateView {
public:
    // OnMessages lets a test act at the moment the core yields to the window: swapping files,
    // looking for a copy, or pressing Stop from the window's thread.
    void ProcessMessages() override {
        if (OnMessages) OnMessages();
    }
    // Only a change of the triple is appended, so a step that repeats the same codes appears once.
    // ShowsEachStepInTurn relies on this when it compares the whole sequence.
    void ShowCodes(int Init, int Firm, int Proj) override {
        Codes = {Init, Firm, Proj};
        if (CodeHistory.empty() || CodeHistory.back() != Codes) CodeHistory.push_back(Codes);
    }
    // MaxProgress keeps the peak, so a test can check that nothing went past 100 even after a
    // later reset. LastProgress shows whether a new operation started the bar again at 0.
    void ShowProgress(int Percent) override {
        MaxProgress = std::max(MaxProgress, Percent);
        LastProgress = Percent;
        ++ProgressTicks;
    }
    void ShowConnectStatus(const std::string& Text) override { Connect = Text; }
    void ShowSearchStatus(const std::string& Text) override { Search = Text; }
    void ShowProtectionStatus(const std::string& Text) override { Protection = Text; }
    void ShowProjectStatus(const std::string& Text) override { Project = Text; }
    void ShowFirmwareStatus(const std::string& Text) override { Firmware = Text; }
    // Builds the hover text from status code 7 of the label ("File Firmware not found" or "File
    // Project not found") and the path that was looked for.
    void ShowMissingFile(TStatusLabel Label, const std::string& Path) override {
        Missing.push_back(StatusText(Label, 7).Text + ": " + Path);
    }
    // Firm gets the "firmware: " prefix; every other label gets "configuration: ". Tests match on
    // these prefixes.
    void ShowStepProblem(TStatusLabel Label, const std::string& Text) override {
        Problems.push_back((Label == TStatusLabel::Firm ? "firmware: " : "configuration: ") + Text);
    }
    void ShowRunRefused(const std::string& Caption, const std::string& Reason) override {
        Refused = Caption;
        RefusedReason = Reason;
    }
    void ShowProjectHeader(int Rate0Item, int Rate1Item, const std::string& Board) override {
        Header = {Rate0Item, Rate1Item};
        BoardText = Board;
    }
    // BusyPeriods counts each entry into the busy state; tests check that IsBusy is false again
    // when an operation ends.
    void SetBusy(bool Busy) override {
        if (Busy) ++BusyPeriods;
        IsBusy = Busy;
    }
    void ErrorBox(const std::string& Text) override { Errors.push_back(Text); }
    // The answer comes from ConfirmAnswer, true by default. Setting it false lets a test decline
    // the firmware write prompt.
    bool Confirm(const std::string&) override { return ConfirmAnswer; }

    // Codes starts at -1, and Header at -9, so a test can tell that ShowCodes or ShowProjectHeader
    // never ran.
    std::array<int, 3> Codes{-1, -1, -1};
    std::vector<std::array<int, 3>> CodeHistory;
    int MaxProgress = -1, LastProgress = -1, ProgressTicks = 0, BusyPeriods = 0;
    bool IsBusy = false, ConfirmAnswer = true;
    std::string Connect, Search, Protection, Project, Firmware, BoardText, Refused, RefusedReason;
    std::array<int, 2> Header{-9, -9};
    std::vector<std::string> Errors, Missing, Problems;
    std::function<void()> OnMessages;  // runs where the window would handle its messages
};

// Virtual time promises the window thread no turn while the search runs beside it: on a loaded machine the search
// thread can try every rate before the window handles its messages once. A test that needs the window's turn
// between two rates holds the search at a BOOT frame and lets it on from the window thread.
class TBootGate {
public:
    // The count is 1-based: HoldAt(2) holds at the second BOOT frame the search writes. Zero or
    // less disables the gate.
    void HoldAt(int boot) { FHoldAt = boot; }
    bool Holding() const { return FHolding; }
    // The framed BOOT command carrying the eight bytes "BOOTBOOT". Pass matches a write against
    // this line as a prefix, and the Stop test checks that it was the last thing the simulator
    // received.
    static std::string BootLine() {
        const uint8_t boot[8] = {'B', 'O', 'O', 'T', 'B', 'O', 'O', 'T'};
        return FrameCommand(ID_CAN_Boot, boot);
    }
    // The flag is set under the mutex before the notify, so a search thread that is just starting
    // its wait still sees it. The flag is never cleared, so a later hold would pass at once.
    void LetOn() {
        {
            std::lock_guard lock(FMutex);
            FLetOn = true;
        }
        FChanged.notify_all();
    }
    // On the search thread, before the bytes reach the adapter.
    void Pass(const void* Buf, int Count) {
        // The check `rfind(line, 0) == 0` is a prefix test. Any write that does not begin with the
        // BOOT line, or any write while the gate is disabled, goes through untouched.
        if (FHoldAt <= 0 || std::string(static_cast<const char*>(Buf), static_cast<size_t>(Count)).rfind(BootLine(), 0) != 0)
            return;
        // FBoots is read and written only on the search thread, so it needs no lock. Every BOOT
        // frame is counted, and only the FHoldAt-th one blocks.
        if (++FBoots != FHoldAt) return;
        std::unique_lock lock(FMutex);
        // FHolding is atomic because the window thread polls it through Holding() while the search
        // thread sits in the wait below.
        FHolding = true;
        // Bounded, so that a window that never lets the search on fails the test instead of hanging it.
        FChanged.wait_for(lock, std::chrono::seconds(60), [this] { return FLetOn; });
    }

private:
    // Both are atomic: the test thread sets FHoldAt and the window thread reads FHolding, while
    // the search thread uses them.
    std::atomic<int> FHoldAt{0};
    std::atomic<bool> FHolding{false};
    int FBoots = 0;
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FLetOn = false;
};

// A fake link that runs every outgoing write past the gate first. A held BOOT frame therefore
// reaches the simulated adapter only after the gate lets it on.
class TGatedLink : public TFakeLink {
public:
    TGatedLink(TAdapterSim& sim, TFakeClock& clock, std::mutex& simMutex, TBootGate& gate)
        : TFakeLink(sim, clock, simMutex), FGate(gate) {}
    int Write(const void* Buf, int Count) override {
        FGate.Pass(Buf, Count);
        return TFakeLink::Write(Buf, Count);
    }

private:
    TBootGate& FGate;
};

// The update logic over the model in virtual time.
struct TCoreRig {
    // The simulated adapter is shared between the core's worker, which reaches it through the
    // links, and the test. Test-side reads go through WithSim so that they hold SimMutex.
    TAdapterSim Sim;
    std::mutex SimMutex;
    TFakeClock Clock;
    TBootGate Gate;
    TRecordingView View;
    // Members initialise in declaration order, so View and Clock must be declared above Core,
    // which takes references to both.
    TUpdateCore Core{View, Clock};
    // When set, the factory returns nullptr, which the core sees as a port that did not open.
    bool PortFails = false;
    std::chrono::milliseconds OpenTime{0};  // real time the open takes, as on a loaded machine

    TCoreRig() {
        // With the converter at 125000 bit/s, the tests' rate index 7 finds it ("Device Found (@
        // 125 Kbit/s)") and index 4 or 9 does not.
        Sim.Faults.ConverterRate = 125000;
        // Each open first sleeps OpenTime in real time and not in virtual time, then fails or
        // hands out a gated link over the shared simulator.
        Core.SetPortFactory([this]() -> std::unique_ptr<ICommPort> {
            std::this_thread::sleep_for(OpenTime);
            if (PortFails) return nullptr;
            return std::make_unique<TGatedLink>(Sim, Clock, SimMutex, Gate);
        });
    }
    // Runs `f` on the simulator while holding SimMutex and returns whatever `f` returns, so
    // expectations and fault settings never race the worker.
    template <typename F>
    auto WithSim(F f) {
        std::lock_guard lock(SimMutex);
        return f(Sim);
    }
    // How many times the simulator received the start-application command.
    int GoApp() { return WithSim([](TAdapterSim& s) { return s.GoAppCount; }); }
};

// The automatic run with `ops` (FW FR PW PR) over the two images, at rate index 7; returns what it said on stderr.
std::string RunAuto(TCoreRig& rig, const std::vector<std::string>& ops, const std::string& fw, const std::string& proj) {
    // The arguments follow the eight-parameter order: port, rate index, the four operation words,
    // firmware path, project path.
    std::vector<std::string> args = {"ttyUSB0", "7"};
    args.insert(args.end(), ops.begin(), ops.end());
    args.push_back(fw);
    args.push_back(proj);
    rig.Core.SetCommandLine(ParseCommandLine(args));
    // A fixed stamp makes the read-back copy names predictable, so tests can work them out with
    // ReadBackName and plant files at them.
    rig.Core.SetReadBackStamp([] { return Stamp; });
    // The run's refusals are written to stderr; capturing it lets the callers match the exact
    // sentence.
    testing::internal::CaptureStderr();
    rig.Core.Download_Auto();
    return testing::internal::GetCapturedStderr();
}

// What the converter holds at `address`.
std::string MemoryAt(TCoreRig& rig, uint32_t address, size_t size) {
    // Copies `size` bytes of simulated memory starting at `address`, taken under the lock. The
    // range must lie inside Memory.
    return rig.WithSim([&](TAdapterSim& s) { return std::string(s.Memory.begin() + address, s.Memory.begin() + address + static_cast<long>(size)); });
}

}  // namespace

TEST(CommandLine, ReadsTheEightParameters) {
    // Each case gives the arguments and what must be parsed from them. A missing operation word
    // reads as false, and a rate that cannot be parsed is -1.
    const struct {
        const char* name;
        std::vector<std::string> args;
        int baud;
        bool fw, fr, pw, pr;
    } cases[] = {
        {"all", {"ttyUSB0", "7", "FW", "FR", "PW", "PR", "a.sim", "b.bin"}, 7, true, true, true, true},
        {"lower case", {"ttyUSB0", "0", "fw", "Fr", "pw", "pR", "", ""}, 0, true, true, true, true},
        {"read-back needs the write", {"ttyUSB0", "3", "NO", "FR", "NO", "PR", "", ""}, 3, false, false, false, false},
        {"hexadecimal", {"x", "$0B", "NO", "NO", "PW", "NO"}, 11, false, false, true, false},
        {"0x prefix", {"x", "0x8"}, 8, false, false, false, false},
        {"x prefix", {"x", "X0a"}, 10, false, false, false, false},
        {"wider than 32 bits", {"x", "4294967303"}, -1, false, false, false, false},
        {"not a number", {"x", "abc", "FW"}, -1, true, false, false, false},
        {"empty", {"x"}, -1, false, false, false, false},
    };
    // The cases show these rules: FR and PR count only together with FW and PW; case does not
    // matter; "$", "0x" and "x" all mark hexadecimal ("$0B" gives 11, "X0a" gives 10); a value
    // wider than 32 bits, text or no value at all gives -1; later parameters are still read after
    // a bad rate ("abc" followed by "FW" sets PFirm).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TCommandLine l = ParseCommandLine(c.args);
        // PCount is always the number of arguments passed, even when some of them are invalid.
        EXPECT_EQ(l.PCount, static_cast<int>(c.args.size()));
        EXPECT_EQ(l.CAN_Baud, c.baud);
        EXPECT_EQ(l.PFirm, c.fw);
        EXPECT_EQ(l.PRFirm, c.fr);
        EXPECT_EQ(l.PProj, c.pw);
        EXPECT_EQ(l.PRProj, c.pr);
    }
    // Ports and paths containing folders are kept exactly as given.
    const TCommandLine l = ParseCommandLine({"ttyUSB1", "0", "FW", "NO", "NO", "NO", "/m/sim41937.sim", "/p/bin/bank.bin"});
    EXPECT_EQ(l.Com_Port, "ttyUSB1");
    EXPECT_EQ(l.Firm_File, "/m/sim41937.sim");
    EXPECT_EQ(l.Proj_File, "/p/bin/bank.bin");
}

TEST(StatusTexts, RateTextsAndLabelCodes) {
    // Valid rate indexes run from 1 to 11; both 0 and 12 give an empty text.
    EXPECT_EQ(STR_Baudrate(5), "62.5 Kbit/s");
    EXPECT_EQ(STR_Baudrate(11), "1 Mbit/s");
    EXPECT_EQ(STR_Baudrate(0), "");
    EXPECT_EQ(STR_Baudrate(12), "");
    EXPECT_EQ(StatusText(TStatusLabel::Init, 3).Text, "PROTECTION");
    EXPECT_EQ(StatusText(TStatusLabel::Init, 4).Color, 0x808080u);  // grey
    EXPECT_EQ(StatusText(TStatusLabel::Firm, 7).Text, "File Firmware not found");
    EXPECT_EQ(StatusText(TStatusLabel::Proj, 7).Text, "File Project not found");
    EXPECT_EQ(StatusText(TStatusLabel::Firm, 8).Text, "PROTECTION");
    EXPECT_EQ(StatusText(TStatusLabel::Proj, 8).Text, "Error");
    EXPECT_EQ(StatusText(TStatusLabel::Proj, 9).Color, 0x0000FFu);  // red
    EXPECT_EQ(StatusText(TStatusLabel::Firm, 3).Color, 0x008000u);  // green
    // A code with no text of its own, such as 42, falls back to "Error".
    EXPECT_EQ(StatusText(TStatusLabel::Firm, 42).Text, "Error");
    // Code_NotReached, used for a step that the run never got to, reads as a grey "Error" on both
    // step lines.
    for (TStatusLabel line : {TStatusLabel::Firm, TStatusLabel::Proj}) {
        EXPECT_EQ(StatusText(line, Code_NotReached).Text, "Error");
        EXPECT_EQ(StatusText(line, Code_NotReached).Color, 0x808080u);
    }
}

TEST(Progress, NeverPassesAHundred) {
    // Worked through: the span is 0x8064 - 0x8000 = 100, so an offset of 0x40 (64) gives 64 %. An
    // offset of 0x80 (128) would be 128 % and is clamped to 100. When start equals end the span is
    // zero and the result is 0, with no division fault.
    EXPECT_EQ(ProgressPercent(0x8000, 0x8000, 0x8064), 0);
    EXPECT_EQ(ProgressPercent(0x8040, 0x8000, 0x8064), 64);
    EXPECT_EQ(ProgressPercent(0x8080, 0x8000, 0x8064), 100);  // 128 % unclamped
    EXPECT_EQ(ProgressPercent(5, 5, 5), 0);
}

TEST(ReadBack, TheStampHasItsFixedLength) {
    // The fixed stamp length is what makes the copy names line up with the ones these tests plant.
    EXPECT_EQ(ReadBackStamp().size(), 17u);  // yyyymmddhhnnsszzz
}

// Whatever stands at a name (a link out of the folder, a FIFO, a device, a folder, a file) is passed over, never
// opened, followed or replaced; the copy goes at the first free name and is the only thing removed.
TEST(ReadBack, ACopyIsMadeOnlyWhereNothingStands) {
    const std::string dir = Folder("names"), outside = Folder("names-outside");
    PutFile(outside + "/kept", "kept");
    // The watched device takes name index 0. If no device can be made there, its path is unlinked
    // and the planting starts at index 0 instead.
    TWatchedDevice device(dir + "/" + ReadBackName("USB", Stamp, 0));
    if (!device.Usable()) ::unlink(device.Path().c_str());
    // PlantAll fills the names from the start index with every planted kind, and the links point
    // into `outside`. An empty return means every plant was made.
    const std::string planted = PlantAll(dir, "USB", device.Usable() ? 1 : 0, PlantKinds.size(), outside);
    ASSERT_EQ(planted, "");
    // Every name up to `taken` is occupied, so the first free one, and the only place the copy may
    // go, has index `taken`.
    const size_t taken = PlantKinds.size() + (device.Usable() ? 1 : 0);
    const std::vector<std::string> before = Entries(dir);
    const TOpenFolder folder(dir);
    {
        // The copy lives in a nested scope so that its destructor has run before the folder is
        // listed again.
        const TReadBackCopy copy(folder, dir, "USB", Stamp);
        EXPECT_EQ(copy.Name(), ReadBackName("USB", Stamp, taken));
        // Only the owner may read or write the copy: mode 0600.
        EXPECT_EQ(StatOf(dir + "/" + copy.Name()).st_mode & 07777, 0600u);
        EXPECT_EQ(::write(copy.Fd(), "abc", 3), 3);
        // The write left the descriptor at offset 3. The comparison still matches "abc", so it
        // reads from the start and not from the current offset.
        EXPECT_TRUE(Confronta_File("abc", copy.Fd()));
    }
    // The listing is exactly as before: the copy was removed, and nothing planted was removed or
    // replaced.
    EXPECT_EQ(Entries(dir), before);
    EXPECT_EQ(Entries(outside), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(simfiles::ReadFile(outside + "/kept"), "kept");
    // The device counts opens, and zero proves that its name was passed over without being opened.
    if (device.Usable()) EXPECT_EQ(device.Opens(), 0);
}

TEST(ReadBack, EveryNameTakenRefusesTheCopyNamingTheFolder) {
    const std::string dir = Folder("all-taken");
    // Every one of the ReadBackNameTries names is planted, so no name is left for the copy.
    ASSERT_EQ(PlantAll(dir, "x", 0, ReadBackNameTries, dir), "");
    const TOpenFolder folder(dir);
    try {
        const TReadBackCopy copy(folder, dir, "x", Stamp);
        FAIL() << "made " << copy.Name();
    } catch (const EFCreateError& e) {
        // The error quotes the folder and says the names are taken; the test fails if the
        // constructor returns instead of throwing.
        EXPECT_NE(e.Message().find("\"" + dir + "\""), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("taken"), std::string::npos) << e.Message();
    }
    // A refused copy adds nothing to the folder: it still holds exactly the planted names.
    EXPECT_EQ(Entries(dir).size(), static_cast<size_t>(ReadBackNameTries));
}

TEST(ReadBack, TheComparisonReadsTheCopyFromItsStart) {
    const std::string dir = Folder("compare");
    const std::string image = Bytes(450, 1);
    // The copy is equal when it holds the image followed only by zero bytes (450 + 62 = 512). A
    // change in the first or last byte, a short copy or an empty copy makes it unequal.
    const struct { const char* name; std::string copy; bool equal; } cases[] = {
        {"same with padding", Bytes(450, 1) + std::string(62, '\0'), true},
        {"differs in the last chunk", Bytes(449, 1) + "!", false},
        {"differs in the first byte", "!" + Bytes(450, 1).substr(1), false},
        {"shorter", Bytes(400, 1), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written through the descriptor, which is left at the copy's end.
        const int fd = ::open((dir + "/copy.b79").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.copy.data(), c.copy.size()), static_cast<ssize_t>(c.copy.size()));
        EXPECT_EQ(Confronta_File(image, fd), c.equal);
        ::close(fd);
    }
    // An invalid descriptor compares as unequal instead of matching anything.
    EXPECT_FALSE(Confronta_File("a", -1));
}

TEST(AutomaticRun, EndsWithTheStatusCodesAndStartRulesOfEachOutcome) {
    enum TFile { Present, Missing };
    // Each case gives the operations, the rate index, an optional simulator fault, which images
    // exist, the final codes {Init, Firm, Proj}, the number of start-application commands
    // expected, and whether each image ended up in simulated memory.
    const struct {
        const char* name;
        std::vector<std::string> ops;  // FW FR PW PR
        int baud;
        std::function<void(TAdapterSim&)> fault;
        TFile firm, proj;
        std::array<int, 3> codes;
        int goApp;
        bool firmWritten, projWritten;
    } cases[] = {
        {"everything", {"FW", "FR", "PW", "PR"}, 0, nullptr, Present, Present, {1, 2, 2}, 1, true, true},
        {"firmware only", {"FW", "FR", "NO", "NO"}, 7, nullptr, Present, Present, {1, 2, 0}, 0, true, false},
        {"firmware without read-back", {"FW", "NO", "NO", "NO"}, 7, nullptr, Present, Present, {1, 2, 0}, 0, true, false},
        {"configuration only", {"NO", "NO", "PW", "PR"}, 7, nullptr, Present, Present, {1, 0, 2}, 1, false, true},
        {"not found", {"FW", "FR", "PW", "PR"}, 9, nullptr, Present, Present, {2, 10, 10}, 0, false, false},
        {"not found, firmware only", {"FW", "NO", "NO", "NO"}, 9, nullptr, Present, Present, {2, 10, 0}, 0, false, false},
        {"index 2 is searched at 250 kbit/s", {"FW", "NO", "NO", "NO"}, 2,
         [](TAdapterSim& s) { s.Faults.ConverterRate = 250000; }, Present, Present, {1, 2, 0}, 0, true, false},
        {"protection refused", {"FW", "FR", "PW", "PR"}, 0, [](TAdapterSim& s) { s.Faults.ProtectionWord = 0x1234; },
         Present, Present, {3, 8, 9}, 0, false, false},
        {"protection key accepted", {"FW", "NO", "NO", "NO"}, 0, [](TAdapterSim& s) { s.Faults.ProtectionWord = 0x6B; },
         Present, Present, {1, 2, 0}, 0, true, false},
        // A missing image is found before the port opens: nothing is written, the converter is not touched.
        {"firmware missing", {"FW", "FR", "PW", "PR"}, 7, nullptr, Missing, Present, {4, 7, 10}, 0, false, false},
        {"configuration missing", {"FW", "FR", "PW", "PR"}, 7, nullptr, Present, Missing, {4, 10, 7}, 0, false, false},
        {"both missing", {"FW", "FR", "PW", "PR"}, 7, nullptr, Missing, Missing, {4, 7, 7}, 0, false, false},
        {"missing configuration not asked for", {"FW", "FR", "NO", "NO"}, 7, nullptr, Present, Missing, {1, 2, 0}, 0,
         true, false},
        {"firmware read-back differs", {"FW", "FR", "PW", "PR"}, 7, [](TAdapterSim& s) { s.Faults.FlipReadByteAt = 0x8005; },
         Present, Present, {1, 6, 1}, 1, true, false},
        {"configuration read-back differs", {"FW", "FR", "PW", "PR"}, 7,
         [](TAdapterSim& s) { s.Faults.FlipReadByteAt = 0x58000 + 70; }, Present, Present, {1, 2, 6}, 0, true, true},
        {"converter falls silent in the firmware", {"FW", "FR", "PW", "PR"}, 7,
         [](TAdapterSim& s) { s.Faults.DropAfterCommands = 2; }, Present, Present, {1, 5, 1}, 1, false, false},
        {"converter falls silent in the configuration", {"FW", "NO", "PW", "PR"}, 7,
         [](TAdapterSim& s) { s.Faults.DropAfterCommands = 1 + 3 + 1 + 1; }, Present, Present, {1, 2, 5}, 0, true, false},
        {"firmware record not acknowledged", {"FW", "FR", "PW", "PR"}, 7,
         [](TAdapterSim& s) { s.Faults.DropCommands = {5}; }, Present, Present, {1, 5, 1}, 1, true, false},
        {"protection read unanswered", {"FW", "NO", "NO", "NO"}, 7, [](TAdapterSim& s) { s.Faults.DropAnswers = 1; },
         Present, Present, {4, 5, 0}, 0, false, false},
    };
    // Some counts traced from the table. The 150-byte firmware goes in three memory commands,
    // after the protection read and before the record, so DropAfterCommands = 1 + 3 + 1 + 1 lets
    // the firmware finish and silences the first configuration command (codes {1, 2, 5}). Index 9
    // misses the converter at 125000, so the init ends at 2 and both steps at 10. A refused
    // protection word gives {3, 8, 9}. A step not asked for keeps 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCoreRig rig;
        // The fault is applied before the rig's first port opens, so the worker sees it from the
        // first command.
        if (c.fault) c.fault(rig.Sim);
        const std::string dir = Folder("auto");
        // The paths use the upper-case MASTER and PROJECTS folders that a real installation has.
        const std::string fw = dir + "/MASTER/sim41937.sim", proj = dir + "/PROJECTS/p/bin/bank.bin";
        const std::string fwBytes = Bytes(150, 1), projBytes = Bytes(200, 2);
        if (c.firm == Present) PutFile(fw, fwBytes);
        if (c.proj == Present) PutFile(proj, projBytes);
        std::vector<std::string> args = {"ttyUSB0", IntToStr(c.baud)};
        args.insert(args.end(), c.ops.begin(), c.ops.end());
        args.push_back(fw);
        args.push_back(proj);
        rig.Core.SetCommandLine(ParseCommandLine(args));
        rig.Core.Download_Auto();
        EXPECT_EQ(rig.View.Codes, c.codes);
        EXPECT_EQ(rig.GoApp(), c.goApp);
        EXPECT_FALSE(rig.View.IsBusy);
        EXPECT_LE(rig.View.MaxProgress, 100);
        // No case leaves a read-back copy behind, whether the run succeeds or fails.
        EXPECT_EQ(CountReadBackCopies(dir), 0);
        rig.WithSim([&](TAdapterSim& s) {
            // Each image is compared at its own base address: firmware at 0x8000, configuration at
            // 0x58000.
            const std::string atFw(s.Memory.begin() + 0x8000, s.Memory.begin() + 0x8000 + 150);
            const std::string atProj(s.Memory.begin() + 0x58000, s.Memory.begin() + 0x58000 + 200);
            EXPECT_EQ(atFw == fwBytes, c.firmWritten);
            EXPECT_EQ(atProj == projBytes, c.projWritten);
            // The firmware record is written exactly when the firmware was.
            const bool record = s.Word(0x78100) == 0x8000 && s.Word(0x78104) == 0x8000 + 150;
            EXPECT_EQ(record, c.firmWritten);
        });
    }
}

TEST(AutomaticRun, ARateThatIsNoIndexIsRefusedBeforeThePortOpens) {
    // Each would have sent the BOOT frames at 250 kbit/s, a rate the bus may not run.
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {
        {"abc", "\"abc\""},
        {"12", "\"12\""},
        {"-1", "\"-1\""},
        {"7x", "\"7x\""},
        {"4294967303", "\"4294967303\""},
        {"", "\"\""},
        {"1\n2\x1B", "\"1\\n2\\x1B\""},
        {"0123456789012345678901234567890123456789012345", "\"0123456789012345678901234567890123456789...\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TCoreRig rig;
        int opened = 0;
        // This factory replaces the rig's gated one so that it can count opens; the test requires
        // zero.
        rig.Core.SetPortFactory([&]() -> std::unique_ptr<ICommPort> {
            ++opened;
            return std::make_unique<TFakeLink>(rig.Sim, rig.Clock, rig.SimMutex);
        });
        rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB0", c.value, "FW", "FR", "NO", "NO", "a.sim", "b.bin"}));
        testing::internal::CaptureStderr();
        rig.Core.Download_Auto();
        const std::string said = testing::internal::GetCapturedStderr();
        // The value is shown quoted, with control characters escaped (\n, \x1B), and cut after 40
        // characters followed by "...". The 46-character value shows this.
        EXPECT_EQ(said, std::string("drellup: CAN bit-rate index ") + c.shown +
                            " refused: it must be a number from 0 to 11; nothing was sent\n");
        // Init ends in error and the firmware step ends at 5. The configuration was not asked for
        // and stays 0.
        EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{4, 5, 0}));
        EXPECT_EQ(rig.View.Refused.rfind("Bad bit rate \"", 0), 0u) << rig.View.Refused;
        // The reason shown in the window is the same text as the stderr line, without the program
        // prefix and the newline.
        EXPECT_EQ("drellup: " + rig.View.RefusedReason + "\n", said);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(rig.Core.USB_CAN(), nullptr);
        EXPECT_FALSE(rig.View.IsBusy);
        // Zero bytes received proves that no BOOT frame went out at any rate.
        EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.BytesReceived; }), 0u);
    }
}

TEST(AutomaticRun, ShowsEachStepInTurn) {
    TCoreRig rig;
    const std::string dir = Folder("steps");
    const std::string fw = dir + "/MASTER/sim41937.sim", proj = dir + "/PROJECTS/p/bin/bank.bin";
    PutFile(fw, Bytes(100, 1));
    PutFile(proj, Bytes(70, 2));
    rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB0", "7", "FW", "FR", "PW", "PR", fw, proj}));
    rig.Core.Download_Auto();
    using C = std::array<int, 3>;
    // Init moves from 0 to 1. Each asked-for step then passes through 3 and 4 before ending at 2,
    // and the configuration step starts only after the firmware step has reached 2.
    EXPECT_EQ(rig.View.CodeHistory, (std::vector<C>{{0, 1, 1}, {1, 1, 1}, {1, 3, 1}, {1, 4, 1}, {1, 2, 1},
                                                   {1, 2, 3}, {1, 2, 4}, {1, 2, 2}}));
    // The start command comes last, after the configuration read-back.
    rig.WithSim([](TAdapterSim& s) {
        ASSERT_GE(s.Packets.size(), 2u);
        EXPECT_EQ(s.Packets.back().Command, Cmd_Go_App);
        // For the 70-byte image the last read-back read starts 64 bytes in, and the start command
        // follows it directly.
        EXPECT_EQ(s.Packets[s.Packets.size() - 2].Command, Cmd_Read_Mem);
        EXPECT_EQ(s.Packets[s.Packets.size() - 2].Address, 0x58000u + 64);
    });
}

TEST(AutomaticRun, APortThatDoesNotOpenEndsWithTheInitError) {
    TCoreRig rig;
    rig.PortFails = true;
    const std::string dir = Folder("no-port");
    PutFile(dir + "/a", Bytes(10, 1));
    PutFile(dir + "/b", Bytes(10, 2));
    rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB9", "0", "FW", "FR", "PW", "NO", dir + "/a", dir + "/b"}));
    rig.Core.Download_Auto();
    // The failed open sets Init to 4 and every asked-for step to 5. PR is NO here, which does not
    // change the Proj code because the write was asked for.
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{4, 5, 5}));
    EXPECT_EQ(rig.View.Connect, "Error!!");
    EXPECT_EQ(rig.Core.USB_CAN(), nullptr);
    // With no port open, Do_init must also report that there is no link.
    EXPECT_FALSE(rig.Core.Do_init());
}

TEST(AutomaticRun, APortSlowToOpenIsUsed) {
    // The open ends well after the worker's 200 ms start delay plus half a second.
    TCoreRig rig;
    // 1500 ms is longer than the 200 ms start delay plus half a second, so the run must wait for
    // the open instead of giving up.
    rig.OpenTime = std::chrono::milliseconds(1500);
    const std::string fw = Folder("slow-open") + "/MASTER/sim41937.sim";
    PutFile(fw, Bytes(100, 1));
    rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB0", "7", "FW", "FR", "NO", "NO", fw, "b"}));
    rig.Core.Download_Auto();
    EXPECT_EQ(rig.View.Connect, "COM Port Connected");
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 2, 0}));
}

TEST(ManualOperations, NeedAConnectionAndAnAcceptedProtectionWord) {
    TCoreRig rig;
    // With no port connected, the search returns -1, and each of the three buttons pushes one
    // error box.
    EXPECT_EQ(rig.Core.SearchDevice(0), -1);
    rig.Core.ReadProject();
    rig.Core.WriteFirmware(true);
    ASSERT_EQ(rig.View.Errors.size(), 3u);
    EXPECT_EQ(rig.View.Errors[0], "Error! Connect ComPort and Search the device before");

    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    EXPECT_EQ(rig.View.Connect, "COM Port Connected");

    // A second connect replaces the first worker instead of leaving it holding the port.
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    // After the second connect a worker is still present, holding the port.
    EXPECT_NE(rig.Core.USB_CAN(), nullptr);
    rig.Core.Disconnect();
    EXPECT_EQ(rig.View.Connect, "Disconnect");
    // Disconnect releases the worker and leaves no link behind.
    EXPECT_EQ(rig.Core.USB_CAN(), nullptr);
}

TEST(ManualOperations, ADeviceButtonSaysWhatIsMissing) {
    const char* const searchFirst = "Error! Connect ComPort and Search the device before";
    const char* const refused = "Error! Protection not accepted";
    const struct {
        const char* name;
        // Index 4 tries a rate the converter at 125000 does not answer; index 7 finds it.
        int searchIndex;  // -1: no search
        uint32_t word;
        const char* message;
    } cases[] = {
        {"connected, no search yet", -1, 0, searchFirst},
        {"search did not find the converter", 4, 0, searchFirst},
        {"converter found, its word refused", 7, 0x55AA, refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCoreRig rig;
        rig.Sim.Faults.ProtectionWord = c.word;
        ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
        if (c.searchIndex >= 0) rig.Core.SearchDevice(c.searchIndex);
        // The start button goes through the same checks as the write buttons: it names the first
        // missing condition and sends no start command.
        rig.Core.GoToApplication();
        ASSERT_EQ(rig.View.Errors.size(), 1u);
        EXPECT_EQ(rig.View.Errors[0], c.message);
        EXPECT_EQ(rig.GoApp(), 0);
    }
}

namespace {

// The window's firmware `image` in the program folder `dir`, the port connected and the converter found, its
// protection word accepted.
void ReadyByHand(TCoreRig& rig, const std::string& dir, const std::string& image) {
    // The folder is set before the image is placed, because the manual firmware write looks for
    // master/Sim41xxx.sim under it.
    rig.Core.SetProgramFolder(dir);
    PutFile(dir + "/master/Sim41xxx.sim", image);
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    // ASSERT inside a void helper only returns from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_TRUE(rig.Core.Protection_OK());
}

}  // namespace

TEST(ManualOperations, AfterGoToApplicationAWriteAsksForANewSearch) {
    TCoreRig rig;
    ASSERT_NO_FATAL_FAILURE(ReadyByHand(rig, Folder("goapp"), Bytes(130, 5)));
    rig.Core.GoToApplication();
    EXPECT_EQ(rig.GoApp(), 1);
    // Once the converter runs its application, both the found and the protection states are
    // cleared, so every device button asks for a new search.
    EXPECT_FALSE(rig.Core.DeviceFound());
    EXPECT_FALSE(rig.Core.Protection_OK());
    EXPECT_EQ(rig.View.Search, "--- ");

    // The converter runs its application now: nothing is sent to it, and the buttons are back at once.
    const size_t packets = rig.WithSim([](TAdapterSim& s) { return s.Packets.size(); });
    // The virtual clock must not move: the refused write waits for nothing and sends nothing.
    const uint64_t before = rig.Clock.Milliseconds();
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Errors, (std::vector<std::string>{"Error! Connect ComPort and Search the device before"}));
    EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.Packets.size(); }), packets);
    EXPECT_EQ(rig.Clock.Milliseconds(), before);
    EXPECT_FALSE(rig.View.IsBusy);

    // A new search finds the converter again, and the write that follows completes.
    rig.Core.SearchDevice(7);  // back in the bootloader after a reset
    rig.Core.WriteFirmware(false);
    EXPECT_EQ(rig.View.Firmware, "Update Done");
}

// The window's firmware write keeps the firmware's bound too: one byte more is refused, saying so (it is there, not
// "not found"), and nothing is sent.
TEST(ManualOperations, AFirmwarePastItsRegionIsRefusedNamingTheBound) {
    TCoreRig rig;
    const std::string dir = Folder("manual-bound");
    // 0x48001 bytes is one more than the firmware region, 0x50000 - 0x8000 = 0x48000 = 294912
    // bytes.
    ASSERT_NO_FATAL_FAILURE(ReadyByHand(rig, dir, Bytes(0x48001, 5)));
    const size_t packets = rig.WithSim([](TAdapterSim& s) { return s.Packets.size(); });
    rig.Core.WriteFirmware(false);
    EXPECT_EQ(rig.View.Firmware, "Error in Write Firmware");
    // The image is there, so nothing is reported as missing; the refusal goes to the problem line
    // instead.
    EXPECT_TRUE(rig.View.Missing.empty());
    EXPECT_EQ(rig.View.Problems,
              (std::vector<std::string>{"firmware: firmware image \"" + dir + "/master/Sim41xxx.sim\" cannot be sent: it is "
                                        "larger than its region of the converter's memory, 294912 bytes (0x48000) "
                                        "from 0x8000."}));
    // The packet count is unchanged: the bound is checked before anything is sent.
    EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.Packets.size(); }), packets);
}

// The window's firmware write says why a firmware it finds cannot be used, naming what is refused (the image, or a
// folder on its way); "not found" only where nothing is there. Nothing is sent.
TEST(ManualOperations, AFirmwareThatCannotBeUsedSaysWhyAndSendsNothing) {
    const std::string dir = Folder("manual-refused"), image = dir + "/master/Sim41xxx.sim";
    // Drops the last character, the full stop, because the expected message continues after the
    // quoted sentence.
    auto sentence = [](std::string text) {
        text.pop_back();
        return text;
    };
    // Another user's link to what was there.
    auto othersLink = [](const std::string& at) {
        // The real file or folder is kept under a ".real" name, and a relative link takes its
        // place.
        fs::rename(at, at + ".real");
        ASSERT_EQ(::symlink(fs::path(at + ".real").filename().c_str(), at.c_str()), 0);
        // The link's owner and group are set to 65534, so that the link belongs to another user as
        // the cases need.
        ASSERT_EQ(::lchown(at.c_str(), 65534, 65534), 0);
    };
    const std::string refused = "firmware: firmware image \"" + image + "\" cannot be read: ";
    const struct {
        const char* name;
        std::function<void()> put;
        std::string missing, problem;
    } cases[] = {
        {"missing", [&] { fs::remove(image); }, "File Firmware not found: " + image, ""},
        {"a FIFO", [&] { fs::remove(image), ::mkfifo(image.c_str(), 0644); }, "", refused + "not a regular file."},
        {"another user's link", [&] { othersLink(image); }, "", refused + OthersLink("It")},
        {"master another user's link", [&] { othersLink(dir + "/master"); }, "",
         refused + sentence(OthersLink("\"" + dir + "/master\"")) + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the previous case's link, FIFO or ".real"
        // entry is gone.
        Folder("manual-refused");
        TCoreRig rig;
        ASSERT_NO_FATAL_FAILURE(ReadyByHand(rig, dir, Bytes(130, 5)));
        // The case changes the image only after ReadyByHand has connected and searched, so the
        // refusal comes from the write itself.
        ASSERT_NO_FATAL_FAILURE(c.put());
        const size_t packets = rig.WithSim([](TAdapterSim& s) { return s.Packets.size(); });
        rig.Core.WriteFirmware(true);
        EXPECT_EQ(rig.View.Firmware, "Error in Write Firmware");
        // Only an absent image is reported as "not found"; every other case gives one problem line
        // that says why.
        EXPECT_EQ(rig.View.Missing, c.missing.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.missing});
        EXPECT_EQ(rig.View.Problems, c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem});
        EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.Packets.size(); }), packets);
    }
}

TEST(ManualOperations, SearchNamesTheRateUsedAndReadsTheProtection) {
    // The search reports the rate it actually used: index 1 is tried at 250 Kbit/s. Protection is
    // shown as "OK" with eight hex digits when accepted and "NO" when refused, and stays empty
    // when no converter answered.
    const struct { const char* name; int index; uint32_t converter, word; std::string search, protection; bool ok; } cases[] = {
        {"index 1 is tried at 250k", 1, 250000, 0, "Device Found (@ 250 Kbit/s)", "OK 00000000", true},
        {"search", 0, 62500, 0x6B, "Device Found (@ 62.5 Kbit/s)", "OK 0000006B", true},
        {"refused", 4, 50000, 0x55AA, "Device Found (@ 50 Kbit/s)", "NO", false},
        {"not found", 4, 20000, 0, "Error! Device Not Found", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCoreRig rig;
        rig.Sim.Faults.ConverterRate = c.converter;
        rig.Sim.Faults.ProtectionWord = c.word;
        ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
        rig.Core.SearchDevice(c.index);
        EXPECT_EQ(rig.View.Search, c.search);
        EXPECT_EQ(rig.View.Protection, c.protection);
        EXPECT_EQ(rig.Core.Protection_OK(), c.ok);
    }
}

TEST(ManualOperations, ProtectionWriteProjectHeaderAndFirmware) {
    TCoreRig rig;
    const std::string dir = Folder("manual");
    rig.Core.SetProgramFolder(dir);
    const std::string image = Bytes(130, 7);
    PutFile(dir + "/master/Sim41xxx.sim", image);
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    ASSERT_TRUE(rig.Core.Protection_OK());

    // A value that is not a number writes nothing.
    rig.Core.WriteProtection("not a number");
    rig.Core.WriteProtection("4294967403");  // 0x10000006B does not fit the word: nothing is written
    // A board value above 32 bits ("0x100000055") refuses the whole project write.
    rig.Core.WriteProject("500000", "250000", "0x100000055");
    // Only two packets were sent, so none of the three refused calls reached the converter.
    rig.WithSim([](TAdapterSim& s) { EXPECT_EQ(s.Packets.size(), 2u); });  // the search ping, the protection read
    // "$" marks hexadecimal, so the protection word becomes 0x6B.
    rig.Core.WriteProtection("$6B");
    // 0x1E848 is 125000, so the second rate word reads back as 125000.
    rig.Core.WriteProject("500000", "0x1E848", "0x55");
    rig.WithSim([](TAdapterSim& s) {
        EXPECT_EQ(s.Faults.ProtectionWord, 0x6Bu);
        EXPECT_EQ(s.Word(0x58000), 500000u);
        EXPECT_EQ(s.Word(0x58004), 125000u);
        EXPECT_EQ(s.Word(0x58008), 0x55u);
        // The project header takes four words from 0x58000; only the first three are set here, and
        // the fourth is 0.
        EXPECT_EQ(s.Word(0x5800C), 0u);
    });
    rig.Core.ReadProject();
    // The header's two rate items are the window's list positions for 500000 and 125000, as
    // ReadProject shows them.
    EXPECT_EQ(rig.View.Header, (std::array<int, 2>{8, 6}));
    EXPECT_EQ(rig.View.BoardText, "0x55");
    EXPECT_EQ(rig.View.Project, "Project readed correctly");
    // 12345 is not one of the rates, so reading the project back reports an error on the second
    // rate, and the board shows as "0x07".
    rig.Core.WriteProject("500000", "12345", "7");
    rig.Core.ReadProject();
    EXPECT_EQ(rig.View.Project, "Project error - Error Baud CAN 1 ");
    EXPECT_EQ(rig.View.BoardText, "0x07");

    // Declining the prompt leaves the firmware status untouched (empty): nothing starts.
    rig.View.ConfirmAnswer = false;
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Firmware, "");
    rig.View.ConfirmAnswer = true;
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Firmware, "Update Done");
    EXPECT_EQ(rig.View.MaxProgress, 100);
    EXPECT_EQ(CountReadBackCopies(dir), 0);
    rig.WithSim([&](TAdapterSim& s) {
        EXPECT_EQ(std::string(s.Memory.begin() + 0x8000, s.Memory.begin() + 0x8000 + 130), image);
        // The record's end word is the base plus the image length: 0x8000 + 130.
        EXPECT_EQ(s.Word(0x78104), 0x8000u + 130);
    });

    // Flipping the last byte of the 130-byte image (0x8000 + 129) makes the read-back comparison
    // fail, so the write reports "Error after read".
    rig.WithSim([](TAdapterSim& s) { s.Faults.FlipReadByteAt = 0x8000 + 129; });
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Firmware, "Error after read");

    // With the image gone, the write fails before anything is sent.
    DeleteFile(dir + "/master/Sim41xxx.sim");
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Firmware, "Error in Write Firmware");

    rig.Core.GoToApplication();
    EXPECT_EQ(rig.GoApp(), 1);
}

TEST(ManualOperations, AFirmwareRecordTheConverterDidNotTakeIsNoUpdate) {
    TCoreRig rig;
    const std::string dir = Folder("record");
    rig.Core.SetProgramFolder(dir);
    PutFile(dir + "/master/Sim41xxx.sim", Bytes(130, 4));
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    ASSERT_TRUE(rig.Core.Protection_OK());
    // Memory commands: 1 the protection read, 2-4 the three blocks, 5 the record.
    rig.WithSim([](TAdapterSim& s) { s.Faults.DropCommands = {5}; });
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Firmware, "Error in Write Firmware");
    rig.WithSim([](TAdapterSim& s) {
        // After the record went unanswered, no read-back followed: the write stops at the record.
        EXPECT_EQ(s.Packets.back().Command, Cmd_Write_Internal);  // no read-back after it
        EXPECT_EQ(s.Packets.back().Address, 0x78100u);
    });
    EXPECT_EQ(CountReadBackCopies(dir), 0);
}

// ---- The link cut (the adapter unplugged)

TEST(CutLink, EndsTheAutomaticRunAtOnceWithEveryOpenStepInError) {
    const struct {
        const char* name;
        std::vector<std::string> ops;
        std::function<void(TAdapterSim&)> fault;
        // Each case cuts the link at a chosen write or read. Steps still open end at 5, a step
        // already finished keeps 2, and a step not asked for stays 0.
        std::array<int, 3> codes;
    } cases[] = {
        {"during the firmware write", {"FW", "FR", "PW", "PR"}, [](TAdapterSim& s) { s.Faults.CloseAfterWrites = 2; },
         {1, 5, 5}},
        {"during the firmware read-back", {"FW", "FR", "PW", "PR"}, [](TAdapterSim& s) { s.Faults.CloseAfterReads = 1; },
         {1, 5, 5}},
        {"during the configuration write", {"FW", "NO", "PW", "PR"},
         [](TAdapterSim& s) { s.Faults.CloseAfterWrites = 3 + 2; }, {1, 2, 5}},
        {"firmware only", {"FW", "FR", "NO", "NO"}, [](TAdapterSim& s) { s.Faults.CloseAfterWrites = 1; }, {1, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCoreRig rig;
        // The fault is applied before the run, so the cut happens at the counted write or read.
        c.fault(rig.Sim);
        const std::string dir = Folder("cut-auto");
        const std::string fw = dir + "/MASTER/sim41937.sim", proj = dir + "/PROJECTS/p/bin/bank.bin";
        PutFile(fw, Bytes(150, 1));
        PutFile(proj, Bytes(200, 2));
        std::vector<std::string> args = {"ttyUSB0", "7"};
        args.insert(args.end(), c.ops.begin(), c.ops.end());
        args.push_back(fw);
        args.push_back(proj);
        rig.Core.SetCommandLine(ParseCommandLine(args));
        // The cut link must not raise an exception out of Download_Auto; it has to end as a
        // status.
        rig.Core.Download_Auto();  // no serial error escapes
        EXPECT_EQ(rig.View.Codes, c.codes);
        EXPECT_EQ(rig.GoApp(), 0);
        EXPECT_EQ(rig.View.Connect, "Error!! Connection lost");
        // The cut drops the worker, so neither USB_CAN nor Do_init reports a link afterwards.
        EXPECT_EQ(rig.Core.USB_CAN(), nullptr);
        EXPECT_FALSE(rig.Core.Do_init());
        EXPECT_FALSE(rig.View.IsBusy);
        EXPECT_EQ(CountReadBackCopies(dir), 0);
        // No answer wait runs out after the cut (one polls the line 1,100 times in 11 s; an answer in flight at the cut is still read).
        EXPECT_LT(rig.WithSim([](TAdapterSim& s) { return s.PollsAfterClose; }), 10);
    }
}

TEST(CutLink, AManualWriteEndsWithItsErrorAndTheNextButtonAsksToConnect) {
    const struct {
        const char* name;
        std::function<void(TAdapterSim&)> fault;
        const char* firmware;
    } cases[] = {
        {"write", [](TAdapterSim& s) { s.Faults.CloseAfterWrites = 1; }, "Error in Write Firmware"},
        {"read-back", [](TAdapterSim& s) { s.Faults.CloseAfterReads = 2; }, "Error in Read Firmware"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCoreRig rig;
        const std::string dir = Folder("cut-manual");
        rig.Core.SetProgramFolder(dir);
        PutFile(dir + "/master/Sim41xxx.sim", Bytes(150, 6));
        ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
        rig.Core.SearchDevice(7);
        ASSERT_EQ(rig.View.Search, "Device Found (@ 125 Kbit/s)");
        // The fault is set only after the search, so the search itself is not cut.
        rig.WithSim(c.fault);
        rig.Core.WriteFirmware(true);
        EXPECT_LT(rig.WithSim([](TAdapterSim& s) { return s.PollsAfterClose; }), 10);  // no answer waited out
        EXPECT_EQ(rig.View.Firmware, c.firmware);
        EXPECT_EQ(rig.View.Connect, "Error!! Connection lost");
        // A lost connection also clears the search, so the next device button asks to connect
        // first.
        EXPECT_EQ(rig.View.Search, "--- ");
        EXPECT_FALSE(rig.Core.Do_init());
        EXPECT_EQ(CountReadBackCopies(dir), 0);
        // The cut shows on the status lines only; no error box is raised for it.
        EXPECT_TRUE(rig.View.Errors.empty());
        rig.Core.ReadProject();
        EXPECT_EQ(rig.View.Errors, (std::vector<std::string>{"Error! Connect ComPort and Search the device before"}));
    }
}

TEST(CutLink, AnAdapterUnpluggedWhileIdleShowsAtTheNextButton) {
    TCoreRig rig;
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    ASSERT_TRUE(rig.Core.Protection_OK());
    // The link is closed while nothing runs; the core notices only when the next button sends.
    rig.WithSim([](TAdapterSim& s) { s.LinkClosed = true; });
    // Sending over the closed link reports the loss, clears the search and drops the worker.
    rig.Core.SearchDevice(7);
    EXPECT_EQ(rig.View.Errors, (std::vector<std::string>{"Error! Connect ComPort and Search the device before"}));
    EXPECT_EQ(rig.View.Connect, "Error!! Connection lost");
    EXPECT_EQ(rig.View.Search, "--- ");
    EXPECT_EQ(rig.Core.USB_CAN(), nullptr);
}

// ---- Ports, progress and file names

TEST(ManualOperations, APortTheUserMayNotOpenNamesItsGroup) {
    // A real pseudo-terminal device. The serial layer's open check makes only this path fail with
    // EACCES.
    TPtySim adapter;  // a real device; the refusal comes through the serial layer's seam
    SetSerialOpenCheck([&](const std::string& path) { return path == adapter.Path() ? EACCES : 0; });
    TRecordingView view;
    TFakeClock clock;
    TUpdateCore core(view, clock);
    EXPECT_FALSE(core.Connect(adapter.Path()));
    // The check is removed before anything else connects, so the later connects see the real
    // outcome.
    SetSerialOpenCheck(nullptr);
    EXPECT_EQ(view.Connect, "Error!!");
    // The group that owns the device is looked up, and must exist, so that the message can name
    // it.
    const std::string group = SerialDeviceGroup(adapter.Path());
    ASSERT_FALSE(group.empty());
    EXPECT_EQ(view.Errors,
              (std::vector<std::string>{"Permission denied on " + adapter.Path() + ": the user must be in the group " + group}));

    // Any other failure keeps the short status alone.
    view.Errors.clear();
    // A path that does not exist gives only "Error!!", with no permission box.
    EXPECT_FALSE(core.Connect("/dev/no-such-port"));
    EXPECT_EQ(view.Connect, "Error!!");
    EXPECT_TRUE(view.Errors.empty());
    EXPECT_TRUE(core.Connect(adapter.Path()));
    core.Disconnect();
}

TEST(ManualOperations, TheProgressStartsAtZeroForEachOperation) {
    TCoreRig rig;
    const std::string dir = Folder("progress");
    rig.Core.SetProgramFolder(dir);
    PutFile(dir + "/master/Sim41xxx.sim", Bytes(300, 2));
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    // A write that completes ends the bar at 100.
    rig.Core.WriteFirmware(false);
    ASSERT_EQ(rig.View.LastProgress, 100);
    DeleteFile(dir + "/master/Sim41xxx.sim");
    rig.Core.WriteFirmware(false);  // does not start
    EXPECT_EQ(rig.View.Firmware, "Error in Write Firmware");
    // A write that cannot start still resets the bar to 0 instead of leaving the previous 100.
    EXPECT_EQ(rig.View.LastProgress, 0);
}

TEST(Stop, EndsASearchOfASilentConverterAndTheAutomaticRunAtOnce) {
    // The window's close box arrives while the search waits at the second rate's BOOT frame, with the first rate
    // tried on the bar, in the manual search and in the automatic run.
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "manual");
        TCoreRig rig;
        // The converter never answers, so without a Stop the search would try every rate.
        rig.Sim.Faults.Silent = true;
        rig.Gate.HoldAt(2);
        rig.View.OnMessages = [&] {
            // Waits until the search is held at the second BOOT frame and the first rate has been
            // shown on the bar, then stops and releases the search.
            if (!rig.Gate.Holding() || rig.View.MaxProgress <= 0) return;
            rig.Core.Stop();
            rig.Gate.LetOn();
        };
        if (automatic) {
            const std::string dir = Folder("stop");
            PutFile(dir + "/a", Bytes(10, 1));
            PutFile(dir + "/b", Bytes(10, 2));
            rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB0", "0", "FW", "FR", "PW", "PR", dir + "/a", dir + "/b"}));
            rig.Core.Download_Auto();
            // Only the first triple was shown: after the Stop, the run reports no further codes.
            EXPECT_EQ(rig.View.CodeHistory, (std::vector<std::array<int, 3>>{{0, 1, 1}}));  // nothing shown after
        } else {
            ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
            EXPECT_EQ(rig.Core.SearchDevice(0), -1);
            EXPECT_EQ(rig.View.Protection, "");  // no protection read follows
        }
        // The search ended within the second rate: nothing reached the converter after its BOOT frame.
        EXPECT_EQ(rig.View.MaxProgress, 100 / 9);
        EXPECT_FALSE(rig.View.IsBusy);
        rig.WithSim([](TAdapterSim& s) {
            // Exactly two BOOT rates were sent, and the BOOT frame is the last line received, so
            // nothing followed the release.
            EXPECT_EQ(s.BootRates.size(), 2u);
            EXPECT_EQ(s.Lines.back(), TBootGate::BootLine());
        });
        // The stopped flag stays set after the operation ends.
        EXPECT_TRUE(rig.Core.Stopping());
    }
}

TEST(FileNames, FoldersAndImagesWhoseCaseDiffersAreFound) {
    TCoreRig rig;
    const std::string dir = Folder("case");
    rig.Core.SetProgramFolder(dir);
    const std::string image = Bytes(140, 8);
    // The folder and the image are both in upper case, and the window's lower-case name still
    // finds them.
    PutFile(dir + "/MASTER/SIM41XXX.sim", image);
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    rig.Core.WriteFirmware(true);
    EXPECT_EQ(rig.View.Firmware, "Update Done");
    EXPECT_EQ(CountReadBackCopies(dir), 0);
    rig.WithSim([&](TAdapterSim& s) {
        EXPECT_EQ(std::string(s.Memory.begin() + 0x8000, s.Memory.begin() + 0x8000 + 140), image);
    });

    // Missing: the path looked for is named.
    fs::remove_all(dir + "/MASTER");
    rig.Core.WriteFirmware(true);
    // The missing message names the path as the window looks for it (master/Sim41xxx.sim), not a
    // case variant.
    EXPECT_EQ(rig.View.Missing, (std::vector<std::string>{"File Firmware not found: " + dir + "/master/Sim41xxx.sim"}));
    // A folder of the image's name is no image either, and says so.
    fs::create_directories(dir + "/master/Sim41xxx.sim");
    rig.Core.WriteFirmware(true);
    // The folder case adds no "not found" line; Missing still holds only the entry from the
    // previous write.
    EXPECT_EQ(rig.View.Missing.size(), 1u);
    EXPECT_EQ(rig.View.Problems, (std::vector<std::string>{"firmware: firmware image \"" + dir +
                                                           "/master/Sim41xxx.sim\" cannot be read: a folder, not a file."}));
    EXPECT_EQ(rig.View.Firmware, "Error in Write Firmware");
    fs::remove_all(dir + "/master");

    // The automatic run's images, as the configuration program names them.
    PutFile(dir + "/MASTER/sim41937.sim", Bytes(150, 1));
    PutFile(dir + "/PROJECTS/Alpha/bin/bank.bin", Bytes(200, 2));
    // The automatic run's paths differ in case from what is on disk (master/SIM41937.sim,
    // projects/Alpha/BIN), and both images are still found.
    rig.Core.SetCommandLine(ParseCommandLine(
        {"ttyUSB0", "7", "FW", "FR", "PW", "PR", dir + "/master/SIM41937.sim", dir + "/projects/Alpha/BIN/bank.bin"}));
    rig.Core.Download_Auto();
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 2, 2}));
    EXPECT_EQ(CountReadBackCopies(dir), 0);
    rig.Core.SetCommandLine(ParseCommandLine(
        {"ttyUSB0", "7", "NO", "NO", "PW", "NO", "", dir + "/PROJECTS/Beta/bin/bank.bin"}));
    rig.Core.Download_Auto();
    // Beta's folder does not exist, so the configuration is not found (7). The firmware was not
    // asked for (0), and nothing is sent (Init 4).
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{4, 0, 7}));
    EXPECT_EQ(rig.View.Missing.back(), "File Project not found: " + dir + "/PROJECTS/Beta/bin/bank.bin");
}

// Only nothing at an image's name is "not found" on its line; anything else there says why it is not used, and a
// folder of the path refused is named, never the image in its place.
TEST(AutomaticRun, AnImageThatCannotBeReadIsRefusedBeforeThePortOpens) {
    enum TKind {
        Absent, AFolder, AFifo, Unreadable, EmptyPath, OthersLinkAtImage, OthersLinkAtFolder, LinkToNothing, LinkLoop,
        FifoAtFolder, LoopAtFolder
    };
    const std::string dir = Folder("unreadable");
    auto sentence = [](std::string text) {
        // The reason is followed by "; nothing was sent" or a full stop, so the sentence's own
        // full stop is dropped.
        text.pop_back();  // the message goes on after it
        return text;
    };
    const struct {
        const char* name;
        TKind kind;
        bool firmware;  // else the configuration image
        std::array<int, 3> codes;
        std::string reason;
        bool missing;  // its line's hover says "not found"
    } cases[] = {
        {"firmware absent", Absent, true, {4, 7, 10}, "No such file or directory", true},
        {"firmware is a folder", AFolder, true, {4, 7, 10}, "sim41937.sim\" cannot be read: a folder, not a file", false},
        {"configuration is a pipe", AFifo, false, {4, 10, 7}, "bin/bank.bin\" cannot be read: not a regular file", false},
        // What the layer says of the user's own link, and what a compile says of a bin that is no folder.
        {"firmware is a link to nothing", LinkToNothing, true, {4, 7, 10},
         "sim41937.sim\" cannot be read: a link to nothing", false},
        {"configuration is a link loop", LinkLoop, false, {4, 10, 7}, "bin/bank.bin\" cannot be read: a link loop", false},
        {"configuration's folder is a pipe", FifoAtFolder, false, {4, 10, 7},
         "bin/bank.bin\" cannot be read: \"" + dir + "/bin\" is a FIFO, not a folder", false},
        {"configuration's folder is a link loop", LoopAtFolder, false, {4, 10, 7},
         "bin/bank.bin\" cannot be read: \"" + dir + "/bin\" is a link loop", false},
        {"configuration unreadable", Unreadable, false, {4, 10, 7}, "Permission denied", false},
        {"firmware path empty", EmptyPath, true, {4, 7, 10}, "no file named", true},
        {"configuration is another user's link", OthersLinkAtImage, false, {4, 10, 7},
         "bin/bank.bin\" cannot be read: " + sentence(OthersLink("It")), false},
        {"configuration's folder is another user's link", OthersLinkAtFolder, false, {4, 10, 7},
         "bin/bank.bin\" cannot be read: " + sentence(OthersLink("\"" + dir + "/bin\"")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Root can read a file with no permission bits, so the unreadable case cannot be made when
        // running as root.
        if (c.kind == Unreadable && geteuid() == 0) continue;  // root reads a file without read bits
        TCoreRig rig;
        int opened = 0;
        // Counting opens shows the refusal comes before any port.
        rig.Core.SetPortFactory([&]() -> std::unique_ptr<ICommPort> {
            ++opened;
            return std::make_unique<TFakeLink>(rig.Sim, rig.Clock, rig.SimMutex);
        });
        Folder("unreadable");
        std::string fw = dir + "/sim41937.sim", proj = dir + "/bin/bank.bin";
        PutFile(fw, Bytes(100, 1));
        PutFile(proj, Bytes(100, 2));
        // `bad` is a reference into `fw` or `proj`, so clearing it in the empty-path case empties
        // the argument itself.
        std::string& bad = c.firmware ? fw : proj;
        // Another user's link to what was there.
        auto othersLink = [](const std::string& at) {
            fs::rename(at, at + ".real");
            ASSERT_EQ(::symlink(fs::path(at + ".real").filename().c_str(), at.c_str()), 0);
            ASSERT_EQ(::lchown(at.c_str(), 65534, 65534), 0);
        };
        switch (c.kind) {
        case Absent: fs::remove(bad); break;
        case AFolder: fs::remove(bad), fs::create_directory(bad); break;
        case AFifo: fs::remove(bad), mkfifo(bad.c_str(), 0600); break;
        case Unreadable: fs::permissions(bad, fs::perms::none); break;
        case EmptyPath: bad.clear(); break;
        case OthersLinkAtImage: othersLink(bad); break;
        case OthersLinkAtFolder: othersLink(dir + "/bin"); break;
        case LinkToNothing: fs::remove(bad), fs::create_symlink("none", bad); break;
        // A link named after itself, so following it loops.
        case LinkLoop: fs::remove(bad), fs::create_symlink(fs::path(bad).filename(), bad); break;
        case FifoAtFolder: fs::remove_all(dir + "/bin"), mkfifo((dir + "/bin").c_str(), 0600); break;
        // The folder becomes a link to its own name, so the path through it loops.
        case LoopAtFolder: fs::remove_all(dir + "/bin"), fs::create_symlink("bin", dir + "/bin"); break;
        }
        rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB0", "7", "FW", "FR", "PW", "PR", fw, proj}));
        testing::internal::CaptureStderr();
        rig.Core.Download_Auto();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rig.View.Codes, c.codes);
        // Every refusal uses the same caption, "Nothing sent", and the detail goes into the
        // reason.
        EXPECT_EQ(rig.View.Refused, "Nothing sent");
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(said.find("nothing was sent"), std::string::npos) << said;
        EXPECT_NE(rig.View.RefusedReason.find(c.reason), std::string::npos) << rig.View.RefusedReason;
        // The image's line: "not found" where nothing is there, else the reason.
        EXPECT_EQ(rig.View.Missing.size(), c.missing ? 1u : 0u);
        EXPECT_EQ(rig.View.Problems.size(), c.missing ? 0u : 1u);
        // The problem line ends the reason with a full stop, while stderr continues it with ";
        // nothing was sent".
        if (!c.missing && !rig.View.Problems.empty()) EXPECT_NE(rig.View.Problems[0].find(c.reason + "."), std::string::npos) << rig.View.Problems[0];
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(rig.Core.USB_CAN(), nullptr);
        // No byte reaches the adapter in any case.
        EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.BytesReceived; }), 0u);
    }
}

// The image check reads the image through the judged open: a name that becomes a link to a device right after it
// was judged does not lead the read to the device, and the worker is handed only the bytes read.
TEST(AutomaticRun, AnImageSwappedForADeviceAfterItsCheckIsNeverOpened) {
    const std::string dir = Folder("swapped");
    // Skips the test when no watched device can be made at this path.
    WATCHED_DEVICE_OR_SKIP(device, dir + "/device");
    // These are static because the hook is a lambda with no captures; it reaches the test's state
    // only through statics.
    static std::string firmware;
    static int checks, checksBeforePort;
    static const int* opened;
    firmware = dir + "/sim41937.sim";
    checks = checksBeforePort = 0;
    PutFile(firmware, Bytes(100, 1));
    PutFile(dir + "/bank.bin", Bytes(100, 2));
    TCoreRig rig;
    int ports = 0;
    opened = &ports;
    rig.Core.SetPortFactory([&]() -> std::unique_ptr<ICommPort> {
        ++ports;
        return std::make_unique<TFakeLink>(rig.Sim, rig.Clock, rig.SimMutex);
    });
    AfterOpenCheckHook = [](const std::string& shown) {
        // Acts only on the first check of the firmware path; later calls and other paths pass
        // through.
        if (shown != firmware || checks++ != 0) return;
        // Records whether that first check came before any port was opened.
        checksBeforePort += *opened == 0;
        const std::string swap = firmware + ".swap";
        // The name is swapped in one step: a link to the device is made beside it, then renamed
        // over the firmware.
        if (::symlink("device", swap.c_str()) != 0 || ::rename(swap.c_str(), firmware.c_str()) != 0)
            ADD_FAILURE() << "no swap: " << std::strerror(errno);
    };
    rig.Core.SetCommandLine(ParseCommandLine({"ttyUSB0", "7", "FW", "NO", "PW", "NO", firmware, dir + "/bank.bin"}));
    testing::internal::CaptureStderr();
    rig.Core.Download_Auto();
    testing::internal::GetCapturedStderr();
    AfterOpenCheckHook = nullptr;
    EXPECT_EQ(checksBeforePort, 1) << "the image check did not go through the judged open";
    // The device counts opens; zero proves that the read did not follow the swapped name.
    EXPECT_EQ(device.Opens(), 0);
    EXPECT_NE(rig.View.Codes[1], 1) << "a firmware that is now a device was written";
}

// Each image is written only within its own region of the converter's memory: the firmware from 0x8000 up to the
// second section at 0x50000, the configuration from 0x58000 up to the protection word at 0x78000. One byte more is
// refused at the check, naming the image and its bound, before the port opens; an image at its bound is written,
// and the protection word stays as it was.
TEST(AutomaticRun, EachImageIsBoundByItsOwnRegion) {
    // The bounds come from the region limits: the configuration from 0x58000 to 0x78000 is 0x20000
    // bytes, and the firmware from 0x8000 to 0x50000 is 0x48000 bytes.
    const struct {
        const char* kind;
        std::vector<std::string> ops;
        bool firmware;
        uint32_t address, bound;
        std::array<int, 3> refused, written;
    } cases[] = {
        {"configuration", {"NO", "NO", "PW", "NO"}, false, 0x58000, 0x20000, {4, 0, 7}, {1, 0, 2}},
        {"firmware", {"FW", "NO", "NO", "NO"}, true, 0x8000, 0x48000, {4, 7, 0}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string dir = Folder(std::string("bound-") + c.kind);
        const std::string image = dir + (c.firmware ? "/sim41937.sim" : "/bank.bin");
        // One byte past the bound, so the check must refuse the image.
        PutFile(image, Bytes(c.bound + 1, 3));
        auto run = [&](TCoreRig& rig) {
            return c.firmware ? RunAuto(rig, c.ops, image, "") : RunAuto(rig, c.ops, "", image);
        };
        TCoreRig over;
        const std::string said = run(over);
        EXPECT_EQ(over.View.Codes, c.refused);
        EXPECT_NE(said.find(std::string(c.kind) + " image \"" + image +
                            "\" cannot be sent: it is larger than its region of the converter's memory, " +
                            std::to_string(c.bound) + " bytes (0x" + IntToHex(c.bound, 1) + ") from 0x" +
                            IntToHex(c.address, 1) + "; nothing was sent"),
                  std::string::npos)
            << said;
        // The text after the first ": " on stderr, which drops the program prefix, is the reason
        // shown in the window.
        EXPECT_EQ(over.View.RefusedReason + "\n", said.substr(said.find(": ") + 2));
        EXPECT_EQ(over.Core.USB_CAN(), nullptr);
        // Not a single packet was sent, not even the search.
        over.WithSim([](TAdapterSim& s) { EXPECT_TRUE(s.Packets.empty()); });

        // Cut to exactly the bound, the same image must now be accepted and written in full.
        ASSERT_EQ(::truncate(image.c_str(), c.bound), 0);
        TCoreRig fits;
        run(fits);
        EXPECT_EQ(fits.View.Codes, c.written);
        EXPECT_EQ(MemoryAt(fits, c.address, c.bound), Bytes(c.bound, 3));
        // The four bytes just past the region stay at 0xFF, showing that the write stopped at the
        // bound.
        EXPECT_EQ(MemoryAt(fits, c.address + c.bound, 4), std::string(4, '\xFF')) << "the next region was written";
    }
}

TEST(AutomaticRun, AnImageThatIsADeviceIsNeverOpened) {
    const std::string dir = Folder("device");
    WATCHED_DEVICE_OR_SKIP(device, dir + "/device.sim");
    ASSERT_EQ(::symlink("device.sim", (dir + "/link.sim").c_str()), 0);
    // The device is refused whether it is named directly or reached through a link.
    for (const std::string& image : {device.Path(), dir + "/link.sim"}) {
        SCOPED_TRACE(image);
        TCoreRig rig;
        const std::string said = RunAuto(rig, {"FW", "NO", "NO", "NO"}, image, "");
        // The firmware line reports the image as unusable (7) before any port opens; the
        // configuration was not asked for (0).
        EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{4, 7, 0}));
        EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
        EXPECT_EQ(device.Opens(), 0);
    }
}

// Each image is read once, at its check: what stands at its name afterwards, or at its folder's, is neither sent
// nor compared, and the read-back copy goes into the folder the image was read from.
TEST(AutomaticRun, AnImageOrItsFolderSwappedAfterTheCheckChangesNothingSentOrCompared) {
    const std::string dir = Folder("image-swap");
    // The copy for the configuration goes into `bin`, which the callback moves away during the
    // run.
    const std::string fw = dir + "/MASTER/sim41937.sim", bin = dir + "/p/bin", proj = bin + "/bank.bin";
    const std::string fwBytes = Bytes(150, 1), projBytes = Bytes(200, 2);
    PutFile(fw, fwBytes);
    PutFile(proj, projBytes);
    TCoreRig rig;
    bool swapped = false, copyInHeldFolder = false, copyInNewFolder = false;
    rig.View.OnMessages = [&] {
        // Acts once init has succeeded and before either step starts: the firmware is replaced by
        // a rename, and the configuration folder is moved aside with a new image put where it was.
        if (!swapped && rig.View.Codes == std::array<int, 3>{1, 1, 1}) {
            swapped = true;
            PutFile(fw + ".new", Bytes(150, 7));
            fs::rename(fw + ".new", fw);
            fs::rename(bin, bin + "-old");
            PutFile(proj, Bytes(200, 8));
        }
        // Codes {1, 2, 4} are set while the configuration's read-back runs, the moment a copy
        // exists.
        if (rig.View.Codes == std::array<int, 3>{1, 2, 4}) {
            copyInHeldFolder |= CountReadBackCopies(bin + "-old") == 1;
            copyInNewFolder |= CountReadBackCopies(bin) != 0;
        }
    };
    RunAuto(rig, {"FW", "FR", "PW", "PR"}, fw, proj);
    EXPECT_TRUE(swapped);
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 2, 2}));
    // The memory holds the bytes read at the checks, not the replacement files written afterwards.
    EXPECT_EQ(MemoryAt(rig, 0x8000, 150), fwBytes);
    EXPECT_EQ(MemoryAt(rig, 0x58000, 200), projBytes);
    uint32_t sum = 0;
    // The word at 0x78108 must equal the plain byte sum of the original firmware, taken in
    // unsigned 32 bits.
    for (unsigned char c : fwBytes) sum += c;
    EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.Word(0x78108); }), sum);
    // The copy went into the folder that was moved, the one the image was actually read from, and
    // not into the new folder of the same name.
    EXPECT_TRUE(copyInHeldFolder);
    EXPECT_FALSE(copyInNewFolder);
    EXPECT_EQ(CountReadBackCopies(dir), 0);
}

// The comparison reads the copy through the descriptor made with it, and only the copy made is removed: a copy
// renamed away during the read-back and a file put at its name decide nothing, and that file stays.
TEST(ReadBack, ACopySwappedDuringTheReadBackDecidesNothingAndWhatTookItsNameStays) {
    const std::string dir = Folder("copy-swap");
    const std::string fw = dir + "/sim41937.sim", proj = dir + "/bank.bin";
    PutFile(fw, Bytes(150, 1));
    PutFile(proj, Bytes(200, 2));
    // The first name the configuration's copy takes, with the fixed stamp.
    const std::string copy = dir + "/" + ReadBackName("bank.binParGen_", Stamp, 0);
    TCoreRig rig;
    bool swapped = false;
    rig.View.OnMessages = [&] {
        // At {1, 0, 4} the copy exists. It is renamed away and another file is put at its name.
        if (swapped || rig.View.Codes != std::array<int, 3>{1, 0, 4}) return;
        swapped = ::rename(copy.c_str(), (dir + "/moved").c_str()) == 0;
        PutFile(copy, "another file");
    };
    RunAuto(rig, {"NO", "NO", "PW", "PR"}, fw, proj);
    EXPECT_TRUE(swapped);
    // The read-back still succeeds, because the comparison reads through the copy's own descriptor
    // and not by name.
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 0, 2}));
    // The file that took the copy's name is left in place; the removal touched only the copy that
    // was made.
    EXPECT_EQ(simfiles::ReadFile(copy), "another file");
    // The moved copy starts with the image's 200 bytes; anything after them is not checked.
    EXPECT_EQ(simfiles::ReadFile(dir + "/moved").substr(0, 200), Bytes(200, 2));
}

TEST(ReadBack, ACopyWithEveryNameTakenEndsItsStepInErrorNamingTheFolder) {
    const std::string dir = Folder("copy-taken");
    const std::string fw = dir + "/MASTER/sim41937.sim", bin = dir + "/p/bin", proj = bin + "/bank.bin";
    PutFile(fw, Bytes(150, 1));
    PutFile(proj, Bytes(200, 2));
    // Every name the configuration's copy could take is planted in its folder.
    ASSERT_EQ(PlantAll(bin, "bank.binParGen_", 0, ReadBackNameTries, dir), "");
    TCoreRig rig;
    const std::string said = RunAuto(rig, {"FW", "FR", "PW", "PR"}, fw, proj);
    // The configuration was written; its read-back could not start: no start of the application after it.
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 2, 5}));
    EXPECT_EQ(rig.GoApp(), 0);
    EXPECT_EQ(MemoryAt(rig, 0x58000, 200), Bytes(200, 2));
    const std::string why = "Cannot create the read-back copy in folder \"" + bin + "\".";
    ASSERT_EQ(rig.View.Problems.size(), 1u);
    EXPECT_EQ(rig.View.Problems[0].rfind("configuration: " + why, 0), 0u) << rig.View.Problems[0];
    EXPECT_NE(said.find(why), std::string::npos) << said;
    // The plants stay exactly as they were made.
    EXPECT_EQ(PlantsIntact(bin, "bank.binParGen_", 0, ReadBackNameTries), "");

    // The manual firmware write, likewise.
    const std::string master = dir + "/program/master";
    PutFile(master + "/Sim41xxx.sim", Bytes(130, 3));
    // The same filling of names for the window's firmware image, under its program folder.
    ASSERT_EQ(PlantAll(master, "Sim41xxx", 0, ReadBackNameTries, dir), "");
    rig.Core.SetProgramFolder(dir + "/program");
    ASSERT_TRUE(rig.Core.Connect("ttyUSB0"));
    rig.Core.SearchDevice(7);
    testing::internal::CaptureStderr();
    rig.Core.WriteFirmware(true);
    testing::internal::GetCapturedStderr();
    // A copy that cannot be made counts as a failed read, and its problem line is added after the
    // earlier one.
    EXPECT_EQ(rig.View.Firmware, "Error in Read Firmware");
    ASSERT_EQ(rig.View.Problems.size(), 2u);
    EXPECT_EQ(rig.View.Problems[1].rfind("firmware: Cannot create the read-back copy in folder \"" + master + "\".", 0), 0u)
        << rig.View.Problems[1];
}

// The configuration program names the image through a folder descriptor it passes on (/dev/fd/N/bank.bin): the
// copy goes into that folder, beside the image.
TEST(ReadBack, AnImageNamedThroughAnInheritedFolderDescriptorHasItsCopyBesideIt) {
    // Both kinds of folder descriptor are tried: a path-only one and one opened for reading.
    for (const int flags : {O_PATH | O_DIRECTORY, O_RDONLY | O_DIRECTORY}) {
        SCOPED_TRACE(flags);
        const std::string bin = Folder("dev-fd") + "/bin";
        PutFile(bin + "/bank.bin", Bytes(200, 2));
        const int folder = ::open(bin.c_str(), flags | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        TCoreRig rig;
        bool besideImage = false;
        rig.View.OnMessages = [&] {
            // While the configuration's read-back runs, the copy with index 0 must stand in `bin`,
            // beside the image the descriptor points to.
            if (rig.View.Codes == std::array<int, 3>{1, 0, 4})
                besideImage |= FileExists(bin + "/" + ReadBackName("bank.binParGen_", Stamp, 0));
        };
        RunAuto(rig, {"NO", "NO", "PW", "PR"}, "", "/dev/fd/" + std::to_string(folder) + "/bank.bin");
        ::close(folder);
        EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 0, 2}));
        EXPECT_TRUE(besideImage);
        EXPECT_EQ(CountReadBackCopies(bin), 0);
    }
}

// Every message of an image handed through a folder descriptor names the folder that descriptor holds, as the user
// knows it, and the image's name there: the image missing, refused (a pipe, one byte past its region), or its
// read-back copy refused. The descriptor's own path tells the user nothing.
TEST(ReadBack, AnImageHandedThroughAFolderDescriptorIsNamedByItsFolder) {
    const struct {
        const char* name;
        std::function<void(const std::string& bin)> put;
        std::string says;
    } cases[] = {
        {"missing", [](const std::string&) {}, "cannot be read: No such file or directory; nothing was sent"},
        {"a pipe", [](const std::string& bin) { ASSERT_EQ(::mkfifo((bin + "/bank.bin").c_str(), 0644), 0); },
         "cannot be read: not a regular file; nothing was sent"},
        {"past its region", [](const std::string& bin) { PutFile(bin + "/bank.bin", Bytes(0x20001, 2)); },
         "cannot be sent: it is larger than its region"},
        {"copy refused",
         [](const std::string& bin) {
             PutFile(bin + "/bank.bin", Bytes(200, 2));
             ASSERT_EQ(PlantAll(bin, "bank.binParGen_", 0, ReadBackNameTries, bin), "");
         },
         "Cannot create the read-back copy in folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The canonical path matches how the descriptor's folder is named back. The space in "p q"
        // checks that it is quoted as a whole.
        const std::string bin = fs::canonical(Folder("dev-fd-named")).string() + "/p q/bin";
        fs::create_directories(bin);
        c.put(bin);
        const int folder = ::open(bin.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        TCoreRig rig;
        const std::string said = RunAuto(rig, {"NO", "NO", "PW", "PR"}, "", "/dev/fd/" + std::to_string(folder) + "/bank.bin");
        ::close(folder);
        // Every text the run produced, on stderr and in the window, is gathered so that one search
        // can prove "/dev/fd" appears nowhere.
        std::string everything = said + "\n" + rig.View.RefusedReason;
        for (const auto& list : {rig.View.Missing, rig.View.Problems, rig.View.Errors})
            for (const std::string& text : list) everything += "\n" + text;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(everything.find("/dev/fd"), std::string::npos) << everything;
        // A refused copy names the folder; every other message names the image inside it.
        const std::string named = c.says.rfind("Cannot create", 0) == 0 ? "\"" + bin + "\"" : "\"" + bin + "/bank.bin\"";
        EXPECT_NE(said.find(named), std::string::npos) << said;
        if (!rig.View.Missing.empty()) EXPECT_EQ(rig.View.Missing[0], "File Project not found: " + bin + "/bank.bin");
    }
    // Only /dev/fd followed by a number at the start of an absolute path is translated; anything
    // else is shown unchanged.
    EXPECT_EQ(ShownPath("/dev/fd/x/bank.bin"), "/dev/fd/x/bank.bin");  // not a descriptor's number
    EXPECT_EQ(ShownPath("relative/dev/fd/3/bank.bin"), "relative/dev/fd/3/bank.bin");
}

// root's update in folders that the members of staff write in (MASTER, the project's bin): a member has taken
// the names of both read-back copies, and the next ones, with links into a folder of root's, FIFOs, folders and
// files. The update passes them over, creates nothing through a link, blocks on nothing and ends as the converter
// answers; all that was planted stays as it was.
class ReadBackInASharedFolder : public SharedFolderTest {
protected:
    // The fixture is given the name for its shared folders; Shared() makes folders there with a
    // given mode.
    ReadBackInASharedFolder() : SharedFolderTest("drellup-readback") {}
};

TEST_F(ReadBackInASharedFolder, NamesAnotherUserTookAreNeverOpenedFollowedOrReplaced) {
    // MASTER and the project's bin are group-writable (0775), so a staff member can create entries
    // in them.
    const std::string master = Shared("MASTER", 0775), bin = Shared("p", 0775) + "/bin";
    ASSERT_EQ(Shared("p/bin", 0775), bin);
    const std::string rootOnly = Shared("root-only", 0700);
    PutFile(rootOnly + "/kept", "kept");
    const std::string fw = master + "/sim41937.sim", proj = bin + "/bank.bin";
    PutFile(fw, Bytes(150, 1));
    PutFile(proj, Bytes(200, 2));
    // The member plants twice as many names as there are plant kinds in each folder, so that both
    // copies have to look past many occupied names.
    const size_t taken = 2 * PlantKinds.size();
    // The plants are made as the member, in the staff group, so they belong to another user; the
    // links point into the folder only root may enter.
    ASSERT_EQ(As(Member, MemberGroup, InStaff,
                 [&] {
                     return PlantAll(master, "USB", 0, taken, rootOnly) +
                            PlantAll(bin, "bank.binParGen_", 0, taken, rootOnly);
                 }),
              "");
    const auto masterBefore = Entries(master), binBefore = Entries(bin);
    TCoreRig rig;
    RunAuto(rig, {"FW", "FR", "PW", "PR"}, fw, proj);
    EXPECT_EQ(rig.View.Codes, (std::array<int, 3>{1, 2, 2}));
    // The run completes with the start command, despite every planted name.
    EXPECT_EQ(rig.GoApp(), 1);
    // The root-only folder is unchanged, so no copy was written through a link into it.
    EXPECT_EQ(Entries(rootOnly), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(simfiles::ReadFile(rootOnly + "/kept"), "kept");
    EXPECT_EQ(PlantsIntact(master, "USB", 0, taken), "");
    EXPECT_EQ(PlantsIntact(bin, "bank.binParGen_", 0, taken), "");
    // The listings match, so the copies made were removed and nothing planted was added to or
    // removed.
    EXPECT_EQ(Entries(master), masterBefore);
    EXPECT_EQ(Entries(bin), binBefore);
}

// A member's link at bin/bank.bin to a file only root may read: root's update refuses the image naming the link
// before the port opens, and sends nothing of that file. Root's own link there is read.
TEST_F(ReadBackInASharedFolder, AMembersLinkAtTheImageIsNotRead) {
    const std::string master = Shared("MASTER", 0775), bin = Shared("p", 0775) + "/bin";
    ASSERT_EQ(Shared("p/bin", 0775), bin);
    const std::string kept = Shared("root-only", 0700) + "/kept.bin";
    PutFile(kept, Bytes(200, 7));
    const std::string fw = master + "/sim41937.sim", proj = bin + "/bank.bin";
    PutFile(fw, Bytes(150, 1));
    // The member puts a link at the image's name pointing to a file that only root may read.
    ASSERT_EQ(As(Member, MemberGroup, InStaff,
                 [&] { return std::string(::symlink(kept.c_str(), proj.c_str()) == 0 ? "" : "no link"); }),
              "");
    TCoreRig rig;
    int opened = 0;
    rig.Core.SetPortFactory([&]() -> std::unique_ptr<ICommPort> {
        ++opened;
        return std::make_unique<TFakeLink>(rig.Sim, rig.Clock, rig.SimMutex);
    });
    const std::string said = RunAuto(rig, {"FW", "FR", "PW", "PR"}, fw, proj);
    std::string why = OthersLink("It");
    // The sentence continues with "; nothing was sent", so its full stop is dropped.
    why.pop_back();  // the sentence goes on
    EXPECT_NE(said.find("configuration image \"" + proj + "\" cannot be read: " + why + "; nothing was sent"),
              std::string::npos)
        << said;
    EXPECT_EQ(rig.View.Refused, "Nothing sent");
    EXPECT_EQ(opened, 0);
    // Nothing of the root-only file reached the adapter, and no port was opened.
    EXPECT_EQ(rig.WithSim([](TAdapterSim& s) { return s.BytesReceived; }), 0u);

    ASSERT_EQ(::unlink(proj.c_str()), 0);
    // The same link, now made by the test itself, is followed and the file is read.
    ASSERT_EQ(::symlink(kept.c_str(), proj.c_str()), 0);
    TCoreRig roots;
    RunAuto(roots, {"NO", "NO", "PW", "PR"}, fw, proj);
    // With root's own link, the configuration is written and verified: {1, 0, 2}.
    EXPECT_EQ(roots.View.Codes, (std::array<int, 3>{1, 0, 2}));
}
