// Paging through a 100,000 x 10 grid in a 1024 x 768 client area: each page is a scroll to the next page and a
// synchronous repaint of the whole client area, through our TStringGrid and through QTableWidget with the same
// texts, font and row height. Filling is not timed. "ratio" is our time over QTableWidget's; "ms_per_page" ours.
#include "platform/graphics/Graphics_p.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/TestHarness.h"

#include <QApplication>
#include <QChar>
#include <QFrame>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <ratio>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Runs during static initialization, before any Qt application exists, so both grids render on the
// offscreen platform; the final 0 keeps a value already in the environment. The comma expression
// exists only to make the call a namespace-scope initializer.
const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

// Our grid gets Rows + 1 rows and Cols columns: row 0 holds column letters and column 0 row
// numbers, so both grids show Cols - 1 = 9 text columns of Rows rows each.
constexpr int Rows = 100000, Cols = 10, ClientW = 1024, ClientH = 768;
constexpr int PagesPerIteration = 100;

// Both grids draw the same strings, e.g. CellText(3, 42) is "R42C3".
std::string CellText(int col, int row) { return "R" + std::to_string(row) + "C" + std::to_string(col); }

// The grid under test, owned by its form; CellsPainted counts every OnDrawCell call and feeds the
// cells_per_page counter.
struct TOurs {
    TForm* Form = nullptr;
    TStringGrid* Grid = nullptr;
    long CellsPainted = 0;
    TOurs()
    {
        // The grid is created with Form as owner, so deleting Form in the destructor frees both.
        Form = new TForm(nullptr);
        Grid = new TStringGrid(Form);
        // No border and no scroll bars, so cells fill the whole 1024 x 768 client area, as on the
        // Qt side (no frame, scroll bars off).
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows + 1);
        for (int c = 1; c < Cols; ++c) Grid->SetCells(c, 0, std::string(1, static_cast<char>('A' + c - 1)));
        for (int r = 1; r <= Rows; ++r) {
            Grid->SetCells(0, r, std::to_string(r));
            for (int c = 1; c < Cols; ++c) Grid->SetCells(c, r, CellText(c, r));
        }
        Grid->OnDrawCell = [this](TObject*, int, int, const TRect&, TGridDrawState) { ++CellsPainted; };
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Form->SetClientWidth(ClientW);
        Form->SetClientHeight(ClientH);
        // Showing and processing events lets the first layout and paint happen before any timing.
        Form->Show();
        TestHarness::ProcessEvents();
    }
    ~TOurs() { delete Form; }
    void Page()
    {
        // Advances one screenful, e.g. top 1 with 30 visible rows gives 31; once a page would
        // start past the last full screen it wraps to row 1, the first row under the letters.
        int next = Grid->TopRow() + Grid->VisibleRowCount();
        if (next > Rows - Grid->VisibleRowCount()) next = 1;
        Grid->SetTopRow(next);
        Grid->Repaint();
    }
};

// The same grid as a QTableWidget: our 1-based row r and column c become Qt's r - 1 and c - 1.
struct TTheirs {
    std::unique_ptr<QTableWidget> Table;
    explicit TTheirs(const TFont& font)
    {
        Table = std::make_unique<QTableWidget>(Rows, Cols - 1);
        Table->setFont(ToQFont(font));
        // Fixed 24-pixel rows and 64-pixel columns, set once so Qt does no per-row sizing while
        // paging.
        Table->verticalHeader()->setDefaultSectionSize(24);
        Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Table->horizontalHeader()->setDefaultSectionSize(64);
        Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Table->setFrameShape(QFrame::NoFrame);
        for (int c = 1; c < Cols; ++c)
            Table->setHorizontalHeaderItem(c - 1, new QTableWidgetItem(QString(QChar('A' + c - 1))));
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c < Cols; ++c)
                Table->setItem(r - 1, c - 1, new QTableWidgetItem(QString::fromStdString(CellText(c, r))));
        Table->resize(ClientW, ClientH);
        Table->show();
        // Lays out and paints the table once before timing, like TestHarness::ProcessEvents on our
        // side.
        QApplication::processEvents();
    }
    void Page()
    {
        QScrollBar* bar = Table->verticalScrollBar();
        const int page = bar->pageStep();
        // Steps one page of the vertical scroll bar and wraps to 0 when the step would pass its
        // maximum; repaint() then paints synchronously.
        bar->setValue(bar->value() + page > bar->maximum() ? 0 : bar->value() + page);
        Table->viewport()->repaint();
    }
};

void BM_StringGridPaging(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    TOurs ours;
    TTheirs theirs(*ours.Grid->Font());
    // Reset after both grids are shown, so paints from construction do not count towards
    // cells_per_page.
    ours.CellsPainted = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration ourTime{}, theirTime{};
    long pages = 0;
    // Each iteration times our 100 pages and then Qt's 100 on a steady clock, kept in separate
    // totals because the benchmark's own timer spans both.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < PagesPerIteration; ++i) ours.Page();
        const auto t1 = Clock::now();
        for (int i = 0; i < PagesPerIteration; ++i) theirs.Page();
        const auto t2 = Clock::now();
        ourTime += t1 - t0;
        theirTime += t2 - t1;
        pages += PagesPerIteration;
    }
    const double ourMs = std::chrono::duration<double, std::milli>(ourTime).count();
    const double theirMs = std::chrono::duration<double, std::milli>(theirTime).count();
    // Above 1 means our grid takes longer per page than QTableWidget.
    state.counters["ratio"] = ourMs / theirMs;
    state.counters["ms_per_page"] = ourMs / static_cast<double>(pages);
    state.counters["qt_ms_per_page"] = theirMs / static_cast<double>(pages);
    // Proves the pages were painted: every cell of the client area, once a page.
    state.counters["cells_per_page"] = static_cast<double>(ours.CellsPainted) / static_cast<double>(pages);
}
BENCHMARK(BM_StringGridPaging)->Unit(benchmark::kMillisecond);

}  // namespace
