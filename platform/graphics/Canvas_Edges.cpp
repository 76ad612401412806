/*
 * Draws classic Windows-style borders and frame controls (push, check and radio buttons, scroll
 * arrows, caption and menu glyphs) with QPainter, using the system colours. Every shape comes down
 * to Border, which strokes one-pixel sides and moves the rectangle inward, and Fill, which paints
 * solid rectangles. Edge stacks an outer and an inner Border to make 3D edges, and ButtonFace
 * builds button faces from these. TCanvas::DrawEdge and TCanvas::DrawFrameControl are the public
 * entry points, and Frame3D exposes the same ring drawing to other code.
 */
#include "platform/graphics/Canvas_p.h"

#include <algorithm>
#include <cmath>

// Borders and frame controls in the classic Windows look, drawn from the system colours.

namespace {

// A null painter or a zero or negative size draws nothing, so callers can pass shrunken or
// degenerate rectangles without checking them.
void Fill(QPainter* p, int x, int y, int w, int h, TColor c) {
    if (p && w > 0 && h > 0) p->fillRect(QRect(x, y, w, h), ToQColor(c));
}

// One border line around `rc` on the sides in `sides`; the bottom-right colour owns the two far corners.
void Border(QPainter* p, TRect& rc, unsigned sides, TColor topLeft, TColor bottomRight) {
    if (sides & BF_LEFT) Fill(p, rc.Left, rc.Top, 1, rc.Height(), topLeft);
    if (sides & BF_TOP) Fill(p, rc.Left, rc.Top, rc.Width(), 1, topLeft);
    if (sides & BF_RIGHT) Fill(p, rc.Right - 1, rc.Top, 1, rc.Height(), bottomRight);
    if (sides & BF_BOTTOM) Fill(p, rc.Left, rc.Bottom - 1, rc.Width(), 1, bottomRight);
    // Each drawn side then moves the rectangle in by one pixel, so repeated calls nest rings and
    // the caller's rectangle holds the space left inside.
    if (sides & BF_LEFT) ++rc.Left;
    if (sides & BF_TOP) ++rc.Top;
    if (sides & BF_RIGHT) --rc.Right;
    if (sides & BF_BOTTOM) --rc.Bottom;
}

void Edge(QPainter* p, TRect& rc, unsigned edge, unsigned flags) {
    // The outer line, then the inner one: each in one colour when mono or flat, else lit from the top left.
    static const struct {
        unsigned line, raised;
        TColor mono, flat, raisedLight, raisedSoftLight, raisedDark, sunkenDark, sunkenLight;
    } lines[] = {
        {BDR_OUTER, BDR_RAISEDOUTER, clWindowFrame, clBtnShadow,
         cl3DLight, clBtnHighlight, cl3DDkShadow, clBtnShadow, clBtnHighlight},
        {BDR_INNER, BDR_RAISEDINNER, clWindow, clBtnFace,
         clBtnHighlight, cl3DLight, clBtnShadow, cl3DDkShadow, cl3DLight},
    };
    // Row 0 is the outer line and row 1 the inner one, so BDR_OUTER is drawn first and the inner
    // ring lands inside it; a raised inner line swaps which colours are soft and hard.
    const unsigned sides = flags & BF_RECT;
    const bool soft = flags & BF_SOFT;
    for (const auto& l : lines) {
        if (!(edge & l.line)) continue;
        if (flags & BF_MONO)
            Border(p, rc, sides, l.mono, l.mono);
        else if (flags & BF_FLAT)
            Border(p, rc, sides, l.flat, l.flat);
        else if (edge & l.raised)
            Border(p, rc, sides, soft ? l.raisedSoftLight : l.raisedLight, l.raisedDark);
        else
            Border(p, rc, sides, l.sunkenDark, l.sunkenLight);
    }
    // Fills whatever the outer and inner rings left, so the fill never covers the border.
    if (flags & BF_MIDDLE)
        Fill(p, rc.Left, rc.Top, rc.Width(), rc.Height(), (flags & BF_MONO) ? clWindow : clBtnFace);
}

// Under the mouse a face is lit: halfway from the button face to the highlight. A flat button also takes a
// frame in the selection colour, the way flat toolbar buttons show the mouse.
TColor HotFaceColor() {
    const TColor a = ColorToRGB(clBtnFace), b = ColorToRGB(clBtnHighlight);
    // Averages each 8-bit channel on its own, for example 240 and 255 give (240 + 255) / 2 = 247;
    // halving each byte separately keeps one channel from carrying into the next.
    const auto mid = [&](int shift) { return ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift; };
    return static_cast<TColor>(mid(0) | mid(8) | mid(16));
}

// The face of a push, scroll or caption button; answers the area inside its border.
TRect ButtonFace(QPainter* p, TRect rc, unsigned state, bool soft) {
    // A pushed or inactive button never looks hot, even with DFCS_HOT set.
    const bool hot = (state & DFCS_HOT) && !(state & (DFCS_PUSHED | DFCS_INACTIVE));
    const TColor face = hot ? HotFaceColor() : clBtnFace;
    if (state & DFCS_FLAT) {
        const TColor frame = hot ? clHighlight : clBtnShadow;
        Border(p, rc, BF_RECT, frame, frame);
        if (!(state & DFCS_TRANSPARENT)) Fill(p, rc.Left, rc.Top, rc.Width(), rc.Height(), face);
    } else if (state & DFCS_PUSHED) {
        // The pushed look is two flat one-pixel rings, window frame outside and shadow inside,
        // with the plain face fill, so it takes up the same two pixels as the raised edge.
        Border(p, rc, BF_RECT, clWindowFrame, clWindowFrame);
        Border(p, rc, BF_RECT, clBtnShadow, clBtnShadow);
        Fill(p, rc.Left, rc.Top, rc.Width(), rc.Height(), clBtnFace);
    } else {
        // EDGE_RAISED draws both the outer and the inner line, so this branch takes two pixels on
        // each side.
        Edge(p, rc, EDGE_RAISED, BF_RECT | (soft ? BF_SOFT : 0));
        Fill(p, rc.Left, rc.Top, rc.Width(), rc.Height(), face);
    }
    // rc has been moved in by every Border call above, so callers draw glyphs and content inside
    // the border.
    return rc;
}

TRect Square(const TRect& r) {
    const int s = std::min(r.Width(), r.Height());
    // Centres the largest square that fits: a 20 x 12 rectangle at the origin gives side 12 at x =
    // (20 - 12) / 2 = 4, y = 0.
    const int x = r.Left + (r.Width() - s) / 2, y = r.Top + (r.Height() - s) / 2;
    return TRect(x, y, x + s, y + s);
}

// The tick of a check box: seven columns three pixels high, scaled to the box.
void CheckMark(QPainter* p, const TRect& inner, TColor c) {
    static const int rise[7] = {2, 3, 4, 3, 2, 1, 0};
    // The tick covers 7 by 7 cells of k pixels, since the highest rise of 4 plus a height of 3
    // makes 7. A 13-pixel box gives k = 1, an 18-pixel box gives k = 2 and a 14-pixel tick, and
    // anything under 9 pixels still uses k = 1.
    const int k = std::max(1, std::min(inner.Width(), inner.Height()) / 9);
    const int x0 = inner.Left + (inner.Width() - 7 * k) / 2, y0 = inner.Top + (inner.Height() - 7 * k) / 2;
    for (int j = 0; j < 7; ++j) Fill(p, x0 + j * k, y0 + rise[j] * k, k, 3 * k, c);
}

enum TArrow { arUp, arDown, arLeft, arRight };

// `size`: the button's smaller side; 16 pixels give the classic 7 x 4 arrow.
void Arrow(QPainter* p, const TRect& rc, int size, TArrow dir, TColor c, int shift) {
    // a is the arrow's depth in pixels, and the base is 2a - 1 wide, always odd so the tip sits on
    // one centre pixel: size 16 gives a = (16 + 1) / 4 = 4, a 7-pixel base and 4 rows.
    const int a = std::max(1, (size + 1) / 4);
    const bool vertical = dir == arUp || dir == arDown;
    const int w = vertical ? 2 * a - 1 : a, h = vertical ? a : 2 * a - 1;
    const int x = rc.Left + (rc.Width() - w) / 2 + shift, y = rc.Top + (rc.Height() - h) / 2 + shift;
    for (int i = 0; i < a; ++i) {
        switch (dir) {
        // Row i shrinks by two pixels and moves in by one, so a = 4 gives runs of 7, 5, 3 and 1.
        // The other directions draw the same runs as columns, or mirrored.
        case arDown: Fill(p, x + i, y + i, 2 * a - 1 - 2 * i, 1, c); break;
        case arUp: Fill(p, x + a - 1 - i, y + i, 2 * i + 1, 1, c); break;
        case arRight: Fill(p, x + i, y + i, 1, 2 * a - 1 - 2 * i, c); break;
        case arLeft: Fill(p, x + i, y + a - 1 - i, 1, 2 * i + 1, c); break;
        }
    }
}

void CheckBox(QPainter* p, const TRect& r, unsigned state) {
    TRect box = Square(r);
    if (state & DFCS_MONO)
        Border(p, box, BF_RECT, clWindowFrame, clWindowFrame);
    else if (state & DFCS_FLAT)
        Border(p, box, BF_RECT, clBtnShadow, clBtnShadow);
    else
        Edge(p, box, EDGE_SUNKEN, BF_RECT);
    // A three-state box that is checked shows the grayed, indeterminate look: a face-coloured
    // background and a shadow-coloured tick.
    const bool grayed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    if (!(state & DFCS_TRANSPARENT))
        Fill(p, box.Left, box.Top, box.Width(), box.Height(),
             (state & (DFCS_INACTIVE | DFCS_PUSHED)) || grayed ? clBtnFace : clWindow);
    if (state & DFCS_CHECKED)
        CheckMark(p, box, (state & DFCS_INACTIVE) || grayed ? clBtnShadow : clWindowText);
}

// The round button drawn pixel by pixel: two rings split along the rising diagonal (upper-left half
// shadowed, lower-right half lit), the inside, and the dot.
void RadioButton(QPainter* p, const TRect& r, unsigned state) {
    const TRect b = Square(r);
    const int s = b.Width();
    if (s < 4 || !p) return;
    // For a 12-pixel square, c = 5.5, outer = 6 and dot = 2, so pixel centres within 6 of the
    // centre are painted, the outer ring lies between 5 and 6, the inner ring between 4 and 5, and
    // the dot within 2.
    const double c = (s - 1) / 2.0, outer = s / 2.0, dot = s / 6.0;
    const bool flat = state & (DFCS_FLAT | DFCS_MONO);
    const TColor flatColor = (state & DFCS_MONO) ? clWindowFrame : clBtnShadow;
    const TColor inside = (state & (DFCS_INACTIVE | DFCS_PUSHED)) ? clBtnFace : clWindow;
    const TColor dotColor = (state & DFCS_INACTIVE) ? clBtnShadow : clWindowText;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d > outer) continue;
            // True for pixels above the rising diagonal that runs from the bottom-left to the
            // top-right corner; pixels on it count as lower-right.
            const bool upperLeft = x + y < s - 1;
            TColor color;
            // The outer ring takes the outermost pixel, and a flat or mono button gets only this
            // one ring. Everything inside the rings is either the dot colour or the inside colour.
            if (d > outer - 1)
                color = flat ? flatColor : upperLeft ? clBtnShadow : clBtnHighlight;
            else if (d > outer - 2 && !flat)
                color = upperLeft ? cl3DDkShadow : cl3DLight;
            else if ((state & DFCS_CHECKED) && d <= dot)
                color = dotColor;
            else
                color = inside;
            Fill(p, b.Left + x, b.Top + y, 1, 1, color);
        }
    }
}

