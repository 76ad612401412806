#pragma once
// Where a control's attached label sits around it, in 15 places (the 13th spelt as stored forms spell it). The date
// picker and the combo offer the first 13, the drop-down editors all of them.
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
    lpRighBottom,
    lpTopRight,
    lpBottomRight
};

CORVANE_ENUM_NAMES(TLabelPosition, "lpLeftTop", "lpLeftCenter", "lpLeftBottom", "lpTopLeft", "lpBottomLeft",
                   "lpLeftTopLeft", "lpLeftCenterLeft", "lpLeftBottomLeft", "lpTopCenter", "lpBottomCenter",
                   "lpRightTop", "lpRightCenter", "lpRighBottom", "lpTopRight", "lpBottomRight")

// The label's top-left for a control with bounds `control`, a label of LabelWidth x LabelHeight whose caption
// measures CaptionWidth, and Margin pixels between them.
TPoint LabelPlacement(TLabelPosition Position, const TRect& control, int LabelWidth, int LabelHeight, int CaptionWidth,
                      int Margin);
