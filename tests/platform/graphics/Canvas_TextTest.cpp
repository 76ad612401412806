/*
 * Checks text measurement and drawing: font metrics, DrawText sizing with DT_CALCRECT, line and
 * word breaking, prefixes, alignment, ellipses, clipping, tabs, and TextOut and TextRect
 * backgrounds, plus rotated fonts. Each test gets a 200 x 60 white bitmap and H, the default
 * font's line height taken from "Wg". Measure lets DrawText size a rectangle at the origin with
 * only a width given. Clear repaints white and makes the brush clear, so InkBounds afterwards
 * shows exactly where glyphs landed. The last test saves a picture for a person and asserts
 * nothing.
 */
#include "CanvasTestUtil.h"

#include <gtest/gtest.h>

namespace {

class CanvasText : public ::testing::Test {
protected:
    std::unique_ptr<TBitmap> Bmp = WhiteBitmap(200, 60);
    TCanvas& C = *Bmp->Canvas();
    // H relies on C being initialised first, which the declaration order guarantees.
    int H = C.TextHeight("Wg");

    void Clear() {
        C.Brush()->SetColor(clWhite);
        C.FillRect(Rect(0, 0, Bmp->Width(), Bmp->Height()));
        // The brush is cleared only after FillRect has used it, so later text leaves the white
        // background untouched.
        C.Brush()->SetStyle(bsClear);
    }
    TRect Measure(const std::string& text, unsigned flags, int width = 0) {
        // The zero height and the given width, 0 by default, are what DT_CALCRECT starts from; the
        // rectangle is returned as the call leaves it.
        TRect r(0, 0, width, 0);
        C.DrawText(text, r, flags | DT_CALCRECT);
        return r;
    }
};

}  // namespace

TEST_F(CanvasText, DefaultFontMeasuresLikeTheClassicUiFont) {
    // 8 pt "MS Sans Serif" is drawn with DejaVu Sans at 11 pixels: about 13 pixels per line.
    EXPECT_GE(H, 12);
    EXPECT_LE(H, 15);
    EXPECT_EQ(C.TextExtent("Hello"), TSize(C.TextWidth("Hello"), H));
    EXPECT_GT(C.TextWidth("WWW"), C.TextWidth("iii"));
    EXPECT_EQ(C.TextWidth(""), 0);
    TTextMetric tm;
    EXPECT_TRUE(GetTextMetrics(&C, tm));
    EXPECT_EQ(tm.tmHeight, H);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, H);
    // For example, with H = 13 the expected internal leading is 2.
    EXPECT_EQ(tm.tmInternalLeading, H - 11);  // the em is the 11 pixels of the font height
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
}

TEST_F(CanvasText, CalcRectSizesSingleLines) {
    EXPECT_EQ(Measure("Hello", DT_SINGLELINE), Rect(0, 0, C.TextWidth("Hello"), H));
    TRect r(10, 20, 15, 25);
    // DrawText answers the text height. The rectangle keeps its left and top (10, 20) and is
    // resized from there, despite DT_CENTER and the wider starting rectangle.
    EXPECT_EQ(C.DrawText("Hello", r, DT_CALCRECT | DT_SINGLELINE | DT_CENTER), H);
    EXPECT_EQ(r, Rect(10, 20, 10 + C.TextWidth("Hello"), 20 + H));
    EXPECT_EQ(Measure("", 0), TRect());
    // Both "\r\n" and a bare "\n" end a line, so three lines give 3 * H; with DT_SINGLELINE they
    // give one.
    EXPECT_EQ(Measure("one\r\ntwo\nthree", 0).Height(), 3 * H);
    EXPECT_EQ(Measure("one\r\ntwo", DT_SINGLELINE).Height(), H);
}

