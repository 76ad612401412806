/*
 * The cell checker's default hooks return the text unchanged. CheckCellText runs Correct, then
 * MarkError, as the switches allow.
 */
#include "grid/base/SpellCheck.h"

std::string TZozIvorovOdorCheck::MarkError(int, int, const std::string& s) { return s; }
std::string TZozIvorovOdorCheck::Correct(int, int, const std::string& s) { return s; }
void TZozIvorovOdorCheck::StartCheck() {}
void TZozIvorovOdorCheck::StopCheck() {}

bool CheckCellText(TZozIvorovOdorCheck* Checker, int ACol, int ARow, std::string& text)
{
    if (!Checker) return true;
    const std::string original = text;
    if (Checker->UseCorrect()) text = Checker->Correct(ACol, ARow, text);
    if (Checker->UseMarkError()) text = Checker->MarkError(ACol, ARow, text);
    // The result compares against the text from before both hooks, so a change by either hook
    // fails the check.
    return text == original;
}
