// The date and time editors read a cell's date and time as the day and time of day it names, in three settings: a
// month-first short date with four-digit years, a dotted day-first one, and the Hebrew locale (dd/MM/yy) right to
// left. Two-digit years have their century, 12-hour times their hour of the day, and what the user did not change
// (seconds, the time of day beside a date) goes back into the cell.
#include "grid/view/ColumnGridForm.h"
#include "grid/view/GridDatePickers.h"
#include "grid/view/GridEditors.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/LanguageScope.h"
#include "platform/ui/MonthCalendar.h"

#include <locale.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace TestHarness;

// One setting and the texts its cells hold: each `before` and what Up (or Down) and Return store over it.
struct TDateSetting {
    const char* name;
    const char* locale;  // a locale whose own settings are used, right to left; nullptr: shortDate and separator
    const char* shortDate;
    char32_t separator;
    struct TStep {
        const char* before;
        const char* up;
        const char* down;
    };
    TStep twoDigitYear;  // a year of this century written with two digits
    TStep lastCentury;   // and one of the last
    TStep dateAndTime;   // the date-and-time editor over a two-digit year
    TStep twelveHour;    // the date-and-time editor over a 12-hour time
    TStep seconds;       // the date-and-time editor over a time with seconds
    TStep timeOfDay;     // the date editors and the date spin over a date with a time of day
    const char* calendarCell;
    const char* picked;  // 20 March 2026 picked in the calendar opened over calendarCell
};

const TDateSetting Settings[] = {
    {"MonthFirst", nullptr, "M/d/yyyy", '/',
     {"3/5/26", "4/5/2026", "2/5/2026"},
     {"11/29/99", "12/29/1999", "10/29/1999"},
     {"3/5/26 07:05", "4/5/2026 07:05", "2/5/2026 07:05"},
     {"3/5/2026 7:05 PM", "4/5/2026 19:05", "2/5/2026 19:05"},
     {"3/5/2026 07:05:09", "4/5/2026 07:05:09", "2/5/2026 07:05:09"},
     {"3/5/2026 07:05", "4/5/2026 07:05", "2/5/2026 07:05"},
     "3/5/26", "3/20/2026"},
    {"Dotted", nullptr, "dd.MM.yyyy", '.',
     {"05.03.26", "06.03.2026", "04.03.2026"},
     {"29.11.99", "30.11.1999", "28.11.1999"},
     {"05.03.26 07:05", "06.03.2026 07:05", "04.03.2026 07:05"},
     {"05.03.2026 7:05 PM", "06.03.2026 19:05", "04.03.2026 19:05"},
     {"05.03.2026 07:05:09", "06.03.2026 07:05:09", "04.03.2026 07:05:09"},
     {"05.03.2026 07:05", "06.03.2026 07:05", "04.03.2026 07:05"},
     "05.03.26", "20.03.2026"},
    {"Hebrew", "he_IL.UTF-8", "dd/MM/yy", '/',
     {"05/03/26", "06/03/26", "04/03/26"},
     {"29/11/99", "30/11/99", "28/11/99"},
     {"05/03/26 07:05", "06/03/26 07:05", "04/03/26 07:05"},
     {"05/03/26 7:05 PM", "06/03/26 19:05", "04/03/26 19:05"},
     {"05/03/26 07:05:09", "06/03/26 07:05:09", "04/03/26 07:05:09"},
     {"05/03/26 07:05", "06/03/26 07:05", "04/03/26 07:05"},
     "05/03/26", "20/03/26"},
};

void PrintTo(const TDateSetting& s, std::ostream* os) { *os << s.name; }

