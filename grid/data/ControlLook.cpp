/*
 * Builds the control look's owned bitmaps and drop-down appearances, sets the initial colours, and
 * copies from another control look. Glyph setters copy into the owned bitmaps and repaint on every
 * call. Gradient setters store the colour and forward it to the grid, with the non-mirror ones
 * keeping clNone back. Assign mixes setters, which repaint or forward, with direct field copies,
 * which do neither.
 */
#include "grid/data/ControlLook.h"

TControlLook::TControlLook(IGridSettingsOwner* AOwner)
    : FGrid(AOwner),
      FCheckedGlyph(std::make_unique<TBitmap>()),
      FUnCheckedGlyph(std::make_unique<TBitmap>()),
      FRadioOnGlyph(std::make_unique<TBitmap>()),
      FRadioOffGlyph(std::make_unique<TBitmap>()),
      // The grid owns the drop-down editors these appearances are copied into.
      FDropDownHeader(std::make_unique<THeaderAppearance>(dynamic_cast<TPersistent*>(AOwner))),
      FDropDownFooter(std::make_unique<TFooterAppearance>(dynamic_cast<TPersistent*>(AOwner)))
{
    // Runs after every member is built; its four mirror setters forward clNone for those gradient
    // parts when a grid is set.
    Init();
}

TControlLook::~TControlLook() = default;

void TControlLook::Repaint()
{
    if (FGrid)
        FGrid->RepaintGrid();
}

// Repaints even when the new picture equals the old one, unlike SetAndRepaint.
void TControlLook::SetGlyph(TBitmap& glyph, const TBitmap* value)
{
    if (value)
        glyph.Assign(value);
    else
        glyph.SetSize(0, 0);
    Repaint();
}

void TControlLook::SetGradient(TColor& field, TFixedGradient part, TColor value, bool passNone)
{
    field = value;
    // With passNone false a clNone value is stored here but the grid is not told of it.
    if (FGrid && (passNone || value != clNone))
        FGrid->SetFixedGradientColor(part, value);
}

void TControlLook::Init()
{
    // Only colours are reset; sizes, glyphs, control style and the other options keep their
    // values.
    FColor = clBlack;
    FCommentColor = clRed;
    FProgressBorderColor = clGray;
    FFixedGradientFrom = clNone;
    FFixedGradientTo = clNone;
    FFixedGradientMirrorFrom = clNone;
    FFixedGradientMirrorTo = clNone;
    FFixedGradientHoverFrom = clGray;
    FFixedGradientHoverTo = clWhite;
    SetFixedGradientHoverMirrorFrom(clNone);
    SetFixedGradientHoverMirrorTo(clNone);
    FFixedGradientHoverBorder = clSilver;
    FFixedGradientDownFrom = clGray;
    FFixedGradientDownTo = clSilver;
    SetFixedGradientDownMirrorFrom(clNone);
    SetFixedGradientDownMirrorTo(clNone);
    FFixedGradientDownBorder = clGray;
}

void TControlLook::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TControlLook*>(source);
    if (!other || other == this)
        return;
    // Sizes and style repaint only on change, but the four glyph setters repaint on each call, so
    // with a grid an Assign repaints at least four times.
    SetCheckSize(other->FCheckSize);
    SetRadioSize(other->FRadioSize);
    SetControlStyle(other->FControlStyle);
    SetCheckedGlyph(other->FCheckedGlyph.get());
    SetUnCheckedGlyph(other->FUnCheckedGlyph.get());
    SetRadioOnGlyph(other->FRadioOnGlyph.get());
    SetRadioOffGlyph(other->FRadioOffGlyph.get());
    SetProgressMarginX(other->FProgressMarginX);
    SetProgressMarginY(other->FProgressMarginY);
    SetCommentColor(other->FCommentColor);
    SetColor(other->FColor);
    // These direct copies neither repaint nor reach the grid.
    FProgressBorderColor = other->FProgressBorderColor;
    FCheckAlwaysActive = other->FCheckAlwaysActive;
    FRadioAlwaysActive = other->FRadioAlwaysActive;
    FFixedGradientFrom = other->FFixedGradientFrom;
    FFixedGradientTo = other->FFixedGradientTo;
    FFixedGradientMirrorFrom = other->FFixedGradientMirrorFrom;
    FFixedGradientMirrorTo = other->FFixedGradientMirrorTo;
    FFixedGradientHoverFrom = other->FFixedGradientHoverFrom;
    FFixedGradientHoverTo = other->FFixedGradientHoverTo;
    FFixedGradientHoverMirrorFrom = other->FFixedGradientHoverMirrorFrom;
    FFixedGradientHoverMirrorTo = other->FFixedGradientHoverMirrorTo;
    FFixedGradientHoverBorder = other->FFixedGradientHoverBorder;
    FFixedGradientDownFrom = other->FFixedGradientDownFrom;
    FFixedGradientDownTo = other->FFixedGradientDownTo;
    FFixedGradientDownMirrorFrom = other->FFixedGradientDownMirrorFrom;
    FFixedGradientDownMirrorTo = other->FFixedGradientDownMirrorTo;
    FFixedGradientDownBorder = other->FFixedGradientDownBorder;
    SetDropDownAlwaysVisible(other->FDropDownAlwaysVisible);
    SetSpinButtonsAlwaysVisible(other->FSpinButtonsAlwaysVisible);
    FDropDownCount = other->FDropDownCount;
    // Copied into the existing owned objects, so pointers from DropDownHeader and DropDownFooter
    // stay valid.
    FDropDownFooter->Assign(other->FDropDownFooter.get());
    FDropDownHeader->Assign(other->FDropDownHeader.get());
    FHintMaxWidth = other->FHintMaxWidth;
}
