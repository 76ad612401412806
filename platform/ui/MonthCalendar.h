#pragma once
// A month calendar: the month's title between two arrows, the week days, and six weeks of days with the chosen
// day marked and today framed. Clicks and keys move the chosen day; a click on a day or Enter picks it. The
// date-time picker shows one as its drop-down.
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

    // Where things are, in client coordinates.
    TRect PrevButtonRect() const;
    TRect NextButtonRect() const;
    TRect DayRect(TDateTime day) const;  // empty when the day is not shown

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

    TDateTime FDate = 0;
    TDateTime FToday = 0;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
};

// The day `months` months after `date`, the day clamped to the length of that month (31 January + 1 is the last
// of February).
TDateTime AddMonthsClamped(TDateTime date, int months);
