/*
 * Stateless drawing helpers for the grid and its editors, built on a TCanvas and, where it is
 * loaded, the visual-style library. The colour functions convert system colours to RGB, work per
 * channel in floating point, and round and clamp through Channel, so no result leaves 0..255.
 * FillGradient is the core of the gradient drawing: DrawMirrorGradient and DrawSelectionBox split
 * their area and hand each part to it. The button functions try the themed part first and fall
 * back to the tone colours or the system frame controls. Each function sets the pen and brush it
 * needs and leaves them changed.
 */
#include "grid/base/DrawRoutines.h"

#include "grid/base/Themes.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rounds to the nearest integer and clamps, so 256.8 becomes 255 and -3.2 becomes 0.
int Channel(double value) { return std::clamp(static_cast<int>(std::nearbyint(value)), 0, 255); }

// Fill and outline in one colour, so Rectangle draws a solid block with no visible border.
void PenAndBrush(TCanvas* canvas, TColor color)
{
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetColor(color);
}

// The themed part when the visual-style library draws; false sends the caller to the classic look.
bool DrawThemedPart(TCanvas* canvas, HWND window, const char* themeClass, int part, int state, const TRect& r)
{
    // The theme functions are looked up at run time; if any of them is missing, the part is
    // reported as not drawn.
    if (!ThemeLibraryLoaded() || !OpenThemeData || !DrawThemeBackground || !CloseThemeData) return false;
    const HTHEME theme = OpenThemeData(window, themeClass);
    if (!theme) return false;
    DrawThemeBackground(theme, canvas, part, state, &r, nullptr);
    CloseThemeData(theme);
    return true;
}

void DrawFrame(TCanvas* canvas, TRect r, unsigned type, unsigned state) { canvas->DrawFrameControl(r, type, state); }

// Maps a button state to its colour set; bsNormal and any unknown state use Background.
const TColorTone& ToneOfState(const TColorTones& tones, int state)
{
    switch (state) {
    case bsHot: return tones.Hover;
    case bsPressed: return tones.Selected;
    case bsDisabled: return tones.Disabled;
    default: return tones.Background;
    }
}

// Left edge of character `index` (0-based) of `text` laid out on one line in the canvas font.
int CharacterX(TCanvas* canvas, const std::u32string& chars, int index)
{
    // An index past the end measures the whole text, and a negative one gives 0.
    index = std::clamp(index, 0, static_cast<int>(chars.size()));
    std::string head;
    // Width is measured over the UTF-8 of the leading code points, so a multi-byte character
    // counts as one position.
    for (int i = 0; i < index; ++i) AppendUtf8(head, chars[static_cast<size_t>(i)]);
    return head.empty() ? 0 : canvas->TextWidth(head);
}

}  // namespace

// ---- Colours

TColor HalveColor(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    // Each channel is shifted right one bit: 255 becomes 127 and 1 becomes 0.
    return RGB(GetRValue(c) >> 1, GetGValue(c) >> 1, GetBValue(c) >> 1);
}

TColor ScaleColorPercent(TColor Color, int Percent)
{
    const TColor c = ColorToRGB(Color);
    // Saturates: lightening a light colour by 7 % used to wrap a channel round to nearly black.
    const auto scale = [&](int v) { return Channel(v + v * Percent / 100.0); };
    // Example with Percent -50: a channel of 200 becomes 100. With Percent 7, 240 gives 256.8,
    // which is kept at 255.
    return RGB(scale(GetRValue(c)), scale(GetGValue(c)), scale(GetBValue(c)));
}

