#pragma once
// The date-time picker in its time mode: a sunken field showing the time by its Format ("HH:mm:ss" or
// "HH:mm"), one part of it current; Up and Down (or the spin buttons) step that part, Left and Right move
// between the parts, digits type it. What the time picker drop-down needs of the control, no calendar.
#include "platform/ui/Controls.h"
#include "platform/rtl/SysUtils.h"

#include <string>
#include <vector>

enum TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TCustomControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);
    std::string ClassName() const override { return "TDateTimePicker"; }

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value) { FKind = value; }
    // The time of day (the fraction of a day); setting it fires no OnChange.
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime value);
    // "HH", "mm" and "ss" are the parts; other characters are shown as they are.
    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& value);
    int CurrentPart() const { return FPart; }
    std::string Text() const override;

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    void Step(int delta);
    void SetPart(int part, int value);  // 0 hours, 1 minutes, 2 seconds
    int PartCount() const;
    TRect SpinRect() const;

    TDateTimeKind FKind = dtkTime;
    TDateTime FTime = 0;
    std::string FFormat = "HH:mm:ss";
    int FPart = 0;
    int FTyped = -1;  // the first digit typed into the current part, or -1
};
