#pragma once
// The CAN update dialog: page 1 picks the adapter's port and the CAN bit rate, page 2 the operations; its update
// button starts drellup from the program folder with the command line these choices make.
#include "app/UpdateWizard.h"

class TFBootCAN : public TUpdateWizard {
public:
    explicit TFBootCAN(TComponent* AOwner);
    std::string ClassName() const override { return "TFBootCAN"; }

    TLabel* L_COM_List;
    TComboBox* CB_Com;
    TLbButton* Btn_COM_List;
    TLabel* L_Baud;
    TComboBox* CB_CAN_Search;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_COM_ListClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
    void Btn_UpdateClick(TObject* Sender);
    void Set_Lang();
    void update_ComPort();
    // drellup's arguments for the choices shown now, each handed over whole (a folder name may hold blanks or
    // double quotes).
    std::vector<std::string> Command_Line() const;

protected:
    std::vector<TControl*> First_Page() const override;
};

// "FW" or "NO", "FR" or "NO", "PW" or "NO", "PR" or "NO": the operation words of four boxes.
std::vector<std::string> Operation_Arguments(bool firmware, bool readFirmware, bool configuration,
                                             bool readConfiguration);
// Words as a command line's text, each followed by a blank ("FW NO PW NO ").
std::string Operation_Line(const std::vector<std::string>& words);

extern TFBootCAN* FBootCAN;