// A small window: a title bar two pixels high over a one-pixel frame, `size` pixels square.
void WindowOutline(QPainter* p, int x, int y, int size, TColor c) {
    Fill(p, x, y, size, 2, c);
    Fill(p, x, y, 1, size, c);
    Fill(p, x + size - 1, y, 1, size, c);
    Fill(p, x, y + size - 1, size, 1, c);
}

// `size`: the button's smaller side; the glyph leaves a four-pixel margin inside it.
void CaptionGlyph(QPainter* p, const TRect& rc, int size, unsigned kind, TColor c, int shift) {
    // A 16-pixel button gives an 8-pixel glyph. The minimum of 3 keeps the close cross and the
    // restore windows drawable on tiny buttons.
    const int g = std::max(3, size - 8);
    const int x = rc.Left + (rc.Width() - g) / 2 + shift, y = rc.Top + (rc.Height() - g) / 2 + shift;
    switch (kind) {
    case DFCS_CAPTIONCLOSE:
        for (int i = 0; i < g; ++i) {
            // Two diagonals, each two pixels wide where room allows. The second mirrors the first
            // horizontally, and the min terms keep its last row from reaching past the glyph
            // square.
            Fill(p, x + i, y + i, std::min(2, g - i), 1, c);
            Fill(p, x + g - 1 - i - std::min(1, g - 1 - i), y + i, std::min(2, g - i), 1, c);
        }
        break;
    case DFCS_CAPTIONMIN: Fill(p, x, y + g - 2, g, 2, c); break;
    case DFCS_CAPTIONMAX: WindowOutline(p, x, y, g, c); break;
    case DFCS_CAPTIONRESTORE: {
        // Two windows two thirds the glyph size. With off 0 the window goes to the top-right, with
        // off g - h it goes to the bottom-left, so the pair overlap diagonally. For g = 9, h = 6
        // and the offset is 3.
        const int h = g * 2 / 3;
        for (int off : {0, g - h}) WindowOutline(p, x + (off ? 0 : g - h), y + off, h, c);
        break;
    }
    default: break;
    }
}

}  // namespace

