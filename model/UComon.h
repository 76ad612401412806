#pragma once
// Program-wide state of Corvane: program folders, the open project, language, option switches and the
// ten project file paths. Plain data, filled by the main window and read by the compile and the EDS writer;
// window thread only.
#include "platform/rtl/FolderFiles.h"

#include <cstdint>
#include <memory>
#include <string>

class TXmlDocument;

// Folders (no trailing '/') and the open project; empty until the main window sets them.
extern std::string Exe_Dir;
extern std::string Master_Dir;
extern std::string Projects_Dir;
extern std::string Language_Dir;
extern std::string Project_Name;   // empty = none
extern std::string Project_Dir;    // Projects_Dir + "/" + Project_Name, or empty when no project is open

// The ten project files; Set_Files keeps them in step with Project_Dir.
extern std::string File_ParGen;
extern std::string File_SDO_Client;
extern std::string File_SDO_Server;
extern std::string File_EMCY_Def;
extern std::string File_EMCY_Word;
extern std::string File_RPDO_Def;
extern std::string File_SDO_PDO;
extern std::string File_Transmit_PDO;
extern std::string File_Transmit_PDO_Define;
extern std::string File_NodeGuard;

// Language and the user's switches.
extern std::string Language_Name;
extern std::string Last_IP;
extern bool Opt_Internet;
extern bool Opt_Update;
extern bool Opt_Jump_Field_Tables;
extern bool Opt_Double_Click_Auto_Size;

// Choices of the USB update dialog, kept for one run.
extern int32_t USB_Update_Option;
extern bool USB_Read_Back;

// Product identification.
extern const char* const Const_Model_Code;
extern const char* const Const_Model_Desc;
extern std::string Model_Code;
extern std::string Model_Desc;
extern std::string Main_Caption;

// Sets the ten project file paths from Project_Dir (each through Project_File): with an empty Project_Dir
// they are the bare names with their leading separator ("/ParGen.xml"...).
void Set_Files();

// The project file `name` in Project_Dir: as written when it is there, else a file of that name in another
// letter case (a project copied from a file system that ignores case: "RPDODEF.XML"), which the readers read
// and the editors write, so one file stays.
std::string Project_File(const std::string& name);

// The open project's folder, held from when the project becomes the open one (start-up, Open, New, a tool's run)
// until another is opened or the program ends: the editors, the compile, the EDS export and the hand-off to the
// updater read and write its files inside the folder that was opened, and a folder put at its name since is
// refused. Opens `dir` as TOpenFolder does (never through another user's link; a folder the user may not enter
// is held, and the steps then say why) in place of the folder held before; an empty `dir` lets that go. Raises
// EInOutError with TOpenFolder's message, and then keeps the folder held before.
void Hold_Project_Folder(const std::string& dir);
// The same for a folder the caller opened itself (a new project's, once its bin is made in it).
void Hold_Project_Folder(std::shared_ptr<TOpenFolder> folder);
// The folder held for the open project while Project_Dir names it (whether or not it is still at that name),
// else null.
const TOpenFolder* Held_Project_Folder();
// Whether Project_Dir still names the folder held for it (found as TOpenFolder finds it): false where none is held.
bool Project_Folder_Unchanged();

// The project folder held open for one step that reads it (a compile, an EDS export, a tool's run): while it is
// held, Project_File and Project_File_At find and read the files of the folder that was opened, whatever happens
// to its name meanwhile, and a file not there as written in a folder that cannot be listed is an error with the
// listing's reason. A hold made while the same folder is held shares it, as does one of the open project's folder
// (Hold_Project_Folder), which must then still be at its name.
class TProjectFolderHold {
public:
    // Raises EInvalidOperation without an open project, EInOutError as Project_Folder_Problem says.
    TProjectFolderHold();
    ~TProjectFolderHold();
    TProjectFolderHold(const TProjectFolderHold&) = delete;
    TProjectFolderHold& operator=(const TProjectFolderHold&) = delete;

    const TOpenFolder& Folder() const { return *FFolder; }
    TFileIdentity Identity() const { return FFolder->Identity(); }
    // Raises EInOutError naming the folder when Project_Dir no longer names the folder held (or names another
    // folder than `readFrom`): what was read must not be written as that folder's.
    void Check_Unchanged() const;
    void Check_Unchanged(const TFileIdentity& readFrom) const;
    // The same check once `written` (a name inside the folder) has been written into the folder held: the error
    // then says that it went into the folder as it was read, not into the folder now at its name.
    void Check_Unchanged_After(const TFileIdentity& readFrom, const std::string& written) const;
    // Whether one of the ten project files is in the folder, in any letter case.
    bool Holds_Project_File() const;

private:
    std::shared_ptr<TOpenFolder> FFolder;
    TProjectFolderHold* FOuter;
};

// The project file `path` (as Project_File names it) for a reader: inside the held folder (a step's hold, else
// the open project's folder), under the spelling found there, while one is held; the path itself otherwise. A path
// further down the held folder (a save's temporary "NAME.tmp-....d/NAME") is taken relative to it as it stands.
TFileAt Project_File_At(const std::string& path);
// The same for a writer, under the name as given (the spelling Set_Files found): a file of the held folder is
// refused, raising EInOutError naming the folder, when that folder is no longer the one at its name, so nothing is
// written into the folder put there nor into the one that went away.
TFileAt Project_File_To_Write(const std::string& path);

// What keeps the folder `dir` from being used as the project folder, said for the user ("Project folder
// \"...\" not found", "... is not a folder", "...: Permission denied"), or empty when nothing does.
std::string Project_Folder_Problem(const std::string& dir);

// The XML document the project readers load files into. The main window hands over its own document
// (the one it also uses for its settings); without one the model uses a document of its own.
TXmlDocument& Project_XML();
void Set_Project_XML(TXmlDocument* document);
