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
    const int extent = Table_Extent(table, Key_Col);
    for (int r = 0; r < extent; ++r) {
        const TCellRow& row = table[static_cast<size_t>(r)];
        auto fail = [&](int text) { return TCheckError{r + 1, Error_Row_Text, text}; };
        if (!Cell_In_Range(row, 1, 1, 127)) return fail(1312);
        if (!Cell_In_Range(row, 2, 1, 65535)) return fail(1313);
        if (!Cell_In_Range(row, 3, 1, 255)) return fail(1314);
    }
    return std::nullopt;
}

}  // namespace UNodeGuard
