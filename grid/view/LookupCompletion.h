#pragma once
// Lookup completion, shared by the text edit and the combo editor: the first entry that begins with what was typed.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <optional>
#include <string>

// The index of the first entry of `items` that begins with `typed` (ignoring case unless `exact`), or -1. The
// whole rest of the entry completes the text, however long.
inline int LookupMatch(const std::string& typed, const TStringList& items, bool exact)
{
    if (typed.empty()) return -1;
    const std::string prefix = exact ? typed : AnsiUpperCase(typed);
    for (int i = 0; i < items.Count(); ++i) {
        const std::string& item = items.Strings(i);
        if (item.size() < typed.size()) continue;
        const std::string head = item.substr(0, typed.size());
        if ((exact ? head : AnsiUpperCase(head)) == prefix) return i;
    }
    return -1;
}

// The text typed before the caret (`caret` in characters) completed by the first entry of `items` that begins with
// it: the typed part keeps its letters, the entry gives the rest, which is selected.
struct TLookupCompletion {
    int Index;
    std::string Text;
    int SelStart, SelLength;  // in characters
};

// nullopt when nothing is typed before the caret or no entry begins with it.
inline std::optional<TLookupCompletion> CompleteLookup(const std::string& text, int caret, const TStringList& items,
                                                       bool exact)
{
    std::u32string chars = ToCodePoints(text);
    chars.resize(std::min(chars.size(), static_cast<size_t>(std::max(caret, 0))));
    const std::string typed = FromCodePoints(chars);
    const int index = LookupMatch(typed, items, exact);
    if (index < 0) return std::nullopt;
    const std::string completed = typed + items.Strings(index).substr(typed.size());
    const int start = static_cast<int>(chars.size());
    return TLookupCompletion{index, completed, start, CodePointCount(completed) - start};
}
