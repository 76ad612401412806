// Drellup's window driven through the window layer against the adapter simulator, with pictures of
// the window in its states (test-output/drellup/*.png).
#include "canupdate/UMain.h"

#include "canupdate/button/EwCheckBox.h"
#include "canupdate/button/LbButton.h"
#include "canupdate/sim/SimLinks.h"
#include "canupdate/sim/TestFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/serial/Serial.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <system_error>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using simfiles::PutFile;

namespace {

// A gtest global environment is registered during static initialization through gApplication, so
// its SetUp runs once before any test. Every test here builds a TFMain, and the harness's
// application must already exist when that happens.
class TApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestHarness::EnsureApplication(); }
};
::testing::Environment* const gApplication = ::testing::AddGlobalTestEnvironment(new TApplicationEnvironment);

// Turns a state's name into a picture path. For example, "manual-start" becomes
// CORVANE_TEST_OUTPUT + "/drellup/manual-start.png". All the window tests write into that one
// folder.
std::string Picture(const std::string& name) { return std::string(CORVANE_TEST_OUTPUT) + "/drellup/" + name + ".png"; }

// Image content made from a size and a seed. The tests keep the returned string and compare it
// with the simulator's memory after a write, rather than building it again.
std::string Bytes(size_t n, int seed) { return simfiles::PatternBytes(n, seed, 5); }

// The window as the program builds it, for the given command line.
struct TWindow {
    // TWindow owns this form: it is created in the constructor and deleted in the destructor.
    // Tests copy the pointer, but may use it only while the TWindow lives.
    TFMain* Form;
    // The arguments are set before the form is constructed. Tests check the automatic panel, its
    // timer and the client size right after construction, so the command line has to be in place
    // while the form is built.
    explicit TWindow(const std::vector<std::string>& args) {
        SetDrellupArguments(args);
        Form = new TFMain(nullptr);
        Form->AfterConstruction();
    }
    // Pending events are handled after the delete, so work the window left queued is done before
    // the next test builds its own window.
    ~TWindow() {
        delete Form;
        TestHarness::ProcessEvents();
    }
    // Clicks the control's centre, then handles events. A test can therefore read captions, or the
    // simulator's memory, as soon as Click returns.
    void Click(TControl* c) {
        TestHarness::Click(c, c->Width() / 2, c->Height() / 2);
        TestHarness::ProcessEvents();
    }
};

}  // namespace

