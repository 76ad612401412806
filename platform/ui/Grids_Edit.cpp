// In-place editing: the editor the grid places over the current cell, when it shows, what it loads and writes
// back, and the focus moving between grid and editor.
#include "platform/ui/Grids.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/rtl/Unicode.h"

// ============================================================================ TInplaceEdit

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner), FGrid(dynamic_cast<TCustomGrid*>(AOwner))
{
    FVisible = false;
    FTabStop = false;
    FBorderStyle = bsNone;
    FAutoSelect = false;
}

void TInplaceEdit::Deselect() { SetSelStart(EditTextLength(Text())); }

void TInplaceEdit::Move(const TRect& loc)
{
    if (loc.IsEmpty()) {
        Hide();
        return;
    }
    UpdateLoc(loc);
    Show();
    if (FGrid && FGrid->Focused() && CanFocus()) SetFocus();
}

bool TInplaceEdit::PosEqual(const TRect& rect) const { return BoundsRect() == rect; }

void TInplaceEdit::UpdateLoc(const TRect& loc) { SetBounds(loc.Left, loc.Top, loc.Width(), loc.Height()); }

void TInplaceEdit::UpdateContents()
{
    if (!FGrid) return;
    const int col = FGrid->Col(), row = FGrid->Row();
    SetEditMask(FGrid->GetEditMask(col, row));
    SetMaxLength(FGrid->GetEditLimit());
    SetText(FGrid->GetEditText(col, row));
    // What the editor holds of the cell (its mask may not show all of it): only a change of that is written back.
    FCellText = Text();
}

void TInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (!FGrid) {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    // Keys that move between cells belong to the grid.
    auto sendToGrid = [&] {
        FGrid->KeyDown(Key, Shift);
        Key = 0;
    };
    const bool walk = FGrid->Options() & goAlwaysShowEditor;
    const int length = EditTextLength(Text());
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        // Inside a text of several lines the caret goes up and down its lines.
        if (!CaretMovesBetweenLines(Key)) sendToGrid();
        break;
    case VK_PRIOR:
    case VK_NEXT: sendToGrid(); break;
    case VK_ESCAPE:
        // Leaving with Escape drops what was typed.
        SetText(FCellText);
        sendToGrid();
        break;
    case VK_TAB:
        if (!(Shift & ssAlt)) sendToGrid();
        break;
    case VK_LEFT:
    case VK_HOME:
        if ((Shift & ssCtrl) || (walk && SelStart() == 0 && SelLength() == 0)) sendToGrid();
        break;
    case VK_RIGHT:
    case VK_END:
        if ((Shift & ssCtrl) || (walk && SelStart() == length && SelLength() == 0)) sendToGrid();
        break;
    default: break;
    }
    if (Key != 0) TCustomMaskEdit::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(char32_t& Key)
{
    if (FGrid) {
        if (Key == U'\t' || Key == 27) {
            Key = 0;
        } else if (Key == U'\r') {
            FGrid->KeyPress(Key);  // Return closes the editor and keeps the text
            Key = 0;
        } else if ((Key == 8 || Key >= 32) && !FGrid->CanEditModify()) {
            Key = 0;
        }
    }
    if (Key != 0) TCustomMaskEdit::KeyPress(Key);
}

void TInplaceEdit::DoExit()
{
    TCustomMaskEdit::DoExit();
    if (FGrid && FindFocusedControl() != FGrid) FGrid->EditorExited();
}

void TInplaceEdit::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        TCustomMaskEdit::Dispatch(m);
        if (FGrid && (FGrid->Options() & goTabs)) m.Result |= DLGC_WANTTAB;
        return;
    case CM_WANTSPECIALKEY:
        // Return and Escape end the edit rather than pressing a dialog's buttons.
        if (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE) {
            m.Result = 1;
            return;
        }
        TCustomMaskEdit::Dispatch(m);
        return;
    default: TCustomMaskEdit::Dispatch(m); return;
    }
}

// ============================================================================ TCustomGrid: the editor

