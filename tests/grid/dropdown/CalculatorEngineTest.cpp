#include "grid/dropdown/CalculatorEngine.h"

#include "platform/rtl/Locale.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

// Presses the key-pad keys named in `keys` ("1 2 + 3 ="), after the popup opened, and answers the display.
std::string Keys(TCalculatorEngine& calc, const std::string& keys)
{
    static const std::map<std::string, int> tags = {
        {"+", CalcKey::Add}, {"-", CalcKey::Subtract}, {"*", CalcKey::Multiply}, {"/", CalcKey::Divide},
        {"+/-", CalcKey::Sign}, {".", CalcKey::Point}, {"C", CalcKey::Clear}, {"=", CalcKey::Equals},
        {"%", CalcKey::Percent}, {"ON", CalcKey::On}, {"Back", CalcKey::Back}, {"CE", CalcKey::ClearEntry},
        {"MC", CalcKey::MemoryClear}, {"MR", CalcKey::MemoryRecall}, {"MS", CalcKey::MemoryStore},
        {"M+", CalcKey::MemoryAdd}, {"sqrt", CalcKey::Sqrt}, {"1/x", CalcKey::Reciprocal}};
    std::istringstream in(keys);
    for (std::string k; in >> k;) {
        if (k.size() == 1 && k[0] >= '0' && k[0] <= '9') calc.Press(k[0] - '0');
        else calc.Press(tags.at(k));
    }
    return calc.Display();
}

class CalculatorEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings();
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        Calc.StartEntry();
    }
    void TearDown() override { FormatSettings() = FSaved; }
    TCalculatorEngine Calc;

private:
    TFormatSettings FSaved;
};

}  // namespace

