#pragma once
// The device update dialog in its three modes: 2 by USB (starts the outside USB updater), 0 by serial port
// (builds a command line, starts nothing), 1 by Ethernet (pings the converter, writes the job file and starts
// the outside Ethernet updater). The main window shows it in mode 2 only.
#include "app/FormParts.h"

#include <array>

class TVexColumnGrid;

class TFBoot : public TForm {
public:
    explicit TFBoot(TComponent* AOwner);
    std::string ClassName() const override { return "TFBoot"; }

    int Form_Type = 0;  // 0 serial, 1 Ethernet, 2 USB
    int ping_res = 0;   // 0 no reply recorded, 1 answered, 2 not answered

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_Cancel;
    TLbButton* Btn_Update;
    TPanel* P_Serial;
    TLabel* L_COM_Port;
    TComboBox* CB_COM_Port;
    TLbButton* Btn_COM_List;
    TPanel* P_IP_Address;
    TLabel* L_IP_Address;
    std::array<TEdit*, 4> E_IP;      // E_IP1 .. E_IP4
    std::array<TLabel*, 3> L_Dots;
    TPanel* P_Options;
    TLabel* L_Update_Option;
    TComboBox* CB_Update_Options;
    TCheckBox* CB_Update_Option_Read_Back;
    TPanel* P_Eth_Search;
    TLabel* L_List_Device;
    TLbButton* Btn_Search;
    TVexColumnGrid* ACG_List_Devices;
    TCheckBox* CB_Find_All_QVL;

    // The line the last press of the update button built in the serial and USB modes (also when nothing was
    // started); the USB updater gets the same words and the two image paths as one argument each.
    std::string Last_Command_Line;

    void FormShow(TObject* Sender);
    void Btn_UpdateClick(TObject* Sender);
    void Btn_COM_ListClick(TObject* Sender);
    void KeyPress(TObject* Sender, char32_t& Key);
    void PingReply(bool answered);
    void Set_Lang();
    void update_ComPort();
    std::string Update_Options(const std::string& s_opt) const;
    // The operation words of the chosen update option, one argument each.
    std::vector<std::string> Update_Option_Words() const;
    bool Send_Ping();
    void Compile_XML_Parameter();

    // The outside updaters, in the program folder.
    static constexpr const char* USB_Updater = "USB_41937_Update";
    static constexpr const char* Ethernet_Updater = "Ethernet_Update";

protected:
    // The form's own key press, which the address fields' handler of the same name would hide.
    using TForm::KeyPress;

private:
    void Set_Buttons_Enabled(bool enabled);
};

extern TFBoot* FBoot;
