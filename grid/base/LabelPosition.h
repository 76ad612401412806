#pragma once
// Where a control's attached label sits around it, in 13 places (the last one spelt as stored forms spell it).
#include "grid/base/GridTypes.h"

enum TLabelPosition {
    lpLeftTop,
    lpLeftCenter,
    lpLeftBottom,
    lpTopLeft,
    lpBottomLeft,
    lpLeftTopLeft,
    lpLeftCenterLeft,
    lpLeftBottomLeft,
    lpTopCenter,
    lpBottomCenter,
    lpRightTop,
    lpRightCenter,
    lpRighBottom
};

CORVANE_ENUM_NAMES(TLabelPosition, "lpLeftTop", "lpLeftCenter", "lpLeftBottom", "lpTopLeft", "lpBottomLeft",
                   "lpLeftTopLeft", "lpLeftCenterLeft", "lpLeftBottomLeft", "lpTopCenter", "lpBottomCenter",
                   "lpRightTop", "lpRightCenter", "lpRighBottom")

// The label's top-left for a control with bounds `control`, a label of LabelWidth x LabelHeight whose caption
// measures CaptionWidth, and Margin pixels between them.
TPoint LabelPlacement(TLabelPosition Position, const TRect& control, int LabelWidth, int LabelHeight, int CaptionWidth,
                      int Margin);
