#pragma once
// Edit masks as the masked edit takes them: "mask;save literals;blank". In the mask, L (l) is a letter, A (a) a
// letter or digit, C (c) any character, 0 (9) a digit and # a digit or sign, upper case required and lower case
// optional; ':' and '/' are the locale's time and date separators; '>' and '<' make what follows upper or lower
// case, "<>" ends that; '\' makes the next character a literal; '_' is a literal blank; '!' asks for optional
// characters as leading blanks. Every other character is a literal. The second field "0" keeps the literals
// out of the value; the third is the character shown in an empty place ('_' when not given).
#include <string>
#include <vector>

struct TMaskPlace {
    bool Literal = false;
    char32_t Char = 0;  // the literal, or the mask character of an input place
    int Case = 0;       // 0 as typed, 1 upper case, 2 lower case
};

struct TEditMaskInfo {
    std::vector<TMaskPlace> Places;  // one for each character the edit shows
    bool SaveLiterals = true;
    char32_t Blank = U'_';
    bool LeadingBlanks = false;
};

TEditMaskInfo ParseEditMask(const std::string& mask);
// Whether `c` may stand in an input place of mask character `maskChar`.
bool MaskCharFits(char32_t maskChar, char32_t c);
// The text the edit shows for `value` (with literals when the mask saves them, else the input characters only).
std::string FormatMaskText(const TEditMaskInfo& info, const std::string& value);
// The value of the shown text: empty places read as blanks (none at the end, so an empty edit has an empty
// value), literals only when the mask saves them.
std::string MaskedValue(const TEditMaskInfo& info, const std::string& editText);

// Typing in a masked edit, on the shown text (one character per place) with the caret and selection in
// characters. Typing `c` empties the selection's input places, then fills the first input place from the caret
// on and moves the caret past it (a literal typed where it stands steps over it); false when the mask refuses
// the character, and nothing changes.
bool MaskTypeChar(const TEditMaskInfo& info, std::string& shown, int& selStart, int& selLength, char32_t c);
// Backspace empties the input place before the caret and moves there; Delete empties the one at or after it;
// either empties the input places of a selection instead.
void MaskDelete(const TEditMaskInfo& info, std::string& shown, int& selStart, int& selLength, bool backspace);
