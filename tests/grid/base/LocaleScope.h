#pragma once
// Sets the process-wide number and date settings for one test and puts the old ones back afterwards.
#include "platform/rtl/Locale.h"

#include <clocale>
#include <string>
#include <utility>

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
    // The settings of an installed locale ("de_DE.UTF-8"), and its character classes for the C library;
    // Installed() answers false, and nothing changes, when it is not installed.
    explicit TLocaleScope(const std::string& name) : FSaved(FormatSettings())
    {
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        FSavedCType = ctype ? ctype : "C";
        FInstalled = std::setlocale(LC_CTYPE, name.c_str()) != nullptr;
        if (FInstalled) FormatSettings() = LocaleFormatSettings(name);
    }
    ~TLocaleScope()
    {
        FormatSettings() = FSaved;
        if (!FSavedCType.empty()) std::setlocale(LC_CTYPE, FSavedCType.c_str());
    }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;
    bool Installed() const { return FInstalled; }

private:
    TFormatSettings FSaved;
    std::string FSavedCType;
    bool FInstalled = true;
};
