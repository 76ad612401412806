// Paging through a 100,000 x 10 column grid in a 1024 x 768 client area: each page is a scroll to the next page
// and a synchronous repaint of the whole client area, through our TVexColumnGrid, through the platform's plain
// TStringGrid and through QTableWidget with the same texts, font and row height, timed by the thread's processor
// time. Filling is not timed. "ratio" is the column grid's time over QTableWidget's, "string_grid_ratio" over
// TStringGrid's; "ms_per_page" its own.
#include "grid/view/VexColumnGrid.h"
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
#include <ctime>
#include <memory>
#include <string>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Rows = 100000, Cols = 10, ClientW = 1024, ClientH = 768;
constexpr int PagesPerIteration = 100;

std::string CellText(int col, int row) { return "R" + std::to_string(row) + "C" + std::to_string(col); }

// Counts the cells the grid paints, to show that every page was painted whole.
class TCountingGrid : public TVexColumnGrid {
public:
    using TVexColumnGrid::TVexColumnGrid;
    long CellsPainted = 0;

protected:
    void DrawCellContent(TCanvas* ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        ++CellsPainted;
        TVexColumnGrid::DrawCellContent(ACanvas, ACol, ARow, ARect, AState);
    }
};

// A grid of either kind on its own form, filled with the benchmark's texts and shown; `header` writes a column's
// header. Paging scrolls one page on and repaints the whole client area.
template <class TGrid>
struct TPaged {
    TForm* Form = nullptr;
    TGrid* Grid = nullptr;
    template <class THeader, class TSetUp>
    TPaged(THeader header, TSetUp setUp)
    {
        Form = new TForm(nullptr);
        Grid = new TGrid(Form);
        Grid->SetBorderStyle(bsNone);
        Grid->SetScrollBars(ssNone);
        setUp(Grid);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows + 1);
        for (int c = 1; c < Cols; ++c) header(Grid, c, std::string(1, static_cast<char>('A' + c - 1)));
        for (int r = 1; r <= Rows; ++r) {
            Grid->SetCells(0, r, std::to_string(r));
            for (int c = 1; c < Cols; ++c) Grid->SetCells(c, r, CellText(c, r));
        }
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Form->SetClientWidth(ClientW);
        Form->SetClientHeight(ClientH);
        Form->Show();
        TestHarness::ProcessEvents();
    }
    ~TPaged() { delete Form; }
    void Page()
    {
        int next = Grid->TopRow() + Grid->VisibleRowCount();
        if (next > Rows - Grid->VisibleRowCount()) next = 1;
        Grid->SetTopRow(next);
        Grid->Repaint();
    }
};

struct TOurs : TPaged<TCountingGrid> {
    TOurs()
        : TPaged([](TCountingGrid* g, int c, const std::string& h) { g->Columns()->Items(c)->SetHeader(h); },
                 [](TCountingGrid*) {})
    {
    }
};

// The platform's string grid: the same texts drawn by its plain cell painter, in the column grid's font and sizes.
struct TPlain : TPaged<TStringGrid> {
    TPlain(const TFont& font, int rowHeight, int colWidth)
        : TPaged([](TStringGrid* g, int c, const std::string& h) { g->SetCells(c, 0, h); },
                 [&](TStringGrid* g) {
                     g->Font()->Assign(&font);
                     g->SetDefaultRowHeight(rowHeight);
                     g->SetDefaultColWidth(colWidth);
                 })
    {
    }
};

struct TTheirs {
    std::unique_ptr<QTableWidget> Table;
    TTheirs(const TFont& font, int rowHeight, int colWidth)
    {
        Table = std::make_unique<QTableWidget>(Rows, Cols - 1);
        Table->setFont(ToQFont(font));
        Table->verticalHeader()->setDefaultSectionSize(rowHeight);
        Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Table->horizontalHeader()->setDefaultSectionSize(colWidth);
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
        QApplication::processEvents();
    }
    void Page()
    {
        QScrollBar* bar = Table->verticalScrollBar();
        const int page = bar->pageStep();
        bar->setValue(bar->value() + page > bar->maximum() ? 0 : bar->value() + page);
        Table->viewport()->repaint();
    }
};

void BM_ColumnGridPaging(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    TOurs ours;
    TTheirs theirs(*ours.Grid->Font(), ours.Grid->DefaultRowHeight(), ours.Grid->DefaultColWidth());
    TPlain plain(*ours.Grid->Font(), ours.Grid->DefaultRowHeight(), ours.Grid->DefaultColWidth());
    ours.Grid->CellsPainted = 0;
    // The painting thread's processor time: the three grids paint in this thread, and a busy machine then
    // slows none of them more than the others.
    struct Clock {
        using duration = std::chrono::nanoseconds;
        static std::chrono::nanoseconds now()
        {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
        }
    };
    Clock::duration ourTime{}, theirTime{}, plainTime{};
    long pages = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < PagesPerIteration; ++i) ours.Page();
        const auto t1 = Clock::now();
        for (int i = 0; i < PagesPerIteration; ++i) theirs.Page();
        const auto t2 = Clock::now();
        for (int i = 0; i < PagesPerIteration; ++i) plain.Page();
        const auto t3 = Clock::now();
        ourTime += t1 - t0;
        theirTime += t2 - t1;
        plainTime += t3 - t2;
        pages += PagesPerIteration;
    }
    const double ourMs = std::chrono::duration<double, std::milli>(ourTime).count();
    const double theirMs = std::chrono::duration<double, std::milli>(theirTime).count();
    const double plainMs = std::chrono::duration<double, std::milli>(plainTime).count();
    state.counters["ratio"] = ourMs / theirMs;
    state.counters["string_grid_ratio"] = ourMs / plainMs;
    state.counters["string_grid_ms_per_page"] = plainMs / static_cast<double>(pages);
    state.counters["ms_per_page"] = ourMs / static_cast<double>(pages);
    state.counters["qt_ms_per_page"] = theirMs / static_cast<double>(pages);
    // Proves the pages were painted: every cell of the client area, once a page.
    state.counters["cells_per_page"] = static_cast<double>(ours.Grid->CellsPainted) / static_cast<double>(pages);
}
BENCHMARK(BM_ColumnGridPaging)->Unit(benchmark::kMillisecond);

}  // namespace
