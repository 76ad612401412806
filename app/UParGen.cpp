/*
 * Builds the communication-parameters dialog in code: a CANopen group and a Modbus slave group
 * whose fields map one to one onto UParGen::TParGen through Values and Show_Values. Each showing
 * loads File_ParGen into the fields and clears Is_Change, which any later edit, list or check box
 * event sets again. OK runs the checks and then saves; Cancel asks first only when Is_Change is
 * set. The collapse and expand buttons flip a group's flag and hide or show its fields, and
 * RePosition_Objects_937 derives the group heights, the buttons' top and the client size from
 * those flags.
 */
#include "app/UParGen.h"

#include "app/EditorForms.h"
#include "app/EditorLook.h"
#include "app/data/LangTexts.h"
#include "canupdate/button/LbButton.h"
#include "model/UComon.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/StdCtrls.h"

using namespace EditorLook;

namespace {

constexpr int Collapsed_Height = 26;

// These are starting bounds only: RePosition_Objects_937 later sets the top and height of both
// groups and keeps only the width.
TGroupBox* Group(TCustomForm* form)
{
    auto* g = new TGroupBox(form);
    g->SetParent(form);
    g->SetBounds(8, 70, 296, 100);
    return g;
}

// The text sits 3 pixels below y so it lines up with an edit or list placed at the same y.
TLabel* Label(TComponent* owner, TWinControl* parent, int y)
{
    auto* l = new TLabel(owner);
    l->SetParent(parent);
    l->SetLeft(10);
    l->SetTop(y + 3);
    return l;
}

TEdit* Edit(TComponent* owner, TWinControl* parent, int x, int y)
{
    auto* e = new TEdit(owner);
    e->SetParent(parent);
    e->SetBounds(x, y, 80, 21);
    return e;
}

// csDropDownList allows only the given items, so Values reads ItemIndex, never typed text.
TComboBox* List(TComponent* owner, TWinControl* parent, int y, const char* const* items, int count)
{
    auto* c = new TComboBox(owner);
    c->SetParent(parent);
    c->SetStyle(csDropDownList);
    c->SetBounds(200, y, 80, 21);
    for (int i = 0; i < count; ++i) c->Items()->Add(items[i]);
    return c;
}

TCheckBox* Check(TComponent* owner, TWinControl* parent, int y, int width)
{
    auto* c = new TCheckBox(owner);
    c->SetParent(parent);
    c->SetBounds(10, y, width, 17);
    return c;
}

// The 11 x 11 pair at the group's top right; exactly one of the two shows.
TSpeedButton* Corner_Button(TComponent* owner, TWinControl* parent, const char* caption)
{
    auto* b = new TSpeedButton(owner);
    b->SetParent(parent);
    b->SetBounds(280, 10, 11, 11);
    b->SetCaption(caption);
    b->SetShowHint(true);
    return b;
}

// Gives the first pixel below c, which the layout in RePosition_Objects_937 stacks from.
int Bottom(const TControl* c) { return c->Top() + c->Height(); }

}  // namespace