// Walks the manual controls in the order a user needs them: connect, search, write and read the
// project, write the firmware, start the application, disconnect.
TEST(DrellupWindow, ManualButtonsDriveTheConverter) {
    TPtySim sim;
    // The simulated converter answers only at 125000. Search index 7, chosen below, is that rate.
    sim.With([](TAdapterSim& a) { return a.Faults.ConverterRate = 125000; });
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/drellup-window";
    fs::remove_all(dir);
    const std::string image = Bytes(200, 3);
    // The firmware the write button sends. It lives under the program folder set below, at the
    // path the last test shows the program naming when the file is missing.
    PutFile(dir + "/master/Sim41xxx.sim", image);

    // No arguments: no automatic run, so the manual group boxes are the window.
    TWindow w({});
    TFMain* f = w.Form;
    f->Core().SetProgramFolder(dir);
    TestHarness::ShowAndActivate(f);
    EXPECT_FALSE(f->Panel_Auto->Visible());
    EXPECT_FALSE(f->GroupBox4->Visible());
    // These are the outer width and height; the designed-layout test checks the client size
    // instead, 370 wide.
    EXPECT_EQ(f->Width(), 378);
    EXPECT_EQ(f->Height(), 592);
    EXPECT_EQ(f->LStatusCOMPort->Caption(), "Disconnect");
    EXPECT_EQ(f->CB_CAN_Search->ItemIndex(), 0);
    EXPECT_EQ(f->CB_BR_C0->Text(), "250000");
    EXPECT_TRUE(f->CB_Read->Checked());
    TestHarness::SaveToPng(f, Picture("manual-start"));

    // From here on, the script records each dialog the window asks. The first search click, made
    // before any port is connected, must yield exactly one error request.
    TestHarness::TDialogScript script;
    w.Click(f->BtnSearchDevice);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Error! Connect ComPort and Search the device before");

    // The pseudo-terminal path is added to the port list and selected, because the list does not
    // hold it by itself.
    f->CB_COMPort_List->Items()->Add(sim.Path());
    f->CB_COMPort_List->SetItemIndex(f->CB_COMPort_List->Items()->Count() - 1);
    w.Click(f->Btn_Connect);
    EXPECT_EQ(f->LStatusCOMPort->Caption(), "COM Port Connected");

    // The buttons are off while the search runs, and the window keeps handling its messages.
    bool disabledDuringSearch = false;
    // look queues itself again each turn of the loop until the caption reads "Searching...", then
    // samples the two buttons once. If a result caption shows first, it stops,
    // disabledDuringSearch stays false, and the expectation after the click fails.
    std::function<void()> look = [&] {
        const std::string now = f->Label7->Caption();
        if (now.rfind("Device", 0) == 0 || now.rfind("Error", 0) == 0) return;  // missed it: fails below
        if (now != "Searching...") {
            TestHarness::RunLater(look);  // not searching yet: look again at the next turn of the loop
            return;
        }
        disabledDuringSearch = !f->Btn_Disconnect->Enabled() && !f->LbButton5->Enabled();
    };
    TestHarness::RunLater(look);
    // The search list holds a placeholder and then the eleven rates, so index 7 is "125000". That
    // is the simulator's rate, and the search finds the device straight away.
    f->CB_CAN_Search->SetItemIndex(7);
    w.Click(f->BtnSearchDevice);
    EXPECT_TRUE(disabledDuringSearch);
    EXPECT_TRUE(f->Btn_Disconnect->Enabled());
    EXPECT_EQ(f->Label7->Caption(), "Device Found (@ 125 Kbit/s)");
    EXPECT_EQ(f->Label8->Caption(), "OK 00000000");
    TestHarness::SaveToPng(f, Picture("manual-found"));

    // Index 8 of CB_BR_C0 is expected to store 500000 at 0x58000. CAN 1 keeps its designed 250000
    // at 0x58004, and the board ID 0x2A lands at 0x58008.
    f->CB_BR_C0->SetItemIndex(8);
    f->E_ID_Board->SetText("0x2A");
    w.Click(f->LbButton1);
    sim.With([](TAdapterSim& a) {
        EXPECT_EQ(a.Word(0x58000), 500000u);
        EXPECT_EQ(a.Word(0x58004), 250000u);
        EXPECT_EQ(a.Word(0x58008), 0x2Au);
        return 0;
    });
    // The controls are set to other values before the read. "Project readed correctly" then proves
    // that 500000 and 0x2A came back from the converter's memory, not from the controls.
    f->CB_BR_C0->SetItemIndex(0);
    f->E_ID_Board->SetText("");
    w.Click(f->LbButton2);
    EXPECT_EQ(f->Label9->Caption(), "Project readed correctly");
    EXPECT_EQ(f->CB_BR_C0->Text(), "500000");
    EXPECT_EQ(f->E_ID_Board->Text(), "0x2A");

    // Pre-answers the next confirmation with 6, the Yes answer, so the firmware write goes ahead
    // without a person.
    script.Answer(6);  // Yes
    w.Click(f->LbButton5);
    EXPECT_EQ(script.Requests().back().Text, "Do you really want to update the firmware?");
    EXPECT_EQ(f->Label11->Caption(), "Update Done");
    EXPECT_EQ(f->GPB->Position(), 100);
    // The firmware lands at 0x8000. The word at 0x78104 holds its end, 0x8000 + 200 = 0x80C8.
    sim.With([&](TAdapterSim& a) {
        EXPECT_EQ(std::string(a.Memory.begin() + 0x8000, a.Memory.begin() + 0x8000 + 200), image);
        EXPECT_EQ(a.Word(0x78104), 0x8000u + 200);
        return 0;
    });
    TestHarness::SaveToPng(f, Picture("manual-firmware"));

    w.Click(f->CreateBin);
    // Nothing answers the start command: give the simulator its turn to read it.
    EXPECT_TRUE(TestHarness::PumpUntil([&] { return sim.With([](TAdapterSim& a) { return a.GoAppCount; }) == 1; }));
    w.Click(f->Btn_Disconnect);
    EXPECT_EQ(f->LStatusCOMPort->Caption(), "Disconnect");
    // Disconnecting releases the core's port object, not only the caption.
    EXPECT_EQ(f->Core().USB_CAN(), nullptr);
}

