/*
 * Tests the progress painters (bar, centred bar, pie and level bar), the cell shapes, and the
 * ProgressText and ProgressPercent helpers that turn a value into its label and its filled share.
 * Each drawing is made on a TSheet, a bitmap filled white beforehand, and checked by reading
 * single pixels or counting colours in a row or over the sheet. Text is smoothed, so text checks
 * count pixels near a colour rather than equal to it. Some tests also save the bitmap as a PNG
 * under the test output folder.
 */
#include "grid/base/ProgressShapes.h"

#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The red byte is the lowest, so 0x0000FF is red and 0xFF0000 is blue, as GetRValue and GetBValue
// read them.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
// A darker green than clLime, so a green pixel can only come from this constant.
constexpr TColor kGreen = 0x00C000;

// A white bitmap to draw on.
struct TSheet {
    TBitmap Bitmap;
    // Filling white first means any pixel that is not white was drawn by the code under test.
    TSheet(int w, int h) : Bitmap(w, h)
    {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect(0, 0, w, h));
    }
    TCanvas* Canvas() { return Bitmap.Canvas(); }
    TColor Px(int x, int y) { return Bitmap.Canvas()->Pixels(x, y); }
    int CountInRow(int y, TColor color)
    {
        int n = 0;
        for (int x = 0; x < Bitmap.Width(); ++x) n += Px(x, y) == color;
        return n;
    }
    // Text is smoothed: its pixels come near its colour, not always onto it.
    int CountNear(TColor color, int tolerance = 0x50)
    {
        int n = 0;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x) n += Near(Px(x, y), color, tolerance);
        return n;
    }
    static bool Near(TColor a, TColor b, int tolerance)
    {
        // All three channels must lie strictly within the tolerance, so with the default of 0x50 a
        // channel off by 80 or more fails.
        return std::abs(GetRValue(a) - GetRValue(b)) < tolerance && std::abs(GetGValue(a) - GetGValue(b)) < tolerance &&
               std::abs(GetBValue(a) - GetBValue(b)) < tolerance;
    }
    int Count(TColor color)
    {
        int n = 0;
        // Exact matches only, row by row through CountInRow.
        for (int y = 0; y < Bitmap.Height(); ++y) n += CountInRow(y, color);
        return n;
    }
};

void SavePng(const TBitmap& bitmap, const std::string& name)
{
    // The folder is made before saving, so the save works on a fresh output tree.
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    TPngImage png;
    png.Assign(&bitmap);
    png.SaveToFile(std::string(CORVANE_TEST_OUTPUT) + "/grid/" + name);
}

TEST(ProgressText, TakesOneNumericConversionOnly)
{
    // No format gives the rounded value and "%", with halves rounded to even (2.5 gives 2). An
    // integer conversion gets the rounded value (12.6 gives 13), a real conversion the value
    // itself. A format without exactly one usable numeric conversion, including %s, %n, a star
    // width or a lone trailing "%", shows the bare number.
    const struct {
        const char* name;
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"no format", "", 150, "150%"},
        {"no format, negative", "", -3, "-3%"},
        {"no format rounds halves to even", "", 2.5, "2%"},
        {"integer conversion gets the rounded value", "%d items", 12.6, "13 items"},
        {"unsigned and width", "[%4u]", 7, "[   7]"},
        {"hexadecimal", "%X", 255, "FF"},
        {"real conversion gets the value", "%.1f done", 2.5, "2.5 done"},
        {"a percent sign in the text", "%d%%", 40, "40%"},
        {"a text conversion shows the bare number", "%s", 12, "12"},
        {"two conversions show the bare number", "%d of %d", 12, "12"},
        {"no conversion shows the bare number", "items", 12, "12"},
        {"a star width shows the bare number", "%*d", 12, "12"},
        {"a count conversion shows the bare number", "%n", 12, "12"},
        {"a lone percent at the end shows the bare number", "%d %", 12, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgressText(c.format, c.value), c.text);
    }
}

TEST(ProgressPercent, IsLimitedAndAnEmptyRangeIsZero)
{
    // Without a format the value is the percent, kept within 0..100. With one, the place in
    // min..max is used: 50 in 0..200 gives 25. A range whose max is not above min gives 0.
    const struct {
        const char* name;
        const char* format;
        double value, min, max;
        int percent;
    } cases[] = {
        {"no format: the value itself", "", 42, 0, 0, 42},
        {"no format above 100", "", 150, 0, 0, 100},
        {"no format below 0", "", -3, 0, 0, 0},
        {"format: place in the range", "%d", 50, 0, 200, 25},
        {"format: above the range", "%d", 300, 0, 200, 100},
        {"format: zero range", "%d", 5, 5, 5, 0},
        {"format: reversed range", "%d", 5, 10, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgressPercent(c.format, c.value, c.min, c.max), c.percent);
    }
}

