#pragma once
// The converter's CANopen electronic data sheet (EDS file) for the open project: the PDOs and SDO server
// objects are gathered from the project folder, the text is built in memory and saved in one go.
// Module-level data; window thread only.
#include "platform/rtl/Classes.h"
#include "platform/rtl/FolderFiles.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One variable of an application object.
struct SDO_Sub_Type {
    uint8_t Sub = 0;
    uint8_t Quantity = 0;     // size in bytes
    bool Readonly = false;
    std::string Mnemonic;
};

// One application object of the SDO server table, with its variables.
struct SDO_Index {
    uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;   // never empty
};

struct PDO_Def {
    uint32_t COB_ID = 0;
    uint32_t Dimension = 0;
};

constexpr int Max_EDS_PDO = 16;

extern std::vector<SDO_Index> SDO_Index_List;
extern std::array<PDO_Def, Max_EDS_PDO> RPDO_List;
extern std::array<PDO_Def, Max_EDS_PDO> TPDO_List;
extern int32_t Num_RPDO;
extern int32_t Num_TPDO;

// The clock the file's creation date and time come from; tests fix it.
extern std::function<TDateTime()> EDS_Clock;

// ---- Data gathering
void Read_PDO_Lists();
void Read_SDO_Index();
void Sort_Sub_Indexs();
int32_t Find_SDO_Index(int32_t Index);

// ---- The file
// Writes the EDS file of the open project to FileName; Type_EDS 0 puts the application objects at
// 0x6000/0x6050, any other value at 0x7000/0x7050. Errors go to the caller; nothing is written then. A link
// refused at FileName or on its way advises as `Target_Advice` says where one is given (a name chosen in a save
// dialog: pick another), else as the program does; the project's files keep the program's advice.
void Write_EDS_File(const std::string& FileName, int32_t Type_EDS, std::optional<TLinkAdvice> Target_Advice = {});
void Write_Application_Objects(TStringList& EDS_Lines, int32_t Type_EDS);
void Write_Manufacturer_Objects(TStringList& EDS_Lines);

// "hh:mmAM" on the 12-hour clock and "mm-dd-yyyy", as the file writes them.
std::string EDS_Time_Text(int hour, int minute);
std::string EDS_Date_Text(int year, int month, int day);
