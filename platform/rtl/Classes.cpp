/*
 * Implements the runtime library's list and ownership classes. TStringList keeps strings with an
 * optional parallel vector of object pointers. TList keeps raw pointers and reports each addition
 * and removal through Notify. TCollection owns items made by a factory and reports changes through
 * Update; TCollectionItem and TCollection share the item vector and the update counter, and items
 * join or leave only through InsertItem and RemoveItem. TComponent links owners and children both
 * ways, deletes its children when it goes, and keeps free-notification links on both sides so that
 * either partner can be destroyed first.
 */
#include "platform/rtl/Classes.h"

#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cassert>

// ---- TStringList

TStringList::TStringList(std::initializer_list<std::string> items) : FItems(items) {}

// An empty objects vector means no objects are stored. A non-empty one is padded with nulls, or
// cut, to the length of the strings, so indexes into both always agree.
TStringList::TStringList(std::vector<std::string>&& items, std::vector<TObject*>&& objects)
    : FItems(std::move(items)), FObjects(std::move(objects))
{
    if (!FObjects.empty()) FObjects.resize(FItems.size(), nullptr);
}

void TStringList::CheckIndex(int index) const
{
    // Valid indexes run from 0 to Count()-1; on a three-item list, index 3 throws "List index out
    // of bounds (3)".
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
}

void TStringList::Changed()
{
    // OnChange fires once for each change made through the list; there is no update counter to
    // hold it back.
    if (OnChange) OnChange(this);
}

int TStringList::Compare(const std::string& a, const std::string& b) const
{
    // A case-sensitive comparison uses plain byte order; otherwise CompareText decides. Sorting,
    // IndexOf and IndexOfName all go through this.
    if (FCaseSensitive) return a < b ? -1 : (a > b ? 1 : 0);
    return CompareText(a, b);
}

const std::string& TStringList::Strings(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)];
}

void TStringList::SetStrings(int index, const std::string& value)
{
    CheckIndex(index);
    FItems[static_cast<size_t>(index)] = value;
    Changed();
}

TObject* TStringList::Objects(int index) const
{
    CheckIndex(index);
    // Until an object has been stored, every index reads as null without allocating the vector.
    return FObjects.empty() ? nullptr : FObjects[static_cast<size_t>(index)];
}

void TStringList::SetObjects(int index, TObject* object)
{
    CheckIndex(index);
    // The first non-null object allocates the parallel vector; storing null in a list that has
    // none changes nothing.
    if (FObjects.empty()) {
        if (!object) return;
        FObjects.resize(FItems.size(), nullptr);
    }
    FObjects[static_cast<size_t>(index)] = object;
}

