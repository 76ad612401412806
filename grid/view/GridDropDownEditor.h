#pragma once
// The template that teaches a drop-down the grid's editing protocol: leaving keys commit and validate, Escape sets
// the cell's text back, losing the focus ends the edit. Its members are in GridDropDownEditorImpl.h, for the units
// that instantiate it: GridDropDowns.cpp for the drop-downs of grid/dropdown, GridVexGridDropDown.cpp for the grid
// drop-down (whose header brings the whole grid class, which the other drop-downs' units need not compile).
#include "grid/dropdown/VexDropDown.h"
#include "grid/view/GridEditorProtocol.h"

class TZozIvorovOdor;

template <class TBase>
class TGridDropDownEditor : public TBase, private IGridEditorText {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TGridDropDownEditor(TComponent* AOwner);
    bool Forced = false;
    bool WorkMode = true;
    // The text the cell gets from the editor.
    virtual std::string CellText() { return this->Text(); }
    // The last focus put the caret at the character a click opened the edit on.
    bool CaretPlacedByClick() const { return FCaretPlacedByClick; }

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DoExit() override;
    void Change() override;
    void SetEditRect() override;
    // Whether Return and Escape belong to the editor rather than to a dialog's buttons.
    virtual bool ClaimsReturnAndEscape() const { return false; }
    // Sets a text back without the drop-down's formatting.
    virtual void SetBackText(const std::string& text) { this->SetTextDirect(text); }
    // Runs before Return commits.
    virtual void BeforeReturn() {}
    // The keys the editor handles itself (the others go to the drop-down), and whether Up and Down commit and
    // validate as Return does.
    virtual bool HandlesKey(uint16_t key) const
    {
        return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_PRIOR || key == VK_NEXT ||
               key == VK_END || key == VK_UP || key == VK_DOWN;
    }
    virtual bool CommitsUpDown() const { return true; }
    // Where Escape takes the text back from.
    virtual GridLeave::TEscapeTo EscapeTo() const { return GridLeave::TEscapeTo::CurrentCell; }
    // Whether an edit that a click opened starts with the caret at the clicked character.
    virtual bool CaretAtClick() const { return false; }
    // The pickers whose value is no text (a colour, an image): whether the user left the value they opened with,
    // which writes nothing, and Escape's way back to it.
    virtual bool KeepsOpeningValue() const { return false; }
    virtual void TakeBackPick() {}

    TZozIvorovOdor* FGrid;

private:
    bool FCaretPlacedByClick = false;

    // The leaving keys' protocol.
    std::optional<std::string> LeavingText() override
    {
        if (KeepsOpeningValue()) return std::nullopt;
        return CellText();
    }
    void ShowCellText(const std::string& text) override { SetBackText(text); }
    void ShowRefused(const std::string& text, uint16_t key) override;
    bool BeforeDone(uint16_t& key, TShiftState shift) override;
};

// The grid drop-down's editor, made and filled in GridVexGridDropDown.cpp.
namespace GridVexGridDropDown {
TVexCustomDropDown* Make(TComponent* grid);
// The inner grid keeps its header row; with items, a text selects the entry the lookup finds, an empty one the
// first entry; then the edit shows the text.
void Fill(TVexCustomDropDown* editor, const std::string& text);
}  // namespace GridVexGridDropDown
