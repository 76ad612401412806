#pragma once
// The serial update dialog: how to put the converter into boot mode and which port, then the operations. Its
// update button builds the serial updater's command line and starts nothing; no step button shows it.
#include "app/UpdateWizard.h"

#include <array>

class TFBootSer : public TUpdateWizard {
public:
    explicit TFBootSer(TComponent* AOwner);
    std::string ClassName() const override { return "TFBootSer"; }

    std::array<TLabel*, 5> L_Steps;  // L_Steps1 .. L_Steps5
    TComboBox* CB_Com;
    TLbButton* Btn_COM_List;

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
    std::vector<TControl*> First_Page() const override;
};

// The device path of a listed port: a name as the system lists it lives in /dev, an absolute path stands.
std::string Port_Device_Path(const std::string& port);

extern TFBootSer* FBootSer;
