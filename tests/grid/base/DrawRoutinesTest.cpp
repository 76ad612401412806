/*
 * Checks the drawing helpers by painting onto small white bitmaps and then reading single pixels
 * or counting colours. It covers colour arithmetic, gradient fills, mirrored gradients and
 * selection boxes. It also covers combo, face and spin button looks in each state, transparent
 * bitmaps from memory or a registered resource, the red error zigzag and the layered-window
 * wrappers. Button looks take the TColorTones set from SampleTones, whose four tones the tests
 * index by state. The themed look is checked twice: against the classic look when no visual styles
 * are active, and against the calls recorded by the theme fake. The last test draws every look
 * into one picture saved to the test output folder.
 */
#include "grid/base/DrawRoutines.h"

#include "ThemeFake.h"
#include "grid/base/Themes.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

// A white bitmap to draw on.
struct TSheet {
    TBitmap Bitmap;
    // Starts every sheet white, so a test can tell drawn pixels from untouched ones by comparing
    // with clWhite.
    explicit TSheet(int w = 40, int h = 30) : Bitmap(w, h)
    {
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect(0, 0, w, h));
    }
    TCanvas* Canvas() { return Bitmap.Canvas(); }
    // Reads one pixel per call through the canvas.
    TColor Px(int x, int y) { return Bitmap.Canvas()->Pixels(x, y); }
    // Counts pixels exactly equal to color by visiting each one, for example 400 calls to Px on a
    // 20 by 20 sheet. There is no tolerance, so a gradient or blended pixel counts only if it hits
    // the colour exactly.
    int Count(TColor color)
    {
        int n = 0;
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (Px(x, y) == color) ++n;
        return n;
    }
};

// Creates the grid folder under the test output root on each call before returning a path in it,
// so saving needs no separate setup.
std::string OutputPath(const std::string& name)
{
    ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
    return std::string(CORVANE_TEST_OUTPUT) + "/grid/" + name;
}

// Converts through a PNG image so the picture can be opened after the run.
void SavePng(const TBitmap& bitmap, const std::string& name)
{
    TPngImage png;
    png.Assign(&bitmap);
    png.SaveToFile(OutputPath(name));
}

// Four distinct tones, one per button state, so a pixel check can tell which state's tone was
// used.
TColorTones SampleTones()
{
    TColorTones t;
    t.Background = {0xF0E0D0, 0x804020, 0x102030};
    t.Hover = {0x80FFFF, 0x0080FF, clBlack};
    t.Selected = {0x40C0FF, 0x0060C0, clBlack};
    t.Disabled = {0xE0E0E0, 0xA0A0A0, 0x808080};
    return t;
}

TColor ToneBorder(const TColorTones& t, int state)
{
    // Indexes by state in the order Background, Hover, Selected, Disabled. It therefore relies on
    // bsNormal to bsDisabled counting 0 to 3, as the loops below also do.
    const TColorTone* tones[4] = {&t.Background, &t.Hover, &t.Selected, &t.Disabled};
    return tones[state]->BorderColor;
}

}  // namespace

TEST(ColourArithmetic, HalvesScalesAndBlendsChannels)
{
    // 255 halved gives 127, so halving truncates. A system colour such as clBtnFace is expected to
    // be turned into RGB before halving.
    EXPECT_EQ(HalveColor(clWhite), RGB(127, 127, 127));
    EXPECT_EQ(HalveColor(clBtnFace), HalveColor(ColorToRGB(clBtnFace)));
    // Worked cases: 200 lifted 20 % is 240 and 100 is 120, while lowered 20 % the 10 becomes 8. A
    // 7 % lift takes 250 and 240 past 255, where they are clamped, and 10.7 rounds up to 11. Minus
    // 150 % clamps every channel at 0.
    const struct {
        TColor color;
        int percent;
        TColor result;
    } scales[] = {
        {RGB(200, 100, 0), 20, RGB(240, 120, 0)},
        {RGB(200, 100, 10), -20, RGB(160, 80, 8)},
        // Channels used to wrap past 255: a 7 % lift of a light grey came out nearly black.
        {RGB(250, 240, 10), 7, RGB(255, 255, 11)},
        {RGB(100, 0, 0), -150, RGB(0, 0, 0)},
    };
    for (const auto& s : scales) EXPECT_EQ(ScaleColorPercent(s.color, s.percent), s.result) << s.percent;

    // With clNone as the second colour the first comes back exactly as given: still the system
    // colour, not its RGB value.
    EXPECT_EQ(BlendColor(clBtnFace, clNone, 0, 10, 5), clBtnFace) << "no RGB conversion without a second colour";
    EXPECT_EQ(BlendColor(clBlack, clWhite, 0, 10, 5), RGB(128, 128, 128)) << "127.5 rounds to even";
    // A quarter of the way from 0 to 4. Red is 10 + 100 / 4 = 35 and green is unchanged. Blue is
    // 30 - 30 / 4 = 22.5, which rounds to the even 22, like the 127.5 above.
    EXPECT_EQ(BlendColor(RGB(10, 20, 30), RGB(110, 20, 0), 0, 4, 1), RGB(35, 20, 22));
    // An empty range used to divide by zero.
    EXPECT_EQ(BlendColor(clRed, clBlue, 3, 3, 1), clRed);
}

