/*
 * Loads, saves and checks the emergency frame table through the shared table routines, using this
 * file's column map and text numbers.
 */
#include "app/data/EmcyFrameFile.h"

namespace UEMCYAccess {

namespace {
// Maps each column to its XML attribute; column 0, the row number, is not stored.
const TAttrColumns Attributes = {{"ID_EMCY", 1}, {"EMCY_Error_Code", 2}, {"Error_Register", 3}, {"Mnemonic", 4}};
}

TTableLoad Load(const std::string& fileName) { return Load_Table(fileName, Row_Count, Col_Count, Attributes); }

void Save(const std::string& fileName, const TCellTable& table)
{
    Save_Table(fileName, "EMCY", table, Key_Col, Attributes);
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    // Each rule returns the text number of the first cell that fails, or 0 when the row passes.
    return Check_Rows(table, Key_Col, Error_Row_Text, [](const TCellRow& row) {
        if (!Cell_In_Range(row, 1, 1, 127)) return 712;
        if (!Cell_In_Range(row, 2, 0, 0xFFFF)) return 713;
        if (!Cell_In_Range(row, 3, 0, 0xFF)) return 714;
        return 0;
    });
}

}  // namespace UEMCYAccess