TColor BlendColor(TColor FromColor, TColor ToColor, int Lo, int Hi, int Pos)
{
    // Hi == Lo would divide by zero, so an empty range returns the start colour unchanged.
    if (ToColor == clNone || Hi == Lo) return FromColor;
    const TColor from = ColorToRGB(FromColor);
    const TColor to = ColorToRGB(ToColor);
    // Pos is not limited to the range; Channel clamps whatever lies beyond it. Example: from 0 to
    // 200 with Lo 0, Hi 4 and Pos 1 gives 50.
    const auto blend = [&](int f, int t) { return Channel(f + static_cast<double>(t - f) / (Hi - Lo) * Pos); };
    return RGB(blend(GetRValue(from), GetRValue(to)), blend(GetGValue(from), GetGValue(to)),
               blend(GetBValue(from), GetBValue(to)));
}

// ---- Gradients and boxes

void FillGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Steps, TRect Rect, bool Horizontal)
{
    // A zero-height rectangle draws nothing, and an upside-down one is flipped first.
    if (Rect.Top == Rect.Bottom) return;
    if (Rect.Top > Rect.Bottom) std::swap(Rect.Top, Rect.Bottom);
    if (FromColor == clNone && ToColor == clNone) return;  // no colour is no fill
    // When only one colour is set, it fills a plain rectangle with no stepping.
    if (FromColor == clNone || ToColor == clNone) {
        PenAndBrush(Canvas, ColorToRGB(FromColor != clNone ? FromColor : ToColor));
        Canvas->Rectangle(Rect);
        return;
    }
    const TColor from = ColorToRGB(FromColor);
    const TColor to = ColorToRGB(ToColor);
    // The extent along the gradient, which is one less than the pixel count.
    const int size = Horizontal ? Rect.Right - Rect.Left - 1 : Rect.Bottom - Rect.Top - 1;
    // Steps is capped at the extent and kept at least 1, which also guards the divisions below.
    // Example: a height of 11 gives size 10, so Steps 128 becomes 10, stepSize becomes 1.0, and 11
    // bands of 2 pixels are drawn at offsets 0..10.
    Steps = std::max(1, std::min(Steps, size));
    const double stepSize = static_cast<double>(size) / Steps;
    // The colour of band i moves linearly from the start colour at i = 0 to the end colour at i =
    // Steps.
    const auto channel = [&](int f, int t, int i) { return Channel(f + static_cast<double>(i) * (t - f) / Steps); };
    for (int i = 0; i <= Steps; ++i) {
        PenAndBrush(Canvas, RGB(channel(GetRValue(from), GetRValue(to), i), channel(GetGValue(from), GetGValue(to), i),
                                channel(GetBValue(from), GetBValue(to), i)));
        const int offset = static_cast<int>(i * stepSize);
        // Each band is one pixel wider than the step, so neighbouring bands overlap and no gap
        // shows when stepSize has a fraction. The min keeps the last band inside Rect.
        const int band = static_cast<int>(stepSize + 1);
        if (Horizontal)
            Canvas->Rectangle(Rect.Left + offset, Rect.Top, std::min(Rect.Right, Rect.Left + offset + band),
                              Rect.Bottom);
        else
            Canvas->Rectangle(Rect.Left, Rect.Top + offset, Rect.Right,
                              std::min(Rect.Bottom, Rect.Top + offset + band));
    }
}

