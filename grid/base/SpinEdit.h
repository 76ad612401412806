#pragma once
// TZodSpinEdit: a one-line edit with a pair of arrows that steps an integer, a real, a date or a time held in its
// text. Limits, increments per type, a page step for reals, and for dates and times the part under the caret.
// TZodSpinButton is the arrow pair (a child of the edit); each arrow is a TVexTimerSpeedButton that repeats its
// click while held. The grid's spin editor derives from TZodSpinEdit and overrides UpClick and DownClick.
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

#include <string>

enum TZodSpinType { sptNormal, sptFloat, sptDate, sptTime };
enum TSpinDirection { spVertical, spHorizontal };
enum TEditAlign { eaLeft, eaRight, eaCenter };
enum TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
enum TTimeBtnStateFlag : unsigned { tbFocusRect = 1u << 0, tbAllowTimer = 1u << 1 };
using TTimeBtnState = unsigned;

// ---- Values in the locale's forms (separators and short date format of the moment)
// The date in the order and separator of the short date format.
std::string SpinDateText(TDateTime Value);
// "h:nn:ss", or "h:nn" without seconds, with the locale's time separator.
std::string SpinTimeText(TDateTime Value, bool ShowSeconds);
// A number in the edit's own form ("1234", "12,5" with a decimal comma, "0x1F") or as the grid reads a cell
// (TryReadNumberText: "1.234,50", "(3,00)"); the integer takes the whole-number part. False for a text that is
// no number so (or no integer within range); Value is then left as it was.
bool TrySpinTextToInt(const std::string& Text, int& Value);
bool TrySpinTextToFloat(const std::string& Text, double& Value);
// False for a text that is no date (or time) in that form; Value is then left as it was.
bool TrySpinTextToDate(const std::string& Text, TDateTime& Value);
bool TrySpinTextToTime(const std::string& Text, TDateTime& Value);
// Whole months and years keep the day where the target month has it, else take its last day (31 January plus a
// month is 28 or 29 February); the time of day stays.
TDateTime SpinIncMonth(TDateTime Date, int Months);
TDateTime SpinIncYears(TDateTime Date, int Years);

// ============================================================================ TVexTimerSpeedButton
// An arrow of the spin pair: clicks at once on release, and while held after 400 ms, then every 100 ms.
class TVexTimerSpeedButton : public TSpeedButton {
public:
    explicit TVexTimerSpeedButton(TComponent* AOwner);
    ~TVexTimerSpeedButton() override;
    std::string ClassName() const override { return "TVexTimerSpeedButton"; }

    TTimeBtnState TimeBtnState() const { return FTimeBtnState; }
    void SetTimeBtnState(TTimeBtnState Value) { FTimeBtnState = Value; }
    TButtonDirection ButtonDirection() const { return FButtonDirection; }
    void SetButtonDirection(TButtonDirection Value) { FButtonDirection = Value; }
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    bool HasMouse() const { return FHasMouse; }
    TTimer* RepeatTimer() const { return FRepeatTimer; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;

private:
    void TimerExpired(TObject* Sender);
    void InvalidateParent();

    TTimer* FRepeatTimer = nullptr;  // owned by the button, made on the first press
    TTimeBtnState FTimeBtnState = 0;
    TButtonDirection FButtonDirection = bdUp;
    bool FIsWinXP = false;
    bool FHasMouse = false;
};

// ============================================================================ TZodSpinButton
class TZodSpinButton : public TWinControl {
public:
    explicit TZodSpinButton(TComponent* AOwner);
    ~TZodSpinButton() override;
    std::string ClassName() const override { return "TZodSpinButton"; }

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TVexTimerSpeedButton* UpButton() const { return FUpButton; }
    TVexTimerSpeedButton* DownButton() const { return FDownButton; }
    TVexTimerSpeedButton* FocusedButton() const { return FFocusedButton; }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);
    // A null bitmap puts the built-in arrow back.
    TBitmap* UpGlyph() const { return FUpButton->Glyph(); }
    void SetUpGlyph(const TBitmap* Value);
    TBitmap* DownGlyph() const { return FDownButton->Glyph(); }
    void SetDownGlyph(const TBitmap* Value);
    int UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
    void SetUpNumGlyphs(int Value) { FUpButton->SetNumGlyphs(Value); }
    int DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
    void SetDownNumGlyphs(int Value) { FDownButton->SetNumGlyphs(Value); }