TEST(DrawProgressBar, SplitsBarAndTextColoursWhereTheDonePartEnds)
{
    TSheet sheet(104, 24);
    sheet.Canvas()->Font()->SetName("DejaVu Sans");
    sheet.Canvas()->Font()->SetSize(9);
    // The outer ring of the frame takes this brush colour, which is why x = 0 is checked for
    // white.
    sheet.Canvas()->Brush()->SetColor(clWhite);
    DrawProgressBar(sheet.Canvas(), TRect(0, 0, 104, 24), kRed, clWhite, kBlue, clBlack, 50, 2, 2, 0, 100, "", clBlack,
                    false);
    SavePng(sheet.Bitmap, "progress-bar-half.png");
    // R = (2, 2, 102, 22): done part 2..52.
    EXPECT_EQ(sheet.Px(4, 4), kRed);
    EXPECT_EQ(sheet.Px(51, 4), kRed);
    // 50% of R's 100 columns is 50, so x = 2 to 51 is the done part and 52 is the first column of
    // the rest.
    EXPECT_EQ(sheet.Px(52, 4), kBlue);
    EXPECT_EQ(sheet.Px(99, 19), kBlue);
    // Framed in the border colour, then in the canvas's former brush colour.
    EXPECT_EQ(sheet.Px(1, 10), clBlack);
    EXPECT_EQ(sheet.Px(0, 10), clWhite);
    // "50%" straddles the split: white letters on red, black ones on blue.
    int whiteOnLeft = 0, blackOnRight = 0;
    // The scan stays inside the frame. Left of the split the background is red, so near-white
    // pixels there must be letters; right of it the background is blue, so near-black pixels there
    // must be letters.
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 101; ++x) {
            whiteOnLeft += x < 52 && TSheet::Near(sheet.Px(x, y), clWhite, 0x50);
            blackOnRight += x >= 52 && TSheet::Near(sheet.Px(x, y), clBlack, 0x50);
        }
    EXPECT_GT(whiteOnLeft, 0);
    EXPECT_GT(blackOnRight, 0);
}

TEST(DrawProgressBar, ZeroRangeWithAFormatDrawsAnEmptyBar)
{
    TSheet sheet(60, 20);
    // A value of 7 in the range 7..7 with a format gives percent 0, so no done colour appears and
    // the bar shows only the remaining colour.
    DrawProgressBar(sheet.Canvas(), TRect(0, 0, 60, 20), kRed, clWhite, kBlue, clBlack, 7, 2, 2, 7, 7, "%d", clNone,
                    false);
    EXPECT_EQ(sheet.Count(kRed), 0);
    EXPECT_EQ(sheet.Px(4, 4), kBlue);
}

TEST(DrawProgressBar, ValueAboveHundredFillsTheWholeBar)
{
    TSheet sheet(60, 20);
    // With no format, 150 is held to 100, so the remaining colour never shows and the done colour
    // reaches the right end.
    DrawProgressBar(sheet.Canvas(), TRect(0, 0, 60, 20), kRed, clWhite, kBlue, clBlack, 150, 2, 2, 0, 0, "", clNone,
                    false);
    EXPECT_EQ(sheet.Count(kBlue), 0);
    EXPECT_EQ(sheet.Px(57, 4), kRed);
}

