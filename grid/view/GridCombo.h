#pragma once
// TGridCombo: the combo box the big grid places over an edComboEdit or edComboList cell. It commits and validates
// through the grid on Return, Tab and the arrows that leave it, sets the text back on Escape, tells the grid of
// changes and completes typed text from its items and the grid's lookup list. Created with the grid, owned by it,
// hidden between edits.
#include "grid/base/ZodCombo.h"
#include "grid/view/GridEditorProtocol.h"

#include <string>

class TZozIvorovOdor;

class TGridCombo : public TZodComboBox, private IGridEditorText {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TGridCombo(TComponent* AOwner);
    std::string ClassName() const override { return "TGridCombo"; }

    // Widens the dropped list to its widest item (on the grid's canvas), leaving room for a scroll bar.
    void SizeDropDownWidth();
    // The lookup completion after a key went up: only for a character typed at the end of the text that has not
    // completed as it went in (AutoComplete off).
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
    // A character typed at the end completes once: the grid's lookup first, the items (AutoComplete) only where
    // the lookup found nothing.
    void AutoCompleteText() override;
    void DoEnter() override;
    void DoExit() override;

private:
    TZozIvorovOdor* FGrid;
    bool FCompleteOnKeyUp = false;  // the key typed a character at the end that is still to complete
    // The lookup's completion; false when it is off or found nothing.
    bool CompleteFromLookup();
    // The leaving keys' protocol: a list combo shows a cell's text by selecting its item.
    std::optional<std::string> LeavingText() override;
    void ShowCellText(const std::string& text) override;
    void ShowRefused(const std::string& text, uint16_t key) override;
    bool BeforeDone(uint16_t& key, TShiftState shift) override;
    void ReportPick();
    void WMMouseWheel(TMessage& m);
    void CMWantSpecialKey(TMessage& m);
};
