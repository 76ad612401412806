/*
 * Each of the three register dialogs passes its text numbers and register capacity to the shared
 * template, and supplies three things through its own file module: loading its frames, saving its
 * registers and giving the text of one frame line. Loading reads two files, the frame definitions
 * first and the register file second. Saving writes only the register file.
 */
#include "app/RegisterDialogs.h"

#include "model/UComon.h"
#include "model/USaveBincc.h"

// ---- Emergency registers

TFEMCYDefine::TFEMCYDefine(TComponent* AOwner)
    : TRegisterDefineOf(AOwner, {800, 812, UEMCYDefine::Range_Text, UEMCYDefine::Used_Text, UEMCYDefine::None_Text,
                                 UEMCYDefine::Byte_Text, 823, -1, 824},
                        EMCY_Word_Capacity)
{
}

// The frame definitions file comes first and the register file second; FFrames is replaced whole
// on each load.
void TFEMCYDefine::Load_Files() { FFrames = UEMCYDefine::Load(File_EMCY_Def, File_EMCY_Word); }

// Only the register file is written; the result reports whether the save worked.
bool TFEMCYDefine::Save_File() { return UEMCYDefine::Save(File_EMCY_Word, FFrames); }

std::string TFEMCYDefine::Frame_Line(int frame) const
{
    // frame must be an index from 0 to Frame_Count() - 1, since FFrames is indexed without a
    // check.
    return UEMCYDefine::Frame_Line(FFrames[static_cast<size_t>(frame)]);
}

// ---- Receive PDO registers

TFRPDODefine::TFRPDODefine(TComponent* AOwner)
    : TRegisterDefineOf(AOwner, {1000, 1012, URPDODefine::Range_Text, URPDODefine::Used_Text, URPDODefine::None_Text,
                                 URPDODefine::Byte_Text, 1023, -1, 1024},
                        RPDO_Map_Capacity)
{
}

void TFRPDODefine::Load_Files() { FFrames = URPDODefine::Load(File_RPDO_Def, File_SDO_PDO); }

bool TFRPDODefine::Save_File() { return URPDODefine::Save(File_SDO_PDO, FFrames); }

std::string TFRPDODefine::Frame_Line(int frame) const
{
    return URPDODefine::Frame_Line(FFrames[static_cast<size_t>(frame)]);
}

// ---- Transmit PDO registers

TFTPDODefine::TFTPDODefine(TComponent* AOwner)
    : TRegisterDefineOf(AOwner, {1200, 1215, UTPDODefine::Range_Text, UTPDODefine::Used_Text, UTPDODefine::None_Text,
                                 UTPDODefine::Byte_Text, 1226, 1212, 1227},
                        TPDO_Map_Capacity)
{
}

void TFTPDODefine::Load_Files() { FFrames = UTPDODefine::Load(File_Transmit_PDO, File_Transmit_PDO_Define); }

bool TFTPDODefine::Save_File() { return UTPDODefine::Save(File_Transmit_PDO_Define, FFrames); }

std::string TFTPDODefine::Frame_Line(int frame) const
{
    return UTPDODefine::Frame_Line(FFrames[static_cast<size_t>(frame)]);
}
