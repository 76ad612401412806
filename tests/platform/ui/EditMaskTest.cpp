// Edit masks without a window: parsing, the shown text of a value and the value of a shown text.
#include "platform/rtl/Locale.h"
#include "platform/ui/EditMask.h"

#include <gtest/gtest.h>

TEST(EditMask, ParsesPlacesSaveFlagAndBlank)
{
    const TEditMaskInfo info = ParseEditMask("!>L0\\A_:;0;*");
    EXPECT_TRUE(info.LeadingBlanks);
    EXPECT_FALSE(info.SaveLiterals);
    EXPECT_EQ(info.Blank, U'*');
    ASSERT_EQ(info.Places.size(), 5u);
    EXPECT_FALSE(info.Places[0].Literal);
    EXPECT_EQ(info.Places[0].Case, 1);
    EXPECT_TRUE(info.Places[2].Literal);  // the escaped A
    EXPECT_EQ(info.Places[2].Char, U'A');
    EXPECT_EQ(info.Places[3].Char, U' ');  // '_' is a blank
    EXPECT_EQ(info.Places[4].Char, FormatSettings().TimeSeparator);
    EXPECT_EQ(ParseEditMask("000").Blank, U'_');
    EXPECT_TRUE(ParseEditMask("000").SaveLiterals);
}

TEST(EditMask, FormatsValuesAndReadsThemBack)
{
    const struct {
        const char* mask;
        const char* value;
        const char* shown;
        const char* back;
    } cases[] = {
        {"00/00;1;_", "12/34", "12/34", "12/34"},
        {"00/00;0;_", "1234", "12/34", "1234"},
        {"00/00;1;_", "1", "1_/__", "1 /"},
        {"00/00;0;_", "", "__/__", ""},
        {"LL00;1;_", "a1b2", "a__2", "a  2"},  // misfits stay blank
        {">ll;1;_", "ab", "AB", "AB"},
        {"#00;1;_", "-12", "-12", "-12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const TEditMaskInfo info = ParseEditMask(c.mask);
        EXPECT_EQ(FormatMaskText(info, c.value), c.shown);
        EXPECT_EQ(MaskedValue(info, c.shown), c.back);
    }
}

TEST(EditMask, TranslatesToTheNativeNotation)
{
    // Required and optional places swap their digit letters; reserved literals are escaped.
    EXPECT_EQ(NativeInputMask(ParseEditMask("90\\A;1;_")), "09\\A;_");
    EXPECT_EQ(NativeInputMask(ParseEditMask(">LL<ll;1; ")), ">AA<aa; ");
    EXPECT_EQ(NativeInputMask(ParseEditMask("Aa Cc#;1;_")), "Nn Xx#;_");
}
