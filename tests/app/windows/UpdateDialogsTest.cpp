// The update dialogs: by CAN (drellup's command line), the device update dialog in its three modes, the serial
// and the Ethernet dialogs; pictures in test-output/corvane/.
#include "CorvaneFixture.h"

#include "app/UBoot.h"
#include "app/UBootCAN.h"
#include "app/UBootSer.h"
#include "app/UBootTCP.h"
#include "platform/net/Net.h"
#include "platform/serial/PtyPair.h"
#include "platform/ui/Dialogs.h"

#include <chrono>
#include <iterator>
#include <mutex>
#include <thread>

using namespace corvane_test;

namespace {

// A project open whose folder name holds a blank and double quotes (made outside the program, which refuses such a
// name for a new project), and an adapter on a pseudo-terminal that the port scan finds through a link, as a udev
// rule names one. The updaters must get each image path whole.
class TUpdate : public TCorvaneTest {
protected:
    // The pseudo-terminal acting as the adapter. The link at Port points to its Slave path, and as
    // a member it stays open for the whole test.
    TPty Adapter;
    // The link's full path under Dir/ports. The dialogs are expected to list this path itself, not
    // the terminal it resolves to, since every port check compares against it.
    std::string Port;

    // Builds the project folder first, then the settings file naming it as the last project, then
    // the port link.
    void Prepare() override
    {
        MakeProject(ProjectName);
        // Double quotes are legal in XML element text, so the name is written into the settings
        // file as it stands.
        PutFile(Dir + "/Tessaran.xml",
                "<Conf_Settings><lastproj><projectname>" + ProjectName + "</projectname></lastproj></Conf_Settings>");
        fs::create_directories(Dir + "/ports");
        Port = Dir + "/ports/usb-Quorvel_CAN-if00";
        fs::create_symlink(Adapter.Slave, Port);
    }

    // The two images the USB updater is expected to receive after its option words: the MASTER sim
    // file, then the project's bank.bin. The path of bank.bin holds the blank and quotes of
    // ProjectName within one argument.
    std::vector<std::string> Paths() const
    {
        return {Dir + "/MASTER/sim41937.sim", Dir + "/PROJECTS/" + ProjectName + "/bin/bank.bin"};
    }
    // drellup gets the project's bin open (TFBootCAN::Image_Folder_Fd) and the image named inside it.
    std::vector<std::string> Can_Paths() const { return {Dir + "/MASTER/sim41937.sim", "/dev/fd/3/bank.bin"}; }

