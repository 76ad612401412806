#pragma once
// emcyword.xml: for each emergency frame of emcydef.xml, by position, the Modbus registers that take
// its bytes.
#include "app/data/CheckResult.h"
#include "app/data/RowMoves.h"

#include <string>
#include <vector>

class TLangTexts;

namespace UEMCYDefine {

constexpr int Range_Text = 819;
constexpr int Used_Text = 820;
constexpr int None_Text = 821;
constexpr int Byte_Text = 822;
constexpr int Emcy_Num_Byte = 5;

struct TMod_Reg {
    std::string Ind_Mod;  // register index as typed
    int HiPart = 0;       // byte of the frame in the register's high part: 0 none, n byte n
    int LoPart = 0;       // the same for the low part
    bool operator==(const TMod_Reg&) const = default;
};

struct TEMCY_Frame {
    std::string Dev_ID, Code, Reg;  // ID_EMCY, EMCY_Error_Code, Error_Register as stored
    std::vector<TMod_Reg> Lista_Mod_Reg;
    int Num_Byte = Emcy_Num_Byte;
    bool operator==(const TEMCY_Frame&) const = default;
};

using TLista_EMCY_Frame = std::vector<TEMCY_Frame>;

// Frames from `defFile`, their registers from `wordFile` (lists past the last frame are dropped).
// Stored byte choices are kept as they are, also past Num_Byte.
TLista_EMCY_Frame Load(const std::string& defFile, const std::string& wordFile);
// One EMCY_ROW per frame. With no frames an existing file is left as it is (false): its lists
// belong to frames that could not be read. Raises Exception when the file cannot be written.
bool Save(const std::string& wordFile, const TLista_EMCY_Frame& frames);

bool Check_Mod_Reg_in_Use(const TLista_EMCY_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR);
TCheckResult Check_Add(const TLista_EMCY_Frame& frames, const std::string& indexText);
TCheckResult Check_Modify(const TLista_EMCY_Frame& frames, const std::string& indexText, int frame, int reg);

// "Dev_ID<TAB>Code<TAB>Reg" and "100; Byte 1; None;".
std::string Frame_Line(const TEMCY_Frame& frame);
std::string Register_Line(const TMod_Reg& reg, const TLangTexts& texts);
std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts);

// After the frame editor saved emcydef.xml: the register lists move with the frames it inserted
// and deleted.
// `outName`: where the moved lists go; the file itself when not given.
void Follow_Frame_Moves(const std::string& wordFile, const TRowMoves& moves, const std::string& outName = "");

}  // namespace UEMCYDefine
