/*
 * Tests the date-time picker by driving it as a user would, with keys, typed digits, wheel notches
 * and clicks, and then reading back its text, its current field and its value. The fixture puts
 * one focused picker on the form with the format dd.MM.yyyy and the value 31 January 2024
 * 10:20:30, and counts OnChange calls. Each test changes the kind, format or value from code first
 * and then sends input. A panel subclass at the end watches the change notifications that the
 * picker sends to its parent.
 */
#include "platform/ui/DateTimePicker.h"

#include "UiTestSupport.h"
#include "platform/rtl/Locale.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/MonthCalendar.h"

using namespace TestHarness;

namespace {

class DateTimePickerTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The picker is owned and parented by the form, is shown before it takes the focus, and
        // gets keys only while it has the focus.
        Picker = new TDateTimePicker(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(10, 10, 160, 22);
        Picker->SetFormat("dd.MM.yyyy");
        Picker->SetDateTime(EncodeDate(2024, 1, 31) + EncodeTime(10, 20, 30, 0));
        // Changes counts only edits made through input: the values set from code at 68 and 274 add
        // nothing to it.
        Picker->OnChange = [this](TObject*) { ++Changes; };
        ShowAndActivate(Form);
        Picker->SetFocus();
    }

    TDateTimePicker* Picker = nullptr;
    int Changes = 0;
};

}  // namespace

