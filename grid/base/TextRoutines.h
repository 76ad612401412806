#pragma once
// Small text, number and date jobs shared by every grid layer and editor: locale separators, clamps,
// scanning, what a cell text holds (formula, wide text, rich text, mark-up, number, date, cell reference,
// link), number texts made plain, three date readers and date series. Callers compare the result codes with
// literal numbers, so the codes are part of the interface.
//
// Texts are UTF-8. Positions are 1-based byte positions, as Pos and Copy count them, and 0 means absent; a
// routine that looks at characters reads code points.
#include "platform/graphics/Types.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/GridGeometry.h"

#include <string>

// ---- Locale separators, read from the process-wide settings at each call
char32_t GetTimeSeparator();
char32_t GetDateSeparator();
char32_t GetThousandSeparator();
char32_t GetDecimalSeparator();
std::string GetShortDateFormat();

// ---- Limits
int IntMax(int A, int B);
int IntMin(int A, int B);
// Value within Min..Max. Equal bounds mean no limits. A maximum of 0 or less that lies below the minimum
// means no maximum (grid sizes set only a minimum that way); otherwise, when the bounds cross, the maximum
// wins.
int ClampToLimits(int Value, int Min, int Max);
// Left <= Col <= Right and Top <= Row <= Bottom.
bool CellInGridRect(const TGridRect& GridRect, int Col, int Row);

// ---- Scanning and cutting
int FindChar(char32_t Ch, const std::string& Text, int& Pos);  // Pos written only when found
int CharPosition(char32_t Ch, const std::string& Text);
int FindSubstring(const std::string& Sub, const std::string& Text, int& Pos);  // Pos always written
// Position of Sub in Text with Text's ASCII letters upper-cased; callers pass an upper-case Sub.
int UpperCasePos(const std::string& Sub, const std::string& Text);
int WidePosition(const std::string& Sub, const std::string& Text);
// Token := the text before the first Separator; Source loses it and the separator. When Separator is
// absent, Token is empty and Source unchanged.
void CutToken(std::string& Source, const std::string& Separator, std::string& Token);
// Line := the text before the first CR; Source loses it, the CR and a following LF, and becomes empty unless
// KeepRest. Without a CR, Line := Source and Source becomes empty.
void CutFirstLine(std::string& Source, bool KeepRest, std::string& Line);
int CountLines(const std::string& Text, bool MultiLine);  // CRs + 1 when MultiLine, else 1
int CountChar(char32_t Ch, const std::string& Text);
void FillChars(std::string& Text, char32_t Ch);  // one Ch for every character
std::string DropLastChar(const std::string& Text);  // Backspace at the end; an empty text stays empty
std::string ConcatStrings(const TStringList& Lines);
// The first character of Set that stands outside double quotes, and its position in Pos; character 0 and
// Pos -1 when there is none.
char32_t FindCharOutsideQuotes(const std::string& Set, const std::string& Text, int& Pos);
std::string StripSpacesOutsideQuotes(const std::string& Text);
// The first ")" that closes as many "(" as came before it; 0 when none does.
int FindClosingParen(const std::string& Text);

// ---- Character classes
bool IsDigitChar(char32_t Ch);  // any Unicode number: digits, superscripts, fractions
bool IsDigitOrMinus(char32_t Ch);
bool IsNumberChar(char32_t Ch);  // a number, the locale's thousand and decimal separators, e, E
bool IsFloatChar(char32_t Ch);   // a number, ".", "-", "e", "E", "+"
bool IsSignedNumberChar(char32_t Ch);
bool IsWordBreakChar(char32_t Ch);  // blank, apostrophe, comma, "-", "."

// ---- Recognisers and converters

// Text kinds.
constexpr int tkPlain = 0;
constexpr int tkMarkup = 1;
constexpr int tkRichText = 2;
constexpr int tkFormula = 3;
constexpr int tkWideText = 5;
int DetectTextKind(const std::string& Text, bool MarkupEnabled);

// Number kinds.
constexpr int nkInteger = 0;
constexpr int nkFloat = 1;
constexpr int nkNotANumber = 2;
constexpr int nkScientific = 5;
// With the locale separators of the moment. A text without a single digit is not a number.
int ClassifyNumberText(const std::string& Text);
// "." as decimal point, no thousand separators, "-" in front when negative: '(1.234,50)' -> '-1234.50'.
std::string NormalizeNumberText(const std::string& Text);
// A number as the grid reads a cell: one ClassifyNumberText calls a number, or one in parentheses (a negative,
// '(3,00)'; no sign inside). Inside is the number's text without the parentheses.
bool IsNumberText(const std::string& Text);
bool BracketedNumber(const std::string& Text, std::string& Inside);
// The whole text read the way NormalizeNumberText reads it, when it is a number (IsNumberText, blanks around
// allowed) whose thousand separators stand where the locale groups digits: '1.234,50' -> 1234.5, '(3,00)' -> -3;
// '12.5' with "." for thousands is none. On false, Value is left as it was.
bool TryReadNumberText(const std::string& Text, double& Value);
bool LooksLikeDate(const std::string& Text);
// "R<row>C<column>", letters in any case: Cell.X = column, Cell.Y = row.
bool ParseRCReference(const std::string& Text, TPoint& Cell);
bool LooksLikeURL(const std::string& Text);  // contains "://" or "mailto:"
void StripURLProtocol(std::string& Text);
std::string ToProperCase(const std::string& Text);  // 'mcdonald' -> 'McDonald', 'henry iii' -> 'Henry III'

// Exactly three numbers, anything else between them, read as day, month and year in the short date format's order
// (month, day, year when it lacks one of them), the year by YearWithCentury. False for any other count.
bool ReadDateNumbers(const std::string& Text, int& Year, int& Month, int& Day);
// Hours, minutes and optional seconds with the locale's time separator, one or two digits each; "AM" or "PM" after
// them (any case) reads the hour on the 12-hour clock, so "12:30 AM" is 00:30 and "7:05 PM" 19:05. WithSeconds
// tells whether the seconds were written. On false, Value is left as it was.
bool ParseTimeText(const std::string& Text, TDateTime& Value, bool* WithSeconds = nullptr);
// Date (and time after a blank, as ParseTimeText reads it) in the order of the short date format, the year by
// YearWithCentury. On false, Value is left as it was.
bool ParseLocaleDateTime(const std::string& Text, TDateTime& Value);
// The time written after the date of a text ParseLocaleDateTime reads ("7:05 PM" of "3/5/2026 7:05 PM"); empty
// when it holds none or is no date.
std::string TimeOfDateText(const std::string& Text);
// A date written back over a cell's text keeps the cell's time of day when it brings none of its own.
std::string WithTimeOfDay(const std::string& DateText, const std::string& CellText);
// Month-day-year and day-month-year with "/", "." or "-" between, the year by YearWithCentury. Malformed texts
// and impossible dates give 0.
TDateTime ParseDateMDY(const std::string& Text);
TDateTime ParseDateDMY(const std::string& Text);
// The next member of a date series. The calendar steps are 16-bit values, negative ones stepping back; with
// only one of them set it is applied, otherwise Date + Step. Raises EConvertError when the resulting date
// does not exist (31 January plus one month).
TDateTime StepDate(int YearStep, int MonthStep, int DayStep, TDateTime Date, double Step);
