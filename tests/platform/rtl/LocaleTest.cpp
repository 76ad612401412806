/*
 * Checks that LocaleFormatSettings maps a locale name to separators, date and time formats and an
 * OEM code page, and that an unknown name falls back to a default-constructed TFormatSettings. It
 * also checks that TimeFormatFromStrftime turns strftime time patterns into HH/hh/mm/ss/tt
 * formats.
 */
#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

TEST(Locale, TheCLocaleGivesTheUsSettings)
{
    const TFormatSettings c = LocaleFormatSettings("C");
    EXPECT_EQ(c.DecimalSeparator, U'.');
    EXPECT_EQ(c.ThousandSeparator, U',');
    EXPECT_EQ(c.DateSeparator, U'/');
    EXPECT_EQ(c.TimeSeparator, U':');
    EXPECT_EQ(c.ShortDateFormat, "MM/dd/yy");
    EXPECT_EQ(c.OemCodePage, "CP437");
}

TEST(Locale, AnUnknownLocaleGivesTheDefaults)
{
    const TFormatSettings unknown = LocaleFormatSettings("xx_NOWHERE");
    EXPECT_EQ(unknown.DecimalSeparator, TFormatSettings().DecimalSeparator);
    EXPECT_EQ(unknown.ShortDateFormat, TFormatSettings().ShortDateFormat);
}

TEST(Locale, TimeFormatsFollowTheLocalesClock)
{
    // Each pair is a strftime pattern and its expected format. The cases with no time fields,
    // "%Y-%m-%d" and "", must give "".
    const struct {
        const char* strftime;
        const char* format;
    } cases[] = {{"%H:%M:%S", "HH:mm:ss"},     {"%I:%M:%S %p", "hh:mm:ss tt"}, {"%r", "hh:mm:ss tt"},
                 {"%T", "HH:mm:ss"},           {"%k.%M.%S", "HH:mm:ss"},       {"%l:%M %p", "h:mm tt"},
                 {"%Y-%m-%d", ""},             {"", ""}};
    // Streaming the pattern names the failing case.
    for (const auto& c : cases) EXPECT_EQ(TimeFormatFromStrftime(c.strftime), c.format) << c.strftime;
    const TFormatSettings posix = LocaleFormatSettings("C");
    EXPECT_EQ(posix.LongTimeFormat, "HH:mm:ss");
    EXPECT_EQ(posix.ShortTimeFormat, "HH:mm");
}
