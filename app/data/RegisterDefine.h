#pragma once
// What the three register definition dialogs share: frames (emergency frames or PDOs), each with the
// Modbus registers that take its bytes, and the checks of Create and Modify. Each dialog declares its
// own frame and register types; these templates work on any of them.
#include "app/data/CellNumber.h"
#include "app/data/CheckResult.h"
#include "app/data/RowMoves.h"
#include "app/data/TableFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TLangTexts;

namespace RegisterDefine {

// Dati_Byte, poscomp and PosComp: the byte for the high part in the high nibble, the low part in the
// low nibble; 0 = none, n = byte n. A stored byte past its frame's bytes is read and written as it is:
// the compile reads it so, and an untouched register must not change.
int Pack_Parts(int hiPart, int loPart);
void Unpack_Parts(const std::string& stored, int& hiPart, int& loPart);

// A byte the user picks, kept inside the byte list 0..numByte, so a list always has a selection and
// nothing picked lies outside the frame; "no selection" (-1) stores 0, "None".
int Clamp_Byte(int part, int numByte);

// A PDO offers its `dimension` bytes, 8 when that is not a number; kept to 1..8 like the PDO itself.
int Num_Byte_Of_Dimension(const std::string& dimension);

// "None", "Byte 1" .. "Byte n".
std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts, int noneText, int byteText);
std::string Byte_Name(int part, const TLangTexts& texts, int noneText, int byteText);
// "100; Byte 1; None;"
std::string Register_Line(const std::string& indMod, int hiPart, int loPart, const TLangTexts& texts,
                          int noneText, int byteText);

// Whether register index `ind_MR` is attached to any frame, the register `app_ind_MR` of frame
// `app_ind_J1939` excepted (-1, -1: none excepted).
template <class TFrameList>
bool Check_Mod_Reg_in_Use(const TFrameList& frames, int ind_MR, int app_ind_J1939, int app_ind_MR);

// Create (frame, reg = -1, -1) and Modify: the index is a number 0..65535 and no other register of
// any frame uses it. The message is the text alone.
template <class TFrameList>
TCheckResult Check_Index(const TFrameList& frames, const std::string& indexText, int frame, int reg,
                         int rangeText, int usedText);

// Each child element of the root element of `fileName`, in order (the rows, as the compile reads
// them); nothing when there is no file.
void For_Each_Row(const std::string& fileName, const std::function<void(const TXmlNode& node)>& row);

// The position from 0 of the frame a stored 1-based frame number names, or -1 when it names none of
// `count` frames (not a number, 0, negative, past the last).
int Frame_Position(const std::string& stored, int64_t count);

// The PDOs of a PDO table file, by their COB-ID and dimension attributes.
template <class TFrameList>
TFrameList Load_Pdos(const std::string& pdoFile, const char* cobIdAttr, const char* dimensionAttr);

// A flat register file: each row goes through `readRow` to the PDO its `numberAttr` names; rows naming
// none are dropped. With no PDOs the file is not read.
template <class TFrameList, class TReadRow>
void Load_Flat_Rows(TFrameList& frames, const std::string& fileName, const char* numberAttr, TReadRow readRow);

// Writes a register file with root element `root`; `fill` adds the lists. With no frames an existing
// file is left as it is (false): its lists belong to frames that could not be read.
bool Save_Lists(const std::string& fileName, const char* root, bool noFrames,
                const std::function<void(TXmlNode& root)>& fill);

// Lists kept by frame position in a file follow the frame editor's row moves. `numberAttr` names the
// 1-based frame number of a flat file's rows; a row whose frame was deleted or not kept goes, a row that names no
// frame stays as it is. The moved lists are written to `outName` (the file itself, or the temporary file that
// replaces it); nothing is written when there is no file or no list moves.
void Follow_Flat_Moves(const std::string& fileName, const char* root, const char* numberAttr, const TRowMoves& moves,
                       const std::string& outName);
// The same for a file holding one child element per frame position (emcyword.xml).
void Follow_Nested_Moves(const std::string& fileName, const char* root, const char* frameElement,
                         const TRowMoves& moves, const std::string& outName);

}  // namespace RegisterDefine

// ---- Templates

template <class TFrameList>
bool RegisterDefine::Check_Mod_Reg_in_Use(const TFrameList& frames, int ind_MR, int app_ind_J1939, int app_ind_MR)
{
    for (int f = 0; f < static_cast<int>(frames.size()); ++f) {
        const auto& regs = frames[static_cast<size_t>(f)].Lista_Mod_Reg;
        for (int r = 0; r < static_cast<int>(regs.size()); ++r)
            if (CellNumber(regs[static_cast<size_t>(r)].Ind_Mod, -1) == ind_MR && !(f == app_ind_J1939 && r == app_ind_MR))
                return true;
    }
    return false;
}

template <class TFrameList>
TCheckResult RegisterDefine::Check_Index(const TFrameList& frames, const std::string& indexText, int frame, int reg,
                                         int rangeText, int usedText)
{
    const int index = CellNumber(indexText, -1);
    if (index < 0 || index > 65535) return TCheckError{0, -1, rangeText};
    if (Check_Mod_Reg_in_Use(frames, index, frame, reg)) return TCheckError{0, -1, usedText};
    return std::nullopt;
}

template <class TFrameList>
TFrameList RegisterDefine::Load_Pdos(const std::string& pdoFile, const char* cobIdAttr, const char* dimensionAttr)
{
    TFrameList frames;
    For_Each_Row(pdoFile, [&](const TXmlNode& node) {
        auto& frame = frames.emplace_back();
        frame.Cob_ID = Attr(node, cobIdAttr);
        frame.Dim = Attr(node, dimensionAttr);
        frame.Num_Byte = Num_Byte_Of_Dimension(frame.Dim);
    });
    return frames;
}

template <class TFrameList, class TReadRow>
void RegisterDefine::Load_Flat_Rows(TFrameList& frames, const std::string& fileName, const char* numberAttr,
                                    TReadRow readRow)
{
    if (frames.empty()) return;
    For_Each_Row(fileName, [&](const TXmlNode& node) {
        const int p = Frame_Position(Attr(node, numberAttr), static_cast<int64_t>(frames.size()));
        if (p < 0) return;
        auto& frame = frames[static_cast<size_t>(p)];
        frame.Lista_Mod_Reg.push_back(readRow(node));
    });
}
