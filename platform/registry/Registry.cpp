/*
 * Stores registry keys and values for the user in one text file of [key] headings followed by
 * "name"=value lines. Every operation reads the whole file. Changes go through Change, which
 * loads, edits and writes the file back under one mutex, while reads work on a snapshot copy.
 * TRegistry keeps only the root and the open key's path between calls, and TRegIniFile maps ini
 * sections to keys below its file name. TRegistryWatch runs a thread that waits for inotify events
 * on the file and compares the watched keys before and after.
 */
#include "platform/registry/Registry.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// ---- The store's file

std::mutex gStoreLock;       // one reader or writer of the file at a time within the program
std::string gFolder;         // set by tests; empty = the user's config folder

// One named value: Text holds string data and Number holds integer data, as Type says. An empty
// Name is the unnamed value, written as @.
struct TValue {
    std::string Name;
    TRegDataType Type = TRegDataType::rdString;
    std::string Text;
    uint32_t Number = 0;
};

// Only keys that were created or that hold values get an entry; a key that is a prefix of a stored
// path exists without an entry of its own.
struct TKey {
    std::string Path;  // root name first: HKEY_CURRENT_USER\Software\...
    std::vector<TValue> Values;
};

struct TStore {
    // Keys keep the order of the file, and Save writes them back in that order, with new keys
    // last.
    std::vector<TKey> Keys;
    std::string Unreadable;  // why the file could not be read; empty when it could (or does not exist)
};

// Quotes a string for the file, so a"b becomes "a\"b" and a line break becomes \n, which keeps
// every value on one line.
std::string Escape(const std::string& s)
{
    std::string r = "\"";
    for (const char c : s) {
        switch (c) {
        case '\\': r += "\\\\"; break;
        case '"': r += "\\\""; break;
        case '\r': r += "\\r"; break;
        case '\n': r += "\\n"; break;
        default: r += c;
        }
    }
    return r + "\"";
}

// Reads a quoted string at s[i] (the opening quote); false when it does not close.
bool Unescape(const std::string& s, size_t& i, std::string& out)
{
    if (i >= s.size() || s[i] != '"') return false;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            return true;
        }
        if (c == '\\' && i + 1 < s.size()) {
            c = s[++i];
            out += c == 'r' ? '\r' : (c == 'n' ? '\n' : c);
        } else {
            out += c;
        }
    }
    return false;
}

// One value line: "name"="text", "name"=dword:0000002a, or @=... for the unnamed value.
bool ParseValue(const std::string& line, TValue& value)
{
    size_t i = 0;
    // A leading @ is the unnamed value and leaves Name empty.
    if (line.compare(0, 1, "@") == 0) i = 1;
    else if (!Unescape(line, i, value.Name)) return false;
    if (i >= line.size() || line[i] != '=') return false;
    ++i;
    if (line.compare(i, 6, "dword:") == 0) {
        const std::string hex = line.substr(i + 6);
        // At most eight hex digits, so the number fits in 32 bits: dword:0000002a reads as 42, and
        // dword:ffffffff as 4294967295.
        if (hex.empty() || hex.size() > 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        value.Type = TRegDataType::rdInteger;
        value.Number = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
        return true;
    }
    value.Type = TRegDataType::rdString;
    // Any text after the closing quote rejects the line.
    return Unescape(line, i, value.Text) && i == line.size();
}

TStore Load()
{
    TStore store;
    const std::string file = RegistryFileName();
    // A missing file is an empty store, not an error.
    if (!FileExists(file)) return store;
    std::string text;
    try {
        // A read or decode failure is recorded rather than thrown, so readers see an empty store
        // and Change refuses to write.
        text = DecodeText(ReadFileBytes(file));
    } catch (const Exception& e) {
        store.Unreadable = e.Message();
        return store;
    }
    TStringList lines;
    lines.SetText(text);
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        // "[]" is too short to count, so it is skipped like any other unparsed line, including the
        // "; Key store" heading that Save writes.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            store.Keys.push_back({line.substr(1, line.size() - 2), {}});
        } else if (TValue v; !store.Keys.empty() && ParseValue(line, v)) {
            auto& values = store.Keys.back().Values;
            // When a key repeats a value name, in any case, the first one wins.
            const auto same = std::find_if(values.begin(), values.end(), [&](const TValue& o) { return SameText(o.Name, v.Name); });
            if (same == values.end()) values.push_back(std::move(v));
        }
    }
    return store;
}

