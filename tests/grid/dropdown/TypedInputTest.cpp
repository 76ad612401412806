/*
 * Checks the pure input filters in TypedInput. FilterChar, FilterKeyDown and FilterPaste take the
 * rules and an edit state and return a TInputOutcome holding the new state and flags: Taken,
 * PassOn, BlockChange and CallChange. Value classification, reading and writing, the selection
 * helpers and CompleteTyped are checked too. Edit and Show turn the marked strings of the tables
 * into states and back, and Type feeds characters in turn as the control would. The fixture pins
 * the decimal separator to "." and the thousands separator to "," and restores the process
 * settings afterwards.
 */
#include "grid/dropdown/TypedInput.h"

#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

namespace {

// Edit states are written as text with the caret as "|" or the selection in "[...]": "12.3|4", "[42]".
TEditState Edit(const std::string& marked)
{
    // Each marker records how many real characters come before it. "a[b]c", for example, gives
    // Text "abc", SelStart 1 and SelLength 1.
    TEditState s;
    int pos = 0;
    for (const char c : marked) {
        if (c == '|') s.SelStart = pos;
        else if (c == '[') s.SelStart = pos;
        else if (c == ']') s.SelLength = pos - s.SelStart;
        else {
            s.Text += c;
            ++pos;
        }
    }
    return s;
}

std::string Show(const TEditState& s)
{
    std::string out = s.Text;
    // The "]" goes in first, so inserting "[" afterwards does not shift its position. Without a
    // selection, the state is shown as a caret.
    if (s.SelLength > 0) {
        out.insert(static_cast<size_t>(s.SelStart + s.SelLength), "]");
        out.insert(static_cast<size_t>(s.SelStart), "[");
    } else {
        out.insert(static_cast<size_t>(s.SelStart), "|");
    }
    return out;
}

// Types each character of `keys` in turn, as the control feeds its filter.
std::string Type(const TTypedInputRules& rules, const std::string& start, const std::string& keys)
{
    TEditState s = Edit(start);
    // Both flags stay false for plain typing, and only the state is carried into the next
    // character. The cast keeps bytes above 127 from becoming negative codes.
    for (const char k : keys) s = FilterChar(rules, s, static_cast<unsigned char>(k), false, false).State;
    return Show(s);
}

// Unless given, the precision is 0 and the value unsigned.
TTypedInputRules Rules(TDropDownEditType type, int precision = 0, bool isSigned = false)
{
    TTypedInputRules r;
    r.EditType = type;
    r.Precision = precision;
    r.Signed = isSigned;
    return r;
}

// Each test gets "." and "," as separators and leaves the process settings as it found them.
class TypedInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings();
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
    }
    void TearDown() override { FormatSettings() = FSaved; }

private:
    TFormatSettings FSaved;
};

}  // namespace