// Only FW and FR are asked for, so the project line reads "Not Used" and no start command follows.
TEST(DrellupWindow, CommandLineShowsTheAutomaticPanel) {
    TPtySim sim;
    sim.With([](TAdapterSim& a) { return a.Faults.ConverterRate = 125000; });
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/drellup-window-auto";
    fs::remove_all(dir);
    PutFile(dir + "/MASTER/sim41937.sim", Bytes(256, 1));

    // The argument order is port, rate index, the four operation words, firmware path,
    // configuration path. bank.bin is never created, and with both project words NO it is never
    // read.
    TWindow w({sim.Path(), "7", "FW", "FR", "NO", "NO", dir + "/MASTER/sim41937.sim", dir + "/bank.bin"});
    TFMain* f = w.Form;
    EXPECT_TRUE(f->PB_Auto());
    EXPECT_TRUE(f->Panel_Auto->Visible());
    EXPECT_FALSE(f->GroupBox3->Visible());
    // The client area is one pixel larger each way than the 401 by 161 automatic panel.
    EXPECT_EQ(f->ClientWidth(), 402);
    EXPECT_EQ(f->ClientHeight(), 162);
    // The run starts from this timer, not from the constructor. The window is shown and pictured
    // while it still reads "Waiting...".
    EXPECT_TRUE(f->T_Avvio_Auto->Enabled());
    TestHarness::ShowAndActivate(f);
    TestHarness::SaveToPng(f, Picture("auto-waiting"));

    ASSERT_TRUE(TestHarness::PumpUntil([&] { return f->AutoRunFinished(); }, 60000));
    EXPECT_EQ(f->LInit->Caption(), "OK");
    EXPECT_EQ(f->LInit->Font()->Color(), clLime);
    EXPECT_EQ(f->LFirm->Caption(), "OK");
    EXPECT_EQ(f->LProj->Caption(), "Not Used");
    EXPECT_EQ(f->ProgressBar1->Position(), 100);
    EXPECT_EQ(sim.With([](TAdapterSim& a) { return a.GoAppCount; }), 0);  // a firmware-only run leaves it in boot
    TestHarness::SaveToPng(f, Picture("auto-done"));
}

// Index 99 lies outside 0 to 11, the eleven rates after the search list's placeholder. Standard
// error is captured only now, because the refusal is written during the pumped run.
TEST(DrellupWindow, ARefusedBitRateShowsOnThePanelAndNothingReachesThePort) {
    TPtySim sim;
    TWindow w({sim.Path(), "99", "FW", "FR", "PW", "PR", "fw.sim", "bank.bin"});
    TFMain* f = w.Form;
    TestHarness::ShowAndActivate(f);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return f->AutoRunFinished(); }, 60000));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("CAN bit-rate index \"99\" refused"), std::string::npos);
    EXPECT_EQ(f->LInit->Caption(), "Bad bit rate \"99\"");
    EXPECT_EQ(f->LInit->Font()->Color(), clRed);
    EXPECT_NE(f->LInit->Hint().find("from 0 to 11"), std::string::npos);
    EXPECT_EQ(f->LFirm->Caption(), "Error");
    EXPECT_EQ(f->LProj->Caption(), "Error");
    EXPECT_EQ(f->Core().USB_CAN(), nullptr);
    EXPECT_EQ(sim.With([](TAdapterSim& a) { return a.BytesReceived; }), 0u);
    TestHarness::SaveToPng(f, Picture("auto-bad-rate"));
}

