// The date and time editors of the column grid driven with real keys: the date picker, the time picker, the
// date-and-time picker and the time drop-down, and how they read and write the cell's text.
#include "grid/base/TextRoutines.h"
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridDropDownAccess.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/LanguageScope.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace TestHarness;

using DateEditorsTest = ColumnEditorForm;

TEST_F(DateEditorsTest, DatePickerShowsTheCellsDateAndWritesItsOwnText)
{
    Grid->SetCells(6, 3, "12/24/2026");
    Open(edDateEdit, 3);
    TGridDatePicker* picker = Grid->DateTimePicker();
    ASSERT_TRUE(picker->Visible());
    EXPECT_EQ(FocusedControl(), picker);
    EXPECT_EQ(picker->Kind(), dtkDate);
    EXPECT_EQ(picker->DateTime(), EncodeDate(2026, 12, 24));
    EXPECT_EQ(picker->Top(), Grid->CellRect(6, 3).Top);
    Picture("date_editor");

    Press(VK_UP);  // the month field wraps to January
    Press(VK_RETURN);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "1/24/2026");
    EXPECT_TRUE(Grid->Focused());

    Open(edDateEdit, 3);
    Press(VK_UP);
    Press(VK_ESCAPE);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "1/24/2026") << "Escape reads the cell's date back";

    // A text that is no date opens on today.
    Grid->SetCells(6, 4, "soon");
    Open(edDateEdit, 4);
    EXPECT_EQ(std::floor(picker->DateTime()), std::floor(Now()));
    Press(VK_ESCAPE);
}

TEST_F(DateEditorsTest, DateWithinThePickersLimitsStaysAndOneBeyondComesBackToTheLimit)
{
    TGridDatePicker* picker = Grid->DateTimePicker();
    picker->SetMinDate(EncodeDate(2026, 1, 1));
    picker->SetMaxDate(EncodeDate(2026, 12, 31));
    const struct {
        const char* text;
        TDateTime opens;
    } cases[] = {{"1/1/2026", EncodeDate(2026, 1, 1)},
                 {"12/31/2026", EncodeDate(2026, 12, 31)},
                 {"6/1/2027", EncodeDate(2026, 12, 31)},
                 {"6/1/2020", EncodeDate(2026, 1, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Grid->SetCells(6, 2, c.text);
        Open(edDateEdit, 2);
        EXPECT_EQ(picker->DateTime(), c.opens);
        Press(VK_ESCAPE);
    }
}

TEST_F(DateEditorsTest, CustomDateReaderTurnsTheTextIntoTheDate)
{
    Grid->OnCustomStrToDate = [](TObject*, const std::string& text, TDateTime& date) {
        if (text == "xmas") date = EncodeDate(2026, 12, 25);
    };
    Grid->SetCells(6, 2, "xmas");
    Open(edDateEditUpDown, 2);
    EXPECT_EQ(Grid->DateTimePicker()->DateTime(), EncodeDate(2026, 12, 25));
    EXPECT_EQ(Grid->DateTimePicker()->DateMode(), dmUpDown);
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 2), "xmas") << "left unchanged, the cell keeps its own text";
    Open(edDateEditUpDown, 2);
    Press(VK_UP);  // the month wraps to January
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 2), "1/25/2026");
}

TEST_F(DateEditorsTest, TimePickerReadsAndWritesTheTime)
{
    Grid->SetCells(6, 5, "7:05");
    Open(edTimeEdit, 5);
    TGridDatePicker* picker = Grid->DateTimePicker();
    ASSERT_TRUE(picker->Visible());
    EXPECT_EQ(picker->Kind(), dtkTime);
    EXPECT_NEAR(picker->Time(), EncodeTime(7, 5, 0, 0), 1e-9);
    Picture("time_editor");
    Press(VK_UP);  // the hour
    Press(VK_RETURN);
    EXPECT_EQ(Grid->Cells(6, 5), "08:05:00");
}

