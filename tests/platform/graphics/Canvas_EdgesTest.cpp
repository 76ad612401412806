/*
 * Checks the classic 3D drawing of the canvas: DrawEdge with its edge kinds and flags, Frame3D,
 * and DrawFrameControl for check boxes, push buttons, scroll arrows and caption glyphs. Each Edges
 * test gets a fresh 40 x 40 white bitmap and floods it red with Fill before drawing, so any pixel
 * the call leaves alone stays red. It then reads single pixels back through the canvas. System
 * colours are compared after ColorToRGB, because the pixels read back are compared as plain RGB
 * values. The last test only draws a sheet of controls and saves it enlarged for a person to look
 * at; it asserts nothing.
 */
#include "CanvasTestUtil.h"

#include <gtest/gtest.h>

namespace {

class Edges : public ::testing::Test {
protected:
    // Members initialise in declaration order, so Bmp must stay above C: C binds to the canvas of
    // a bitmap that already exists, and swapping the two would dereference an empty pointer.
    std::unique_ptr<TBitmap> Bmp = WhiteBitmap(40, 40);
    TCanvas& C = *Bmp->Canvas();
    TColor At(int x, int y) { return C.Pixels(x, y); }
    // Red is used because white, black and the system grays all occur among the edge colours; a
    // red pixel can only mean "not drawn".
    void Fill(TColor color) {
        C.Brush()->SetColor(color);
        C.FillRect(Rect(0, 0, 40, 40));
    }
};

}  // namespace

