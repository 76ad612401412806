/*
 * Builds the named button and check box pictures in code instead of loading them. Each maker
 * paints into a TPixels grid of colours, using fills tested at pixel centres, distance-based
 * strokes and character-row patterns. CopyToBitmap then writes the grid into a 32-bit TBitmap.
 * Kind glyphs are two 18-pixel cells side by side on the glyph background, and MakeDisabledCell
 * derives the right cell from the left one. Check box pictures are 16 x 16 on magenta, and
 * LoadButtonBitmap maps an upper-cased name to its maker, so each call redraws the picture.
 */
#include "canupdate/button/ButtonBitmaps.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {

// A small picture drawn pixel by pixel, copied into a TBitmap at the end: the shapes stay crisp
// (no smoothing) and do not depend on how the canvas draws.
struct TPixels {
    // Width and height in pixels; P holds W * H colours row by row, so (x, y) is at index y * W +
    // x.
    int W;
    int H;
    std::vector<TColor> P;

    TPixels(int w, int h, TColor background) : W(w), H(h), P(static_cast<size_t>(w * h), background) {}
    // Unlike Set, this has no bounds check, so callers must keep 0 <= x < W and 0 <= y < H.
    TColor At(int x, int y) const { return P[static_cast<size_t>(y * W + x)]; }
    // Writes outside the grid are dropped, so strokes and shifted copies can run past an edge
    // without clipping first.
    void Set(int x, int y, TColor c) {
        if (x >= 0 && y >= 0 && x < W && y < H) P[static_cast<size_t>(y * W + x)] = c;
    }
    // Every pixel whose centre, relative to (ox, oy), passes `inside`.
    void Fill(int ox, int oy, int w, int h, TColor c, const std::function<bool(double, double)>& inside) {
        // The test gets coordinates relative to the cell's corner while Set gets absolute ones, so
        // one shape function draws into any cell.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (inside(x + 0.5, y + 0.5)) Set(ox + x, oy + y, c);
    }
    // A straight stroke of the given width between two points, within the cell at (ox, oy).
    void Stroke(int ox, int oy, int size, double x0, double y0, double x1, double y1, double width, TColor c) {
        // A pixel is inked when its centre lies within half the width of the segment. Clamping t
        // to [0, 1] measures to the nearer end point past the segment, which rounds the ends, and
        // a zero-length segment gives t = 0, a disc around (x0, y0). Example: width 2.0 inks
        // centres up to 1.0 away, so a vertical line at x = 9 covers columns 8 and 9 (centres 8.5
        // and 9.5) but not 7 or 10.
        Fill(ox, oy, size, size, c, [=](double px, double py) {
            const double dx = x1 - x0, dy = y1 - y0;
            const double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
            return qx * qx + qy * qy <= width * width / 4;
        });
    }
    // Each string is one pixel row from (ox, oy). Characters not in the palette, such as '.',
    // leave the pixel as it was, and rows may differ in length, so an empty string only moves down
    // a row.
    void Rows(int ox, int oy, std::initializer_list<const char*> rows, const std::map<char, TColor>& palette) {
        int y = oy;
        for (const char* row : rows) {
            for (int x = 0; row[x] != 0; ++x) {
                const auto it = palette.find(row[x]);
                if (it != palette.end()) Set(ox + x, y, it->second);
            }
            ++y;
        }
    }
};

// The pixel format is set before the size so each scan line is W * 4 bytes in blue, green, red,
// alpha order; alpha is always opaque.
void CopyToBitmap(const TPixels& pixels, TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(pixels.W, pixels.H);
    for (int y = 0; y < pixels.H; ++y) {
        unsigned char* line = bitmap.ScanLine(y);
        for (int x = 0; x < pixels.W; ++x) {
            const TColor c = pixels.At(x, y);
            line[x * 4 + 0] = static_cast<unsigned char>(GetBValue(c));
            line[x * 4 + 1] = static_cast<unsigned char>(GetGValue(c));
            line[x * 4 + 2] = static_cast<unsigned char>(GetRValue(c));
            line[x * 4 + 3] = 0xFF;
        }
    }
}

// ---------------------------------------------------------------- kind glyphs (18 x 18 cells)