TEST(FillGradient, DrawsOneBandPerPixelAtMost)
{
    TSheet sheet(20, 10);
    // Ten rows with up to 64 steps allowed. The test expects one band per row, stepping 90 / 9 =
    // 10 from 0 at row 0 to 90 at row 9.
    FillGradient(sheet.Canvas(), RGB(0, 0, 0), RGB(90, 0, 0), 64, TRect(0, 0, 20, 10), false);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(sheet.Px(5, y), RGB(10 * y, 0, 0)) << "row " << y;
    EXPECT_EQ(sheet.Px(19, 9), RGB(90, 0, 0));

    TSheet swapped(20, 10);
    // Top 10 and bottom 0 give the rectangle upside down. The expected pixels are those of the
    // normal rectangle, so the fill has to order the edges itself.
    FillGradient(swapped.Canvas(), RGB(0, 0, 0), RGB(90, 0, 0), 64, TRect(0, 10, 20, 0), false);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(swapped.Px(5, y), sheet.Px(5, y)) << "row " << y;

    TSheet across(10, 4);
    // True as the last argument runs the gradient across. There are only three steps over ten
    // columns, yet the first and last columns hold the exact end colours.
    FillGradient(across.Canvas(), RGB(0, 0, 200), RGB(0, 0, 20), 3, TRect(0, 0, 10, 4), true);
    EXPECT_EQ(across.Px(0, 0), RGB(0, 0, 200));
    EXPECT_EQ(across.Px(9, 3), RGB(0, 0, 20));
}

TEST(FillGradient, WithoutColoursFillsOnceOrNotAtAll)
{
    TSheet sheet(12, 8);
    // Both colours clNone used to paint a rectangle in the non-colour itself.
    FillGradient(sheet.Canvas(), clNone, clNone, 8, TRect(0, 0, 12, 8), false);
    // All 96 pixels are still white, so nothing was painted.
    EXPECT_EQ(sheet.Count(clWhite), 12 * 8);
    // With one colour missing, the other fills the rectangle once: 4 by 4 gives 16 green pixels.
    FillGradient(sheet.Canvas(), clNone, clGreen, 8, TRect(2, 2, 6, 6), false);
    EXPECT_EQ(sheet.Count(clGreen), 16);
    FillGradient(sheet.Canvas(), clRed, clNone, 8, TRect(0, 0, 12, 0), false);
    EXPECT_EQ(sheet.Count(clRed), 0) << "an empty rectangle draws nothing";
}

TEST(DrawMirrorGradient, FillsTwoHalvesThenFramesOrEdges)
{
    TSheet sheet(20, 20);
    // Each half gets one colour pair, red for the top and blue for the bottom. With these flags
    // lime covers the corner pixels at (0, 0) and (19, 19).
    DrawMirrorGradient(sheet.Canvas(), TRect(0, 0, 20, 20), clRed, clRed, clBlue, clBlue, true, clLime, false, true);
    EXPECT_EQ(sheet.Px(0, 0), clLime);
    EXPECT_EQ(sheet.Px(19, 19), clLime);
    EXPECT_EQ(sheet.Px(10, 5), clRed);
    EXPECT_EQ(sheet.Px(10, 14), clBlue);

    TSheet edges(20, 20);
    // Changing the ninth argument to true puts lime only on the left and right edges, while the
    // top row keeps the yellow fill.
    DrawMirrorGradient(edges.Canvas(), TRect(0, 0, 20, 20), clYellow, clNone, clNone, clNone, true, clLime, true, true);
    EXPECT_EQ(edges.Px(0, 10), clLime);
    EXPECT_EQ(edges.Px(19, 10), clLime);
    EXPECT_EQ(edges.Px(10, 0), clYellow) << "only the side edges";

    TSheet unfilled(20, 20);
    // With no frame colour and the last flag false, not even the yellow reaches the sheet, so all
    // 400 pixels stay white.
    DrawMirrorGradient(unfilled.Canvas(), TRect(0, 0, 20, 20), clYellow, clNone, clNone, clNone, true, clNone, false,
                       false);
    EXPECT_EQ(unfilled.Count(clWhite), 400);
}

