#pragma once
// TCustomDateTimePicker: the painted picker with a switch that hides its custom border, and AutoTab (once a digit
// completes a field, the caret moves to the next one). TVexDateTimePicker builds on it a date, time or combined
// picker: for date and time a time-only picker sits at the right end of its field, and a label can sit in one of
// 13 places around it. The grid's date-and-time editor derives from TVexDateTimePicker.
#include "grid/base/LabelPosition.h"
#include "grid/base/PaintedPicker.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>

// Posted to the picker itself after a typed digit, so that the field is judged once the digit is in.
uint32_t DTPShiftFocusMsg();

class TCustomDateTimePicker : public TDateTimePicker, public TPaintedPickerState {
public:
    explicit TCustomDateTimePicker(TComponent* AOwner);
    std::string ClassName() const override { return "TCustomDateTimePicker"; }

    virtual void DoShiftFocus();
    bool AutoTab() const { return FAutoTab; }
    virtual void SetAutoTab(bool Value);
    // True here: such a picker paints no Metro button and no custom border.
    virtual bool HideCustomBorders() { return true; }
    virtual void SetBorderStyle(TBorderStyle Value);
    void SetBorderColor(TColor Value);
    void SetMetroStyle(bool Value);

    // The width and height of one line of `text` in `font`.
    TPoint MeasureText(const std::string& text, TFont* font);

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;
    void KeyPress(char32_t& Key) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;
    bool MetroActive() { return FMetroStyle && !HideCustomBorders(); }

    bool FAutoTab = false;

private:
    TPickerLook Look() { return TPickerLook(*this, *this, ptCustom, MetroActive()); }
};

enum TVexDateTimeKind { dkDate, dkTime, dkDateTime };

class TVexDateTimePicker : public TCustomDateTimePicker {
public:
    explicit TVexDateTimePicker(TComponent* AOwner);
    ~TVexDateTimePicker() override;
    std::string ClassName() const override { return "TVexDateTimePicker"; }

    // After a form is read: the time part, the unchecked state and the label's font are set up once.
    void Loaded() override;
    void SetParent(TWinControl* AParent) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void DoShiftFocus() override;
    void SetAutoTab(bool Value) override;
    bool HideCustomBorders() override { return false; }
    void SetBorderStyle(TBorderStyle Value) override;

    // ---- Value: date and time read as one value; writes drop the milliseconds.
    TVexDateTimeKind Kind() const { return FKind; }
    void SetKind(TVexDateTimeKind Value);
    TDateTime DateTime();
    virtual void SetDateTime(TDateTime Value);
    TDateTime Date() const { return TDateTimePicker::Date(); }
    void SetDate(TDateTime Value);
    TDateTime Time();
    void SetTime(TDateTime Value);
    const std::string& TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const std::string& Value);
    // The embedded time part; null unless the kind is dkDateTime.
    TCustomDateTimePicker* TimePicker() const { return FTimePicker; }

    // ---- Label
    TLabel* PickerLabel() const { return FLabel; }
    std::string LabelCaption() const;
    void SetLabelCaption(const std::string& Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value);
    bool FocusLabel() const { return FFocusLabel; }
    void SetFocusLabel(bool Value) { FFocusLabel = Value; }
    TFont* LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(const TFont* Value);

    std::string Version() const { return PickerVersionText(GetVersionNr()); }
    void SetVersion(const std::string&) {}
    uint32_t GetVersionNr() const { return 0x01020000; }

    TNotifyEvent OnTimeChange;
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;

protected:
    virtual void TimeChanged();
    virtual void TimeClicked();
    virtual void TimeKeyPress(TObject* Sender, char32_t& Key);
    bool MsgSetDateTime(TDateTime value) override;
    // A key typed in the time part runs the picker's key events too, but the date's fields do not take it.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // A blank typed after the last date field ends it: the time part takes the input.
    void KeyPress(char32_t& Key) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The window made, the kind is applied again: the time part of a date-and-time picker appears here.
    void CreateWnd() override;

    TCustomDateTimePicker* FTimePicker = nullptr;  // owned as a component

private:
    void CreateLabel();
    void UpdateLabel();
    void CreateTimePicker();
    void UpdateTimePicker();
    void UpdateTimePickerEnabled();
    void CNNotify(TMessage& m);
    void SetLabelBold(bool bold);
    // The time part takes the input at its first field.
    void TypeIntoTimePart();

    TVexDateTimeKind FKind = dkDateTime;
    std::string FTimeFormat;
    bool FKeyOfTimePart = false;  // the key being handled was typed in the time part
    TLabel* FLabel = nullptr;  // owned as a component
    std::unique_ptr<TFont> FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    bool FLabelTransparent = false;
    bool FFocusLabel = false;
    bool FLabelAlwaysEnabled = false;
    bool FFirstRun = true;
    bool FParentFnt = false;
    bool FIgnoreTimePickerCheck = false;  // a value written by code: the next notification leaves the time part  //
                                          // ParentFont as it stood when loading finished: chooses the label's font
};
