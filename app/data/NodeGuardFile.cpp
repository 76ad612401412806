/*
 * Loads, saves and checks the node-guarding table, with the attributes mapped to columns 1 to 4
 * and keyed on column 1. The row check gives the text number of the first column out of range.
 */
#include "app/data/NodeGuardFile.h"

namespace UNodeGuard {

namespace {
const TAttrColumns Attributes = {{"NodeID", 1}, {"GuardTime", 2}, {"LifeTimeFactor", 3}, {"Mnemonic", 4}};
}

TTableLoad Load(const std::string& fileName) { return Load_Table(fileName, Row_Count, Col_Count, Attributes); }

void Save(const std::string& fileName, const TCellTable& table)
{
    Save_Table(fileName, "Node_Guarding", table, Key_Col, Attributes);
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    return Check_Rows(table, Key_Col, Error_Row_Text, [](const TCellRow& row) {
        if (!Cell_In_Range(row, 1, 1, 127)) return 1312;
        if (!Cell_In_Range(row, 2, 1, 65535)) return 1313;
        if (!Cell_In_Range(row, 3, 1, 255)) return 1314;
        return 0;
    });
}

}  // namespace UNodeGuard
