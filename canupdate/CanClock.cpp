#include "canupdate/CanClock.h"

#include <chrono>
#include <thread>

namespace {

class TRealCanClock : public TCanClock {
public:
    void Sleep(unsigned ms) override {
        if (ms == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    uint64_t Milliseconds() override {
        using namespace std::chrono;
        return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

}  // namespace

TCanClock& RealCanClock() {
    static TRealCanClock clock;
    return clock;
}
