/*
 * Lists a project's CAN frames and, for the selected frame, its Modbus registers; the user
 * creates, modifies, deletes, copies and pastes registers through the green fields. Frames and
 * registers are read through Frame_Count, Reg_Count, Reg and Num_Byte, and changed through Set_Reg
 * and Remove_Reg. Load_Files fills them at each showing and Save_File writes them on OK. Every
 * text comes from Lang_Texts at the offsets held in FTexts. FPastHi and FPastLo remember a stored
 * byte that lies past the frame's bytes, so saving can keep it.
 */
#include "app/RegisterDialog.h"

#include "app/EditorForms.h"
#include "app/EditorLook.h"
#include "app/data/LangTexts.h"
#include "canupdate/button/LbButton.h"
#include "model/UComon.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

using namespace EditorLook;

namespace {

TLabel* Label(TCustomForm* form, int x, int y)
{
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

// Green drop-down lists showing nine items when open.
TComboBox* Byte_List(TCustomForm* form, int x, int y)
{
    auto* c = new TComboBox(form);
    c->SetParent(form);
    c->SetStyle(csDropDownList);
    c->SetBounds(x, y, 210, 21);
    c->SetColor(Green);
    c->SetDropDownCount(9);
    return c;
}

TListBox* List(TCustomForm* form, int x, int w, TColor color)
{
    auto* l = new TListBox(form);
    l->SetParent(form);
    // The lists start at y 108 and are 342 high, so they end at 450, above the 40-pixel button
    // panel of the 496-high client area.
    l->SetBounds(x, 108, w, 342);
    l->SetColor(color);
    return l;
}

// An index outside the items selects item 0; for example, a stored 5 in a three-item list shows
// item 0.
void Select(TComboBox* list, int index)
{
    list->SetItemIndex(index >= 0 && index < list->Items()->Count() ? index : 0);
}

}  // namespace

TFRegisterDefine::TFRegisterDefine(TComponent* AOwner, const TDefineTexts& texts, int capacity)
    : TForm(AOwner), FTexts(texts), FCapacity(capacity)
{
    Dialog_Form(this);
    SetClientSize(629, 496);
    P_Title = Title_Panel(this, L_SW_Code, L_SW_Desc);
    L_SW_Code->SetCaption(Model_Code);

    L_CAN_Frame_Desc1 = Label(this, 8, 76);
    L_CAN_Frame_Desc2 = Label(this, 8, 92);
    LB_Frames = List(this, 8, 201, clWindow);
    LB_Frames->SetTabWidth(42);
    L_Mod_Reg_Desc1 = Label(this, 215, 76);
    L_Mod_Reg_Desc2 = Label(this, 215, 92);
    LB_Modbus_Regs = List(this, 215, 178, Blue);
    L_Mod_Ind_Desc1 = Label(this, 407, 76);
    L_Mod_Ind_Desc2 = Label(this, 407, 92);
    E_Index_Modbus = new TEdit(this);
    E_Index_Modbus->SetParent(this);
    E_Index_Modbus->SetBounds(407, 108, 210, 21);
    E_Index_Modbus->SetColor(Green);
    L_High_Part_Desc1 = Label(this, 407, 151);
    L_High_Part_Desc2 = Label(this, 407, 167);
    CB_Byte_High_Part = Byte_List(this, 407, 183);
    L_Low_Part_Desc1 = Label(this, 407, 226);
    L_Low_Part_Desc2 = Label(this, 407, 242);
    CB_Byte_Low_Part = Byte_List(this, 407, 258);
    // The send-on-write controls exist only for a non-negative SendLabel; later code tests
    // CB_SendCAN_OnModWrite before using them.
    if (FTexts.SendLabel >= 0) {
        L_Send_on_Write = Label(this, 407, 295);
        CB_SendCAN_OnModWrite = Byte_List(this, 407, 314);
    }
    // One handler serves the five register commands; Btn_Click tells them apart by sender.
    const TNotifyEvent click = [this](TObject* s) { Btn_Click(s); };
    const struct {
        TLbButton** button;
        int x, y;
    } commands[] = {{&Btn_Create, 407, 351}, {&Btn_Modify, 515, 351}, {&Btn_Delete, 407, 385},
                    {&Btn_Copy, 407, 419},   {&Btn_Paste, 515, 419}};
    for (const auto& c : commands) {
        *c.button = Button(this, this, c.x, c.y, 102, 28);
        (*c.button)->OnClick = click;
    }
    P_Button = Button_Panel(this);
    Btn_OK = Button(this, P_Button, 16, 6, 110, 28);
    Btn_Cancel = Button(this, P_Button, 134, 6, 110, 28);
    // Cancel closes through its modal result; OK closes only after Btn_OKClick has saved.
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
    LB_Frames->OnClick = [this](TObject* s) { LB_FramesClick(s); };
    LB_Modbus_Regs->OnClick = [this](TObject* s) { LB_Modbus_RegsClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Set_Lang needs every label and button built. The byte lists start out with no frame
    // selected, so they have zero bytes.
    Set_Lang();
    Aggiorna_Lista_Byte();
}

// Leaving the editor list makes the next showing build a new window.
TFRegisterDefine::~TFRegisterDefine() { Forget_Editor(this); }

// Texts are laid out from Base: Base is the caption, Base+1 the description, Base+2 to Base+11 the
// ten labels in this order. With Base 100, the labels read texts 102 to 111; the seven buttons
// read Create to Create+6.
void TFRegisterDefine::Set_Lang()
{
    const TLangTexts& t = Lang_Texts;
    const int b = FTexts.Base;
    SetCaption(t[b]);
    L_SW_Desc->SetCaption(t[b + 1]);
    TLabel* labels[] = {L_CAN_Frame_Desc1, L_CAN_Frame_Desc2, L_Mod_Reg_Desc1,   L_Mod_Reg_Desc2,
                        L_Mod_Ind_Desc1,   L_Mod_Ind_Desc2,   L_High_Part_Desc1, L_High_Part_Desc2,
                        L_Low_Part_Desc1,  L_Low_Part_Desc2};
    for (int i = 0; i < 10; ++i) labels[i]->SetCaption(t[b + 2 + i]);
    TLbButton* buttons[] = {Btn_Create, Btn_Modify, Btn_Delete, Btn_Copy, Btn_Paste, Btn_OK, Btn_Cancel};
    for (int i = 0; i < 7; ++i) buttons[i]->SetCaption(t[FTexts.Create + i]);
    if (CB_SendCAN_OnModWrite) {
        L_Send_on_Write->SetCaption(t[FTexts.SendLabel]);
        // Rebuilding the items selects item 0, the text at SendLabel+1; item 1 is SendLabel+2.
        CB_SendCAN_OnModWrite->Items()->Clear();
        CB_SendCAN_OnModWrite->Items()->Add(t[FTexts.SendLabel + 1]);
        CB_SendCAN_OnModWrite->Items()->Add(t[FTexts.SendLabel + 2]);
        CB_SendCAN_OnModWrite->SetItemIndex(0);
    }
}

void TFRegisterDefine::FormShow(TObject*)
{
    try {
        Load_Files();
    } catch (const Exception& e) {
        // A file that cannot be read is not shown as empty lists, which OK would write over it.
        Error_Box(e.Message());
        // Setting a modal result while showing closes the modal window with Cancel, and the lists
        // are not refreshed.
        SetModalResult(mrCancel);
        return;
    }
    Aggiorna_Lista_Frame();
    Aggiorna_Lista_ModReg();
    Aggiorna_Green_Fields();
    Aggiorna_Lista_Byte();
}

int TFRegisterDefine::Selected_Frame() const
{
    const int f = LB_Frames->ItemIndex();
    // -1 when nothing is selected or the index is past the frames.
    return f >= 0 && f < Frame_Count() ? f : -1;
}

int TFRegisterDefine::Selected_Reg() const
{
    const int f = Selected_Frame();
    const int r = LB_Modbus_Regs->ItemIndex();
    // A register counts as selected only while a frame is too.
    return f >= 0 && r >= 0 && r < Reg_Count(f) ? r : -1;
}

int TFRegisterDefine::Total_Regs() const
{
    int n = 0;
    for (int f = 0; f < Frame_Count(); ++f) n += Reg_Count(f);
    return n;
}

void TFRegisterDefine::Aggiorna_Lista_Frame()
{
    LB_Frames->Items()->Clear();
    for (int f = 0; f < Frame_Count(); ++f) LB_Frames->Items()->Add(Frame_Line(f));
    // After a refill no frame is selected, so the register list and green fields that follow are
    // empty.
    LB_Frames->SetItemIndex(-1);
}

void TFRegisterDefine::Aggiorna_Lista_ModReg()
{
    LB_Modbus_Regs->Items()->Clear();
    if (const int f = Selected_Frame(); f >= 0)
        for (int r = 0; r < Reg_Count(f); ++r) {
            const TRegChoice c = Reg(f, r);
            LB_Modbus_Regs->Items()->Add(
                RegisterDefine::Register_Line(c.Ind_Mod, c.HiPart, c.LoPart, Lang_Texts, FTexts.None, FTexts.Byte));
        }
    LB_Modbus_Regs->SetItemIndex(-1);
}

void TFRegisterDefine::Show_Byte(TComboBox* list, int part, int numByte, int& past)
{
    // A stored byte past the frame's bytes is shown as it is, as one more item, while its register is shown.
    TStringList* items = list->Items();
    while (items->Count() > numByte + 1) items->Delete(items->Count() - 1);
    past = -1;
    // Example: numByte 4, part 6: items 0 to 4 stay, an item for byte 6 is added at index 5 and
    // selected, and `past` becomes 6.
    if (part > numByte && items->Count() == numByte + 1) {
        items->Add(RegisterDefine::Byte_Name(part, Lang_Texts, FTexts.None, FTexts.Byte));
        past = part;
        list->SetItemIndex(numByte + 1);
        return;
    }
    Select(list, part);
}

void TFRegisterDefine::Aggiorna_Green_Fields()
{
    const int f = Selected_Frame();
    const int r = Selected_Reg();
    // With no frame, the byte lists hold zero bytes.
    const int bytes = f >= 0 ? Num_Byte(f) : 0;
    if (r < 0) {
        E_Index_Modbus->SetText("");
        Show_Byte(CB_Byte_High_Part, 0, bytes, FPastHi);
        Show_Byte(CB_Byte_Low_Part, 0, bytes, FPastLo);
        return;
    }
    const TRegChoice c = Reg(f, r);
    E_Index_Modbus->SetText(c.Ind_Mod);
    Show_Byte(CB_Byte_High_Part, c.HiPart, bytes, FPastHi);
    Show_Byte(CB_Byte_Low_Part, c.LoPart, bytes, FPastLo);
    if (CB_SendCAN_OnModWrite) Select(CB_SendCAN_OnModWrite, c.Write);
}

// Rebuilds both byte lists for the selected frame's byte count, selects item 0, and forgets any
// past byte.
void TFRegisterDefine::Aggiorna_Lista_Byte()
{
    const int f = Selected_Frame();
    const std::vector<std::string> items =
        RegisterDefine::Byte_Items(f >= 0 ? Num_Byte(f) : 0, Lang_Texts, FTexts.None, FTexts.Byte);
    for (TComboBox* list : {CB_Byte_High_Part, CB_Byte_Low_Part}) {
        list->Items()->Clear();
        for (const std::string& item : items) list->Items()->Add(item);
        list->SetItemIndex(0);
    }
    FPastHi = FPastLo = -1;
    if (CB_SendCAN_OnModWrite) CB_SendCAN_OnModWrite->SetItemIndex(0);
}

TRegChoice TFRegisterDefine::Green_Fields(int frame) const
{
    // A list without a selection stores "None" and "False". A pick stays inside the frame's bytes; the extra item
    // of a stored byte past them keeps that byte.
    const int bytes = Num_Byte(frame);
    // Example: bytes 4 and FPastHi 6 with the extra item 5 selected: 5 > 4 and 6 > 4, so byte 6 is
    // kept.
    const auto byte = [bytes](const TComboBox* list, int past) {
        const int i = list->ItemIndex();
        return i > bytes && past > bytes ? past : RegisterDefine::Clamp_Byte(i, bytes);
    };
    TRegChoice c;
    c.Ind_Mod = E_Index_Modbus->Text();
    c.HiPart = byte(CB_Byte_High_Part, FPastHi);
    c.LoPart = byte(CB_Byte_Low_Part, FPastLo);
    // Only item 1 stores 1; any other index, none included, stores 0.
    if (CB_SendCAN_OnModWrite) c.Write = CB_SendCAN_OnModWrite->ItemIndex() == 1 ? 1 : 0;
    return c;
}

bool TFRegisterDefine::Refused(const TCheckResult& fault)
{
    // An empty check result lets the action go on; otherwise its message is shown and the action
    // stops.
    if (!fault) return false;
    Error_Box(fault->Message(Lang_Texts));
    return true;
}

void TFRegisterDefine::Add_Mod_Reg()
{
    const int f = Selected_Frame();
    if (f < 0) return;
    // -1, -1 name no existing register, where Modify passes the one it changes.
    if (Refused(Check(E_Index_Modbus->Text(), -1, -1))) return;
    // The compile's table holds this many registers of all frames together.
    if (Total_Regs() >= FCapacity && Refused(TCheckError{0, -1, FTexts.Capacity})) return;
    // Index Reg_Count(f) appends the register after the frame's last one.
    Set_Reg(f, Reg_Count(f), Green_Fields(f));
    // The refill clears the register selection, so the green fields keep their values for the next
    // command.
    Aggiorna_Lista_ModReg();
}

void TFRegisterDefine::Modify_Mod_Reg()
{
    const int f = Selected_Frame();
    const int r = Selected_Reg();
    if (r < 0) return;
    if (Refused(Check(E_Index_Modbus->Text(), f, r))) return;
    Set_Reg(f, r, Green_Fields(f));
    Aggiorna_Lista_ModReg();
}

void TFRegisterDefine::Delete_Mod_Reg()
{
    const int r = Selected_Reg();
    if (r < 0) return;
    // Selected_Reg returned a register, so Selected_Frame is a valid frame here.
    Remove_Reg(Selected_Frame(), r);
    Aggiorna_Lista_ModReg();
}

void TFRegisterDefine::Copy_Mod_Reg()
{
    const int r = Selected_Reg();
    // Copy only fills the copy buffer; the green fields and the frame stay unchanged.
    if (r < 0) return;
    const TRegChoice c = Reg(Selected_Frame(), r);
    ACopy_Ind_Mod = c.Ind_Mod;
    ACopy_HiPort = c.HiPart;
    ACopy_LoPort = c.LoPart;
    ACopy_Write = c.Write;
}

// Paste only fills the green fields; Create or Modify then stores them.
void TFRegisterDefine::Paste_Mod_Reg()
{
    E_Index_Modbus->SetText(ACopy_Ind_Mod);
    // A byte past the bytes of the selected frame selects its last byte.
    const int f = Selected_Frame();
    const int bytes = f >= 0 ? Num_Byte(f) : 0;
    // Because the byte is clamped first, Show_Byte does not add an extra item here, and FPastHi
    // and FPastLo become -1.
    Show_Byte(CB_Byte_High_Part, RegisterDefine::Clamp_Byte(ACopy_HiPort, bytes), bytes, FPastHi);
    Show_Byte(CB_Byte_Low_Part, RegisterDefine::Clamp_Byte(ACopy_LoPort, bytes), bytes, FPastLo);
    if (CB_SendCAN_OnModWrite) Select(CB_SendCAN_OnModWrite, ACopy_Write);
}

// Any other sender is ignored.
void TFRegisterDefine::Btn_Click(TObject* Sender)
{
    if (Sender == Btn_Create) Add_Mod_Reg();
    else if (Sender == Btn_Delete) Delete_Mod_Reg();
    else if (Sender == Btn_Modify) Modify_Mod_Reg();
    else if (Sender == Btn_Copy) Copy_Mod_Reg();
    else if (Sender == Btn_Paste) Paste_Mod_Reg();
}

void TFRegisterDefine::LB_FramesClick(TObject*)
{
    // The register list is refilled first, so Selected_Reg is -1 when the green fields are
    // cleared. The byte lists are rebuilt last, for the new frame's byte count.
    Aggiorna_Lista_ModReg();
    Aggiorna_Green_Fields();
    Aggiorna_Lista_Byte();
}

void TFRegisterDefine::LB_Modbus_RegsClick(TObject*) { Aggiorna_Green_Fields(); }

// Gives one line, frame then register, for each register whose high or low byte is past its
// frame's bytes. An empty result means none is.
std::string TFRegisterDefine::Registers_Past_Bytes() const
{
    std::string lines;
    for (int f = 0; f < Frame_Count(); ++f)
        for (int r = 0; r < Reg_Count(f); ++r) {
            const TRegChoice c = Reg(f, r);
            if (c.HiPart <= Num_Byte(f) && c.LoPart <= Num_Byte(f)) continue;
            std::string frame = Frame_Line(f);
            // Tabs that align the frame list would break the line inside the message box, so they
            // become spaces.
            std::replace(frame.begin(), frame.end(), '\t', ' ');
            lines += frame + ": " +
                     RegisterDefine::Register_Line(c.Ind_Mod, c.HiPart, c.LoPart, Lang_Texts, FTexts.None, FTexts.Byte) +
                     "\n";
        }
    return lines;
}

void TFRegisterDefine::Btn_OKClick(TObject*)
{
    // Stored bytes past a frame's (a PDO made shorter since) are written as they are only when the user says so.
    if (const std::string past = Registers_Past_Bytes(); !past.empty()) {
        const TLangTexts& t = Lang_Texts;
        // Texts PastBytes and PastBytes+1 frame the list; No leaves the dialog open for changes.
        if (!Confirm_Warning(t[FTexts.PastBytes] + "\n" + past + t[FTexts.PastBytes + 1])) return;
    }
    try {
        Save_File();
    } catch (const Exception& e) {
        Error_Box(e.Message());
        // A failed save keeps the dialog open with its edits.
        return;
    }
    SetModalResult(mrOk);
}
