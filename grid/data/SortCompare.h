#pragma once
// How one cell text compares with another under a sort style, as functions of the texts: the number, date and
// time a sort reads from a text, and the style an automatic column takes for a pair of cells. The grid's sorts
// (ZozIvorovOdor_Sort.cpp) fetch the texts and cell kinds and call these.
#include "grid/base/GridTypes.h"
#include "platform/rtl/SysUtils.h"

#include <string>

// The number a sort reads from a text, and whether the text held one.
struct TSortNumber {
    double Value = 0;
    bool Valid = false;
};

// Suffix, then prefix deleted (their first occurrence), then read as the grid reads a cell (NormalizeNumberText:
// every thousands separator dropped, the locale's decimal separator, parentheses or a leading "-" negative): the
// number the text starts with, decimal point and exponent included ("-3.5 kg" is -3.5, "(3,00)" -3 with a decimal
// comma). A text that holds no number is not Valid and counts 0.
TSortNumber SortNumber(std::string text, const std::string& prefix, const std::string& suffix);

// A time as ParseTimeText reads it, 12-hour ones too; 0 for a text that is no time.
TDateTime SortTime(const std::string& text);
// The locale's date (and time); 0 for an empty text or one that is no date.
TDateTime SortDate(const std::string& text);

// What the automatic style reads from one text, worked out once per cell.
struct TAutoTraits {
    bool Number = false;         // a number as IsNumberText sees it, a bracketed one too
    bool DateSepPlaced = false;  // its first date separator stands 2 or 3 characters in
    bool DateBetweenDigits = false;
    bool TimeBetweenDigits = false;  // the same test with the time separator
    bool HasDateSep = false;
    bool HasTimeSep = false;
};
TAutoTraits AutoTraitsOf(const std::string& text);

// The style ssAutomatic takes for a pair, decided by the first cell: a check box, a number, a date (a date
// separator 2 or 3 characters in, between digits, and one in the second text too), a time, else text.
TSortStyle AutomaticSortStyle(bool firstIsCheckBox, const TAutoTraits& first, const TAutoTraits& second,
                              bool ignoreCase);

// Ordinal comparison after upper-casing a-z; -1, 0 or 1.
int CompareNoCase(const std::string& a, const std::string& b);
// Ordinal comparison; -1, 0 or 1.
int CompareOrdinal(const std::string& a, const std::string& b);
