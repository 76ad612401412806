#pragma once
// Copying parts of the grid's background picture: the picture placed at a point, and tiles of it. Shared by the
// cell painter and the empty area's painter, so cells and the area beside them match.
#include "platform/graphics/Graphics.h"

#include <algorithm>

// The part of `bmp`, placed at `at` in canvas coordinates, that falls into `r`.
inline void CopyPlacedPicture(TCanvas* canvas, TBitmap* bmp, const TRect& r, TPoint at)
{
    const TRect picture(at.X, at.Y, at.X + bmp->Width(), at.Y + bmp->Height());
    TRect dest;
    if (IntersectRect(dest, r, picture))
        canvas->CopyRect(dest, bmp->Canvas(), TRect(dest.Left - at.X, dest.Top - at.Y, dest.Right - at.X,
                                                    dest.Bottom - at.Y));
}

// Tiles of `bmp` from (r.Left - 1, r.Top - 1), the first row and column starting at the source offset
// (sx0, sy0), cut at r's right and bottom edges.
inline void CopyTiles(TCanvas* canvas, TBitmap* bmp, const TRect& r, int sx0, int sy0)
{
    const int w = bmp->Width(), h = bmp->Height();
    if (w <= 0 || h <= 0) return;
    int sy = sy0 % h;
    for (int y = r.Top - 1; y < r.Bottom; sy = 0) {
        const int ch = std::min(h - sy, r.Bottom - y);
        int sx = sx0 % w;
        for (int x = r.Left - 1; x < r.Right; sx = 0) {
            const int cw = std::min(w - sx, r.Right - x);
            canvas->CopyRect(TRect(x, y, x + cw, y + ch), bmp->Canvas(), TRect(sx, sy, sx + cw, sy + ch));
            x += cw;
        }
        y += ch;
    }
}
