/*
 * Checks the grid speed button: its default size and colours, and the seven look presets with the
 * choice theme adaptation makes from the colour scheme name. It also covers the painted colours of
 * each state and group and check behaviour of Down. The drop-down part, the disabled and shade
 * bitmaps made from the glyph, action links and right-to-left glyph placement are covered as well.
 * Each fixture test gets a fresh form that is shown on demand. The form owns its buttons and frees
 * them with itself, while tests that need no window build a button without an owner. Painted
 * results are read back from the screen, and some are saved as pictures under the test output
 * folder.
 */
#include "grid/base/GridButton.h"

#include "ThemeFake.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/LanguageScope.h"
#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Within a few steps of a gradient.
bool Near(TColor a, TColor b)
{
    // Each channel must differ by less than 8, enough to absorb the step between neighbouring
    // gradient bands.
    return std::abs(GetRValue(a) - GetRValue(b)) < 8 && std::abs(GetGValue(a) - GetGValue(b)) < 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 8;
}

class GridButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before the form is created.
        TestHarness::EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 120);
        Form->SetColor(clWhite);
    }
    void TearDown() override
    {
        delete Form;
        // Deleting the form frees its buttons. The mouse leave and the event pass then clear any
        // hover state before the next test.
        TestHarness::MouseLeave();
        TestHarness::ProcessEvents();
    }
    TVexGridButton* AddButton(int left, const std::string& caption = "")
    {
        auto* b = new TVexGridButton(Form);
        b->SetParent(Form);
        // AddButton places each button at 60 by 22 on y = 10, so a test only chooses the left
        // edge.
        b->SetBounds(left, 10, 60, 22);
        b->SetCaption(caption);
        return b;
    }
    void Show()
    {
        Form->Show();
        TestHarness::ProcessEvents();
    }
    static std::string OutputPath(const std::string& name)
    {
        ForceDirectories(std::string(CORVANE_TEST_OUTPUT) + "/grid");
        return std::string(CORVANE_TEST_OUTPUT) + "/grid/" + name;
    }

    TForm* Form = nullptr;
};

TEST_F(GridButtonTest, StartsAsAFlatButtonOfTwentyThreeByTwentyTwo)
{
    // A button made without owner or parent already reports all its defaults.
    TVexGridButton b(nullptr);
    EXPECT_EQ(b.Width(), 23);
    EXPECT_EQ(b.Height(), 22);
    EXPECT_TRUE(b.Flat());
    EXPECT_TRUE(b.Shaded());
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.ColorDown(), 0xD8D3D2);
    EXPECT_EQ(b.ColorHot(), 0xCAC7C7);
    EXPECT_EQ(b.ColorChecked(), clGray);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.Layout(), blGlyphLeftSB);
}

TEST_F(GridButtonTest, LooksSetTheirPresets)
{
    const struct {
        int look;
        TColor color, colorTo, colorHot, colorDown, colorChecked, colorCheckedTo, borderHot;
        bool rounded;
    } cases[] = {
        {0, 0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE0E6E7, 0xFFFFFF, clNone, 0xC3CECE, true},
        {1, clBtnFace, clNone, 0xEED2C1, 0xE2B598, 0xE8E6E1, clNone, 0xC56A31, false},
        {2, 0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 5615103, 0x000000, false},
        {3, 0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 5615103, 0x000000, false},
        {4, 0xECE2E1, 0xB39698, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 5615103, 0x000000, false},
        {5, clBtnFace, clNone, clBtnFace, 0xD8D3D2, 0xCAC7C7, clNone, clNone, false},
        {6, 0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x4DE0FB, 0xB5E6F2, 0x9CDDED, 0x808080, false},
    };
    // Flat false and a red border are set first, to show that SetLook forces flat and clears the
    // border colour whatever came before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.look);
        TVexGridButton b(nullptr);
        b.SetFlat(false);
        b.SetBorderColor(clRed);
        b.SetLook(c.look);
        EXPECT_EQ(b.Look(), c.look);
        EXPECT_EQ(b.Color(), c.color);
        EXPECT_EQ(b.ColorTo(), c.colorTo);
        EXPECT_EQ(b.ColorHot(), c.colorHot);
        EXPECT_EQ(b.ColorDown(), c.colorDown);
        EXPECT_EQ(b.ColorChecked(), c.colorChecked);
        EXPECT_EQ(b.ColorCheckedTo(), c.colorCheckedTo);
        EXPECT_EQ(b.BorderHotColor(), c.borderHot);
        EXPECT_EQ(b.Rounded(), c.rounded);
        EXPECT_TRUE(b.Flat());
        EXPECT_EQ(b.BorderColor(), clNone);
    }
    TVexGridButton other(nullptr);
    other.SetLook(2);
    // Look 7 is outside the presets and is ignored, so the look and colours stay those of look 2.
    other.SetLook(7);
    EXPECT_EQ(other.Look(), 2);
    EXPECT_EQ(other.Color(), 0xFDEADA);
}

