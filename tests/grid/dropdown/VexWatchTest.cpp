/*
 * Tests a clock-face time picker. The free functions cover hit tests and hand arithmetic:
 * point-in-ellipse, transparent pictures, hour and minute from a dial position, and the animation
 * step. Pixel tests use TTestWatch, which exposes the cached dial and the AM/PM scroll. They paint
 * on a green form, so any pixel outside the dial stays 0x00FF00. Behaviour tests drive minutes,
 * keys, clicks, animation and the look and colour presets. Both fixtures turn animation off, so
 * SetTime and SetMinute show at once.
 */
#include "grid/dropdown/VexWatch.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TestHarness;

namespace {

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 300);
        Watch = new TVexWatch(Form);
        Watch->SetParent(Form);
        // With animation on, SetMinute only moves the hand on timer ticks, as
        // AnimationEasesIntoPlace shows. Turning it off lets Shown read the new time straight
        // away.
        Watch->SetAnimation(false);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    // Formats the time as 24-hour "hh:nn", so an afternoon hour reads as, for example, "21:10".
    std::string Shown() const { return FormatDateTime("hh:nn", Watch->Time()); }
    TForm* Form = nullptr;
    TVexWatch* Watch = nullptr;
};

// Reaches the dial cache and the steps of the AM/PM scroll.
class TTestWatch : public TVexWatch {
public:
    using TVexWatch::TVexWatch;
    using TVexWatch::FBKGCache;
    using TVexWatch::MakeAMPMStrip;
    using TVexWatch::ShowAMPMScroll;
};

class WatchPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 300);
        // Pure green marks every pixel the watch does not paint, so corner checks can tell the
        // dial from the form.
        Form->SetColor(0x00FF00);
        Watch = new TTestWatch(Form);
        Watch->SetParent(Form);
        Watch->SetBounds(0, 0, 180, 180);
        Watch->SetAnimation(false);
        Watch->SetTime(EncodeTime(10, 8, 0, 0));
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    void Save(const std::string& name)
    {
        // Events are pumped first so that the saved image and later PixelAt reads show the latest
        // paint.
        ProcessEvents();
        EXPECT_TRUE(SaveToPng(Watch, std::string(CORVANE_TEST_OUTPUT) + "/dropdown/" + name + ".png"));
    }
    TForm* Form = nullptr;
    TTestWatch* Watch = nullptr;
};

}  // namespace

TEST(WatchDial, PointInEllipseAndTransparentPicture)
{
    // The ellipse's bounding rectangle is 0,0 to 100,50. Its centre (50,25) is inside, the
    // rectangle corner (3,3) is outside the curve, and (50,60) lies below the rectangle.
    EXPECT_TRUE(PointInEllipse({50, 25}, 0, 0, 100, 50));
    EXPECT_FALSE(PointInEllipse({3, 3}, 0, 0, 100, 50)) << "the corner of the rectangle is outside";
    EXPECT_FALSE(PointInEllipse({50, 60}, 0, 0, 100, 50));

    TBitmap target(20, 20);
    target.Canvas()->Brush()->SetColor(clBlue);
    target.Canvas()->FillRect({0, 0, 20, 20});
    TPicture picture;
    DrawPictureTransparent(target.Canvas(), &picture, {0, 0, 20, 20});
    EXPECT_EQ(target.Canvas()->Pixels(5, 5), clBlue) << "an empty picture draws nothing";
    // A null canvas is passed only to show that the call returns without drawing or failing.
    DrawPictureTransparent(nullptr, &picture, {0, 0, 20, 20});
    // A 10 x 10 red square on white: the white (its bottom-left colour) is left out, the red stretched.
    TBitmap square(10, 10);
    square.Canvas()->Brush()->SetColor(clWhite);
    square.Canvas()->FillRect({0, 0, 10, 10});
    square.Canvas()->Brush()->SetColor(clRed);
    square.Canvas()->FillRect({2, 2, 8, 8});
    picture.SetGraphic(&square);
    DrawPictureTransparent(target.Canvas(), &picture, {0, 0, 20, 20});
    // (1,1) lies in the picture's white border, which is the bottom-left colour and is left out,
    // so the target's blue stays.
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(12, 12), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(4, 4), clRed);
}

