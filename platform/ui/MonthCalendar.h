#pragma once
// A month calendar: the month's title between two arrows, the week days, and six weeks of days with the chosen
// day marked and today framed; optionally the weeks' numbers on the left and a "Today:" line at the bottom.
// Clicks and keys move the chosen day; a click on a day, on the today line, or Enter picks it. The date-time
// picker shows one as its drop-down.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"

#include <string>

class TMonthCalendar : public TCustomControl {
public:
    explicit TMonthCalendar(TComponent* AOwner);
    std::string ClassName() const override { return "TMonthCalendar"; }

    // The chosen day (whole days); showing its month.
    TDateTime Date() const { return FDate; }
    void SetDate(TDateTime value);
    // The first day shown (a Monday, on or before the 1st of the month shown).
    TDateTime FirstShownDay() const;
    // Bounds of the chosen day (0 = none).
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime value) { FMinDate = value; }
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime value) { FMaxDate = value; }
    // Today as the calendar frames it; tests fix it.
    TDateTime Today() const { return FToday; }
    void SetToday(TDateTime value);
    // The ISO week number of each shown week, in a column left of the days (off at first).
    bool WeekNumbers() const { return FWeekNumbers; }
    void SetWeekNumbers(bool value);
    // The "Today:" line under the days (on at first).
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool value);
    // The frame round today's day and before the today line (on at first).
    bool ShowTodayCircle() const { return FShowTodayCircle; }
    void SetShowTodayCircle(bool value);
    // The smallest client size that shows everything in the control's font, as (0, 0, width, height).
    TRect MinReqRect();

    // Where things are, in client coordinates.
    TRect PrevButtonRect() const;
    TRect NextButtonRect() const;
    TRect DayRect(TDateTime day) const;  // empty when the day is not shown
    TRect WeekNumberRect(int week) const;  // week 0..5 of those shown; empty without week numbers
    TRect TodayRect() const;             // the today line; empty without it

    // A day was picked (click or Enter); Escape asks to close without one.
    TNotifyEvent OnSelect;
    TNotifyEvent OnCancel;
    // The chosen day moved.
    TNotifyEvent OnChange;

    // Keys as the calendar takes them; the picker forwards them while the calendar is dropped down.
    // Answers true when the key was taken.
    bool HandleKey(uint16_t key, TShiftState shift);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

private:
    void Choose(TDateTime day);
    int CellWidth() const;
    int CellHeight() const;
    int TitleHeight() const;
    int DaysLeft() const;  // x of the first day column

    bool FWeekNumbers = false;
    bool FShowToday = true;
    bool FShowTodayCircle = true;

    TDateTime FDate = 0;
    TDateTime FToday = 0;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
};

// The ISO 8601 number of the week `day` lies in: weeks start on Monday, week 1 holds the year's first Thursday.
int IsoWeekNumber(TDateTime day);

// The day `months` months after `date`, the day clamped to the length of that month (31 January + 1 is the last
// of February).
TDateTime AddMonthsClamped(TDateTime date, int months);
