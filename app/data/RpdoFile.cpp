/*
 * Loads, saves and checks the receive PDO table through the shared table functions, using one
 * attribute list to map XML attributes to grid columns.
 */
#include "app/data/RpdoFile.h"

namespace UPDOReceive {

namespace {
// id_dev_orig, posind and n_tpdo are constants of the format and are never read back.
const TAttrColumns Attributes = {{"cobid", 1},      {"id_dev_orig", -1, "1"}, {"dimension", 2},
                                 {"posind", -1, "0"}, {"n_tpdo", -1, "0"},     {"TimeOut", 3},
                                 {"Mnemonic", 4}};
}

// An attribute with a fixed value is never read into a cell, and file rows past Row_Count are only
// counted.
TTableLoad Load(const std::string& fileName) { return Load_Table(fileName, Row_Count, Col_Count, Attributes); }

void Save(const std::string& fileName, const TCellTable& table)
{
    // Only rows up to the first blank Cob-ID are written, and each fixed attribute is written with
    // its constant value.
    Save_Table(fileName, "rpdodef", table, Key_Col, Attributes);
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    return Check_Rows(table, Key_Col, Error_Row_Text, [](const TCellRow& row) {
        // Each check returns the text number of the first failure in the row, and 0 lets the row
        // pass.
        if (!Cell_In_Range(row, 1, 0x181, 0x57F)) return 912;
        if (!Cell_In_Range(row, 2, 1, 8)) return 913;
        if (!Cell_In_Range(row, 3, 0, 100000000)) return 914;
        return 0;
    });
}

}  // namespace UPDOReceive
