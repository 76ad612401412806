/*
 * Reads and writes sdopdo.xml, the registers that fill each receive PDO, and hands checks and
 * display lines to RegisterDefine along with this table's text numbers. Load builds the PDO list
 * from rpdodef.xml first and then attaches each flat row to the PDO its nrpdo names. Save writes
 * the rows back flat, with each row numbered by its PDO's position + 1. Follow_PDO_Moves rewrites
 * those numbers after rows of the PDO table have moved.
 */
#include "app/data/RpdoRegisterFile.h"

#include "app/data/RegisterDefine.h"
#include "app/data/TableFile.h"
#include "platform/xml/XmlDoc.h"

namespace URPDODefine {

TLista_CAN_Frame Load(const std::string& rpdoFile, const std::string& sdopdoFile)
{
    auto frames = RegisterDefine::Load_Pdos<TLista_CAN_Frame>(rpdoFile, "cobid", "dimension");
    RegisterDefine::Load_Flat_Rows(frames, sdopdoFile, "nrpdo", [](const TXmlNode& node) {
        TMod_Reg reg;
        reg.Ind_Mod = Attr(node, "index");
        // poscomp holds HiPart and LoPart packed into one number, and Save packs them again with
        // Pack_Parts.
        RegisterDefine::Unpack_Parts(Attr(node, "poscomp"), reg.HiPart, reg.LoPart);
        return reg;
    });
    return frames;
}

bool Save(const std::string& sdopdoFile, const TLista_CAN_Frame& frames)
{
    return RegisterDefine::Save_Lists(sdopdoFile, "sdopdo", frames.empty(), [&](TXmlNode& root) {
        // nrpdo is the frame's 1-based position, so the registers of frames[0] are written with
        // nrpdo 1. A frame with no registers writes no row, and a reordered frame list renumbers
        // its registers.
        for (size_t p = 0; p < frames.size(); ++p) {
            for (const TMod_Reg& reg : frames[p].Lista_Mod_Reg) {
                TXmlNode row = root.AddChild("row");
                row.SetAttribute("index", reg.Ind_Mod);
                // TMod_Reg holds no subindex, so every row is written with 0.
                row.SetAttribute("subindex", "0");
                row.SetAttribute("nrpdo", std::to_string(p + 1));
                row.SetAttribute("poscomp", std::to_string(RegisterDefine::Pack_Parts(reg.HiPart, reg.LoPart)));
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
    // Adding passes -1 for both frame and register, where Check_Modify passes the position of the
    // register being edited.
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

void Follow_PDO_Moves(const std::string& sdopdoFile, const TRowMoves& moves, const std::string& outName)
{
    // nrpdo is the attribute that is renumbered through the moves.
    RegisterDefine::Follow_Flat_Moves(sdopdoFile, "sdopdo", "nrpdo", moves, outName.empty() ? sdopdoFile : outName);
}

}  // namespace URPDODefine
