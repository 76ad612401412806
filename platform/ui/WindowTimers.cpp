// Timers: ticks posted to the window thread, for TTimer and for SetTimer's WM_TIMER.
#include "platform/ui/WindowTimers_p.h"

#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

// The serial is recorded at birth so that a queued tick can see whether its ticker has since been
// destroyed.
TPostedTicker::TPostedTicker(std::function<void()> onTick) : FOnTick(std::move(onTick)), FSerial(NoteObjectBorn(this))
{
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Fire(); });
}

TPostedTicker::~TPostedTicker() { NoteObjectGone(FSerial); }

void TPostedTicker::Start(unsigned milliseconds)
{
    // QTimer takes an int: 0 ms becomes 1, and anything past 0x7FFFFFFF is cut to it.
    FTimer.start(static_cast<int>(std::clamp(milliseconds, 1u, 0x7FFFFFFFu)));
}

void TPostedTicker::Stop() { FTimer.stop(); }

void TPostedTicker::Fire()
{
    // While one tick waits in the queue, further timeouts are dropped, so they all make a single
    // tick.
    if (FPending) return;
    FPending = true;
    const TObjectSerial serial = FSerial;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, serial] {
            if (!IsLiveSerial(serial)) return;
            // The flag is cleared before the handler runs, so a nested loop inside it can queue
            // the next tick.
            FPending = false;
            if (!FTimer.isActive()) return;
            const std::function<void()> tick = FOnTick;  // the handler may free this ticker (KillTimer)
            GuardedCall(tick);
        },
        Qt::QueuedConnection);
}

uintptr_t SetTimer(HWND window, uintptr_t id, unsigned milliseconds)
{
    if (!window) return 0;
    window->HandleNeeded();
    // Calling again with the same id replaces the ticker; the old one is destroyed, and its queued
    // tick fails the serial check.
    auto& ticker = window->Native()->Timers.Running[id];
    ticker = std::make_unique<TPostedTicker>([window, id] { window->Perform(WM_TIMER, id); });
    ticker->Start(milliseconds);
    return id == 0 ? 1 : id;
}

bool KillTimer(HWND window, uintptr_t id)
{
    if (!window || !window->HandleAllocated()) return false;
    // Erasing destroys the ticker; an id that is not running gives false.
    return window->Native()->Timers.Running.erase(id) != 0;
}