    // The blank and both quotes make any updater line that splits or re-quotes an argument show up
    // as extra or altered lines in the recorded argument list.
    const std::string ProjectName = "P \"1\" b";
};

// Answers every ping with `result` for as long as it lives, and records the addresses pinged.
class TPingStandIn {
public:
    // Installs a process-wide hook through SetPingEchoStandIn, and the lambda captures this. A
    // second instance would replace the hook, and whichever is destroyed first clears it for both,
    // so only one should live at a time.
    explicit TPingStandIn(TPingResult result)
    {
        SetPingEchoStandIn([this, result](const std::string& address) {
            {
                // The lock covers only the push_back, so the NoAnswer wait below holds back
                // neither other pings nor Addresses.
                std::lock_guard lock(FMutex);
                FAddresses.push_back(address);
            }
            // As long as a ping waits for its answer (shortened).
            if (result == TPingResult::NoAnswer) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Every address gets the same result; nothing depends on which address was pinged.
            return result;
        });
    }
    // Clearing the hook keeps it from calling into a freed object, so a scoped instance covers
    // exactly the dialog runs inside its scope.
    ~TPingStandIn() { SetPingEchoStandIn(nullptr); }
    // Returns a copy taken under the lock, so the caller can index it while later pings append.
    std::vector<std::string> Addresses()
    {
        std::lock_guard lock(FMutex);
        return FAddresses;
    }

private:
    std::mutex FMutex;
    std::vector<std::string> FAddresses;
};

// a is taken by value and returned, so a braced list can be passed directly. For example,
// Concat({Port, "8"}, {x, y}) gives {Port, "8", x, y}.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(TUpdate, CanUpdateStartsDrellupWithThePortTheRateAndTheOperations)
{
    TFBootCAN* d = FBootCAN;
    const std::string log = Dir + "/drellup-args.txt";
    // Puts a program at Dir/drellup that writes its arguments to log, one per line. ReadLines
    // returns them in order, and each Btn_Update click below rewrites the log.
    PutArgsProgram(Dir + "/drellup", log);
    // The first lambda shows the dialog and the second runs while it is up. Each use here ends the
    // second lambda with Close or Cancel, so ShowModal returns.
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->ClientWidth(), 350);
                  EXPECT_EQ(d->ClientHeight(), 233);
                  EXPECT_EQ(d->Caption(), "Update Device by CAN Bus");
                  EXPECT_EQ(d->CB_Com->Text(), Port);
                  // Twelve rates, so the valid indexes run from 0 to 11.
                  EXPECT_EQ(d->CB_CAN_Search->Items()->Count(), 12);
                  EXPECT_EQ(d->CB_CAN_Search->Text(), "Search Baudrate");
                  EXPECT_FALSE(d->Btn_Update->Visible());
                  TestHarness::SaveToPng(d, Picture("can-update-page-1"));
                  d->CB_CAN_Search->SetItemIndex(8);  // 250000
                  // Next accepts page 1 because CB_Com holds Port, and page 2 then hides the port
                  // box and Btn_Cancel.
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Update->Visible());
                  EXPECT_FALSE(d->Btn_Cancel->Visible());
                  EXPECT_FALSE(d->CB_Com->Visible());
                  TestHarness::SaveToPng(d, Picture("can-update-page-2"));
                  Click(d->Btn_Update);
                  // The expected words are the port, the rate index as text, one word per box (all
                  // four ticked by default), then both images. The bin image is named through
                  // descriptor 3.
                  EXPECT_EQ(ReadLines(log),
                            Concat({Port, "8", "FW", "FR", "PW", "PR"}, Can_Paths()));
                  // The read-back words follow their boxes alone.
                  Tick(d->CB_Firmware);
                  Tick(d->CB_Conf);
                  Tick(d->CB_Read_Conf);
                  Click(d->Btn_Update);
                  EXPECT_EQ(ReadLines(log), Concat({Port, "8", "NO", "FR", "NO", "NO"}, Can_Paths()));
                  // Closing ends only this showing; the same d is shown again below.
                  d->Close();
              });
    // Reopened: page 1 again, with the choices kept.
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_TRUE(d->Btn_Next->Visible());
                  EXPECT_FALSE(d->Btn_Update->Visible());
                  // The rate index 8 and the cleared firmware box carry over from the first
                  // showing; only the page goes back to the start.
                  EXPECT_EQ(d->CB_CAN_Search->ItemIndex(), 8);
                  EXPECT_FALSE(d->CB_Firmware->Checked());
                  Click(d->Btn_Cancel);
              });
}

// The project folder replaced after it was opened: drellup is still handed the image of the folder that was opened,
// through its bin held open, and what it puts beside the image lands there too, not in the folder now at the name.
TEST_F(TUpdate, DrellupIsHandedTheImageOfTheFolderOpened)
{
    // away is the name the opened folder is moved to, and project then names a newer folder.
    const std::string project = Dir + "/PROJECTS/" + ProjectName, away = project + " away";
    // The two images get different contents so the log shows which folder drellup actually read.
    PutFile(project + "/bin/bank.bin", "the image compiled");
    // Stands in for drellup: reads the image it is named and writes a file beside it.
    const std::string log = Dir + "/drellup-image.txt";
    PutFile(Dir + "/drellup", "#!/bin/sh\nfor a; do image=$a; done\ncat \"$image\" > '" + log +
                                  "'\nprintf 'read back' > \"$(dirname \"$image\")/read-back\"\n");
    // owner_all makes the script executable; without it the dialog could not start it.
    fs::permissions(Dir + "/drellup", fs::perms::owner_all);
    // The rename comes after Prepare opened the project, so the bin folder held open by the dialog
    // now sits under away.
    fs::rename(project, away);
    PutFile(project + "/bin/bank.bin", "an image put in its place");

    TFBootCAN* d = FBootCAN;
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  Click(d->Btn_Next);
                  Click(d->Btn_Update);
                  // The image is named relative to descriptor 3, not by a path through the
                  // project's name, so the rename cannot change which file is read.
                  EXPECT_EQ(d->Command_Line().back(), "/dev/fd/3/bank.bin");
                  d->Close();
              });
    EXPECT_EQ(ReadFile(log), "the image compiled");
    // The file written beside the image landing under away shows that writes through the
    // descriptor path also reach the moved folder.
    EXPECT_EQ(ReadFile(away + "/bin/read-back"), "read back");
    EXPECT_FALSE(fs::exists(project + "/bin/read-back"));
    // The folder now at the old name keeps its own image untouched.
    EXPECT_EQ(ReadFile(project + "/bin/bank.bin"), "an image put in its place");
}

