/*
 * Formats a printf-style pattern against a list of typed arguments and checks each conversion
 * before handing it to snprintf, so a mismatch raises EConvertError instead of reading the wrong
 * type. FormatTyped walks the pattern, copies plain text and parses one directive at a time,
 * taking the arguments in order. Results of the floating conversions go through Localize for the
 * locale's separators, and every failed check ends in Refuse.
 */
#include "grid/data/GridFormat.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/System.h"
#include "platform/rtl/Unicode.h"

#include <cstdio>
#include <cstring>

namespace {

// Every failure in FormatTyped ends here, and the message quotes the whole pattern rather than the
// directive that failed.
[[noreturn]] void Refuse(const std::string& pattern)
{
    throw EConvertError("Format '" + pattern + "' invalid or incompatible with argument");
}

// "1234567.5" with the locale's separators; grouping only the integer digits.
std::string Localize(const std::string& text, bool groupThousands)
{
    const TFormatSettings& fs = FormatSettings();
    const size_t dot = text.find('.');
    std::string intPart = dot == std::string::npos ? text : text.substr(0, dot);
    std::string rest = dot == std::string::npos ? "" : Utf8Char(fs.DecimalSeparator) + text.substr(dot + 1);
    if (groupThousands) {
        size_t first = intPart.find_first_of("0123456789");
        size_t last = intPart.find_last_of("0123456789");
        if (first != std::string::npos) {
            std::string digits = intPart.substr(first, last - first + 1);
            std::string grouped;
            for (size_t i = 0; i < digits.size(); ++i) {
                // A separator goes before each digit that has a multiple of three digits after it.
                // With a comma as ThousandSeparator, "-1234567.5" has the digits "1234567" (7 of
                // them), so separators fall before i=1 and i=4, giving "-1,234,567", then the
                // decimal separator and "5".
                if (i > 0 && (digits.size() - i) % 3 == 0) grouped += Utf8Char(fs.ThousandSeparator);
                grouped += digits[i];
            }
            // Any sign before the digit run and any text after it stay in place.
            intPart = intPart.substr(0, first) + grouped + intPart.substr(last + 1);
        }
    }
    return intPart + rest;
}

}  // namespace

std::string FormatTyped(const std::string& pattern, const std::vector<TFormatArg>& args)
{
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // One conversion: flags, width, precision, then its letter. A '*' would read an argument as a number.
        size_t j = i + 1;
        while (j < pattern.size() && std::strchr("-+ #0", pattern[j])) ++j;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
        if (j < pattern.size() && pattern[j] == '.') {
            ++j;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') ++j;
        }
        // Either the pattern ends inside a directive or no argument is left for this one.
        if (j >= pattern.size() || next >= args.size()) Refuse(pattern);
        const char conv = pattern[j];
        if (conv == '\0') Refuse(pattern);  // strchr would match the terminator
        std::string directive = pattern.substr(i, j - i);
        const TFormatArg& arg = args[next++];
        char buf[512];
        if (std::strchr("diuxX", conv)) {
            const auto* v = std::get_if<int64_t>(&arg);
            if (!v) Refuse(pattern);
            // The length modifier follows the flags, width and precision, so "%5d" becomes "%5lld"
            // and takes the value as long long.
            directive += "ll";
            directive += conv;
            std::snprintf(buf, sizeof buf, directive.c_str(), static_cast<long long>(*v));
            out += buf;
        } else if (std::strchr("eEfgGnm", conv)) {
            double value;
            if (const auto* d = std::get_if<double>(&arg))
                value = *d;
            else if (const auto* n = std::get_if<int64_t>(&arg))
                value = static_cast<double>(*n);  // a whole number is a number too
            else
                Refuse(pattern);
            // n and m are both printed as f and both get thousand grouping from Localize; the
            // other letters only get the decimal separator.
            const bool money = conv == 'n' || conv == 'm';
            directive += money ? 'f' : conv;
            std::snprintf(buf, sizeof buf, directive.c_str(), value);
            out += Localize(buf, money);
        } else if (conv == 's') {
            const auto* s = std::get_if<std::string>(&arg);
            if (!s) Refuse(pattern);
            directive += 's';
            std::snprintf(buf, sizeof buf, directive.c_str(), s->c_str());
            // If the result fills the whole buffer, snprintf has cut it short, so the argument's
            // text is used as it is, without width or precision.
            out += std::strlen(buf) + 1 < sizeof buf ? std::string(buf) : *s;
        } else {
            Refuse(pattern);
        }
        // Resumes after the conversion letter, because the loop's increment steps past it.
        i = j;
    }
    // "%d items" with {5} gives "5 items", but with {5, 6} or with {2.5} it raises.
    if (next != args.size()) Refuse(pattern);
    return out;
}
