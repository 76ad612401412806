/*
 * Reads the number typed into a cell, checks it against a range, and strips spaces from both ends
 * of a text.
 */
#include "app/data/CellNumber.h"

#include "platform/rtl/SysUtils.h"

#include <cstdint>

int CellNumber(const std::string& text, int def)
{
    int64_t value = 0;
    return ParseIntegerText(text, 32, THexBeyondSigned::Refuse, value) ? static_cast<int>(value) : def;
}

bool Number_In_Range(const std::string& text, int lo, int hi)
{
    // Text that is not a number becomes -1, so a range starting at 0 or above rejects it.
    const int value = CellNumber(text, -1);
    return value >= lo && value <= hi;
}

std::string TrimBlanks(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    // Empty or all-space text gives an empty string.
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}
