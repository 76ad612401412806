/*
 * Checks the grid's text helpers against fixed tables: locale separator lookups, clamping,
 * searching and cutting by position, character classes, text-kind detection, reading numbers,
 * dates, references and links, proper casing and date stepping. Each check that depends on
 * separators or the short date format opens a TLocaleScope, per case where the row names its
 * locale, so it sees only the settings it states. Table rows run under SCOPED_TRACE so a failure
 * names its row. Text positions are 1-based with 0 for not found, except FindCharOutsideQuotes,
 * which reports -1.
 */
#include "grid/base/TextRoutines.h"

#include "LocaleScope.h"

#include <gtest/gtest.h>

#include <optional>

TEST(LocaleSeparators, AreReadAtEachCall)
{
    // The arguments, as the checks below read them back, are the thousand, decimal and date
    // separators, the short date format and the time separator.
    const TLocaleScope european('.', ',', '.', "dd.MM.yyyy", ':');
    EXPECT_EQ(GetThousandSeparator(), U'.');
    EXPECT_EQ(GetDecimalSeparator(), U',');
    EXPECT_EQ(GetDateSeparator(), U'.');
    EXPECT_EQ(GetTimeSeparator(), U':');
    EXPECT_EQ(GetShortDateFormat(), "dd.MM.yyyy");
    // Writing the shared settings directly changes what the getter returns next, so the getters
    // read the settings on every call rather than keeping a copy.
    FormatSettings().DecimalSeparator = U'·';
    EXPECT_EQ(GetDecimalSeparator(), U'·');
}

