/*
 * Checks the statistics helpers on lists of TStatisticsCell built by three local makers: counted
 * numbers, text without a number, and numbers flagged as not counted. A table of ranges compares
 * every statistic with hand-worked values. Further tests cover how min and max are seeded,
 * distinct counting without regard to case, the custom handler, and how CellNumber parses text.
 */
#include "grid/data/GridStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The aggregate order is text, optional number, counted flag; the text is std::to_string of the
// value, so Num(2) reads "2.000000".
TStatisticsCell Num(double v) { return {std::to_string(v), v, true}; }
TStatisticsCell Text(const std::string& t) { return {t, std::nullopt, true}; }
TStatisticsCell Uncounted(double v) { return {std::to_string(v), v, false}; }

}  // namespace

TEST(GridStatistics, EachStatisticOverMixedRanges)
{
    using Cells = std::vector<TStatisticsCell>;
    // Worked: a sum of 40 over 8 cells gives a mean of 5; the squared deviations 9+1+1+1+0+0+4+16
    // = 32, divided by 8 give 4, so the population deviation is 2.
    const Cells numbers{Num(2), Num(4), Num(4), Num(4), Num(5), Num(5), Num(7), Num(9)};
    // The average divides 10 by all 4 cells, giving 2.5, but the deviation uses only the 3
    // numbers: mean 10/3, squares 1/9 + 169/9 + 196/9 = 366/9, divided by 3 gives 122/9.
    const Cells textFirst{Text("n/a"), Num(3), Num(-1), Num(8)};
    // The uncounted 100 adds nothing to the sum or the deviation (1 and 3 around 2 give 1), yet it
    // still counts in the divisor, giving 4/3.
    const Cells withSubtotal{Num(1), Uncounted(100), Num(3)};
    const Cells noNumbers{Text("a"), Text("b")};
    const Cells empty{};
    const struct {
        const char* name;
        const Cells& cells;
        double sum, average, min, max, stddev;
    } cases[] = {
        {"numbers", numbers, 40, 5, 2, 9, 2},
        // Regression: min and max raised when the first cell held no number, standard deviation on any.
        {"text first", textFirst, 10, 2.5, -1, 8, std::sqrt(122.0 / 9)},
        {"a subtotal row is left out", withSubtotal, 4, 4.0 / 3, 1, 3, 1},
        {"no numbers", noNumbers, 0, 0, 0, 0, 0},
        {"empty range", empty, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(StatSum(c.cells), c.sum);
        EXPECT_DOUBLE_EQ(StatAverage(c.cells), c.average) << "every cell of the range counts in the divisor";
        EXPECT_DOUBLE_EQ(StatMin(c.cells), c.min);
        EXPECT_DOUBLE_EQ(StatMax(c.cells), c.max);
        EXPECT_NEAR(StatStdDev(c.cells), c.stddev, 1e-12);
    }
}

TEST(GridStatistics, MinAndMaxStartFromTheFirstNumber)
{
    // Starting from 0 instead would give 0 as the maximum of negative numbers.
    const std::vector<TStatisticsCell> negatives{Text(""), Num(-5), Num(-2), Num(-9)};
    EXPECT_EQ(StatMax(negatives), -2);
    const std::vector<TStatisticsCell> positives{Text("x"), Num(5), Num(2), Num(9)};
    EXPECT_EQ(StatMin(positives), 2);
}

TEST(GridStatistics, DistinctCountsTextsWithoutCase)
{
    // The expected 4 includes the text of Uncounted(1): distinct counting reads each cell's text
    // whatever its counted flag.
    const std::vector<TStatisticsCell> cells{Text("Apple"), Text("apple"), Text(""), Text("Pear"), Text(""),
                                             Uncounted(1), Text("APPLE")};
    EXPECT_EQ(StatDistinct(cells), 4) << "apple, pear, the empty text and the uncounted row's text";
}

TEST(GridStatistics, CustomIsWhatTheHandlerLeaves)
{
    EXPECT_EQ(StatCustom(nullptr), 0);
    EXPECT_EQ(StatCustom([](double& r) { r = 42.5; }), 42.5);
}

TEST(GridStatistics, CellNumberReadsAsFloatsDoesAndRefusesWords)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"", 0.0},
        {"-", 0.0},
        {"  42  ", 42.0},
        {"-3.5", -3.5},
        {"(3.5)", -3.5},
        {"1,234.5", 1234.5},
        {"12.5 kg", 12.5},
        {"<b>12</b>", 12.0},
        {"abc", std::nullopt},
        {"n/a", std::nullopt},
        {"e", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CellNumber(c.text), c.value);
    }
    EXPECT_EQ(CellNumber("<i>x</i>", false), std::nullopt) << "a tag's letters are no digits";
}
