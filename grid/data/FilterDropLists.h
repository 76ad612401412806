#pragma once
// The two lists the grid shows under a header cell to pick a column filter: a plain list (one value) and a check
// list (several values). Each reports the choice through OnSelect; the grid owns both, hidden until a filter
// button is clicked.
#include "platform/ui/CheckLst.h"

#include <functional>
#include <string>

// An entry of a filter list, "name=condition", or a plain value that is both.
inline void SplitFilterEntry(const std::string& entry, std::string& name, std::string& condition)
{
    const size_t eq = entry.find('=');
    name = eq == std::string::npos ? entry : entry.substr(0, eq);
    condition = eq == std::string::npos ? entry : entry.substr(eq + 1);
}

using TDropSelectEvent = std::function<void(TObject* Sender, int ItemIndex)>;

// Enter or a released mouse button picks the current item and hides the list; losing the focus to a click
// elsewhere hides it and fires OnCancel.
class TDropList : public TListBox {
public:
    explicit TDropList(TComponent* AOwner);
    std::string ClassName() const override { return "TDropList"; }
    TDropSelectEvent OnSelect;
    TNotifyEvent OnCancel;

protected:
    void Dispatch(TMessage& message) override;

private:
    void Pick();
    bool FPicking = false;
};

// Toggling an item fires OnSelect with -1; the list stays open.
class TDropCheckList : public TCheckListBox {
public:
    explicit TDropCheckList(TComponent* AOwner);
    std::string ClassName() const override { return "TDropCheckList"; }
    TDropSelectEvent OnSelect;
    TNotifyEvent OnCancel;

protected:
    void Dispatch(TMessage& message) override;
    void ClickCheck() override;
};
