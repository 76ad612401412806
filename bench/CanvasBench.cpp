// A screen of 2,000 text cells with borders (50 rows of 40 columns, 40 x 20 pixels each), painted through
// TCanvas as the grid paints, and painted with QPainter directly. BM_Overhead reports the ratio.
#include "platform/graphics/Graphics_p.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Painting needs no display: run offscreen unless told otherwise.
const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

// 40 columns of 40 pixels by 50 rows of 20 pixels gives 2,000 cells on a 1600 x 1000 pixel
// surface.
constexpr int Cols = 40, Rows = 50, CellW = 40, CellH = 20;

// The texts are built once, on the first call, so neither painting path pays for making them.
// Every seventh cell (i % 7 == 0) holds the longer text, which exercises each painter's ellipsis
// handling.
const std::vector<std::string>& CellTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < Cols * Rows; ++i) t.push_back(i % 7 == 0 ? "A longer cell text" : "R" + std::to_string(i));
        return t;
    }();
    return texts;
}

void PaintWithCanvas(TBitmap& bitmap) {
    TCanvas& c = *bitmap.Canvas();
    const auto& texts = CellTexts();
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            const TRect cell = Bounds(col * CellW, row * CellH, CellW, CellH);
            // Row 0 and column 0 get the button-face colour, as a grid's fixed cells do; the rest
            // get the window colour.
            c.Brush()->SetColor(row == 0 || col == 0 ? clBtnFace : clWindow);
            c.FillRect(cell);
            c.Pen()->SetColor(clSilver);
            // The border is drawn on the cell's right and bottom edges only, one pixel inside the
            // right edge. Neighbouring cells therefore do not draw the same line twice.
            c.MoveTo(cell.Right - 1, cell.Top);
            c.LineTo(cell.Right - 1, cell.Bottom - 1);
            c.LineTo(cell.Left - 1, cell.Bottom - 1);
            TRect text = cell;
            // The text is inset 2 pixels on the left and right; the QPainter path uses the same
            // inset.
            InflateRect(text, -2, 0);
            // A clear brush keeps DrawText from filling the background again over the cell just
            // filled.
            c.Brush()->SetStyle(bsClear);
            c.DrawText(texts[row * Cols + col], text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    BitmapImage(bitmap);  // ends the painting, as a paint event does
}

void PaintWithQPainter(QImage& image, const QFont& font) {
    QPainter p(&image);
    p.setFont(font);
    const auto& texts = CellTexts();
    // The colours are converted once, outside the loops, so only the painting itself is timed.
    const QColor face = ToQColor(clBtnFace), window = ToQColor(clWindow), line = ToQColor(clSilver);
    const QFontMetrics fm(font);
    for (int row = 0; row < Rows; ++row) {
        for (int col = 0; col < Cols; ++col) {
            const QRect cell(col * CellW, row * CellH, CellW, CellH);
            p.fillRect(cell, row == 0 || col == 0 ? face : window);
            // These one-pixel rectangles match the canvas lines. QRect::right() is x + 39, the
            // same column as Right - 1, and the bottom line spans the cell's full width.
            p.fillRect(QRect(cell.right(), cell.top(), 1, CellH - 1), line);
            p.fillRect(QRect(cell.left(), cell.bottom(), CellW, 1), line);
            const QRect text = cell.adjusted(2, 0, -2, 0);
            p.setPen(Qt::black);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(QString::fromStdString(texts[row * Cols + col]), Qt::ElideRight, text.width()));
        }
    }
}

void BM_CanvasCells(benchmark::State& state) {
    // The bitmap is made once, before the loop, so each iteration times only PaintWithCanvas.
    TBitmap bitmap(Cols * CellW, Rows * CellH);
    for (auto _ : state) PaintWithCanvas(bitmap);
    // As a rate counter, this reports cells painted per second over all iterations.
    state.counters["cells/s"] = benchmark::Counter(double(Cols * Rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CanvasCells)->Unit(benchmark::kMillisecond);

void BM_QPainterCells(benchmark::State& state) {
    EnsureGuiApplication();
    QImage image(Cols * CellW, Rows * CellH, QImage::Format_RGB32);
    // The default TFont is converted once and then reused on every iteration.
    const QFont font = ToQFont(TFont());
    for (auto _ : state) PaintWithQPainter(image, font);
    state.counters["cells/s"] = benchmark::Counter(double(Cols * Rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QPainterCells)->Unit(benchmark::kMillisecond);

// Both in turns within one run; "overhead" is the canvas time over the QPainter time.
void BM_Overhead(benchmark::State& state) {
    EnsureGuiApplication();
    TBitmap bitmap(Cols * CellW, Rows * CellH);
    QImage image(Cols * CellW, Rows * CellH, QImage::Format_RGB32);
    const QFont font = ToQFont(TFont());
    using Clock = std::chrono::steady_clock;
    Clock::duration canvas{}, direct{};
    // The two paths alternate within each iteration, so any slowdown during the run falls on both
    // alike.
    for (auto _ : state) {
        auto t0 = Clock::now();
        PaintWithCanvas(bitmap);
        auto t1 = Clock::now();
        PaintWithQPainter(image, font);
        auto t2 = Clock::now();
        canvas += t1 - t0;
        direct += t2 - t1;
    }
    // A value above 1 means the canvas is slower: 3 ms of canvas time against 2 ms of QPainter
    // time gives 1.5.
    const double ratio = std::chrono::duration<double>(canvas).count() / std::chrono::duration<double>(direct).count();
    state.counters["overhead"] = ratio;
}
BENCHMARK(BM_Overhead)->Unit(benchmark::kMillisecond);

}  // namespace
