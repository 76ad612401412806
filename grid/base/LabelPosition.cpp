/*
 * Computes the top-left point of a control's attached label for each TLabelPosition from the
 * control's bounds, the label's size, the caption's width and the margin. Any value outside the
 * enumeration falls back to the control's own top-left.
 */
#include "grid/base/LabelPosition.h"

TPoint LabelPlacement(TLabelPosition Position, const TRect& control, int LabelWidth, int LabelHeight, int CaptionWidth,
                      int Margin)
{
    const int l = control.Left, t = control.Top, w = control.Width(), h = control.Height();
    // Centred on the control; a label larger than it overhangs both sides equally. Division truncates toward zero.
    const int midTop = LabelHeight <= h ? t + (h - LabelHeight) / 2 : t - (LabelHeight - h) / 2;
    // Example: a control at Left 10 with Width 100 and a label 40 wide gives 10 + 30 = 40; a label
    // 140 wide gives 10 - 20 = -10.
    const int midLeft = LabelWidth < w ? l + (w - LabelWidth) / 2 : l - (LabelWidth - w) / 2;
    const int bottom = t + h - LabelHeight;
    // The left-side positions end the label Margin pixels before the control, measured by
    // CaptionWidth rather than LabelWidth.
    const int before = l - CaptionWidth - Margin;
    switch (Position) {
    case lpLeftTop: return {before, t};
    case lpLeftCenter: return {before, midTop};
    case lpLeftBottom: return {before, bottom};
    case lpTopLeft: return {l, t - LabelHeight - Margin};
    case lpBottomLeft: return {l, t + h + Margin};
    case lpLeftTopLeft: return {l - Margin, t};
    case lpLeftCenterLeft: return {l - Margin, midTop};
    case lpLeftBottomLeft: return {l - Margin, bottom};
    case lpTopCenter: return {midLeft, t - LabelHeight - Margin};
    case lpBottomCenter: return {midLeft, t + h + Margin};
    case lpRightTop: return {l + w + Margin, t};
    case lpRightCenter: return {l + w + Margin, midTop};
    case lpRighBottom: return {l + w + Margin, bottom};
    // The right-aligned positions line the label's right edge up with the control's right edge.
    case lpTopRight: return {l + w - LabelWidth, t - LabelHeight - Margin};
    case lpBottomRight: return {l + w - LabelWidth, t + h + Margin};
    }
    return {l, t};
}