    // Only ButtonColor, ButtonColorHot and ButtonColorDown change the painting; clNone = the plain look.
    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value) { FButtonColor = Value; Invalidate(); }
    TColor ButtonColorHot() const { return FButtonColorHot; }
    void SetButtonColorHot(TColor Value) { FButtonColorHot = Value; }
    TColor ButtonColorDown() const { return FButtonColorDown; }
    void SetButtonColorDown(TColor Value) { FButtonColorDown = Value; }
    TColor ButtonTextColor() const { return FButtonTextColor; }
    void SetButtonTextColor(TColor Value) { FButtonTextColor = Value; }
    TColor ButtonTextColorHot() const { return FButtonTextColorHot; }
    void SetButtonTextColorHot(TColor Value) { FButtonTextColorHot = Value; }
    TColor ButtonTextColorDown() const { return FButtonTextColorDown; }
    void SetButtonTextColorDown(TColor Value) { FButtonTextColorDown = Value; }
    TColor ButtonBorderColor() const { return FButtonBorderColor; }
    void SetButtonBorderColor(TColor Value) { FButtonBorderColor = Value; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Dispatch(TMessage& message) override;

private:
    TVexTimerSpeedButton* CreateButton();
    void BtnClick(TObject* Sender);
    void BtnMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SetFocusBtn(TVexTimerSpeedButton* Btn);
    void AdjustSize(int& W, int& H);

    TVexTimerSpeedButton* FUpButton = nullptr;
    TVexTimerSpeedButton* FDownButton = nullptr;
    TVexTimerSpeedButton* FFocusedButton = nullptr;
    TWinControl* FFocusControl = nullptr;
    TSpinDirection FDirection = spVertical;
    bool FIsWinXP = false;
    TColor FButtonColorDown = clNone;
    TColor FButtonBorderColor = 0;
    TColor FButtonTextColor = clNone;
    TColor FButtonTextColorHot = clNone;
    TColor FButtonColor = clNone;
    TColor FButtonColorHot = clNone;
    TColor FButtonTextColorDown = clNone;
};

// ============================================================================ TZodSpinEdit
class TZodSpinEdit : public TCustomMaskEdit {
public:
    explicit TZodSpinEdit(TComponent* AOwner);
    ~TZodSpinEdit() override;
    std::string ClassName() const override { return "TZodSpinEdit"; }

    void Loaded() override;
    TZodSpinButton* Button() const { return FButton; }

    // ---- Stepping (a ReadOnly edit only beeps)
    virtual void StepUp(bool Page);
    virtual void StepDown(bool Page);
    virtual bool IsValidChar(char32_t& Key);
    virtual void UpClick(TObject* Sender);
    virtual void DownClick(TObject* Sender);

    // ---- Values: the text is the store; texts that do not convert give the fallbacks the getters name
    int Value() const;                   // empty: 0; not a number: MinValue
    void SetValue(int Value);
    double FloatValue() const;           // not a number: MinFloatValue
    void SetFloatValue(double Value);
    TDateTime DateValue() const;         // "0" or empty: now; not a date: MinDateValue
    void SetDateValue(TDateTime Value);
    TDateTime TimeValue() const;         // not a time: 0
    void SetTimeValue(TDateTime Value);
    // Whether the text gives the spin's type a value of its own rather than a getter's fallback for a text that
    // does not convert; an empty number text counts (its fallback is the value), dates and times always do.
    bool TextIsValue() const;

