#pragma once
// A right-to-left window lays its content out from its right edge: what is laid out left to right is mirrored
// across the width it lies in.
#include "platform/ui/Controls.h"

struct TMirror {
    bool On = false;
    int Width = 0;
    TRect Rect(const TRect& r) const { return On ? TRect(Width - r.Right, r.Top, Width - r.Left, r.Bottom) : r; }
    // A pixel column (where the mouse is); mirrored twice it is itself again.
    int X(int x) const { return On ? Width - 1 - x : x; }
};

// The mirror of a control aligned right to left, across its client width.
inline TMirror MirrorOf(const TControl* control)
{
    // Left to right (nearly always) the width is not needed: cell rectangles ask for this at every paint.
    const bool on = control->UseRightToLeftAlignment();
    return {on, on ? control->ClientWidth() : 0};
}
