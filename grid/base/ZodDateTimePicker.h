#pragma once
// TZodDateTimePicker: the date-time picker with an owner-painted border and drop button and a flat Metro look.
// The grid's date cell editor derives from it.
#include "grid/base/PaintedPicker.h"

#include <string>

class TZodDateTimePicker : public TDateTimePicker, protected TPaintedPickerState {
public:
    explicit TZodDateTimePicker(TComponent* AOwner);
    std::string ClassName() const override { return "TZodDateTimePicker"; }

    virtual void SetBorderStyle(TBorderStyle Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    bool MetroStyle() const { return FMetroStyle; }
    void SetMetroStyle(bool Value);
    // Button colours: plain fields, no repaint.
    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value) { FButtonColor = Value; }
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
    bool ButtonHover() const { return FButtonHover; }
    int ButtonWidth() const { return FButtonWidth; }

    std::string Version() const { return PickerVersionText(GetVersionNr()); }
    void SetVersion(const std::string&) {}
    uint32_t GetVersionNr() const { return 0x01000000; }

protected:
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage& message) override;

private:
    TPickerLook Look() { return TPickerLook(*this, *this, ptZod, FMetroStyle && !(ComponentState() & csDesigning)); }
};
