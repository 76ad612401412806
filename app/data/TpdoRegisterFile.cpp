#include "app/data/TpdoRegisterFile.h"

#include "app/data/RegisterDefine.h"
#include "app/data/TableFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>
#include <cstdint>

namespace UTPDODefine {

int Write_Choice(int itemIndex) { return std::clamp(itemIndex, 0, 1); }

TLista_CAN_Frame Load(const std::string& transmitPdoFile, const std::string& defineFile)
{
    TLista_CAN_Frame frames;
    if (FileExists(transmitPdoFile)) {
        TXmlDocument doc;
        doc.LoadFromFile(transmitPdoFile);
        for (const TXmlNode& node : Project_Root(doc).ChildNodes()) {
            TCAN_Frame frame;
            frame.Cob_ID = Attr(node, "COB-ID");
            frame.Dim = Attr(node, "Dimension");
            frame.Num_Byte = RegisterDefine::Num_Byte_Of_Dimension(frame.Dim);
            frames.push_back(std::move(frame));
        }
    }
    if (frames.empty() || !FileExists(defineFile)) return frames;
    TXmlDocument doc;
    doc.LoadFromFile(defineFile);
    for (const TXmlNode& node : Project_Root(doc).ChildNodes()) {
        const int64_t p = int64_t(CellNumber(Attr(node, "NrPdo"), -1)) - 1;
        if (p < 0 || p >= static_cast<int64_t>(frames.size())) continue;
        TCAN_Frame& frame = frames[static_cast<size_t>(p)];
        TMod_Reg reg;
        reg.Ind_Mod = Attr(node, "Index");
        RegisterDefine::Unpack_Parts(Attr(node, "PosComp"), frame.Num_Byte, reg.HiPart, reg.LoPart);
        reg.Write = Write_Choice(CellNumber(Attr(node, "Send_on_Write"), 0));
        frame.Lista_Mod_Reg.push_back(std::move(reg));
    }
    return frames;
}

bool Save(const std::string& defineFile, const TLista_CAN_Frame& frames)
{
    if (frames.empty() && FileExists(defineFile)) return false;
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("Transmit_PDO_Define");
    doc.AddComment(SW_Version_Comment);
    for (size_t p = 0; p < frames.size(); ++p) {
        for (const TMod_Reg& reg : frames[p].Lista_Mod_Reg) {
            TXmlNode row = root.AddChild("row");
            row.SetAttribute("Index", reg.Ind_Mod);
            row.SetAttribute("NrPdo", std::to_string(p + 1));
            row.SetAttribute("PosComp", std::to_string(RegisterDefine::Pack_Parts(reg.HiPart, reg.LoPart, frames[p].Num_Byte)));
            row.SetAttribute("Send_on_Write", std::to_string(Write_Choice(reg.Write)));
        }
    }
    doc.SaveToFile(defineFile);
    return true;
}

bool Check_Mod_Reg_in_Use(const TLista_CAN_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR)
{
    return RegisterDefine::Check_Mod_Reg_in_Use(frames, ind_MR, app_ind_J1939, app_ind_MR);
}

TCheckResult Check_Add(const TLista_CAN_Frame& frames, const std::string& indexText)
{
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

void Follow_PDO_Moves(const std::string& defineFile, const TRowMoves& moves)
{
    RegisterDefine::Follow_Flat_Moves(defineFile, "Transmit_PDO_Define", "NrPdo", moves);
}

}  // namespace UTPDODefine
