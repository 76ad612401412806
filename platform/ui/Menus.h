/*
 * Declares a tree of menu items in which each item keeps a list of its sub-items and a pointer
 * back to its parent. Insert and Remove keep the two sides of that link in step, while Delete,
 * Clear and the destructor also free the items they detach. A popup menu holds a root item whose
 * sub-items are its entries and builds its shown menu from that tree each time it pops up. Radio
 * checking and clicking live in the items, so a click from a shown menu or from code behaves the
 * same.
 */
#pragma once
// Menu items and popup menus.
#include "platform/ui/Controls.h"

#include <string>
#include <vector>

// One entry of a menu; its sub-items are owned by it.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }

    // IsLine compares exactly: " -" or "--" is an ordinary caption.
    const std::string& Caption() const { return FCaption; }  // "-" is a separator line
    void SetCaption(const std::string& value) { FCaption = value; }
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks its siblings that are radio items with the same GroupIndex.
    void SetChecked(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value) { FRadioItem = value; }
    // Groups exist only among the sub-items of one parent.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    // When set, each Click flips Checked before OnClick runs.
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { FImageIndex = value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;
    TMenuItem* operator[](int index) const { return Items(index); }
    TMenuItem* Parent() const { return FParentItem; }
    // -1 for an item that has no parent.
    int MenuIndex() const;
    void Add(TMenuItem* item);
    // Throws EInvalidOperation when the item already has a parent; the index is clamped into
    // 0..Count().
    void Insert(int index, TMenuItem* item);
    // Detaches without freeing; the caller then owns the item.
    void Remove(TMenuItem* item);
    void Delete(int index);   // frees the item
    void Clear();             // frees every sub-item
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Find(const std::string& caption) const;  // accelerator marks ignored

    // Runs the item as a click on it does.
    virtual void Click();

    TNotifyEvent OnClick;

private:
    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FDefault = false;
    bool FRadioItem = false;
    bool FAutoCheck = false;
    int FGroupIndex = 0;
    int FImageIndex = -1;
    std::string FHint;
    // Their order is the order the menu shows them in.
    std::vector<TMenuItem*> FItems;
    // Null for a root item or a detached one. Set only by Insert and cleared by Remove.
    TMenuItem* FParentItem = nullptr;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;
    std::string ClassName() const override { return "TPopupMenu"; }

    // The root item, made in the constructor; add top-level entries to it.
    TMenuItem* Items() const { return FItems; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    TPopupAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment value) { FAlignment = value; }
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value);
    // Shows the menu at a screen point and returns once it has closed (the chosen item has run).
    virtual void Popup(int X, int Y);

    TNotifyEvent OnPopup;
    TNotifyEvent OnClose;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TMenuItem* FItems;
    bool FAutoPopup = true;
    TPopupAlignment FAlignment = paLeft;
    // Cleared by Notification when that component is freed.
    TComponent* FPopupComponent = nullptr;
};
