#pragma once
// The date and time editors the big grid places over a cell: TGridDatePicker for edDateEdit, edDateEditUpDown and
// edTimeEdit (Return and Tab commit and validate; Escape reads the cell's text back), TGridDateTimePicker
// for edDateTimeEdit (no validation: Return and Tab only leave it, Escape puts the starting value back). Made on
// first use, owned by the grid, hidden between edits.
#include "grid/base/VexDateTimePicker.h"
#include "grid/base/ZodDateTimePicker.h"
#include "grid/view/GridEditorProtocol.h"

class TMonthCalendar;
class TZozIvorovOdor;

// The value a date editor opened with and whether the user changed it since. A cell that is empty or reads as no
// date opens on now: left untouched on its opening value, the editor writes nothing into the cell.
struct TOpeningDate {
    TDateTime Value = 0;
    bool Checked = true;
    bool Touched = false;  // the user changed a field, the check box or the calendar's day
    void Keep(TDateTime value, bool checked) { *this = {value, checked, false}; }
    bool Changed(TDateTime value, bool checked) const { return Touched || value != Value || checked != Checked; }
};

class TGridDatePicker : public TZodDateTimePicker, private IGridEditorText {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TGridDatePicker(TComponent* AOwner);
    std::string ClassName() const override { return "TGridDatePicker"; }
    // A window made afresh starts at its first field.
    void ReCreate()
    {
        RecreateWnd();
        SetCurrentPart(0);
    }
    // Kept for the calendar: week numbers, today's line and its circle.
    bool Weeknumbers() const { return FWeeknumbers; }
    void SetWeeknumbers(bool value) { FWeeknumbers = value; }
    bool ShowToday() const { return FShowToday; }
    void SetShowToday(bool value) { FShowToday = value; }
    bool ShowTodayCircle() const { return FShowTodayCircle; }
    void SetShowTodayCircle(bool value) { FShowTodayCircle = value; }
    // After a typed digit: once the field takes no more digits (PartFilled), the next field takes the input, so
    // that a month can be typed as 11 and a minute as 15.
    virtual void DoShiftFocus();
    // The value the picker shows as it opens; left on it untouched, the picker writes nothing into the cell.
    void KeepOpeningValue() { FOpening.Keep(DateTime(), Checked()); }
    bool ValueChanged() const { return FOpening.Changed(DateTime(), Checked()); }

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoExit() override;
    void Change() override;

private:
    // Sets the value from the cell's text; a text that reads as no date or time gives now.
    void SetValueFromText(const std::string& text);
    TZozIvorovOdor* FGrid;
    bool FWeeknumbers = false;
    bool FShowToday = true;
    bool FShowTodayCircle = true;
    TOpeningDate FOpening;
    TMonthCalendar* FWatchedCalendar = nullptr;
    // A day picked in the calendar is the user's choice even when it is the day the picker showed; the close-up
    // that comes with it is told after the day is in.
    void WatchCalendar();
    // The leaving keys' protocol: an unchanged value is neither written nor validated; the picker shows a cell's
    // text as the value it reads; Escape puts the opening value back; an open calendar keeps the edit open.
    std::optional<std::string> LeavingText() override;
    void ShowCellText(const std::string& text) override { SetValueFromText(text); }
    void ShowRefused(const std::string& text, uint16_t key) override;
    void EscapeToOwn() override;
    bool BeforeDone(uint16_t&, TShiftState) override { return !DroppedDown(); }
};

class TGridDateTimePicker : public TVexDateTimePicker, private IGridEditorText {
public:
    explicit TGridDateTimePicker(TComponent* AOwner);
    std::string ClassName() const override { return "TGridDateTimePicker"; }
    // The value the picker shows as it opens; left on it untouched, the picker writes nothing into the cell.
    void KeepOpeningValue() { FOpening.Keep(DateTime(), Checked()); }
    bool ValueChanged() { return FOpening.Changed(DateTime(), Checked()); }
    // Typing starts at the first field of the date, and goes on at the first of the time.
    void StartAtFirstField();

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Change() override;
    void TimeChanged() override;

private:
    TZozIvorovOdor* FGrid;
    TOpeningDate FOpening;
    // The leaving keys' protocol: nothing is committed (hiding writes the value back); Escape puts the starting
    // value back.
    void EscapeToOwn() override;
};

// Text and date-time values as the date editors read and write them, with the locale's formats of the moment.
namespace GridDateText {
// A date, optionally followed by a blank and a time, in the order of the short date format.
bool ReadDateTime(const std::string& text, TDateTime& value);
// A format of the picker's letters (d, M, y, H, h, m, n, s; "/" the date and ":" the time separator).
std::string Format(const std::string& format, TDateTime value);
// A date of the picker clamped into its limits (0: none); a value on a limit stays.
TDateTime ClampToLimits(TDateTime value, TDateTime minDate, TDateTime maxDate);
}  // namespace GridDateText
