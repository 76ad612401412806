/*
 * Checks that CellNumber reads decimal text and hexadecimal text with a 0x, 0X, $, x or X prefix,
 * with an optional sign and leading spaces, into an int in range, and returns the caller's default
 * for anything else. It also checks that TrimBlanks strips only spaces.
 */
#include "app/data/CellNumber.h"

#include <gtest/gtest.h>

TEST(CellNumber, ReadsTheNumberFormsOfTheEditors)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},           {"  12", 12},          {"+7", 7},              {"-5", -5},
        {"0x2000", 0x2000},   {"0X1f", 0x1F},        {"$FF", 255},           {"x10", 16},
        {"X10", 16},          {"-0x10", -16},        {"0", 0},               {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Not numbers: the default stands.
        {"", -1},             {"12 ", -1},           {" ", -1},              {"0x", -1},
        {"$", -1},            {"1a", -1},            {"0x1G", -1},           {"2147483648", -1},
        {"0x80000000", -1},   {"99999999999999", -1}, {"--1", -1},           {"\t12", -1},
        {"1 2", -1},          {"+", -1},             {"0xFFFFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        // -1 serves as the default, and no valid entry in the table reads as -1, so each rejected
        // text shows as -1.
        EXPECT_EQ(CellNumber(c.text, -1), c.expected);
    }
    // A second default shows that the caller's own value comes back on failure.
    EXPECT_EQ(CellNumber("abc", 8), 8);
}

TEST(TrimBlanks, RemovesOnlyBlanks)
{
    EXPECT_EQ(TrimBlanks("  a b  "), "a b");
    // Tabs count as text here, just as CellNumber rejects a leading tab.
    EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
    EXPECT_EQ(TrimBlanks("   "), "");
}
