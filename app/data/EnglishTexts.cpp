// The built-in English texts of the UI text table. Each window owns a block of 100 numbers; its texts
// are numbered from the block start without gaps and every other number holds a single blank.
#include "app/data/LangTexts.h"

#include <utility>

namespace {

// Size of the text table. Every Number in EnglishTexts must be below it, because each one is used
// directly as an index into FTexts. The highest number used now is 1737, and a new window block
// starting at 1800 would need this raised.
constexpr int TextCount = 1800;

// One entry of the table: a text number paired with its English text. Other code asks for texts by
// these numbers, so an entry's number is part of its meaning.
struct TEnglishText {
    // Index into the table. Each window uses its own hundred, e.g. 700..799 for the emergency
    // frame editor.
    int Number;
    // Points to a string literal, which lasts for the whole program, so keeping the pointer until
    // Set_English_Texts copies it is fine.
    const char* Text;
};

// Table editors share their button bar and delete question.
#define TABLE_EDITOR_BUTTONS(base)                                                                   \
    {base + 2, "OK"}, {base + 3, "Cancel"}, {base + 4, "Delete Row"}, { base + 5, "Insert Row" }

// Register definition dialogs share their labels and command buttons.
#define REGISTER_DIALOG_LABELS(base, what)                                                           \
    {base + 4, "Modbus Registers of the " what}, {base + 5, "Index; High Part; Low Part;"},         \
        {base + 6, "Index of the"}, {base + 7, "Modbus Register"},                                   \
        {base + 8, "Byte of the " what " in the"}, {base + 9, "High Part of the Register"},          \
        {base + 10, "Byte of the " what " in the"}, { base + 11, "Low Part of the Register" }

// Entries are grouped by window in blocks of 100. A block's order in the source does not matter,
// because every entry carries its own number. If a number appears twice, the later entry wins,
// since Set_English_Texts writes them in array order. The macros add fixed offsets:
// TABLE_EDITOR_BUTTONS(500) adds 502 "OK", 503 "Cancel", 504 "Delete Row" and 505 "Insert Row".
// REGISTER_DIALOG_LABELS(800, "Frame") joins the literals into 804 "Modbus Registers of the Frame"
// through 811. A window's other entries must therefore avoid those offsets.
const TEnglishText EnglishTexts[] = {
    // Main window
    {0, "Begin"}, {1, "Step 1"}, {2, "Step 2"}, {3, "Step 3"}, {4, "Step 4"}, {5, "Step 5"}, {6, "Step 6"},
    {7, "Step 7"}, {8, "Step 8"}, {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"}, {11, "Opened Configuration of the Converter : "},
    {12, "Information"}, {13, "Options"}, {14, "Close Configurator"}, {15, "New Configuration"},
    {16, "Open Configuration"}, {17, "Update Device"}, {18, "Error! Project not Valid"},
    {19, "New Version Available. Click Here for more Details"}, {20, "Set Communication"}, {21, "Step 9"},
    {22, "Set Client SDO"}, {23, "Set Server SDO"}, {24, "Set Emergency"}, {25, "Define Emergency"},
    {26, "Set Receive PDO"}, {27, "Define PDO"}, {28, "Set Transmit PDO"}, {29, "Define PDO"},
    {30, "Set Node Guarding"}, {31, "EDS File"}, {32, "Update by USB"}, {33, "Update by CAN"},
    {34, "holds a character a project file cannot store (a control character)"},

    // New project
    {100, "Create New Configuration"}, {101, "Create New Configuration"}, {102, "Name of the new Configuration"},
    {103, "OK"}, {104, "Cancel"}, {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"}, {108, "Insert here the name of new configuration"},
    {109, "Confirm the Name of new Configuration"}, {110, "Cancel the New Configuration"},

    // Open project
    {200, "Open Configuration"}, {201, "Open an Existing Configuration"}, {202, "List of Avaliable Configurations"},
    {203, "OK"}, {204, "Cancel"}, {205, "Select from this list the configuration to open"},
    {206, "Open the Selected Configuration"}, {207, "Cancel open of Configuration"},

    // Software options
    {300, "Software Options"}, {301, "Software Options"}, {302, "Language"}, {303, "Connection Options"},
    {304, "Selected Language : "}, {305, "Page "}, {306, " / "}, {307, "Previous"}, {308, "Next"},
    {309, "Enable Internet Connection"}, {310, "Check Software Update at Start of Program"},
    {311, "Check Available Update"}, {312, "OK"}, {313, "Cancel"},
    {314, "New Version Available. Click Here for more Details"}, {315, "No Update Available"},
    {316, "Do you want to change the Language from "}, {317, " to "}, {318, "?"}, {319, "Software Settings"},
    {320, "Jump into next field in the tables by pressing the Enter Key"},
    {321, "Enable Auto Size of Table Columns by Double Click"},

    // Communication parameters
    {400, "Set Communication"}, {401, "Communication Parameters of the Converter"}, {402, "OK"}, {403, "Cancel"},
    {404, "Select Device"}, {405, "Hardware Version 1"}, {406, "Hardware Version 2"}, {407, "CANopen"},
    {408, "Device ID"}, {409, "Baudrate"}, {410, "Set Operational State at Start-up"},
    {411, "Network Start after a Delay (s)"}, {412, "SDO Client TimeOut (1/10 ms)"},
    {413, "Set CANopen State by Modbus Register"}, {414, "Enable NodeGuard on Registers"},
    {415, "Modbus TCP Slave"}, {416, "IP Address"}, {417, "Subnet Mask"}, {418, "Enable Gateway"}, {419, "Port"},
    {420, "Collapse"}, {421, "Expand"},
    {422, "Error CANopen!! Device ID must be between 1 and 127"},
    {423, "Error CANopen!! Delay must be between 0 and 255 seconds"},
    {424, "Error CANopen!! TimeOut SDO must be between 0 and 100000"},
    {425, "Error CANopen!! Register for Set CANopen State on Modbus must be between 0 and 65535"},
    {426, "Error CANopen!! Register 1 for NodeGuard must be between 0 and 65535"},
    {427, "Error CANopen!! Register for Set CANopen State on Modbus must be different from Register 1 of NodeGuard"},
    {428, "Error CANopen!! Register 2 for NodeGuard must be between 0 and 65535"},
    {429, "Error CANopen!! Register 1 and Register 2 for NodeGuard must be different"},
    {430, "Error CANopen!! Register for Set CANopen State on Modbus must be different from Register 2 of NodeGuard"},
    {431, "Error Modbus TCP!! Byte 1 of IP Address must be between 0 and 255"},
    {432, "Error Modbus TCP!! Byte 2 of IP Address must be between 0 and 255"},
    {433, "Error Modbus TCP!! Byte 3 of IP Address must be between 0 and 255"},
    {434, "Error Modbus TCP!! Byte 4 of IP Address must be between 0 and 255"},
    {435, "Error Modbus TCP!! Byte 1 of Subnet Mask must be between 0 and 255"},
    {436, "Error Modbus TCP!! Byte 2 of Subnet Mask must be between 0 and 255"},
    {437, "Error Modbus TCP!! Byte 3 of Subnet Mask must be between 0 and 255"},
    {438, "Error Modbus TCP!! Byte 4 of Subnet Mask must be between 0 and 255"},
    {439, "Error Modbus TCP!! Byte 1 of Gateway must be between 0 and 255"},
    {440, "Error Modbus TCP!! Byte 2 of Gateway must be between 0 and 255"},
    {441, "Error Modbus TCP!! Byte 3 of Gateway must be between 0 and 255"},
    {442, "Error Modbus TCP!! Byte 4 of Gateway must be between 0 and 255"},
    {443, "Error Modbus TCP!! Port must be between 0 and 65535"},
    {444, "Do you want to exit without saving changes?"}, {445, "Modbus Slave"}, {446, "Baudrate"},
    {447, "Parity"}, {448, "Device ID"}, {449, "Error Modbus Slave!! ID Device must be between 1 and 247"},
    {450, "Enable SYNC, Time (ms)"}, {451, "Error CANopen!! SYNC Time must be between 0 and 65535 ms"},
    {452, "Heartbeat Time (ms)"}, {453, "Error CANopen!! Heartbeat Time must be between 0 and 65535 ms"},

    // SDO client
    {500, "Set Client SDO"}, {501, "Modbus Registers read and written by SDO in other CANopen Devices"},
    TABLE_EDITOR_BUTTONS(500),
    {506, "N"}, {507, "Address"}, {508, "Hi Byte"}, {509, "Lo Byte"}, {510, "R/W"}, {511, "Device ID"},
    {512, "Index"}, {513, "SubIndex"}, {514, "NByte"}, {515, "Mnemonic"}, {516, "Error row "},
    {517, "!! Address must be between 0 and 65535"}, {518, "!! Address is already used"},
    {519, "!! Hi Byte must be between 0 and 4"}, {520, "!! Lo Byte must be between 0 and 4"},
    {521, "!! R/W must be or ReadOnly or ReadWrite"}, {522, "!! Device ID must be between 1 and 127"},
    {523, "!! Index must be between 0x1000 and 0xFFFF"}, {524, "!! SubIndex must be between 0 and 255"},
    {525, "!! NByte must be 1 or 2 or 4"}, {526, "Are you sure to delete the Row number "},
    {527, "Error! The table is full: delete a row or empty the last row before inserting one"},
    {528, "Rows below the first empty row are not saved. Do you want to save anyway?"},
    {529, "The file holds more rows than the table: the rows not shown are lost when saving. Do you want to save anyway?"},

    // SDO server
    {600, "Set Server SDO"}, {601, "Modbus Registers published as SDO Objects of the Converter"},
    TABLE_EDITOR_BUTTONS(600),
    {606, "N"}, {607, "Address"}, {608, "Hi Byte"}, {609, "Lo Byte"}, {610, "R/W"}, {611, "Index"},
    {612, "SubIndex"}, {613, "NByte"}, {614, "Mnemonic"}, {615, "Error row "},
    {616, "!! Address must be between 0 and 65535"}, {617, "!! Address is already used"},
    {618, "!! Hi Byte must be between 0 and 4"}, {619, "!! Lo Byte must be between 0 and 4"},
    {620, "!! R/W must be or ReadOnly or ReadWrite"}, {621, "!! Index must be between 0x2000 and 0x5FFF"},
    {622, "!! SubIndex must be between 0 and 255"}, {623, "!! NByte must be 1 or 2 or 4"},
    {624, "Are you sure to delete the Row number "}, {625, "Error! The table is full: delete a row or empty the last row before inserting one"},
    {626, "Rows below the first empty row are not saved. Do you want to save anyway?"},
    {627, "The file holds more rows than the table: the rows not shown are lost when saving. Do you want to save anyway?"},

    // Emergency frames
    {700, "Set Emergency"}, {701, "Emergency Frames received from the CANopen Network"},
    TABLE_EDITOR_BUTTONS(700),
    {706, "N"}, {707, "Device ID"}, {708, "Error Code"}, {709, "Error Register"}, {710, "Mnemonic"},
    {711, "Error row "}, {712, "!! Device ID must be between 1 and 127"},
    {713, "!! Error Code must be between 0x0000 and 0xFFFF"}, {714, "!! Error Register must be between 0x00 and 0xFF"},
    {715, "Are you sure to delete the Row number "}, {716, "Error! The table is full: delete a row or empty the last row before inserting one"},
    {717, "Rows below the first empty row are not saved. Do you want to save anyway?"},
    {718, "The file holds more rows than the table: the rows not shown are lost when saving. Do you want to save anyway?"},

    // Emergency registers
    {800, "Define Emergency"}, {801, "Modbus Registers receiving the Emergency Frames"},
    {802, "List of the Emergency Frames"}, {803, "ID               Code           Register"},
    REGISTER_DIALOG_LABELS(800, "Frame"),
    {812, "Create"}, {813, "Modify"}, {814, "Delete"}, {815, "Copy"}, {816, "Paste"}, {817, "OK"}, {818, "Cancel"},
    {819, "Error!! Index of Modbus Register must be between 0 and 65535"},
    {820, "Error!! Index of Modbus Register is already used"}, {821, "None"}, {822, "Byte "},
    {823, "Error!! No more Modbus Registers: the Emergency Frames hold 1024 at most"},
    {824, "These Modbus Registers take bytes their Emergency Frame does not have:"},
    {825, "Do you want to save them as they are?"},

    // Receive PDOs
    {900, "Set Receive PDO"}, {901, "Receive PDO taken from the CANopen Network"},
    TABLE_EDITOR_BUTTONS(900),
    {906, "N"}, {907, "Cob-ID"}, {908, "Dimension"}, {909, "TimeOut (ms)"}, {910, "Mnemonic"},
    {911, "Error row "}, {912, "!! Cob-ID must be between 0x181 and 0x57F"},
    {913, "!! Dimension must be between 1 and 8"}, {914, "!! TimeOut must be between 0 and 100000000 ms"},
    {915, "Are you sure to delete the Row number "}, {916, "Error! The table is full: delete a row or empty the last row before inserting one"},
    {917, "Rows below the first empty row are not saved. Do you want to save anyway?"},
    {918, "The file holds more rows than the table: the rows not shown are lost when saving. Do you want to save anyway?"},

    // Receive PDO registers
    {1000, "Define Receive PDO"}, {1001, "Modbus Registers receiving the data of the Receive PDO"},
    {1002, "List of the Receive PDO"}, {1003, "Cob-ID        Dimension"},
    REGISTER_DIALOG_LABELS(1000, "PDO"),
    {1012, "Create"}, {1013, "Modify"}, {1014, "Delete"}, {1015, "Copy"}, {1016, "Paste"}, {1017, "OK"},
    {1018, "Cancel"}, {1019, "Error!! Index of Modbus Register must be between 0 and 65535"},
    {1020, "Error!! Index of Modbus Register is already used"}, {1021, "None"}, {1022, "Byte "},
    {1023, "Error!! No more Modbus Registers: the Receive PDO hold 512 at most"},
    {1024, "These Modbus Registers take bytes past the Dimension of their PDO:"},
    {1025, "Do you want to save them as they are?"},

    // Transmit PDOs
    {1100, "Set Transmit PDO"}, {1101, "Transmit PDO sent on the CANopen Network"},
    TABLE_EDITOR_BUTTONS(1100),
    {1106, "N"}, {1107, "Cob-ID"}, {1108, "Dimension"}, {1109, "Address Start"}, {1110, "On Change"},
    {1111, "On Timer"}, {1112, "Timer (ms)"}, {1113, "Mnemonic"}, {1114, "Error row "},
    {1115, "!! Cob-ID must be between 0x181 and 0x57F"}, {1116, "!! Dimension must be between 1 and 8"},
    {1117, "!! Address Start must be between 0 and 65535"}, {1118, "!! Address Start is already used"},
    {1119, "!! Address Start overlaps the Registers of another PDO"},
    {1120, "!! Timer must be between 0 and 100000000 ms"}, {1121, "Are you sure to delete the Row number "}, {1122, "Error! The table is full: delete a row or empty the last row before inserting one"},
    {1123, "Rows below the first empty row are not saved. Do you want to save anyway?"},
    {1124, "The file holds more rows than the table: the rows not shown are lost when saving. Do you want to save anyway?"},

    // Transmit PDO registers
    {1200, "Define Transmit PDO"}, {1201, "Modbus Registers sending their data in the Transmit PDO"},
    {1202, "List of the Transmit PDO"}, {1203, "Cob-ID        Dimension"},
    REGISTER_DIALOG_LABELS(1200, "PDO"),
    {1212, "Send PDO frame on Modbus Write"}, {1213, "False"}, {1214, "True"},
    {1215, "Create"}, {1216, "Modify"}, {1217, "Delete"}, {1218, "Copy"}, {1219, "Paste"}, {1220, "OK"},
    {1221, "Cancel"}, {1222, "Error!! Index of Modbus Register must be between 0 and 65535"},
    {1223, "Error!! Index of Modbus Register is already used"}, {1224, "None"}, {1225, "Byte "},
    {1226, "Error!! No more Modbus Registers: the Transmit PDO hold 512 at most"},
    {1227, "These Modbus Registers take bytes past the Dimension of their PDO:"},
    {1228, "Do you want to save them as they are?"},

    // Node guarding
    {1300, "Set Node Guarding"}, {1301, "CANopen Devices guarded by the Converter"},
    TABLE_EDITOR_BUTTONS(1300),
    {1306, "N"}, {1307, "Device ID"}, {1308, "Guard Time"}, {1309, "Life Time Factor"}, {1310, "Mnemonic"},
    {1311, "Error row "}, {1312, "!! Device ID must be between 1 and 127"},
    {1313, "!! Guard Time must be between 1 and 65535 ms"}, {1314, "!! Life Time Factor must be between 1 and 255 ms"},
    {1315, "Are you sure to delete the Row number "}, {1316, "Error! The table is full: delete a row or empty the last row before inserting one"},
    {1317, "Rows below the first empty row are not saved. Do you want to save anyway?"},
    {1318, "The file holds more rows than the table: the rows not shown are lost when saving. Do you want to save anyway?"},

    // Ethernet update
    {1400, "Update Firmware from Etherner (UDP)"}, {1401, "Insert the IP Address of "},
    {1402, "Check the Connection the device"}, {1403, "Ping"}, {1404, "Cancel"}, {1405, "Next"},
    {1406, "Update Device Options"}, {1407, "Firmware"}, {1408, "Read Firmware when finish"},
    {1409, "Configuration"}, {1410, "Read Configuration when finish"}, {1411, "Execute update firmware"},
    {1412, "Device Found!"}, {1413, "Device Not Found!"}, {1414, "Error!!! Check the Ip Address"},
    {1415, "Device not found in network"},

    // Serial update
    {1500, "Update Device by Serial"}, {1501, "Update Device Using the Serial Port"},
    {1502, "Follow these steps to update from RS232:"}, {1503, "1 - Turn OFF the Device"},
    {1504, "2 - Use the Dip-Switch to set the Boot Mode"}, {1505, "3 - Select the COM Port for the Update"},
    {1506, "4 - Turn ON the Device"}, {1507, "Update COM Ports List"}, {1508, "Update Device Options"},
    {1509, "Firmware"}, {1510, "Read Firmware After Write"}, {1511, "Configuration"},
    {1512, "Read Configuration After Write"}, {1513, "Cancel"}, {1514, "Next"}, {1515, "Execute Update Firmware"},
    {1516, "Error! Select the COM port to use for the Update"},

    // CAN update
    {1600, "Update Device by CAN Bus"}, {1601, "Update Device Using the CAN Bus"}, {1602, "Update COM Ports List"},
    {1603, "Select the COM port of USB to CAN Converter"}, {1604, "Select the BaudRate of CAN "},
    {1605, "Search Baudrate"}, {1606, "5000"}, {1607, "10000"}, {1608, "20000"}, {1609, "50000"},
    {1610, "62500"}, {1611, "100000"}, {1612, "125000"}, {1613, "250000"}, {1614, "500000"},
    {1615, "800000"}, {1616, "1000000"}, {1617, "Update Device Options"}, {1618, "Firmware"},
    {1619, "Read Firmware After Write"}, {1620, "Configuration"}, {1621, "Read Configuration After Write"},
    {1622, "Cancel"}, {1623, "Next"}, {1624, "Execute Update Firmware"},
    {1625, "Error! Select the COM port to use for the Update"},

    // Device update
    {1700, "Update Device by Serial"}, {1701, "Update Device Using the Serial Port"},
    {1702, "Update Device by Ethernet (UDP)"}, {1703, "Update Device Using the Ethernet Port"},
    {1704, "Update Device by USB"}, {1705, "Update Device Using the USB Port"},
    {1706, "Insert the IP Address of Device"}, {1707, "Select the COM Port for the Update"},
    {1708, "Select the COM Port (USB) for the Update"}, {1709, "List of Devices Find in Network"},
    {1710, "Search"}, {1711, "IP Address"}, {1712, "MAC Address"}, {1713, "Find all Quorvel Devices"},
    {1714, "Select Update Options"}, {1715, "Firmware + Configuration"}, {1716, "Firmware"},
    {1717, "Configuration"}, {1718, "Read Back"}, {1719, "Cancel"}, {1720, "Execute Update Firmware"},
    {1721, "Insert first byte of IP Address"}, {1722, "Insert second byte of IP Address"},
    {1723, "Insert third byte of IP Address"}, {1724, "Insert fourth byte of IP Address"},
    {1725, "Select the COM Port to use for the Update"}, {1726, "Select the COM Port (USB) to use for the Update"},
    {1727, "Update COM Ports List"}, {1728, "Update COM Ports (USB) List"}, {1729, "Serch QVL Device in Network"},
    {1730, "Select a device in the list"}, {1731, "Enable or disable the option to find all Quorvel Devices"},
    {1732, "Select the operation to do in update"},
    {1733, "Enable or disable the possibility to read back the Firmware/Configuration"},
    {1734, "Exit without to do the Update"}, {1735, "Start the update of Device"}, {1736, "Device Not Found!"},
    {1737, "Error!!! Check the Ip Address"},
};

#undef TABLE_EDITOR_BUTTONS
#undef REGISTER_DIALOG_LABELS

}  // namespace

// Builds the English table from scratch. Every number first holds a single blank, then each listed
// entry overwrites its own slot.
void TLangTexts::Set_English_Texts()
{
    // Replaces any earlier table completely, so texts from a previous language cannot survive.
    // Numbers missing from EnglishTexts, such as 35..99, read as " " rather than an empty string.
    FTexts.assign(TextCount, " ");
    // Entries are written in array order, so a duplicate number keeps its last text. The cast
    // relies on every Number being zero or above.
    for (const auto& t : EnglishTexts) FTexts[static_cast<size_t>(t.Number)] = t.Text;
    // The count is set to the full table size, not to the number of listed entries, so blank slots
    // count too.
    FLangCount = TextCount;
}
