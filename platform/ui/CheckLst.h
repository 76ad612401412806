#pragma once
// A list box whose items carry check boxes. The user toggles an item with a click on its box or with the space
// bar; ClickCheck then runs (OnClickCheck by default).
#include "platform/ui/StdCtrls.h"

#include <vector>

class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    std::string ClassName() const override { return "TCheckListBox"; }

    // Raise EListError outside the items.
    bool Checked(int index) const;
    void SetChecked(int index, bool value);

    TNotifyEvent OnClickCheck;

protected:
    void CreateWnd() override;
    // The user toggled an item's box.
    virtual void ClickCheck();

private:
    void SyncChecks();
    std::vector<char> FChecked;
};
