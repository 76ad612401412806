// Right-to-left mode: the locale that allows it, inheritance from the parent, text flags and drawing, and the
// mirrored scroll bar of a window.
#include "LanguageScope.h"
#include "UiTestSupport.h"

#include "platform/graphics/GdiConst.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <string>

using namespace TestHarness;

namespace {

// Paints its client red with a 10x10 blue square at client (0,0). The scroll-bar test reads these
// two colours to find where the client area sits inside the mirrored window.
class TScrolled : public TCustomControl {
public:
    explicit TScrolled(TComponent* owner) : TCustomControl(owner) {}

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(TRect(0, 0, 10, 10));  // marks the client's top-left corner
    }
};

// The columns of `r` in the picture that hold a pixel other than `back`: first and last, -1 when none.
std::pair<int, int> InkColumns(TBitmap& b, const TRect& r, TColor back)
{
    // Columns are scanned left to right. `first` is set only at the first column with ink, and
    // `last` is overwritten by every later one, so ink in columns 200 to 295 gives {200, 295}.
    int first = -1, last = -1;
    for (int x = r.Left; x < r.Right; ++x)
        for (int y = r.Top; y < r.Bottom; ++y)
            if (ColorToRGB(b.Canvas()->Pixels(x, y)) != back) {
                if (first < 0) first = x;
                last = x;
                // One differing pixel is enough to count a column, so the row loop stops there.
                break;
            }
    return {first, last};
}

std::string PictureFolder()
{
    // Pictures go under a ui subfolder of the test output folder, and ForceDirectories creates it
    // first so that every save has somewhere to go.
    const std::string folder = std::string(CORVANE_TEST_OUTPUT) + "/ui";
    ForceDirectories(folder);
    return folder + "/";
}

}  // namespace

TEST(BiDiLocale, MiddleEastFromTheLocaleName)
{
    // Several negatives share letters with a positive name (arn with ar, hr with he), which checks
    // that only whole language codes match.
    const struct {
        const char* name;
        bool middleEast;
    } cases[] = {{"ar_EG.UTF-8", true},  {"he_IL.UTF-8", true}, {"iw_IL", true},
                 {"fa_IR.UTF-8", true},  {"ur", true},          {"en_US.UTF-8", false},
                 {"C", false},           {"", false},           {"arn_CL.UTF-8", false},
                 {"hr_HR.UTF-8", false}, {"de_DE@euro", false}};
    for (const auto& c : cases) EXPECT_EQ(IsMiddleEastLocaleName(c.name), c.middleEast) << c.name;

    {
        // The Hebrew scope ends with its block, before the English scope is made.
        const TLanguageScope hebrew("he_IL.UTF-8");
        EXPECT_TRUE(MiddleEastLocale());
    }
    const TLanguageScope english("en_GB.UTF-8");
    EXPECT_FALSE(MiddleEastLocale());
}

