/*
 * Checks how TBitmap stores, resizes, draws, saves and loads pixels, and how TImageList cuts a
 * strip into equal images. Most tests draw through a bitmap's canvas and read the result back with
 * Canvas()->Pixels or the raw bytes from ScanLine, so they test both views of the same pixels. The
 * helpers WhiteBitmap, InkBounds and CountPixels come from CanvasTestUtil.h. Failures are checked
 * as thrown exceptions, with EInvalidGraphicOperation for bad sizes and rows and EInvalidGraphic
 * for unreadable data.
 */
#include "platform/graphics/ImgList.h"

#include "CanvasTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

// Each format is filled with the same colour at pixel (1, 2), so the bytes of that pixel show the
// order the format keeps: blue first and red last, as in Windows bitmaps.
TEST(BitmapScanLines, GiveRowsInWindowsByteOrder) {
    const struct { const char* name; TPixelFormat format; int bytesPerPixel; } cases[] = {
        {"24 bit", pf24bit, 3},
        {"32 bit", pf32bit, 4},
        {"device", pfDevice, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b;
        b.SetPixelFormat(c.format);
        b.SetSize(4, 3);
        b.Canvas()->SetPixels(1, 2, RGB(10, 20, 30));
        const unsigned char* row = b.ScanLine(2);
        // Pixel 1 of the row starts one pixel's width in, for example 3 bytes in at 24 bits and 4
        // bytes in at 32 bits.
        const unsigned char* px = row + c.bytesPerPixel;
        EXPECT_EQ(px[0], 30);  // blue
        EXPECT_EQ(px[1], 20);
        EXPECT_EQ(px[2], 10);  // red
        // A row may be padded past its pixels, so only a lower bound is checked.
        EXPECT_GE(b.BytesPerLine(), 4 * c.bytesPerPixel);

        // Writing through the scan line shows in the canvas, and the canvas draws again afterwards.
        unsigned char* line = b.ScanLine(0);
        // Bytes B=255, G=0, R=0 in the first pixel must read back through the canvas as pure blue.
        line[0] = 255;
        line[1] = 0;
        line[2] = 0;
        EXPECT_EQ(b.Canvas()->Pixels(0, 0), clBlue);
        b.Canvas()->SetPixels(3, 0, clRed);
        // Pixel 3's red byte sits at 3 * bytesPerPixel + 2, which is 11 at 24 bits and 14 at 32
        // bits.
        EXPECT_EQ(b.ScanLine(0)[3 * c.bytesPerPixel + 2], 255);
    }
}

TEST(BitmapScanLines, RefuseRowsOutsideThePicture) {
    TBitmap b(4, 4);
    // A 4-row bitmap has rows 0 to 3, so row 4 is one past the end.
    EXPECT_THROW(b.ScanLine(4), EInvalidGraphicOperation);
    EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);
    TBitmap empty;
    EXPECT_THROW(empty.ScanLine(0), EInvalidGraphicOperation);
}

TEST(BitmapSize, GrowingKeepsThePictureAndAddsWhite) {
    TBitmap b(4, 4);
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(Rect(0, 0, 4, 4));
    // The red 4x4 block keeps its place at the top left, and the new area from 4 to 8 across and 4
    // to 6 down comes out white.
    b.SetSize(8, 6);
    EXPECT_EQ(b.Canvas()->Pixels(3, 3), clRed);
    EXPECT_EQ(b.Canvas()->Pixels(7, 5), clWhite);
    // Shrinking crops from the right and keeps what stays inside.
    b.SetWidth(2);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
    b.SetSize(0, 0);
    EXPECT_TRUE(b.Empty());
    b.Canvas()->FillRect(Rect(0, 0, 4, 4));  // nothing to draw on, no harm
    // A size this large is refused with an exception rather than allocated.
    EXPECT_THROW(b.SetSize(100000, 100000), EInvalidGraphicOperation);
}

