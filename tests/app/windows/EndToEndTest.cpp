// A project from start to device, as a user takes it: created in the new-project dialog, every editor filled
// through its grid and fields with real keys and clicks (a bad row refused first, then fixed), the EDS file
// written through the save dialog, and the CAN update run by the real drellup program against the adapter
// simulator, whose converter must then hold the image the model compiles from the same files.
#include "CorvaneFixture.h"

#include "app/RegisterDialogs.h"
#include "app/TableEditors.h"
#include "app/UBootCAN.h"
#include "app/UNew_Project.h"
#include "app/UParGen.h"
#include "canupdate/sim/SimLinks.h"
#include "canupdate/sim/TestFiles.h"
#include "grid/view/VexColumnGrid.h"
#include "model/USaveBincc.h"
#include "platform/ui/Dialogs.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using namespace corvane_test;

namespace {

using namespace TestHarness;

void ClickCell(TVexColumnGrid* grid, int col, int row)
{
    const TRect r = grid->CellRect(col, row);
    TestHarness::Click(grid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ProcessEvents();
}

// The first key opens the cell's in-place editor; Enter commits. `col` is the real column (one may be hidden).
void TypeCell(TVexColumnGrid* grid, int col, int row, const std::string& text)
{
    ClickCell(grid, grid->DisplColIndex(col), row);
    TypeText(grid, text.substr(0, 1));
    ProcessEvents();
    if (text.size() > 1) {
        ASSERT_NE(grid->InplaceEditor(), nullptr);
        TypeText(grid->InplaceEditor(), text.substr(1));
    }
    PressKeyFocused(VK_RETURN);
    ProcessEvents();
}

void TypeInto(TEdit* edit, const std::string& text)
{
    TestHarness::Click(edit, 5, 5);
    ProcessEvents();
    edit->SelectAll();
    TypeText(edit, text);
    ProcessEvents();
}

void ClickItem(TListBox* list, int index)
{
    const int h = list->ItemHeight();
    TestHarness::Click(list, 20, index * h + h / 2);
    ProcessEvents();
}

void PickItem(TComboBox* list, int index)
{
    list->SetFocus();
    ProcessEvents();
    PressKey(list, VK_HOME);
    for (int i = 0; i < index; ++i) PressKey(list, VK_DOWN);
    ProcessEvents();
}

class TEndToEnd : public TCorvaneTest {
protected:
    std::unique_ptr<TPtySim> Sim;
    std::string Firmware = simfiles::PatternBytes(300, 4, 7);

    void Prepare() override
    {
        const char* bin = std::getenv("CORVANE_BINARY_DIR");
        // drellup's test build, which has the status log and the faster clock this test sets.
        fs::create_symlink(std::string(bin ? bin : ".") + "/bin/drellup_test", Dir + "/drellup");
        PutFile(Dir + "/MASTER/sim41937.sim", Firmware);
        Sim = std::make_unique<TPtySim>();
        Sim->With([](TAdapterSim& a) { return a.Faults.ConverterRate = 125000; });
        fs::create_directories(Dir + "/ports");
        fs::create_symlink(Sim->Path(), Dir + "/ports/usb-Quorvel_USB-CAN-if00");
        setenv("DRELLUP_TEST_LOG", (Dir + "/drellup.log").c_str(), 1);
        // The simulator answers at once, so drellup's waits may run five times faster (more leaves the
        // simulator too little time on a loaded machine).
        setenv("DRELLUP_TEST_CLOCK_SPEED", "5", 1);
    }

    void TearDown() override
    {
        EndStrayChild();
        TCorvaneTest::TearDown();
        unsetenv("DRELLUP_TEST_LOG");
        unsetenv("DRELLUP_TEST_CLOCK_SPEED");
        Sim.reset();
    }

    // drellup keeps its window open after a run; a test that stopped before ending it must not leave it behind.
    static void EndStrayChild()
    {
        if (!FTessaraneFirmWare) return;
        TChildProcess& child = FTessaraneFirmWare->Last_Child();
        if (!child.Started() || child.Poll() != TProcessState::Running) return;
        kill(child.Pid(), SIGTERM);
        for (int i = 0; i < 100 && child.Poll() == TProcessState::Running; ++i) usleep(20000);
        if (child.Poll() == TProcessState::Running) {
            kill(child.Pid(), SIGKILL);
            while (child.Poll() == TProcessState::Running) usleep(20000);
        }
    }

    // Runs `inside` with the modal window the click on `button` opens, once that window's message loop runs.
    static void WithWindow(TControl* button, const std::function<void(TCustomForm*)>& inside)
    {
        bool ran = false;
        std::unique_ptr<TTimer> timer = std::make_unique<TTimer>(nullptr);
        timer->SetInterval(20);
        timer->OnTimer = [&](TObject*) {
            TCustomForm* modal = nullptr;
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (Screen->Forms(i)->Modal()) modal = Screen->Forms(i);
            if (!modal || ran) return;
            timer->SetEnabled(false);
            ran = true;
            ProcessEvents();
            inside(modal);
            ProcessEvents();
            if (modal->Modal() && modal->ModalResult() == mrNone) {
                ADD_FAILURE() << modal->ClassName() << " is still open";
                modal->SetModalResult(mrCancel);
            }
        };
        timer->SetEnabled(true);
        Click(button);
        timer.reset();
        EXPECT_TRUE(ran) << "no window opened";
    }

    // One editor: a row typed with one bad value, OK refused with `error` and nothing written, the value fixed,
    // OK writes the file.
    void FillTable(TLbButton* step, const std::string& file, const std::vector<std::pair<int, std::string>>& typed,
                   int badCol, const std::string& fix, const std::string& error,
                   const std::function<void(TVexColumnGrid*)>& extra = {})
    {
        SCOPED_TRACE(step->Caption());
        TestHarness::TDialogScript script;
        WithWindow(step, [&](TCustomForm* form) {
            auto* ed = dynamic_cast<TFTableEditor*>(form);
            ASSERT_NE(ed, nullptr);
            for (const auto& [col, text] : typed) TypeCell(ed->ZOD, col, 1, text);
            if (extra) extra(ed->ZOD);
            Click(ed->Btn_OK);
            ASSERT_EQ(script.Requests().size(), 1u);
            EXPECT_EQ(script.Requests()[0].Text, error);
            EXPECT_TRUE(ed->Modal());
            EXPECT_EQ(ed->ModalResult(), mrNone);
            EXPECT_FALSE(fs::exists(file));
            TypeCell(ed->ZOD, badCol, 1, fix);
            SaveToPng(ed, Picture("end-to-end-" + fs::path(file).stem().string()));
            Click(ed->Btn_OK);
            EXPECT_EQ(script.Requests().size(), 1u) << script.Requests().back().Text;
        });
        EXPECT_TRUE(fs::exists(file));
    }

    // One register dialog: the first frame picked, an index out of range refused, then a register created.
    void FillRegisters(TLbButton* step, const std::string& file, const std::string& index)
    {
        SCOPED_TRACE(step->Caption());
        TestHarness::TDialogScript script;
        WithWindow(step, [&](TCustomForm* form) {
            auto* d = dynamic_cast<TFRegisterDefine*>(form);
            ASSERT_NE(d, nullptr);
            ClickItem(d->LB_Frames, 0);
            TypeInto(d->E_Index_Modbus, "70000");
            Click(d->Btn_Create);
            ASSERT_EQ(script.Requests().size(), 1u);
            EXPECT_EQ(script.Requests()[0].Text, "Error!! Index of Modbus Register must be between 0 and 65535");
            EXPECT_EQ(d->LB_Modbus_Regs->Count(), 0);
            TypeInto(d->E_Index_Modbus, index);
            PickItem(d->CB_Byte_High_Part, 1);
            Click(d->Btn_Create);
            EXPECT_EQ(d->LB_Modbus_Regs->Count(), 1);
            SaveToPng(d, Picture("end-to-end-" + fs::path(file).stem().string()));
            Click(d->Btn_OK);
        });
        EXPECT_TRUE(fs::exists(file));
    }
};

}  // namespace

TEST_F(TEndToEnd, AProjectMadeInTheWindowsReachesTheConverterAsTheModelCompilesIt)
{
    TFTessaraneFirmWare* f = FTessaraneFirmWare;
    TestHarness::ShowAndActivate(f);

    WithModal(FNew_Project, [&] { Click(f->Btn_New); },
              [&] {
                  Click(FNew_Project->E_New_Proj);
                  TypeText(FNew_Project->E_New_Proj, "Line 1");
                  Click(FNew_Project->Btn_OK);
              });
    ASSERT_EQ(Project_Dir, Dir + "/PROJECTS/Line 1");

    {
        SCOPED_TRACE("communication parameters");
        TestHarness::TDialogScript script;
        WithWindow(f->Btn_Prm_Gen, [&](TCustomForm* form) {
            auto* d = dynamic_cast<TFParGen*>(form);
            ASSERT_NE(d, nullptr);
            TypeInto(d->E_ID_CANopen, "128");
            Click(d->Btn_OK);
            ASSERT_EQ(script.Requests().size(), 1u);
            EXPECT_EQ(script.Requests()[0].Text, "Error CANopen!! Device ID must be between 1 and 127");
            EXPECT_FALSE(fs::exists(File_ParGen));
            TypeInto(d->E_ID_CANopen, "5");
            SaveToPng(d, Picture("end-to-end-ParGen"));
            Click(d->Btn_OK);
        });
        EXPECT_NE(ReadFile(File_ParGen).find("<CAN_ID>5</CAN_ID>"), std::string::npos);
    }
    FillTable(f->Btn_SDO_Client, File_SDO_Client,
              {{1, "100"}, {2, "1"}, {3, "2"}, {4, "ReadWrite"}, {5, "200"}, {6, "0x2000"}, {7, "3"}, {8, "2"},
               {9, "Pressure"}},
              5, "5", "Error row 1!! Device ID must be between 1 and 127");
    FillTable(f->Btn_SDO_Server, File_SDO_Server,
              {{1, "7"}, {2, "0"}, {3, "1"}, {4, "ReadOnly"}, {5, "0x1FFF"}, {6, "0"}, {7, "2"}, {8, "Srv"}}, 5,
              "0x2100", "Error row 1!! Index must be between 0x2000 and 0x5FFF");
    FillTable(f->Btn_EMCY_Rec, File_EMCY_Def, {{1, "3"}, {2, "0x8130"}, {3, "256"}, {4, "Guard"}}, 3, "0x11",
              "Error row 1!! Error Register must be between 0x00 and 0xFF");
    FillRegisters(f->Btn_EMCY_Def, File_EMCY_Word, "101");
    FillTable(f->Btn_PDO_Rec, File_RPDO_Def, {{1, "0x201"}, {2, "9"}, {3, "100"}, {4, "In"}}, 2, "8",
              "Error row 1!! Dimension must be between 1 and 8");
    FillRegisters(f->Btn_PDO_Rec_Def, File_SDO_PDO, "200");
    FillTable(f->Btn_PDO_Tra, File_Transmit_PDO, {{1, "0x181"}, {2, "4"}, {6, "-5"}, {7, "Out"}}, 6, "50",
              "Error row 1!! Timer must be between 0 and 100000000 ms",
              [](TVexColumnGrid* g) { ClickCell(g, g->DisplColIndex(5), 1); });  // On Timer's check box
    FillRegisters(f->Btn_PDO_Tra_Def, File_Transmit_PDO_Define, "300");
    FillTable(f->Btn_NodeGuard, File_NodeGuard, {{1, "9"}, {2, "0"}, {3, "3"}, {4, "Pump"}}, 2, "0xFFFF",
              "Error row 1!! Guard Time must be between 1 and 65535 ms");

    {
        SCOPED_TRACE("EDS file");
        TestHarness::TDialogScript script;
        script.Answer(1, Project_Dir + "/Line 1.eds");
        Click(f->Btn_EDS_File);
        ASSERT_EQ(script.Requests().size(), 1u);
        EXPECT_EQ(script.Requests()[0].Kind, dkSaveFile);
        const std::string eds = ReadFile(Project_Dir + "/Line 1.eds");
        EXPECT_NE(eds.find("[DeviceInfo]"), std::string::npos);
    }

    // The CAN update: drellup keeps its window open after its run, so it is ended once its log says the run
    // is over; the wait of the main window then sees it gone.
    f->Child_Wait_Limit_Ms = 150000;
    TTimer watch(nullptr);
    watch.SetInterval(100);
    watch.OnTimer = [&](TObject*) {
        const auto lines = ReadLines(Dir + "/drellup.log");
        if (!lines.empty() && lines.back() == "END" && f->Waiting_For_Child()) {
            watch.SetEnabled(false);
            kill(f->Last_Child().Pid(), SIGTERM);
        }
    };
    WithModal(FBootCAN, [&] { Click(f->Btn_CreateBin); },
              [&] {
                  TFBootCAN* d = FBootCAN;
                  EXPECT_EQ(d->CB_Com->Text(), Dir + "/ports/usb-Quorvel_USB-CAN-if00");
                  PickItem(d->CB_CAN_Search, 7);  // 125000 bit/s
                  EXPECT_EQ(d->CB_CAN_Search->Text(), "125000");
                  Click(d->Btn_Next);
                  EXPECT_EQ(d->Command_Line(),
                            (std::vector<std::string>{d->CB_Com->Text(), "7", "FW", "FR", "PW", "PR",
                                                      Master_Dir + "/sim41937.sim", "/dev/fd/3/bank.bin"}));
                  SaveToPng(d, Picture("end-to-end-can-update"));
                  watch.SetEnabled(true);
                  Click(d->Btn_Update);
                  d->Close();
              });
    EXPECT_EQ(f->Last_Child().Poll(), TProcessState::Ended);
    const std::vector<std::string> log = ReadLines(Dir + "/drellup.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "END");

    const std::string bank = ReadFile(Project_Dir + "/bin/bank.bin");
    ASSERT_EQ(bank.size(), 0x10800u);
    Compile_Project();
    ASSERT_EQ(Bank_Length, 0x10800);
    const std::string compiled(reinterpret_cast<const char*>(Bank_Image.data()), Bank_Length);
    EXPECT_EQ(bank, compiled);
    Sim->With([&](TAdapterSim& a) {
        const std::string atConverter(a.Memory.begin() + 0x58000, a.Memory.begin() + 0x58000 + Bank_Length);
        EXPECT_TRUE(atConverter == compiled) << "the converter holds another image";
        const std::string firmware(a.Memory.begin() + 0x8000, a.Memory.begin() + 0x8000 + Firmware.size());
        EXPECT_TRUE(firmware == Firmware);
        return 0;
    });
}
