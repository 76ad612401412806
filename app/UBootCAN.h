#pragma once
// The CAN update dialog: page 1 picks the adapter's port and the CAN bit rate, page 2 the operations; its update
// button starts drellup from the program folder with the command line these choices make.
#include "app/FormParts.h"

class TFBootCAN : public TForm {
public:
    explicit TFBootCAN(TComponent* AOwner);
    std::string ClassName() const override { return "TFBootCAN"; }

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_Cancel;
    TLbButton* Btn_Next;
    TLbButton* Btn_Update;
    TLabel* L_COM_List;
    TComboBox* CB_Com;
    TLbButton* Btn_COM_List;
    TLabel* L_Baud;
    TComboBox* CB_CAN_Search;
    TLabel* L_Options;
    TCheckBox* CB_Firmware;
    TCheckBox* CB_Read_Firm;
    TCheckBox* CB_Conf;
    TCheckBox* CB_Read_Conf;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_COM_ListClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
    void Btn_UpdateClick(TObject* Sender);
    void Set_Lang();
    void update_ComPort();
    // drellup's command line for the choices shown now.
    std::string Command_Line() const;
};

// "FW " or "NO ", "FR " or "NO ", "PW " or "NO ", "PR " or "NO ": the operation words of four boxes.
std::string Operation_Words(bool firmware, bool readFirmware, bool configuration, bool readConfiguration);

extern TFBootCAN* FBootCAN;
