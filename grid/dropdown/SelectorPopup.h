#pragma once
// The popup list that the colour picker's list style, the image picker and the detail drop-down share: an
// item selector in the popup, filled before it opens, sized to its items, moved by the wheel and the keys, and
// searched by typed letters until a half-second pause. Held by value by its drop-down, which owns (as
// components) the selector and the type-ahead timer.
#include "grid/dropdown/ItemSelector.h"
#include "platform/ui/ExtCtrls.h"

#include <functional>
#include <string>

// What the selector shows when the popup opens.
struct TSelectorSetup {
    int Columns = 1;
    TCustomImageList* Images = nullptr;
    TItemLayout Layout = ilCaptionRight;
    TColor Color = clWhite;
    const TItemAppearance* Appearance = nullptr;
    int ItemIndex = -1;
    std::function<void()> Fill;      // puts the drop-down's items into the selector
    std::function<void()> OnSelect;  // an item was chosen in the list
};

class TSelectorPopup {
public:
    TVexCustomItemSelector* Selector = nullptr;
    TTimer* KeyTimer = nullptr;
    std::string CurSearch;

    // The type-ahead timer: 500 ms after the last typed letter the search starts again.
    void CreateTimer(TComponent* owner);
    // Makes the selector once (items of `type`, at (0, 0), 150 high, in `popup`); true when it was made now.
    bool CreateSelector(TComponent* owner, TWinControl* popup, TSelectorType type);
    // Clears what refers to a component that goes away.
    void Forget(const TComponent* component);
    // Before the drop-down's own part goes: the selector and the timer call it no more.
    void Unhook();
    // Configures and fills the selector before the popup opens. The list's events are off while it fills.
    void Prepare(const TSelectorSetup& setup);
    // Sizes the selector to its items unless the drop-down has its own popup width or height (> 0).
    void SizeToItems(int dropDownWidth, int dropDownHeight);
    // After the popup took the selector's size: room for the list's scroll bar and the popup's border.
    void WidenPopup(TWinControl* popup, int dropDownWidth, int borderWidth) const;
    // The wheel on an open list moves the hot item by `step`.
    void WheelOpen(int step) const;
    // Return on an open list with a hot item selects that item; true when it did.
    bool SelectHotOnReturn(uint16_t key, bool open) const;
    // A letter, digit or space adds to the search, which finds the first caption starting with it.
    bool TypeAhead(uint16_t key);
};
