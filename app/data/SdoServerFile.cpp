/*
 * Loads, saves and checks the SDO server table of sdo_server.xml; the attribute list stores each
 * column as an attribute of its own.
 */
#include "app/data/SdoServerFile.h"

#include "app/data/CellNumber.h"
#include "platform/rtl/SysUtils.h"

#include <set>

namespace USDOServer {

namespace {
const TAttrColumns Attributes = {{"Address", 1},  {"HiWord", 2},   {"LoWord", 3}, {"R_W", 4},
                                 {"Index", 5},    {"SubIndex", 6}, {"nByte", 7},  {"Mnemonic", 8}};
}

TTableLoad Load(const std::string& fileName) { return Load_Table(fileName, Row_Count, Col_Count, Attributes); }

void Save(const std::string& fileName, const TCellTable& table)
{
    Save_Table(fileName, "SDO_Server", table, Key_Col, Attributes);
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    // The set lives for one check call and collects the addresses of rows that already passed, so
    // a repeated address returns 617 on its second row.
    std::set<int> used;
    return Check_Rows(table, Key_Col, Error_Row_Text, [&](const TCellRow& row) {
        if (!Cell_In_Range(row, 1, 0, 65535)) return 616;
        if (!used.insert(CellNumber(Cell(row, 1), -1)).second) return 617;
        if (!Cell_In_Range(row, 2, 0, 4)) return 618;
        if (!Cell_In_Range(row, 3, 0, 4)) return 619;
        if (Trim(Cell(row, 4)).empty()) return 620;
        // The allowed Index range is 0x2000..0x5FFF, narrower than the client table's
        // 0x1000..0xFFFF.
        if (!Cell_In_Range(row, 5, 0x2000, 0x5FFF)) return 621;
        if (!Cell_In_Range(row, 6, 0, 255)) return 622;
        const int nbyte = CellNumber(Cell(row, 7), -1);
        if (nbyte != 1 && nbyte != 2 && nbyte != 4) return 623;
        return 0;
    });
}

}  // namespace USDOServer
