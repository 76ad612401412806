/*
 * Drives RenderMarkup, which lays out, draws and hit-tests the grid's mark-up text, through three
 * kinds of call: measuring only, hit-testing a point only, and painting onto a white bitmap. TCall
 * holds the inputs a test varies and TResult the outputs, each preset to a sentinel so a test can
 * tell whether the routine wrote it; Render passes both through the long parameter list. The
 * fixture fixes the font and measures text on the same canvas, so expected widths and heights
 * follow the installed font. Pixel tests then count or bound ink in regions computed the same way.
 */
#include "grid/base/MarkupRender.h"

#include "grid/base/PictureBytes.h"
#include "grid/base/PictureContainer.h"
#include "grid/base/TextDirection.h"
#include "platform/graphics/CanvasTestUtil.h"

#include "platform/ui/LanguageScope.h"

#include <gtest/gtest.h>

namespace {

// The inputs a caller varies; the rest take the values the grid passes.
struct TCall {
    // Bounds default to 300 x 200; mouse coordinates and anchor numbers of -1 mean no point and no
    // anchor.
    TRect Bounds{0, 0, 300, 200};
    int MouseX = -1, MouseY = -1;
    int FocusAnchor = -1, HoverAnchor = -1;
    bool HitTestOnly = false, MeasureOnly = false, KeepFontColor = false, BlinkOn = true, HoverOnlyStyle = false;
    bool WordWrap = true, MousePressed = false;
    TColor AnchorColor = clBlue, HoverBackColor = clNone, HoverFontColor = clNone;
    std::string ControlID;
    uint8_t BiDiMode = 0;
    TImageList* Images = nullptr;
    THTMLPictureCache* Cache = nullptr;
    TPictureContainer* Pictures = nullptr;
};

struct TResult {
    bool Hit = false;
    // AnchorAtPoint starts as "untouched" and AnchorNumberAtPoint as -2; a miss is expected to set
    // the number to -1 but leave the text as it was.
    std::string AnchorAtPoint = "untouched", PlainText, FocusedAnchorRef, AnchorTitleAtPoint;
    int MaxLineWidth = -1, TotalHeight = -1, AnchorCount = -1, AnchorNumberAtPoint = -2;
    TRect AnchorRectAtPoint{-1, -1, -1, -1}, ControlRect{-1, -1, -1, -1};
    std::string ControlID, ControlValue, ControlType;
};

TResult Render(TCanvas* canvas, const std::string& text, const TCall& call = {})
{
    TResult r;
    // The control ID goes both ways: given an ID, the routine finds that control, and on return
    // the field holds the ID of the control it reports.
    r.ControlID = call.ControlID;
    r.Hit = RenderMarkup(canvas, text, call.Bounds, call.Images, call.MouseX, call.MouseY, call.FocusAnchor,
                         call.HoverAnchor, 1, call.HitTestOnly, call.MeasureOnly, false, call.KeepFontColor,
                         call.BlinkOn, call.HoverOnlyStyle, call.WordWrap, call.MousePressed, 1.0, call.AnchorColor,
                         call.HoverBackColor, call.HoverFontColor, clGray, r.AnchorAtPoint, r.PlainText,
                         r.FocusedAnchorRef, r.AnchorTitleAtPoint, r.MaxLineWidth, r.TotalHeight, r.AnchorCount,
                         r.AnchorNumberAtPoint, r.AnchorRectAtPoint, r.ControlRect, r.ControlID, r.ControlValue,
                         r.ControlType, call.Cache, call.Pictures, nullptr, call.BiDiMode);
    return r;
}

TCall Measuring(int width = 300)
{
    TCall call;
    // A measuring call with 1000-pixel-high bounds, so only the width limits the layout.
    call.Bounds = TRect(0, 0, width, 1000);
    call.MeasureOnly = true;
    return call;
}

TCall HitTest(int x, int y)
{
    // A hit-test call at the given point within the default 300 x 200 bounds.
    TCall call;
    call.MouseX = x;
    call.MouseY = y;
    call.HitTestOnly = true;
    return call;
}

class MarkupRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test draws on a 320 x 200 white bitmap with a 10-point black font; GH, the height
        // of "gh", is the height expected for one line of plain text.
        Bitmap = WhiteBitmap(320, 200);
        C = Bitmap->Canvas();
        C->Font()->SetName("DejaVu Sans");
        C->Font()->SetSize(10);
        C->Font()->SetColor(clBlack);
        GH = C->TextHeight("gh");
    }
    // Measures s in the canvas's own font with the given style and then puts the style back, so
    // the fixture's state is unchanged.
    int Width(const std::string& s, TFontStyles style = 0)
    {
        const TFontStyles old = C->Font()->Style();
        C->Font()->SetStyle(style);
        const int w = C->TextWidth(s);
        C->Font()->SetStyle(old);
        return w;
    }
    std::unique_ptr<TBitmap> Bitmap;
    TCanvas* C = nullptr;
    int GH = 0;
};

}  // namespace

// ============================================================================ Measuring

TEST_F(MarkupRenderTest, MeasuresLinesOfTaggedText)
{
    const struct {
        const char* name;
        const char* text;
        std::string shown;    // measured in the plain font
        TFontStyles style;
        int lines;
    } cases[] = {
        {"plain", "Hello", "Hello", 0, 1},
        {"bold", "<b>Hello</b>", "Hello", fsBold, 1},
        {"bold in any case", "<B>Hello</B>", "Hello", fsBold, 1},
        {"ampersand entity", "a &amp; b", "a & b", 0, 1},
        {"less-than entity", "&lt;x&gt;", "<x>", 0, 1},
        {"upper-case entity is text", "&LT;", "LT;", 0, 1},  // its "&" underlines the L
        {"lone less-than ends the text", "ab <cd", "ab", 0, 1},
        {"unknown tag takes nothing", "a<q>b", "ab", 0, 1},
        {"hash tag shown as text", "<#1>", "#1", 0, 1},
        {"line break", "ab<br>cd", "ab", 0, 2},
        {"CR breaks the line", "ab\r\ncd", "ab", 0, 2},
        {"hidden text takes no room", "ab<z>hidden</z>", "ab", 0, 1},
        {"trailing blank left out", "ab ", "ab", 0, 1},
    };
    // Each case is measured 300 wide: its width is the shown text in the given style, its height
    // is the line count times GH, and measuring never reports a hit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TResult r = Render(C, c.text, Measuring());
        EXPECT_EQ(r.MaxLineWidth, Width(c.shown, c.style));
        EXPECT_EQ(r.TotalHeight, c.lines * GH);
        EXPECT_FALSE(r.Hit);
    }
    // Empty text has no width but still takes one line of height.
    const TResult empty = Render(C, "", Measuring());
    EXPECT_EQ(empty.MaxLineWidth, 0);
    EXPECT_EQ(empty.TotalHeight, GH);
}

