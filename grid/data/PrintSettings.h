/*
 * Keeps every print option as plain values plus four fonts and a title-line list, which the object
 * owns for its whole lifetime. The getters of those five hand out the owned objects themselves, so
 * changes made through them change these settings directly. Their setters copy the given object in
 * rather than keeping it. Assign copies one whole set into another by the same rule, and the
 * member initialisers below supply the defaults.
 */
#pragma once
// Every option of the grid's printing and print preview: header and footer texts and where they go, fonts,
// borders, margins and spacings (tenths of a millimetre), column and row sizing, fit to page, orientation and
// the job name. The grid owns one as PrintSettings.
#include "platform/graphics/Graphics.h"
#include "platform/ui/Printers.h"

#include <memory>
#include <string>

// The "top" positions are 1 to 3, the "bottom" ones 4 to 6.
enum TPrintPosition { ppNone, ppTopLeft, ppTopRight, ppTopCenter, ppBottomLeft, ppBottomRight, ppBottomCenter };
enum TPrintBorders {
    pbNoborder, pbSingle, pbDouble, pbVertical, pbHorizontal, pbAround, pbAroundVertical, pbAroundHorizontal, pbCustom
};
enum TFitToPage { fpNever, fpGrow, fpShrink, fpAlways, fpCustom };

class TPrintSettings : public TPersistent {
public:
    // Creates each font and the title-line list. Nothing in the class replaces them afterwards, so
    // these getters never return null.
    TPrintSettings();
    ~TPrintSettings() override;

    // ---- Header and footer
    TPrintPosition Time() const { return FTime; }  // "hh:nn"
    // Time, Date, PageNr and Title all start at ppNone.
    void SetTime(TPrintPosition value) { FTime = value; }
    TPrintPosition Date() const { return FDate; }
    void SetDate(TPrintPosition value) { FDate = value; }
    TPrintPosition PageNr() const { return FPageNr; }
    void SetPageNr(TPrintPosition value) { FPageNr = value; }
    // Between page number and page count; empty prints the page number alone.
    const std::string& PageNumSep() const { return FPageNumSep; }
    void SetPageNumSep(const std::string& value) { FPageNumSep = value; }
    const std::string& DateFormat() const { return FDateFormat; }
    void SetDateFormat(const std::string& value) { FDateFormat = value; }
    TPrintPosition Title() const { return FTitle; }
    void SetTitle(TPrintPosition value) { FTitle = value; }
    const std::string& TitleText() const { return FTitleText; }  // empty: TitleLines
    void SetTitleText(const std::string& value) { FTitleText = value; }
    TStringList* TitleLines() const { return FTitleLines.get(); }
    // value is dereferenced, so it must not be null. Its lines replace the owned ones, and the
    // caller keeps its own list.
    void SetTitleLines(const TStringList* value) { FTitleLines->Assign(*value); }
    const std::string& PagePrefix() const { return FPagePrefix; }
    void SetPagePrefix(const std::string& value) { FPagePrefix = value; }
    const std::string& PageSuffix() const { return FPageSuffix; }
    void SetPageSuffix(const std::string& value) { FPageSuffix = value; }
    int PageNumberOffset() const { return FPageNumberOffset; }
    void SetPageNumberOffset(int value) { FPageNumberOffset = value; }
    int MaxPagesOffset() const { return FMaxPagesOffset; }
    void SetMaxPagesOffset(int value) { FMaxPagesOffset = value; }

    // ---- Fonts: copied into the owned ones
    TFont* Font() const { return FFont.get(); }
    // Font() gives the owned font itself: editing it edits these settings, and it is destroyed
    // with them.
    void SetFont(const TFont* value) { FFont->Assign(value); }
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    // HeaderFont, FooterFont, Font and FixedFont are four separate objects, so each can change
    // without touching the others.
    void SetHeaderFont(const TFont* value) { FHeaderFont->Assign(value); }
    TFont* FooterFont() const { return FFooterFont.get(); }
    void SetFooterFont(const TFont* value) { FFooterFont->Assign(value); }
    TFont* FixedFont() const { return FFixedFont.get(); }
    void SetFixedFont(const TFont* value) { FFixedFont->Assign(value); }
    // Cells print with the grid's own fonts instead of Font and FixedFont.
    bool UseDisplayFont() const { return FUseDisplayFont; }
    // Defaults to true, so cells use the grid's fonts unless this is switched off.
    void SetUseDisplayFont(bool value) { FUseDisplayFont = value; }