TEST_F(CanvasText, WordBreakWrapsAtBlanksAndEditControlBreaksLongWords) {
    const int twoWords = C.TextWidth("one two");
    const TRect r = Measure("one two three four", DT_WORDBREAK, twoWords + 2);
    EXPECT_EQ(r.Height(), 3 * H);  // "one two" / "three" / "four"
    EXPECT_LE(r.Width(), twoWords + 2);
    // A line exactly as wide as the rectangle still fits.
    EXPECT_EQ(Measure("one two", DT_WORDBREAK, twoWords).Height(), H);

    const int narrow = C.TextWidth("abcd");
    // Without DT_EDITCONTROL a single word wider than the rectangle stays whole on one line; with
    // it the word is cut into pieces no wider than the rectangle, at least 4 for 16 letters
    // against the width of 4.
    EXPECT_EQ(Measure("abcdefghijklmnop", DT_WORDBREAK, narrow).Height(), H);  // one word overflows
    const TRect broken = Measure("abcdefghijklmnop", DT_WORDBREAK | DT_EDITCONTROL, narrow);
    EXPECT_GE(broken.Height(), 4 * H);
    EXPECT_LE(broken.Width(), narrow);
}

TEST_F(CanvasText, WordBreakOfALongParagraphMatchesGreedyFilling) {
    std::string text;
    std::vector<std::string> words;
    for (int i = 0; i < 200; ++i) {
        // Words have 1 to 7 copies of one letter followed by their index, for example i = 8 gives
        // "ii8", so the lengths vary.
        words.push_back(std::string(1 + i % 7, 'a' + i % 26) + std::to_string(i));
        text += (i ? " " : "") + words.back();
    }
    for (int width : {60, 150, 400}) {
        SCOPED_TRACE(width);
        int lines = 1;
        std::string line = words[0];
        // Reference count: a word joins the current line when the joined width is at most the
        // limit, otherwise it starts a new line.
        for (size_t i = 1; i < words.size(); ++i) {
            if (C.TextWidth(line + " " + words[i]) <= width) {
                line += " " + words[i];
            } else {
                ++lines;
                line = words[i];
            }
        }
        EXPECT_EQ(Measure(text, DT_WORDBREAK, width).Height(), lines * H);
    }
}

TEST_F(CanvasText, PrefixesAreHiddenUnlessNoPrefix) {
    // A single '&' is left out of the width, "&&" counts as one '&', and DT_NOPREFIX measures the
    // text as written.
    EXPECT_EQ(Measure("&File", 0).Width(), C.TextWidth("File"));
    EXPECT_EQ(Measure("A&&B", 0).Width(), C.TextWidth("A&B"));
    EXPECT_EQ(Measure("&File", DT_NOPREFIX).Width(), C.TextWidth("&File"));
}

TEST_F(CanvasText, PrefixUnderlinesTheNextCharacter) {
    Clear();
    TRect r(0, 0, 100, 30);
    C.DrawText("F", r, DT_HIDEPREFIX);
    const TRect plain = InkBounds(*Bmp);
    Clear();
    C.DrawText("&F", r, 0);
    const TRect underlined = InkBounds(*Bmp);
    // The underline under the prefixed letter puts ink below the plain glyph's lowest pixel.
    EXPECT_GT(underlined.Bottom, plain.Bottom);
    EXPECT_LE(underlined.Left, plain.Left + 1);
    Clear();
    C.DrawText("&F", r, DT_HIDEPREFIX);
    EXPECT_EQ(InkBounds(*Bmp), plain);
}

