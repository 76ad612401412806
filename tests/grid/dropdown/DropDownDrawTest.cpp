/*
 * Tests the drawing helpers used by the drop-downs: colour mixing and adjusting with halves
 * rounded to even, banded gradients and gradient boxes, one-line text measuring, cutting text to a
 * width with or without an ellipsis, image-and-text placement, transparent bitmaps and markup
 * text. Each drawing test paints onto its own white 60 by 20 bitmap and reads the result back
 * pixel by pixel, so white means untouched.
 */
#include "grid/dropdown/DropDownDraw.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/TestHarness.h"

#include "platform/graphics/CanvasTestUtil.h"

#include <gtest/gtest.h>

namespace {

class DropDownDrawTest : public ::testing::Test {
protected:
    void SetUp() override { TestHarness::EnsureApplication(); }
    // C is taken from Bmp in its initialiser, which works because members are initialised in
    // declaration order and Bmp is declared first.
    std::unique_ptr<TBitmap> Bmp = WhiteBitmap(60, 20);
    TCanvas* C = Bmp->Canvas();
    TColor At(int x, int y) { return Px(*Bmp, x, y); }
};

TColor Gray(int level) { return RGB(level, level, level); }

}  // namespace

// MixColors weights the first colour by the percentage: white and black at 50 % give 127.5,
// rounded to the even 128; RGB(1, 3, 5) halves to 0.5, 1.5 and 2.5, rounded to 0, 2 and 2; at 25 %
// red 200 becomes 50 and blue 100 becomes 75.
TEST(ColorArithmetic, RoundsHalvesToEven)
{
    // AdjustColor moves each channel by a percentage, red in the low byte: 225 less 10 % is 202.5,
    // rounded to 202 (0xCA), and 240 becomes 216 (0xD8). A raise leaves non-zero channels alone
    // but gives a zero channel the percentage itself, capped at 255: 0 + 20 is 20, 0 + 300 is 255.
    const struct {
        const char* name;
        TColor actual, expected;
    } cases[] = {
        {"white and black half and half", MixColors(clWhite, clBlack, 50), 0x808080},
        {"halves per channel", MixColors(RGB(1, 3, 5), clBlack, 50), RGB(0, 2, 2)},
        {"a quarter", MixColors(RGB(200, 0, 0), RGB(0, 0, 100), 25), RGB(50, 0, 75)},
        {"100 % is the first colour as given", MixColors(clBtnFace, clWhite, 100), clBtnFace},
        {"above 100 %", MixColors(clRed, clBlue, 150), clRed},
        {"0 % is the second colour as given", MixColors(clRed, clBtnFace, 0), clBtnFace},
        {"below 0 %", MixColors(clRed, clBlue, -5), clBlue},
        {"hot to checked: 202.5 rounds to 202", AdjustColor(0xF5F0E1, -10, -10, 0), 0xF5D8CA},
        {"hot-to to checked-to", AdjustColor(0xF9D2B2, -10, -10, 0), 0xF9BDA0},
        {"lit channels never brighten", AdjustColor(RGB(0, 100, 200), 20, 20, 20), RGB(20, 100, 200)},
        {"a dark channel stays dark when darkened", AdjustColor(clBlack, -30, -30, -30), clBlack},
        {"an unlit channel stays a byte", AdjustColor(clBlack, 300, 0, 0), RGB(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// -2.5 rounds to the even -2 and -3.5 to -4; -1.75 and 2.25 are not halves and go to the nearer -2
// and 2.
TEST(ColorArithmetic, RoundDivEvenRoundsNegativeHalvesToEvenToo)
{
    EXPECT_EQ(RoundDivEven(-5, 2), -2);
    EXPECT_EQ(RoundDivEven(-7, 2), -4);
    EXPECT_EQ(RoundDivEven(-7, 4), -2);
    EXPECT_EQ(RoundDivEven(9, 4), 2);
}

TEST_F(DropDownDrawTest, GradientBandsByPixel)
{
    // 41 pixels in 4 bands: the right edge is left out, so each band is 10 wide and overlaps the next by one.
    DrawGradient(C, clBlack, clWhite, 4, Rect(0, 0, 41, 5), true);
    // Band k is k quarters of the way from black to white, rounded: 63.75, 127.5 and 191.25 give
    // 64, 128 and 191, so the last band stops a step short of white.
    const struct {
        int x;
        TColor color;
    } cases[] = {{0, Gray(0)}, {9, Gray(0)}, {10, Gray(64)}, {20, Gray(128)}, {30, Gray(191)}, {40, Gray(191)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(At(c.x, 2), c.color);
    }
    EXPECT_EQ(At(41, 2), clWhite) << "the gradient stops at the rectangle's right edge";
    EXPECT_EQ(At(5, 5), clWhite) << "and at its bottom";
}

TEST_F(DropDownDrawTest, GradientBandOffsetsRoundHalvesToEven)
{
    // 9 pixels in 4 bands: the offsets 0, 2.25, 4.5 and 6.75 round to 0, 2, 4 and 7.
    DrawGradient(C, RGB(0, 0, 0), RGB(0, 0, 200), 4, Rect(0, 0, 10, 3), true);
    const struct {
        int x;
        int band;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}};
    // Band k's blue is 50k, a quarter of 200 per band; x 2, 4 and 7 are the first pixels of bands
    // 1 to 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(At(c.x, 1), RGB(0, 0, 50 * c.band));
    }
}

TEST_F(DropDownDrawTest, GradientWithoutStepsIsOneBandInTheStartColour)
{
    DrawGradient(C, clRed, clBlue, 0, Rect(5, 2, 15, 12), false);
    EXPECT_EQ(InkBounds(*Bmp), Rect(5, 2, 15, 12));
    // With no steps the whole rectangle, 10 by 10 pixels since its right and bottom edges are left
    // out, is one band of the start colour: 100 red pixels.
    EXPECT_EQ(CountPixels(*Bmp, clRed), 100);
}

TEST_F(DropDownDrawTest, VerticalGradientRunsTopDown)
{
    DrawGradient(C, clBlack, Gray(200), 2, Rect(0, 0, 4, 11), false);
    // As horizontally, the last row is left out of the split: 10 rows in 2 bands put the boundary
    // at row 5, and band 1 is half of 200.
    EXPECT_EQ(At(1, 0), Gray(0));
    EXPECT_EQ(At(1, 4), Gray(0));
    EXPECT_EQ(At(1, 5), Gray(100));
    EXPECT_EQ(At(1, 10), Gray(100));
    EXPECT_EQ(At(1, 11), clWhite);
}

TEST_F(DropDownDrawTest, GradientBoxFillsAndFrames)
{
    DrawGradientBox(C, Rect(2, 2, 12, 12), clRed, clNone, clBlue, 1, gdVertical);
    // The 1-pixel blue frame covers the first and last pixels inside the rectangle, (2, 2) and
    // (11, 11), and the red fill shows inside it.
    EXPECT_EQ(At(2, 2), clBlue);
    EXPECT_EQ(At(11, 11), clBlue);
    EXPECT_EQ(At(6, 6), clRed);
    EXPECT_EQ(At(12, 6), clWhite);

    DrawGradientBox(C, Rect(20, 2, 30, 12), clNone, clNone, clNone, 1, gdVertical);
    EXPECT_TRUE(InkBounds(*Bmp, clWhite, Rect(15, 0, 60, 20)).IsEmpty()) << "no colour draws nothing";

    DrawGradientBox(C, Rect(40, 0, 60, 20), clBlack, clWhite, clNone, 0, gdHorizontal);
    EXPECT_LT(GetRValue(At(40, 10)), 16) << "more bands than pixels: the first pixels stay near the start colour";
    EXPECT_LT(GetRValue(At(45, 10)), GetRValue(At(55, 10))) << "horizontal gradient brightens to the right";
}

TEST_F(DropDownDrawTest, TextSizeIsOneLineOfTheCanvasFont)
{
    TSize size;
    GetTextSize(C, "", size);
    EXPECT_EQ(size, TSize(0, 0));
    GetTextSize(C, "Wide text", size);
    EXPECT_EQ(size.cx, C->TextWidth("Wide text"));
    EXPECT_EQ(size.cy, C->TextHeight("Wide text"));
    GetTextSize(C, "two\r\nlines", size);
    EXPECT_EQ(size.cy, C->TextHeight("x")) << "line breaks do not add lines";
}

TEST_F(DropDownDrawTest, FitTextToWidthKeepsTheLongestHeadThatFits)
{
    const std::string text = "A rather long caption";
    const int full = C->TextWidth(text);
    EXPECT_EQ(FitTextToWidth(C, text, full, true), text) << "exactly as wide fits";

    const int limit = full / 2;
    const std::string cut = FitTextToWidth(C, text, limit, true);
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LT(C->TextWidth(cut), limit);
    // oneMore is the next longer candidate: the kept head plus one more character, then the
    // ellipsis.
    const std::string oneMore = text.substr(0, cut.size() - 3 + 1) + "...";
    EXPECT_GE(C->TextWidth(oneMore), limit) << "one character more would not fit";

    const std::string plain = FitTextToWidth(C, text, limit, false);
    EXPECT_EQ(text.compare(0, plain.size(), plain), 0);
    EXPECT_LT(C->TextWidth(plain), limit);
    EXPECT_GE(C->TextWidth(text.substr(0, plain.size() + 1)), limit);
}

TEST_F(DropDownDrawTest, FitTextToWidthGivesTheShortestCandidateWhenNothingFits)
{
    // Regression: the full, far too wide text came back when not even the ellipsis fitted.
    EXPECT_EQ(FitTextToWidth(C, "Caption", 2, true), "...");
    EXPECT_EQ(FitTextToWidth(C, "Caption", 0, false), "");
}

TEST_F(DropDownDrawTest, FitTextToWidthCutsWholeCharacters)
{
    const std::string text = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC";  // äöüäöü
    for (int width = 1; width < C->TextWidth(text); width += 3) {
        SCOPED_TRACE(width);
        // Widths step by 3 from 1 so the cut falls at many points in the two-byte characters;
        // every result must still be valid UTF-8.
        EXPECT_TRUE(IsValidUtf8(FitTextToWidth(C, text, width, false)));
        EXPECT_TRUE(IsValidUtf8(FitTextToWidth(C, text, width, true)));
    }
}

TEST_F(DropDownDrawTest, ImageAndTextPlacement)
{
    TImageList images(16, 16);
    TBitmap red(16, 16);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(Rect(0, 0, 16, 16));
    images.Add(&red, nullptr);

    auto big = WhiteBitmap(200, 30);
    TCanvas* c = big->Canvas();
    c->Brush()->SetStyle(bsClear);
    DrawImageAndText(c, Rect(10, 0, 200, 30), "Text", &images, 0);
    // The 16-pixel image starts 4 pixels into the rectangle at x 10 and is centred in its 30-pixel
    // height: top (30 − 16) / 2 = 7.
    EXPECT_EQ(InkBounds(*big, clWhite, Rect(0, 0, 30, 30)), Rect(14, 7, 30, 23)) << "4 from the left, centred";
    const TRect text = InkBounds(*big, clWhite, Rect(30, 0, 200, 30));
    EXPECT_GE(text.Left, 10 + 16 + 8) << "the text starts after the image and its gap";
    EXPECT_LT(text.Left, 60) << "and is not centred";

    auto plain = WhiteBitmap(200, 30);
    plain->Canvas()->Brush()->SetStyle(bsClear);
    DrawImageAndText(plain->Canvas(), Rect(0, 0, 200, 30), "Text", &images, -1);
    const TRect centred = InkBounds(*plain);
    EXPECT_NEAR((centred.Left + centred.Right) / 2, 100, 3) << "without an image the text is centred";
    EXPECT_NEAR((centred.Top + centred.Bottom) / 2, 15, 3);
}

TEST_F(DropDownDrawTest, TransparentBitmapTakesTheTopLeftColourAsTransparent)
{
    for (TPixelFormat format : {pfDevice, pf24bit}) {
        SCOPED_TRACE(format);
        TBitmap glyph(4, 4);
        glyph.SetPixelFormat(format);
        glyph.Canvas()->Brush()->SetColor(clFuchsia);
        glyph.Canvas()->FillRect(Rect(0, 0, 4, 4));
        glyph.Canvas()->SetPixels(2, 2, clBlue);
        DrawTransparentBitmap(C, &glyph, clYellow, Rect(10, 10, 14, 14));
        // The fuchsia pixels, the colour at the glyph's top left, come out in the yellow passed
        // in, the blue pixel is copied, and (14, 14) outside the rectangle stays white.
        EXPECT_EQ(At(10, 10), clYellow);
        EXPECT_EQ(At(13, 13), clYellow);
        EXPECT_EQ(At(12, 12), clBlue);
        EXPECT_EQ(At(14, 14), clWhite);
    }
}

TEST_F(DropDownDrawTest, MarkupTextMeasuresWithoutDrawingAndDrawsInItsRectangle)
{
    auto big = WhiteBitmap(200, 40);
    TCanvas* c = big->Canvas();
    EXPECT_EQ(DrawHTMLText(c, "", Rect(0, 0, 200, 40), nullptr, true, nullptr), TPoint(0, 0));

    const TPoint size = DrawHTMLText(c, "Plain <b>bold</b>", Rect(10, 5, 200, 40), nullptr, false, nullptr);
    EXPECT_GT(size.X, C->TextWidth("Plain"));
    EXPECT_LE(size.X, 190);
    EXPECT_GE(size.Y, C->TextHeight("P"));
    EXPECT_TRUE(InkBounds(*big).IsEmpty()) << "measuring draws nothing";

    // Drawing returns the same size the measuring call gave, and the ink stays inside the
    // rectangle that starts at (10, 5).
    EXPECT_EQ(DrawHTMLText(c, "Plain <b>bold</b>", Rect(10, 5, 200, 40), nullptr, true, nullptr), size);
    const TRect ink = InkBounds(*big);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 5);
    EXPECT_LE(ink.Right, 10 + size.X + 1);
}
