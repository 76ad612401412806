#pragma once
// The first failure a check finds, told by text numbers so the message follows the language.
#include <optional>
#include <string>

class TLangTexts;

// The reason given for a cell or field holding a character a project file cannot hold (a control
// character, a NUL), after the cell's or field's name.
constexpr int Unstorable_Text = 34;

struct TCheckError {
    int Row = 0;        // table row, 1-based; 0 when the message names no row
    int BaseText = -1;  // the "Error row " text of the editor, -1 when the message is the reason alone
    int Text = 0;       // the reason
    int CellText = -1;  // the name of the cell or field the reason is about, -1 when the reason says it

    // "Error row " + row + reason, or the reason alone; with a cell, "!! " and its name come before the reason.
    std::string Message(const TLangTexts& texts) const;
    bool operator==(const TCheckError&) const = default;
};

// Empty when every row passed.
using TCheckResult = std::optional<TCheckError>;
