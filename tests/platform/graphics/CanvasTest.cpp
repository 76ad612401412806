/*
 * Checks TCanvas drawing pixel by pixel on a 60x40 white bitmap, with its fill and outline edge
 * rules, line end points, dash patterns, shapes, XOR drawing and flood fill. It also covers the
 * coordinate system: clip rectangles and regions, viewport and window origins, SaveDC/RestoreDC
 * levels, map modes and world transforms, where clip boxes and pixel reads are answered in logical
 * units. A few tests use a canvas with no bitmap: one with no device at all, one handed an outside
 * QPainter between CanvasBeginPaint and CanvasEndPaint. The tests compare against colours read
 * back with Pixels, against InkBounds boxes and against CountPixels counts.
 */
#include "platform/graphics/Graphics_p.h"

#include "CanvasTestUtil.h"
#include "platform/graphics/WorldTransform.h"

#include <QTransform>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets a fresh white bitmap, so results never carry over between tests.
class CanvasTest : public ::testing::Test {
protected:
    // Bmp is declared before C, and members are set up in declaration order, so the canvas
    // reference is bound after the bitmap exists.
    std::unique_ptr<TBitmap> Bmp = WhiteBitmap(60, 40);
    TCanvas& C = *Bmp->Canvas();
    TRect Ink() { return InkBounds(*Bmp); }
    TColor At(int x, int y) { return C.Pixels(x, y); }
};

}  // namespace

// Left and top edges are filled and right and bottom are not, so Rect(2, 3, 6, 5) fills columns 2
// to 5 and rows 3 to 4.
TEST_F(CanvasTest, FillRectCoversLeftTopButNotRightBottom) {
    C.Brush()->SetColor(clRed);
    C.FillRect(Rect(2, 3, 6, 5));
    EXPECT_EQ(Ink(), Rect(2, 3, 6, 5));
    EXPECT_EQ(At(2, 3), clRed);
    EXPECT_EQ(At(5, 4), clRed);
    EXPECT_EQ(At(6, 4), clWhite);
    EXPECT_EQ(At(5, 5), clWhite);
}

// The pen draws the outline on the box's outermost pixels, column 19 and row 14 for a right edge
// of 20 and a bottom of 15; the brush fills the inside.
TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
    C.Pen()->SetColor(clBlack);
    C.Brush()->SetColor(clRed);
    C.Rectangle(10, 10, 20, 15);
    EXPECT_EQ(Ink(), Rect(10, 10, 20, 15));
    const struct { const char* name; int x, y; TColor color; } cases[] = {
        {"top-left corner", 10, 10, clBlack}, {"bottom-right corner", 19, 14, clBlack},
        {"right edge", 19, 12, clBlack},      {"inside", 11, 11, clRed},
        {"inside far corner", 18, 13, clRed}, {"beyond the right", 20, 12, clWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(At(c.x, c.y), c.color);
    }
}

TEST_F(CanvasTest, RectangleWithoutPenFillsOnePixelLess) {
    C.Pen()->SetStyle(psClear);
    C.Brush()->SetColor(clBlue);
    C.Rectangle(Rect(10, 10, 20, 15));
    // With no pen, only the fill is drawn, and it stops one pixel short on the right and bottom.
    EXPECT_EQ(Ink(), Rect(10, 10, 19, 14));
}

TEST_F(CanvasTest, RectangleWithAClearBrushKeepsTheInside) {
    C.Brush()->SetStyle(bsClear);
    C.Pen()->SetColor(clGreen);
    C.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(At(0, 0), clGreen);
    EXPECT_EQ(At(9, 9), clGreen);
    EXPECT_EQ(At(5, 5), clWhite);
}

TEST_F(CanvasTest, FrameRectDrawsOnePixelWithTheBrushColour) {
    C.Brush()->SetColor(clBlue);
    C.FrameRect(Rect(30, 30, 40, 36));
    EXPECT_EQ(Ink(), Rect(30, 30, 40, 36));
    EXPECT_EQ(At(39, 35), clBlue);
    EXPECT_EQ(At(31, 31), clWhite);
    // Rect(30, 30, 40, 36) frame: top and bottom rows of 10 pixels plus left and right columns of
    // 4 pixels between them, 28 in all.
    EXPECT_EQ(CountPixels(*Bmp, clBlue), 2 * 10 + 2 * 4);
}

