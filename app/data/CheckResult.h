#pragma once
// The first failure a check finds, told by text numbers so the message follows the language.
#include <optional>
#include <string>

class TLangTexts;

struct TCheckError {
    int Row = 0;        // table row, 1-based; 0 when the message names no row
    int BaseText = -1;  // the "Error row " text of the editor, -1 when the message is the reason alone
    int Text = 0;       // the reason

    // "Error row " + row + reason, or the reason alone.
    std::string Message(const TLangTexts& texts) const;
    bool operator==(const TCheckError&) const = default;
};

// Empty when every row passed.
using TCheckResult = std::optional<TCheckError>;