TEST_F(WatchPixels, RoundDialsClipTheirGradient)
{
    const TRect face = Watch->GetFaceRect();
    const TPoint c = Watch->GetCenter();
    for (const TWatchShape shape : {wsCircle, wsRoundRect}) {
        SCOPED_TRACE(shape == wsCircle ? "circle" : "rounded rectangle");
        Watch->Appearance()->SetShape(shape);
        Watch->Appearance()->SetBackgroundColor(0xFFFFFF);
        Watch->Appearance()->SetBackgroundColorTo(0x800000);
        Watch->Appearance()->SetBackgroundGradient(wgDiagonalForward);
        Watch->Appearance()->SetBorderColor(clNone);
        Watch->SetShowNumbers(false);
        Watch->Appearance()->SetTickMarks(tmNone);
        Save(shape == wsCircle ? "watch-round-gradient" : "watch-roundrect-gradient");
        // A circle fills the face rectangle, while a rounded rectangle uses the whole client area,
        // so the samples and the corner check differ by shape.
        const TRect shapeRect = shape == wsCircle ? face : Watch->ClientRect();
        // The samples are taken 30 pixels right of the centre, one 20 below the shape's top and
        // one 25 above its bottom, so both fall inside either shape.
        const TColor high = PixelAt(Watch, c.X + 30, shapeRect.Top + 20);
        const TColor low = PixelAt(Watch, c.X + 30, shapeRect.Bottom - 25);
        EXPECT_NE(high, low) << "the gradient runs down the dial";
        EXPECT_NE(high, static_cast<TColor>(0x00FF00));
        EXPECT_NE(low, static_cast<TColor>(0x00FF00));
        EXPECT_EQ(PixelAt(Watch, shapeRect.Left + 1, shapeRect.Top + 1), static_cast<TColor>(0x00FF00))
            << "the corner outside the round shape keeps the background";
    }
    // The other gradient kinds fill round dials too.
    Watch->Appearance()->SetShape(wsCircle);
    Watch->SetStyle(wsGray);
    Save("watch-look-gray");
    // Two points level with each other across the gray look's dial differ, so its gradient also
    // fills a round dial.
    EXPECT_NE(PixelAt(Watch, face.Left + 30, c.Y + 20), PixelAt(Watch, face.Right - 30, c.Y + 20));
}

TEST_F(WatchPixels, APictureShowsOnTheDial)
{
    TBitmap square(180, 180);
    square.Canvas()->Brush()->SetColor(clWhite);
    square.Canvas()->FillRect({0, 0, 180, 180});
    square.Canvas()->Brush()->SetColor(0x0080FF);
    square.Canvas()->FillRect({20, 30, 60, 70});
    TPicture picture;
    picture.SetGraphic(&square);
    Watch->Appearance()->SetPicture(&picture);
    Save("watch-picture");
    // (40,50) lies inside the orange block drawn from (20,30) to (60,70) on the 180 x 180 picture,
    // which matches the watch's size.
    EXPECT_EQ(PixelAt(Watch, 40, 50), static_cast<TColor>(0x0080FF));
    EXPECT_EQ(PixelAt(Watch, 130, 130), clWhite) << "the picture's white is left out";
    EXPECT_EQ(PixelAt(Watch, 3, 3), static_cast<TColor>(0x00FF00));
}

TEST_F(WatchPixels, TheAMPMScrollShowsBothTextsHalfWay)
{
    Save("watch-ampm-before");
    // The strip holds the AM text above the PM text, each h pixels tall. ShowAMPMScroll shows h
    // rows of it starting at the given top.
    const std::unique_ptr<TBitmap> strip = Watch->MakeAMPMStrip();
    const int h = strip->Height() / 2;
    TRect inner = Watch->GetAMPMRect();
    // Shrinking by one pixel on each side keeps the samples inside the AM/PM box's border.
    InflateRect(inner, -1, -1);
    auto rows = [&](int top) {
        Watch->ShowAMPMScroll(*strip, top);
        std::vector<std::vector<TColor>> r;
        for (int y = inner.Top; y < inner.Top + h; ++y) {
            r.emplace_back();
            for (int x = inner.Left; x < inner.Right; ++x) r.back().push_back(PixelAt(Watch, x, y));
        }
        return r;
    };
    const auto am = rows(0), pm = rows(h);
    const auto half = rows(h / 2);
    Save("watch-ampm-halfway");
    EXPECT_NE(am, pm);
    // At top h/2, the first h - h/2 rows show AM's rows from h/2 down and the rest show PM's top
    // rows. With h = 21, rows 0 to 10 are AM rows 10 to 20 and rows 11 to 20 are PM rows 0 to 9.
    for (int y = 0; y + h / 2 < h; ++y) EXPECT_EQ(half[y], am[y + h / 2]) << "row " << y << " shows AM's lower part";
    for (int y = h - h / 2; y < h; ++y) EXPECT_EQ(half[y], pm[y - (h - h / 2)]) << "row " << y << " shows PM's upper part";
    EXPECT_NE(half, am);
    EXPECT_NE(half, pm);
}

