/*
 * Loads the transmit PDOs from Transmit_Pdo.xml and attaches the define file's register rows to
 * them by NrPdo. It saves those lists back grouped by PDO, numbering each PDO by its position. The
 * checks, the display lines and the following of moved PDOs call RegisterDefine with this file's
 * element names and text numbers.
 */
#include "app/data/TpdoRegisterFile.h"

#include "app/data/RegisterDefine.h"
#include "app/data/TableFile.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>

namespace UTPDODefine {

// Keeps any stored or chosen value inside the two-item list: 5 gives 1 and -1 gives 0. Load and
// save both apply it.
int Write_Choice(int itemIndex) { return std::clamp(itemIndex, 0, 1); }

TLista_CAN_Frame Load(const std::string& transmitPdoFile, const std::string& defineFile)
{
    auto frames = RegisterDefine::Load_Pdos<TLista_CAN_Frame>(transmitPdoFile, "COB-ID", "Dimension");
    RegisterDefine::Load_Flat_Rows(frames, defineFile, "NrPdo", [](const TXmlNode& node) {
        TMod_Reg reg;
        reg.Ind_Mod = Attr(node, "Index");
        // PosComp holds HiPart and LoPart packed into one number; Save packs them again with
        // Pack_Parts.
        RegisterDefine::Unpack_Parts(Attr(node, "PosComp"), reg.HiPart, reg.LoPart);
        // Send_on_Write is read as a number with 0 as the default, then clamped to 0 or 1.
        reg.Write = Write_Choice(CellNumber(Attr(node, "Send_on_Write"), 0));
        return reg;
    });
    return frames;
}

bool Save(const std::string& defineFile, const TLista_CAN_Frame& frames)
{
    // Passing frames.empty() is what leaves an existing file untouched, returning false, when
    // there are no PDOs.
    return RegisterDefine::Save_Lists(defineFile, "Transmit_PDO_Define", frames.empty(), [&](TXmlNode& root) {
        for (size_t p = 0; p < frames.size(); ++p) {
            for (const TMod_Reg& reg : frames[p].Lista_Mod_Reg) {
                TXmlNode row = root.AddChild("row");
                row.SetAttribute("Index", reg.Ind_Mod);
                // NrPdo is the PDO's position plus 1, so the first PDO writes "1", matching its
                // number in Transmit_Pdo.xml.
                row.SetAttribute("NrPdo", std::to_string(p + 1));
                row.SetAttribute("PosComp", std::to_string(RegisterDefine::Pack_Parts(reg.HiPart, reg.LoPart)));
                row.SetAttribute("Send_on_Write", std::to_string(Write_Choice(reg.Write)));
            }
        }
    });
}

bool Check_Mod_Reg_in_Use(const TLista_CAN_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR)
{
    return RegisterDefine::Check_Mod_Reg_in_Use(frames, ind_MR, app_ind_J1939, app_ind_MR);
}

TCheckResult Check_Add(const TLista_CAN_Frame& frames, const std::string& indexText)
{
    // The -1, -1 pair names no existing register; Check_Modify differs only by passing the frame
    // and register being edited.
    return RegisterDefine::Check_Index(frames, indexText, -1, -1, Range_Text, Used_Text);
}

TCheckResult Check_Modify(const TLista_CAN_Frame& frames, const std::string& indexText, int frame, int reg)
{
    return RegisterDefine::Check_Index(frames, indexText, frame, reg, Range_Text, Used_Text);
}

std::string Frame_Line(const TCAN_Frame& frame) { return frame.Cob_ID + "\t" + frame.Dim; }

std::string Register_Line(const TMod_Reg& reg, const TLangTexts& texts)
{
    return RegisterDefine::Register_Line(reg.Ind_Mod, reg.HiPart, reg.LoPart, texts, None_Text, Byte_Text);
}

std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts)
{
    return RegisterDefine::Byte_Items(numByte, texts, None_Text, Byte_Text);
}

void Follow_PDO_Moves(const std::string& defineFile, const TRowMoves& moves, const std::string& outName)
{
    // With no output name, the moved lists are written back over the define file itself.
    RegisterDefine::Follow_Flat_Moves(defineFile, "Transmit_PDO_Define", "NrPdo", moves,
                                      outName.empty() ? defineFile : outName);
}

}  // namespace UTPDODefine
