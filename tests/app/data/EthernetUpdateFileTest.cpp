/*
 * Tests the XML for an Ethernet update. Ethernet_Update_Root fills a document's root with the
 * device address, fixed ports and the protection value, and Add_Operation appends one Operation
 * under an Operations node. The expected strings fix both element order and values, so moving an
 * element or changing a default breaks them. The internal-data write setting decides whether four
 * WID elements come before Ope_GoToApp_After.
 */
#include "app/data/EthernetUpdateFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The operation's elements as "name=value", one a line.
std::string Elements(TXmlNode node)
{
    std::string out;
    // Only direct child elements are listed, one per line, each line ending in a newline including
    // the last.
    for (const TXmlNode& child : node.ChildElements()) out += child.NodeName() + "=" + child.Text() + "\n";
    return out;
}

}  // namespace

TEST(EthernetUpdateFile, AnOperationListsItsElementsInTheUpdatersOrder)
{
    // These elements are shared by both cases; Ope_IP_Address stays empty although the root
    // carries the device address.
    const std::string head =
        "Ope_Protection_Enabled=\nOpe_GoToBoot_Before=0\nOpe_GoToApp_Before=0\nOpe_IP_Address=\n"
        "Ope_Port=2008\nOpe_Port_Sec=2007\nOpe_Erase_Memory=0\nOpe_FileName=/p/bin/bank.bin\n"
        "Ope_Start_Address=0x60000\nOpe_Memory_Type=0\nOpe_Bank_Type=2\nOpe_Read_Back=1\n"
        "Ope_Write_CSS=0\nOpe_Address_CSS=0x50100\nOpe_Command_CSS=0x0B\n";
    const struct {
        const char* name;
        TInternalDataWrite internalData;
        std::string expected;
    } cases[] = {
        {"without the internal-data write", TInternalDataWrite::Without, head + "Ope_GoToApp_After=0\n"},
        {"with it switched off", TInternalDataWrite::Switched_Off,
         head + "Ope_Write_Internal_Data=0\nOpe_WID_Address=0x78200\nOpe_WID_Command=0x0B\nOpe_WID_Data=\n"
                "Ope_GoToApp_After=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TXmlDocument doc;
        // Each case builds a fresh document, so the second Operation is not added beside the
        // first.
        TXmlNode root = Ethernet_Update_Root(doc, "10.1.2.3", "0x9C");
        EXPECT_EQ(Elements(root),
                  "Version=1000\nTitle=Quorvel - Ethernet Update\nIP_Address_Dev=10.1.2.3\n"
                  "Application_Port=10000\nBoot_Port=2008\nBoot_Port_Sec=2007\n"
                  "Address_Protection=0x78000\nProtections=0x9C\n");
        TXmlNode operations = root.AddChild("Operations");
        Add_Operation(operations, "/p/bin/bank.bin", "0x60000", "2", true, "0", "0x50100", false, c.internalData);
        // With Without the four WID elements are left out entirely, while Switched_Off writes them
        // with Ope_Write_Internal_Data=0 and empty data.
        EXPECT_EQ(Elements(operations.FindChild("Operation")), c.expected);
    }
}
