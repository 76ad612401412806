#pragma once
// String lists and components: the owner tree that frees what it owns.
#include "platform/rtl/System.h"

#include <string>
#include <vector>

// Ordered list of strings, each with an optional object pointer it does not own.
class TStringList : public TObject {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items);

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
    int IndexOf(const std::string& s) const;                  // case-insensitive, as the original
    void Assign(const TStringList& other);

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

    void LoadFromFile(const std::string& path);  // UTF-8, Windows-1252 fallback
    void SaveToFile(const std::string& path) const;  // every line followed by LineBreak; atomic

    std::vector<std::string>::const_iterator begin() const;
    std::vector<std::string>::const_iterator end() const;

    TNotifyEvent OnChange;

private:
    int Compare(const std::string& a, const std::string& b) const;
    void Changed();
    void CheckIndex(int index) const;
    std::vector<std::string> FItems;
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

    // The runtime class name the original reported ("TLbButton", "TEdit"...).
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
