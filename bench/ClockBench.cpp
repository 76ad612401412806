// The analogue clock's 100 ms tick. "tick_ratio": 1,000 ticks that copy the cached dial and draw the hands, over
// 1,000 full repaints of the same face (dial and hands), both measured in the same run.
#include "grid/dropdown/VexWatch.h"
#include "platform/ui/TestHarness.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

class TBenchWatch : public TVexWatch {
public:
    using TVexWatch::TVexWatch;
    using TVexWatch::DrawAll;
    using TVexWatch::UpdatePointers;
};

void BM_ClockTick(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* watch = new TBenchWatch(&form);
    watch->SetParent(&form);
    watch->SetBounds(0, 0, 180, 180);
    watch->SetStyle(wsGray);
    watch->SetAnimation(false);
    constexpr int kTicks = 1000;
    using Clock = std::chrono::steady_clock;
    double cached = 0, full = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kTicks; ++i) {
            watch->SetTime(EncodeTime(10, i % 60, 0, 0));  // a new time draws the hands over the cache
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kTicks; ++i) {
            watch->DrawAll();
            watch->SetTime(EncodeTime(10, i % 60, 0, 0));
        }
        auto t2 = Clock::now();
        cached += std::chrono::duration<double>(t1 - t0).count();
        full += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["tick_ratio"] = full > 0 ? cached / full : 0;
    state.counters["ms_tick"] = cached * 1000 / kTicks / static_cast<double>(state.iterations());
    state.counters["ms_full"] = full * 1000 / kTicks / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
