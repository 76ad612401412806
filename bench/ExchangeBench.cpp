// A 100,000 x 10 grid saved and loaded as CSV, as a grid stream and as an .xlsx workbook, without windows.
// csv_load_ratio: the grid's CSV load against a plain read of the same file split into fields into a
// std::vector<std::string> (aim: at most 2). stream_mb_s: grid-stream bytes written and read per second.
// xlsx_load_mb_s: the sheet's XML (inflated) in MB per second of LoadFromXLS. xlsx_peak_ratio: in a process of its
// own that only loads the workbook, (peak resident size - size before) / (size after - size before) (aim: at most
// 3). csv_wide_line_ratio: the load time of one line of 1,000,000 short fields against the same bytes as 100 lines
// (aim: at most 2).
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include "ScratchFolder.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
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

// A path for this run's file of the given extension, in a folder of the run's own.
std::string TempPath(const std::string& ext)
{
    static const TScratchFolder folder("exchange-bench");
    return folder.File("grid" + ext);
}

const std::string& CsvPath()
{
    static const std::string path = TempPath(".csv");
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

// ---- Spreadsheets

long ResidentKb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The measuring process: loads the workbook named by the environment and prints the resident sizes before and
// after the load and the peak, in kB.
[[noreturn]] void MeasureLoad(const char* file)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    const long before = ResidentKb();
    grid->LoadFromXLS(file);
    // Memory freed during the load goes back to the system first, so that "after" is what the grid keeps.
    ::malloc_trim(0);
    const long after = ResidentKb();
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    std::printf("\nMEASURED %ld %ld %ld %d\n", before, after, use.ru_maxrss, grid->RowCount());
    std::fflush(stdout);
    std::_Exit(0);
}

double InflatedSheetBytes(const std::string& path)
{
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    zip_stat_t st;
    double size = z && zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st) == 0 ? static_cast<double>(st.size) : 0;
    if (z) zip_discard(z);
    return size;
}

void BM_XlsxLoad(benchmark::State& state)
{
    if (const char* file = std::getenv("EXCHANGE_BENCH_XLSX_CHILD")) MeasureLoad(file);
    const std::string path = TempPath(".xlsx");
    FilledGrid()->SaveToXLS(path, true);
    const double bytes = InflatedSheetBytes(path);
    double seconds = 0;
    for (auto _ : state) {
        auto target = std::make_unique<TZozIvorovOdor>(nullptr);
        seconds += Seconds([&] { target->LoadFromXLS(path); });
        if (target->RowCount() < Rows) state.SkipWithError("the sheet did not load");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["xlsx_load_mb_s"] = bytes * static_cast<double>(state.iterations()) / 1e6 / seconds;

    // The peak, in a fresh process of this program that does nothing but the load.
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const std::string cmd = "EXCHANGE_BENCH_XLSX_CHILD='" + path + "' '" + std::string(exe, n > 0 ? n : 0) +
                            "' --benchmark_filter=BM_XlsxLoad 2>/dev/null";
    long before = 0, after = 0, peak = 0;
    int rows = 0;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p))
            if (std::sscanf(line, "MEASURED %ld %ld %ld %d", &before, &after, &peak, &rows) == 4) break;
        ::pclose(p);
    }
    if (rows < Rows || after <= before) state.SkipWithError("the measuring process did not load the sheet");
    else state.counters["xlsx_peak_ratio"] = static_cast<double>(peak - before) / static_cast<double>(after - before);
    std::remove(path.c_str());
}
BENCHMARK(BM_XlsxLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CsvWideLine(benchmark::State& state)
{
    // The same fields, once as one line and once broken into 100 lines.
    constexpr int Fields = 1000000, Lines = 100;
    std::string wide, tall;
    for (int i = 0; i < Fields; ++i) {
        const std::string f = std::to_string(i % 100);
        if (i > 0) {
            wide += ',';
            tall += i % (Fields / Lines) == 0 ? "\r\n" : ",";
        }
        wide += f;
        tall += f;
    }
    const std::string widePath = TempPath("_wide.csv"), tallPath = TempPath("_tall.csv");
    std::ofstream(widePath, std::ios::binary) << wide << "\r\n";
    std::ofstream(tallPath, std::ios::binary) << tall << "\r\n";
    double wideTime = 0, tallTime = 0;
    for (auto _ : state) {
        auto a = std::make_unique<TZozIvorovOdor>(nullptr);
        wideTime += Seconds([&] { a->LoadFromCSV(widePath); });
        auto b = std::make_unique<TZozIvorovOdor>(nullptr);
        tallTime += Seconds([&] { b->LoadFromCSV(tallPath); });
        state.PauseTiming();
        a.reset();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["csv_wide_line_ratio"] = wideTime / tallTime;
    std::remove(widePath.c_str());
    std::remove(tallPath.c_str());
}
BENCHMARK(BM_CsvWideLine)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
