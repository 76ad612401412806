/*
 * Runs the calculator behind the drop-down. The display is the text FText, shaped by FRules, a
 * float with two decimals by default. FPrevop holds the pending operation and FPrevval its left
 * operand, while FMVal is the memory. Pad key tags come in through Press, characters typed in the
 * open popup through PopupChar, PopupPadKey and PopupBackspace, and characters in the edit through
 * EditKeyPress. FNewval marks that the next digit starts a new number, and FDecim is the divisor
 * for the next decimal digit, 0 while whole digits are typed.
 */
#include "grid/dropdown/CalculatorEngine.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Unicode.h"

#include <cmath>
#include <limits>

namespace {

// Only ASCII 0-9 count here.
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Searches for the UTF-8 bytes of the character, so a multi-byte separator is found too.
bool Contains(const std::string& text, char32_t c) { return text.find(Utf8Char(c)) != std::string::npos; }

}  // namespace

// A new engine is a float with two decimals; the empty display is run through those rules.
TCalculatorEngine::TCalculatorEngine()
{
    FRules.EditType = etFloat;
    FRules.Precision = 2;
    SetText("");
}

// SetText passes each value through NormalizeTypedValue, so the display holds what the rules
// accept.
void TCalculatorEngine::SetText(const std::string& value) { FText = NormalizeTypedValue(FRules, value); }

double TCalculatorEngine::GetFloatValue() const { return TypedFloatValue(FRules.EditType, FText); }

void TCalculatorEngine::SetFloatValue(double value)
{
    // If no text comes back for the value, the display stays as it was.
    if (const auto text = FloatValueText(FRules, value)) SetText(*text);
    // For money, the text is formatted with prefix and suffix and then stripped back to the bare
    // value.
    if (FRules.EditType == etMoney) FText = ValueOfEditText(FRules, FormatMoney(FRules, {FRules.Prefix + FText + FRules.Suffix, 0, 0, false}).State.Text);
}

double TCalculatorEngine::GetValue()
{
    // An empty display becomes 0 before it is read.
    if (FText.empty()) SetText("0");
    return GetFloatValue();
}

void TCalculatorEngine::SetValue(double value) { SetText(FormatGeneral(value)); }

// Counted in code points over prefix, text and suffix: this is the length maxLength is compared
// with.
int TCalculatorEngine::EditLength() const { return CodePointCount(FRules.Prefix + FText + FRules.Suffix); }

bool TCalculatorEngine::Press(int tag, int maxLength)
{
    using namespace CalcKey;
    // Keys in these two tag ranges end decimal entry, so the next digit starts a whole number.
    if ((tag >= Add && tag <= Sign) || (tag >= Clear && tag <= Percent)) FDecim = 0;
    // A full display takes no more digits, sign or point: Press returns false and nothing changes.
    // A maxLength of 0 or less means no limit.
    if (((tag >= 0 && tag <= 9) || tag == Sign || tag == CalcKey::Point) && maxLength > 0 && EditLength() == maxLength)
        return false;
    if (tag >= 0 && tag <= 9) return Digit(tag);
    switch (tag) {
    case Add: CalcAdd(); break;
    case Subtract: CalcSubtract(); break;
    case Multiply: CalcMultiply(); break;
    case Divide: CalcDivide(); break;
    case Sign:
        // The sign is toggled as text: a minus found anywhere removes the first character;
        // otherwise one is put in front.
        if (FText.find('-') != std::string::npos) SetText(FText.substr(1));
        else SetText("-" + FText);
        break;
    // The separator goes on only once, and FDecim = 10 makes the next digit tenths. After an
    // operator or equals the display restarts at 0, so typing a point and then 5 shows 0.5.
    case CalcKey::Point: {
        const char32_t ds = GetDecimalSeparator();
        if (!Contains(FText, ds)) SetText(FText + Utf8Char(ds));
        FDecim = 10;
        if (FNewval) SetText("0");
        FNewval = false;
        break;
    }
    case Clear:
    case On:
    case ClearEntry:
        SetText("0");
        // The pending operation and its operand go too, so the next operator starts a fresh chain.
        FPrevval = 0;
        FPrevop = -1;
        // A cleared entry starts over: the next digit is not a decimal of the old one.
        FDecim = 0;
        break;
    case Equals: CalcEquals(); break;
    case Percent: CalcPercent(); break;
    case Back:
        // Back acts only while no operator is pending; it drops the last character of the value's
        // general form.
        if (FPrevop < 0) {
            SetText(DropLastChar(FormatGeneral(GetFloatValue())));
        }
        break;
    case MemoryClear: FMVal = 0; break;
    // The stored value is shown through SetFloatValue, so money formatting applies to it.
    case MemoryRecall: SetFloatValue(static_cast<double>(FMVal)); break;
    // A display that is no number ("Error", empty) stores 0 rather than failing.
    case MemoryStore: FMVal = GetFloatValue(); break;
    case MemoryAdd: FMVal += GetFloatValue(); break;
    // A negative root and, below, a reciprocal of zero show ErrorDisplay instead of a value.
    case Sqrt: {
        const double v = GetFloatValue();
        if (v < 0) SetText(ErrorDisplay);
        else SetFloatValue(std::sqrt(v));
        break;
    }
    case Reciprocal: {
        const double v = GetFloatValue();
        if (v == 0) SetText(ErrorDisplay);
        else SetFloatValue(1 / v);
        break;
    }
    default: break;
    }
    return true;
}