TEST_F(MarkupRenderTest, PlainTextHoldsEveryPieceOnce)
{
    // The plain text lists every piece once, hidden text included, with a CR for each line break,
    // whether measuring or painting.
    for (bool measureOnly : {true, false}) {
        SCOPED_TRACE(measureOnly);
        TCall call;
        call.MeasureOnly = measureOnly;
        const TResult r = Render(C, "one <b>two</b><br>three <z>four</z>", call);
        EXPECT_EQ(r.PlainText, "one two\rthree four");
    }
}

TEST_F(MarkupRenderTest, WordWrapBreaksAtBlanksAndNeverSplitsAWord)
{
    const int word = Width("aaaa ");
    // The line is two words plus 4 pixels wide: "aaaa aaaa" fits because its trailing blank is
    // left out, so the five words take lines of 2, 2 and 1.
    TCall call = Measuring(word * 2 + 4);
    const TResult wrapped = Render(C, "aaaa aaaa aaaa aaaa aaaa", call);
    EXPECT_EQ(wrapped.TotalHeight, 3 * GH);
    EXPECT_EQ(wrapped.MaxLineWidth, Width("aaaa aaaa"));

    // A word wider than the line stays whole, on the line it starts.
    const TResult longWord = Render(C, "x abcdefghijklmnopqrstuvwxyz y", Measuring(40));
    // At 40 pixels the long word stays on the line where it starts, beside "x", and only "y" moves
    // to line two.
    EXPECT_EQ(longWord.MaxLineWidth, Width("x abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(longWord.TotalHeight, 2 * GH);

    // A word made of two pieces moves whole; a non-breaking blank joins two words.
    const TResult pieces = Render(C, "aaaa aaaa aa<b></b>aa", call);
    // aa<b></b>aa is one word made of two pieces, so it moves to line two whole.
    EXPECT_EQ(pieces.TotalHeight, 2 * GH);
    EXPECT_EQ(pieces.MaxLineWidth, Width("aaaa aaaa"));
    // &nbsp; joins the last two words into one unit, which moves whole to line two and fills it
    // exactly.
    EXPECT_EQ(Render(C, "aaaa aaaa&nbsp;aaaa", Measuring(word * 2 + 4)).TotalHeight, 2 * GH);
    EXPECT_EQ(Render(C, "aaaa aaaa&nbsp;aaaa", Measuring(word * 2 + 4)).MaxLineWidth, Width("aaaa aaaa"));

    call.WordWrap = false;
    // Without word wrap all five words stay on one line.
    EXPECT_EQ(Render(C, "aaaa aaaa aaaa aaaa aaaa", call).TotalHeight, GH);
}

TEST_F(MarkupRenderTest, LinesBelowTheBoundsAreLaidOutOnlyWhenMeasuring)
{
    TCall call;
    // The bounds hold two and a half lines; painting lays out only the two lines that fit whole,
    // while measuring counts all four.
    call.Bounds = TRect(0, 0, 300, GH * 2 + GH / 2);
    const std::string text = "1<br>2<br>3<br>4";
    EXPECT_EQ(Render(C, text, call).TotalHeight, 2 * GH);
    call.MeasureOnly = true;
    EXPECT_EQ(Render(C, text, call).TotalHeight, 4 * GH);
}

TEST_F(MarkupRenderTest, FontSizesAndSubscriptsChangeTheLineHeight)
{
    // Size 5 draws at 16 points, so the line takes the height of a 16-point "gh".
    const TResult big = Render(C, "a<font size=\"5\">B</font>", Measuring());
    C->Font()->SetSize(16);
    const int bigHeight = C->TextHeight("gh");
    C->Font()->SetSize(10);
    EXPECT_EQ(big.TotalHeight, bigHeight);
    // A subscript or superscript adds a quarter of GH, and only to its own line, as the two-line
    // case shows.
    EXPECT_EQ(Render(C, "a<sub>2</sub>", Measuring()).TotalHeight, GH + GH / 4);
    EXPECT_EQ(Render(C, "a<sup>2</sup>", Measuring()).TotalHeight, GH + GH / 4);
    EXPECT_EQ(Render(C, "a<sup>2</sup><br>b", Measuring()).TotalHeight, 2 * GH + GH / 4);
}

TEST_F(MarkupRenderTest, ListsIndentByLevel)
{
    const TResult r = Render(C, "<ul><li>one</li><li>two</li></ul>", Measuring());
    // Each list level indents by 12 pixels, so a nested list gives 24.
    EXPECT_EQ(r.MaxLineWidth, 12 + Width("one"));
    EXPECT_EQ(r.TotalHeight, 4 * GH);  // the list tags end their lines
    EXPECT_EQ(Render(C, "<ul><ul><li>x", Measuring()).MaxLineWidth, 24 + Width("x"));
}

TEST_F(MarkupRenderTest, TheCanvasKeepsItsToolsAndATurnedFontNeverLeaks)
{
    // Pen, brush and font are set to distinct values first; after each render all of them must
    // read the same again, so a turned, bold, coloured or resized font never leaks into the
    // caller's drawing.
    C->Pen()->SetColor(clRed);
    C->Pen()->SetWidth(3);
    C->Brush()->SetColor(clYellow);
    for (const char* text : {"<R a=\"90\">turned", "<b><font color=\"clRed\" size=\"20\">x", "<a href=\"x\">y",
                             "<font bgcolor=\"clLime\">x", "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"40\" VALUE=\"v\">"}) {
        SCOPED_TRACE(text);
        Render(C, text);
        EXPECT_EQ(C->Font()->Orientation(), 0);
        EXPECT_EQ(C->Font()->Style(), 0u);
        EXPECT_EQ(C->Font()->Size(), 10);
        EXPECT_EQ(C->Font()->Color(), clBlack);
        EXPECT_EQ(C->Pen()->Color(), clRed);
        EXPECT_EQ(C->Pen()->Width(), 3);
        EXPECT_EQ(C->Brush()->Color(), clYellow);
        EXPECT_EQ(C->Brush()->Style(), bsSolid);
    }
}

// ============================================================================ Hit-testing anchors

TEST_F(MarkupRenderTest, AnchorsAreHitWhereTheirTextIs)
{
    const std::string text = "see <a href=\"Page1\" title=\"First\">this link</a> and <a href=\"p2\">that</a>";
    // Text starts one pixel in from the bounds' left, so the link spans from 1 + Width("see ") to
    // that plus its own width; y is the middle of line one.
    const int linkLeft = 1 + Width("see ");
    const int linkRight = linkLeft + Width("this link");
    const int thatLeft = linkRight + Width(" and ");
    const int y = GH / 2;

    TResult r = Render(C, text, HitTest(linkLeft + 5, y));
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.AnchorAtPoint, "Page1");
    EXPECT_EQ(r.AnchorTitleAtPoint, "First");
    // Anchors at the point are numbered from 1, whereas FocusAnchor counts from 0.
    EXPECT_EQ(r.AnchorNumberAtPoint, 1);
    EXPECT_EQ(r.AnchorRectAtPoint, TRect(linkLeft, 0, linkRight, GH));
    EXPECT_EQ(r.AnchorCount, 2);

    r = Render(C, text, HitTest(thatLeft + 3, y));
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.AnchorAtPoint, "p2");
    EXPECT_EQ(r.AnchorNumberAtPoint, 2);

    // Points on plain text, on the blank after the link, and near the right edge all miss.
    for (int x : {3, linkRight + 3, 299}) {
        SCOPED_TRACE(x);
        r = Render(C, text, HitTest(x, y));
        EXPECT_FALSE(r.Hit);
        EXPECT_EQ(r.AnchorAtPoint, "untouched");
        EXPECT_EQ(r.AnchorNumberAtPoint, -1);
    }

    // Painting reports the anchor but the result belongs to hit-testing.
    TCall painting = HitTest(linkLeft + 5, y);
    // The same point in a painting call fills AnchorAtPoint yet returns false; for anchors the
    // return value is only set while hit-testing.
    painting.HitTestOnly = false;
    r = Render(C, text, painting);
    EXPECT_FALSE(r.Hit);
    EXPECT_EQ(r.AnchorAtPoint, "Page1");
}