TEST_F(CanvasTest, LinesLeaveOutTheirEndPoint) {
    // The vertical line runs upward from y 5 to y 1, drawing rows 5, 4, 3 and 2 and leaving out
    // the end at row 1; the default pen is black.
    const struct { const char* name; TPoint from, to; TRect ink; int pixels; } cases[] = {
        {"horizontal", {0, 0}, {10, 0}, Rect(0, 0, 10, 1), 10},
        {"vertical", {5, 5}, {5, 1}, Rect(5, 2, 6, 6), 4},
        {"diagonal", {0, 0}, {5, 5}, Rect(0, 0, 5, 5), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        C.Brush()->SetColor(clWhite);
        C.FillRect(Rect(0, 0, 60, 40));
        C.MoveTo(c.from.X, c.from.Y);
        C.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(Ink(), c.ink);
        EXPECT_EQ(CountPixels(*Bmp, clBlack), c.pixels);
        // The pen position moves to the end point even though that pixel is not drawn.
        EXPECT_EQ(C.PenPos(), c.to);
    }
}

TEST_F(CanvasTest, DashedPensRepeatTheirPatternInPenWidths) {
    // The on and off runs along a horizontal line, from its start.
    auto runs = [&](int y) {
        std::vector<int> lengths;
        bool on = true;
        int length = 0;
        for (int x = 0; x < 60; ++x) {
            if ((At(x, y) == clBlack) == on) {
                ++length;
                continue;
            }
            lengths.push_back(length);
            on = !on;
            length = 1;
        }
        return lengths;
    };
    // For example, a width-1 dash covers 18+6+18+6 = 48 pixels, and the trailing 12-pixel run is
    // dropped; at width 2 every length doubles.
    const struct { const char* name; TPenStyle style; int width; std::vector<int> runs; } cases[] = {
        {"dash", psDash, 1, {18, 6, 18, 6}},
        {"dot", psDot, 1, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"dash dot", psDashDot, 1, {9, 6, 3, 6, 9, 6, 3, 6, 9}},
        {"dash dot dot", psDashDotDot, 1, {9, 3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3, 9}},
        {"wide dash", psDash, 2, {36, 12}},
        {"wide dot", psDot, 2, {6, 6, 6, 6, 6, 6, 6, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        C.Brush()->SetColor(clWhite);
        C.FillRect(Rect(0, 0, 60, 40));
        C.Pen()->SetStyle(c.style);
        C.Pen()->SetWidth(c.width);
        C.MoveTo(0, 10);
        C.LineTo(60, 10);
        EXPECT_EQ(runs(10), c.runs);
    }
}

TEST_F(CanvasTest, PolylineContinuesWhereEachSegmentEnds) {
    C.Polyline({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(At(9, 0), clBlack);
    // Each segment leaves out its end point, so the last point (10, 10) stays white while the
    // corner is drawn as the second segment's start.
    EXPECT_EQ(At(10, 0), clBlack);  // the corner is drawn by the second segment
    EXPECT_EQ(At(10, 9), clBlack);
    EXPECT_EQ(At(10, 10), clWhite);
}

TEST_F(CanvasTest, PolygonFillsAndOutlines) {
    C.Brush()->SetColor(clYellow);
    C.Polygon({{10, 10}, {30, 10}, {10, 30}});
    EXPECT_EQ(At(10, 10), clBlack);
    EXPECT_EQ(At(14, 14), clYellow);
    // (28, 28) lies beyond the hypotenuse from (30, 10) to (10, 30), where x + y is 40.
    EXPECT_EQ(At(28, 28), clWhite);
}

TEST_F(CanvasTest, EllipsesRoundRectsAndPiesStayInsideTheirBox) {
    C.Brush()->SetColor(clYellow);
    C.Ellipse(0, 0, 20, 10);
    // The ellipse touches all four sides of its box, so the ink fills the box while the box's
    // corners stay white.
    EXPECT_EQ(Ink(), Rect(0, 0, 20, 10));
    EXPECT_EQ(At(10, 5), clYellow);
    EXPECT_EQ(At(0, 0), clWhite);

    C.Brush()->SetColor(clWhite);
    C.FillRect(Rect(0, 0, 60, 40));
    C.Brush()->SetColor(clAqua);
    C.RoundRect(Rect(10, 10, 30, 30), 8, 8);
    EXPECT_EQ(Ink(), Rect(10, 10, 30, 30));
    EXPECT_EQ(At(10, 10), clWhite);  // the corner is rounded off
    EXPECT_EQ(At(20, 20), clAqua);

    C.Brush()->SetColor(clWhite);
    C.FillRect(Rect(0, 0, 60, 40));
    C.Brush()->SetColor(clLime);
    // (40, 20) is the middle of the right side and (20, 0) the middle of the top of the 40x40 box.
    C.Pie(0, 0, 40, 40, 40, 20, 20, 0);  // counter-clockwise from 3 o'clock to 12: the upper right quarter
    EXPECT_EQ(At(30, 10), clLime);
    EXPECT_EQ(At(10, 10), clWhite);
    EXPECT_EQ(At(30, 30), clWhite);
}

TEST_F(CanvasTest, XorPenAndFocusRectangleUndoThemselves) {
    C.Brush()->SetColor(clRed);
    C.FillRect(Rect(0, 0, 60, 40));
    C.DrawFocusRect(Rect(5, 5, 25, 15));
    // The focus rectangle XORs, so red turns into its inverse, cyan.
    EXPECT_EQ(At(5, 5), RGB(0, 255, 255));   // inverted
    EXPECT_EQ(At(6, 5), clRed);              // dotted: every other pixel
    EXPECT_EQ(At(7, 5), RGB(0, 255, 255));
    EXPECT_EQ(At(10, 10), clRed);            // not inside
    C.DrawFocusRect(Rect(5, 5, 25, 15));
    // XOR drawn twice cancels, so all 2400 pixels are red again.
    EXPECT_EQ(CountPixels(*Bmp, clRed), 60 * 40);

    // XOR with white inverts each pixel it touches, again red to cyan, and a second identical line
    // restores it.
    C.Pen()->SetMode(pmXor);
    C.Pen()->SetColor(clWhite);
    C.MoveTo(0, 20);
    C.LineTo(50, 20);
    EXPECT_EQ(At(10, 20), RGB(0, 255, 255));
    C.MoveTo(0, 20);
    C.LineTo(50, 20);
    EXPECT_EQ(CountPixels(*Bmp, clRed), 60 * 40);
}

TEST_F(CanvasTest, ClipRectanglesIntersectAndExclude) {
    C.IntersectClipRect(5, 5, 15, 15);
    C.ExcludeClipRect(8, 8, 10, 10);
    // The clip box stays the bounding box; the excluded hole does not shrink it.
    EXPECT_EQ(C.GetClipBox(), Rect(5, 5, 15, 15));
    C.Brush()->SetColor(clRed);
    C.FillRect(Rect(0, 0, 60, 40));
    EXPECT_EQ(Ink(), Rect(5, 5, 15, 15));
    EXPECT_EQ(At(9, 9), clWhite);
    // The 10x10 clip minus the 2x2 hole leaves 96 pixels.
    EXPECT_EQ(CountPixels(*Bmp, clRed), 100 - 4);

    // A null region removes all clipping.
    C.SelectClipRgn(nullptr);
    C.Brush()->SetColor(clBlue);
    C.FillRect(Rect(0, 0, 60, 40));
    EXPECT_EQ(CountPixels(*Bmp, clBlue), 60 * 40);
}

TEST_F(CanvasTest, ClipRegionsOfPolygonsAndCombinations) {
    const TPoint triangle[] = {{0, 0}, {40, 0}, {0, 40}};
    TRegion clip = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // The triangle and the rectangle at (50, 30) to (60, 40) are joined with RGN_OR into one
    // region of two pieces.
    CombineRgn(clip, clip, CreateRectRgn(50, 30, 60, 40), RGN_OR);
    EXPECT_EQ(C.SelectClipRgn(&clip), COMPLEXREGION);
    C.Brush()->SetColor(clRed);
    C.FillRect(Rect(0, 0, 60, 40));
    EXPECT_EQ(At(2, 2), clRed);
    // (35, 35) is past the triangle's hypotenuse, where x + y is 40, and left of the rectangle.
    EXPECT_EQ(At(35, 35), clWhite);
    EXPECT_EQ(At(55, 35), clRed);
    TRegion back;
    EXPECT_TRUE(C.GetClipRgn(back));
    EXPECT_EQ(back, clip);
    TRect box;
    EXPECT_EQ(GetClipBox(&C, box), COMPLEXREGION);
    // The clip box spans both pieces, from (0, 0) to (60, 40).
    EXPECT_EQ(box, Rect(0, 0, 60, 40));
}

TEST_F(CanvasTest, AClipRegionSelectedAgainAfterItWasRemovedStillClips) {
    // Each round draws with the same elliptic clip and then takes it away, as a cached picture drawn again does.
    const TRegion inside = TRegion::Ellipse(Rect(0, 0, 60, 40));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        C.Brush()->SetColor(clGreen);
        C.FillRect(Rect(0, 0, 60, 40));
        C.SelectClipRgn(&inside);
        C.Brush()->SetColor(clRed);
        C.Pen()->SetColor(clRed);
        // Strips 3 high at steps of 2 overlap, so every row inside the ellipse is painted red.
        for (int y = 0; y < 40; y += 2) C.Rectangle(0, y, 60, y + 3);
        C.SelectClipRgn(nullptr);
        EXPECT_EQ(At(1, 1), clGreen) << "outside the ellipse";
        EXPECT_EQ(At(30, 20), clRed);
        EXPECT_EQ(CountPixels(*Bmp, clRed) + CountPixels(*Bmp, clGreen), 60 * 40);
        // Every pixel is either red or green, and more than two rows' worth stays green outside
        // the ellipse in every round.
        EXPECT_GT(CountPixels(*Bmp, clGreen), 2 * 60);
    }
}

TEST_F(CanvasTest, ViewportOriginShiftsDrawingAndLogicalClipRects) {
    // SetViewportOrg returns the previous origin.
    EXPECT_EQ(C.SetViewportOrg(10, 10), TPoint(0, 0));
    C.Brush()->SetColor(clRed);
    C.FillRect(Rect(0, 0, 5, 5));
    // Logical (0, 0) to (5, 5) lands at device (10, 10) to (15, 15), while Pixels reads in logical
    // coordinates.
    EXPECT_EQ(Ink(), Rect(10, 10, 15, 15));
    EXPECT_EQ(C.Pixels(0, 0), clRed);  // logical coordinates

    // Clip rectangles are logical, clip regions are device coordinates.
    const int saved = C.SaveDC();
    C.IntersectClipRect(0, 0, 2, 2);
    C.Brush()->SetColor(clBlue);
    C.FillRect(Rect(-10, -10, 50, 30));
    // Logical (0, 0) to (2, 2) becomes device (10, 10) to (12, 12): 4 pixels.
    EXPECT_EQ(CountPixels(*Bmp, clBlue), 4);
    EXPECT_EQ(C.GetClipBox(), Rect(0, 0, 2, 2));
    EXPECT_TRUE(C.RestoreDC(saved));

    // This region is in device pixels and is not shifted by the viewport, so it admits 144 pixels.
    const TRegion device = CreateRectRgn(0, 0, 12, 12);
    C.SelectClipRgn(&device);
    C.Brush()->SetColor(clGreen);
    C.FillRect(Rect(-10, -10, 50, 30));
    EXPECT_EQ(CountPixels(*Bmp, clGreen), 12 * 12);
    // The clip box is answered in logical units: device (0, 0) to (12, 12) minus the viewport
    // shift of 10.
    EXPECT_EQ(C.GetClipBox(), Rect(-10, -10, 2, 2));

    // Device = logical - window origin + viewport origin, here 0 - 10 + 10 = 0, so logical (0, 0)
    // is device (0, 0).
    C.SetWindowOrg(10, 10);  // cancels the viewport shift
    C.SelectClipRgn(nullptr);
    C.Brush()->SetColor(clYellow);
    C.FillRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(Bmp->Canvas()->Pixels(0, 0), clYellow);
}

TEST_F(CanvasTest, CoordinatesAndDeviceCaps) {
    C.SetViewportOrg(10, 5);
    C.SetWindowOrg(2, 2);
    TPoint pts[] = {{0, 0}, {3, 4}};
    // With viewport (10, 5) and window (2, 2), (0, 0) maps to (8, 3) and (3, 4) to (11, 7).
    LPtoDP(&C, pts, 2);
    EXPECT_EQ(pts[0], TPoint(8, 3));
    EXPECT_EQ(pts[1], TPoint(11, 7));
    DPtoLP(&C, pts, 2);
    EXPECT_EQ(pts[1], TPoint(3, 4));
    EXPECT_EQ(GetDeviceCaps(&C, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(&C, HORZRES), 60);
    EXPECT_EQ(GetDeviceCaps(&C, VERTRES), 40);
    TCanvas none;
    // A canvas with no device answers 0 for its size.
    EXPECT_EQ(GetDeviceCaps(&none, HORZRES), 0);
}

TEST_F(CanvasTest, RestoreDcBringsBackClipOriginAndBackground) {
    const int first = C.SaveDC();
    C.SetViewportOrg(5, 5);
    C.IntersectClipRect(0, 0, 3, 3);
    C.SetBkMode(TRANSPARENT);
    C.SaveDC();
    C.SetViewportOrg(20, 20);
    // -1 restores the most recent save, which here holds viewport (5, 5) and the clip at (0, 0) to
    // (3, 3).
    EXPECT_TRUE(C.RestoreDC(-1));
    EXPECT_EQ(C.ViewportOrg(), TPoint(5, 5));
    EXPECT_EQ(C.GetClipBox(), Rect(0, 0, 3, 3));
    // Restoring the first level also discards every later level and undoes the origin, clip and
    // background mode.
    EXPECT_TRUE(C.RestoreDC(first));
    EXPECT_EQ(C.ViewportOrg(), TPoint(0, 0));
    EXPECT_EQ(C.BkMode(), OPAQUE);
    EXPECT_EQ(C.GetClipBox(), Rect(0, 0, 60, 40));
    // After the first level is restored, no saved level remains.
    EXPECT_FALSE(C.RestoreDC(1));  // nothing saved any more
}

TEST_F(CanvasTest, BrushChangesSetTheTextBackgroundMode) {
    EXPECT_EQ(C.BkMode(), OPAQUE);
    // A clear brush switches the text background to transparent.
    C.Brush()->SetStyle(bsClear);
    EXPECT_EQ(C.BkMode(), TRANSPARENT);
    C.SetBkMode(OPAQUE);
    EXPECT_EQ(C.BkMode(), OPAQUE);
    // Setting a brush colour keeps the opaque mode set just before and copies the colour to the
    // background colour.
    C.Brush()->SetColor(clRed);
    EXPECT_EQ(C.BkMode(), OPAQUE);
    EXPECT_EQ(C.BkColor(), clRed);
    C.Font()->SetColor(clBlue);
    EXPECT_EQ(C.TextColor(), clBlue);
}

TEST_F(CanvasTest, FloodFillStopsAtTheBorderColour) {
    C.Brush()->SetStyle(bsClear);
    C.Rectangle(10, 10, 30, 30);
    C.Brush()->SetColor(clLime);
    C.FloodFill(15, 15, clBlack, fsBorder);
    EXPECT_EQ(At(11, 11), clLime);
    EXPECT_EQ(At(28, 28), clLime);
    EXPECT_EQ(At(10, 10), clBlack);
    EXPECT_EQ(At(5, 5), clWhite);
    // The black outline covers columns and rows 10 to 29, so the inside is 11 to 28, 18x18 = 324
    // pixels.
    EXPECT_EQ(CountPixels(*Bmp, clLime), 18 * 18);
    C.Brush()->SetColor(clAqua);
    // A surface fill changes the white area around (0, 0), which is the whole outside; the lime
    // inside is left alone because it is not white.
    C.FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(CountPixels(*Bmp, clWhite), 0);
    EXPECT_EQ(CountPixels(*Bmp, clLime), 18 * 18);
}

TEST_F(CanvasTest, GradientRunsFromTheStartColour) {
    C.GradientFill(Rect(0, 0, 50, 10), clBlack, clWhite, GRADIENT_FILL_RECT_H);
    EXPECT_EQ(At(0, 5), clBlack);
    EXPECT_GT(GetRValue(At(49, 5)), 240);
    // The horizontal gradient grows brighter from left to right.
    EXPECT_LT(GetRValue(At(10, 5)), GetRValue(At(20, 5)));
    C.GradientFill(Rect(0, 20, 50, 40), clRed, clBlue, GRADIENT_FILL_RECT_V);
    EXPECT_EQ(At(25, 20), clRed);
    // A vertical gradient gives one colour across each row.
    EXPECT_EQ(At(0, 20), At(49, 20));
    C.GradientFill(Rect(0, 0, 10, 10), clNone, clNone, GRADIENT_FILL_RECT_H);
    // With both colours clNone, the black from the first gradient is left as it was.
    EXPECT_EQ(At(0, 5), clBlack);  // no colour: nothing drawn
    C.GradientFill(Rect(0, 0, 10, 10), clNone, clGreen, GRADIENT_FILL_RECT_H);
    // When only the start colour is clNone, the start column takes the other colour.
    EXPECT_EQ(At(0, 5), clGreen);
}

TEST_F(CanvasTest, PixelsOutsideTheBitmapAnswerNone) {
    C.SetPixels(3, 4, clPurple);
    EXPECT_EQ(At(3, 4), clPurple);
    // Reads outside the 60x40 bitmap answer clNone.
    EXPECT_EQ(At(-1, 0), clNone);
    EXPECT_EQ(At(60, 0), clNone);
}

TEST_F(CanvasTest, CopyRectAndBrushCopy) {
    auto src = WhiteBitmap(10, 10);
    src->Canvas()->Brush()->SetColor(clRed);
    src->Canvas()->FillRect(Rect(0, 0, 5, 10));  // left half red, right half white
    C.CopyRect(Rect(0, 0, 10, 10), src->Canvas(), Rect(0, 0, 10, 10));
    EXPECT_EQ(At(0, 0), clRed);
    EXPECT_EQ(At(5, 0), clWhite);
    // A 10-pixel source stretched to 20 doubles each column, so source column 4 (red) covers 28 to
    // 29 and column 5 (white) starts at 30.
    C.CopyRect(Rect(20, 0, 40, 20), src->Canvas(), Rect(0, 0, 10, 10));  // doubled
    EXPECT_EQ(At(29, 19), clRed);
    EXPECT_EQ(At(30, 0), clWhite);

    C.Brush()->SetColor(clBlue);
    // BrushCopy draws the source with pixels of the given colour, white here, replaced by the
    // brush colour.
    C.BrushCopy(Rect(40, 0, 50, 10), src.get(), Rect(0, 0, 10, 10), clWhite);
    EXPECT_EQ(At(40, 0), clRed);
    EXPECT_EQ(At(45, 0), clBlue);
}

TEST(CanvasWithoutDevice, MeasuresButDoesNotDraw) {
    TCanvas c;
    // With no device, drawing calls do nothing and allocate no handle, yet text can still be
    // measured and pixels read as clNone.
    c.FillRect(Rect(0, 0, 10, 10));
    c.TextOut(0, 0, "x");
    EXPECT_FALSE(c.HandleAllocated());
    EXPECT_GT(c.TextWidth("abc"), 0);
    EXPECT_EQ(c.Pixels(0, 0), clNone);
}

TEST(CanvasOnChange, IsCalledAroundDrawing) {
    auto b = WhiteBitmap(5, 5);
    int changing = 0, changed = 0;
    b->Canvas()->OnChanging = [&](TObject*) { ++changing; };
    b->Canvas()->OnChange = [&](TObject*) { ++changed; };
    // One FillRect raises OnChanging once and OnChange once.
    b->Canvas()->FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
}

// A paint event's painter comes with its own clip and translation; the canvas works inside them and
// hands the painter back unchanged.
TEST(CanvasOnAPainter, WorksInsideThePaintersClipAndGivesItBack) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter's coordinates are shifted by 10, so its clip from 0 to 20 covers image pixels 10
    // to 29.
    painter.translate(10, 10);
    painter.setClipRect(QRect(0, 0, 20, 20));
    TCanvas canvas;
    CanvasBeginPaint(canvas, &painter);
    canvas.Brush()->SetColor(clRed);
    // The canvas clip is intersected with the painter's, so the far corner is cut to (20, 20).
    canvas.IntersectClipRect(5, 5, 100, 100);
    EXPECT_EQ(canvas.GetClipBox(), Rect(5, 5, 20, 20));
    canvas.FillRect(Rect(0, 0, 40, 40));
    EXPECT_EQ(canvas.Pixels(5, 5), clRed);
    CanvasEndPaint(canvas);
    // After CanvasEndPaint the painter has its own translation and clip again.
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(10, 10));
    EXPECT_EQ(painter.clipRegion(), QRegion(0, 0, 20, 20));
    painter.end();
    // The red area is painter (5, 5) to (20, 20), which is image 15 to 29 once shifted by 10.
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(14, 15), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(29, 29), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 29), qRgb(255, 255, 255));
    EXPECT_FALSE(canvas.HandleAllocated());
}

TEST(CanvasMapMode, LoMetricDrawsTenthsOfAMillimetreWithYGrowingUpwards) {
    // 96 DPI: 254 tenths of a millimetre are one inch, 96 pixels.
    auto bmp = WhiteBitmap(200, 200);
    TCanvas& c = *bmp->Canvas();
    EXPECT_EQ(SetMapMode(&c, MM_LOMETRIC), MM_TEXT);
    // 200 pixels at 96 DPI are 200 * 254 / 96 = 529 tenths of a millimetre, with y negative
    // downwards.
    EXPECT_EQ(c.GetClipBox(), TRect(0, 0, 529, -529)) << "the device in logical units, top above bottom";
    c.Brush()->SetColor(clRed);
    // 254 by -127 units are one inch by half an inch: 96 by 48 pixels.
    c.FillRect(TRect(0, 0, 254, -127));
    EXPECT_EQ(InkBounds(*bmp), TRect(0, 0, 96, 48));

    TPoint p[] = {{254, -254}};
    LPtoDP(&c, p, 1);
    // (254, -254) is one inch right and down: 96 pixels each way.
    EXPECT_EQ(p[0], TPoint(96, 96));
    DPtoLP(&c, p, 1);
    EXPECT_EQ(p[0], TPoint(254, -254));

    // A 2-unit pen is 0.2 mm: one pixel at 96 DPI; a 10-unit pen 1 mm, four pixels.
    c.Pen()->SetColor(clBlue);
    c.Pen()->SetWidth(10);
    c.MoveTo(0, -400);
    c.LineTo(400, -400);
    // y = -400 is about 151 pixels down, and the band from 140 to 170 keeps the red block out of
    // the search.
    EXPECT_EQ(InkBounds(*bmp, clWhite, TRect(0, 140, 200, 170)).Height(), 4);

    // A font 35 units high (10 pt) is 3.5 mm: about 13 pixels of character height.
    c.Font()->SetName("DejaVu Sans");
    c.Font()->SetHeight(-35);
    const int logical = c.TextHeight("gh");
    SetMapMode(&c, MM_TEXT);
    c.Font()->SetHeight(-13);
    const int pixels = c.TextHeight("gh");
    // The same font, 35 units tall here and 13 pixels tall in MM_TEXT, should measure about the
    // same once pixels are turned into units at 254 per 96.
    EXPECT_NEAR(logical, pixels * 254 / 96, 3);
}

// A world scale draws the same logical picture larger: shapes, lines, text and clips scale, pixels are read
// and clip boxes answered in logical coordinates.
TEST(CanvasWorldTransform, ScalesWhatIsDrawnAndAnswersInLogicalCoordinates) {
    auto bmp = WhiteBitmap(200, 200);
    TCanvas& c = *bmp->Canvas();
    XFORM four;
    four.eM11 = four.eM22 = 4;
    EXPECT_TRUE(SetWorldTransform(&c, four));
    c.Brush()->SetColor(clRed);
    c.FillRect(TRect(1, 2, 3, 5));
    // Each logical unit is four pixels, so (1, 2) to (3, 5) covers (4, 8) to (12, 20).
    EXPECT_EQ(InkBounds(*bmp), TRect(4, 8, 12, 20));
    EXPECT_EQ(c.Pixels(2, 3), clRed) << "read at logical (2, 3)";
    // Logical (4, 3) is device (16, 12), outside the red fill.
    EXPECT_EQ(c.Pixels(4, 3), clWhite);

    c.Pen()->SetColor(clBlue);
    c.MoveTo(10, 10);
    c.LineTo(20, 10);
    // The line from x 10 to 20 at y 10 lands at x 40 to 80, and its one-unit width is four pixels
    // high.
    EXPECT_EQ(InkBounds(*bmp, clWhite, TRect(0, 30, 200, 50)), TRect(40, 40, 80, 44)) << "a one-unit line, 4 high";

    // The 200-pixel device is 50 units wide at scale 4.
    EXPECT_EQ(c.GetClipBox(), TRect(0, 0, 50, 50)) << "the device in logical units";
    const int level = c.SaveDC();
    c.IntersectClipRect(30, 30, 35, 35);
    EXPECT_EQ(c.GetClipBox(), TRect(30, 30, 35, 35));
    c.Brush()->SetColor(clLime);
    c.FillRect(TRect(25, 25, 45, 45));
    // Logical (30, 30) to (35, 35) is device (120, 120) to (140, 140), so the wider lime fill is
    // cut to that square.
    EXPECT_EQ(InkBounds(*bmp, clWhite, TRect(100, 100, 200, 200)), TRect(120, 120, 140, 140));
    c.RestoreDC(level);

    c.Font()->SetName("DejaVu Sans");
    c.Font()->SetHeight(-10);
    c.Font()->SetColor(clBlack);
    c.Brush()->SetStyle(bsClear);
    c.TextOut(2, 30, "gh");
    const TRect text = InkBounds(*bmp, clWhite, TRect(0, 110, 100, 200));
    // The text's ink height in device pixels must be at least four times the height TextHeight
    // gives in logical units, less 4 units of slack.
    EXPECT_GE(text.Height(), 4 * (c.TextHeight("gh") - 4)) << "text four times as tall as measured";

    const XFORM turned{0, 1, -1, 0, 0, 0};
    // A quarter-turn matrix is refused, and SetWorldTransform returns false.
    EXPECT_FALSE(SetWorldTransform(&c, turned));
    EXPECT_TRUE(SetWorldTransform(&c, XFORM{}));
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clYellow);
    // The fill now lands at its logical coordinates unscaled.
    c.FillRect(TRect(190, 0, 200, 10));
    EXPECT_EQ(InkBounds(*bmp, clWhite, TRect(180, 0, 200, 20)), TRect(190, 0, 200, 10)) << "identity again";
}
