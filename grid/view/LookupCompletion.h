#pragma once
// Lookup completion, shared by the text edit and the combo editor: the first entry that begins with what was typed.
#include "grid/dropdown/TypedInput.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <optional>
#include <string>

// The index of the first entry of `items` that begins with `typed` (ignoring case unless `exact`), or -1; `head`
// gets the bytes of the entry that `typed` matched. The whole rest of the entry completes the text, however long.
inline int LookupMatch(const std::string& typed, const TStringList& items, bool exact, size_t* head = nullptr)
{
    if (typed.empty()) return -1;
    for (int i = 0; i < items.Count(); ++i) {
        const size_t matched = BeginsWith(items.Strings(i), typed, exact);
        if (matched == std::string::npos) continue;
        if (head) *head = matched;
        return i;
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
    const std::string typed = HeadChars(text, std::max(caret, 0));
    size_t head = 0;
    const int index = LookupMatch(typed, items, exact, &head);
    if (index < 0) return std::nullopt;
    const std::string completed = typed + items.Strings(index).substr(head);
    const int start = CodePointCount(typed);
    return TLookupCompletion{index, completed, start, CodePointCount(completed) - start};
}
