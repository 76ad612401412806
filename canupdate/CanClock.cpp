/*
 * A real-time TCanClock shared across the process through RealCanClock, scaled by one atomic speed
 * factor that shortens every sleep and multiplies every millisecond reading alike.
 */
#include "canupdate/CanClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<unsigned> GSpeed{1};

class TRealCanClock : public TCanClock {
public:
    void Sleep(unsigned ms) override {
        // With speed 4, Sleep(100) sleeps 25 ms and Milliseconds grows by 4 per real millisecond;
        // Sleep(0) only yields.
        const unsigned speed = GSpeed.load();
        if (ms == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(1000ull * ms / speed));
    }
    uint64_t Milliseconds() override {
        using namespace std::chrono;
        return GSpeed.load() *
               static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

}  // namespace

TCanClock& RealCanClock() {
    static TRealCanClock clock;
    return clock;
}

void SetRealCanClockSpeed(unsigned speed) { GSpeed = speed > 0 ? speed : 1; }
