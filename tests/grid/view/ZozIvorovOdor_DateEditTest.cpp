// The date and time editors of the column grid driven with real keys: the date picker, the time picker, the
// date-and-time picker and the time drop-down, and how they read and write the cell's text.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridDropDownAccess.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/StdCtrls.h"

#include <cmath>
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
        EXPECT_EQ(GridDateText::ReadTime(c.text, t), c.ok);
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
