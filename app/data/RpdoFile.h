#pragma once
// rpdodef.xml, the receive PDOs. A PDO's position + 1 is its number in sdopdo.xml.
#include "app/data/TableFile.h"

namespace UPDOReceive {

// Columns: 0 N, 1 Cob-ID, 2 Dimension, 3 TimeOut (ms), 4 Mnemonic.
constexpr int Col_Count = 5;
constexpr int Row_Count = 16;
constexpr int Key_Col = 1;
constexpr int Error_Row_Text = 911;
constexpr int Delete_Question_Text = 915;

TTableLoad Load(const std::string& fileName);
void Save(const std::string& fileName, const TCellTable& table);
TCheckResult Controllo_dati(const TCellTable& table);

}  // namespace UPDOReceive