TEST_F(MarkupRenderTest, AnchorHitsFollowAlignmentAndLines)
{
    // Right-aligned: the link is at the right edge of the bounds.
    const std::string right = "<p align=\"right\"><a href=\"r\">go</a></p>";
    const int goWidth = Width("go");
    // Right-aligned, the link ends at the bounds' right edge, 300, so a point half a word in from
    // there hits and the same offset from the left misses.
    EXPECT_TRUE(Render(C, right, HitTest(300 - goWidth / 2, GH / 2)).Hit);
    EXPECT_FALSE(Render(C, right, HitTest(goWidth / 2 + 1, GH / 2)).Hit);

    // An anchor on the first line is not hit by a point under it on the second.
    const std::string twoLines = "<a href=\"top\">top link</a><br>plain text on line two";
    // The point is on line two, directly below the link's line.
    const TResult below = Render(C, twoLines, HitTest(10, GH + GH / 2));
    EXPECT_FALSE(below.Hit);
    EXPECT_EQ(below.AnchorAtPoint, "untouched");

    // An anchor that runs over two lines reports its part on the line where it ends.
    const TResult second = Render(C, "<a href=\"both\">first<br>second</a>", HitTest(10, GH + GH / 2));
    // The rectangle reported is the part on line two, starting at the one-pixel margin.
    EXPECT_TRUE(second.Hit);
    EXPECT_EQ(second.AnchorRectAtPoint, TRect(1, GH, 1 + Width("second"), 2 * GH));
}

TEST_F(MarkupRenderTest, FocusedAnchorIsReportedWhileDrawing)
{
    TCall call;
    call.FocusAnchor = 1;
    // FocusAnchor counts from 0, so 1 selects the second anchor, whose href is "b".
    EXPECT_EQ(Render(C, "<a href=\"a\">A</a> <a href=\"b\">B</a>", call).FocusedAnchorRef, "b");
}

// ============================================================================ Pictures and controls