TFParGen::TFParGen(TComponent* AOwner) : TForm(AOwner)
{
    Dialog_Form(this);
    Title_Labels(this, this, L_SW_Code, L_SW_Desc);
    L_SW_Code->SetCaption(Model_Code);

    GB_CANopen = Group(this);
    TGroupBox* g = GB_CANopen;
    L_CANopen_IDDev = Label(this, g, 24);
    E_ID_CANopen = Edit(this, g, 200, 24);
    L_CANopen_Baud = Label(this, g, 50);
    CB_Baud_CANopen = List(this, g, 50, UParGen::CAN_BR_Texts, UParGen::CAN_BR_Items);
    CB_Set_Ope_CANopen = Check(this, g, 78, 270);
    CB_Net_Ope_CANopen = Check(this, g, 102, 218);
    // Sits on the row of CB_Net_Ope_CANopen, whose box is 218 wide from x 10, so this 50-wide edit
    // fits after it at 230.
    E_NO_Delay_CANopen = Edit(this, g, 230, 100);
    E_NO_Delay_CANopen->SetWidth(50);
    L_CANopen_SDOc_TO = Label(this, g, 126);
    E_SDO_TO_CANopen = Edit(this, g, 200, 126);
    CB_State_on_Modbus_CANopen = Check(this, g, 154, 270);
    E_State_on_Modbus_CANopen = Edit(this, g, 200, 174);
    CB_En_NodeGuard_CANopen = Check(this, g, 204, 270);
    E_NodeGuard_Reg1_CANopen = Edit(this, g, 110, 226);
    E_NodeGuard_Reg2_CANopen = Edit(this, g, 200, 226);
    Btn_Collapse_CANopen = Corner_Button(this, g, "-");
    Btn_Expand_CANopen = Corner_Button(this, g, "+");

    GB_Modbus_Slave = Group(this);
    g = GB_Modbus_Slave;
    L_Modbus_Slave_Baud = Label(this, g, 24);
    CB_Baud_Modbus_Slave = List(this, g, 24, UParGen::Modbus_Baud_Texts, UParGen::Modbus_Baud_Items);
    L_Modbus_Slave_Parity = Label(this, g, 54);
    CB_Par_Modbus_Slave = List(this, g, 54, UParGen::Parity_Texts, UParGen::Parity_Items);
    L_Modbus_Slave_ID_Dev = Label(this, g, 89);
    E_ID_Modbus_Slave = Edit(this, g, 200, 89);
    Btn_Collapse_Modbus_Slave = Corner_Button(this, g, "-");
    Btn_Expand_Modbus_Slave = Corner_Button(this, g, "+");

    // Their top is set later by RePosition_Objects_937, under the Modbus group.
    Btn_OK = Button(this, this, 40, 0, 112, 28);
    Btn_Cancel = Button(this, this, 160, 0, 112, 28);

    // One handler serves every edit and list and another every check box; both only mark the form
    // as changed.
    const TNotifyEvent change = [this](TObject* s) { On_Change(s); };
    for (TEdit* e : {E_ID_CANopen, E_NO_Delay_CANopen, E_SDO_TO_CANopen, E_State_on_Modbus_CANopen,
                     E_NodeGuard_Reg1_CANopen, E_NodeGuard_Reg2_CANopen, E_ID_Modbus_Slave})
        e->OnChange = change;
    for (TComboBox* c : {CB_Baud_CANopen, CB_Baud_Modbus_Slave, CB_Par_Modbus_Slave}) c->OnChange = change;
    const TNotifyEvent click = [this](TObject* s) { On_Click(s); };
    for (TCheckBox* c : {CB_Set_Ope_CANopen, CB_Net_Ope_CANopen, CB_State_on_Modbus_CANopen, CB_En_NodeGuard_CANopen})
        c->OnClick = click;
    for (TSpeedButton* b : {Btn_Collapse_CANopen, Btn_Collapse_Modbus_Slave})
        b->OnClick = [this](TObject* s) { Btn_GB_Collapse(s); };
    for (TSpeedButton* b : {Btn_Expand_CANopen, Btn_Expand_Modbus_Slave})
        b->OnClick = [this](TObject* s) { Btn_GB_Expande(s); };
    Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
    Btn_Cancel->OnClick = [this](TObject* s) { Btn_CancelClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };

    // The flags and corner buttons must be set before Move_GroupBoxs, which sizes the groups from
    // those flags.
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Lang();
    // The fields start from a default TParGen; FormShow replaces these with the file's values on
    // each showing.
    Show_Values(UParGen::TParGen{});
}

TFParGen::~TFParGen() { Forget_Editor(this); }

void TFParGen::Set_Lang()
{
    const TLangTexts& t = Lang_Texts;
    SetCaption(t[400]);
    L_SW_Desc->SetCaption(t[401]);
    Btn_OK->SetCaption(t[402]);
    Btn_Cancel->SetCaption(t[403]);
    GB_CANopen->SetCaption(t[407]);
    L_CANopen_IDDev->SetCaption(t[408]);
    L_CANopen_Baud->SetCaption(t[409]);
    CB_Set_Ope_CANopen->SetCaption(t[410]);
    CB_Net_Ope_CANopen->SetCaption(t[411]);
    L_CANopen_SDOc_TO->SetCaption(t[412]);
    CB_State_on_Modbus_CANopen->SetCaption(t[413]);
    CB_En_NodeGuard_CANopen->SetCaption(t[414]);
    GB_Modbus_Slave->SetCaption(t[445]);
    L_Modbus_Slave_Baud->SetCaption(t[446]);
    L_Modbus_Slave_Parity->SetCaption(t[447]);
    L_Modbus_Slave_ID_Dev->SetCaption(t[448]);
    for (TSpeedButton* b : {Btn_Collapse_CANopen, Btn_Collapse_Modbus_Slave}) b->SetHint(t[420]);
    for (TSpeedButton* b : {Btn_Expand_CANopen, Btn_Expand_Modbus_Slave}) b->SetHint(t[421]);
}

