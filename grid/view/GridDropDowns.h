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
#include "grid/view/GridDropDownEditor.h"

#include <optional>
#include <string>

class TGridTrackbarDropDown : public TGridDropDownEditor<TVexTrackBarDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridTrackbarDropDown"; }
    // The grid writes the position when the edit ends, not at each step.
    void DoChange() override {}
    // The position text the edit opens with: left on it, the track bar writes nothing ("" and "7 steps" stay).
    void KeepOpeningText() { FOpeningText = Text(); }
    bool Moved() const { return Text() != FOpeningText; }

protected:
    bool ClaimsReturnAndEscape() const override { return true; }
    bool KeepsOpeningValue() const override { return !Moved(); }
    // The position text goes back through the track bar's own formatting.
    void SetBackText(const std::string& text) override { SetText(text); }
    bool CaretAtClick() const override { return true; }

private:
    std::string FOpeningText;
};

class TGridMemoDropDown : public TGridDropDownEditor<TVexMemoDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridMemoDropDown"; }

protected:
    bool CaretAtClick() const override { return true; }
    // What is typed shows in the cell at once: the text from before the edit comes back.
    GridLeave::TEscapeTo EscapeTo() const override { return GridLeave::TEscapeTo::OriginalValue; }
};

class TGridCalculatorDropDown : public TGridDropDownEditor<TVexCalculatorDropdown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridCalculatorDropDown"; }
    // The display as the edit opened on the cell.
    void Opened()
    {
        FOpenedText = this->Text();
        FGridText.reset();
    }
    // One value is one text however the edit ends: the display in the form its results take ("8" is stored as
    // "8.00", as leaving the edit by a click shows it), in the user's separators. A value left as it opened keeps
    // the cell's own text ("33" shows as "33.00"); a display the user emptied clears the cell.
    std::string CellText() override;
    // A failed calculation is no value: the cell keeps its text however the edit ends.
    bool ShowsError() const { return Text() == ErrorDisplay; }

protected:
    void Dispatch(TMessage& message) override;
    // The grid's text shown after a commit (as the validation left it) or Escape goes in as it stands.
    void SetBackText(const std::string& text) override
    {
        TGridDropDownEditor::SetBackText(text);
        FGridText = text;
    }
    // A pending operation is worked out before its result goes into the cell; a display the user emptied stays
    // empty and clears the cell.
    void BeforeReturn() override
    {
        if (!Text().empty() && !ShowsError()) CalcResult();
    }
    bool CaretAtClick() const override { return true; }
    bool KeepsOpeningValue() const override { return ShowsError(); }

private:
    std::string FOpenedText;
    std::optional<std::string> FGridText;
};

class TGridTimepickerDropDown : public TGridDropDownEditor<TVexTimePickerDropDown> {
public:
    // The time picker draws no focus highlight in the cell.
    explicit TGridTimepickerDropDown(TComponent* AOwner) : TGridDropDownEditor(AOwner) { SetFocusDraw(false); }
    std::string ClassName() const override { return "TGridTimepickerDropDown"; }
    // A time typed only in part ("12" shows as "12:  :  ") is completed with zeros; a text that names no time of
    // day leaves the cell as it was, and a blank edit leaves it empty.
    std::string CellText() override;
    // The text the edit opens with: until it changes, the edit shows it from its start, as the time spin does.
    void KeepOpeningText() { FOpeningText = Text(); }

protected:
    void Dispatch(TMessage& message) override;

private:
    std::string FOpeningText;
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
    // The colour the picker opens with: left on it, the picker writes neither text nor colour into the cell.
    void KeepOpeningColor()
    {
        FOpeningColor = SelectedColor();
        FGridText.reset();
    }
    bool ColorPicked() const { return SelectedColor() != FOpeningColor; }
    // The picked colour's text (its name in the list, else as ColorValueText writes it); the edit shows no text.
    // Once the grid took the colour (Return), the cell's text as the validation left it ("GREEN" for "Green"), so
    // that closing the editor does not write the name again over it; a new pick has its own name again.
    std::string CellText() override
    {
        if (FGridText && FGridTextColor == SelectedColor()) return *FGridText;
        return SelectedColorToText();
    }

protected:
    bool ClaimsReturnAndEscape() const override { return true; }
    bool KeepsOpeningValue() const override { return !ColorPicked(); }
    void TakeBackPick() override { SetSelectedColor(FOpeningColor); }
    // The grid's text for the colour shown: after a commit the cell's, after a refusal the validation's. It stays
    // out of the edit: the picker paints its colour and name over the edit's text, which would show beside the box
    // (a stray letter before the name).
    void SetBackText(const std::string& text) override
    {
        FGridText = text;
        FGridTextColor = SelectedColor();
    }
    // Home ends the edit where it is; an open list keeps every key but Tab, Return and Escape; only Return
    // validates, Up and Down leave and move.
    bool HandlesKey(uint16_t key) const override
    {
        if (DroppedDown()) return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
        return key == VK_HOME || TGridDropDownEditor::HandlesKey(key);
    }
    bool CommitsUpDown() const override { return false; }

private:
    TColor FOpeningColor = clNone;
    std::optional<std::string> FGridText;
    TColor FGridTextColor = clNone;
};

class TGridImageDropDown : public TGridDropDownEditor<TVexImagePickerDropDown> {
public:
    using TGridDropDownEditor::TGridDropDownEditor;
    std::string ClassName() const override { return "TGridImageDropDown"; }
    // An image-list cell keeps its text, a data image cell holds the index; another cell takes the caption.
    std::string CellText() override;
    // The image the picker opens with: left on it, the picker writes nothing into the cell.
    void KeepOpeningImage() { FOpeningImage = GetImageIndex(); }
    bool ImagePicked() const { return GetImageIndex() != FOpeningImage; }

protected:
    bool KeepsOpeningValue() const override { return !ImagePicked(); }
    void TakeBackPick() override { SetImageIndex(FOpeningImage); }

private:
    int FOpeningImage = -1;
};
