#pragma once
// The small editors the big grid places over a cell whose editor kind needs more than a text box: the spin edit,
// the check box, the edit with a button (plain and with units) and the push button. Each binds its control to the
// grid: the keys that leave it commit and validate through the grid, Escape sets the cell's text back, and losing
// the focus ends the edit. The grid owns them; they are hidden between edits.
#include "grid/base/EditBtn.h"
#include "grid/base/SpinEdit.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/ui/StdCtrls.h"

class TZozIvorovOdor;

// edSpinEdit, edFloatSpinEdit, edTimeSpinEdit, edDateSpinEdit. Made on first use.
class TGridSpin : public TZodSpinEdit, private IGridEditorText {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TGridSpin(TComponent* AOwner);
    std::string ClassName() const override { return "TGridSpin"; }
    void ReCreate() { RecreateWnd(); }
    // What the editor shows when it opens; leaving it with that text writes nothing into the cell.
    void KeepOpeningText() { FOpeningText = Text(); }
    bool TextChanged() const { return Text() != FOpeningText; }
    // An editor narrower than its text shows the text's start, the caret before it; a whole value selected stays
    // selected. One that shows all of its text keeps the caret and selection it has.
    void ShowTextStart();
    // The spin buttons: after the step, the grid's spin event of the spin type, UpDown true for up.
    void UpClick(TObject* Sender) override;
    void DownClick(TObject* Sender) override;

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    // Over a cell the line stands where the cell drew its text, as the text edit's does.
    void SetEditRect() override;

private:
    TZozIvorovOdor* FGrid;
    std::string FOpeningText;
    void ReportSpin(bool UpDown);
    // The leaving keys' protocol: an unchanged value writes nothing; Escape shows the opening text again.
    std::optional<std::string> LeavingText() override;
    void ShowCellText(const std::string& text) override { SetText(text); }
    void ShowRefused(const std::string& text, uint16_t key) override;
    void EscapeToOwn() override { SetText(FOpeningText); }
};

// edCheckBox: the cell's text is the caption; a click or Space toggles the box.
class TGridCheckBox : public TCheckBox, private IGridEditorText {
public:
    explicit TGridCheckBox(TComponent* AOwner);
    std::string ClassName() const override { return "TGridCheckBox"; }
    void ReCreate() { RecreateWnd(); }

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;

private:
    TZozIvorovOdor* FGrid;
};

// edEditBtn, edNumericEditBtn, edFloatEditBtn, edMaskEditBtn: the button asks the grid's OnEllipsClick for the
// new text.
class TGridEditBtn : public TZodEditBtn, private IGridEditorText {
public:
    explicit TGridEditBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TGridEditBtn"; }
    void ReCreate() { RecreateWnd(); }
    // The edit ends once the button gave its value.
    bool StopEditAfterClick() const { return FStopEditAfterClick; }
    void SetStopEditAfterClick(bool value) { FStopEditAfterClick = value; }
    bool WorkMode = true;

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DblClick() override;
    void DoExit() override;
    void Change() override;

private:
    TZozIvorovOdor* FGrid;
    bool FStopEditAfterClick = false;
    int FSelKeyDown = 0;  // the caret when the last key went down
    void ButtonClick(TObject* Sender);
    bool CharAccepted(char32_t c);
    void WMPaste(TMessage& m);
    // The leaving keys' protocol.
    std::optional<std::string> LeavingText() override { return Text(); }
    void ShowCellText(const std::string& text) override { SetText(text); }
    void ShowRefused(const std::string& text, uint16_t key) override;
};

// edUnitEditBtn, edNumericUnitEditBtn, edFloatUnitEditBtn: the value and its unit are written as one text.
class TGridUnitEditBtn : public TZodUnitEditBtn, private IGridEditorText {
public:
    explicit TGridUnitEditBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TGridUnitEditBtn"; }
    void ReCreate() { RecreateWnd(); }
    // Shows a cell's text split into value and unit; a text that ends in none of the units shows whole, without
    // a unit, so that leaving the editor writes back what the cell held.
    void ShowValue(const std::string& text);

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoExit() override;

private:
    TZozIvorovOdor* FGrid;
    void ButtonClick(TObject* Sender);
    // The leaving keys' protocol: the value and its unit as one text; Escape drops the unit.
    std::optional<std::string> LeavingText() override { return TextAndUnit(); }
    void ShowCellText(const std::string& text) override { ShowValue(text); }
    void ShowRefused(const std::string& text, uint16_t) override { ShowValue(text); }
    void EscapeToOwn() override;
};

// edButton: a push button over the cell, captioned with the cell's text; a click asks OnEllipsClick for the new
// text and writes it into the cell.
class TGridButton : public TButton, private IGridEditorText {
public:
    explicit TGridButton(TComponent* AOwner);
    std::string ClassName() const override { return "TGridButton"; }
    void ReCreate() { RecreateWnd(); }

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoExit() override;

private:
    TZozIvorovOdor* FGrid;
    void TakeEllipsis();
};