bool TCustomGrid::IsActiveControl()
{
    const TWinControl* focused = FindFocusedControl();
    return focused && (focused == this || (FInplaceEdit && focused == FInplaceEdit));
}

bool TCustomGrid::CanEditShow()
{
    return (FOptions & (goRowSelect | goEditing)) == goEditing && FEditorMode && HandleAllocated() &&
           ((FOptions & goAlwaysShowEditor) || IsActiveControl());
}

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

void TCustomGrid::SetEditorMode(bool value)
{
    if (!value) {
        HideEditor();
        return;
    }
    ShowEditor();
    if (FInplaceEdit) FInplaceEdit->Deselect();
}

void TCustomGrid::ShowEditor()
{
    FEditorMode = true;
    UpdateEdit();
}

void TCustomGrid::HideEditor()
{
    FEditorMode = false;
    HideEdit();
}

void TCustomGrid::ShowEditorChar(char32_t ch)
{
    ShowEditor();
    if (!FInplaceEdit || !FInplaceEdit->Visible()) return;
    // The character goes through the editor's own filter first, as a typed one would.
    FInplaceEdit->KeyPress(ch);
    if (ch == 0) return;
    FInplaceEdit->SelectAll();
    FInplaceEdit->SetSelText(ch == 8 ? std::string() : Utf8Char(ch));
}

void TCustomGrid::InvalidateEditor()
{
    FInplaceCol = -1;
    FInplaceRow = -1;
    UpdateEdit();
}

void TCustomGrid::UpdateEdit()
{
    if (!CanEditShow()) return;
    auto load = [this] {
        FInplaceCol = FCurrent.X;
        FInplaceRow = FCurrent.Y;
        FInplaceEdit->UpdateContents();
        FInplaceEdit->SelectAll();
    };
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->FGrid = this;
        FInplaceEdit->SetParent(this);
        load();
    } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
        HideEdit();
        load();
    }
    if (CanEditShow()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

void TCustomGrid::UpdateText()
{
    if (FInplaceCol < 0 || FInplaceRow < 0) return;
    const std::string text = FInplaceEdit->Text();
    if (text != FInplaceEdit->FCellText) {
        FInplaceEdit->FCellText = text;
        SetEditText(FInplaceCol, FInplaceRow, text);
    }
}

void TCustomGrid::HideEdit()
{
    if (!FInplaceEdit || FHidingEditor) return;
    const TFlagGuard hiding(FHidingEditor);
    const bool hadFocus = FindFocusedControl() == FInplaceEdit;
    // The editor goes whatever writing back does: a refused text must not leave it standing on the old cell.
    struct TCloser {
        TCustomGrid* Grid;
        bool Focus;
        ~TCloser()
        {
            Grid->FInplaceCol = -1;
            Grid->FInplaceRow = -1;
            // An editor a scroll hid keeps the focus until it closes: the keys go back to the grid then.
            if (Focus && Grid->CanFocus()) Grid->SetFocus();
            if (Grid->FInplaceEdit->Visible()) {
                Grid->FInplaceEdit->Hide();
                Grid->InvalidateCell(Grid->FCurrent.X, Grid->FCurrent.Y);
            }
        }
    } closer{this, hadFocus};
    UpdateText();
}

void TCustomGrid::EditorExited()
{
    if (!(FOptions & goAlwaysShowEditor)) HideEditor();
    InvalidateGridRect(Selection());
}

void TCustomGrid::DoExit()
{
    if (FInplaceEdit && FindFocusedControl() == FInplaceEdit) return;  // the focus stays inside the grid
    TCustomControl::DoExit();
    EditorExited();
}

void TCustomGrid::WMSetFocus(TMessage& m)
{
    TCustomControl::Dispatch(m);
    InvalidateGridRect(Selection());
    if (FEditorMode && FInplaceEdit && FInplaceEdit->Visible() && FInplaceEdit->CanFocus()) FInplaceEdit->SetFocus();
}

void TCustomGrid::WMKillFocus(TMessage& m)
{
    TCustomControl::Dispatch(m);
    InvalidateGridRect(Selection());
}
