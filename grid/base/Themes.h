#pragma once
// The visual-style library, bound once at start-up into a table of entry points that the grid, its editors
// and the drop-downs call through. Where the system has no such library the table stays empty, the flag
// says so, and every caller draws its classic look. A missing entry point leaves only that entry empty.
#include "platform/graphics/Graphics.h"
#include "platform/ui/Messages.h"

#include <array>
#include <functional>
#include <string>

struct TThemeData;
using HTHEME = TThemeData*;

// The five entries the program calls.
using TOpenThemeDataProc = HTHEME (*)(HWND Window, const char* ClassList);
using TCloseThemeDataProc = long (*)(HTHEME Theme);
using TDrawThemeBackgroundProc = long (*)(HTHEME Theme, TCanvas* Canvas, int PartId, int StateId, const TRect* Rect,
                                          const TRect* ClipRect);
using TIsThemeActiveProc = bool (*)();
// File, colour-scheme and size names into buffers of the given lengths.
using TGetCurrentThemeNameProc = long (*)(char* FileName, int FileNameLength, char* ColorName, int ColorNameLength,
                                          char* SizeName, int SizeNameLength);

extern TOpenThemeDataProc OpenThemeData;
extern TCloseThemeDataProc CloseThemeData;
extern TDrawThemeBackgroundProc DrawThemeBackground;
extern TIsThemeActiveProc IsThemeActive;
extern TGetCurrentThemeNameProc GetCurrentThemeName;

// Every entry the binding looks up, in the library's order.
constexpr int ThemeEntryCount = 45;
extern const std::array<const char*, ThemeEntryCount> ThemeEntryNames;
void* ThemeEntry(int Index);  // null when unbound

// Where the binding finds the library: the system's by default.
struct TThemeLibrarySource {
    std::function<bool()> Present;
    std::function<void*(const std::string& Name)> ProcAddress;
};
TThemeLibrarySource SystemThemeLibrary();

bool ThemeLibraryLoaded();
// Binds the table; a second call while loaded does nothing.
void LoadThemeLibrary(const TThemeLibrarySource& Source = SystemThemeLibrary());
// Empties the table; nothing when the library is not loaded.
void FreeThemeLibrary();
