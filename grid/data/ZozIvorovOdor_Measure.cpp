// Measuring: paddings, font sizes, rotated text and the lines a row holds.
#include "grid/base/TextRoutines.h"
#include "grid/data/ZozIvorovOdor.h"

#include "platform/ui/Messages.h"

#include <algorithm>
#include <cmath>

// Computes layout measures for the grid: paddings, the line count of a row (the largest among its
// cells), font point sizes to and from negative heights in tenths of a millimetre, and the anchor
// point for rotated text.
int TZozIvorovOdor::GetVertPadding() const { return XYOffsetTopLeftOnly() ? XYOffset().Y : 2 * XYOffset().Y; }

int TZozIvorovOdor::GetHorzPadding() const { return XYOffsetTopLeftOnly() ? XYOffset().X : 2 * XYOffset().X; }

int TZozIvorovOdor::MaxLinesInRow(int ARow)
{
    if (ColCount() == 0 || !Multilinecells()) return 1;
    const int last = ColCount() - NumHiddenColumns();
    int lines = 1;
    // Each display column's cell is counted through its real column, and the result never drops
    // below 1.
    for (int d = 0; d <= last; ++d) lines = std::max(lines, CountLines(GetCellEx(RealColIndex(d), ARow), true));
    return lines;
}

// Tenths of a millimetre, negative as a character height: 254 of them to the inch of 72 points.
int TZozIvorovOdor::MapFontHeight(int PointSize) const
{
    // With a scale of 1, 12 points give 12 * 254 / 72 = 42.33, which truncates to 42 and is
    // returned as -42.
    return -static_cast<int>(std::trunc(PointSize * 254.0 / 72.0 * FFontScaleFactor));
}

// There is no scale factor and no sign change: 42 gives 11.9, which truncates to 11, so a round
// trip can lose a point.
int TZozIvorovOdor::MapFontSize(int Height) { return static_cast<int>(std::trunc(Height * 72.0 / 254.0)); }

void TZozIvorovOdor::InvalidateGridRect(const TGridRect& R)
{
    if (!HandleAllocated()) return;
    const TRect a = CellRect(R.Left, R.Top);
    const TRect b = CellRect(R.Right, R.Bottom);
    // The union of both corner cells covers the range whichever corner lies further left or up.
    const TRect u{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                  std::max(a.Bottom, b.Bottom)};
    InvalidateRect(Handle(), &u, false);
}

void AlignRotatedText(TRect& R, int HAlign, int VAlign, int A, int B, int C, int D, int Angle)
{
    const int w = R.Right - R.Left;
    // hs is how far the projected height A + B exceeds the rectangle's height.
    const int hs = B + R.Top + A - R.Bottom;
    int left = R.Left, top = R.Top;
    // The angle's quadrant picks the anchor. HAlign 1 is right, 2 is centre and any other value is
    // left; VAlign 0 is top, 1 is centre and any other value is bottom.
    if (Angle <= 90) {
        left = HAlign == 1 ? R.Right - D - C : HAlign == 2 ? R.Left + (w - C - D) / 2 : R.Left;
        top = VAlign == 0 ? R.Top + B : VAlign == 1 ? R.Top + B - hs / 2 : R.Bottom - A;
    } else if (Angle <= 180) {
        left = HAlign == 1 ? R.Right - C : HAlign == 2 ? R.Right - (C + w - D) / 2 : R.Left + D;
        top = VAlign == 0 ? R.Top + A + B : VAlign == 1 ? R.Top + A + B - hs / 2 : R.Bottom;
    } else if (Angle <= 270) {
        left = HAlign == 1 ? R.Right : HAlign == 2 ? R.Right - (w - C - D) / 2 : R.Left + C + D;
        top = VAlign == 0 ? R.Top + A : VAlign == 1 ? R.Top + A - hs / 2 : R.Bottom - B;
    } else {
        left = HAlign == 1 ? R.Right - D : HAlign == 2 ? R.Left + (C + w - D) / 2 : R.Left + C;
        top = VAlign == 0 ? R.Top : VAlign == 1 ? R.Top - hs / 2 : R.Bottom - A - B;
    }
    R.Left = left;
    R.Top = top;
}

void TZozIvorovOdor::CalcRotatedTextRect(TRect& R, int Angle, const std::string& Text, int HAlign, int VAlign)
{
    const int cx = Canvas()->TextWidth(Text), cy = Canvas()->TextHeight(Text);
    // Shrinking by 2 on every side keeps the text 2 pixels inside the cell's border.
    InflateRect(R, -2, -2);
    const double a = Angle * M_PI / 180.0;
    // At 90 degrees, A = D = 0, B = cx and C = cy.
    const int A = std::abs(static_cast<int>(std::cos(a) * cy)), B = std::abs(static_cast<int>(std::sin(a) * cx));
    const int C = std::abs(static_cast<int>(std::sin(a) * cy)), D = std::abs(static_cast<int>(std::cos(a) * cx));
    AlignRotatedText(R, HAlign, VAlign, A, B, C, D, Angle);
}
