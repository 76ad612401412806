#pragma once
// TZodDateTimePicker: the date-time picker with an owner-painted border and drop button and a flat Metro look.
// The grid's date cell editor derives from it.
#include "grid/base/PaintedPicker.h"

#include <string>

class TZodDateTimePicker : public TDateTimePicker, public TPaintedPickerState {
public:
    explicit TZodDateTimePicker(TComponent* AOwner);
    std::string ClassName() const override { return "TZodDateTimePicker"; }

    virtual void SetBorderStyle(TBorderStyle Value);
    void SetBorderColor(TColor Value);
    void SetMetroStyle(bool Value);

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
