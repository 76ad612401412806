#pragma once
// Program-wide state of Corvane: program folders, the open project, language, option switches and the
// ten project file paths. Plain data, filled by the main window and read by the compile and the EDS writer;
// window thread only.
#include <cstdint>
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

// What keeps the folder `dir` from being used as the project folder, said for the user ("Project folder
// \"...\" not found", "... is not a folder", "...: Permission denied"), or empty when nothing does.
std::string Project_Folder_Problem(const std::string& dir);

// The XML document the project readers load files into. The main window hands over its own document
// (the one it also uses for its settings); without one the model uses a document of its own.
TXmlDocument& Project_XML();
void Set_Project_XML(TXmlDocument* document);
