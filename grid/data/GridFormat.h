#pragma once
// printf-style patterns that users set (FloatFormat, FormatFill's pattern, group count texts), applied only after
// each conversion has been checked against the type of its argument: a pattern that does not fit its arguments
// raises EConvertError instead of reading the wrong type.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using TFormatArg = std::variant<int64_t, double, std::string>;

// Conversions: d i u x X (integers), e E f g G n m (numbers, written with the locale's decimal separator; n also
// groups thousands), s (text), each with optional flags, width and precision; "%%" is a percent sign. Raises
// EConvertError "Format '<pattern>' invalid or incompatible with argument" when a conversion is unknown, takes
// another type, or has no argument left, and when arguments are left over.
std::string FormatTyped(const std::string& pattern, const std::vector<TFormatArg>& args);
