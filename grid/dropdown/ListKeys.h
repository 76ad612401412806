#pragma once
// The keys of the drop-downs whose popup is an item selector (the colour picker's list and the image picker):
// Page Up and Down by the visible items, Home and End, Left and Right while open without an editor, Up and
// Down by a row while open and by an item while closed. Open, the selector moves (and reports through its
// OnItemSelect); closed, `selectClosed` takes the new item index.
#include "grid/dropdown/ItemSelector.h"

#include <functional>

struct TListKeyState {
    int ItemIndex;  // the drop-down's selected item
    int Count;      // its items
    int Columns;
    bool Open;
    bool EditorEnabled;
};

// True when `key` is one of these keys (handled or not).
bool ListNavigationKey(uint16_t key, TVexCustomItemSelector* selector, const TListKeyState& state,
                       const std::function<void(int)>& selectClosed);

// The upper-case character a key adds to a type-ahead search, or 0 for a key that types none of its own
// (function keys, the keypad's operators, Shift): letters, digits, keypad digits and Space.
char32_t TypeAheadChar(uint16_t key);
