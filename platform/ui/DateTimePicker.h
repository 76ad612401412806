#pragma once
// The date-time picker: a sunken field showing a date or a time by its Format, one field of it current. Left and
// Right move between the fields; Up and Down, the wheel or the spin buttons step the current field, wrapping
// inside its range (a day past the end of a shorter month is clamped to its last day); digits type it, and a
// separator typed after them moves on to the next field. A check
// box before the fields can mark the value as unset. In the date kind with DateMode dmComboBox a drop button (or
// F4, Alt+Down) opens a month calendar below the field.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"

#include <string>
#include <vector>

enum TDateTimeKind { dtkDate, dtkTime };

// The picker tells its parent of every change the user makes with WM_NOTIFY DTN_DATETIMECHANGE, which comes back
// to it reflected as CN_NOTIFY; dwFlags says whether the value is set (GDT_VALID) or the check box cleared it
// (GDT_NONE). The value travels as a TDateTime.
constexpr uint32_t DTN_DATETIMECHANGE = static_cast<uint32_t>(-759);
constexpr uint32_t GDT_VALID = 0;
constexpr uint32_t GDT_NONE = 1;
// Clearing the check box from code reaches the picker as DTM_SETSYSTEMTIME with wParam GDT_NONE, as the native
// control's does; it succeeds (result 1) only with the check box shown.
constexpr unsigned DTM_SETSYSTEMTIME = 0x1002;
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    uint32_t dwFlags = GDT_VALID;
    double st = 0;
};
enum TDTDateMode { dmComboBox, dmUpDown };

class TMonthCalendar;

class TDateTimePicker : public TCustomControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);
    ~TDateTimePicker() override;
    std::string ClassName() const override { return "TDateTimePicker"; }

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    // The value: whole days since 1899-12-30 and the fraction of the day. Writing from code fires no OnChange.
    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value);
    TDateTime Date() const;
    void SetDate(TDateTime value);  // keeps the time of day
    TDateTime Time() const;
    void SetTime(TDateTime value);  // keeps the day
    // Fields: "d"/"dd" day, "M"/"MM" month, "yy"/"yyyy" year, "H"/"HH" hour, "m"/"mm" (or "nn") minute,
    // "s"/"ss" second; other characters show as they are, text in single quotes too. Empty: the locale's short
    // date format for a date, "HH:mm:ss" for a time.
    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode value);
    // Limits of the date (0: none).
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime value) { FMinDate = value; }
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime value) { FMaxDate = value; }

    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool value);
    // Unchecked, the value is unset: the fields show greyed. Changing a field checks the box again. Checking
    // from code writes the value again (MsgSetDateTime), clearing sends DTM_SETSYSTEMTIME with GDT_NONE.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    bool DroppedDown() const { return FDropped; }
    void SetDroppedDown(bool value);
    // The month calendar while dropped down, else null.
    TMonthCalendar* Calendar() const { return FDropped ? FCalendar : nullptr; }

    int FieldCount() const;
    int CurrentPart() const { return FPart; }
    void SetCurrentPart(int part);
    // The digits typed into the current field complete it: it holds as many as it can, or one more would pass its
    // range (an hour typed as 3). A picker that moves on by itself moves on then. False before a digit is typed
    // there.
    bool PartFilled() const;
    // The text shown, field by field.
    std::string Text() const override;

    // Where the parts lie, in client coordinates.
    TRect CheckboxRect() const;
    TRect ButtonRect() const;  // the drop button or the spin pair
    TRect FieldRect(int part);

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    // Writes a value as the user's edits do; false (and nothing changes) for a date outside the limits.
    virtual bool MsgSetDateTime(TDateTime value);
    // Fires OnChange; runs when the change notification comes back reflected.
    virtual void Change();

    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Steps the current field by delta, wrapping inside its range.
    void Step(int delta);
    // Sets a field to a value typed or stepped; the other fields stay.
    void SetPart(int part, int value);
    // Ends the field being typed, as a separator does: the next field takes the input. False, and nothing moves,
    // when nothing was typed there.
    bool EndTypedPart();

private:
    enum TFieldKind { fkDay, fkMonth, fkYear, fkHour, fkMinute, fkSecond };
    struct TField {
        TFieldKind Kind;
        int Width;                     // digits shown: 1 (as many as needed), 2 or 4
        size_t Start = 0, Length = 0;  // in the text
    };
    std::string EffectiveFormat() const;
    // The fields of the format and the text they make.
    std::vector<TField> Layout(std::string* text) const;
    int FieldValue(TFieldKind kind) const;
    bool HasDropButton() const;
    void CalendarSelect();
    // A change by the user: through the parent as DTN_DATETIMECHANGE, or straight to Change without a parent.
    void NotifyChange();
    void CloseUp(bool apply);

    TDateTimeKind FKind = dtkDate;
    TDateTime FDateTime = 0;
    std::string FFormat;
    TDTDateMode FDateMode = dmComboBox;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    bool FShowCheckbox = false;
    bool FChecked = true;
    int FPart = 0;
    int FTyped = -1;  // the digits typed into the current field so far, or -1
    int FTypedCount = 0;
    // The day typed, kept while the month and year are typed after it: "31" then March is the 31st even though the
    // month shown before had fewer days. 0 once the value is set otherwise.
    int FTypedDay = 0;
    TMonthCalendar* FCalendar = nullptr;  // made on the first drop-down, owned by the picker, hidden when closed
    bool FDropped = false;
};
