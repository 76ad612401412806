/*
 * Setters and Assign copies of the view's settings objects. The setters here store the value and
 * then fire the object's change event when one is set; the header's inline setters fire nothing.
 * Each Assign copies only from a source of its own class, so a null or foreign source leaves the
 * target as it is. No Assign copies the event handlers, and only the progress appearance's reports
 * the copy.
 */
#include "grid/view/GridViewSettings.h"

// ---- TShowModified

void TShowModified::SetColor(TColor value)
{
    FColor = value;
    if (OnChange) OnChange(this);
}

void TShowModified::Assign(const TPersistent* source)
{
    const auto* src = dynamic_cast<const TShowModified*>(source);
    // The copy fires no OnChange, unlike SetColor.
    if (!src) return;
    FColor = src->FColor;
    FEnabled = src->FEnabled;
}

// ---- TBalloonSettings

void TBalloonSettings::SetEnable(bool value)
{
    FEnable = value;
    if (OnEnableChange) OnEnableChange(this);
}

void TBalloonSettings::Assign(const TPersistent* source)
{
    const auto* src = dynamic_cast<const TBalloonSettings*>(source);
    if (!src) return;
    // Init is not copied either; the target keeps its own.
    FTextColor = src->FTextColor;
    FBackgroundColor = src->FBackgroundColor;
    FInitialDelay = src->FInitialDelay;
    FAutoHideDelay = src->FAutoHideDelay;
    FReshowDelay = src->FReshowDelay;
    FEnable = src->FEnable;
}

// ---- TBackGround

TBackGround::TBackGround() : FBitmap(std::make_unique<TBitmap>()) {}

TBackGround::~TBackGround() = default;

// Every TBackGround setter ends here without comparing values, so each call fires OnChange once,
// even when the value did not change.
void TBackGround::Changed()
{
    if (OnChange) OnChange(this);
}

void TBackGround::SetTop(int value)
{
    FTop = value;
    Changed();
}

void TBackGround::SetLeft(int value)
{
    FLeft = value;
    Changed();
}

void TBackGround::SetDisplay(TBackGroundDisplay value)
{
    FDisplay = value;
    Changed();
}

void TBackGround::SetCells(TBackGroundCells value)
{
    FCells = value;
    Changed();
}

void TBackGround::SetColor(TColor value)
{
    FColor = value;
    Changed();
}

void TBackGround::SetColorTo(TColor value)
{
    FColorTo = value;
    Changed();
}

void TBackGround::SetBitmap(const TBitmap* value)
{
    // A bitmap is copied into the owned one, so a pointer from Bitmap() keeps referring to it;
    // null instead replaces the owned bitmap with a new empty one, and an earlier Bitmap() pointer
    // no longer refers to what the object holds.
    if (value) FBitmap->Assign(value);
    else FBitmap = std::make_unique<TBitmap>();
    Changed();
}

// ---- TGridProgressAppearance

void TGridProgressAppearance::Changed()
{
    if (OnChange) OnChange(this);
}

void TGridProgressAppearance::Assign(const TPersistent* source)
{
    const auto* src = dynamic_cast<const TGridProgressAppearance*>(source);
    if (!src) return;
    // The fields are set directly rather than through the comparing setters, so the single Changed
    // call below reports the whole copy once instead of once per differing field.
    FUnCompleteFontColor = src->FUnCompleteFontColor;
    FCompleteColor = src->FCompleteColor;
    FUnCompleteColor = src->FUnCompleteColor;
    FCompleteFontColor = src->FCompleteFontColor;
    FStacked = src->FStacked;
    FShowPercentage = src->FShowPercentage;
    FShowBorder = src->FShowBorder;
    FCompletionSmooth = src->FCompletionSmooth;
    FShowGradient = src->FShowGradient;
    FLevel2Perc = src->FLevel2Perc;
    FLevel1Perc = src->FLevel1Perc;
    FSteps = src->FSteps;
    FLevel3Color = src->FLevel3Color;
    FLevel1Color = src->FLevel1Color;
    FLevel0Color = src->FLevel0Color;
    FLevel3ColorTo = src->FLevel3ColorTo;
    FLevel2ColorTo = src->FLevel2ColorTo;
    FLevel0ColorTo = src->FLevel0ColorTo;
    FLevel1ColorTo = src->FLevel1ColorTo;
    FBorderColor = src->FBorderColor;
    FLevel2Color = src->FLevel2Color;
    FStyle = src->FStyle;
    // Fires even when the source already held the same values.
    Changed();
}

// ---- Drag scrolling

void TDragScrollDelays::Assign(const TPersistent* source)
{
    if (const auto* src = dynamic_cast<const TDragScrollDelays*>(source)) {
        FInitialDelay = src->FInitialDelay;
        FRepeatDelay = src->FRepeatDelay;
    }
}

void TDragScrollMargins::Assign(const TPersistent* source)
{
    if (const auto* src = dynamic_cast<const TDragScrollMargins*>(source)) {
        FTopMargin = src->FTopMargin;
        FBottomMargin = src->FBottomMargin;
        FLeftMargin = src->FLeftMargin;
        FRightMargin = src->FRightMargin;
    }
}

void TDragScrollOptions::Assign(const TPersistent* source)
{
    if (const auto* src = dynamic_cast<const TDragScrollOptions*>(source)) {
        FActive = src->FActive;
        // The nested delays and margins copy through their own Assign, each from the source's
        // member of the same class.
        FDelays.Assign(&src->FDelays);
        FMargins.Assign(&src->FMargins);
    }
}

void TSizeWhileTyping::Assign(const TPersistent* source)
{
    if (const auto* src = dynamic_cast<const TSizeWhileTyping*>(source)) {
        FHeight = src->FHeight;
        FWidth = src->FWidth;
    }
}
