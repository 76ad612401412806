/*
 * Reads, writes and checks the general-parameter XML. Load starts from TParGen's initial values
 * and overrides each element that is present, turning list elements into item indexes. Save writes
 * every field in a fixed order, with list indexes kept inside their lists. Controllo_Dati first
 * refuses characters the XML cannot hold, then runs the range checks in order and returns the text
 * number of the first one that fails.
 */
#include "app/data/ParGenFile.h"

#include "app/data/CellNumber.h"
#include "app/data/TableFile.h"
#include "model/ProjectXml.h"
#include "model/UComon.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"
#include "platform/xml/XmlDoc.h"

#include <climits>
#include <optional>
#include <utility>

namespace UParGen {

namespace {

std::optional<std::string> Element(const TXmlNode& root, const char* name)
{
    const TXmlNode node = root.FindChild(name);
    if (node.IsNull()) return std::nullopt;
    return Element_Text(node);
}

// An index outside the list would leave it without a selection, and saving that would store an
// index the converter cannot use: the list's default item stands instead.
int ListIndex(int index, int items, int def) { return index >= 0 && index < items ? index : def; }

// CAN_BR holds the item index + 1; the most negative number has no number below it and selects
// no item either.
int BitRateIndex(const std::string& text)
{
    // For example, "3" gives index 2 ("100K"), and "0" gives -1, which ListIndex turns into 7.
    const int stored = CellNumber(text, 8);
    // Subtracting 1 from INT32_MIN would overflow, so that value maps straight to -1.
    return stored > INT32_MIN ? stored - 1 : -1;
}

}  // namespace

TParGen Load(const std::string& fileName)
{
    TParGen par;
    // With no file, all the initial values stand.
    if (!Project_File_Present(fileName)) return par;
    TXmlDocument doc;
    Load_Project_Document(doc, fileName);
    const TXmlNode root = Project_Root(doc);
    auto text = [&](const char* name, std::string& field) {
        // When an element is missing, the field keeps its initial value.
        if (auto v = Element(root, name)) field = *v;
    };
    auto flag = [&](const char* name, bool& field) {
        // Only the exact text "1" gives true; any other text gives false.
        if (auto v = Element(root, name)) field = *v == "1";
    };
    text("CAN_ID", par.CAN_ID);
    if (auto v = Element(root, "CAN_BR")) par.CAN_BR_Index = ListIndex(BitRateIndex(*v), CAN_BR_Items, 7);
    flag("CAN_OaS", par.CAN_OaS);
    flag("CAN_NetS", par.CAN_NetS);
    text("CAN_Delay", par.CAN_Delay);
    text("CAN_TO_SDO", par.CAN_TO_SDO);
    flag("CAN_MB_Start", par.CAN_MB_Start);
    text("CAN_ADD_MB", par.CAN_ADD_MB);
    flag("CAN_Enable_NG", par.CAN_Enable_NG);
    text("CAN_NG_W1", par.CAN_NG_W1);
    text("CAN_NG_W2", par.CAN_NG_W2);
    if (auto v = Element(root, "Modbus_Slave_Baud"))
        par.Modbus_Slave_Baud_Index = ListIndex(CellNumber(*v, 7), Modbus_Baud_Items, 7);
    if (auto v = Element(root, "Modbus_Slave_Parity"))
        par.Modbus_Slave_Parity_Index = ListIndex(CellNumber(*v, 0), Parity_Items, 0);
    text("Modbus_Slave_ID_Dev", par.Modbus_Slave_ID_Dev);
    return par;
}

void Save(const std::string& fileName, const TParGen& par)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocument("GeneralParameter");
    doc.AddComment(SW_Version_Comment);
    auto add = [&](const char* name, const std::string& value) { root.AddChild(name).SetText(value); };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    add("CAN_ID", par.CAN_ID);
    // Adds back the 1 that BitRateIndex removes, so index 7 is stored as "8" and reads back as 7.
    add("CAN_BR", std::to_string(ListIndex(par.CAN_BR_Index, CAN_BR_Items, 7) + 1));
    add("CAN_OaS", flag(par.CAN_OaS));
    add("CAN_NetS", flag(par.CAN_NetS));
    add("CAN_Delay", par.CAN_Delay);
    add("CAN_TO_SDO", par.CAN_TO_SDO);
    add("CAN_MB_Start", flag(par.CAN_MB_Start));
    add("CAN_ADD_MB", par.CAN_ADD_MB);
    add("CAN_Enable_NG", flag(par.CAN_Enable_NG));
    add("CAN_NG_W1", par.CAN_NG_W1);
    add("CAN_NG_W2", par.CAN_NG_W2);
    add("Modbus_Slave_Baud", std::to_string(ListIndex(par.Modbus_Slave_Baud_Index, Modbus_Baud_Items, 7)));
    add("Modbus_Slave_Parity", std::to_string(ListIndex(par.Modbus_Slave_Parity_Index, Parity_Items, 0)));
    add("Modbus_Slave_ID_Dev", par.Modbus_Slave_ID_Dev);
    doc.SaveToFile(Project_File_To_Write(fileName));
}

TCheckResult Controllo_Dati(const TParGen& par)
{
    auto fail = [](int text) { return TCheckError{0, -1, text}; };
    // Every edit is written, checked or not: a character the file cannot hold is refused, naming the field.
    const std::pair<const std::string*, int> edits[] = {
        {&par.CAN_ID, 408},    {&par.CAN_Delay, 411}, {&par.CAN_TO_SDO, 412},         {&par.CAN_ADD_MB, 413},
        {&par.CAN_NG_W1, 414}, {&par.CAN_NG_W2, 414}, {&par.Modbus_Slave_ID_Dev, 448}};
    // The first field holding such a character wins, and the error names that field's text. Both
    // node-guard words share text 414.
    for (const auto& [text, name] : edits)
        if (FirstNonXmlChar(*text) != std::string::npos) return TCheckError{0, -1, Unstorable_Text, name};
    if (!Number_In_Range(par.CAN_ID, 1, 127)) return fail(422);
    // The delay is range-checked only when CAN_NetS is set.
    if (par.CAN_NetS && !Number_In_Range(par.CAN_Delay, 0, 255)) return fail(423);
    if (!Number_In_Range(par.CAN_TO_SDO, 0, 100000)) return fail(424);
    const int s = CellNumber(par.CAN_ADD_MB, -1);
    bool stateRegister = false;  // S takes part in the comparisons only when checked and valid
    if (par.CAN_MB_Start) {
        if (!Number_In_Range(par.CAN_ADD_MB, 0, 65535)) return fail(425);
        stateRegister = true;
    }
    if (par.CAN_Enable_NG) {
        const int r1 = CellNumber(par.CAN_NG_W1, -1);
        const int r2 = CellNumber(par.CAN_NG_W2, -1);
        if (!Number_In_Range(par.CAN_NG_W1, 0, 65535)) return fail(426);
        // The checks run in this order: W1 range, W1 against S, W2 range, W1 against W2, W2
        // against S. For example, with S=5 and W1=5 the result is 427, before W2 is looked at.
        if (stateRegister && r1 == s) return fail(427);
        if (!Number_In_Range(par.CAN_NG_W2, 0, 65535)) return fail(428);
        // Both words have passed their range checks at this point, so the equality is between two
        // valid numbers.
        if (r1 == r2) return fail(429);
        if (stateRegister && r2 == s) return fail(430);
    }
    if (!Number_In_Range(par.Modbus_Slave_ID_Dev, 1, 247)) return fail(449);
    return std::nullopt;
}

}  // namespace UParGen
