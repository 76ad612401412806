// The compile: project XML files into the tables and the parameter record.
#include "model/ProjectXml.h"
#include "model/UComon.h"
#include "model/USaveBincc.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <span>

namespace {

// Row_Counts positions of the ten tables.
enum : int {
    tSDO_Client, tSDO_Object, tSDO_Map, tRPDO, tRPDO_Map, tTPDO, tTPDO_Map, tNodeGuard, tEMCY, tEMCY_Word
};

uint32_t& Count(int table) { return Param_Block.Row_Counts[table]; }

[[noreturn]] void Table_Full(const std::string& file, int capacity)
{
    throw EProjectFileError(
        Format("\"%s\" has more rows than its table holds (%d).", Shown_Path(file).c_str(), capacity));
}

// The file's rows, refused before anything is stored when there are more than the table holds.
// Rows are the root's child elements: a comment or text a hand edit left there is no row.
TXmlNodeList Frame_Rows(const TXmlNode& root, const std::string& file, int capacity)
{
    TXmlNodeList rows = root.ChildElements();
    if (rows.Count() > capacity) Table_Full(file, capacity);
    return rows;
}

// Each row of a table file into the next entry of `entries`, through `readRow`; nothing when there
// is no file.
template <class TEntry, size_t N, class TReadRow>
void Read_Frame_File(const std::string& file, int table, std::array<TEntry, N>& entries, TReadRow readRow)
{
    if (!Project_File_Present(file)) return;
    const TXmlNode root = Load_Project_File(file);
    for (const TXmlNode& row : Frame_Rows(root, file, static_cast<int>(N))) readRow(row, entries[Count(table)++]);
}

// Map files refer to frames; their rows are counted only when kept.
void Check_Room(int table, int capacity, const std::string& file)
{
    if (Count(table) >= static_cast<uint32_t>(capacity)) Table_Full(file, capacity);
}

bool Y_Test(const std::optional<std::string>& text) { return text && UpperCase(*text) == "Y"; }

// ParGen.xml values are the texts of the root's child elements.
std::optional<std::string> Element_Text(const TXmlNode& root, const char* name)
{
    const TXmlNode node = root.FindChild(name);
    if (node.IsNull()) return std::nullopt;
    return node.Text();
}

bool Flag_Test(const TXmlNode& root, const char* name)
{
    const auto text = Element_Text(root, name);
    return text && *text == "1";
}

// A PDO number counted from 1, as a position from 0; 64 bits so that the smallest integer
// text cannot overflow and simply lands below 0.
int64_t Pdo_Position(const std::optional<std::string>& text) { return int64_t{Int_Text(text, -1)} - 1; }

// A stored byte choice: the high part's byte in the high nibble, the low part's in the low nibble.
template <class TEntry> void Read_Selects(TEntry& e, const std::optional<std::string>& text)
{
    const int packed = Int_Text(text, 0);
    e.Hi_Select = static_cast<uint8_t>((packed >> 4) & 15);
    e.Lo_Select = static_cast<uint8_t>(packed & 15);
}

// The rows of a PDO map file that name one of the PDOs read, each into the next entry of `map`,
// where `readRow` fills in what the file gives.
template <class TReadRow>
void Read_Pdo_Map(const std::string& file, const char* numberAttr, int pdoTable, int mapTable,
                  std::span<TPDO_Map_Entry> map, TReadRow readRow)
{
    // Asked first: what stands in place of the file is an error even when no PDO needs it.
    if (!Project_File_Present(file) || Count(pdoTable) == 0) return;
    const TXmlNode root = Load_Project_File(file);
    for (const TXmlNode& row : root.ChildElements()) {
        const int64_t n = Pdo_Position(Row_Value(row, numberAttr));
        if (n < 0 || n >= int64_t{Count(pdoTable)}) continue;
        Check_Room(mapTable, static_cast<int>(map.size()), file);
        TPDO_Map_Entry& e = map[Count(mapTable)++];
        e.PDO_Number = static_cast<uint8_t>(n);
        readRow(row, e);
    }
}

}  // namespace

