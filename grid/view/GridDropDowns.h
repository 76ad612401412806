#pragma once
// The drop-down editors the big grid places over a cell of a drop-down editor kind. One template teaches each
// drop-down the grid's editing protocol (leaving keys commit and validate, Escape sets the cell's text back, losing
// the focus ends the edit); the classes below differ only in the keys they claim and what their Return does.
// Made on first use, owned by the grid, hidden between edits.
#include "grid/dropdown/VexCalculatorDropdown.h"
#include "grid/dropdown/VexColorPickerDropDown.h"
#include "grid/dropdown/VexDetailDropDown.h"
#include "grid/dropdown/VexImagePickerDropDown.h"
#include "grid/dropdown/VexMemoDropDown.h"
#include "grid/dropdown/VexMultiColumnDropDown.h"
#include "grid/dropdown/VexTimePickerDropDown.h"
#include "grid/dropdown/VexTrackBarDropDown.h"

class TZozIvorovOdor;

template <class TBase>
class TGridDropDownEditor : public TBase {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TGridDropDownEditor(TComponent* AOwner);
    bool Forced = false;
    bool WorkMode = true;
    // The text the cell gets from the editor.
    virtual std::string CellText() { return this->Text(); }

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoExit() override;
    void Change() override;
    // Whether Return and Escape belong to the editor rather than to a dialog's buttons.
    virtual bool ClaimsReturnAndEscape() const { return false; }
    // Sets a text back without the drop-down's formatting.
    virtual void SetBackText(const std::string& text) { this->SetTextDirect(text); }
    // Runs before Return commits.
    virtual void BeforeReturn() {}

    TZozIvorovOdor* FGrid;
};

class TGridTrackbarDropDown : public TGridDropDownEditor<TVexTrackBarDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridTrackbarDropDown"; }
    // The grid writes the position when the edit ends, not at each step.
    void DoChange() override {}

protected:
    bool ClaimsReturnAndEscape() const override { return true; }
    // The position text goes back through the track bar's own formatting.
    void SetBackText(const std::string& text) override { SetText(text); }
};

class TGridMemoDropDown : public TGridDropDownEditor<TVexMemoDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridMemoDropDown"; }
};

class TGridCalculatorDropDown : public TGridDropDownEditor<TVexCalculatorDropdown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridCalculatorDropDown"; }

protected:
    // A pending operation is worked out before its result goes into the cell.
    void BeforeReturn() override { CalcResult(); }
};

class TGridTimepickerDropDown : public TGridDropDownEditor<TVexTimePickerDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridTimepickerDropDown"; }
    // A time typed only in part ("12" shows as "12:  :  ") is completed with zeros; a text that names no time of
    // day leaves the cell as it was, and a blank edit leaves it empty.
    std::string CellText() override;
};

class TGridDetailPickerDropDown : public TGridDropDownEditor<TVexDetailDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridDetailPickerDropDown"; }
};

class TGridGridDropDown : public TGridDropDownEditor<TVexMultiColumnDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridGridDropDown"; }
};

class TGridColorDropDown : public TGridDropDownEditor<TVexColorPickerDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridColorDropDown"; }

protected:
    bool ClaimsReturnAndEscape() const override { return true; }
};

class TGridImageDropDown : public TGridDropDownEditor<TVexImagePickerDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridImageDropDown"; }
};
