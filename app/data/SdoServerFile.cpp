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
    std::set<int> used;
    const int extent = Table_Extent(table, Key_Col);
    for (int r = 0; r < extent; ++r) {
        const TCellRow& row = table[static_cast<size_t>(r)];
        auto fail = [&](int text) { return TCheckError{r + 1, Error_Row_Text, text}; };
        if (!Cell_In_Range(row, 1, 0, 65535)) return fail(616);
        if (!used.insert(CellNumber(Cell(row, 1), -1)).second) return fail(617);
        if (!Cell_In_Range(row, 2, 0, 4)) return fail(618);
        if (!Cell_In_Range(row, 3, 0, 4)) return fail(619);
        if (Trim(Cell(row, 4)).empty()) return fail(620);
        if (!Cell_In_Range(row, 5, 0x2000, 0x5FFF)) return fail(621);
        if (!Cell_In_Range(row, 6, 0, 255)) return fail(622);
        const int nbyte = CellNumber(Cell(row, 7), -1);
        if (nbyte != 1 && nbyte != 2 && nbyte != 4) return fail(623);
    }
    return std::nullopt;
}

}  // namespace USDOServer
