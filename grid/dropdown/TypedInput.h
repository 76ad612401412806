#pragma once
// The typed input of the drop-down edits as plain functions: which characters, keys and pastes an edit of a
// given kind takes, and how its value reads and is written as a number. The drop-down control feeds its
// edit's text and selection in and applies what comes out; nothing here touches a window.
//
// Positions count characters (code points) from 0, as the edit's SelStart does. The decimal and thousand
// separators are the locale's, read at each call.
#include "platform/rtl/TextPrefix.h"
#include "platform/ui/Controls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum TDropDownEditType {
    etString, etNumeric, etFloat, etUppercase, etMixedCase, etLowerCase, etPassword, etMoney, etRange, etHex,
    etAlphaNumeric, etValidChars
};

// The settings of an edit that decide what it takes.
struct TTypedInputRules {
    TDropDownEditType EditType = etString;
    int Precision = 0;
    std::string Prefix;
    std::string Suffix;
    bool Signed = false;
    int LengthLimit = 0;
    std::string ValidChars;
    bool AutoThousandSeparator = true;
    bool ExcelStyleDecimalSeparator = false;
};

// The edit as the filter sees it: the whole text (prefix + value + suffix), the selection and whether the
// user changed it since it was last written.
struct TEditState {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
    bool Modified = false;
    bool operator==(const TEditState&) const = default;
};

// What a typed character, key or paste did.
struct TInputOutcome {
    TEditState State;
    bool Taken = false;        // the character or key was used up (typed, refused or handled here)
    bool Passed = false;       // the character was handed to the edit to be typed (the key press events see it)
    bool PassOn = false;       // a key or control character the edit's own handling should still get
    bool BlockChange = false;  // swallow the next change notification once
    bool CallChange = false;   // a change notification was swallowed but the value did change: notify
    std::optional<std::string> OldText;  // the value was rewritten as by SetText: remember it
};

// ---- Unit routines
// 0 integer, 1 float, 2 not a number, 5 hexadecimal. A "-" counts only as the first character.
int ClassifyEditValue(const std::string& S);
std::string StripThousandSeparators(const std::string& S);
int HexDigitValue(char32_t Ch);
// Hex digits as a number; values past 32 bits stop at $FFFFFFFF instead of wrapping.
int64_t HexToInt(const std::string& S);
bool IsRangeSeparator(char32_t Ch);
std::string CaseFoldText(const std::string& S, bool CaseSensitive);
// The first `count` characters of a UTF-8 text.
std::string HeadChars(const std::string& text, int count);

// ---- Completion of lists (detail and multi-column drop-downs)
// What typing leaves in an edit that completes its text from a list: the characters before the caret, and
// the first entry that starts with them (case folded unless `matchCase`) with the rest of that entry added.
// Without a match the text is cut to what was typed. Nothing to do (nullopt) when nothing was typed before the
// caret.
struct TTypedCompletion {
    std::string Text;
    int Index = -1;      // the entry that completed the text, or -1
    int TypedChars = 0;  // where the completion starts, in characters: it is selected from there
    // The characters the entry added after the typed ones: the selection's length.
    int RestChars() const;
};
std::optional<TTypedCompletion> CompleteTyped(const std::string& text, int caret, const std::vector<std::string>& entries,
                                              bool matchCase);

// ---- Values
// The value part of an edit text: a leading prefix removed (only when the text starts with it) and as many
// characters as the suffix has cut from the end.
std::string ValueOfEditText(const TTypedInputRules& rules, const std::string& text);
// The display of a calculation that failed (a division by zero): no number, so no value to format or to store.
inline constexpr const char* ErrorDisplay = "Error";
// Locale text to number; anything that does not convert reads 0.
double TextToFloat(const std::string& S);
double TypedFloatValue(TDropDownEditType type, const std::string& value);
// The value that writing `value` stores: "0" for an empty number, decimals per Precision, hex upper-cased.
std::string NormalizeTypedValue(const TTypedInputRules& rules, const std::string& value);
// The value text SetFloatValue writes (before money formatting); nullopt for types that write nothing.
std::optional<std::string> FloatValueText(const TTypedInputRules& rules, double value);
std::optional<std::string> IntValueText(const TTypedInputRules& rules, int value);
// Money values: thousand separators put in as typed, the caret kept at its distance from the end.
TInputOutcome FormatMoney(const TTypedInputRules& rules, const TEditState& edit);

// ---- Selection
TEditState SelectValue(const TTypedInputRules& rules, const TEditState& edit);
TEditState SelectBeforeDecimal(const TTypedInputRules& rules, const TEditState& edit);
TEditState SelectAfterDecimal(const TTypedInputRules& rules, const TEditState& edit);

// ---- Typing
// A typed character other than Return and Escape (the control hands those on first). `ctrlDown`: a Control
// key is held; `keypadDecimal`: the character came from the numeric keypad's decimal key.
TInputOutcome FilterChar(const TTypedInputRules& rules, const TEditState& edit, char32_t c, bool ctrlDown,
                         bool keypadDecimal);

// A key going down in an editable edit: the guards around prefix and suffix and the length limit. Keys the
// edit itself should still handle come back with PassOn.
TInputOutcome FilterKeyDown(const TTypedInputRules& rules, const TEditState& edit, uint16_t key, TShiftState shift);

// ---- Pasting
// The value as it would read with `clip` pasted over the selection.
std::string PastedValue(const TTypedInputRules& rules, const TEditState& edit, const std::string& clip);
// Pastes `clip` when the edit's kind takes the result; Taken false when refused. `maxLength` 0: no limit.
TInputOutcome FilterPaste(const TTypedInputRules& rules, const TEditState& edit, const std::string& clip,
                          int maxLength);
