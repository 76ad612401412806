/*
 * Holds per-state fill colours as from/to pairs, border colours, a gradient direction and a font
 * for the popup buttons. Every colour setter funnels into SetColorField, which writes only on
 * change and then fires OnChange. SetFont copies into the owned font instead of keeping the given
 * pointer. Defaults come from the member initializers, except the checked pair, which the
 * constructor derives from the hot pair.
 */
#pragma once
// Colours and font of the popup buttons of a drop-down, per state (normal, hot, down, checked, disabled).
// Owned by the drop-down; its buttons refer to it without owning it.
#include "platform/graphics/Graphics.h"

#include <memory>

class TVexButtonAppearance : public TPersistent {
public:
    TVexButtonAppearance();
    ~TVexButtonAppearance() override;

    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { SetColorField(FBorderColor, value); }
    TColor BorderColorHot() const { return FBorderColorHot; }
    void SetBorderColorHot(TColor value) { SetColorField(FBorderColorHot, value); }
    TColor BorderColorDown() const { return FBorderColorDown; }
    void SetBorderColorDown(TColor value) { SetColorField(FBorderColorDown, value); }
    TColor BorderColorDisabled() const { return FBorderColorDisabled; }
    void SetBorderColorDisabled(TColor value) { SetColorField(FBorderColorDisabled, value); }
    TColor BorderColorChecked() const { return FBorderColorChecked; }
    void SetBorderColorChecked(TColor value) { SetColorField(FBorderColorChecked, value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { SetColorField(FColor, value); }
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value) { SetColorField(FColorTo, value); }
    TColor ColorDisabled() const { return FColorDisabled; }
    void SetColorDisabled(TColor value) { SetColorField(FColorDisabled, value); }
    TColor ColorDisabledTo() const { return FColorDisabledTo; }
    void SetColorDisabledTo(TColor value) { SetColorField(FColorDisabledTo, value); }
    TColor ColorDown() const { return FColorDown; }
    void SetColorDown(TColor value) { SetColorField(FColorDown, value); }
    TColor ColorDownTo() const { return FColorDownTo; }
    void SetColorDownTo(TColor value) { SetColorField(FColorDownTo, value); }
    TColor ColorHot() const { return FColorHot; }
    void SetColorHot(TColor value) { SetColorField(FColorHot, value); }
    TColor ColorHotTo() const { return FColorHotTo; }
    void SetColorHotTo(TColor value) { SetColorField(FColorHotTo, value); }
    TColor ColorChecked() const { return FColorChecked; }
    void SetColorChecked(TColor value) { SetColorField(FColorChecked, value); }
    TColor ColorCheckedTo() const { return FColorCheckedTo; }
    void SetColorCheckedTo(TColor value) { SetColorField(FColorCheckedTo, value); }
    TFont* Font() const { return FFont.get(); }
    // Copies the given font's properties into the appearance's own font; the caller keeps
    // ownership of value, and OnChange is not called here.
    void SetFont(const TFont* value) { FFont->Assign(value); }
    TGradientDirection Gradient() const { return FGradient; }
    void SetGradient(TGradientDirection value);

    // From another button appearance, through the setters; any other source raises.
    void Assign(const TPersistent* source) override;

    // Called after a colour or the gradient changes value; SetFont and the font copy in Assign do
    // not call it.
    TNotifyEvent OnChange;

private:
    // The one write path for every colour setter: compare, assign, then notify.
    void SetColorField(TColor& field, TColor value);
    TColor FBorderColor = clNone;
    TColor FBorderColorHot = clGray;
    TColor FBorderColorDown = clNavy;
    TColor FBorderColorDisabled = clGray;
    TColor FBorderColorChecked = clBlue;
    TColor FColor = clNone;
    TColor FColorTo = clNone;
    TColor FColorDown = 0xF5D8CA;
    TColor FColorDownTo = 0xF9BDA0;
    TColor FColorHot = 0xF5F0E1;
    TColor FColorHotTo = 0xF9D2B2;
    // No initializer here: the constructor sets it from FColorHotTo, which must stay declared
    // above it for that read to see its default.
    TColor FColorCheckedTo;
    TColor FColorDisabled = 0xF2F2F2;
    TColor FColorDisabledTo = clNone;
    // Set by the constructor from FColorHot, which is declared above it; moving either declaration
    // changes the initialization order.
    TColor FColorChecked;
    TGradientDirection FGradient = gdVertical;
    // Made in the constructor and owned here, so Font() returns a live font for any constructed
    // appearance.
    std::unique_ptr<TFont> FFont;
};
