#pragma once
// String lists, pointer lists, collections and components: the owner tree that frees what it owns.
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/System.h"

#include <functional>
#include <string>
#include <vector>

class TStream;

// Ordered list of strings, each with an optional object pointer it does not own.
class TStringList : public TObject {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items);
    // Takes the strings and their objects over whole, without copying; `objects` is empty when no string has one,
    // else as long as `items`.
    TStringList(std::vector<std::string>&& items, std::vector<TObject*>&& objects);

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const;              // raises EListError out of range
    void SetStrings(int index, const std::string& value);
    const std::string& operator[](int index) const { return Strings(index); }
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);

    int Add(const std::string& s);                            // in sorted mode: at its sorted place
    int AddObject(const std::string& s, TObject* object);
    void Insert(int index, const std::string& s);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    int IndexOf(const std::string& s) const;                  // case-insensitive, as the Windows runtime's string lists
    void Assign(const TStringList& other);
    // Hands the strings and their objects over whole, leaving the list empty; `objects` is empty when no string
    // has one, else as long as `items`.
    void Release(std::vector<std::string>& items, std::vector<TObject*>& objects);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    void Sort();
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }

    // "Name=Value" lines.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(const std::string& name) const;
    void SetValues(const std::string& name, const std::string& value);
    int IndexOfName(const std::string& name) const;

    // Lines joined by LineBreak (CR LF by default); SetText splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(const std::string& text);
    std::string CommaText() const;
    void SetCommaText(const std::string& text);
    std::string DelimitedText(char delimiter) const;
    const std::string& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const std::string& value) { FLineBreak = value; }

    // Loading picks the encoding from a byte-order mark (UTF-8, UTF-16), else UTF-8 with the Windows-1252
    // fallback; a stream is read from its position to its end. Saving writes every line followed by LineBreak,
    // at the stream's position; a file is written under a temporary name and renamed.
    void LoadFromFile(const std::string& path);
    void LoadFromStream(TStream& stream);
    void SaveToFile(const std::string& path, TTextEncoding encoding = TTextEncoding::Utf8) const;
    void SaveToStream(TStream& stream, TTextEncoding encoding = TTextEncoding::Utf8) const;

    std::vector<std::string>::const_iterator begin() const;
    std::vector<std::string>::const_iterator end() const;

    TNotifyEvent OnChange;

private:
    int Compare(const std::string& a, const std::string& b) const;
    void Changed();
    void CheckIndex(int index) const;
    std::vector<std::string> FItems;
    // Empty until a string gets an object, then one per string: most lists never hold one.
    std::vector<TObject*> FObjects;
    bool FSorted = false;
    bool FCaseSensitive = false;
    std::string FLineBreak = "\r\n";
};
using TStrings = TStringList;

class TPersistent : public TObject {
public:
    virtual void Assign(const TPersistent* source);  // raises EConvertError when the kinds differ
};

// ---- Pointer list

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// An ordered list of pointers it does not own. A bad index raises EListError "List index out of bounds (<index>)".
// A list that owns its entries frees them in Notify(lnDeleted), and calls Clear in its own destructor: by the time
// ~TList runs, an override of Notify is no longer reached.
class TList : public TObject {
public:
    TList() = default;
    ~TList() override;
    TList(const TList&) = delete;
    TList& operator=(const TList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    void SetCount(int count);  // grows with nil entries; shrinking deletes from the end
    int Capacity() const { return static_cast<int>(FItems.capacity()); }
    void SetCapacity(int capacity);
    void* Items(int index) const;
    void SetItems(int index, void* item);
    void* operator[](int index) const { return Items(index); }
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }

    int Add(void* item);
    void Insert(int index, void* item);  // index may equal Count
    void Delete(int index);
    int Remove(void* item);              // the index it had, -1 when absent
    void* Extract(void* item);           // removed without lnDeleted; nil when absent
    int IndexOf(void* item) const;
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    void Pack();                         // drops nil entries
    // compare answers < 0, 0 or > 0, as the runtime's list sort compare does; equal entries keep their order.
    void Sort(const std::function<int(void*, void*)>& compare);

protected:
    virtual void Notify(void* item, TListNotification action) {}

private:
    void CheckIndex(int index) const;
    std::vector<void*> FItems;
};

