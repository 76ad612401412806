#pragma once
// Internal: what the .xlsx reader and the legacy reader's decoder share while they collect a sheet's cells.
#include "grid/office/OfficeDocuments.h"

#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace office::detail {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetCols = 16384;

// Row by row, left to right.
bool CellBefore(const SheetCell& a, const SheetCell& b);

// Collects cells and keeps the used range; refuses a cell outside the sheet limits, or one that makes the used
// range span more than MaxSheetCells, as soon as it comes. A cell named again replaces the one kept. Finish gives
// the cells in row order.
class SheetBuilder {
public:
    void Add(SheetCell cell);
    SheetData Finish();

private:
    SheetData FData;
    std::map<std::pair<int, int>, SheetCell> FLate;  // cells that came after one further on
    int FFirstCol = MaxSheetCols + 1, FFirstRow = MaxSheetRows + 1, FLastCol = 0, FLastRow = 0;
};

// "2024-01-31", "2024-01-31T12:30:00", "2024-01-31 12:30:00" or "12:30:00" (seconds may have a fraction) as days
// since 1899-12-30; nullopt for anything else.
std::optional<double> IsoDateTimeSerial(std::string_view text);

// The legacy reader's side: sheet names and one sheet's cells of an .xls file.
std::vector<std::string> ListLegacySheets(const std::string& fileName);
SheetData ReadLegacySheet(const std::string& fileName, const std::string& sheetName);

}  // namespace office::detail
