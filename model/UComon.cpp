#include "model/UComon.h"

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

void Set_Files()
{
    File_ParGen = Project_Dir + "/ParGen.xml";
    File_SDO_Client = Project_Dir + "/sdo.xml";
    File_SDO_Server = Project_Dir + "/sdo_server.xml";
    File_EMCY_Def = Project_Dir + "/emcydef.xml";
    File_EMCY_Word = Project_Dir + "/emcyword.xml";
    File_RPDO_Def = Project_Dir + "/rpdodef.xml";
    File_SDO_PDO = Project_Dir + "/sdopdo.xml";
    File_Transmit_PDO = Project_Dir + "/Transmit_Pdo.xml";
    File_Transmit_PDO_Define = Project_Dir + "/Transmit_PDO_Define.xml";
    File_NodeGuard = Project_Dir + "/NodeGuard.xml";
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
