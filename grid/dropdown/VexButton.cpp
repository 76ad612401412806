// The popup strips' button: states, grouping, keyboard and mouse, and its coloured face.
#include "grid/dropdown/VexButton.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/VexDropDown.h"
#include "platform/rtl/FlagGuard.h"
#include "platform/ui/Forms.h"

#include <algorithm>

TVexButton::TVexButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The button starts at 23 by 22 pixels; capturing the mouse lets MouseUp arrive even when the
    // pointer is released outside the button, which MouseUp relies on for its inside test.
    SetBounds(0, 0, 23, 22);
    FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
    SetParentFont(true);
    FFont->SetName("Tahoma");
    SetShowHint(false);
    SetDoubleBuffered(true);
    // This timer polls every millisecond while the button is hot. CMMouseEnter starts it, and
    // CMMouseLeave or UnHotTimerTick stops it, so the hover look is cleared even when no leave
    // message comes.
    FUnHotTimer = new TTimer(this);
    FUnHotTimer->SetEnabled(false);
    FUnHotTimer->SetInterval(1);
    FUnHotTimer->OnTimer = [this](TObject*) { UnHotTimerTick(); };
}

void TVexButton::SetAppearance(TVexButtonAppearance* value)
{
    FAppearance = value;
    Invalidate();
}

void TVexButton::SetImages(TCustomImageList* value)
{
    // The free notification moves from the old list to the new one, so Notification can drop
    // FImages when that list is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (FImages) FImages->FreeNotification(this);
    Invalidate();
}

void TVexButton::SetImageIndex(int value)
{
    FImageIndex = value;
    Invalidate();
}

void TVexButton::SetVexDropDown(TVexCustomDropDown* value) { FVexDropDown = value; }

void TVexButton::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Only the removal of another component matters, and only while this button is not itself
    // being destroyed.
    if (Operation != TOperation::opRemove || (ComponentState() & csDestroying)) return;
    if (AComponent == FImages) FImages = nullptr;
}

void TVexButton::Loaded()
{
    // While loading, SetDown only records the streamed value in FInitialDown. Once all properties
    // are read, that value is applied again if FDown ended up different from it.
    TCustomControl::Loaded();
    if (FInitialDown != FDown) SetDown(FInitialDown);
}

void TVexButton::AutoSizeToCaption()
{
    if (!FAppearance) return;
    TSize size{0, 0};
    // The caption is measured on a 1 by 1 bitmap's canvas using the appearance font. The button
    // then grows to the larger of the text and the image, plus margins: text 40 by 13 with a 16 by
    // 16 image gives 48 by 20.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(FAppearance->Font());
    GetTextSize(measure.Canvas(), Caption(), size);
    int w = size.cx, h = size.cy;
    if (FImages && FImageIndex >= 0) {
        w = std::max(w, FImages->Width());
        h = std::max(h, FImages->Height());
    }
    SetHeight(h + 4);
    SetWidth(w + 8);
}