int TStringList::Add(const std::string& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const std::string& s, TObject* object)
{
    int index = Count();
    if (FSorted) {
        // upper_bound places a new string after any equal ones, so equals keep their order of
        // addition: adding "b" to sorted {a,b,b,c} gives index 3.
        const auto it = std::upper_bound(FItems.begin(), FItems.end(), s,
                                         [this](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
        index = static_cast<int>(it - FItems.begin());
    }
    FItems.insert(FItems.begin() + index, s);
    // The vector is sized to the old count, so the insert below brings it to the same length as
    // FItems.
    if (object && FObjects.empty()) FObjects.resize(FItems.size() - 1, nullptr);
    if (!FObjects.empty()) FObjects.insert(FObjects.begin() + index, object);
    Changed();
    return index;
}

void TStringList::Insert(int index, const std::string& s)
{
    if (index < 0 || index > Count()) throw EListError(Format("List index out of bounds (%d)", index));
    FItems.insert(FItems.begin() + index, s);
    if (!FObjects.empty()) FObjects.insert(FObjects.begin() + index, nullptr);
    Changed();
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
    if (!FObjects.empty()) FObjects.erase(FObjects.begin() + index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no OnChange.
    if (FItems.empty()) return;
    FItems.clear();
    FObjects.clear();
    Changed();
}

void TStringList::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
    if (!FObjects.empty()) std::swap(FObjects[static_cast<size_t>(a)], FObjects[static_cast<size_t>(b)]);
    Changed();
}

void TStringList::Move(int from, int to)
{
    CheckIndex(from);
    CheckIndex(to);
    // Erasing and then inserting leaves the item at index `to`: Move(0,2) on {a,b,c} gives
    // {b,c,a}. A move onto itself returns without notifying.
    if (from == to) return;
    // The string is copied because the erase below would invalidate a reference into FItems.
    std::string s = FItems[static_cast<size_t>(from)];
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, s);
    if (!FObjects.empty()) {
        TObject* o = FObjects[static_cast<size_t>(from)];
        FObjects.erase(FObjects.begin() + from);
        FObjects.insert(FObjects.begin() + to, o);
    }
    Changed();
}

int TStringList::IndexOf(const std::string& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (Compare(FItems[static_cast<size_t>(i)], s) == 0) return i;
    return -1;
}

void TStringList::Assign(const TStringList& other)
{
    // Assigning a list to itself returns at once and fires no OnChange.
    if (&other == this) return;
    FItems = other.FItems;
    FObjects = other.FObjects;
    Changed();
}

// Hands the contents over to the caller with the objects padded to the strings' length and leaves
// this list empty. OnChange fires only when something was handed over.
void TStringList::Release(std::vector<std::string>& items, std::vector<TObject*>& objects)
{
    items = std::move(FItems);
    objects = std::move(FObjects);
    if (!objects.empty()) objects.resize(items.size(), nullptr);
    FItems.clear();
    FObjects.clear();
    if (!items.empty()) Changed();
}

void TStringList::SetSorted(bool value)
{
    // The flag is set before sorting; turning it off leaves the current order in place.
    if (value && !FSorted) {
        FSorted = true;
        Sort();
    }
    FSorted = value;
}

void TStringList::Sort()
{
    // Sorting a permutation of indexes with stable_sort keeps equal strings in their relative
    // order and lets each object move together with its string.
    std::vector<size_t> order(FItems.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return Compare(FItems[a], FItems[b]) < 0; });
    std::vector<std::string> items;
    std::vector<TObject*> objects;
    for (size_t i : order) {
        items.push_back(std::move(FItems[i]));
        // Objects are gathered only when the vector exists, so a list without objects keeps an
        // empty vector.
        if (!FObjects.empty()) objects.push_back(FObjects[i]);
    }
    FItems = std::move(items);
    FObjects = std::move(objects);
    Changed();
}

std::string TStringList::Names(int index) const
{
    const std::string& s = Strings(index);
    // The name is the text before the first '=': "a=b=c" has the name "a" and the value "b=c". A
    // line without '=' has an empty name and value.
    const size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int index) const
{
    const std::string& s = Strings(index);
    const size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

int TStringList::IndexOfName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = FItems[static_cast<size_t>(i)];
        const size_t p = s.find('=');
        // Lines without '=' never match any name.
        if (p != std::string::npos && Compare(s.substr(0, p), name) == 0) return i;
    }
    return -1;
}

std::string TStringList::Values(const std::string& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValues(const std::string& name, const std::string& value)
{
    const int i = IndexOfName(name);
    // An empty value removes the entry; a new non-empty name is added at the end, or in sorted
    // position when Sorted.
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        SetStrings(i, name + "=" + value);
    } else {
        Add(name + "=" + value);
    }
}

std::string TStringList::Text() const
{
    std::string r;
    // Every line, the last included, is followed by FLineBreak: {a,b} with "\r\n" gives
    // "a\r\nb\r\n", and an empty list gives "".
    for (const std::string& s : FItems) r.append(s).append(FLineBreak);
    return r;
}

void TStringList::SetText(const std::string& text)
{
    FItems.clear();
    FObjects.clear();
    size_t start = 0;
    const size_t n = text.size();
    // Lines end at CR, LF or CRLF, and a final line break adds no empty line: "a\n\nb" gives "a",
    // "", "b", while "a\n" gives only "a".
    while (start < n) {
        size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        FItems.push_back(text.substr(start, end - start));
        if (end < n && text[end] == '\r') ++end;
        if (end < n && text[end] == '\n') ++end;
        start = end;
    }
    Changed();
}

std::string TStringList::DelimitedText(char delimiter) const
{
    std::string r;
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = FItems[static_cast<size_t>(i)];
        if (i > 0) r += delimiter;
        // Items that are empty or contain a space, a quote or the delimiter are quoted, with inner
        // quotes doubled: {a, "b c", ""} gives a,"b c","".
        const bool quote = s.empty() || s.find_first_of(std::string(" \"") + delimiter) != std::string::npos;
        if (quote) r += '"' + StringReplaceAll(s, "\"", "\"\"") + '"';
        else r += s;
    }
    return r;
}

