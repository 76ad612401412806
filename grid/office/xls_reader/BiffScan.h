#pragma once
// What libfreexl leaves out of a legacy workbook: the results formulas were saved with, and the booleans. Read
// straight from the workbook stream of the compound file; every offset is checked, anything odd is skipped.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct BiffValue {
    enum Kind { Number, Text } kind = Text;
    double number = 0;
    std::string text;  // UTF-8; "TRUE" or "FALSE" for a boolean
};

// (row, column) 0-based -> value, for the worksheet of that name; empty when the file cannot be read so.
std::map<std::pair<uint32_t, uint32_t>, BiffValue> ScanFormulasAndBooleans(const std::string& file,
                                                                           const std::string& sheetName);