TEST_F(CanvasText, HorizontalAndVerticalPlacement) {
    const TRect box(20, 10, 180, 50);
    const int w = C.TextWidth("Mid");
    // The expected extents come from the text cell of width w and height H placed in the 160 x 40
    // box, whose centre is (100, 30).
    const struct { const char* name; unsigned flags; int left, right, top, bottom; } cases[] = {
        // Expected ink extents with a tolerance for the glyphs' side bearings and ascent.
        {"left top", DT_LEFT | DT_TOP | DT_SINGLELINE, 20, 20 + w, 10, 10 + H},
        {"centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 100 - w / 2, 100 + w / 2, 30 - H / 2, 30 + H / 2},
        {"right bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 180 - w, 180, 50 - H, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        TRect r = box;
        C.DrawText("Mid", r, c.flags);
        const TRect ink = InkBounds(*Bmp);
        EXPECT_NEAR(ink.Left, c.left, 2);
        EXPECT_NEAR(ink.Right, c.right, 2);
        EXPECT_GE(ink.Top, c.top);
        EXPECT_LE(ink.Bottom, c.bottom);
        EXPECT_NEAR((ink.Top + ink.Bottom) / 2, (c.top + c.bottom) / 2, 3);
    }
    // Vertical centring answers the offset from the top to the bottom of the text.
    TRect r = box;
    // The box is 40 high, so with H = 13 the text starts at (40 - 13) / 2 = 13 and the call
    // answers 13 + 13 = 26.
    EXPECT_EQ(C.DrawText("Mid", r, DT_VCENTER | DT_SINGLELINE), (40 - H) / 2 + H);
}

TEST_F(CanvasText, EndEllipsisKeepsTheTextInsideTheRectangle) {
    const std::string text = "A rather long text that cannot fit";
    TRect narrow(10, 10, 80, 30);
    Clear();
    // DT_NOCLIP lets the unshortened text spill past the right edge at 80, which shows it really
    // does not fit.
    C.DrawText(text, narrow, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(InkBounds(*Bmp).Right, 80);
    Clear();
    C.DrawText(text, narrow, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    EXPECT_LE(InkBounds(*Bmp).Right, 80);
    // More than 60 means the text is shortened to fill the space, not dropped.
    EXPECT_GT(InkBounds(*Bmp).Right, 60);
    EXPECT_LE(Measure(text, DT_SINGLELINE | DT_END_ELLIPSIS, 70).Width(), 70);
    // Text that fits keeps its own width under DT_END_ELLIPSIS.
    EXPECT_EQ(Measure("short", DT_SINGLELINE | DT_END_ELLIPSIS, 70).Width(), C.TextWidth("short"));
    EXPECT_LE(Measure("/home/user/some/deep/folder/file.txt", DT_SINGLELINE | DT_PATH_ELLIPSIS, 120).Width(), 120);
}

TEST_F(CanvasText, ClipsToTheRectangleUnlessNoClip) {
    Clear();
    TRect r(10, 10, 30, 30);
    // Without DT_NOCLIP the glyphs are cut at the rectangle, even though the text is far wider
    // than 20 pixels.
    C.DrawText("Wide text here", r, DT_SINGLELINE);
    EXPECT_LE(InkBounds(*Bmp).Right, 30);
    EXPECT_GE(InkBounds(*Bmp).Left, 10);
}

TEST_F(CanvasText, ExpandedTabsAlignToEightAverageCharacters) {
    const int plain = Measure("a\tb", DT_SINGLELINE).Width();
    const int expanded = Measure("a\tb", DT_SINGLELINE | DT_EXPANDTABS).Width();
    EXPECT_GT(expanded, plain);
    // A tab advances to the next tab stop, so after "a" it lands on the same stop as a tab at the
    // start, and "b" ends at the same place.
    EXPECT_EQ(Measure("\tb", DT_EXPANDTABS).Width(), Measure("a\tb", DT_EXPANDTABS).Width());
}

TEST_F(CanvasText, TextOutFillsTheBackgroundUnlessTheBrushIsClear) {
    Clear();
    // Clear left the brush clear; this test expects setting a colour to make TextOut fill the
    // background again, which the second half without SetColor contrasts with.
    C.Brush()->SetColor(clYellow);
    C.Font()->SetColor(clBlue);
    C.TextOut(10, 10, "Text");
    // TextOut moves the pen to the end of the text on the same baseline y.
    EXPECT_EQ(C.PenPos(), TPoint(10 + C.TextWidth("Text"), 10));
    EXPECT_EQ(C.Pixels(10, 10), clYellow);
    EXPECT_GT(CountPixels(*Bmp, clBlue), 10);
    // The background covers the text cell; glyphs may reach a pixel beyond it.
    const TRect ink = InkBounds(*Bmp);
    EXPECT_NEAR(ink.Left, 10, 1);
    EXPECT_NEAR(ink.Right, 10 + C.TextWidth("Text"), 1);
    EXPECT_EQ(ink.Top, 10);
    EXPECT_EQ(ink.Bottom, 10 + H);
    EXPECT_EQ(C.Pixels(10 + C.TextWidth("Text") - 1, 10), clYellow);

    Clear();
    C.TextOut(10, 10, "Text");
    EXPECT_EQ(CountPixels(*Bmp, clYellow), 0);
    EXPECT_GT(CountPixels(*Bmp, clBlue), 10);
}

TEST_F(CanvasText, TextRectFillsAndClips) {
    Clear();
    C.Brush()->SetColor(clSilver);
    // The text starts at (12, 12) inside the rectangle; the silver fill covers the whole
    // rectangle, so the ink is exactly the rectangle.
    C.TextRect(Rect(10, 10, 40, 30), 12, 12, "Clipped text");
    EXPECT_EQ(InkBounds(*Bmp), Rect(10, 10, 40, 30));
    EXPECT_EQ(C.Pixels(10, 10), clSilver);
}

TEST_F(CanvasText, RotatedFontsTurnTheText) {
    Clear();
    // Orientation is in tenths of a degree: 900 turns the text by 90 degrees, so it runs up from
    // the starting point near the bottom.
    C.Font()->SetOrientation(900);
    C.TextOut(20, 55, "Rotated");
    const TRect ink = InkBounds(*Bmp);
    EXPECT_GT(ink.Height(), ink.Width());
    EXPECT_LE(ink.Bottom, 56);
}

TEST_F(CanvasText, PictureForAPerson) {
    auto b = WhiteBitmap(260, 150);
    TCanvas& c = *b->Canvas();
    c.Brush()->SetColor(clBtnFace);
    c.FillRect(Rect(0, 0, 260, 150));
    const struct { unsigned flags; TRect r; const char* text; } cells[] = {
        {DT_LEFT | DT_VCENTER | DT_SINGLELINE, Rect(5, 5, 125, 25), "Left &aligned"},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, Rect(130, 5, 255, 25), "Centred"},
        {DT_RIGHT | DT_VCENTER | DT_SINGLELINE, Rect(5, 30, 125, 50), "Right"},
        {DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, Rect(130, 30, 255, 50), "An ellipsis ends this long line"},
        {DT_WORDBREAK, Rect(5, 55, 125, 120), "Word break wraps this text at the blanks between words"},
        {DT_WORDBREAK | DT_CENTER, Rect(130, 55, 255, 120), "Centred and wrapped &text in a cell"},
    };
    for (const auto& cell : cells) {
        // The colour is set on each pass because the previous pass left the brush clear for the
        // text.
        c.Brush()->SetColor(clWindow);
        c.Pen()->SetColor(clBtnShadow);
        c.Rectangle(cell.r);
        TRect r = cell.r;
        // The text goes 2 pixels inside the frame horizontally and 1 pixel vertically.
        InflateRect(r, -2, -1);
        c.Brush()->SetStyle(bsClear);
        c.DrawText(cell.text, r, cell.flags);
    }
    c.Font()->SetName("Verdana");
    c.Font()->SetStyle(fsBold);
    c.TextOut(5, 125, "Verdana bold");
    c.Font()->SetName("Courier New");
    c.Font()->SetStyle(0);
    c.TextOut(130, 125, "Courier New");
    SavePicture(*b, "canvas_text");
}