void DrawMirrorGradient(TCanvas* Canvas, TRect Rect, TColor Color, TColor ColorTo, TColor MirrorColor,
                        TColor MirrorColorTo, bool Vertical, TColor BorderColor, bool EdgesOnly, bool Fill)
{
    // Nothing is filled when Fill is false or the base colour is clNone; the border is still
    // drawn.
    if (Fill && Color != clNone) {
        // A single colour uses a solid pen and brush of width 1, with Bottom raised by one; the
        // raised Bottom also applies to the border drawn afterwards.
        if (MirrorColor == clNone && ColorTo == clNone) {
            PenAndBrush(Canvas, Color);
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Pen()->SetStyle(psSolid);
            Canvas->Pen()->SetWidth(1);
            Rect.Bottom += 1;
            Canvas->Rectangle(Rect);
        } else if (MirrorColor == clNone) {
            // With ColorTo alone, one gradient covers the whole rectangle; it runs left to right
            // when Vertical is false.
            FillGradient(Canvas, Color, ColorTo, 128, Rect, !Vertical);
        } else {
            TRect first = Rect, second = Rect;
            // The split is at the middle, and with an odd extent the second half gets the extra
            // pixel.
            if (Vertical)
                first.Bottom = second.Top = Rect.Top + (Rect.Bottom - Rect.Top) / 2;
            else
                first.Right = second.Left = Rect.Left + (Rect.Right - Rect.Left) / 2;
            FillGradient(Canvas, Color, ColorTo, 128, first, !Vertical);
            FillGradient(Canvas, MirrorColor, MirrorColorTo, 128, second, !Vertical);
        }
    }
    if (BorderColor == clNone) return;
    // Only the left and right edges are drawn, the right one at Right - 1 inside the rectangle.
    if (EdgesOnly) {
        Canvas->Pen()->SetColor(BorderColor);
        Canvas->MoveTo(Rect.Left, Rect.Top);
        Canvas->LineTo(Rect.Left, Rect.Bottom);
        Canvas->MoveTo(Rect.Right - 1, Rect.Top);
        Canvas->LineTo(Rect.Right - 1, Rect.Bottom);
    } else {
        Canvas->Brush()->SetColor(BorderColor);
        Canvas->FrameRect(Rect);
    }
}

void DrawSelectionBox(TCanvas* Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                      TColor InnerTopColor, TColor InnerBottomColor, TColor BorderColor, TColor CornerColor,
                      TColor BackgroundColor, TRect Rect, int Position)
{
    // The box uses Rect minus its last column and its last two rows: Rt is the right edge column
    // and B the bottom line. Example: Rect (0, 0, 20, 20) gives Rt 19, B 18 and mid 9.
    const int L = Rect.Left, T = Rect.Top, Rt = Rect.Right - 1, B = Rect.Bottom - 2;
    const int mid = T + (B - T) / 2;
    // A single piece has both rounded ends. A middle piece has neither and runs edge to edge, so
    // adjacent pieces join.
    const bool leftEdge = Position == sbSingle || Position == sbLeftEnd;
    const bool rightEdge = Position == sbSingle || Position == sbRightEnd;
    const auto line = [&](int x1, int y1, int x2, int y2) {
        Canvas->MoveTo(x1, y1);
        Canvas->LineTo(x2, y2);
    };

    // The inner highlight is the top line at full width, plus a short upright on each closed end
    // from the top down to mid; InnerBottomColor continues it down to B - 1.
    Canvas->Pen()->SetColor(InnerTopColor);
    line(L, T + 1, Rt, T + 1);
    if (leftEdge) line(L + 1, T + 1, L + 1, mid);
    if (rightEdge) line(Rt - 2, T + 1, Rt - 2, mid);

    Canvas->Pen()->SetColor(InnerBottomColor);
    line(L, B - 1, Rt, B - 1);
    if (leftEdge) line(L + 1, mid, L + 1, B - 1);
    if (rightEdge) line(Rt - 2, mid, Rt - 2, B - 1);

    // Closed ends pull the outer border lines and the fill in by two pixels, leaving room for the
    // rounded corners.
    const int leftInset = Position == sbRightEnd || Position == sbMiddle ? 0 : 2;
    const int rightInset = Position == sbLeftEnd || Position == sbMiddle ? 0 : 2;
    Canvas->Pen()->SetColor(BorderColor);
    line(L + leftInset, T, Rt - rightInset, T);
    line(L + leftInset, B, Rt - rightInset, B);
    if (rightEdge) line(Rt - 1, T + 2, Rt - 1, B - 1);
    if (leftEdge) line(L, T + 2, L, B - 1);

    // Corners are set pixel by pixel. Three pixels in CornerColor soften each corner, and the
    // outermost pixel takes the background, so the box looks rounded.
    if (leftEdge) {
        for (const TPoint p : {TPoint(L + 1, T), TPoint(L + 1, T + 1), TPoint(L, T + 1), TPoint(L + 1, B),
                               TPoint(L + 1, B - 1), TPoint(L, B - 1)})
            Canvas->SetPixels(p.X, p.Y, CornerColor);
        Canvas->SetPixels(L, T, BackgroundColor);
        Canvas->SetPixels(L, B, BackgroundColor);
    }
    if (rightEdge) {
        for (const TPoint p : {TPoint(Rt - 2, T), TPoint(Rt - 2, T + 1), TPoint(Rt - 1, T + 1), TPoint(Rt - 2, B),
                               TPoint(Rt - 2, B - 1), TPoint(Rt - 1, B - 1)})
            Canvas->SetPixels(p.X, p.Y, CornerColor);
        Canvas->SetPixels(Rt - 1, T, BackgroundColor);
        Canvas->SetPixels(Rt - 1, B, BackgroundColor);
    }

    const TRect fill(L + leftInset, T + 2, Rt - rightInset, B - 1);
    // When ColorTo is clNone the fill is flat in Color. A set MirrorColor splits the fill into a
    // top and a bottom gradient of 16 steps each.
    if (ColorTo == clNone) {
        PenAndBrush(Canvas, Color);
        Canvas->FillRect(fill);
    } else if (MirrorColor == clNone) {
        FillGradient(Canvas, Color, ColorTo, 16, fill, false);
    } else {
        const int half = fill.Top + (fill.Bottom - fill.Top) / 2;
        FillGradient(Canvas, Color, ColorTo, 16, TRect(fill.Left, fill.Top, fill.Right, half), false);
        FillGradient(Canvas, MirrorColor, MirrorColorTo, 16, TRect(fill.Left, half, fill.Right, fill.Bottom), false);
    }
}

