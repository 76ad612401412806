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

// Whether character `c`, typed over the selection (`selStart`, `selLength`) of a text `length` characters long,
// completes when its key goes up: only a character typed at the end does. Keys that type nothing and letters typed
// before the end leave the text as the user made it, so moving the caret to mend a letter keeps what follows it.
inline bool CompletesWhenTyped(char32_t c, int selStart, int selLength, int length)
{
    return c >= U' ' && c != 0x7F && selStart + selLength == length;
}