constexpr int Cell = 18;
// Kind glyph background; MakeDisabledCell also treats it as not ink.
constexpr TColor Olive = LbGlyphBackground;
constexpr TColor Green = RGB(0, 168, 0);
constexpr TColor DarkGreen = RGB(0, 96, 0);
constexpr TColor Red = RGB(224, 0, 0);
constexpr TColor DarkRed = RGB(128, 0, 0);
constexpr TColor Blue = RGB(0, 64, 224);
constexpr TColor Navy = RGB(0, 0, 128);
constexpr TColor White = RGB(255, 255, 255);
constexpr TColor Brown = RGB(128, 64, 0);
constexpr TColor Gold = RGB(232, 176, 48);
constexpr TColor Grey = RGB(128, 128, 128);

// End points in cell coordinates, where pixel centres sit at half steps.
struct TSegment {
    double X0, Y0, X1, Y1;
};

// Strokes with a dark rim: all of them wide in `rim` first, then narrow in `ink` on top.
void StrokeWithRim(TPixels& p, int ox, int oy, std::initializer_list<TSegment> segments, TColor rim, TColor ink) {
    // Every rim is drawn before any ink, so where two segments meet, one's rim never cuts through
    // the other's ink. Widths 3.6 and 2.0 leave a rim of 0.8 on each side.
    for (const TSegment& s : segments) p.Stroke(ox, oy, Cell, s.X0, s.Y0, s.X1, s.Y1, 3.6, rim);
    for (const TSegment& s : segments) p.Stroke(ox, oy, Cell, s.X0, s.Y0, s.X1, s.Y1, 2.0, ink);
}

// The points between radius `inner` and `outer` around the centre of a cell.
std::function<bool(double, double)> Ring(double inner, double outer) {
    // (9, 9) is the middle of an 18-pixel cell, so this suits Cell-sized fills; the distance is
    // measured from each pixel centre.
    return [=](double x, double y) {
        const double d = std::hypot(x - 9, y - 9);
        return d >= inner && d <= outer;
    };
}

// dx and dy shift the whole tick inside its cell, which LBALL uses to draw two. The short stroke
// runs down to the corner at (7.5, 13.5) and the long one up to (14.5, 4.0).
void DrawTick(TPixels& p, int ox, int oy, double dx = 0, double dy = 0) {
    StrokeWithRim(p, ox, oy, {{3.5 + dx, 9.5 + dy, 7.5 + dx, 13.5 + dy}, {7.5 + dx, 13.5 + dy, 14.5 + dx, 4.0 + dy}},
                  DarkGreen, Green);
}

void DrawCross(TPixels& p, int ox, int oy) {
    StrokeWithRim(p, ox, oy, {{4.5, 4.5, 13.5, 13.5}, {13.5, 4.5, 4.5, 13.5}}, DarkRed, Red);
}

void DrawQuestion(TPixels& p, int ox, int oy) {
    p.Rows(ox, oy,
           {"..................",
            "..................",
            "......nBBBBn......",
            ".....nBBnnBBn.....",
            ".....BBn..nBB.....",
            ".....nn...nBB.....",
            "..........nBB.....",
            ".........nBBn.....",
            "........nBBn......",
            ".......nBBn.......",
            ".......BBn........",
            ".......BBn........",
            "..................",
            ".......BBn........",
            ".......BBn........",
            "..................",
            "..................",
            ".................."},
           {{'B', Blue}, {'n', Navy}});
}

// A ring with a bar across it: no.
void DrawNo(TPixels& p, int ox, int oy) {
    // The dark ring 4.6–7.6 lies under the red ring 5.2–7.0, leaving a dark edge about 0.6 wide
    // inside and out; the diagonal bar is red with no rim.
    p.Fill(ox, oy, Cell, Cell, DarkRed, Ring(4.6, 7.6));
    p.Fill(ox, oy, Cell, Cell, Red, Ring(5.2, 7.0));
    p.Stroke(ox, oy, Cell, 5.0, 5.0, 13.0, 13.0, 2.2, Red);
}

// A door standing open: close.
void DrawDoor(TPixels& p, int ox, int oy) {
    p.Rows(ox, oy,
           {"..................",
            "..................",
            "....kkkkkkkkkk....",
            "....kwwwwwwwwk....",
            "....kwDDk....k....",
            "....kwDDDkk..k....",
            "....kwDDDDDk.k....",
            "....kwDDDDDk.k....",
            "....kwDDDDDk.k....",
            "....kwDDDYDk.k....",
            "....kwDDDDDk.k....",
            "....kwDDDDDk.k....",
            "....kwDDDDDk.k....",
            "....kwDDDDDk.k....",
            "....kkkDDDDk.k....",
            "......kkkDDkkk....",
            ".........kkk......",
            ".................."},
           {{'k', RGB(0, 0, 0)}, {'w', White}, {'D', Brown}, {'Y', Gold}});
}