TEST(BitmapTransparency, LeavesOutTheBottomLeftColourOrAFixedOne) {
    TBitmap glyph(6, 6);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 6, 6));
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(Rect(2, 2, 4, 4));
    glyph.Canvas()->SetPixels(5, 0, clLime);
    // Lime sits in the top-right corner (5, 0), so the automatic colour is taken from the
    // bottom-left pixel (0, 5), which is still fuchsia.
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);

    auto target = WhiteBitmap(20, 10);
    target->Canvas()->Draw(0, 0, &glyph);
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clFuchsia);  // opaque by default
    glyph.SetTransparent(true);
    target->Canvas()->Draw(10, 0, &glyph);
    // With transparency on, the fuchsia background leaves the white target showing, while glyph
    // pixels (2, 2) and (5, 0) land at (12, 2) and (15, 0).
    EXPECT_EQ(target->Canvas()->Pixels(10, 0), clWhite);
    EXPECT_EQ(target->Canvas()->Pixels(12, 2), clBlue);
    EXPECT_EQ(target->Canvas()->Pixels(15, 0), clLime);

    // Setting a colour switches the mode to fixed, so fuchsia is now drawn and lime is the colour
    // left out.
    glyph.SetTransparentColor(clLime);
    EXPECT_EQ(glyph.TransparentMode(), tmFixed);
    target->Canvas()->Draw(10, 0, &glyph);
    EXPECT_EQ(target->Canvas()->Pixels(10, 0), clFuchsia);
    EXPECT_EQ(target->Canvas()->Pixels(15, 0), clLime);  // left out: the earlier pixel stays
    // Back in automatic mode, the colour is read from the bottom-left pixel again.
    glyph.SetTransparentMode(tmAuto);
    EXPECT_EQ(glyph.TransparentColor(), clFuchsia);
}

// A bitmap drawn again is drawn from what it holds now, whichever way its pixels changed in between.
TEST(BitmapDraw, RedrawingShowsPixelsChangedSinceTheLastDraw) {
    TBitmap glyph(4, 1);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 4, 1));
    glyph.Canvas()->SetPixels(1, 0, clBlue);
    glyph.SetTransparent(true);
    auto target = WhiteBitmap(4, 1);
    // The target is wiped white before each draw, so each result shows one draw alone.
    auto drawn = [&] {
        target->Canvas()->Brush()->SetColor(clWhite);
        target->Canvas()->FillRect(Rect(0, 0, 4, 1));
        target->Canvas()->Draw(0, 0, &glyph);
        std::vector<TColor> row;
        for (int x = 0; x < 4; ++x) row.push_back(target->Canvas()->Pixels(x, 0));
        return row;
    };
    EXPECT_EQ(drawn(), (std::vector<TColor>{clWhite, clBlue, clWhite, clWhite}));
    // A second draw with nothing changed must give the same row.
    EXPECT_EQ(drawn(), (std::vector<TColor>{clWhite, clBlue, clWhite, clWhite}));
    glyph.Canvas()->SetPixels(2, 0, clRed);  // through the canvas
    EXPECT_EQ(drawn(), (std::vector<TColor>{clWhite, clBlue, clRed, clWhite}));
    unsigned char* line = glyph.ScanLine(0);  // through a scan line: B, G, R, and a fourth byte left at 0
    // Bytes 12 to 15 are pixel 3 at four bytes per pixel; G=255 alone makes lime.
    line[12] = 0x00, line[13] = 0xFF, line[14] = 0x00, line[15] = 0x00;
    EXPECT_EQ(drawn(), (std::vector<TColor>{clWhite, clBlue, clRed, clLime}));
    glyph.SetTransparentColor(clBlue);
    // With blue left out, the fuchsia background is now drawn and pixel 1 shows the white target.
    EXPECT_EQ(drawn(), (std::vector<TColor>{clFuchsia, clWhite, clRed, clLime}));
    glyph.SetTransparent(false);
    EXPECT_EQ(drawn(), (std::vector<TColor>{clFuchsia, clBlue, clRed, clLime}));
}

TEST(BitmapDraw, StretchesAndCopiesAssignedBitmaps) {
    TBitmap small(2, 2);
    small.Canvas()->SetPixels(0, 0, clRed);
    auto target = WhiteBitmap(10, 10);
    // A 2x2 picture stretched to 10x10 gives each source pixel a 5x5 block, so (4, 4) comes from
    // the red source pixel (0, 0) and (5, 5) from source pixel (1, 1).
    target->Canvas()->StretchDraw(Rect(0, 0, 10, 10), &small);
    EXPECT_EQ(target->Canvas()->Pixels(4, 4), clRed);
    EXPECT_EQ(target->Canvas()->Pixels(5, 5), clWhite);

    TBitmap copy;
    // Assign takes its own copy of the pixels, so a later change to the source does not reach it.
    copy.Assign(&small);
    small.Canvas()->SetPixels(0, 0, clBlue);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), clRed);  // a copy, not shared pixels
    EXPECT_EQ(copy.Width(), 2);
}

