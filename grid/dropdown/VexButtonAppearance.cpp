/*
 * Builds the default button appearance and copies one appearance into another. Each colour setter
 * and SetGradient goes through a compare-then-notify step, so OnChange fires once for each value
 * that actually changes. Assign copies the fifteen colours and the gradient through those setters,
 * so one assign can fire OnChange up to sixteen times; the font copy does not call OnChange.
 */
#include "grid/dropdown/VexButtonAppearance.h"

#include "grid/dropdown/DropDownDraw.h"

// The checked pair is derived in the initializer list; FColorHot and FColorHotTo are declared
// before FColorCheckedTo and FColorChecked, so they already hold their defaults when read here.
TVexButtonAppearance::TVexButtonAppearance()
    // Checked is the hot colour a tenth darker in red and green.
    : FColorCheckedTo(AdjustColor(FColorHotTo, -10, -10, 0)),
      FColorChecked(AdjustColor(FColorHot, -10, -10, 0)),
      FFont(std::make_unique<TFont>())
{
    FFont->SetName("Tahoma");
}

TVexButtonAppearance::~TVexButtonAppearance() = default;

// An unchanged value returns before notifying, so repeated sets, or an Assign from an equal
// appearance, fire nothing.
void TVexButtonAppearance::SetColorField(TColor& field, TColor value)
{
    if (field == value)
        return;
    field = value;
    if (OnChange)
        OnChange(this);
}

void TVexButtonAppearance::SetGradient(TGradientDirection value)
{
    if (FGradient == value)
        return;
    FGradient = value;
    if (OnChange)
        OnChange(this);
}

// Going through the setters lets listeners hear each colour that differs, instead of one silent
// bulk copy.
void TVexButtonAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TVexButtonAppearance*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetColor(other->FColor);
    SetColorTo(other->FColorTo);
    SetColorHot(other->FColorHot);
    SetColorHotTo(other->FColorHotTo);
    SetColorDown(other->FColorDown);
    SetColorDownTo(other->FColorDownTo);
    SetColorChecked(other->FColorChecked);
    SetColorCheckedTo(other->FColorCheckedTo);
    SetColorDisabled(other->FColorDisabled);
    SetColorDisabledTo(other->FColorDisabledTo);
    SetBorderColor(other->FBorderColor);
    SetBorderColorHot(other->FBorderColorHot);
    SetBorderColorDown(other->FBorderColorDown);
    SetBorderColorChecked(other->FBorderColorChecked);
    SetBorderColorDisabled(other->FBorderColorDisabled);
    SetGradient(other->FGradient);
    FFont->Assign(other->FFont.get());
}
