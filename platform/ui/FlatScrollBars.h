#pragma once
// Windows' common-controls flat scroll bars: a window's own bars drawn flat (or in the Encarta look, flat until the
// mouse is over a part), with their own background colour and thickness. The calls work on the bars the window
// already has (SetScrollInfo, ShowScrollBar) once InitializeFlatSB has run for it, until UninitializeFlatSB.
#include "platform/graphics/Colors.h"
#include "platform/ui/Messages.h"

// Properties of FlatSB_SetScrollProp, with the common controls' values.
constexpr int WSB_PROP_CYVSCROLL = 0x1;
constexpr int WSB_PROP_CXHSCROLL = 0x2;
constexpr int WSB_PROP_CYHSCROLL = 0x4;   // the horizontal bar's height
constexpr int WSB_PROP_CXVSCROLL = 0x8;   // the vertical bar's width
constexpr int WSB_PROP_CXHTHUMB = 0x10;
constexpr int WSB_PROP_CYVTHUMB = 0x20;
constexpr int WSB_PROP_VBKGCOLOR = 0x40;
constexpr int WSB_PROP_HBKGCOLOR = 0x80;
constexpr int WSB_PROP_VSTYLE = 0x100;
constexpr int WSB_PROP_HSTYLE = 0x200;
constexpr int WSB_PROP_WINSTYLE = 0x400;
constexpr int WSB_PROP_PALETTE = 0x800;
constexpr int WSB_PROP_MASK = 0xFFF;

constexpr int FSB_REGULAR_MODE = 0;
constexpr int FSB_ENCARTA_MODE = 1;
constexpr int FSB_FLAT_MODE = 2;

bool InitializeFlatSB(HWND window);
void UninitializeFlatSB(HWND window);
// False for a window without flat bars or an unknown property. Sizes of 0 or less go back to the system's.
bool FlatSB_SetScrollProp(HWND window, int index, intptr_t value, bool redraw);
bool FlatSB_GetScrollProp(HWND window, int index, int* value);
int FlatSB_SetScrollInfo(HWND window, int bar, const TScrollInfo& info, bool redraw);
bool FlatSB_GetScrollInfo(HWND window, int bar, TScrollInfo& info);
bool FlatSB_ShowScrollBar(HWND window, int bar, bool show);
