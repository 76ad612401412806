#include "app/UTessaraneFirmWare.h"

#include "app/Corvane.h"
#include "app/FrameShape.h"
#include "app/UAbout.h"
#include "app/UBoot.h"
#include "app/UBootCAN.h"
#include "app/UBootSer.h"
#include "app/UBootTCP.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "app/data/LangTexts.h"
#include "app/data/Settings.h"
#include "model/UComon.h"
#include "model/UEds.h"
#include "model/USaveBincc.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

TFTessaraneFirmWare* FTessaraneFirmWare = nullptr;

std::string Maker_Host = "http://www.quorvel.com";
std::string Home_Page_URL() { return Maker_Host + "/HOME/default.asp?frompg=RI41937"; }
std::string Download_Page_URL() { return Maker_Host + "/Home/download/download.asp#DA41937"; }

namespace {

// The program's web address as the main window and the about box show it.
std::string Shown_Address()
{
    const size_t scheme = Maker_Host.find("://");
    return scheme == std::string::npos ? Maker_Host : Maker_Host.substr(scheme + 3);
}

// The step buttons' places: the left column at x 80, the right one at x 258; step k at y 112 + 44 (k - 1),
// step 9 at 464.
constexpr int Left_X = 80, Right_X = 258;
int Step_Y(int step) { return step == 9 ? 464 : 112 + 44 * (step - 1); }

}  // namespace

TFTessaraneFirmWare::TFTessaraneFirmWare(TComponent* AOwner) : TForm(AOwner)
{
    Setup_Dialog(this, 694, 616);
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnDblClick = [this](TObject* s) { FormDblClick(s); };

    L_SW_Code = Make_Label(this, this, 16, 8);
    L_SW_Code->Font()->SetHeight(-32);
    L_SW_Code->Font()->SetColor(clGray);
    L_SW_Desc = Make_Label(this, this, 16, 42);
    L_SW_Desc->Font()->SetColor(clGray);
    L_SW_Desc->Font()->SetStyle(fsBold);

    LL_Update = new TLinkLabel(this);
    LL_Update->SetParent(this);
    LL_Update->SetLeft(208);
    LL_Update->SetTop(19);
    LL_Update->SetVisible(false);
    LL_Update->OnLinkClick = [this](TObject* s, const std::string& link, TSysLinkType type) {
        LL_UpdateLinkClick(s, link, type);
    };

    const auto click = [this](TObject* s) { Btn_Click(s); };
    const auto corner = [&](int x, const char* glyph) {
        TLbButton* b = Make_Button(this, this, x, 8, 50, 50, click);
        b->SetGlyph(Make_Glyph(glyph, 32).get());
        b->SetNumGlyphs(1);
        b->SetShowHint(true);
        return b;
    };
    Btn_Info = corner(516, "info");
    Btn_Opz = corner(574, "options");
    Btn_Close = corner(632, "close");

    Shape2 = new TFrameShape(this);
    Shape2->SetParent(this);
    Shape2->SetBounds(80, 70, 348, 36);
    Shape2->PenColor = clSilver;
    L_Name_Conf = Make_Label(this, this, 87, 75);
    L_Name_Conf_L2 = Make_Label(this, this, 87, 88);
    for (TLabel* l : {L_Name_Conf, L_Name_Conf_L2}) l->Font()->SetColor(clGray);

    L_Begin = Make_Label(this, this, 16, 84);
    for (int k = 1; k <= 9; ++k) L_Step[k - 1] = Make_Label(this, this, 16, k == 9 ? 480 : 128 + 44 * (k - 1));
    L_Begin->Font()->SetColor(clGray);
    L_Begin->Font()->SetStyle(fsBold);
    for (TLabel* l : L_Step) {
        l->Font()->SetColor(clGray);
        l->Font()->SetStyle(fsBold);
    }

    Btn_New = Make_Step_Button(Left_X, Step_Y(1), true);
    Btn_Open = Make_Step_Button(Right_X, Step_Y(1), true);
    Btn_Prm_Gen = Make_Step_Button(Left_X, Step_Y(2), false);
    Btn_Prm_Gen->SetStyle(bsNormal);
    Btn_SDO_Client = Make_Step_Button(Left_X, Step_Y(3), false);
    Btn_SDO_Server = Make_Step_Button(Right_X, Step_Y(3), false);
    Btn_EMCY_Rec = Make_Step_Button(Left_X, Step_Y(4), false);
    Btn_EMCY_Def = Make_Step_Button(Right_X, Step_Y(4), false);
    Btn_PDO_Rec = Make_Step_Button(Left_X, Step_Y(5), false);
    Btn_PDO_Rec_Def = Make_Step_Button(Right_X, Step_Y(5), false);
    Btn_PDO_Tra = Make_Step_Button(Left_X, Step_Y(6), false);
    Btn_PDO_Tra_Def = Make_Step_Button(Right_X, Step_Y(6), false);
    Btn_NodeGuard = Make_Step_Button(Left_X, Step_Y(7), false);
    Btn_EDS_File = Make_Step_Button(Left_X, Step_Y(8), false);
    Btn_CreateBin = Make_Step_Button(Left_X, Step_Y(9), true);
    Btn_CreateBin2 = Make_Step_Button(Right_X, Step_Y(9), true);

    L_Quorvel = Make_Label(this, this, 565, 480);
    L_Quorvel->Font()->SetColor(clGray);
    L_Quorvel->Font()->SetStyle(fsBold);
    L_Quorvel->SetCursor(crHandPoint);
    L_Quorvel->OnClick = [this](TObject* s) { L_QuorvelClick(s); };

    Shape1 = new TFrameShape(this);
    Shape1->SetParent(this);
    Shape1->SetBounds(10, 515, 674, 1);
    Shape1->PenColor = clGray;

    Timer_Update = new TTimer(this);
    Timer_Update->SetEnabled(false);
    Timer_Update->SetInterval(60000);
    Timer_Update->OnTimer = [this](TObject* s) { Timer_UpdateTimer(s); };

    SaveEDS = new TSaveDialog(this);
    SaveEDS->SetFilter("Electronic Data Sheet (*.eds)|*.eds");
    SaveEDS->SetDefaultExt("*.eds");
    SaveEDS->SetOptions(ofHideReadOnly | ofEnableSizing);

    XML1 = std::make_unique<TXmlDocument>();
    Set_Project_XML(XML1.get());
}

