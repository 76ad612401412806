// The face geometry and colour rules of the button, without a window.
#include "canupdate/button/ButtonBitmaps.h"
#include "canupdate/button/LbButtonDraw.h"

#include <gtest/gtest.h>

// The cases show the rule: disabled picks cell 1; otherwise pressed picks 2 ahead of hot's 3; a
// cell is used only when numGlyphs is larger than its index, and cell 0 is used when it is not.
TEST(LbGlyphCell, PicksTheStateCellAndFallsBackToTheFirst) {
    const struct {
        const char* name;
        bool enabled, hot, down;
        int numGlyphs, cell;
    } cases[] = {
        {"normal", true, false, false, 4, 0},
        {"disabled", false, false, false, 4, 1},
        {"disabled, one cell", false, false, false, 1, 0},
        {"pressed", true, false, true, 4, 2},
        {"pressed wins over hot", true, true, true, 4, 2},
        {"hot", true, true, false, 4, 3},
        {"hot without a hot cell", true, true, false, 3, 0},
        {"pressed without a pressed cell", true, false, true, 2, 0},
        {"disabled ignores hot and pressed", false, true, true, 4, 1},
        {"no glyph", true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Names the failing case in the output, since all cases share one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LbGlyphCell(c.enabled, c.hot, c.down, c.numGlyphs), c.cell);
    }
}

TEST(LbBlendColor, MovesFromFaceToHotInEighths) {
    EXPECT_EQ(LbBlendColor(0x000000, 0xFFFFFF, 0), 0x000000);
    EXPECT_EQ(LbBlendColor(0x000000, 0xFFFFFF, 8), 0xFFFFFF);
    // Each channel moves step eighths of the way: 0x80 * 4 / 8 = 0x40. In the next case, green
    // goes from 200 to 0 at 3/8, giving 200 - 75 = 125, and the equal blue stays at 10.
    EXPECT_EQ(LbBlendColor(0x000000, 0x808080, 4), 0x404040);
    // Each channel on its own, truncated: red 0 -> 255 at 3/8 is 95.
    EXPECT_EQ(LbBlendColor(RGB(0, 200, 10), RGB(255, 0, 10), 3), RGB(95, 125, 10));
    // System colours blend through their RGB value.
    EXPECT_EQ(LbBlendColor(clBtnFace, clBtnFace, 5), ColorToRGB(clBtnFace));
}

// The limit is the face width less 4 pixels on each side, less the glyph and a 4-pixel gap when
// the glyph sits beside the caption: 100 - 8 - 18 - 4 = 70. A glyph above the caption, or the
// bsShape style, leaves 92; on a 20-wide face the result would be negative and is 0.
TEST(LbCaptionLimit, LeavesRoomForMarginsAndTheGlyph) {
    EXPECT_EQ(LbCaptionLimit(bsNormal, blGlyphLeft, 100, 0), 92);
    EXPECT_EQ(LbCaptionLimit(bsNormal, blGlyphLeft, 100, 18), 70);
    EXPECT_EQ(LbCaptionLimit(bsNormal, blGlyphRight, 100, 18), 70);
    EXPECT_EQ(LbCaptionLimit(bsNormal, blGlyphTop, 100, 18), 92);
    EXPECT_EQ(LbCaptionLimit(bsShape, blGlyphLeft, 100, 18), 92);
    EXPECT_EQ(LbCaptionLimit(bsNormal, blGlyphLeft, 20, 18), 0);
}

TEST(LbShortenCaption, DropsWholeCharactersFromTheEnd) {
    // atMost builds the fit test that LbShortenCaption applies to each shortened candidate; here
    // it counts bytes.
    auto atMost = [](size_t bytes) { return [bytes](const std::string& t) { return t.size() <= bytes; }; };
    // "Connect COMPort" loses characters from the end until it fits in 7 bytes.
    EXPECT_EQ(LbShortenCaption("Connect COMPort", atMost(7)), "Connect");
    EXPECT_EQ(LbShortenCaption("OK", atMost(10)), "OK");
    // "ß" is two bytes: it goes as one, never leaving half a character.
    EXPECT_EQ(LbShortenCaption("Schließen", atMost(7)), "Schlie");
    // Nothing fits, so the result is empty rather than a partial character.
    EXPECT_EQ(LbShortenCaption("Schließen", atMost(0)), "");
}

