#pragma once
// The drop-down editor of a time of day: the edit shows hours, minutes and seconds; the popup holds the
// analogue clock. Up and Down in the edit step the field under the caret.
#include "grid/dropdown/VexWatch.h"
#include "platform/ui/DateTimePicker.h"

// A typed time "HH<sep>mm" or, with seconds, "HH<sep>mm<sep>ss" (blanks read as 0): false when it is not
// complete or names no time of day (an hour above 23, a minute or second above 59).
bool ParseTypedTime(const std::string& text, char32_t sep, bool showSeconds, int& hour, int& minute, int& second);

class TVexTimePickerDropDown : public TVexCustomDropDown {
public:
    explicit TVexTimePickerDropDown(TComponent* AOwner);
    std::string ClassName() const override { return "TVexTimePickerDropDown"; }

    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);
    bool ShowTimePicker() const { return FShowTimePicker; }
    void SetShowTimePicker(bool Value) { FShowTimePicker = Value; }
    bool ShowWatchAMPM() const { return FShowWatchAMPM; }
    void SetShowWatchAMPM(bool Value) { FShowWatchAMPM = Value; }
    bool ShowWatchNumbers() const { return FShowWatchNumbers; }
    void SetShowWatchNumbers(bool Value) { FShowWatchNumbers = Value; }
    bool Animation() const { return FAnimation; }
    void SetAnimation(bool Value) { FAnimation = Value; }
    int AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(int Value) { FAnimationFactor = Value; }
    TWatchAppearance* WatchAppearance() const { return FWatchAppearance.get(); }
    void SetWatchAppearance(const TWatchAppearance* Value) { FWatchAppearance->Assign(Value); }
    TWatchSettings* WatchSettings() const { return FWatchSettings.get(); }
    void SetWatchSettings(const TWatchSettings* Value) { FWatchSettings->Assign(Value); }
    TVexWatch* Watch() const { return FVexWatch; }
    TDateTimePicker* TimePicker() const { return FDateTimePicker; }
    void SetComponentStyle(TQexStyle AStyle) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;

    TNotifyEvent OnTimeChange;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormHide(TObject* Sender) override;
    void DropDownFormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void DropDownFormKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void DoChange() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // "HH:mm", with Seconds (ShowSeconds unless told) ":ss" too, in the locale's time separator.
    std::string FormatTime(int Hour, int Minute, int Second) const
    {
        return FormatTime(Hour, Minute, Second, FShowSeconds);
    }
    std::string FormatTime(int Hour, int Minute, int Second, bool Seconds) const;
    void SetPart(int field, int value);
    void WatchChange(TObject* Sender);
    void TimePickerChange();
    void ApplyMask();

    bool FShowTimePicker = false;
    TVexWatch* FVexWatch = nullptr;
    TDateTimePicker* FDateTimePicker = nullptr;
    TPanel* FPanelCtrl = nullptr;
    std::unique_ptr<TWatchAppearance> FWatchAppearance;
    bool FShowWatchAMPM = true;
    bool FShowWatchNumbers = true;
    bool FAnimation = true;
    int FAnimationFactor = 10;
    TDateTime FTime = 0;
    std::unique_ptr<TWatchSettings> FWatchSettings;
    bool FInternalCall = false;
    bool FShowSeconds = true;
};
