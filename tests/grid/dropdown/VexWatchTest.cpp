#include "grid/dropdown/VexWatch.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>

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
        Watch->SetAnimation(false);
    }
    void TearDown() override
    {
        delete Form;
        ProcessEvents();
    }
    std::string Shown() const { return FormatDateTime("hh:nn", Watch->Time()); }
    TForm* Form = nullptr;
    TVexWatch* Watch = nullptr;
};

}  // namespace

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
    EXPECT_EQ(MinuteFromPoint(90, 90, 90, 170), 30) << "straight below";
    EXPECT_EQ(MinuteFromPoint(90, 90, 90, 10), 0) << "straight above";
    EXPECT_EQ(MinuteFromPoint(90, 90, 170, 90), 15);
    EXPECT_EQ(MinuteFromPoint(90, 90, 10, 90), 45);
    EXPECT_EQ(AnimationStep(59, 10), 6);
    EXPECT_EQ(AnimationStep(3, 10), 1) << "at least one";
    EXPECT_EQ(AnimationStep(59, 0), 59) << "a factor below 1 counts as 1";
    EXPECT_EQ(AnimationStep(59, -4), 59);
    EXPECT_EQ(AnimationStep(300, 1), 300) << "no byte to overflow";
}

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
    EXPECT_EQ(Watch->AM(), false) << "12:10 is afternoon";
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
    while (Watch->Animating() && ticks < 100) {
        Watch->AnimationTimerTick();
        ++ticks;
    }
    EXPECT_EQ(Shown(), "10:59");
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(changes, 1);

    Watch->SetAnimationFactor(0);
    Watch->SetMinute(30);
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
    Click(Watch, c.X + 40, c.Y - 3);  // inside, at 3 o'clock
    EXPECT_EQ(Shown(), "03:10");
    Click(Watch, c.X - 1, 2);  // outside, straight up
    EXPECT_EQ(Shown(), "03:00");
    Click(Watch, c.X - 4, c.Y - 60);  // inside, just left of 12 in the morning
    EXPECT_EQ(Shown(), "00:00");
    const TRect ampm = Watch->GetAMPMRect();
    Click(Watch, (ampm.Left + ampm.Right) / 2, (ampm.Top + ampm.Bottom) / 2);
    EXPECT_EQ(Shown(), "12:00");
    EXPECT_FALSE(Watch->AM());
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
    Watch->SetComponentStyle(tsCustom);
    EXPECT_EQ(Watch->Appearance()->CenterPointOuterBorderColor(), clBlack);
    EXPECT_EQ(Watch->Appearance()->BackgroundColor(), background);
    Watch->SetComponentStyle(tsOffice2007Obsidian);
    EXPECT_EQ(Watch->Appearance()->AMPMColor(), static_cast<TColor>(0x5C534C));
    EXPECT_EQ(Watch->Appearance()->HourFont()->Color(), static_cast<TColor>(0xF2F1F0));
    EXPECT_EQ(Watch->Appearance()->HourPointerShadow(), clWhite);
    EXPECT_GT(changes, 0);

    Watch->SetTime(EncodeTime(10, 8, 0, 0));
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
    EXPECT_EQ(Watch->Appearance()->HourColor(), clBlack) << "nothing of the colour preset is left";
    EXPECT_EQ(Watch->Appearance()->MinutePointer(), clBlack);
}
