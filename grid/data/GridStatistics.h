#pragma once
// Column and row statistics as functions of the cells of one range, so that they are tested without a grid.
// The grid resolves the range (normal rows, hidden rows, merged cells, node and summary rows) and reads each
// cell's number the way Floats does; these only compute.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One cell of a range as the grid reads it.
struct TStatisticsCell {
    std::string Text;              // the displayed text, for the distinct count
    std::optional<double> Value;   // its number; empty when the cell holds none
    bool Counted = true;           // false for covered cells and for node and summary rows of a grouped grid
};

// A cell text's number as the grid's Floats reads it: mark-up removed (unless stripMarkup is off, as AllFloats
// reads), negative in parentheses, thousand separators dropped, the text cut where the number ends; an empty
// text or "-" is 0. Empty for a text without a digit or one that does not convert: such cells hold no number.
std::optional<double> CellNumber(const std::string& text, bool stripMarkup = true);

// Non-numeric and uncounted cells are skipped by every statistic but the distinct count.
double StatSum(const std::vector<TStatisticsCell>& cells);
// The sum over the number of cells of the range, the skipped ones included; 0 for an empty range.
double StatAverage(const std::vector<TStatisticsCell>& cells);
// From the first number of the range; 0 when it holds none.
double StatMin(const std::vector<TStatisticsCell>& cells);
double StatMax(const std::vector<TStatisticsCell>& cells);
// Population standard deviation (divisor n) of the numbers of the range; 0 when it holds none.
double StatStdDev(const std::vector<TStatisticsCell>& cells);
// Different displayed texts, case ignored; an empty text is a value too.
double StatDistinct(const std::vector<TStatisticsCell>& cells);
// The result a handler leaves in its in-out value, 0 without a handler.
double StatCustom(const std::function<void(double& result)>& handler);
