/*
 * Date-time picker whose border, drop button and Metro look come from a TPickerLook built anew
 * from the picker's own state on each paint, mouse move and message. The border style, border
 * colour and Metro setters repaint only when the value changes.
 */
#include "grid/base/ZodDateTimePicker.h"

TZodDateTimePicker::TZodDateTimePicker(TComponent* AOwner) : TDateTimePicker(AOwner)
{
    TPickerLook::Init(*this, *this, ptZod);
    SetBorderStyle(bsSingle);
    // Written directly after the setter, as the picker always has: it ends with no border style.
    FBorderStyle = bsNone;
}

void TZodDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

void TZodDateTimePicker::SetBorderColor(TColor Value)
{
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    Invalidate();
}

void TZodDateTimePicker::SetMetroStyle(bool Value)
{
    if (Value == FMetroStyle) return;
    FMetroStyle = Value;
    Invalidate();
}

void TZodDateTimePicker::Paint()
{
    // The native picker paints first; the look then draws over it and adds the borders.
    TDateTimePicker::Paint();
    TPickerLook look = Look();
    look.PaintAfter(Canvas());
    look.DrawBorders(Canvas(), false);
}

void TZodDateTimePicker::MouseMove(TShiftState Shift, int X, int Y)
{
    TDateTimePicker::MouseMove(Shift, X, Y);
    Look().MouseMoved(X);
}

void TZodDateTimePicker::Dispatch(TMessage& m)
{
    TDateTimePicker::Dispatch(m);
    // Every message reaches the look after the base has handled it, with the flag off at design
    // time.
    Look().AfterMessage(m.Msg, !(ComponentState() & csDesigning));
}
