#pragma once
// TZodCustomCombo: a drop-down combo box that can draw its own frame and drop button (flat look with an optional
// underline, single-colour borders, custom button colours, classic or themed buttons), changes colour while
// focused, tracks the mouse over its button, carries a label in one of 13 places and a settable list width.
// TZodComboBox publishes it, AutoComplete of the base combo box (on by default) with it; the grid's combo editors
// derive from it.
#include "grid/base/LabelPosition.h"
#include "platform/ui/StdCtrls.h"

#include <memory>
#include <string>

class TZodCustomCombo : public TCustomComboBox {
public:
    explicit TZodCustomCombo(TComponent* AOwner);
    ~TZodCustomCombo() override;
    std::string ClassName() const override { return "TZodCustomCombo"; }

    void Loaded() override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Remembers the colour focus changes return to.
    void Init();
    // Selects the first item equal to AString, ignoring case; nothing when there is none.
    void SelectItem(const std::string& AString);

    // ---- Colour, state and label (the base setters, plus the label's share)
    void SetColor(TColor Value) override;
    void SetEnabled(bool Value) override;
    void SetVisible(bool Value) override;
    TLabel* ComboLabel() const { return FLabel; }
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
    TFont* LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(const TFont* Value);

    // ---- Look
    bool AutoFocus() const { return FAutoFocus; }
    void SetAutoFocus(bool Value) { FAutoFocus = Value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);  // 14 to 32; other values are ignored
    bool DisabledBorder() const { return FDisabledBorder; }
    void SetDisabledBorder(bool Value) { FDisabledBorder = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TColor FlatLineColor() const { return FFlatLineColor; }
    void SetFlatLineColor(TColor Value);
    bool FlatParentColor() const { return FFlatParentColor; }
    void SetFlatParentColor(bool Value);
    bool Etched() const { return FEtched; }  // kept and stored; draws nothing
    void SetEtched(bool Value);
    bool FocusBorder() const { return FFocusBorder; }
    void SetFocusBorder(bool Value) { FFocusBorder = Value; }
    TColor FocusBorderColor() const { return FFocusBorderColor; }
    void SetFocusBorderColor(TColor Value) { FFocusBorderColor = Value; }
    TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(TColor Value) { FFocusColor = Value; }
    bool FocusLabel() const { return FFocusLabel; }
    void SetFocusLabel(bool Value) { FFocusLabel = Value; }
    int DropWidth() const { return FDropWidth; }
    void SetDropWidth(int Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value) { FIsWinXP = Value; }
    bool IsVista() const { return FIsVista; }
    void SetIsVista(bool Value) { FIsVista = Value; }
    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor Value) { FButtonColor = Value; }
    TColor ButtonColorHot() const { return FButtonColorHot; }
    void SetButtonColorHot(TColor Value) { FButtonColorHot = Value; }
    TColor ButtonColorDown() const { return FButtonColorDown; }
    void SetButtonColorDown(TColor Value) { FButtonColorDown = Value; }
    TColor ButtonBorderColor() const { return FButtonBorderColor; }
    void SetButtonBorderColor(TColor Value) { FButtonBorderColor = Value; }
    TColor ButtonTextColor() const { return FButtonTextColor; }
    void SetButtonTextColor(TColor Value) { FButtonTextColor = Value; }
    TColor ButtonTextColorHot() const { return FButtonTextColorHot; }
    void SetButtonTextColorHot(TColor Value) { FButtonTextColorHot = Value; }
    TColor ButtonTextColorDown() const { return FButtonTextColorDown; }
    void SetButtonTextColorDown(TColor Value) { FButtonTextColorDown = Value; }

    TNotifyEvent OnDropUp;

    // The native combo's notifications: opening and closing the list repaint the button strip.
    void DropDown() override;
    void CloseUp() override;

protected:
    void Dispatch(TMessage& message) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void CMEnter(TMessage& m);
    void CMExit(TMessage& m);
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);
    void CMEnabledChanged(TMessage& m);
    void CMFontChanged(TMessage& m);
    void CMParentFontChanged(TMessage& m);
    void WMSetFocus(TMessage& m);
    void WMKillFocus(TMessage& m);
    void WMPaint(TMessage& m);
    void WMNCPaint(TMessage& m);

    // ---- Painting on the window's canvas, client coordinates
    // Whether the native look is all there is to paint.
    bool NativePaintOnly();
    // The frame and drop button over the native content.
    void PaintCustom(TCanvas* Canvas);
    void DrawButton(TCanvas* Canvas);
    void PaintBorder(TCanvas* Canvas);
    void DrawBorders(TCanvas* Canvas);
    void DrawButtonFrame(TCanvas* Canvas);
    bool IsThemed() const;
    bool IsHot();
    bool NeedsFocusBorder();
    void LabelFontChanged();
    void UpdateLabel();

    bool FAutoFocus = false;
    bool FFlat = false;
    bool FEtched = false;
    TColor FOldColor = clWindow;
    TColor FLoadedColor = clWindow;
    bool FOldParentColor = false;
    int FButtonWidth = 19;
    bool FFocusBorder = false;
    bool FMouseInControl = false;
    int FDropWidth = 0;
    bool FIsWinXP = false;
    bool FIsThemed = false;
    bool FButtonHover = false;
    bool FLabelAlwaysEnabled = false;
    bool FLabelTransparent = false;
    int FLabelMargin = 4;
    std::unique_ptr<TFont> FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    TLabel* FLabel = nullptr;  // owned by the combo as a component
    TColor FFlatLineColor = clNone;
    bool FFlatParentColor = true;
    TColor FFocusColor = clNone;
    TColor FFocusBorderColor = clNone;
    TColor FBorderColor = clNone;
    bool FDisabledBorder = true;
    TColor FNormalColor = clWindow;
    bool FHasFocus = false;
    bool FFocusLabel = false;
    TColor FButtonColorDown = clNone;
    TColor FButtonBorderColor = clNone;
    TColor FButtonTextColor = clNone;
    TColor FButtonTextColorHot = clNone;
    TColor FButtonColor = clNone;
    TColor FButtonColorHot = clNone;
    TColor FButtonTextColorDown = clNone;
    bool FIsVista = false;

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void CreateLabel();
    void SetLabelBold(bool bold);
    // The right-hand strip the drop button takes, client coordinates.
    TRect ButtonStrip();
};

class TZodComboBox : public TZodCustomCombo {
public:
    explicit TZodComboBox(TComponent* AOwner) : TZodCustomCombo(AOwner) {}
    std::string ClassName() const override { return "TZodComboBox"; }
};
