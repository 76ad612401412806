/*
 * Turns the device's configuration tables and its parameter block into one little-endian byte
 * image and saves it as bin/bank.bin in the project folder. Set_Default_Parameters and
 * Clear_Tables reset the module-level state. Build_Bank_Image then writes every table in a fixed
 * order from offset 0, zero-fills up to Parameter_Block_Offset and appends the parameter block
 * with its byte sum, and it records the resulting end as Bank_Length. Save_Bank_File accepts only
 * a built image and a project folder that is still the one compared against Bank_Folder.
 */
#include "model/USaveBincc.h"

#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstring>

std::array<TSDO_Client_Entry, SDO_Client_Capacity> SDO_Client_Table;
std::array<TSDO_Object_Entry, SDO_Object_Capacity> SDO_Object_Table;
std::array<TSDO_Map_Entry, SDO_Map_Capacity> SDO_Map_Table;
std::array<TRPDO_Entry, RPDO_Capacity> RPDO_Table;
std::array<TPDO_Map_Entry, RPDO_Map_Capacity> RPDO_Map_Table;
std::array<TTPDO_Entry, TPDO_Capacity> TPDO_Table;
std::array<TPDO_Map_Entry, TPDO_Map_Capacity> TPDO_Map_Table;
std::array<TNodeGuard_Entry, NodeGuard_Capacity> NodeGuard_Table;
std::array<TEMCY_Entry, EMCY_Capacity> EMCY_Table;
std::array<TEMCY_Word_Entry, EMCY_Word_Capacity> EMCY_Word_Table;

TParam_Block Param_Block;
std::array<uint8_t, Bank_Image_Size> Bank_Image;
int32_t Bank_Length = 0;
TFileIdentity Bank_Folder;

namespace {

// Appends little-endian fields to a byte buffer and keeps the byte sum the parameter block needs.
class TImageWriter {
public:
    // Sum starts at 0 whatever the start position, so it covers only the bytes this writer puts.
    TImageWriter(std::span<uint8_t> buffer, int32_t position) : FBuffer(buffer), FPosition(position) {}

