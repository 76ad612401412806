#pragma once
// The checker a grid refers to (its CellChecker) to check and correct cell texts, by spelling for
// instance. This class checks nothing: a descendant overrides the four hooks; the switches tell the grid when
// to call them.
#include "platform/rtl/Classes.h"

#include <string>

class TZozIvorovOdorCheck : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TZozIvorovOdorCheck"; }

    // The text with its errors marked; this class returns it unchanged.
    virtual std::string MarkError(int ACol, int ARow, const std::string& s);
    // The corrected text; this class returns it unchanged.
    virtual std::string Correct(int ACol, int ARow, const std::string& s);
    // Around a check of a range of cells.
    virtual void StartCheck();
    virtual void StopCheck();

    // Move the current cell to each cell checked, and back after a range.
    bool GotoCell() const { return FGotoCell; }
    void SetGotoCell(bool value) { FGotoCell = value; }
    // An edited cell's new text passes through Correct before it is validated.
    bool AutoCorrect() const { return FAutoCorrect; }
    void SetAutoCorrect(bool value) { FAutoCorrect = value; }
    // An edited cell's text passes through MarkError after its validation event.
    bool AutoMarkError() const { return FAutoMarkError; }
    void SetAutoMarkError(bool value) { FAutoMarkError = value; }
    // An explicit check passes the text through Correct, then MarkError.
    bool UseCorrect() const { return FUseCorrect; }
    void SetUseCorrect(bool value) { FUseCorrect = value; }
    bool UseMarkError() const { return FUseMarkError; }
    void SetUseMarkError(bool value) { FUseMarkError = value; }

private:
    bool FGotoCell = false;
    bool FAutoCorrect = false;
    bool FAutoMarkError = false;
    bool FUseCorrect = false;
    bool FUseMarkError = false;
};

// One explicit cell check of `text` (already without error marks): Correct and MarkError as the switches
// say. Answers whether the text came back unchanged; with no checker every check succeeds.
bool CheckCellText(TZozIvorovOdorCheck* Checker, int ACol, int ARow, std::string& text);
