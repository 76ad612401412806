#pragma once
// Numbers written the way the Windows run-time's Format writes its "%f", "%n" and "%g" conversions: with
// the locale's decimal separator (and thousand separator for "%n"), read at each call.
#include <string>

// "%.<decimals>f": fixed decimals, no thousand separators.
std::string FormatFixed(double value, int decimals);
// "%.<decimals>n": fixed decimals with thousand separators in the integer part.
std::string FormatNumber(double value, int decimals);
// "%g": the shortest of fixed and scientific notation with 15 significant digits.
std::string FormatGeneral(double value);