void Compile_Project()
{
    // A compile that stops half way must not leave the previous image to be saved.
    Bank_Length = 0;
    // Every table from the one folder, which must still be the project's when all are read.
    const TProjectFolderHold held;
    Set_Default_Parameters();
    Clear_Tables();
    Read_ParGen_File();
    Read_Table_Files();
    held.Check_Unchanged();
    Build_Bank_Image();
    Bank_Folder = held.Identity();
}

void Read_ParGen_File()
{
    if (!Project_File_Present(File_ParGen)) return;
    const TXmlNode root = Load_Project_File(File_ParGen);
    TParam_Block& p = Param_Block;

    p.CAN_Node_ID = static_cast<uint32_t>(Int_Text(Element_Text(root, "CAN_ID"), 10));
    static const uint32_t can_rates[8] = {20000, 50000, 100000, 125000, 250000, 500000, 800000, 1000000};
    const int64_t rate = int64_t{Int_Text(Element_Text(root, "CAN_BR"), 8)} - 1;
    p.CAN_Bit_Rate = rate >= 0 && rate <= 7 ? can_rates[rate] : 1000000;
    p.CAN_Flags = 0;
    if (Flag_Test(root, "CAN_OaS")) p.CAN_Flags |= 1u << 0;
    if (Flag_Test(root, "CAN_NetS")) p.CAN_Flags |= 1u << 1;
    p.Start_Delay = static_cast<uint32_t>(Int_Text(Element_Text(root, "CAN_Delay"), 10)) * 1000u;
    p.SDO_Client_TimeOut = static_cast<uint32_t>(Int_Text(Element_Text(root, "CAN_TO_SDO"), 10000));
    if (Flag_Test(root, "CAN_MB_Start")) p.CAN_Flags |= 1u << 2;
    p.State_Register = static_cast<uint32_t>(Int_Text(Element_Text(root, "CAN_ADD_MB"), 1));
    if (Flag_Test(root, "CAN_Enable_NG")) p.CAN_Flags |= 1u << 3;
    p.NodeGuard_Register_1 = static_cast<uint32_t>(Int_Text(Element_Text(root, "CAN_NG_W1"), 2));
    p.NodeGuard_Register_2 = static_cast<uint32_t>(Int_Text(Element_Text(root, "CAN_NG_W2"), 3));
    static const uint32_t bauds[8] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    const int baud = Int_Text(Element_Text(root, "Modbus_Slave_Baud"), 7);
    p.Modbus_Baud_Rate = baud >= 0 && baud <= 7 ? bauds[baud] : 115200;
    p.Modbus_Data_Bits = 8;
    p.Modbus_Parity = static_cast<uint16_t>(Int_Text(Element_Text(root, "Modbus_Slave_Parity"), 0));
    p.ParGen_Flag = 1;
    p.Modbus_Slave_ID = static_cast<uint32_t>(Int_Text(Element_Text(root, "Modbus_Slave_ID_Dev"), 1));
}

void Read_Table_Files()
{
    Read_SDO_Client_File();
    Read_SDO_Server_File();
    Read_RPDO_Files();
    Read_TPDO_Files();
    Read_NodeGuard_File();
    Read_EMCY_Files();
}

void Read_SDO_Client_File()
{
    Read_Frame_File(File_SDO_Client, tSDO_Client, SDO_Client_Table, [](const TXmlNode& row, TSDO_Client_Entry& e) {
        e.conf = static_cast<uint8_t>(Int_Text(Row_Value(row, "conf"), 0));
        // The other fields have no default of their own: what does not convert stays 0.
        e.IndexA = static_cast<uint16_t>(Int_Text(Row_Value(row, "IndexA"), 0));
        e.devIDB = static_cast<uint8_t>(Int_Text(Row_Value(row, "devIDB"), 0));
        e.IndexB = static_cast<uint16_t>(Int_Text(Row_Value(row, "IndexB"), 0));
        e.SubindexB = static_cast<uint8_t>(Int_Text(Row_Value(row, "SubindexB"), 0));
        e.nbyteB = static_cast<uint8_t>(Int_Text(Row_Value(row, "nbyteB"), 0));
    });
}

