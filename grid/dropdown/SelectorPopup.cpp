/*
 * Carries out the shared popup list in steps that the drop-down calls in order. The timer and the
 * selector are made once, `Prepare` runs before each opening, and `SizeToItems` and then
 * `WidenPopup` fit the popup. While the list is in use, the wheel, Return and typed letters are
 * forwarded. `CurSearch` grows with each typed key until the timer clears it. `Forget` runs when a
 * component is freed and `Unhook` before teardown, so neither callback reaches freed objects.
 */
#include "grid/dropdown/SelectorPopup.h"

#include "grid/dropdown/ListKeys.h"
#include "platform/ui/Forms.h"

void TSelectorPopup::CreateTimer(TComponent* owner)
{
    KeyTimer = new TTimer(owner);
    KeyTimer->SetEnabled(false);
    KeyTimer->SetInterval(500);
    // The timer fires once per pause: it disables itself and empties the search, so the next
    // letter starts a new search.
    KeyTimer->OnTimer = [this](TObject*) {
        KeyTimer->SetEnabled(false);
        CurSearch.clear();
    };
}

bool TSelectorPopup::CreateSelector(TComponent* owner, TWinControl* popup, TSelectorType type)
{
    // A second call keeps the existing selector and returns false.
    if (Selector) return false;
    Selector = new TVexCustomItemSelector(owner);
    Selector->SetParent(popup);
    Selector->SetSelectorType(type);
    // Only the height is fixed at 150; the selector keeps its current width.
    Selector->SetBounds(0, 0, Selector->Width(), 150);
    return true;
}

void TSelectorPopup::Forget(const TComponent* component)
{
    if (component == Selector) Selector = nullptr;
    if (component == KeyTimer) KeyTimer = nullptr;
}

void TSelectorPopup::Unhook()
{
    if (KeyTimer) {
        KeyTimer->SetEnabled(false);
        KeyTimer->OnTimer = nullptr;
    }
    if (!Selector) return;
    Selector->OnItemSelect = nullptr;
    Selector->OnDrawItem = nullptr;
    Selector->OnItemSize = nullptr;
    Selector->OnResize = nullptr;
}

void TSelectorPopup::Prepare(const TSelectorSetup& setup)
{
    if (!Selector) return;
    // The handler is detached first, so the fill and the `SetItemIndex` below are not reported as
    // a user's choice. It is attached again only at the end, and only when `OnSelect` is given.
    Selector->OnItemSelect = nullptr;
    Selector->SetColumns(setup.Columns);
    Selector->SetImages(setup.Images);
    Selector->SetItemLayout(setup.Layout);
    Selector->SetColor(setup.Color);
    if (setup.Fill) setup.Fill();
    if (setup.Appearance) Selector->ItemAppearance()->Assign(setup.Appearance);
    // The layout is rebuilt after the items and the appearance are in place and before the index
    // is set.
    Selector->UpdateSelectorPanel();
    Selector->SetItemIndex(setup.ItemIndex);
    if (setup.OnSelect) Selector->OnItemSelect = [select = setup.OnSelect](TObject*) { select(); };
}

void TSelectorPopup::SizeToItems(int dropDownWidth, int dropDownHeight)
{
    if (!Selector) return;
    Selector->SetAlign(alNone);
    const TSize preferred = Selector->GetSelectorPanelSize();
    if (dropDownWidth < 1) Selector->SetWidth(preferred.cx);
    if (dropDownHeight < 1) Selector->SetHeight(preferred.cy);
}

void TSelectorPopup::WidenPopup(TWinControl* popup, int dropDownWidth, int borderWidth) const
{
    if (!popup) return;
    // A visible vertical bar takes the system scroll bar width from the list, so the popup grows
    // by that much.
    if (Selector && Selector->VertScrollBar().Visible) popup->SetWidth(popup->Width() + GetSystemMetrics(SM_CXVSCROLL));
    // The popup's border takes its room from the list too.
    if (dropDownWidth < 1) popup->SetWidth(popup->Width() + 2 * borderWidth);
}

void TSelectorPopup::WheelOpen(int step) const
{
    if (!Selector) return;
    if (step > 0) Selector->HotNext();
    else Selector->HotPrevious();
}

bool TSelectorPopup::SelectHotOnReturn(uint16_t key, bool open) const
{
    // Any other key, a closed list, a missing selector or no hot item (-1) returns false and
    // leaves the key to the caller.
    if (key != VK_RETURN || !open || !Selector || Selector->ItemHot() < 0) return false;
    Selector->SetItemIndex(Selector->ItemHot());
    return true;
}

bool TSelectorPopup::TypeAhead(uint16_t key)
{
    const char32_t typed = TypeAheadChar(key);
    if (!Selector || typed == 0) return false;
    // `TypeAheadChar` yields only ASCII letters, digits and space, so narrowing to `char` keeps
    // the character. Typing 'R' then 'E' searches "RE", upper-case like the captions `LookupItem`
    // compares.
    CurSearch += static_cast<char>(typed);
    Selector->LookupItem(CurSearch);
    if (KeyTimer) KeyTimer->SetEnabled(true);
    return true;
}
