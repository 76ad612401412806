/*
 * Runs the software-options dialog: a language tab that pages through the .lng files six at a
 * time, a connection tab with the internet and update options and a version check, and a tab of
 * two table settings. FormShow copies the global options into the controls and OK copies them
 * back, so closing any other way leaves the options unchanged. Choosing a language previews it at
 * once while Language_Name keeps the committed one. ShowModal reloads the committed language when
 * a previewed dialog closes without OK.
 */
#include "app/USoftOptions.h"

#include "app/UTessaraneFirmWare.h"
#include "app/data/LangTexts.h"
#include "model/UComon.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

TFSoftOptions* FSoftOptions = nullptr;

namespace {

// Only spaces are removed, from both ends; tabs and other blanks stay.
std::string Strip(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// Picture and label of the six language slots: left column, then right column.
constexpr TPoint Slot_Picture[6] = {{24, 40}, {26, 94}, {24, 148}, {254, 40}, {254, 94}, {254, 148}};
constexpr TPoint Slot_Label[6] = {{80, 56}, {80, 110}, {80, 164}, {310, 56}, {310, 110}, {310, 164}};

}  // namespace

// Reads the text after the first space (or the whole text if there is none), stripped, and needs
// at least five characters. The characters at 0, 2, 3 and 4 must be digits and form the number;
// the one at 1 is not looked at. "Ver. 1.234" gives 1234, while "Ver. 1.2" gives -1 as too short.
int Conv_Version(const std::string& Ver_str)
{
    const size_t blank = Ver_str.find(' ');
    const std::string t = Strip(blank == std::string::npos ? Ver_str : Ver_str.substr(blank + 1));
    if (t.size() < 5) return -1;
    const std::string digits = {t[0], t[2], t[3], t[4]};
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    return std::stoi(digits);
}

bool Is_Newer_Version(const std::string& reply, const std::string& local)
{
    const std::string r = UpperCase(Trim(reply));
    // An empty reply, or "VER. 0.000" in any letter case after trimming, counts as no newer
    // version.
    if (r.empty() || r == "VER. 0.000") return false;
    const int mine = Conv_Version(local), theirs = Conv_Version(Strip(reply));
    // Either side unreadable gives false; otherwise a local "Ver. 1.200" (1200) against a reply
    // "Ver. 1.234" (1234) counts as newer.
    return mine != -1 && theirs != -1 && mine < theirs;
}

TFSoftOptions::TFSoftOptions(TComponent* AOwner) : TForm(AOwner), SL_Languages(std::make_unique<TStringList>())
{
    Setup_Dialog(this, 509, 373);
    P_Title = Make_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Make_Button_Panel(this);
    Btn_OK = Make_Button(this, P_Button, 16, 6, 110, 28, [this](TObject* s) { Btn_OKClick(s); });
    Btn_Cancel = Make_Button(this, P_Button, 134, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);

    PC_Options = new TPageControl(this);
    PC_Options->SetParent(this);
    PC_Options->SetAlign(alClient);
    const auto tab = [this]() {
        auto* t = new TTabSheet(this);
        t->SetPageControl(PC_Options);
        t->SetColor(Form_Color);
        return t;
    };
    TS_Language = tab();
    TS_Con_Options = tab();
    TS_Soft_Settings = tab();

    L_Sel_Lang = Make_Label(this, TS_Language, 12, 11);
    const auto langClick = [this](TObject* s) { LangClick(s); };
    // The six slots are made once and reused by Update_Lang_Page for every page.
    for (int k = 0; k < 6; ++k) {
        I_L[k] = new TImage(this);
        I_L[k]->SetParent(TS_Language);
        I_L[k]->SetBounds(Slot_Picture[k].X, Slot_Picture[k].Y, 48, 48);
        I_L[k]->SetStretch(true);
        I_L[k]->SetCursor(crHandPoint);
        I_L[k]->OnClick = langClick;
        L_L[k] = Make_Label(this, TS_Language, Slot_Label[k].X, Slot_Label[k].Y);
        L_L[k]->SetCursor(crHandPoint);
        L_L[k]->OnClick = langClick;
    }
    L_Page_Lang = Make_Label(this, TS_Language, 220, 212);
    // Prev and Next share Btn_NextClick, which tells them apart by Sender.
    const auto pageClick = [this](TObject* s) { Btn_NextClick(s); };
    Btn_Prev = Make_Button(this, TS_Language, 12, 204, 110, 28, pageClick);
    Btn_Next = Make_Button(this, TS_Language, 379, 205, 110, 28, pageClick);

    // All four boxes share one handler, which only refreshes which update controls are enabled.
    const auto boxClick = [this](TObject* s) { CB_En_ConClick(s); };
    CB_En_Con = Make_Check(this, TS_Con_Options, 12, 16, 460);
    CB_Update = Make_Check(this, TS_Con_Options, 36, 47, 436);
    Btn_Check_Update = Make_Button(this, TS_Con_Options, 36, 78, 204, 28,
                                   [this](TObject* s) { Btn_Check_UpdateClick(s); });
    LL_Check_Update = new TLinkLabel(this);
    LL_Check_Update->SetParent(TS_Con_Options);
    LL_Check_Update->SetLeft(40);
    LL_Check_Update->SetTop(120);
    LL_Check_Update->OnLinkClick = [this](TObject* s, const std::string& l, TSysLinkType t) {
        LL_Check_UpdateLinkClick(s, l, t);
    };
    CB_Soft_Set_Jump_Table = Make_Check(this, TS_Soft_Settings, 12, 16, 480);
    CB_DoubleClick_Auto_Size = Make_Check(this, TS_Soft_Settings, 12, 39, 480);
    for (TCheckBox* b : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size}) {
        b->SetColor(Form_Color);
        b->OnClick = boxClick;
    }

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFSoftOptions::FormCreate(TObject*)
{
    L_SW_Code->SetCaption(Model_Code);
    TS_Con_Options->SetTabVisible(true);
    Set_Lang();
}

void TFSoftOptions::Set_Lang()
{
    SetCaption(Txt(300));
    L_SW_Desc->SetCaption(Txt(301));
    TS_Language->SetCaption(Txt(302));
    TS_Con_Options->SetCaption(Txt(303));
    TS_Soft_Settings->SetCaption(Txt(319));
    L_Sel_Lang->SetCaption(Txt(304));
    L_Page_Lang->SetCaption(Txt(305) + "1" + Txt(306) + "1");
    Btn_Prev->SetCaption(Txt(307));
    Btn_Next->SetCaption(Txt(308));
    CB_En_Con->SetCaption(Txt(309));
    CB_Update->SetCaption(Txt(310));
    Btn_Check_Update->SetCaption(Txt(311));
    Btn_OK->SetCaption(Txt(312));
    Btn_Cancel->SetCaption(Txt(313));
    CB_Soft_Set_Jump_Table->SetCaption(Txt(320));
    CB_DoubleClick_Auto_Size->SetCaption(Txt(321));
}

TModalResult TFSoftOptions::ShowModal()
{
    // Cleared on each showing, so only a preview made during this showing triggers the reload
    // below.
    FPreviewed = false;
    const TModalResult result = TForm::ShowModal();
    if (result != mrOk && FPreviewed) {
        // Language_Name was put back after each preview, so this reloads the committed language
        // and refreshes the main form with it.
        Load_Language();
        FTessaraneFirmWare->Change_Language();
    }
    return result;
}

void TFSoftOptions::FormShow(TObject*)
{
    // Language_In_Use is the dialog's pending choice; it reaches Language_Name only through OK.
    Language_In_Use = Language_Name;
    Create_Lang_List();
    Update_CheckBox();
    LL_Check_Update->SetVisible(false);
    PC_Options->SetActivePage(TS_Language);
    CB_En_Con->SetChecked(Opt_Internet);
    CB_Update->SetChecked(Opt_Update);
    CB_Soft_Set_Jump_Table->SetChecked(Opt_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->SetChecked(Opt_Double_Click_Auto_Size);
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages->Clear();
    std::vector<std::string> names;
    std::error_code ec;
    // Every regular language file, whatever its permissions: installed files are seldom writable here.
    for (const auto& entry : std::filesystem::directory_iterator(Language_Dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The size > 4 test keeps out a file named only ".lng", which would give an empty language
        // name.
        if (name.size() > 4 && name.ends_with(".lng") && entry.is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpperCase(a), ub = UpperCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    for (const std::string& n : names) SL_Languages->Add(n);
    Show_Page = 1;
    Update_Lang_Page(1);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    const int count = SL_Languages->Count();
    // Pages round up: 13 files give (13 + 5) / 6 = 3 pages, and page 3 shows min(6, 13 - 12) = 1
    // slot.
    const int pages = (count + 5) / 6;
    L_Sel_Lang->SetCaption(Txt(304) + Language_In_Use);
    L_Page_Lang->SetCaption(Txt(305) + IntToStr(Num_Page) + Txt(306) + IntToStr(pages));
    Btn_Prev->SetVisible(Num_Page != 1);
    Btn_Next->SetVisible(Num_Page != pages);
    const int n = std::min(6, count - (Num_Page - 1) * 6);
    for (int k = 1; k <= 6; ++k) {
        // The first slot stays visible even when n is 0 (no files), and then gets an empty
        // caption.
        const bool shown = k == 1 || n >= k;
        I_L[k - 1]->SetVisible(shown);
        L_L[k - 1]->SetVisible(shown);
    }
    if (n <= 0) L_L[0]->SetCaption("");
    for (int k = 1; k <= n; ++k) {
        // Slot k on page p shows list entry (p - 1) * 6 + k - 1, named without its four-character
        // ".lng".
        const std::string& file = (*SL_Languages)[(Num_Page - 1) * 6 + k - 1];
        const std::string name = file.substr(0, file.size() - 4);
        L_L[k - 1]->SetCaption(name);
        std::string picture = Language_Dir + "/" + name + ".bmp";
        // A language with no picture of its own uses DefaultFlag.bmp. If that is missing too, or
        // fails to load, only the picture is hidden and the name still shows.
        if (!FileExists(picture)) picture = Language_Dir + "/DefaultFlag.bmp";
        TImage* image = I_L[k - 1];
        try {
            if (!FileExists(picture)) throw Exception("no picture");
            image->Picture()->LoadFromFile(picture, PictureFileLimit);
        } catch (const Exception&) {
            image->SetVisible(false);
        }
    }
}

void TFSoftOptions::Btn_NextClick(TObject* Sender)
{
    const int pages = (SL_Languages->Count() + 5) / 6;
    // Moves stay within 1 to pages, and the page is redrawn even when it did not change.
    if (Sender == Btn_Next && pages >= Show_Page + 1) ++Show_Page;
    if (Sender == Btn_Prev && Show_Page - 1 > 0) --Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(TObject* Sender)
{
    int k = 0;
    while (k < 6 && Sender != I_L[k] && Sender != L_L[k]) ++k;
    const int index = (Show_Page - 1) * 6 + k;
    // A slot with no language behind it (an empty language folder) does nothing.
    if (k == 6 || index >= SL_Languages->Count()) return;
    const std::string& file = (*SL_Languages)[index];
    const std::string name = file.substr(0, file.size() - 4);
    if (MessageDlg(Txt(316) + Language_In_Use + Txt(317) + name + Txt(318), mtConfirmation, mbYesNo) != mrYes)
        return;
    Language_In_Use = name;
    // Language_Name is switched only while Load_Language runs and then put back, so the previewed
    // language is not committed until OK.
    const std::string kept = Language_Name;
    Language_Name = name;
    Load_Language();
    Language_Name = kept;
    // Marks a preview so ShowModal can undo it if the dialog is not closed with OK.
    FPreviewed = true;
    FTessaraneFirmWare->Change_Language();
    L_Sel_Lang->SetCaption(Txt(304) + Language_In_Use);
}

void TFSoftOptions::Update_CheckBox()
{
    CB_Update->SetEnabled(CB_En_Con->Checked());
    // The check button needs the update box both enabled and checked, and no check already
    // running.
    Btn_Check_Update->SetEnabled(CB_Update->Enabled() && CB_Update->Checked() && !Version_Check.Running());
}

void TFSoftOptions::CB_En_ConClick(TObject*) { Update_CheckBox(); }

void TFSoftOptions::Btn_Check_UpdateClick(TObject*)
{
    // One check at a time: the button is off until the answer is shown.
    if (!Version_Check.Start([this](bool newer) {
            // Runs when the check answers: a link to the download page if a newer version was
            // found, otherwise a plain text. Update_CheckBox then enables the button again.
            if (newer)
                LL_Check_Update->SetCaption("<a href=\"" + Download_Page_URL() + "\">" + Txt(314) + "</a>");
            else
                LL_Check_Update->SetCaption(Txt(315));
            LL_Check_Update->SetVisible(true);
            Update_CheckBox();
        }))
        return;
    // Disabled only when Start accepted the check; a refused start leaves the button as it was.
    Btn_Check_Update->SetEnabled(false);
}

void TFSoftOptions::LL_Check_UpdateLinkClick(TObject*, const std::string& Link, TSysLinkType)
{
    try {
        // Opening the link can fail, and the error is then shown in a box rather than left to
        // escape the click handler.
        ShellOpenURL(Link);
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, mbOK);
    }
}

void TFSoftOptions::Btn_OKClick(TObject*)
{
    Language_Name = Language_In_Use;
    Opt_Internet = CB_En_Con->Checked();
    Opt_Update = CB_Update->Checked();
    // The update timer runs only when both the connection and the update options are on.
    FTessaraneFirmWare->Timer_Update->SetEnabled(Opt_Internet && Opt_Update);
    Opt_Jump_Field_Tables = CB_Soft_Set_Jump_Table->Checked();
    Opt_Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->Checked();
    FPreviewed = false;  // the previewed language is now the one in use
    SetModalResult(mrOk);
}
