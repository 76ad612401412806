#pragma once
// The configuration image bin/bank.bin: ten tables and a 2048-byte parameter block that the converter
// loads at 0x58000, and the compile that fills them from the project's XML files.
// Module-level data, alive for the whole run; window thread only.
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/System.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// A project file that cannot be compiled as it stands (more rows than its table holds).
CORVANE_EXCEPTION(EProjectFileError, Exception)

// ---- Table entries, fields in file order (little-endian in the image)

struct TSDO_Client_Entry {        // table 1, 8 bytes
    uint16_t IndexA;
    uint8_t conf;
    uint8_t devIDB;
    uint16_t IndexB;
    uint8_t SubindexB;
    uint8_t nbyteB;
};

struct TSDO_Object_Entry {        // table 2, 8 bytes
    uint16_t Index;
    uint8_t SubIndex;
    uint8_t nByte;
    uint16_t Data_Offset;
    uint16_t Reserved;
};

struct TSDO_Map_Entry {           // table 3, 8 bytes
    uint16_t Address;
    uint8_t HiWord;
    uint8_t LoWord;
    uint8_t R_W;
    uint8_t Reserved;
    uint16_t Data_Offset;
};

struct TRPDO_Entry {              // table 4, 8 bytes
    uint32_t TimeOut;
    uint16_t cobid;
    uint8_t dimension;
    uint8_t Reserved;
};

struct TPDO_Map_Entry {           // tables 5 and 7, 8 bytes; Send_on_Write stays 0 in table 5
    uint16_t Register;
    uint8_t Hi_Select;
    uint8_t Lo_Select;
    uint8_t PDO_Number;
    uint8_t Send_on_Write;
    uint16_t Reserved;
};

struct TTPDO_Entry {              // table 6, 8 bytes
    uint32_t Timer;
    uint16_t COB_ID;
    uint8_t Dimension;
    uint8_t OnChange;
};

struct TNodeGuard_Entry {         // table 8, 4 bytes
    uint16_t GuardTime;
    uint8_t NodeID;
    uint8_t LifeTimeFactor;
};

struct TEMCY_Entry {              // table 9, 8 bytes
    uint16_t EMCY_Error_Code;
    uint8_t ID_EMCY;
    uint8_t Error_Register;
    uint32_t Reserved;
};

struct TEMCY_Word_Entry {         // table 10, 8 bytes
    uint16_t Dati_Word;
    uint8_t Hi_Select;
    uint8_t Lo_Select;
    uint8_t EMCY_Index;
    uint8_t Reserved1;
    uint16_t Reserved2;
};

// Capacities of the ten tables, in table order.
constexpr int SDO_Client_Capacity = 1536;
constexpr int SDO_Object_Capacity = 1536;
constexpr int SDO_Map_Capacity = 1536;
constexpr int RPDO_Capacity = 32;
constexpr int RPDO_Map_Capacity = 512;
constexpr int TPDO_Capacity = 32;
constexpr int TPDO_Map_Capacity = 512;
constexpr int NodeGuard_Capacity = 64;
constexpr int EMCY_Capacity = 128;
constexpr int EMCY_Word_Capacity = 1024;

extern std::array<TSDO_Client_Entry, SDO_Client_Capacity> SDO_Client_Table;
extern std::array<TSDO_Object_Entry, SDO_Object_Capacity> SDO_Object_Table;
extern std::array<TSDO_Map_Entry, SDO_Map_Capacity> SDO_Map_Table;
extern std::array<TRPDO_Entry, RPDO_Capacity> RPDO_Table;
extern std::array<TPDO_Map_Entry, RPDO_Map_Capacity> RPDO_Map_Table;
extern std::array<TTPDO_Entry, TPDO_Capacity> TPDO_Table;
extern std::array<TPDO_Map_Entry, TPDO_Map_Capacity> TPDO_Map_Table;
extern std::array<TNodeGuard_Entry, NodeGuard_Capacity> NodeGuard_Table;
extern std::array<TEMCY_Entry, EMCY_Capacity> EMCY_Table;
extern std::array<TEMCY_Word_Entry, EMCY_Word_Capacity> EMCY_Word_Table;

