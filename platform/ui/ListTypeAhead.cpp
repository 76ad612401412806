/*
 * Matches typed text against list items by prefix, and keeps the text typed into one list.
 * TypedListItem first looks for an item that begins with the whole text. Only when none does and
 * the text is one letter typed several times does it step through the items that begin with that
 * letter, starting after `current`. Every TListTypeAhead reads the same PauseMs, so SetPause
 * changes the pause for all lists at once.
 */
#include "platform/ui/ListTypeAhead.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/TextPrefix.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>

namespace {
// Shared by every list; SetPause keeps it at 0 or more, and 0 makes each letter start afresh.
int PauseMs = 1000;

// Whether the text is one character typed more than once ("rrr").
bool OneLetterRepeated(const std::string& typed)
{
    // A single letter answers false: "r" alone is already handled by the plain prefix search.
    const std::u32string letters = ToCodePoints(typed);
    if (letters.size() < 2) return false;
    // Each letter is compared to the first with the same prefix test the item search uses, so
    // letters that differ only in case still count as repeated.
    const std::string first = Utf8Char(letters[0]);
    return std::all_of(letters.begin(), letters.end(),
                       [&](char32_t c) { return BeginsWith(Utf8Char(c), first, false) != std::string::npos; });
}
}  // namespace

int ItemBeginningWith(const TStringList& items, const std::string& typed)
{
    if (typed.empty()) return -1;
    for (int i = 0; i < items.Count(); ++i)
        if (BeginsWith(items.Strings(i), typed, false) != std::string::npos) return i;
    return -1;
}

int TypedListItem(const TStringList& items, const std::string& typed, int current)
{
    if (typed.empty()) return -1;
    // A whole-text match wins: "rr" selects an item beginning with "rr" before any stepping is
    // tried.
    if (const int first = ItemBeginningWith(items, typed); first >= 0) return first;
    if (!OneLetterRepeated(typed)) return -1;
    const int count = items.Count();
    // No item begins with the repeated letter: it steps to the next item that begins with it, round the end.
    const std::string letter = Utf8Char(ToCodePoints(typed)[0]);
    for (int n = 1; n <= count; ++n) {
        // With count 5 and current 3, n = 1..5 visits 4, 0, 1, 2, 3, so the current item comes
        // last. A current of -1 or lower starts at 0. An empty list never enters the loop, so `%
        // 0` cannot happen.
        const int i = (std::max(current, -1) + n) % count;
        if (BeginsWith(items.Strings(i), letter, false) != std::string::npos) return i;
    }
    return -1;
}

const std::string& TListTypeAhead::Add(char32_t ch, uint32_t now)
{
    // The unsigned difference stays right when the tick count wraps: FLast 0xFFFFFF00 and now
    // 0x100 give 0x200 (512 ms), which is under 1000, so the text is kept.
    if (now - FLast >= static_cast<uint32_t>(PauseMs)) FTyped.clear();
    FLast = now;
    AppendUtf8(FTyped, ch);
    return FTyped;
}

int TListTypeAhead::Pause() { return PauseMs; }

void TListTypeAhead::SetPause(int milliseconds) { PauseMs = std::max(0, milliseconds); }