// Worked example: with the display at 3 after a point (FDecim 10), digit 5 gives round(3.5 * 10) /
// 10 = 3.5 and FDecim 100; a 2 then gives 3.52. Without decimals, 12 and 3 give 123, and -12 and 3
// give -123.
bool TCalculatorEngine::Digit(int d)
{
    double v = GetFloatValue();
    // A display of 0 with no point pending, or a new number after an operator, is replaced by the
    // digit.
    if ((v == 0 && FDecim == 0) || FNewval) {
        SetText(std::to_string(d));
        FNewval = false;
        return true;
    }
    // A full number takes no more digits, as on a pocket calculator: a double holds 15 of them, and the
    // divisor of the next decimal would overflow soon after.
    const int integerDigits = std::fabs(v) < 1 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    int decimals = 0;
    // FDecim 10 means no decimal typed yet, 100 means one, and so on; the loop counts the decimals
    // typed.
    for (long long k = FDecim; k > 10; k /= 10) ++decimals;
    // digits10 is 15 for double: 123456789012.345 holds 12 + 3 = 15 digits, so the next digit is
    // refused and Digit returns false.
    if (integerDigits + decimals >= std::numeric_limits<double>::digits10) return false;
    // A negative number grows away from zero, as it is typed.
    const double sign = v < 0 ? -1 : 1;
    if (FDecim > 0) {
        // Rounded to the decimals typed, so that repeated small additions leave no error in the last digit.
        const double scale = static_cast<double>(FDecim);
        v = std::round((v + sign * d / scale) * scale) / scale;
        FDecim *= 10;
    } else {
        v = v * 10 + sign * d;
    }
    SetFloatValue(v);
    return true;
}

// Applies FPrevop to FPrevval and the display: 0 adds, 1 multiplies, 2 subtracts, 3 divides, and
// any other value takes the display as the new operand. It then shows the result and marks the
// next digit as a new number.
void TCalculatorEngine::Calculate()
{
    // An empty or error display counts as 0, so an operator after an error goes on from 0.
    if (FText.empty() || FText == ErrorDisplay) SetText("0");
    // A display that is no number (a lone "-") reads 0.
    const long double x = GetFloatValue();
    switch (FPrevop) {
    case 0: FPrevval += x; break;
    case 1: FPrevval *= x; break;
    case 2: FPrevval -= x; break;
    case 3:
        // Division by zero shows ErrorDisplay and resets the operand to 0, without marking a new
        // number.
        if (x == 0) {
            FPrevval = 0;
            SetText(ErrorDisplay);
            return;
        }
        FPrevval /= x;
        break;
    default: FPrevval = x; break;
    }
    // An overflowing or NaN result becomes 0 rather than an infinite display.
    if (!std::isfinite(static_cast<double>(FPrevval))) FPrevval = 0;
    SetFloatValue(static_cast<double>(FPrevval));
    FNewval = true;
}

// The pending operation runs first, so a chain is worked left to right: with FPrevval 2, FPrevop 0
// and a display of 3, Operator(1) shows 5 and leaves multiply pending.
void TCalculatorEngine::Operator(int op)
{
    Calculate();
    FPrevop = op;
}

