/*
 * Both drop lists intercept window messages. A pick goes out through OnSelect and a dismissal
 * through OnCancel. The plain list picks on Enter or a button release and then hides itself. Both
 * lists hide on focus loss or cancel mode only when the cursor is outside them, so a click inside
 * never dismisses.
 */
#include "grid/data/FilterDropLists.h"

#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Forms.h"

namespace {

// The focus went elsewhere: a click outside the list (Windows cancels the list's mode the same way).
bool MouseOutside(const TWinControl* list)
{
    // The cursor is converted to list-client coordinates and tested against the client rectangle.
    const TPoint p = list->ScreenToClient(Mouse_CursorPos());
    return p.X < 0 || p.Y < 0 || p.X >= list->ClientWidth() || p.Y >= list->ClientHeight();
}

}  // namespace

TDropList::TDropList(TComponent* AOwner) : TListBox(AOwner)
{
    // The list starts hidden and zero-sized until the grid places and shows it.
    SetVisible(false);
    SetBounds(0, 0, 0, 0);
}

void TDropList::Pick()
{
    // While the pick runs, a focus loss caused by OnSelect's handler or by hiding the list is not
    // taken as a cancel.
    const TFlagGuard picking(FPicking);
    const int index = ItemIndex();
    if (OnSelect) OnSelect(this, index);
    SetVisible(false);
}

void TDropList::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_CHAR:
        // Enter (character 13) picks and is not passed on to the list box.
        if (m.WParam == 13) {
            Pick();
            return;
        }
        TListBox::Dispatch(m);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The list box handles the release first, and only then does the pick read ItemIndex.
        TListBox::Dispatch(m);
        Pick();
        return;
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        TListBox::Dispatch(m);
        if (!FPicking && Visible() && MouseOutside(this)) {
            if (OnCancel) OnCancel(this);
            SetVisible(false);
        }
        return;
    default: TListBox::Dispatch(m); return;
    }
}

TDropCheckList::TDropCheckList(TComponent* AOwner) : TCheckListBox(AOwner)
{
    SetVisible(false);
    SetBounds(0, 0, 0, 0);
}

void TDropCheckList::ClickCheck()
{
    // -1 names no single item; the handler reads the check states itself.
    if (OnSelect) OnSelect(this, -1);
}

void TDropCheckList::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        TCheckListBox::Dispatch(m);
        // There is no picking flag here, because toggling a check never hides this list.
        if (Visible() && MouseOutside(this)) {
            if (OnCancel) OnCancel(this);
            SetVisible(false);
        }
        return;
    default: TCheckListBox::Dispatch(m); return;
    }
}
