/*
 * Runs the firmware update dialog in three modes that Form_Type chooses before showing: 0 and 2
 * pick a serial port, 1 takes an IP address, and all three share the update option list and the
 * read-back check box. FormShow stacks the mode's panel and the options panel under the title and
 * sizes the window to them. Btn_UpdateClick then, for mode 0, only stores Last_Command_Line. For
 * mode 2 it also starts the USB updater with the port and files as separate arguments. For mode 1
 * it pings the address, writes Ethernet_Update.xml and starts the Ethernet updater. The serial
 * choices persist in USB_Update_Option and USB_Read_Back.
 */
#include "app/UBoot.h"

#include "app/UBootCAN.h"
#include "app/UBootSer.h"
#include "app/UTessaraneFirmWare.h"
#include "app/data/DialogHelpers.h"
#include "app/data/EthernetUpdateFile.h"
#include "grid/view/VexColumnGrid.h"
#include "model/UComon.h"
#include "platform/net/Net.h"
#include "platform/ui/Dialogs.h"
#include "platform/xml/XmlDoc.h"

#include <chrono>
#include <future>
#include <system_error>

TFBoot* FBoot = nullptr;

namespace {

// A borderless, captionless panel as wide as the 449-pixel client area; FormShow moves it to its
// place and shows it.
TPanel* Make_Panel(TForm* form, int height)
{
    auto* p = new TPanel(form);
    p->SetParent(form);
    p->SetBounds(0, 0, 449, height);
    p->SetBevelOuter(bvNone);
    p->SetCaption("");
    p->SetColor(Form_Color);
    return p;
}

}  // namespace