TEST_F(MarkupRenderTest, PicturesTakeRoomAndAreHitInsideAnchors)
{
    TPictureContainer pictures(nullptr);
    TPictureItem* item = pictures.Items()->Add();
    item->SetName("dot");
    // A 20 x 10 picture named dot, loaded from PNG bytes.
    item->Picture()->LoadFromBytes(PngBytes(SolidBitmap(20, 10, clRed, clRed)));
    TCall call = Measuring();
    call.Pictures = &pictures;

    const struct {
        const char* text;
        int width, height;
    } sizes[] = {
        {"<img src=\"dot\">", 20, 10},
        {"<IMG SRC=\"DOT\">", 20, 10},
        {"<img src=\"dot\" width=\"40\">", 40, 20},
        {"<img src=\"dot\" height=\"5\">", 10, 5},
        {"<img src=\"dot\" width=\"8\" height=\"30\">", 8, 30},
        {"<img src=\"none\">", 0, 0},
        {"<img src=\"c:dot\">", 0, 0},
    };
    // Source names match in any case. A width alone scales the height by the same factor (40 gives
    // 20), a height alone scales the width (5 gives 10), and both given are taken as they are. An
    // unknown name or a prefixed source takes no room, and a line is never lower than GH.
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.text);
        const TResult r = Render(C, s.text, call);
        EXPECT_EQ(r.MaxLineWidth, s.width);
        EXPECT_EQ(r.TotalHeight, std::max(s.height, GH));
    }

    // After text on the same line, in a painting call as well as a hit-test.
    const std::string linked = "text before <a href=\"pic\" title=\"Dot\"><img src=\"dot\"></a> after";
    // The picture starts after "text before " and the one-pixel margin; left + 10 is inside its 20
    // pixels, and left - 4 is on the blank before it.
    const int left = 1 + Width("text before ");
    for (bool hitTestOnly : {true, false}) {
        SCOPED_TRACE(hitTestOnly);
        TCall hit = HitTest(left + 10, 5);
        hit.HitTestOnly = hitTestOnly;
        hit.Pictures = &pictures;
        TResult r = Render(C, linked, hit);
        EXPECT_TRUE(r.Hit);
        EXPECT_EQ(r.AnchorAtPoint, "pic");
        EXPECT_EQ(r.AnchorTitleAtPoint, "Dot");
        hit.MouseX = left - 4;
        EXPECT_FALSE(Render(C, linked, hit).Hit);
    }
    // Outside an anchor a picture under the point changes nothing.
    TCall plain = HitTest(5, 5);
    // Outside an anchor a picture is no target: no hit, and AnchorAtPoint keeps its sentinel.
    plain.Pictures = &pictures;
    const TResult r = Render(C, "<img src=\"dot\">", plain);
    EXPECT_FALSE(r.Hit);
    EXPECT_EQ(r.AnchorAtPoint, "untouched");
}

TEST_F(MarkupRenderTest, ImageListPicturesAndCachedSources)
{
    TImageList images(16, 12);
    // The 32 x 12 strip becomes two 16 x 12 images. idx: counts from 0, so idx:1 is the second
    // image; idx:2, a non-number, or no image list at all takes no room.
    const auto strip = SolidBitmap(32, 12, clLime, clLime);
    images.Add(strip.get(), nullptr);
    TCall call = Measuring();
    call.Images = &images;
    EXPECT_EQ(Render(C, "<img src=\"idx:1\">", call).MaxLineWidth, 16);
    EXPECT_EQ(Render(C, "<img src=\"idx:2\">", call).MaxLineWidth, 0);
    EXPECT_EQ(Render(C, "<img src=\"idx:x\">", call).MaxLineWidth, 0);
    call.Images = nullptr;
    EXPECT_EQ(Render(C, "<img src=\"idx:0\">", call).MaxLineWidth, 0);

    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/markup_render";
    ForceDirectories(folder);
    WriteFileAtomic(folder + "/Pic.png", PngBytes(SolidBitmap(7, 9, clBlue, clBlue)));
    THTMLPictureCache cache;
    call.Cache = &cache;
    const std::string source = "FILE://" + folder + "/Pic.png";
    EXPECT_EQ(Render(C, "<img src=\"" + source + "\">", call).MaxLineWidth, 7);
    EXPECT_EQ(Render(C, "<img src=\"" + source + "\">", call).MaxLineWidth, 7);
    EXPECT_EQ(cache.Count(), 1);  // loaded once, found again by its source
    // An http source is not loaded, but it still gets a cache entry, an empty picture, and takes
    // no room.
    EXPECT_EQ(Render(C, "<img src=\"http://example.org/x.png\">", call).MaxLineWidth, 0);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_TRUE(cache.Pictures(1)->Empty());
}

TEST_F(MarkupRenderTest, ControlsTakeRoomAndAreHit)
{
    const struct {
        const char* name;
        const char* text;
        int width, height;
    } sizes[] = {
        {"edit", "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"60\" VALUE=\"v\">", 60, std::max(23, GH + 10)},
        {"check", "<CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"60\" VALUE=\"TRUE\">", 16, std::max(16, GH)},
        {"radio", "<CONTROL TYPE=\"RADIO\" ID=\"r\" WIDTH=\"1\">", 16, std::max(16, GH)},
        {"button", "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"50\" VALUE=\"Go\">", 50, 25},
        {"tall button", "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"50\" HEIGHT=\"40\">", 50, 38},
        {"no width", "<CONTROL TYPE=\"EDIT\" ID=\"e\" VALUE=\"v\">", 0, GH},
        {"width not a number", "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"wide\">", 0, GH},
        {"width with a unit", "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"60px\">", 0, GH},
    };
    // An edit is as wide as WIDTH and as high as GH + 10 or 23, whichever is more. Check and radio
    // boxes are 16 wide whatever WIDTH says. A button is 25 high by default, and a HEIGHT of 40
    // gives 38. A missing WIDTH, a word or a number with a unit puts nothing on the line.
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        const TResult r = Render(C, s.text, Measuring());
        EXPECT_EQ(r.MaxLineWidth, s.width);
        EXPECT_EQ(r.TotalHeight, s.height);
    }

    const std::string form = "Name: <CONTROL TYPE=\"EDIT\" ID=\"name\" WIDTH=\"80\" VALUE=\"Ann &amp; Bo\"> "
                             "<CONTROL TYPE=\"CHECK\" ID=\"ok\" WIDTH=\"16\" VALUE=\"true\">";
    const int editLeft = 1 + Width("Name: ");
    // A control hit sets AnchorAtPoint to "ctrl" and returns the control's ID, its value with
    // &amp; decoded, its type and its rectangle, which is GH + 10 high.
    TResult r = Render(C, form, HitTest(editLeft + 10, 5));
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.AnchorAtPoint, "ctrl");
    EXPECT_EQ(r.ControlID, "name");
    EXPECT_EQ(r.ControlValue, "Ann & Bo");
    EXPECT_EQ(r.ControlType, "EDIT");
    EXPECT_EQ(r.ControlRect, TRect(editLeft, 0, editLeft + 80, GH + 10));

    // Found by its ID wherever the point is.
    TCall byId = HitTest(-1, -1);
    // With an ID given and no point, the control is found by its ID.
    byId.ControlID = "ok";
    r = Render(C, form, byId);
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.ControlType, "CHECK");
    EXPECT_EQ(r.ControlValue, "true");
    // The check box starts after the 80-pixel edit and one blank, and is 16 x 16.
    const int checkLeft = editLeft + 80 + Width(" ");
    EXPECT_EQ(r.ControlRect, TRect(checkLeft, 0, checkLeft + 16, 16));

    // A painting call hits controls too, at their place after the text.
    TCall painting = HitTest(checkLeft + 8, 8);
    // Unlike an anchor, a control under the point makes a painting call return true.
    painting.HitTestOnly = false;
    r = Render(C, form, painting);
    EXPECT_TRUE(r.Hit);
    EXPECT_EQ(r.ControlID, "ok");

    // A point on "Name: " misses, and the control outputs are cleared to an empty ID and an empty
    // rectangle.
    r = Render(C, form, HitTest(2, 5));
    EXPECT_FALSE(r.Hit);
    EXPECT_EQ(r.ControlID, "");
    EXPECT_EQ(r.ControlRect, TRect());
}