TEST_F(TUpdate, CanUpdateWithoutAPortStaysOnItsFirstPage)
{
    // With the link gone the port scan finds nothing, so CB_Com starts empty.
    fs::remove(Port);
    TFBootCAN* d = FBootCAN;
    // Collects the message boxes requested while it is in scope, in order, in Requests().
    TestHarness::TDialogScript script;
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->CB_Com->Items()->Count(), 0);
                  // Next refuses without a port: it raises one error box, and the dialog stays on
                  // page 1 with Btn_Next still visible.
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Next->Visible());
                  Click(d->Btn_Cancel);
              });
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Error! Select the COM port to use for the Update");
}

TEST_F(TUpdate, UsbUpdateNeedsAPortAndTheOutsideUpdaterAndKeepsTheChoice)
{
    TFBoot* d = FBoot;
    // The outside updater is expected in Dir under this name. Until PutArgsProgram creates it,
    // Btn_Update must refuse.
    const std::string updater = Dir + "/USB_41937_Update";
    TestHarness::TDialogScript script;
    // Form_Type picks the mode of the single TFBoot dialog: 0 serial, 1 Ethernet (UDP), 2 USB, as
    // the captions checked in these tests show.
    d->Form_Type = 2;
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->ClientWidth(), 449);
                  EXPECT_EQ(d->ClientHeight(), 232);
                  EXPECT_EQ(d->Caption(), "Update Device by USB");
                  EXPECT_EQ(d->L_COM_Port->Caption(), "Select the COM Port (USB) to use for the Update");
                  EXPECT_TRUE(d->P_Serial->Visible());
                  EXPECT_FALSE(d->P_IP_Address->Visible());
                  EXPECT_FALSE(d->P_Eth_Search->Visible());
                  EXPECT_EQ(d->P_Options->Top(), 120);
                  TestHarness::SaveToPng(d, Picture("usb-update"));
                  // The updater is missing: the error names it and nothing starts.
                  Click(d->Btn_Update);
                  ASSERT_EQ(script.Requests().size(), 1u);
                  // Only checks that the message holds the updater's full path, not its exact
                  // wording.
                  EXPECT_NE(script.Requests()[0].Text.find(updater), std::string::npos);
                  // Firmware only, read back on.
                  PutArgsProgram(updater, Dir + "/usb-args.txt");
                  // Option 1 is firmware only, which turns both configuration words into NO.
                  d->CB_Update_Options->SetItemIndex(1);
                  Tick(d->CB_Update_Option_Read_Back);
                  Click(d->Btn_Update);
                  // Unlike CAN, no rate index follows the port, and both image paths still come
                  // last even though configuration is off.
                  EXPECT_EQ(ReadLines(Dir + "/usb-args.txt"), Concat({Port, "FW", "FR", "NO", "NO"}, Paths()));
                  // No port listed: said so, nothing started.
                  d->CB_COM_Port->Items()->Clear();
                  // The log is removed first, so its absence afterwards shows the updater did not
                  // run.
                  fs::remove(Dir + "/usb-args.txt");
                  Click(d->Btn_Update);
                  ASSERT_EQ(script.Requests().size(), 2u);
                  // Unlike the CAN dialog, this text has no "Error! " prefix.
                  EXPECT_EQ(script.Requests()[1].Text, "Select the COM Port to use for the Update");
                  EXPECT_FALSE(fs::exists(Dir + "/usb-args.txt"));
                  d->Close();
              });
    // The choices live in the globals USB_Update_Option and USB_Read_Back, which the next showing
    // loads back into the boxes.
    EXPECT_EQ(USB_Update_Option, 1);
    EXPECT_TRUE(USB_Read_Back);
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->CB_Update_Options->Text(), "Firmware");
                  EXPECT_TRUE(d->CB_Update_Option_Read_Back->Checked());
                  d->Close();
              });
}