// ---- Collections

class TCollection;

// One entry of a collection, owned by it. Deleting an item takes it out of its collection, which then hears of the
// change. Items are created by their collection (Add, Insert), which calls the item class's constructor with itself.
class TCollectionItem : public TPersistent {
public:
    // With a collection, the item joins it at the end, quietly: Add and Insert announce it once it is complete.
    // Without one, it belongs to no collection (a spare item).
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return FCollection; }
    void SetCollection(TCollection* value);  // moves the item to another collection's end, or out of any
    int Index() const;                       // -1 outside a collection
    void SetIndex(int value);                // moves the item; raises EListError outside 0 .. Count - 1
    int ID() const { return FID; }           // unique within its collection, never reused there
    virtual std::string DisplayName() const;  // "" unless a derived item names itself
    virtual std::string ClassName() const { return "TCollectionItem"; }

protected:
    // Tells the collection that this item (or, with allItems, the whole collection) changed.
    void Changed(bool allItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// An ordered list of items of one class, which it owns. Every change to the list or to an item that reports it
// reaches Update once no BeginUpdate/EndUpdate block is open: Update(nullptr) for the list, Update(item) for one
// item. A bad index raises EListError "List index out of bounds (<index>)".
class TCollection : public TPersistent {
public:
    using TItemFactory = std::function<TCollectionItem*(TCollection*)>;
    // The factory of an item class: the collection's "item class".
    template <class TItem>
    static TItemFactory ItemClass()
    {
        return [](TCollection* collection) -> TCollectionItem* { return new TItem(collection); };
    }

    explicit TCollection(TItemFactory itemClass, TPersistent* owner = nullptr);
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TCollectionItem* Items(int index) const;
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);  // index may equal Count; checked before anything is created
    void Delete(int index);
    void Clear();
    TCollectionItem* FindItemID(int id) const;  // nil when no item has it
    // Replaces the items by new ones assigned from source's items; a source that is no collection goes to
    // TPersistent::Assign.
    void Assign(const TPersistent* source) override;

    void BeginUpdate();
    void EndUpdate();  // the last one sends Update(nullptr)
    int UpdateCount() const { return FUpdateCount; }

    virtual TPersistent* Owner() const { return FOwner; }

protected:
    virtual void Update(TCollectionItem* item) {}
    virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);  // quietly, at the end
    void RemoveItem(TCollectionItem* item);  // quietly
    void CheckIndex(int index) const;
    TItemFactory FItemClass;
    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
    int FUpdateCount = 0;
    bool FDestroying = false;
};

enum class TOperation { opInsert, opRemove };

enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,
    csReading = 1u << 1,
    csWriting = 1u << 2,
    csDestroying = 1u << 3,
    csDesigning = 1u << 4,
    csUpdating = 1u << 5,
};

// A component is freed by its owner, which frees the components it owns in reverse order of creation.
// Components that asked for it (FreeNotification) are told when another goes away.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return FName; }
    virtual void SetName(const std::string& value) { FName = value; }
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t value) { FTag = value; }

    unsigned ComponentState() const { return FComponentState; }
    bool HasState(TComponentStateFlag flag) const { return (FComponentState & flag) != 0; }
    void SetComponentStateFlag(TComponentStateFlag flag, bool on);

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Marks this component and everything it owns as being destroyed.
    virtual void Destroying();
    virtual void Loaded();

    // The runtime class name the Windows program reported ("TLbButton", "TEdit"...).
    virtual std::string ClassName() const { return "TComponent"; }

protected:
    virtual void Notification(TComponent* component, TOperation operation);

private:
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    intptr_t FTag = 0;
    unsigned FComponentState = 0;
};
