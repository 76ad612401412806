#pragma once
// Lookup completion, shared by the text edit and the combo editor: the first entry that begins with what was typed.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Unicode.h"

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
