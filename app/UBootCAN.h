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
    // drellup's arguments for the choices shown now, each handed over whole (a firmware folder name may hold
    // blanks or double quotes). The configuration image is named inside the project's `bin` as drellup gets it
    // open: Image_Folder_Fd.
    std::vector<std::string> Command_Line() const;
    // The number under which drellup gets the held project's `bin` open: the image is /dev/fd/3/bank.bin, so it
    // reads the image, and puts its read-back beside it, in the folder the user opened, whatever has taken the
    // project's name since (3: the first after the standard streams).
    static constexpr int Image_Folder_Fd = 3;

protected:
    std::vector<TControl*> First_Page() const override;
};

// "FW" or "NO", "FR" or "NO", "PW" or "NO", "PR" or "NO": the operation words of four boxes.
std::vector<std::string> Operation_Arguments(bool firmware, bool readFirmware, bool configuration,
                                             bool readConfiguration);
// Words as a command line's text, each followed by a blank ("FW NO PW NO ").
std::string Operation_Line(const std::vector<std::string>& words);

extern TFBootCAN* FBootCAN;
