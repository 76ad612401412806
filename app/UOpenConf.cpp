/*
 * Lists the project folders found under Projects_Dir and lets the user pick one into Name_Conf.
 * FormShow drives it: Load_Existing_Configuration fills SL and Passed_Over, the list box copies
 * SL, and the current project (or else the first one) is preselected. Any passed-over entries are
 * then reported in one warning. Clicking an item updates Name_Conf, and OK closes with mrOk only
 * when SL holds at least one project.
 */
#include "app/UOpenConf.h"

#include "model/UComon.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>

TFOpenConf* FOpenConf = nullptr;

namespace {

// A folder, or a link to one that may be followed (LinkMayBeFollowed): another user's link is no project of ours,
// and `refused` then says why, naming it.
bool Project_Folder_Entry(const std::string& path, std::string& refused)
{
    const TLinkAdviceScope advice(TLinkAdvice::CopyIntoProjects);
    const TResolvedName name = ResolveName(TFileAt{}.Folder, path);
    struct stat st{};
    refused = name.Refusal.empty() ? "" : name.NamedRefusal();
    // The last name is not followed. If it is still a link after ResolveName, st describes the
    // link, S_ISDIR fails and it is not listed. A plain file fails too, but with refused empty, so
    // it is skipped without a line.
    return name.Resolved() && ::fstatat(name.Folder(), name.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(st.st_mode);
}

}  // namespace

TFOpenConf::TFOpenConf(TComponent* AOwner) : TForm(AOwner), SL(std::make_unique<TStringList>())
{
    Setup_Dialog(this, 377, 351);
    SetBorderStyle(bsSizeable);
    P_Title = Make_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Make_Button_Panel(this);
    Btn_OK = Make_Button(this, P_Button, 16, 6, 110, 28, [this](TObject* s) { Btn_OKClick(s); });
    Btn_Cancel = Make_Button(this, P_Button, 134, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    for (TLbButton* b : {Btn_OK, Btn_Cancel}) b->SetShowHint(true);
    Label1 = Make_Label(this, this, 16, 78);
    ListBox1 = new TListBox(this);
    ListBox1->SetParent(this);
    ListBox1->SetBounds(16, 96, 345, 206);
    ListBox1->SetAnchors(akLeft | akTop | akRight | akBottom);
    ListBox1->SetShowHint(true);
    ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFOpenConf::FormCreate(TObject*)
{
    L_SW_Code->SetCaption(Model_Code);
    SetClientHeight(351);
    SetClientWidth(377);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    SetCaption(Txt(200));
    L_SW_Desc->SetCaption(Txt(201));
    Label1->SetCaption(Txt(202));
    Btn_OK->SetCaption(Txt(203));
    Btn_Cancel->SetCaption(Txt(204));
    ListBox1->SetHint(Txt(205));
    Btn_OK->SetHint(Txt(206));
    Btn_Cancel->SetHint(Txt(207));
}

void TFOpenConf::Load_Existing_Configuration()
{
    // Both lists start empty on each call, so a second showing does not add to the first one's
    // names or warnings.
    SL->Clear();
    Passed_Over.clear();
    // PROJECTS itself through another user's link lists nothing, and says so once.
    const TLinkAdviceScope advice(TLinkAdvice::ReplaceWithAFolder);
    if (const TResolvedName projects = ResolveName(TFileAt{}.Folder, Projects_Dir); !projects.Refusal.empty()) {
        Passed_Over.push_back("No project is listed: " + projects.NamedRefusal());
        return;
    }
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload, a PROJECTS folder that cannot be read gives no entries instead
    // of throwing, and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(Projects_Dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Hidden folders are not projects; names come in the case-insensitive order Windows listed them in.
        if (name.empty() || name[0] == '.') continue;
        std::string refused;
        if (!Project_Folder_Entry(entry.path().string(), refused)) {
            if (!refused.empty()) Passed_Over.push_back("Not listed: " + refused);
            continue;
        }
        names.push_back(name);
    }
    // Sorted so the warning lists its lines in a fixed order.
    std::sort(Passed_Over.begin(), Passed_Over.end());
    // Upper case decides first and byte order only breaks ties: "Alpha" and "ALPHA" are equal in
    // upper case, so "ALPHA" comes first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = UpperCase(a), ub = UpperCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    for (const std::string& n : names) SL->Add(n);
}

// The first name whose upper case equals name's upper case gives its index; -1 when none does.
int TFOpenConf::Search_Open_Conf(const std::string& name) const
{
    const std::string upper = UpperCase(name);
    for (int i = 0; i < SL->Count(); ++i)
        if (UpperCase((*SL)[i]) == upper) return i;
    return -1;
}

void TFOpenConf::FormShow(TObject*)
{
    Load_Existing_Configuration();
    ListBox1->Items()->Assign(*SL);
    // Cuts Projects_Dir and its separator off Project_Dir: with Projects_Dir "/p" (size 2) and
    // Project_Dir "/p/Alpha", prefix is 3 and current is "Alpha". A Project_Dir no longer than
    // prefix gives an empty name, which matches nothing, so the first project is chosen.
    const size_t prefix = Projects_Dir.size() + 1;
    const std::string current = Project_Dir.size() > prefix ? Project_Dir.substr(prefix) : "";
    int index = Search_Open_Conf(current);
    if (index < 0 && SL->Count() > 0) index = 0;
    if (index >= 0) {
        ListBox1->SetItemIndex(index);
        // Name_Conf is set only when something is selected; with an empty list it keeps its
        // previous value.
        Name_Conf = (*SL)[index];
    }
    // The links passed over, all in one box, each time the list is shown.
    if (!Passed_Over.empty()) {
        std::string text;
        for (const std::string& line : Passed_Over) text += (text.empty() ? "" : "\n") + line;
        MessageDlg(text, mtWarning, mbOK);
    }
}

void TFOpenConf::ListBox1Click(TObject*)
{
    const int index = ListBox1->ItemIndex();
    if (index >= 0) Name_Conf = ListBox1->Items()->Strings(index);
}

void TFOpenConf::Btn_OKClick(TObject*)
{
    // With no project listed there is nothing to open: OK then leaves things as Cancel does.
    SetModalResult(SL->Count() > 0 ? mrOk : mrCancel);
}
