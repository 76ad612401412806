#include "grid/dropdown/HeaderFooterAppearance.h"

// ============================================================================ THeaderButton

void THeaderButton::Changed()
{
    if (FCollection)
        FCollection->Changed();
}

void THeaderButton::SetCaption(const std::string& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    Changed();
}

void THeaderButton::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    Changed();
}

void THeaderButton::SetWidth(int value)
{
    if (FWidth == value)
        return;
    FWidth = value;
    Changed();
}

void THeaderButton::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const THeaderButton*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
    FImageIndex = other->FImageIndex;
    SetEnabled(other->FEnabled);
    SetWidth(other->FWidth);
    SetHeight(other->FHeight);
}

// ============================================================================ TFooterButton

void TFooterButton::Changed()
{
    if (FCollection)
        FCollection->Changed();
}

void TFooterButton::SetCaption(const std::string& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    Changed();
}

void TFooterButton::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    Changed();
}

void TFooterButton::SetWidth(int value)
{
    if (FWidth == value)
        return;
    FWidth = value;
    Changed();
}

void TFooterButton::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFooterButton*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
    FImageIndex = other->FImageIndex;
    FModalResult = other->FModalResult;
    SetEnabled(other->FEnabled);
    SetWidth(other->FWidth);
    SetHeight(other->FHeight);
}

// ============================================================================ THeaderAppearance

THeaderAppearance::THeaderAppearance(TPersistent* AOwner)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()), FButtons(std::make_unique<THeaderButtons>(AOwner))
{
    FFont->SetName("Tahoma");
    FButtons->OnChange = [this](TObject* sender) { ButtonsChanged(sender); };
}

THeaderAppearance::~THeaderAppearance() = default;

void THeaderAppearance::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    if (OnChange)
        OnChange(this);
}

void THeaderAppearance::ButtonsChanged(TObject*)
{
    if (OnButtonsChanged)
        OnButtonsChanged(this);
}

void THeaderAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const THeaderAppearance*>(source);
    if (!other || other == this)
        return;
    FColorTo = other->FColorTo;
    FColor = other->FColor;
    FBorderColor = other->FBorderColor;
    FCaption = other->FCaption;
    FFont->Assign(other->FFont.get());
    FImageIndex = other->FImageIndex;
    FBorderWidth = other->FBorderWidth;
    FGradientDirection = other->FGradientDirection;
    FHeight = other->FHeight;
    SetVisible(other->FVisible);
    FButtonAlignment = other->FButtonAlignment;
    FButtons->Assign(other->FButtons.get());
}

void THeaderAppearance::AssignColors(const TPersistent* source)
{
    auto* other = dynamic_cast<const THeaderAppearance*>(source);
    if (!other || other == this)
        return;
    FColorTo = other->FColorTo;
    FColor = other->FColor;
    FBorderColor = other->FBorderColor;
    FFont->Assign(other->FFont.get());
    FGradientDirection = other->FGradientDirection;
}

// ============================================================================ TFooterAppearance

TFooterAppearance::TFooterAppearance(TPersistent* AOwner)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()), FButtons(std::make_unique<TFooterButtons>(AOwner))
{
    FButtons->OnChange = [this](TObject* sender) { ButtonsChanged(sender); };
}

TFooterAppearance::~TFooterAppearance() = default;

void TFooterAppearance::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    if (OnChange)
        OnChange(this);
}

void TFooterAppearance::ButtonsChanged(TObject*)
{
    if (OnButtonsChanged)
        OnButtonsChanged(this);
}

void TFooterAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFooterAppearance*>(source);
    if (!other || other == this)
        return;
    FBorderColor = other->FBorderColor;
    FColor = other->FColor;
    FColorTo = other->FColorTo;
    FGradientDirection = other->FGradientDirection;
    FFont->Assign(other->FFont.get());
    FCaption = other->FCaption;
    FSizeGrip = other->FSizeGrip;
    FBorderWidth = other->FBorderWidth;
    FHeight = other->FHeight;
    FImageIndex = other->FImageIndex;
    SetVisible(other->FVisible);
    FButtonAlignment = other->FButtonAlignment;
    FButtons->Assign(other->FButtons.get());
}

void TFooterAppearance::AssignColors(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFooterAppearance*>(source);
    if (!other || other == this)
        return;
    FColorTo = other->FColorTo;
    FColor = other->FColor;
    FBorderColor = other->FBorderColor;
    FFont->Assign(other->FFont.get());
    FGradientDirection = other->FGradientDirection;
}