void FillRectColor(TCanvas* Canvas, const TRect& Rect, TColor Color)
{
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(Rect);
}

void DrawDownTriangle(TCanvas* Canvas, int X, int Y, TColor Color)
{
    PenAndBrush(Canvas, Color);
    Canvas->Polygon({TPoint(X - 3, Y), TPoint(X + 3, Y), TPoint(X, Y + 3)});
}

// ---- Buttons

void DrawComboButton(TCanvas* Canvas, HWND Window, const TRect& Rect, int Look, int State, const TColorTones& Tones)
{
    // Example: Rect.Right 100 gives a button from 81 to 98 after the two-pixel shift left, one
    // pixel inside the top and bottom.
    TRect b(Rect.Right - 17, Rect.Top + 1, Rect.Right, Rect.Bottom - 1);
    OffsetRect(b, -2, 0);
    // When theming is unavailable, the themed look ends in the frame-control code at the end, the
    // same as blClassic.
    if (Look == blThemed && DrawThemedPart(Canvas, Window, "combobox", 1, State == bsDisabled ? 4 : 1, b)) return;
    if (Look == blTones) {
        // The tone look drops three pixels on the left, draws a separator one pixel inside that
        // edge, and draws a small arrow in the text colour.
        b.Left += 3;
        const TColor brush = ToneOfState(Tones, State).BrushColor;
        PenAndBrush(Canvas, brush);
        Canvas->Rectangle(b);
        Canvas->Pen()->SetColor(Tones.Background.BorderColor);
        Canvas->MoveTo(b.Left + 1, b.Top);
        Canvas->LineTo(b.Left + 1, b.Bottom);
        PenAndBrush(Canvas, Tones.Background.TextColor);
        Canvas->Polygon(
            {TPoint(b.Left + 5, b.Top + 8), TPoint(b.Left + 11, b.Top + 8), TPoint(b.Left + 8, b.Top + 11)});
        return;
    }
    // For blClassic, blFlat and unthemed blThemed: the system's combo arrow, greyed when disabled.
    unsigned state = DFCS_SCROLLCOMBOBOX | (State == bsDisabled ? DFCS_INACTIVE : 0);
    if (Look == blFlat) state |= DFCS_FLAT;
    DrawFrame(Canvas, b, DFC_SCROLL, state);
}

