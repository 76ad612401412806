#pragma once
// TFRegisterDefine: the window the three register definition dialogs share. A list of frames (emergency frames or
// PDOs) read from the frame editor's file, the Modbus registers attached to the selected frame, and the green
// fields (register index, byte for the high part, byte for the low part, and for transmit PDOs whether a write
// sends the PDO) with Create, Modify, Delete, Copy and Paste. Create and Modify check the register; OK writes the
// register file without a further check.
#include "app/data/CheckResult.h"
#include "app/data/RegisterDefine.h"
#include "platform/ui/Forms.h"

#include <string>
#include <utility>

class TComboBox;
class TEdit;
class TLabel;
class TLbButton;
class TListBox;
class TPanel;

// The text numbers of one dialog.
struct TDefineTexts {
    int Base;          // caption; description at Base + 1, the frame-list labels at Base + 2 and Base + 3, ...
    int Create;        // Create, Modify, Delete, Copy, Paste, OK, Cancel from here on
    int Range, Used, None, Byte;
    int Capacity;      // a register past the capacity of all frames together
    int SendLabel;     // the send-on-write label and its two items, -1 without them
    int PastBytes;     // OK's warning about stored bytes past their frame: its head, then its question
};

// One register as the green fields show it.
struct TRegChoice {
    std::string Ind_Mod;
    int HiPart = 0;
    int LoPart = 0;
    int Write = 0;
};

class TFRegisterDefine : public TForm {
public:
    ~TFRegisterDefine() override;

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TLabel* L_CAN_Frame_Desc1;
    TLabel* L_CAN_Frame_Desc2;
    TListBox* LB_Frames;
    TLabel* L_Mod_Reg_Desc1;
    TLabel* L_Mod_Reg_Desc2;
    TListBox* LB_Modbus_Regs;
    TLabel* L_Mod_Ind_Desc1;
    TLabel* L_Mod_Ind_Desc2;
    TEdit* E_Index_Modbus;
    TLabel* L_High_Part_Desc1;
    TLabel* L_High_Part_Desc2;
    TComboBox* CB_Byte_High_Part;
    TLabel* L_Low_Part_Desc1;
    TLabel* L_Low_Part_Desc2;
    TComboBox* CB_Byte_Low_Part;
    TLabel* L_Send_on_Write = nullptr;           // transmit PDOs only
    TComboBox* CB_SendCAN_OnModWrite = nullptr;  // transmit PDOs only
    TLbButton* Btn_Create;
    TLbButton* Btn_Modify;
    TLbButton* Btn_Delete;
    TLbButton* Btn_Copy;
    TLbButton* Btn_Paste;
    TPanel* P_Button;
    TLbButton* Btn_OK;
    TLbButton* Btn_Cancel;

    void Set_Lang();
    void FormShow(TObject* Sender);
    void Aggiorna_Lista_Frame();
    void Aggiorna_Lista_ModReg();
    void Aggiorna_Green_Fields();
    void Aggiorna_Lista_Byte();
    void Add_Mod_Reg();
    void Modify_Mod_Reg();
    void Delete_Mod_Reg();
    void Copy_Mod_Reg();
    void Paste_Mod_Reg();
    void Btn_Click(TObject* Sender);
    void LB_FramesClick(TObject* Sender);
    void LB_Modbus_RegsClick(TObject* Sender);
    void Btn_OKClick(TObject* Sender);

    // The copy buffer; it survives between showings.
    std::string ACopy_Ind_Mod;
    int ACopy_HiPort = 0;
    int ACopy_LoPort = 0;
    int ACopy_Write = 0;

protected:
    TFRegisterDefine(TComponent* AOwner, const TDefineTexts& texts, int capacity);

    virtual void Load_Files() = 0;
    virtual bool Save_File() = 0;
    virtual int Frame_Count() const = 0;
    virtual std::string Frame_Line(int frame) const = 0;
    virtual int Num_Byte(int frame) const = 0;
    virtual int Reg_Count(int frame) const = 0;
    virtual TRegChoice Reg(int frame, int reg) const = 0;
    // reg == Reg_Count(frame) appends.
    virtual void Set_Reg(int frame, int reg, const TRegChoice& choice) = 0;
    virtual void Remove_Reg(int frame, int reg) = 0;
    // reg -1: a new register.
    virtual TCheckResult Check(const std::string& index, int frame, int reg) const = 0;
    const TDefineTexts& Texts() const { return FTexts; }

private:
    int Selected_Frame() const;  // -1 when none
    int Selected_Reg() const;    // -1 when none
    int Total_Regs() const;
    TRegChoice Green_Fields(int frame) const;
    bool Refused(const TCheckResult& fault);
    void Show_Byte(TComboBox* list, int part, int numByte, int& past);
    // Registers whose stored bytes lie past their frame's, one line each; empty when none does.
    std::string Registers_Past_Bytes() const;

    TDefineTexts FTexts;
    int FCapacity;
    // The stored bytes past the frame that the byte lists show as an extra item, -1 when they show none.
    int FPastHi = -1;
    int FPastLo = -1;
};

// The frame store and register operations for one dialog's frame list type.
template <class TList>
class TRegisterDefineOf : public TFRegisterDefine {
protected:
    using TFRegisterDefine::TFRegisterDefine;

    int Frame_Count() const override { return static_cast<int>(FFrames.size()); }
    int Num_Byte(int frame) const override { return FFrames[static_cast<size_t>(frame)].Num_Byte; }
    int Reg_Count(int frame) const override
    {
        return static_cast<int>(FFrames[static_cast<size_t>(frame)].Lista_Mod_Reg.size());
    }
    TRegChoice Reg(int frame, int reg) const override
    {
        const auto& r = FFrames[static_cast<size_t>(frame)].Lista_Mod_Reg[static_cast<size_t>(reg)];
        TRegChoice c{r.Ind_Mod, r.HiPart, r.LoPart, 0};
        if constexpr (requires { r.Write; }) c.Write = r.Write;
        return c;
    }
    void Set_Reg(int frame, int reg, const TRegChoice& choice) override
    {
        auto& regs = FFrames[static_cast<size_t>(frame)].Lista_Mod_Reg;
        if (reg == static_cast<int>(regs.size())) regs.emplace_back();
        auto& r = regs[static_cast<size_t>(reg)];
        r.Ind_Mod = choice.Ind_Mod;
        r.HiPart = choice.HiPart;
        r.LoPart = choice.LoPart;
        if constexpr (requires { r.Write; }) r.Write = choice.Write;
    }
    void Remove_Reg(int frame, int reg) override
    {
        auto& regs = FFrames[static_cast<size_t>(frame)].Lista_Mod_Reg;
        regs.erase(regs.begin() + reg);
    }
    TCheckResult Check(const std::string& index, int frame, int reg) const override
    {
        return RegisterDefine::Check_Index(FFrames, index, frame, reg, Texts().Range, Texts().Used);
    }

    TList FFrames;
};
