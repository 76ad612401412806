/*
 * Fixes the canvas resolution at the given DPI, then switches to MM_LOMETRIC.
 */
#include "platform/graphics/MeasureCanvas.h"

#include "platform/graphics/Graphics_p.h"

TMeasureCanvas::TMeasureCanvas(int dotsPerInch)
{
    CanvasSetResolution(*this, dotsPerInch, dotsPerInch);
    SetMapMode(this, MM_LOMETRIC);
}