class DateReadTest : public ColumnEditorForm, public ::testing::WithParamInterface<TDateSetting> {
protected:
    void SetUp() override
    {
        if (GetParam().locale) Language = std::make_unique<TLanguageScope>(GetParam().locale);
        ColumnEditorForm::SetUp();
        if (const char* name = GetParam().locale) {
            const locale_t made = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
            if (!made) GTEST_SKIP() << "the locale " << name << " is not installed";
            freelocale(made);
            FormatSettings() = LocaleFormatSettings(name);
            ASSERT_EQ(FormatSettings().ShortDateFormat, GetParam().shortDate);
            Grid->SetBiDiMode(bdRightToLeft);
            ProcessEvents();
        } else {
            FormatSettings().ShortDateFormat = GetParam().shortDate;
            FormatSettings().DateSeparator = GetParam().separator;
        }
    }
    void TearDown() override
    {
        ColumnEditorForm::TearDown();
        Language.reset();
    }
    // The text `kind` stores over `before` after the key and Return.
    std::string Stepped(TEditorType kind, const std::string& before, uint16_t key)
    {
        Grid->SetCells(6, 3, before);
        Open(kind, 3);
        EXPECT_TRUE(Grid->EditorMode());
        Press(key);
        Press(VK_RETURN);
        EXPECT_FALSE(Grid->EditorMode());
        return Grid->Cells(6, 3);
    }
    // The text a spin editor stores over `before` after a click on its up button and Return.
    std::string SpunUp(TEditorType kind, const std::string& before)
    {
        Grid->SetCells(6, 3, before);
        Open(kind, 3);
        TGridSpin* spin = Grid->SpinEdit();
        EXPECT_TRUE(spin->Visible());
        TVexTimerSpeedButton* up = spin->Button()->UpButton();
        const TPoint at = up->ClientToParent(TPoint(3, 3), spin->Button());
        Click(spin->Button(), at.X, at.Y);
        ProcessEvents();
        Press(VK_RETURN);
        return Grid->Cells(6, 3);
    }
    std::unique_ptr<TLanguageScope> Language;
};

TEST_P(DateReadTest, UpAndDownStepTheDateTheCellNames)
{
    const TDateSetting& s = GetParam();
    for (const TEditorType kind : {edDateEdit, edDateEditUpDown}) {
        SCOPED_TRACE(EnumName(kind));
        for (const TDateSetting::TStep& c : {s.twoDigitYear, s.lastCentury, s.timeOfDay}) {
            SCOPED_TRACE(c.before);
            EXPECT_EQ(Stepped(kind, c.before, VK_UP), c.up);
            EXPECT_EQ(Stepped(kind, c.before, VK_DOWN), c.down);
        }
    }
    SCOPED_TRACE("edDateTimeEdit");
    for (const TDateSetting::TStep& c : {s.dateAndTime, s.twelveHour, s.seconds, s.timeOfDay}) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(Stepped(edDateTimeEdit, c.before, VK_UP), c.up);
        EXPECT_EQ(Stepped(edDateTimeEdit, c.before, VK_DOWN), c.down);
    }
}

TEST_P(DateReadTest, TheSpinEditorsStepTheValueTheCellNames)
{
    const TDateSetting& s = GetParam();
    for (const TDateSetting::TStep& c : {s.twoDigitYear, s.timeOfDay}) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(SpunUp(edDateSpinEdit, c.before), c.up);
    }
    // The time spin writes its own form: hours, minutes and seconds on the 24-hour clock.
    const struct {
        const char* before;
        const char* up;
    } times[] = {{"7:05 PM", "20:05:00"}, {"12:30 AM", "1:30:00"}, {"12:15 PM", "13:15:00"}};
    for (const auto& c : times) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(SpunUp(edTimeSpinEdit, c.before), c.up);
    }
}

TEST_P(DateReadTest, TheCalendarOpensOnTheCellsMonthAndAPickedDayGoesIn)
{
    const TDateSetting& s = GetParam();
    Grid->SetCells(6, 3, s.calendarCell);
    Open(edDateEdit, 3);
    TGridDatePicker* picker = Grid->DateTimePicker();
    Press(VK_F4);
    TMonthCalendar* calendar = picker->Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Date(), EncodeDate(2026, 3, 5));
    const TRect day = calendar->DayRect(EncodeDate(2026, 3, 20));
    ASSERT_FALSE(day.IsEmpty()) << "20 March 2026 is on the calendar";
    Picture(std::string("calendar_over_two_digit_year_") + s.name);
    Click(calendar, day.Left + 3, day.Top + 3);
    ProcessEvents();
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(6, 3), s.picked);
}

// A time the editor cannot read opens on now; left alone, the cell keeps its text.
TEST_P(DateReadTest, ATimeTheEditorCannotReadStaysUnlessChanged)
{
    for (const char* before : {"3/5/2026 7 o'clock", "05.03.2026 25:00", "soon"}) {
        SCOPED_TRACE(before);
        Grid->SetCells(6, 3, before);
        Open(edDateTimeEdit, 3);
        EXPECT_NEAR(Grid->DateAndTimePicker()->DateTime(), Now(), 1.0 / 24);
        Press(VK_RETURN);
        EXPECT_EQ(Grid->Cells(6, 3), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DateReadTest, ::testing::ValuesIn(Settings),
                         [](const ::testing::TestParamInfo<TDateSetting>& info) { return info.param.name; });

}  // namespace
