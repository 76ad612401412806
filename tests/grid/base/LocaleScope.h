#pragma once
// Sets the process-wide number and date settings for one test and puts the old ones back afterwards.
#include "platform/rtl/Locale.h"

#include <string>

class TLocaleScope {
public:
    TLocaleScope(char32_t thousand, char32_t decimal, char32_t date = '/', std::string shortDate = "dd/MM/yyyy",
                 char32_t time = ':')
        : FSaved(FormatSettings())
    {
        TFormatSettings& s = FormatSettings();
        s.ThousandSeparator = thousand;
        s.DecimalSeparator = decimal;
        s.DateSeparator = date;
        s.ShortDateFormat = std::move(shortDate);
        s.TimeSeparator = time;
    }
    ~TLocaleScope() { FormatSettings() = FSaved; }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    TFormatSettings FSaved;
};