TFBoot::TFBoot(TComponent* AOwner) : TForm(AOwner)
{
    // The starting size only; FormShow recomputes the client height from the panels it shows.
    Setup_Dialog(this, 449, 232);
    P_Title = Make_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Make_Button_Panel(this);
    Btn_Cancel = Make_Button(this, P_Button, 16, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Update = Make_Button(this, P_Button, 263, 6, 170, 28, [this](TObject* s) { Btn_UpdateClick(s); });
    for (TLbButton* b : {Btn_Cancel, Btn_Update}) b->SetShowHint(true);

    P_Serial = Make_Panel(this, 51);
    L_COM_Port = Make_Label(this, P_Serial, 16, 4);
    CB_COM_Port = Make_List(this, P_Serial, 36, 23, 250);
    Btn_COM_List = Make_Button(this, P_Serial, 292, 19, 34, 28, [this](TObject* s) { Btn_COM_ListClick(s); });
    Btn_COM_List->SetGlyph(Make_Glyph("refresh").get());
    Btn_COM_List->SetNumGlyphs(1);
    Btn_COM_List->SetShowHint(true);

    P_IP_Address = Make_Panel(this, 49);
    L_IP_Address = Make_Label(this, P_IP_Address, 16, 4);
    const auto keyPress = [this](TObject* s, char32_t& k) { KeyPress(s, k); };
    // Octet edits at x 36, 92, 148 and 204, each 48 wide; edit i ends at 84 + 56i, so the dot
    // labels at 86 + 56i sit in the gaps.
    for (int i = 0; i < 4; ++i) {
        E_IP[i] = new TEdit(this);
        E_IP[i]->SetParent(P_IP_Address);
        E_IP[i]->SetBounds(36 + 56 * i, 22, 48, 21);
        E_IP[i]->SetText("0");
        E_IP[i]->SetShowHint(true);
        E_IP[i]->OnKeyPress = keyPress;
    }
    for (int i = 0; i < 3; ++i) L_Dots[i] = Make_Label(this, P_IP_Address, 86 + 56 * i, 28, ".");

    P_Options = Make_Panel(this, 72);
    L_Update_Option = Make_Label(this, P_Options, 16, 4);
    CB_Update_Options = Make_List(this, P_Options, 36, 22, 250);
    CB_Update_Options->SetShowHint(true);
    CB_Update_Option_Read_Back = Make_Check(this, P_Options, 36, 48, 380);
    CB_Update_Option_Read_Back->SetColor(Form_Color);
    CB_Update_Option_Read_Back->SetShowHint(true);

    P_Eth_Search = Make_Panel(this, 200);
    L_List_Device = Make_Label(this, P_Eth_Search, 16, 4);
    Btn_Search = Make_Button(this, P_Eth_Search, 300, 0, 110, 28);
    Btn_Search->SetShowHint(true);
    ACG_List_Devices = new TVexColumnGrid(this);
    ACG_List_Devices->SetParent(P_Eth_Search);
    ACG_List_Devices->SetBounds(16, 32, 380, 130);
    ACG_List_Devices->SetColCount(2);
    ACG_List_Devices->SetShowHint(true);
    for (int i = 0; i < 2; ++i) ACG_List_Devices->Columns()->Items(i)->SetWidth(180);
    CB_Find_All_QVL = Make_Check(this, P_Eth_Search, 16, 170, 380);
    CB_Find_All_QVL->SetShowHint(true);
    // All four panels start hidden; FormShow chooses which ones appear.
    for (TPanel* p : {P_Serial, P_IP_Address, P_Options, P_Eth_Search}) p->SetVisible(false);
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFBoot::Set_Lang()
{
    // Caption and description come in pairs, 1700/1701 for mode 0, 1702/1703 for mode 1 and
    // 1704/1705 for mode 2; any other mode keeps the earlier caption.
    if (Form_Type >= 0 && Form_Type <= 2) {
        SetCaption(Txt(1700 + 2 * Form_Type));
        L_SW_Desc->SetCaption(Txt(1701 + 2 * Form_Type));
    }
    L_IP_Address->SetCaption(Txt(1706));
    L_COM_Port->SetCaption(Txt(1708));
    L_List_Device->SetCaption(Txt(1709));
    Btn_Search->SetCaption(Txt(1710));
    ACG_List_Devices->Columns()->Items(0)->SetHeader(Txt(1711));
    ACG_List_Devices->Columns()->Items(1)->SetHeader(Txt(1712));
    CB_Find_All_QVL->SetCaption(Txt(1713));
    L_Update_Option->SetCaption(Txt(1714));
    Fill_List(CB_Update_Options, 1715, 1717);
    CB_Update_Option_Read_Back->SetCaption(Txt(1718));
    Btn_Cancel->SetCaption(Txt(1719));
    Btn_Update->SetCaption(Txt(1720));
    // Hints 1721 to 1724, one for each octet.
    for (int i = 0; i < 4; ++i) E_IP[i]->SetHint(Txt(1721 + i));
    L_COM_Port->SetCaption(Txt(1726));
    Btn_COM_List->SetHint(Txt(1728));
    Btn_Search->SetHint(Txt(1729));
    ACG_List_Devices->SetHint(Txt(1730));
    CB_Find_All_QVL->SetHint(Txt(1731));
    CB_Update_Options->SetHint(Txt(1732));
    CB_Update_Option_Read_Back->SetHint(Txt(1733));
    Btn_Cancel->SetHint(Txt(1734));
    Btn_Update->SetHint(Txt(1735));
}

void TFBoot::FormShow(TObject*)
{
    // Called on each showing, so the caption follows a Form_Type changed between showings.
    Set_Lang();
    L_SW_Code->SetCaption(Model_Code);
    for (TPanel* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) p->SetVisible(false);
    // With an unknown mode only the title and button panels remain, and the window keeps its size.
    if (Form_Type != 0 && Form_Type != 1 && Form_Type != 2) return;
    TPanel* upper = Form_Type == 1 ? P_IP_Address : P_Serial;
    upper->SetBounds(0, P_Title->Height(), 449, upper->Height());
    P_Options->SetBounds(0, upper->Top() + upper->Height(), 449, P_Options->Height());
    upper->SetVisible(true);
    P_Options->SetVisible(true);
    SetClientWidth(449);
    // For a serial mode the height is the title height + 51 + 72 + the button panel height; for
    // Ethernet it is 49 in place of 51.
    SetClientHeight(P_Title->Height() + upper->Height() + P_Options->Height() + P_Button->Height());
    // Restores the choices Btn_UpdateClick saved in a serial mode; they are saved only there, but
    // they are shown in every mode.
    CB_Update_Options->SetItemIndex(USB_Update_Option);
    CB_Update_Option_Read_Back->SetChecked(USB_Read_Back);
    // Visible panels come first in the tab order and the hidden ones last.
    if (Form_Type == 1) {
        P_Title->SetTabOrder(0);
        P_IP_Address->SetTabOrder(1);
        P_Eth_Search->SetTabOrder(2);
        P_Options->SetTabOrder(3);
        P_Button->SetTabOrder(4);
        P_Serial->SetTabOrder(5);
        std::string parts[4];
        // Last_IP fills the edits only when it splits into four parts; otherwise the edits keep
        // their text, "0" at first.
        if (!Last_IP.empty() && Split_IP(Last_IP, parts[0], parts[1], parts[2], parts[3]))
            for (int i = 0; i < 4; ++i) E_IP[i]->SetText(parts[i]);
        if (E_IP[0]->CanFocus()) E_IP[0]->SetFocus();
    } else {
        P_Title->SetTabOrder(0);
        P_Serial->SetTabOrder(1);
        P_Options->SetTabOrder(2);
        P_Button->SetTabOrder(3);
        P_IP_Address->SetTabOrder(4);
        P_Eth_Search->SetTabOrder(5);
        // The port list is rebuilt on each serial showing, as it is by the refresh button.
        update_ComPort();
        if (CB_COM_Port->CanFocus()) CB_COM_Port->SetFocus();
    }
}

void TFBoot::update_ComPort() { Fill_Port_List(CB_COM_Port); }

void TFBoot::Btn_COM_ListClick(TObject*) { update_ComPort(); }

void TFBoot::KeyPress(TObject* Sender, char32_t& Key)
{
    // Every key other than a dot passes unchanged. A dot is swallowed and moves focus to the next
    // octet; in the fourth octet it is only swallowed.
    if (Key != '.') return;
    Key = 0;
    for (int i = 0; i < 3; ++i)
        if (Sender == E_IP[i] && E_IP[i + 1]->CanFocus()) E_IP[i + 1]->SetFocus();
}

std::string TFBoot::Update_Options(const std::string& s_opt) const
{
    // s_opt is the prefix, for example the port path and a blank, and the option words follow it
    // on one line.
    return s_opt + Operation_Line(Update_Option_Words());
}

std::vector<std::string> TFBoot::Update_Option_Words() const
{
    const bool readBack = CB_Update_Option_Read_Back->Checked();
    // Operation_Arguments takes two pairs of flags. Item 0 turns on both pairs, item 1 only the
    // first and item 2 only the second. Read-back follows the check box only in a pair that is on,
    // and no selection (-1) gives no words.
    switch (CB_Update_Options->ItemIndex()) {
    case 0: return Operation_Arguments(true, readBack, true, readBack);
    case 1: return Operation_Arguments(true, readBack, false, false);
    case 2: return Operation_Arguments(false, false, true, readBack);
    default: return {};
    }
}

void TFBoot::Btn_UpdateClick(TObject*)
{
    if (Form_Type == 0 || Form_Type == 2) {
        // Saved so the next showing restores them.
        USB_Update_Option = CB_Update_Options->ItemIndex();
        USB_Read_Back = CB_Update_Option_Read_Back->Checked();
        // The updater is given the port's device path, as it was given the Windows device path of the port.
        const std::string port = CB_COM_Port->Text();
        // Only mode 2 refuses an empty port; mode 0 still builds its line.
        if (Form_Type == 2 && port.empty()) {
            MessageDlg(Txt(1725), mtError, mbOK);  // starting it without a port could only fail
            return;
        }
        Last_Command_Line = Update_Options(Port_Device_Path(port) + " ");
        // Mode 0 stores the line and starts nothing.
        if (Form_Type == 0) return;
        // One argument each, so a folder name holding blanks or double quotes reaches the updater whole.
        std::vector<std::string> args = {Port_Device_Path(port)};
        for (std::string& word : Update_Option_Words()) args.push_back(std::move(word));
        args.push_back(Master_Dir + "/sim41937.sim");
        args.push_back(Project_Dir + "/bin/bank.bin");
        FTessaraneFirmWare->Start_Program(Exe_Dir + "/" + USB_Updater, args, 0);
        return;
    }
    if (Form_Type != 1) return;
    // Cleared so that a line from an earlier serial update does not remain after an Ethernet one.
    Last_Command_Line.clear();
    if (Send_Ping()) {
        try {
            // If the XML file cannot be written, the updater is not started.
            Compile_XML_Parameter();
        } catch (const Exception& e) {
            MessageDlg(e.Message(), mtError, mbOK);
            return;
        }
        FTessaraneFirmWare->Start_Program(Exe_Dir + "/" + Ethernet_Updater, {}, 0);
    } else if (ping_res == 2) {
        MessageDlg(Txt(1736), mtWarning, mbOK);
    } else {
        MessageDlg(Txt(1737), mtError, mbOK);
    }
}

// 1 answered, 2 not answered; Send_Ping sets 0 before its first reply.
void TFBoot::PingReply(bool answered) { ping_res = answered ? 1 : 2; }

void TFBoot::Set_Buttons_Enabled(bool enabled)
{
    for (TControl* c : std::initializer_list<TControl*>{Btn_Update, Btn_Cancel, Btn_COM_List}) c->SetEnabled(enabled);
}

bool TFBoot::Send_Ping()
{
    ping_res = 0;
    const std::string address =
        E_IP[0]->Text() + "." + E_IP[1]->Text() + "." + E_IP[2]->Text() + "." + E_IP[3]->Text();
    // The wait handles window messages: the buttons stay off so no second update starts meanwhile.
    Set_Buttons_Enabled(false);
    const uint32_t start = GetTickCount();
    int answers = 0;
    bool failed = false;
    while (!failed) {
        // Each round sends one ping on another thread; the error text it fills is not used.
        auto reply = std::async(std::launch::async, [address] {
            std::string error;
            return PingEcho(address, address, 400, 1024, &error);
        });
        // Polls every 10 ms and handles window messages, so the dialog keeps painting while the
        // ping runs.
        while (reply.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            Application->ProcessMessages();
        const TPingResult r = reply.get();
        // An error ends the loop as a failure at once.
        if (r == TPingResult::Error) failed = true;
        else PingReply(r == TPingResult::Answered);
        // answers counts answered replies, not necessarily in a row. For example, answered,
        // unanswered, answered succeeds after the third round. The 5000 ms limit is checked only
        // after each reply.
        if (ping_res == 1 && ++answers >= 2) break;
        if (GetTickCount() - start > 5000) break;
    }
    Set_Buttons_Enabled(true);
    // When time runs out, the last reply decides: a single answered reply at the end still gives
    // true.
    return !failed && ping_res == 1;
}

void TFBoot::Compile_XML_Parameter()
{
    TXmlDocument doc;
    TXmlNode root = Ethernet_Update_Root(
        doc, E_IP[0]->Text() + "." + E_IP[1]->Text() + "." + E_IP[2]->Text() + "." + E_IP[3]->Text(), "0x2B6");
    TXmlNode operations = root.AddChild("Operations");
    const int item = CB_Update_Options->ItemIndex();
    const bool readBack = CB_Update_Option_Read_Back->Checked();
    // The same choice as Update_Option_Words: item 2 drops the first operation, item 1 drops the
    // second, and item 0 keeps both; the flag item == 1 is true only when the first operation is
    // alone.
    if (item != 2)
        Add_Operation(operations, Master_Dir + "/Sim41426.sim", "0x8000", "1", readBack, "1", "0x78100", item == 1,
                      TInternalDataWrite::Without);
    if (item != 1)
        Add_Operation(operations, Project_Dir + "/bin/bank.bin", "0x60000", "2", readBack, "0", "0x50100", true,
                      TInternalDataWrite::Without);
    // Written to the program folder, so each Ethernet update rewrites the same file.
    doc.SaveToFile(Exe_Dir + "/Ethernet_Update.xml");
}