// Times typed over "13:30:15", each key as a user types it: the key that opens the editor is the first digit, a
// field takes two digits where a second can follow, a field not typed keeps its value, and a separator right after
// a field that moved on by itself moves no further.
TEST_F(DateEditorsTest, TheTimeEditorTakesWhatIsTypedTwoDigitsAField)
{
    const struct {
        const char* typed;
        const char* after;
    } cases[] = {
        {"0815", "08:15:15"}, {"08:15", "08:15:15"}, {"1530", "15:30:15"},
        {"345", "03:45:15"},      // an hour digit above 2 moves on at once
        {"8:5", "08:05:15"},      // a minute of one digit ends with the edit
        {"1:7", "01:07:15"},      // a separator ends a field of one digit
        {"081530", "08:15:30"},   // all three fields
    };
    for (const bool byF2 : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(byF2 ? "F2, then " : "") + c.typed);
            Grid->SetCells(6, 4, "13:30:15");
            Grid->Columns()->Items(6)->SetEditor(edTimeEdit);
            ClickCell(6, 4);
            if (byF2) Press(VK_F2);
            for (const char* k = c.typed; *k; ++k) {
                TypeText(FocusedControl(), std::string(1, *k));
                ProcessEvents();
                ASSERT_EQ(FocusedControl(), Grid->DateTimePicker()) << "the first key opens the editor";
            }
            Press(VK_RETURN);
            ASSERT_FALSE(Grid->DateTimePicker()->Visible());
            EXPECT_EQ(Grid->Cells(6, 4), c.after);
        }
    }
}

TEST_F(DateEditorsTest, DateAndTimePickerWritesShortDateAndTimeAndEscapeGivesTheStartBack)
{
    Grid->SetCells(6, 6, "12/24/2026 13:45");
    Open(edDateTimeEdit, 6);
    TGridDateTimePicker* picker = Grid->DateAndTimePicker();
    ASSERT_TRUE(picker->Visible());
    EXPECT_NEAR(picker->DateTime(), EncodeDate(2026, 12, 24) + EncodeTime(13, 45, 0, 0), 1e-6);
    Picture("date_and_time_editor");
    std::vector<TDateTime> changes;
    Grid->OnDateTimeChange = [&](TObject*, int, int, TDateTime value) { changes.push_back(value); };
    picker->SetDateTime(EncodeDate(2026, 12, 25) + EncodeTime(8, 30, 0, 0));
    Press(VK_RETURN);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(6, 6), "12/25/2026 08:30");

    Open(edDateTimeEdit, 6);
    picker->SetDateTime(EncodeDate(2030, 1, 1));
    Press(VK_ESCAPE);
    EXPECT_EQ(Grid->Cells(6, 6), "12/25/2026 08:30");
}

// The time drop-down shows "12:  :  " for a typed "12": the cell must get a time, or keep its text.
TEST_F(DateEditorsTest, TimeDropDownWritesAWholeTimeOrLeavesTheCell)
{
    const struct {
        const char* name;
        const char* before;
        const char* shown;  // what the edit shows after the typing
        const char* after;
    } cases[] = {{"hours only", "", "12:  :  ", "12:00:00"},
                 {"hours and minutes", "", "12:30:  ", "12:30:00"},
                 {"no time of day", "08:15:00", "99:  :  ", "08:15:00"},
                 {"nothing typed", "", "  :  :  ", ""}};
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetCells(6, row, c.before);
        Open(edTimePickerDropDown, row);
        auto* edit = dynamic_cast<TCustomEdit*>(Grid->DropDownEditor(edTimePickerDropDown));
        ASSERT_NE(edit, nullptr);
        edit->SetText(c.shown);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, row), c.after);
        ++row;
    }
}

