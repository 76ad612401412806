#include "app/UNew_Project.h"

#include "app/UTessaraneFirmWare.h"
#include "model/UComon.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/ui/Dialogs.h"

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <memory>

TFNew_Project* FNew_Project = nullptr;
std::atomic<void (*)(const std::string& folder)> NewProjectMadeHook{nullptr};

namespace {

// A folder under `parent` whose name equals `name` without regard to case: the projects were kept on a file
// system that does not tell such names apart, and a second one would be the same project to its users.
bool Folder_Exists_Any_Case(const std::string& parent, const std::string& name)
{
    std::error_code ec;
    const std::string upper = UpperCase(name);
    for (const auto& entry : std::filesystem::directory_iterator(parent, ec))
        if (UpperCase(entry.path().filename().string()) == upper) return true;
    return false;
}

}  // namespace

bool Valid_Project_Name(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    return true;
}

TFNew_Project::TFNew_Project(TComponent* AOwner) : TForm(AOwner)
{
    Setup_Dialog(this, 331, 162);
    P_Title = Make_Title_Panel(this, L_SW_Code, L_SW_Desc);
    P_Button = Make_Button_Panel(this);
    Btn_OK = Make_Button(this, P_Button, 16, 6, 110, 28, [this](TObject* s) { Btn_OKClick(s); });
    Btn_Cancel = Make_Button(this, P_Button, 134, 6, 110, 28);
    Btn_Cancel->SetModalResult(mrCancel);
    for (TLbButton* b : {Btn_OK, Btn_Cancel}) b->SetShowHint(true);
    Label1 = Make_Label(this, this, 16, 78);
    E_New_Proj = new TEdit(this);
    E_New_Proj->SetParent(this);
    E_New_Proj->SetBounds(16, 94, 297, 21);
    E_New_Proj->SetShowHint(true);
    E_New_Proj->OnKeyPress = [this](TObject* s, char32_t& k) { E_New_ProjKeyPress(s, k); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TFNew_Project::FormCreate(TObject*)
{
    L_SW_Code->SetCaption(Model_Code);
    SetClientHeight(162);
    SetClientWidth(331);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    SetCaption(Txt(100));
    L_SW_Desc->SetCaption(Txt(101));
    Label1->SetCaption(Txt(102));
    Btn_OK->SetCaption(Txt(103));
    Btn_Cancel->SetCaption(Txt(104));
    E_New_Proj->SetHint(Txt(108));
    Btn_OK->SetHint(Txt(109));
    Btn_Cancel->SetHint(Txt(110));
}

void TFNew_Project::FormShow(TObject*)
{
    E_New_Proj->SetText("");
    if (E_New_Proj->CanFocus()) E_New_Proj->SetFocus();
}

void TFNew_Project::E_New_ProjKeyPress(TObject* Sender, char32_t& Key)
{
    if (Key != 13) return;
    Key = 0;
    Btn_OKClick(Sender);
}

void TFNew_Project::Btn_OKClick(TObject*)
{
    const std::string name = E_New_Proj->Text();
    const std::string dir = Projects_Dir + "/" + name;
    const auto error = [](int text) { MessageDlg(Txt(text), mtError, mbOK); };
    if (name.empty()) return error(107);
    // A separator or ".." would place the folder outside PROJECTS; a quote would break the updaters'
    // command lines. Windows refused such names when it created the folder.
    if (!Valid_Project_Name(name)) return error(105);
    if (Folder_Exists_Any_Case(Projects_Dir, name)) return error(106);
    if (!CreateDir(dir)) return error(105);
    if (const auto hook = NewProjectMadeHook.load()) hook(dir);
    // The new folder is held from here on as Open holds one, and its bin goes into it as held, never through what a
    // colleague put at its name in a shared PROJECTS meanwhile; where that cannot be, the project is not opened and
    // the reason shown.
    std::shared_ptr<TOpenFolder> folder;
    try {
        folder = std::make_shared<TOpenFolder>(dir);
        // The folder just made is the user's own; one of a colleague's put at its name meanwhile is not.
        struct stat st{};
        if (::fstat(folder->Fd(), &st) != 0 || st.st_uid != ::geteuid())
            throw EFOpenError(Format("Cannot open folder \"%s\". It was replaced while it was made.",
                                     MessageText(dir, MessagePathChars).c_str()));
        TFolderWithin bin(*folder, "bin");
        bin.Keep();
    } catch (const Exception& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    Hold_Project_Folder(std::move(folder));
    Project_Name = name;
    Project_Dir = dir;
    FTessaraneFirmWare->Set_Files();
    SetModalResult(mrOk);
}