std::string TStringList::CommaText() const { return DelimitedText(','); }

void TStringList::SetCommaText(const std::string& text)
{
    FItems.clear();
    FObjects.clear();
    size_t i = 0;
    const size_t n = text.size();
    // Every byte up to and including the space character counts as a blank, control characters
    // among them.
    auto skipBlanks = [&] { while (i < n && static_cast<unsigned char>(text[i]) <= ' ') ++i; };
    skipBlanks();
    while (i < n) {
        std::string item;
        // Inside quotes a doubled quote yields one quote; a quote that is never closed takes the
        // rest of the text.
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') { item += '"'; i += 2; continue; }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ') item += text[i++];
        }
        FItems.push_back(item);
        skipBlanks();
        if (i < n && text[i] == ',') {
            ++i;
            skipBlanks();
            // A trailing comma adds an empty item: "a," gives "a" and "". Likewise "a,,b" gives a,
            // "", b, because the empty item between the commas is pushed above.
            if (i >= n) FItems.emplace_back();
        }
    }
    Changed();
}

void TStringList::LoadFromFile(const std::string& path) { SetText(DecodeText(ReadFileBytes(path))); }

void TStringList::LoadFromStream(TStream& stream) { SetText(DecodeText(stream.ReadToEnd())); }

void TStringList::SaveToFile(const std::string& path, TTextEncoding encoding) const
{
    // The text, with a line break after every line, is encoded as asked and written through
    // WriteFileAtomic.
    WriteFileAtomic(path, EncodeText(Text(), encoding));
}

void TStringList::SaveToStream(TStream& stream, TTextEncoding encoding) const
{
    stream.WriteString(EncodeText(Text(), encoding));
}

std::vector<std::string>::const_iterator TStringList::begin() const { return FItems.begin(); }
std::vector<std::string>::const_iterator TStringList::end() const { return FItems.end(); }

// ---- TPersistent

void TPersistent::Assign(const TPersistent* source)
{
    // The base class accepts no source; the message reads "nil" when the source is null.
    throw EConvertError(std::string("Cannot assign ") + (source ? "an object" : "nil") + " to this object");
}

// ---- TList

namespace {
[[noreturn]] void ListIndexError(int index) { throw EListError(Format("List index out of bounds (%d)", index)); }
}  // namespace

TList::~TList() { Clear(); }

void TList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count()) ListIndexError(index);
}

void TList::SetCount(int count)
{
    if (count < 0) ListIndexError(count);
    while (Count() > count) Delete(Count() - 1);
    FItems.resize(static_cast<size_t>(count), nullptr);
}

void TList::SetCapacity(int capacity)
{
    // A capacity below Count throws, with the capacity given as the index.
    if (capacity < Count()) ListIndexError(capacity);
    FItems.reserve(static_cast<size_t>(capacity));
}

void* TList::Items(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)];
}

void TList::SetItems(int index, void* item)
{
    CheckIndex(index);
    void*& slot = FItems[static_cast<size_t>(index)];
    // Storing the pointer already held does nothing; otherwise the old item is reported as deleted
    // before the new one is reported as added.
    if (slot == item) return;
    void* old = slot;
    slot = item;
    if (old) Notify(old, TListNotification::lnDeleted);
    if (item) Notify(item, TListNotification::lnAdded);
}

int TList::Add(void* item)
{
    FItems.push_back(item);
    // Null entries are never reported, neither here nor on removal.
    if (item) Notify(item, TListNotification::lnAdded);
    return Count() - 1;
}

void TList::Insert(int index, void* item)
{
    if (index < 0 || index > Count()) ListIndexError(index);
    FItems.insert(FItems.begin() + index, item);
    if (item) Notify(item, TListNotification::lnAdded);
}

void TList::Delete(int index)
{
    CheckIndex(index);
    void* item = FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
    if (item) Notify(item, TListNotification::lnDeleted);
}