// A command line that starts no run leaves the designed window usable by hand: no status panel over the
// controls, no placeholder text, nothing started; a wrong count says so on standard error.
TEST(DrellupWindow, ACommandLineThatStartsNoRunLeavesTheControlsUsable) {
    // Counts of 1, 2 and 7 arguments are refused. Eight, the full count, is accepted, but with
    // every operation NO it starts nothing.
    const struct {
        std::vector<std::string> args;
        bool countRefused;
    } cases[] = {
        {{"ttyUSB0"}, true},
        {{"ttyUSB0", "7"}, true},
        {{"ttyUSB0", "7", "FW", "FR", "PW", "PR", "fw.sim"}, true},
        {{"ttyUSB0", "7", "NO", "NO", "NO", "NO", "fw.sim", "bank.bin"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size());
        // Capture covers construction only, since the count message is written while the window
        // reads its arguments.
        testing::internal::CaptureStderr();
        TWindow w(c.args);
        const std::string said = testing::internal::GetCapturedStderr();
        TFMain* f = w.Form;
        TestHarness::ShowAndActivate(f);
        EXPECT_FALSE(f->Panel_Auto->Visible());
        EXPECT_FALSE(f->T_Avvio_Auto->Enabled());
        EXPECT_FALSE(f->PB_Auto());
        for (TControl* g : {f->GroupBox1, f->GroupBox2, f->GroupBox3}) EXPECT_TRUE(g->Visible());
        EXPECT_EQ(f->ClientWidth(), 370);
        EXPECT_EQ(f->LStatusCOMPort->Caption(), "Disconnect");
        EXPECT_EQ(f->Label11->Caption(), "");
        EXPECT_EQ(said.find("expected (PORT RATE") != std::string::npos, c.countRefused) << said;
        if (c.args.size() == 7) TestHarness::SaveToPng(f, Picture("wrong-count"));
        // Events are handled before the port check, so work queued during construction cannot have
        // opened a port unnoticed.
        TestHarness::ProcessEvents();
        EXPECT_EQ(f->Core().USB_CAN(), nullptr);
    }
}

// The firmware image is absent and the configuration image present. The refusal must come before
// the port opens, so the simulator receives no byte.
TEST(DrellupWindow, AMissingImageSendsNothing) {
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/drellup-window-refused";
    fs::remove_all(dir);
    PutFile(dir + "/bank.bin", Bytes(100, 2));
    TPtySim sim;
    TWindow w({sim.Path(), "7", "FW", "FR", "PW", "PR", dir + "/MASTER/sim41937.sim", dir + "/bank.bin"});
    TFMain* f = w.Form;
    TestHarness::ShowAndActivate(f);
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return f->AutoRunFinished(); }, 60000));
    EXPECT_EQ(f->LInit->Caption(), "Nothing sent");
    EXPECT_EQ(f->LInit->Font()->Color(), clRed);
    EXPECT_NE(f->LInit->Hint().find("sim41937.sim"), std::string::npos);
    EXPECT_EQ(f->LFirm->Caption(), "File Firmware not found");
    EXPECT_EQ(f->LProj->Caption(), "Error");
    // The project step is never reached, so its "Error" shows in grey rather than red.
    EXPECT_EQ(f->LProj->Font()->Color(), clGray);
    EXPECT_EQ(f->Core().USB_CAN(), nullptr);
    EXPECT_EQ(sim.With([](TAdapterSim& a) { return a.BytesReceived; }), 0u);
    TestHarness::SaveToPng(f, Picture("auto-missing-image"));
}