TFTessaraneFirmWare::~TFTessaraneFirmWare()
{
    Set_Project_XML(nullptr);
    if (FTessaraneFirmWare == this) FTessaraneFirmWare = nullptr;
}

TLbButton* TFTessaraneFirmWare::Make_Step_Button(int x, int y, bool bluehot)
{
    TLbButton* b = Make_Button(this, this, x, y, 170, 36, [this](TObject* s) { Btn_Click(s); });
    b->SetAlignment(taLeftJustify);
    b->SetGlyph(Make_Glyph("step", 24).get());
    b->SetNumGlyphs(1);
    b->SetHotTrackColor(bluehot ? clSkyBlue : clYellow);
    b->SetLightColor(clGray);
    return b;
}

void TFTessaraneFirmWare::FormCreate(TObject*)
{
    Lang_Texts = TLangTexts();
    SetClientHeight(Btn_CreateBin->Top() + 152);
    SetClientWidth(694);

    Exe_Dir = Program_Folder();
    Master_Dir = Exe_Dir + "/MASTER";
    Projects_Dir = Exe_Dir + "/PROJECTS";
    Language_Dir = Exe_Dir + "/LANGUAGE";
    for (const std::string* dir : {&Master_Dir, &Projects_Dir, &Language_Dir})
        if (!DirectoryExists(*dir)) CreateDir(*dir);  // a failure shows later, where a file is needed

    Project_Name = "";
    // Read_Setting gives every default for a missing or malformed file.
    Read_Setting();
    Apply_Update_Timer();

    Main_Caption = "Quorvel - Configurator RI41937 - CANopen / Modbus Slave ";
    Model_Code = Const_Model_Code;
    Model_Desc = Const_Model_Desc;
    SetCaption(Main_Caption);
    L_SW_Code->SetCaption(Model_Code);
    L_SW_Desc->SetCaption(Model_Desc);
    L_Quorvel->SetCaption(Shown_Address());

    Load_Language();

    Project_Dir = "";
    if (const std::string dir = Projects_Dir + "/" + Project_Name; !Project_Name.empty() && DirectoryExists(dir)) {
        // Held from now on. Another user's link in the folder's place (or in PROJECTS') opens no project, and
        // says so, once; a folder that cannot be held otherwise stays as quiet as a missing one.
        const TLinkAdviceScope advice(TLinkAdvice::CopyIntoProjects);
        try {
            Hold_Project_Folder(dir);
            Project_Dir = dir;
        } catch (const Exception&) {
            if (const TResolvedName name = ResolveName(TFileAt{}.Folder, dir); !name.Refusal.empty())
                MessageDlg("The last project \"" + MessageText(Project_Name, MessagePathChars) +
                               "\" is not opened: " + name.NamedRefusal(),
                           mtWarning, mbOK);
        }
    }
    Show_Project_Labels();
    Set_Lang();
    Set_Files();
}