TEST(BitmapFiles, BmpRoundTripKeepsPixelsAndFormat) {
    const std::string dir = std::string(CORVANE_TEST_OUTPUT) + "/graphics";
    ForceDirectories(dir);
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        SCOPED_TRACE(format);
        TBitmap b;
        b.SetPixelFormat(format);
        // Five pixels at 3 bytes are 15 bytes, and BMP rows are padded to a multiple of 4, so each
        // 24-bit row carries one spare byte.
        b.SetSize(5, 3);  // 5 pixels: rows need padding at 24 bits
        b.Canvas()->SetPixels(0, 0, clRed);
        b.Canvas()->SetPixels(4, 2, clBlue);
        // Byte 3 of row 1 is the fourth byte of its first pixel; at 32 bits it must come back from
        // the file unchanged.
        if (format == pf32bit) b.ScanLine(1)[3] = 0x7F;  // the fourth byte survives
        const std::string path = dir + "/roundtrip.bmp";
        b.SaveToFile(path);
        TBitmap loaded;
        loaded.LoadFromFile(path);
        EXPECT_EQ(loaded.PixelFormat(), format);
        EXPECT_EQ(loaded.Width(), 5);
        EXPECT_EQ(loaded.Height(), 3);
        EXPECT_EQ(loaded.Canvas()->Pixels(0, 0), clRed);
        EXPECT_EQ(loaded.Canvas()->Pixels(4, 2), clBlue);
        EXPECT_EQ(loaded.Canvas()->Pixels(2, 1), clWhite);
        if (format == pf32bit) {
            EXPECT_EQ(loaded.ScanLine(1)[3], 0x7F);
        }
    }
}

TEST(BitmapFiles, BadDataIsRefusedAndTheBitmapKept) {
    TBitmap b(3, 3);
    b.Canvas()->SetPixels(1, 1, clRed);
    const std::string good = b.SaveToBytes();
    std::string huge = good;
    // In a BMP file the width is a little-endian field at offset 18, so these bytes raise its low
    // three bytes.
    huge[18] = huge[19] = huge[20] = '\x7F';  // width ~ 8 million
    const struct { const char* name; std::string bytes; } cases[] = {
        {"empty", ""},
        {"not a bitmap", "GIF89a......................................................"},
        {"truncated pixels", good.substr(0, good.size() - 5)},
        {"absurd width", huge},
    };
    // Every bad input must throw and leave the 3x3 bitmap, with its red pixel, as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(b.LoadFromBytes(c.bytes), EInvalidGraphic);
        EXPECT_EQ(b.Width(), 3);
        EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
    }
    // A missing file is an open error, not an invalid graphic.
    EXPECT_THROW(b.LoadFromFile("/nonexistent/x.bmp"), EFOpenError);
}

TEST(ImageLists, AddMaskedCutsAStripAndDrawsByIndex) {
    TBitmap strip(48, 16);
    strip.Canvas()->Brush()->SetColor(clFuchsia);
    strip.Canvas()->FillRect(Rect(0, 0, 48, 16));
    const TColor colours[] = {clRed, clGreen, clBlue};
    for (int i = 0; i < 3; ++i) {
        strip.Canvas()->Brush()->SetColor(colours[i]);
        strip.Canvas()->FillRect(Bounds(i * 16 + 4, 4, 8, 8));
    }
    TImageList list(16, 16);
    // The 48-pixel strip gives three 16x16 images; AddMasked answers the index of the first one
    // added.
    EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 3);

    auto target = WhiteBitmap(40, 20);
    // Image 1 drawn at (20, 2) puts its 8x8 square at (24, 6) to (32, 14), and its fuchsia corner
    // at (21, 3) is masked out.
    list.Draw(target->Canvas(), 20, 2, 1);
    EXPECT_EQ(target->Canvas()->Pixels(26, 8), clGreen);
    EXPECT_EQ(target->Canvas()->Pixels(21, 3), clWhite);  // masked
    list.Draw(target->Canvas(), 0, 0, 7);                 // no such image: nothing
    // The out-of-range index drew nothing, so the only ink is the green square.
    EXPECT_EQ(InkBounds(*target), Bounds(24, 6, 8, 8));

    // Image 2 drawn disabled must show no blue, only the button-shadow grey.
    list.Draw(target->Canvas(), 0, 0, 2, false);  // disabled: grey, not blue
    EXPECT_EQ(CountPixels(*target, clBlue), 0);
    EXPECT_GT(CountPixels(*target, ColorToRGB(clBtnShadow)), 0);

    TBitmap single;
    // GetBitmap gives the masked area as the button face colour.
    EXPECT_TRUE(list.GetBitmap(0, &single));
    EXPECT_EQ(single.Canvas()->Pixels(5, 5), clRed);
    EXPECT_EQ(single.Canvas()->Pixels(0, 0), ColorToRGB(clBtnFace));

    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    // Deleting an index past the end throws instead of doing nothing.
    EXPECT_THROW(list.Delete(5), EInvalidOperation);
    // Changing the image width empties the list.
    list.SetWidth(32);
    EXPECT_EQ(list.Count(), 0);
}