// ============================================================================ Drawing, by pixel

namespace {

// Ink of `color` (within a tolerance for anti-aliased text) inside `r`.
int InkOf(TBitmap& b, TColor color, const TRect& r)
{
    // Counts pixels within 40 of the colour in every channel, so the anti-aliased edges of
    // coloured text still count.
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const TColor c = Px(b, x, y);
            if (std::abs(GetRValue(c) - GetRValue(color)) < 40 && std::abs(GetGValue(c) - GetGValue(color)) < 40 &&
                std::abs(GetBValue(c) - GetBValue(color)) < 40)
                ++n;
        }
    return n;
}

}  // namespace

TEST_F(MarkupRenderTest, DrawsColoursBackgroundsAndHighlights)
{
    const std::string text = "<font color=\"clRed\">Red</font> <font color=\"#0000ff\">Blue</font> "
                             "<font bgcolor=\"clLime\">Lime</font> <hi>found</hi> plain";
    TCall call;
    call.Bounds = TRect(0, 0, 320, 40);
    Render(C, text, call);
    SavePicture(*Bitmap, "markup_colours");
    int x = 1;
    // Hands out consecutive rectangles along line one from the one-pixel margin, moving x on by
    // each word's width, so the calls must follow the order of the text.
    auto span = [&](const std::string& s) {
        const TRect r(x, 0, x + Width(s), GH);
        x += Width(s);
        return r;
    };
    const TRect red = span("Red"), blank1 = span(" "), blue = span("Blue"), blank2 = span(" "), lime = span("Lime");
    (void)blank1, (void)blank2;
    span(" ");
    const TRect found = span("found");
    // Red ink appears only in "Red" and blue only in "Blue"; #0000ff is blue, so hex values are
    // read in RGB order.
    EXPECT_GT(InkOf(*Bitmap, clRed, red), 10);
    EXPECT_EQ(InkOf(*Bitmap, clRed, blue), 0);
    EXPECT_GT(InkOf(*Bitmap, clBlue, blue), 10);
    auto area = [](const TRect& r) { return r.Width() * r.Height(); };
    // A bgcolor fills more than half of its word's box, and <hi> fills its word with the system
    // highlight colour.
    EXPECT_GT(CountPixels(*Bitmap, clLime, lime), area(lime) / 2);  // an opaque background behind the text
    EXPECT_GT(CountPixels(*Bitmap, ColorToRGB(clHighlight), found), area(found) / 2);
    // x now ends at "found", so x + 3 lies on the blank before "plain", where no background is
    // drawn.
    EXPECT_EQ(Px(*Bitmap, x + 3, 1), clWhite);  // back to no background
    EXPECT_EQ(Px(*Bitmap, 2, GH + 5), clWhite);
}

TEST_F(MarkupRenderTest, DrawsBodyParagraphRuleAndErrorMark)
{
    TCall call;
    call.Bounds = TRect(10, 10, 210, 110);
    Render(C, "<body bgcolor=\"clYellow\">Body<hr>ruled<br><p bgcolor=\"#C0C0C0\">band</p>wrogn <e>speling</e>",
           call);
    SavePicture(*Bitmap, "markup_body");
    // The bounds start at (10, 10), so (9, 9) lies outside them; the body colour reaches down to y
    // 105.
    EXPECT_EQ(Px(*Bitmap, 9, 9), clWhite);            // outside the bounds
    EXPECT_EQ(Px(*Bitmap, 200, 12), clYellow);        // the body fills the bounds
    EXPECT_EQ(Px(*Bitmap, 200, 105), clYellow);
    // The rule lies just under line one, and the paragraph band is on line three.
    EXPECT_EQ(Px(*Bitmap, 150, 10 + GH), clBlack);    // the rule under the first line
    EXPECT_EQ(Px(*Bitmap, 200, 10 + 2 * GH + 3), clSilver);  // the paragraph band over the whole width
    // The error mark: a red zigzag under the misspelt word only.
    const int wordLeft = 11 + Width("wrogn ");
    // The zigzag runs from one pixel above to two pixels below the bottom of line four, under
    // "speling" only; from the margin to two pixels before the word there must be no red.
    const TRect under(wordLeft, 10 + 4 * GH - 1, wordLeft + Width("speling"), 10 + 4 * GH + 2);
    EXPECT_GT(CountPixels(*Bitmap, clRed, under), Width("speling") / 2);
    EXPECT_EQ(CountPixels(*Bitmap, clRed, TRect(11, under.Top, wordLeft - 2, under.Bottom)), 0);
}

TEST_F(MarkupRenderTest, HoverOnlyStyleUnderlinesTheHoveredAnchorOnly)
{
    TCall call;
    // Only anchor 2, the hovered one, is underlined: its ink reaches lower than the first anchor's
    // and spans the word, and it is drawn in the anchor colour.
    call.HoverOnlyStyle = true;
    call.HoverAnchor = 2;
    call.AnchorColor = clBlue;
    Render(C, "<a href=\"1\">aaaa</a> <a href=\"2\">aaaa</a>", call);
    SavePicture(*Bitmap, "markup_hover");
    const int first = 1, second = 1 + Width("aaaa ");
    const TRect firstInk = InkBounds(*Bitmap, clWhite, TRect(first, 0, first + Width("aaaa"), GH + 2));
    const TRect secondInk = InkBounds(*Bitmap, clWhite, TRect(second, 0, second + Width("aaaa"), GH + 2));
    EXPECT_GT(secondInk.Bottom, firstInk.Bottom);  // the underline below the letters
    EXPECT_GE(secondInk.Width(), Width("aaaa") - 1);
    EXPECT_GT(InkOf(*Bitmap, clBlue, TRect(second, 0, second + 20, GH)), 5);
}