int32_t Find_SDO_Object(uint16_t Index, uint8_t SubIndex)
{
    // Only the used entries: an unused all-zero entry must not pass for object 0/0.
    for (uint32_t i = 0; i < Count(tSDO_Object); ++i) {
        const TSDO_Object_Entry& e = SDO_Object_Table[i];
        if (e.Index == Index && e.SubIndex == SubIndex) return e.Data_Offset;
    }
    return -1;
}

void Read_SDO_Server_File()
{
    if (!Project_File_Present(File_SDO_Server)) return;
    const TXmlNode root = Load_Project_File(File_SDO_Server);
    // Objects never outnumber rows, so the row test covers both tables.
    const TXmlNodeList rows = Frame_Rows(root, File_SDO_Server, SDO_Map_Capacity);

    // First the objects, one per new pair of index and sub-index, each after the data of those before it.
    uint32_t offset = 0;
    int rowNumber = 0;
    for (const TXmlNode& row : rows) {
        ++rowNumber;
        const auto index = static_cast<uint16_t>(Int_Text(Row_Value(row, "Index"), 0x2000));
        const auto sub = static_cast<uint8_t>(Int_Text(Row_Value(row, "SubIndex"), 0));
        const auto size = static_cast<uint8_t>(Int_Text(Row_Value(row, "nByte"), 4));
        if (Find_SDO_Object(index, sub) != -1) continue;
        // The offset field has 16 bits: a wrapped offset would point the converter at another object's data.
        if (offset > 0xFFFF)
            throw EProjectFileError(
                Format("\"%s\", row %d: the data of object 0x%04X sub-index %d would start at "
                       "byte %u; the data area ends at byte 65535.",
                       Shown_Path(File_SDO_Server).c_str(), rowNumber, index, sub, offset));
        TSDO_Object_Entry& e = SDO_Object_Table[Count(tSDO_Object)++];
        e.Index = index;
        e.SubIndex = sub;
        e.nByte = size;
        e.Data_Offset = static_cast<uint16_t>(offset);
        offset += size;
    }

    // Then the map: every row finds the object the first pass made for it.
    for (const TXmlNode& row : rows) {
        TSDO_Map_Entry& e = SDO_Map_Table[Count(tSDO_Map)++];
        e.Address = static_cast<uint16_t>(Int_Text(Row_Value(row, "Address"), 100));
        e.HiWord = static_cast<uint8_t>(Int_Text(Row_Value(row, "HiWord"), 0));
        e.LoWord = static_cast<uint8_t>(Int_Text(Row_Value(row, "LoWord"), 0));
        const auto rw = Row_Value(row, "R_W");
        e.R_W = rw && UpperCase(*rw) == "READWRITE" ? 1 : 0;
        const auto index = static_cast<uint16_t>(Int_Text(Row_Value(row, "Index"), 0x2000));
        const auto sub = static_cast<uint8_t>(Int_Text(Row_Value(row, "SubIndex"), 0));
        e.Data_Offset = static_cast<uint16_t>(Find_SDO_Object(index, sub));
    }
}

void Read_RPDO_Files()
{
    Read_Frame_File(File_RPDO_Def, tRPDO, RPDO_Table, [](const TXmlNode& row, TRPDO_Entry& e) {
        e.TimeOut = static_cast<uint32_t>(Int_Text(Row_Value(row, "TimeOut"), 0));
        e.cobid = static_cast<uint16_t>(Int_Text(Row_Value(row, "cobid"), 0x181));
        e.dimension = static_cast<uint8_t>(Int_Text(Row_Value(row, "dimension"), 8));
    });

    Read_Pdo_Map(File_SDO_PDO, "nrpdo", tRPDO, tRPDO_Map, RPDO_Map_Table, [](const TXmlNode& row, TPDO_Map_Entry& e) {
        e.Register = static_cast<uint16_t>(Int_Text(Row_Value(row, "index"), 100));
        Read_Selects(e, Row_Value(row, "poscomp"));
    });
}

