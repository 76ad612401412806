/*
 * Builds a two-page update wizard. Page 1 holds the title controls with Cancel and Next; page 2
 * holds four operation check boxes and the Update button. Show_Page switches between the pages,
 * and the checked boxes become the update's arguments. Make_Operations_Page must run before
 * Init_Wizard, Show_Page or the Chosen_ methods, since they all use its check boxes.
 */
#include "app/UpdateWizard.h"

#include "app/UBootCAN.h"
#include "app/data/DialogHelpers.h"
#include "model/UComon.h"

TUpdateWizard::TUpdateWizard(TComponent* AOwner, TNotifyEvent onNext, TNotifyEvent onUpdate) : TForm(AOwner)
{
    Setup_Dialog(this, 350, 233);
    P_Title = Make_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Make_Button_Panel(this);
    Btn_Cancel = Make_Button(this, P_Button, 16, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    // Next and Update run the caller's handlers. Btn_Update sits at the same spot as Btn_Cancel,
    // and Show_Page keeps only one of them visible.
    Btn_Next = Make_Button(this, P_Button, 224, 6, 110, 28, std::move(onNext));
    Btn_Update = Make_Button(this, P_Button, 16, 6, 200, 28, std::move(onUpdate));
}

void TUpdateWizard::Make_Operations_Page()
{
    L_Options = Make_Label(this, this, 16, 75);
    CB_Firmware = Make_Check(this, this, 36, 96, 280);
    CB_Read_Firm = Make_Check(this, this, 56, 119, 260);
    CB_Conf = Make_Check(this, this, 36, 142, 280);
    CB_Read_Conf = Make_Check(this, this, 56, 165, 260);
    for (TCheckBox* b : {CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf}) b->SetColor(Form_Color);
}

void TUpdateWizard::Init_Wizard()
{
    L_SW_Code->SetCaption(Model_Code);
    SetClientHeight(233);
    SetClientWidth(350);
    // Every init ticks all four operations again, so earlier choices are reset.
    for (TCheckBox* b : {CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf}) b->SetChecked(true);
}

void TUpdateWizard::Show_Page(int page)
{
    // A page other than 1 or 2 hides both sets of controls.
    for (TControl* c : First_Page()) c->SetVisible(page == 1);
    for (TControl* c : {static_cast<TControl*>(Btn_Cancel), static_cast<TControl*>(Btn_Next)}) c->SetVisible(page == 1);
    for (TControl* c :
         std::initializer_list<TControl*>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf, Btn_Update})
        c->SetVisible(page == 2);
}

// The text line comes from the same argument list, so it always matches what is handed over.
std::string TUpdateWizard::Chosen_Operations() const { return Operation_Line(Chosen_Operation_Arguments()); }

std::vector<std::string> TUpdateWizard::Chosen_Operation_Arguments() const
{
    return Operation_Arguments(CB_Firmware->Checked(), CB_Read_Firm->Checked(), CB_Conf->Checked(),
                               CB_Read_Conf->Checked());
}

void Fill_Port_List(TComboBox* list)
{
    list->Items()->Clear();
    for (const std::string& port : Enum_COM_Ports()) list->Items()->Add(port);
    // The first listed port is preselected.
    list->SetItemIndex(0);
}
