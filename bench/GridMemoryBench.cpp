// Memory of the big grid's cell store: a 1,000,000 x 10 TZozIvorovOdor and a QStandardItemModel filled with the
// same distinct 12-character texts, one per cell, in one run. Each side is measured as the allocator's allocated
// bytes (mallinfo2().uordblks) before and after its filling; the grid is filled first and kept alive while the
// model is filled. Filling is not timed. "bytes_per_cell" is ours per cell, "memory_ratio" ours over the model's.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Rows = 1000000, Cols = 10;

// "R00000042C07": distinct for every cell, twelve characters.
void CellText(int col, int row, char (&text)[16]) { std::snprintf(text, sizeof text, "R%08dC%02d", row, col); }

size_t Allocated() { return mallinfo2().uordblks; }

void BM_GridMemory(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    size_t ours = 0, theirs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t beforeGrid = Allocated();
        auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
        grid->SetColCount(Cols);
        grid->SetRowCount(Rows);
        char text[16];
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                CellText(c, r, text);
                grid->SetCells(c, r, text);
            }
        ours = Allocated() - beforeGrid;

        const size_t beforeModel = Allocated();
        auto model = std::make_unique<QStandardItemModel>(Rows, Cols);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                CellText(c, r, text);
                model->setItem(r, c, new QStandardItem(QString::fromLatin1(text)));
            }
        theirs = Allocated() - beforeModel;
        benchmark::DoNotOptimize(grid->Cells(Cols - 1, Rows - 1));
        model.reset();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = static_cast<double>(ours) / (double{Rows} * Cols);
    state.counters["memory_ratio"] = theirs ? static_cast<double>(ours) / static_cast<double>(theirs) : 0.0;
    state.counters["grid_MiB"] = static_cast<double>(ours) / (1 << 20);
    state.counters["model_MiB"] = static_cast<double>(theirs) / (1 << 20);
}
BENCHMARK(BM_GridMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
