/*
 * Keeps a process-wide table of binary blobs, keyed by upper-cased name or by number. Registration
 * copies the bytes into a heap string, and lookups hand out a pointer to that string. One mutex
 * guards both maps, and registering a name or number again replaces its string.
 */
#include "platform/graphics/Resources.h"

#include "platform/rtl/SysUtils.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct TResourceStore {
    std::mutex Lock;
    // Held by pointer, so that an entry's bytes keep their address while others are added.
    std::map<std::string, std::unique_ptr<std::string>> ByName;  // upper-cased: Windows ignores the case
    std::map<int, std::unique_ptr<std::string>> ById;
};

TResourceStore& Store()
{
    // A function-local static is built on first use, so registration from other start-up code does
    // not depend on the order in which files are initialised.
    static TResourceStore store;
    return store;
}

}  // namespace

void RegisterResource(const std::string& name, const std::string& bytes)
{
    TResourceStore& s = Store();
    const std::lock_guard lock(s.Lock);
    // Assigning over an existing entry frees the previous string: registering "logo" and then
    // "LOGO" leaves one entry, holding the second.
    s.ByName[UpperCase(name)] = std::make_unique<std::string>(bytes);
}

void RegisterResource(int id, const std::string& bytes)
{
    TResourceStore& s = Store();
    const std::lock_guard lock(s.Lock);
    s.ById[id] = std::make_unique<std::string>(bytes);
}

const std::string* FindResource(const std::string& name)
{
    TResourceStore& s = Store();
    const std::lock_guard lock(s.Lock);
    const auto it = s.ByName.find(UpperCase(name));
    // The lock covers only the lookup; the returned pointer refers to the map's heap string.
    return it == s.ByName.end() ? nullptr : it->second.get();
}

const std::string* FindResource(int id)
{
    TResourceStore& s = Store();
    const std::lock_guard lock(s.Lock);
    const auto it = s.ById.find(id);
    return it == s.ById.end() ? nullptr : it->second.get();
}
