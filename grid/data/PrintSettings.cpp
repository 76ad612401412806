/*
 * Creates the print settings with their own fonts and title-line list, and copies every saved
 * option from another TPrintSettings field by field.
 */
#include "grid/data/PrintSettings.h"

TPrintSettings::TPrintSettings()
    : FFont(std::make_unique<TFont>()),
      FHeaderFont(std::make_unique<TFont>()),
      FFooterFont(std::make_unique<TFont>()),
      FTitleLines(std::make_unique<TStringList>()),
      FFixedFont(std::make_unique<TFont>())
{
}

TPrintSettings::~TPrintSettings() = default;

void TPrintSettings::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TPrintSettings*>(source);
    if (!other) {
        // A null source also lands here, since dynamic_cast of a null pointer yields null.
        TPersistent::Assign(source);
        return;
    }
    // Returning on self keeps the font and title-line Assign calls below from copying an object
    // onto itself.
    if (other == this)
        return;
    FTime = other->FTime;
    FDate = other->FDate;
    FPageNr = other->FPageNr;
    FPageNumSep = other->FPageNumSep;
    FDateFormat = other->FDateFormat;
    FTitle = other->FTitle;
    // Fonts go through Assign into the objects this instance already owns. Pointers already handed
    // out by Font() and the other getters therefore stay valid, and the two settings never share a
    // font.
    FFont->Assign(other->FFont.get());
    FHeaderFont->Assign(other->FHeaderFont.get());
    FFooterFont->Assign(other->FFooterFont.get());
    FBorders = other->FBorders;
    FBorderStyle = other->FBorderStyle;
    FTitleText = other->FTitleText;
    // The title lines are likewise copied into the owned list rather than shared.
    FTitleLines->Assign(*other->FTitleLines);
    FCentered = other->FCentered;
    FRepeatFixedRows = other->FRepeatFixedRows;
    FRepeatFixedCols = other->FRepeatFixedCols;
    FFooterSize = other->FFooterSize;
    FHeaderSize = other->FHeaderSize;
    FLeftSize = other->FLeftSize;
    FRightSize = other->FRightSize;
    FColumnSpacing = other->FColumnSpacing;
    FRowSpacing = other->FRowSpacing;
    FTitleSpacing = other->FTitleSpacing;
    FOrientation = other->FOrientation;
    FPagePrefix = other->FPagePrefix;
    FPageSuffix = other->FPageSuffix;
    FFixedHeight = other->FFixedHeight;
    FUseFixedHeight = other->FUseFixedHeight;
    FFixedWidth = other->FFixedWidth;
    FUseFixedWidth = other->FUseFixedWidth;
    FFitToPage = other->FFitToPage;
    FNoAutoSize = other->FNoAutoSize;
    FPrintGraphics = other->FPrintGraphics;
    FJobName = other->FJobName;
    FNoAutoSizeRow = other->FNoAutoSizeRow;
    FPageNumberOffset = other->FPageNumberOffset;
    FMaxPagesOffset = other->FMaxPagesOffset;
    FFixedFont->Assign(other->FFixedFont.get());
    FUseDisplayFont = other->FUseDisplayFont;
    FUseDefaultOrientation = other->FUseDefaultOrientation;
    FBorderColor = other->FBorderColor;
}
