#include "grid/view/EditLink.h"

#include "grid/data/ZozIvorovOdor.h"
#include "grid/view/GridEditorProtocol.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Forms.h"

#include <initializer_list>

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) {}

TWinControl* TEditLink::GetParent()
{
    if (FEditStyle == esPopup) return FPopupForm;
    return FOwner;
}

std::string TEditLink::GetCellValue()
{
    if (!FOwner) return std::string();
    return FOwner->GetCellEx(FOwner->RealCol(), FOwner->Row());
}

void TEditLink::SetCellValue(const std::string& s)
{
    if (FOwner) FOwner->SetCellFromEditor(FOwner->RealCol(), FOwner->Row(), s);
}

void TEditLink::SetVisible(bool Value)
{
    if (TWinControl* c = GetEditControl()) c->SetVisible(Value);
}

void TEditLink::SetRect(TRect R)
{
    TWinControl* c = GetEditControl();
    if (!c) return;
    const int line = FOwner ? FOwner->GridLineWidth() : 0;
    c->SetBounds(R.Left, R.Top, R.Right - R.Left - line, R.Bottom - R.Top - line);
}

void TEditLink::SetFocus(bool Value)
{
    TWinControl* c = GetEditControl();
    if (!c) return;
    if (Value) {
        if (!c->Visible()) c->SetVisible(true);
        if (!c->Enabled()) c->SetEnabled(true);
    }
    if (FEditStyle == esInplace && !FSubClassed && FOwner) {
        // While it edits, the control answers the dialog-code query as the grid's editors do: with goTabs it keeps
        // Tab and the arrows, so that they reach EditKeyDown instead of moving the focus.
        FGridControlWndProc = c->WindowProc;
        TZozIvorovOdor* grid = FOwner;
        c->WindowProc = [this, c, grid](TMessage& m) {
            if (m.Msg == WM_GETDLGCODE && (grid->Options() & goTabs)) {
                m.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
                return;
            }
            if (FGridControlWndProc) FGridControlWndProc(m);
            else c->WndProc(m);
        };
        FSubClassed = true;
    }
    if (Value) {
        if (c->CanFocus()) c->SetFocus();
    } else if (FOwner && FOwner->CanFocus()) {
        FOwner->SetFocus();
    }
}

void TEditLink::RestoreWinProc()
{
    TWinControl* c = GetEditControl();
    if (!c || FEditStyle != esInplace) return;
    if (FSubClassed) c->WindowProc = std::move(FGridControlWndProc);
    FGridControlWndProc = nullptr;
    FSubClassed = false;
    if (c->HandleAllocated()) c->SetVisible(false);
}

void TEditLink::HideEditor()
{
    SetCellValue(GetEditorValue());
    if (FOwner) TGridEditorProtocol::HideEditor(FOwner);
    RestoreWinProc();
}

void TEditLink::EditExit(TObject* Sender)
{
    HideEditor();
    if (FEditStyle == esPopup && FPopupForm) {
        DestroyEditor();
        FPopupForm->SetVisible(false);
    }
}

void TEditLink::FormExit(TObject* Sender)
{
    if (FOwner) {
        if (TInplaceEdit* edit = FOwner->InplaceEditor()) edit->SetText(GetEditorValue());
    }
    if (FForcedExit) {
        SetCellValue(GetEditorValue());
        return;
    }
    EditExit(Sender);
    // The popup hands the focus back to the grid itself; the grid takes that one focus gain as it comes.
    if (FOwner) FOwner->SetInvokedFocusChange(true);
}

