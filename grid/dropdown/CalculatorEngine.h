#pragma once
// The calculator of the calculator drop-down without a window: an immediate-execution four-function
// calculator (no operator precedence) with percent, square root, reciprocal, sign change, one memory, clear,
// clear-entry and backspace. Its display is the drop-down's value text, formatted by the edit's typed-input
// rules (so it always carries Precision decimals); the drop-down shows Display() and feeds keys in.
#include "grid/dropdown/TypedInput.h"

#include <string>

// Key-pad tags.
namespace CalcKey {
constexpr int Add = 10, Subtract = 11, Multiply = 12, Divide = 13, Sign = 14, Point = 15, Clear = 16, Equals = 17,
              Percent = 18, On = 30, Back = 31, ClearEntry = 32, MemoryClear = 33, MemoryRecall = 34,
              MemoryStore = 35, MemoryAdd = 36, Sqrt = 37, Reciprocal = 38;
}

// What a character typed into the open popup asks of the drop-down.
enum class TCalcPopupAction { None, CloseAccepted, CloseCancelled };

class TCalculatorEngine {
public:
    // Precision 2 and a float value, as a new calculator drop-down starts.
    TCalculatorEngine();

    TTypedInputRules& Rules() { return FRules; }
    const TTypedInputRules& Rules() const { return FRules; }
    // The value text as shown (no prefix or suffix).
    const std::string& Display() const { return FText; }
    // Writes the display as the drop-down's SetText does (formatted by the rules).
    void SetText(const std::string& value);
    // Takes the display as the edit shows it now (typed text included), unformatted.
    void LoadDisplay(const std::string& value) { FText = value; }
    // The display read as the edit reads it: anything that is not a number, "Error" included, reads 0.
    double GetFloatValue() const;
    void SetFloatValue(double value);
    // The display value; an empty display becomes "0" first.
    double GetValue();
    void SetValue(double value);

    // A key-pad key by its tag. `maxLength` 0: no limit. False when the key was refused (a full display).
    bool Press(int tag, int maxLength = 0);
    void CalcAdd() { Operator(0); }
    void CalcMultiply() { Operator(1); }
    void CalcSubtract() { Operator(2); }
    void CalcDivide() { Operator(3); }
    void CalcEquals();
    void CalcPercent();
    void CalcResult() { CalcEquals(); }
    // The pad key a character typed into the open popup stands for, or -1: a digit, and the decimal point as the
    // locale's separator or whatever the keypad's decimal key typed. Typed into the edit instead, a digit after the
    // point would go before the decimals the display always shows.
    static int PopupPadKey(char32_t key, bool keypadDecimal);
    // A character typed while the popup is open, after the edit has had it.
    TCalcPopupAction PopupChar(char32_t key, bool altDown, int maxLength = 0);
    // Backspace pressed in the open popup.
    void PopupBackspace();
    // The edit's key press: with `closed`, operators and Return act on the calculator first; then only
    // digits, the decimal separator, Backspace and "-" survive. Answers true when the key was used here and
    // the caret goes right behind the first character of the value.
    bool EditKeyPress(char32_t& key, bool closed);
    // The popup opens: the next digit starts a new number.
    void StartEntry()
    {
        FNewval = true;
        FDecim = 0;
    }

    long double Accumulator() const { return FPrevval; }
    long double Memory() const { return FMVal; }
    int PendingOperation() const { return FPrevop; }

private:
    bool Digit(int d);  // false when the number is full
    void Calculate();
    void Operator(int op);
    int EditLength() const;

    TTypedInputRules FRules;
    std::string FText;
    long long FDecim = 0;
    bool FNewval = false;
    long double FPrevval = 0;
    int FPrevop = -1;
    long double FMVal = 0;
};
