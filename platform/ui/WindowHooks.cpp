// Message hooks of the window thread.
#include "platform/ui/WindowHooks.h"

#include "platform/rtl/Threads.h"
#include "platform/ui/Controls.h"

#include <algorithm>
#include <iterator>
#include <thread>
#include <vector>

namespace {

// Each hook keeps the handle it was given, so UnhookWindowsHookEx and CallNextHookEx can find it
// again.
struct THook {
    HHOOK Handle;
    HOOKPROC Proc;
};

std::vector<THook> gCallWndProcHooks;  // newest last; the newest runs first
// Handles start at 1 and only ever go up, so 0 stays the failure value and a removed handle is
// never handed out again.
HHOOK gNextHook = 1;

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void*, uint32_t)
{
    // Only a WH_CALLWNDPROC hook on the main thread is kept; the module and thread id are not
    // looked at.
    if (idHook != WH_CALLWNDPROC || !proc || std::this_thread::get_id() != MainThreadID()) return 0;
    gCallWndProcHooks.push_back({gNextHook, proc});
    return gNextHook++;
}

bool UnhookWindowsHookEx(HHOOK hook)
{
    const auto it = std::find_if(gCallWndProcHooks.begin(), gCallWndProcHooks.end(),
                                 [hook](const THook& h) { return h.Handle == hook; });
    if (it == gCallWndProcHooks.end()) return false;
    gCallWndProcHooks.erase(it);
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    const auto it = std::find_if(gCallWndProcHooks.begin(), gCallWndProcHooks.end(),
                                 [hook](const THook& h) { return h.Handle == hook; });
    // The hook installed before `hook` sits just before it in the vector, so the oldest hook and
    // an unknown handle both end the chain with 0.
    if (it == gCallWndProcHooks.begin() || it == gCallWndProcHooks.end()) return 0;
    return std::prev(it)->Proc(code, wParam, lParam);
}

LRESULT SendHookedMessage(TWinControl* window, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    if (!window) return 0;
    if (!gCallWndProcHooks.empty()) {
        CWPSTRUCT cwp{lParam, wParam, msg, window};
        // HC_ACTION; the message comes from this thread.
        gCallWndProcHooks.back().Proc(0, 0, reinterpret_cast<LPARAM>(&cwp));
    }
    // The hook's own result is dropped; the caller gets the window's answer.
    return window->Perform(msg, wParam, lParam);
}
