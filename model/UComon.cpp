#include "model/UComon.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

std::string Exe_Dir;
std::string Master_Dir;
std::string Projects_Dir;
std::string Language_Dir;
std::string Project_Name;
std::string Project_Dir;

std::string File_ParGen;
std::string File_SDO_Client;
std::string File_SDO_Server;
std::string File_EMCY_Def;
std::string File_EMCY_Word;
std::string File_RPDO_Def;
std::string File_SDO_PDO;
std::string File_Transmit_PDO;
std::string File_Transmit_PDO_Define;
std::string File_NodeGuard;

std::string Language_Name;
std::string Last_IP;
bool Opt_Internet = false;
bool Opt_Update = false;
bool Opt_Jump_Field_Tables = false;
bool Opt_Double_Click_Auto_Size = false;

int32_t USB_Update_Option = 0;
bool USB_Read_Back = false;

const char* const Const_Model_Code = "RI41937";
const char* const Const_Model_Desc = "RORozad / Iziruz Izezu - Dareviriv";
std::string Model_Code;
std::string Model_Desc;
std::string Main_Caption;

namespace {

// The ten project files and the paths Set_Files keeps for them.
const std::pair<std::string*, const char*> Project_Files[] = {
    {&File_ParGen, "ParGen.xml"},         {&File_SDO_Client, "sdo.xml"},
    {&File_SDO_Server, "sdo_server.xml"}, {&File_EMCY_Def, "emcydef.xml"},
    {&File_EMCY_Word, "emcyword.xml"},    {&File_RPDO_Def, "rpdodef.xml"},
    {&File_SDO_PDO, "sdopdo.xml"},        {&File_Transmit_PDO, "Transmit_Pdo.xml"},
    {&File_Transmit_PDO_Define, "Transmit_PDO_Define.xml"}, {&File_NodeGuard, "NodeGuard.xml"}};

TProjectFolderHold* Held = nullptr;

// The open project's folder (Hold_Project_Folder).
std::shared_ptr<TOpenFolder> Open_Folder;

std::shared_ptr<TOpenFolder> Open_Folder_Of_Project(const std::string& dir)
{
    try {
        return std::make_shared<TOpenFolder>(dir);
    } catch (const EFOpenError& e) {
        throw EInOutError(e.Message());
    }
}

// The folder project files are found in: a step's hold, else the open project's folder.
const TOpenFolder* Folder_Held() { return Held ? &Held->Folder() : Held_Project_Folder(); }

EInOutError Replaced_Since_Opened(const TOpenFolder& folder)
{
    return EInOutError(Format("Project folder \"%s\" was removed, renamed or replaced since it was opened; nothing is "
                              "written.",
                              MessageText(folder.Path(), MessagePathChars).c_str()));
}

// `path` inside the held folder: its part below that folder, or empty when it is not inside one.
std::string Part_In_Held_Folder(const std::string& path, const TOpenFolder*& folder)
{
    folder = Folder_Held();
    if (!folder) return {};
    const std::string dir = IncludeTrailingPathDelimiter(folder->Path());
    if (path.size() <= dir.size() || path.compare(0, dir.size(), dir) != 0) return {};
    return path.substr(dir.size());
}

}  // namespace

void Hold_Project_Folder(const std::string& dir) { Open_Folder = dir.empty() ? nullptr : Open_Folder_Of_Project(dir); }

void Hold_Project_Folder(std::shared_ptr<TOpenFolder> folder) { Open_Folder = std::move(folder); }

const TOpenFolder* Held_Project_Folder()
{
    return Open_Folder && !Project_Dir.empty() && Open_Folder->Path() == Project_Dir ? Open_Folder.get() : nullptr;
}

bool Project_Folder_Unchanged()
{
    const TOpenFolder* folder = Held_Project_Folder();
    return folder && folder->StillAtPath();
}

std::string Project_File(const std::string& name)
{
    if (Project_Dir.empty()) return "/" + name;
    // Within a step a file in another letter case that cannot be looked for is an error; the paths themselves are
    // only spellings, which the readers and writers look up again in the folder held.
    if (Held) return Project_File_At(IncludeTrailingPathDelimiter(Project_Dir) + name).Shown;
    return ExistingNameCaseIn(Project_Dir, name);
}

