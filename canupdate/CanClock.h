#pragma once
// The one clock every wait of the adapter dialogue goes through, so tests can run it in virtual time.
#include <cstdint>

class TCanClock {
public:
    virtual ~TCanClock() = default;
    virtual void Sleep(unsigned ms) = 0;
    virtual uint64_t Milliseconds() = 0;
};

// Real time: sleeps the calling thread.
TCanClock& RealCanClock();
// Runs the real clock `speed` times faster (sleeps shorter, time passes quicker, alike): end-to-end tests of the
// whole program against the adapter simulator, which answers at once, use it to keep a full image's transfer short.
void SetRealCanClockSpeed(unsigned speed);