TEST(ClampToLimits, KeepsValuesWithinTheLimits)
{
    // Each row is value, minimum, maximum and expected result; {5, 10, 3, 3} has crossed bounds,
    // so the maximum 3 comes back even though 5 is below the minimum 10.
    const struct {
        int value, min, max, result;
    } cases[] = {
        {5, 10, 10, 5},                                       // equal bounds: no limits
        {5, 10, 0, 10},                                       // a maximum of 0 below the minimum: no maximum
        {150, 20, 0, 150},   {50, 0, 20, 20}, {5, 10, 3, 3},  // crossed bounds: the maximum wins
        {-5, 0, 100, 0},                                      // a lower limit of 0 used to be no limit
        {-50, -10, -1, -10}, {5, -100, 0, 0}, {7, 1, 9, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        EXPECT_EQ(ClampToLimits(c.value, c.min, c.max), c.result);
    }
    EXPECT_EQ(IntMax(-3, 2), 2);
    EXPECT_EQ(IntMin(-3, 2), -3);
    // With TGridRect{1, 2, 3, 4} the cell (3, 4) is inside and (4, 4) is not, so the upper bound 3
    // of the first coordinate is inclusive.
    EXPECT_TRUE(CellInGridRect(TGridRect{1, 2, 3, 4}, 3, 4));
    EXPECT_FALSE(CellInGridRect(TGridRect{1, 2, 3, 4}, 4, 4));
}

TEST(TextScanning, FindsAndCutsByPosition)
{
    // pos starts at 99 to show that FindChar writes it only on a hit; the hit for 'c' in "abc"
    // sets it to 3.
    int pos = 99;
    EXPECT_EQ(FindChar('x', "abc", pos), 0);
    EXPECT_EQ(pos, 99) << "left alone when absent";
    EXPECT_EQ(FindChar('c', "abc", pos), 3);
    EXPECT_EQ(pos, 3);
    // Positions count characters, not bytes, so the multi-byte € is character 2.
    EXPECT_EQ(CharPosition(U'€', "a€b"), 2);
    // Unlike FindChar, FindSubstring sets pos to 0 on a miss.
    EXPECT_EQ(FindSubstring("zz", "abc", pos), 0);
    EXPECT_EQ(pos, 0);
    // The match ignores case: MAIL matches the mail that starts at character 3 of e-mail.
    EXPECT_EQ(UpperCasePos("MAIL", "e-mail"), 3);
    EXPECT_EQ(WidePosition("b", "abc"), 2);

    std::string source = "key=value";
    std::string token = "old";
    // With the delimiter absent the source stays whole and the token is emptied; with it present
    // the token takes the text before it and the source keeps only the text after.
    CutToken(source, ";", token);
    EXPECT_EQ(source, "key=value");
    EXPECT_EQ(token, "");
    CutToken(source, "=", token);
    EXPECT_EQ(token, "key");
    EXPECT_EQ(source, "value");

    std::string lines = "one\r\ntwo\rthree";
    std::string line;
    // With true, "\r\n" is one break, so the lone "\r" that follows stays in the remainder.
    CutFirstLine(lines, true, line);
    EXPECT_EQ(line, "one");
    EXPECT_EQ(lines, "two\rthree");
    CutFirstLine(lines, false, line);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(lines, "");
    // Text without a break becomes the whole line and leaves the source empty.
    lines = "single";
    CutFirstLine(lines, true, line);
    EXPECT_EQ(line, "single");
    EXPECT_EQ(lines, "");

    // Only with true does "\r\n" count as a break, giving two lines instead of one.
    EXPECT_EQ(CountLines("a\r\nb", true), 2);
    EXPECT_EQ(CountLines("a\r\nb", false), 1);
    EXPECT_EQ(CountChar(U'ä', "äbä"), 2);
    std::string secret = "äb€";
    FillChars(secret, '*');
    EXPECT_EQ(secret, "***") << "one mask character for every character, not every byte";
    EXPECT_EQ(ConcatStrings(TStringList{"a", "b", "c"}), "abc");
}

TEST(TextScanning, HonoursQuotesAndParentheses)
{
    int pos = 0;
    // The & inside the quotes at position 3 is passed over, so the | at position 6 is the first
    // listed character outside quotes and is the one returned.
    EXPECT_EQ(FindCharOutsideQuotes("&|", "a\"&\"b|c", pos), U'|');
    EXPECT_EQ(pos, 6);
    // When every match is quoted the result is the null character and pos becomes -1.
    EXPECT_EQ(FindCharOutsideQuotes("&", "\"a&b\"", pos), U'\0');
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(StripSpacesOutsideQuotes(" a b \"c d\" "), "ab\"c d\"");
    // The result is the position of the parenthesis closing the first one: in "(a(b))c" the inner
    // pair ends at 5 and the outer at 6; an unclosed group or a leading ")" gives 0.
    EXPECT_EQ(FindClosingParen("(a(b))c"), 6);
    EXPECT_EQ(FindClosingParen("(a(b)"), 0);
    EXPECT_EQ(FindClosingParen(")("), 0);
}

TEST(CharacterClasses, CountEveryUnicodeNumber)
{
    // Any character Unicode treats as a number counts, including superscripts, fractions, digits
    // of other scripts, Roman numerals and full-width forms; its code is printed on failure.
    for (const char32_t c : {U'0', U'9', U'²', U'½', U'٣', U'Ⅻ', U'１'}) EXPECT_TRUE(IsDigitChar(c)) << int(c);
    for (const char32_t c : {U'a', U'-', U'.', U' ', U'€'}) EXPECT_FALSE(IsDigitChar(c)) << int(c);
    EXPECT_TRUE(IsDigitOrMinus('-'));
    // The European locale is opened only for the checks after this point, which depend on the
    // decimal separator.
    const TLocaleScope european('.', ',');
    EXPECT_TRUE(IsNumberChar(','));
    EXPECT_TRUE(IsNumberChar('E'));
    EXPECT_FALSE(IsNumberChar('+'));
    EXPECT_TRUE(IsSignedNumberChar('+'));
    // IsFloatChar keeps to the full stop even though this locale's decimal separator is a comma.
    EXPECT_TRUE(IsFloatChar('.'));
    EXPECT_FALSE(IsFloatChar(','));
    EXPECT_TRUE(IsWordBreakChar('\''));
    EXPECT_FALSE(IsWordBreakChar('_'));
}

TEST(DetectTextKind, TellsFormulaWideTextRichTextAndMarkup)
{
    // Built by concatenation because a string literal would end at the first null byte; both texts
    // start with the "|\\" prefix the wide cases share.
    const std::string wideFormula = std::string("|\\") + '\0' + '=' + '\0' + '1';
    const std::string wideText = std::string("|\\") + ' ' + '\xAC';
    // Mark-up needs the flag; a lower-case tag without its closing tag stays plain while an
    // upper-case tag alone is already mark-up, and a lone "<" is no tag.
    const struct {
        const char* name;
        std::string text;
        bool markup;
        int kind;
    } cases[] = {
        {"empty", "", true, tkPlain},
        {"formula", "=A1+1", false, tkFormula},
        {"wide text", wideText, false, tkWideText},
        {"wide formula", wideFormula, false, tkFormula},
        {"rich text", "{\\rtf1 x}", false, tkRichText},
        {"mark-up disabled", "<b>x</b>", false, tkPlain},
        {"mark-up", "<b>x</b>", true, tkMarkup},
        {"lower-case tag without closing tag", "<b>x", true, tkPlain},
        {"upper-case tag", "<B>x", true, tkMarkup},
        {"plain", "a < b", true, tkPlain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetectTextKind(c.text, c.markup), c.kind);
    }
}

TEST(ClassifyNumberText, FollowsTheLocaleSeparators)
{
    // The us and eu columns agree in every row: both "1,234.5" and "1.234,5" are floats in either
    // locale, while "1,2,3", "1,23,456", "1.2.3" and any text without a digit give no number.
    const struct {
        const char* text;
        int us, eu;  // comma/full stop thousands with full stop/comma decimals
    } cases[] = {
        {"", nkNotANumber, nkNotANumber},
        {"123", nkInteger, nkInteger},
        {"-12", nkInteger, nkInteger},
        {"1,234.5", nkFloat, nkFloat},
        {"1.234,5", nkFloat, nkFloat},
        {"1,2,3", nkNotANumber, nkNotANumber},
        {"1,23,456", nkNotANumber, nkNotANumber},
        {"1.2.3", nkNotANumber, nkNotANumber},
        {"-1e-5", nkScientific, nkScientific},
        {"1e5", nkScientific, nkScientific},
        {"e5", nkNotANumber, nkNotANumber},
        {"5e", nkNotANumber, nkNotANumber},
        {"1-2", nkNotANumber, nkNotANumber},
        {"abc", nkNotANumber, nkNotANumber},
        {"１２", nkInteger, nkInteger},
        // No digit, no number: these used to come out as integer or float.
        {"-", nkNotANumber, nkNotANumber},
        {".", nkNotANumber, nkNotANumber},
        {",", nkNotANumber, nkNotANumber},
        {"e", nkNotANumber, nkNotANumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // Each locale lives in its own block, so the US settings are gone before the EU check
            // runs.
            const TLocaleScope us(',', '.');
            EXPECT_EQ(ClassifyNumberText(c.text), c.us) << "US";
        }
        {
            const TLocaleScope eu('.', ',');
            EXPECT_EQ(ClassifyNumberText(c.text), c.eu) << "EU";
        }
    }
}

TEST(NormalizeNumberText, MakesPlainNumberText)
{
    // Brackets become a leading minus, currency words, units and outer spaces go, thousand
    // separators are dropped and the decimal becomes a full stop: "(1.234,50)" gives "-1234.50",
    // trailing zero kept.
    const struct {
        const char* text;
        char32_t thousand, decimal;
        const char* result;
    } cases[] = {
        {"(1.234,50)", '.', ',', "-1234.50"},
        {"1,234.5", ',', '.', "1234.5"},
        {"USD -12", ',', '.', "-12"},
        {"12 kg", ',', '.', "12"},
        {"  3,5 ", '.', ',', "3.5"},
        {"€ 1 234,5", U' ', ',', "1234.5"},
        {"-1\u202F234\u202F567,5", U'\u202F', ',', "-1234567.5"},
        {"", ',', '.', ""},
        {"-", ',', '.', "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TLocaleScope locale(c.thousand, c.decimal);
        EXPECT_EQ(NormalizeNumberText(c.text), c.result);
    }
}

// A whole number text as a cell reads it, taken only where its thousand separators stand in the locale's groups;
// a bracketed number is a negative one, and counts as a number where the sorts ask.
TEST(TryReadNumberText, ReadsGroupedNumbersAndBracketedNegatives)
{
    // none marks a text the locale must reject; "12.500" is 12.5 where the full stop is decimal
    // but 12500 where it groups thousands.
    const std::optional<double> none;
    const struct {
        const char* text;
        std::optional<double> us, eu;  // comma/full stop thousands with full stop/comma decimals
    } cases[] = {
        {"1.234,50", none, 1234.5},  {"1,234.50", 1234.5, none},  {"(3,00)", none, -3.0},
        {"(3.00)", -3.0, none},      {"-5,25", none, -5.25},      {"12.500", 12.5, 12500.0},
        {"1.000", 1.0, 1000.0},      {"12.5", 12.5, none},        {"12,5", none, 12.5},
        {" 999 ", 999.0, 999.0},     {"1234,567", none, 1234.567}, {"1,234,567", 1234567.0, none},
        {"-1.234.567,5", none, -1234567.5}, {"1,23,456", none, none}, {"1e5", 1e5, 1e5},
        {"(-3)", none, none},        {"(3", none, none},          {"12 kg", none, none},
        {"abc", none, none},         {"", none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool us : {true, false}) {
            const TLocaleScope locale(us ? ',' : '.', us ? '.' : ',');
            const std::optional<double> expected = us ? c.us : c.eu;
            // value starts at 7 so a rejected text can be seen to leave it untouched: the next
            // check expects 7 whenever the case is none.
            double value = 7;
            EXPECT_EQ(TryReadNumberText(c.text, value), expected.has_value()) << (us ? "US" : "EU");
            EXPECT_DOUBLE_EQ(value, expected.value_or(7)) << (us ? "US" : "EU");
        }
    }
    const TLocaleScope eu('.', ',');
    EXPECT_TRUE(IsNumberText("(3,00)"));
    EXPECT_EQ(ClassifyNumberText("(3,00)"), nkNotANumber) << "the paste filters and alignment keep their rule";
    // A bracket around a number that already carries a minus is not a number.
    EXPECT_FALSE(IsNumberText("(-3)"));
    EXPECT_FALSE(IsNumberText("(abc)"));
}

TEST(TextRecognisers, DatesReferencesAndLinks)
{
    // With '/' as date separator, LooksLikeDate needs two separators with digits before, between
    // and after them; a leading, doubled or single separator fails.
    const TLocaleScope locale(',', '.', '/');
    EXPECT_TRUE(LooksLikeDate("1/2/3"));
    EXPECT_FALSE(LooksLikeDate("/1/2"));
    EXPECT_FALSE(LooksLikeDate("1//2"));
    EXPECT_FALSE(LooksLikeDate("12/3"));

    // Reading ignores case and the cell comes back with the C number first and the R number
    // second; a missing number after R or C, or any other letter, fails.
    const struct {
        const char* text;
        bool ok;
        TPoint cell;
    } refs[] = {{"r12c3", true, {3, 12}}, {"R1C1", true, {1, 1}}, {"R12C", false, {}}, {"RC12", false, {}},
                {"R1C", false, {}},       {"X1C2", false, {}},    {"R1X2", false, {}}, {"R1Cx", false, {}}};
    for (const auto& r : refs) {
        SCOPED_TRACE(r.text);
        // The cell starts at {-1, -1} and is compared only on success, so nothing is required of
        // it after a failed parse.
        TPoint cell{-1, -1};
        EXPECT_EQ(ParseRCReference(r.text, cell), r.ok);
        if (r.ok) {
            EXPECT_EQ(cell, r.cell);
        }
    }

    // A protocol is found anywhere in the text, but mailto: only in lower case.
    EXPECT_TRUE(LooksLikeURL("see http://x"));
    EXPECT_TRUE(LooksLikeURL("mailto:a@b"));
    EXPECT_FALSE(LooksLikeURL("MAILTO:a@b"));
    std::string url = "go https://a/b://c";
    // Everything up to and including the first "://" goes, so a later "://" stays; mailto: is cut
    // the same way and text without a protocol is left as it is.
    StripURLProtocol(url);
    EXPECT_EQ(url, "a/b://c");
    url = "mailto:a@b";
    StripURLProtocol(url);
    EXPECT_EQ(url, "a@b");
    url = "plain";
    StripURLProtocol(url);
    EXPECT_EQ(url, "plain");
}

TEST(ToProperCase, CapitalisesWordsNamesAndRomanNumbers)
{
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"mcdonald", "McDonald"},
        {"john mcdonald", "John McDonald"},
        {"o'neil-smith", "O'Neil-Smith"},
        {"henry iii", "Henry III"},
        {"louis ii", "Louis II"},
        {"ÉCOLE normale", "École Normale"},
        {"", ""},
    };
    // Words start upper-case after an apostrophe or hyphen too, Mc names capitalise the letter
    // after Mc, Roman numerals go fully upper-case and accented capitals are lowered like others.
    for (const auto& c : cases) EXPECT_EQ(ToProperCase(c.text), c.result) << c.text;
}

