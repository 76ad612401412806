#pragma once
// TGridCombo: the combo box the big grid places over an edComboEdit or edComboList cell. It commits and validates
// through the grid on Return, Tab and the arrows that leave it, sets the text back on Escape, tells the grid of
// changes and completes typed text from its items and the grid's lookup list. Created with the grid, owned by it,
// hidden between edits.
#include "grid/base/ZodCombo.h"

#include <string>

class TZozIvorovOdor;

class TGridCombo : public TZodComboBox {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TGridCombo(TComponent* AOwner);
    std::string ClassName() const override { return "TGridCombo"; }

    // Widens the dropped list to its widest item (on the grid's canvas), leaving room for a scroll bar.
    void SizeDropDownWidth();
    // The lookup completion after a key went up.
    void DoChange();

    bool Forced = false;
    bool WorkMode = true;
    int ItemIdx = -1;
    bool ItemChange = false;
    TNotifyEvent OnReturnKey;

    // The native combo's notification: the grid hears every change.
    void Change() override;
    void Select() override;

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;

private:
    TZozIvorovOdor* FGrid;
    // Writes the text into the current cell and validates it; false leaves the validated text in the combo.
    bool Commit(bool selectAll);
    void TakeCurrentCell();
    void ReportPick();
    void WMMouseWheel(TMessage& m);
    void CMWantSpecialKey(TMessage& m);
};
