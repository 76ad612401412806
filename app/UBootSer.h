#pragma once
// The serial update dialog: how to put the converter into boot mode and which port, then the operations. Its
// update button builds the serial updater's command line and starts nothing; no step button shows it.
#include "app/FormParts.h"

#include <array>

class TFBootSer : public TForm {
public:
    explicit TFBootSer(TComponent* AOwner);
    std::string ClassName() const override { return "TFBootSer"; }

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_Cancel;
    TLbButton* Btn_Next;
    TLbButton* Btn_Update;
    std::array<TLabel*, 5> L_Steps;  // L_Steps1 .. L_Steps5
    TComboBox* CB_Com;
    TLbButton* Btn_COM_List;
    TLabel* L_Options;
    TCheckBox* CB_Firmware;
    TCheckBox* CB_Read_Firm;
    TCheckBox* CB_Conf;
    TCheckBox* CB_Read_Conf;

    // The line the last press of the update button built.
    std::string Last_Command_Line;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_COM_ListClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
    void Btn_UpdateClick(TObject* Sender);
    void Set_Lang();
    void update_ComPort();

private:
    void Show_Page(int page);
};

// The device path of a listed port: a name as the system lists it lives in /dev, an absolute path stands.
std::string Port_Device_Path(const std::string& port);

extern TFBootSer* FBootSer;