void Set_Files()
{
    for (const auto& [file, name] : Project_Files) *file = Project_File(name);
}

TProjectFolderHold::TProjectFolderHold() : FOuter(Held)
{
    if (Project_Dir.empty()) throw EInvalidOperation("No project is open");
    if (Held && Held->Folder().Path() == Project_Dir) {
        FFolder = Held->FFolder;
    } else if (const TOpenFolder* open = Held_Project_Folder()) {
        // The folder the user opened, and no other that took its name since.
        if (!open->StillAtPath()) throw Replaced_Since_Opened(*open);
        FFolder = Open_Folder;
    } else {
        if (const std::string problem = Project_Folder_Problem(Project_Dir); !problem.empty())
            throw EInOutError(problem);
        FFolder = Open_Folder_Of_Project(Project_Dir);
    }
    Held = this;
}

TProjectFolderHold::~TProjectFolderHold() { Held = FOuter; }

void TProjectFolderHold::Check_Unchanged() const { Check_Unchanged(FFolder->Identity()); }

namespace {

// The folder held is still the one at its path and the one read from; else the error says what became of the step.
void Check_Folder_Unchanged(const TOpenFolder& folder, const TFileIdentity& readFrom, const std::string& outcome)
{
    if (folder.StillAtPath() && folder.Identity() == readFrom) return;
    throw EInOutError(Format("Project folder \"%s\" was removed, renamed or replaced while it was read; %s",
                             MessageText(folder.Path(), MessagePathChars).c_str(), outcome.c_str()));
}

}  // namespace

void TProjectFolderHold::Check_Unchanged(const TFileIdentity& readFrom) const
{
    Check_Folder_Unchanged(*FFolder, readFrom, "nothing is written.");
}

void TProjectFolderHold::Check_Unchanged_After(const TFileIdentity& readFrom, const std::string& written) const
{
    Check_Folder_Unchanged(*FFolder, readFrom,
                           written + " was written into the folder as it was read, not into the folder now at its name.");
}

bool TProjectFolderHold::Holds_Project_File() const
{
    // Each spelling as written first: a folder that cannot be listed is asked only when none is there.
    for (const auto& entry : Project_Files)
        if (RegularFilePresent(FFolder->File(entry.second))) return true;
    for (const auto& entry : Project_Files)
        if (ExistingNameCaseIn(FFolder->Fd(), FFolder->Path(), entry.second) != entry.second) return true;
    return false;
}

TFileAt Project_File_At(const std::string& path)
{
    const TOpenFolder* folder = nullptr;
    const std::string part = Part_In_Held_Folder(path, folder);
    if (part.empty()) return {TFileAt{}.Folder, path, path};
    // A file of the folder itself under the spelling found there; one further down as it stands.
    if (part.find('/') != std::string::npos) return {folder->Fd(), part, path};
    return folder->File(ExistingNameCaseIn(folder->Fd(), folder->Path(), part));
}

TFileAt Project_File_To_Write(const std::string& path)
{
    const TOpenFolder* folder = nullptr;
    const std::string part = Part_In_Held_Folder(path, folder);
    if (part.empty()) return {TFileAt{}.Folder, path, path};
    if (!folder->StillAtPath()) throw Replaced_Since_Opened(*folder);
    // Under the name given: the writers are given the spelling Set_Files found.
    return {folder->Fd(), part, path};
}

std::string Project_Folder_Problem(const std::string& dir)
{
    const TFolderCheck check = CheckFolder(dir);
    const std::string name = MessageText(dir, MessagePathChars);
    switch (check.State) {
    case TFolderState::Usable: return {};
    case TFolderState::Missing: return Format("Project folder \"%s\" not found", name.c_str());
    case TFolderState::NotFolder: return Format("Project folder \"%s\" is not a folder", name.c_str());
    case TFolderState::Blocked: break;
    }
    return Format("Project folder \"%s\": %s", name.c_str(), SysErrorMessage(check.Error).c_str());
}

namespace {
TXmlDocument* HandedDocument = nullptr;
}

TXmlDocument& Project_XML()
{
    if (HandedDocument) return *HandedDocument;
    static TXmlDocument own;
    return own;
}

void Set_Project_XML(TXmlDocument* document) { HandedDocument = document; }
