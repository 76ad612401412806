/*
 * Checks the graphics value types. Rectangles leave their right and bottom edges outside, and
 * colours pack red into the low byte while system colours resolve to fixed values. Font point size
 * and pixel height convert at 96 dpi, Windows face names map to installed families, and a clear
 * brush turns solid once it is given a colour.
 */
#include "platform/graphics/Graphics.h"

#include <gtest/gtest.h>

TEST(Rects, SizesAndHitTestsExcludeTheRightAndBottomEdge) {
    // Bounds takes left, top, width and height, so 10 + 30 gives right 40 and 20 + 40 gives bottom
    // 60.
    const TRect r = Bounds(10, 20, 30, 40);
    EXPECT_EQ(r, TRect(10, 20, 40, 60));
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(PtInRect(r, Point(10, 20)));
    // (40, 30) lies on the right edge and (20, 60) on the bottom edge, so neither is inside.
    EXPECT_FALSE(PtInRect(r, Point(40, 30)));
    EXPECT_FALSE(PtInRect(r, Point(20, 60)));
    // A rectangle is empty when its right does not exceed its left, whether the two are equal or
    // reversed.
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 5, 9)));
    EXPECT_TRUE(IsRectEmpty(Rect(5, 5, 3, 9)));
}

TEST(Rects, IntersectAndUnionAnswerAllZeroWhenEmpty) {
    // Starts non-zero so that the failed intersection below shows the result is reset to all
    // zeros.
    TRect r(1, 1, 1, 1);
    EXPECT_TRUE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
    EXPECT_EQ(r, Rect(5, 5, 10, 10));
    // The two rectangles only touch at x = 10, which counts as no overlap.
    EXPECT_FALSE(IntersectRect(r, Rect(0, 0, 10, 10), Rect(10, 0, 20, 10)));
    EXPECT_EQ(r, TRect());
    EXPECT_TRUE(UnionRect(r, Rect(0, 0, 10, 10), Rect(20, 5, 30, 30)));
    EXPECT_EQ(r, Rect(0, 0, 30, 30));
    // An empty operand is ignored, so the union is just the other rectangle.
    EXPECT_TRUE(UnionRect(r, TRect(), Rect(2, 2, 4, 4)));
    EXPECT_EQ(r, Rect(2, 2, 4, 4));
    TRect m(0, 0, 10, 10);
    // A negative dx shrinks the rectangle by 2 on the left and right, and a dy of 3 grows it by 3
    // at the top and bottom.
    InflateRect(m, -2, 3);
    EXPECT_EQ(m, Rect(2, -3, 8, 13));
    OffsetRect(m, 1, 1);
    EXPECT_EQ(m, Rect(3, -2, 9, 14));
}

TEST(Colors, SystemColorsResolveThroughTheClassicTable) {
    const struct { const char* name; TColor color; TColor rgb; } cases[] = {
        {"clBtnFace", clBtnFace, RGB(212, 208, 200)},    {"clBtnShadow", clBtnShadow, RGB(128, 128, 128)},
        {"clBtnHighlight", clBtnHighlight, clWhite},    {"cl3DDkShadow", cl3DDkShadow, RGB(64, 64, 64)},
        {"clHighlight", clHighlight, RGB(10, 36, 106)}, {"clWindow", clWindow, clWhite},
        {"clWindowText", clWindowText, clBlack},        {"clInfoBk", clInfoBk, RGB(255, 255, 225)},
        {"plain colour", clSkyBlue, 0xF0CAA6},          {"clNone", clNone, clNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColorToRGB(c.color), c.rgb);
    }
    // Also pins the packed values of two system colours.
    EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0xFF00000Fu);
    EXPECT_EQ(static_cast<uint32_t>(cl3DDkShadow), 0xFF000015u);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
    EXPECT_EQ(GetRValue(0x030201), 1);
    EXPECT_EQ(GetGValue(0x030201), 2);
    EXPECT_EQ(GetBValue(0x030201), 3);
}

TEST(Fonts, SizeAndHeightFollowEachOtherAt96Dpi) {
    TFont f;
    EXPECT_EQ(f.Size(), 8);
    // 8 points at 96 dpi is 8 * 96 / 72 = 10.67 pixels, rounded to 11 and given as negative. 12
    // points give 16, and a height of -32 gives back 24 points.
    EXPECT_EQ(f.Height(), -11);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    f.SetHeight(-32);
    EXPECT_EQ(f.Size(), 24);
    int changes = 0;
    f.OnChange = [&](TObject*) { ++changes; };
    f.SetStyle(fsBold | fsUnderline);
    // Setting the same style again fires no OnChange, so the count stays at one.
    f.SetStyle(fsBold | fsUnderline);
    EXPECT_EQ(changes, 1);
    TFont copy;
    copy.Assign(&f);
    EXPECT_EQ(copy.Style(), fsBold | fsUnderline);
    EXPECT_EQ(copy.Height(), -32);
    TPen pen;
    // Assigning from a pen, which is not a font, throws.
    EXPECT_THROW(copy.Assign(&pen), EConvertError);
}

TEST(Fonts, WindowsFacesMapToTheInstalledFamilies) {
    EXPECT_EQ(MapFontFamily("MS Sans Serif"), "DejaVu Sans");
    EXPECT_EQ(MapFontFamily("Verdana"), "DejaVu Sans");
    EXPECT_EQ(MapFontFamily("Segoe UI"), "DejaVu Sans");
    EXPECT_EQ(MapFontFamily("Courier New"), "DejaVu Sans Mono");
    // An unknown face with the fixed-pitch flag goes to the mono family.
    EXPECT_EQ(MapFontFamily("Anything", fpFixed), "DejaVu Sans Mono");
}

TEST(Brushes, ChoosingAColourMakesAClearBrushSolid) {
    TBrush b;
    b.SetStyle(bsClear);
    b.SetColor(clRed);
    EXPECT_EQ(b.Style(), bsSolid);
}