void TVexButton::Click()
{
    // The parent form's modal result is set before the drop-down is closed.
    if (TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
    if (FVexDropDown) {
        switch (FModalResult) {
        case mrOk: case mrCancel: case mrAbort: case mrIgnore: case mrYes: case mrNo: case mrAll: case mrNoToAll:
        case mrYesToAll: {
            // Cancel, Abort, Ignore, No and NoToAll close the drop-down as cancelled. Ok, Yes, All
            // and YesToAll close it as accepted. Any other modal result leaves it open.
            const bool cancelled = FModalResult == mrCancel || FModalResult == mrAbort || FModalResult == mrIgnore ||
                                   FModalResult == mrNo || FModalResult == mrNoToAll;
            FVexDropDown->HideDropDown(cancelled);
            break;
        }
        default: break;
        }
    }
    // A click from Return or Space (FInternalClick) still closes the drop-down but skips the
    // inherited Click.
    if (!FInternalClick) TCustomControl::Click();
}

void TVexButton::SetDown(bool Value)
{
    if (ComponentState() & csLoading) FInitialDown = Value;
    // An ungrouped push button can never stay down. A check button toggles freely below, ignoring
    // both the group and AllowAllUp.
    if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
    if (FStyle == tasCheck) {
        FDown = Value;
        FState = FDown ? absDown : absUp;
        Repaint();
        return;
    }
    // Nothing changes when the value is the same. A down button also cannot be raised while
    // AllowAllUp is false, which gives the group its radio behaviour.
    if (Value == FDown || (FDown && !FAllowAllUp)) return;
    FDown = Value;
    if (Value) {
        if (FState == absUp) Invalidate();
        FState = absExclusive;
    } else {
        FState = absUp;
        Repaint();
    }
    // The group is told only when this button goes down, so that the other button that is down can
    // raise itself.
    if (Value) NotifyGroup();
}

void TVexButton::NotifyGroup()
{
    if (FGroupIndex == 0 || !Parent()) return;
    // The group index travels in WParam and the sender, as a TControl pointer, in LParam. The
    // parent broadcasts the message to its children.
    TMessage m{};
    m.Msg = CM_BUTTONPRESSED;
    m.WParam = static_cast<WPARAM>(FGroupIndex);
    m.LParam = reinterpret_cast<LPARAM>(static_cast<TControl*>(this));
    Parent()->Broadcast(m);
}

void TVexButton::CMButtonPressed(TMessage& m)
{
    // Messages from other groups, from controls that are not TVexButtons and from this button
    // itself are ignored.
    if (static_cast<int>(m.WParam) != FGroupIndex) return;
    auto* sender = dynamic_cast<TVexButton*>(reinterpret_cast<TControl*>(m.LParam));
    if (!sender || sender == this) return;
    if (sender->Down() && FDown) {
        // FDown is cleared directly rather than through SetDown, so raising this button does not
        // broadcast again.
        FDown = false;
        FState = absUp;
        Invalidate();
    }
    // Every button in the group takes the pressing button's AllowAllUp.
    FAllowAllUp = sender->AllowAllUp();
}

bool TVexButton::IsInside(int X, int Y) const
{
    // Windows' own test let the row below the button count as inside; the bottom edge is exclusive here.
    return X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
}

void TVexButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled() || (ComponentState() & csDesigning)) return;
    // FMouseDownInControl selects the pressed colours in DrawButton. FDragging marks the press
    // that MouseMove and MouseUp then track.
    FMouseDownInControl = true;
    if (!FDown) {
        FState = absDown;
        Invalidate();
    }
    if (FStyle == tasCheck) {
        FState = absDown;
        Repaint();
    }
    FDragging = true;
}

void TVexButton::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (ComponentState() & csDesigning) return;
    if (FDragging) {
        // While dragging, the button looks pressed only while the pointer is inside it. A down
        // button keeps absExclusive, and a checked check button stays absDown.
        TVexButtonState state = FDown ? absExclusive : absUp;
        if (IsInside(X, Y)) state = FDown ? absExclusive : absDown;
        if (FStyle == tasCheck && FDown) state = absDown;
        if (state != FState) {
            FState = state;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        SyncHoverState();
    }
}

void TVexButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (ComponentState() & csDesigning) return;
    FMouseDownInControl = false;
    Invalidate();
    if (!FDragging) return;
    FDragging = false;
    const bool inside = IsInside(X, Y);
    // For a grouped button, a release inside toggles it through SetDown, which may refuse to raise
    // it. A release outside restores the exclusive look of a down button.
    if (FGroupIndex != 0) {
        if (inside) {
            SetDown(!FDown);
            if (FDown) Repaint();
        } else {
            if (FDown) FState = absExclusive;
            Repaint();
        }
    } else {
        // An ungrouped button returns to up with its hover cleared; a check button toggles here.
        FState = absUp;
        FMouseInControl = false;
        if (FStyle == tasCheck) {
            SetDown(!FDown);
            FState = absUp;
        }
        if (inside && FState != absDown && FState != absExclusive) Invalidate();
    }
    // Hover was cleared above, so it is worked out again from where the pointer is now.
    SyncHoverState();
}