TEST(DrawSelectionBox, DrawsEndsOnlyWhereTheRunEnds)
{
    const TColor border = 0x203040, corner = 0x808080, back = 0x0000FF, fill = 0x00FF00;
    // Each call draws on a fresh sheet and hands it back through unique_ptr, so the three results
    // can be checked side by side.
    const auto draw = [&](int position) {
        auto sheet = std::make_unique<TSheet>(20, 12);
        DrawSelectionBox(sheet->Canvas(), fill, clNone, clNone, clNone, 0x111111, 0x222222, border, corner, back,
                         TRect(0, 0, 20, 12), position);
        return sheet;
    };
    auto single = draw(sbSingle);
    // A single box has cut corners: the corner pixel takes the back colour, the next one the
    // corner colour, and the border begins at x = 2.
    EXPECT_EQ(single->Px(0, 0), back);
    EXPECT_EQ(single->Px(1, 0), corner);
    EXPECT_EQ(single->Px(2, 0), border);
    EXPECT_EQ(single->Px(0, 5), border);
    EXPECT_EQ(single->Px(5, 5), fill);

    // A middle piece has only top and bottom lines, with no sides, no corners and no back colour.
    auto middle = draw(sbMiddle);
    EXPECT_EQ(middle->Px(0, 0), border) << "the top line runs the full width";
    EXPECT_EQ(middle->Px(18, 10), border);
    EXPECT_EQ(middle->Px(0, 5), fill) << "no side edge";
    EXPECT_EQ(middle->Count(corner), 0);
    EXPECT_EQ(middle->Count(back), 0);

    // A left end closes the left side only. At x = 18 the top line still runs while the middle is
    // fill, so the right side stays open.
    auto left = draw(sbLeftEnd);
    EXPECT_EQ(left->Px(0, 5), border);
    EXPECT_EQ(left->Px(18, 0), border);
    EXPECT_EQ(left->Px(18, 5), fill);
}

TEST(ButtonLooks, TonesFollowTheState)
{
    const TColorTones tones = SampleTones();
    const TColor brushes[4] = {tones.Background.BrushColor, tones.Hover.BrushColor, tones.Selected.BrushColor,
                               tones.Disabled.BrushColor};
    // Loops over every state; brushes and ToneBorder are indexed by it directly.
    for (int state = bsNormal; state <= bsDisabled; ++state) {
        SCOPED_TRACE(state);
        TSheet combo(40, 20);
        DrawComboButton(combo.Canvas(), nullptr, TRect(0, 0, 40, 20), blTones, state, tones);
        EXPECT_EQ(combo.Px(36, 3), brushes[state]);                 // inside the drop button
        // The drop button's left line keeps the Background border colour in every state, and the
        // arrow keeps the Background text colour. Only the brush follows the state.
        EXPECT_EQ(combo.Px(25, 10), tones.Background.BorderColor);  // its left line
        EXPECT_EQ(combo.Px(32, 9), tones.Background.TextColor);     // the arrow
        // The combo's text part is left to the caller and stays white.
        EXPECT_EQ(combo.Px(10, 10), clWhite);

        TSheet face(20, 20);
        DrawButtonFace(face.Canvas(), nullptr, TRect(0, 0, 20, 20), blTones, state, tones);
        EXPECT_EQ(face.Px(10, 10), brushes[state]);
        // The face's corner takes the border colour of the state's own tone.
        EXPECT_EQ(face.Px(0, 0), ToneBorder(tones, state));
    }
}

TEST(ButtonLooks, SpinButtonsSplitAtTheMiddle)
{
    const TColorTones tones = SampleTones();
    TSheet sheet(30, 21);
    DrawSpinButtons(sheet.Canvas(), nullptr, TRect(0, 0, 30, 21), blTones, bsNormal, tones);
    // B = (15, -1, 30, 20) moved left by one: (14, -1, 29, 20); M = 9.
    EXPECT_EQ(sheet.Px(20, 8), tones.Background.BrushColor);
    EXPECT_EQ(sheet.Px(20, 9), clWhite) << "the lower button starts one pixel below the middle";
    EXPECT_EQ(sheet.Px(20, 10), tones.Background.BrushColor);
    EXPECT_EQ(sheet.Px(21, 3), clBlack) << "the up arrow";
}

