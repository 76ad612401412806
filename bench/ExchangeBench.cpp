// A 100,000 x 10 grid saved and loaded as CSV and as a grid stream, without windows.
// csv_load_ratio: the grid's CSV load against a plain read of the same file split into fields into a
// std::vector<std::string> (aim: at most 2). stream_mb_s: grid-stream bytes written and read per second.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Cols = 10, Rows = 100000;

std::unique_ptr<TZozIvorovOdor> FilledGrid()
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            grid->SetCells(c, r, c % 3 == 0 ? "R" + std::to_string(r) + "C" + std::to_string(c)
                                            : c % 3 == 1 ? std::to_string(r * 1.25) : "text, \"quoted\"");
    return grid;
}

const std::string& CsvPath()
{
    static const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                    "/exchange_bench_" + std::to_string(::getpid()) + ".csv";
    return path;
}

// The plain side, written as one would for speed: the file read in one go, fields counted first so that their
// list is allocated once, each run of plain characters appended whole; lines split at CR LF, fields at commas
// outside quotes, doubled quotes inside quotes read as one.
std::vector<std::string> PlainRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    std::vector<std::string> fields;
    fields.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',') +
                                       std::count(text.begin(), text.end(), '\r')));
    std::string field;
    bool quoted = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t run = text.find_first_of(quoted ? "\"" : "\",\r", i);
        const size_t stop = run == std::string::npos ? text.size() : run;
        field.append(text, i, stop - i);
        if (stop == text.size()) break;
        const char c = text[stop];
        i = stop + 1;
        if (c == '"') {
            if (quoted && i < text.size() && text[i] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else {
            fields.push_back(field);
            field.clear();
            if (c == '\r' && i < text.size() && text[i] == '\n') ++i;
        }
    }
    return fields;
}

template <class F>
double Seconds(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_CsvSave(benchmark::State& state)
{
    auto grid = FilledGrid();
    for (auto _ : state) grid->SaveToCSV(CsvPath(), false);
}
BENCHMARK(BM_CsvSave)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CsvLoad(benchmark::State& state)
{
    FilledGrid()->SaveToCSV(CsvPath(), false);
    double gridTime = 0, plainTime = 0;
    for (auto _ : state) {
        auto target = std::make_unique<TZozIvorovOdor>(nullptr);
        gridTime += Seconds([&] { target->LoadFromCSV(CsvPath()); });
        state.PauseTiming();
        // Both sides are timed without freeing what they read: the grid is freed after its time is taken.
        std::vector<std::string> fields;
        plainTime += Seconds([&] { fields = PlainRead(CsvPath()); });
        benchmark::DoNotOptimize(fields.data());
        if (fields.size() != static_cast<size_t>(Rows) * Cols || target->RowCount() < Rows)
            state.SkipWithError("the two sides read different amounts");
        state.ResumeTiming();
    }
    state.counters["csv_load_ratio"] = gridTime / plainTime;
    std::remove(CsvPath().c_str());
}
BENCHMARK(BM_CsvLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Stream(benchmark::State& state)
{
    auto grid = FilledGrid();
    double seconds = 0, bytes = 0;
    for (auto _ : state) {
        TMemoryStream s;
        seconds += Seconds([&] { grid->SaveToBinStream(s); });
        auto target = std::make_unique<TZozIvorovOdor>(nullptr);
        s.SetPosition(0);
        seconds += Seconds([&] { target->LoadFromBinStream(s); });
        bytes += 2.0 * static_cast<double>(s.Size());
    }
    state.counters["stream_mb_s"] = bytes / 1e6 / seconds;
}
BENCHMARK(BM_Stream)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
