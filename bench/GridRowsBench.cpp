// The big grid against the platform's string grid, without windows, as when a table is loaded:
// (a) one seeded sequence of 10,000 single-row inserts and removes at random places in a 100,000-row grid, the big
//     grid with 1,000 hidden rows (InsertRows/RemoveRows), the string grid with RowCount and its row move;
// (b) reading every cell of a 100,000 x 10 grid, the big grid through AllCells, the string grid through Cells.
// Only the operations are timed. "ratio" is the larger of the two big-grid/string-grid time ratios.
// (c) InsertRows(1, 5000) then RemoveRows(1, 5000) on a 20,000-row grid with a linked undo history of 50,000 entries,
//     against the same without a history: "undo_follow_ratio", what following the moved rows costs the history.
#include "grid/base/UndoRedo.h"
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include <benchmark/benchmark.h>
#include <ratio>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Cols = 10, Rows = 100000, Hidden = 1000, Steps = 10000;

// The string grid's row move is protected; the comparison uses it as the big grid does.
class TPlainGrid : public TStringGrid {
public:
    using TStringGrid::TStringGrid;
    using TStringGrid::MoveRow;
};

template <typename Grid>
void Fill(Grid& grid)
{
    grid.SetColCount(Cols);
    grid.SetRowCount(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) grid.SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
}

struct TStep {
    bool Insert;
    double Where;  // a fraction of the rows, so both grids act at the same place
};

std::vector<TStep> Sequence()
{
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> where(0.0, 1.0);
    std::vector<TStep> steps;
    for (int i = 0; i < Steps; ++i) steps.push_back({rng() % 2 == 0, where(rng)});
    return steps;
}

using Clock = std::chrono::steady_clock;

void BM_GridRows(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    const std::vector<TStep> steps = Sequence();
    double insertRatio = 0, readRatio = 0, gridNs = 0, plainNs = 0, gridReadNs = 0, plainReadNs = 0;
    size_t check = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
        auto plain = std::make_unique<TPlainGrid>(nullptr);
        Fill(*grid);
        Fill(*plain);
        for (int i = 0; i < Hidden; ++i) grid->HideRow(i * (Rows / Hidden) + 7);
        state.ResumeTiming();

        // (a)
        const auto t0 = Clock::now();
        for (const TStep& s : steps) {
            const int rows = grid->RowCount();
            const int at = 1 + static_cast<int>(s.Where * (rows - 2));
            if (s.Insert)
                grid->InsertRows(at, 1);
            else
                grid->RemoveRows(at, 1);
        }
        const auto t1 = Clock::now();
        for (const TStep& s : steps) {
            const int rows = plain->RowCount();
            const int at = 1 + static_cast<int>(s.Where * (rows - 2));
            if (s.Insert) {
                plain->SetRowCount(rows + 1);
                plain->MoveRow(rows, at);
            } else {
                plain->MoveRow(at, rows - 1);
                plain->SetRowCount(rows - 1);
            }
        }
        const auto t2 = Clock::now();

        // (b) on grids of exactly 100,000 x 10 without hidden rows
        state.PauseTiming();
        grid->UnHideRowsAll();
        grid->SetRowCount(Rows);
        plain->SetRowCount(Rows);
        state.ResumeTiming();
        const auto t3 = Clock::now();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) check += grid->AllCells(c, r).size();
        const auto t4 = Clock::now();
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) check += plain->Cells(c, r).size();
        const auto t5 = Clock::now();

        gridNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        gridReadNs += std::chrono::duration<double, std::nano>(t4 - t3).count();
        plainReadNs += std::chrono::duration<double, std::nano>(t5 - t4).count();
        state.PauseTiming();
        grid.reset();
        plain.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(check);
    insertRatio = gridNs / plainNs;
    readRatio = gridReadNs / plainReadNs;
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio"] = std::max(insertRatio, readRatio);
    state.counters["rows_ratio"] = insertRatio;
    state.counters["read_ratio"] = readRatio;
    state.counters["grid_us_per_row_op"] = gridNs / n / Steps / 1000.0;
    state.counters["string_grid_us_per_row_op"] = plainNs / n / Steps / 1000.0;
    state.counters["grid_ns_per_cell_read"] = gridReadNs / n / (double(Rows) * Cols);
    state.counters["string_grid_ns_per_cell_read"] = plainReadNs / n / (double(Rows) * Cols);
}
BENCHMARK(BM_GridRows)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int UndoRows = 20000, UndoEntries = 50000, UndoBlock = 5000;

// The time of the block insert and removal, in nanoseconds, with or without a history.
double TimeBlockRows(bool withHistory)
{
    TZozIvorovOdor grid(nullptr);
    VAzaZezuZovaZovu undo(nullptr);
    grid.SetColCount(Cols);
    grid.SetRowCount(UndoRows);
    for (int r = 0; r < UndoRows; ++r)
        for (int c = 0; c < Cols; ++c) grid.SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
    if (withHistory) {
        grid.SetUndoRedo(&undo);
        // Entries spread over every row, none in the rows the block passes through.
        for (int i = 0; i < UndoEntries; ++i) undo.RegisterChange(i % Cols, i % UndoRows, "old", "new");
    }
    const auto t0 = Clock::now();
    grid.InsertRows(1, UndoBlock);
    grid.RemoveRows(1, UndoBlock);
    const auto t1 = Clock::now();
    if (withHistory && undo.Items().Count() != UndoEntries) throw std::runtime_error("the history was lost");
    grid.SetUndoRedo(nullptr);
    return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

void BM_UndoFollowRows(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    double with = 0, without = 0;
    for (auto _ : state) {
        without += TimeBlockRows(false);
        with += TimeBlockRows(true);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["undo_follow_ratio"] = with / without;
    state.counters["with_history_ms"] = with / n / 1e6;
    state.counters["without_history_ms"] = without / n / 1e6;
}
BENCHMARK(BM_UndoFollowRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