// ---- Parameter record: block offsets 0 to 371, fields in block order

struct TParam_Block {
    uint32_t CAN_Bit_Rate;
    uint32_t Reserved_4[2];
    uint32_t Modbus_Baud_Rate;
    uint16_t Modbus_Data_Bits;
    uint16_t Modbus_Parity;
    uint32_t ParGen_Flag;
    uint32_t Modbus_Slave_ID;
    uint32_t Reserved_28[3];
    uint8_t Fixed_Address[4];     // 192.168.0.10
    uint8_t Fixed_Mask[4];        // 255.255.255.0
    uint8_t Fixed_Gateway[4];     // FF FF FF FF
    uint16_t Fixed_10000;
    uint16_t Reserved_54[3];
    uint32_t Fixed_9600;
    uint16_t Fixed_8;
    uint16_t Reserved_66;
    uint32_t Reserved_68[3];
    uint8_t Reserved_80[16];
    uint8_t Reserved_96[8];
    uint16_t Reserved_104[2];
    uint32_t Reserved_108[5];
    uint8_t Reserved_128[4];
    uint32_t Reserved_132[6];
    uint32_t CAN_Node_ID;
    uint32_t CAN_Flags;           // bit 0 operational at start-up, 1 network start, 2 state on Modbus, 3 node guarding
    uint32_t Start_Delay;
    uint32_t SDO_Client_TimeOut;
    uint32_t State_Register;
    uint32_t NodeGuard_Register_1;
    uint32_t NodeGuard_Register_2;
    uint32_t Row_Counts[10];      // used entries of tables 1 to 10
    uint32_t Table_Addresses[10];
    uint32_t Reserved_264[27];
};

extern TParam_Block Param_Block;

// ---- The image

constexpr int32_t Bank_Image_Size = 100000;
constexpr int32_t Bank_File_Length = 0x10800;
constexpr int32_t Parameter_Block_Offset = 0x10000;
constexpr int32_t Parameter_Block_Size = 2048;
constexpr int32_t Parameter_Record_Size = 372;
constexpr int32_t Table_Area_Size = 55040;

extern std::array<uint8_t, Bank_Image_Size> Bank_Image;
extern int32_t Bank_Length;   // 0 until an image is built, then 0x10800
extern TFileIdentity Bank_Folder;  // the project folder the image was compiled from

void Set_Default_Parameters();
void Clear_Tables();
void Build_Bank_Image();
// Writes the 2048-byte parameter block from `Start` on and returns the position after it.
int32_t Write_Parameter_Block(int32_t Start, std::span<uint8_t> Buffer);
// Writes the image of the last compile to Project_Dir + "/bin/bank.bin", replacing the file only with a
// complete new one; raises an error naming the file and the reason when that fails, and one naming the folder
// when Project_Dir no longer names the folder the image was compiled from. The file is written inside the
// project folder held open (`bin` made and opened there; a link in its place is refused), so a folder that
// takes the project's name meanwhile never gets it; a `bin` made for a write that failed is removed again.
void Save_Bank_File();
// Tests: called once Save_Bank_File has checked the project folder, before it writes anything.
extern std::function<void()> After_Bank_Folder_Check;

// ---- Compile (the readers of the project files)

// Defaults, cleared tables, ParGen.xml and the nine table files, then the image. The files are read in the
// project folder held open (TProjectFolderHold); one removed, renamed or replaced meanwhile is an error.
void Compile_Project();
void Read_ParGen_File();
void Read_Table_Files();
void Read_SDO_Client_File();
void Read_SDO_Server_File();
void Read_RPDO_Files();
void Read_TPDO_Files();
void Read_NodeGuard_File();
void Read_EMCY_Files();
// Data_Offset of the used SDO_Object_Table entry with this index and sub-index, or -1.
int32_t Find_SDO_Object(uint16_t Index, uint8_t SubIndex);