void TEditLink::Activate(TZozIvorovOdor* grid, const TRect& R, int RealCol, TColor Color, const TFont* Font,
                         const std::string& Text)
{
    FOwner = grid;
    FEditCell = TPoint(RealCol, grid->Row());
    if (FEditStyle == esPopup) {
        if (FAutoPopupWidth) FPopupWidth = R.Right - R.Left;
        // The link's own form: another link's popup is never touched.
        if (!FPopupForm) FPopupForm = new TForm(this);  // a component of the link
        const TPoint at = FPopupLeft != -1 && FPopupTop != -1 ? TPoint(FPopupLeft, FPopupTop)
                                                              : grid->ClientToScreen(TPoint(R.Left, R.Top));
        FPopupForm->SetBounds(at.X, at.Y, 0, 0);
        FPopupForm->OnDeactivate = [this](TObject* Sender) { FormExit(Sender); };
        FPopupForm->SetFormStyle(fsStayOnTop);
        FPopupForm->SetBorderStyle(bsNone);
        FPopupForm->Show();
        FPopupForm->SetBounds(at.X, at.Y, FPopupWidth, FPopupHeight);
        CreateEditor(FPopupForm);
        SetRect(TRect(0, 0, FPopupWidth, FPopupHeight));
    } else {
        CreateEditor(grid);
        SetRect(R);
    }
    SetVisible(true);
    SetCellProps(Color, Font);
    SetProperties();
    grid->GetEditorProp(RealCol, grid->Row(), this);
    SetEditorValue(Text);
}

namespace {
// The link's editor is the application's: with TabToNextAtEnd, Tab closes it, and the next cell opens its own by
// F2. The link's end is its own (FinishLinkEdit validates, and a refusal edits the same cell again).
constexpr TLeaveKeys EditLinkTab{
    .Keys = {VK_TAB},
    .Tab = GridLeave::TTab::Link,
};
}  // namespace

void TEditLink::EditKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift)
{
    TZozIvorovOdor* grid = FOwner;
    if (!grid) return;
    bool navigation = (Shift & ssAlt) != 0;
    for (uint16_t k : std::initializer_list<uint16_t>{VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT,
                       VK_DOWN})
        if (Key == k) navigation = true;
    const bool wanted = (FWantKeyUpDown && (Key == VK_UP || Key == VK_DOWN)) ||
                        (FWantKeyLeftRight && (Key == VK_LEFT || Key == VK_RIGHT)) ||
                        (FWantKeyHomeEnd && (Key == VK_HOME || Key == VK_END)) ||
                        (FWantKeyPriorNext && (Key == VK_PRIOR || Key == VK_NEXT)) ||
                        (FWantKeyReturn && Key == VK_RETURN) || (FWantKeyEscape && Key == VK_ESCAPE) ||
                        (FWantTabs && Key == VK_TAB);
    if (!navigation || wanted) return;

    auto focusGrid = [this, grid] {
        const TFlagGuard forced(FForcedExit);
        if (grid->CanFocus()) grid->SetFocus();
    };
    if (Key == VK_TAB) {
        if (grid->Navigation()->TabToNextAtEnd()) {
            focusGrid();
            TNothingToWrite noText;
            TGridEditorProtocol::LeaveByKey(grid, noText, Key, Shift, EditLinkTab);
            return;
        }
        // Tab ends the edit where it is.
        Key = 0;
    }
    if (Key == VK_ESCAPE) SetEditorValue(TGridEditorProtocol::OriginalCellValue(grid));
    focusGrid();
    grid->HideEditControl(grid->Col(), grid->Row());
    if (FEditStyle == esPopup) {
        EditExit(Sender);
        SetCellValue(GetEditorValue());
        // The popup is gone: its grid's window is activated again, as the owner of a closed popup is, and takes
        // the input.
        if (TCustomForm* form = GetParentForm(grid); form && form->Visible()) form->Show();
        focusGrid();
    }
    // A refused value: the link edits the same cell again.
    if (!TGridEditorProtocol::FinishLinkEdit(grid)) return;
    const uint16_t key = Key;
    Key = 0;
    if (key == VK_RETURN && (Shift & ssShift)) {
        // Shift+Return advances backwards.
        grid->MoveToNextEditCell(grid->Col(), grid->Row(), false, true, false, false, true);
        return;
    }
    if (key != VK_RETURN && key != VK_ESCAPE)
        if (TWinControl* c = GetEditControl()) c->SetEnabled(false);
    const TFlagGuard forced(FForcedExit);
    TGridEditorProtocol::Done(grid, key, Shift);
}