TEST_F(GridButtonTest, ThemeAdaptFollowsTheExactSchemeName)
{
    TVexGridButton b(nullptr);
    b.SetAutoThemeAdapt(true);  // no visual styles here: look 1
    EXPECT_EQ(b.Look(), 1);
    const struct {
        const char* scheme;
        int look;
    } cases[] = {{"NormalColor", 2}, {"HomeStead", 3}, {"Metallic", 4}, {"Normal", 1}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        TThemeFakeScope theme;
        ThemeFakeState().ColorScheme = c.scheme;
        // A fake scope per case sets the scheme name. Only an exact name chooses looks 2 to 4,
        // while Normal or an empty name falls back to look 1.
        b.ThemeAdapt();
        EXPECT_EQ(b.Look(), c.look);
    }
}

TEST_F(GridButtonTest, LooksPaintTheirFaceHotAndCheckedColours)
{
    TVexGridButton* plain = AddButton(10, "Find");
    plain->SetLook(2);
    TVexGridButton* hot = AddButton(80, "Next");
    hot->SetLook(2);
    TVexGridButton* checked = AddButton(150, "Case");
    checked->SetLook(6);
    checked->SetStyle(tasCheck);
    checked->SetDown(true);
    TVexGridButton* rounded = AddButton(220, "Close");
    rounded->SetLook(0);
    Show();
    // The mouse at x = 85 is inside the second button, which spans 80 to 140, making that button
    // the hot one.
    TestHarness::MouseMove(Form, 85, 20);
    TestHarness::ProcessEvents();
    ASSERT_TRUE(hot->MouseInControl());
    TestHarness::SaveToPng(Form, OutputPath("grid-button-looks.png"));

    // Look 2 has a down border, so its face reaches the edge: the gradient's first band is the face colour and
    // the last comes near ColorTo.
    EXPECT_EQ(TestHarness::PixelAt(Form, 10, 10), 0xFDEADA);
    // Row 31 is the face's last row, 10 + 22 - 1, and its blue channel must lie within 8 of
    // ColorTo's.
    const TColor bottom = TestHarness::PixelAt(Form, 10, 31);
    EXPECT_LT(std::abs(GetBValue(bottom) - GetBValue(0xE4AE88)), 8);
    EXPECT_EQ(TestHarness::PixelAt(Form, 80, 10), clBlack);            // hot: framed in the hot border colour
    EXPECT_TRUE(Near(TestHarness::PixelAt(Form, 85, 12), 0xCCF4FF));   // and filled from ColorHot
    EXPECT_EQ(TestHarness::PixelAt(Form, 150, 10), 0x808080);          // checked: framed in the down border colour
    EXPECT_TRUE(Near(TestHarness::PixelAt(Form, 155, 12), 0xB5E6F2));  // and filled from ColorChecked
    EXPECT_EQ(TestHarness::PixelAt(Form, 220, 10), clWhite);           // rounded: the corner shows the form
}

TEST_F(GridButtonTest, PressingAButtonOfAGroupReleasesTheOther)
{
    TVexGridButton* a = AddButton(10, "A");
    TVexGridButton* b = AddButton(80, "B");
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    int clicks = 0;
    a->OnClick = [&](TObject*) { ++clicks; };
    b->OnClick = [&](TObject*) { ++clicks; };
    Show();

    // Both buttons share group index 1: clicking b puts it down and releases a, whose state
    // returns to up.
    TestHarness::Click(a, 5, 5);
    EXPECT_TRUE(a->Down());
    TestHarness::Click(b, 5, 5);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->State(), bsUp);
    // Without AllowAllUp the down button stays down when clicked again.
    TestHarness::Click(b, 5, 5);
    EXPECT_TRUE(b->Down());
    // Three clicks give three OnClick calls, including the click that left b down.
    EXPECT_EQ(clicks, 3);

    // AllowAllUp passes to the group: now the down button comes up.
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp());
    // With all up allowed, clicking the down button releases it and leaves the whole group up.
    TestHarness::Click(b, 5, 5);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(a->Down());
}