int TList::Remove(void* item)
{
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void* TList::Extract(void* item)
{
    const int index = IndexOf(item);
    // Extract removes only the first occurrence and reports it as extracted rather than deleted.
    if (index < 0) return nullptr;
    FItems.erase(FItems.begin() + index);
    Notify(item, TListNotification::lnExtracted);
    return item;
}

int TList::IndexOf(void* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TList::Clear()
{
    while (!FItems.empty()) Delete(Count() - 1);
    // Releases the vector's storage once every item has been removed and reported.
    FItems.shrink_to_fit();
}

void TList::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    // Exchange, Move, Pack and Sort change only the order of entries, not which items are held, so
    // they report nothing.
    std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
}

void TList::Move(int from, int to)
{
    CheckIndex(from);
    CheckIndex(to);
    void* item = FItems[static_cast<size_t>(from)];
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, item);
}

void TList::Pack() { FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end()); }

void TList::Sort(const std::function<int(void*, void*)>& compare)
{
    std::stable_sort(FItems.begin(), FItems.end(), [&](void* a, void* b) { return compare(a, b) < 0; });
}

// ---- TCollectionItem

TCollectionItem::TCollectionItem(TCollection* collection)
{
    // Joining through InsertItem sets the item's collection and gives it the next ID.
    if (collection) collection->InsertItem(this);
}

TCollectionItem::~TCollectionItem()
{
    // The pointer is kept because RemoveItem clears FCollection. An item that has already left (as
    // in Delete) returns here and reports nothing itself.
    TCollection* collection = FCollection;
    if (!collection) return;
    collection->RemoveItem(this);
    // A destructor cannot pass an error on; the item is out of the list whatever the collection makes of it.
    try {
        collection->Changed();
    } catch (const Exception&) {
    }
}

void TCollectionItem::SetCollection(TCollection* value)
{
    // Moving an item between collections: the old one hears cnExtracting while the item is still
    // listed, then Changed; the new one gets it at the end, then hears cnAdded and Changed.
    if (value == FCollection) return;
    if (FCollection) {
        TCollection* old = FCollection;
        old->Notify(this, TCollectionNotification::cnExtracting);
        old->RemoveItem(this);
        old->Changed();
    }
    if (value) {
        value->InsertItem(this);
        value->Notify(this, TCollectionNotification::cnAdded);
        value->Changed();
    }
}

