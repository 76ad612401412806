#pragma once
// Runs a test in the user locale `name` (as LC_ALL gives it) and puts the one before back afterwards. A
// right-to-left mode takes effect only in a Middle-East locale.
#include "platform/rtl/Locale.h"

#include <cstdlib>
#include <string>

class TLanguageScope {
public:
    explicit TLanguageScope(const char* name)
    {
        if (const char* old = std::getenv("LC_ALL")) {
            FOld = old;
            FHadOld = true;
        }
        setenv("LC_ALL", name, 1);
        RefreshMiddleEastLocale();
    }
    ~TLanguageScope()
    {
        if (FHadOld)
            setenv("LC_ALL", FOld.c_str(), 1);
        else
            unsetenv("LC_ALL");
        RefreshMiddleEastLocale();
    }
    TLanguageScope(const TLanguageScope&) = delete;
    TLanguageScope& operator=(const TLanguageScope&) = delete;

private:
    std::string FOld;
    bool FHadOld = false;
};