// A red disc with a white bar: stop.
void DrawStop(TPixels& p, int ox, int oy) {
    // A dark disc of radius 7.6 under a red one of 6.8 gives a rim of 0.8. The bar's centre bounds
    // 4.5–13.5 and 7.5–10.5 select columns 4 to 13 and rows 7 to 10.
    p.Fill(ox, oy, Cell, Cell, DarkRed, Ring(0, 7.6));
    p.Fill(ox, oy, Cell, Cell, Red, Ring(0, 6.8));
    p.Fill(ox, oy, Cell, Cell, White, [](double x, double y) { return x >= 4.5 && x <= 13.5 && y >= 7.5 && y <= 10.5; });
}

// A circular arrow: try again.
void DrawRetry(TPixels& p, int ox, int oy) {
    constexpr double pi = 3.14159265358979;
    // A ring open between the angles `from` and `to` (counter-clockwise from east, in half turns).
    auto openRing = [&](double inner, double outer, double from, double to) {
        return [=, ring = Ring(inner, outer)](double x, double y) {
            // y is negated because rows grow downward, so angles run counter-clockwise from east,
            // and negative angles are moved into [0, 2π) so one interval test covers the gap.
            // Example: centre (9.5, 4.5) gives about 0.47π, inside the gap 0.15–0.55, so it stays
            // empty.
            double a = std::atan2(-(y - 9), x - 9);
            if (a < 0) a += 2 * pi;
            return ring(x, y) && !(a > from * pi && a < to * pi);
        };
    };
    // The blue ring's gap (0.12–0.58) is wider than the navy one's and its band narrower, so navy
    // shows around the blue and caps the cut ends.
    p.Fill(ox, oy, Cell, Cell, Navy, openRing(4.0, 7.0, 0.15, 0.55));
    p.Fill(ox, oy, Cell, Cell, Blue, openRing(4.7, 6.3, 0.12, 0.58));
    // The arrow head at the upper end of the ring, pointing right.
    p.Rows(ox, oy,
           {"..................",
            ".....nB...........",
            ".....nBBB.........",
            ".....nBBBBB.......",
            ".....nBBB.........",
            ".....nB..........."},
           {{'B', Blue}, {'n', Navy}});
}

// An arrow that jumps over a bar: ignore.
void DrawSkip(TPixels& p, int ox, int oy) {
    p.Rows(ox, oy,
           {"..................",
            "..................",
            "..................",
            "...........n......",
            "...........BB.....",
            "..nnnnnnnnnBBB....",
            "..BBBBBBBBBBBBB...",
            "..nnnnnnnnnBBB....",
            "...........BB.....",
            "...........n......",
            "..................",
            "..................",
            "..kkkkkkkkkkkkk...",
            "..kkkkkkkkkkkkk...",
            "..................",
            "..................",
            "..................",
            ".................."},
           {{'B', Blue}, {'n', Navy}, {'k', Grey}});
}

// The classic greyed look: a white copy one pixel down and right under a grey copy; white parts of the
// picture stay open.
void MakeDisabledCell(TPixels& p, int cellWidth, int height) {
    // Ink is anything but the background and white, so white parts of the picture are left out of
    // the greyed copy. Only the left cell is read; writes go into the right cell at x + cellWidth.
    auto ink = [&](int x, int y) { return p.At(x, y) != Olive && p.At(x, y) != White; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < cellWidth; ++x)
            if (ink(x, y) && x + 1 < cellWidth && y + 1 < height) p.Set(cellWidth + x + 1, y + 1, White);
    // The grey pass runs second so it covers the white copy where they overlap, leaving white only
    // along lower-right edges.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < cellWidth; ++x)
            if (ink(x, y)) p.Set(cellWidth + x, y, Grey);
}

// height defaults to Cell, and LBALL passes Cell + 1. Both cells come from the same grid, the
// right one greyed from the left.
void MakeKindGlyph(TBitmap& bitmap, const std::function<void(TPixels&)>& draw, int height = Cell) {
    TPixels p(2 * Cell, height, Olive);
    draw(p);
    MakeDisabledCell(p, Cell, height);
    CopyToBitmap(p, bitmap);
}

