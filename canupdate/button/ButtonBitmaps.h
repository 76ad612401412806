#pragma once
// The pictures the button and the check box draw, made in code and looked up by name like resources:
// kind glyphs (LBOK ... LBALL, two cells on olive), the drop-down arrow (LBARROW, on white), and the check
// box's boxes and marks (Blank ... ImRound, 16 x 16 on magenta).
#include "platform/graphics/Graphics.h"

#include <string>

// Background of the kind glyphs, left out when they are drawn.
constexpr TColor LbGlyphBackground = 0x008080;  // RGB 128, 128, 0
// Background of the check box pictures.
constexpr TColor EwBoxBackground = 0xFF00FF;

// Fills `bitmap` with the named picture; names are matched without regard to case. An unknown name
// leaves the bitmap empty and answers false.
bool LoadButtonBitmap(TBitmap& bitmap, const std::string& name);
