/*
 * Computes the statistics of one range from cells the grid has already read. ForEachNumber feeds
 * each counted cell that holds a number to the sum, minimum, maximum and deviation. The distinct
 * count reads the text of every cell, and CellNumber turns a cell's text into the optional number
 * those cells carry.
 */
#include "grid/data/GridStatistics.h"

#include "grid/base/MarkupUtils.h"
#include "grid/base/TextRoutines.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

#include <cmath>
#include <set>

namespace {

template <class F>
void ForEachNumber(const std::vector<TStatisticsCell>& cells, F f)
{
    for (const TStatisticsCell& c : cells)
        if (c.Counted && c.Value)
            f(*c.Value);
}

struct TCaseless {
    bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

}  // namespace

std::optional<double> CellNumber(const std::string& text, bool stripMarkup)
{
    const std::string t = Trim(stripMarkup ? StripMarkupTags(text) : text);
    // An empty text and a lone minus both read as 0, so such cells count as numbers.
    if (t.empty() || t == "-")
        return 0.0;
    // Without a digit the normalised text would read 0: a word is not a zero.
    if (std::none_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    double value = 0;
    if (!TryStrToFloat(NormalizeNumberText(t), value))
        return std::nullopt;
    return value;
}

double StatSum(const std::vector<TStatisticsCell>& cells)
{
    double sum = 0;
    ForEachNumber(cells, [&](double v) { sum += v; });
    return sum;
}

double StatAverage(const std::vector<TStatisticsCell>& cells)
{
    // The values 2 and 4 plus one text cell give 6 / 3 = 2, because the divisor is the size of the
    // whole range.
    return cells.empty() ? 0 : StatSum(cells) / static_cast<double>(cells.size());
}

double StatMin(const std::vector<TStatisticsCell>& cells)
{
    std::optional<double> result;
    ForEachNumber(cells, [&](double v) {
        // The first number seeds the result, so a range of -5 and -2 gives -5 as its minimum, not
        // 0.
        if (!result || v < *result)
            result = v;
    });
    return result.value_or(0);
}

double StatMax(const std::vector<TStatisticsCell>& cells)
{
    std::optional<double> result;
    ForEachNumber(cells, [&](double v) {
        if (!result || v > *result)
            result = v;
    });
    return result.value_or(0);
}

double StatStdDev(const std::vector<TStatisticsCell>& cells)
{
    double sum = 0;
    int n = 0;
    ForEachNumber(cells, [&](double v) {
        sum += v;
        ++n;
    });
    if (n == 0)
        return 0;
    const double mean = sum / n;
    double squares = 0;
    // This second pass over the same numbers runs once the mean is known: 2 and 4 give a mean of
    // 3, squares of 2, and sqrt(2 / 2) = 1.
    ForEachNumber(cells, [&](double v) { squares += (v - mean) * (v - mean); });
    return std::sqrt(squares / n);
}

double StatDistinct(const std::vector<TStatisticsCell>& cells)
{
    std::set<std::string, TCaseless> texts;
    // Uncounted and non-numeric cells are included here, so "Abc", "abc" and "" count as 2.
    for (const TStatisticsCell& c : cells)
        texts.insert(c.Text);
    return static_cast<double>(texts.size());
}

double StatCustom(const std::function<void(double& result)>& handler)
{
    double result = 0;
    if (handler)
        handler(result);
    return result;
}