void MakeArrow(TBitmap& bitmap) {
    // A 5 x 3 downward-pointing black triangle on white.
    TPixels p(5, 3, White);
    p.Rows(0, 0, {"kkkkk", ".kkk.", "..k.."}, {{'k', RGB(0, 0, 0)}});
    CopyToBitmap(p, bitmap);
}

// ---------------------------------------------------------------- check box pictures (16 x 16)

constexpr int Box = 16;
// DrawPicture in the check box takes its transparent colour from the bottom-left pixel, which
// every box and mark picture leaves in this colour.
constexpr TColor Magenta = EwBoxBackground;
constexpr TColor Shadow = RGB(128, 128, 128);
constexpr TColor DarkShadow = RGB(64, 64, 64);
constexpr TColor Light = RGB(212, 208, 200);
constexpr TColor Black = RGB(0, 0, 0);

// Sunken square of 13 x 13 at (1, 1); `inside` fills the 9 x 9 well.
void MakeSquare3D(TPixels& p, TColor inside) {
    // The outer ring has shadow on top and left and white on bottom and right; the inner ring at
    // 2..12 uses dark shadow and light.
    for (int i = 1; i <= 13; ++i) {
        p.Set(i, 1, Shadow);      // outer top
        p.Set(1, i, Shadow);      // outer left
        p.Set(i, 13, White);      // outer bottom
        p.Set(13, i, White);      // outer right
    }
    for (int i = 2; i <= 12; ++i) {
        p.Set(i, 2, DarkShadow);
        p.Set(2, i, DarkShadow);
        p.Set(i, 12, Light);
        p.Set(12, i, Light);
    }
    // These corner pixels are written by two edges in the loops, and the later write wins.
    // Example: (13, 1) gets White as the right edge at i = 1, then Shadow as the top edge at i =
    // 13, so it is reset here.
    p.Set(13, 1, White);
    p.Set(1, 13, White);
    p.Set(12, 2, Light);
    p.Set(2, 12, Light);
    // The well spans 3..11, 9 x 9 pixels.
    for (int y = 3; y <= 11; ++y)
        for (int x = 3; x <= 11; ++x) p.Set(x, y, inside);
}

// Flat look: one shadow line all round and an 11 x 11 well at 2..12.
void MakeSquareFlat(TPixels& p, TColor inside) {
    for (int i = 1; i <= 13; ++i) {
        p.Set(i, 1, Shadow);
        p.Set(1, i, Shadow);
        p.Set(i, 13, Shadow);
        p.Set(13, i, Shadow);
    }
    for (int y = 2; y <= 12; ++y)
        for (int x = 2; x <= 12; ++x) p.Set(x, y, inside);
}

// Circle of 12 pixels across, centred at (7, 7).
double RadiusAt(double x, double y) { return std::hypot(x - 7.0, y - 7.0); }
// True for centres above the anti-diagonal through (7, 7), the upper-left half, which gets the
// darker colours so the circle looks sunken.
bool UpperLeft(double x, double y) { return (x - 7.0) + (y - 7.0) < 0; }

void MakeRound3D(TPixels& p, TColor inside) {
    p.Fill(0, 0, Box, Box, inside, [](double x, double y) { return RadiusAt(x, y) <= 4.4; });
    p.Fill(0, 0, Box, Box, Black, [](double x, double y) {
        const double d = RadiusAt(x, y);
        return d > 4.4 && d <= 5.4;
    });
    for (int y = 0; y < Box; ++y)
        for (int x = 0; x < Box; ++x) {
            // Each pixel centre picks a rim by distance: 4.4–5.4 inner, 5.4–6.4 outer. Example:
            // pixel (7, 1) has centre (7.5, 1.5), distance about 5.52, upper-left half, so Shadow.
            const double d = RadiusAt(x + 0.5, y + 0.5);
            const bool ul = UpperLeft(x + 0.5, y + 0.5);
            if (d > 4.4 && d <= 5.4) p.Set(x, y, ul ? DarkShadow : Light);
            else if (d > 5.4 && d <= 6.4) p.Set(x, y, ul ? Shadow : White);
        }
}

// A disc of radius 5.4 inside a single shadow ring out to 6.4.
void MakeRoundFlat(TPixels& p, TColor inside) {
    p.Fill(0, 0, Box, Box, inside, [](double x, double y) { return RadiusAt(x, y) <= 5.4; });
    p.Fill(0, 0, Box, Box, Shadow, [](double x, double y) {
        const double d = RadiusAt(x, y);
        return d > 5.4 && d <= 6.4;
    });
}