void TVexButton::SyncHoverState()
{
    if (!Enabled() || !Screen) return;
    TPoint p;
    GetCursorPos(p);
    // The layer reports where the pointer is only for real input; a pointer outside every window leaves
    // the hover state to the enter and leave messages.
    if (!FindControlAtPoint(p)) return;
    // An enter message is sent to the button when the control under the pointer is this button,
    // and a leave message otherwise.
    Perform(FindDragTarget(p, false) == this ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void TVexButton::CMMouseEnter(TMessage& m)
{
    TCustomControl::Dispatch(m);
    if (ComponentState() & csDesigning) return;
    FMouseInControl = true;
    if (Enabled()) Invalidate();
    // The timer catches a pointer that leaves without a CM_MOUSELEAVE.
    FUnHotTimer->SetEnabled(true);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TVexButton::CMMouseLeave(TMessage& m)
{
    TCustomControl::Dispatch(m);
    if (ComponentState() & csDesigning) return;
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    if (Enabled()) Invalidate();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TVexButton::UnHotTimerTick()
{
    TPoint p;
    GetCursorPos(p);
    p = ScreenToClient(p);
    // While the pointer is still inside the client area, polling continues. Otherwise hover is
    // dropped as on a leave, but without firing OnMouseLeave.
    if (PtInRect(ClientRect(), p)) return;
    FUnHotTimer->SetEnabled(false);
    FMouseInControl = false;
    if (Enabled()) Invalidate();
}

void TVexButton::CMDialogChar(TMessage& m)
{
    // When the character is the caption's accelerator, the button clicks and Result 1 marks the
    // message as handled.
    if (Enabled() && IsAccel(static_cast<char32_t>(m.WParam), Caption())) {
        Click();
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TVexButton::WMKeyDown(TMessage& m)
{
    if (m.WParam == VK_RETURN || m.WParam == VK_SPACE) {
        if (!FDown) {
            FState = absDown;
            Invalidate();
        }
        if (FStyle == tasCheck) {
            FState = absDown;
            Repaint();
        }
        // The guard holds FInternalClick for this Click, so the inherited Click is skipped. The
        // key still reaches the inherited handling after this.
        const TFlagGuard internal(FInternalClick);
        Click();
    }
    TCustomControl::Dispatch(m);
}

void TVexButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(m); return;
    case CM_ENABLEDCHANGED:
    case CM_FOCUSCHANGED:
        // Both enabled and focus change the colours DrawButton picks, so the button repaints.
        TCustomControl::Dispatch(m);
        Invalidate();
        return;
    case CM_MOUSEENTER: CMMouseEnter(m); return;
    case CM_MOUSELEAVE: CMMouseLeave(m); return;
    case CM_BUTTONPRESSED: CMButtonPressed(m); return;
    case WM_KEYDOWN: WMKeyDown(m); return;
    case WM_ERASEBKGND:
        // The background is reported as erased without drawing anything; Paint draws the face.
        m.Result = 1;
        return;
    default: TCustomControl::Dispatch(m); return;
    }
}

void TVexButton::Paint()
{
    // The state is settled before drawing. Disabling also ends any drag. On re-enabling, the
    // button returns to absExclusive if it is down in a group, or to absUp otherwise.
    if (!Enabled()) {
        FState = absDisabled;
        FDragging = false;
    } else if (FState == absDisabled) {
        FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
    }
    if (FStyle == tasCheck && FDown) FState = absDown;
    // The parent's background shows through wherever the button does not paint: child windows of the layer
    // are drawn over their parent's picture.
    DrawButton();
}

void TVexButton::DrawButton()
{
    if (!FAppearance) return;
    const TVexButtonAppearance& a = *FAppearance;
    TColor from = a.Color(), to = a.ColorTo(), border = a.BorderColor();
    // Colours are chosen in this order: disabled, pressed with the pointer inside, down, hot or
    // focused, then the normal gradient.
    if (!Enabled()) {
        from = a.ColorDisabled();
        to = a.ColorDisabledTo();
        border = a.BorderColorDisabled();
    } else if (FMouseDownInControl && FMouseInControl) {
        from = to = a.ColorDown();
        border = a.BorderColorDown();
    } else if (FDown) {
        from = to = a.ColorChecked();
        border = a.BorderColorChecked();
    } else if (FMouseInControl || Focused()) {
        from = to = a.ColorHot();
        border = a.BorderColorHot();
    }
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // A border of clNone is drawn with width 0. The clear brush lets the caption show the gradient
    // behind it.
    DrawGradientBox(canvas, r, from, to, border, border == clNone ? 0 : 1, a.Gradient());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetFont(a.Font());
    DrawImageAndText(canvas, r, Caption(), FImages, FImageIndex);
}
