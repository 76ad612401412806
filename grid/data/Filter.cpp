/*
 * TFilter owns its conditions through unique_ptr. Each TFilterData keeps a pointer back to its
 * list, so Index looks itself up there and gives -1 when the condition stands alone. Assign copies
 * property values; copied conditions belong to the receiving list. TFilterDropDown holds its font
 * and two glyphs and fires OnChange only when a glyph is set.
 */
#include "grid/data/Filter.h"

#include <algorithm>

// ============================================================================ TFilterData

int TFilterData::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TFilterData::Assign(const TPersistent* source)
{
    // A null source returns before the type test, so it changes nothing and raises nothing.
    if (!source)
        return;
    auto* other = dynamic_cast<const TFilterData*>(source);
    if (!other) {
        // Any other kind of source goes to the base class.
        TPersistent::Assign(source);
        return;
    }
    FColumn = other->FColumn;
    FCondition = other->FCondition;
    FCaseSensitive = other->FCaseSensitive;
    FData = other->FData;
    FPrefix = other->FPrefix;
    FSuffix = other->FSuffix;
    FOperation = other->FOperation;
    FMethod = other->FMethod;
}

// ============================================================================ TFilter

TFilterData* TFilter::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[index].get();
}

TFilterData* TFilter::Add()
{
    // Each new condition points back to this list, which its Index relies on.
    FItems.push_back(std::make_unique<TFilterData>(this));
    TFilterData* item = FItems.back().get();
    // After the push, Count() == 1 means the list was empty, so the first condition combines with
    // nothing.
    item->SetOperation(Count() == 1 ? foNONE : foAND);
    return item;
}

TFilterData* TFilter::Insert(int index)
{
    // An out-of-range index is pulled into range. -5 inserts first, and Count() + 3 appends.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, std::make_unique<TFilterData>(this));
    return FItems[index].get();
}

void TFilter::Delete(int index)
{
    // This call is made only for its bounds check, which throws before erase can touch a bad
    // index.
    Items(index);
    FItems.erase(FItems.begin() + index);
}

int TFilter::IndexOf(const TFilterData* item) const
{
    // Items are matched by pointer identity, not by equal properties.
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].get() == item)
            return i;
    return -1;
}

TFilterData* TFilter::GetColFilter(int col)
{
    for (const auto& item : FItems)
        if (item->Column() == col)
            return item.get();
    // A missing condition is made through Add, so its operation becomes foNONE or foAND like any
    // other.
    TFilterData* item = Add();
    item->SetColumn(col);
    return item;
}

bool TFilter::HasFilter(int col) const
{
    return std::any_of(FItems.begin(), FItems.end(), [col](const auto& item) { return item->Column() == col; });
}

void TFilter::RemoveColumnFilter(int col)
{
    // The loop runs backwards, so an erase never shifts an item that is still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[i]->Column() == col)
            FItems.erase(FItems.begin() + i);
    // The repaint happens even when no condition was on the column.
    if (FGrid)
        FGrid->RepaintCell(col, 0);
}

void TFilter::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFilter*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The self-check must come before the clear; clearing first would destroy the source's own
    // items.
    if (other == this)
        return;
    FItems.clear();
    for (const auto& item : other->FItems) {
        FItems.push_back(std::make_unique<TFilterData>(this));
        // Each copy keeps this list as its collection and takes only the source item's property
        // values.
        FItems.back()->Assign(item.get());
    }
}

// ============================================================================ TFilterDropDown

TFilterDropDown::TFilterDropDown()
    : FFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>()), FGlyphActive(std::make_unique<TBitmap>())
{
}

TFilterDropDown::~TFilterDropDown() = default;

void TFilterDropDown::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TFilterDropDown::SetGlyph(const TBitmap* value)
{
    // A null glyph leaves an empty bitmap and still fires OnChange.
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph->SetSize(0, 0);
    Changed();
}

void TFilterDropDown::SetGlyphActive(const TBitmap* value)
{
    if (value)
        FGlyphActive->Assign(value);
    else
        FGlyphActive->SetSize(0, 0);
    Changed();
}

void TFilterDropDown::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TFilterDropDown*>(source);
    // Self-assignment and sources of another kind are ignored silently.
    if (!other || other == this)
        return;
    FAutoSize = other->FAutoSize;
    FColor = other->FColor;
    FColumnWidth = other->FColumnWidth;
    FFont->Assign(other->FFont.get());
    FHeight = other->FHeight;
    FWidth = other->FWidth;
    // Going through the setters fires OnChange twice per Assign. The properties copied above fire
    // none.
    SetGlyph(other->FGlyph.get());
    SetGlyphActive(other->FGlyphActive.get());
}
