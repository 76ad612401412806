/*
 * Implements change notification and copying for strip buttons and for the header and footer
 * appearances. Setting a button's caption, enabled state or width stores the value and, only when
 * it differs, calls Changed, which forwards to the owning list and so to its OnChange. Image index
 * and height are stored without notice. Assign on a button copies through those setters, so one
 * copy can fire several notifications. The appearance Assign methods accept only their own kind,
 * skip self-assignment and hand the shared fields to the base helpers; the footer also copies its
 * size grip.
 */
#include "grid/dropdown/HeaderFooterAppearance.h"

// ============================================================================ THeaderButton

void THeaderButton::Changed()
{
    // A button created without a list has nothing to notify.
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
        // A source of another kind falls back to the base class's Assign.
        TPersistent::Assign(source);
        return;
    }
    // Setters are used so each differing value fires the list's OnChange; FImageIndex and the
    // height are stored directly and fire nothing.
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
    // The modal result is copied without notice, like the image index.
    FModalResult = other->FModalResult;
    SetEnabled(other->FEnabled);
    SetWidth(other->FWidth);
    SetHeight(other->FHeight);
}

// ============================================================================ THeaderAppearance

THeaderAppearance::THeaderAppearance(TPersistent* AOwner) : TStripAppearance(AOwner)
{
    // Only the header names its font here; the footer keeps TFont's default.
    Font()->SetName("Tahoma");
}

void THeaderAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const THeaderAppearance*>(source);
    // Any other source, including this object itself, is ignored rather than passed to the base
    // Assign.
    if (other && other != this)
        AssignStrip(*other);
}

void THeaderAppearance::AssignColors(const TPersistent* source)
{
    auto* other = dynamic_cast<const THeaderAppearance*>(source);
    if (other && other != this)
        AssignStripColors(*other);
}

// ============================================================================ TFooterAppearance

TFooterAppearance::TFooterAppearance(TPersistent* AOwner) : TStripAppearance(AOwner) {}

void TFooterAppearance::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFooterAppearance*>(source);
    if (!other || other == this)
        return;
    // The size grip is in place before AssignStrip, whose SetVisible can fire OnChange.
    FSizeGrip = other->FSizeGrip;
    AssignStrip(*other);
}

void TFooterAppearance::AssignColors(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFooterAppearance*>(source);
    if (other && other != this)
        AssignStripColors(*other);
}