int TCollectionItem::Index() const
{
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    // An item with a collection is always in its vector, so the search finds its position.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int value)
{
    const int current = Index();
    // An item outside any collection, or one already in place, is left as it is.
    if (current < 0 || value == current) return;
    // The target must be an existing index; erase followed by insert leaves the item exactly at
    // `value`.
    FCollection->CheckIndex(value);
    auto& items = FCollection->FItems;
    items.erase(items.begin() + current);
    items.insert(items.begin() + value, this);
    // Other items' indexes shifted too, so the whole collection is reported as changed.
    Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ""; }

void TCollectionItem::Changed(bool allItems)
{
    // Nothing is reported while an update block is open or the collection is being destroyed;
    // passing null to Update means the whole collection.
    if (!FCollection || FCollection->FUpdateCount > 0 || FCollection->FDestroying) return;
    FCollection->Update(allItems ? nullptr : this);
}

// ---- TCollection

TCollection::TCollection(TItemFactory itemClass, TPersistent* owner) : FItemClass(std::move(itemClass)), FOwner(owner)
{
    // The factory is required: Insert creates every item through it.
    assert(FItemClass);
}

TCollection::~TCollection()
{
    // With FDestroying set, the items' destructors report nothing. Each item destructor removes
    // the item from FItems, which shortens the vector until the loop ends.
    FDestroying = true;
    while (!FItems.empty()) delete FItems.back();
}

void TCollection::CheckIndex(int index) const
{
    if (index < 0 || index >= Count()) ListIndexError(index);
}

void TCollection::InsertItem(TCollectionItem* item)
{
    FItems.push_back(item);
    item->FCollection = this;
    // IDs come from a counter that only increases, so an ID is not handed out twice and FindItemID
    // still tells items apart after deletions.
    item->FID = FNextID++;
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    // Removes every occurrence of the item and detaches it.
    FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
    item->FCollection = nullptr;
}

void TCollection::Changed()
{
    if (FUpdateCount == 0 && !FDestroying) Update(nullptr);
}

TCollectionItem* TCollection::Items(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index)
{
    if (index < 0 || index > Count()) ListIndexError(index);
    TCollectionItem* item = FItemClass(this);
    // An item whose constructor already joined this collection is not inserted a second time;
    // either way it is now last in the vector.
    if (item->FCollection != this) InsertItem(item);  // an item class that did not join by itself
    // The item joined at the end; put it in its place before anyone hears of it.
    FItems.pop_back();
    FItems.insert(FItems.begin() + index, item);
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
    return item;
}

void TCollection::Delete(int index)
{
    TCollectionItem* item = Items(index);
    // The notice goes out while the item is still listed. It is removed before the delete, so its
    // destructor finds no collection, and Changed is reported once here.
    Notify(item, TCollectionNotification::cnDeleting);
    RemoveItem(item);
    delete item;
    Changed();
}

void TCollection::Clear()
{
    // Inside an update block the items go quietly; its end reports the whole change once.
    BeginUpdate();
    while (!FItems.empty()) delete FItems.back();
    // Closing the block brings the counter back to its earlier value and, when that is zero, calls
    // Changed once.
    EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const
{
    for (TCollectionItem* item : FItems)
        if (item->FID == id) return item;
    return nullptr;
}

void TCollection::Assign(const TPersistent* source)
{
    // Only another collection is copied; any other source goes to the base class, which throws.
    const auto* other = dynamic_cast<const TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this) return;
    BeginUpdate();
    try {
        Clear();
        // Each copy is made through Add and then takes over the source item's contents through
        // that item's Assign; the copies get new IDs.
        for (TCollectionItem* item : other->FItems) Add()->Assign(item);
    } catch (...) {
        // The update block is closed before rethrowing, so a failed copy does not leave the
        // counter raised.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate()
{
    assert(FUpdateCount > 0);
    // Only the outermost EndUpdate reports: Begin, Begin, End, End gives one Changed, at the
    // second End. An EndUpdate with no open block changes nothing once the assert is compiled out.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

// ---- TComponent

TComponent::TComponent(TComponent* AOwner)
{
    // An owned component joins its owner's list, and the owner hears opInsert.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // csDestroying is set on this component and on every descendant before anyone is told.
    Destroying();
    // Tell everyone who asked that we are going, then free what we own, newest first.
    const std::vector<TComponent*> notifies = FFreeNotifies;
    FFreeNotifies.clear();
    for (TComponent* c : notifies) {
        c->Notification(this, TOperation::opRemove);
        auto& back = c->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
    }
    // Children go newest first; each is removed before it is deleted, so its own destructor finds
    // no owner to detach from.
    while (!FComponents.empty()) {
        TComponent* child = FComponents.back();
        RemoveComponent(child);
        delete child;
    }
    // The owner hears opRemove and drops this component from its list.
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    // An empty name never matches; other names are compared with SameText.
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::SetComponentStateFlag(TComponentStateFlag flag, bool on)
{
    if (on) FComponentState |= flag;
    else FComponentState &= ~static_cast<unsigned>(flag);
}

void TComponent::InsertComponent(TComponent* component)
{
    // A null component, or one already owned here, is ignored. Otherwise the previous owner first
    // removes it and hears opRemove.
    if (!component || component->FOwner == this) return;
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    FComponents.push_back(component);
    component->FOwner = this;
    Notification(component, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    const auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it == FComponents.end()) return;
    // The owner hears opRemove while the component is still listed; the list is searched again
    // after the notification runs.
    Notification(component, TOperation::opRemove);
    FComponents.erase(std::find(FComponents.begin(), FComponents.end(), component));
    component->FOwner = nullptr;
}

void TComponent::FreeNotification(TComponent* component)
{
    // Null and self are ignored. The link goes both ways without duplicates, so whichever partner
    // is destroyed first tells the other.
    if (!component || component == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) == component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component) return;
    // Removes the link in both directions.
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component), FFreeNotifies.end());
    auto& back = component->FFreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::Destroying()
{
    // The flag is set only once; the recursion marks every descendant and stops at any component
    // already marked.
    if (HasState(csDestroying)) return;
    FComponentState |= csDestroying;
    for (TComponent* c : FComponents) c->Destroying();
}

// Clears only csLoading and leaves the other state flags untouched.
void TComponent::Loaded() { FComponentState &= ~static_cast<unsigned>(csLoading); }

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // When a component is removed, any free-notification link with it is dropped, so neither side
    // keeps a pointer to the other.
    if (operation == TOperation::opRemove && component) RemoveFreeNotification(component);
    // What the owner hears, the components it owns hear too.
    const std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
        if (c != component) c->Notification(component, operation);
}