void Save(const TStore& store)
{
    std::string text = "; Key store\n";
    for (const TKey& key : store.Keys) {
        text += "\n[" + key.Path + "]\n";
        for (const TValue& v : key.Values) {
            text += v.Name.empty() ? std::string("@") : Escape(v.Name);
            text += "=";
            // Integers go out as eight lower-case hex digits, so 42 is written as dword:0000002a,
            // which is the form ParseValue accepts.
            text += v.Type == TRegDataType::rdInteger ? "dword:" + LowerCase(IntToHex(v.Number, 8)) : Escape(v.Text);
            text += "\n";
        }
    }
    const std::string folder = RegistryFolder();
    if (!ForceDirectories(folder))
        throw EFCreateError("Cannot create folder \"" + MessageText(folder, MessagePathChars) + "\". " +
                            FolderCreateReason(folder, errno));
    // The whole file is written again on every change.
    WriteFileAtomic(RegistryFileName(), text);
}

// Runs a change on the store as it is on disk now and writes the result back.
template <class F>
void Change(const std::string& name, F&& change)
{
    // Holding the lock across load, change and save keeps two changes made in this program from
    // overwriting each other.
    const std::lock_guard<std::mutex> lock(gStoreLock);
    TStore store = Load();
    // Writing over a store we could not read would lose it.
    if (!store.Unreadable.empty())
        throw ERegistryException("Failed to set data for '" + name + "': " + store.Unreadable);
    change(store);
    try {
        Save(store);
    } catch (const Exception& e) {
        // Save failures reach callers as ERegistryException, naming the value or key being set.
        throw ERegistryException("Failed to set data for '" + name + "': " + e.Message());
    }
}

TStore Snapshot()
{
    const std::lock_guard<std::mutex> lock(gStoreLock);
    // Returns a copy, so pointers found in it stay valid only while the caller keeps that copy, as
    // the readers below do.
    return Load();
}

// ---- Key paths

std::string Normalize(const std::string& path)
{
    // Drops empty parts, so "\Software\\App\" becomes "Software\App".
    std::string r;
    for (const std::string& part : SplitString(path, '\\')) {
        if (part.empty()) continue;
        if (!r.empty()) r += '\\';
        r += part;
    }
    return r;
}

bool IsAtOrBelow(const std::string& path, const std::string& key)
{
    // A case-insensitive prefix that must end at a separator: "Root\A\B" is at or below "root\a",
    // but "Root\AB" is not.
    return path.size() >= key.size() && SameText(path.substr(0, key.size()), key) &&
           (path.size() == key.size() || path[key.size()] == '\\');
}

bool Exists(const TStore& store, const std::string& path)
{
    // A key exists when it, or any key below it, is stored.
    return std::any_of(store.Keys.begin(), store.Keys.end(), [&](const TKey& k) { return IsAtOrBelow(k.Path, path); });
}

const TKey* FindKey(const TStore& store, const std::string& path)
{
    for (const TKey& k : store.Keys)
        if (SameText(k.Path, path)) return &k;
    return nullptr;
}

TKey& EnsureKey(TStore& store, const std::string& path)
{
    // FindKey takes the store as const; the cast hands back the entry of the non-const store
    // passed in here.
    if (const TKey* k = FindKey(store, path)) return const_cast<TKey&>(*k);
    // Adding a key can move the others within the vector, so no TKey pointer is kept across this
    // call.
    return store.Keys.emplace_back(TKey{path, {}});
}

const TValue* FindValue(const TStore& store, const std::string& path, const std::string& name)
{
    const TKey* k = FindKey(store, path);
    if (!k) return nullptr;
    for (const TValue& v : k->Values)
        if (SameText(v.Name, name)) return &v;
    return nullptr;
}

void SetValue(TStore& store, const std::string& path, TValue value)
{
    auto& values = EnsureKey(store, path).Values;
    for (TValue& v : values)
        if (SameText(v.Name, value.Name)) {
            v = std::move(value);
            return;
        }
    values.push_back(std::move(value));
}

std::string RootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    // Any other root is named by its handle's value in hex.
    default: return "HKEY_" + IntToHex(root, 8);
    }
}

[[noreturn]] void InvalidType(const std::string& name)
{
    throw ERegistryException("Invalid data type for '" + name + "'");
}

}  // namespace

