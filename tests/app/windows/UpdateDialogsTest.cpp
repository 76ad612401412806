// The update dialogs: by CAN (drellup's command line), the device update dialog in its three modes, the serial
// and the Ethernet dialogs; pictures in test-output/corvane/.
#include "CorvaneFixture.h"

#include "app/UBoot.h"
#include "app/UBootCAN.h"
#include "app/UBootSer.h"
#include "app/UBootTCP.h"
#include "platform/serial/PtyPair.h"
#include "platform/ui/Dialogs.h"

using namespace corvane_test;

namespace {

// A project open in a program folder whose path holds a blank, and an adapter on a pseudo-terminal that the port
// scan finds through a link, as a udev rule names one.
class TUpdate : public TCorvaneTest {
protected:
    TPty Adapter;
    std::string Port;

    void Prepare() override
    {
        MakeProject("P 1");
        PutFile(Dir + "/Tessaran.xml", "<Conf_Settings><lastproj><projectname>P 1</projectname></lastproj>"
                                       "</Conf_Settings>");
        fs::create_directories(Dir + "/ports");
        Port = Dir + "/ports/usb-Quorvel_CAN-if00";
        fs::create_symlink(Adapter.Slave, Port);
    }

    std::vector<std::string> Paths() const
    {
        return {Dir + "/MASTER/sim41937.sim", Dir + "/PROJECTS/P 1/bin/bank.bin"};
    }
};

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
    PutArgsProgram(Dir + "/drellup", log);
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->ClientWidth(), 350);
                  EXPECT_EQ(d->ClientHeight(), 233);
                  EXPECT_EQ(d->Caption(), "Update Device by CAN Bus");
                  EXPECT_EQ(d->CB_Com->Text(), Port);
                  EXPECT_EQ(d->CB_CAN_Search->Items()->Count(), 12);
                  EXPECT_EQ(d->CB_CAN_Search->Text(), "Search Baudrate");
                  EXPECT_FALSE(d->Btn_Update->Visible());
                  TestHarness::SaveToPng(d, Picture("can-update-page-1"));
                  d->CB_CAN_Search->SetItemIndex(8);  // 250000
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Update->Visible());
                  EXPECT_FALSE(d->Btn_Cancel->Visible());
                  EXPECT_FALSE(d->CB_Com->Visible());
                  TestHarness::SaveToPng(d, Picture("can-update-page-2"));
                  Click(d->Btn_Update);
                  EXPECT_EQ(ReadLines(log),
                            Concat({Port, "8", "FW", "FR", "PW", "PR"}, Paths()));
                  // The read-back words follow their boxes alone.
                  Tick(d->CB_Firmware);
                  Tick(d->CB_Conf);
                  Tick(d->CB_Read_Conf);
                  Click(d->Btn_Update);
                  EXPECT_EQ(ReadLines(log), Concat({Port, "8", "NO", "FR", "NO", "NO"}, Paths()));
                  d->Close();
              });
    // Reopened: page 1 again, with the choices kept.
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_TRUE(d->Btn_Next->Visible());
                  EXPECT_FALSE(d->Btn_Update->Visible());
                  EXPECT_EQ(d->CB_CAN_Search->ItemIndex(), 8);
                  EXPECT_FALSE(d->CB_Firmware->Checked());
                  Click(d->Btn_Cancel);
              });
}

