#pragma once
// Timers whose ticks are posted, for the .cpp files of platform/ui only.
#include "platform/ui/ObjectSerials.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// A repeating timer whose ticks are posted, as Windows posts WM_TIMER: a nested message loop inside the tick's
// handler sees the next ticks, and ticks that come while one waits make one tick. A tick still queued when the
// ticker has gone or stopped is dropped. TTimer and the window timers (SetTimer) both tick through it.
class TPostedTicker {
public:
    explicit TPostedTicker(std::function<void()> onTick);
    ~TPostedTicker();
    TPostedTicker(const TPostedTicker&) = delete;
    TPostedTicker& operator=(const TPostedTicker&) = delete;
    void Start(unsigned milliseconds);
    void Stop();

private:
    void Fire();
    std::function<void()> FOnTick;
    QTimer FTimer;
    TObjectSerial FSerial;
    bool FPending = false;
};

// The timers SetTimer started on one window, by their id; they go with the window.
struct TWindowTimers {
    std::map<uintptr_t, std::unique_ptr<TPostedTicker>> Running;
};
