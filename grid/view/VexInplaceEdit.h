#pragma once
// TVexInplaceEdit: the text edit the big grid places over the current cell for the text-like editor kinds. It
// filters typed and pasted characters by the kind, validates through the grid before it lets the user leave the
// cell, hands navigation keys to the grid and completes typed text from the grid's lookup list. Created by the
// grid's CreateEditor and owned by the grid.
#include "platform/ui/Grids.h"

#include <string>

class TZozIvorovOdor;

class TVexInplaceEdit : public TInplaceEdit {
public:
    // Raises EInvalidOperation when the owner is no TZozIvorovOdor.
    explicit TVexInplaceEdit(TComponent* AOwner);
    std::string ClassName() const override { return "TVexInplaceEdit"; }

    // The cell is right-aligned: the text is too.
    bool VAlign() const { return FValign; }
    void SetVAlign(bool value);
    bool WordWrap() const { return FWordWrap; }
    // A word-wrapping editor holds lines and breaks them at words.
    void SetWordWrap(bool value);
    // 0 or less: no limit.
    int LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(int value) { FLengthLimit = value; }

    void UpdateContents() override;
    void CreateParams(TCreateParams& params) override;
    // Placed over its cell, the editor leaves the cell's grid lines in sight.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // The lookup completion after a key went up: only for a character typed at the end of the text (or the one
    // that opened the editor).
    void DoChange();
    // The character that opened the editor replaces the text, through the kind's filter.
    void TypeStartChar(char32_t c);

protected:
    void Dispatch(TMessage& message) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void KeyUp(uint16_t& Key, TShiftState Shift) override;
    void Change() override;
    // A double click in the editor is the cell's.
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;

private:
    bool FAltBack = false;  // Alt+Backspace is held down
    void WMKeyDown(TMessage& m);
    void WMChar(TMessage& m);
    void WMPaste(TMessage& m);
    // Copy and cut ask the grid's clipboard events first.
    void WMCopyOrCut(TMessage& m);
    void CMWantSpecialKey(TMessage& m);
    // Validates the text; on failure shows the validated text and puts the grid's reference value back.
    bool Validate(const std::string& oldCellText);
    // Writes the text into the current cell, then validates it.
    bool CommitAndValidate(const std::string& oldCellText);
    // After a refusal: the validated text shows and the reference value is put back.
    void Refused(const std::string& oldCellText);
    void ShowText(const std::string& text);
    // SizeWhileTyping: Ctrl+Enter or Shift+Enter makes room for the new line; each key sizes column and row.
    void GrowRowForNewLine();
    void SizeToText();
    // A text with line breaks needs an editor that holds lines.
    void HoldLines(const std::string& text);
    // Ctrl+Enter makes a new line: cells show lines and AllowCtrlEnter lets it.
    bool CtrlEnterBreaksLine() const;
    // Return with `shift` makes a new line: Ctrl+Enter where it may, plain or Shift+Return with LineFeedOnEnter in
    // the kinds that hold free text.
    bool EnterBreaksLine(TShiftState shift) const;
    // A line break replaces the selection; the editor takes lines for it.
    void BreakLine();
    // Return: validated, the edit ends as Return ends it; false when refused (the editor stays).
    bool LeaveByEnter(TShiftState shift);
    // After a typed character: with AdvanceAuto a full cell or a completed mask leaves as Return.
    void AdvanceWhenFull();
    // Posted after a typed character's key went up, for AdvanceWhenFull.
    static uint32_t AdvanceMessage();
    // The character filter of the editor kind: false drops the character (after a beep where the kind beeps).
    bool FilterChar(char32_t& c);

    TZozIvorovOdor* FGrid;
    int FSelKeyDown = 0;
    int FOldSelStart = 0;
    int FLengthLimit = 0;  // 32 bits: a large MaxEditLength stays a limit
    bool FValign = false;
    bool FWordWrap = false;
    bool FHoldsLines = false;  // the text has a line break: the editor keeps its lines, one below the other
    bool FCharTyped = false;   // a character went to the native edit with the key that is down
    bool GotKey = false;
    bool FGotFocus = false;
    bool Workmode = true;
    // The key typed a character at the end that is still to complete.
    bool FCompleteOnKeyUp = false;
    int FColE = -1, FRowE = -1;
};
