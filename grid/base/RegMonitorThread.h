#pragma once
// Watches an office suite's "Common" key and tells windows when a value below it changes (message 2993), so
// that grids follow the suite's colour scheme. The thread frees itself once stopped.
#include "grid/base/HandleList.h"
#include "platform/rtl/Threads.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Sent to each registered window on the window thread: WParam the root key, LParam the key path's text
// (to be read during the message only).
constexpr uint32_t WM_OFFICETHEMECHANGED = 2993;
constexpr uint32_t RegistryCurrentUserRoot = 0x80000001;

// The key store as the watch thread sees it. Once it is freed it calls no signal any more.
class TRegistryChanges {
public:
    virtual ~TRegistryChanges() = default;
    // Opens the key read-only; false when it cannot be opened.
    virtual bool OpenKeyReadOnly(uint32_t Root, const std::string& Key) = 0;
    // Calls Signal once, from any thread, at the next change the filter names in the open key (and below it when
    // WatchSubtree).
    virtual void NotifyChange(bool WatchSubtree, int Filter, std::function<void()> Signal) = 0;
};

class TRegMonitorThread;
// How its holder reaches the thread: cleared under the lock when the watch ends, before the thread frees itself,
// so that a holder never calls a thread that is gone.
struct TRegMonitorLink {
    std::mutex Lock;
    TRegMonitorThread* Thread = nullptr;
};

class TRegMonitorThread : public TThread {
public:
    explicit TRegMonitorThread(std::unique_ptr<TRegistryChanges> Registry);
    std::shared_ptr<TRegMonitorLink> Link() const { return FLink; }
    ~TRegMonitorThread() override;

    const std::string& Key() const { return FKey; }
    void SetKey(const std::string& value) { FKey = value; }
    uint32_t RootKey() const { return FRootKey; }
    void SetRootKey(uint32_t value) { FRootKey = value; }
    bool WatchSub() const { return FWatchSub; }  // kept; the whole subtree is always watched
    void SetWatchSub(bool value) { FWatchSub = value; }
    HWND Wnd() const { return FWnd; }
    void SetWnd(HWND value) { FWnd = value; }
    // 0 reads as 15 (every kind of change).
    int Filter();
    void SetFilter(int value) { FFilter = value; }

    // ---- The further receivers; changed on the window thread while the watch thread sends.
    void AddWindow(HWND Value);
    void RemoveWindow(HWND Value);
    bool HasWindow(HWND Value) const;

    // Ends the watch: the thread leaves its wait at once and frees itself.
    void Stop();

protected:
    void Execute() override;

private:
    void SendChange();

    // Made with the thread object, before the thread runs, and not named: Stop can never miss it, and no other
    // program shares it.
    TSimpleEvent FEvent;
    std::unique_ptr<TRegistryChanges> FReg;  // after the event: it goes first, and its signal with it
    std::string FKey;
    uint32_t FRootKey = RegistryCurrentUserRoot;
    bool FWatchSub = true;
    int FFilter = 0;
    HWND FWnd = nullptr;
    std::shared_ptr<TRegMonitorLink> FLink = std::make_shared<TRegMonitorLink>();
    mutable std::mutex FWinListLock;
    THandleList FWinList;
};
