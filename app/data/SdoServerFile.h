#pragma once
// sdo_server.xml, the SDO server table: Modbus registers that the converter publishes as entries of
// its own object dictionary.
#include "app/data/TableFile.h"

namespace USDOServer {

// Columns: 0 N, 1 Address, 2 Hi Byte, 3 Lo Byte, 4 R/W, 5 Index, 6 SubIndex, 7 NByte, 8 Mnemonic.
constexpr int Col_Count = 9;
constexpr int Row_Count = 1500;
constexpr int Key_Col = 1;
constexpr int Error_Row_Text = 615;
constexpr int Delete_Question_Text = 624;

TTableLoad Load(const std::string& fileName);
void Save(const std::string& fileName, const TCellTable& table);
TCheckResult Controllo_dati(const TCellTable& table);

}  // namespace USDOServer
