#pragma once
// Transmit_Pdo.xml, the transmit PDOs. A PDO's position + 1 is its number in
// Transmit_PDO_Define.xml.
#include "app/data/TableFile.h"

namespace UPDOTransmit {

// Columns: 0 N, 1 Cob-ID, 2 Dimension, 3 Address Start (kept hidden, preserved), 4 On Change,
// 5 On Timer ("Y", "N" or "" when never clicked), 6 Timer (ms), 7 Mnemonic.
constexpr int Col_Count = 8;
constexpr int Row_Count = 16;
constexpr int Key_Col = 1;
constexpr int Error_Row_Text = 1114;
constexpr int Delete_Question_Text = 1121;

TTableLoad Load(const std::string& fileName);
void Save(const std::string& fileName, const TCellTable& table);
TCheckResult Controllo_dati(const TCellTable& table);

}  // namespace UPDOTransmit