TEST(ButtonLooks, ThemedLookIsClassicWithoutVisualStyles)
{
    const TColorTones tones = SampleTones();
    for (int state = bsNormal; state <= bsDisabled; ++state) {
        // Both looks get the same calls on separate sheets; the face is drawn over the combo's
        // left part.
        TSheet themed(40, 20), classic(40, 20);
        DrawComboButton(themed.Canvas(), nullptr, TRect(0, 0, 40, 20), blThemed, state, tones);
        DrawComboButton(classic.Canvas(), nullptr, TRect(0, 0, 40, 20), blClassic, state, tones);
        DrawButtonFace(themed.Canvas(), nullptr, TRect(0, 0, 15, 20), blThemed, state, tones);
        DrawButtonFace(classic.Canvas(), nullptr, TRect(0, 0, 15, 20), blClassic, state, tones);
        // ASSERT stops at the first differing pixel rather than reporting up to 800 of them.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(themed.Px(x, y), classic.Px(x, y)) << x << "," << y;
        EXPECT_LT(classic.Count(clWhite), 40 * 20) << "the classic look draws something";
    }
}

TEST(ButtonLooks, ThemedLookDrawsThroughTheThemeTable)
{
    // While the scope lives, theme drawing goes to the fake, which records each call in
    // ThemeFakeState and draws nothing.
    const TThemeFakeScope fake;
    TSheet sheet(40, 20);
    DrawComboButton(sheet.Canvas(), nullptr, TRect(0, 0, 40, 20), blThemed, bsDisabled, SampleTones());
    DrawButtonFace(sheet.Canvas(), nullptr, TRect(0, 0, 20, 20), blThemed, bsPressed, SampleTones());
    DrawSpinButtons(sheet.Canvas(), nullptr, TRect(0, 0, 40, 21), blThemed, bsHot, SampleTones());
    const auto& calls = ThemeFakeState().Calls;
    // Three routines give four calls, because the spin buttons are drawn as an upper part and a
    // lower part.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].ThemeClass, "combobox");
    EXPECT_EQ(calls[0].State, 4);
    // The combo's drop part is handed to the theme inset within the 40 by 20 box, from x = 21 to
    // 38 and y = 1 to 19.
    EXPECT_EQ(calls[0].Rect, TRect(21, 1, 38, 19));
    EXPECT_EQ(calls[1].ThemeClass, "button");
    EXPECT_EQ(calls[1].State, 3);
    EXPECT_EQ(calls[2].ThemeClass, "spin");
    EXPECT_EQ(calls[3].Part, 2);
    EXPECT_EQ(calls[3].Rect.Top, calls[2].Rect.Bottom) << "themed: the lower button starts at the middle";
    EXPECT_EQ(sheet.Count(clWhite), 40 * 20) << "the fake draws nothing itself";
}

TEST(TransparentBitmaps, PaintTheTopLeftColourInTheBackColour)
{
    // A 4 by 3 glyph in fuchsia with one navy pixel; the fuchsia at the top-left is the colour
    // that gets replaced.
    TBitmap glyph(4, 3);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect(0, 0, 4, 3));
    glyph.Canvas()->SetPixels(2, 1, clNavy);
    TSheet sheet(10, 10);
    // The glyph's top-left lands at (3, 3), so its navy pixel at (2, 1) shows at (5, 4). The glyph
    // covers x 3 to 6 only, leaving (7, 3) white although the rectangle is wider.
    DrawBitmapTransparent(sheet.Canvas(), &glyph, clYellow, TRect(3, 3, 9, 9));
    EXPECT_EQ(sheet.Px(3, 3), clYellow);
    EXPECT_EQ(sheet.Px(5, 4), clNavy);
    EXPECT_EQ(sheet.Px(7, 3), clWhite) << "drawn at its own size";
    EXPECT_EQ(sheet.Count(clFuchsia), 0);

    // Registered as TESTGLYPH but drawn as TestGlyph, so the test expects the lookup to ignore
    // case.
    RegisterResource("TESTGLYPH", glyph.SaveToBytes());
    TSheet fromResource(10, 10);
    DrawResourceBitmapTransparent(fromResource.Canvas(), clAqua, TRect(0, 0, 10, 10), "TestGlyph");
    EXPECT_EQ(fromResource.Px(2, 1), clNavy);
    EXPECT_EQ(fromResource.Px(0, 0), clAqua);
    // An unknown name draws nothing and raises nothing. The aqua count stays at the 12 glyph
    // pixels minus the navy one, which is 11.
    DrawResourceBitmapTransparent(fromResource.Canvas(), clAqua, TRect(0, 0, 10, 10), "NoSuchGlyph");
    EXPECT_EQ(fromResource.Count(clAqua), 11);
}

