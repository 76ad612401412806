#pragma once
// The selected-item box of the list drop-downs in their selection colour styles (0 custom: a plain fill).
#include "platform/graphics/Graphics.h"

void DrawSelectionStyleBox(TCanvas* canvas, int selectionStyle, TColor color, TColor colorTo, TRect r,
                           TColor backgroundColor, int positionType);

// The styled box of one item on its own (no neighbours), for code that cannot see the grid's drawing routines
// beside the platform's button states.
void DrawSingleSelectionBox(TCanvas* canvas, TColor color, TColor colorTo, TColor mirrorColor, TColor mirrorColorTo,
                            TColor innerTopColor, TColor innerBottomColor, TColor borderColor, TColor cornerColor,
                            TColor backgroundColor, TRect r);
