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

std::string Project_File(const std::string& name)
{
    return Project_Dir.empty() ? "/" + name : ExistingNameCaseIn(Project_Dir, name);
}

void Set_Files()
{
    File_ParGen = Project_File("ParGen.xml");
    File_SDO_Client = Project_File("sdo.xml");
    File_SDO_Server = Project_File("sdo_server.xml");
    File_EMCY_Def = Project_File("emcydef.xml");
    File_EMCY_Word = Project_File("emcyword.xml");
    File_RPDO_Def = Project_File("rpdodef.xml");
    File_SDO_PDO = Project_File("sdopdo.xml");
    File_Transmit_PDO = Project_File("Transmit_Pdo.xml");
    File_Transmit_PDO_Define = Project_File("Transmit_PDO_Define.xml");
    File_NodeGuard = Project_File("NodeGuard.xml");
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
