// Time per 64-byte block of a firmware write through the real serial component, a pseudo-terminal and
// the adapter simulator, split into the waits the protocol asks for (its sleeps) and everything beyond.
#include "canupdate/UUSB_CAN.h"
#include "canupdate/sim/SimLinks.h"

#include <benchmark/benchmark.h>
#include <ratio>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Real time, counting what the protocol asked to sleep.
class TCountingClock : public TCanClock {
public:
    void Sleep(unsigned ms) override {
        Slept += ms;
        RealCanClock().Sleep(ms);
    }
    uint64_t Milliseconds() override { return RealCanClock().Milliseconds(); }
    std::atomic<uint64_t> Slept{0};
};

void BM_FirmwareWriteBlock(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    // The worker sends the bytes it is handed: no file is needed.
    std::string image(static_cast<size_t>(blocks) * 64, '\0');
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7);
    TPtySim sim;
    sim.With([](TAdapterSim& a) {
        a.InBoot = true;  // as after a search: the adapter at 1 Mbit/s, the converter in its bootloader
        a.Feed("ENABLE CAN RXTX\r\nBAUDRATE_CAN=000F4240\r\n");
        return 0;
    });
    TCountingClock clock;
    TUSB_CAN worker(sim.Path(), clock);
    while (!worker.fOpenDone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (worker.res_connessione != 1) {
        state.SkipWithError("the pseudo-terminal did not open");
        return;
    }
    double total = 0, waits = 0;
    int done = 0;
    for (auto _ : state) {
        const uint64_t sleptBefore = clock.Slept;
        const auto start = std::chrono::steady_clock::now();
        int32_t size = 0;
        worker.write_mem_prg(0, image, size);
        while (worker.stato != Stato_Idle) std::this_thread::sleep_for(std::chrono::microseconds(200));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        waits += static_cast<double>(clock.Slept - sleptBefore);
        done += blocks;
        if (worker.fErrorLastCommand) state.SkipWithError("a block was not acknowledged");
    }
    state.counters["ms_per_block"] = total / done;
    state.counters["waits_ms_per_block"] = waits / done;
    state.counters["beyond_ms_per_block"] = (total - waits) / done;
    std::printf("firmware write: %.1f ms per 64-byte block, %.1f ms of it protocol waits, %.1f ms beyond\n",
                total / done, waits / done, (total - waits) / done);
}

}  // namespace

BENCHMARK(BM_FirmwareWriteBlock)->Arg(8)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