void Read_TPDO_Files()
{
    Read_Frame_File(File_Transmit_PDO, tTPDO, TPDO_Table, [](const TXmlNode& row, TTPDO_Entry& e) {
        e.COB_ID = static_cast<uint16_t>(Int_Text(Row_Value(row, "COB-ID"), 0x201));
        e.Dimension = static_cast<uint8_t>(Int_Text(Row_Value(row, "Dimension"), 8));
        e.OnChange = Y_Test(Row_Value(row, "OnChange")) ? 1 : 0;
        if (Y_Test(Row_Value(row, "OnTimer")))
            e.Timer = static_cast<uint32_t>(Int_Text(Row_Value(row, "Timer"), 0));
    });

    Read_Pdo_Map(File_Transmit_PDO_Define, "NrPdo", tTPDO, tTPDO_Map, TPDO_Map_Table,
                 [](const TXmlNode& row, TPDO_Map_Entry& e) {
                     e.Register = static_cast<uint16_t>(Int_Text(Row_Value(row, "Index"), 100));
                     Read_Selects(e, Row_Value(row, "PosComp"));
                     e.Send_on_Write = static_cast<uint8_t>(Int_Text(Row_Value(row, "Send_on_Write"), 0));
                 });
}

void Read_NodeGuard_File()
{
    Read_Frame_File(File_NodeGuard, tNodeGuard, NodeGuard_Table, [](const TXmlNode& row, TNodeGuard_Entry& e) {
        e.NodeID = static_cast<uint8_t>(Int_Text(Row_Value(row, "NodeID"), 1));
        e.GuardTime = static_cast<uint16_t>(Int_Text(Row_Value(row, "GuardTime"), 1000));
        e.LifeTimeFactor = static_cast<uint8_t>(Int_Text(Row_Value(row, "LifeTimeFactor"), 4));
    });
}

void Read_EMCY_Files()
{
    Read_Frame_File(File_EMCY_Def, tEMCY, EMCY_Table, [](const TXmlNode& row, TEMCY_Entry& e) {
        e.ID_EMCY = static_cast<uint8_t>(Int_Text(Row_Value(row, "ID_EMCY"), 1));
        e.EMCY_Error_Code = static_cast<uint16_t>(Int_Text(Row_Value(row, "EMCY_Error_Code"), 0x102));
        e.Error_Register = static_cast<uint8_t>(Int_Text(Row_Value(row, "Error_Register"), 1));
    });

    if (!Project_File_Present(File_EMCY_Word) || Count(tEMCY) == 0) return;
    const TXmlNode word_root = Load_Project_File(File_EMCY_Word);
    // The i-th child lists the registers of the i-th frame; children past the last frame belong to none.
    const TXmlNodeList frames = word_root.ChildElements();
    const int used = std::min(frames.Count(), static_cast<int>(Count(tEMCY)));
    for (int i = 0; i < used; ++i) {
        for (const TXmlNode& reg : frames[i].ChildElements()) {
            Check_Room(tEMCY_Word, EMCY_Word_Capacity, File_EMCY_Word);
            TEMCY_Word_Entry& e = EMCY_Word_Table[Count(tEMCY_Word)++];
            e.EMCY_Index = static_cast<uint8_t>(i);
            e.Dati_Word = static_cast<uint16_t>(Int_Text(Row_Value(reg, "Dati_Word"), 100));
            Read_Selects(e, Row_Value(reg, "Dati_Byte"));
        }
    }
}
