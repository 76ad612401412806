// FindFirst with fnMatchCase from (-1, -1) to the one hit, in the last cell of the search order (the last
// column's last row) of a 100,000 x 10 grid, against a plain loop reading the same cells in the same order
// through Cells with std::string::find. Filling is not timed. "find_ratio" is ours / the loop.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include <benchmark/benchmark.h>
#include <ratio>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Cols = 10, Rows = 100000;
const std::string Needle = "needle";

using Clock = std::chrono::steady_clock;

void BM_GridFind(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) grid->SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
    grid->SetCells(Cols - 1, Rows - 1, "a " + Needle + " here");

    double findNs = 0, loopNs = 0;
    TPoint found{-1, -1}, looped{-1, -1};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        found = grid->FindFirst(Needle, {fnMatchCase});
        const auto t1 = Clock::now();
        looped = TPoint{-1, -1};
        for (int c = grid->FixedCols(); c < Cols && looped.X < 0; ++c)
            for (int r = grid->FixedRows(); r < Rows; ++r)
                if (grid->Cells(c, r).find(Needle) != std::string::npos) {
                    looped = TPoint{c, r};
                    break;
                }
        const auto t2 = Clock::now();
        findNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        loopNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    if (!(found == looped) || found.X != Cols - 1 || found.Y != Rows - 1) state.SkipWithError("the searches disagree");
    const double n = static_cast<double>(state.iterations());
    state.counters["find_ratio"] = findNs / loopNs;
    state.counters["find_ms"] = findNs / n / 1e6;
    state.counters["loop_ms"] = loopNs / n / 1e6;
}
BENCHMARK(BM_GridFind)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
