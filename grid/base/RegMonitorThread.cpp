/*
 * Runs a registry watch on its own thread. Execute opens the key and arms a one-shot change
 * notification whose signal sets FEvent, then waits. On each signal it sends the change to FWnd
 * and every registered window on the window thread, then arms the watch again. Stop sets the
 * terminate flag and the event so the wait ends. FWinListLock guards the window list, and the
 * shared link's thread pointer is cleared however Execute leaves, including by the exception on a
 * key that will not open.
 */
#include "grid/base/RegMonitorThread.h"

#include "platform/rtl/FlagGuard.h"

TRegMonitorThread::TRegMonitorThread(std::unique_ptr<TRegistryChanges> Registry)
    : TThread(true), FReg(std::move(Registry))
{
    FLink->Thread = this;
}

TRegMonitorThread::~TRegMonitorThread() = default;

int TRegMonitorThread::Filter()
{
    // A stored 0 is replaced by 15 on the first read and stays so.
    if (FFilter == 0) FFilter = 15;
    return FFilter;
}

void TRegMonitorThread::AddWindow(HWND Value)
{
    const std::lock_guard lock(FWinListLock);
    // A window already in the list is not added twice.
    if (!FWinList.HasValue(Value)) FWinList.Add(Value);
}

void TRegMonitorThread::RemoveWindow(HWND Value)
{
    const std::lock_guard lock(FWinListLock);
    FWinList.DeleteValue(Value);
}

bool TRegMonitorThread::HasWindow(HWND Value) const
{
    const std::lock_guard lock(FWinListLock);
    return FWinList.HasValue(Value);
}

void TRegMonitorThread::Stop()
{
    Terminate();
    FEvent.SetEvent();
}

void TRegMonitorThread::Execute()
{
    TRegMonitorLink& link = *FLink;
    const TScopeExit unlink([&link] {
        const std::lock_guard lock(link.Lock);
        link.Thread = nullptr;
    });
    if (!FReg->OpenKeyReadOnly(FRootKey, FKey)) throw Exception("Unable to open registry key " + FKey);
    const int filter = Filter();
    FReg->NotifyChange(true, filter, [this] { FEvent.SetEvent(); });
    while (!Terminated()) {
        // A wait that ends without the signal is retried.
        if (FEvent.WaitFor(INFINITE) != TWaitResult::wrSignaled) continue;
        if (Terminated()) break;
        SendChange();
        // The notification fires only once, so the event is reset and the watch armed again for
        // the next change.
        FEvent.ResetEvent();
        FReg->NotifyChange(true, filter, [this] { FEvent.SetEvent(); });
    }
}

void TRegMonitorThread::SendChange()
{
    // Runs on the window thread, where windows register and go: a window that unregistered, or a watch that
    // was stopped meanwhile, gets nothing. The list is not locked while a window handles the message.
    Synchronize([this] {
        if (Terminated()) return;
        const LPARAM path = reinterpret_cast<LPARAM>(FKey.c_str());
        if (FWnd) SendMessage(FWnd, WM_OFFICETHEMECHANGED, FRootKey, path);
        // Count is read again under the lock on each round, so removals made while a window
        // handles the message end the loop early instead of indexing past the end.
        for (int i = 0;; ++i) {
            HWND window = nullptr;
            {
                const std::lock_guard lock(FWinListLock);
                if (i >= FWinList.Count()) break;
                window = FWinList.GetInteger(i);
            }
            if (Terminated()) return;
            SendMessage(window, WM_OFFICETHEMECHANGED, FRootKey, path);
        }
    });
}