void TFTessaraneFirmWare::Show_Project_Labels()
{
    if (!Project_Dir.empty()) {
        L_Name_Conf->SetCaption(Txt(11));
        L_Name_Conf_L2->SetCaption(Project_Name);
    } else {
        L_Name_Conf->SetCaption(Txt(9));
        L_Name_Conf_L2->SetCaption(Txt(10));
    }
}

void TFTessaraneFirmWare::Apply_Update_Timer() { Timer_Update->SetEnabled(Opt_Internet && Opt_Update); }

void TFTessaraneFirmWare::Set_Lang()
{
    L_Begin->SetCaption(Txt(0));
    for (int k = 1; k <= 8; ++k) L_Step[k - 1]->SetCaption(Txt(k));
    L_Step[8]->SetCaption(Txt(21));
    Btn_Info->SetHint(Txt(12));
    Btn_Opz->SetHint(Txt(13));
    Btn_Close->SetHint(Txt(14));
    Btn_New->SetCaption(Txt(15));
    Btn_Open->SetCaption(Txt(16));
    Btn_Prm_Gen->SetCaption(Txt(20));
    Btn_SDO_Client->SetCaption(Txt(22));
    Btn_SDO_Server->SetCaption(Txt(23));
    Btn_EMCY_Rec->SetCaption(Txt(24));
    Btn_EMCY_Def->SetCaption(Txt(25));
    Btn_PDO_Rec->SetCaption(Txt(26));
    Btn_PDO_Rec_Def->SetCaption(Txt(27));
    Btn_PDO_Tra->SetCaption(Txt(28));
    Btn_PDO_Tra_Def->SetCaption(Txt(29));
    Btn_NodeGuard->SetCaption(Txt(30));
    Btn_EDS_File->SetCaption(Txt(31));
    Btn_CreateBin2->SetCaption(Txt(32));
    Btn_CreateBin->SetCaption(Txt(33));
}

void TFTessaraneFirmWare::Set_Files() { ::Set_Files(); }

void TFTessaraneFirmWare::Error_Box(const std::string& text) { MessageDlg(text, mtError, mbOK); }

void TFTessaraneFirmWare::Btn_Click(TObject* Sender)
{
    if (Sender == Btn_New) return Create_New_Project();
    if (Sender == Btn_Open) return Open_Project();
    if (Sender == Btn_Close) return Close();
    if (Sender == Btn_Info) {
        FAbout->ShowModal();
        return;
    }
    if (Sender == Btn_Opz) {
        if (FSoftOptions->ShowModal() == mrOk) {
            Save_Setting();
            Apply_Update_Timer();
        }
        return;
    }
    // A project folder removed or replaced since it was opened is refused as at start-up: nothing is compiled,
    // created or offered to send. One the user may not enter says the system's reason. The folder at the
    // project's name must be the one held since it was opened (a folder or a colleague's link put there since is
    // not).
    switch (CheckFolder(Project_Dir).State) {
    case TFolderState::Usable: break;
    case TFolderState::Blocked: return Error_Box(Project_Folder_Problem(Project_Dir));
    default: return Error_Box(Txt(18));
    }
    if (!Project_Folder_Unchanged()) return Error_Box(Txt(18));
    // The files as they are now: one copied in under another letter case since the project was opened counts.
    Set_Files();
    const std::pair<TObject*, TEditorStep> editors[] = {
        {Btn_Prm_Gen, esParGen},       {Btn_SDO_Client, esSDOClient},   {Btn_SDO_Server, esSDOServer},
        {Btn_EMCY_Rec, esEMCYAccess},  {Btn_EMCY_Def, esEMCYDefine},    {Btn_PDO_Rec, esPDOReceive},
        {Btn_PDO_Rec_Def, esRPDODefine}, {Btn_PDO_Tra, esPDOTransmit},  {Btn_PDO_Tra_Def, esTPDODefine},
        {Btn_NodeGuard, esNodeGuard}};
    for (const auto& [button, step] : editors) {
        if (Sender != button) continue;
        if (FEditors.Show[step]) FEditors.Show[step]();  // the editors' modal results are not looked at
        return;
    }
    if (Sender == Btn_EDS_File) return Build_EDS_File();
    if (Sender == Btn_CreateBin) return Update_Device(0);
    if (Sender == Btn_CreateBin2) return Update_Device(1);
}

