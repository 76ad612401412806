// Menu items and popup menus, shown as Qt menus.
#include "platform/ui/Menus.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Sub-items are freed first. Each one's destructor finds its parent link already cleared by
// Remove, so it does not remove itself a second time.
TMenuItem::~TMenuItem()
{
    Clear();
    // Detaching keeps the parent's list free of a pointer to this freed item.
    if (FParentItem) FParentItem->Remove(this);
}

void TMenuItem::SetChecked(bool value)
{
    // Other items are set through the field, not through SetChecked, so no recursion happens.
    // Unchecking an item leaves its group as it is.
    FChecked = value;
    // Checking a radio item unchecks the others of its group.
    if (value && FRadioItem && FParentItem)
        for (TMenuItem* other : FParentItem->FItems)
            if (other != this && other->FRadioItem && other->FGroupIndex == FGroupIndex) other->FChecked = false;
}

TMenuItem* TMenuItem::Items(int index) const
{
    // A bad index throws before the vector is touched, so Delete changes nothing on a bad index.
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return FItems[static_cast<size_t>(index)];
}

int TMenuItem::MenuIndex() const { return FParentItem ? FParentItem->IndexOf(this) : -1; }

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item) return;
    // An item has one parent: move an item by removing it from its old parent first. A null item
    // is ignored.
    if (item->FParentItem) throw EInvalidOperation("Menu inserted twice");
    // The index is clamped rather than rejected: -3 inserts first, 99 appends.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParentItem = this;
}

void TMenuItem::Remove(TMenuItem* item)
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    // An item that is not a child is left alone. Remove never frees it.
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParentItem = nullptr;
}

void TMenuItem::Delete(int index)
{
    TMenuItem* item = Items(index);
    Remove(item);
    // The item is detached before it is freed, so its destructor does not look for itself in this
    // list.
    delete item;
}

// Deleting from the end makes each erase remove the last element; each sub-item frees its own
// sub-items in turn.
void TMenuItem::Clear()
{
    while (!FItems.empty()) Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(const std::string& caption) const
{
    // The accelerator marks are stripped on both sides and the text compared without case, so
    // "&Open" finds "Open". Only direct sub-items are searched, and the first match is returned.
    const std::string wanted = StripHotkey(caption);
    for (TMenuItem* item : FItems)
        if (SameText(StripHotkey(item->FCaption), wanted)) return item;
    return nullptr;
}

void TMenuItem::Click()
{
    // A disabled item neither toggles nor fires OnClick.
    if (!FEnabled) return;
    // The toggle comes before OnClick, so the handler sees the new state. A radio item unchecks
    // its group here through SetChecked.
    if (FAutoCheck) SetChecked(!FChecked);
    if (OnClick) OnClick(this);
}

// The root item is never shown itself; its sub-items are the menu's top-level entries.
TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* value)
{
    // The old component's notification is dropped before the new one registers, so only the
    // current component can clear FPopupComponent.
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = value;
    if (value) value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Clears the pointer when the popup component is freed, so PopupComponent never returns a
    // freed object.
    if (operation == TOperation::opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

namespace {

// Builds the Qt menu of `item`'s sub-items; a chosen action records its item.
void BuildMenu(QMenu* menu, TMenuItem* item, TMenuItem** chosen)
{
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* sub = item->Items(i);
        // Hidden items add nothing to the Qt menu, not even a separator.
        if (!sub->Visible()) continue;
        if (sub->IsLine()) {
            menu->addSeparator();
            continue;
        }
        const QString text = ToQString(sub->Caption());
        // An item with sub-items becomes a submenu. Its own OnClick is never connected, so
        // choosing inside it clicks only the leaf.
        if (sub->Count() > 0) {
            QMenu* child = menu->addMenu(text);
            child->setEnabled(sub->Enabled());
            BuildMenu(child, sub, chosen);
            continue;
        }
        QAction* action = menu->addAction(text);
        action->setEnabled(sub->Enabled());
        // An item that is unchecked and neither radio nor auto-check shows no check box.
        action->setCheckable(sub->Checked() || sub->RadioItem() || sub->AutoCheck());
        action->setChecked(sub->Checked());
        if (sub->Default()) {
            QFont f = action->font();
            f.setBold(true);
            action->setFont(f);
        }
        // Only the pointer is recorded here. The click runs after exec returns, and `chosen`
        // points at Popup's local, which outlives the menu.
        QObject::connect(action, &QAction::triggered, menu, [sub, chosen] { *chosen = sub; });
    }
}

}  // namespace

void TPopupMenu::Popup(int X, int Y)
{
    // OnPopup runs on both paths, before any item is chosen.
    if (OnPopup) OnPopup(this);
    TDialogRequest request;
    request.Kind = dkPopupMenu;
    request.Component = this;
    request.Position = TPoint(X, Y);
    TDialogAnswer answer;
    // Result 2 clicks the second top-level item. A result of 0 or above Count clicks nothing, but
    // OnClose still runs.
    if (AskDialogAnswerer(request, answer)) {
        // The answerer clicks what it wants itself, or names a top-level item by its 1-based position.
        if (answer.Result > 0 && answer.Result <= FItems->Count()) FItems->Items(answer.Result - 1)->Click();
        if (OnClose) OnClose(this);
        return;
    }
    EnsureQtApplication();
    QMenu menu;
    TMenuItem* chosen = nullptr;
    BuildMenu(&menu, FItems, &chosen);
    menu.exec(QPoint(X, Y));
    if (OnClose) OnClose(this);
    // OnClose runs first, and the chosen item's Click runs only after the Qt menu has closed.
    // Click checks Enabled again.
    if (chosen) chosen->Click();
}
