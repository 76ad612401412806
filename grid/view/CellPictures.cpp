/*
 * Draws the grid's cell pictures straight onto the canvas with polylines, polygons, ellipses,
 * frames and gradients, each placed from the top-left point (X, Y) it is given. Line and Tick are
 * the shared strokes: Line sets a solid one-pixel pen before every polyline, and Tick stacks three
 * of them. Each function leaves the pen and brush as it set them, so a caller that paints
 * afterwards sets its own colours again.
 */
#include "grid/view/CellPictures.h"

#include "grid/base/DrawRoutines.h"

namespace {

constexpr TColor XPFrame = 0x845A1C;       // dark blue
constexpr TColor XPFrameOff = 0xA0A0A0;
constexpr TColor XPFillFrom = 0xDCE4E6;
constexpr TColor XPFillTo = 0xFFFFFF;
constexpr TColor XPTick = 0x21A121;        // green
constexpr TColor QexTick = 0x6B2408;       // navy
constexpr TColor OffTick = 0x8C8C8C;

// Style and width are set every time, so a stroke never takes a dashed or wide pen left by earlier
// drawing.
void Line(TCanvas* c, TColor color, std::initializer_list<TPoint> points)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(color);
    c->Polyline(points);
}

// A tick of three strokes whose lower-left corner is at (x, y).
void Tick(TCanvas* c, int x, int y, TColor color)
{
    // Each stroke is the one before moved down a pixel, making the tick three pixels thick; for i
    // = 0 it runs from (x, y - 2) down to (x + 2, y) and up to (x + 7, y - 5).
    for (int i = 0; i < 3; ++i) Line(c, color, {TPoint(x, y - 2 + i), TPoint(x + 2, y + i), TPoint(x + 7, y - 5 + i)});
}

}  // namespace

void DrawXPCheckPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled)
{
    const TRect box(X + 1, Y + 1, X + 14, Y + 14);
    // The gradient covers only the inside, one pixel in from box on each side, and the frame drawn
    // next takes the outer ring.
    FillGradient(Canvas, Enabled ? XPFillFrom : 0xE8E8E8, Enabled ? XPFillTo : 0xF4F4F4, 12,
                 TRect(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1), false);
    Canvas->Brush()->SetStyle(bsSolid);
    // FrameRect draws with the brush, so the frame colour goes into the brush, not the pen.
    Canvas->Brush()->SetColor(Enabled ? XPFrame : XPFrameOff);
    Canvas->FrameRect(box);
    if (Checked) Tick(Canvas, X + 4, Y + 7, Enabled ? XPTick : OffTick);
}

void DrawQexCheckPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled)
{
    TRect box(X + 2, Y + 2, X + 18, Y + 18);
    FillRectColor(Canvas, box, Enabled ? clWhite : TColor(0xF0F0F0));
    Canvas->DrawEdge(box, EDGE_SUNKEN, BF_RECT);
    if (Checked) Tick(Canvas, X + 6, Y + 9, Enabled ? QexTick : OffTick);
}

void DrawXPRadioPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled)
{
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(Enabled ? XPFrame : XPFrameOff);
    Canvas->Brush()->SetStyle(bsSolid);
    // The pen outlines the ellipse and the brush fills it; a checked button gets a smaller dot of
    // one colour inside.
    Canvas->Brush()->SetColor(Enabled ? XPFillTo : TColor(0xF4F4F4));
    Canvas->Ellipse(X + 1, Y + 1, X + 14, Y + 14);
    if (Checked) {
        Canvas->Pen()->SetColor(Enabled ? XPTick : OffTick);
        Canvas->Brush()->SetColor(Enabled ? XPTick : OffTick);
        Canvas->Ellipse(X + 4, Y + 4, X + 11, Y + 11);
    }
}

void DrawQexRadioPicture(TCanvas* Canvas, int X, int Y, bool Checked, bool Enabled)
{
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Enabled ? clWhite : TColor(0xF0F0F0));
    Canvas->Pen()->SetColor(0x808080);
    Canvas->Ellipse(X + 1, Y + 1, X + 15, Y + 15);
    // A clear brush keeps the arc from filling; drawn counterclockwise from the upper right point
    // to the lower left one, the darker arc shades the upper-left half of the ring. The brush is
    // made solid again so the checked dot is filled.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(0x404040);
    Canvas->Arc(X + 2, Y + 2, X + 14, Y + 14, X + 13, Y + 3, X + 3, Y + 13);
    Canvas->Brush()->SetStyle(bsSolid);
    if (Checked) {
        Canvas->Pen()->SetColor(Enabled ? QexTick : OffTick);
        Canvas->Brush()->SetColor(Enabled ? QexTick : OffTick);
        Canvas->Ellipse(X + 5, Y + 5, X + 11, Y + 11);
    }
}

void DrawLeafNodePicture(TCanvas* Canvas, int X, int Y, bool Collapsed)
{
    // A page with a folded corner; the open page shows lines of text.
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(0x707070);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Collapsed ? TColor(0xC8E8F8) : clWhite);
    // The outline cuts off the top right corner, and the next line draws the fold there.
    Canvas->Polygon({TPoint(X + 3, Y + 1), TPoint(X + 10, Y + 1), TPoint(X + 13, Y + 4), TPoint(X + 13, Y + 14),
                     TPoint(X + 3, Y + 14)});
    Line(Canvas, 0x707070, {TPoint(X + 10, Y + 1), TPoint(X + 10, Y + 4), TPoint(X + 14, Y + 4)});
    if (Collapsed) {
        Line(Canvas, 0x303030, {TPoint(X + 5, Y + 9), TPoint(X + 12, Y + 9)});
        Line(Canvas, 0x303030, {TPoint(X + 8, Y + 6), TPoint(X + 8, Y + 13)});
    } else {
        // Four grey text lines, at Y + 6, 8, 10 and 12.
        for (int y = Y + 6; y <= Y + 12; y += 2) Line(Canvas, 0xB0B0B0, {TPoint(X + 5, y), TPoint(X + 12, y)});
    }
}

void DrawXPNodePicture(TCanvas* Canvas, int X, int Y, bool Collapsed)
{
    FillGradient(Canvas, clWhite, 0xD8DCDC, 8, TRect(X + 1, Y + 1, X + 8, Y + 8), false);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(0x99A8AC);
    Canvas->FrameRect(TRect(X, Y, X + 9, Y + 9));
    Line(Canvas, clBlack, {TPoint(X + 2, Y + 4), TPoint(X + 7, Y + 4)});
    // The minus is always drawn; a vertical stroke turns it into a plus.
    if (Collapsed) Line(Canvas, clBlack, {TPoint(X + 4, Y + 2), TPoint(X + 4, Y + 7)});
}

void DrawFilterPicture(TCanvas* Canvas, int X, int Y, bool Active)
{
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(0x404040);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Active ? TColor(0x00A0FF) : clWhite);
    Canvas->Polygon({TPoint(X + 2, Y + 3), TPoint(X + 13, Y + 3), TPoint(X + 9, Y + 8), TPoint(X + 9, Y + 13),
                     TPoint(X + 6, Y + 11), TPoint(X + 6, Y + 8)});
}