    // ---- Type, limits and steps
    TZodSpinType SpinType() const { return FSpinType; }
    void SetSpinType(TZodSpinType Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }
    double MinFloatValue() const { return FMinFloatValue; }
    void SetMinFloatValue(double Value) { FMinFloatValue = Value; }
    double MaxFloatValue() const { return FMaxFloatValue; }
    void SetMaxFloatValue(double Value) { FMaxFloatValue = Value; }
    // Also the limits of times.
    TDateTime MinDateValue() const { return FMinDateValue; }
    void SetMinDateValue(TDateTime Value) { FMinDateValue = Value; }
    TDateTime MaxDateValue() const { return FMaxDateValue; }
    void SetMaxDateValue(TDateTime Value) { FMaxDateValue = Value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    double IncrementFloat() const { return FIncrementFloat; }
    void SetIncrementFloat(double Value) { FIncrementFloat = Value; }
    double IncrementFloatPage() const { return FIncrementFloatPage; }
    void SetIncrementFloatPage(double Value) { FIncrementFloatPage = Value; }
    int IncrementHours() const { return FIncrementHours; }
    void SetIncrementHours(int Value) { FIncrementHours = Value; }
    int IncrementMinutes() const { return FIncrementMinutes; }
    void SetIncrementMinutes(int Value) { FIncrementMinutes = Value; }
    int IncrementSeconds() const { return FIncrementSeconds; }
    void SetIncrementSeconds(int Value) { FIncrementSeconds = Value; }
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value) { FShowSeconds = Value; }
    bool UsDates() const { return FUsDates; }

    // ---- Behaviour and look
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool Value) { FExcelStyleDecimalSeparator = Value; }
    // Kept for the edit's users; the edit itself does not consult it.
    bool AllowEmptyValue() const { return FAllowEmptyValue; }
    void SetAllowEmptyValue(bool Value) { FAllowEmptyValue = Value; }
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection Value);
    TEditAlign EditAlign() const { return FEditAlign; }
    void SetEditAlign(TEditAlign Value);
    bool SpinFlat() const { return FSpinFlat; }
    void SetSpinFlat(bool Value);
    bool SpinTransparent() const { return FSpinTransparent; }
    void SetSpinTransparent(bool Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Dispatch(TMessage& message) override;

    int CheckValue(int Value) const;
    double CheckFloatValue(double Value) const;
    TDateTime CheckDateValue(TDateTime Value) const;
    int GetMinHeight();
    // The text's place left of the button; a descendant may place its line otherwise.
    virtual void SetEditRect();

private:
    void WMSize(TMessage& m);
    void WMKeyDown(TMessage& m);
    void WMChar(TMessage& m);
    void StepDate(int Direction);
    void StepTime(int Direction);

    int FMinValue = 0;
    int FMaxValue = 100;
    double FMinFloatValue = 0;
    double FMaxFloatValue = 100.0;
    TDateTime FMinDateValue = 0;
    TDateTime FMaxDateValue = 0;
    TDateTime FDateValue = 0;
    TDateTime FTimeValue = 0;
    int FIncrement = 1;
    double FIncrementFloat = 0.1;
    TZodSpinButton* FButton = nullptr;  // child of the edit, freed with it
    bool FEditorEnabled = true;
    TSpinDirection FDirection = spVertical;
    TZodSpinType FSpinType = sptNormal;
    int FPrecision = 0;
    bool FReturnIsTab = false;
    bool FIsWinXP = false;
    bool FExcelStyleDecimalSeparator = false;
    bool FUsDates = false;
    bool FShowSeconds = true;
    int FIncrementSeconds = 1;
    int FIncrementMinutes = 1;
    int FIncrementHours = 1;
    TEditAlign FEditAlign = eaLeft;
    bool FSpinFlat = false;
    bool FSpinTransparent = false;
    bool FAllowEmptyValue = false;
    double FIncrementFloatPage = 1.0;
};
