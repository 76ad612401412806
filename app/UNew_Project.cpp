#include "app/UNew_Project.h"

#include "app/UTessaraneFirmWare.h"
#include "model/UComon.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/ui/Dialogs.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

TFNew_Project* FNew_Project = nullptr;
std::atomic<void (*)(const std::string& folder)> NewProjectMadeHook{nullptr};
std::atomic<uid_t (*)(uid_t reported)> NewProjectOwnerHook{nullptr};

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

// The owner the file system reports for what is open at `fd`; false when it cannot be asked.
bool Reported_Owner(int fd, uid_t& owner)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0) return false;
    const auto hook = NewProjectOwnerHook.load();
    owner = hook ? hook(st.st_uid) : st.st_uid;
    return true;
}

// Whether the folder held at `fd` has no entry; false also where it cannot be listed.
bool Folder_Empty(int fd)
{
    const int list = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const dir = list < 0 ? nullptr : ::fdopendir(list);
    if (!dir) {
        if (list >= 0) ::close(list);
        return false;
    }
    bool empty = true;
    while (const dirent* e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) empty = false;
    ::closedir(dir);
    return empty;
}

// Whether a folder itself, not a link, stands at `path` (the folders on the way reached as the system reaches them).
bool Folder_At_Name(const std::string& path)
{
    struct stat st{};
    return ::fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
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
    // The folder held is certainly the one made here, so a New that fails removes it again (a retry would find its
    // name taken); a colleague's put at its name meanwhile is left as it is.
    bool made = false;
    try {
        const TLinkAdviceScope advice(TLinkAdvice::CopyIntoProjects);
        const EFOpenError replaced(Format("Cannot open folder \"%s\". It was replaced while it was made.",
                                          MessageText(dir, MessagePathChars).c_str()));
        try {
            folder = std::make_shared<TOpenFolder>(dir);
        } catch (const EFOpenError&) {
            // The folder was just made at this name: a colleague's link, a file or nothing there now replaced it.
            // A refusal of what stands on the way (PROJECTS a colleague's link) is said as it is.
            if (!Folder_At_Name(dir)) throw replaced;
            throw;
        }
        uid_t folderOwner = 0, binOwner = 0;
        if (!Folder_Empty(folder->Fd()) || !Reported_Owner(folder->Fd(), folderOwner)) throw replaced;
        // Where no bin can be made (no room), the owner tells: no colleague can make a folder owned by the user. A
        // share reporting a fixed owner tells nothing, and the empty folder stays.
        made = folderOwner == ::geteuid();
        // The user may write the folder just made; one the user may not write that does not report the user as its
        // owner is a colleague's, whatever its rights, and its bin would fail for a folder the user never made.
        if (!made && ::faccessat(folder->Fd(), ".", W_OK, AT_EACCESS) != 0) throw replaced;
        TFolderWithin bin(*folder, "bin");
        // The folder just made is the one the user's bin went into; a colleague's put at its name meanwhile shows
        // the colleague as its owner beside the user's bin. Not the user himself: a file system that reports a fixed
        // owner (a share mounted with uid=, NFS mapping root to nobody) reports one owner for both, never the user.
        made = Reported_Owner(bin.Fd(), binOwner) && folderOwner == binOwner;
        if (!made) throw replaced;
        bin.Keep();
    } catch (const Exception& e) {
        // The bin made went with its TFolderWithin; rmdir takes the folder only while it is empty, and only while
        // the name still holds it.
        if (made && NamesFile(AT_FDCWD, dir, folder->Fd())) ::rmdir(dir.c_str());
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    Hold_Project_Folder(std::move(folder));
    Project_Name = name;
    Project_Dir = dir;
    FTessaraneFirmWare->Set_Files();
    SetModalResult(mrOk);
}