TEST_F(TUpdate, SerialModeBuildsItsLineAndEthernetModeWritesTheJobFile)
{
    TFBoot* d = FBoot;
    d->Form_Type = 0;
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->Caption(), "Update Device by Serial");
                  // Option 2 leaves only the configuration write on, giving NO NO PW NO.
                  d->CB_Update_Options->SetItemIndex(2);
                  Click(d->Btn_Update);
                  // Serial mode builds the line from the port and four words, each followed by a
                  // blank, including the last. It passes no image paths.
                  EXPECT_EQ(d->Last_Command_Line, Port + " NO NO PW NO ");
                  d->Close();
              });
    // Serial mode keeps its option in the same USB_Update_Option global that USB mode uses.
    EXPECT_EQ(USB_Update_Option, 2);

    // Last_IP fills the four address fields when the dialog opens; its last part shows in E_IP[3].
    Last_IP = "192.168.2.205";
    d->Form_Type = 1;
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->Caption(), "Update Device by Ethernet (UDP)");
                  EXPECT_EQ(d->ClientHeight(), 230);
                  EXPECT_EQ(d->E_IP[3]->Text(), "205");
                  TestHarness::SaveToPng(d, Picture("ethernet-update"));
                  // Typing an address with its dots moves from field to field.
                  for (TEdit* e : d->E_IP) e->SetText("");
                  d->E_IP[0]->SetFocus();
                  // Each character goes to whichever control has focus at that moment, so the dots
                  // must move focus for the later digits to land in the later fields.
                  for (const char c : std::string("10.0.0.7")) {
                      ASSERT_NE(d->ActiveControl(), nullptr);
                      TestHarness::TypeText(d->ActiveControl(), std::string(1, c));
                  }
                  EXPECT_EQ(d->E_IP[0]->Text() + "|" + d->E_IP[1]->Text() + "|" + d->E_IP[2]->Text() + "|" +
                                d->E_IP[3]->Text(),
                            "10|0|0|7");
                  d->CB_Update_Options->SetItemIndex(1);
                  // Writes Dir/Ethernet_Update.xml directly, with no ping and no updater started;
                  // the file is read after the dialog closes.
                  d->Compile_XML_Parameter();
                  d->Close();
              });
    const std::string job = ReadFile(Dir + "/Ethernet_Update.xml");
    EXPECT_NE(job.find("<IP_Address_Dev>10.0.0.7</IP_Address_Dev>"), std::string::npos) << job;
    // The Ethernet job names Sim41426.sim, not the sim41937.sim passed to the USB and CAN
    // updaters.
    EXPECT_NE(job.find("<Ope_FileName>" + Dir + "/MASTER/Sim41426.sim</Ope_FileName>"), std::string::npos);
    EXPECT_EQ(job.find("bank.bin"), std::string::npos);  // firmware only
    // The single operation is also the last one, so it goes to the application afterwards.
    EXPECT_NE(job.find("<Ope_GoToApp_After>1</Ope_GoToApp_After>"), std::string::npos);
}

TEST_F(TUpdate, SerialDialogBuildsItsLineAndStartsNothing)
{
    TFBootSer* d = FBootSer;
    // Counting Dir's entries before and after shows the dialog created no file, such as an
    // argument log.
    const auto before = std::distance(fs::directory_iterator(Dir), fs::directory_iterator());
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->Caption(), "Update Device by Serial");
                  EXPECT_EQ(d->L_Steps[0]->Caption(), "Follow these steps to update from RS232:");
                  TestHarness::SaveToPng(d, Picture("serial-update-page-1"));
                  Click(d->Btn_Next);
                  // CB_Read_Firm starts ticked, so the tick clears it and the second word becomes
                  // NO.
                  Tick(d->CB_Read_Firm);
                  TestHarness::SaveToPng(d, Picture("serial-update-page-2"));
                  Click(d->Btn_Update);
                  d->Close();
              });
    // Same word order as the TFBoot serial mode: port, FW, read-back, PW, read-back, each followed
    // by a blank.
    EXPECT_EQ(d->Last_Command_Line, Port + " FW NO PW PR ");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), before);
}