void DrawButtonFace(TCanvas* Canvas, HWND Window, const TRect& Rect, int Look, int State, const TColorTones& Tones)
{
    static const int themeStates[4] = {1, 2, 3, 4};
    static const unsigned frameStates[4] = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
    // Out-of-range states become bsNormal, which keeps the index within the four-entry tables
    // above.
    const int s = State >= bsNormal && State <= bsDisabled ? State : bsNormal;
    if (Look == blThemed && DrawThemedPart(Canvas, Window, "button", 1, themeStates[s], Rect)) return;
    if (Look == blTones) {
        const TColorTone& tone = ToneOfState(Tones, s);
        Canvas->Brush()->SetColor(tone.BrushColor);
        Canvas->Pen()->SetColor(tone.BorderColor);
        Canvas->Rectangle(Rect);
        return;
    }
    unsigned state = DFCS_BUTTONPUSH | frameStates[s];
    if (Look == blFlat) state |= DFCS_FLAT;
    DrawFrame(Canvas, Rect, DFC_BUTTON, state);
}

void DrawSpinButtons(TCanvas* Canvas, HWND Window, const TRect& Rect, int Look, int State, const TColorTones& Tones)
{
    // Example: Rect (0, 0, 60, 20) gives b (44, -1, 59, 19) and m 9.
    TRect b(Rect.Right - 15, Rect.Top, Rect.Right, Rect.Bottom);
    OffsetRect(b, -1, -1);
    const int m = b.Top + (b.Bottom - b.Top) / 2;
    const TRect upper(b.Left, b.Top, b.Right, m);
    if (Look == blThemed && ThemeLibraryLoaded()) {
        const int state = State == bsDisabled ? 4 : 1;
        const TRect lower(b.Left, m, b.Right, b.Bottom);
        // Both halves must draw themed; if either one fails, the code below draws the pair again
        // in the other look.
        if (DrawThemedPart(Canvas, Window, "spin", 1, state, upper) &&
            DrawThemedPart(Canvas, Window, "spin", 2, state, lower))
            return;
    }
    // Outside the theme the lower half starts one pixel below the middle, leaving a line between
    // the two buttons.
    const TRect lower(b.Left, m + 1, b.Right, b.Bottom);
    if (Look == blTones) {
        PenAndBrush(Canvas, ToneOfState(Tones, State).BrushColor);
        Canvas->Rectangle(upper);
        Canvas->Rectangle(lower);
        PenAndBrush(Canvas, clBlack);
        // The up arrow goes in the upper half and the down arrow just under the middle line.
        Canvas->Polygon({TPoint(b.Left + 5, b.Top + 5), TPoint(b.Left + 9, b.Top + 5), TPoint(b.Left + 7, b.Top + 3)});
        const int t2 = m + 1;
        Canvas->Polygon({TPoint(b.Left + 5, t2 + 1), TPoint(b.Left + 9, t2 + 1), TPoint(b.Left + 7, t2 + 3)});
        return;
    }
    // Disabled greys both arrows, and the flat look flattens both.
    const unsigned extra = (State == bsDisabled ? DFCS_INACTIVE : 0) | (Look == blFlat ? DFCS_FLAT : 0);
    DrawFrame(Canvas, upper, DFC_SCROLL, DFCS_SCROLLUP | extra);
    DrawFrame(Canvas, lower, DFC_SCROLL, DFCS_SCROLLDOWN | extra);
}

// ---- Bitmaps

