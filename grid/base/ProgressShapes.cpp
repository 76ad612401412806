/*
 * Draws the grid's graphic cells on a TCanvas: a signed bar from the cell's middle, a progress bar
 * whose text changes colour where the bar ends, a pie, a level gauge and a set of shapes.
 * ProgressText and ProgressPercent give DrawProgressBar its text and its done width. The helpers
 * in the anonymous namespace do three jobs: they round doubles to pixels, they check a user's
 * printf format before any value reaches snprintf, and they fill gauge parts and blocks. The
 * public routines set the pen and brush they need, and nothing is kept between calls.
 */
#include "grid/base/ProgressShapes.h"

#include "grid/base/DrawRoutines.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

namespace {

// Rounded to the nearest integer, halves to the even neighbour; cell values out of range stay drawable.
int RoundEven(double value)
{
    // NaN has no nearest integer and gives 0. Clamping to ±2e9 keeps the result inside int, so
    // 1e12 draws as 2000000000.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::nearbyint(std::clamp(value, -2e9, 2e9)));
}

// One colour for both pen and brush, so a filled Rectangle or Pie has no outline in another
// colour.
void PenAndBrush(TCanvas* canvas, TColor color)
{
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetColor(color);
}

// Where the one conversion of a user's format stands, or npos when the format does not have exactly one of the
// kinds a number can take: the format comes from cell settings, and a wrong conversion must never reach printf.
size_t NumericConversion(const std::string& format)
{
    // found holds the index of the conversion letter, not of its '%': "%5.1f%%" gives 4.
    size_t found = std::string::npos;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // "%%" is a literal percent sign, so both characters are skipped.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        // A second conversion makes the whole format unusable.
        if (found != std::string::npos) return std::string::npos;
        // Only flags, width and precision may stand between '%' and the letter. A length modifier
        // such as 'l', or a '*', reaches the letter check and is refused.
        size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos) ++j;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        }
        // A trailing '%', or a letter outside the list such as 's' or 'n', rejects the format.
        if (j >= format.size() || std::string_view("diuxXeEfgG").find(format[j]) == std::string_view::npos)
            return std::string::npos;
        found = j;
        // Scanning goes on after the letter; the loop's ++i moves past it.
        i = j;
    }
    return found;
}

bool IsIntegerConversion(char conversion)
{
    return std::string_view("diuxX").find(conversion) != std::string_view::npos;
}

std::string FormatNumber(const std::string& format, size_t conversion, double value)
{
    // A fixed 512-byte buffer: snprintf cuts longer output, and the length is trimmed below to
    // what fits.
    char buffer[512];
    int n = 0;
    if (IsIntegerConversion(format[conversion])) {
        // The argument is as wide as the conversion says.
        const long long rounded = static_cast<long long>(std::nearbyint(std::clamp(value, -9e18, 9e18)));
        std::string fmt = format;
        // conversion points at the letter, so "ll" goes in after the flags and width: "%5d"
        // becomes "%5lld", which matches the long long argument.
        fmt.insert(conversion, "ll");
        n = std::snprintf(buffer, sizeof buffer, fmt.c_str(), rounded);
    } else {
        // Real conversions take the double unchanged: "%.1f" of 7.5 gives "7.5".
        n = std::snprintf(buffer, sizeof buffer, format.c_str(), value);
    }
    // If snprintf reports an error, the text falls back to the rounded value as plain digits.
    if (n < 0) return IntToStr(RoundEven(value));
    // n is the length snprintf needed. When it is 512 or more, only the 511 characters actually
    // written are kept.
    return std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

// Fills a part of the level gauge with a colour, or with a gradient mirrored about its middle.
void FillLevelPart(TCanvas* canvas, const TRect& part, TColor color, TColor colorTo, const TLevelProgressParams& p)
{
    if (!p.ShowGradient) {
        FillRectColor(canvas, part, color);
        return;
    }
    // The top half gets the colour pair in one order and the bottom half in the other, so the
    // halves mirror each other. With an odd height the bottom half gets the extra row: a height of
    // 9 splits 4 and 5.
    const int middle = part.Top + (part.Bottom - part.Top) / 2;
    FillGradient(canvas, colorTo, color, p.Steps, TRect(part.Left, part.Top, part.Right, middle), false);
    FillGradient(canvas, color, colorTo, p.Steps, TRect(part.Left, middle, part.Right, part.Bottom), false);
}

void DrawLevelBlocks(TCanvas* canvas, const TRect& r, int n, TColor color, TColor colorTo,
                     const TLevelProgressParams& p)
{
    // 7-pixel blocks 2 pixels apart: 9 pixels of the gauge per block.
    if (n > 9) {
        // n is the filled width in pixels. For n = 25 this draws two 7-pixel blocks, then a
        // 6-pixel partial block from Left+20 to Left+26. A remainder of 2 or less is dropped.
        TRect block(r.Left + 2, r.Top + 2, r.Left + 9, r.Bottom - 2);
        FillLevelPart(canvas, block, color, colorTo, p);
        for (int i = 0; i < n / 9 - 1; ++i) {
            block = TRect(block.Right + 2, block.Top, block.Right + 9, block.Bottom);
            FillLevelPart(canvas, block, color, colorTo, p);
        }
        if (n % 9 > 2) {
            block = TRect(block.Right + 2, block.Top, block.Right + n % 9 + 1, block.Bottom);
            FillLevelPart(canvas, block, color, colorTo, p);
        }
        // Only this path leaves the brush in clear style.
        canvas->Brush()->SetStyle(bsClear);
    } else if (n > 1) {
        // A gauge 2 to 9 pixels full gets one block n-1 pixels wide. With n of 1 or less, nothing
        // is drawn.
        FillLevelPart(canvas, TRect(r.Left + 2, r.Top + 2, r.Left + 1 + n, r.Bottom - 2), color, colorTo, p);
    }
}

TPoint StarPoint(TPoint centre, double degrees, double rx, double ry)
{
    // The angle runs clockwise from twelve o'clock. sin gives x, and cos gives the upward y, which
    // is subtracted because screen y grows downward. At 90° with rx 10 the point is centre.X+10,
    // centre.Y.
    const double a = degrees * std::numbers::pi / 180.0;
    return {centre.X + RoundEven(std::sin(a) * rx), centre.Y - RoundEven(std::cos(a) * ry)};
}

}  // namespace