// Six arguments with every operation NO give the designed layout, with nothing started to change
// it.
TEST(DrellupWindow, DesignedTextsAndColours) {
    TWindow w({"ttyUSB0", "0", "NO", "NO", "NO", "NO"});  // parameters without a run: the designed layout
    TFMain* f = w.Form;
    EXPECT_EQ(f->Caption(), "RI41937 CAN Update");
    EXPECT_EQ(f->BorderStyle(), bsSingle);
    EXPECT_EQ(f->BorderIcons(), static_cast<TBorderIcons>(biSystemMenu));
    EXPECT_EQ(f->Color(), static_cast<TColor>(0xEDF7F8));
    EXPECT_EQ(f->Font()->Name(), "Verdana");
    EXPECT_EQ(f->Font()->Size(), 8);
    EXPECT_EQ(f->ClientWidth(), 370);
    EXPECT_EQ(f->ClientHeight(), 647);
    const struct { TControl* control; const char* text; } captions[] = {
        {f->GroupBox3, " UPDATE "}, {f->Label4, "Select COM Port "}, {f->Btn_Connect, "Connect COMPort"},
        {f->Btn_Disconnect, "Disconnect COMPort"}, {f->Label5, "COM Port status : "}, {f->LStatusCOMPort, "Disconnect"},
        {f->Label6, "CAN Baudrate"}, {f->BtnSearchDevice, "Search Device"}, {f->Label12, "Search Device: "},
        {f->Label7, "--- "}, {f->CreateBin, "Go to Application"}, {f->GroupBox1, " PROJECT "},
        {f->Label1, "Baudrate CAN 0 "}, {f->Label2, "Baudrate CAN 1"}, {f->Label3, "ID Board"},
        {f->LbButton1, "Write Project"}, {f->LbButton2, "Read Project"}, {f->Label9, "---"},
        {f->GroupBox2, " FIRMWARE "}, {f->LbButton5, "Write Firmware"}, {f->CB_Read, "Read after write"},
        {f->Label10, "Progress : "}, {f->Label11, ""}, {f->GroupBox4, " PROTECTION "},
        {f->LbButton3, "Read Protection"}, {f->LbButton4, "Write Protection"}, {f->Label8, "Protection"},
        {f->Label13, "INIT :"}, {f->LInit, "Waiting..."}, {f->Label14, "FIRMWARE :"}, {f->LFirm, "Waiting..."},
        {f->Label15, "PROJECT :"}, {f->LProj, "Waiting..."}, {f->StaticText1, "Ver. 1.002"}, {f->Btn_Search_COMPort, ""},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.control->Caption(), c.text);
    }
    EXPECT_EQ(f->Btn_Search_COMPort->Hint(), "Search COM Port Avaiable");
    EXPECT_EQ(f->E_ID_Board->Text(), "0x55");
    EXPECT_EQ(f->E_Protection->Text(), "0x6B");
    EXPECT_EQ(f->LInit->Font()->Style(), TFontStyles(fsBold));
    EXPECT_EQ(f->Panel_Auto->Width(), 401);
    EXPECT_EQ(f->Panel_Auto->Height(), 161);
    EXPECT_EQ(f->T_Avvio_Auto->Interval(), 300u);

    std::vector<std::string> rates;
    for (int i = 0; i < f->CB_CAN_Search->Items()->Count(); ++i) rates.push_back(f->CB_CAN_Search->Items()->Strings(i));
    // Twelve entries: a placeholder, then eleven rates whose position is the command line's index.
    // CB_BR_C1 holds the eleven rates only.
    EXPECT_EQ(rates, (std::vector<std::string>{"Search Baudrate", "5000", "10000", "20000", "50000", "62500", "100000",
                                               "125000", "250000", "500000", "800000", "1000000"}));
    EXPECT_EQ(f->CB_BR_C1->Items()->Count(), 11);
    EXPECT_EQ(f->CB_BR_C1->Text(), "250000");

    // All ten buttons share one style and one set of colours. The trace names the failing button
    // by its caption.
    for (TLbButton* b : {f->Btn_Search_COMPort, f->Btn_Connect, f->Btn_Disconnect, f->BtnSearchDevice, f->CreateBin,
                         f->LbButton1, f->LbButton2, f->LbButton5, f->LbButton3, f->LbButton4}) {
        SCOPED_TRACE(b->Caption());
        EXPECT_EQ(b->Style(), bsEncarta);
        EXPECT_EQ(b->Color(), static_cast<TColor>(0xEDF7F8));
        EXPECT_EQ(b->ColorWhenDown(), static_cast<TColor>(0x0080FF));
        EXPECT_EQ(b->HotTrackColor(), clSkyBlue);
        EXPECT_EQ(b->LightColor(), static_cast<TColor>(0x333333));
        EXPECT_EQ(b->ShadowColor(), static_cast<TColor>(0x333333));
    }
}

TEST(DrellupWindow, ParametersWithoutAWriteStartNothing) {
    TWindow w({"ttyUSB0", "0", "NO", "FR", "NO", "PR", "fw.sim", "bank.bin"});
    EXPECT_FALSE(w.Form->PB_Auto());  // the manual controls show, so their bar shows the progress
    EXPECT_FALSE(w.Form->T_Avvio_Auto->Enabled());
    EXPECT_EQ(w.Form->CB_COMPort_List->Items()->Count(), 0);
    EXPECT_EQ(w.Form->LStatusCOMPort->Caption(), "Disconnect");
}

// How many of this process's open files are the device at `path`.
static int OpenCount(const std::string& path) {
    // Counts this process's descriptors whose /proc link names path. The error_code overload
    // yields an empty path, not an exception, for a descriptor closed during the walk, such as the
    // iterator's own.
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        n += fs::read_symlink(e.path(), ec) == path;
    }
    return n;
}

