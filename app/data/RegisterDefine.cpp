/*
 * Helpers the register dialogs share: packing two byte choices into one stored number, naming
 * bytes from the text table, reading register files row by row, and writing them.
 * Follow_Flat_Moves and Follow_Nested_Moves rebuild a register file after frame rows move. They
 * keep each child element as a raw name with its attributes, and write only when something
 * changed.
 */
#include "app/data/RegisterDefine.h"

#include "app/data/LangTexts.h"
#include "app/data/TableFile.h"
#include "model/ProjectXml.h"
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace RegisterDefine {

// For example, part 6 with numByte 4 gives 4, and part -1 gives 0. A negative numByte gives 0.
int Clamp_Byte(int part, int numByte) { return std::clamp(part, 0, std::max(numByte, 0)); }

// For example, hi 2 and lo 3 give 35. Parts outside 0..15 are clamped first.
int Pack_Parts(int hiPart, int loPart) { return 16 * std::clamp(hiPart, 0, 15) + std::clamp(loPart, 0, 15); }

void Unpack_Parts(const std::string& stored, int& hiPart, int& loPart)
{
    // Only the low 8 bits are used. For example, 35 gives hi 2 and lo 3, and text that is not a
    // number gives 0 for both.
    const auto b = static_cast<uint32_t>(CellNumber(stored, 0));
    hiPart = static_cast<int>((b >> 4) & 15);
    loPart = static_cast<int>(b & 15);
}

// For example, "4" gives 4, "12" gives 8, and "0" gives 1.
int Num_Byte_Of_Dimension(const std::string& dimension) { return std::clamp(CellNumber(dimension, 8), 1, 8); }

std::string Byte_Name(int part, const TLangTexts& texts, int noneText, int byteText)
{
    // Both texts go through operator[], which raises EListError for an index outside the table.
    return part == 0 ? texts[noneText] : texts[byteText] + std::to_string(part);
}

std::vector<std::string> Byte_Items(int numByte, const TLangTexts& texts, int noneText, int byteText)
{
    std::vector<std::string> items;
    // Produces numByte + 1 items, so an item's index equals the byte number that Pack_Parts
    // stores.
    for (int n = 0; n <= numByte; ++n) items.push_back(Byte_Name(n, texts, noneText, byteText));
    return items;
}

std::string Register_Line(const std::string& indMod, int hiPart, int loPart, const TLangTexts& texts,
                          int noneText, int byteText)
{
    return indMod + "; " + Byte_Name(hiPart, texts, noneText, byteText) + "; " +
           Byte_Name(loPart, texts, noneText, byteText) + ";";
}

void For_Each_Row(const std::string& fileName, const std::function<void(const TXmlNode& node)>& row)
{
    if (!Project_File_Present(fileName)) return;
    TXmlDocument doc;
    Load_Project_Document(doc, fileName);
    for (const TXmlNode& node : Project_Root(doc).ChildElements()) row(node);
}

int Frame_Position(const std::string& stored, int64_t count)
{
    // 64 bits: the smallest integer text lands below 0 instead of overflowing.
    const int64_t p = int64_t{CellNumber(stored, -1)} - 1;
    return p >= 0 && p < count ? static_cast<int>(p) : -1;
}

namespace {

// A new register file: root element and version comment.
TXmlNode New_File(TXmlDocument& doc, const char* root)
{
    TXmlNode node = doc.CreateDocument(root);
    doc.AddComment(SW_Version_Comment);
    return node;
}

}  // namespace

bool Save_Lists(const std::string& fileName, const char* root, bool noFrames,
                const std::function<void(TXmlNode& root)>& fill)
{
    // Returns without writing, so the existing file stays untouched.
    if (noFrames && Project_File_Present(fileName)) return false;
    TXmlDocument doc;
    TXmlNode node = New_File(doc, root);
    fill(node);
    doc.SaveToFile(Project_File_To_Write(fileName));
    return true;
}

namespace {

// A child node kept as it stands: element name and attributes in order.
struct TRawNode {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    bool operator==(const TRawNode&) const = default;
};

TRawNode Raw(const TXmlNode& node) { return {node.NodeName(), node.Attributes()}; }

void AddRaw(TXmlNode& parent, const TRawNode& raw)
{
    TXmlNode node = parent.AddChild(raw.Name);
    for (const auto& [name, value] : raw.Attributes) node.SetAttribute(name, value);
}

}  // namespace

void Follow_Flat_Moves(const std::string& fileName, const char* root, const char* numberAttr, const TRowMoves& moves,
                       const std::string& outName)
{
    if (moves.Empty() || !Project_File_Present(fileName)) return;
    TXmlDocument out;
    TXmlNode outRoot = New_File(out, root);
    // Past the table a number names a frame only when the save drops those rows.
    const int64_t frames = moves.Drops_Past_Table() ? std::numeric_limits<int>::max() : moves.Capacity();
    bool changed = false;
    For_Each_Row(fileName, [&](const TXmlNode& node) {
        TRawNode raw = Raw(node);
        // Only the frame-number attribute can change; all other attributes are copied as they
        // stand.
        for (auto& [name, value] : raw.Attributes) {
            if (name != numberAttr) continue;
            const int pos = Frame_Position(value, frames);
            if (pos < 0) continue;                    // names no frame: left as it is
            const int now = moves.New_Position(pos);
            if (now == pos) continue;
            changed = true;
            if (now < 0) raw.Name.clear();            // its frame is gone
            else value = std::to_string(now + 1);
        }
        if (!raw.Name.empty()) AddRaw(outRoot, raw);
    });
    // If no number changed, nothing is written and outName is left as it is.
    if (changed) out.SaveToFile(Project_File_To_Write(outName));
}

void Follow_Nested_Moves(const std::string& fileName, const char* root, const char* frameElement,
                         const TRowMoves& moves, const std::string& outName)
{
    if (moves.Empty() || !Project_File_Present(fileName)) return;
    struct TList {
        std::vector<TRawNode> Items;
        bool operator==(const TList&) const = default;
    };
    std::vector<TList> lists;
    // One TList per frame element, in file order, so a list's index is its frame position.
    For_Each_Row(fileName, [&](const TXmlNode& frame) {
        TList& list = lists.emplace_back();
        for (const TXmlNode& item : frame.ChildElements()) list.Items.push_back(Raw(item));
    });
    const std::vector<TList> before = lists;
    moves.Apply(lists);
    // The copy taken before Apply lets the file be written only when a list actually moved.
    if (lists == before) return;
    TXmlDocument out;
    TXmlNode outRoot = New_File(out, root);
    for (const TList& list : lists) {
        // Every frame is written under frameElement, whatever name it had in the file.
        TXmlNode frame = outRoot.AddChild(frameElement);
        for (const TRawNode& item : list.Items) AddRaw(frame, item);
    }
    out.SaveToFile(Project_File_To_Write(outName));
}

}  // namespace RegisterDefine