// ============================================================================ Centred bar

void DrawCenteredBar(TCanvas* Canvas, const TRect& Rect, int Value, int Max, bool ShowValue, TColor NegColor,
                     TColor PosColor)
{
    TRect r = Rect;
    // The 2-pixel inset comes before the scale test, so the bar and the text both use the shrunk
    // rectangle.
    InflateRect(r, -2, -2);
    if (Max <= 0) return;  // no scale to draw on
    const int half = (r.Right - r.Left) / 2;
    const int v = std::clamp(Value, -Max, Max);
    // w is the bar length in pixels and is negative for negative values. With half 50 and Max 200,
    // a Value of -80 gives w = -20, so the bar spans half-20 to half.
    const int w = RoundEven(static_cast<double>(v) * half / Max);
    if (v < 0) {
        PenAndBrush(Canvas, NegColor);
        // Rectangle takes the left edge first, so a negative bar starts at half + w.
        Canvas->Rectangle(r.Left + half + w, r.Top, r.Left + half, r.Bottom);
    } else {
        PenAndBrush(Canvas, PosColor);
        Canvas->Rectangle(r.Left + half, r.Top, r.Left + half + w, r.Bottom);
    }
    if (ShowValue) {
        Canvas->SetBkMode(TRANSPARENT);
        TRect textRect = r;
        // The value is drawn over the bar on a transparent background in the canvas's current
        // font. It shows v, so a Value beyond Max reads as ±Max.
        Canvas->DrawText(IntToStr(v), textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

// ============================================================================ Progress bar

std::string ProgressText(const std::string& Format, double Value)
{
    // With no format the value reads as a percentage, rounded half to even: 42.5 gives "42%".
    if (Format.empty()) return IntToStr(RoundEven(Value)) + "%";
    const size_t conversion = NumericConversion(Format);
    // An unusable format shows the rounded value without '%', so "%s" of 7.6 reads "8".
    if (conversion == std::string::npos) return IntToStr(RoundEven(Value));
    return FormatNumber(Format, conversion, Value);
}

int ProgressPercent(const std::string& Format, double Value, double Min, double Max)
{
    int percent = 0;
    // Without a format, Value is taken as the percent itself. With one, it is scaled into
    // Min..Max: Value 30 in 20..60 gives 25. The inner clamp to -1..101 keeps large ratios inside
    // int before the final 0..100 clamp.
    if (Format.empty())
        percent = RoundEven(Value);
    else if (Max > Min)  // an empty range has no share to show
        percent = RoundEven(std::clamp((Value - Min) * 100.0 / (Max - Min), -1.0, 101.0));
    return std::clamp(percent, 0, 100);
}

void DrawProgressBar(TCanvas* Canvas, const TRect& Rect, TColor DoneColor, TColor DoneTextColor, TColor RemainingColor,
                     TColor RemainingTextColor, double Value, int MarginX, int MarginY, double Min, double Max,
                     const std::string& Format, TColor BorderColor, bool PrintMode)
{
    // The brush colour on entry is the outer frame's colour, and it is restored at the end.
    const TColor oldBrush = Canvas->Brush()->Color();
    PenAndBrush(Canvas, DoneColor);
    Canvas->Font()->SetColor(DoneTextColor);

    const std::string text = ProgressText(Format, Value);
    const int percent = ProgressPercent(Format, Value, Min, Max);

    TRect r = Rect;
    InflateRect(r, -MarginX, -MarginY);
    TRect done = r;
    // The done part's right edge: a 200-pixel bar at 37% gives 74.
    done.Right = r.Left + RoundEven((r.Right - r.Left) * percent / 100.0);

    // PrintMode turns the sign of the height, so the text's y offset becomes (height + text
    // height)/2 instead of (height − text height)/2.
    const int textHeight = Canvas->TextHeight(text) * (PrintMode ? -1 : 1);
    const int x = r.Left + (r.Right - r.Left - Canvas->TextWidth(text)) / 2;
    const int y = r.Top + (r.Bottom - r.Top - textHeight) / 2;
    // TextRect clips to done, so only the part of the text over the done area appears in
    // DoneTextColor.
    Canvas->TextRect(done, x, y, text);

    PenAndBrush(Canvas, RemainingColor);
    Canvas->Font()->SetColor(RemainingTextColor);
    // The same text at the same x and y, clipped to the rest of the bar, takes the remaining
    // colours. Together the two pieces read as one string that changes colour at the bar's end.
    Canvas->TextRect(TRect(done.Right, r.Top, r.Right, r.Bottom), x, y, text);

    Canvas->Pen()->SetColor(oldBrush);
    // One frame is drawn a pixel outside the margins in BorderColor, then a second a pixel further
    // out in the entry brush colour.
    InflateRect(r, 1, 1);
    if (BorderColor != clNone) {
        Canvas->Brush()->SetColor(BorderColor);
        Canvas->FrameRect(r);
    }
    Canvas->Brush()->SetColor(oldBrush);
    InflateRect(r, 1, 1);
    Canvas->FrameRect(r);
}

// ============================================================================ Pie

void DrawProgressPie(TCanvas* Canvas, const TRect& Rect, TColor FillColor, int Percent, bool)
{
    const TColor grey = RGB(128, 128, 128);
    Canvas->Pen()->SetColor(grey);
    Canvas->Pen()->SetWidth(1);
    Canvas->Ellipse(Rect);
    const int width = Rect.Right - Rect.Left;
    const int height = Rect.Bottom - Rect.Top;
    const int cx = Rect.Left + width / 2;
    const int cy = Rect.Top + height / 2;
    const double angle = Percent / 100.0 * 2 * std::numbers::pi;
    // end is where the second radius meets the rim. At 25% the angle is π/2, so end lies at cx
    // plus half of width+1, rounded, on the line cy.
    const TPoint end(cx + RoundEven(std::sin(angle) * (width + 1) * 0.5),
                     cy - RoundEven(std::cos(angle) * (height + 1) * 0.5));
    // The share is the sector from twelve o'clock clockwise to the second radius, outlined in grey. It is drawn
    // as a sector rather than flood-filled: a window's canvas has no pixels to read back during a paint.
    if (Percent != 0) {
        Canvas->Brush()->SetColor(FillColor);
        // At multiples of 100 the end point lies at twelve o'clock like the start, so the whole
        // ellipse is filled.
        if (Percent % 100 == 0)
            Canvas->Ellipse(Rect);
        else
            Canvas->Pie(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, end.X, end.Y, cx, Rect.Top);
    }
    // The radii are drawn in grey over the fill even at 0%, so an empty pie still shows a line
    // from twelve o'clock to the centre.
    Canvas->MoveTo(cx, Rect.Top);
    Canvas->LineTo(cx, cy);
    Canvas->LineTo(end.X, end.Y);
    Canvas->Brush()->SetColor(FillColor);
}

// ============================================================================ Level gauge

void DrawLevelProgress(TCanvas* Canvas, const TRect& Rect, int Percent, const TLevelProgressParams& Params)
{
    const TLevelProgressParams& p = Params;
    const int l = Rect.Left, t = Rect.Top, r = Rect.Right, b = Rect.Bottom;
    // size is the inner width, leaving out the outline's pixel on each side.
    const int size = r - l - 2;
    // Without a border the outline takes the background colour and does not show.
    const TColor outline = p.ShowBorder ? p.BorderColor : p.UnCompleteColor;
    Canvas->Brush()->SetColor(p.UnCompleteColor);
    Canvas->Pen()->SetColor(outline);
    Canvas->Rectangle(l, t, r, b);

    if (Percent > 0) {
        if (p.Stacked) {
            // Each segment's width is its share of size. With size 100, Level1Perc 30, Level2Perc
            // 70 and Percent 80, the segments are 30, 40 and 10 pixels, laid end to end from l+1.
            const int w0 = RoundEven(std::min(Percent, p.Level1Perc) / 100.0 * size);
            FillLevelPart(Canvas, TRect(l + 1, t + 1, l + 1 + w0, b - 1), p.Level0Color, p.Level0ColorTo, p);
            if (Percent >= p.Level1Perc) {
                const int w1 = RoundEven(size * (std::min(Percent, p.Level2Perc) - p.Level1Perc) / 100.0);
                FillLevelPart(Canvas, TRect(l + 1 + w0, t + 1, l + 1 + w0 + w1, b - 1), p.Level1Color, p.Level1ColorTo,
                              p);
                if (Percent >= p.Level2Perc) {
                    // At 100 the last segment takes whatever is left, so rounding in w0 and w1
                    // leaves no gap at the right.
                    const int w2 = Percent == 100 ? size - w0 - w1 : RoundEven(size * (Percent - p.Level2Perc) / 100.0);
                    FillLevelPart(Canvas, TRect(l + 1 + w0 + w1, t + 1, l + 1 + w0 + w1 + w2, b - 1), p.Level3Color,
                                  p.Level3ColorTo, p);
                }
            }
        } else {
            // The colour starts at Level3 and steps down; the first threshold Percent lies below
            // wins.
            TColor color = p.Level3Color, colorTo = p.Level3ColorTo;
            if (Percent < p.Level1Perc)
                color = p.Level0Color, colorTo = p.Level0ColorTo;
            else if (Percent < p.Level2Perc)
                color = p.Level1Color, colorTo = p.Level1ColorTo;
            else if (Percent < 100)
                color = p.Level2Color, colorTo = p.Level2ColorTo;
            // Smooth mode fills one part. Otherwise DrawLevelBlocks cuts the filled width into
            // blocks, measured from Rect rather than from the inner edge.
            if (p.CompletionSmooth)
                FillLevelPart(Canvas, TRect(l + 1, t + 1, l + 1 + RoundEven(Percent / 100.0 * size), b - 1), color,
                              colorTo, p);
            else
                DrawLevelBlocks(Canvas, Rect, RoundEven(static_cast<double>(Percent) * size / 100), color, colorTo, p);
        }
    }

    // A Percent of -1 hides the text even when ShowPercentage is set.
    if (p.ShowPercentage && Percent != -1) {
        Canvas->Brush()->SetStyle(bsClear);
        // With no font in the params, the canvas's current font is used, recoloured.
        if (p.Font) {
            Canvas->Font()->SetName(p.Font->Name());
            Canvas->Font()->SetSize(p.Font->Size());
            Canvas->Font()->SetStyle(p.Font->Style());
        }
        Canvas->Font()->SetColor(p.CompleteFontColor);
        const std::string text = IntToStr(Percent) + "%";
        Canvas->TextOut(l + (r - l) / 2 - Canvas->TextWidth(text) / 2, t + (b - t) / 2 - Canvas->TextHeight(text) / 2,
                        text);
    }

    // The outline is drawn again with a clear brush, so only the frame is painted over the
    // finished gauge.
    Canvas->Pen()->SetColor(outline);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(l, t, r, b);
}

// ============================================================================ Shapes

void DrawCellShape(TCanvas* Canvas, int X, int Y, int Width, int Height, TCellShape Shape, TColor BrushColor,
                   TColor PenColor)
{
    Canvas->Brush()->SetColor(BrushColor);
    Canvas->Pen()->SetColor(PenColor);
    // Circle and square variants use the smaller side for both, anchored at X, Y.
    if (Shape == csCircle || Shape == csSquare || Shape == csRoundSquare) Width = Height = std::min(Width, Height);
    const int w = Width, h = Height, w2 = w / 2, h2 = h / 2;
    // A width of 11 gives e 10 and q 2: the head spans X to X+10 and the shaft runs from X+2 to
    // X+6.
    const int e = w - w % 2, q = e / 4;  // arrows up and down: the width rounded down to even
    const int f = h - h % 2, s = f / 4;  // arrows left and right: the height likewise
    switch (Shape) {
    case csRectangle:
    // Inset by one pixel on each side.
    case csSquare: Canvas->Rectangle(X + 1, Y + 1, X + w - 1, Y + h - 1); break;
    case csCircle:
    case csEllips: Canvas->Ellipse(X, Y, X + w, Y + h); break;
    case csTriangleLeft: Canvas->Polygon({{X + w, Y}, {X + w, Y + h}, {X, Y + h2}}); break;
    case csTriangleRight: Canvas->Polygon({{X, Y}, {X, Y + h}, {X + w, Y + h2}}); break;
    case csTriangleUp: Canvas->Polygon({{X, Y + h}, {X + w, Y + h}, {X + w2, Y}}); break;
    case csTriangleDown: Canvas->Polygon({{X, Y}, {X + w, Y}, {X + w2, Y + h}}); break;
    // 2*w2 and 2*h2 drop an odd side's last pixel, so the diamond stays symmetric: a width of 9
    // puts the right tip at X+8.
    case csDiamond: Canvas->Polygon({{X, Y + h2}, {X + w2, Y}, {X + 2 * w2, Y + h2}, {X + w2, Y + 2 * h2}}); break;
    case csLineVert: Canvas->Rectangle(X + w2, Y, X + w2 + 1, Y + h); break;
    case csLineHorz: Canvas->Rectangle(X, Y + h2, X + w, Y + h2 + 1); break;
    case csRoundRect:
    // The corner ellipse is 10 by 10 pixels whatever the shape's size.
    case csRoundSquare: Canvas->RoundRect(X, Y, X + w, Y + h, 10, 10); break;
    case csArrowUp:
        // The points go around the head's left corner, the tip and the right corner, then along
        // the shaft from right to left at the base.
        Canvas->Polygon({{X, Y + h2},
                         {X + e / 2, Y},
                         {X + e, Y + h2},
                         {X + 3 * q, Y + h2},
                         {X + 3 * q, Y + h},
                         {X + q, Y + h},
                         {X + q, Y + h2}});
        break;
    case csArrowDown:
        Canvas->Polygon({{X, Y + h2},
                         {X + e / 2, Y + h},
                         {X + e, Y + h2},
                         {X + 3 * q, Y + h2},
                         {X + 3 * q, Y},
                         {X + q, Y},
                         {X + q, Y + h2}});
        break;
    case csArrowLeft:
        // The tip sits at the left middle, and the head reaches back to the middle column. The
        // shaft runs from a quarter to three quarters of the height out to the right edge.
        Canvas->Polygon({{X, Y + f / 2},
                         {X + w2, Y},
                         {X + w2, Y + s},
                         {X + w, Y + s},
                         {X + w, Y + 3 * s},
                         {X + w2, Y + 3 * s},
                         {X + w2, Y + f}});
        break;
    case csArrowRight:
        Canvas->Polygon({{X + w, Y + f / 2},
                         {X + w2, Y},
                         {X + w2, Y + s},
                         {X, Y + s},
                         {X, Y + 3 * s},
                         {X + w2, Y + 3 * s},
                         {X + w2, Y + f}});
        break;
    case csStar:
    case csHalfStar: {
        const TPoint centre(X + w2, Y + h2);
        // Inner points at a third of the outer radii alternate with outer tips every 36°, so the
        // tips fall at 0°, 72°, 144° and so on.
        const double outerX = w2, outerY = h2, innerX = w2 / 3.0, innerY = h2 / 3.0;
        if (Shape == csStar) {
            std::array<TPoint, 10> points;
            for (int k = 0; k < 10; ++k)
                points[k] = k % 2 == 0 ? StarPoint(centre, k * 36.0, outerX, outerY)
                                       : StarPoint(centre, k * 36.0, innerX, innerY);
            Canvas->Polygon(points);
        } else {
            // The left half: the top point, down the middle, and the points of the left side.
            Canvas->Polygon({StarPoint(centre, 0, outerX, outerY), StarPoint(centre, 180, innerX, innerY),
                             StarPoint(centre, 216, outerX, outerY), StarPoint(centre, 252, innerX, innerY),
                             StarPoint(centre, 288, outerX, outerY), StarPoint(centre, 324, innerX, innerY)});
        }
        break;
    }
    // Values outside the enumeration draw nothing but leave the brush and pen colours set.
    default: break;
    }
}