// The port the program opens, with each BOOT frame of a search held until the test has seen the rates before it:
// a busy machine must not let the search run ahead of the window that shows it.
class TRateGatedPort : public ICommPort {
public:
    // The real port opens at construction. FSeen refers to the test's counter, which must outlive
    // this port.
    TRateGatedPort(const std::string& path, const std::atomic<int>& seen) : FSeen(seen) {
        FComm.SetDeviceName(path);
        FComm.Open();
    }
    // Every byte written is kept, and BOOT data is counted over all of it. Frame n is held until
    // seen reaches n - 1. For example, the third BOOT waits for seen 2, that is for the bar to
    // have shown three positions: 0, 11 and 22.
    int Write(const void* Buf, int Count) override {
        FWritten.append(static_cast<const char*>(Buf), static_cast<size_t>(Count));
        int boots = 0;
        for (size_t at = FWritten.find(BootData); at != std::string::npos; at = FWritten.find(BootData, at + 1)) ++boots;
        // Bounded, so that a search that went wrong fails below instead of hanging here.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (FSeen < boots - 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return FComm.Write(Buf, Count);
    }
    int Read(void* Buf, int Count) override { return FComm.Read(Buf, Count); }
    int InQueCount() override { return FComm.InQueCount(); }
    void PurgeIn() override { FComm.PurgeIn(); }
    void PurgeOut() override { FComm.PurgeOut(); }
    bool LinkLost() override { return FComm.LinkLost(); }

private:
    static constexpr const char* BootData = "424F4F54424F4F54";  // "BOOTBOOT" as the frame's data
    const std::atomic<int>& FSeen;
    TComm FComm{nullptr};
    std::string FWritten;
};

// The adapter never answers, so the search would try every rate unless the close box stops it.
TEST(DrellupWindow, TheCloseBoxEndsASearchOfASilentPortAndClosesThePort) {
    TPtySim sim;
    sim.With([](TAdapterSim& a) { return a.Faults.Silent = true; });
    // The protocol's waits shortened: a search of all nine rates lasts about 2.5 s instead of over two minutes.
    SetRealCanClockSpeed(50);
    // Restores the normal clock speed on scope exit, including an early return from a failed
    // ASSERT.
    struct TSpeedBack {
        ~TSpeedBack() { SetRealCanClockSpeed(1); }
    } speedBack;
    TWindow w({});
    TFMain* f = w.Form;
    TestHarness::ShowAndActivate(f);
    std::atomic<int> seen{0};  // rates tried that the bar has shown
    // The core builds its ports through this factory, so Connect opens the gated port. The
    // descriptor count rising by one confirms it.
    f->Core().SetPortFactory([&] { return std::make_unique<TRateGatedPort>(sim.Path(), seen); });
    f->CB_COMPort_List->Items()->Add(sim.Path());
    f->CB_COMPort_List->SetItemIndex(f->CB_COMPort_List->Items()->Count() - 1);
    const int before = OpenCount(sim.Path());
    w.Click(f->Btn_Connect);
    ASSERT_EQ(f->LStatusCOMPort->Caption(), "COM Port Connected");
    EXPECT_EQ(OpenCount(sim.Path()), before + 1);

    // While the search runs the window handles its messages: it moves, its bar shows each rate tried, and the
    // close box is taken after the third rate.
    std::vector<int> bar;
    bool closed = false, moved = false;
    // watch records each distinct bar position and releases held frames through seen. It moves the
    // window once, takes a picture at the second rate and closes at the fourth. Setting seen to 9
    // lets every later frame through, so the close cannot wait on the gate.
    std::function<void()> watch = [&] {
        const std::string now = f->Label7->Caption();
        if (now.rfind("Device", 0) == 0 || now.rfind("Error", 0) == 0) return;  // ended before the close: fails below
        if (now != "Searching...") {
            TestHarness::RunLater(watch);  // not searching yet
            return;
        }
        const int position = f->GPB->Position();
        if (bar.empty() || bar.back() != position) bar.push_back(position);
        seen = static_cast<int>(bar.size()) - 1;
        if (!moved) {
            f->SetLeft(f->Left() + 40);
            moved = true;
        }
        if (bar.size() == 2) TestHarness::SaveToPng(f, Picture("manual-searching"));
        if (bar.size() == 4) {
            f->Close();
            closed = true;
            seen = 9;  // nothing held any more
            return;
        }
        TestHarness::RunLater(watch);
    };
    TestHarness::RunLater(watch);
    w.Click(f->BtnSearchDevice);
    ASSERT_TRUE(closed);
    EXPECT_EQ(bar, (std::vector<int>{0, 11, 22, 33}));
    EXPECT_TRUE(moved);
    EXPECT_TRUE(TestHarness::PumpUntil([&] { return !f->Visible(); }));
    // The search stopped where it was: the fourth rate at most got its BOOT frame.
    EXPECT_LE(sim.With([](TAdapterSim& a) { return a.BootRates.size(); }), 4u);
    EXPECT_EQ(f->Core().USB_CAN(), nullptr);
    EXPECT_EQ(f->LStatusCOMPort->Caption(), "Disconnect");
    // Closing ended the search and the port: the count of descriptors on the device is back to
    // where it was before connecting.
    EXPECT_EQ(OpenCount(sim.Path()), before);
}

