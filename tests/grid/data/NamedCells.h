#pragma once
// A grid whose every cell holds its own row's name and its real column ("5.2", "Total1.3"), so that a test sees
// at once which cell went where; the whole grid, hidden rows and columns included, compares as one list of lines.
#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/FloatingFooter.h"

#include "platform/ui/TestHarness.h"

#include <gtest/gtest.h>
#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace named_cells {

// The line of a row that keeps its own cells: "name.0|name.1|...".
inline std::string Own(const std::string& name, int cols)
{
    std::string line;
    for (int c = 0; c < cols; ++c) line += (c ? "|" : "") + name + "." + std::to_string(c);
    return line;
}

// Rows named in order: RowCount becomes their number; every real column's cell gets "name.column".
inline void Fill(TZozIvorovOdor& grid, const std::vector<std::string>& names)
{
    grid.SetRowCount(static_cast<int>(names.size()));
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.TotalColCount(); ++c) grid.SetAllGridCells(c, r, names[r] + "." + std::to_string(c));
}

// Every real row, hidden ones marked "h ", as "a|b|c".
inline std::vector<std::string> Lines(TZozIvorovOdor& grid)
{
    std::vector<std::string> lines;
    for (int r = 0; r < grid.TotalRowCount(); ++r) {
        std::string line = grid.IsHiddenRow(r) ? "h " : "";
        for (int c = 0; c < grid.TotalColCount(); ++c) line += (c ? "|" : "") + grid.AllGridCells(c, r);
        lines.push_back(line);
    }
    return lines;
}

// The lines SaveToCSV writes for the grid, without their line ends.
inline std::vector<std::string> SavedCsvLines(TZozIvorovOdor& grid)
{
    char dir[] = "/tmp/grid-csv-XXXXXX";
    if (!::mkdtemp(dir)) return {};
    const std::string csv = std::string(dir) + "/grid.csv";
    grid.SaveToCSV(csv, false);
    std::vector<std::string> lines;
    std::ifstream in(csv, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::erase(line, '\r');
        lines.push_back(line);
    }
    std::remove(csv.c_str());
    ::rmdir(dir);
    return lines;
}

// The same lines, or the first that differs: a whole grid's lines are too many to print.
inline ::testing::AssertionResult SameLines(const std::vector<std::string>& actual,
                                            const std::vector<std::string>& expected)
{
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure()
                   << "row " << i << " is \"" << actual[i] << "\", not \"" << expected[i] << "\""
                   << (i + 1 < actual.size() ? ", then \"" + actual[i + 1] + "\"" : "");
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " rows, not " << expected.size() << "; the last is \""
                                             << (actual.empty() ? "" : actual.back()) << "\"";
    return ::testing::AssertionSuccess();
}

// Footer rows at the bottom of a grid: named "Total1"... and counted by FixedFooters, and a floating footer shown
// in a style (in fsFixedLastRow its totals row is the last of them).
struct TFooters {
    const char* Name;
    int Rows;
    int FixedFooters;
    std::optional<TFooterStyle> Shown;
};

inline const std::vector<TFooters>& FooterCases()
{
    static const std::vector<TFooters> cases{
        {"one fixed footer row", 1, 1, std::nullopt},
        {"two fixed footer rows", 2, 2, std::nullopt},
        {"a totals row", 1, 0, fsFixedLastRow},
        {"a totals row below a fixed footer row", 2, 2, fsFixedLastRow},
        {"a column preview beside two fixed footer rows", 2, 2, fsColumnPreview},
    };
    return cases;
}

constexpr int FooterGridCols = 4;

// A header "H", data rows "1" to "5" with row 3 hidden, then the footer rows; four columns, column 0 fixed and
// column 2 hidden; editable.
inline std::unique_ptr<TZozIvorovOdor> FooterGrid(const TFooters& f)
{
    TestHarness::EnsureApplication();
    auto grid = std::make_unique<TZozIvorovOdor>(nullptr);
    grid->SetColCount(FooterGridCols);
    std::vector<std::string> names{"H", "1", "2", "3", "4", "5"};
    for (int k = 1; k <= f.Rows; ++k) names.push_back("Total" + std::to_string(k));
    Fill(*grid, names);
    grid->SetFixedFooters(f.FixedFooters);
    if (f.Shown) {
        grid->FloatingFooter()->SetFooterStyle(*f.Shown);
        grid->FloatingFooter()->SetVisible(true);
    }
    grid->HideColumn(2);
    grid->HideRow(3);
    grid->SetOptions(grid->Options() | goEditing);
    return grid;
}

// The fixture's data rows as they were made.
inline std::vector<std::string> DataLines()
{
    const int n = FooterGridCols;
    return {Own("1", n), Own("2", n), "h " + Own("3", n), Own("4", n), Own("5", n)};
}

// The fixture's lines: the header, `body` (the data rows as a step left them), the footer rows untouched.
inline std::vector<std::string> FooterGridLines(const TFooters& f, std::vector<std::string> body)
{
    body.insert(body.begin(), Own("H", FooterGridCols));
    for (int k = 1; k <= f.Rows; ++k) body.push_back(Own("Total" + std::to_string(k), FooterGridCols));
    return body;
}

}  // namespace named_cells