TEST_F(MarkupRenderTest, AmpersandsShowAsTextOutputShowsThem)
{
    // The routine's drawing of "a&amp;b" must match DrawText of "a&&b", which shows one ampersand:
    // the doubled form that the entity turns into.
    Render(C, "a&amp;b");
    const TRect amp = InkBounds(*Bitmap);
    Bitmap = WhiteBitmap(320, 200);
    C = Bitmap->Canvas();
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetSize(10);
    C->Font()->SetColor(clBlack);
    TRect r(1, 0, 300, GH);
    C->DrawText("a&&b", r, DT_SINGLELINE);
    EXPECT_EQ(InkBounds(*Bitmap), amp);
}

TEST_F(MarkupRenderTest, DrawsControlsPicturesAndBlink)
{
    TPictureContainer pictures(nullptr);
    TPictureItem* item = pictures.Items()->Add();
    item->SetName("square");
    item->Picture()->LoadFromBytes(PngBytes(SolidBitmap(12, 12, clFuchsia, clFuchsia)));
    TCall call;
    call.Pictures = &pictures;
    call.Bounds = TRect(0, 0, 320, 60);
    // BlinkOn false is the phase in which <blink> text is not shown.
    call.BlinkOn = false;
    const std::string text = "<img src=\"square\"> <CONTROL TYPE=\"CHECK\" ID=\"c\" WIDTH=\"16\" VALUE=\"True\">"
                             "<CONTROL TYPE=\"EDIT\" ID=\"e\" WIDTH=\"50\" VALUE=\"text\">"
                             "<CONTROL TYPE=\"BUTTON\" ID=\"b\" WIDTH=\"50\" VALUE=\"Press\"><blink>gone</blink>";
    const TResult r = Render(C, text, call);
    SavePicture(*Bitmap, "markup_controls");
    // The 12 x 12 picture covers x 1 through 12 from the top.
    EXPECT_EQ(Px(*Bitmap, 1, 0), clFuchsia);
    EXPECT_EQ(Px(*Bitmap, 12, 11), clFuchsia);
    // Controls are located upward from the line's bottom, TotalHeight.
    const int checkLeft = 1 + 12 + Width(" ");
    // The check box: a box with a mark in it.
    const int bottom = r.TotalHeight;
    EXPECT_GT(CountPixels(*Bitmap, clBlack, TRect(checkLeft + 4, bottom - 12, checkLeft + 13, bottom - 3)), 4);
    // The edit box: grey frame, white inside.
    const int editLeft = checkLeft + 16;
    // The edit's left edge is its grey frame.
    EXPECT_EQ(Px(*Bitmap, editLeft, bottom - 10), clGray);
    // Blinking text off: drawn in the canvas' own brush colour, white on white.
    const int blinkLeft = editLeft + 50 + 50;
    EXPECT_EQ(CountPixels(*Bitmap, clWhite, TRect(blinkLeft, 0, blinkLeft + Width("gone"), bottom)),
              Width("gone") * bottom);
}

TEST_F(MarkupRenderTest, APictureOfAReadmeForAPerson)
{
    // Draws most tags together and saves the picture for viewing; it only asserts that something
    // was drawn.
    TPictureContainer pictures(nullptr);
    TPictureItem* item = pictures.Items()->Add();
    item->SetName("dot");
    item->Picture()->LoadFromBytes(PngBytes(SolidBitmap(14, 14, clTeal, clTeal)));
    TCall call;
    call.Pictures = &pictures;
    call.Bounds = TRect(4, 4, 316, 196);
    Render(C,
           "<p align=\"center\"><font size=\"4\"><b>Mark-up</b></font></p>"
           "<p align=\"left\"><b>bold</b> <i>italic</i> <u>under</u> <s>struck</s> <shad>shadow</shad> x<sup>2</sup> H<sub>2</sub>O<br>"
           "<font face=\"DejaVu Serif\" color=\"clMaroon\">serif</font> <a href=\"x\">a link</a> "
           "<img src=\"dot\" align=\"middle\"> picture<br>"
           "<ul><li>first</li><li>second</li></ul>"
           "<CONTROL TYPE=\"RADIO\" ID=\"r\" WIDTH=\"16\" VALUE=\"TRUE\"> radio "
           "<CONTROL TYPE=\"COMBO\" ID=\"c\" WIDTH=\"70\" VALUE=\"combo\"> "
           "<CONTROL TYPE=\"PASSWORD\" ID=\"p\" WIDTH=\"50\" VALUE=\"secret\"><br>"
           "<p align=\"right\">right <e>aligned</e></p><R a=\"20\">turned",
           call);
    SavePicture(*Bitmap, "markup_showcase");
    EXPECT_NE(InkBounds(*Bitmap), TRect());
}