TEST(GridDateText, ReadsTimesWithTheLocaleSeparator)
{
    const struct {
        const char* text;
        bool ok;
        int h, m, s;
    } cases[] = {{"7:05", true, 7, 5, 0},     {"23:59:59", true, 23, 59, 59}, {"12:30 PM", true, 12, 30, 0},
                 {"12:00 am", true, 0, 0, 0}, {"1:15 PM", true, 13, 15, 0},  {"24:00", false, 0, 0, 0},
                 {"7", false, 0, 0, 0},       {"7:5x", false, 0, 0, 0},      {"1:02:03:04", false, 0, 0, 0},
                 {"", false, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime t = -1;
        EXPECT_EQ(ParseTimeText(c.text, t), c.ok);
        if (c.ok) {
            EXPECT_NEAR(t, EncodeTime(c.h, c.m, c.s, 0), 1e-9);
        }
    }
}

TEST(GridDateText, FormatsInThePickersLetters)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DateSeparator = '.';
    FormatSettings().TimeSeparator = ':';
    const TDateTime v = EncodeDate(2026, 3, 7) + EncodeTime(14, 5, 9, 0);
    EXPECT_EQ(GridDateText::Format("d/M/yyyy HH:mm", v), "7.3.2026 14:05");
    EXPECT_EQ(GridDateText::Format("dd/MM/yy h:nn:ss", v), "07.03.26 2:05:09");
    FormatSettings() = saved;
}

}  // namespace

namespace {

TEST_F(DateEditorsTest, TheDroppedCalendarFollowsThePickersSwitchesAndFitsItsContent)
{
    Grid->SetCells(6, 3, "12/24/2026");
    std::vector<std::string> log;
    Grid->OnDatePickerDropDown = [&](TObject*, int row, int col) {
        log.push_back(std::to_string(col) + "," + std::to_string(row));
    };
    Open(edDateEdit, 3);
    TGridDatePicker* picker = Grid->DateTimePicker();
    const struct {
        const char* name;
        bool weeks, today, circle;
    } cases[] = {
        {"as made", false, true, true},
        {"week numbers, no today line", true, false, false},
        {"week numbers and today without its frame", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picker->SetWeeknumbers(c.weeks);
        picker->SetShowToday(c.today);
        picker->SetShowTodayCircle(c.circle);
        Press(VK_F4);
        TMonthCalendar* calendar = picker->Calendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->WeekNumbers(), c.weeks);
        EXPECT_EQ(calendar->ShowToday(), c.today);
        EXPECT_EQ(calendar->ShowTodayCircle(), c.circle);
        const TRect fit = calendar->MinReqRect();
        EXPECT_EQ(calendar->Width(), fit.Width() + 2);
        EXPECT_EQ(calendar->Height(), fit.Height() + 2);
        if (c.weeks && c.today) Picture("date_editor_calendar_weeks");
        Press(VK_F4);
        EXPECT_EQ(picker->Calendar(), nullptr);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"6,3", "6,3", "6,3"}));
    Press(VK_ESCAPE);
}

}  // namespace

namespace {

// With DirectDateClose a day picked in the calendar ends the edit at once, and the cell gets that day.
TEST_F(DateEditorsTest, DirectDateCloseWritesThePickedDay)
{
    Grid->MouseActions()->SetDirectDateClose(true);
    Grid->SetCells(6, 3, "12/24/2026");
    Open(edDateEdit, 3);
    TGridDatePicker* picker = Grid->DateTimePicker();
    Press(VK_F4);
    TMonthCalendar* calendar = picker->Calendar();
    ASSERT_NE(calendar, nullptr);
    const TRect day = calendar->DayRect(EncodeDate(2026, 12, 10));
    Click(calendar, day.Left + 3, day.Top + 3);
    ProcessEvents();
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->Cells(6, 3), "12/10/2026");
}

}  // namespace

