#pragma once
// ParGen.xml, the converter's general parameters: its CANopen node and its Modbus slave port.
#include "app/data/CheckResult.h"

#include <iterator>
#include <string>

namespace UParGen {

// Items of the three fixed lists, by index; the dialog shows them untranslated.
constexpr const char* CAN_BR_Texts[] = {"20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K"};
constexpr const char* Modbus_Baud_Texts[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
constexpr const char* Parity_Texts[] = {"NONE", "ODD", "EVEN"};
constexpr int CAN_BR_Items = 8;
constexpr int Modbus_Baud_Items = 8;
constexpr int Parity_Items = 3;
static_assert(std::size(CAN_BR_Texts) == CAN_BR_Items && std::size(Modbus_Baud_Texts) == Modbus_Baud_Items &&
              std::size(Parity_Texts) == Parity_Items);

// What the dialog shows: edit texts as typed, check boxes, and the item indexes of the three lists.
// The initial values are those shown when the file or an element is missing.
struct TParGen {
    std::string CAN_ID = "10";            // E_ID_CANopen
    int CAN_BR_Index = 7;                 // CB_Baud_CANopen, 7 = "1000K"
    bool CAN_OaS = false;                 // CB_Set_Ope_CANopen
    bool CAN_NetS = false;                // CB_Net_Ope_CANopen
    std::string CAN_Delay = "0";          // E_NO_Delay_CANopen, seconds
    std::string CAN_TO_SDO = "10000";     // E_SDO_TO_CANopen, 1/10 ms
    bool CAN_MB_Start = false;            // CB_State_on_Modbus_CANopen
    std::string CAN_ADD_MB = "1";         // E_State_on_Modbus_CANopen
    bool CAN_Enable_NG = false;           // CB_En_NodeGuard_CANopen
    std::string CAN_NG_W1 = "0";          // E_NodeGuard_Reg1_CANopen
    std::string CAN_NG_W2 = "0";          // E_NodeGuard_Reg2_CANopen
    int Modbus_Slave_Baud_Index = 7;      // CB_Baud_Modbus_Slave, 7 = "115200"
    int Modbus_Slave_Parity_Index = 0;    // CB_Par_Modbus_Slave, 0 = "NONE"
    std::string Modbus_Slave_ID_Dev = "1";  // E_ID_Modbus_Slave

    bool operator==(const TParGen&) const = default;
};

// Each element on its own; a missing file or element gives the initial values above. A stored list
// index outside its list selects the list's default item.
TParGen Load(const std::string& fileName);
// Replaces the file only when the new one is complete; raises Exception on failure.
void Save(const std::string& fileName, const TParGen& par);
// The ten checks of OK, in order; the message is the reason alone.
TCheckResult Controllo_Dati(const TParGen& par);

}  // namespace UParGen
