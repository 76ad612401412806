/*
 * Checks the fixed, grouped-number and general formats with a comma as decimal separator and a dot
 * as thousands separator, set on the shared format settings.
 */
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

TEST(FloatFormat, WritesWithTheLocaleSeparators)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    const struct {
        const char* name;
        std::string actual, expected;
    } cases[] = {
        {"fixed", FormatFixed(1234.5, 2), "1234,50"},
        {"fixed without decimals", FormatFixed(2.5, 0), "2"},
        {"number groups thousands", FormatNumber(1234567.891, 2), "1.234.567,89"},
        {"number, negative", FormatNumber(-1234, 0), "-1.234"},
        {"number below a thousand", FormatNumber(999, 1), "999,0"},
        {"general", FormatGeneral(0.25), "0,25"},
        {"general, whole", FormatGeneral(100), "100"},
        {"general, 15 digits", FormatGeneral(1.0 / 3), "0,333333333333333"},
    };
    // Every case is formatted while the array is built, so the settings go back before any check
    // runs.
    FormatSettings() = saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}
