#pragma once
// sdopdo.xml: the Modbus registers that take the bytes of each receive PDO of rpdodef.xml; each row
// names its PDO by number (position + 1).
#include "app/data/CheckResult.h"
#include "app/data/RowMoves.h"

#include <string>
#include <vector>

class TLangTexts;

namespace URPDODefine {

constexpr int Range_Text = 1019;
constexpr int Used_Text = 1020;
constexpr int None_Text = 1021;
constexpr int Byte_Text = 1022;

struct TMod_Reg {
    std::string Ind_Mod;
    int HiPart = 0;
    int LoPart = 0;
    bool operator==(const TMod_Reg&) const = default;
};

struct TCAN_Frame {
    std::string Cob_ID, Dim;  // cobid, dimension as stored
    std::vector<TMod_Reg> Lista_Mod_Reg;
    int Num_Byte = 8;         // dimension, 8 when it is not a number, kept to 1..8
    bool operator==(const TCAN_Frame&) const = default;
};

using TLista_CAN_Frame = std::vector<TCAN_Frame>;

// PDOs from `rpdoFile`, registers from `sdopdoFile` grouped under their PDO by nrpdo; rows naming no
// PDO are dropped.
TLista_CAN_Frame Load(const std::string& rpdoFile, const std::string& sdopdoFile);
// Rows grouped by PDO. With no PDOs an existing file is left as it is (false).
bool Save(const std::string& sdopdoFile, const TLista_CAN_Frame& frames);

bool Check_Mod_Reg_in_Use(const TLista_CAN_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR);
TCheckResult Check_Add(const TLista_CAN_Frame& frames, const std::string& indexText);
TCheckResult Check_Modify(const TLista_CAN_Frame& frames, const std::string& indexText, int frame, int reg);

std::string Frame_Line(const TCAN_Frame& frame);  // "Cob_ID<TAB>Dim"
std::string Register_Line(const TMod_Reg& reg, const TLangTexts& texts);
std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts);

// After the receive PDO editor saved rpdodef.xml: each row's nrpdo follows its PDO.
// `outName`: where the moved lists go; the file itself when not given.
void Follow_PDO_Moves(const std::string& sdopdoFile, const TRowMoves& moves, const std::string& outName = "");

}  // namespace URPDODefine
