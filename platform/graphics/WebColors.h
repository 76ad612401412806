#pragma once
// The standard web colour names (the HTML and CSS named colours) as colour identifiers such as "clWebRed".
#include "platform/graphics/Colors.h"

#include <string>

// The identifier of the web colour `color` has after resolving system colours, e.g. "clWebRed"; where two
// names share a colour (Aqua and Cyan) the first in alphabetical order. Any other colour reads "#RRGGBB" in
// upper-case hexadecimal.
std::string ColorToWebColorName(TColor color);
// How many named web colours there are.
int WebColorCount();