    void U8(uint8_t v)
    {
        // The bounds check is an assert and so holds only in builds that keep asserts. Every byte
        // counts toward the sum, zero padding included.
        assert(FPosition < static_cast<int32_t>(FBuffer.size()));
        FBuffer[static_cast<size_t>(FPosition++)] = v;
        FSum += v;
    }
    void U16(uint16_t v)
    {
        // Low byte first: 0x1234 is written as 34 12, and U32 0x00058000 as 00 80 05 00.
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    template <size_t N> void Bytes(const uint8_t (&v)[N]) { for (uint8_t b : v) U8(b); }
    template <size_t N> void Words(const uint16_t (&v)[N]) { for (uint16_t w : v) U16(w); }
    template <size_t N> void Longs(const uint32_t (&v)[N]) { for (uint32_t l : v) U32(l); }

    int32_t Position() const { return FPosition; }
    uint32_t Sum() const { return FSum; }

private:
    std::span<uint8_t> FBuffer;
    int32_t FPosition;
    uint32_t FSum = 0;
};

// Each Put writes its fields in the device's byte order and width. Reordering or widening a field
// shifts every later byte of the image.
void Put(TImageWriter& w, const TSDO_Client_Entry& e)
{
    w.U16(e.IndexA); w.U8(e.conf); w.U8(e.devIDB); w.U16(e.IndexB); w.U8(e.SubindexB); w.U8(e.nbyteB);
}
void Put(TImageWriter& w, const TSDO_Object_Entry& e)
{
    w.U16(e.Index); w.U8(e.SubIndex); w.U8(e.nByte); w.U16(e.Data_Offset); w.U16(e.Reserved);
}
void Put(TImageWriter& w, const TSDO_Map_Entry& e)
{
    w.U16(e.Address); w.U8(e.HiWord); w.U8(e.LoWord); w.U8(e.R_W); w.U8(e.Reserved); w.U16(e.Data_Offset);
}
void Put(TImageWriter& w, const TRPDO_Entry& e)
{
    w.U32(e.TimeOut); w.U16(e.cobid); w.U8(e.dimension); w.U8(e.Reserved);
}
void Put(TImageWriter& w, const TPDO_Map_Entry& e)
{
    w.U16(e.Register); w.U8(e.Hi_Select); w.U8(e.Lo_Select); w.U8(e.PDO_Number); w.U8(e.Send_on_Write);
    w.U16(e.Reserved);
}
void Put(TImageWriter& w, const TTPDO_Entry& e)
{
    w.U32(e.Timer); w.U16(e.COB_ID); w.U8(e.Dimension); w.U8(e.OnChange);
}
void Put(TImageWriter& w, const TNodeGuard_Entry& e)
{
    w.U16(e.GuardTime); w.U8(e.NodeID); w.U8(e.LifeTimeFactor);
}
void Put(TImageWriter& w, const TEMCY_Entry& e)
{
    w.U16(e.EMCY_Error_Code); w.U8(e.ID_EMCY); w.U8(e.Error_Register); w.U32(e.Reserved);
}
void Put(TImageWriter& w, const TEMCY_Word_Entry& e)
{
    w.U16(e.Dati_Word); w.U8(e.Hi_Select); w.U8(e.Lo_Select); w.U8(e.EMCY_Index); w.U8(e.Reserved1);
    w.U16(e.Reserved2);
}

// Writes every entry of the fixed-capacity array, unused zero entries included, so each table
// always takes the same space.
template <typename Table> void Put_Table(TImageWriter& w, const Table& table)
{
    for (const auto& entry : table) Put(w, entry);
}

// The field order fixes the layout of the parameter record; its total length is checked against
// Parameter_Record_Size after writing.
void Put(TImageWriter& w, const TParam_Block& p)
{
    w.U32(p.CAN_Bit_Rate);
    w.Longs(p.Reserved_4);
    w.U32(p.Modbus_Baud_Rate);
    w.U16(p.Modbus_Data_Bits);
    w.U16(p.Modbus_Parity);
    w.U32(p.ParGen_Flag);
    w.U32(p.Modbus_Slave_ID);
    w.Longs(p.Reserved_28);
    w.Bytes(p.Fixed_Address);
    w.Bytes(p.Fixed_Mask);
    w.Bytes(p.Fixed_Gateway);
    w.U16(p.Fixed_10000);
    w.Words(p.Reserved_54);
    w.U32(p.Fixed_9600);
    w.U16(p.Fixed_8);
    w.U16(p.Reserved_66);
    w.Longs(p.Reserved_68);
    w.Bytes(p.Reserved_80);
    w.Bytes(p.Reserved_96);
    w.Words(p.Reserved_104);
    w.Longs(p.Reserved_108);
    w.Bytes(p.Reserved_128);
    w.Longs(p.Reserved_132);
    w.U32(p.CAN_Node_ID);
    w.U32(p.CAN_Flags);
    w.U32(p.Start_Delay);
    w.U32(p.SDO_Client_TimeOut);
    w.U32(p.State_Register);
    w.U32(p.NodeGuard_Register_1);
    w.U32(p.NodeGuard_Register_2);
    w.Longs(p.Row_Counts);
    w.Longs(p.Table_Addresses);
    w.Longs(p.Reserved_264);
}

}  // namespace

void Set_Default_Parameters()
{
    // Value-initializing first makes every field not set below, the reserved ones included, zero.
    Param_Block = TParam_Block{};
    TParam_Block& p = Param_Block;
    p.CAN_Bit_Rate = 250000;
    p.Modbus_Baud_Rate = 9600;
    p.Modbus_Data_Bits = 8;
    p.Modbus_Parity = 0;
    p.ParGen_Flag = 0;
    p.Modbus_Slave_ID = 0;
    const uint8_t address[4] = {0xC0, 0xA8, 0x00, 0x0A};
    const uint8_t mask[4] = {0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(p.Fixed_Address, address, 4);
    std::memcpy(p.Fixed_Mask, mask, 4);
    std::memset(p.Fixed_Gateway, 0xFF, 4);
    p.Fixed_10000 = 10000;
    p.Fixed_9600 = 9600;
    p.Fixed_8 = 8;
    p.CAN_Node_ID = 10;
    p.CAN_Flags = 0;
    p.Start_Delay = 0;
    p.SDO_Client_TimeOut = 10000;
    p.State_Register = 1;
    p.NodeGuard_Register_1 = 2;
    p.NodeGuard_Register_2 = 3;
    // Device addresses of the tables: the image is loaded at 0x58000.
    const uint32_t addresses[10] = {0x58000, 0x5B000, 0x5E000, 0x61000, 0x61100,
                                    0x62100, 0x62200, 0x63200, 0x63300, 0x63700};
    // Copies all ten addresses in the order the tables are written by Build_Bank_Image.
    std::memcpy(p.Table_Addresses, addresses, sizeof addresses);
}

void Clear_Tables()
{
    // Each entry becomes value-initialized, so all fields are zero; Param_Block is left as it is.
    SDO_Client_Table.fill({});
    SDO_Object_Table.fill({});
    SDO_Map_Table.fill({});
    RPDO_Table.fill({});
    RPDO_Map_Table.fill({});
    TPDO_Table.fill({});
    TPDO_Map_Table.fill({});
    NodeGuard_Table.fill({});
    EMCY_Table.fill({});
    EMCY_Word_Table.fill({});
}

// Returns the position just past the block, Start + Parameter_Block_Size. A negative Start, or a
// block that would run past the buffer's end, throws before any byte is written.
int32_t Write_Parameter_Block(int32_t Start, std::span<uint8_t> Buffer)
{
    if (Start < 0 || static_cast<size_t>(Start) + Parameter_Block_Size > Buffer.size())
        throw EInvalidArgument("The parameter block does not fit the buffer");
    TImageWriter w(Buffer, Start);
    Put(w, Param_Block);
    assert(w.Position() == Start + Parameter_Record_Size);
    while (w.Position() < Start + Parameter_Block_Size - 4) w.U8(0);
    // The sum is taken before the last four bytes are written, so it covers the record and padding
    // but not itself.
    const uint32_t sum = w.Sum();
    w.U32(sum);
    return w.Position();
}

// Build_Bank_Image uses two writers: the table writer's sum is not used, and the parameter block's
// writer sums only the block.
void Build_Bank_Image()
{
    TImageWriter w(Bank_Image, 0);
    Put_Table(w, SDO_Client_Table);
    Put_Table(w, SDO_Object_Table);
    Put_Table(w, SDO_Map_Table);
    Put_Table(w, RPDO_Table);
    Put_Table(w, RPDO_Map_Table);
    Put_Table(w, TPDO_Table);
    Put_Table(w, TPDO_Map_Table);
    Put_Table(w, NodeGuard_Table);
    Put_Table(w, EMCY_Table);
    Put_Table(w, EMCY_Word_Table);
    // The tables must exactly fill the table area, or the block offset would no longer follow the
    // last table.
    assert(w.Position() == Table_Area_Size);
    // Bank_Image persists between builds, so the gap is zeroed to hold no bytes from an earlier
    // image.
    std::fill(Bank_Image.begin() + Table_Area_Size, Bank_Image.begin() + Parameter_Block_Offset, 0);
    // Bank_Length becomes Parameter_Block_Offset + Parameter_Block_Size, which Save_Bank_File
    // requires to be positive.
    Bank_Length = Write_Parameter_Block(Parameter_Block_Offset, Bank_Image);
}

// Called, when set, after every check on the folder and path and before the file is written; when
// empty, nothing runs there.
std::function<void()> After_Bank_Folder_Check;

void Save_Bank_File()
{
    // Without these checks an empty Project_Dir would aim at /bin, and a failed compile would send
    // an old image to the converter.
    if (Project_Dir.empty()) throw EInvalidOperation("No project is open");
    if (Bank_Length <= 0) throw EInvalidOperation("The project has not been compiled");
    // A project folder removed or replaced since it was opened is not made again: the image would be one
    // of defaults. Nor is the image written into another folder than the one it was compiled from.
    const TProjectFolderHold held;
    // Throws when the folder held differs from Bank_Folder, the folder the image was compiled
    // from.
    held.Check_Unchanged(Bank_Folder);
    const std::string path = Project_Dir + "/bin/bank.bin";
    // The update steps hand the image on by this path: one the system cannot take could not be sent.
    if (path.size() >= PATH_MAX)
        throw EFCreateError(Format("Cannot create file \"%s\". %s", MessageText(path, MessagePathChars).c_str(),
                                   SysErrorMessage(ENAMETOOLONG).c_str()));
    if (After_Bank_Folder_Check) After_Bank_Folder_Check();
    // Inside the folder held, not by path: a folder that takes the project's name meanwhile gets nothing.
    const TFolderWithin bin(held.Folder(), "bin");
    // Only the first Bank_Length bytes of the image are saved.
    WriteFileAtomic(bin.File("bank.bin"), std::string(reinterpret_cast<const char*>(Bank_Image.data()),
                                                      static_cast<size_t>(Bank_Length)));
    // The image went into the folder compiled from; the update must not send what is at its name now.
    held.Check_Unchanged_After(Bank_Folder, "bin/bank.bin");
}