// After equals nothing is pending, and FPrevval holds the result as the display rounded it, ready
// for percent and the next chain. An error leaves FPrevval at the 0 that Calculate set.
void TCalculatorEngine::CalcEquals()
{
    Calculate();
    if (FText.empty()) SetText("0");
    FPrevop = -1;
    if (FText != ErrorDisplay) FPrevval = GetFloatValue();
}

// The percentage is taken of the held operand: FPrevval 200 and a display of 15 show 30. The
// pending operation is kept, so a following equals with add pending gives 230.
void TCalculatorEngine::CalcPercent()
{
    if (FText.empty() || FText == ErrorDisplay) SetText("0");
    const long double x = GetFloatValue();
    SetText(FormatGeneral(static_cast<double>(FPrevval * x / 100)));
}

// Maps a typed character to a pad tag: ASCII digits to 0-9, the decimal separator (or '.' and ','
// from the keypad's decimal key) to Point, and anything else to -1.
int TCalculatorEngine::PopupPadKey(char32_t key, bool keypadDecimal)
{
    if (IsAsciiDigit(key)) return static_cast<int>(key - '0');
    if (key == GetDecimalSeparator() || (keypadDecimal && (key == '.' || key == ','))) return CalcKey::Point;
    return -1;
}

// Tells the popup what to do: Enter (13) settles and accepts, Escape (27) cancels, and '&' with
// Alt cancels. Other keys act on the engine and leave the popup open.
TCalcPopupAction TCalculatorEngine::PopupChar(char32_t key, bool altDown, int maxLength)
{
    const char32_t ds = GetDecimalSeparator();
    // The separator goes on here, once, before any other check.
    if (key == ds && !Contains(FText, ds)) SetText(FText + Utf8Char(ds));
    if (IsUnicodeNumber(key) && maxLength > 0 && EditLength() == maxLength) return TCalcPopupAction::None;
    switch (key) {
    case 13:
        CalcEquals();
        return TCalcPopupAction::CloseAccepted;
    case 27: return TCalcPopupAction::CloseCancelled;
    case '%': CalcPercent(); break;
    case '&':
        if (altDown) return TCalcPopupAction::CloseCancelled;
        break;
    case '*': CalcMultiply(); break;
    case '+': CalcAdd(); break;
    case '-': CalcSubtract(); break;
    case '/': CalcDivide(); break;
    case '=': CalcEquals(); break;
    // Clears like the pad's clear key and also marks the next digit as a new number.
    case 'C':
    case 'c':
        SetText("0");
        FPrevval = 0;
        FNewval = true;
        FPrevop = -1;
        break;
    default:
        // A digit only ends the new-number state; this method does not add the digit itself.
        if (IsAsciiDigit(key)) FNewval = false;
        break;
    }
    return TCalcPopupAction::None;
}

// An empty result shows 0.
void TCalculatorEngine::PopupBackspace()
{
    std::string t = DropLastChar(FText);
    if (t.empty() || t == ErrorDisplay) t = "0";
    SetText(t);
}

// With closed set, operator keys act on the engine first. Then any key other than a number, the
// separator, backspace (8) or '-' is cleared to 0. Returns true when the engine has taken the key
// and set the display, with key cleared; false leaves the key, possibly cleared, to the edit.
bool TCalculatorEngine::EditKeyPress(char32_t& key, bool closed)
{
    if (closed) {
        switch (key) {
        case 13:
        case '=': CalcEquals(); break;
        case '%': CalcPercent(); break;
        case '*': CalcMultiply(); break;
        case '+': CalcAdd(); break;
        case '-': CalcSubtract(); break;
        case '/': CalcDivide(); break;
        case 'C':
        case 'c':
            SetText("0");
            FNewval = true;
            FPrevop = -1;
            break;
        default: break;
        }
    }
    const char32_t ds = GetDecimalSeparator();
    const bool numeric = IsUnicodeNumber(key);
    if (!(numeric || key == ds || key == 8 || key == '-')) key = 0;
    // A number typed over 0, or after an operator, replaces the display.
    if ((FText == "0" || FNewval) && numeric && key != 0) {
        SetText(Utf8Char(key));
        key = 0;
        FNewval = false;
        return true;
    }
    // Backspace on a single character shows 0 rather than an empty display.
    if (CodePointCount(FText) == 1 && key == 8) {
        SetText("0");
        key = 0;
        return true;
    }
    // A separator the display has already goes on too: the edit selects the decimals after it to type over, as the
    // display always shows them.
    if (key == GetThousandSeparator()) key = 0;
    return false;
}
