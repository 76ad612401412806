#pragma once
// NodeGuard.xml, the CANopen devices that the converter guards.
#include "app/data/TableFile.h"

namespace UNodeGuard {

// Columns: 0 N, 1 Device ID, 2 Guard Time, 3 Life Time Factor, 4 Mnemonic.
constexpr int Col_Count = 5;
constexpr int Row_Count = 32;
constexpr int Key_Col = 1;
constexpr int Error_Row_Text = 1311;
constexpr int Delete_Question_Text = 1315;

TTableLoad Load(const std::string& fileName);
void Save(const std::string& fileName, const TCellTable& table);
TCheckResult Controllo_dati(const TCellTable& table);

}  // namespace UNodeGuard
