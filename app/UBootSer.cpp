/*
 * Shows the serial update wizard: page 1 holds five instruction labels and the port list, page 2
 * the operations, and the update button only records the command line in Last_Command_Line. Next
 * refuses an empty port. Each showing refills the ports and returns to page 1.
 */
#include "app/UBootSer.h"

#include "app/UBootCAN.h"
#include "app/data/DialogHelpers.h"
#include "model/UComon.h"
#include "platform/ui/Dialogs.h"

TFBootSer* FBootSer = nullptr;

// Example: "ttyS0" becomes "/dev/ttyS0", "/dev/ttyUSB1" stays as it is, and an empty name stays
// empty.
std::string Port_Device_Path(const std::string& port) { return port.empty() || port[0] == '/' ? port : "/dev/" + port; }

TFBootSer::TFBootSer(TComponent* AOwner)
    : TUpdateWizard(
          AOwner, [this](TObject* s) { Btn_NextClick(s); }, [this](TObject* s) { Btn_UpdateClick(s); })
{
    // The port list and its refresh button sit at y 151 and 148, between the fourth label (131)
    // and the fifth (176).
    const TPoint steps[5] = {{16, 75}, {36, 93}, {36, 112}, {36, 131}, {36, 176}};
    for (int i = 0; i < 5; ++i) L_Steps[i] = Make_Label(this, this, steps[i].X, steps[i].Y);
    CB_Com = Make_List(this, this, 54, 151, 150);
    Btn_COM_List = Make_Button(this, this, 209, 148, 34, 28, [this](TObject* s) { Btn_COM_ListClick(s); });
    Btn_COM_List->SetGlyph(Make_Glyph("refresh").get());
    Btn_COM_List->SetNumGlyphs(1);
    Btn_COM_List->SetShowHint(true);
    Make_Operations_Page();
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFBootSer::FormCreate(TObject*)
{
    Init_Wizard();
    Set_Lang();
}

void TFBootSer::Set_Lang()
{
    SetCaption(Txt(1500));
    L_SW_Desc->SetCaption(Txt(1501));
    // The five step captions are the consecutive texts 1502 to 1506, in label order.
    for (int i = 0; i < 5; ++i) L_Steps[i]->SetCaption(Txt(1502 + i));
    Btn_COM_List->SetHint(Txt(1507));
    L_Options->SetCaption(Txt(1508));
    CB_Firmware->SetCaption(Txt(1509));
    CB_Read_Firm->SetCaption(Txt(1510));
    CB_Conf->SetCaption(Txt(1511));
    CB_Read_Conf->SetCaption(Txt(1512));
    Btn_Cancel->SetCaption(Txt(1513));
    Btn_Next->SetCaption(Txt(1514));
    Btn_Update->SetCaption(Txt(1515));
}

std::vector<TControl*> TFBootSer::First_Page() const
{
    return {L_Steps[0], L_Steps[1], L_Steps[2], L_Steps[3], L_Steps[4], CB_Com, Btn_COM_List};
}

void TFBootSer::FormShow(TObject*)
{
    update_ComPort();
    Show_Page(1);
}

void TFBootSer::update_ComPort() { Fill_Port_List(CB_Com); }

void TFBootSer::Btn_COM_ListClick(TObject*) { update_ComPort(); }

void TFBootSer::Btn_NextClick(TObject*)
{
    if (CB_Com->Text().empty()) {
        MessageDlg(Txt(1516), mtError, mbOK);
        return;
    }
    Show_Page(2);
}

void TFBootSer::Btn_UpdateClick(TObject*)
{
    Last_Command_Line = Port_Device_Path(CB_Com->Text()) + " " + Chosen_Operations();
}
