/*
 * Reports what the system and an installed office suite look like so that a form can pick a grid
 * style. The platform checks read version globals and the loaded theme library. The office checks
 * go through a TRegistryView: the program uses the current user's registry, and tests pass their
 * own. DetectOfficeTheme tries the 2010 key, then the 2007 key, and falls back to the XP colour
 * scheme only when neither key holds a Theme value.
 */
#include "grid/base/Styles.h"

#include "grid/base/Themes.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/SystemInfo.h"

namespace {

const char* const kOffice2010General = "Software\\Microsoft\\Office\\14.0\\Common\\General";
const char* const kOffice2007General = "Software\\Microsoft\\Office\\12.0\\Common\\General";
const char* const kOffice2010Common = "Software\\Microsoft\\Office\\14.0\\Common";
const char* const kOffice2007Common = "Software\\Microsoft\\Office\\12.0\\Common";

// The current user's keys in the registry stand-in. No office suite runs here, so its keys are normally missing.
class TStandInRegistry : public TRegistryView {
public:
    // Each call builds its own TRegistry and the class holds no fields, so one shared static
    // instance can serve every caller.
    bool KeyExists(const std::string& Path) const override { return TRegistry().KeyExists(Path); }
    bool ReadInteger(const std::string& Path, const std::string& Name, int& Value) const override
    {
        TRegistry reg;
        // A Theme value of any type other than integer counts as missing rather than being
        // converted.
        if (!reg.OpenKeyReadOnly(Path) || reg.GetDataType(Name) != TRegDataType::rdInteger) return false;
        Value = reg.ReadInteger(Name);
        return true;
    }
};

}  // namespace

const TRegistryView& CurrentUserRegistry()
{
    // Built on first use and then shared; the default arguments of the detection routines resolve
    // to it.
    static const TStandInRegistry registry;
    return registry;
}

bool IsCommonControlsV6() { return CommonControlsMajorVersion > 5; }

bool IsVistaOrNewer() { return Win32MajorVersion >= 6; }

// Version 5.1 is the first to pass, so 5.0 fails, and any major version of 6 or more passes on the
// major number alone.
bool IsWinXPOrNewer() { return Win32MajorVersion > 5 || (Win32MajorVersion == 5 && Win32MinorVersion >= 1); }

int DetectXPColorScheme()
{
    // Without a loaded theme library, an active visual style or version 6 common controls, callers
    // get 0, which DetectOfficeTheme maps to the classic look.
    if (!IsWinXPOrNewer() || !ThemeLibraryLoaded()) return 0;
    if (!IsThemeActive || !IsThemeActive() || !IsCommonControlsV6()) return 0;
    if (!GetCurrentThemeName) return 0;
    // The buffers start zeroed and only 255 of their 256 bytes are offered, so the colour name
    // stays terminated even if the call writes nothing.
    char file[256] = {}, color[256] = {}, size[256] = {};
    GetCurrentThemeName(file, 255, color, 255, size, 255);
    const std::string scheme = color;
    if (scheme.empty()) return 0;
    // The name counts when it occurs within the scheme's full name ("Normal" is blue).
    if (std::string("NormalColor").find(scheme) != std::string::npos) return 1;
    if (std::string("HomeStead").find(scheme) != std::string::npos) return 2;
    if (std::string("Metallic").find(scheme) != std::string::npos) return 3;
    return 0;
}

std::string DefaultUIFontName() { return IsVistaOrNewer() ? "Segoe UI" : "Tahoma"; }

int DetectOfficeVersion(const TRegistryView& Registry)
{
    // The 2010 key is checked first, so a user with both suites gets 2.
    if (Registry.KeyExists(kOffice2010General)) return 2;
    if (Registry.KeyExists(kOffice2007General)) return 1;
    return 0;
}

int ReadOfficeThemeValue(const TRegistryView& Registry, const std::string& KeyPath)
{
    int value = -1;
    // The -1 default doubles as the "missing" marker, so a stored Theme of -1 reads the same as no
    // value at all.
    if (!Registry.KeyExists(KeyPath) || !Registry.ReadInteger(KeyPath, "Theme", value)) return -1;
    return value;
}

TOfficeTheme DetectOfficeTheme(const TRegistryView& Registry)
{
    // Only -1 (missing) falls through to the next source; a present but unknown value such as 4
    // stops here at ot2003Blue. Example: with no 2010 key and a 2007 Theme of 2, the result is
    // ot2007Silver.
    switch (ReadOfficeThemeValue(Registry, kOffice2010Common)) {
    case 1: return ot2010Blue;
    case 2: return ot2010Silver;
    case 3: return ot2010Black;
    case -1: break;
    default: return ot2003Blue;
    }
    switch (ReadOfficeThemeValue(Registry, kOffice2007Common)) {
    case 1: return ot2007Blue;
    case 2: return ot2007Silver;
    case 3: return ot2007Black;
    case -1: break;
    default: return ot2003Blue;
    }
    // Case 0 covers both "no visual styles" and an unrecognised scheme name, and both give the
    // classic look.
    switch (DetectXPColorScheme()) {
    case 1: return ot2003Blue;
    case 2: return ot2003Olive;
    case 3: return ot2003Silver;
    default: return ot2003Classic;
    }
}