TEST_F(DateTimePickerTest, KeysStepTheCurrentFieldInsideItsRange)
{
    // The year is 2024, a leap year, so February ends on the 29th. For "End and Home", End selects
    // the year and Down gives 2023, then Home selects the day and Down turns 31 into 30.
    const struct {
        const char* name;
        std::vector<uint16_t> keys;
        const char* text;
    } cases[] = {
        {"month up clamps 31 January to the last of February", {VK_RIGHT, VK_UP}, "29.02.2024"},
        {"year up from 29 February", {VK_RIGHT, VK_UP, VK_RIGHT, VK_UP}, "28.02.2025"},
        {"day up wraps inside the month", {VK_UP}, "01.01.2024"},
        {"month down wraps to December of the same year", {VK_RIGHT, VK_DOWN}, "31.12.2024"},
        {"End and Home move to the last and first field", {VK_END, VK_DOWN, VK_HOME, VK_DOWN}, "30.01.2023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the value and selects the day field, because the case before may have
        // changed both.
        Picker->SetDateTime(EncodeDate(2024, 1, 31) + EncodeTime(10, 20, 30, 0));
        Picker->SetCurrentPart(0);
        for (const uint16_t k : c.keys) PressKey(Picker, k);
        EXPECT_EQ(Picker->Text(), c.text);
        // Only the date fields move, so the time of day set at 49 must come through unchanged.
        EXPECT_NEAR(Picker->Time(), EncodeTime(10, 20, 30, 0), 1e-8) << "the time of day stays";
    }
    // The wheel steps the current field too.
    Picker->SetDateTime(EncodeDate(2024, 1, 31));
    Picker->SetCurrentPart(1);
    // One notch is 120. The month goes up one and 31 is clamped to the 29th. The notch down
    // returns to January but keeps the 29th, because a step forgets the day that was clamped.
    Wheel(Picker, 20, 10, 120);
    EXPECT_EQ(Picker->Text(), "29.02.2024");
    Wheel(Picker, 20, 10, -120);
    EXPECT_EQ(Picker->Text(), "29.01.2024");
}

TEST_F(DateTimePickerTest, TimeFieldsWrapWithoutTouchingTheDay)
{
    Picker->SetKind(dtkTime);
    Picker->SetFormat("");  // the time kind's own format
    Picker->SetDateTime(EncodeDate(2024, 1, 31) + EncodeTime(23, 59, 59, 0));
    EXPECT_EQ(Picker->Text(), "23:59:59");
    // End selects the seconds. Each Up then wraps 59 to 00, and each Left moves to the field
    // before, so the hours wrap too, 23 to 00, without the date moving on.
    PressKey(Picker, VK_END);
    PressKey(Picker, VK_UP);
    PressKey(Picker, VK_LEFT);
    PressKey(Picker, VK_UP);
    PressKey(Picker, VK_LEFT);
    PressKey(Picker, VK_UP);
    EXPECT_EQ(Picker->Text(), "00:00:00");
    EXPECT_DOUBLE_EQ(Picker->Date(), EncodeDate(2024, 1, 31));
    // There is one change for each of the three steps; SetKind, SetFormat and SetDateTime from
    // code add none.
    EXPECT_EQ(Changes, 3);
}

TEST_F(DateTimePickerTest, DigitsTypeTheFieldAndClampIt)
{
    TypeText(Picker, "31");
    PressKey(Picker, VK_RIGHT);
    // A 4 completes the month because no month can follow it with a second digit. Day 31 then
    // becomes 30.
    TypeText(Picker, "4");
    EXPECT_EQ(Picker->Text(), "30.04.2024") << "31 April is the last of April";
    PressKey(Picker, VK_RIGHT);
    // "20" already counts as 2020. The 3 starts a four-digit year and leaves 2020 on view until
    // the next digit gives 2031.
    TypeText(Picker, "203");
    EXPECT_EQ(Picker->Text(), "30.04.2020") << "two digits are a year with its century; a third waits for the fourth";
    TypeText(Picker, "1");
    EXPECT_EQ(Picker->Text(), "30.04.2031");
    PressKey(Picker, VK_HOME);
    TypeText(Picker, "0");
    EXPECT_EQ(Picker->Text(), "01.04.2031") << "day 0 is day 1";
    // The locale's short date format when none is given.
    const std::string saved = FormatSettings().ShortDateFormat;
    // The locale setting is shared by the other tests, so it is restored at 100 once the empty
    // format has shown it in use.
    FormatSettings().ShortDateFormat = "yyyy-MM-dd";
    Picker->SetFormat("");
    EXPECT_EQ(Picker->Text(), "2031-04-01");
    FormatSettings().ShortDateFormat = saved;
}

// A field is complete once it holds its digits or no second digit can follow. A separator shown between the fields
// ends the field being typed, and does nothing in a field where nothing was typed yet.
TEST_F(DateTimePickerTest, AFieldTakesDigitsWhileItsRangeAllowsAndASeparatorEndsIt)
{
    const struct {
        const char* name;
        TDateTimeKind kind;
        const char* typed;
        const char* text;
        int part;
        bool filled;
        const char* format = nullptr;
    } cases[] = {
        {"an hour of two digits", dtkTime, "15", "15:30:15", 0, true},
        {"an hour that may go on", dtkTime, "1", "01:30:15", 0, false},
        {"an hour digit above 2", dtkTime, "3", "03:30:15", 0, true},
        {"a minute digit above 5", dtkTime, "1:7", "01:07:15", 1, true},
        {"a separator with nothing typed", dtkTime, ":", "13:30:15", 0, false},
        {"a day that may go on", dtkDate, "3", "03.01.2024", 0, false},
        {"a day digit above 3", dtkDate, "4", "04.01.2024", 0, true},
        {"a month after its separator", dtkDate, "4.1", "04.01.2024", 1, false},
        {"a month of two digits", dtkDate, "4.12", "04.12.2024", 1, true},
        {"a year of two digits has its century", dtkDate, "4.12.20", "04.12.2020", 2, false},
        {"a year of two digits in the last century", dtkDate, "4.12.99", "04.12.1999", 2, false},
        {"a year of four digits", dtkDate, "4.12.1987", "04.12.1987", 2, true},
        {"a short year of two digits", dtkDate, "4.12.26", "04.12.26", 2, true, "dd.MM.yy"},
        {"a short year that may be a year in full", dtkDate, "4.12.20", "04.12.20", 2, false, "dd.MM.yy"},
        {"a short year typed in full", dtkDate, "4.12.2025", "04.12.25", 2, true, "dd.MM.yy"},
        {"a short year of the last century in full", dtkDate, "4.12.1999", "04.12.99", 2, true, "dd.MM.yy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picker->SetKind(c.kind);
        // The time cases start at 13:30:15, so "the separator with nothing typed" keeps 13 and
        // leaves field 0 selected.
        Picker->SetFormat(c.format ? c.format : c.kind == dtkTime ? "HH:mm:ss" : "dd.MM.yyyy");
        Picker->SetDateTime(EncodeDate(2024, 1, 31) + EncodeTime(13, 30, 15, 0));
        Picker->SetCurrentPart(0);
        TypeText(Picker, c.typed);
        EXPECT_EQ(Picker->Text(), c.text);
        // Filling a field does not move on to the next one. Only a separator does, as in "1:7",
        // which ends the hour at 01 and types 7 into the minutes.
        EXPECT_EQ(Picker->CurrentPart(), c.part);
        EXPECT_EQ(Picker->PartFilled(), c.filled);
    }
}

// A day typed before a month or year that has it stays the day typed, though the month shown while typing is
// shorter; a step forgets it.
TEST_F(DateTimePickerTest, ATypedDayOutlastsAShorterMonthShownWhileTyping)
{
    const struct {
        const char* name;
        TDateTime before;
        const char* typed;  // '>' moves to the next field
        const char* text;
    } cases[] = {
        {"the 31st in March", EncodeDate(2026, 2, 10), "31>03", "31.03.2026"},
        {"29 February of a leap year", EncodeDate(2026, 12, 10), "29>02>2024", "29.02.2024"},
        {"the 31st in April", EncodeDate(2026, 2, 10), "31>04", "30.04.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picker->SetDateTime(c.before);
        Picker->SetCurrentPart(0);
        // Each other character is typed on its own, just as separate key presses would come.
        for (const char* k = c.typed; *k; ++k) {
            if (*k == '>')
                PressKey(Picker, VK_RIGHT);
            else
                TypeText(Picker, std::string(1, *k));
        }
        EXPECT_EQ(Picker->Text(), c.text);
    }
    Picker->SetDateTime(EncodeDate(2026, 2, 10));
    Picker->SetCurrentPart(0);
    TypeText(Picker, "31");
    PressKey(Picker, VK_RIGHT);
    // The 31 typed in February shows as 28. After Right, Up steps the month to March and keeps the
    // 28 that was shown, not the 31 that was typed.
    PressKey(Picker, VK_UP);
    EXPECT_EQ(Picker->Text(), "28.03.2026") << "a step keeps the day shown";
}

// Changes reaches 4: the click unchecks, Space checks, the second click unchecks, and Up checks
// again while it also wraps the day from 31 to 01.
TEST_F(DateTimePickerTest, CheckBoxMarksTheValueUnset)
{
    Picker->SetShowCheckbox(true);
    const TRect box = Picker->CheckboxRect();
    Click(Picker, box.Left + 3, box.Top + 3);
    EXPECT_FALSE(Picker->Checked());
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(SaveToPng(Form, OutputPath("DateTimePicker_unchecked.png")));
    PressKey(Picker, VK_SPACE);
    EXPECT_TRUE(Picker->Checked());
    Click(Picker, box.Left + 3, box.Top + 3);
    PressKey(Picker, VK_UP);  // editing a field sets the value again
    EXPECT_TRUE(Picker->Checked());
    EXPECT_EQ(Picker->Text(), "01.01.2024");
    EXPECT_EQ(Changes, 4);
}

TEST_F(DateTimePickerTest, MonthCalendarDropsDownAndPicksADay)
{
    std::string log;
    Picker->OnDropDown = [&](TObject*) { log += "drop "; };
    Picker->OnCloseUp = [&](TObject*) { log += "close "; };
    PressKey(Picker, VK_F4);
    ASSERT_TRUE(Picker->DroppedDown());
    // The same calendar is used again after the later drop-downs at 223 and 232, so the test
    // relies on the picker keeping one calendar for all of them.
    TMonthCalendar* calendar = Picker->Calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2024, 1, 31));
    // The grid starts on a Monday. Because 1 January 2024 is itself a Monday, a whole week of
    // December comes before it.
    EXPECT_EQ(calendar->FirstShownDay(), EncodeDate(2023, 12, 25)) << "January 2024 starts on a Monday: a week before";
    EXPECT_EQ(FocusedControl(), Picker) << "the calendar never takes the focus";
    // A fixed today keeps the saved picture the same from one run to the next.
    calendar->SetToday(EncodeDate(2024, 1, 15));
    EXPECT_TRUE(SaveToPngWithPopups(Form, OutputPath("DateTimePicker_dropped.png")));

    // Keys go to the calendar while it is open: a day on, then Enter picks it and closes.
    PressKey(Picker, VK_RIGHT);
    PressKey(Picker, VK_RETURN);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->Text(), "01.02.2024");
    EXPECT_NEAR(Picker->Time(), EncodeTime(10, 20, 30, 0), 1e-8);
    EXPECT_EQ(log, "drop close ");
    EXPECT_EQ(Changes, 1);

    // A click on the drop button, then on a day of the calendar.
    const TRect button = Picker->ButtonRect();
    Click(Picker, button.Left + 5, button.Top + 5);
    ASSERT_TRUE(Picker->DroppedDown());
    const TRect day = calendar->DayRect(EncodeDate(2024, 2, 14));
    Click(calendar, day.Left + 3, day.Top + 3);
    EXPECT_EQ(Picker->Text(), "14.02.2024");
    EXPECT_FALSE(Picker->DroppedDown());

    // Escape closes without a change; a day past MaxDate cannot be picked.
    Picker->SetMaxDate(EncodeDate(2024, 2, 20));
    PressKey(Picker, VK_DOWN, ssAlt);
    ASSERT_TRUE(Picker->DroppedDown());
    // Down moves a week, from 14 to 21 February, and MaxDate holds it at the 20th.
    PressKey(Picker, VK_DOWN);
    EXPECT_DOUBLE_EQ(calendar->Date(), EncodeDate(2024, 2, 20));
    PressKey(Picker, VK_ESCAPE);
    EXPECT_FALSE(Picker->DroppedDown());
    EXPECT_EQ(Picker->Text(), "14.02.2024");
    // Escape keeps the 14th, so only the Enter pick and the click pick counted as changes.
    EXPECT_EQ(Changes, 2);
}