TEST_F(TUpdate, EthernetDialogNeedsASuccessfulPingBeforeItsOptions)
{
    TFBootTCP* d = FBootTCP;
    TestHarness::TDialogScript script;
    Last_IP = "10.1.2.3";
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->Caption(), "Update Firmware from Etherner (UDP)");
                  EXPECT_EQ(d->E_IP[1]->Text(), "1");
                  EXPECT_EQ(d->LPing->Caption(), "");
                  TestHarness::SaveToPng(d, Picture("ethernet-dialog-page-1"));
                  // No ping has run, so Next raises "Device not found in network" and stays on
                  // page 1.
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Next->Visible());
                  // The last field keeps a typed dot; the others pass it on.
                  d->E_IP[3]->SetText("");
                  d->E_IP[3]->SetFocus();
                  TestHarness::TypeText(d->E_IP[3], "4.");
                  EXPECT_EQ(d->E_IP[3]->Text(), "4.");
                  // As if a ping had been answered: the options page, and the address kept for the next start.
                  d->E_IP[3]->SetText("4");
                  // Esegui_Ping is the flag an answered ping sets; setting it here lets Next
                  // advance with no network traffic.
                  d->Esegui_Ping = true;
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Update->Visible());
                  TestHarness::SaveToPng(d, Picture("ethernet-dialog-page-2"));
                  // Update builds the line from the address, 2007 and the four box words (all
                  // ticked by default), and writes no job file.
                  Click(d->Btn_Update);
                  d->Close();
              });
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Device not found in network");
    EXPECT_EQ(Last_IP, "10.1.2.4");
    EXPECT_EQ(d->Last_Command_Line, "10.1.2.4 2007 FW FR PW PR ");
    EXPECT_FALSE(fs::exists(Dir + "/Ethernet_Update.xml"));
}

