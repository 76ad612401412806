/*
 * Reads, writes and checks the transmit PDO table. Load and save share one column list, so each
 * table row becomes one row element whose seven attributes hold columns 1 to 7 unchanged. Only
 * rows up to the first empty COB-ID are saved or checked.
 */
#include "app/data/TpdoFile.h"

#include "model/ProjectXml.h"

namespace UPDOTransmit {

namespace {
// The order here is the attribute order written to the file. SMA is column 3, the hidden Address
// Start, which is read and written so that saving keeps it.
const TAttrColumns Attributes = {{"COB-ID", 1},  {"Dimension", 2}, {"SMA", 3},      {"OnChange", 4},
                                 {"OnTimer", 5}, {"Timer", 6},     {"Mnemonic", 7}};
}

TTableLoad Load(const std::string& fileName) { return Load_Table(fileName, Row_Count, Col_Count, Attributes); }

void Save(const std::string& fileName, const TCellTable& table)
{
    // "Trasmit" without the n: the name every reader of this file expects.
    Save_Table(fileName, "Trasmit_PDO", table, Key_Col, Attributes);
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    return Check_Rows(table, Key_Col, Error_Row_Text, [](const TCellRow& row) {
        // An empty or non-numeric cell reads as -1, so it fails each of these ranges.
        if (!Cell_In_Range(row, 1, 0x181, 0x57F)) return 1115;
        if (!Cell_In_Range(row, 2, 1, 8)) return 1116;
        // The timer is range-checked only when column 5, On Timer, passes Y_Flag; otherwise any
        // timer text is accepted.
        if (Y_Flag(Cell(row, 5)) && !Cell_In_Range(row, 6, 0, 100000000)) return 1120;
        return 0;
    });
}

}  // namespace UPDOTransmit
