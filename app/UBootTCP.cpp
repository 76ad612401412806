/*
 * Shows the Ethernet update wizard: page 1 takes the four address parts and pings them, page 2 the
 * operations. Next passes only after a ping in this showing has succeeded (Esegui_Ping). It stores
 * the address in Last_IP, so the next showing fills the fields with it. The update button records
 * the command line, and Compile_XML_Parameter writes the job file for the chosen operations into
 * the program folder.
 */
#include "app/UBootTCP.h"

#include "app/UBootCAN.h"
#include "app/data/DialogHelpers.h"
#include "app/data/EthernetUpdateFile.h"
#include "model/UComon.h"
#include "platform/net/Net.h"
#include "platform/ui/Dialogs.h"
#include "platform/xml/XmlDoc.h"

#include <chrono>
#include <future>
#include <system_error>

TFBootTCP* FBootTCP = nullptr;

TFBootTCP::TFBootTCP(TComponent* AOwner)
    : TUpdateWizard(AOwner, [this](TObject* s) { LbButton2Click(s); }, [this](TObject* s) { LbButton4Click(s); })
{
    SetBorderStyle(bsDialog);
    L_IP_Address = Make_Label(this, this, 16, 75, "Insert the IP Address of RO41670");
    const auto keyPress = [this](TObject* s, char32_t& k) { E_IPKeyPress(s, k); };
    for (int i = 0; i < 4; ++i) {
        E_IP[i] = new TEdit(this);
        E_IP[i]->SetParent(this);
        // Fields sit 56 apart (x 35, 91, 147, 203) and are each 45 wide, so the dots at 83, 139
        // and 195 fall in the gaps.
        E_IP[i]->SetBounds(35 + 56 * i, 97, 45, 21);
        E_IP[i]->SetText("0");
        if (i < 3) E_IP[i]->OnKeyPress = keyPress;  // a "." can be typed into the last field
    }
    for (int i = 0; i < 3; ++i) L_Dots[i] = Make_Label(this, this, 83 + 56 * i, 105, ".");
    L_Ping = Make_Label(this, this, 16, 136);
    Btn_Ping = Make_Button(this, this, 35, 155, 110, 28, [this](TObject* s) { LbButton1Click(s); });
    LPing = Make_Label(this, this, 151, 163);
    Make_Operations_Page();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFBootTCP::FormCreate(TObject*)
{
    Init_Wizard();
    Set_Lang();
}

void TFBootTCP::Set_Lang()
{
    SetCaption(Txt(1400));
    L_SW_Desc->SetCaption(Txt(1400));
    L_Ping->SetCaption(Txt(1402));
    Btn_Ping->SetCaption(Txt(1403));
    Btn_Cancel->SetCaption(Txt(1404));
    Btn_Next->SetCaption(Txt(1405));
    L_Options->SetCaption(Txt(1406));
    CB_Firmware->SetCaption(Txt(1407));
    CB_Read_Firm->SetCaption(Txt(1408));
    CB_Conf->SetCaption(Txt(1409));
    CB_Read_Conf->SetCaption(Txt(1410));
    Btn_Update->SetCaption(Txt(1411));
}

void TFBootTCP::FormShow(TObject*)
{
    Show_Page(1);
    LPing->SetCaption("");
    std::string parts[4];
    // A stored address that does not split into four parts leaves the fields as they are.
    if (!Last_IP.empty() && Valid_IP(Last_IP, parts[0], parts[1], parts[2], parts[3]))
        for (int i = 0; i < 4; ++i) E_IP[i]->SetText(parts[i]);
    // Each showing needs a fresh ping before Next passes.
    Esegui_Ping = false;
}

bool TFBootTCP::Valid_IP(const std::string& ip, std::string& p1, std::string& p2, std::string& p3, std::string& p4)
{
    return Split_IP(ip, p1, p2, p3, p4);
}

void TFBootTCP::E_IPKeyPress(TObject* Sender, char32_t& Key)
{
    if (Key != '.') return;
    // The dot is swallowed, and focus moves one field to the right instead.
    Key = 0;
    for (int i = 0; i < 3; ++i)
        if (Sender == E_IP[i] && E_IP[i + 1]->CanFocus()) E_IP[i + 1]->SetFocus();
}

std::string TFBootTCP::Address() const
{
    // The parts are joined as typed, without checking them.
    return E_IP[0]->Text() + "." + E_IP[1]->Text() + "." + E_IP[2]->Text() + "." + E_IP[3]->Text();
}

void TFBootTCP::PingReply(bool answered) { ping_ = answered ? 1 : 2; }

void TFBootTCP::LbButton1Click(TObject*)
{
    Esegui_Ping = false;
    // ping_ starts at 0 so that an earlier result cannot count. At least one try always runs,
    // since the clock was just read.
    ping_ = 0;
    const std::string address = Address();
    // The wait handles window messages: the buttons stay off meanwhile.
    for (TControl* c : std::initializer_list<TControl*>{Btn_Ping, Btn_Next, Btn_Cancel}) c->SetEnabled(false);
    const uint32_t start = GetTickCount();
    int answers = 0;
    bool failed = false;
    // Tries go on until two have been answered, a try errs, or 10000 ms have passed since the
    // start. The unsigned subtraction still counts right when the tick count wraps. A try that
    // gets no answer does not end the loop.
    while (!failed && answers < 2 && GetTickCount() - start <= 10000) {
        auto reply = std::async(std::launch::async, [address] { return PingEcho(address, address, 400, 1024); });
        // The try runs on another thread while the window keeps handling messages every 10 ms.
        while (reply.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            Application->ProcessMessages();
        const TPingResult r = reply.get();
        if (r == TPingResult::Error)
            failed = true;
        else
            PingReply(r == TPingResult::Answered);
        if (ping_ == 1) ++answers;
    }
    for (TControl* c : std::initializer_list<TControl*>{Btn_Ping, Btn_Next, Btn_Cancel}) c->SetEnabled(true);
    if (failed) {
        LPing->Font()->SetColor(0x0000FF);
        LPing->SetCaption(Txt(1414));
    } else if (ping_ == 1) {
        Esegui_Ping = true;
        LPing->Font()->SetColor(0x008000);
        LPing->SetCaption(Txt(1412));
    } else {
        LPing->Font()->SetColor(0x0000FF);
        LPing->SetCaption(Txt(1413));
    }
}

void TFBootTCP::LbButton2Click(TObject*)
{
    if (!Esegui_Ping) {
        MessageDlg(Txt(1415), mtError, mbOK);
        return;
    }
    Show_Page(2);
    Last_IP = Address();
}

void TFBootTCP::LbButton4Click(TObject*) { Last_Command_Line = Address() + " 2007 " + Chosen_Operations(); }

void TFBootTCP::Compile_XML_Parameter()
{
    TXmlDocument doc;
    TXmlNode root = Ethernet_Update_Root(doc, Address(), "0x9C");
    const bool fw = CB_Firmware->Checked(), conf = CB_Conf->Checked();
    TXmlNode operations = root.AddChild("Operations");
    // The eighth argument is true only for the last operation of each list. Firmware alone gets
    // true; firmware with configuration leaves it to the configuration entry. The ESP32 list
    // likewise marks only its second bank.
    if (fw)
        Add_Operation(operations, Master_Dir + "/sim41768K.sim", "0x8000", "1", CB_Read_Firm->Checked(), "1", "0x78100",
                      !conf, TInternalDataWrite::Switched_Off);
    if (conf)
        Add_Operation(operations, Project_Dir + "/bin/bank2.bin", "0x58000", "2", CB_Read_Conf->Checked(), "0",
                      "0x50100", true, TInternalDataWrite::Switched_Off);
    TXmlNode esp = root.AddChild("ESP32");
    esp.AddChild("Address_Protection").SetText("0x7800");
    TXmlNode espOperations = esp.AddChild("Operations");
    if (fw)
        Add_Operation(espOperations, Master_Dir + "/sim41768_ESP32.sim", "0x110000", "1", CB_Read_Firm->Checked(), "0",
                      "0x78100", !conf, TInternalDataWrite::Switched_Off);
    if (conf) {
        Add_Operation(espOperations, Project_Dir + "/bin/bank_ESP32_1.bin", "0x09000", "2", CB_Read_Conf->Checked(),
                      "0", "0x50100", false, TInternalDataWrite::Switched_Off);
        Add_Operation(espOperations, Project_Dir + "/bin/bank_ESP32_2.bin", "0x310000", "2", CB_Read_Conf->Checked(),
                      "0", "0x50100", true, TInternalDataWrite::Switched_Off);
    }
    // The file is written anew each time, with empty operation lists where no box is checked.
    doc.SaveToFile(Exe_Dir + "/Ethernet_Update.xml");
}

std::vector<TControl*> TFBootTCP::First_Page() const
{
    return {L_IP_Address, E_IP[0], E_IP[1], E_IP[2], E_IP[3], L_Dots[0], L_Dots[1], L_Dots[2], L_Ping, Btn_Ping, LPing};
}