// ---- Where the store lives

void SetRegistryFolder(const std::string& folder)
{
    const std::lock_guard<std::mutex> lock(gStoreLock);
    // Stored without a trailing delimiter, so that file names can be appended after a "/".
    gFolder = ExcludeTrailingPathDelimiter(folder);
}

std::string RegistryFolder()
{
    if (!gFolder.empty()) return gFolder;
    // XDG: a relative XDG_CONFIG_HOME is invalid and ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return ExcludeTrailingPathDelimiter(xdg) + "/corvane";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the home folder in the user's passwd entry.
    std::string base = home && home[0] ? home : "";
    if (base.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) base = pw->pw_dir;
    return ExcludeTrailingPathDelimiter(base) + "/.config/corvane";
}

std::string RegistryFileName() { return RegistryFolder() + "/registry.reg"; }

// ---- TRegistry

void TRegistry::SetRootKey(HKEY value)
{
    CloseKey();
    FRootKey = value;
}

std::string TRegistry::FullPath(const std::string& key) const
{
    std::string path = Normalize(key);
    // A key without a leading backslash is relative to the open key; otherwise, or with nothing
    // open, it starts at the root. With root name R and "Software\App" open, "Sub" gives
    // R\Software\App\Sub and "\Other" gives R\Other, while an empty key names the root itself.
    if (!key.empty() && key[0] != '\\' && FKeyOpen && !FCurrentPath.empty())
        path = path.empty() ? FCurrentPath : FCurrentPath + "\\" + path;
    return path.empty() ? RootName(FRootKey) : RootName(FRootKey) + "\\" + path;
}

std::string TRegistry::OpenPath() const
{
    return FCurrentPath.empty() ? RootName(FRootKey) : RootName(FRootKey) + "\\" + FCurrentPath;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    const std::string path = FullPath(key);
    // The check on the snapshot avoids a write when the key exists. Change checks again on its own
    // fresh load, because another change may have added the key in between.
    if (!Exists(Snapshot(), path)) {
        if (!canCreate) return false;
        // Windows answers false when a key cannot be created; callers check the answer.
        try {
            Change(key, [&](TStore& store) {
                if (!Exists(store, path)) EnsureKey(store, path);
            });
        } catch (const ERegistryException&) {
            return false;
        }
    }
    const std::string root = RootName(FRootKey);
    // Keeps the path without the root name and its separator: R\Software gives "Software", and the
    // root alone gives "".
    FCurrentPath = path.size() > root.size() ? path.substr(root.size() + 1) : "";
    FKeyOpen = true;
    // Opening always clears read-only; OpenKeyReadOnly sets it again only after a successful open.
    FReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key)
{
    if (!OpenKey(key, false)) return false;
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FKeyOpen = false;
    FReadOnly = false;
}

bool TRegistry::CreateKey(const std::string& key)
{
    const std::string path = FullPath(key);
    try {
        // A key that already exists still has the file written back unchanged, and the answer is
        // true.
        Change(key, [&](TStore& store) {
            if (!Exists(store, path)) EnsureKey(store, path);
        });
    } catch (const ERegistryException&) {
        return false;
    }
    return true;
}

bool TRegistry::DeleteKey(const std::string& key)
{
    const std::string path = FullPath(key);
    // The root itself cannot be deleted.
    if (path == RootName(FRootKey)) return false;
    bool existed = false;
    // Store failures propagate from here as ERegistryException, whereas CreateKey answers false.
    Change(key, [&](TStore& store) {
        // Removes the key and every key below it.
        const auto end = std::remove_if(store.Keys.begin(), store.Keys.end(),
                                        [&](const TKey& k) { return IsAtOrBelow(k.Path, path); });
        existed = end != store.Keys.end();
        store.Keys.erase(end, store.Keys.end());
        // Parents exist in their own right: deleting a key leaves the one above it.
        const std::string parent = path.substr(0, path.rfind('\\'));
        // Re-adds a parent that existed only through the deleted key.
        if (existed && parent != RootName(FRootKey) && !Exists(store, parent)) EnsureKey(store, parent);
    });
    return existed;
}

bool TRegistry::KeyExists(const std::string& key) const
{
    const std::string path = FullPath(key);
    // The root always exists, even in an empty store.
    return path == RootName(FRootKey) || Exists(Snapshot(), path);
}

