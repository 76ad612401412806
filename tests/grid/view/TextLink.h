#pragma once
// A link whose control is a plain edit, as an application would write one, for the tests of edCustom cells.
#include "grid/view/EditLink.h"
#include "platform/ui/StdCtrls.h"

#include <string>

class TTextLink : public TEditLink {
public:
    using TEditLink::TEditLink;
    TEdit* Edit = nullptr;  // a component of the link
    void CreateEditor(TWinControl* AParent) override
    {
        if (!Edit) {
            Edit = new TEdit(this);
            Edit->SetAutoSelect(false);
            Edit->OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) {
                EditKeyDown(Sender, Key, Shift);
            };
        }
        Edit->SetParent(AParent);
    }
    TWinControl* GetEditControl() override { return Edit; }
    std::string GetEditorValue() override { return Edit->Text(); }
    void SetEditorValue(const std::string& s) override
    {
        Edit->SetText(s);
        Edit->SetSelStart(static_cast<int>(s.size()));
    }
};
