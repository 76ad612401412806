/*
 * Colour arithmetic and small drawing helpers over a caller's canvas: RoundDivEven does all the
 * rounding, Channel clamps blended channels to a byte, and the gradient, box, image-and-text,
 * transparent-bitmap and text-fitting routines draw or measure with the canvas they are given.
 * Every routine that takes a canvas returns at once when it is null. FitTextToWidth measures
 * through GetTextSize, and DrawHTMLText hands mark-up to the markup renderer, drawing or only
 * measuring.
 */
#include "grid/dropdown/DropDownDraw.h"

#include "grid/base/MarkupRender.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <vector>

namespace {

// A channel value computed as a fraction, rounded and kept in a byte.
int Channel(int64_t num, int64_t den) { return static_cast<int>(std::clamp<int64_t>(RoundDivEven(num, den), 0, 255)); }

// Byte offsets at which each UTF-8 character of `text` starts, and the text's length at the end.
std::vector<size_t> CharacterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    // Continuation bytes (10xxxxxx) are skipped, so each offset is a lead byte; for "aé" the
    // starts are 0 and 1, then the end, 3.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// 80 bands: the gradient of boxes and button faces.
constexpr int BoxGradientSteps = 80;

}  // namespace

int64_t RoundDivEven(int64_t num, int64_t den)
{
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {  // floor division, so the remainder is in [0, den)
        --q;
        r += den;
    }
    // Rounds up when the remainder is over half, or exactly half with an odd quotient: 5/2 gives
    // 2, 7/2 gives 4, and -5/2 floors to -3 remainder 1, then rounds to -2.
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        ++q;
    return q;
}

void DrawGradient(TCanvas* canvas, TColor fromColor, TColor toColor, int steps, TRect r, bool horizontal)
{
    if (!canvas)
        return;
    steps = std::max(steps, 1);
    const TColor from = ColorToRGB(fromColor);
    const TColor to = ColorToRGB(toColor);
    const int dr = GetRValue(to) - GetRValue(from);
    const int dg = GetGValue(to) - GetGValue(from);
    const int db = GetBValue(to) - GetBValue(from);
    // One pixel comes off the far edge before the size is measured, so a 100-pixel-wide rectangle
    // spreads its bands over 99.
    if (horizontal)
        --r.Right;
    else
        --r.Bottom;
    const int64_t size = horizontal ? r.Right - r.Left : r.Bottom - r.Top;
    // Each band is size/steps wide, rounded, and drawn one pixel wider so rounded offsets leave no
    // gaps: for size 99 and 80 steps the band is 1 and band 79 starts at 98.
    const int band = static_cast<int>(RoundDivEven(size, steps));
    for (int n = 0; n < steps; ++n) {
        // Band n takes n/steps of each channel's difference, so with 80 steps and a red rise of
        // 160 the last band, n 79, is 158 above the start.
        const TColor c = RGB(GetRValue(from) + static_cast<int>(RoundDivEven(int64_t(n) * dr, steps)),
                             GetGValue(from) + static_cast<int>(RoundDivEven(int64_t(n) * dg, steps)),
                             GetBValue(from) + static_cast<int>(RoundDivEven(int64_t(n) * db, steps)));
        canvas->Pen()->SetColor(c);
        canvas->Brush()->SetColor(c);
        const int offset = static_cast<int>(RoundDivEven(int64_t(n) * size, steps));
        if (horizontal)
            canvas->Rectangle(r.Left + offset, r.Top, r.Left + offset + band + 1, r.Bottom);
        else
            canvas->Rectangle(r.Left, r.Top + offset, r.Right, r.Top + offset + band + 1);
    }
}

TColor MixColors(TColor color1, TColor color2, int percent)
{
    if (percent >= 100)
        return color1;
    if (percent <= 0)
        return color2;
    const TColor c1 = ColorToRGB(color1);
    const TColor c2 = ColorToRGB(color2);
    // Weighted average per channel: 25 percent of 200 with 75 percent of 100 gives (5000 + 7500) /
    // 100 = 125.
    auto mix = [&](int a, int b) { return Channel(int64_t(percent) * a + int64_t(100 - percent) * b, 100); };
    return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2)));
}

TColor AdjustColor(TColor color, int redPercent, int greenPercent, int bluePercent)
{
    const TColor c = ColorToRGB(color);
    auto adjust = [](int channel, int percent) {
        if (channel == 0)
            return std::clamp(percent, 0, 255);
        // Scaling is capped at 100 percent: a channel of 200 with -25 gives 150, while +30 leaves
        // it at 200.
        return Channel(int64_t(std::min(100, 100 + percent)) * channel, 100);
    };
    return RGB(adjust(GetRValue(c), redPercent), adjust(GetGValue(c), greenPercent), adjust(GetBValue(c), bluePercent));
}

