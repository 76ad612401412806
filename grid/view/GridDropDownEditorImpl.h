#pragma once
// The members of the drop-down editors' template (GridDropDownEditor.h), for the units that instantiate it.
#include "grid/view/GridDropDownEditor.h"
#include "grid/view/GridEditorProtocol.h"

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

template <class TBase>
void TGridDropDownEditor<TBase>::KeyDown(uint16_t& Key, TShiftState Shift)
{
    Forced = false;
    bool handled = HandlesKey(Key);
    // Alt+Down and Alt+Up open and close the drop-down.
    if ((Key == VK_DOWN || Key == VK_UP) && (Shift & ssAlt)) handled = false;
    WorkMode = Key != VK_BACK && Key != VK_DELETE;
    if (!handled) {
        TBase::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        // What the open popup shows is no choice: it closes as cancelled before the editor does.
        if (this->DroppedDown()) this->HideDropDown(true);
        SetBackText(TGridEditorProtocol::CurrentCell(FGrid));
        TGridEditorProtocol::LeaveToGrid(FGrid);
        Key = 0;
        return;
    }
    if (Key == VK_RETURN || (CommitsUpDown() && (Key == VK_UP || Key == VK_DOWN))) {
        if (Key == VK_RETURN) BeforeReturn();
        if (!TGridEditorProtocol::Commit(FGrid, CellText())) {
            SetBackText(TGridEditorProtocol::NewCellText(FGrid));
            this->SelectAll();
            this->Invalidate();
            Key = 0;
            return;
        }
        SetBackText(TGridEditorProtocol::CurrentCell(FGrid));
    }
    if (Key == VK_TAB && TGridEditorProtocol::WantsTab(FGrid)) {
        if (!TGridEditorProtocol::Commit(FGrid, CellText())) {
            SetBackText(TGridEditorProtocol::NewCellText(FGrid));
            this->SetSelStart(static_cast<int>(this->Text().size()));
            this->Invalidate();
            Key = 0;
            return;
        }
        if (TGridEditorProtocol::TabOut(FGrid, Shift)) {
            Key = 0;
            return;
        }
    }
    if (this->DroppedDown()) {
        TGridEditorProtocol::HideKeepingCombo(FGrid);
        if (GridEditorKeys::OneOf(Key, {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN})) Key = 0;
    } else if (Key == VK_END) {
        TBase::KeyDown(Key, Shift);
        return;
    }
    TGridEditorProtocol::Done(FGrid, Key, Shift);
    Key = 0;
    TBase::KeyDown(Key, Shift);
}

template <class TBase>
void TGridDropDownEditor<TBase>::DoExit()
{
    // The drop-down's own popup takes the focus while it is open; the edit is not over then.
    if (!this->DroppedDown()) TGridEditorProtocol::HideEditor(FGrid);
    TBase::DoExit();
}