TEST_F(WatchPixels, ATickDrawsOnlyTheHands)
{
    Save("watch-tick-before");
    // A mark on the cache shows that the next tick takes the dial from there instead of drawing it again.
    Watch->FBKGCache->Canvas()->SetPixels(5, 5, clRed);
    const TColor dial = PixelAt(Watch, Watch->GetCenter().X - 40, Watch->GetCenter().Y + 40);
    // At 10:08 the hour hand points up and to the left of the centre, so (-25,-15) from the centre
    // samples it. At 10:40 it has turned from 304 to 320 degrees.
    const TColor hourTip = PixelAt(Watch, Watch->GetCenter().X - 25, Watch->GetCenter().Y - 15);
    Watch->SetTime(EncodeTime(10, 40, 0, 0));
    Save("watch-tick-after");
    EXPECT_EQ(PixelAt(Watch, 5, 5), clRed);
    EXPECT_EQ(PixelAt(Watch, Watch->GetCenter().X - 40, Watch->GetCenter().Y + 40), dial);
    EXPECT_NE(PixelAt(Watch, Watch->GetCenter().X - 25, Watch->GetCenter().Y - 15), hourTip) << "the hour hand moved on";
    Watch->Appearance()->SetBackgroundColor(clYellow);
    ProcessEvents();
    // An appearance change rebuilds the cached dial, which removes the red mark.
    EXPECT_NE(PixelAt(Watch, 5, 5), clRed) << "a new look draws the dial again";
}

TEST(WatchDial, HourFromPointAroundTheDial)
{
    const struct {
        const char* name;
        int minute;
        bool am;
        int expected;
    } cases[] = {
        {"just right of 12 in the morning", 1, true, 0},
        {"just left of 12 in the morning", 59, true, 0},
        {"just left of 12 in the afternoon", 58, false, 12},
        {"just right of 12 in the afternoon", 2, false, 12},
        {"3 o'clock", 15, true, 3},
        {"half past 5 rounds to 6", 28, true, 6},
        {"9 in the afternoon", 45, false, 21},
        {"11", 55, true, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HourFromPoint(c.minute, c.am), c.expected);
    }
}

TEST(WatchDial, MinuteFromPointAndAnimationStep)
{
    // With the centre at (90,90), a point 80 pixels straight below reads minute 30, above reads 0,
    // right reads 15 and left reads 45.
    EXPECT_EQ(MinuteFromPoint(90, 90, 90, 170), 30) << "straight below";
    EXPECT_EQ(MinuteFromPoint(90, 90, 90, 10), 0) << "straight above";
    EXPECT_EQ(MinuteFromPoint(90, 90, 170, 90), 15);
    EXPECT_EQ(MinuteFromPoint(90, 90, 10, 90), 45);
    // A distance of 59 with factor 10 gives 6, not the truncated 5. A small distance still moves
    // at least 1, and a factor of 0 or less moves the whole distance in one step.
    EXPECT_EQ(AnimationStep(59, 10), 6);
    EXPECT_EQ(AnimationStep(3, 10), 1) << "at least one";
    EXPECT_EQ(AnimationStep(59, 0), 59) << "a factor below 1 counts as 1";
    EXPECT_EQ(AnimationStep(59, -4), 59);
    EXPECT_EQ(AnimationStep(300, 1), 300) << "no byte to overflow";
}

