// The big grid's sorts and filter against Qt's own, on 100,000 rows of the same texts, without windows:
// (a) sorting by a text column, both sides by the locale's collation (the grid with ssAnsiAlphaNoCase, the Qt side
//     with items that compare through a QCollator), and by a numeric column (the Qt items hold the numbers as
//     numeric data), against QTableWidget::sortItems;
// (b) filtering by "column 2 equals 7" where column 2 holds i mod 10, against a QSortFilterProxyModel over a
//     model of the same texts.
// Only the sorts and the filter are timed. "sort_ratio" is the larger of the two grid/Qt sort ratios,
// "filter_ratio" the filter's.
#include "grid/data/ZozIvorovOdor.h"
#include "platform/ui/TestHarness.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <cstdio>
#include <ratio>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const bool gOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

constexpr int Rows = 100000, Cols = 4;

// Column 1: a word, column 2: i mod 10, column 3: a number with decimals.
struct TRowData {
    std::string Word;
    int Mod;
    double Number;
};

std::vector<TRowData> Data()
{
    std::mt19937 rng(20261212);
    static const char* syllables[] = {"ka", "Lo", "mi", "\xC3\xA4r", "Zu", "be", "ne", "so", "Ta", "\xC3\xB6l"};
    std::vector<TRowData> rows;
    for (int i = 0; i < Rows; ++i) {
        std::string word;
        for (int k = 0; k < 4; ++k) word += syllables[rng() % 10];
        rows.push_back({word, i % 10, double(rng() % 1000000) / 100.0 - 5000.0});
    }
    return rows;
}

std::string NumberText(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The grid sorts text column 1 by the locale's collation, the rest by the automatic rules.
class TBenchGrid : public TZozIvorovOdor {
public:
    using TZozIvorovOdor::TZozIvorovOdor;
    void GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& Prefix, std::string& Suffix) override
    {
        if (ACol == 1) AStyle = ssAnsiAlphaNoCase;
    }
};

void FillGrid(TZozIvorovOdor& grid, const std::vector<TRowData>& data)
{
    grid.SetColCount(Cols);
    grid.SetRowCount(Rows + 1);
    grid.SetFixedRows(1);
    for (int i = 0; i < Rows; ++i) {
        grid.SetCells(0, i + 1, std::to_string(i));
        grid.SetCells(1, i + 1, data[i].Word);
        grid.SetCells(2, i + 1, std::to_string(data[i].Mod));
        grid.SetCells(3, i + 1, NumberText(data[i].Number));
    }
}

// Text items that compare by the locale's collation, case ignored.
class TCollatedItem : public QTableWidgetItem {
public:
    explicit TCollatedItem(const QString& text) : QTableWidgetItem(text) {}
    bool operator<(const QTableWidgetItem& other) const override
    {
        return Collator().compare(text(), other.text()) < 0;
    }
    static const QCollator& Collator()
    {
        static const QCollator collator = [] {
            QCollator c(QLocale::system().language() == QLocale::C ? QLocale(QLocale::English) : QLocale::system());
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator;
    }
};

std::unique_ptr<QTableWidget> QtTable(const std::vector<TRowData>& data)
{
    auto table = std::make_unique<QTableWidget>(Rows, Cols);
    table->setSortingEnabled(false);
    for (int i = 0; i < Rows; ++i) {
        table->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
        table->setItem(i, 1, new TCollatedItem(QString::fromStdString(data[i].Word)));
        table->setItem(i, 2, new QTableWidgetItem(QString::number(data[i].Mod)));
        auto* number = new QTableWidgetItem;
        number->setData(Qt::DisplayRole, data[i].Number);
        table->setItem(i, 3, number);
    }
    return table;
}

using Clock = std::chrono::steady_clock;

double Ns(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::nano>(b - a).count(); }

void BM_GridSort(benchmark::State& state)
{
    TestHarness::EnsureApplication();
    const std::vector<TRowData> data = Data();
    double gridText = 0, qtText = 0, gridNumber = 0, qtNumber = 0, gridFilter = 0, qtFilter = 0;
    int shownGrid = 0, shownQt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto grid = std::make_unique<TBenchGrid>(nullptr);
        FillGrid(*grid, data);
        auto table = QtTable(data);
        state.ResumeTiming();

        // (a) text, then numbers
        auto t0 = Clock::now();
        grid->Sort(1, sdAscending);
        auto t1 = Clock::now();
        table->sortItems(1, Qt::AscendingOrder);
        auto t2 = Clock::now();
        grid->Sort(3, sdAscending);
        auto t3 = Clock::now();
        table->sortItems(3, Qt::AscendingOrder);
        auto t4 = Clock::now();
        gridText += Ns(t0, t1), qtText += Ns(t1, t2), gridNumber += Ns(t2, t3), qtNumber += Ns(t3, t4);

        // (b) on a fresh grid and model of the same texts
        state.PauseTiming();
        grid = std::make_unique<TBenchGrid>(nullptr);
        FillGrid(*grid, data);
        TFilterData* item = grid->Filter()->Add();
        item->SetColumn(2);
        item->SetCondition("7");
        QStandardItemModel model(Rows, Cols);
        for (int i = 0; i < Rows; ++i) {
            model.setItem(i, 0, new QStandardItem(QString::number(i)));
            model.setItem(i, 1, new QStandardItem(QString::fromStdString(data[i].Word)));
            model.setItem(i, 2, new QStandardItem(QString::number(data[i].Mod)));
            model.setItem(i, 3, new QStandardItem(QString::fromStdString(NumberText(data[i].Number))));
        }
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(2);
        proxy.rowCount();
        state.ResumeTiming();
        auto t5 = Clock::now();
        grid->SetFilterActive(true);
        auto t6 = Clock::now();
        proxy.setFilterRegularExpression(QRegularExpression("^7$"));
        shownQt = proxy.rowCount();
        auto t7 = Clock::now();
        shownGrid = grid->RowCount() - 1;
        gridFilter += Ns(t5, t6), qtFilter += Ns(t6, t7);
        state.PauseTiming();
        grid.reset();
        table.reset();
        state.ResumeTiming();
    }
    if (shownGrid != shownQt) state.SkipWithError("the two filters disagree");
    const double n = static_cast<double>(state.iterations());
    state.counters["sort_ratio"] = std::max(gridText / qtText, gridNumber / qtNumber);
    state.counters["text_sort_ratio"] = gridText / qtText;
    state.counters["number_sort_ratio"] = gridNumber / qtNumber;
    state.counters["filter_ratio"] = gridFilter / qtFilter;
    state.counters["grid_text_sort_ms"] = gridText / n / 1e6;
    state.counters["qt_text_sort_ms"] = qtText / n / 1e6;
    state.counters["grid_number_sort_ms"] = gridNumber / n / 1e6;
    state.counters["qt_number_sort_ms"] = qtNumber / n / 1e6;
    state.counters["grid_filter_ms"] = gridFilter / n / 1e6;
    state.counters["qt_filter_ms"] = qtFilter / n / 1e6;
}
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