    // ---- Lines
    TPrintBorders Borders() const { return FBorders; }
    // Borders start as single, solid and black.
    void SetBorders(TPrintBorders value) { FBorders = value; }
    TPenStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TPenStyle value) { FBorderStyle = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }

    // ---- Layout, in tenths of a millimetre
    bool Centered() const { return FCentered; }
    void SetCentered(bool value) { FCentered = value; }
    bool RepeatFixedRows() const { return FRepeatFixedRows; }
    void SetRepeatFixedRows(bool value) { FRepeatFixedRows = value; }
    bool RepeatFixedCols() const { return FRepeatFixedCols; }
    void SetRepeatFixedCols(bool value) { FRepeatFixedCols = value; }
    int FooterSize() const { return FFooterSize; }
    // Like the other sizes here, a value of 100 stands for 10 mm.
    void SetFooterSize(int value) { FFooterSize = value; }
    int HeaderSize() const { return FHeaderSize; }
    void SetHeaderSize(int value) { FHeaderSize = value; }
    int LeftSize() const { return FLeftSize; }
    void SetLeftSize(int value) { FLeftSize = value; }
    int RightSize() const { return FRightSize; }
    void SetRightSize(int value) { FRightSize = value; }
    int ColumnSpacing() const { return FColumnSpacing; }
    void SetColumnSpacing(int value) { FColumnSpacing = value; }
    int RowSpacing() const { return FRowSpacing; }
    void SetRowSpacing(int value) { FRowSpacing = value; }
    int TitleSpacing() const { return FTitleSpacing; }
    void SetTitleSpacing(int value) { FTitleSpacing = value; }
    // Each fixed size and its Use flag are separate fields, so clearing the flag keeps the size
    // for later.
    int FixedHeight() const { return FFixedHeight; }
    void SetFixedHeight(int value) { FFixedHeight = value; }
    bool UseFixedHeight() const { return FUseFixedHeight; }
    void SetUseFixedHeight(bool value) { FUseFixedHeight = value; }
    int FixedWidth() const { return FFixedWidth; }
    void SetFixedWidth(int value) { FFixedWidth = value; }
    bool UseFixedWidth() const { return FUseFixedWidth; }
    void SetUseFixedWidth(bool value) { FUseFixedWidth = value; }
    TFitToPage FitToPage() const { return FFitToPage; }
    void SetFitToPage(TFitToPage value) { FFitToPage = value; }
    bool NoAutoSize() const { return FNoAutoSize; }
    void SetNoAutoSize(bool value) { FNoAutoSize = value; }
    bool NoAutoSizeRow() const { return FNoAutoSizeRow; }
    void SetNoAutoSizeRow(bool value) { FNoAutoSizeRow = value; }
    bool PrintGraphics() const { return FPrintGraphics; }
    void SetPrintGraphics(bool value) { FPrintGraphics = value; }

    // ---- Printer
    TPrinterOrientation Orientation() const { return FOrientation; }
    // Orientation starts as portrait, with UseDefaultOrientation off.
    void SetOrientation(TPrinterOrientation value) { FOrientation = value; }
    bool UseDefaultOrientation() const { return FUseDefaultOrientation; }
    void SetUseDefaultOrientation(bool value) { FUseDefaultOrientation = value; }
    const std::string& JobName() const { return FJobName; }
    void SetJobName(const std::string& value) { FJobName = value; }

    // Not a saved setting: fixed rows and columns print even when only unselected cells would print.
    bool FixedCellsAlways() const { return FFixedCellsAlways; }
    void SetFixedCellsAlways(bool value) { FFixedCellsAlways = value; }

    // Every saved setting of other print settings, fonts and title lines by value; FixedCellsAlways stays.
    // Another kind of source raises EConvertError.
    void Assign(const TPersistent* source) override;

private:
    TPrintPosition FTime = ppNone;
    TPrintPosition FDate = ppNone;
    TPrintPosition FPageNr = ppNone;
    // Non-empty by default, so page number and page count print together unless the separator is
    // cleared.
    std::string FPageNumSep = "/";
    std::string FDateFormat = "dd/mm/yyyy";
    TPrintPosition FTitle = ppNone;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TFont> FFooterFont;
    TPrintBorders FBorders = pbSingle;
    TPenStyle FBorderStyle = psSolid;
    std::string FTitleText;
    std::unique_ptr<TStringList> FTitleLines;
    // Centred by default; every margin and spacing starts at 0.
    bool FCentered = true;
    bool FRepeatFixedRows = false;
    bool FRepeatFixedCols = false;
    int FFooterSize = 0;
    int FHeaderSize = 0;
    int FLeftSize = 0;
    int FRightSize = 0;
    int FColumnSpacing = 0;
    int FRowSpacing = 0;
    int FTitleSpacing = 0;
    TPrinterOrientation FOrientation = poPortrait;
    std::string FPagePrefix;
    std::string FPageSuffix;
    int FFixedHeight = 0;
    bool FUseFixedHeight = false;
    int FFixedWidth = 0;
    bool FUseFixedWidth = false;
    // Fit to page starts at fpNever, with no fixed height or width in use.
    TFitToPage FFitToPage = fpNever;
    bool FNoAutoSize = false;
    bool FPrintGraphics = false;
    std::string FJobName;
    bool FNoAutoSizeRow = false;
    int FPageNumberOffset = 0;
    int FMaxPagesOffset = 0;
    std::unique_ptr<TFont> FFixedFont;
    bool FUseDisplayFont = true;
    bool FUseDefaultOrientation = false;
    bool FFixedCellsAlways = false;
    TColor FBorderColor = clBlack;
};
