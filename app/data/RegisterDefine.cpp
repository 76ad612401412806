#include "app/data/RegisterDefine.h"

#include "app/data/LangTexts.h"
#include "app/data/TableFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace RegisterDefine {

int Clamp_Byte(int part, int numByte) { return std::clamp(part, 0, std::max(numByte, 0)); }

int Pack_Parts(int hiPart, int loPart, int numByte)
{
    return 16 * Clamp_Byte(hiPart, numByte) + Clamp_Byte(loPart, numByte);
}

void Unpack_Parts(const std::string& stored, int numByte, int& hiPart, int& loPart)
{
    const auto b = static_cast<uint32_t>(CellNumber(stored, 0));
    hiPart = Clamp_Byte(static_cast<int>((b >> 4) & 15), numByte);
    loPart = Clamp_Byte(static_cast<int>(b & 15), numByte);
}

int Num_Byte_Of_Dimension(const std::string& dimension) { return std::clamp(CellNumber(dimension, 8), 1, 8); }

std::string Byte_Name(int part, const TLangTexts& texts, int noneText, int byteText)
{
    return part == 0 ? texts[noneText] : texts[byteText] + std::to_string(part);
}

std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts, int noneText, int byteText)
{
    std::vector<std::string> items;
    for (int n = 0; n <= numByte; ++n) items.push_back(Byte_Name(n, texts, noneText, byteText));
    return items;
}

std::string Register_Line(const std::string& indMod, int hiPart, int loPart, const TLangTexts& texts,
                          int noneText, int byteText)
{
    return indMod + "; " + Byte_Name(hiPart, texts, noneText, byteText) + "; " +
           Byte_Name(loPart, texts, noneText, byteText) + ";";
}

namespace {

// A child node kept as it stands: element name and attributes in order.
struct TRawNode {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
};

TRawNode Raw(const TXmlNode& node, const char* nameForOthers)
{
    if (!node.IsElement()) return {nameForOthers, {}};
    return {node.NodeName(), node.Attributes()};
}

void AddRaw(TXmlNode& parent, const TRawNode& raw)
{
    TXmlNode node = parent.AddChild(raw.Name);
    for (const auto& [name, value] : raw.Attributes) node.SetAttribute(name, value);
}

}  // namespace

void Follow_Flat_Moves(const std::string& fileName, const char* root, const char* numberAttr,
                       const TRowMoves& moves)
{
    if (moves.Empty() || !FileExists(fileName)) return;
    TXmlDocument in;
    in.LoadFromFile(fileName);
    TXmlDocument out;
    TXmlNode outRoot = out.CreateDocument(root);
    out.AddComment(SW_Version_Comment);
    for (const TXmlNode& node : Project_Root(in).ChildNodes()) {
        TRawNode raw = Raw(node, "row");
        for (auto& [name, value] : raw.Attributes) {
            if (name != numberAttr) continue;
            const int64_t pos = int64_t(CellNumber(value, -1)) - 1;
            if (pos < 0 || pos >= moves.Capacity()) continue;  // names no frame: left as it is
            const int now = moves.New_Position(static_cast<int>(pos));
            if (now < 0) raw.Name.clear();                    // its frame is gone
            else value = std::to_string(now + 1);
        }
        if (!raw.Name.empty()) AddRaw(outRoot, raw);
    }
    out.SaveToFile(fileName);
}

void Follow_Nested_Moves(const std::string& fileName, const char* root, const char* frameElement,
                         const TRowMoves& moves)
{
    if (moves.Empty() || !FileExists(fileName)) return;
    TXmlDocument in;
    in.LoadFromFile(fileName);
    struct TList {
        std::vector<TRawNode> Items;
    };
    std::vector<TList> lists;
    for (const TXmlNode& frame : Project_Root(in).ChildNodes()) {
        TList list;
        for (const TXmlNode& item : frame.ChildNodes()) list.Items.push_back(Raw(item, "Dati"));
        lists.push_back(std::move(list));
    }
    moves.Apply(lists);
    TXmlDocument out;
    TXmlNode outRoot = out.CreateDocument(root);
    out.AddComment(SW_Version_Comment);
    for (const TList& list : lists) {
        TXmlNode frame = outRoot.AddChild(frameElement);
        for (const TRawNode& item : list.Items) AddRaw(frame, item);
    }
    out.SaveToFile(fileName);
}

}  // namespace RegisterDefine