TEST_F(GridButtonTest, SpeedButtonsOfTheSameGroupIndexAreAnotherGroup)
{
    auto* speed = new TSpeedButton(Form);
    speed->SetParent(Form);
    speed->SetBounds(150, 10, 40, 22);
    speed->SetGroupIndex(1);
    speed->SetDown(true);
    TVexGridButton* grid = AddButton(10, "A");
    grid->SetGroupIndex(1);
    Show();
    // Same group index but different classes: pressing the grid button leaves the speed button
    // down, and pressing the speed button leaves the grid button down.
    TestHarness::Click(grid, 5, 5);
    EXPECT_TRUE(grid->Down());
    EXPECT_TRUE(speed->Down());
    TestHarness::Click(speed, 5, 5);
    EXPECT_TRUE(grid->Down());
}

TEST_F(GridButtonTest, DownStaysOnlyInAGroupOrAsCheckButton)
{
    TVexGridButton* push = AddButton(10);
    // A push button without a group ignores SetDown(true).
    push->SetDown(true);
    EXPECT_FALSE(push->Down());

    TVexGridButton* check = AddButton(80);
    check->SetStyle(tasCheck);
    int clicks = 0;
    check->OnClick = [&](TObject*) { ++clicks; };
    Show();
    TestHarness::Click(check, 5, 5);
    EXPECT_TRUE(check->Down());
    TestHarness::Click(check, 5, 5);
    EXPECT_FALSE(check->Down());
    // A check button toggles on each click and fires OnClick each time.
    EXPECT_EQ(clicks, 2);

    // Released outside the button: no click.
    TestHarness::MouseDown(push, mbLeft, 5, 5);
    TestHarness::MouseUp(push, mbLeft, 100, 5);
    int pushClicks = 0;
    push->OnClick = [&](TObject*) { ++pushClicks; };
    TestHarness::MouseDown(push, mbLeft, 5, 5);
    TestHarness::MouseUp(push, mbLeft, 100, 5);
    // Releasing 95 pixels right of the press, outside the 60-wide button, gives no click.
    EXPECT_EQ(pushClicks, 0);
}

TEST_F(GridButtonTest, DropDownPartFiresOnDropDownAndNoClick)
{
    TVexGridButton* b = AddButton(10, "Opts");
    b->SetDropDownButton(true);
    std::vector<std::string> log;
    b->OnClick = [&](TObject*) { log.push_back("click"); };
    b->OnDropDown = [&](TObject*) { log.push_back("dropdown"); };
    Show();
    TestHarness::Click(b, 55, 5);  // x > 60 - 12
    // The drop-down part raises only OnDropDown, and a click left of it raises only OnClick.
    EXPECT_EQ(log, std::vector<std::string>{"dropdown"});
    TestHarness::Click(b, 20, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"dropdown", "click"}));
}

TEST_F(GridButtonTest, MarginBelowMinusOneIsIgnored)
{
    TVexGridButton b(nullptr);
    // Values below -1 are ignored, so -5 keeps the 3, while -1 itself is accepted.
    b.SetMargin(3);
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), 3);
    b.SetMargin(-1);
    EXPECT_EQ(b.Margin(), -1);
}

TEST_F(GridButtonTest, GlyphMakesTheGreyDisabledGlyphOnce)
{
    TBitmap glyph(4, 4);
    glyph.Canvas()->Brush()->SetColor(RGB(30, 60, 90));  // grey level (60 div 2) + 96 = 126
    glyph.Canvas()->FillRect(TRect(0, 0, 4, 4));
    TVexGridButton b(nullptr);
    b.SetGlyph(&glyph);
    ASSERT_FALSE(b.GlyphDisabled()->Empty());
    // Pixel (1, 1) of the disabled glyph takes the grey level 126.
    EXPECT_EQ(b.GlyphDisabled()->Canvas()->Pixels(1, 1), RGB(126, 126, 126));

    TBitmap white(4, 4);
    white.Canvas()->Brush()->SetColor(clWhite);
    white.Canvas()->FillRect(TRect(0, 0, 4, 4));
    // A white glyph would give (255 div 2) + 96 = 223, yet the test expects the disabled glyph
    // made from the first glyph to stay at 126.
    b.SetGlyph(&white);
    EXPECT_EQ(b.GlyphDisabled()->Canvas()->Pixels(1, 1), RGB(126, 126, 126));
}

