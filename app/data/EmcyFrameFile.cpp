#include "app/data/EmcyFrameFile.h"

namespace UEMCYAccess {

namespace {
const TAttrColumns Attributes = {{"ID_EMCY", 1}, {"EMCY_Error_Code", 2}, {"Error_Register", 3}, {"Mnemonic", 4}};
}

TTableLoad Load(const std::string& fileName) { return Load_Table(fileName, Row_Count, Col_Count, Attributes); }

void Save(const std::string& fileName, const TCellTable& table)
{
    Save_Table(fileName, "EMCY", table, Key_Col, Attributes);
}

TCheckResult Controllo_dati(const TCellTable& table)
{
    const int extent = Table_Extent(table, Key_Col);
    for (int r = 0; r < extent; ++r) {
        const TCellRow& row = table[static_cast<size_t>(r)];
        auto fail = [&](int text) { return TCheckError{r + 1, Error_Row_Text, text}; };
        if (!Cell_In_Range(row, 1, 1, 127)) return fail(712);
        if (!Cell_In_Range(row, 2, 0, 0xFFFF)) return fail(713);
        if (!Cell_In_Range(row, 3, 0, 0xFF)) return fail(714);
    }
    return std::nullopt;
}

}  // namespace UEMCYAccess
