/*
 * Filters and formats what is typed or pasted into the drop-downs' typed edits, by edit type:
 * numbers, floats, money, hex, ranges, case styles and valid-character sets. Each entry point
 * takes the rules and an edit state (text, selection, modified flag) and builds a `TEdit` that
 * splits the text into prefix, value and suffix. It applies the keystroke or paste there and
 * returns the new state in a `TInputOutcome`, whose flags tell the caller whether the input was
 * taken, passed to the edit or passed on as a message. Decimal and thousand separators come from
 * the locale. The code changes no control itself; the caller applies the returned state.
 */
#include "grid/dropdown/TypedInput.h"

#include "grid/base/TextRoutines.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Unicode.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using U32 = std::u32string;

constexpr char32_t chBackspace = 8, chTab = 9, chLineFeed = 10, chReturn = 13;

bool Has(const U32& s, char32_t c) { return s.find(c) != U32::npos; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNumberType(TDropDownEditType t) { return t == etNumeric || t == etFloat || t == etMoney; }

// The edit split into prefix, value and suffix, with the selection; the filter works on this and writes the
// result back as one state.
struct TEdit {
    const TTypedInputRules* rulesPtr;
    U32 prefix, suffix, text;
    int selStart, selLength;
    bool modified;

    // The selection is clamped into the text: SelStart 10 on a 4-character text becomes 4 with
    // length 0, and a negative length becomes 0.
    TEdit(const TTypedInputRules& r, const TEditState& e)
        : rulesPtr(&r), prefix(ToCodePoints(r.Prefix)), suffix(ToCodePoints(r.Suffix)), text(ToCodePoints(e.Text)),
          selStart(std::clamp(e.SelStart, 0, static_cast<int>(text.size()))),
          selLength(std::clamp(e.SelLength, 0, static_cast<int>(text.size()) - selStart)), modified(e.Modified)
    {}

    const TTypedInputRules& Rules() const { return *rulesPtr; }
    int PrefixLen() const { return static_cast<int>(prefix.size()); }
    // The prefix is removed only when the text starts with it, while the suffix is cut by its
    // length from the end. With prefix "$" and suffix " kg", "$12 kg" gives "12", and a text
    // shorter than the suffix gives an empty value.
    U32 Value() const
    {
        U32 v = text;
        if (!prefix.empty() && v.compare(0, prefix.size(), prefix) == 0) v.erase(0, prefix.size());
        if (!suffix.empty()) v.erase(v.size() - std::min(v.size(), suffix.size()));
        return v;
    }
    int ValueLen() const { return static_cast<int>(Value().size()); }
    // Positions that `ValueEnd` and the filters use assume the prefix stands at the start of the
    // text.
    int ValueEnd() const { return PrefixLen() + ValueLen(); }
    U32 Selected() const { return text.substr(selStart, selLength); }
    // Only the lengths are compared, not where the selection starts.
    bool WholeValueSelected() const { return selLength == ValueLen(); }
    void SetValue(const U32& v) { text = prefix + v + suffix; }
    void Caret(int pos)
    {
        selStart = std::clamp(pos, 0, static_cast<int>(text.size()));
        selLength = 0;
    }
    // The edit's own typing: the character replaces the selection; Backspace deletes it or the character
    // before the caret; other control characters change nothing.
    void Type(char32_t c)
    {
        // Backspace with a selection deletes the selection; without one, "ab" with the caret at 2
        // becomes "a" with the caret at 1. At position 0 nothing changes and `modified` stays as
        // it was.
        if (c == chBackspace) {
            if (selLength > 0) text.erase(selStart, selLength);
            else if (selStart > 0) text.erase(--selStart, 1);
            else return;
            selLength = 0;
            modified = true;
            return;
        }
        if (c < 0x20) return;
        // The character replaces the selection, and the caret lands just after it.
        text.replace(selStart, selLength, 1, c);
        Caret(selStart + 1);
        modified = true;
    }
    TEditState State() const { return {FromCodePoints(text), selStart, selLength, modified}; }
};

// The outcome is taken by default; callers pass false when the edit or the caller should still
// handle the input.
TInputOutcome Outcome(const TEdit& e, bool taken = true)
{
    TInputOutcome o;
    o.State = e.State();
    o.Taken = taken;
    return o;
}

// The sign of a number typed over: "-" in front of the value comes and goes.
void ToggleSign(TEdit& e)
{
    U32 v = e.Value();
    if (Has(v, '-')) {
        v.erase(0, 1);
        // Removing the sign moves the caret back with it but never into the prefix. With prefix
        // "$", "$-5" and the caret at 3 become "$5" with the caret at 2.
        const int caret = e.selStart > e.PrefixLen() ? e.selStart - 1 : e.PrefixLen();
        e.SetValue(v);
        e.Caret(caret);
    } else {
        const int caret = e.selStart + 1;
        e.SetValue(U32(1, '-') + v);
        e.Caret(caret);
    }
    e.modified = true;
}

// Number of characters before the decimal separator, plus one (the sign not counted).
int GetIntegerLength(const TTypedInputRules& rules, const U32& t)
{
    // Thousand separators are ignored. With ',' and '.' as separators, "1,234.5" gives 4 + 1 = 5.
    // A signed number type "-12" gives 3 + 1 - 1 = 3.
    U32 s;
    const char32_t ts = GetThousandSeparator();
    for (const char32_t c : t)
        if (c != ts) s += c;
    const size_t ds = s.find(GetDecimalSeparator());
    int n = ds == U32::npos ? static_cast<int>(s.size()) + 1 : static_cast<int>(ds) + 1;
    if (rules.Signed && IsNumberType(rules.EditType) && Has(t, '-')) n -= 1;
    return n;
}

// The first position in the edit text at or after the decimal separator.
int GetDecimalInsertLimit(const TEdit& e)
{
    const U32 v = e.Value();
    const size_t ds = v.find(GetDecimalSeparator());
    // With prefix "$" and value "12.34", the separator is at 2, giving 4, the position after it in
    // "$12.34". Without a separator the limit lies past the end of the text, so every caret is
    // before it.
    if (ds != U32::npos) return static_cast<int>(ds) + 1 + e.PrefixLen();
    return e.PrefixLen() + static_cast<int>(v.size()) + static_cast<int>(e.suffix.size()) + 1;
}

// A separator typed within two places of a thousand separator, or more than three places from every one,
// would break the grouping.
bool ThousandSeparatorClash(const U32& value, int selStart, int prefixLen)
{
    const char32_t ts = GetThousandSeparator();
    // `q` is the caret relative to the value. Each separator position `p` is 1-based within the
    // rest of the value after the previous separator. For "1,234" with ',': caret 4 gives |2 - 4|
    // = 2 < 3, a clash. Caret 5 gives 3, no clash, and the last group leaves `nearest` at 3, so
    // typing is allowed. A value without any separator never clashes.
    int q = selStart - prefixLen;
    int nearest = static_cast<int>(value.size());
    U32 rest = value;
    bool any = false;
    for (size_t p0 = rest.find(ts); p0 != U32::npos; p0 = rest.find(ts)) {
        any = true;
        const int p = static_cast<int>(p0) + 1;
        nearest = std::min(nearest, std::abs(p - q));
        if (std::abs(p - q) < 3) return true;
        if (q > p) q -= p;
        rest.erase(0, p0 + 1);
    }
    return any && nearest > 3;
}

bool DecimalsFull(const TEdit& e)
{
    const int p = e.Rules().Precision;
    const U32 v = e.Value();
    const size_t ds0 = v.find(GetDecimalSeparator());
    if (p <= 0 || ds0 == U32::npos) return false;
    const int ds = static_cast<int>(ds0) + 1;
    const int q = e.selStart - e.PrefixLen();
    // The decimals count as full only when the caret is after the separator and no more than
    // Precision characters follow it. With Precision 2 and "3.14", a caret after '.' is full,
    // while a caret before '.' is not.
    if (q < ds || static_cast<int>(v.size()) - q > p) return false;
    int digits = 0;
    for (size_t i = ds0 + 1; i < v.size(); ++i)
        if (IsDigit(v[i])) ++digits;
    return digits >= p;
}

// Selects from after (or before) the decimal separator; without one, the caret goes to the value's start.
void SelectAtDecimal(TEdit& e, bool after)
{
    const U32 v = e.Value();
    const size_t ds = v.find(GetDecimalSeparator());
    if (ds == U32::npos) e.Caret(e.PrefixLen());
    else e.Caret(e.PrefixLen() + static_cast<int>(ds) + (after ? 1 : 0));
}

// The decimal rules float and money edits share; true when they used the character up.
bool CommonDecimalRules(TEdit& e, char32_t c)
{
    const char32_t ds = GetDecimalSeparator(), ts = GetThousandSeparator();
    const bool isFloat = e.Rules().EditType == etFloat;
    const U32 v = e.Value();
    // A separator typed into a float that already has one, and whose selection does not contain
    // it, is swallowed. The caret then jumps past the existing separator instead, or simply stays
    // when Precision is 0.
    if (isFloat && c == ds && !Has(e.Selected(), ds) && (Has(v, ds) || e.Rules().Precision == 0)) {
        if (e.Rules().Precision > 0) SelectAtDecimal(e, true);
        return true;
    }
    // A second comma is swallowed when the comma is not the thousand separator.
    if (isFloat && c == ',' && Has(v, ',') && !Has(e.Selected(), ',') && ts != ',') return true;
    if ((c == ts || c == ds) && ThousandSeparatorClash(v, e.selStart, e.PrefixLen())) return true;
    // With full decimals, a digit inside the value selects the next character and returns false,
    // so the caller types over it. With Precision 2, "3.14" and the caret after '.', typing '9'
    // gives "3.94". At the value's end, or for a separator, the character is swallowed.
    if ((IsDigit(c) || c == ds) && e.selLength == 0 && DecimalsFull(e)) {
        if (IsDigit(c) && e.selStart < e.ValueEnd()) {
            e.selLength = 1;  // the digit overwrites the next one
            return false;
        }
        return true;
    }
    // A separator typed into an empty value becomes "0" followed by the separator, with the caret
    // after both.
    if (c == ds && e.selStart <= e.PrefixLen() && v.empty()) {
        e.SetValue(U32{'0', ds});
        e.Caret(e.PrefixLen() + 2);
        e.modified = true;
        return true;
    }
    // A minus with no selection toggles the sign wherever the caret is.
    if (c == '-' && e.selLength == 0) {
        ToggleSign(e);
        return true;
    }
    return false;
}

double ParseLocaleFloat(const U32& s)
{
    const char32_t ds = GetDecimalSeparator();
    std::string plain;
    for (const char32_t c : s) {
        // The locale's decimal separator becomes '.'. Any character outside digits, signs,
        // exponent, '.' and space makes the result 0, and so does text that `TryStrToFloat`
        // rejects.
        if (c == ds) plain += '.';
        else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-' || IsDigit(c) || c == ' ') plain += static_cast<char>(c);
        else return 0;  // a character no number has
    }
    double v = 0;
    return TryStrToFloat(plain, v) ? v : 0;
}

}  // namespace

