/*
 * Writes doubles with snprintf, then swaps each '.' for the locale's decimal separator;
 * FormatNumber also groups the integer digits with the thousand separator. Both separators are
 * read from FormatSettings at each call.
 */
#include "platform/rtl/FloatFormat.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cstdio>

namespace {

// printf writes '.' whatever the process locale is set to here; put the locale's separator in its place.
std::string LocalizeDecimal(const std::string& text)
{
    const std::string ds = Utf8Char(FormatSettings().DecimalSeparator);
    std::string out;
    for (const char c : text) {
        if (c == '.') out += ds;
        else out += c;
    }
    return out;
}

std::string Printf(const char* fmt, int decimals, double value)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, decimals, value);
    return buf;
}

}  // namespace

std::string FormatFixed(double value, int decimals)
{
    // Decimals are clamped to 0..18, so a negative count gives no fractional part.
    return LocalizeDecimal(Printf("%.*f", std::clamp(decimals, 0, 18), value));
}

std::string FormatNumber(double value, int decimals)
{
    const std::string plain = Printf("%.*f", std::clamp(decimals, 0, 18), value);
    // The minus sign is copied first and left out of the grouping.
    const size_t digitsStart = (!plain.empty() && plain[0] == '-') ? 1 : 0;
    size_t digitsEnd = plain.find('.');
    if (digitsEnd == std::string::npos) digitsEnd = plain.size();
    const std::string ts = Utf8Char(FormatSettings().ThousandSeparator);
    std::string out = plain.substr(0, digitsStart);
    for (size_t i = digitsStart; i < digitsEnd; ++i) {
        // For "1234567.50", digitsEnd is 7: separators go before i=1 and i=4 (6 and 3 digits
        // left), giving "1,234,567" plus the localized ".50".
        if (i > digitsStart && (digitsEnd - i) % 3 == 0) out += ts;
        out += plain[i];
    }
    return out + LocalizeDecimal(plain.substr(digitsEnd));
}

std::string FormatGeneral(double value)
{
    return LocalizeDecimal(Printf("%.*g", 15, value));
}