// Enabled pictures pass white for inside, disabled ones magenta, so a disabled well is the
// background colour.
void MakeBox(TBitmap& bitmap, void (*shape)(TPixels&, TColor), TColor inside) {
    TPixels p(Box, Box, Magenta);
    shape(p, inside);
    CopyToBitmap(p, bitmap);
}

// Only 'k' becomes black; the rest stays magenta, so the mark can be laid over the box already
// drawn.
void MakeMark(TBitmap& bitmap, std::initializer_list<const char*> rows) {
    TPixels p(Box, Box, Magenta);
    p.Rows(0, 0, rows, {{'k', Black}});
    CopyToBitmap(p, bitmap);
}

}  // namespace

bool LoadButtonBitmap(TBitmap& bitmap, const std::string& name) {
    using TMaker = std::function<void(TBitmap&)>;
    // The map is built on the first call and kept; its keys are upper case to match the lookup
    // below. LBOK and LBYES both draw the tick.
    static const std::map<std::string, TMaker> makers = {
        {"LBOK", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawTick(p, 0, 0); }); }},
        {"LBCANCEL", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawCross(p, 0, 0); }); }},
        {"LBHELP", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawQuestion(p, 0, 0); }); }},
        {"LBYES", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawTick(p, 0, 0); }); }},
        {"LBNO", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawNo(p, 0, 0); }); }},
        {"LBCLOSE", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawDoor(p, 0, 0); }); }},
        {"LBABORT", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawStop(p, 0, 0); }); }},
        {"LBRETRY", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawRetry(p, 0, 0); }); }},
        {"LBIGNORE", [](TBitmap& b) { MakeKindGlyph(b, [](TPixels& p) { DrawSkip(p, 0, 0); }); }},
        // Two ticks, one behind the other; one row taller than the others.
        {"LBALL", [](TBitmap& b) {
             MakeKindGlyph(b, [](TPixels& p) {
                 // The first tick is moved up-left and the second down-right; drawn second, the
                 // lower tick lies on top where they overlap.
                 DrawTick(p, 0, 0, -2.0, -1.5);
                 DrawTick(p, 0, 0, 1.0, 1.5);
             }, Cell + 1);
         }},
        {"LBARROW", MakeArrow},
        {"BLANK", [](TBitmap& b) { MakeBox(b, MakeSquare3D, White); }},
        {"BLANKROUND", [](TBitmap& b) { MakeBox(b, MakeRound3D, White); }},
        {"BLANKFLAT", [](TBitmap& b) { MakeBox(b, MakeSquareFlat, White); }},
        {"BLANKFLATROUND", [](TBitmap& b) { MakeBox(b, MakeRoundFlat, White); }},
        {"DISABLED", [](TBitmap& b) { MakeBox(b, MakeSquare3D, Magenta); }},
        {"DISABLEDROUND", [](TBitmap& b) { MakeBox(b, MakeRound3D, Magenta); }},
        {"DISABLEDFLAT", [](TBitmap& b) { MakeBox(b, MakeSquareFlat, Magenta); }},
        {"DISABLEDFLATROUND", [](TBitmap& b) { MakeBox(b, MakeRoundFlat, Magenta); }},
        {"IMCHECK", [](TBitmap& b) {
             // The four empty rows put the mark's first row at y = 4.
             MakeMark(b, {"", "", "", "",
                          "..........k",
                          ".........kk",
                          "....k...kkk",
                          "....kk.kkk",
                          "....kkkkk",
                          ".....kkk",
                          "......k"});
         }},
        {"IMCROSS", [](TBitmap& b) {
             MakeMark(b, {"", "", "", "",
                          "....kk....kk",
                          ".....kk..kk",
                          "......kkkk",
                          ".......kk",
                          ".......kk",
                          "......kkkk",
                          ".....kk..kk",
                          "....kk....kk"});
         }},
        {"IMROUND", [](TBitmap& b) {
             MakeMark(b, {"", "", "", "", "",
                          "......kk",
                          ".....kkkk",
                          ".....kkkk",
                          "......kk"});
         }},
    };
    // Upper-casing makes "ImCheck" and "IMCHECK" find the same maker.
    const auto it = makers.find(UpperCase(name));
    if (it == makers.end()) {
        // A caller that ignores the false result draws nothing, not the previous picture.
        bitmap.SetSize(0, 0);
        return false;
    }
    // Each maker sets the pixel format and size itself, so the bitmap's earlier contents do not
    // matter.
    it->second(bitmap);
    return true;
}