void TRegistry::GetKeyNames(TStrings& names) const
{
    names.Clear();
    const std::string path = OpenPath();
    for (const TKey& k : Snapshot().Keys) {
        // Only keys strictly below the open key count, and each yields its first path part below
        // it, so R\A\B\C under R\A yields B.
        if (k.Path.size() <= path.size() || !IsAtOrBelow(k.Path, path)) continue;
        const std::string rest = k.Path.substr(path.size() + 1);
        const std::string child = rest.substr(0, rest.find('\\'));
        if (names.IndexOf(child) < 0) names.Add(child);
    }
}

bool TRegistry::HasSubKeys() const
{
    TStringList names;
    GetKeyNames(names);
    return names.Count() > 0;
}

void TRegistry::GetValueNames(TStrings& names) const
{
    names.Clear();
    const TStore store = Snapshot();
    // Lists only the values stored on the open key itself; a key that exists only through keys
    // below it has none.
    if (const TKey* k = FindKey(store, OpenPath()))
        for (const TValue& v : k->Values) names.Add(v.Name);
}

bool TRegistry::ValueExists(const std::string& name) const { return FindValue(Snapshot(), OpenPath(), name) != nullptr; }

TRegDataType TRegistry::GetDataType(const std::string& name) const
{
    const TStore store = Snapshot();
    const TValue* v = FindValue(store, OpenPath(), name);
    return v ? v->Type : TRegDataType::rdUnknown;
}

bool TRegistry::DeleteValue(const std::string& name)
{
    CheckWritable(name);
    bool existed = false;
    const std::string path = OpenPath();
    Change(name, [&](TStore& store) {
        if (const TKey* found = FindKey(store, path)) {
            auto& values = const_cast<TKey*>(found)->Values;
            // Value names match regardless of case.
            const auto end = std::remove_if(values.begin(), values.end(), [&](const TValue& v) { return SameText(v.Name, name); });
            existed = end != values.end();
            values.erase(end, values.end());
        }
    });
    return existed;
}

std::string TRegistry::ReadString(const std::string& name) const
{
    const TStore store = Snapshot();
    const TValue* v = FindValue(store, OpenPath(), name);
    // A missing value reads as an empty string, but a value of another type throws.
    if (!v) return "";
    if (v->Type != TRegDataType::rdString) InvalidType(name);
    return v->Text;
}

int TRegistry::ReadInteger(const std::string& name) const
{
    const TStore store = Snapshot();
    const TValue* v = FindValue(store, OpenPath(), name);
    // Unlike ReadString, a missing value throws as well.
    if (!v || v->Type != TRegDataType::rdInteger) InvalidType(name);
    // The 32-bit pattern comes back as a signed int, so dword:ffffffff gives -1.
    return static_cast<int>(v->Number);
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

void TRegistry::CheckWritable(const std::string& name) const
{
    // Raised before the file is touched.
    if (FReadOnly) throw ERegistryException("Failed to set data for '" + name + "': the key is open for reading only");
}

void TRegistry::WriteString(const std::string& name, const std::string& value)
{
    CheckWritable(name);
    const std::string path = OpenPath();
    // Writing a value gives the open key its own entry in the file if it had none.
    Change(name, [&](TStore& store) { SetValue(store, path, {name, TRegDataType::rdString, value, 0}); });
}

void TRegistry::WriteInteger(const std::string& name, int value)
{
    CheckWritable(name);
    const std::string path = OpenPath();
    Change(name, [&](TStore& store) {
        // Negative numbers are stored as their 32-bit pattern, so -1 becomes dword:ffffffff, which
        // ReadInteger turns back into -1.
        SetValue(store, path, {name, TRegDataType::rdInteger, "", static_cast<uint32_t>(value)});
    });
}

// ---- TRegIniFile

std::string TRegIniFile::SectionKey(const std::string& section) const
{
    // The leading backslash makes the key absolute from the root. FileName "Software\App" with
    // section "Main" gives \Software\App\Main, and an empty section gives the file's own key.
    return "\\" + Normalize(FileName()) + (Normalize(section).empty() ? "" : "\\" + Normalize(section));
}

std::string TRegIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& def) const
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(SectionKey(section))) return def;
    // Integers read as decimal text, so dword:0000002a reads as "42"; a missing section or value
    // gives def.
    switch (reg.GetDataType(ident)) {
    case TRegDataType::rdString: return reg.ReadString(ident);
    case TRegDataType::rdInteger: return IntToStr(reg.ReadInteger(ident));
    default: return def;
    }
}

void TRegIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    TRegistry reg;
    // OpenKey answers false here only when the store cannot be changed.
    if (!reg.OpenKey(SectionKey(section), true)) throw ERegistryException("Failed to set data for '" + ident + "'");
    reg.WriteString(ident, value);
}

int TRegIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const
{
    TRegistry reg;
    if (reg.OpenKeyReadOnly(SectionKey(section)) && reg.GetDataType(ident) == TRegDataType::rdInteger)
        return reg.ReadInteger(ident);
    // Anything but a stored integer, including a missing section, goes to the base class's
    // reading, with def.
    return TCustomIniFile::ReadInteger(section, ident, def);
}

void TRegIniFile::WriteInteger(const std::string& section, const std::string& ident, int value)
{
    TRegistry reg;
    if (!reg.OpenKey(SectionKey(section), true)) throw ERegistryException("Failed to set data for '" + ident + "'");
    reg.WriteInteger(ident, value);
}

bool TRegIniFile::SectionExists(const std::string& section) const
{
    // A fresh TRegistry has no key open, and the leading backslash would ignore one anyway.
    return TRegistry().KeyExists(SectionKey(section));
}

bool TRegIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    TRegistry reg;
    return reg.OpenKeyReadOnly(SectionKey(section)) && reg.ValueExists(ident);
}

void TRegIniFile::ReadSection(const std::string& section, TStrings& idents) const
{
    idents.Clear();
    TRegistry reg;
    if (reg.OpenKeyReadOnly(SectionKey(section))) reg.GetValueNames(idents);
}

void TRegIniFile::ReadSections(TStrings& sections) const
{
    sections.Clear();
    TRegistry reg;
    // The sections are the keys directly below the file's own key.
    if (reg.OpenKeyReadOnly(SectionKey(""))) reg.GetKeyNames(sections);
}

void TRegIniFile::ReadSectionValues(const std::string& section, TStrings& values) const
{
    TStringList idents;
    ReadSection(section, idents);
    values.Clear();
    // Each entry reads as ident=value, with integers given as decimal text.
    for (const std::string& ident : idents) values.Add(ident + "=" + ReadString(section, ident, ""));
}

// Whether anything was deleted is not reported.
void TRegIniFile::EraseSection(const std::string& section) { TRegistry().DeleteKey(SectionKey(section)); }

void TRegIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    TRegistry reg;
    // Opens without creating, so deleting from a missing section writes nothing.
    if (reg.OpenKey(SectionKey(section), false)) reg.DeleteValue(ident);
}

// ---- Change notification

