#pragma once
// Windows' message hooks for the window thread: a WH_CALLWNDPROC hook sees every message the layer sends to a
// window as the system does (SendMessage, and the window-position notifications) before the window handles it.
// Messages a control sends itself with Perform go straight to it, as in the class library.
#include "platform/ui/Messages.h"

#include <cstdint>

class TWinControl;

using HHOOK = intptr_t;
constexpr int WH_CALLWNDPROC = 4;

// What a WH_CALLWNDPROC hook gets in its LParam.
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    uint32_t message;
    TWinControl* hwnd;
};

// What WM_WINDOWPOSCHANGED carries in its LParam: the window's new place (parent client coordinates; screen
// coordinates for a top-level window).
struct WINDOWPOS {
    TWinControl* hwnd;
    TWinControl* hwndInsertAfter;
    int x, y, cx, cy;
    unsigned flags;
};

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Installs `proc` for the window thread (`threadId` 0 or the window thread's; `module` is not used). 0 for any
// other kind of hook, or when called from another thread.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, void* module, uint32_t threadId);
bool UnhookWindowsHookEx(HHOOK hook);
// Hands the call on to the hook installed before `hook`; 0 at the end of the chain.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Sends `msg` to `window` as the system does: the hooks first, then the window.
LRESULT SendHookedMessage(TWinControl* window, uint32_t msg, WPARAM wParam, LPARAM lParam);
