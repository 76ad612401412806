#include "grid/base/GridAlphaMask.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<TBitmap> Filled24(int w, int h, TColor color)
{
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(pf24bit);
    b->SetSize(w, h);
    b->Canvas()->Brush()->SetColor(color);
    b->Canvas()->FillRect(TRect(0, 0, w, h));
    return b;
}

// B, G, R (and A) bytes of one pixel.
std::vector<int> Bytes(const TBitmap& b, int x, int y, int size)
{
    const unsigned char* p = b.ScanLine(y) + x * size;
    return std::vector<int>(p, p + size);
}

TEST(MergeMask, AlphaFromTheMaskAndColoursPremultiplied)
{
    auto mask = Filled24(4, 2, RGB(0, 0, 0));
    mask->Canvas()->SetPixels(1, 0, RGB(255, 0, 0));
    mask->Canvas()->SetPixels(2, 0, RGB(128, 0, 0));
    auto colour = Filled24(4, 2, RGB(0x97, 0xD3, 0xFD));  // the focus colour 0xFDD397

    TGridAlphaMask alpha;
    EXPECT_EQ(alpha.Opacity(), 255);
    alpha.MergeMask(mask.get(), colour.get(), clYellow);
    ASSERT_EQ(alpha.Width(), 4);
    EXPECT_EQ(Bytes(alpha, 0, 0, 4), (std::vector<int>{0, 0, 0, 0}));             // red 0: fully transparent
    EXPECT_EQ(Bytes(alpha, 1, 0, 4), (std::vector<int>{0xFD, 0xD3, 0x97, 255}));  // red 255: the colour
    // 0xFD * 128 / 255 = 126.996..., 0xD3 * 128 / 255 = 105.9..., 0x97 * 128 / 255 = 75.79...
    EXPECT_EQ(Bytes(alpha, 2, 0, 4), (std::vector<int>{127, 106, 76, 128}));
}

TEST(MergeMask, ThirtyTwoBitPictureDoesNothing)
{
    auto mask = Filled24(3, 3, clWhite);
    TBitmap colour(3, 3);
    colour.SetPixelFormat(pf32bit);
    TGridAlphaMask alpha;
    alpha.MergeMask(mask.get(), &colour, clNone);
    EXPECT_TRUE(alpha.Empty());
}

TEST(GridAlphaMask, AssignCopiesOpacityAndPixels)
{
    auto mask = Filled24(3, 2, clWhite);
    auto colour = Filled24(3, 2, RGB(10, 20, 30));
    TGridAlphaMask a;
    a.MergeMask(mask.get(), colour.get(), clNone);
    a.SetOpacity(230);
    TGridAlphaMask b;
    b.SetSize(3, 2);
    b.Assign(&a);
    EXPECT_EQ(b.Opacity(), 230);
    EXPECT_EQ(b.PixelFormat(), pf32bit);
    EXPECT_EQ(Bytes(b, 2, 1, 4), (std::vector<int>{30, 20, 10, 255}));
}

TEST(BlurBitmap, RefusesAnythingButTwentyFourBits)
{
    TBitmap b(10, 10);
    b.SetPixelFormat(pf32bit);
    try {
        BlurBitmap(&b, 3.0);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Blur only works for 24-bit bitmaps");
    }
}

TEST(BlurBitmap, SpreadsAnEdgeAndKeepsTinyRadiiToThreeTaps)
{
    // A white left half on black: the blur spreads the step over a few pixels.
    auto b = Filled24(30, 30, clBlack);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(TRect(0, 0, 15, 30));
    BlurBitmap(b.get(), 3.0);
    const int before = Bytes(*b, 13, 5, 3)[2], edgeLeft = Bytes(*b, 14, 5, 3)[2], edgeRight = Bytes(*b, 15, 5, 3)[2];
    EXPECT_GE(Bytes(*b, 0, 5, 3)[2], 250);  // weights in single precision: sums may fall just short of 255
    EXPECT_GT(before, edgeLeft);
    EXPECT_GT(edgeLeft, edgeRight);
    EXPECT_GT(edgeRight, 0);
    EXPECT_EQ(Bytes(*b, 29, 5, 3)[2], 0);

    // A radius so small that one tap each side would weigh nothing still blurs with three taps: a lone pixel
    // keeps most of its light and gives its neighbours none.
    auto dot = Filled24(9, 9, clBlack);
    dot->Canvas()->SetPixels(4, 4, clWhite);
    BlurBitmap(dot.get(), 0.1);
    EXPECT_EQ(Bytes(*dot, 4, 4, 3)[2], 255);
    EXPECT_EQ(Bytes(*dot, 3, 4, 3)[2], 0);
}

TEST(BlurBitmap, InsideRepeatsRowAndColumnFifteen)
{
    // Height 60: rows 21..39 are copies of row 15, whatever they held.
    auto b = Filled24(60, 60, clBlack);
    b->Canvas()->SetPixels(30, 30, clWhite);  // inside: overwritten by row 15's copy
    b->Canvas()->SetPixels(2, 15, clWhite);   // on row 15, left band
    BlurBitmap(b.get(), 2.0);
    for (int y : {0, 15, 30, 59}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(Bytes(*b, 30, y, 3), Bytes(*b, 15, y, 3));
    }
    EXPECT_EQ(Bytes(*b, 30, 30, 3), (std::vector<int>{0, 0, 0}));  // the inside pixel was replaced by row 15's
    EXPECT_GT(Bytes(*b, 2, 30, 3)[2], 0);                          // which carried the left band's pixel
}

TEST(MakeBlurredFrameMask, DrawsAWhiteRoundedFrameOnBlack)
{
    TBitmap mask;
    MakeBlurredFrameMask(&mask, 109, 69, 4, 5, 0);
    EXPECT_EQ(mask.PixelFormat(), pf24bit);
    EXPECT_EQ(mask.Width(), 109);
    // The frame's pen runs along x = 4 (inset 2 + 4 div 2); inside and outside stay black.
    EXPECT_EQ(mask.Canvas()->Pixels(4, 34), clWhite);
    EXPECT_EQ(mask.Canvas()->Pixels(0, 34), clBlack);
    EXPECT_EQ(mask.Canvas()->Pixels(54, 34), clBlack);

    TBitmap blurred;
    MakeBlurredFrameMask(&blurred, 109, 69, 4, 5, 3.0);
    const TColor soft = blurred.Canvas()->Pixels(0, 34);
    EXPECT_GT(GetRValue(soft), 0);
    EXPECT_LT(GetRValue(soft), 255);
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    TPngImage png;
    png.Assign(&blurred);
    png.SaveToFile(std::string(CORVANE_TEST_OUTPUT) + "/grid/focus-frame-mask.png");
}

}  // namespace
