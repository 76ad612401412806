/*
 * Holds named pictures for a form and caches pictures by source text, each owner holding its
 * entries through unique_ptr, so deleting, clearing or destroying an owner destroys those
 * pictures. A container owns one collection whose items each own one THTMLPicture, while the cache
 * owns its pictures directly. Index access on both raises EListError out of range, and Animate on
 * either advances each picture by one step.
 */
#include "grid/base/PictureContainer.h"

#include "platform/rtl/SysUtils.h"

namespace {

[[noreturn]] void ListIndexError(int index)
{
    throw EListError("List index out of bounds (" + IntToStr(index) + ")");
}

}  // namespace

// ============================================================================ TPictureItem

TPictureItem::TPictureItem(TPictureCollection* collection)
    : FCollection(collection), FPicture(std::make_unique<THTMLPicture>())
{
}

TPictureItem::~TPictureItem() = default;

void TPictureItem::SetPicture(const THTMLPicture* value) { FPicture->Assign(value); }

void TPictureItem::Assign(const TPersistent* source)
{
    // Self-assignment returns early. The stretch flag is copied separately because the picture's
    // own Assign takes only the bytes and the decoded frame.
    if (auto* item = dynamic_cast<const TPictureItem*>(source)) {
        if (item == this) return;
        FPicture->Assign(item->FPicture.get());
        FPicture->SetStretch(item->FPicture->Stretch());
        FName = item->FName;
        FTag = item->FTag;
        return;
    }
    TPersistent::Assign(source);
}

// ============================================================================ TPictureCollection

TPictureCollection::TPictureCollection(TComponent* owner) : FOwner(owner) {}
TPictureCollection::~TPictureCollection() = default;

TPictureItem* TPictureCollection::Items(int index) const
{
    if (index < 0 || index >= Count()) ListIndexError(index);
    return FItems[static_cast<size_t>(index)].get();
}

TPictureItem* TPictureCollection::Add() { return Insert(Count()); }

TPictureItem* TPictureCollection::Insert(int index)
{
    // Insert accepts Count itself, which appends, and Add relies on that.
    if (index < 0 || index > Count()) ListIndexError(index);
    auto item = std::make_unique<TPictureItem>(this);
    TPictureItem* added = item.get();
    FItems.insert(FItems.begin() + index, std::move(item));
    return added;
}

void TPictureCollection::Delete(int index)
{
    if (index < 0 || index >= Count()) ListIndexError(index);
    // Erasing the unique_ptr destroys the item and its picture, so a pointer handed out earlier
    // for it no longer points at a live item.
    FItems.erase(FItems.begin() + index);
}

void TPictureCollection::Clear() { FItems.clear(); }

void TPictureCollection::Assign(const TPersistent* source)
{
    if (source == this) return;
    if (auto* other = dynamic_cast<const TPictureCollection*>(source)) {
        // Copied aside first: a picture that does not decode leaves the collection as it was.
        std::vector<std::unique_ptr<TPictureItem>> items;
        for (const auto& item : other->FItems) {
            // New items point at this collection, not at the source's, before they take the source
            // item's contents.
            auto copy = std::make_unique<TPictureItem>(this);
            copy->Assign(item.get());
            items.push_back(std::move(copy));
        }
        FItems = std::move(items);
        return;
    }
    // A null source empties the collection, and other types go to the base Assign.
    if (!source) {
        Clear();
        return;
    }
    TPersistent::Assign(source);
}

bool TPictureCollection::Animate()
{
    bool changed = false;
    // There is no early exit because every picture must take its step, even after one has reported
    // a change.
    for (const auto& item : FItems)
        if (item->Picture()->Step()) changed = true;
    return changed;
}

// ============================================================================ TPictureContainer

TPictureContainer::TPictureContainer(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TPictureCollection>(this))
{
}

TPictureContainer::~TPictureContainer() = default;

void TPictureContainer::SetItems(const TPictureCollection* value) { FItems->Assign(value); }

THTMLPicture* TPictureContainer::FindPicture(const std::string& name) const
{
    // This is a linear search, so when names repeat the first match in collection order wins.
    for (int i = 0; i < FItems->Count(); ++i)
        if (SameText(FItems->Items(i)->Name(), name)) return FItems->Items(i)->Picture();
    return nullptr;
}

// ============================================================================ THTMLPictureCache

THTMLPictureCache::THTMLPictureCache() = default;
THTMLPictureCache::~THTMLPictureCache() = default;

THTMLPicture* THTMLPictureCache::Pictures(int index) const
{
    if (index < 0 || index >= Count()) ListIndexError(index);
    return FPictures[static_cast<size_t>(index)].get();
}

THTMLPicture* THTMLPictureCache::AddPicture()
{
    FPictures.push_back(std::make_unique<THTMLPicture>());
    return FPictures.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const std::string& id) const
{
    for (const auto& picture : FPictures)
        if (picture->ID() == id) return picture.get();
    return nullptr;
}

void THTMLPictureCache::ClearPictures() { FPictures.clear(); }

bool THTMLPictureCache::Animate()
{
    bool changed = false;
    for (const auto& picture : FPictures)
        if (picture->Step()) changed = true;
    return changed;
}
