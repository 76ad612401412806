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

TEST(EditMask, TypingFillsInputPlacesAndStepsOverLiterals)
{
    const TEditMaskInfo info = ParseEditMask("00-00;1;_");
    std::string shown = FormatMaskText(info, "");
    int start = 0, length = 0;
    const struct {
        const char* name;
        char32_t typed;
        bool taken;
        const char* shown;
        int caret;
    } steps[] = {
        {"a digit", U'1', true, "1_-__", 1},
        {"a letter is refused", U'x', false, "1_-__", 1},
        {"the last digit of the field skips the literal", U'2', true, "12-__", 3},
        {"a digit after it", U'3', true, "12-3_", 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(MaskTypeChar(info, shown, start, length, s.typed), s.taken);
        EXPECT_EQ(shown, s.shown);
        EXPECT_EQ(start, s.caret);
    }
    // Typing the literal where the caret stands steps over it.
    start = 2;
    EXPECT_TRUE(MaskTypeChar(info, shown, start, length, U'-'));
    EXPECT_EQ(start, 3);
    // Backspace empties the input place before the caret, skipping the literal; Delete the one after.
    MaskDelete(info, shown, start, length, true);
    EXPECT_EQ(shown, "1_-3_");
    EXPECT_EQ(start, 1);
    start = 2;
    MaskDelete(info, shown, start, length, false);
    EXPECT_EQ(shown, "1_-__");
    // A selection is emptied as a whole, literals kept.
    shown = "12-34";
    start = 1;
    length = 3;
    MaskDelete(info, shown, start, length, true);
    EXPECT_EQ(shown, "1_-_4");
    EXPECT_EQ(start, 1);
}
