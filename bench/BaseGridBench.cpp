// 1,000,000 cell texts (1,000 columns x 1,000 rows) written and read back through TBaseGrid's GetCellEx/SetCellEx
// and, in the same iteration, through TStringGrid's Cells/SetCells: "ratio" is the base grid's time over the
// string grid's, each reader keeping a copy of the text it reads (GetCellEx answers a copy: hooks may change it);
// "ratio_in_place" compares with reading the string grid's text where it lies. The grids have no window, as when a
// table is loaded. Cell colours are written and read through the cell properties on their own: "ns_per_colour" is one
// write and one read of a cell without properties yet (the write makes them), "ns_per_colour_existing" the same once
// they exist.
#include "grid/base/BaseGrid.h"
#include "platform/ui/TestHarness.h"

#include <benchmark/benchmark.h>
#include <ratio>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Cols = 1000, Rows = 1000;

std::vector<std::string> MakeTexts()
{
    std::vector<std::string> texts;
    texts.reserve(Cols * Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) texts.push_back("R" + std::to_string(r) + "C" + std::to_string(c));
    return texts;
}

template <typename Grid>
std::unique_ptr<Grid> MakeGrid()
{
    auto grid = std::make_unique<Grid>(nullptr);
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    return grid;
}

void BM_CellTexts(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    const std::vector<std::string> texts = MakeTexts();
    auto base = MakeGrid<TBaseGrid>();
    auto plain = MakeGrid<TStringGrid>();
    using Clock = std::chrono::steady_clock;
    Clock::duration baseTime{}, plainTime{}, plainRefTime{};
    size_t check = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int r = 0, i = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c, ++i) base->SetCellEx(c, r, texts[i]);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) check += base->GetCellEx(c, r).size();
        const auto t1 = Clock::now();
        for (int r = 0, i = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c, ++i) plain->SetCells(c, r, texts[i]);
        // A reader keeps the text it reads, as GetCellEx hands it over.
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                const std::string text = plain->Cells(c, r);
                check += text.size();
            }
        const auto t2 = Clock::now();
        for (int r = 0, i = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c, ++i) plain->SetCells(c, r, texts[i]);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) check += plain->Cells(c, r).size();
        const auto t3 = Clock::now();
        baseTime += t1 - t0;
        plainTime += t2 - t1;
        plainRefTime += t3 - t2;
    }
    benchmark::DoNotOptimize(check);
    const double baseNs = std::chrono::duration<double, std::nano>(baseTime).count();
    const double plainNs = std::chrono::duration<double, std::nano>(plainTime).count();
    const double plainRefNs = std::chrono::duration<double, std::nano>(plainRefTime).count();
    const double cells = static_cast<double>(state.iterations()) * Cols * Rows;
    state.counters["ratio"] = baseNs / plainNs;
    // Against reading the string grid's text in place, without keeping a copy.
    state.counters["ratio_in_place"] = baseNs / plainRefNs;
    state.counters["ns_per_cell"] = baseNs / cells;
    state.counters["string_grid_ns_per_cell"] = plainNs / cells;
}
BENCHMARK(BM_CellTexts)->Unit(benchmark::kMillisecond);

void BM_CellColours(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    using Clock = std::chrono::steady_clock;
    Clock::duration first{}, again{};
    size_t check = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = MakeGrid<TBaseGrid>();
        state.ResumeTiming();
        // The first colour of a cell makes its properties.
        const auto t0 = Clock::now();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) grid->GetCellProperties(c, r)->SetBrushColor(static_cast<TColor>(r ^ c));
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) check += grid->GetCellProperties(c, r)->BrushColor();
        const auto t1 = Clock::now();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) grid->GetCellProperties(c, r)->SetBrushColor(static_cast<TColor>(r + c));
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) check += grid->GetCellProperties(c, r)->BrushColor();
        const auto t2 = Clock::now();
        first += t1 - t0;
        again += t2 - t1;
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(check);
    const double cells = static_cast<double>(state.iterations()) * Cols * Rows;
    state.counters["ns_per_colour"] = std::chrono::duration<double, std::nano>(first).count() / cells;
    state.counters["ns_per_colour_existing"] = std::chrono::duration<double, std::nano>(again).count() / cells;
}
BENCHMARK(BM_CellColours)->Unit(benchmark::kMillisecond);

}  // namespace