TEST_F(TypedInput, TypingByEditType)
{
    TTypedInputRules prefixed = Rules(etNumeric);
    prefixed.Prefix = "$";
    prefixed.Suffix = " kg";
    TTypedInputRules valid = Rules(etValidChars);
    valid.ValidChars = "xy";
    TTypedInputRules limited = Rules(etFloat, 2);
    limited.LengthLimit = 3;
    TTypedInputRules excel = Rules(etFloat, 2);
    excel.ExcelStyleDecimalSeparator = true;
    // Some worked cases: "12.3|4" then 9 overtypes the 4, giving "12.39|". In money, "1|23" then 4
    // makes "1423", grouped as "1,423", with the caret kept 2 characters from the end: "1,4|23".
    // The length limit of 3 counts the digits before the separator, so decimals can still be typed
    // after "123".
    const struct {
        const char* name;
        TTypedInputRules rules;
        const char* start;
        const char* keys;
        const char* expected;
    } cases[] = {
        {"string takes everything", Rules(etString), "|", "a-1!", "a-1!|"},
        {"numeric refuses letters", Rules(etNumeric), "|", "1a2", "12|"},
        {"unsigned numeric refuses the sign", Rules(etNumeric), "42|", "-", "42|"},
        {"signed numeric toggles the sign", Rules(etNumeric, 0, true), "42|", "-", "-42|"},
        {"a second sign takes it away", Rules(etNumeric, 0, true), "42|", "--", "42|"},
        {"a sign over the whole value", Rules(etNumeric, 0, true), "[42]", "-", "-|"},
        {"float: decimals overtype", Rules(etFloat, 2), "12.3|4", "9", "12.39|"},
        {"float: no third decimal at the end", Rules(etFloat, 2), "12.34|", "9", "12.34|"},
        {"float: a second separator jumps past the first", Rules(etFloat, 2), "1|2.34", ".", "12.|34"},
        {"float without decimals refuses the separator", Rules(etFloat, 0), "12|", ".", "12|"},
        {"float: separator first gives 0.", Rules(etFloat, 2), "|", ".5", "0.5|"},
        {"float: signed toggles", Rules(etFloat, 2, true), "1.5|", "-", "-1.5|"},
        {"length limit: no fourth digit", limited, "123|", "4", "123|"},
        {"length limit: separator and decimals", limited, "123|", ".45", "123.45|"},
        {"length limit: the sign does not count", [] {
             // Set up inline because LengthLimit has to be set after Rules builds the signed
             // rules.
             TTypedInputRules r = Rules(etFloat, 2, true);
             r.LengthLimit = 3;
             return r;
         }(), "-12|", "3", "-123|"},
        {"money groups thousands as typed", Rules(etMoney, 2), "|", "1234", "1,234|"},
        {"money keeps the caret's distance from the end", Rules(etMoney, 2), "1|23", "4", "1,4|23"},
        {"money: a separator in the middle of a group", Rules(etMoney, 2), "1,2|34", ".", "1,2|34"},
        {"upper case", Rules(etUppercase), "|", "abc", "ABC|"},
        {"lower case", Rules(etLowerCase), "|", "ABC", "abc|"},
        {"mixed case re-cases the value", Rules(etMixedCase), "|", "mcdonald", "McDonald|"},
        {"range", Rules(etRange), "|", "1-3,5", "1-3,5|"},
        {"range: no separator after a separator", Rules(etRange), "1-|", ",", "1-|"},
        {"range: no separator at the start", Rules(etRange), "|", "-1", "1|"},
        {"range: no separator before a separator", Rules(etRange), "1|-3", ";", "1|-3"},
        {"hex", Rules(etHex), "|", "1fG", "1f|"},
        {"alphanumeric", Rules(etAlphaNumeric), "|", "a1 _B", "a1B|"},
        {"valid characters", valid, "|", "xzyx", "xyx|"},
        {"backspace", Rules(etNumeric), "12|", "\b", "1|"},
        {"backspace stops at the prefix", prefixed, "$|5 kg", "\b", "$|5 kg"},
        {"typing inside prefix and suffix", prefixed, "$5| kg", "1", "$51| kg"},
        {"a sign after a prefix", [] {
             TTypedInputRules r = Rules(etNumeric, 0, true);
             r.Prefix = "$";
             return r;
         }(), "$5|", "-", "$-5|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Type(c.rules, c.start, c.keys), c.expected);
    }

    // The keypad's decimal key types the locale's separator, whichever of "." and "," it sends.
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    // With ExcelStyleDecimalSeparator and the keypad flag, which is the final true, '.' turns into
    // the locale's ','. Without them, '.' is kept.
    EXPECT_EQ(Show(FilterChar(excel, Edit("1|"), '.', false, true).State), "1,|");
    EXPECT_EQ(Show(FilterChar(Rules(etFloat, 2), Edit("1|"), '.', false, false).State), "1.|");
}

TEST_F(TypedInput, ChangeNotificationsAroundAWholeSelection)
{
    // Typing over a selected value replaces it in one change, not two.
    const TInputOutcome typed = FilterChar(Rules(etString), Edit("[abc]"), 'x', false, false);
    EXPECT_EQ(Show(typed.State), "x|");
    EXPECT_TRUE(typed.BlockChange);
    EXPECT_TRUE(typed.State.Modified);

    // Deleting the whole value swallows the notification, so the filter asks for it to be sent.
    const TInputOutcome cleared = FilterChar(Rules(etString), Edit("[abc]"), '\b', false, false);
    EXPECT_EQ(cleared.State.Text, "");
    EXPECT_TRUE(cleared.CallChange);

    // Character 3, Ctrl+C, with the fourth argument true is passed on untouched.
    const TInputOutcome copied = FilterChar(Rules(etNumeric), Edit("[12]"), 3, true, false);
    EXPECT_TRUE(copied.PassOn);
    EXPECT_FALSE(copied.Taken);
}

TEST_F(TypedInput, KeysGuardPrefixSuffixAndLengthLimit)
{
    TTypedInputRules r = Rules(etFloat, 2);
    r.Prefix = "$";
    r.Suffix = " kg";
    TTypedInputRules limited = Rules(etFloat, 2);
    limited.LengthLimit = 3;
    const struct {
        const char* name;
        TTypedInputRules rules;
        const char* start;
        uint16_t key;
        TShiftState shift;
        bool taken;
        const char* expected;
    } cases[] = {
        {"Right stops before the suffix", r, "$12|.5 kg", VK_RIGHT, 0, false, "$12|.5 kg"},
        {"Right at the value end", r, "$12.5| kg", VK_RIGHT, 0, true, "$12.5| kg"},
        {"Left at the prefix end", r, "$|12.5 kg", VK_LEFT, 0, true, "$|12.5 kg"},
        {"End goes to the value end", r, "$1|2.5 kg", VK_END, 0, true, "$12.5| kg"},
        {"Shift+End selects to it", r, "$1|2.5 kg", VK_END, ssShift, true, "$1[2.5] kg"},
        {"Home goes to the prefix end", r, "$12.|5 kg", VK_HOME, 0, true, "$|12.5 kg"},
        {"Shift+Home selects the value", r, "$12.|5 kg", VK_HOME, ssShift, true, "$[12.5] kg"},
        {"Delete at the value end", r, "$12.5| kg", VK_DELETE, 0, true, "$12.5| kg"},
        {"Backspace just after the prefix", r, "$1|2.5 kg", VK_BACK, 0, true, "$1|2.5 kg"},
        {"Delete may not join too many digits", limited, "12|.34", VK_DELETE, 0, true, "12|.34"},
        {"Delete that keeps the limit", limited, "1|.34", VK_DELETE, 0, false, "1|.34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TInputOutcome o = FilterKeyDown(c.rules, Edit(c.start), c.key, c.shift);
        EXPECT_EQ(o.Taken, c.taken);
        // For every key, PassOn is the opposite of Taken: either the filter handled it or the edit
        // must.
        EXPECT_EQ(o.PassOn, !c.taken);
        EXPECT_EQ(Show(o.State), c.expected);
    }
}

// A refused paste leaves the state as it was. Some accepted cases: "1.5" into a float with 2
// decimals is rewritten as "1.50", with the caret after the typed part. Money is grouped, and the
// whole value is selected.
TEST_F(TypedInput, PastesByEditType)
{
    TTypedInputRules valid = Rules(etValidChars);
    valid.ValidChars = "ab";
    const struct {
        const char* name;
        TTypedInputRules rules;
        const char* start;
        const char* clip;
        bool taken;
        const char* expected;
    } cases[] = {
        {"string inserts at the caret", Rules(etString), "ab|", "cd", true, "abcd|"},
        {"a replaced selection stays selected", Rules(etString), "a[b]c", "XY", true, "a[XY]c"},
        {"letters into a number", Rules(etNumeric), "1|", "abc", false, "1|"},
        {"digits into a number", Rules(etNumeric), "1|", "23", true, "123|"},
        {"a sign into an unsigned number", Rules(etNumeric), "|1", "-", false, "|1"},
        {"a sign inside a number", Rules(etNumeric, 0, true), "1|", "-2", false, "1|"},
        {"a float is rewritten with its decimals", Rules(etFloat, 2), "|", "1.5", true, "1.5|0"},
        {"a sign inside a float", Rules(etFloat, 2, true), "1|", "-2", false, "1|"},
        {"a separator with no decimals", Rules(etFloat, 0), "|", "1.5", false, "|"},
        {"money is grouped and selected", Rules(etMoney, 2), "|", "1234.5", true, "[1,234.50]"},
        {"nothing goes into hex", Rules(etHex), "|", "FF", false, "|"},
        {"nothing goes into a range", Rules(etRange), "|", "1-2", false, "|"},
        {"upper case", Rules(etUppercase), "|", "ab", true, "AB|"},
        {"alphanumeric refuses blanks", Rules(etAlphaNumeric), "|", "a b", false, "|"},
        {"valid characters only", valid, "|", "abba", true, "abba|"},
        {"valid characters refused", valid, "|", "abc", false, "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TInputOutcome o = FilterPaste(c.rules, Edit(c.start), c.clip, 0);
        EXPECT_EQ(o.Taken, c.taken);
        EXPECT_EQ(Show(o.State), c.expected);
        if (c.taken) EXPECT_TRUE(o.State.Modified);
    }
    // PastedValue gives the text a paste would make, with the selection "b" replaced: "aXYc".
    EXPECT_FALSE(FilterPaste(Rules(etString), Edit("abc|"), "de", 4).Taken);
    EXPECT_EQ(PastedValue(Rules(etString), Edit("a[b]c"), "XY"), "aXYc");
}

// Whole numbers give 0, and numbers with a separator or grouping give 1. Text of hex-digit letters
// gives 5. Empty text, doubled separators or signs, and other letters give 2, and so does "1-2".
TEST_F(TypedInput, ClassifyEditValue)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"", 2}, {"12", 0}, {"-12", 0}, {"1.5", 1}, {"1,234.5", 1}, {"1,23", 1}, {"1,,2", 2}, {"1.2.3", 2}, {"ff", 5}, {"1F", 5},
        {"abc", 5}, {"xyz", 2}, {"--1", 2},
        {"1-2", 2},  // a pasted "1-2" read as a number would become 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClassifyEditValue(c.text), c.expected);
    }
}

