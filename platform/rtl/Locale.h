#pragma once
// The process-wide number and date settings that text conversions read at each call (Windows keeps them
// in the user locale). They start from the user's locale and may be changed at run time.
#include <string>

struct TFormatSettings {
    char32_t DateSeparator = '/';
    char32_t TimeSeparator = ':';
    char32_t ThousandSeparator = ',';
    char32_t DecimalSeparator = '.';
    std::string ShortDateFormat = "M/d/yyyy";  // "d", "M", "y" letters as Windows writes them
    // "H" 24-hour, "h" 12-hour, "m", "s", "tt" AM/PM; ":" stands for TimeSeparator.
    std::string ShortTimeFormat = "HH:mm";
    std::string LongTimeFormat = "HH:mm:ss";
    std::string OemCodePage = "CP437";         // the code page of console text files, as iconv names it
};

TFormatSettings& FormatSettings();

// The settings the locale `name` ("" = the user's, from LANG and LC_*) gives; unknown names give the
// defaults above.
TFormatSettings LocaleFormatSettings(const std::string& name);

// A C library time format ("%I:%M:%S %p") in the letters above ("hh:mm:ss tt"); empty when it shows no hours
// and minutes.
std::string TimeFormatFromStrftime(const std::string& format);

// True when the user's locale (LC_ALL, LC_MESSAGES or LANG, the first one set) is in a language written right to
// left: Arabic, Hebrew, Persian, Urdu... Only then do controls honour a right-to-left mode, as Windows did on its
// Middle-East versions. Read once; RefreshMiddleEastLocale reads the environment again.
bool MiddleEastLocale();
void RefreshMiddleEastLocale();
// The same test for a locale name such as "he_IL.UTF-8" or "ar".
bool IsMiddleEastLocaleName(const std::string& name);