TEST_F(TUpdate, CanUpdateWithoutAPortStaysOnItsFirstPage)
{
    fs::remove(Port);
    TFBootCAN* d = FBootCAN;
    TestHarness::TDialogScript script;
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->CB_Com->Items()->Count(), 0);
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
    const std::string updater = Dir + "/USB_41937_Update";
    TestHarness::TDialogScript script;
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
                  EXPECT_NE(script.Requests()[0].Text.find(updater), std::string::npos);
                  // Firmware only, read back on.
                  PutArgsProgram(updater, Dir + "/usb-args.txt");
                  d->CB_Update_Options->SetItemIndex(1);
                  Tick(d->CB_Update_Option_Read_Back);
                  Click(d->Btn_Update);
                  EXPECT_EQ(ReadLines(Dir + "/usb-args.txt"), Concat({Port, "FW", "FR", "NO", "NO"}, Paths()));
                  // No port listed: said so, nothing started.
                  d->CB_COM_Port->Items()->Clear();
                  fs::remove(Dir + "/usb-args.txt");
                  Click(d->Btn_Update);
                  ASSERT_EQ(script.Requests().size(), 2u);
                  EXPECT_EQ(script.Requests()[1].Text, "Select the COM Port to use for the Update");
                  EXPECT_FALSE(fs::exists(Dir + "/usb-args.txt"));
                  d->Close();
              });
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
                  d->CB_Update_Options->SetItemIndex(2);
                  Click(d->Btn_Update);
                  EXPECT_EQ(d->Last_Command_Line, Port + " NO NO PW NO ");
                  d->Close();
              });
    EXPECT_EQ(USB_Update_Option, 2);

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
                  for (const char c : std::string("10.0.0.7")) {
                      ASSERT_NE(d->ActiveControl(), nullptr);
                      TestHarness::TypeText(d->ActiveControl(), std::string(1, c));
                  }
                  EXPECT_EQ(d->E_IP[0]->Text() + "|" + d->E_IP[1]->Text() + "|" + d->E_IP[2]->Text() + "|" +
                                d->E_IP[3]->Text(),
                            "10|0|0|7");
                  d->CB_Update_Options->SetItemIndex(1);
                  d->Compile_XML_Parameter();
                  d->Close();
              });
    const std::string job = ReadFile(Dir + "/Ethernet_Update.xml");
    EXPECT_NE(job.find("<IP_Address_Dev>10.0.0.7</IP_Address_Dev>"), std::string::npos) << job;
    EXPECT_NE(job.find("<Ope_FileName>" + Dir + "/MASTER/Sim41426.sim</Ope_FileName>"), std::string::npos);
    EXPECT_EQ(job.find("bank.bin"), std::string::npos);  // firmware only
    EXPECT_NE(job.find("<Ope_GoToApp_After>1</Ope_GoToApp_After>"), std::string::npos);
}

TEST_F(TUpdate, SerialDialogBuildsItsLineAndStartsNothing)
{
    TFBootSer* d = FBootSer;
    const auto before = std::distance(fs::directory_iterator(Dir), fs::directory_iterator());
    WithModal(d, [&] { d->ShowModal(); },
              [&] {
                  EXPECT_EQ(d->Caption(), "Update Device by Serial");
                  EXPECT_EQ(d->L_Steps[0]->Caption(), "Follow these steps to update from RS232:");
                  TestHarness::SaveToPng(d, Picture("serial-update-page-1"));
                  Click(d->Btn_Next);
                  Tick(d->CB_Read_Firm);
                  TestHarness::SaveToPng(d, Picture("serial-update-page-2"));
                  Click(d->Btn_Update);
                  d->Close();
              });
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
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Next->Visible());
                  // The last field keeps a typed dot; the others pass it on.
                  d->E_IP[3]->SetText("");
                  d->E_IP[3]->SetFocus();
                  TestHarness::TypeText(d->E_IP[3], "4.");
                  EXPECT_EQ(d->E_IP[3]->Text(), "4.");
                  // As if a ping had been answered: the options page, and the address kept for the next start.
                  d->E_IP[3]->SetText("4");
                  d->Esegui_Ping = true;
                  Click(d->Btn_Next);
                  EXPECT_TRUE(d->Btn_Update->Visible());
                  TestHarness::SaveToPng(d, Picture("ethernet-dialog-page-2"));
                  Click(d->Btn_Update);
                  d->Close();
              });
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Text, "Device not found in network");
    EXPECT_EQ(Last_IP, "10.1.2.4");
    EXPECT_EQ(d->Last_Command_Line, "10.1.2.4 2007 FW FR PW PR ");
    EXPECT_FALSE(fs::exists(Dir + "/Ethernet_Update.xml"));
}
