#pragma once
// Lookup completion, shared by the text edit and the combo editor: the first entry that begins with what was typed.
#include "grid/dropdown/TypedInput.h"
#include "platform/rtl/Classes.h"

#include <optional>
#include <string>
#include <vector>

// The text typed before the caret (`caret` in characters) completed by the first entry of `items` that begins with
// it, as CompleteTyped completes it; nullopt when nothing is typed or no entry begins with it: a lookup leaves the
// text as it is then.
inline std::optional<TTypedCompletion> CompleteLookup(const std::string& text, int caret, const TStringList& items,
                                                      bool exact)
{
    std::optional<TTypedCompletion> c =
        CompleteTyped(text, caret, std::vector<std::string>(items.begin(), items.end()), exact);
    if (c && c->Index < 0) return std::nullopt;
    return c;
}
