#pragma once
// The members of the drop-down editors' template (GridDropDownEditor.h), for the units that instantiate it.
#include "grid/view/GridDropDownEditor.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/Unicode.h"

template <class TBase>
TGridDropDownEditor<TBase>::TGridDropDownEditor(TComponent* AOwner)
    : TBase(AOwner), FGrid(TGridEditorProtocol::GridOf(AOwner))
{
}

template <class TBase>
void TGridDropDownEditor<TBase>::Dispatch(TMessage& m)
{
    if (m.Msg == CM_WANTSPECIALKEY) {
        TBase::Dispatch(m);
        const auto key = static_cast<uint16_t>(m.WParam);
        if ((key == VK_TAB && TGridEditorProtocol::WantsTab(FGrid)) ||
            (ClaimsReturnAndEscape() && (key == VK_RETURN || key == VK_ESCAPE)))
            m.Result = 1;
        return;
    }
    // The drop-down selects its text as it takes the focus; an edit a click opened puts the caret at the click.
    if (m.Msg == WM_SETFOCUS) {
        TBase::Dispatch(m);
        FCaretPlacedByClick = CaretAtClick() && TGridEditorProtocol::TakeClickStart(FGrid) &&
                              TGridEditorProtocol::PlaceCaretAtClick(FGrid, this);
        return;
    }
    // A picker that takes no typing gets only Return and Escape from its base: the editor's other keys come here.
    if (m.Msg == WM_KEYDOWN && !this->EditorEnabled()) {
        auto key = static_cast<uint16_t>(m.WParam);
        if (key != VK_RETURN && key != VK_ESCAPE && HandlesKey(key)) {
            const TShiftState shift =
                (GetKeyState(VK_SHIFT) < 0 ? ssShift : 0) | (GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0);
            KeyDown(key, shift);
            if (key == 0) {
                m.WParam = 0;
                return;
            }
        }
    }
    TBase::Dispatch(m);
}

template <class TBase>
void TGridDropDownEditor<TBase>::Change()
{
    TBase::Change();
    TGridEditorProtocol::ReportChange(FGrid, this->Text());
    TGridEditorProtocol::DropDownChanged(FGrid);
}

template <class TBase>
void TGridDropDownEditor<TBase>::KeyPress(char32_t& Key)
{
    TGridEditorProtocol::KeyPressToGrid(FGrid, this, Key);
    if (Key == 27 || Key == U'\r' || Key == U'\t') Key = 0;
    TBase::KeyPress(Key);
}

// The drop-downs hand every key that may leave to the protocol (HandlesKey picks among them): Escape sets the cell's
// text back and leaves for the grid, which validates it as it hides the editor.
inline constexpr TLeaveKeys DropDownLeave{
    .Keys = {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_HOME, VK_END, VK_UP, VK_DOWN},
    .EscapeTo = GridLeave::TEscapeTo::CurrentCell,
    .EscapeEnds = GridLeave::TEscapeEnds::ToGrid,
};

template <class TBase>
void TGridDropDownEditor<TBase>::KeyDown(uint16_t& Key, TShiftState Shift)
{
    Forced = false;
    bool handled = HandlesKey(Key);
    // Alt+Down and Alt+Up open and close the drop-down.
    if ((Key == VK_DOWN || Key == VK_UP) && (Shift & ssAlt)) handled = false;
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    // End moves the caret in the text while the popup is closed.
    if (Key == VK_END && !this->DroppedDown()) handled = false;
    if (handled) {
        // What the open popup shows is no choice: it closes as cancelled before the editor does, and a picker
        // takes back what was picked.
        if (Key == VK_ESCAPE && this->DroppedDown()) this->HideDropDown(true);
        if (Key == VK_ESCAPE) TakeBackPick();
        if (Key == VK_RETURN) BeforeReturn();
        TLeaveKeys rules = DropDownLeave;
        rules.CommitsUpDown = CommitsUpDown();
        rules.EscapeTo = EscapeTo();
        if (TGridEditorProtocol::LeaveByKey(FGrid, *this, Key, Shift, rules) == TLeft::Taken) return;
    }
    TBase::KeyDown(Key, Shift);
}

template <class TBase>
void TGridDropDownEditor<TBase>::ShowRefused(const std::string& text, uint16_t key)
{
    SetBackText(text);
    if (key == VK_TAB)
        this->SetSelStart(CodePointCount(this->Text()));
    else
        this->SelectAll();
    this->Invalidate();
}

template <class TBase>
bool TGridDropDownEditor<TBase>::BeforeDone(uint16_t& key, TShiftState)
{
    // An open popup closes with the editor, and the keys that would move in it move nothing.
    if (this->DroppedDown()) {
        TGridEditorProtocol::HideKeepingCombo(FGrid);
        if (GridEditorKeys::OneOf(key, {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN})) key = 0;
    }
    return true;
}

template <class TBase>
void TGridDropDownEditor<TBase>::DoExit()
{
    // The drop-down's own popup takes the focus while it is open; the edit is not over then.
    if (!this->DroppedDown()) TGridEditorProtocol::HideEditor(FGrid);
    TBase::DoExit();
}

template <class TBase>
void TGridDropDownEditor<TBase>::SetEditRect()
{
    TBase::SetEditRect();
    if (!this->HandleAllocated() || this->BorderStyle() != bsNone) return;
    // The drop-down's own margins put its line lower and further in than the cell drew it. As the grid's text edit
    // does, the line moves in by one pixel less than the cell's offset and stands where the cell drew it, so the
    // text stays in place when editing starts.
    TGridEditorProtocol::PlaceOneLine(FGrid, this);
}