// Cases run in turn on one watch, and each sets its own start time first. SetMinute(0) goes to the
// nearer zero: from :45 it moves forward 15 into the next hour, from :20 back 20 within the hour.
// Arrow keys step minutes across the hour and the day, Page Up and Page Down step hours with wrap,
// and P, A and Home switch or set the half of the day.
TEST_F(WatchTest, MinutesAndKeysCrossTheHour)
{
    const struct {
        const char* name;
        int h, m;
        std::function<void(TVexWatch*)> action;
        const char* expected;
    } cases[] = {
        {"0 from 45 goes to the next hour", 10, 45, [](TVexWatch* w) { w->SetMinute(0); }, "11:00"},
        {"0 from 20 stays in the hour", 10, 20, [](TVexWatch* w) { w->SetMinute(0); }, "10:00"},
        {"0 from 23:45 wraps", 23, 45, [](TVexWatch* w) { w->SetMinute(0); }, "00:00"},
        {"Right at 59", 10, 59, [](TVexWatch* w) { w->ProcessKey(VK_RIGHT); }, "11:00"},
        {"Left at 0", 10, 0, [](TVexWatch* w) { w->ProcessKey(VK_LEFT); }, "09:59"},
        {"Left at 0:00", 0, 0, [](TVexWatch* w) { w->ProcessKey(VK_LEFT); }, "23:59"},
        {"Page Up at 23", 23, 10, [](TVexWatch* w) { w->ProcessKey(VK_PRIOR); }, "00:10"},
        {"Page Down at 0", 0, 10, [](TVexWatch* w) { w->ProcessKey(VK_NEXT); }, "23:10"},
        {"P", 9, 10, [](TVexWatch* w) { w->ProcessKey('P'); }, "21:10"},
        {"A", 21, 10, [](TVexWatch* w) { w->ProcessKey('A'); }, "09:10"},
        {"Home", 21, 10, [](TVexWatch* w) { w->ProcessKey(VK_HOME); }, "12:10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watch->SetTime(EncodeTime(c.h, c.m, 0, 0));
        c.action(Watch);
        EXPECT_EQ(Shown(), c.expected);
    }
    // The last case leaves the time at 12:10, which counts as afternoon.
    EXPECT_EQ(Watch->AM(), false) << "12:10 is afternoon";
    // Minutes run from 0 to 59, so 60 throws.
    EXPECT_THROW(Watch->SetMinute(60), Exception);
}

TEST_F(WatchTest, AnimationEasesIntoPlace)
{
    Watch->SetAnimation(true);
    Watch->SetTime(EncodeTime(10, 0, 0, 0));
    int changes = 0;
    Watch->OnChange = [&](TObject*) { ++changes; };
    Watch->SetMinute(59);
    EXPECT_EQ(Shown(), "10:00") << "the hand moves on the timer";
    int ticks = 0;
    // The limit of 100 ticks only guards the loop. The watch needs more than 5 ticks to cover 59
    // minutes, and OnChange fires once for the whole move.
    while (Watch->Animating() && ticks < 100) {
        Watch->AnimationTimerTick();
        ++ticks;
    }
    EXPECT_EQ(Shown(), "10:59");
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(changes, 1);

    Watch->SetAnimationFactor(0);
    Watch->SetMinute(30);
    // With factor 0 a single tick covers the whole 30-minute distance and ends the animation.
    Watch->AnimationTimerTick();
    EXPECT_EQ(Shown(), "10:30") << "a factor of 0 moves in one step";
    EXPECT_FALSE(Watch->Animating());
}

TEST_F(WatchTest, ClicksSetHourMinuteAndHalfOfTheDay)
{
    Watch->SetBounds(0, 0, 180, 180);
    ShowAndActivate(Form);
    Watch->SetTime(EncodeTime(9, 10, 0, 0));
    const TPoint c = Watch->GetCenter();
    // A click inside the dial picks the hour from the angle and keeps the minutes. Hour 3 stays in
    // the morning because 9:10 was.
    Click(Watch, c.X + 40, c.Y - 3);  // inside, at 3 o'clock
    EXPECT_EQ(Shown(), "03:10");
    // A click outside the hour ring, straight above the centre, sets the minute to 0 and keeps the
    // hour.
    Click(Watch, c.X - 1, 2);  // outside, straight up
    EXPECT_EQ(Shown(), "03:00");
    Click(Watch, c.X - 4, c.Y - 60);  // inside, just left of 12 in the morning
    EXPECT_EQ(Shown(), "00:00");
    const TRect ampm = Watch->GetAMPMRect();
    // Clicking the AM/PM box moves 00:00 to the afternoon, giving 12:00.
    Click(Watch, (ampm.Left + ampm.Right) / 2, (ampm.Top + ampm.Bottom) / 2);
    EXPECT_EQ(Shown(), "12:00");
    EXPECT_FALSE(Watch->AM());
    // Picking the 12 position while in the afternoon gives hour 12, not 0.
    Click(Watch, c.X - 4, c.Y - 60);  // the 12 position keeps the afternoon
    EXPECT_EQ(Shown(), "12:00");

    Watch->SetTime(EncodeTime(10, 8, 0, 0));
    Watch->Appearance()->SetPointerStyle(psPointer);
    ProcessEvents();
    EXPECT_TRUE(SaveToPng(Watch, std::string(CORVANE_TEST_OUTPUT) + "/dropdown/watch.png"));
}

TEST_F(WatchTest, LooksAndColourPresets)
{
    EXPECT_EQ(Watch->Style(), wsClassic);
    // A new watch has the wsClassic look with no hour marks. Setting wsClassic again changes
    // nothing, so a look is applied only when it changes.
    EXPECT_EQ(Watch->Appearance()->HourMarkLength(), 0) << "a new clock shows the plain defaults";
    Watch->SetStyle(wsClassic);
    EXPECT_EQ(Watch->Appearance()->HourMarkLength(), 0) << "the current look is not applied again";

    Watch->SetBounds(0, 0, 180, 180);
    Watch->SetStyle(wsSuperNova);
    EXPECT_EQ(Watch->Appearance()->HourMarkLength(), 40);
    EXPECT_EQ(Watch->Appearance()->MinuteMarkLength(), 60);
    Watch->SetStyle(wsSports);
    EXPECT_EQ(Watch->Appearance()->CenterPointSize(), 50);
    EXPECT_EQ(Watch->Appearance()->TickMarks(), tmQuartHours);

    int changes = 0;
    Watch->Appearance()->OnChange = [&](TObject*) { ++changes; };
    const TColor background = Watch->Appearance()->BackgroundColor();
    // tsCustom sets the centre point's outer border to black but leaves the background colour as
    // it was.
    Watch->SetComponentStyle(tsCustom);
    EXPECT_EQ(Watch->Appearance()->CenterPointOuterBorderColor(), clBlack);
    EXPECT_EQ(Watch->Appearance()->BackgroundColor(), background);
    Watch->SetComponentStyle(tsOffice2007Obsidian);
    EXPECT_EQ(Watch->Appearance()->AMPMColor(), static_cast<TColor>(0x5C534C));
    EXPECT_EQ(Watch->Appearance()->HourFont()->Color(), static_cast<TColor>(0xF2F1F0));
    EXPECT_EQ(Watch->Appearance()->HourPointerShadow(), clWhite);
    // The colour presets change the appearance through its setters, so its OnChange fires.
    EXPECT_GT(changes, 0);

    Watch->SetTime(EncodeTime(10, 8, 0, 0));
    // Each look is saved under its numeric enum value, so the file names follow the order of
    // TWatchStyle.
    for (const TWatchStyle look : {wsTower, wsFluorescent, wsBlueStar, wsBlackWhite}) {
        Watch->SetStyle(look);
        ProcessEvents();
        EXPECT_TRUE(SaveToPng(Watch, std::string(CORVANE_TEST_OUTPUT) + "/dropdown/watch-look-" +
                                         std::to_string(static_cast<int>(look)) + ".png"));
    }
}

TEST_F(WatchTest, ALookStartsFromTheDefaults)
{
    Watch->SetComponentStyle(tsOffice2007Obsidian);
    Watch->SetStyle(wsTower);
    // After the dark Obsidian preset, wsTower's hour colour and minute hand are black again, so
    // applying a look resets the preset colours as well.
    EXPECT_EQ(Watch->Appearance()->HourColor(), clBlack) << "nothing of the colour preset is left";
    EXPECT_EQ(Watch->Appearance()->MinutePointer(), clBlack);
}