TEST(DrellupWindow, APortTheUserMayNotOpenSaysWhichGroupMay) {
    TPtySim sim;
    // The hook reports EACCES for the simulator's path only. It is cleared right after the click,
    // so later opens in the process go through normally.
    SetSerialOpenCheck([&](const std::string& path) { return path == sim.Path() ? EACCES : 0; });
    TWindow w({});
    TFMain* f = w.Form;
    TestHarness::ShowAndActivate(f);
    f->CB_COMPort_List->Items()->Add(sim.Path());
    f->CB_COMPort_List->SetItemIndex(f->CB_COMPort_List->Items()->Count() - 1);
    TestHarness::TDialogScript script;
    w.Click(f->Btn_Connect);
    SetSerialOpenCheck(nullptr);
    EXPECT_EQ(f->LStatusCOMPort->Caption(), "Error!!");
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, PermissionText(sim.Path()));
    EXPECT_NE(script.Requests()[0].Text.find("the user must be in the group "), std::string::npos);
}

TEST(DrellupWindow, AnUnpluggedAdapterShowsAsNotConnected) {
    TPtySim sim;
    sim.With([](TAdapterSim& a) { return a.Faults.ConverterRate = 125000; });
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/drellup-window-cut";
    fs::remove_all(dir);
    PutFile(dir + "/master/Sim41xxx.sim", Bytes(300, 4));
    TWindow w({});
    TFMain* f = w.Form;
    f->Core().SetProgramFolder(dir);
    TestHarness::ShowAndActivate(f);
    f->CB_COMPort_List->Items()->Add(sim.Path());
    f->CB_COMPort_List->SetItemIndex(f->CB_COMPort_List->Items()->Count() - 1);
    w.Click(f->Btn_Connect);
    f->CB_CAN_Search->SetItemIndex(7);
    w.Click(f->BtnSearchDevice);
    ASSERT_EQ(f->Label7->Caption(), "Device Found (@ 125 Kbit/s)");

    TestHarness::TDialogScript script;
    script.Answer(6);  // Yes
    w.Click(f->LbButton5);
    ASSERT_EQ(f->Label11->Caption(), "Update Done");
    EXPECT_EQ(f->GPB->Position(), 100);

    // Read-back cut after its first block: the operation ends with its error, no copy stays behind.
    sim.With([](TAdapterSim& a) { return a.Faults.CloseAfterReads = a.ReadBlocks + 1; });
    script.Answer(6);
    w.Click(f->LbButton5);
    EXPECT_EQ(f->Label11->Caption(), "Error in Read Firmware");
    EXPECT_EQ(f->LStatusCOMPort->Caption(), "Error!! Connection lost");
    EXPECT_EQ(f->Label7->Caption(), "--- ");
    EXPECT_TRUE(f->LbButton5->Enabled());
    int copies = 0;
    // Any .b79 file left is a read-back copy. A cut read-back must leave none in the program
    // folder.
    for (const auto& e : fs::recursive_directory_iterator(dir)) copies += e.path().extension() == ".b79";
    EXPECT_EQ(copies, 0);
    TestHarness::SaveToPng(f, Picture("manual-link-lost"));

    // The next button asks for a connection again.
    const size_t asked = script.Requests().size();
    // After the loss the device counts as unsearched, so the project read asks for a connection
    // and search first.
    w.Click(f->LbButton2);
    ASSERT_EQ(script.Requests().size(), asked + 1);
    EXPECT_EQ(script.Requests().back().Text, "Error! Connect ComPort and Search the device before");
}

