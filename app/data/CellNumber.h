#pragma once
// Numbers typed into cells and edit boxes, read the way every editor and check reads them.
#include <string>

// Signed 32-bit integer: optional leading blanks, an optional "+" or "-", then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X". Empty text, anything after the digits
// (a trailing blank too) and values outside the 32-bit range give `def`.
int CellNumber(const std::string& text, int def);

// The text, read as a number with default -1, lies in lo..hi. Text that is not a number counts -1,
// which no range of the checks includes.
bool Number_In_Range(const std::string& text, int lo, int hi);

// Blanks (only ' ') removed at both ends; Trim in SysUtils also removes control characters.
std::string TrimBlanks(const std::string& s);