TEST_F(TUpdate, EthernetModePingsFirstThenWritesTheJobFileAndStartsTheUpdater)
{
    TFBoot* d = FBoot;
    // In Ethernet mode, Btn_Update pings Last_IP before anything else.
    d->Form_Type = 1;
    Last_IP = "10.0.0.9";
    const std::string job = Dir + "/Ethernet_Update.xml", started = Dir + "/eth-started.txt";
    PutArgsProgram(Dir + "/Ethernet_Update", started);
    // An empty box means the ping was answered and no message is expected; type picks the expected
    // caption.
    const struct {
        const char* name;
        TPingResult ping;
        const char* box;  // "" for none
        TMsgDlgType type;
    } cases[] = {
        {"no ping socket or no address", TPingResult::Error, "Error!!! Check the Ip Address", mtError},
        {"nothing answers", TPingResult::NoAnswer, "Device Not Found!", mtWarning},
        {"the converter answers", TPingResult::Answered, "", mtInformation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, so a job or a start left by an earlier case cannot satisfy
        // this one.
        fs::remove(job);
        fs::remove(started);
        // Declared inside the loop, so each case installs its own result, and the hook is cleared
        // at the end of the iteration, continue included.
        TPingStandIn ping(c.ping);
        TestHarness::TDialogScript script;
        WithModal(
            d, [&] { d->ShowModal(); },
            [&] {
                d->CB_Update_Options->SetItemIndex(0);  // firmware and configuration
                Click(d->Btn_Update);
                // The buttons come back enabled after every result, the two failures included.
                EXPECT_TRUE(d->Btn_Update->Enabled()) << "the buttons come back after the ping";
                d->Close();
            });
        // Only the first address is checked, since the dialog may ping more than once.
        ASSERT_FALSE(ping.Addresses().empty());
        EXPECT_EQ(ping.Addresses()[0], "10.0.0.9");
        if (*c.box) {
            ASSERT_EQ(script.Requests().size(), 1u);
            EXPECT_EQ(script.Requests()[0].Text, c.box);
            // Only the mtError and mtWarning cases have a box, so these two captions cover every
            // case that reaches this line.
            EXPECT_EQ(script.Requests()[0].Caption, c.type == mtError ? "Error" : "Warning");
            EXPECT_FALSE(fs::exists(job));
            EXPECT_FALSE(fs::exists(started));
            continue;
        }
        EXPECT_TRUE(script.Requests().empty());
        EXPECT_TRUE(fs::exists(started)) << "the outside updater was started";
        const std::string xml = ReadFile(job);
        // The job must hold the address, this mode's protection value, the sim and bin images as
        // separate Ope_FileName entries, and the bin's start address.
        for (const std::string& part :
             {std::string("<IP_Address_Dev>10.0.0.9</IP_Address_Dev>"), std::string("<Protection>0x2B6</Protection>"),
              "<Ope_FileName>" + Dir + "/MASTER/Sim41426.sim</Ope_FileName>",
              "<Ope_FileName>" + Dir + "/PROJECTS/" + ProjectName + "/bin/bank.bin</Ope_FileName>",
              std::string("<Ope_Start_Address>0x60000</Ope_Start_Address>")})
            EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
        // Only the last operation starts the application.
        EXPECT_LT(xml.find("<Ope_GoToApp_After>0</Ope_GoToApp_After>"),
                  xml.find("<Ope_GoToApp_After>1</Ope_GoToApp_After>"));
    }
}

TEST_F(TUpdate, EthernetDialogPingsTheAddressAndItsJobFileHoldsTheChosenOperations)
{
    TFBootTCP* d = FBootTCP;
    Last_IP = "10.1.2.3";
    {
        TPingStandIn ping(TPingResult::Error);
        WithModal(
            d, [&] { d->ShowModal(); },
            [&] {
                // Btn_Ping reports the failure in LPing rather than in a box, and it leaves
                // Esegui_Ping false, so Next would not advance.
                Click(d->Btn_Ping);
                EXPECT_EQ(d->LPing->Caption(), "Error!!! Check the Ip Address");
                EXPECT_FALSE(d->Esegui_Ping);
                d->Close();
            });
    }
    const std::string job = Dir + "/Ethernet_Update.xml";
    const struct {
        const char* name;
        // Each flag is applied with SetChecked rather than Tick, because the dialog keeps box
        // states between showings.
        bool firmware, readFirmware, conf, readConf;
        std::vector<std::string> files;  // in order, the main operations first, then the ESP32's
        // Text that must not appear anywhere in the job. For "both, read back", the absence of
        // Read_Back 0 means every operation reads back.
        std::vector<std::string> absent;
    } cases[] = {
        {"both, read back",
         true,
         true,
         true,
         true,
         {Dir + "/MASTER/sim41768K.sim", Dir + "/PROJECTS/" + ProjectName + "/bin/bank2.bin",
          Dir + "/MASTER/sim41768_ESP32.sim", Dir + "/PROJECTS/" + ProjectName + "/bin/bank_ESP32_1.bin",
          Dir + "/PROJECTS/" + ProjectName + "/bin/bank_ESP32_2.bin"},
         {"<Ope_Read_Back>0</Ope_Read_Back>"}},
        {"firmware only",
         true,
         false,
         false,
         false,
         {Dir + "/MASTER/sim41768K.sim", Dir + "/MASTER/sim41768_ESP32.sim"},
         {"bank", "<Ope_Read_Back>1</Ope_Read_Back>"}},
        {"configuration only",
         false,
         false,
         true,
         false,
         {Dir + "/PROJECTS/" + ProjectName + "/bin/bank2.bin",
          Dir + "/PROJECTS/" + ProjectName + "/bin/bank_ESP32_1.bin",
          Dir + "/PROJECTS/" + ProjectName + "/bin/bank_ESP32_2.bin"},
         {"sim41768"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPingStandIn ping(TPingResult::Answered);
        fs::remove(job);
        WithModal(
            d, [&] { d->ShowModal(); },
            [&] {
                Click(d->Btn_Ping);
                EXPECT_EQ(d->LPing->Caption(), "Device Found!");
                // Next advances because the answered ping above set Esegui_Ping.
                Click(d->Btn_Next);
                ASSERT_TRUE(d->Btn_Update->Visible());
                d->CB_Firmware->SetChecked(c.firmware);
                d->CB_Read_Firm->SetChecked(c.readFirmware);
                d->CB_Conf->SetChecked(c.conf);
                d->CB_Read_Conf->SetChecked(c.readConf);
                // Writes the job directly; Btn_Update is never pressed.
                d->Compile_XML_Parameter();
                d->Close();
            });
        EXPECT_EQ(ping.Addresses().size(), 2u) << "two answers are enough";
        const std::string xml = ReadFile(job);
        EXPECT_NE(xml.find("<IP_Address_Dev>10.1.2.3</IP_Address_Dev>"), std::string::npos) << xml;
        // This dialog's protection value differs from the one the TFBoot Ethernet mode writes.
        EXPECT_NE(xml.find("<Protection>0x9C</Protection>"), std::string::npos);
        // at moves to each match, and the next search starts there, so the files must appear in
        // the listed order.
        size_t at = 0;
        for (const std::string& file : c.files) {
            const size_t found = xml.find("<Ope_FileName>" + file + "</Ope_FileName>", at);
            ASSERT_NE(found, std::string::npos) << file << "\n" << xml;
            at = found;
        }
        for (const std::string& part : c.absent) EXPECT_EQ(xml.find(part), std::string::npos) << part;
        // The main operations come before the second group of files in the job.
        EXPECT_LT(xml.find("<Operations>"), xml.find("<ESP32>"));
    }
}
