#include "app/data/EmcyRegisterFile.h"

#include "app/data/RegisterDefine.h"
#include "app/data/TableFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

namespace UEMCYDefine {

TLista_EMCY_Frame Load(const std::string& defFile, const std::string& wordFile)
{
    TLista_EMCY_Frame frames;
    if (FileExists(defFile)) {
        TXmlDocument doc;
        doc.LoadFromFile(defFile);
        for (const TXmlNode& node : Project_Root(doc).ChildNodes()) {
            TEMCY_Frame frame;
            frame.Dev_ID = Attr(node, "ID_EMCY");
            frame.Code = Attr(node, "EMCY_Error_Code");
            frame.Reg = Attr(node, "Error_Register");
            frames.push_back(std::move(frame));
        }
    }
    if (frames.empty() || !FileExists(wordFile)) return frames;
    TXmlDocument doc;
    doc.LoadFromFile(wordFile);
    const TXmlNodeList lists = Project_Root(doc).ChildNodes();
    for (int n = 0; n < lists.Count() && n < static_cast<int>(frames.size()); ++n) {
        TEMCY_Frame& frame = frames[static_cast<size_t>(n)];
        for (const TXmlNode& node : lists[n].ChildNodes()) {
            TMod_Reg reg;
            reg.Ind_Mod = Attr(node, "Dati_Word");
            RegisterDefine::Unpack_Parts(Attr(node, "Dati_Byte"), frame.Num_Byte, reg.HiPart, reg.LoPart);
            frame.Lista_Mod_Reg.push_back(std::move(reg));
        }
    }
    return frames;
}

bool Save(const std::string& wordFile, const TLista_EMCY_Frame& frames)
{
    if (frames.empty() && FileExists(wordFile)) return false;
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("EMCY_Word");
    doc.AddComment(SW_Version_Comment);
    for (const TEMCY_Frame& frame : frames) {
        TXmlNode row = root.AddChild("EMCY_ROW");
        for (const TMod_Reg& reg : frame.Lista_Mod_Reg) {
            TXmlNode dati = row.AddChild("Dati");
            dati.SetAttribute("Dati_Word", reg.Ind_Mod);
            dati.SetAttribute("Dati_Byte", std::to_string(RegisterDefine::Pack_Parts(reg.HiPart, reg.LoPart, frame.Num_Byte)));
        }
    }
    doc.SaveToFile(wordFile);
    return true;
}

bool Check_Mod_Reg_in_Use(const TLista_EMCY_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR)
{
    return RegisterDefine::Check_Mod_Reg_in_Use(frames, ind_MR, app_ind_J1939, app_ind_MR);
}

TCheckResult Check_Add(const TLista_EMCY_Frame& frames, const std::string& indexText)
{
    return RegisterDefine::Check_Index(frames, indexText, -1, -1, Range_Text, Used_Text);
}

TCheckResult Check_Modify(const TLista_EMCY_Frame& frames, const std::string& indexText, int frame, int reg)
{
    return RegisterDefine::Check_Index(frames, indexText, frame, reg, Range_Text, Used_Text);
}

std::string Frame_Line(const TEMCY_Frame& frame) { return frame.Dev_ID + "\t" + frame.Code + "\t" + frame.Reg; }

std::string Register_Line(const TMod_Reg& reg, const TLangTexts& texts)
{
    return RegisterDefine::Register_Line(reg.Ind_Mod, reg.HiPart, reg.LoPart, texts, None_Text, Byte_Text);
}

std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts)
{
    return RegisterDefine::Byte_Items(numByte, texts, None_Text, Byte_Text);
}

void Follow_Frame_Moves(const std::string& wordFile, const TRowMoves& moves)
{
    RegisterDefine::Follow_Nested_Moves(wordFile, "EMCY_Word", "EMCY_ROW", moves);
}

}  // namespace UEMCYDefine