namespace {

// The settings dates are typed in: a month-first short date with '/', a day-first one with '.', and the Hebrew
// locale's own (dd/MM/yy) with the grid right to left.
struct TDateSetting {
    const char* Name;
    const char* Locale;     // null: the short date and separator below
    const char* ShortDate;  // the locale's, when a locale is named
    char32_t Separator;
    const char* Sample;  // 24 December 2026 as the setting writes it
};

void PrintTo(const TDateSetting& s, std::ostream* os) { *os << s.Name; }

class DateTypingTest : public ColumnEditorForm, public testing::WithParamInterface<TDateSetting> {
protected:
    void SetUp() override
    {
        if (GetParam().Locale) Language = std::make_unique<TLanguageScope>(GetParam().Locale);
        ColumnEditorForm::SetUp();
        Grid->SetOptions(Grid->Options() | goTabs);
        if (!GetParam().Locale) {
            FormatSettings().ShortDateFormat = GetParam().ShortDate;
            FormatSettings().DateSeparator = GetParam().Separator;
            return;
        }
        FormatSettings() = LocaleFormatSettings(GetParam().Locale);
        if (FormatSettings().ShortDateFormat != GetParam().ShortDate)
            GTEST_SKIP() << "the locale " << GetParam().Locale << " is not installed";
        Grid->SetBiDiMode(bdRightToLeft);
        ProcessEvents();
    }
    void TearDown() override
    {
        ColumnEditorForm::TearDown();
        Language.reset();
    }
    // Each key pressed and released on its own, to whichever part of the editor has the focus.
    void TypeKeys(const std::string& keys)
    {
        for (const char k : keys) {
            TypeText(FocusedControl(), std::string(1, k));
            ProcessEvents();
        }
    }
    // The texts each setting is typed over and gives.
    struct TTyped {
        TEditorType Kind;
        const char* Before;
        const char* Typed;
        const char* After;
    };
    std::vector<TTyped> Cases() const
    {
        const std::string name = GetParam().Name;
        if (name == "month_first")
            return {
                {edDateEdit, "12/24/2026", "11", "11/24/2026"},
                {edDateEdit, "12/24/2026", "11/15", "11/15/2026"},
                {edDateEdit, "12/24/2026", "3/15/2025", "3/15/2025"},
                {edDateEdit, "12/24/2026", "03152025", "3/15/2025"},
                {edDateEditUpDown, "12/24/2026", "1031", "10/31/2026"},
                {edDateEditUpDown, "12/24/2026", "2292024", "2/29/2024"},
                {edDateTimeEdit, "12/24/2026 13:45", "11", "11/24/2026 13:45"},
                {edDateTimeEdit, "12/24/2026 13:45", "122420261545", "12/24/2026 15:45"},
                {edDateTimeEdit, "12/24/2026 13:45", "3/15/2025 15:45", "3/15/2025 15:45"},
                {edDateTimeEdit, "12/24/2026 13:45", "3/15/2025 9:5", "3/15/2025 09:05"},
                {edDateEdit, "12/24/2026", "3/15/99", "3/15/1999"},
                {edDateTimeEdit, "12/24/2026 13:45", "3/15/25 15:45", "3/15/2025 15:45"},
            };
        if (name == "day_first")
            return {
                {edDateEdit, "24.12.2026", "15.03.2025", "15.03.2025"},
                {edDateEdit, "24.12.2026", "1503", "15.03.2026"},
                {edDateEdit, "24.12.2026", "5.3", "05.03.2026"},
                {edDateEditUpDown, "24.02.2026", "31032025", "31.03.2025"},
                {edDateEditUpDown, "24.12.2026", "29022024", "29.02.2024"},
                {edDateTimeEdit, "24.12.2026 13:45", "11", "11.12.2026 13:45"},
                {edDateTimeEdit, "24.12.2026 13:45", "150320251545", "15.03.2025 15:45"},
                {edDateTimeEdit, "24.12.2026 13:45", "15.03.2025 15:45", "15.03.2025 15:45"},
            };
        return {
            {edDateEdit, "24/12/26", "11", "11/12/26"},
            {edDateEdit, "24/12/26", "15/03/25", "15/03/25"},
            {edDateEdit, "24/12/26", "150325", "15/03/25"},
            {edDateEditUpDown, "24/12/26", "5/3", "05/03/26"},
            {edDateTimeEdit, "24/12/26 13:45", "11", "11/12/26 13:45"},
            {edDateTimeEdit, "24/12/26 13:45", "1503251545", "15/03/25 15:45"},
            {edDateTimeEdit, "24/12/26 13:45", "15/03/25 15:45", "15/03/25 15:45"},
            {edDateEdit, "24/12/26", "15/03/2025", "15/03/25"},
            {edDateTimeEdit, "24/12/26 13:45", "15/03/2025 15:45", "15/03/25 15:45"},
            {edDateTimeEdit, "24/12/26 13:45", "15/03/20 15:45", "15/03/20 15:45"},
            {edDateTimeEdit, "24/12/26 13:45", "15/03/1999 15:45", "15/03/99 15:45"},
        };
    }
    std::unique_ptr<TLanguageScope> Language;
};

// A field moves on once it takes no more digits: two, or a first one no second can follow; a year once all its
// digits are in. A separator ends a field typed so far and moves no further right after a field moved on by itself.
// After the date the date-and-time editor's time part takes the keys. The key that opens an editor is its first.
TEST_P(DateTypingTest, DigitsFillAFieldBeforeItMovesOn)
{
    for (const bool byF2 : {false, true}) {
        for (const TTyped& c : Cases()) {
            SCOPED_TRACE(std::string(byF2 ? "F2, then " : "") + c.Typed + " over " + c.Before);
            Grid->SetCells(6, 3, c.Before);
            Grid->Columns()->Items(6)->SetEditor(c.Kind);
            ClickCell(6, 3);
            if (byF2) Press(VK_F2);
            TypeKeys(c.Typed);
            TWinControl* editor = c.Kind == edDateTimeEdit ? static_cast<TWinControl*>(Grid->DateAndTimePicker())
                                                           : Grid->DateTimePicker();
            ASSERT_TRUE(editor->Visible()) << "the first key opens the editor";
            Press(VK_RETURN);
            ASSERT_FALSE(editor->Visible());
            EXPECT_EQ(Grid->Cells(6, 3), c.After);
        }
    }
}

// Up and Down in the time part step the time field under the caret and no field of the date; Tab from there writes
// the value and goes to the next cell, as Tab from the date does.
TEST_P(DateTypingTest, TheTimePartStepsItsOwnFieldAndTabWritesIt)
{
    const std::string date = GetParam().Sample;
    const struct {
        int field;
        uint16_t key;
        const char* after;
    } cases[] = {{0, VK_UP, " 14:45"}, {1, VK_DOWN, " 13:44"}, {0, VK_DOWN, " 12:45"}};
    Grid->Columns()->Items(6)->SetEditor(edDateTimeEdit);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        Grid->SetCells(6, 3, date + " 13:45");
        ClickCell(6, 3);
        Press(VK_F2);
        TGridDateTimePicker* picker = Grid->DateAndTimePicker();
        ASSERT_TRUE(picker->Visible());
        TCustomDateTimePicker* time = picker->TimePicker();
        ASSERT_NE(time, nullptr);
        const TRect field = time->FieldRect(c.field);
        DoubleClick(time, field.Left + 2, (field.Top + field.Bottom) / 2);
        ProcessEvents();
        ASSERT_EQ(FocusedControl(), time);
        Press(c.key);
        Press(VK_TAB);
        EXPECT_FALSE(picker->Visible());
        EXPECT_EQ(Grid->Cells(6, 3), date + c.after);
        ExpectAt(7, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DateTypingTest,
                         testing::Values(TDateSetting{"month_first", nullptr, "M/d/yyyy", '/', "12/24/2026"},
                                         TDateSetting{"day_first", nullptr, "dd.MM.yyyy", '.', "24.12.2026"},
                                         TDateSetting{"hebrew_rtl", "he_IL.UTF-8", "dd/MM/yy", '/', "24/12/26"}),
                         [](const testing::TestParamInfo<TDateSetting>& info) { return std::string(info.param.Name); });

}  // namespace