bool TCanvas::DrawEdge(TRect& r, unsigned edge, unsigned flags) {
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    // Works on a copy so that r changes only when BF_ADJUST asks for the space left inside the
    // edge.
    TRect rc = r;
    if (!(flags & BF_DIAGONAL)) Edge(p, rc, edge, flags);
    if (flags & BF_ADJUST) r = rc;
    return true;
}

bool TCanvas::DrawFrameControl(TRect& r, unsigned type, unsigned state) {
    // With a coordinate mapping active, converts the rectangle to device pixels and draws it again
    // inside a TDeviceSpace scope, so pixel-sized borders and glyphs are worked out in device
    // units.
    if (FImpl->Mapped()) {
        TRect d = FImpl->ToDevice(r);
        TDeviceSpace device(*this, false, false);
        return DrawFrameControl(d, type, state);
    }
    TDrawing d(*this);
    QPainter* p = FImpl->Begin();
    // A pushed button's glyph moves one pixel down and to the right, following the face that
    // appears pressed in.
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    // The low byte of state picks the glyph or button kind; the higher bits are look flags such as
    // pushed, inactive and flat.
    const unsigned kind = state & 0xFF;
    const TColor glyph = (state & DFCS_INACTIVE) ? clBtnShadow : clBtnText;
    switch (type) {
    case DFC_BUTTON:
        if (kind & DFCS_BUTTONPUSH) {
            // A checked push button is drawn pressed, and only push buttons use the soft raised
            // edge.
            const TRect face = ButtonFace(p, r, (state & DFCS_CHECKED) ? state | DFCS_PUSHED : state, true);
            if (state & DFCS_ADJUSTRECT) r = face;
        } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
            RadioButton(p, r, state);
        } else if (kind & DFCS_BUTTONRADIOMASK) {
            const TRect b = Square(r);
            Fill(p, r.Left, r.Top, r.Width(), r.Height(), clWhite);
            if (p) {
                p->setPen(Qt::NoPen);
                p->setBrush(Qt::black);
                p->drawEllipse(QRect(b.Left, b.Top, b.Width() - 1, b.Height() - 1));
                p->setBrush(Qt::NoBrush);
            }
        } else {
            CheckBox(p, r, state);
        }
        return true;
    case DFC_SCROLL: {
        if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
            Fill(p, r.Left, r.Top, r.Width(), r.Height(), clBtnFace);
            return true;
        }
        const TRect face = ButtonFace(p, r, state, false);
        const TArrow dir = kind == DFCS_SCROLLUP     ? arUp
                           : kind == DFCS_SCROLLLEFT  ? arLeft
                           : kind == DFCS_SCROLLRIGHT ? arRight
                                                      : arDown;
        const int size = std::min(r.Width(), r.Height());
        // An inactive glyph is drawn twice: first in the highlight colour one pixel down and to
        // the right, then in shadow on top, which gives the engraved disabled look.
        if (state & DFCS_INACTIVE) Arrow(p, face, size, dir, clBtnHighlight, 1);
        Arrow(p, face, size, dir, glyph, shift);
        return true;
    }
    case DFC_CAPTION: {
        const TRect face = ButtonFace(p, r, state, false);
        const int size = std::min(r.Width(), r.Height());
        if (state & DFCS_INACTIVE) CaptionGlyph(p, face, size, kind, clBtnHighlight, 1);
        CaptionGlyph(p, face, size, kind, glyph, shift);
        return true;
    }
    case DFC_MENU:
    case DFC_POPUPMENU:
        // Menu glyphs are masks: black on white.
        Fill(p, r.Left, r.Top, r.Width(), r.Height(), clWhite);
        if (kind == DFCS_MENUCHECK)
            CheckMark(p, r, clBlack);
        else if (kind == DFCS_MENUBULLET && p) {
            const TRect b = Square(r);
            const int dd = std::max(2, b.Width() / 3);
            p->setPen(Qt::NoPen);
            p->setBrush(Qt::black);
            p->drawEllipse(QRect(b.Left + (b.Width() - dd) / 2, b.Top + (b.Height() - dd) / 2, dd, dd));
            p->setBrush(Qt::NoBrush);
        } else if (kind == DFCS_MENUARROW || kind == DFCS_MENUARROWRIGHT)
            Arrow(p, r, std::min(r.Width(), r.Height()), kind == DFCS_MENUARROW ? arRight : arLeft, clBlack, 0);
        return true;
    default:
        // An unknown control type draws nothing and returns false.
        return false;
    }
}

void Frame3D(TCanvas* canvas, TRect& r, TColor topColor, TColor bottomColor, int width) {
    QPainter* p = CanvasPainter(*canvas);
    // Each pass draws one ring and moves r in by a pixel, so width rings nest inward. The loop
    // stops early once r is empty, and the caller gets back the space inside the frame.
    for (int i = 0; i < width && !r.IsEmpty(); ++i)
        Border(p, r, BF_RECT, topColor, bottomColor);
}
