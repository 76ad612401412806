#pragma once
// The key store that Windows keeps in the registry, kept here in one text file per user: keys named by
// backslash-separated paths below a root, each holding named string and integer values.
//
// The file is "registry.reg" in the store's folder: $XDG_CONFIG_HOME/corvane, or ~/.config/corvane. Every call reads
// the file afresh, and every change writes it back whole under a temporary name and renames it, so a change is on
// disk when the call returns and two programs that share the store see each other's changes. A store that cannot be
// read reads as empty; a change to it is refused with ERegistryException rather than replacing it. Lines that are
// not understood are skipped when reading and dropped when the file is next written.
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Threads.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

CORVANE_EXCEPTION(ERegistryException, Exception)

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
constexpr HKEY HKEY_USERS = 0x80000003;

// The store's folder; tests point it elsewhere. An empty folder goes back to the user's config folder.
void SetRegistryFolder(const std::string& folder);
std::string RegistryFolder();
std::string RegistryFileName();

enum class TRegDataType { rdUnknown, rdString, rdInteger };

// Access to one key at a time below RootKey (HKEY_CURRENT_USER at first). A key name that starts with "\" is taken
// from the root; any other from the open key, or from the root when none is open. Names compare without case, as
// in Windows. Values are read and written in the open key (the root key itself when none is open).
class TRegistry : public TObject {
public:
    TRegistry() = default;

    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY value);  // closes the open key
    const std::string& CurrentPath() const { return FCurrentPath; }  // the open key, from the root; "" for none

    bool OpenKey(const std::string& key, bool canCreate);  // false when the key is missing and not to be created
    bool OpenKeyReadOnly(const std::string& key);          // changes through it are refused
    void CloseKey();
    bool CreateKey(const std::string& key);
    bool DeleteKey(const std::string& key);  // with every key below it; false when it did not exist
    bool KeyExists(const std::string& key) const;
    bool HasSubKeys() const;
    void GetKeyNames(TStrings& names) const;    // the keys directly below the open key
    void GetValueNames(TStrings& names) const;  // the open key's value names

    bool ValueExists(const std::string& name) const;
    TRegDataType GetDataType(const std::string& name) const;
    bool DeleteValue(const std::string& name);  // false when there was no such value
    // ReadString gives "" for a missing value; the other reads raise ERegistryException
    // "Invalid data type for '<name>'" when the value is missing or of another type, as Windows' class library did.
    std::string ReadString(const std::string& name) const;
    int ReadInteger(const std::string& name) const;
    bool ReadBool(const std::string& name) const;
    // Raise ERegistryException "Failed to set data for '<name>'" on a key opened read-only, or when the store cannot
    // be written (with the reason).
    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int value);
    void WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

private:
    std::string FullPath(const std::string& key) const;  // root name, then the key's path
    std::string OpenPath() const;                        // the open key, or the root
    void CheckWritable(const std::string& name) const;
    HKEY FRootKey = HKEY_CURRENT_USER;
    std::string FCurrentPath;
    bool FKeyOpen = false;
    bool FReadOnly = false;
};

// A settings store over the key store: the file name is a key below HKEY_CURRENT_USER, each section a key below
// it, each entry a value. Integers are kept as integer values; a string value that holds a number reads as one.
class TRegIniFile : public TCustomIniFile {
public:
    explicit TRegIniFile(const std::string& fileName) : TCustomIniFile(fileName) {}

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& def) const override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    int ReadInteger(const std::string& section, const std::string& ident, int def) const override;
    void WriteInteger(const std::string& section, const std::string& ident, int value) override;
    bool SectionExists(const std::string& section) const override;
    bool ValueExists(const std::string& section, const std::string& ident) const override;
    void ReadSection(const std::string& section, TStrings& idents) const override;
    void ReadSections(TStrings& sections) const override;
    void ReadSectionValues(const std::string& section, TStrings& values) const override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;
    void UpdateFile() override {}  // every change is stored when it is made

private:
    std::string SectionKey(const std::string& section) const;
};

// ---- Change notification, as Windows' RegNotifyChangeKeyValue
constexpr unsigned REG_NOTIFY_CHANGE_NAME = 0x1;        // keys added or deleted
constexpr unsigned REG_NOTIFY_CHANGE_ATTRIBUTES = 0x2;  // never changes in the store
constexpr unsigned REG_NOTIFY_CHANGE_LAST_SET = 0x4;    // values set, added or deleted
constexpr unsigned REG_NOTIFY_CHANGE_SECURITY = 0x8;    // never changes in the store

// Watches one key of the store (a path below `root`, with or without a leading backslash): at the first change after
// construction that `filter` names in the key, and in the keys below it with `watchSubtree`, made by this program or
// by another one sharing the store, the watch signals once, from a thread of its own. Deleting the key is a change.
// Destroying the watch ends it: once the destructor returns it signals no more. The store's folder is made when
// missing; ERegistryException when it cannot be watched.
class TRegistryWatch {
public:
    TRegistryWatch(HKEY root, const std::string& key, bool watchSubtree, unsigned filter, std::function<void()> signal);
    // Signals by setting `event` (the waitable of RegNotifyChangeKeyValue); the event must outlive the watch.
    TRegistryWatch(HKEY root, const std::string& key, bool watchSubtree, unsigned filter, TEvent& event);
    ~TRegistryWatch();
    TRegistryWatch(const TRegistryWatch&) = delete;
    TRegistryWatch& operator=(const TRegistryWatch&) = delete;
    bool Signaled() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