UParGen::TParGen TFParGen::Values() const
{
    UParGen::TParGen p;
    p.CAN_ID = E_ID_CANopen->Text();
    p.CAN_BR_Index = CB_Baud_CANopen->ItemIndex();
    p.CAN_OaS = CB_Set_Ope_CANopen->Checked();
    p.CAN_NetS = CB_Net_Ope_CANopen->Checked();
    p.CAN_Delay = E_NO_Delay_CANopen->Text();
    p.CAN_TO_SDO = E_SDO_TO_CANopen->Text();
    p.CAN_MB_Start = CB_State_on_Modbus_CANopen->Checked();
    p.CAN_ADD_MB = E_State_on_Modbus_CANopen->Text();
    p.CAN_Enable_NG = CB_En_NodeGuard_CANopen->Checked();
    p.CAN_NG_W1 = E_NodeGuard_Reg1_CANopen->Text();
    p.CAN_NG_W2 = E_NodeGuard_Reg2_CANopen->Text();
    p.Modbus_Slave_Baud_Index = CB_Baud_Modbus_Slave->ItemIndex();
    p.Modbus_Slave_Parity_Index = CB_Par_Modbus_Slave->ItemIndex();
    p.Modbus_Slave_ID_Dev = E_ID_Modbus_Slave->Text();
    return p;
}

void TFParGen::Show_Values(const UParGen::TParGen& p)
{
    E_ID_CANopen->SetText(p.CAN_ID);
    CB_Baud_CANopen->SetItemIndex(p.CAN_BR_Index);
    CB_Set_Ope_CANopen->SetChecked(p.CAN_OaS);
    CB_Net_Ope_CANopen->SetChecked(p.CAN_NetS);
    E_NO_Delay_CANopen->SetText(p.CAN_Delay);
    E_SDO_TO_CANopen->SetText(p.CAN_TO_SDO);
    CB_State_on_Modbus_CANopen->SetChecked(p.CAN_MB_Start);
    E_State_on_Modbus_CANopen->SetText(p.CAN_ADD_MB);
    CB_En_NodeGuard_CANopen->SetChecked(p.CAN_Enable_NG);
    E_NodeGuard_Reg1_CANopen->SetText(p.CAN_NG_W1);
    E_NodeGuard_Reg2_CANopen->SetText(p.CAN_NG_W2);
    CB_Baud_Modbus_Slave->SetItemIndex(p.Modbus_Slave_Baud_Index);
    CB_Par_Modbus_Slave->SetItemIndex(p.Modbus_Slave_Parity_Index);
    E_ID_Modbus_Slave->SetText(p.Modbus_Slave_ID_Dev);
}

void TFParGen::FormShow(TObject*)
{
    try {
        // On a read failure the message is shown and the dialog closes with mrCancel before the
        // layout or Is_Change is touched.
        Show_Values(UParGen::Load(File_ParGen));
    } catch (const Exception& e) {
        // A file that cannot be read is not shown as defaults, which OK would write over it.
        Error_Box(e.Message());
        SetModalResult(mrCancel);
        return;
    }
    Move_GroupBoxs();
    // Cleared after the fields are filled, so a fresh showing counts as unchanged whatever the
    // filling triggered.
    Is_Change = false;
    // Each showing starts in the first field, not on the control the last one ended on (OK, where Enter writes).
    Focus_First_Field();
}

void TFParGen::Focus_First_Field()
{
    if (TWinControl* first = FindNextControl(nullptr, true, true, false)) SetActiveControl(first);
}

void TFParGen::Show_Group_Fields(TGroupBox* group, bool show)
{
    for (int i = 0; i < group->ControlCount(); ++i) {
        TControl* c = group->Controls(i);
        if (dynamic_cast<TSpeedButton*>(c)) continue;  // the collapse and expand pair shows one of its two
        c->SetVisible(show);
    }
    // If the focus was inside the group being hidden, it would stay on an invisible control, so it
    // moves to the first field that can take it.
    if (!show && group->ContainsControl(ActiveControl())) Focus_First_Field();
}

void TFParGen::FormActivate(TObject*)
{
    // Keeps the title bar on screen when the form opens above the top edge.
    if (Top() < 0) SetTop(0);
}

bool TFParGen::Controllo_Dati()
{
    // Values is rebuilt from the controls. A TCheckResult that tests true holds a fault, which is
    // shown in the current language, and the dialog stays open.
    if (const TCheckResult fault = UParGen::Controllo_Dati(Values())) {
        Error_Box(fault->Message(Lang_Texts));
        return false;
    }
    return true;
}