// ---- Unit routines

int ClassifyEditValue(const std::string& S)
{
    // The class is 0 for digits and '-' only, 1 for digits with ',', '.' or '-', 5 for hex letters
    // with digits, and 2 otherwise. The empty string is 2. "-12" gives 0, "1A" gives 5 and "1-2"
    // gives 2.
    const U32 s = ToCodePoints(S);
    if (s.empty()) return 2;
    bool isInt = true, isFloat = true, isHex = true;
    int lastTs = -1, dsCount = 0, minusCount = 0;
    const char32_t ts = GetThousandSeparator(), ds = GetDecimalSeparator();
    for (size_t k = 0; k < s.size(); ++k) {
        const char32_t c = s[k];
        const int i = static_cast<int>(k) + 1;
        if (c != '-' && !IsDigit(c)) isInt = false;
        if (c != ',' && c != '-' && c != '.' && !IsDigit(c)) isFloat = false;
        if (c != '-' && !IsDigit(c) && !((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) isHex = false;
        // Two thousand separators closer than three places apart rule out a float: with ',' as the
        // separator, "1,2,3" is not one.
        if (c == ts && i - lastTs < 3) isFloat = false;
        if (c == ts) lastTs = i;
        if (c == ds) ++dsCount;
        if (c == '-') {
            ++minusCount;
            if (i > 1) minusCount = 2;  // "1-2" is no number: a sign stands first
        }
    }
    int result = 2;
    // Plain digits stay 0 even though they are also hex, because hex applies only when the value
    // is not an integer.
    if (isHex && !isInt) result = 5;
    if (isInt) result = 0;
    else if (isFloat) result = 1;
    // More than one sign or decimal separator overrides any class to 2.
    if (minusCount > 1 || dsCount > 1) result = 2;
    return result;
}

std::string StripThousandSeparators(const std::string& S)
{
    const char32_t ts = GetThousandSeparator();
    U32 out;
    for (const char32_t c : ToCodePoints(S))
        if (c != ts) out += c;
    return FromCodePoints(out);
}

int HexDigitValue(char32_t Ch)
{
    if (Ch >= '0' && Ch <= '9') return static_cast<int>(Ch - '0');
    if (Ch >= 'A' && Ch <= 'F') return static_cast<int>(Ch - 'A') + 10;
    if (Ch >= 'a' && Ch <= 'f') return static_cast<int>(Ch - 'a') + 10;
    return 0;
}

int64_t HexToInt(const std::string& S)
{
    // The result saturates at 0xFFFFFFFF: "FFFFFFFFF" gives that limit. A non-hex character counts
    // as digit 0, so "1G" gives 16.
    constexpr int64_t limit = 0xFFFFFFFFLL;
    int64_t r = 0;
    for (const char32_t c : ToCodePoints(S)) {
        r = r * 16 + HexDigitValue(c);
        if (r > limit) return limit;
    }
    return r;
}

bool IsRangeSeparator(char32_t Ch) { return Ch == ',' || Ch == '-' || Ch == ';'; }

std::string CaseFoldText(const std::string& S, bool CaseSensitive) { return CaseSensitive ? S : AnsiUpperCase(S); }

std::string HeadChars(const std::string& text, int count)
{
    size_t i = 0;
    // `count` is in code points, so multi-byte characters stay whole. A count past the end returns
    // the whole text.
    for (int n = 0; n < count && i < text.size(); ++n) NextCodePoint(text, i);
    return text.substr(0, i);
}

std::optional<TTypedCompletion> CompleteTyped(const std::string& text, int caret, const std::vector<std::string>& entries,
                                              bool matchCase)
{
    // Only the text before the caret is matched. A caret at 0 gives no completion at all.
    const std::string typed = HeadChars(text, caret);
    if (typed.empty()) return std::nullopt;
    const int typedChars = CodePointCount(typed);
    // The first matching entry wins. "ap" against "Apple", if matched without case, gives "apple"
    // with Index 0, TypedChars 2 and RestChars 3.
    for (size_t i = 0; i < entries.size(); ++i) {
        const size_t head = BeginsWith(entries[i], typed, matchCase);
        if (head == std::string::npos) continue;
        // The typed letters stay as typed; the entry gives the rest.
        return TTypedCompletion{typed + entries[i].substr(head), static_cast<int>(i), typedChars};
    }
    // No entry matched: the typed part alone, with Index -1.
    return TTypedCompletion{typed, -1, typedChars};
}

int TTypedCompletion::RestChars() const { return CodePointCount(Text) - TypedChars; }

// ---- Values

std::string ValueOfEditText(const TTypedInputRules& rules, const std::string& text)
{
    // The edit text's prefix and suffix are stripped with the same rules that typing uses.
    return FromCodePoints(TEdit(rules, {text, 0, 0, false}).Value());
}

double TextToFloat(const std::string& S) { return ParseLocaleFloat(ToCodePoints(StripThousandSeparators(S))); }

double TypedFloatValue(TDropDownEditType type, const std::string& value)
{
    switch (type) {
    case etString: {
        // Val: the longest number at the start, the rest ignored.
        const std::string s = value;
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        return end == s.c_str() ? 0 : v;
    }
    case etNumeric:
    case etFloat:
        // An empty value, the error display or a lone "-" reads as 0 rather than as a failed
        // parse.
        if (value.empty() || value == ErrorDisplay || value == "-") return 0;
        return TextToFloat(value);
    case etMoney: {
        if (value.empty()) return 0;
        U32 v = ToCodePoints(StripThousandSeparators(value));
        // A trailing separator is dropped, so "12." reads 12 while the user is still typing the
        // decimals.
        if (!v.empty() && v.back() == GetDecimalSeparator()) v.pop_back();
        if (v.empty() || v == U32(1, '-')) return 0;
        return ParseLocaleFloat(v);
    }
    // Hex values go through `HexToInt` and so saturate like it.
    case etHex: return static_cast<double>(HexToInt(value));
    default: return 0;
    }
}

std::string NormalizeTypedValue(const TTypedInputRules& rules, const std::string& value)
{
    const TDropDownEditType t = rules.EditType;
    std::string v = value;
    // An empty number or hex value becomes "0". With Precision > 0, money is rewritten by
    // `FormatNumber` and a float by `FormatFixed`, both at Precision decimals.
    if (v.empty() && (IsNumberType(t) || t == etHex)) v = "0";
    if (rules.Precision > 0 && !v.empty() && v != ErrorDisplay) {
        if (t == etMoney) v = FormatNumber(TextToFloat(v), rules.Precision);
        else if (t == etFloat) v = FormatFixed(TextToFloat(v), rules.Precision);
    }
    if (t == etHex) v = AnsiUpperCase(v);
    return v;
}

std::optional<std::string> FloatValueText(const TTypedInputRules& rules, double value)
{
    const int p = rules.Precision;
    switch (rules.EditType) {
    case etString:
    case etFloat:
    // A negative precision uses general formatting. Hex truncates the value toward zero.
    case etMoney: return p < 0 ? FormatGeneral(value) : FormatFixed(value, p);
    case etNumeric: return p < 0 ? FormatGeneral(value) : FormatNumber(value, p);
    case etHex: return IntToHex(static_cast<int64_t>(std::trunc(value)), 0);
    default: return std::nullopt;
    }
}

std::optional<std::string> IntValueText(const TTypedInputRules& rules, int value)
{
    switch (rules.EditType) {
    case etNumeric:
    case etFloat:
    case etMoney: return IntToStr(value);
    case etHex: return IntToHex(value, 0);
    default: return std::nullopt;
    }
}

// Rebuilds a money value as sign, integer part and the fraction as typed. The integer part is the
// value formatted with two decimals and cut at the decimal separator, grouped only with
// AutoThousandSeparator. If "-1234.5" is grouped as "-1,234.5", the text grows by one and the
// caret moves right by one, so it stays behind the same digit. The outcome is not taken;
// `BlockChange` reports that the text changed.
TInputOutcome FormatMoney(const TTypedInputRules& rules, const TEditState& edit)
{
    TEdit e(rules, edit);
    U32 t = e.Value();
    TInputOutcome o = Outcome(e, false);
    if (t.empty()) return o;
    const int oldLength = static_cast<int>(t.size());
    const int oldCaret = e.selStart;
    U32 sign;
    if (t[0] == '-') {
        sign = U32(1, '-');
        t.erase(0, 1);
    }
    const size_t ds = t.find(GetDecimalSeparator());
    const U32 frac = ds == U32::npos ? U32() : t.substr(ds, 255);
    // The integer is read from the whole value; `fabs` drops the sign, which is put back from
    // `sign`.
    const double whole = std::trunc(std::fabs(TypedFloatValue(etMoney, FromCodePoints(e.Value()))));
    U32 integer = ToCodePoints(rules.AutoThousandSeparator ? FormatNumber(whole, 2) : FormatFixed(whole, 2));
    integer.erase(std::min(integer.size(), integer.find(GetDecimalSeparator())));
    const U32 value = sign + integer + frac;
    o.BlockChange = value != e.Value();
    e.SetValue(value);
    e.Caret(oldCaret + static_cast<int>(value.size()) - oldLength);
    o.State = e.State();
    return o;
}

// ---- Selection

TEditState SelectValue(const TTypedInputRules& rules, const TEditState& edit)
{
    // The result always selects exactly the value, starting right after any prefix.
    TEdit e(rules, edit);
    e.selStart = 0;
    e.selLength = e.ValueLen();
    if (!e.prefix.empty() && e.selStart < e.PrefixLen()) e.selStart = e.PrefixLen();
    if (!e.suffix.empty()) e.selStart = e.PrefixLen();
    return e.State();
}

TEditState SelectBeforeDecimal(const TTypedInputRules& rules, const TEditState& edit)
{
    TEdit e(rules, edit);
    SelectAtDecimal(e, false);
    return e.State();
}

TEditState SelectAfterDecimal(const TTypedInputRules& rules, const TEditState& edit)
{
    TEdit e(rules, edit);
    SelectAtDecimal(e, true);
    return e.State();
}

// ---- Typing

TInputOutcome FilterChar(const TTypedInputRules& rules, const TEditState& edit, char32_t c, bool ctrlDown,
                         bool keypadDecimal)
{
    TEdit e(rules, edit);
    const char32_t ds = GetDecimalSeparator(), ts = GetThousandSeparator();
    const TDropDownEditType type = rules.EditType;
    // Typing over a whole, non-empty value is what `BlockChange` reports to the caller.
    const bool blockChange = e.WholeValueSelected() && e.ValueLen() > 0;
    // The character itself is consumed, but a rule may already have changed `e`. `BlockChange` is
    // set only when the text really differs.
    auto drop = [&] {
        TInputOutcome o = Outcome(e);
        o.BlockChange = blockChange && o.State.Text != edit.Text;
        return o;
    };
    auto pass = [&](char32_t typed) {
        e.Type(typed);
        TInputOutcome o = Outcome(e);
        o.Passed = true;
        o.BlockChange = blockChange;
        return o;
    };

    if (ctrlDown && (c == 3 || c == 22 || c == 24)) {
        TInputOutcome o = Outcome(e, false);
        o.PassOn = true;  // copy, paste and cut come back as their messages
        return o;
    }
    // With ExcelStyleDecimalSeparator, a keypad '.' or ',' becomes the locale's separator.
    if (rules.ExcelStyleDecimalSeparator && keypadDecimal && (c == '.' || c == ',')) c = ds;
    // Backspace at or before the prefix's end, with nothing selected, is swallowed so the prefix
    // cannot be erased.
    if (c == chBackspace && !e.prefix.empty() && e.selStart <= e.PrefixLen() && e.selLength == 0) return drop();
    const bool allowedMinus = c == '-' && rules.Signed && IsNumberType(type);
    // The integer part is capped. With LengthLimit 3, "12" gives 3 and the next digit is allowed,
    // giving "123"; then 4 > 3 drops further digits before the separator. Backspace, the separator
    // and an allowed minus still go through.
    if (rules.LengthLimit > 0 && GetIntegerLength(rules, e.Value()) > rules.LengthLimit && e.selLength == 0 &&
        e.selStart < GetDecimalInsertLimit(e) && c != chBackspace && c != ds && !allowedMinus)
        return drop();
    if (c == chBackspace) {
        const bool wholeCleared = blockChange;
        TInputOutcome o = pass(c);
        // Backspace over the whole selected value that leaves it empty asks the caller to fire the
        // change.
        o.CallChange = wholeCleared && TEdit(rules, o.State).Value().empty();
        return o;
    }
    if (ctrlDown && c == chLineFeed) return drop();
    // Unsigned number types never take a minus.
    if (c == '-' && IsNumberType(type) && !rules.Signed) return drop();

    const bool control = c == chBackspace || c == chTab || c == chReturn;
    switch (type) {
    case etString:
    case etPassword: return pass(c);
    case etNumeric:
        if (c == '-') {
            // With the whole value selected, a minus replaces it by "-" alone; otherwise the sign
            // toggles. Both cases return the rule's state as a drop.
            if (e.WholeValueSelected()) {
                e.SetValue(U32(1, '-'));
                e.Caret(e.PrefixLen() + 1);
                e.modified = true;
            } else {
                ToggleSign(e);
            }
            return drop();
        }
        if (control || IsDigit(c) || ctrlDown) return pass(c);
        return drop();
    case etFloat:
        // A comma or period that is neither of the locale's separators is dropped.
        if (c == ',' && ds != ',' && ts != ',') return drop();
        if (c == '.' && ds != '.' && ts != '.') return drop();
        if (!(control || c == ',' || c == '-' || c == '.' || IsDigit(c))) return drop();
        if (CommonDecimalRules(e, c)) return drop();
        return pass(c);
    case etUppercase: return pass(UnicodeUpper(c));
    case etLowerCase: return pass(UnicodeLower(c));
    case etMixedCase: {
        const int s = e.selStart;
        e.Type(c);
        // The whole value is proper-cased again after each character. Control characters change
        // nothing, and the caret stays where it was.
        e.SetValue(ToCodePoints(ToProperCase(FromCodePoints(e.Value()))));
        e.Caret(c < 0x20 ? s : s + 1);
        TInputOutcome o = Outcome(e);
        o.Passed = true;
        o.BlockChange = blockChange;
        return o;
    }
    case etMoney: {
        // A second separator in money, or any separator at Precision 0, is dropped. With the whole
        // value selected, the value is reset to zero at Precision decimals, marked unmodified, and
        // the caret is put after the separator. That text is returned in `OldText` for the caller
        // to keep.
        if (c == ds && (Has(e.Value(), ds) || rules.Precision == 0)) {
            if (rules.Precision <= 0) return drop();
            if (e.WholeValueSelected()) {
                // The reset value is normalised like a typed one before it replaces the edit text.
                const std::string v = NormalizeTypedValue(rules, Utf8Char('0') + Utf8Char(ds) + "0");
                e.SetValue(ToCodePoints(v));
                e.modified = false;
                SelectAtDecimal(e, true);
                TInputOutcome o = drop();
                o.OldText = v;
                return o;
            }
            return drop();
        }
        if (!(control || c == '-' || IsDigit(c) || c == ds)) return drop();
        if (CommonDecimalRules(e, c)) return drop();
        TInputOutcome o = pass(c);
        const U32 v = TEdit(rules, o.State).Value();
        // After each accepted money character other than the separator, the value is regrouped,
        // unless it is empty or a lone '-'.
        if (!v.empty() && v != U32(1, '-') && c != ds) {
            const TInputOutcome m = FormatMoney(rules, o.State);
            o.State = m.State;
            o.BlockChange = o.BlockChange || m.BlockChange;
        }
        return o;
    }
    case etRange:
        if (!(control || IsDigit(c) || IsRangeSeparator(c))) return drop();
        if (IsRangeSeparator(c)) {
            // A range separator is dropped at the value's start or next to another separator, so
            // neither a leading "," nor "1,,2" can be typed.
            const bool before = e.selStart > 0 && IsRangeSeparator(e.text[e.selStart - 1]);
            const bool after = e.selStart < static_cast<int>(e.text.size()) && IsRangeSeparator(e.text[e.selStart]);
            if (e.selStart <= e.PrefixLen() || before || after) return drop();
        }
        return pass(c);
    case etHex:
        if (control || c == '-' || IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) return pass(c);
        return drop();
    case etAlphaNumeric:
        if (control || IsDigit(c) || IsAsciiLetter(c)) return pass(c);
        return drop();
    case etValidChars:
        if (c == chBackspace || Has(ToCodePoints(rules.ValidChars), c)) return pass(c);
        return drop();
    }
    return drop();
}

// Handles keys before they type anything, keeping the caret and the selection out of the prefix
// and the suffix. `consumed` eats the key with the state it computed. `passOn` lets the edit act
// on the key, sometimes after marking the text modified.
TInputOutcome FilterKeyDown(const TTypedInputRules& rules, const TEditState& edit, uint16_t key, TShiftState shift)
{
    TEdit e(rules, edit);
    const int selEnd = e.selStart + e.selLength;
    auto consumed = [&] { return Outcome(e, true); };
    auto passOn = [&] {
        TInputOutcome o = Outcome(e, false);
        o.PassOn = true;
        return o;
    };
    // Right at or past the value's end would step into the suffix, so the key is eaten.
    if (!e.suffix.empty() && key == VK_RIGHT && selEnd >= e.ValueEnd()) return consumed();
    // With a suffix, Delete at the value's end with no selection is eaten. Any other Delete is
    // passed on and marked as a change.
    if (!e.suffix.empty() && key == VK_DELETE) {
        if (selEnd >= e.ValueEnd() && e.selLength == 0) return consumed();
        e.modified = true;
        return passOn();
    }
    if (!e.prefix.empty() && key == VK_LEFT && selEnd <= e.PrefixLen()) return consumed();
    if (!e.suffix.empty() && key == VK_END) {
        // Shift+End extends the selection only to the value's end, not over the suffix.
        if (shift & ssShift) e.selLength = e.ValueEnd() - e.selStart;
        else e.Caret(e.ValueEnd());
        return consumed();
    }
    if (!e.prefix.empty() && key == VK_HOME) {
        if (shift & ssShift) {
            e.selStart = e.PrefixLen();
            e.selLength = e.ValueLen();
        } else {
            e.Caret(e.PrefixLen());
        }
        return consumed();
    }
    if (key == VK_BACK) {
        // With a prefix, Backspace is eaten while the caret is no more than one place past the
        // prefix.
        if (!e.prefix.empty() && e.selStart <= e.PrefixLen() + 1) return consumed();
        e.modified = true;
        return passOn();
    }
    if (key == VK_DELETE && e.selStart >= e.PrefixLen()) {
        // Delete is tried on a copy first. With LengthLimit 3, deleting the separator of "12.34"
        // would give "1234", with 5 - 1 = 4 > 3 digits, so the key is eaten.
        TEdit after = e;
        if (after.selLength > 0) after.text.erase(after.selStart, after.selLength);
        else if (after.selStart < static_cast<int>(after.text.size())) after.text.erase(after.selStart, 1);
        // Deleting the decimal separator must not join more digits than the limit allows.
        if (rules.LengthLimit > 0 && GetIntegerLength(rules, after.Value()) - 1 > rules.LengthLimit) return consumed();
        e.modified = true;
    }
    return passOn();
}

// ---- Pasting

std::string PastedValue(const TTypedInputRules& rules, const TEditState& edit, const std::string& clip)
{
    TEdit e(rules, edit);
    // The clip replaces the selection in the full text, and the prefix and suffix are then
    // stripped as usual.
    e.text.replace(e.selStart, e.selLength, ToCodePoints(clip));
    return FromCodePoints(e.Value());
}

TInputOutcome FilterPaste(const TTypedInputRules& rules, const TEditState& edit, const std::string& clip,
                          int maxLength)
{
    TEdit e(rules, edit);
    const U32 c = ToCodePoints(clip);
    const std::string v = PastedValue(rules, edit, clip);
    const U32 v32 = ToCodePoints(v);
    const TDropDownEditType type = rules.EditType;
    TInputOutcome refused = Outcome(e, false);
    // The length check counts code points: with maxLength 5, value "123", one character selected
    // and clip "456", 3 + 3 - 1 = 5 is accepted.
    if (maxLength > 0 && static_cast<int>(c.size()) + e.ValueLen() - e.selLength > maxLength) return refused;

    std::optional<std::string> written;
    bool floatRewrite = false;
    switch (type) {
    case etString:
    case etPassword: written = v; break;
    case etNumeric:
        // A number paste must classify as an integer, and it may hold '-' only for signed rules.
        if (ClassifyEditValue(v) == 0 && (rules.Signed || !Has(v32, '-'))) written = v;
        break;
    case etFloat:
    case etMoney:
        // Float and money accept the integer and float classes only. At Precision 0 a clip
        // containing the separator is refused.
        if (ClassifyEditValue(v) > 1) break;
        if (rules.Precision == 0 && Has(c, GetDecimalSeparator())) break;
        if (rules.Signed || !Has(v32, '-')) {
            written = v;
            floatRewrite = true;
        }
        break;
    case etUppercase: written = AnsiUpperCase(v); break;
    case etLowerCase: written = AnsiLowerCase(v); break;
    case etMixedCase: written = ToProperCase(v); break;
    case etAlphaNumeric:
        if (std::all_of(v32.begin(), v32.end(), [](char32_t ch) { return IsDigit(ch) || IsAsciiLetter(ch); })) written = v;
        break;
    case etValidChars: {
        const U32 valid = ToCodePoints(rules.ValidChars);
        if (std::all_of(v32.begin(), v32.end(), [&](char32_t ch) { return Has(valid, ch); })) written = v;
        break;
    }
    case etRange:
    // Range and hex edits refuse every paste.
    case etHex: break;
    }
    if (!written) return refused;

    const int selStart = e.selStart, selLength = e.selLength;
    std::string value = NormalizeTypedValue(rules, *written);
    if (floatRewrite) {
        // A float or money paste is parsed and formatted again, so it shows the same form that
        // typing produces.
        if (auto t = FloatValueText(rules, TypedFloatValue(type, value))) value = NormalizeTypedValue(rules, *t);
    }
    e.SetValue(ToCodePoints(value));
    if (type == etMoney && floatRewrite) {
        // Money is regrouped after the rewrite, and `value` follows the regrouped text.
        e = TEdit(rules, FormatMoney(rules, e.State()).State);
        value = FromCodePoints(e.Value());
    }
    TInputOutcome o;
    o.OldText = value;
    // A money value longer than three characters ends up fully selected. Otherwise a replaced
    // selection becomes the pasted text, clamped to the text's end, or the caret goes after the
    // pasted text.
    if (type == etMoney && static_cast<int>(ToCodePoints(value).size()) > 3) {
        e = TEdit(rules, SelectValue(rules, e.State()));
    } else if (selLength > 0) {
        e.selStart = selStart;
        e.selLength = std::min(static_cast<int>(c.size()), static_cast<int>(e.text.size()) - selStart);
    } else {
        e.Caret(selStart + static_cast<int>(c.size()));
    }
    // Every kind that took the paste counts it as the user's change.
    e.modified = true;
    o.State = e.State();
    o.Taken = true;
    return o;
}
