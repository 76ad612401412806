/*
 * Loads, saves and checks the SDO client table of sdo.xml. Hi Byte, Lo Byte and R/W share one
 * packed conf attribute: Load splits it into three cells and Save packs them again through
 * Pack_Conf. Each other column maps to an attribute of its own. Controllo_dati checks the rows up
 * to the table's extent and keeps a set of addresses across rows, so a repeated address fails.
 */
#include "app/data/SdoClientFile.h"

#include "app/data/CellNumber.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDoc.h"

#include <cstdint>
#include <set>

namespace USDOClient {

int Pack_Conf(const std::string& hiByte, const std::string& loByte, const std::string& readWrite)
{
    const auto hi = static_cast<uint32_t>(CellNumber(hiByte, 0));
    const auto lo = static_cast<uint32_t>(CellNumber(loByte, 0));
    const uint32_t w = UpperCase(readWrite) == "READWRITE" ? 1 : 0;
    // Hi takes bits 5-7, the R/W flag bit 4 and Lo the low bits, so Hi 2, Lo 3 and ReadWrite give
    // 3 + 64 + 16 = 83. The row checks keep Hi and Lo to 0..4, so the fields never overlap.
    return static_cast<int>((lo + 32 * hi + 16 * w) & 0xFF);
}

TTableLoad Load(const std::string& fileName)
{
    return Load_Table(fileName, Row_Count, Col_Count, [](const TXmlNode& node, TCellRow& row) {
        // This reverses Pack_Conf: 83 gives Hi (83 >> 5) & 7 = 2, Lo 83 & 7 = 3 and ReadWrite from
        // bit 4 (16). Bit 3 is never read.
        const auto conf = static_cast<uint32_t>(CellNumber(Attr(node, "conf"), 0)) & 0xFF;
        row[2] = std::to_string((conf >> 5) & 7);
        row[3] = std::to_string(conf & 7);
        row[4] = (conf & 0x10) ? "ReadWrite" : "ReadOnly";
        row[1] = Attr(node, "IndexA");
        row[5] = Attr(node, "devIDB");
        row[6] = Attr(node, "IndexB");
        row[7] = Attr(node, "SubindexB");
        row[8] = Attr(node, "nbyteB");
        row[9] = Attr(node, "mnemonico");
    });
}

void Save(const std::string& fileName, const TCellTable& table)
{
    Save_Table(fileName, "sdo", table, Key_Col, [](const TCellRow& row, TRowWriter& node) {
        auto cell = [&](int c) { return Cell(row, c); };
        node.SetAttribute("conf", std::to_string(Pack_Conf(cell(2), cell(3), cell(4))));
        node.SetAttribute("IndexA", cell(1));
        // SubindexA is not a column, so every row is written with 0 and nothing reads it back.
        node.SetAttribute("SubindexA", "0");
        node.SetAttribute("devIDB", cell(5));
        node.SetAttribute("IndexB", cell(6));
        node.SetAttribute("SubindexB", cell(7));
        node.SetAttribute("nbyteB", cell(8));
        node.SetAttribute("mnemonico", cell(9));
    });
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    std::set<int> used;  // addresses of the rows above
    return Check_Rows(table, Key_Col, Error_Row_Text, [&](const TCellRow& row) {
        if (!Cell_In_Range(row, 1, 0, 65535)) return 517;
        // The set holds the addresses of rows already passed, so a second row with the same
        // address fails with 518. The range check above refuses a non-number before the -1
        // fallback could land in the set.
        if (!used.insert(CellNumber(Cell(row, 1), -1)).second) return 518;
        if (!Cell_In_Range(row, 2, 0, 4)) return 519;
        if (!Cell_In_Range(row, 3, 0, 4)) return 520;
        if (Trim(Cell(row, 4)).empty()) return 521;
        if (!Cell_In_Range(row, 5, 1, 127)) return 522;
        if (!Cell_In_Range(row, 6, 0x1000, 0xFFFF)) return 523;
        if (!Cell_In_Range(row, 7, 0, 255)) return 524;
        // NByte must be exactly 1, 2 or 4; a cell that is not a number gives -1 and fails.
        const int nbyte = CellNumber(Cell(row, 8), -1);
        if (nbyte != 1 && nbyte != 2 && nbyte != 4) return 525;
        return 0;
    });
}

}  // namespace USDOClient