TEST_F(TypedInput, ValuesReadAndWritten)
{
    EXPECT_EQ(HexToInt("ff"), 255);
    EXPECT_EQ(HexToInt("FFFFFFFF"), 0xFFFFFFFFLL);
    // Beyond 8 hex digits the value stays at 0xFFFFFFFF.
    EXPECT_EQ(HexToInt("123456789"), 0xFFFFFFFFLL) << "more than 8 digits stop at 32 bits";
    EXPECT_EQ(HexDigitValue('g'), 0);

    const struct {
        const char* name;
        TDropDownEditType type;
        const char* value;
        double expected;
    } reads[] = {
        {"numeric", etNumeric, "42", 42}, {"Error", etFloat, "Error", 0}, {"a lone sign", etFloat, "-", 0},
        {"grouped float", etFloat, "1,234.5", 1234.5}, {"money ending in a separator", etMoney, "1,234.", 1234},
        {"money sign", etMoney, "-", 0}, {"hex", etHex, "ff", 255}, {"string reads the leading number", etString, "12abc", 12},
        {"garbage", etFloat, "1x", 0}, {"other types", etRange, "12", 0},
    };
    // A string reads only its leading number. Float text with trailing garbage reads 0, as does a
    // lone sign, and a range always reads 0.
    for (const auto& c : reads) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(TypedFloatValue(c.type, c.value), c.expected);
    }

    EXPECT_EQ(NormalizeTypedValue(Rules(etHex), "ff"), "FF");
    EXPECT_EQ(NormalizeTypedValue(Rules(etNumeric), ""), "0");
    EXPECT_EQ(NormalizeTypedValue(Rules(etFloat, 2), "1.5"), "1.50");
    EXPECT_EQ(NormalizeTypedValue(Rules(etMoney, 2), "1234.5"), "1,234.50");
    EXPECT_EQ(NormalizeTypedValue(Rules(etFloat, 2), "Error"), "Error");
    EXPECT_EQ(NormalizeTypedValue(Rules(etString), ""), "");
    // Precision 1 rounds 1234.56 to 1234.6 and groups it. Precision -1 keeps 0.5 as it is. Hex
    // drops the fraction of 255.9. A range has no text at all.
    EXPECT_EQ(FloatValueText(Rules(etNumeric, 1), 1234.56), "1,234.6");
    EXPECT_EQ(FloatValueText(Rules(etFloat, -1), 0.5), "0.5");
    EXPECT_EQ(FloatValueText(Rules(etHex), 255.9), "FF");
    EXPECT_FALSE(FloatValueText(Rules(etRange), 1).has_value());
    EXPECT_EQ(IntValueText(Rules(etHex), 255), "FF");

    TTypedInputRules affixed = Rules(etNumeric);
    affixed.Prefix = "$";
    affixed.Suffix = "kg";
    EXPECT_EQ(ValueOfEditText(affixed, "$12kg"), "12");
    EXPECT_EQ(ValueOfEditText(affixed, "12kg"), "12") << "no prefix to remove";
    // "$12" loses the "$" and then the suffix's 2 characters, which leaves "".
    EXPECT_EQ(ValueOfEditText(affixed, "$12"), "") << "the suffix's length is always cut";

    // German separators.
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    // TextToFloat reads with the process separators just set.
    EXPECT_DOUBLE_EQ(TextToFloat("1.234,5"), 1234.5);
    EXPECT_EQ(NormalizeTypedValue(Rules(etMoney, 2), "1234,5"), "1.234,50");
}