TEST_F(MarkupRenderTest, ShellIconsOfFilesFoldersAndNumbers)
{
    // SSYS: asks for a 16-pixel icon and LSYS: for a 32-pixel one, by icon number, folder or file.
    // Names match in any case, and a file that does not exist still gets an icon by its name. A
    // number with no icon, or an empty source, takes no room.
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/markup_shell";
    ForceDirectories(folder + "/Sub Folder");
    WriteFileAtomic(folder + "/Notes.txt", "notes");
    const struct {
        const char* name;
        std::string text;
        int width;
    } cases[] = {
        {"small icon of a number", "<img src=\"SSYS:3\">", 16},
        {"large icon of a number", "<img src=\"LSYS:0\">", 32},
        {"number without an icon", "<img src=\"SSYS:999\">", 0},
        {"existing folder", "<img src=\"SSYS:" + folder + "/Sub Folder\">", 16},
        {"file named in upper case", "<IMG SRC=\"LSYS:" + UpperCase(folder) + "/NOTES.TXT\">", 32},
        {"missing file, by its name", "<img src=\"SSYS:/nowhere/readme.pdf\">", 16},
        {"nothing", "<img src=\"SSYS:\">", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(C, c.text, Measuring()).MaxLineWidth, c.width);
    }
    Render(C, "<img src=\"LSYS:3\"> <img src=\"SSYS:" + folder + "/Notes.txt\"> <img src=\"LSYS:15\">");
    SavePicture(*Bitmap, "markup_shell_icons");
    EXPECT_NE(InkBounds(*Bitmap, clWhite, TRect(0, 0, 32, 32)), TRect());
}

TEST_F(MarkupRenderTest, PrintingScalesImageListPictures)
{
    TImageList images(8, 8);
    const auto strip = SolidBitmap(8, 8, clRed, clRed);
    images.Add(strip.get(), nullptr);
    std::string s[4];
    int n[4];
    TRect rects[2];
    std::string id;
    // A direct call with the flag after MeasureOnly set and a scale of 2.0; the leftover outputs
    // go into throwaway variables, some of them shared.
    RenderMarkup(C, "<img src=\"IDX:0\">", TRect(0, 0, 300, 100), &images, -1, -1, -1, -1, 1, false, false, true,
                 false, true, false, true, false, 2.0, clBlue, clNone, clNone, clGray, s[0], s[1], s[2], s[3], n[0],
                 n[1], n[2], n[3], rects[0], rects[1], id, s[0], s[1], nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Px(*Bitmap, 1, 0), clRed);
    // From the margin, the 8 x 8 image printed at double size covers x 1 to 16 and y 0 to 15, so
    // (18, 4) stays white.
    EXPECT_EQ(Px(*Bitmap, 16, 15), clRed);  // 8 pixels printed at twice their size
    EXPECT_EQ(Px(*Bitmap, 18, 4), clWhite);
}

TEST_F(MarkupRenderTest, IndentsMoveTheLine)
{
    // x="50" gives a line width of 49 plus the text, and a non-numeric value indents nothing.
    EXPECT_EQ(Render(C, "<ind x=\"50\">a", Measuring()).MaxLineWidth, 49 + Width("a"));
    EXPECT_EQ(Render(C, "<ind x=\"wide\">a", Measuring()).MaxLineWidth, Width("a"));
    // A paragraph indent shifts where the line is drawn and hit.
    const std::string text = "<p indent=\"40\"><a href=\"x\">go</a>";
    // A paragraph indent of 40 moves the link right, so x 3 misses and x 43 lands on it.
    EXPECT_FALSE(Render(C, text, HitTest(3, GH / 2)).Hit);
    EXPECT_TRUE(Render(C, text, HitTest(43, GH / 2)).Hit);
}

TEST_F(MarkupRenderTest, FocusedAnchorGetsAFocusRectangle)
{
    TCall call;
    // FocusAnchor 0 is the first anchor.
    call.FocusAnchor = 0;
    call.Bounds = TRect(10, 10, 300, 100);
    Render(C, "<a href=\"a\">link</a>", call);
    const TRect ink = InkBounds(*Bitmap);
    EXPECT_EQ(ink.Left, 10);  // one pixel left of the text, which starts at the bounds' left + 1
    // The focus rectangle ends one pixel past the text, which starts at 11.
    EXPECT_EQ(ink.Right, 11 + Width("link") + 1);
}

TEST_F(MarkupRenderTest, EachLineIsDrawnWithTheStateItStartedWith)
{
    // Hidden text, shadows and error marks that begin within a line do not reach back to its start.
    TCall call;
    // "more" is hidden as well, so line one shows only "shown" and line two only "end".
    call.Bounds = TRect(0, 0, 300, 100);
    Render(C, "shown<z>hidden<br>more</z>end", call);
    SavePicture(*Bitmap, "markup_hidden");
    EXPECT_GE(InkBounds(*Bitmap, clWhite, TRect(0, 0, 300, GH)).Width(), Width("shown") - 2);
    EXPECT_LE(InkBounds(*Bitmap, clWhite, TRect(0, 0, 300, GH)).Right, 1 + Width("shown") + 1);
    EXPECT_LE(InkBounds(*Bitmap, clWhite, TRect(0, GH, 300, 2 * GH)).Right, 1 + Width("end") + 1);

    Bitmap = WhiteBitmap(320, 200);
    C = Bitmap->Canvas();
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetSize(10);
    // The error mark starts after "plain " and must not reach back over it, even though the tag is
    // never closed.
    Render(C, "plain <e>wrong", call);
    const int wrongLeft = 1 + Width("plain ");
    EXPECT_EQ(CountPixels(*Bitmap, clRed, TRect(0, 0, wrongLeft - 2, 2 * GH)), 0);
    EXPECT_GT(CountPixels(*Bitmap, clRed, TRect(wrongLeft, 0, 300, 2 * GH)), 4);
}

