/*
 * TThemeFakeScope reloads the theme library with a resolver that hands out the theme_fake
 * functions, so every call the library makes lands in one process-wide TThemeFakeData. Open
 * records the class list and returns the state's address as handle; Draw logs the most recently
 * opened class with part, state and rect; Active and Name answer from the state. Each scope resets
 * that state first, so its log starts empty.
 */
#pragma once
// A visual-style library for tests: bound for the life of a scope, it answers the theme name it is given and
// logs every part it is asked to draw.
#include "grid/base/Themes.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

struct TThemeFakeCall {
    std::string ThemeClass;
    int Part = 0;
    int State = 0;
    TRect Rect;
};

struct TThemeFakeData {
    bool Active = true;
    std::string ColorScheme = "NormalColor";
    std::vector<TThemeFakeCall> Calls;
    std::string OpenClass;
};

inline TThemeFakeData& ThemeFakeState()
{
    // A function-local static, shared by every scope and every fake function.
    static TThemeFakeData state;
    return state;
}

namespace theme_fake {
inline HTHEME Open(HWND, const char* classList)
{
    ThemeFakeState().OpenClass = classList;
    return reinterpret_cast<HTHEME>(&ThemeFakeState());
}
inline long Close(HTHEME) { return 0; }
inline long Draw(HTHEME, TCanvas*, int part, int state, const TRect* r, const TRect*)
{
    ThemeFakeState().Calls.push_back({ThemeFakeState().OpenClass, part, state, *r});
    return 0;
}
inline bool Active() { return ThemeFakeState().Active; }
inline long Name(char* file, int, char* color, int colorLength, char* size, int)
{
    file[0] = size[0] = 0;
    const std::string& scheme = ThemeFakeState().ColorScheme;
    scheme.copy(color, static_cast<size_t>(colorLength));
    color[std::min<size_t>(scheme.size(), static_cast<size_t>(colorLength))] = 0;
    return 0;
}
inline void Other() {}
}  // namespace theme_fake

class TThemeFakeScope {
public:
    explicit TThemeFakeScope(std::set<std::string> missing = {})
    {
        ThemeFakeState() = TThemeFakeData();
        // The library is freed before loading so the new resolver is the one used.
        FreeThemeLibrary();
        LoadThemeLibrary({[] { return true; },
                          [missing](const std::string& name) -> void* {
                              // Names in missing resolve to null so a test can see how the library
                              // behaves without that entry; names not listed below get a no-op.
                              if (missing.count(name)) return nullptr;
                              if (name == "OpenThemeData") return reinterpret_cast<void*>(&theme_fake::Open);
                              if (name == "CloseThemeData") return reinterpret_cast<void*>(&theme_fake::Close);
                              if (name == "DrawThemeBackground") return reinterpret_cast<void*>(&theme_fake::Draw);
                              if (name == "IsThemeActive") return reinterpret_cast<void*>(&theme_fake::Active);
                              if (name == "GetCurrentThemeName") return reinterpret_cast<void*>(&theme_fake::Name);
                              return reinterpret_cast<void*>(&theme_fake::Other);
                          }});
    }
    // Freeing on exit keeps later tests from reaching the fake functions.
    ~TThemeFakeScope() { FreeThemeLibrary(); }
    TThemeFakeScope(const TThemeFakeScope&) = delete;
    TThemeFakeScope& operator=(const TThemeFakeScope&) = delete;
};