TEST_F(TypedInput, SelectionHelpers)
{
    TTypedInputRules r = Rules(etFloat, 2);
    r.Prefix = "$";
    r.Suffix = "kg";
    // SelectValue selects between prefix and suffix. SelectBeforeDecimal and SelectAfterDecimal
    // put the caret on either side of the separator. With no separator, the caret goes to the
    // start of the value.
    EXPECT_EQ(Show(SelectValue(r, Edit("|$12.50kg"))), "$[12.50]kg");
    EXPECT_EQ(Show(SelectBeforeDecimal(r, Edit("|$12.50kg"))), "$12|.50kg");
    EXPECT_EQ(Show(SelectAfterDecimal(r, Edit("|$12.50kg"))), "$12.|50kg");
    EXPECT_EQ(Show(SelectAfterDecimal(r, Edit("|$12kg"))), "$|12kg");
}

// The caret gives the number of typed characters. The result joins those characters, keeping their
// case, to the rest of the first matching entry, with Index being that entry. With nothing typed
// there is no result. With no match, the text is cut to the caret and Index is -1. "ä" counts as
// one character when it is matched against "Ärmel".
TEST(CompleteTyped, TheFirstEntryStartingWithWhatWasTypedCompletesTheText)
{
    const std::string longEntry = "Lx" + std::string(298, 'y');
    const std::vector<std::string> entries = {"Bolt", "bracket", "Brace", "Ärmel", longEntry};
    const struct {
        const char* name;
        const char* text;
        int caret;
        bool matchCase;
        std::optional<TTypedCompletion> expected;
    } cases[] = {
        {"nothing typed", "Bolt", 0, false, std::nullopt},
        {"case folded: the first match in list order", "br", 2, false, TTypedCompletion{"bracket", 1, 2}},
        {"the typed letters keep their case", "BR", 2, false, TTypedCompletion{"BRacket", 1, 2}},
        {"matching case skips a different case", "Br", 2, true, TTypedCompletion{"Brace", 2, 2}},
        {"no match cuts the text to the caret", "Bx and more", 2, false, TTypedCompletion{"Bx", -1, 2}},
        {"characters, not bytes", "ä", 1, false, TTypedCompletion{"ärmel", 3, 1}},
        {"a long entry completes in full", "lx", 2, false, TTypedCompletion{"lx" + longEntry.substr(2), 4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = CompleteTyped(c.text, c.caret, entries, c.matchCase);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        // The assertion above has already made both sides empty, so there is nothing more to
        // compare.
        if (!got) continue;
        EXPECT_EQ(got->Text, c.expected->Text);
        EXPECT_EQ(got->Index, c.expected->Index);
        EXPECT_EQ(got->TypedChars, c.expected->TypedChars);
    }
}
