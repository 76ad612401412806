#pragma once
// Typing into a list, as a list box or a drop-down list takes letters: what is typed before a short pause selects
// the first item that begins with it ("ReadW" selects "ReadWrite"); a letter typed again and again steps through
// the items that begin with it.
#include <cstdint>
#include <string>
#include <vector>

class TStringList;

// The first item that begins with the typed text (case folded), or -1: what an editable combo completes to.
int ItemBeginningWith(const TStringList& items, const std::string& typed);

// The item the typed text selects (case folded), or -1 when none begins with it. `current` is the item selected
// now, from which a repeated letter steps on.
int TypedListItem(const TStringList& items, const std::string& typed, int current);

// The text typed into one list so far: a letter after the pause starts it afresh.
class TListTypeAhead {
public:
    // The text with `ch` added, at `now` (milliseconds of GetTickCount).
    const std::string& Add(char32_t ch, uint32_t now);
    // Another key moved the selection: the next letter starts afresh.
    void Reset() { FTyped.clear(); }

    // The pause after which typing starts afresh, for every list: one second unless set.
    static int Pause();
    static void SetPause(int milliseconds);

private:
    std::string FTyped;
    uint32_t FLast = 0;
};
