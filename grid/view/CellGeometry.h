#pragma once
// Where a cell's graphic lies: shared by the painter and the mouse, so a click hits what was drawn.
#include "grid/data/CellGraphic.h"
#include "platform/graphics/Graphics.h"

#include <algorithm>
#include <utility>

// Where a right-to-left grid shows the pixel column x of a cell's content laid out left to right: mirrored
// within the cell.
inline int MirroredInCell(int x, const TRect& cell, bool rightToLeft)
{
    return rightToLeft ? cell.Left + cell.Right - 1 - x : x;
}

inline TRect MirroredInCell(const TRect& r, const TRect& cell, bool rightToLeft)
{
    return rightToLeft ? TRect(cell.Left + cell.Right - r.Right, r.Top, cell.Left + cell.Right - r.Left, r.Bottom) : r;
}

// Check boxes that keep their cell text beside the box; the others show their state only.
inline bool IsCheckWithText(TCellType t) { return t == ctCheckBox || t == ctTriStateCheckBox || t == ctRadioButton; }

// The expand button of a cell: 13 x 13 pixels, one inside the top right corner of the cell's rectangle. The painter
// draws it here and the mouse finds it here.
inline TRect ExpandButtonBox(const TRect& cell)
{
    return TRect(cell.Right - 14, cell.Top + 1, cell.Right - 1, cell.Top + 14);
}

// How far a rich-text cell's runs stand in from the rectangle they are painted in, on every side: XYOffset again,
// given in screen pixels and grown with the canvas's resolution. Auto-size widens rich text by this on both sides.
inline int RichTextInset(int offsetX, int canvasDpi) { return offsetX * canvasDpi / ScreenPixelsPerInch; }

// The top of a normal cell's one text line, as the painter draws it: the content lies inside the grid lines, and
// the line stands XYOffset below the content's top, centred in the rest of it, or on its bottom.
inline int OneLineTextTop(const TRect& cell, int gridLineWidth, int offsetY, TVAlignment va, int lineHeight)
{
    const int top = cell.Top + gridLineWidth + offsetY, bottom = cell.Bottom - gridLineWidth;
    switch (va) {
    case vtaCenter: return top + (bottom - top - lineHeight) / 2;
    case vtaBottom: return bottom - lineHeight;
    default: return top;
    }
}

// The top and bottom of an edit's formatting rectangle that make the edit's vertically centred line start at
// `lineTop` (from its client top): as much room above the line as below it, inside the client height.
inline std::pair<int, int> CentredLineBand(int lineTop, int lineHeight, int clientHeight)
{
    const int room = std::max(0, std::min(lineTop, clientHeight - lineTop - lineHeight));
    return {lineTop - room, lineTop + lineHeight + room};
}

// The area the painter hands to the graphic step, from the cell's rectangle: the base painter draws a normal
// cell's content inside its grid lines, a fixed cell's one pixel left and two above its bottom edge; the graphic
// step then takes one pixel back on every side, and a fixed cell's graphic starts one lower.
inline TRect GraphicArea(const TRect& cell, bool fixed, int gridLineWidth)
{
    TRect r = cell;
    if (fixed) {
        r.Right -= 1;
        r.Bottom -= 2;
    } else {
        r.Left += gridLineWidth;
        r.Top += gridLineWidth;
        r.Right -= gridLineWidth;
        r.Bottom -= gridLineWidth;
    }
    InflateRect(r, 1, 1);
    if (fixed) r.Top += 1;
    return r;
}

// The box of a W x H graphic in the area R. Check boxes and radio buttons follow the cell text's alignment
// (textHA) instead of their own horizontal placement; `textWidth` is the measured text width + 2, 0 without text.
inline TRect GraphicBox(TRect R, TPoint xyOffset, TCellType type, TCellHAlign hAlign, TCellVAlign vAlign,
                        TAlignment textHA, int textWidth, int W, int H)
{
    if (type != ctNode && type != ctProgress && type != ctRangeIndicator && type != ctXPProgress)
        InflateRect(R, -(xyOffset.X - 1), -(xyOffset.Y - 1));
    const int T = textWidth > 0 ? textWidth + 2 : 0;
    int L = R.Left + 1, right = L + W;
    const auto atLeast = [&](int x) { return std::max(x, R.Left + 1); };
    if (IsCheckOrRadioButtonKind(type)) {
        const bool withText = IsCheckWithText(type);
        if (textHA == taRightJustify) L = (withText ? R.Right - T : R.Right) - W - 1;
        else if (textHA == taCenter)
            L = withText && T >= 1 ? R.Left + std::max(0, R.Right - T - R.Left) / 2 - W
                                   : R.Left + std::max(0, R.Right - W - R.Left) / 2;
        L = atLeast(L);
        right = L + W;
    } else {
        switch (hAlign) {
        case haLeft: L = R.Left + 1; break;
        case haRight: L = R.Right - W - 1; break;
        case haCenter: L = W < R.Width() ? R.Left + (R.Width() - W) / 2 : R.Left + 1; break;
        case haFull: L = R.Left; break;
        case haBeforeText:
            L = textHA == taRightJustify ? R.Right - T - W
                : textHA == taCenter     ? R.Left + (R.Width() - T - W) / 2
                                         : R.Left + 1;
            if (L < R.Left) L = R.Left + 1;
            break;
        case haAfterText:
            L = textHA == taRightJustify ? R.Right - W - 1
                : textHA == taCenter     ? R.Left + T + (R.Width() - T - W) / 2
                                         : R.Left + T;
            if (L < R.Left) L = R.Left + 1;
            break;
        }
        right = hAlign == haFull ? R.Right : L + W;
    }
    int top = R.Top + 1, bottom;
    switch (vAlign) {
    case vaBottom: top = R.Bottom - H - 1; break;
    case vaCenter: top = H < R.Height() ? R.Top + (R.Height() - H) / 2 : R.Top + 1; break;
    case vaUnderText: top = R.Bottom - H; break;
    case vaFull: top = R.Top; break;
    default: break;
    }
    bottom = vAlign == vaFull ? R.Bottom : top + H;
    return TRect(L, top, right, bottom);
}

// A check box's vertical placement: the cell's own vertical alignment when it differs from the grid's.
inline TCellVAlign CheckBoxVAlignFor(TCellVAlign own, TVAlignment cellVA, TVAlignment gridVA)
{
    if (cellVA == gridVA) return own;
    return cellVA == vtaCenter ? vaCenter : cellVA == vtaBottom ? vaBottom : vaTop;
}
