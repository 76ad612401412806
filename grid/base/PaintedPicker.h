#pragma once
// The owner-painted look two date-time pickers share (TZodDateTimePicker, TCustomDateTimePicker): a flat border,
// a Metro drop button in custom colours, and the tracking of the mouse over it. Both pickers derive from the state
// below, which also gives them their colour properties, and call the painting below; the differences between the
// two come in as TPickerTwin.
#include "platform/ui/DateTimePicker.h"

enum TPickerTwin { ptZod, ptCustom };

class TPaintedPickerState {
public:
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    TColor BorderColor() const { return FBorderColor; }
    bool MetroStyle() const { return FMetroStyle; }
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

protected:
    friend class TPickerLook;
    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clNone;
    bool FIsThemed = false;
    TColor FButtonColorDown = clNone;
    TColor FButtonBorderColor = clNone;
    TColor FButtonTextColor = clNone;
    TColor FButtonTextColorHot = clNone;
    TColor FButtonColor = clNone;
    TColor FButtonColorHot = clNone;
    TColor FButtonTextColorDown = clNone;
    int FButtonWidth = 0;
    bool FButtonHover = false;
    bool FMouseInControl = false;
    bool FIsWinXP = false;
    bool FMetroStyle = false;
};

// Whether the right or left mouse button is down now.
bool IsMouseButtonDown();
// The version text of a packed version number: four bytes, most significant first, joined by ".".
std::string PickerVersionText(uint32_t number);

// What both pickers do, given the picker, its fields and which twin it is.
class TPickerLook {
public:
    TPickerLook(TDateTimePicker& picker, TPaintedPickerState& state, TPickerTwin twin, bool metroActive)
        : P(picker), S(state), Twin(twin), MetroActive(metroActive)
    {
    }
    // Construction common to both: button width, double buffering, colours, environment flags.
    static void Init(TDateTimePicker& picker, TPaintedPickerState& state, TPickerTwin twin);

    bool ThemesActive() const;
    bool IsHot() const;
    // After the picker's own painting, on its window's canvas.
    void PaintAfter(TCanvas* c);
    void DrawDropButton(TCanvas* c);
    void DrawFlatBorder(TCanvas* c);
    void DrawBorders(TCanvas* c, bool hideCustomBorders);
    void MouseMoved(int X);
    void MouseEntered();
    void MouseLeft();
    // After the picker handled a message: the mouse coming and going (when tracked) and the focus change the look.
    void AfterMessage(uint32_t msg, bool trackMouse);

private:
    TColor FlatPenColor() const;
    void DrawFrame(TCanvas* c);
    void DrawButtonEdge(TCanvas* c);

    TDateTimePicker& P;
    TPaintedPickerState& S;
    TPickerTwin Twin;
    bool MetroActive;
};
