/*
 * Builds the HTML export options with a column-width list of their own, empty at first, and copies
 * every option from another THTMLSettings.
 */
#include "grid/data/HTMLSettings.h"

THTMLSettings::THTMLSettings() : FColWidths(std::make_unique<TIntList>()) {}

THTMLSettings::~THTMLSettings() = default;

void THTMLSettings::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const THTMLSettings*>(source);
    // A null source, a source of another type, or this object itself leaves every option unchanged
    // and raises nothing.
    if (!other || other == this)
        return;
    FAutoPreview = other->FAutoPreview;
    FBorderSize = other->FBorderSize;
    FCellSpacing = other->FCellSpacing;
    FCellPadding = other->FCellPadding;
    FConvertSpecialChars = other->FConvertSpecialChars;
    FExportImages = other->FExportImages;
    FFooterFile = other->FFooterFile;
    FHeaderFile = other->FHeaderFile;
    FNonBreakingText = other->FNonBreakingText;
    FPrefixTag = other->FPrefixTag;
    FSaveColor = other->FSaveColor;
    FSaveFonts = other->FSaveFonts;
    FSuffixTag = other->FSuffixTag;
    FSummary = other->FSummary;
    FTableStyle = other->FTableStyle;
    FWidth = other->FWidth;
    FXHTML = other->FXHTML;
    // Clearing first drops any widths the source lacks. Each value is then added as a number, so
    // the two lists stay separate afterwards.
    FColWidths->Clear();
    for (int i = 0; i < other->FColWidths->Count(); ++i)
        FColWidths->Add(other->FColWidths->GetInteger(i));
}
