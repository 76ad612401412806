#pragma once
// emcydef.xml, the emergency frames: device, error code and error register of each frame. A frame's
// position is its identity for the register lists of emcyword.xml.
#include "app/data/TableFile.h"

namespace UEMCYAccess {

// Columns: 0 N, 1 Device ID, 2 Error Code, 3 Error Register, 4 Mnemonic.
constexpr int Col_Count = 5;
constexpr int Row_Count = 100;
constexpr int Key_Col = 1;
constexpr int Error_Row_Text = 711;
constexpr int Delete_Question_Text = 715;

TTableLoad Load(const std::string& fileName);
void Save(const std::string& fileName, const TCellTable& table);
TCheckResult Controllo_dati(const TCellTable& table);

}  // namespace UEMCYAccess