namespace {

// Records the pickers' change notifications it passes on.
class TNotifiedPanel : public TPanel {
public:
    using TPanel::TPanel;
    std::vector<uint32_t> Flags;

protected:
    void Dispatch(TMessage& m) override
    {
        // The notification is recorded and then passed on to TPanel, so the panel's own handling
        // still takes place.
        if (m.Msg == WM_NOTIFY && TWMNotify(m).NMHdr()->code == DTN_DATETIMECHANGE)
            Flags.push_back(reinterpret_cast<const NMDATETIMECHANGE*>(m.LParam)->dwFlags);
        TPanel::Dispatch(m);
    }
};

}  // namespace

TEST_F(DateTimePickerTest, ChangesReachTheParentAndComeBackAsOnChange)
{
    auto* panel = new TNotifiedPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(10, 50, 200, 40);
    Picker->SetParent(panel);
    Picker->SetBounds(5, 5, 160, 22);
    Picker->SetShowCheckbox(true);
    // The picker gets the focus again after it moves into the panel, so that the keys at 270 reach
    // it.
    Picker->SetFocus();
    PressKey(Picker, VK_UP);
    PressKey(Picker, VK_SPACE);
    // Up sends a valid date. Space then unchecks the box, which sends GDT_NONE.
    EXPECT_EQ(panel->Flags, (std::vector<uint32_t>{GDT_VALID, GDT_NONE}));
    EXPECT_EQ(Changes, 2);
    Picker->SetDateTime(EncodeDate(2020, 1, 1));  // from code: no notification
    EXPECT_EQ(panel->Flags.size(), 2u);
}
