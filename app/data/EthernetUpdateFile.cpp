/*
 * Builds the XML job for the Ethernet updater. Ethernet_Update_Root creates the document root and
 * fills in the device address, the fixed ports and the caller's protection text. The caller then
 * adds an "Operations" child, and Add_Operation appends one "Operation" element under it for each
 * file, with its fields in a fixed order.
 */
#include "app/data/EthernetUpdateFile.h"

#include <utility>
#include <vector>

TXmlNode Ethernet_Update_Root(TXmlDocument& doc, const std::string& ipAddress, const char* protection)
{
    TXmlNode root = doc.CreateDocument("Ethernet_Update");
    root.AddChild("Version").SetText("1000");
    root.AddChild("Title").SetText("Quorvel - Ethernet Update");
    root.AddChild("IP_Address_Dev").SetText(ipAddress);
    root.AddChild("Application_Port").SetText("10000");
    root.AddChild("Boot_Port").SetText("2008");
    root.AddChild("Boot_Port_Sec").SetText("2007");
    root.AddChild("Address_Protection").SetText("0x78000");
    // "Protections" holds exactly one "Protection" child, carrying the text the caller passed.
    root.AddChild("Protections").AddChild("Protection").SetText(protection);
    return root;
}

void Add_Operation(TXmlNode operations, const std::string& file, const char* start, const char* bank, bool readBack,
                   const char* writeCss, const char* addressCss, bool goToApp, TInternalDataWrite internalData)
{
    // The pairs are written in vector order, so this order is the element order inside each
    // Operation. Fields given "" here get empty text.
    std::vector<std::pair<const char*, std::string>> values = {
        {"Ope_Protection_Enabled", ""}, {"Ope_GoToBoot_Before", "0"},
        {"Ope_GoToApp_Before", "0"},    {"Ope_IP_Address", ""},
        {"Ope_Port", "2008"},           {"Ope_Port_Sec", "2007"},
        {"Ope_Erase_Memory", "0"},      {"Ope_FileName", file},
        {"Ope_Start_Address", start},   {"Ope_Memory_Type", "0"},
        {"Ope_Bank_Type", bank},        {"Ope_Read_Back", readBack ? "1" : "0"},
        {"Ope_Write_CSS", writeCss},    {"Ope_Address_CSS", addressCss},
        {"Ope_Command_CSS", "0x0B"}};
    // With Switched_Off, the four internal-data elements go between Ope_Command_CSS and
    // Ope_GoToApp_After. With Without, they are left out entirely.
    if (internalData == TInternalDataWrite::Switched_Off)
        values.insert(values.end(), {{"Ope_Write_Internal_Data", "0"},
                                     {"Ope_WID_Address", "0x78200"},
                                     {"Ope_WID_Command", "0x0B"},
                                     {"Ope_WID_Data", ""}});
    // Appended after the optional block, so Ope_GoToApp_After is the last field of every operation
    // in both variants.
    values.emplace_back("Ope_GoToApp_After", goToApp ? "1" : "0");
    TXmlNode op = operations.AddChild("Operation");
    for (const auto& [name, value] : values) op.AddChild(name).SetText(value);
}