namespace {

// What a watch compares: the keys at and below `path` (only the key and its direct children without the subtree),
// by name for REG_NOTIFY_CHANGE_NAME and with their values for REG_NOTIFY_CHANGE_LAST_SET, in a stable order.
std::string WatchedState(const std::string& path, bool subtree, unsigned filter)
{
    std::vector<std::string> lines;
    for (const TKey& k : Snapshot().Keys) {
        if (!IsAtOrBelow(k.Path, path)) continue;
        const bool self = k.Path.size() == path.size();
        const std::string rest = self ? std::string() : k.Path.substr(path.size() + 1);
        // Without subtree, grandchildren and anything deeper are left out.
        if (!self && !subtree && rest.find('\\') != std::string::npos) continue;
        // Paths and value names are lower-cased, so a change of case alone is not a change.
        std::string line = LowerCase(k.Path);
        // Values count only for the watched key itself or, with subtree, for every key below it;
        // the direct children of a watch without subtree contribute only their names.
        if ((filter & REG_NOTIFY_CHANGE_LAST_SET) && (self || subtree)) {
            std::vector<std::string> values;
            for (const TValue& v : k.Values)
                values.push_back(LowerCase(v.Name) + "=" + std::to_string(static_cast<int>(v.Type)) + ":" + v.Text +
                                 ":" + std::to_string(v.Number));
            // Sorting makes the state independent of the order of values in the file.
            std::sort(values.begin(), values.end());
            for (const std::string& v : values) line += "\n  " + v;
        } else if (!(filter & REG_NOTIFY_CHANGE_NAME)) {
            // Without REG_NOTIFY_CHANGE_NAME, a key whose values do not count is left out. With
            // neither flag the state is always empty, so the watch never fires.
            continue;
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string state;
    for (const std::string& l : lines) state += l + "\n";
    return state;
}

}  // namespace

struct TRegistryWatch::TImpl {
    std::string Path;
    bool Subtree = false;
    unsigned Filter = 0;
    std::function<void()> Signal;
    int Notify = -1;  // inotify on the store's folder
    int Stop = -1;    // eventfd that ends the wait
    std::atomic<bool> Fired{false};
    std::thread Thread;

    // Runs on the watch's own thread until the stop eventfd is written or a change is seen.
    void Run(std::string state)
    {
        const std::string fileName = "registry.reg";
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            pollfd fds[2] = {{Notify, POLLIN, 0}, {Stop, POLLIN, 0}};
            // poll blocks with no time-out. An interrupted wait is retried, and any other failure
            // ends the thread without firing.
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            // The inotify descriptor is non-blocking, so a read with nothing left answers -1 and
            // the loop waits again.
            const ssize_t n = read(Notify, buffer, sizeof buffer);
            if (n <= 0) continue;
            bool touched = false;
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
                // Only events that name the store file count; events for other names in the
                // folder, such as the temporary file, are ignored.
                if (e->len > 0 && fileName == e->name) touched = true;
                // Each record is a fixed header followed by len bytes of name.
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
            if (!touched) continue;
            std::string now;
            try {
                now = WatchedState(Path, Subtree, Filter);
            } catch (const Exception&) {
                continue;  // a store that cannot be read now is read again at its next change
            }
            // A write that leaves the watched keys as they were, such as one to another key, keeps
            // the thread waiting.
            if (now == state) continue;
            // Fired is set before Signal runs, so Signaled already answers true inside the
            // callback. The thread then ends, so a watch fires at most once.
            Fired = true;
            Signal();
            return;
        }
    }
};

TRegistryWatch::TRegistryWatch(HKEY root, const std::string& key, bool watchSubtree, unsigned filter,
                               std::function<void()> signal)
    : FImpl(std::make_unique<TImpl>())
{
    // Builds the path as FullPath would with no key open.
    FImpl->Path = Normalize(key).empty() ? RootName(root) : RootName(root) + "\\" + Normalize(key);
    FImpl->Subtree = watchSubtree;
    FImpl->Filter = filter;
    FImpl->Signal = std::move(signal);
    const std::string folder = RegistryFolder();
    // inotify can only watch a folder that exists.
    if (!ForceDirectories(folder))
        throw ERegistryException("Cannot create folder \"" + MessageText(folder, MessagePathChars) + "\". " +
                                 FolderCreateReason(folder, errno));
    FImpl->Notify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    FImpl->Stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The store is written under a temporary name and renamed into place: the rename is the change.
    if (FImpl->Notify < 0 || FImpl->Stop < 0 ||
        inotify_add_watch(FImpl->Notify, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MOVED_FROM) < 0) {
        const std::string reason = SysErrorMessage(errno);
        if (FImpl->Notify >= 0) close(FImpl->Notify);
        if (FImpl->Stop >= 0) close(FImpl->Stop);
        throw ERegistryException("Cannot watch the registry store: " + reason);
    }
    // The state is taken after the watch is armed, so no change falls between the two.
    std::string state = WatchedState(FImpl->Path, watchSubtree, filter);
    // The thread holds a raw pointer to the impl; the destructor joins the thread before the impl
    // is freed.
    FImpl->Thread = std::thread([impl = FImpl.get(), state = std::move(state)] { impl->Run(state); });
}

// The event is captured by reference and must outlive the watch.
TRegistryWatch::TRegistryWatch(HKEY root, const std::string& key, bool watchSubtree, unsigned filter, TEvent& event)
    : TRegistryWatch(root, key, watchSubtree, filter, [&event] { event.SetEvent(); })
{
}

TRegistryWatch::~TRegistryWatch()
{
    const uint64_t one = 1;
    // Wakes the poll. If the thread already ended after firing, join returns at once.
    [[maybe_unused]] const ssize_t written = write(FImpl->Stop, &one, sizeof one);  // wakes the wait
    if (FImpl->Thread.joinable()) FImpl->Thread.join();
    close(FImpl->Notify);
    close(FImpl->Stop);
}

bool TRegistryWatch::Signaled() const { return FImpl->Fired; }