TEST_F(MarkupRenderTest, KeepFontColorAndHoverColours)
{
    const struct {
        const char* name;
        const char* text;
        bool keep;
        TColor hoverBack, hoverFont;
        TColor ink, back;  // the text's colour, and the background behind it
    } cases[] = {
        {"font colour", "<font color=\"clRed\">MMMM</font>", false, clNone, clNone, clRed, clWhite},
        {"font colour kept", "<font color=\"clRed\">MMMM</font>", true, clNone, clNone, clBlack, clWhite},
        {"background kept", "<font bgcolor=\"clLime\">MMMM</font>", true, clNone, clNone, clBlack, clWhite},
        {"anchor colour", "<a href=\"x\">MMMM</a>", false, clNone, clNone, clBlue, clWhite},
        {"anchor colour kept", "<a href=\"x\">MMMM</a>", true, clNone, clNone, clBlack, clWhite},
        {"hover colours", "<a href=\"x\">MMMM</a>", false, clYellow, clRed, clBlue, clYellow},
    };
    // With KeepFontColor on, font colours, backgrounds and the anchor colour give way to the
    // canvas's black on white. With hover colours given, the anchor is drawn on the yellow back
    // colour, while its text stays anchor blue.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap = WhiteBitmap(320, 200);
        C = Bitmap->Canvas();
        C->Font()->SetName("DejaVu Sans");
        C->Font()->SetSize(10);
        C->Font()->SetColor(clBlack);
        TCall call;
        call.KeepFontColor = c.keep;
        call.HoverBackColor = c.hoverBack;
        call.HoverFontColor = c.hoverFont;
        Render(C, c.text, call);
        // The box stops 3 pixels above the line's bottom, which keeps any underline out of the
        // count.
        const TRect text(1, 0, 1 + Width("MMMM"), GH - 3);
        EXPECT_GT(InkOf(*Bitmap, c.ink, text), 10);
        EXPECT_GT(CountPixels(*Bitmap, c.back, text), text.Width() * text.Height() / 3);
    }
}

// ============================================================================ Right to left

TEST(PlaceWordsFromRight, AStretchOfLeftToRightWordsKeepsItsOrderAndOtherWordsRunLeftwards)
{
    using D = TTextDirection;
    // "to row 40": one stretch, placed as a whole at the right end, its first word leftmost.
    const std::vector<TWordPlace> latin =
        PlaceWordsFromRight({{0, 20, 15, D::LeftToRight}, {20, 30, 25, D::LeftToRight}, {50, 16, 16, D::LeftToRight}});
    // Left is the distance from the line's right end to the word's left side: the stretch spans
    // 66, so "to" sits at 66, "row" at 66 - 20 and "40" at 66 - 50.
    EXPECT_EQ(latin[0].Left, 66);
    EXPECT_EQ(latin[1].Left, 46);
    EXPECT_EQ(latin[2].Left, 16);
    for (const TWordPlace& p : latin) EXPECT_TRUE(p.InStretch);

    // Hebrew words run leftwards one by one; a Latin stretch between them with a neutral word inside it, and a
    // neutral word at its end that does not belong to it.
    const std::vector<TLineWord> mixed = {{0, 30, 26, D::RightToLeft}, {30, 20, 15, D::LeftToRight},
                                          {50, 6, 6, D::Neutral},      {56, 16, 12, D::LeftToRight},
                                          {72, 8, 4, D::Neutral},      {80, 40, 40, D::RightToLeft}};
    // The first right-to-left word sits at the right end at its ink width, 26, and the Latin
    // stretch follows to its left as one block.
    const std::vector<TWordPlace> places = PlaceWordsFromRight(mixed);
    const int want[] = {26, 30 + 26 + 12, 30 + 26 + 12 - 20, 30 + 26 + 12 - 26, 72 + 4, 80 + 40};
    for (size_t k = 0; k < mixed.size(); ++k) EXPECT_EQ(places[k].Left, want[k]) << "word " << k;
    EXPECT_FALSE(places[0].InStretch);
    EXPECT_TRUE(places[2].InStretch) << "a neutral word between Latin words";
    EXPECT_FALSE(places[4].InStretch) << "a neutral word after the stretch";

    // A picture between two Latin words (a gap in their starts) ends the stretch.
    const std::vector<TWordPlace> gap =
        PlaceWordsFromRight({{0, 20, 16, D::LeftToRight}, {36, 20, 20, D::LeftToRight}});
    // The gap between the first word's end, 20, and the next start, 36, splits the words into two
    // separate placements.
    EXPECT_EQ(gap[0].Left, 16);
    EXPECT_EQ(gap[1].Left, 56);
}

TEST_F(MarkupRenderTest, RightToLeftALinkOfLatinWordsReadsInItsOwnOrder)
{
    // With the Hebrew language scope and BiDiMode 1 the line runs from the right; the Latin words
    // still read left to right as one stretch, so "to" is leftmost and "40" touches x 300.
    const TLanguageScope hebrew("he_IL.UTF-8");
    const std::string words = "<a href=\"to\">to</a> <a href=\"row\">row</a> <a href=\"40\">40</a>";
    // Measured underlined because each word is an anchor.
    const int width = Width("to row 40", fsUnderline);
    const int y = GH / 2;
    // The words as drawn, hit where the layout put them: "to" at the left end, "40" at the right edge.
    for (const bool measure : {false, true}) {
        // The same hit positions must hold in a measuring hit test as in a plain one.
        SCOPED_TRACE(measure ? "measuring hit test" : "hit test");
        const struct {
            int X;
            const char* Anchor;
        } hits[] = {{300 - width + 2, "to"}, {300 - width + Width("to ") + 2, "row"}, {298, "40"}};
        for (const auto& h : hits) {
            TCall call = HitTest(h.X, y);
            call.MeasureOnly = measure;
            call.BiDiMode = 1;
            EXPECT_EQ(Render(C, words, call).AnchorAtPoint, h.Anchor) << "at x " << h.X;
        }
    }

    // Drawn: the line's right end shows "40", as the same word alone shows there.
    const auto draw = [&](const std::string& text) {
        auto bitmap = WhiteBitmap(320, 200);
        bitmap->Canvas()->Font()->Assign(C->Font());
        TCall call;
        call.BiDiMode = 1;
        Render(bitmap->Canvas(), text, call);
        return bitmap;
    };
    const auto line = draw("<a href=\"x\">to row 40</a>");
    const auto last = draw("<a href=\"x\">40</a>");
    int ink = 0, differ = 0;
    // Compares the rightmost Width("40") + 2 columns of both drawings: "40" drawn alone must leave
    // ink there, and the full line must match it pixel for pixel.
    for (int x = 300 - Width("40"); x < 302; ++x)
        for (int py = 0; py < GH; ++py) {
            const TColor a = line->Canvas()->Pixels(x, py), b = last->Canvas()->Pixels(x, py);
            ink += b != clWhite;
            differ += a != b;
        }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(differ, 0) << "the right end of \"to row 40\" is \"40\"";
    SavePicture(*line, "markup_rtl_to_row_40");
}