TEST(DrawCenteredBar, GrowsFromTheMiddleAndIsLimitedToMax)
{
    // R = (2, 2, 42, 12), the middle at x = 22.
    const struct {
        const char* name;
        int value, max;
        int firstX, lastX;  // the bar's columns; firstX > lastX: no bar
        TColor color;
    } cases[] = {
        {"positive half way", 5, 10, 22, 31, kGreen},
        {"beyond max fills the right half", 30, 10, 22, 41, kGreen},
        {"below -max fills the left half", -30, 10, 2, 21, kRed},
        {"no scale draws nothing", 5, 0, 1, 0, kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSheet sheet(44, 14);
        // The right half spans the 20 columns 22..41, so 5 of 10 fills 10 columns, 22..31. Values
        // past max or below -max are held to a full half, the negative side in the first colour. A
        // max of 0 draws nothing.
        DrawCenteredBar(sheet.Canvas(), TRect(0, 0, 44, 14), c.value, c.max, false, kRed, kGreen);
        for (int x = 0; x < 44; ++x) {
            SCOPED_TRACE(x);
            // Every column of row 6 is checked, so a bar one column too long or too short fails.
            EXPECT_EQ(sheet.Px(x, 6), x >= c.firstX && x <= c.lastX ? c.color : clWhite);
        }
    }
}

TEST(DrawProgressPie, FillsClockwiseFromTwelve)
{
    TSheet empty(41, 41);
    empty.Canvas()->Brush()->SetColor(clWhite);
    DrawProgressPie(empty.Canvas(), TRect(0, 0, 41, 41), kRed, 0, false);
    EXPECT_EQ(empty.Count(kRed), 0);
    // The centre is at (20, 20), so (20, 10) lies on the line toward twelve, which is drawn grey
    // even at 0%.
    EXPECT_EQ(empty.Px(20, 10), RGB(128, 128, 128));  // the vertical radius

    TSheet half(41, 41);
    half.Canvas()->Brush()->SetColor(clWhite);
    DrawProgressPie(half.Canvas(), TRect(0, 0, 41, 41), kRed, 50, false);
    SavePng(half.Bitmap, "progress-pie-half.png");
    // Clockwise from twelve, 50% covers the right half, so x = 28 is red above and below the
    // centre and x = 12 stays white.
    EXPECT_EQ(half.Px(28, 10), kRed);
    EXPECT_EQ(half.Px(28, 30), kRed);
    EXPECT_EQ(half.Px(12, 10), clWhite);
    EXPECT_EQ(half.Px(12, 30), clWhite);

    TSheet quarter(41, 41);
    quarter.Canvas()->Brush()->SetColor(clWhite);
    DrawProgressPie(quarter.Canvas(), TRect(0, 0, 41, 41), kRed, 25, false);
    // 25% runs from twelve to three, so only the upper right is red.
    EXPECT_EQ(quarter.Px(28, 12), kRed);
    EXPECT_EQ(quarter.Px(28, 30), clWhite);
}

TLevelProgressParams LevelParams()
{
    // Thresholds of 30 and 70 split the levels: the smooth test expects green at 10, blue at 50,
    // red at 80 and black at 100.
    TLevelProgressParams p;
    p.Level0Color = kGreen;
    p.Level1Color = kBlue;
    p.Level2Color = kRed;
    p.Level3Color = clBlack;
    p.Level1Perc = 30;
    p.Level2Perc = 70;
    p.BorderColor = clBlack;
    p.ShowBorder = true;
    p.UnCompleteColor = clWhite;
    p.CompleteFontColor = kRed;
    return p;
}

TEST(DrawLevelProgress, BlocksAreSevenPixelsTwoApart)
{
    // Size = 100, so the block length N is the percent.
    const struct {
        const char* name;
        int percent;
        int coloured;  // pixels of the level colour in the middle row
        int lastX;
    } cases[] = {
        {"one block", 9, 8, 9},
        {"two full blocks, remainder of 2 dropped", 20, 14, 17},
        {"two blocks and a remainder of 5", 23, 18, 23},
        {"too short for a block", 1, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSheet sheet(102, 12);
        // The bar inside the 1-pixel border is 100 columns, so a block length equals the percent.
        DrawLevelProgress(sheet.Canvas(), TRect(0, 0, 102, 12), c.percent, LevelParams());
        // The exact count and last coloured column fix how wide the blocks are, how far apart they
        // stand and how the leftover part is handled.
        EXPECT_EQ(sheet.CountInRow(6, kGreen), c.coloured);
        if (c.lastX >= 0) {
            EXPECT_EQ(sheet.Px(c.lastX, 6), kGreen);
            EXPECT_NE(sheet.Px(c.lastX + 1, 6), kGreen);
        }
        EXPECT_EQ(sheet.Px(0, 6), clBlack);  // the border
    }
}

TEST(DrawLevelProgress, SmoothBarTakesTheColourOfItsLevel)
{
    TLevelProgressParams p = LevelParams();
    p.CompletionSmooth = true;
    const struct {
        int percent;
        TColor color;
    } cases[] = {{10, kGreen}, {50, kBlue}, {80, kRed}, {100, clBlack}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        TSheet sheet(102, 12);
        DrawLevelProgress(sheet.Canvas(), TRect(0, 0, 102, 12), c.percent, p);
        EXPECT_EQ(sheet.Px(1, 6), c.color);
        // The border takes column 0, so a smooth bar covers columns 1 to percent.
        EXPECT_EQ(sheet.Px(c.percent, 6), c.color);
        // At 100 the next column is the border, not the incomplete colour.
        if (c.percent < 100) {
            EXPECT_EQ(sheet.Px(c.percent + 1, 6), clWhite);
        }
    }
}

TEST(DrawLevelProgress, StackedSegmentsFollowTheThresholds)
{
    TLevelProgressParams p = LevelParams();
    p.Stacked = true;
    TSheet sheet(102, 12);
    DrawLevelProgress(sheet.Canvas(), TRect(0, 0, 102, 12), 100, p);
    SavePng(sheet.Bitmap, "level-stacked.png");
    // At 100 the stacked bar shows 30 green columns (0..30%), then 40 blue ones (30..70%), then
    // black from x = 71 to the right end.
    EXPECT_EQ(sheet.CountInRow(6, kGreen), 30);
    EXPECT_EQ(sheet.CountInRow(6, kBlue), 40);
    EXPECT_EQ(sheet.Px(71, 6), clBlack);
    EXPECT_EQ(sheet.Px(100, 6), clBlack);
}

TEST(DrawLevelProgress, PercentageTextExceptForMinusOne)
{
    TLevelProgressParams p = LevelParams();
    p.ShowPercentage = true;
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetSize(8);
    p.Font = &font;
    TSheet none(102, 16);
    // -1 draws no text. At 0 the text appears in the complete font colour while no bar is drawn;
    // the bar colours that are red only start at 70%, so near-red pixels here can only be text.
    DrawLevelProgress(none.Canvas(), TRect(0, 0, 102, 16), -1, p);
    EXPECT_EQ(none.CountNear(kRed), 0);
    TSheet zero(102, 16);
    DrawLevelProgress(zero.Canvas(), TRect(0, 0, 102, 16), 0, p);
    EXPECT_GT(zero.CountNear(kRed), 0);
    EXPECT_EQ(zero.Count(kGreen), 0);
}

TEST(DrawCellShape, EachShapeCoversItsFigure)
{
    // A 20 x 20 box at (10, 10): `in` lies inside the figure, `out` inside the box but outside it.
    const struct {
        TCellShape shape;
        TPoint in, out;
    } cases[] = {
        {csRectangle, {12, 12}, {10, 10}},     {csCircle, {20, 20}, {11, 11}},     {csTriangleLeft, {27, 20}, {12, 12}},
        {csTriangleRight, {12, 20}, {27, 12}}, {csTriangleUp, {20, 27}, {12, 12}}, {csTriangleDown, {20, 12}, {12, 27}},
        {csDiamond, {20, 20}, {12, 12}},       {csLineVert, {20, 15}, {18, 15}},   {csLineHorz, {15, 20}, {15, 18}},
        {csRoundRect, {20, 20}, {10, 10}},     {csEllips, {20, 20}, {11, 11}},     {csSquare, {12, 12}, {10, 10}},
        {csRoundSquare, {20, 20}, {10, 10}},   {csStar, {20, 20}, {12, 12}},       {csArrowUp, {20, 26}, {12, 26}},
        {csArrowDown, {20, 14}, {12, 14}},     {csArrowLeft, {26, 20}, {26, 12}},  {csArrowRight, {14, 20}, {14, 12}},
        {csHalfStar, {17, 20}, {24, 20}},
    };
    // One 24-pixel slot per shape, 19 in all.
    TSheet all(19 * 24, 24);
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.shape));
        TSheet sheet(40, 40);
        // Fill and outline are both red, so a pixel of the outline counts as inside the figure.
        DrawCellShape(sheet.Canvas(), 10, 10, 20, 20, c.shape, kRed, kRed);
        EXPECT_EQ(sheet.Px(c.in.X, c.in.Y), kRed);
        EXPECT_EQ(sheet.Px(c.out.X, c.out.Y), clWhite);
        // Each shape is placed by its enum value, so the strip's 19 slots hold values 0 to 18.
        DrawCellShape(all.Canvas(), 2 + 24 * static_cast<int>(c.shape), 2, 20, 20, c.shape, kRed, clBlack);
    }
    SavePng(all.Bitmap, "cell-shapes.png");
}

TEST(DrawCellShape, CircleTakesTheSmallerSideAndUnknownShapesDrawNothing)
{
    TSheet sheet(30, 20);
    // In a 20 x 10 box the circle takes the smaller side, 10, so it ends before x = 15.
    DrawCellShape(sheet.Canvas(), 0, 0, 20, 10, csCircle, kRed, kRed);
    EXPECT_EQ(sheet.Px(5, 5), kRed);
    EXPECT_EQ(sheet.Px(15, 5), clWhite);

    TSheet nothing(30, 20);
    // A value that matches no shape draws nothing at all.
    DrawCellShape(nothing.Canvas(), 0, 0, 20, 10, static_cast<TCellShape>(19), kRed, kRed);
    EXPECT_EQ(nothing.Count(kRed), 0);
}

}  // namespace