TEST_F(GridButtonTest, ShadeGlyphIsGreyWhereTheGlyphIsDrawn)
{
    TBitmap glyph(4, 4);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect(0, 0, 4, 4));
    glyph.Canvas()->SetPixels(1, 1, clBlue);
    TVexGridButton b(nullptr);
    b.SetGlyph(&glyph);
    b.SetShaded(true);
    // At the blue pixel the shade is grey; at a fuchsia pixel it stays fuchsia.
    EXPECT_EQ(b.GlyphShade()->Canvas()->Pixels(1, 1), clGray);
    EXPECT_EQ(b.GlyphShade()->Canvas()->Pixels(2, 2), clFuchsia);
}

TEST_F(GridButtonTest, ActionLinkFollowsTheActionWhileTheButtonShowsItsValues)
{
    TAction action(nullptr);
    action.SetCaption("Find");
    TVexGridButton* b = AddButton(10);
    b->SetAction(&action);
    // The caption follows the action until the button sets its own; after that, the action's
    // changes no longer reach it.
    EXPECT_EQ(b->Caption(), "Find");
    action.SetCaption("Search");
    EXPECT_EQ(b->Caption(), "Search");
    b->SetCaption("Mine");
    action.SetCaption("Look");
    EXPECT_EQ(b->Caption(), "Mine");

    // Checked follows only in a group that allows all up.
    b->SetGroupIndex(3);
    b->SetAllowAllUp(true);
    action.SetGroupIndex(3);
    action.SetChecked(true);
    // With group 3 and all up allowed on both sides, checking the action puts the button down.
    EXPECT_TRUE(b->Down());
    // Unlinks the stack action before it goes out of scope, while the button still lives on the
    // form until TearDown.
    b->SetAction(nullptr);
}

// Right-to-left reading swaps the glyph's side: it stands right of the caption.
TEST_F(GridButtonTest, RightToLeftPutsTheGlyphRightOfTheCaption)
{
    // Sets an Arabic locale for as long as the test runs.
    const TLanguageScope arabic("ar_EG.UTF-8");
    TBitmap glyph(8, 8);
    glyph.Canvas()->Brush()->SetColor(clBlue);
    glyph.Canvas()->FillRect(TRect(0, 0, 8, 8));
    glyph.Canvas()->SetPixels(0, 7, clFuchsia);  // the transparent colour
    TVexGridButton* ltr = AddButton(10, "Find");
    TVexGridButton* rtl = AddButton(120, "Find");
    ltr->SetBiDiMode(bdLeftToRight);
    rtl->SetBiDiMode(bdRightToLeftReadingOnly);
    for (TVexGridButton* b : {ltr, rtl}) {
        // 90 pixels wide, so the glyph and caption fit side by side.
        b->SetWidth(90);
        b->SetGlyph(&glyph);
    }
    Show();
    const std::string path = OutputPath("button_rtl.png");
    ASSERT_TRUE(TestHarness::SaveToPng(Form, path));
    TPicture picture;
    // Reads the saved screenshot back into a bitmap so its pixels can be inspected.
    picture.LoadFromFile(path);
    TBitmap shot(picture.Width(), picture.Height());
    shot.Canvas()->Draw(0, 0, picture.Graphic());
    // The leftmost blue and black (caption) columns inside each button.
    const auto firstColumn = [&](const TVexGridButton* b, TColor c) {
        for (int x = b->Left(); x < b->Left() + b->Width(); ++x)
            for (int y = b->Top(); y < b->Top() + b->Height(); ++y)
                if (ColorToRGB(shot.Canvas()->Pixels(x, y)) == c) return x;
        return -1;
    };
    for (TVexGridButton* b : {ltr, rtl}) {
        ASSERT_GE(firstColumn(b, clBlue), 0);
        ASSERT_GE(firstColumn(b, clBlack), 0);
    }
    // Left to right, the glyph's blue comes before the caption's black; right to left, it comes
    // after.
    EXPECT_LT(firstColumn(ltr, clBlue), firstColumn(ltr, clBlack));
    EXPECT_GT(firstColumn(rtl, clBlue), firstColumn(rtl, clBlack));
}

}  // namespace