// The link closes after two writes, during the firmware. The script exists before the window, so
// any dialog raised during the run is recorded, and none may be.
TEST(DrellupWindow, AnUnpluggedAdapterEndsTheAutomaticRunWithoutASerialErrorBox) {
    TPtySim sim;
    sim.With([](TAdapterSim& a) {
        a.Faults.ConverterRate = 125000;
        return a.Faults.CloseAfterWrites = 2;
    });
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/drellup-window-auto-cut";
    fs::remove_all(dir);
    PutFile(dir + "/MASTER/sim41937.sim", Bytes(256, 1));
    PutFile(dir + "/bank.bin", Bytes(100, 2));
    TestHarness::TDialogScript script;
    TWindow w({sim.Path(), "7", "FW", "FR", "PW", "PR", dir + "/MASTER/sim41937.sim", dir + "/bank.bin"});
    TFMain* f = w.Form;
    TestHarness::ShowAndActivate(f);
    ASSERT_TRUE(TestHarness::PumpUntil([&] { return f->AutoRunFinished(); }, 60000));
    // INIT passes because search and protection come before the block writes. Both transfer lines
    // show "Error" once the link is gone.
    EXPECT_EQ(f->LInit->Caption(), "OK");
    EXPECT_EQ(f->LFirm->Caption(), "Error");
    EXPECT_EQ(f->LProj->Caption(), "Error");
    EXPECT_TRUE(script.Requests().empty());
    TestHarness::SaveToPng(f, Picture("auto-link-lost"));
}

TEST(DrellupWindow, MessagesSayWhatIsMissingAndTheBarStartsAtZero) {
    TPtySim sim;
    sim.With([](TAdapterSim& a) { return a.Faults.ConverterRate = 125000; });
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/drellup-window-messages";
    fs::remove_all(dir);
    // The upper-case name differs from master/Sim41xxx.sim, the path the program names at the end.
    // The "Update Done" below shows it still finds the file.
    PutFile(dir + "/MASTER/SIM41XXX.sim", Bytes(200, 9));  // named on a system that ignores case
    TWindow w({});
    TFMain* f = w.Form;
    f->Core().SetProgramFolder(dir);
    TestHarness::ShowAndActivate(f);
    f->CB_COMPort_List->Items()->Add(sim.Path());
    f->CB_COMPort_List->SetItemIndex(f->CB_COMPort_List->Items()->Count() - 1);
    w.Click(f->Btn_Connect);
    TestHarness::TDialogScript script;
    const std::string searchFirst = "Error! Connect ComPort and Search the device before";

    // Connected but not searched: the write is refused with a dialog, and nothing reaches the
    // converter.
    w.Click(f->LbButton5);  // connected, not searched
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests().back().Text, searchFirst);

    f->CB_CAN_Search->SetItemIndex(7);
    w.Click(f->BtnSearchDevice);
    script.Answer(6);  // Yes
    w.Click(f->LbButton5);
    EXPECT_EQ(f->Label11->Caption(), "Update Done");
    EXPECT_EQ(f->GPB->Position(), 100);

    // The converter leaves its bootloader: a write asks for a new search at once.
    w.Click(f->CreateBin);
    EXPECT_EQ(f->Label7->Caption(), "--- ");
    const size_t asked = script.Requests().size();
    w.Click(f->LbButton5);
    ASSERT_EQ(script.Requests().size(), asked + 1);
    EXPECT_EQ(script.Requests().back().Text, searchFirst);
    EXPECT_TRUE(f->LbButton5->Enabled());

    // A write that cannot start shows an empty bar and names the file it looked for.
    w.Click(f->BtnSearchDevice);
    // MASTER is removed after the search succeeds, so the write is confirmed and then fails to
    // start. The bar stays at 0 and the dialog names the path it looked for.
    fs::remove_all(dir + "/MASTER");
    script.Answer(6);
    w.Click(f->LbButton5);
    EXPECT_EQ(f->GPB->Position(), 0);
    EXPECT_EQ(f->Label11->Caption(), "Error in Write Firmware");
    EXPECT_EQ(script.Requests().back().Text, "File Firmware not found: " + dir + "/master/Sim41xxx.sim");
    TestHarness::SaveToPng(f, Picture("manual-image-missing"));
}