TEST_F(CalculatorEngine, KeySequences)
{
    const struct {
        const char* keys;
        const char* expected;
    } cases[] = {
        {"2 + 3 * 4 =", "20.00"},           // left to right, no precedence
        {"5 / 0 =", "Error"},
        {"5 / 0 = 7", "7.00"},
        {"2 + 3 = =", "5.00"},
        {"2 + +", "4.00"},
        {"2 0 0 + 1 0 %", "20.00"},
        {"2 0 0 + 1 0 % =", "220.00"},
        {"2 0 0 * 1 0 % =", "4000.00"},
        {"1 / 3 * 3 =", "1.00"},              // full precision between operators
        {"1 2 . 5 7 3", "12.57"},             // decimals beyond the precision are lost
        {"1 2 . 3 4 Back", "12.30"},
        {"5 Back", "0.00"},
        {"2 + 5 Back", "5.00"},               // Back waits while an operation is pending
        {"4 +/- sqrt", "Error"},
        {"0 1/x", "Error"},
        {"9 sqrt", "3.00"},
        {"4 1/x", "0.25"},
        {"1 2 MS C MR", "12.00"},
        {"1 2 MS C 3 M+ C MR", "15.00"},
        {"1 2 MS MC MR", "0.00"},
        {"7 C", "0.00"},
        // A negative number grows away from zero as digits come.
        {"3 +/- 5", "-35.00"},
        {"1 +/- . 5", "-1.50"},
        // A cleared entry is a fresh number, not the decimals of the old one.
        {". CE 5", "5.00"},
        {". ON 5", "5.00"},
        {". C 5", "5.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TCalculatorEngine calc;
        calc.StartEntry();
        EXPECT_EQ(Keys(calc, c.keys), c.expected);
    }
}

TEST_F(CalculatorEngine, DisplaysThatAreNoNumberReadZero)
{
    // "-" typed into the edit with the popup closed leaves a display that is no number.
    Calc.SetText("-");
    EXPECT_NO_THROW(Calc.CalcEquals());
    EXPECT_EQ(Calc.Display(), "0.00");

    Keys(Calc, "5 / 0 =");
    ASSERT_EQ(Calc.Display(), "Error");
    EXPECT_NO_THROW(Keys(Calc, "MS"));
    EXPECT_EQ(Calc.Memory(), 0);
    EXPECT_NO_THROW(Keys(Calc, "M+"));
    EXPECT_NO_THROW(Calc.CalcPercent());
    EXPECT_EQ(Calc.Display(), "0.00");

    Calc.SetText("Error");
    Calc.PopupBackspace();
    EXPECT_EQ(Calc.Display(), "0.00");
}

TEST_F(CalculatorEngine, FullDisplayRefusesDigitsSignAndPoint)
{
    Keys(Calc, "1 2");
    ASSERT_EQ(Calc.Display(), "12.00");  // 5 characters
    EXPECT_FALSE(Calc.Press(3, 5));
    EXPECT_FALSE(Calc.Press(CalcKey::Sign, 5));
    EXPECT_TRUE(Calc.Press(CalcKey::Add, 5));
    EXPECT_EQ(Calc.Display(), "12.00");
}

TEST_F(CalculatorEngine, TypedCharacters)
{
    // With the popup open the edit has had the character; the calculator acts on operators.
    Keys(Calc, "2");
    EXPECT_EQ(Calc.PopupChar('+', false), TCalcPopupAction::None);
    Keys(Calc, "3");
    EXPECT_EQ(Calc.PopupChar('=', false), TCalcPopupAction::None);
    EXPECT_EQ(Calc.Display(), "5.00");
    EXPECT_EQ(Calc.PopupChar(13, false), TCalcPopupAction::CloseAccepted);
    EXPECT_EQ(Calc.PopupChar(27, false), TCalcPopupAction::CloseCancelled);
    EXPECT_EQ(Calc.PopupChar('&', true), TCalcPopupAction::CloseCancelled);

    // With the popup closed: c clears the display and keeps the accumulator; the next digit replaces.
    TCalculatorEngine closed;
    Keys(closed, "2 +");
    char32_t key = 'c';
    closed.EditKeyPress(key, true);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(closed.Display(), "0.00");
    EXPECT_EQ(closed.Accumulator(), 2);
    key = '5';
    EXPECT_TRUE(closed.EditKeyPress(key, true));
    EXPECT_EQ(closed.Display(), "5.00");

    // Only digits, the separator, Backspace and "-" reach the edit; the separator also when the display has one, for
    // the edit to select the decimals after it.
    const struct {
        char32_t key;
        char32_t reaching;
    } filter[] = {{'x', 0}, {'-', '-'}, {8, 8}, {',', 0}, {'.', '.'}};
    for (const auto& f : filter) {
        char32_t k = f.key;
        closed.EditKeyPress(k, false);
        EXPECT_EQ(k, f.reaching) << static_cast<int>(f.key);
    }
}

TEST_F(CalculatorEngine, ValueAndThousandSeparators)
{
    Calc.SetValue(1234.5);
    EXPECT_EQ(Calc.Display(), "1234.50");
    EXPECT_DOUBLE_EQ(Calc.GetValue(), 1234.5);
    Calc.Rules().EditType = etMoney;
    Calc.SetFloatValue(1234);
    EXPECT_EQ(Calc.Display(), "1,234.00");
    Keys(Calc, "MS");
    EXPECT_EQ(Calc.Memory(), 1234);
}

TEST_F(CalculatorEngine, AFullNumberStopsTakingDigits)
{
    Calc.Rules().Precision = 25;
    std::string keys = "0 .";
    for (int i = 0; i < 25; ++i) keys += " 3";
    const std::string shown = Keys(Calc, keys);
    EXPECT_EQ(Calc.GetValue(), 0.333333333333333) << shown;
    EXPECT_EQ(std::stod(shown), Calc.GetValue()) << "the value is the one shown";
    EXPECT_FALSE(Calc.Press(3)) << "the sixteenth digit is refused";
    EXPECT_EQ(Calc.Display(), shown);

    // The integer part counts as well.
    Calc.Press(CalcKey::Clear);
    keys.clear();
    for (int i = 0; i < 20; ++i) keys += " 9";
    Keys(Calc, keys);
    EXPECT_EQ(Calc.GetValue(), 999999999999999.0);
}
