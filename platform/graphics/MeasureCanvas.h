#pragma once
// A canvas without a device that measures text as a device of a chosen resolution would. Layouts made in
// MM_LOMETRIC units on it come out the same whichever screen, bitmap or printer they are drawn on afterwards.
#include "platform/graphics/Graphics.h"

class TMeasureCanvas : public TCanvas {
public:
    // Starts under MM_LOMETRIC.
    explicit TMeasureCanvas(int dotsPerInch);
};