void TFTessaraneFirmWare::Open_Project()
{
    if (FOpenConf->ShowModal() != mrOk) return;
    const std::string name = FOpenConf->Name_Conf;
    const std::string dir = name.empty() ? "" : Projects_Dir + "/" + name;
    // A folder removed since the list was shown is not opened: its editors could save nothing.
    if (!name.empty() && !DirectoryExists(dir)) return Error_Box(Txt(18));
    // Held until another is opened; another user's link in its place is refused, naming it.
    try {
        const TLinkAdviceScope advice(TLinkAdvice::CopyIntoProjects);
        Hold_Project_Folder(dir);
    } catch (const Exception& e) {
        return Error_Box(e.Message());
    }
    Project_Name = name;
    Project_Dir = dir;
    Show_Project_Labels();
    Set_Files();
}

void TFTessaraneFirmWare::Create_New_Project()
{
    if (FNew_Project->ShowModal() != mrOk) return;
    L_Name_Conf->SetCaption(Txt(11));
    L_Name_Conf_L2->SetCaption(Project_Name);
}

void TFTessaraneFirmWare::Change_Language()
{
    Set_Lang();
    FNew_Project->Set_Lang();
    FOpenConf->Set_Lang();
    FBootSer->Set_Lang();
    FBootTCP->Set_Lang();
    FBootCAN->Set_Lang();
    FBoot->Set_Lang();
    FSoftOptions->Set_Lang();
    if (FEditors.Set_Lang) FEditors.Set_Lang();
}

void TFTessaraneFirmWare::Save_Setting() { ::Save_Setting(); }

void TFTessaraneFirmWare::FormClose(TObject*, TCloseAction&)
{
    // The program ends all the same when the settings cannot be written (a read-only program folder).
    try {
        Save_Setting();
    } catch (const Exception& e) {
        Error_Box(e.Message());
    }
}

void TFTessaraneFirmWare::FormDblClick(TObject*) { ShowMessage(IntToStr(Height())); }

void TFTessaraneFirmWare::L_QuorvelClick(TObject*)
{
    try {
        ShellOpenURL(Home_Page_URL());
    } catch (const Exception& e) {
        Error_Box(e.Message());
    }
}

void TFTessaraneFirmWare::LL_UpdateLinkClick(TObject*, const std::string& Link, TSysLinkType)
{
    try {
        ShellOpenURL(Link);
    } catch (const Exception& e) {
        Error_Box(e.Message());
    }
}

void TFTessaraneFirmWare::Update_Device(int Type_Update)
{
    // An image that could not be compiled or written is said so, and nothing is offered for the update: a
    // stale bank.bin from an earlier run must never reach the device.
    try {
        Compile_Project();
        ::Save_Bank_File();
    } catch (const Exception& e) {
        return Error_Box(e.Message());
    }
    if (Type_Update == 1) {
        FBoot->Form_Type = 2;
        FBoot->ShowModal();
    } else {
        FBootCAN->ShowModal();
    }
}

void TFTessaraneFirmWare::Build_EDS_File()
{
    SaveEDS->SetInitialDir(Project_Dir);
    if (!SaveEDS->Execute()) return;
    try {
        Write_EDS_File(SaveEDS->FileName(), 1, TLinkAdvice::PickAnotherName);
    } catch (const Exception& e) {
        Error_Box(e.Message());
    }
}

bool TFTessaraneFirmWare::Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, int,
                                        const std::vector<TInheritedFd>& inherit)
{
    // The wait handles window messages, so a second press could arrive meanwhile: one child at a time.
    if (FWaiting) return false;
    const TFlagGuard waiting(FWaiting);
    try {
        FChild.Start(NomeSW, Parameter, inherit);
    } catch (const Exception& e) {
        Error_Box(e.Message());
        return false;
    }
    const uint32_t start = GetTickCount();
    for (;;) {
        const bool ended = FChild.Poll() == TProcessState::Ended;
        if (!ended && GetTickCount() - start >= Child_Wait_Limit_Ms) break;  // the child keeps running
        Application->ProcessMessages();
        Sleep(10);
        if (ended) break;
    }
    return true;
}

void TFTessaraneFirmWare::Timer_UpdateTimer(TObject*)
{
    // The request runs beside the window, which keeps working (a child's wait included) until the answer comes.
    FVersionCheck.Start([this](bool newer) {
        if (newer) LL_Update->SetCaption("<a href=\"" + Download_Page_URL() + "\">" + Txt(19) + "</a>");
        LL_Update->SetVisible(newer);
    });
    Timer_Update->SetEnabled(false);
    Timer_Update->SetInterval(7200000);
    Timer_Update->SetEnabled(true);
}