TEST(ParseLocaleDateTime, ReadsDateAndTimeInTheLocaleOrder)
{
    // Every failing case expects this sentinel back, so a failed parse must not write the value.
    const TDateTime untouched = -12345;
    const struct {
        const char* name;
        const char* format;
        char32_t separator;
        const char* text;
        bool ok;
        TDateTime value;
    } cases[] = {
        {"day first", "dd/MM/yyyy", '/', "31/12/2023", true, EncodeDate(2023, 12, 31)},
        {"month first", "M/d/yyyy", '/', "12/31/2023", true, EncodeDate(2023, 12, 31)},
        {"year first", "yyyy-MM-dd", '-', "2023-12-31", true, EncodeDate(2023, 12, 31)},
        {"dotted", "dd.MM.yyyy", '.', "31.12.2023", true, EncodeDate(2023, 12, 31)},
        {"with minutes", "dd/MM/yyyy", '/', "31/12/2023 13:45", true,
         EncodeDate(2023, 12, 31) + EncodeTime(13, 45, 0, 0)},
        {"with seconds", "dd/MM/yyyy", '/', "1/2/2023 1:02:03", true, EncodeDate(2023, 2, 1) + EncodeTime(1, 2, 3, 0)},
        // Two digits give the year its century, as the grid's Dates does; four stand as written.
        {"two-digit year of the 1900s", "dd/MM/yyyy", '/', "30/11/99", true, EncodeDate(1999, 11, 30)},
        {"two-digit year of the 2000s", "dd/MM/yy", '/', "05/03/26", true, EncodeDate(2026, 3, 5)},
        {"year 49", "M/d/yyyy", '/', "1/1/49", true, EncodeDate(2049, 1, 1)},
        {"year 50", "M/d/yyyy", '/', "1/1/50", true, EncodeDate(1950, 1, 1)},
        {"four digits as written", "dd.MM.yyyy", '.', "05.03.0026", true, EncodeDate(26, 3, 5)},
        {"12-hour time", "M/d/yyyy", '/', "3/5/2026 7:05 PM", true, EncodeDate(2026, 3, 5) + EncodeTime(19, 5, 0, 0)},
        {"midnight on the 12-hour clock", "M/d/yyyy", '/', "3/5/26 12:30 am", true,
         EncodeDate(2026, 3, 5) + EncodeTime(0, 30, 0, 0)},
        {"13 PM", "M/d/yyyy", '/', "3/5/2026 13:05 PM", false, untouched},
        // A time without a separator used to give false and still overwrite the value.
        {"time without separator", "dd/MM/yyyy", '/', "31/12/2023 13", false, untouched},
        {"no second separator", "dd/MM/yyyy", '/', "31/12", false, untouched},
        {"impossible day", "dd/MM/yyyy", '/', "30/02/2023", false, untouched},
        {"day above 31", "dd/MM/yyyy", '/', "32/01/2023", false, untouched},
        {"month above 12", "dd/MM/yyyy", '/', "01/13/2023", false, untouched},
        {"hour 24", "dd/MM/yyyy", '/', "01/01/2023 24:00", false, untouched},
        {"minute 60", "dd/MM/yyyy", '/', "01/01/2023 12:60", false, untouched},
        {"second 60", "dd/MM/yyyy", '/', "01/01/2023 12:00:60", false, untouched},
        {"letters", "dd/MM/yyyy", '/', "x/01/2023", false, untouched},
        {"empty", "dd/MM/yyyy", '/', "", false, untouched},
    };
    // Two-digit years pivot so 49 reads as 2049 and 50 as 1950; 12:30 am is hour 0, 7:05 PM is
    // 19:05 and 13 with PM fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TLocaleScope locale(',', '.', c.separator, c.format);
        TDateTime value = untouched;
        EXPECT_EQ(ParseLocaleDateTime(c.text, value), c.ok);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(ParseDate, ReadsFixedOrdersWithTheCenturyRule)
{
    // 0 means no date: "12/31/99" fails as day-month-year because 31 is no month, and "31.12.1999"
    // fails as month-day-year for the same reason.
    const struct {
        const char* text;
        TDateTime mdy, dmy;
    } cases[] = {
        {"12/31/99", EncodeDate(1999, 12, 31), 0},
        {"1/2/05", EncodeDate(2005, 1, 2), EncodeDate(2005, 2, 1)},
        {"1/2/25", EncodeDate(2025, 1, 2), EncodeDate(2025, 2, 1)},
        // This year's "26" used to be 1926.
        {"1/2/26", EncodeDate(2026, 1, 2), EncodeDate(2026, 2, 1)},
        {"1/2/49", EncodeDate(2049, 1, 2), EncodeDate(2049, 2, 1)},
        {"1/2/50", EncodeDate(1950, 1, 2), EncodeDate(1950, 2, 1)},
        // Four-digit years are taken as they are; they used to become 3923.
        {"1/2/2023", EncodeDate(2023, 1, 2), EncodeDate(2023, 2, 1)},
        {"31.12.1999", 0, EncodeDate(1999, 12, 31)},
        // Impossible dates give 0 instead of raising.
        {"2023-01-02", 0, 0},
        {"2/30/2023", 0, 0},
        {"1-2", 0, 0},
        {"a/b/c", 0, 0},
        {"12 3 4", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ParseDateMDY(c.text), c.mdy);
        EXPECT_DOUBLE_EQ(ParseDateDMY(c.text), c.dmy);
    }
}

// A date written back over a cell keeps the time the cell had after its date, in the cell's own form.
TEST(TimeOfDateText, TheCellsTimeOfDayGoesBackAfterTheDate)
{
    // WithTimeOfDay copies the cell's time text as written, leading zero or AM/PM included, after
    // the new date; a date with its own time, a cell without a readable time and an empty date
    // come back as the date alone.
    const TLocaleScope locale(',', '.', '/', "M/d/yyyy");
    const struct {
        const char* date;
        const char* cell;
        const char* written;
    } cases[] = {
        {"4/5/2026", "3/5/2026 07:05", "4/5/2026 07:05"},
        {"4/5/2026", "3/5/26 7:05 PM", "4/5/2026 7:05 PM"},
        {"4/5/2026", "3/5/2026", "4/5/2026"},
        {"4/5/2026 08:00", "3/5/2026 07:05", "4/5/2026 08:00"},  // a date that brings its own time keeps it
        {"4/5/2026", "3/5/2026 7 o'clock", "4/5/2026"},          // no time the grid reads
        {"4/5/2026", "soon", "4/5/2026"},
        {"", "3/5/2026 07:05", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithTimeOfDay(c.date, c.cell), c.written) << c.cell;
    // The spaces around the time are not part of the returned text.
    EXPECT_EQ(TimeOfDateText("3/5/2026   07:05:09 "), "07:05:09");
}

TEST(StepDate, StepsOneCalendarFieldOrByStep)
{
    // As the checks read it, the arguments are years, months, days, start date and a step; a step
    // that is not 0 is added in place of the fields.
    const TDateTime dec15 = EncodeDate(2020, 12, 15);
    EXPECT_EQ(StepDate(0, 1, 0, dec15, 0), EncodeDate(2021, 1, 15));
    // 14 months from 3 November 2020 cross a year end and land on 3 January 2022.
    EXPECT_EQ(StepDate(0, 14, 0, EncodeDate(2020, 11, 3), 0), EncodeDate(2022, 1, 3));
    EXPECT_EQ(StepDate(1, 0, 0, dec15, 0), EncodeDate(2021, 12, 15));
    EXPECT_EQ(StepDate(0, 0, 3, dec15, 0), dec15 + 3);
    // Falling series: a step of -1 held in 16 bits steps back.
    EXPECT_EQ(StepDate(0, 0, 0xFFFF, dec15, 0), dec15 - 1);
    // 0xFFFF in the months field is -1 as well, taking 15 January 2021 back to 15 December 2020.
    EXPECT_EQ(StepDate(0, 0xFFFF, 0, EncodeDate(2021, 1, 15), 0), dec15);
    EXPECT_EQ(StepDate(0xFFFF, 0, 0, dec15, 0), EncodeDate(2019, 12, 15));
    EXPECT_EQ(StepDate(1, 1, 0, dec15, 2.5), dec15 + 2.5);
    EXPECT_EQ(StepDate(0, 0, 0, dec15, 7), dec15 + 7);
    // One month after 31 January would be 31 February, which has no date, so the step raises
    // EConvertError.
    EXPECT_THROW(StepDate(0, 1, 0, EncodeDate(2021, 1, 31), 0), EConvertError);
}