TEST(ErrorUnderline, ZigZagsUnderTheMarkedCharacters)
{
    TSheet sheet(120, 30);
    TCanvas* c = sheet.Canvas();
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(10);
    const std::string text = "a wrnog word";
    // Pixel offsets of the marked text, measured on the same canvas and font that are passed to
    // DrawErrorUnderline.
    const int start = c->TextWidth("a ");
    const int end = c->TextWidth("a wrno");
    DrawErrorUnderline(nullptr, c, text, TRect(10, 5, 110, 25), 10, 2, 5);
    const TColor red = RGB(255, 0, 0);
    // Tracks the horizontal extent of every pure red pixel; each one must also lie in rows 14 to
    // 19.
    int minX = 1000, maxX = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (sheet.Px(x, y) == red) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                EXPECT_GE(y, 14) << "a pen of width 2 around y = 15..18";
                EXPECT_LE(y, 19);
            }
    EXPECT_NEAR(minX, 10 + start, 1);
    // The zigzag may run past the measured end by about six pixels, within three either way.
    EXPECT_NEAR(maxX, 10 + end + 6, 3);
}

TEST(ErrorUnderline, OfAnEmptyTextStartsAtTheTextStart)
{
    TSheet sheet(40, 20);
    // With empty text, the zigzag is expected to begin at the rectangle's left edge x = 10, within
    // five pixels.
    DrawErrorUnderline(nullptr, sheet.Canvas(), "", TRect(10, 0, 40, 20), 0, 0, 1);
    int minX = 1000;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            if (sheet.Px(x, y) == RGB(255, 0, 0)) minX = std::min(minX, x);
    EXPECT_GE(minX, 10) << "nothing left of the text's start";
    EXPECT_LE(minX, 15);
}

TEST(LayeredWindows, FailWithoutAWindow)
{
    // With a null window both wrappers return false.
    EXPECT_FALSE(CallSetLayeredWindowAttributes(nullptr, clNone, 200, 2));
    TBitmap picture(4, 4);
    EXPECT_FALSE(CallUpdateLayeredWindow(nullptr, nullptr, nullptr, nullptr, picture.Canvas(), nullptr, clNone, nullptr, 2));
}

TEST(DrawRoutinesPicture, ShowsEveryLook)
{
    TSheet sheet(330, 150);
    TCanvas* c = sheet.Canvas();
    // Nothing here is compared pixel by pixel: the test writes draw_routines.png for a person to
    // look at and only checks that the file exists.
    FillGradient(c, 0xFFE0C0, 0xA04000, 32, TRect(5, 5, 105, 45), false);
    FillGradient(c, 0xC0FFC0, 0x008000, 32, TRect(110, 5, 210, 45), true);
    DrawMirrorGradient(c, TRect(215, 5, 325, 45), 0xFDEADA, 0xF8D8B8, 0xF0C090, 0xFBE4C8, true, 0xB99D7F, false, true);
    // Positions 0 to 3 are passed as they are, drawing the selection box pieces side by side in 50
    // pixel steps.
    for (int p = 0; p < 4; ++p)
        DrawSelectionBox(c, 0xFDF6EA, 0xFCEFD4, 0xFCE8C6, 0xFAE0B8, 0xFFFFFF, 0xFDF3E4, 0xE5C365, 0xEBD6A0, clWhite,
                         TRect(5 + p * 50, 52, 5 + p * 50 + 48, 72), p);
    const TColorTones tones = SampleTones();
    for (int look = blClassic; look <= blTones; ++look)
        for (int state = bsNormal; state <= bsDisabled; ++state) {
            // One row per look and one column per state, 22 and 80 pixels apart. Each combo gets a
            // grey-framed, window-coloured box under it, with the spin buttons to its right.
            const int x = 5 + state * 80, y = 78 + (look - 1) * 22;
            c->Brush()->SetColor(clWindow);
            c->Pen()->SetColor(clGray);
            c->Rectangle(x, y, x + 45, y + 20);
            DrawComboButton(c, nullptr, TRect(x, y, x + 45, y + 20), look, state, tones);
            DrawSpinButtons(c, nullptr, TRect(x + 45, y, x + 70, y + 21), look, state, tones);
        }
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(9);
    // A clear brush keeps the text from painting a background box over the sheet.
    c->Brush()->SetStyle(bsClear);
    c->TextOut(220, 54, "a wrnog word");
    DrawErrorUnderline(nullptr, c, "a wrnog word", TRect(220, 54, 325, 70), 12, 2, 5);
    SavePng(sheet.Bitmap, "draw_routines.png");
    EXPECT_TRUE(FileExists(OutputPath("draw_routines.png")));
}
