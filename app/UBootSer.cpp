#include "app/UBootSer.h"

#include "app/UBootCAN.h"
#include "app/data/DialogHelpers.h"
#include "model/UComon.h"
#include "platform/ui/Dialogs.h"

TFBootSer* FBootSer = nullptr;

std::string Port_Device_Path(const std::string& port)
{
    return port.empty() || port[0] == '/' ? port : "/dev/" + port;
}

TFBootSer::TFBootSer(TComponent* AOwner) : TForm(AOwner)
{
    Setup_Dialog(this, 350, 233);
    P_Title = Make_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Make_Button_Panel(this);
    Btn_Cancel = Make_Button(this, P_Button, 16, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_Next = Make_Button(this, P_Button, 224, 6, 110, 28, [this](TObject* s) { Btn_NextClick(s); });
    Btn_Update = Make_Button(this, P_Button, 16, 6, 200, 28, [this](TObject* s) { Btn_UpdateClick(s); });
    const TPoint steps[5] = {{16, 75}, {36, 93}, {36, 112}, {36, 131}, {36, 176}};
    for (int i = 0; i < 5; ++i) L_Steps[i] = Make_Label(this, this, steps[i].X, steps[i].Y);
    CB_Com = Make_List(this, this, 54, 151, 150);
    Btn_COM_List = Make_Button(this, this, 209, 148, 34, 28, [this](TObject* s) { Btn_COM_ListClick(s); });
    Btn_COM_List->SetGlyph(Make_Glyph("refresh").get());
    Btn_COM_List->SetNumGlyphs(1);
    Btn_COM_List->SetShowHint(true);
    L_Options = Make_Label(this, this, 16, 75);
    CB_Firmware = Make_Check(this, this, 36, 96, 280);
    CB_Read_Firm = Make_Check(this, this, 56, 119, 260);
    CB_Conf = Make_Check(this, this, 36, 142, 280);
    CB_Read_Conf = Make_Check(this, this, 56, 165, 260);
    for (TCheckBox* b : {CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf}) b->SetColor(Form_Color);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFBootSer::FormCreate(TObject*)
{
    L_SW_Code->SetCaption(Model_Code);
    SetClientHeight(233);
    SetClientWidth(350);
    for (TCheckBox* b : {CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf}) b->SetChecked(true);
    Set_Lang();
}

void TFBootSer::Set_Lang()
{
    SetCaption(Txt(1500));
    L_SW_Desc->SetCaption(Txt(1501));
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

void TFBootSer::Show_Page(int page)
{
    for (TControl* c : std::initializer_list<TControl*>{L_Steps[0], L_Steps[1], L_Steps[2], L_Steps[3], L_Steps[4],
                                                        CB_Com, Btn_COM_List, Btn_Cancel, Btn_Next})
        c->SetVisible(page == 1);
    for (TControl* c : std::initializer_list<TControl*>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf,
                                                        Btn_Update})
        c->SetVisible(page == 2);
}

void TFBootSer::FormShow(TObject*)
{
    update_ComPort();
    Show_Page(1);
}

void TFBootSer::update_ComPort()
{
    CB_Com->Items()->Clear();
    for (const std::string& port : Enum_COM_Ports()) CB_Com->Items()->Add(port);
    CB_Com->SetItemIndex(0);
}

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
    Last_Command_Line = Port_Device_Path(CB_Com->Text()) + " " +
                        Operation_Words(CB_Firmware->Checked(), CB_Read_Firm->Checked(), CB_Conf->Checked(),
                                        CB_Read_Conf->Checked());
}
