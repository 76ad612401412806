#pragma once
// The two-page update dialogs (CAN, serial, Ethernet) share one frame: the title, Cancel, Next and Update, and
// a second page with the four operation boxes. Each dialog adds its own first page.
#include "app/FormParts.h"

#include <vector>

class TUpdateWizard : public TForm {
public:
    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_Cancel;
    TLbButton* Btn_Next;
    TLbButton* Btn_Update;
    TLabel* L_Options;
    TCheckBox* CB_Firmware;
    TCheckBox* CB_Read_Firm;
    TCheckBox* CB_Conf;
    TCheckBox* CB_Read_Conf;

protected:
    TUpdateWizard(TComponent* AOwner, TNotifyEvent onNext, TNotifyEvent onUpdate);
    // Builds the operations page; called after the dialog's own first page so the tab order follows the pages.
    void Make_Operations_Page();
    // On creation: the product code, the dialog's size, every operation chosen.
    void Init_Wizard();
    // Page 1 shows the dialog's own controls with Cancel and Next, page 2 the operations with Update.
    void Show_Page(int page);
    virtual std::vector<TControl*> First_Page() const = 0;
    // The operation words of the four boxes as they stand: as a line's text, and one argument each.
    std::string Chosen_Operations() const;
    std::vector<std::string> Chosen_Operation_Arguments() const;
};

// Lists the serial ports the system has into `list` and selects the first.
void Fill_Port_List(TComboBox* list);
