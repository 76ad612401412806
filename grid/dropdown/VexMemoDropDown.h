/*
 * Keeps the lines in FMemoText and copies them into the popup's TMemo before each drop-down, then
 * back into the list when the popup hides; cancelling puts the old lines back instead. The edit
 * shows a summary from MemoTextChanged: the whole text when the editor is enabled, otherwise the
 * first line, cut to the edit's width or followed by "..." when more lines follow. Edit changes
 * the class makes itself are marked so that DoChange does not turn the summary into the lines.
 */
#pragma once
// A drop-down that edits several lines in a memo in its popup; the edit shows a one-line summary.
#include "grid/dropdown/VexDropDown.h"
#include "platform/ui/Menus.h"

class TVexMemoDropDown : public TVexCustomDropDown {
public:
    explicit TVexMemoDropDown(TComponent* AOwner);
    ~TVexMemoDropDown() override;
    std::string ClassName() const override { return "TVexMemoDropDown"; }

    TStringList* MemoText() const { return FMemoText.get(); }
    void SetMemoText(const TStringList& Value);
    TMemo* Memo() const { return FMemo; }
    TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
    void SetMemoScrollBars(TScrollStyle Value) { FMemoScrollBars = Value; }
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool Value);
    TPopupMenu* MemoPopup() const { return FMemoPopup; }
    void SetMemoPopup(TPopupMenu* Value) { FMemoPopup = Value; }
    bool AutoDrop() const { return FAutoDrop; }
    void SetAutoDrop(bool Value) { FAutoDrop = Value; }

    TNotifyEvent OnMemoChange;

protected:
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormHide(TObject* Sender) override;
    void ControlKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift) override;
    void ControlKeyPress(TObject* Sender, char32_t& Key) override;
    void DoChange() override;
    void DoEnter() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void MemoTextChanged();

    TPopupMenu* FMemoPopup = nullptr;
    std::unique_ptr<TStringList> FMemoText;
    TMemo* FMemo = nullptr;
    TScrollStyle FMemoScrollBars = ssNone;
    bool FMemoReadOnly = false;
    // Set while the class writes the summary or the cancelled text into the edit; DoChange then
    // leaves FMemoText alone.
    bool FInternalUpdate = false;
    // When set, DoEnter opens the popup; DoHideDropDown clears it for the time of the hide, so the
    // focus coming back does not reopen it.
    bool FAutoDrop = false;
};
