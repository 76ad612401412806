// The month calendar's week numbers and today line, with real clicks.
#include "UiTestSupport.h"

#include "platform/rtl/Locale.h"
#include "platform/ui/MonthCalendar.h"

using namespace TestHarness;

TEST(IsoWeekNumber, CountsFromTheWeekOfTheYearsFirstThursday)
{
    // ISO weeks start on Monday, and week 1 is the week that holds the year's first Thursday.
    const struct {
        const char* name;
        int y, m, d, week;
    } cases[] = {
        {"a year starting on Thursday", 2026, 1, 1, 1},
        {"the Monday before it", 2025, 12, 29, 1},
        {"a Friday 1 January belongs to last year", 2027, 1, 1, 53},
        {"the Sunday ending that week", 2027, 1, 3, 53},
        {"the next Monday", 2027, 1, 4, 1},
        {"a December day in next year's week 1", 2024, 12, 30, 1},
        {"mid-year", 2026, 7, 15, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsoWeekNumber(EncodeDate(c.y, c.m, c.d)), c.week);
    }
}

class MonthCalendarTest : public UiTest {
protected:
    // Fixes the date format, today and the selected date, so layout and results do not depend on
    // the machine's locale or clock; TearDown restores the format.
    void SetUp() override
    {
        UiTest::SetUp();
        SavedFormat = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = "dd.MM.yyyy";
        Calendar = new TMonthCalendar(Form);
        Calendar->SetParent(Form);
        Calendar->SetLeft(10);
        Calendar->SetTop(10);
        Calendar->SetToday(EncodeDate(2026, 12, 13));
        Calendar->SetDate(EncodeDate(2026, 12, 2));
        Calendar->OnSelect = [this](TObject*) { ++Picked; };
        ShowAndActivate(Form);
    }
    void TearDown() override
    {
        FormatSettings().ShortDateFormat = SavedFormat;
        UiTest::TearDown();
    }
    // Shrinks the calendar to its minimum size and processes events, so the rectangles measured
    // afterwards belong to that layout.
    void FitToMinimum()
    {
        const TRect r = Calendar->MinReqRect();
        Calendar->SetBounds(Calendar->Left(), Calendar->Top(), r.Width(), r.Height());
        ProcessEvents();
    }

    std::string SavedFormat;
    TMonthCalendar* Calendar = nullptr;
    int Picked = 0;
};

TEST_F(MonthCalendarTest, WeekNumbersTakeAColumnLeftOfTheDays)
{
    const TSize plain(Calendar->MinReqRect().Width(), Calendar->MinReqRect().Height());
    Calendar->SetWeekNumbers(true);
    EXPECT_GT(Calendar->MinReqRect().Width(), plain.cx);
    FitToMinimum();
    const TRect week = Calendar->WeekNumberRect(0);
    ASSERT_FALSE(week.IsEmpty());
    const TDateTime first = Calendar->FirstShownDay();
    // 1 December 2026 is a Tuesday, so the first row starts on Monday 30 November.
    EXPECT_EQ(first, EncodeDate(2026, 11, 30));
    EXPECT_LE(week.Right, Calendar->DayRect(first).Left) << "the first week's number is left of its Monday";
    EXPECT_EQ(week.Top, Calendar->DayRect(first).Top);
    EXPECT_TRUE(SaveToPng(Form, OutputPath("MonthCalendar_week_numbers.png")));

    Calendar->SetWeekNumbers(false);
    EXPECT_TRUE(Calendar->WeekNumberRect(0).IsEmpty());
    EXPECT_EQ(Calendar->MinReqRect().Width(), plain.cx);
}

TEST_F(MonthCalendarTest, TheTodayLinePicksTodayAndCanBeLeftOut)
{
    FitToMinimum();
    const TRect today = Calendar->TodayRect();
    ASSERT_FALSE(today.IsEmpty());
    // The grid shows 6 weeks of 7 days, so day 41 counted from the first shown day is the last
    // cell.
    EXPECT_GE(today.Top, Calendar->DayRect(Calendar->FirstShownDay() + 41).Bottom) << "under the last week";
    EXPECT_LE(today.Bottom, Calendar->ClientHeight());
    EXPECT_TRUE(SaveToPng(Form, OutputPath("MonthCalendar_today.png")));
    Click(Calendar, today.Left + today.Width() / 2, today.Top + today.Height() / 2);
    EXPECT_EQ(Calendar->Date(), EncodeDate(2026, 12, 13));
    EXPECT_EQ(Picked, 1);

    // Today outside the limits cannot be picked from the line.
    Calendar->SetDate(EncodeDate(2026, 12, 2));
    // Today (13 December) now lies past the maximum, so clicking the line leaves the date and the
    // pick count unchanged.
    Calendar->SetMaxDate(EncodeDate(2026, 12, 10));
    Click(Calendar, today.Left + today.Width() / 2, today.Top + today.Height() / 2);
    EXPECT_EQ(Calendar->Date(), EncodeDate(2026, 12, 2));
    EXPECT_EQ(Picked, 1);

    const int withLine = Calendar->MinReqRect().Height();
    Calendar->SetShowToday(false);
    Calendar->SetShowTodayCircle(false);
    EXPECT_TRUE(Calendar->TodayRect().IsEmpty());
    // Turning off both the today line and the today circle frees height.
    EXPECT_LT(Calendar->MinReqRect().Height(), withLine);
    FitToMinimum();
    EXPECT_TRUE(SaveToPng(Form, OutputPath("MonthCalendar_no_today.png")));
}
