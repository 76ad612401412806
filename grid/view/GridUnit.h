#pragma once
// Small routines of the grid's unit: the time formats of the locale (the separators and the short date format are
// TextRoutines' GetTimeSeparator ... GetShortDateFormat), a window made transparent to the mouse, and the version
// query the grid uses to tell which common controls it runs with.
#include "platform/ui/Controls.h"

#include <cstdint>
#include <string>

// With the locale's time separator of the moment, in the date pickers' letters.
std::string GetShortTimeFormat();  // hours and minutes
std::string GetLongTimeFormat();   // hours, minutes and seconds

// Adds WS_EX_TRANSPARENT to the window's extended style; nothing else.
void MakeWindowTransparent(HWND window);

// The version of a library as major << 16 | minor, or -1 when the file carries no version. Linux libraries carry
// none; the common-controls library answers the fixed version the layer's classic look stands for (5.82: above
// 4.70, below the themed 6).
int64_t QueryFileVersion(const std::string& fileName);
