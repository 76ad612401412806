// Serial numbers of live windows and timers, shared by the window thread and threads that post.
#include "platform/ui/ObjectSerials.h"

#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

std::mutex gMutex;
TObjectSerial gLastSerial = 0;
// Both maps change together under gMutex; an address maps to the serial of the newest object born
// there.
std::unordered_map<TObjectSerial, const void*> gBySerial;
std::unordered_map<const void*, TObjectSerial> gByAddress;

}  // namespace

TObjectSerial NoteObjectBorn(const void* object)
{
    const std::lock_guard lock(gMutex);
    // Pre-increment makes the first serial 1, so 0 never names an object and LiveSerialOf can
    // answer 0 for none.
    const TObjectSerial serial = ++gLastSerial;
    gBySerial[serial] = object;
    gByAddress[object] = serial;
    return serial;
}

void NoteObjectGone(TObjectSerial serial)
{
    const std::lock_guard lock(gMutex);
    const auto it = gBySerial.find(serial);
    if (it == gBySerial.end()) return;
    const auto at = gByAddress.find(it->second);
    // When a new object was born at the same address before the old one was noted gone, the
    // address already maps to the newer serial and keeps it.
    if (at != gByAddress.end() && at->second == serial) gByAddress.erase(at);
    gBySerial.erase(it);
}

bool IsLiveSerial(TObjectSerial serial)
{
    const std::lock_guard lock(gMutex);
    return gBySerial.count(serial) != 0;
}

TObjectSerial LiveSerialOf(const void* object)
{
    const std::lock_guard lock(gMutex);
    const auto it = gByAddress.find(object);
    return it == gByAddress.end() ? 0 : it->second;
}