TEST_F(UiTest, BiDiModeFollowsTheParentUntilSetItself)
{
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    auto* edit = new TEdit(Form);
    edit->SetParent(panel);
    auto* own = new TEdit(Form);
    own->SetParent(panel);
    own->SetBiDiMode(bdRightToLeftReadingOnly);  // set by the program: no longer the parent's

    // Setting the mode on the form reaches the edit two levels down, through the panel.
    Form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(panel->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(edit->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(edit->ParentBiDiMode());
    EXPECT_EQ(own->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_FALSE(own->ParentBiDiMode());

    // Turning ParentBiDiMode back on drops the probe's own mode and takes the parent's current one
    // at once.
    own->SetParentBiDiMode(true);
    EXPECT_EQ(own->BiDiMode(), bdRightToLeft);

    // A control placed later takes its new parent's mode.
    auto* late = new TLabel(Form);
    late->SetParent(panel);
    EXPECT_EQ(late->BiDiMode(), bdRightToLeft);
    // A later change at the form still reaches the label placed afterwards.
    Form->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_EQ(late->BiDiMode(), bdRightToLeftReadingOnly);
}

TEST_F(UiTest, BiDiTextFlagsByModeAndLocale)
{
    auto* c = new TPanel(Form);
    c->SetParent(Form);
    // Left-to-right passes flags through. bdRightToLeft swaps the horizontal alignment (DT_LEFT
    // becomes DT_RIGHT; DT_RIGHT|DT_VCENTER keeps only DT_VCENTER), keeps DT_CENTER and adds
    // DT_RTLREADING. NoAlign adds reading only. ReadingOnly keeps the alignment as given and adds
    // reading.
    const struct {
        TBiDiMode mode;
        unsigned in, out;
    } cases[] = {
        {bdLeftToRight, DT_LEFT, DT_LEFT},
        {bdLeftToRight, DT_RIGHT, DT_RIGHT},
        {bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING},
        {bdRightToLeft, DT_RIGHT | DT_VCENTER, DT_VCENTER | DT_RTLREADING},
        {bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
        {bdRightToLeftNoAlign, DT_LEFT, DT_RTLREADING},
        {bdRightToLeftReadingOnly, DT_RIGHT, DT_RIGHT | DT_RTLREADING},
    };
    {
        // The flag mapping applies only under a Middle-East locale, so the table runs inside the
        // Arabic scope.
        const TLanguageScope arabic("ar_SA.UTF-8");
        for (const auto& k : cases) {
            c->SetBiDiMode(k.mode);
            EXPECT_EQ(c->DrawTextBiDiModeFlags(k.in), k.out) << k.mode << " " << k.in;
        }
        c->SetBiDiMode(bdRightToLeft);
        EXPECT_TRUE(c->UseRightToLeftAlignment());
        EXPECT_TRUE(c->UseRightToLeftScrollBar());
        // ReadingOnly reverses the reading order but moves neither the alignment nor the scroll
        // bar.
        c->SetBiDiMode(bdRightToLeftReadingOnly);
        EXPECT_FALSE(c->UseRightToLeftAlignment());
        EXPECT_TRUE(c->UseRightToLeftReading());
        EXPECT_FALSE(c->UseRightToLeftScrollBar());
    }
    // Outside a Middle-East locale the modes change nothing, as on a Western Windows.
    const TLanguageScope english("en_US.UTF-8");
    c->SetBiDiMode(bdRightToLeft);
    EXPECT_FALSE(c->UseRightToLeftAlignment());
    EXPECT_FALSE(c->UseRightToLeftReading());
    EXPECT_EQ(c->DrawTextBiDiModeFlags(DT_LEFT), DT_LEFT);
}

TEST_F(UiTest, RightToLeftTextStartsAtTheRightOfItsRectangle)
{
    const TLanguageScope hebrew("he_IL.UTF-8");
    auto* c = new TPanel(Form);
    c->SetParent(Form);
    c->SetBiDiMode(bdRightToLeft);
    TBitmap b;
    b.SetSize(300, 60);
    b.Canvas()->Font()->SetName("DejaVu Sans");
    b.Canvas()->Font()->SetSize(12);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(TRect(0, 0, 300, 60));
    b.Canvas()->Brush()->SetStyle(bsClear);
    // Two bands of 30 rows, Hebrew above and Arabic below, each drawn across the full 300-pixel
    // width with the control's flags. Only right-to-left alignment can push the ink to the right.
    const TRect hebrewRect(0, 0, 300, 30), arabicRect(0, 30, 300, 60);
    TRect r = hebrewRect;
    b.Canvas()->DrawText("שלום עולם", r, c->DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER));
    r = arabicRect;
    b.Canvas()->DrawText("مرحبا بالعالم", r, c->DrawTextBiDiModeFlags(DT_SINGLELINE | DT_VCENTER));
    // The picture is saved so the drawing can be inspected when the column checks fail.
    b.SaveToFile(PictureFolder() + ("bidi_text.png"));
    for (const TRect& line : {hebrewRect, arabicRect}) {
        const auto [first, last] = InkColumns(b, line, clWhite);
        ASSERT_GE(first, 0);
        // A right-aligned short text ends within 10 pixels of the right edge at 300 and starts
        // past the middle column, 150.
        EXPECT_GE(last, 290) << "ends at the right edge";
        EXPECT_GT(first, 150) << "a short text stays at the right";
    }

    // Reading order: the neutral '!' ends a right-to-left paragraph at its left.
    TBitmap ltr, rtl;
    // Both bitmaps draw the same string in the same font; only DT_RTLREADING differs, so any pixel
    // difference comes from the reading order.
    for (TBitmap* p : {&ltr, &rtl}) {
        p->SetSize(200, 30);
        p->Canvas()->Font()->SetName("DejaVu Sans");
        p->Canvas()->Brush()->SetColor(clWhite);
        p->Canvas()->FillRect(TRect(0, 0, 200, 30));
        TRect t(0, 0, 200, 30);
        p->Canvas()->DrawText("abc!", t, DT_SINGLELINE | (p == &rtl ? DT_RTLREADING : 0u));
    }
    // "!abc" drawn from the left: the first column of ink is the exclamation mark's thin stroke, not the 'a'.
    EXPECT_NE(InkColumns(ltr, TRect(0, 0, 6, 30), clWhite).first, -1);
    // Only the leftmost 40 columns are compared, where the '!' sits in one order and not in the
    // other.
    bool same = true;
    for (int x = 0; x < 40 && same; ++x)
        for (int y = 0; y < 30 && same; ++y) same = ltr.Canvas()->Pixels(x, y) == rtl.Canvas()->Pixels(x, y);
    EXPECT_FALSE(same);
}

TEST_F(UiTest, RightToLeftWindowHasItsVerticalScrollBarOnTheLeft)
{
    const TLanguageScope arabic("ar_EG.UTF-8");
    Form->SetBounds(100, 100, 240, 160);
    auto* c = new TScrolled(Form);
    c->SetParent(Form);
    c->SetBounds(10, 10, 200, 120);
    Form->Show();
    ShowScrollBar(c->Handle(), SB_VERT, true);
    ProcessEvents();
    // SM_CXVSCROLL is the bar's width. The client loses that many columns, and once mirrored its
    // origin moves right by the same amount. With a bar 17 wide, the 200-wide control has a
    // 183-wide client starting at 17.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    const TPoint ltrOrigin = c->ClientOrigin();

    c->SetBiDiMode(bdRightToLeft);
    ProcessEvents();
    EXPECT_EQ(c->ClientWidth(), 200 - bar);
    EXPECT_EQ(c->ClientOrigin().X, ltrOrigin.X + bar);

    ASSERT_TRUE(SaveToPng(c, PictureFolder() + ("bidi_scrollbar.png")));
    // The client's corner mark stands right of the bar; the bar takes the left edge of the window.
    EXPECT_EQ(PixelAt(c, 2, 2), clBlue);
    EXPECT_EQ(WindowPixelAt(c, bar + 2, 2), clBlue);
    // The middle of the bar's column, 60 rows down, matches neither the client's fill nor its
    // mark.
    const TColor barPixel = WindowPixelAt(c, bar / 2, 60);
    EXPECT_NE(barPixel, clRed);
    EXPECT_NE(barPixel, clBlue);
    // Column 197 of the 200-wide window is client area when the bar is on the left.
    EXPECT_EQ(WindowPixelAt(c, 197, 60), clRed);

    // A click on the client lands where the client shows it.
    int downX = -1;
    c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int) { downX = X; };
    // The click is at client column 5, and the handler must see 5, not 5 shifted by the bar's
    // width.
    Click(c, 5, 60);
    EXPECT_EQ(downX, 5);

    // Qt mirrors a standard control: an edit shows its text at the right.
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 135, 200, 22);
    edit->SetBiDiMode(bdRightToLeft);
    edit->SetText("abc");
    const std::string path = PictureFolder() + ("bidi_edit.png");
    ASSERT_TRUE(SaveToPng(edit, path));
    TPicture picture;
    picture.LoadFromFile(path);
    TBitmap b;
    b.SetSize(picture.Width(), picture.Height());
    b.Canvas()->Draw(0, 0, picture.Graphic());
    // A 4-pixel border is trimmed on every side, and the background is the window colour as RGB.
    // Ink starting past column 150 means the edit's text sits at the right.
    const auto [first, last] = InkColumns(b, TRect(4, 4, b.Width() - 4, b.Height() - 4), ColorToRGB(clWindow));
    EXPECT_GT(first, 150);
}
