#pragma once
// The options dialog: the UI language with a preview, the connection options with the version check, and the
// two table options. OK commits them to the program-wide state; the main window then saves the settings.
#include "app/FormParts.h"
#include "app/VersionCheck.h"
#include "platform/ui/ComCtrls.h"

#include <array>
#include <memory>


class TFSoftOptions : public TForm {
public:
    explicit TFSoftOptions(TComponent* AOwner);
    std::string ClassName() const override { return "TFSoftOptions"; }
    // Cancel after a preview brings back the language in use before.
    TModalResult ShowModal() override;

    TPanel* P_Title;
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TPanel* P_Button;
    TLbButton* Btn_OK;
    TLbButton* Btn_Cancel;
    TPageControl* PC_Options;
    TTabSheet* TS_Language;
    TTabSheet* TS_Con_Options;
    TTabSheet* TS_Soft_Settings;
    TLabel* L_Sel_Lang;
    std::array<TImage*, 6> I_L;  // I_L1 .. I_L6
    std::array<TLabel*, 6> L_L;  // L_L1 .. L_L6
    TLabel* L_Page_Lang;
    TLbButton* Btn_Prev;
    TLbButton* Btn_Next;
    TCheckBox* CB_En_Con;
    TCheckBox* CB_Update;
    TLbButton* Btn_Check_Update;
    TLinkLabel* LL_Check_Update;
    TCheckBox* CB_Soft_Set_Jump_Table;
    TCheckBox* CB_DoubleClick_Auto_Size;

    int Show_Page = 1;
    std::unique_ptr<TStringList> SL_Languages;
    std::string Language_In_Use;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Btn_OKClick(TObject* Sender);
    void Btn_NextClick(TObject* Sender);
    void LangClick(TObject* Sender);
    void CB_En_ConClick(TObject* Sender);
    void Btn_Check_UpdateClick(TObject* Sender);
    void LL_Check_UpdateLinkClick(TObject* Sender, const std::string& Link, TSysLinkType LinkType);

    void Set_Lang();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();
    // The options' own version check.
    TVersionCheck Version_Check;

private:
    bool FPreviewed = false;
};

// The program's own version, as the about box shows it and the version check compares it.
constexpr const char* Program_Version = "1.003";

// "VER. 1.004" -> 1004: the text after the first blank, its characters 1, 3, 4 and 5 as a number; -1 when
// that is no number, also for a text too short to hold "d.ddd".
int Conv_Version(const std::string& Ver_str);
// Whether a version-check reply names a newer version than `local`.
bool Is_Newer_Version(const std::string& reply, const std::string& local = Program_Version);

extern TFSoftOptions* FSoftOptions;