// The caption gets a text box of the given width (70 here, the limit for this face and glyph), and
// the glyph goes beside the place where the caption actually lands inside that box.
TEST(LbPlaceContent, PlacesCaptionAndGlyphByLayoutAndAlignment) {
    // A 100 x 23 face with an 18 x 18 glyph cell and a caption 20 wide and 13 high.
    const int cw = 18, gh = 18, th = 13, tx = 20;
    const struct {
        const char* name;
        TLbButtonLayout layout;
        TAlignment alignment;
        bool wordWrap;
        int off;
        TLbPlacement expected;
    } cases[] = {
        {"left, centred", blGlyphLeft, taCenter, false, 0, {26, 5, 29, 2}},
        {"left, centred, pressed", blGlyphLeft, taCenter, false, 1, {27, 6, 30, 3}},
        {"left, left aligned", blGlyphLeft, taLeftJustify, false, 0, {26, 5, 4, 2}},
        {"left, right aligned", blGlyphLeft, taRightJustify, false, 0, {26, 5, 54, 2}},
        {"left, word wrap keeps the glyph at the edge", blGlyphLeft, taCenter, true, 0, {26, 5, 4, 2}},
        {"right, centred", blGlyphRight, taCenter, false, 0, {4, 5, 53, 2}},
        {"right, left aligned", blGlyphRight, taLeftJustify, false, 0, {4, 5, 28, 2}},
        {"right, right aligned", blGlyphRight, taRightJustify, false, 0, {4, 5, 78, 2}},
    };
    // For "right, right aligned": the box runs from 4 to 74, the caption ends at 74 and starts at
    // 54, and the glyph follows at 54 + 20 + 4 = 78.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLbFace face;
        face.Caption = "Caption";
        face.Layout = c.layout;
        face.Alignment = c.alignment;
        face.WordWrap = c.wordWrap;
        // Traced for "left, centred": the box runs from 4 + 18 + 4 = 26 to 96, the 20-wide caption
        // centred in it starts at 51, and the glyph sits 18 + 4 before it at 29; TextTop is (23 -
        // 13) / 2 = 5 and GlyphTop is (23 - 18) / 2 = 2.
        const TLbPlacement p = LbPlaceContent(face, c.off, cw, gh, 70, th, tx);
        EXPECT_EQ(p.TextLeft, c.expected.TextLeft);
        EXPECT_EQ(p.TextTop, c.expected.TextTop);
        EXPECT_EQ(p.GlyphLeft, c.expected.GlyphLeft);
        EXPECT_EQ(p.GlyphTop, c.expected.GlyphTop);
    }
}

TEST(LbPlaceContent, StacksGlyphAndCaptionForTopAndBottomLayouts) {
    TLbFace face;
    face.Width = 80;
    face.Height = 60;
    face.Caption = "Write";
    face.Layout = blGlyphTop;
    // Block = 13 + 18 + 4 = 35: starts at (60 - 35) / 2 = 12.
    TLbPlacement p = LbPlaceContent(face, 0, 18, 18, 72, 13, 30);
    EXPECT_EQ(p.GlyphTop, 12);
    EXPECT_EQ(p.TextTop, 30);
    // Centred: (80 - 18) / 2 = 31.
    EXPECT_EQ(p.GlyphLeft, 31);
    face.Layout = blGlyphBottom;
    face.Alignment = taRightJustify;
    p = LbPlaceContent(face, 0, 18, 18, 72, 13, 30);
    EXPECT_EQ(p.TextTop, 12);
    EXPECT_EQ(p.GlyphTop, 25);
    // Right alignment puts the glyph against the right margin: 80 - 4 - 18 = 58.
    EXPECT_EQ(p.GlyphLeft, 58);
    // Without a glyph the caption alone is centred.
    p = LbPlaceContent(face, 0, 0, 0, 72, 13, 30);
    // (60 - 13) / 2 = 23.
    EXPECT_EQ(p.TextTop, 23);
}

