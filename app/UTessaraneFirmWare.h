#pragma once
// The main window of the configuration program: the step buttons from a new or opened project through the
// table editors to the EDS file and the device update, the project labels, the update-check link. It sets the
// program-wide project state (model/UComon.h) and owns the XML document the settings and the compile use.
#include "app/EditorWindows.h"
#include "app/FormParts.h"
#include "app/FrameShape.h"
#include "app/VersionCheck.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class TXmlDocument;

// The program's web host ("http://..."), the pages opened from it and the version-check request.
extern std::string Maker_Host;
std::string Home_Page_URL();
std::string Download_Page_URL();

class TFTessaraneFirmWare : public TForm {
public:
    explicit TFTessaraneFirmWare(TComponent* AOwner);
    ~TFTessaraneFirmWare() override;
    std::string ClassName() const override { return "TFTessaraneFirmWare"; }

    // ---- Controls
    TLabel* L_SW_Code;
    TLabel* L_SW_Desc;
    TLinkLabel* LL_Update;
    TLbButton* Btn_Info;
    TLbButton* Btn_Opz;
    TLbButton* Btn_Close;
    TFrameShape* Shape2;
    TLabel* L_Name_Conf;
    TLabel* L_Name_Conf_L2;
    TLabel* L_Begin;
    std::array<TLabel*, 9> L_Step;  // L_Step_1 .. L_Step_9
    TLbButton* Btn_New;
    TLbButton* Btn_Open;
    TLbButton* Btn_Prm_Gen;
    TLbButton* Btn_SDO_Client;
    TLbButton* Btn_SDO_Server;
    TLbButton* Btn_EMCY_Rec;
    TLbButton* Btn_EMCY_Def;
    TLbButton* Btn_PDO_Rec;
    TLbButton* Btn_PDO_Rec_Def;
    TLbButton* Btn_PDO_Tra;
    TLbButton* Btn_PDO_Tra_Def;
    TLbButton* Btn_NodeGuard;
    TLbButton* Btn_EDS_File;
    TLbButton* Btn_CreateBin;
    TLbButton* Btn_CreateBin2;
    TLabel* L_Quorvel;
    TFrameShape* Shape1;
    TTimer* Timer_Update;
    TSaveDialog* SaveEDS;
    std::unique_ptr<TXmlDocument> XML1;

    // ---- Handlers
    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDblClick(TObject* Sender);
    void Btn_Click(TObject* Sender);
    void LL_UpdateLinkClick(TObject* Sender, const std::string& Link, TSysLinkType LinkType);
    void L_QuorvelClick(TObject* Sender);

    // ---- Steps
    void Open_Project();
    void Create_New_Project();
    void Set_Files();
    void Set_Lang();
    void Change_Language();
    void Save_Setting();
    void Update_Device(int Type_Update);
    void Build_EDS_File();
    // Starts `NomeSW` with the arguments `Parameter`, each handed over as it stands (no shell, no quoting), and
    // waits for its end, at most Child_Wait_Limit_Ms, handling window messages meanwhile. False when it could not
    // start (the reason is shown) or when a wait is already running. The child gets `inherit` (TInheritedFd).
    bool Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, int tipo,
                       const std::vector<TInheritedFd>& inherit = {});
    void Timer_UpdateTimer(TObject* Sender);

    // The table editors, handed over by the program's entry once they are created.
    void Set_Editors(TEditorWindows editors) { FEditors = std::move(editors); }
    const TEditorWindows& Editors() const { return FEditors; }

    // How long Start_Program waits for a child: 150 s.
    unsigned Child_Wait_Limit_Ms = 150000;
    // The child the last Start_Program started (tests end a child that keeps its window open).
    TChildProcess& Last_Child() { return FChild; }
    bool Waiting_For_Child() const { return FWaiting; }

private:
    TLbButton* Make_Step_Button(int x, int y, bool bluehot);
    void Show_Project_Labels();
    void Apply_Update_Timer();
    void Error_Box(const std::string& text);

    TEditorWindows FEditors;
    TChildProcess FChild;
    TVersionCheck FVersionCheck;
    bool FWaiting = false;
};

extern TFTessaraneFirmWare* FTessaraneFirmWare;