void DrawBitmapTransparent(TCanvas* Canvas, const TBitmap* Bitmap, TColor BackColor, const TRect& Rect)
{
    // A null or empty bitmap draws nothing.
    if (!Bitmap || Bitmap->Empty()) return;
    TBitmap copy;
    copy.Assign(Bitmap);
    // The top-left pixel names the transparent colour; BrushCopy paints the pixels of that colour
    // with the brush, here BackColor, at the bitmap's own size.
    const TColor transparent = copy.Canvas()->Pixels(0, 0);
    Canvas->Brush()->SetColor(BackColor);
    Canvas->Brush()->SetStyle(bsSolid);
    const TRect source(0, 0, copy.Width(), copy.Height());
    Canvas->BrushCopy(Bounds(Rect.Left, Rect.Top, copy.Width(), copy.Height()), &copy, source, transparent);
}

void DrawResourceBitmapTransparent(TCanvas* Canvas, TColor BackColor, const TRect& Rect,
                                   const std::string& ResourceName)
{
    // A name with no resource draws nothing.
    const std::string* bytes = FindResource(ResourceName);
    if (!bytes) return;
    TBitmap bitmap;
    try {
        bitmap.LoadFromBytes(*bytes);
    } catch (const Exception&) {
        return;  // a damaged resource draws nothing
    }
    DrawBitmapTransparent(Canvas, &bitmap, BackColor, Rect);
}

// ---- Error underline

void DrawErrorUnderline(TWinControl* Owner, TCanvas* Canvas, const std::string& Text, const TRect& Rect, int YOffset,
                        int ErrPos, int ErrLen)
{
    (void)Owner;  // the text is measured in the canvas font it is drawn with
    // Text is split into code points, so ErrPos and ErrLen count characters, not bytes.
    const std::u32string chars = ToCodePoints(Text);
    const int length = static_cast<int>(chars.size());
    // The characters lie on one line at the top: only x depends on the position.
    const int x1 = ErrPos < length ? CharacterX(Canvas, chars, ErrPos) : CharacterX(Canvas, chars, length) + 4;
    // An empty text has no last character: the underline starts at the text's start.
    const int x2 = ErrPos + ErrLen < length ? CharacterX(Canvas, chars, ErrPos + ErrLen - 1)
                                            : CharacterX(Canvas, chars, std::max(0, length - 1)) + 4;
    Canvas->Pen()->SetColor(RGB(255, 0, 0));
    Canvas->Pen()->SetWidth(2);
    const int baseY = Rect.Top + YOffset;
    Canvas->MoveTo(Rect.Left + x1, baseY + 3);
    // The line starts at baseY + 3 and alternates between baseY and baseY + 3 every 3 pixels,
    // ending one step past x2. Example, as offsets from Rect.Left and baseY: x1 0 and x2 5 draw to
    // (3, 0), (6, 3), then (9, 0).
    int g = 3;
    int x = x1;
    while (x <= x2) {
        g = g == 3 ? 0 : 3;
        Canvas->LineTo(Rect.Left + x + 3, baseY + g);
        x += 3;
    }
    g = g == 3 ? 0 : 3;
    Canvas->LineTo(Rect.Left + x + 3, baseY + g);
}

// ---- Layered windows

bool CallUpdateLayeredWindow(HWND Window, TCanvas*, const TPoint* DestPoint, const TSize* Size, TCanvas* SourceCanvas,
                             const TPoint* SourcePoint, TColor Key, const TBlendFunction* Blend, unsigned Flags)
{
    // A null blend leaves the window fully opaque at 255.
    const uint8_t opacity = Blend ? Blend->SourceConstantAlpha : 255;
    return UpdateLayeredWindow(Window, DestPoint, Size, SourceCanvas, SourcePoint, Key, opacity, Flags);
}

bool CallSetLayeredWindowAttributes(HWND Window, TColor Key, uint8_t Alpha, unsigned Flags)
{
    return SetLayeredWindowAttributes(Window, Key, Alpha, Flags);
}
