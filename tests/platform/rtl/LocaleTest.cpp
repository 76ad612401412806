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
