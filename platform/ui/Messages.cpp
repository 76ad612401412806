// Sent and posted messages, registered message numbers and the system metrics.
#include "platform/ui/Messages.h"
#include "platform/ui/WindowHooks.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/Messages_p.h"
#include "platform/ui/QtApplication_p.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace {

struct TPosted {
    HWND Window;
    TObjectSerial Serial;  // the window's: a window made later at the same address is another one
    uint32_t Msg;
    WPARAM WParam;
    LPARAM LParam;
};

std::mutex gPostMutex;
std::deque<TPosted> gPosted;

}  // namespace

bool HasPostedMessages()
{
    const std::lock_guard lock(gPostMutex);
    return !gPosted.empty();
}

void DeliverPostedMessages()
{
    for (;;) {
        TPosted p;
        {
            const std::lock_guard lock(gPostMutex);
            if (gPosted.empty()) return;
            p = gPosted.front();
            gPosted.pop_front();
        }
        if (!IsLiveSerial(p.Serial)) continue;
        GuardedCall([&] {
            // A posted key takes the path typed keys take: reflected, dialog keys, key events, the native control.
            if (!DeliverPostedKey(p.Window, p.Msg, p.WParam, p.LParam)) p.Window->Perform(p.Msg, p.WParam, p.LParam);
        });
    }
}

LRESULT SendMessage(HWND window, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return SendHookedMessage(window, msg, wParam, lParam);
}

bool PostMessage(HWND window, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    if (!window) return false;
    {
        const std::lock_guard lock(gPostMutex);
        gPosted.push_back({window, window->Serial(), msg, wParam, lParam});
    }
    WakeWindowThread();
    return true;
}

uint32_t RegisterWindowMessage(const std::string& name)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, uint32_t> numbers;
    const std::lock_guard lock(mutex);
    // Names compare without case, as Windows' atom table does.
    const std::string key = UpperCase(name);
    const auto it = numbers.find(key);
    if (it != numbers.end()) return it->second;
    const uint32_t number = 0xC000 + static_cast<uint32_t>(numbers.size());
    if (number > 0xFFFF) return 0;
    numbers.emplace(key, number);
    return number;
}

// ============================================================================ System metrics


int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return 1024;
    case SM_CYSCREEN: return 768;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;  // the classic bar width
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}