void DrawGradientBox(TCanvas* canvas, TRect r, TColor color, TColor colorTo, TColor borderColor, int borderWidth,
                     TGradientDirection direction)
{
    if (!canvas)
        return;
    // A gradient is drawn whenever colorTo is set, even if color is clNone; it runs horizontally
    // only for gdHorizontal.
    if (colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, BoxGradientSteps, r, direction == gdHorizontal);
    } else if (color != clNone) {
        canvas->Brush()->SetColor(color);
        canvas->FillRect(r);
    }
    if (borderColor != clNone && borderWidth > 0) {
        // The frame is drawn with a clear brush so the fill inside it is not painted over.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(borderColor);
        canvas->Pen()->SetWidth(borderWidth);
        canvas->Rectangle(r);
    }
}

void DrawImageAndText(TCanvas* canvas, TRect r, const std::string& text, const TCustomImageList* images,
                      int imageIndex)
{
    if (!canvas)
        return;
    bool imageDrawn = false;
    if (imageIndex >= 0 && images) {
        images->Draw(canvas, r.Left + 4, r.Top + (r.Height() - images->Height()) / 2, imageIndex);
        // Text starts 8 pixels past the image's width, leaving 4 pixels on each side of the image.
        r.Left += images->Width() + 8;
        imageDrawn = true;
    }
    if (!text.empty()) {
        unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if (!imageDrawn)
            flags |= DT_CENTER;
        canvas->DrawText(text, r, flags);
    }
}

void DrawTransparentBitmap(TCanvas* canvas, const TBitmap* bitmap, TColor bkColor, const TRect& r)
{
    if (!canvas || !bitmap || bitmap->Empty())
        return;
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    // The bitmap is composed on a scratch bitmap of its own size whose brush holds the background
    // colour, which BrushCopy paints wherever the transparent colour was.
    TBitmap work(w, h);
    work.Canvas()->Brush()->SetColor(bkColor);
    const unsigned char* topLeft = bitmap->ScanLine(0);  // B, G, R in every pixel format
    const TColor transparent = RGB(topLeft[2], topLeft[1], topLeft[0]);
    work.Canvas()->BrushCopy(Rect(0, 0, w, h), bitmap, Rect(0, 0, w, h), transparent);
    // Only an r-sized region from the scratch bitmap's origin is copied, one to one, into r.
    canvas->CopyRect(r, work.Canvas(), Rect(0, 0, r.Width(), r.Height()));
}

void GetTextSize(TCanvas* canvas, const std::string& text, TSize& size)
{
    size = TSize(0, 0);
    if (!canvas || text.empty())
        return;
    // DT_CALCRECT only measures: DrawText fits the starting 1000 x 500 rectangle to the text, and
    // as it starts at the origin its right and bottom are the size.
    TRect r(0, 0, 1000, 500);
    canvas->DrawText(text, r, DT_CALCRECT | DT_SINGLELINE);
    size = TSize(r.Right, r.Bottom);
}

std::string FitTextToWidth(TCanvas* canvas, const std::string& text, int maxWidth, bool ellipsis)
{
    TSize size;
    GetTextSize(canvas, text, size);
    // The whole text may fill maxWidth exactly, while a shortened candidate below must be strictly
    // narrower.
    if (size.cx <= maxWidth)
        return text;
    const std::vector<size_t> starts = CharacterStarts(text);
    // Counts characters, not bytes, so cuts never split a multi-byte character.
    const int length = static_cast<int>(starts.size()) - 1;
    std::string candidate;
    // Characters are dropped one at a time from the end; for "abc" the candidates are "ab", "a"
    // and "" (each with "..." when asked), so the loop ends on the shortest.
    for (int i = 1; i <= length; ++i) {
        candidate = text.substr(0, starts[length - i]);
        if (ellipsis)
            candidate += "...";
        GetTextSize(canvas, candidate, size);
        if (size.cx < maxWidth)
            return candidate;
    }
    // Nothing fits: the shortest candidate spills least over the room it was given.
    return candidate;
}

TPoint DrawHTMLText(TCanvas* canvas, const std::string& text, const TRect& r, TCustomImageList* images, bool draw,
                    HWND windowHandle)
{
    if (!canvas || text.empty())
        return TPoint(0, 0);
    // The reading direction follows the window when one is given, otherwise left to right.
    const TMarkupRequest request{
        .Text = text,
        .Bounds = r,
        .Images = images,
        .ThemeWindow = windowHandle,
        .BiDiMode = static_cast<uint8_t>(windowHandle ? windowHandle->BiDiMode() : bdLeftToRight)};
    const TMarkupResult done = draw ? DrawMarkup(canvas, request) : MeasureMarkup(canvas, request);
    return TPoint(done.Width, done.Height);
}
