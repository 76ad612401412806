#pragma once
// Transmit_PDO_Define.xml: the Modbus registers that fill the bytes of each transmit PDO of
// Transmit_Pdo.xml, and whether a Modbus write to one sends its PDO at once.
#include "app/data/CheckResult.h"
#include "app/data/RowMoves.h"

#include <string>
#include <vector>

class TLangTexts;

namespace UTPDODefine {

constexpr int Range_Text = 1222;
constexpr int Used_Text = 1223;
constexpr int None_Text = 1224;
constexpr int Byte_Text = 1225;
constexpr int False_Text = 1213;  // items of CB_SendCAN_OnModWrite: 0 "False", 1 "True"
constexpr int True_Text = 1214;

struct TMod_Reg {
    std::string Ind_Mod;
    int HiPart = 0;
    int LoPart = 0;
    int Write = 0;  // 1: a Modbus write to this register sends the PDO
    bool operator==(const TMod_Reg&) const = default;
};

struct TCAN_Frame {
    std::string Cob_ID, Dim;  // COB-ID, Dimension as stored
    int Num_Byte = 8;         // Dimension, 8 when it is not a number, kept to 1..8
    std::vector<TMod_Reg> Lista_Mod_Reg;
    bool operator==(const TCAN_Frame&) const = default;
};

using TLista_CAN_Frame = std::vector<TCAN_Frame>;

TLista_CAN_Frame Load(const std::string& transmitPdoFile, const std::string& defineFile);
// Rows grouped by PDO. With no PDOs an existing file is left as it is (false).
bool Save(const std::string& defineFile, const TLista_CAN_Frame& frames);

bool Check_Mod_Reg_in_Use(const TLista_CAN_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR);
TCheckResult Check_Add(const TLista_CAN_Frame& frames, const std::string& indexText);
TCheckResult Check_Modify(const TLista_CAN_Frame& frames, const std::string& indexText, int frame, int reg);

std::string Frame_Line(const TCAN_Frame& frame);  // "Cob_ID<TAB>Dim"
std::string Register_Line(const TMod_Reg& reg, const TLangTexts& texts);
std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts);
// The send choice kept inside the list's two items.
int Write_Choice(int itemIndex);

// After the transmit PDO editor saved Transmit_Pdo.xml: each row's NrPdo follows its PDO.
// `outName`: where the moved lists go; the file itself when not given.
void Follow_PDO_Moves(const std::string& defineFile, const TRowMoves& moves, const std::string& outName = "");

}  // namespace UTPDODefine
