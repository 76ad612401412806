#pragma once
// The selected-item box of the list drop-downs in their selection colour styles (0 custom: a plain fill).
#include "platform/graphics/Graphics.h"

void DrawSelectionStyleBox(TCanvas* canvas, int selectionStyle, TColor color, TColor colorTo, TRect r,
                           TColor backgroundColor, int positionType);
