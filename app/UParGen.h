#pragma once
// TFParGen: the communication parameters of the converter (its CANopen node and its Modbus slave port) in two
// collapsible groups; ParGen.xml is read at every showing and written by OK after the checks. The select-device and
// Modbus TCP groups and the SYNC and heartbeat rows belong to layouts nothing selects, so they are not built.
#include "app/data/ParGenFile.h"
#include "platform/ui/Forms.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TLbButton;
class TSpeedButton;

class TFParGen : public TForm {
public:
    explicit TFParGen(TComponent* AOwner);
    ~TFParGen() override;
    std::string ClassName() const override { return "TFParGen"; }

    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TGroupBox* GB_CANopen;
    TLabel* L_CANopen_IDDev;
    TEdit* E_ID_CANopen;
    TLabel* L_CANopen_Baud;
    TComboBox* CB_Baud_CANopen;
    TCheckBox* CB_Set_Ope_CANopen;
    TCheckBox* CB_Net_Ope_CANopen;
    TEdit* E_NO_Delay_CANopen;
    TLabel* L_CANopen_SDOc_TO;
    TEdit* E_SDO_TO_CANopen;
    TCheckBox* CB_State_on_Modbus_CANopen;
    TEdit* E_State_on_Modbus_CANopen;
    TCheckBox* CB_En_NodeGuard_CANopen;
    TEdit* E_NodeGuard_Reg1_CANopen;
    TEdit* E_NodeGuard_Reg2_CANopen;
    TGroupBox* GB_Modbus_Slave;
    TLabel* L_Modbus_Slave_Baud;
    TComboBox* CB_Baud_Modbus_Slave;
    TLabel* L_Modbus_Slave_Parity;
    TComboBox* CB_Par_Modbus_Slave;
    TLabel* L_Modbus_Slave_ID_Dev;
    TEdit* E_ID_Modbus_Slave;
    TSpeedButton* Btn_Collapse_CANopen;
    TSpeedButton* Btn_Expand_CANopen;
    TSpeedButton* Btn_Collapse_Modbus_Slave;
    TSpeedButton* Btn_Expand_Modbus_Slave;
    TLbButton* Btn_OK;
    TLbButton* Btn_Cancel;

    bool GB_CANopen_Visible = true;
    bool GB_Modbus_Slave_Visible = true;
    bool Is_Change = false;

    void Set_Lang();
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    bool Controllo_Dati();
    void Btn_OKClick(TObject* Sender);
    void Btn_CancelClick(TObject* Sender);
    void Btn_GB_Collapse(TObject* Sender);
    void Btn_GB_Expande(TObject* Sender);
    void Collapse_Expand_Creation();
    void Move_GroupBoxs();
    void RePosition_Objects_937();
    void On_Change(TObject* Sender);
    void On_Click(TObject* Sender);

    // The controls' values, and the controls set from values.
    UParGen::TParGen Values() const;
    void Show_Values(const UParGen::TParGen& par);

private:
    // A collapsed group hides all its fields, not only its first row, so Tab and keys reach none of them.
    void Show_Group_Fields(TGroupBox* group, bool show);
    // The focus to the first field that can take it (OK when both groups are collapsed).
    void Focus_First_Field();
};
