#pragma once
// Options of the grid's HTML export: table attributes, colours and fonts, files and tags around the table,
// pictures, XHTML. The grid owns one as HTMLSettings.
#include "grid/base/GridLists.h"
#include "platform/rtl/Classes.h"

#include <memory>
#include <string>

class THTMLSettings : public TPersistent {
public:
    THTMLSettings();
    ~THTMLSettings() override;

    bool AutoPreview() const { return FAutoPreview; }  // open the written file afterwards
    void SetAutoPreview(bool value) { FAutoPreview = value; }
    int BorderSize() const { return FBorderSize; }
    void SetBorderSize(int value) { FBorderSize = value; }
    int CellSpacing() const { return FCellSpacing; }
    void SetCellSpacing(int value) { FCellSpacing = value; }
    int CellPadding() const { return FCellPadding; }
    void SetCellPadding(int value) { FCellPadding = value; }
    bool ConvertSpecialChars() const { return FConvertSpecialChars; }
    void SetConvertSpecialChars(bool value) { FConvertSpecialChars = value; }
    bool ExportImages() const { return FExportImages; }
    void SetExportImages(bool value) { FExportImages = value; }
    const std::string& FooterFile() const { return FFooterFile; }  // appended after the table
    void SetFooterFile(const std::string& value) { FFooterFile = value; }
    const std::string& HeaderFile() const { return FHeaderFile; }  // placed before the table
    void SetHeaderFile(const std::string& value) { FHeaderFile = value; }
    bool NonBreakingText() const { return FNonBreakingText; }
    void SetNonBreakingText(bool value) { FNonBreakingText = value; }
    const std::string& PrefixTag() const { return FPrefixTag; }
    void SetPrefixTag(const std::string& value) { FPrefixTag = value; }
    bool SaveColor() const { return FSaveColor; }
    void SetSaveColor(bool value) { FSaveColor = value; }
    bool SaveFonts() const { return FSaveFonts; }
    void SetSaveFonts(bool value) { FSaveFonts = value; }
    const std::string& SuffixTag() const { return FSuffixTag; }
    void SetSuffixTag(const std::string& value) { FSuffixTag = value; }
    const std::string& Summary() const { return FSummary; }
    void SetSummary(const std::string& value) { FSummary = value; }
    const std::string& TableStyle() const { return FTableStyle; }
    void SetTableStyle(const std::string& value) { FTableStyle = value; }
    int Width() const { return FWidth; }  // percent
    void SetWidth(int value) { FWidth = value; }
    bool XHTML() const { return FXHTML; }
    void SetXHTML(bool value) { FXHTML = value; }

    // Widths written as WIDTH attributes of the cells of the first row; empty by default.
    TIntList* ColWidths() const { return FColWidths.get(); }

    // Every property of other HTML settings, the column widths included; other sources are ignored.
    void Assign(const TPersistent* source) override;

private:
    bool FAutoPreview = false;
    int FBorderSize = 1;
    int FCellSpacing = 0;
    int FCellPadding = 0;
    bool FConvertSpecialChars = false;
    bool FExportImages = true;
    std::string FFooterFile;
    std::string FHeaderFile;
    bool FNonBreakingText = false;
    std::string FPrefixTag;
    bool FSaveColor = true;
    bool FSaveFonts = true;
    std::string FSuffixTag;
    std::string FSummary;
    std::string FTableStyle;
    int FWidth = 100;
    bool FXHTML = false;
    std::unique_ptr<TIntList> FColWidths;
};
