/*
 * Maps the list drop-downs' navigation keys either onto the item selector, while the list is open,
 * or onto the `selectClosed` callback with a new index, while it is closed. `ListNavigationKey`
 * returns true for each of the eight keys it knows, even when it moves nothing, so the caller
 * stops handling them. It returns false for every other key. `TypeAheadChar` turns a key into the
 * character that the type-ahead search appends.
 */
#include "grid/dropdown/ListKeys.h"

#include <algorithm>

bool ListNavigationKey(uint16_t key, TVexCustomItemSelector* selector, const TListKeyState& s,
                       const std::function<void(int)>& selectClosed)
{
    // Open-list targets outside 0..Count-1 are dropped, not clamped, so Up on the first row
    // changes nothing.
    const auto selectInList = [&](int index) {
        if (index >= 0 && index < selector->Items()->Count()) selector->SetItemIndex(index);
    };
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
        const int visible = selector->GetVisibleItemCount();
        if (visible <= 0 || s.Count == 0) return true;
        // With no selection (-1) paging starts from item 0. With ItemIndex 3, 5 visible items and
        // Count 6, Page Up gives max(0, -2) = 0 and Page Down gives min(5, 8) = 5.
        const int from = std::max(s.ItemIndex, 0);
        const int target = key == VK_PRIOR ? std::max(0, from - visible) : std::min(s.Count - 1, from + visible);
        if (s.Open) selectInList(target);
        else selectClosed(target);
        return true;
    }
    case VK_END:
        if (s.Open) selector->SelectLast();
        else if (s.Count > 0) selectClosed(s.Count - 1);
        return true;
    case VK_HOME:
        if (s.Open) selector->SelectFirst();
        else if (s.Count > 0) selectClosed(0);
        return true;
    case VK_LEFT:
        if (s.Open && !s.EditorEnabled) selector->SelectPrevious();
        return true;
    case VK_RIGHT:
        if (s.Open && !s.EditorEnabled) selector->SelectNext();
        return true;
    case VK_UP:
    case VK_DOWN: {
        const bool down = key == VK_DOWN;
        if (s.Open) {
            // Open, the move is by a whole row. With 3 columns, Down on item 4 gives 7, Up gives
            // 1, and Up on item 1 gives -2, which `selectInList` ignores.
            const int target = s.ItemIndex < 0 ? 0 : s.ItemIndex + (down ? s.Columns : -s.Columns);
            selectInList(target);
        } else if (s.Count > 0) {
            const int target = s.ItemIndex < 0 ? 0 : s.ItemIndex + (down ? 1 : -1);
            if (target >= 0 && target < s.Count) selectClosed(target);
        }
        return true;
    }
    default: return false;
    }
}

char32_t TypeAheadChar(uint16_t key)
{
    // Only keys that type a character of their own: a function key's or the keypad's code is no letter.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == VK_SPACE) return key;
    // A keypad digit becomes the plain digit character, so VK_NUMPAD0 + 7 types '7'.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return U'0' + (key - VK_NUMPAD0);
    return 0;
}