TEST_F(Edges, RaisedAndSunkenEdgesUseTheClassicColours) {
    // Each row lists the outer and inner line colours on the top-left, then the inner and outer
    // line colours on the bottom-right; an etched edge uses shadow then white on both sides.
    const struct { const char* name; unsigned edge; TColor outerTL, innerTL, innerBR, outerBR; } cases[] = {
        {"raised", EDGE_RAISED, ColorToRGB(cl3DLight), clWhite, ColorToRGB(clBtnShadow), ColorToRGB(cl3DDkShadow)},
        {"sunken", EDGE_SUNKEN, ColorToRGB(clBtnShadow), ColorToRGB(cl3DDkShadow), ColorToRGB(cl3DLight), clWhite},
        {"etched", EDGE_ETCHED, ColorToRGB(clBtnShadow), clWhite, ColorToRGB(clBtnShadow), clWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(clRed);
        TRect r(0, 0, 20, 20);
        // BF_ADJUST shrinks r by the two-pixel edge on every side, so (0, 0, 20, 20) becomes (2,
        // 2, 18, 18).
        EXPECT_TRUE(C.DrawEdge(r, c.edge, BF_RECT | BF_ADJUST));
        EXPECT_EQ(r, Rect(2, 2, 18, 18));
        EXPECT_EQ(At(0, 0), c.outerTL);
        EXPECT_EQ(At(1, 1), c.innerTL);
        EXPECT_EQ(At(18, 18), c.innerBR);
        EXPECT_EQ(At(19, 19), c.outerBR);
        EXPECT_EQ(At(19, 0), c.outerBR);  // far corners belong to the bottom-right colour
        EXPECT_EQ(At(10, 10), clRed);     // no BF_MIDDLE
        // Rectangles exclude their right and bottom edge, so (20, 20) lies outside the 20 x 20
        // edge and stays red.
        EXPECT_EQ(At(20, 20), clRed);
    }
}

TEST_F(Edges, SoftAndMonoEdgesChangeTheLineColours) {
    // The extra flag changes the line colours: soft swaps the two top-left colours of a raised
    // edge, mono uses the frame and window colours, and flat uses shadow and face.
    const struct { const char* name; unsigned edge, flags; TColor outerTL, innerTL, innerBR, outerBR; } cases[] = {
        {"raised soft", EDGE_RAISED, BF_SOFT, clWhite, ColorToRGB(cl3DLight), ColorToRGB(clBtnShadow),
         ColorToRGB(cl3DDkShadow)},
        {"sunken soft", EDGE_SUNKEN, BF_SOFT, ColorToRGB(clBtnShadow), ColorToRGB(cl3DDkShadow), ColorToRGB(cl3DLight),
         clWhite},
        {"mono", EDGE_RAISED, BF_MONO, ColorToRGB(clWindowFrame), ColorToRGB(clWindow), ColorToRGB(clWindow),
         ColorToRGB(clWindowFrame)},
        {"flat", EDGE_SUNKEN, BF_FLAT, ColorToRGB(clBtnShadow), ColorToRGB(clBtnFace), ColorToRGB(clBtnFace),
         ColorToRGB(clBtnShadow)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(clRed);
        TRect r(0, 0, 20, 20);
        C.DrawEdge(r, c.edge, BF_RECT | c.flags);
        EXPECT_EQ(At(0, 0), c.outerTL);
        EXPECT_EQ(At(1, 1), c.innerTL);
        EXPECT_EQ(At(18, 18), c.innerBR);
        EXPECT_EQ(At(19, 19), c.outerBR);
    }
}

TEST_F(Edges, SidesMiddleAndFlat) {
    Fill(clRed);
    TRect r(0, 0, 20, 20);
    // With BF_BOTTOM alone only the bottom gets lines, so BF_ADJUST moves just Bottom from 20 to
    // 18, and BF_MIDDLE fills the rest with the face colour.
    C.DrawEdge(r, EDGE_SUNKEN, BF_BOTTOM | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(r, Rect(0, 0, 20, 18));
    EXPECT_EQ(At(0, 0), ColorToRGB(clBtnFace));
    // Row 19 is the outer bottom line of the sunken edge, which is white.
    EXPECT_EQ(At(5, 19), clWhite);
    Fill(clRed);
    r = Rect(0, 0, 20, 20);
    // BF_FLAT draws a single shadow line around a face-coloured inside, whatever the edge kind.
    C.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_FLAT);
    EXPECT_EQ(At(0, 0), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(19, 19), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(1, 1), ColorToRGB(clBtnFace));
}

TEST_F(Edges, Frame3DShrinksTheRectangleByItsWidth) {
    Fill(clRed);
    TRect r(0, 0, 20, 10);
    // The light colour goes on the top and left and the dark colour on the bottom and right, each
    // 2 pixels wide; r then shrinks by 2 on every side, so (0, 0, 20, 10) becomes (2, 2, 18, 8).
    Frame3D(&C, r, clWhite, clBlack, 2);
    EXPECT_EQ(r, Rect(2, 2, 18, 8));
    EXPECT_EQ(At(0, 0), clWhite);
    EXPECT_EQ(At(1, 5), clWhite);
    EXPECT_EQ(At(19, 0), clBlack);
    // The bottom-left corner (0, 9) is expected in the bottom-right colour, not the left one.
    EXPECT_EQ(At(0, 9), clBlack);
    EXPECT_EQ(At(18, 5), clBlack);
    EXPECT_EQ(At(2, 2), clRed);
}

TEST_F(Edges, CheckBoxesShowTheirState) {
    // The mark flag says whether any black pixel may appear inside the box; the inactive checked
    // box is expected to show none, on a face-coloured inside.
    const struct { const char* name; unsigned state; bool mark; TColor inside; } cases[] = {
        {"unchecked", DFCS_BUTTONCHECK, false, clWhite},
        {"checked", DFCS_BUTTONCHECK | DFCS_CHECKED, true, clWhite},
        {"checked, inactive", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, false, ColorToRGB(clBtnFace)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(clRed);
        TRect r(0, 0, 13, 13);
        C.DrawFrameControl(r, DFC_BUTTON, c.state);
        EXPECT_EQ(At(0, 0), ColorToRGB(clBtnShadow));
        EXPECT_EQ(At(2, 2), c.inside);
        // Rect(2, 2, 11, 11) is the 9 x 9 inside of the 13 x 13 box, with the two-pixel frame left
        // out.
        EXPECT_EQ(CountPixels(*Bmp, clBlack, Rect(2, 2, 11, 11)) > 0, c.mark);
        EXPECT_EQ(At(13, 13), clRed);
    }
}

TEST_F(Edges, PushButtonsAndScrollArrows) {
    Fill(clRed);
    TRect r(0, 0, 20, 20);
    // DFCS_ADJUSTRECT shrinks r by the two-pixel button edge, as BF_ADJUST does for DrawEdge.
    C.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(r, Rect(2, 2, 18, 18));
    EXPECT_EQ(At(0, 0), clWhite);
    EXPECT_EQ(At(10, 10), ColorToRGB(clBtnFace));
    r = Rect(0, 0, 20, 20);
    // This draws over the first button without a refill; the pushed state makes the outer top-left
    // line black.
    C.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_EQ(At(0, 0), clBlack);

    Fill(clRed);
    r = Rect(0, 0, 16, 16);
    C.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    // Looking only inside the two-pixel edge, any pixel that is not the face colour belongs to the
    // arrow.
    const TRect arrow = InkBounds(*Bmp, ColorToRGB(clBtnFace), Rect(2, 2, 14, 14));
    EXPECT_EQ(arrow.Width(), 7);  // the classic 7 x 4 arrow
    EXPECT_EQ(arrow.Height(), 4);
    EXPECT_EQ(At(arrow.Left, arrow.Top), clBlack);
    // The top row of the arrow is full and only its middle pixel (Left + 3 of 7) is set on the
    // bottom row: a triangle pointing down.
    EXPECT_EQ(At(arrow.Left + 3, arrow.Bottom - 1), clBlack);
    EXPECT_EQ(At(arrow.Left, arrow.Bottom - 1), ColorToRGB(clBtnFace));
}

// Under the mouse a button looks lit: a lighter face, and a flat one a frame in the selection colour; pressed
// and disabled buttons ignore the hot flag.
TEST_F(Edges, HotButtonsAreLit) {
    // Refills, draws a 20 x 20 push button with the given state, and returns the face pixel at the
    // centre and the outer left edge pixel.
    const auto faceAndFrame = [&](unsigned state) {
        Fill(clRed);
        TRect r(0, 0, 20, 20);
        C.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | state);
        return std::pair(At(10, 10), At(0, 10));
    };
    const auto normal = faceAndFrame(0), hot = faceAndFrame(DFCS_HOT);
    EXPECT_EQ(normal.first, ColorToRGB(clBtnFace));
    EXPECT_NE(hot.first, normal.first);
    // "Lighter" is measured as a larger sum of the three channels.
    EXPECT_GT(GetRValue(hot.first) + GetGValue(hot.first) + GetBValue(hot.first),
              GetRValue(normal.first) + GetGValue(normal.first) + GetBValue(normal.first)) << "lighter";
    EXPECT_EQ(hot.second, normal.second) << "the raised edge stays";
    const auto flat = faceAndFrame(DFCS_FLAT), flatHot = faceAndFrame(DFCS_FLAT | DFCS_HOT);
    EXPECT_EQ(flat.second, ColorToRGB(clBtnShadow));
    EXPECT_EQ(flatHot.second, ColorToRGB(clHighlight));
    EXPECT_EQ(flatHot.first, hot.first);
    EXPECT_EQ(faceAndFrame(DFCS_HOT | DFCS_INACTIVE).first, normal.first);
    // Both pixels of the pair must match, so the hot flag may change neither the face nor the edge
    // of a pressed button.
    EXPECT_EQ(faceAndFrame(DFCS_HOT | DFCS_PUSHED), faceAndFrame(DFCS_PUSHED));
}

TEST_F(Edges, MaximizeAndRestoreGlyphsAreSmallWindows) {
    // A 16 x 14 caption button: the face inside its two-pixel edge centres a 6-pixel glyph at (5, 4).
    const struct { const char* name; unsigned kind; const char* rows[6]; } cases[] = {
        {"maximize", DFCS_CAPTIONMAX, {"######", "######", "#....#", "#....#", "#....#", "######"}},
        {"restore", DFCS_CAPTIONRESTORE, {"..####", "..####", "####.#", "######", "#..#..", "####.."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(clRed);
        TRect r(0, 0, 16, 14);
        C.DrawFrameControl(r, DFC_CAPTION, c.kind);
        std::string picture, expected;
        for (int y = 4; y < 10; ++y) {
            // The 6 x 6 area is turned into rows of text ending in '\n', so a failure prints both
            // glyphs as pictures.
            for (int x = 5; x < 11; ++x) picture += At(x, y) == clBlack ? '#' : '.';
            picture += '\n';
            expected += std::string(c.rows[y - 4]) + '\n';
        }
        EXPECT_EQ(picture, expected);
        const auto marks = std::count(expected.begin(), expected.end(), '#');
        // Counting black pixels across the whole face, from 2 to 14 and from 2 to 12, and matching
        // the '#' count shows nothing black lies outside the glyph.
        EXPECT_EQ(CountPixels(*Bmp, clBlack, Rect(2, 2, 14, 12)), static_cast<int>(marks));  // nothing else
    }
}

TEST(EdgesPicture, ForAPerson) {
    auto b = WhiteBitmap(230, 60);
    TCanvas& c = *b->Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, 230, 60));
    const struct { unsigned type, state; } controls[] = {
        {DFC_BUTTON, DFCS_BUTTONCHECK},
        {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT},
        {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_BUTTON3STATE},
        {DFC_BUTTON, DFCS_BUTTONRADIO},
        {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
        {DFC_SCROLL, DFCS_SCROLLUP},
        {DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED},
        {DFC_SCROLL, DFCS_SCROLLLEFT},
        {DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE},
        {DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
        {DFC_CAPTION, DFCS_CAPTIONCLOSE},
    };
    // Twelve 16-pixel controls at an 18-pixel step: the last one starts at 5 + 11 * 18 = 203 and
    // ends at 219, inside the 230-pixel width.
    int x = 5;
    for (const auto& ctl : controls) {
        TRect r = Bounds(x, 5, 16, 16);
        c.DrawFrameControl(r, ctl.type, ctl.state);
        x += 18;
    }
    TRect r = Bounds(5, 28, 28, 24);
    c.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH);
    r = Bounds(36, 28, 28, 24);
    c.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_HOT);
    r = Bounds(70, 28, 60, 24);
    c.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
    r = Bounds(135, 28, 40, 24);
    c.DrawEdge(r, EDGE_ETCHED, BF_RECT);
    c.DrawFocusRect(Bounds(180, 28, 45, 24));
    // Four times larger: the pixels of the classic look are what a person checks here.
    TBitmap large(b->Width() * 4, b->Height() * 4);
    // StretchDraw scales the 230 x 60 sheet into the 920 x 240 target.
    large.Canvas()->StretchDraw(Rect(0, 0, large.Width(), large.Height()), b.get());
    SavePicture(large, "canvas_edges");
}
