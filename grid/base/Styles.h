#pragma once
// The vocabulary by which a form gives every grid and drop-down editor one visual style: the styles, the
// colour tones, the two interfaces components implement, and the routines that find out what the system
// and an installed office suite look like.
#include "grid/base/GridTypes.h"

#include <string>

// clang-format off
enum TQexStyle {
    tsOffice2003Blue, tsOffice2003Silver, tsOffice2003Olive, tsOffice2003Classic, tsOffice2007Luna,
    tsOffice2007Obsidian, tsWindowsXP, tsWhidbey, tsCustom, tsOffice2007Silver, tsWindowsVista, tsWindows7,
    tsTerminal, tsOffice2010Blue, tsOffice2010Silver, tsOffice2010Black
};
// clang-format on

// clang-format off
enum TOfficeTheme {
    ot2003Blue, ot2003Silver, ot2003Olive, ot2003Classic, ot2007Blue, ot2007Silver, ot2007Black, ot2010Blue,
    ot2010Silver, ot2010Black, otUnknown
};
// clang-format on

CORVANE_ENUM_NAMES(TQexStyle, "tsOffice2003Blue", "tsOffice2003Silver", "tsOffice2003Olive", "tsOffice2003Classic",
                   "tsOffice2007Luna", "tsOffice2007Obsidian", "tsWindowsXP", "tsWhidbey", "tsCustom",
                   "tsOffice2007Silver", "tsWindowsVista", "tsWindows7", "tsTerminal", "tsOffice2010Blue",
                   "tsOffice2010Silver", "tsOffice2010Black")
CORVANE_ENUM_NAMES(TOfficeTheme, "ot2003Blue", "ot2003Silver", "ot2003Olive", "ot2003Classic", "ot2007Blue",
                   "ot2007Silver", "ot2007Black", "ot2010Blue", "ot2010Silver", "ot2010Black", "otUnknown")

struct TColorTone {
    TColor BrushColor = clNone;
    TColor BorderColor = clNone;
    TColor TextColor = clNone;
};

// The button drawers read Background, Hover, Selected and Disabled by state.
struct TColorTones {
    TColorTone Background;
    TColorTone Foreground;
    TColorTone Selected;
    TColorTone Hover;
    TColorTone Disabled;
};

// Implemented by a component next to its class; asked for with dynamic_cast.
class IQexStyle {
public:
    static constexpr const char* IID = "{11AC2DDC-C087-4298-AB6E-EA1B5017511B}";
    // The component takes the colours and look of the style.
    virtual void SetComponentStyle(TQexStyle AStyle) = 0;

protected:
    ~IQexStyle() = default;
};

class IQexTones {
public:
    static constexpr const char* IID = "{1F492643-6699-4F25-8B34-3233FA735036}";
    // The component takes its colours from the tones.
    virtual void SetColorTones(const TColorTones& ATones) = 0;

protected:
    ~IQexTones() = default;
};

// ---- What the system looks like
bool IsCommonControlsV6();
bool IsVistaOrNewer();
bool IsWinXPOrNewer();
// 1 blue ("NormalColor"), 2 olive ("HomeStead"), 3 silver ("Metallic"); 0 without visual styles.
int DetectXPColorScheme();
std::string DefaultUIFontName();  // "Segoe UI" from Vista on, else "Tahoma"

// ---- What an installed office suite looks like, read from the current user's keys
// The keys the detection reads; the program's is the registry stand-in, tests give their own.
class TRegistryView {
public:
    virtual bool KeyExists(const std::string& Path) const = 0;
    virtual bool ReadInteger(const std::string& Path, const std::string& Name, int& Value) const = 0;

protected:
    ~TRegistryView() = default;
};
const TRegistryView& CurrentUserRegistry();

// 2 with the 2010 suite, 1 with the 2007 one, else 0.
int DetectOfficeVersion(const TRegistryView& Registry = CurrentUserRegistry());
// The integer "Theme" of the key; -1 when the key or the value is missing.
int ReadOfficeThemeValue(const TRegistryView& Registry, const std::string& KeyPath);
// The office colour scheme, or the Windows XP one without an office suite; never otUnknown.
TOfficeTheme DetectOfficeTheme(const TRegistryView& Registry = CurrentUserRegistry());
