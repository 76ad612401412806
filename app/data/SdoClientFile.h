#pragma once
// sdo.xml, the SDO client table: Modbus registers that the converter serves by reading or writing an
// object of another CANopen device.
#include "app/data/TableFile.h"

namespace USDOClient {

// Columns: 0 N, 1 Address, 2 Hi Byte, 3 Lo Byte, 4 R/W, 5 Device ID, 6 Index, 7 SubIndex, 8 NByte,
// 9 Mnemonic.
constexpr int Col_Count = 10;
constexpr int Row_Count = 1500;
constexpr int Key_Col = 1;
constexpr int Error_Row_Text = 516;
constexpr int Delete_Question_Text = 526;

TTableLoad Load(const std::string& fileName);
void Save(const std::string& fileName, const TCellTable& table);
TCheckResult Controllo_dati(const TCellTable& table);

// The packed byte of attribute `conf`: Lo + 32 x Hi + 16 x (R/W is "ReadWrite"), kept to 8 bits.
int Pack_Conf(const std::string& hiByte, const std::string& loByte, const std::string& readWrite);

}  // namespace USDOClient
