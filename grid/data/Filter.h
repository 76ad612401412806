#pragma once
// Filter conditions of the grid (Filter, a list of TFilterData) and the look of the filter drop-down in the
// header cells (FilterDropDown). Applying a filter is the grid's work; these hold what to apply.
#include "grid/data/GridSettingsOwner.h"

#include <memory>
#include <string>
#include <vector>

// Which value of a row a condition tests: displayed text, stored text, text without mark-up, calculated text,
// or all cells of the row joined by line breaks.
enum TFilterCells { fcVirtual, fcNormal, fcStripHTML, fcCalculated, fcRow };
// How a condition's result combines with the results before it.
enum TFilterOperation { foSHORT, foNONE, foAND, foXOR, foOR };
enum TFilterMethod { fmExpression, fmLiteral };

class TFilter;

// One condition on one column.
class TFilterData : public TPersistent {
public:
    explicit TFilterData(TFilter* collection = nullptr) : FCollection(collection) {}
    TFilter* Collection() const { return FCollection; }
    int Index() const;

    int Column() const { return FColumn; }
    void SetColumn(int value) { FColumn = static_cast<int16_t>(value); }
    const std::string& Condition() const { return FCondition; }  // empty matches every value
    void SetCondition(const std::string& value) { FCondition = value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }
    TFilterCells Data() const { return FData; }
    void SetData(TFilterCells value) { FData = value; }
    const std::string& Prefix() const { return FPrefix; }  // removed from the start of the value
    void SetPrefix(const std::string& value) { FPrefix = value; }
    const std::string& Suffix() const { return FSuffix; }  // removed from the end of the value
    void SetSuffix(const std::string& value) { FSuffix = value; }
    TFilterOperation Operation() const { return FOperation; }
    void SetOperation(TFilterOperation value) { FOperation = value; }
    // fmLiteral: the value must equal Condition exactly, case included.
    TFilterMethod Method() const { return FMethod; }
    void SetMethod(TFilterMethod value) { FMethod = value; }

    // Every property of another condition; null changes nothing, another kind raises EConvertError.
    void Assign(const TPersistent* source) override;

private:
    TFilter* FCollection;
    int16_t FColumn = 0;
    std::string FCondition;
    bool FCaseSensitive = true;
    TFilterCells FData = fcVirtual;
    std::string FPrefix;
    std::string FSuffix;
    TFilterOperation FOperation = foSHORT;
    TFilterMethod FMethod = fmExpression;
};

// The grid's filter conditions, in the order they combine.
class TFilter : public TPersistent {
public:
    explicit TFilter(IGridSettingsOwner* AOwner) : FGrid(AOwner) {}
    IGridSettingsOwner* GetOwner() const { return FGrid; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TFilterData* Items(int index) const;  // raises EListError outside the list
    void SetItems(int index, const TFilterData* value) { Items(index)->Assign(value); }
    // A new condition combining with AND, or with nothing when it is the only one.
    TFilterData* Add();
    // A new condition at `index` (clamped to the list), its operation left as foSHORT.
    TFilterData* Insert(int index);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    int IndexOf(const TFilterData* item) const;

    // The first condition on `col`; a new one from Add when there is none.
    TFilterData* GetColFilter(int col);
    bool HasFilter(int col) const;
    // Deletes every condition on `col` and repaints its header cell.
    void RemoveColumnFilter(int col);

    // Copies of the conditions of another filter; other sources raise EConvertError.
    void Assign(const TPersistent* source) override;

private:
    IGridSettingsOwner* FGrid;
    std::vector<std::unique_ptr<TFilterData>> FItems;
};

// The look of the filter drop-down list under a header cell.
class TFilterDropDown : public TPersistent {
public:
    TFilterDropDown();
    ~TFilterDropDown() override;

    bool AutoSize() const { return FAutoSize; }  // as wide as its longest entry
    void SetAutoSize(bool value) { FAutoSize = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    bool ColumnWidth() const { return FColumnWidth; }  // as wide as its column
    void SetColumnWidth(bool value) { FColumnWidth = value; }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* value) { FFont->Assign(value); }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    // The header button without and with an active filter; setting either fires OnChange.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* value);
    TBitmap* GlyphActive() const { return FGlyphActive.get(); }
    void SetGlyphActive(const TBitmap* value);

    // Every property of another filter drop-down; other sources are ignored.
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();
    bool FAutoSize = false;
    TColor FColor = clWindow;
    bool FColumnWidth = false;
    std::unique_ptr<TFont> FFont;
    int FHeight = 150;
    int FWidth = 150;
    std::unique_ptr<TBitmap> FGlyph;
    std::unique_ptr<TBitmap> FGlyphActive;
};
