/*
 * Attaches the register lists of the word file to the frames of the definition file, matched by
 * position, and writes them back in the same order. The checks, list texts and row moves go to the
 * shared RegisterDefine routines, with this file's tag names and text numbers. Load reads the
 * frames first and then pairs the lists with them. Save writes one row per frame, so the positions
 * still match on the next load.
 */
#include "app/data/EmcyRegisterFile.h"

#include "app/data/RegisterDefine.h"
#include "app/data/TableFile.h"
#include "platform/xml/XmlDoc.h"

namespace UEMCYDefine {

TLista_EMCY_Frame Load(const std::string& defFile, const std::string& wordFile)
{
    TLista_EMCY_Frame frames;
    // Each row of the definition file becomes one frame. Num_Byte keeps its default because no
    // attribute sets it.
    RegisterDefine::For_Each_Row(defFile, [&](const TXmlNode& node) {
        TEMCY_Frame& frame = frames.emplace_back();
        frame.Dev_ID = Attr(node, "ID_EMCY");
        frame.Code = Attr(node, "EMCY_Error_Code");
        frame.Reg = Attr(node, "Error_Register");
    });
    // With no frames, the word file is not read at all.
    if (frames.empty()) return frames;
    // The n-th list belongs to the n-th frame; lists past the last frame belong to none.
    size_t n = 0;
    RegisterDefine::For_Each_Row(wordFile, [&](const TXmlNode& list) {
        if (n >= frames.size()) return;
        // Frames that have no list in the word file keep an empty register list. For example, 5
        // frames and 3 lists leave frames 4 and 5 empty.
        TEMCY_Frame& frame = frames[n++];
        for (const TXmlNode& node : list.ChildElements()) {
            TMod_Reg reg;
            reg.Ind_Mod = Attr(node, "Dati_Word");
            // Dati_Byte holds both parts in one number. Unpack_Parts here and Pack_Parts in Save
            // must stay inverses, or saved byte choices will not come back the same.
            RegisterDefine::Unpack_Parts(Attr(node, "Dati_Byte"), reg.HiPart, reg.LoPart);
            frame.Lista_Mod_Reg.push_back(std::move(reg));
        }
    });
    return frames;
}

bool Save(const std::string& wordFile, const TLista_EMCY_Frame& frames)
{
    // Passing frames.empty() lets Save_Lists keep the existing file when there are no frames to
    // write.
    return RegisterDefine::Save_Lists(wordFile, "EMCY_Word", frames.empty(), [&](TXmlNode& root) {
        for (const TEMCY_Frame& frame : frames) {
            // A frame with no registers still gets its own empty EMCY_ROW, so every later frame
            // keeps its position.
            TXmlNode row = root.AddChild("EMCY_ROW");
            for (const TMod_Reg& reg : frame.Lista_Mod_Reg) {
                TXmlNode dati = row.AddChild("Dati");
                dati.SetAttribute("Dati_Word", reg.Ind_Mod);
                dati.SetAttribute("Dati_Byte", std::to_string(RegisterDefine::Pack_Parts(reg.HiPart, reg.LoPart)));
            }
        }
    });
}

bool Check_Mod_Reg_in_Use(const TLista_EMCY_Frame& frames, int ind_MR, int app_ind_J1939, int app_ind_MR)
{
    return RegisterDefine::Check_Mod_Reg_in_Use(frames, ind_MR, app_ind_J1939, app_ind_MR);
}

TCheckResult Check_Add(const TLista_EMCY_Frame& frames, const std::string& indexText)
{
    // Passes -1 for the frame and register, where Check_Modify passes the entry being changed.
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

void Follow_Frame_Moves(const std::string& wordFile, const TRowMoves& moves, const std::string& outName)
{
    // An empty outName rewrites the word file in place.
    RegisterDefine::Follow_Nested_Moves(wordFile, "EMCY_Word", "EMCY_ROW", moves, outName.empty() ? wordFile : outName);
}

}  // namespace UEMCYDefine