TEST(LbPlaceContent, CentresAGlyphWithoutCaption) {
    TLbFace face;
    face.Caption = "";
    // With no caption and no text size, the glyph alone is centred in the 100-wide face.
    const TLbPlacement p = LbPlaceContent(face, 0, 18, 18, 70, 0, 0);
    EXPECT_EQ(p.GlyphLeft, (100 - 18) / 2);
}

// Button pictures hold two 18-wide cells side by side, and check box pictures one 16 x 16 square;
// the bottom-left pixel gives the colour that drawing leaves out.
TEST(ButtonBitmaps, HaveTheirSizesAndBackgrounds) {
    const struct {
        const char* name;
        int width, height;
        TColor corner;  // bottom-left pixel: the colour drawing leaves out
    } cases[] = {
        {"LBOK", 36, 18, LbGlyphBackground},     {"LBCANCEL", 36, 18, LbGlyphBackground},
        {"LBHELP", 36, 18, LbGlyphBackground},   {"LBYES", 36, 18, LbGlyphBackground},
        {"LBNO", 36, 18, LbGlyphBackground},     {"LBCLOSE", 36, 18, LbGlyphBackground},
        {"LBABORT", 36, 18, LbGlyphBackground},  {"LBRETRY", 36, 18, LbGlyphBackground},
        {"LBIGNORE", 36, 18, LbGlyphBackground}, {"LBALL", 36, 19, LbGlyphBackground},
        {"LBARROW", 5, 3, clWhite},              {"Blank", 16, 16, EwBoxBackground},
        {"BlankRound", 16, 16, EwBoxBackground}, {"BlankFlat", 16, 16, EwBoxBackground},
        {"BlankFlatRound", 16, 16, EwBoxBackground}, {"Disabled", 16, 16, EwBoxBackground},
        {"DisabledRound", 16, 16, EwBoxBackground}, {"DisabledFlat", 16, 16, EwBoxBackground},
        {"DisabledFlatRound", 16, 16, EwBoxBackground}, {"ImCheck", 16, 16, EwBoxBackground},
        {"ImCross", 16, 16, EwBoxBackground},    {"ImRound", 16, 16, EwBoxBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap b;
        ASSERT_TRUE(LoadButtonBitmap(b, c.name));
        EXPECT_EQ(b.Width(), c.width);
        EXPECT_EQ(b.Height(), c.height);
        EXPECT_EQ(b.Canvas()->Pixels(0, c.height - 1), c.corner);
        // Every picture draws something besides its background.
        bool drawn = false;
        // Stops at the first pixel that differs from the corner colour.
        for (int y = 0; y < b.Height() && !drawn; ++y)
            for (int x = 0; x < b.Width() && !drawn; ++x) drawn = b.Canvas()->Pixels(x, y) != c.corner;
        EXPECT_TRUE(drawn);
    }
}

TEST(ButtonBitmaps, DisabledCellIsGreyAndDisabledBoxesAreSeeThrough) {
    TBitmap ok;
    ASSERT_TRUE(LoadButtonBitmap(ok, "lbok"));  // names are matched without case
    bool colouredInDisabledCell = false;
    // Columns 18 to 35 form cell 1, the cell LbGlyphCell picks for a disabled button.
    for (int y = 0; y < 18; ++y)
        for (int x = 18; x < 36; ++x) {
            const TColor c = ok.Canvas()->Pixels(x, y);
            if (c != LbGlyphBackground && c != clWhite && c != 0x808080) colouredInDisabledCell = true;
        }
    EXPECT_FALSE(colouredInDisabledCell);

    TBitmap blank, disabled;
    ASSERT_TRUE(LoadButtonBitmap(blank, "Blank"));
    ASSERT_TRUE(LoadButtonBitmap(disabled, "DISABLED"));
    EXPECT_EQ(blank.Canvas()->Pixels(7, 7), clWhite);
    // Same middle pixel: the plain box is filled there, while the disabled one has the background
    // colour, so it shows whatever lies beneath.
    EXPECT_EQ(disabled.Canvas()->Pixels(7, 7), EwBoxBackground);
}

TEST(ButtonBitmaps, UnknownNameLeavesTheBitmapEmpty) {
    // The bitmap starts at 4 x 4, so the check shows that a failed load clears it rather than
    // leaving it as it was.
    TBitmap b(4, 4);
    EXPECT_FALSE(LoadButtonBitmap(b, "LBNOTHING"));
    EXPECT_TRUE(b.Empty());
}

namespace {

// The face of a 100 x 23 button drawn alone.
struct TDrawnFace {
    // 100 x 23, the face size the other tests assume.
    TBitmap Bitmap{100, 23};
    TFont Font;
    // Takes the face by value, so pointing it at the member font leaves the caller's face
    // untouched; the font lives as long as the picture.
    explicit TDrawnFace(TLbFace f) {
        Font.SetColor(clBlack);
        f.Font = &Font;
        LbDrawButton(Bitmap.Canvas(), f);
    }
    TColor At(int x, int y) { return Bitmap.Canvas()->Pixels(x, y); }
    // Leftmost column holding caption ink, -1 when none.
    int FirstInkColumn() {
        // Scans left to right over rows 3 to 19 only and takes exact black, the font colour set
        // above.
        for (int x = 0; x < 100; ++x)
            for (int y = 3; y < 20; ++y)
                if (At(x, y) == clBlack) return x;
        return -1;
    }
};

}  // namespace

// Checks the outermost columns at row 5 against the face colour: a frame shows when hot or
// pressed, but not at rest, and not when disabled, even if hot.
TEST(LbDrawButton, FlatButtonShowsItsFrameOnlyWhenItMatters) {
    const struct {
        const char* name;
        bool enabled, hot, down, framed;
    } cases[] = {
        {"at rest", true, false, false, false},
        {"hot or focused", true, true, false, true},
        {"pressed", true, false, true, true},
        {"disabled", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLbFace f;
        f.Caption = "Flat";
        f.Flat = true;
        f.Color = 0xC0C0C0;
        f.LightColor = clWhite;
        f.ShadowColor = 0x808080;
        f.Enabled = c.enabled;
        f.Hot = c.hot;
        f.Down = c.down;
        TDrawnFace face(f);
        EXPECT_EQ(face.At(0, 5) != 0xC0C0C0, c.framed);
        EXPECT_EQ(face.At(99, 5) != 0xC0C0C0, c.framed);
    }
}

TEST(LbDrawButton, PressedContentShiftsExceptInTheEncartaLook) {
    // SCOPED_TRACE prints the style enum's value.
    for (TLbButtonStyle style : {bsNormal, bsEncarta, bsOld}) {
        SCOPED_TRACE(style);
        TLbFace f;
        f.Caption = "Press";
        f.Style = style;
        f.Alignment = taLeftJustify;
        const int atRest = TDrawnFace(f).FirstInkColumn();
        f.Down = true;
        const int pressed = TDrawnFace(f).FirstInkColumn();
        // Without ink the difference would mean nothing, so the style fails here.
        ASSERT_GE(atRest, 0);
        // bsEncarta keeps the content in place when pressed; the others move it one pixel right.
        EXPECT_EQ(pressed - atRest, style == bsEncarta ? 0 : 1);
    }
    // A disabled button never looks pressed.
    TLbFace f;
    f.Caption = "Press";
    f.Alignment = taLeftJustify;
    f.Enabled = false;
    // A red pressed colour would show at (50, 2) if the face were drawn pressed.
    f.ColorWhenDown = clRed;
    const TColor restFace = TDrawnFace(f).At(50, 2);
    f.Down = true;
    EXPECT_EQ(TDrawnFace(f).At(50, 2), restFace);
}

TEST(LbDrawButton, LongCaptionIsCutWithoutEllipsisUnlessItWraps) {
    TLbFace f;
    f.Caption = "A caption far too long for a button of this width";
    f.Alignment = taLeftJustify;
    TDrawnFace cut(f);
    // Nothing is drawn past the caption's box (4 .. 96), and the line stays one line high.
    for (int y = 0; y < 23; ++y) EXPECT_NE(cut.At(97, y), clBlack);
    // Counts the rows that hold any black pixel, one per row; fewer than 14 such rows means the
    // caption stayed on one line.
    int inkRows = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 100; ++x)
            if (cut.At(x, y) == clBlack) {
                ++inkRows;
                break;
            }
    EXPECT_LT(inkRows, 14);
}
