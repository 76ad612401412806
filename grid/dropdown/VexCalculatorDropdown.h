#pragma once
// The calculator drop-down: the edit is the calculator's display, the popup holds the key pad. Keys come
// from the pad, from characters typed while the popup is open and from the edit while it is closed; the
// arithmetic lives in TCalculatorEngine.
#include "grid/dropdown/ButtonPanel.h"
#include "grid/dropdown/CalculatorEngine.h"

class TVexCalculatorDropdown : public TVexCustomDropDown {
public:
    explicit TVexCalculatorDropdown(TComponent* AOwner);
    ~TVexCalculatorDropdown() override;
    std::string ClassName() const override { return "TVexCalculatorDropdown"; }

    TButtonAppearance* CalcButtonAppearance() const { return FCalcButtonAppearance.get(); }
    void SetCalcButtonAppearance(const TButtonAppearance* value) { FCalcButtonAppearance->Assign(value); }
    bool ShowThousandSeparator() const { return FShowThousandSeparator; }
    void SetShowThousandSeparator(bool value);
    TCustomButtonPanel* ButtonPanel() const { return FVexButtonPanel; }
    // The display value; an empty display becomes "0" first, a display that is no number reads 0.
    double GetValue();
    void SetValue(double value);
    // The "=" key: the grid's editor calls it to finish a pending calculation.
    void CalcResult();
    void SetComponentStyle(TQexStyle AStyle) override;
    void KeyPress(char32_t& Key) override;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void DropDownFormKeyPress(TObject* Sender, char32_t& Key) override;
    void DropDownFormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void Dispatch(TMessage& message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Runs before every key-pad click and every character typed into the open popup.
    virtual void BeforeCalcInput() {}
    void ButtonPanelClick(TObject* Sender, int Index);
    // A pad key by its tag, clicked or typed.
    void PressPadKey(int tag);
    void ProcessCalcKey(char32_t Key);
    // The edit's calculator keys: operators while closed, a digit that starts a new number.
    void CalcKeyPress(char32_t& Key);
    // The engine reads the display as the edit shows it, and what it computed is shown.
    void LoadEngine();
    void ShowEngine();

    TCustomButtonPanel* FVexButtonPanel = nullptr;
    TCalculatorEngine FEngine;
    bool FCalcClosed = true;  // until the popup opens for the first time
    std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
    bool FShowThousandSeparator = false;
    bool FCharSeen = false;  // the character being handled went through CalcKeyPress already
    bool FKeypadDecimalDown = false;  // the key the open popup saw go down last is the keypad's decimal key
};