void TFParGen::Btn_OKClick(TObject*)
{
    // Nothing is written unless every check passes, and a failed save leaves the dialog open with
    // the fields as typed.
    if (!Controllo_Dati()) return;
    try {
        UParGen::Save(File_ParGen, Values());
    } catch (const Exception& e) {
        Error_Box(e.Message());
        return;
    }
    SetModalResult(mrOk);
}

void TFParGen::Btn_CancelClick(TObject*)
{
    // With Is_Change false the dialog closes at once; otherwise it closes only if the question is
    // confirmed.
    if (Is_Change && !Confirm(Lang_Texts[444])) return;
    SetModalResult(mrCancel);
}

void TFParGen::Collapse_Expand_Creation()
{
    // Both groups start expanded, so only the collapse buttons show, matching the flags.
    GB_CANopen_Visible = GB_Modbus_Slave_Visible = true;
    for (TSpeedButton* b : {Btn_Collapse_CANopen, Btn_Collapse_Modbus_Slave}) b->SetVisible(true);
    for (TSpeedButton* b : {Btn_Expand_CANopen, Btn_Expand_Modbus_Slave}) b->SetVisible(false);
}

void TFParGen::Btn_GB_Collapse(TObject* Sender)
{
    if (Sender == Btn_Collapse_CANopen) {
        // The height set here is recomputed by RePosition_Objects_937 from the flag, so the flag
        // must be cleared before Move_GroupBoxs runs.
        GB_CANopen->SetHeight(Collapsed_Height);
        Show_Group_Fields(GB_CANopen, false);
        Btn_Collapse_CANopen->SetVisible(false);
        Btn_Expand_CANopen->SetVisible(true);
        GB_CANopen_Visible = false;
    } else if (Sender == Btn_Collapse_Modbus_Slave) {
        GB_Modbus_Slave->SetHeight(Collapsed_Height);
        Show_Group_Fields(GB_Modbus_Slave, false);
        Btn_Collapse_Modbus_Slave->SetVisible(false);
        Btn_Expand_Modbus_Slave->SetVisible(true);
        GB_Modbus_Slave_Visible = false;
    }
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Expande(TObject* Sender)
{
    // Expanding sets no height: the flag alone lets RePosition_Objects_937 restore the full
    // height.
    if (Sender == Btn_Expand_CANopen) {
        Show_Group_Fields(GB_CANopen, true);
        Btn_Collapse_CANopen->SetVisible(true);
        Btn_Expand_CANopen->SetVisible(false);
        GB_CANopen_Visible = true;
    } else if (Sender == Btn_Expand_Modbus_Slave) {
        Show_Group_Fields(GB_Modbus_Slave, true);
        Btn_Collapse_Modbus_Slave->SetVisible(true);
        Btn_Expand_Modbus_Slave->SetVisible(false);
        GB_Modbus_Slave_Visible = true;
    }
    Move_GroupBoxs();
}

void TFParGen::Move_GroupBoxs() { RePosition_Objects_937(); }

void TFParGen::RePosition_Objects_937()
{
    // Each height is the bottom of the group's last field plus 15, or Collapsed_Height. With both
    // expanded, CANopen spans 70 to 332 (226 + 21 + 15 = 262 high), and Modbus starts at 338 and
    // is 125 high (89 + 21 + 15), ending at 463. The buttons then sit at 476 and the client area
    // is 312 by 517. With both collapsed: 70 to 96, then 102 to 128, buttons at 141 and height
    // 182.
    GB_CANopen->SetBounds(8, 70, GB_CANopen->Width(),
                          GB_CANopen_Visible ? Bottom(E_NodeGuard_Reg2_CANopen) + 15 : Collapsed_Height);
    GB_CANopen->SetVisible(true);
    GB_Modbus_Slave->SetBounds(8, Bottom(GB_CANopen) + 6, GB_Modbus_Slave->Width(),
                               GB_Modbus_Slave_Visible ? Bottom(E_ID_Modbus_Slave) + 15 : Collapsed_Height);
    GB_Modbus_Slave->SetVisible(true);
    Btn_OK->SetTop(Bottom(GB_Modbus_Slave) + 13);
    Btn_Cancel->SetTop(Bottom(GB_Modbus_Slave) + 13);
    SetClientSize(312, Bottom(GB_Modbus_Slave) + 54);
}

void TFParGen::On_Change(TObject*) { Is_Change = true; }

void TFParGen::On_Click(TObject*) { Is_Change = true; }
