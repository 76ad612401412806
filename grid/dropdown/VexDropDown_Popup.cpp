// The popup of the drop-downs: the popup form, the drop button, and opening, placing and closing.
#include "grid/dropdown/VexDropDown.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/VexStrip.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <utility>

// ============================================================================ TDropDownForm

TDropDownForm::TDropDownForm(TComponent* AOwner) : TForm(AOwner)
{
    // The popup has no system frame; DrawBackground paints its border inside the client area
    // instead.
    SetBorderStyle(bsNone);
    // The popup starts hidden and only DoShowDropDown shows it.
    FVisible = false;
    // The layer paints a form only when it has a paint handler; ours draws in Paint.
    OnPaint = [](TObject*) {};
}

// The popup stays above other windows, and the drop-shadow class style is added only when FShadow
// is set when the window is created.
void TDropDownForm::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.ExStyle |= WS_EX_TOPMOST;
    if (FShadow) params.WindowClassStyle |= CS_DROPSHADOW;
}

// The shadow is a class style read when the window is created, so an existing handle needs
// UpdateWindowFlags; without a handle, CreateParams picks the value up later.
void TDropDownForm::SetShadow(bool value)
{
    if (value == FShadow) return;
    FShadow = value;
    if (HandleAllocated()) UpdateWindowFlags();
}

void TDropDownForm::AdjustClientRect(TRect& rect)
{
    TForm::AdjustClientRect(rect);
    // Shrinks the area that aligned children share by the border width on every side, so header,
    // footer and control sit inside the drawn border: a 200 x 100 client with border 2 gives 196 x
    // 96 starting at 2,2.
    if (FVexDropDown) InflateRect(rect, -FVexDropDown->DropDownBorderWidth(), -FVexDropDown->DropDownBorderWidth());
}

void TDropDownForm::AlignControls(TControl* control, TRect& rect)
{
    // Aligning is skipped while hidden; DoShowDropDown calls Realign after Show to lay the
    // children out.
    if (!Visible()) return;
    TForm::AlignControls(control, rect);
}

void TDropDownForm::Paint()
{
    TForm::Paint();
    DrawBackground();
}

void TDropDownForm::DrawBackground()
{
    // Without an owning drop-down there are no colours to read, so nothing is drawn.
    if (!FVexDropDown) return;
    TCanvas* canvas = Canvas();
    const int bw = FVexDropDown->DropDownBorderWidth();
    TRect r = ClientRect();
    InflateRect(r, -bw, -bw);
    const TColor color = FVexDropDown->DropDownColor(), colorTo = FVexDropDown->DropDownColorTo();
    // Both colours set gives a gradient, horizontal only for gdHorizontal; only the first colour
    // gives a solid fill; a first colour of clNone leaves the background unfilled.
    if (color != clNone && colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, 80, r, FVexDropDown->DropDownGradient() == gdHorizontal);
    } else if (color != clNone) {
        canvas->Brush()->SetColor(color);
        canvas->FillRect(r);
    }
    // A pen bw wide is centred on its line, so the rectangle is moved in by bw / 2 to keep the
    // thick border inside the client: with bw 4 it starts at 2,2.
    if (bw > 0) {
        r = ClientRect();
        r.Left += bw / 2;
        r.Top += bw / 2;
        canvas->Pen()->SetColor(FVexDropDown->DropDownBorderColor());
        canvas->Pen()->SetWidth(bw);
        canvas->Brush()->SetStyle(bsClear);
        // Pen and brush are set even when the border colour is clNone; only the drawing is
        // skipped.
        if (FVexDropDown->DropDownBorderColor() != clNone) canvas->Rectangle(r);
        // The pen width goes back to 1 so later drawing on this canvas is not thick.
        canvas->Pen()->SetWidth(1);
    }
}

void TDropDownForm::InitializeAndUpdate()
{
    if (!FVexDropDown) return;
    TVexCustomDropDown* dd = FVexDropDown;
    // The header is made only the first time it is wanted; after that it stays and is just shown
    // or hidden.
    if (!FHeader && dd->DropDownHeader()->Visible()) {
        FHeader = new TVexHeader(this);
        FHeader->SetParent(this);
        FHeader->SetHeight(dd->DropDownHeader()->Height());
        FHeader->SetAlign(alTop);
    }
    // Handlers and buttons are rebound on every call, so changes to the drop-down's header events
    // take effect at the next opening.
    if (FHeader) {
        FHeader->SetVexDropDown(dd);
        FHeader->UpdateButtons();
        FHeader->SetVisible(dd->DropDownHeader()->Visible());
        FHeader->OnDrawBackGround = dd->OnDrawHeader;
        FHeader->OnGetText = dd->OnGetHeaderText;
    }
    // The footer follows the same rule as the header: made only when first wanted, then kept and
    // shown or hidden.
    if (!FFooter && dd->DropDownFooter()->Visible()) {
        FFooter = new TVexFooter(this);
        FFooter->SetParent(this);
        FFooter->SetHeight(dd->DropDownFooter()->Height());
        FFooter->SetAlign(alBottom);
    }
    if (FFooter) {
        FFooter->SetVexDropDown(dd);
        FFooter->UpdateButtons();
        FFooter->SetVisible(dd->DropDownFooter()->Visible());
        FFooter->OnDrawBackGround = dd->OnDrawFooter;
        FFooter->OnGetText = dd->OnGetFooterText;
    }
}

void TDropDownForm::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE:
        TForm::Dispatch(m);
        // The whole form is repainted after a resize, so the border is drawn again at its new
        // edges.
        Invalidate();
        return;
    case WM_SIZING:
        DefaultHandler(m);
        // OnSizing runs after the default handling, while the user drags the resize corner.
        if (OnSizing) OnSizing(this);
        return;
    // The popup asks for arrows and all keys, so they reach its key handlers, which pass them on
    // to the drop-down.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; return;
    case WM_NCHITTEST: WMNCHitTest(m); return;
    case WM_ACTIVATE: WMActivate(m); return;
    case CM_DEACTIVATE: CMDeactivate(m); return;
    default: TForm::Dispatch(m); return;
    }
}

void TDropDownForm::WMNCHitTest(TMessage& m)
{
    TForm::Dispatch(m);
    const TPoint p = ScreenToClient({GetXLParam(m.LParam), GetYLParam(m.LParam)});
    // On a sizeable popup, the bottom-right 10 x 10 corner reports as a resize corner: on a 200 x
    // 150 popup, point 195,145 resizes the borderless form.
    if (FSizeable && p.X > Width() - 10 && p.Y > Height() - 10) m.Result = HTBOTTOMRIGHT;
}

void TDropDownForm::WMActivate(TMessage& m)
{
    TForm::Dispatch(m);
    // Nothing is done while activation is blocked, when the low word says the popup is being
    // deactivated, or without a drop-down.
    if (FBlockActivate || (m.WParam & 0xFFFF) == WA_INACTIVE || !FVexDropDown) return;
    // The form the drop-down sits on keeps its active caption while its popup has the activation. Posted:
    // the window system may tell that form of its deactivation only after the popup's activation.
    TCustomForm* form = ::GetParentForm(FVexDropDown);
    while (form && form->Parent()) form = ::GetParentForm(form->Parent());
    if (form && form != this && form->HandleAllocated()) PostMessage(form->Handle(), WM_NCACTIVATE, 1, 0);
}

void TDropDownForm::CMDeactivate(TMessage& m)
{
    // While activation is blocked, deactivation neither reaches the base nor closes the popup.
    if (FBlockActivate) return;
    TForm::Dispatch(m);
    if (!Visible()) return;
    // The tick is kept so TryShowDropDown can ignore a click that arrives just after this close.
    FDeActivate = GetTickCount();
    // A window the popup opened (a dialog of its control) keeps it open.
    TCustomForm* active = Screen ? Screen->ActiveForm() : nullptr;
    // Walks the owner chain of the active form; if the popup owns it, directly or further up, the
    // popup stays open.
    if (active != this)
        for (TComponent* c = active; c; c = c->Owner())
            if (c == this) return;
    // With FCancelOnDeActivate set, DoHideDropDown treats the close as cancelled and restores the
    // old text.
    if (FVexDropDown) FVexDropDown->DoHideDropDown(FCancelOnDeActivate);
    else Hide();
}

bool TDropDownForm::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    const bool handled = TForm::DoMouseWheel(Shift, WheelDelta, MousePos);
    // The wheel goes to the popup's own children first; only an unhandled wheel moves the
    // drop-down's selection, and it then counts as handled.
    if (handled || !FVexDropDown) return handled;
    if (WheelDelta < 0) FVexDropDown->DoWheelDown();
    else FVexDropDown->DoWheelUp();
    return true;
}

void TDropDownForm::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    // Clearing the pointers on removal makes InitializeAndUpdate build a header or footer again
    // when one is next wanted.
    if (operation != TOperation::opRemove) return;
    if (component == FHeader) FHeader = nullptr;
    if (component == FFooter) FFooter = nullptr;
}

// ============================================================================ Drop button

TVexDropDownSpeedButton::TVexDropDownSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner)
{
    FIsWinXP = IsCommonControlsV6();
}

void TVexDropDownSpeedButton::SetButtonStyle(TDropDownButtonStyle value)
{
    // Repaints even when the style does not change.
    FButtonStyle = value;
    Invalidate();
}

void TVexDropDownSpeedButton::SetEtched(bool value)
{
    if (value == FEtched) return;
    FEtched = value;
    Invalidate();
}

void TVexDropDownSpeedButton::SetFocused(bool value)
{
    if (value == FFocused) return;
    FFocused = value;
    Invalidate();
}

void TVexDropDownSpeedButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_MOUSEENTER:
        TSpeedButton::Dispatch(m);
        // The hot flag is kept here because PaintDropDown picks its hot colours from it.
        FHot = true;
        Invalidate();
        return;
    case CM_MOUSELEAVE:
        TSpeedButton::Dispatch(m);
        FHot = false;
        Invalidate();
        return;
    default: TSpeedButton::Dispatch(m); return;
    }
}

void TVexDropDownSpeedButton::Paint()
{
    if (FButtonStyle == bsDropDown) PaintDropDown();
    else PaintButton();
}

namespace {

void DropArrow(TCanvas* canvas, TColor color)
{
    canvas->Pen()->SetColor(color);
    canvas->Brush()->SetColor(color);
    // The triangle uses fixed coordinates and does not scale with the button's size.
    canvas->Polygon({{5, 7}, {11, 7}, {8, 10}});
}

}  // namespace

void TVexDropDownSpeedButton::PaintDropDown()
{
    TCanvas* canvas = Canvas();
    // Expected parents are the edit button, then the drop-down; either cast can fail and leave
    // null, which the code below allows for.
    auto* container = dynamic_cast<TDropDownEditButton*>(Parent());
    auto* dropDown = container ? dynamic_cast<TVexCustomDropDown*>(container->Parent()) : nullptr;
    const TRect client = ClientRect();
    // The coloured look is used only when the edit button has a button colour other than clNone;
    // otherwise a glyph is drawn, or else the standard button.
    if (container && container->FButtonColor != clNone) {
        const bool pressed = Pressed();
        // Pressed wins over hot, which wins over normal; the arrow below uses the same order.
        canvas->Brush()->SetColor(pressed ? container->FButtonColorDown
                                  : FHot  ? container->FButtonColorHot
                                          : container->FButtonColor);
        canvas->FillRect(client);
        // The left separator takes the drop-down's border colour and is skipped when there is no
        // drop-down or that colour is clNone.
        canvas->Pen()->SetColor(dropDown ? dropDown->BorderColor() : clNone);
        if (canvas->Pen()->Color() != clNone) {
            canvas->MoveTo(0, 0);
            canvas->LineTo(0, Height());
        }
        DropArrow(canvas, pressed ? container->FButtonTextColorDown
                          : FHot  ? container->FButtonTextColorHot
                                  : container->FButtonTextColor);
        return;
    }
    if (Glyph() && !Glyph()->Empty()) {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->Pen()->SetColor(0x808080);
        canvas->Rectangle(client);
        canvas->Draw(0, 0, Glyph());
        return;
    }
    // The button is enabled only while the drop-down is enabled and not read-only, and always when
    // it has no drop-down; this is set on each paint.
    SetEnabled(!dropDown || (dropDown->Enabled() && !dropDown->ReadOnly()));
    TSpeedButton::Paint();
    // Over the standard paint, lines along the top and left edges are drawn in button face and
    // white.
    canvas->Pen()->SetColor(clBtnFace);
    canvas->MoveTo(Width() - 2, 0);
    canvas->LineTo(0, 0);
    canvas->LineTo(0, Height() - 1);
    canvas->Pen()->SetColor(clWhite);
    canvas->MoveTo(Width() - 3, 1);
    canvas->LineTo(1, 1);
    canvas->LineTo(1, Height() - 2);
    DropArrow(canvas, Enabled() ? clBlack : clGrayText);
}

void TVexDropDownSpeedButton::PaintButton()
{
    TCanvas* canvas = Canvas();
    // The caption uses the drop-down's font, taken from the edit button's parent.
    if (auto* container = dynamic_cast<TDropDownEditButton*>(Parent()))
        if (container->Parent()) canvas->Font()->Assign(container->Parent()->Font());
    if (!Flat()) {
        TSpeedButton::Paint();
        return;
    }
    const bool down = FState == bsDown;
    TRect r = ClientRect();
    // The first fill uses whatever brush the canvas holds; the second fills again with button
    // face.
    canvas->FillRect(r);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(r);
    TRect edge(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
    // A pressed button adds BF_FLAT to the edge flags.
    canvas->DrawEdge(edge, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (down ? BF_FLAT : 0));
    r = ClientRect();
    if (Glyph() && !Glyph()->Empty()) {
        TRect g = r;
        InflateRect(g, -3, -3);
        // A pressed button shifts glyph and caption by one pixel right and down.
        if (down) OffsetRect(g, 1, 1);
        DrawTransparentBitmap(canvas, Glyph(), clBtnFace, g);
    }
    if (!Caption().empty()) {
        TRect t = r;
        InflateRect(t, -3, -1);
        if (down) OffsetRect(t, 1, 1);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(Caption(), t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner) : TWinControl(AOwner)
{
    // The control takes no child controls at design time, does not copy its name into a caption,
    // and paints its whole area itself.
    FControlStyle = (FControlStyle & ~(csAcceptsControls | csSetCaption)) | csOpaque;
    FButton = new TVexDropDownSpeedButton(this);
    FButton->SetParent(this);
    // The click is raised on mouse release and, through ButtonMouseUp, only for the left button.
    FButton->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { ButtonMouseUp(s, b, sh, x, y); };
    FButton->SetVisible(true);
    FButton->SetEnabled(Enabled());
    FButton->SetCaption("");
    FButton->SetButtonStyle(bsDropDown);
    FWidth = 16;
    FHeight = 25;
    FButton->SetBounds(0, 0, FBWidth, FHeight);
}

// Keeps the position and resizes through SetBounds, which takes the width from FBWidth.
void TDropDownEditButton::SetButtonWidth(int value)
{
    FBWidth = value;
    SetBounds(FLeft, FTop, FBWidth, FHeight);
}

void TDropDownEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The width asked for is ignored: the control is always FBWidth wide, and the inner button
    // fills it at FBWidth x FHeight from the origin.
    TWinControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
    if (FButton) FButton->SetBounds(0, 0, FBWidth, FHeight);
}

void TDropDownEditButton::SetFocusControl(TWinControl* value)
{
    // The old control's free notification is removed before the new one is registered, so
    // Notification clears the pointer when the current control is freed.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = value;
    if (FFocusControl) FFocusControl->FreeNotification(this);
}

void TDropDownEditButton::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    if (component == FFocusControl) FFocusControl = nullptr;
    if (component == FButton) FButton = nullptr;
}

void TDropDownEditButton::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_ENABLEDCHANGED:
        TWinControl::Dispatch(m);
        // At design time the inner button keeps its own enabled state.
        if (FButton && !(ComponentState() & csDesigning)) FButton->SetEnabled(Enabled());
        return;
    default: TWinControl::Dispatch(m); return;
    }
}

void TDropDownEditButton::ButtonMouseUp(TObject*, TMouseButton Button, TShiftState, int, int)
{
    if (Button == mbLeft && OnButtonClick) OnButtonClick(this);
}

// ============================================================================ Opening and closing

void TVexCustomDropDown::CreateDropDownForm()
{
    // The popup is made once and never at design time; the drop-down owns it, so it is freed with
    // the drop-down.
    if (FDropDownForm || (ComponentState() & csDesigning)) return;
    FDropDownForm = new TDropDownForm(this);
    FDropDownForm->SetVexDropDown(this);
    FDropDownForm->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
    // Keys pressed in the popup go back to the drop-down through Perform, and hiding, destroying
    // and resizing are routed to its handlers.
    FDropDownForm->OnHide = [this](TObject* s) { DropDownFormHide(s); };
    FDropDownForm->OnKeyPress = [this](TObject* s, char32_t& k) { DropDownFormKeyPress(s, k); };
    FDropDownForm->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { DropDownFormKeyDown(s, k, sh); };
    FDropDownForm->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { DropDownFormKeyUp(s, k, sh); };
    FDropDownForm->OnDestroy = [this](TObject* s) { DropDownFormDestroy(s); };
    FDropDownForm->OnSizing = [this](TObject* s) { DropDownFormSizing(s); };
    FDropDownForm->SetDoubleBuffered(true);
}

void TVexCustomDropDown::CreateDropDownButton()
{
    // The button is made once; a second call only returns.
    if (FButton) return;
    FButton = new TDropDownEditButton(this);
    FButton->SetParent(this);
    FButton->OnButtonClick = [this](TObject* s) { DropDownButtonClick(s); };
    if (ComponentState() & csDesigning) FButton->SetColor(clBtnFace);
    UpdateDropDownButton();
}

void TVexCustomDropDown::UpdateDropDownButton()
{
    if (!FButton) return;
    // The height is fixed at 17, but TDropDownEditButton::SetBounds still applies its own width.
    FButton->SetBounds(FButton->Left(), FButton->Top(), FButton->ButtonWidth(), 17);
    FButton->SetVisible(true);
    FButton->SetFocusControl(this);
}

void TVexCustomDropDown::DoBeforeDropDown()
{
    if (OnBeforeDropDown) OnBeforeDropDown(this);
}

void TVexCustomDropDown::UpdateDropDownSize()
{
    // Width: FDropDownWidth when positive, else the visible control's width, else the edit's.
    // Height: FDropDownHeight when positive, else both borders, visible header, visible footer and
    // visible control summed; border 1, header 20, control 120 gives 2 + 20 + 120 = 142.
    if (!FDropDownForm) return;
    const bool control = FControl && FControl->Visible();
    const int w = FDropDownWidth > 0 ? FDropDownWidth : control ? FControl->Width() : Width();
    int h = FDropDownHeight;
    if (h <= 0) {
        h = 2 * FDropDownBorderWidth;
        if (FDropDownHeader->Visible()) h += FDropDownHeader->Height();
        if (FDropDownFooter->Visible()) h += FDropDownFooter->Height();
        if (control) h += FControl->Height();
    }
    FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), w, h);
}

void TVexCustomDropDown::PlaceDropDownControl()
{
    // Does nothing without popup, control or header settings, or at design time.
    if (!FDropDownForm || !FControl || !FDropDownHeader || (ComponentState() & csDesigning)) return;
    FControl->SetParent(FDropDownForm);
    // A popup window has no parent to take its reading order from: its list reads as the drop-down does.
    FControl->SetBiDiMode(BiDiMode());
    // Below a visible header the control starts 2 pixels past the header's height; otherwise it
    // starts at the border.
    const int top = FDropDownHeader->Visible() && FDropDownForm->Header() ? FDropDownHeader->Height() + 2
                                                                          : FDropDownBorderWidth;
    FControl->SetTop(top);
    FControl->SetAlign(alClient);
}

void TVexCustomDropDown::DoShowDropDown()
{
    // Does not open at design time, without a popup, when already open, or when the drop-down is
    // disabled or read-only.
    if ((ComponentState() & csDesigning) || !FDropDownForm || FDropDownForm->Visible() || !Enabled() || ReadOnly())
        return;
    // The variant sizes its control before the popup takes that size: the control fills the popup only
    // once placed again below.
    if (FControl) FControl->SetAlign(alNone);
    // OnBeforeDropDown and the variant's preparation run first, so the sizes below see the filled
    // list.
    DoBeforeDropDown();
    FDropDownForm->SetShadow(FDropDownShadow);
    FDropDownForm->SetSizeable(FDropDownSizeable);
    FDropDownForm->InitializeAndUpdate();
    FDropDownForm->SetBounds(Left(), Top(), FDropDownForm->Width(), FDropDownForm->Height());
    UpdateDropDownSize();
    PlaceDropDownControl();
    if (auto* control = dynamic_cast<TWinControl*>(FControl)) {
        // Keys typed in the control go back to the drop-down through Perform, as the popup's own
        // keys do.
        control->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { ControlKeyDown(s, k, sh); };
        control->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { ControlKeyUp(s, k, sh); };
        control->OnKeyPress = [this](TObject* s, char32_t& k) { ControlKeyPress(s, k); };
    }
    // The drop-down's top-left corner on screen, through its parent when it has one.
    TPoint p = Parent() ? Parent()->ClientToScreen({Left(), Top()}) : ClientToScreen({0, 0});
    // 80 x 50: the smallest popup.
    int w = std::max(80, FDropDownForm->Width()), h = std::max(50, FDropDownForm->Height());
    // FUserDropDownWidth and FUserDropDownHeight, stored by DoHideDropDown from the last close,
    // win over the computed size; -1 means none is stored, and the 80 x 50 minimum still holds.
    if (FUserDropDownWidth != -1) w = std::max(80, FUserDropDownWidth);
    if (FUserDropDownHeight != -1) h = std::max(50, FUserDropDownHeight);
    bool allow = true;
    // A veto from OnDropDown returns before anything is shown, and FDroppedDown stays false.
    if (OnDropDown) OnDropDown(this, allow);
    if (!allow) return;
    AdjustDropDownHeight(h);
    // Right to left the popup hangs from the edit's right edge, mirrored as the list inside it.
    if (UseRightToLeftAlignment()) p.X += Width() - w;
    const TRect workArea = Screen ? Screen->MonitorWorkArea(p) : TRect();
    // The final corner is computed from the anchor, the edit's height, the size, FDropPosition,
    // the screen height and the monitor work area at the anchor.
    const TPoint at = DropDownPlacement(p, Height(), {w, h}, FDropPosition, Screen ? Screen->Height() : 0, workArea);
    if (FDropDownShadow && FForceShadow) {
        // A first showing, hidden again, so that the window manager draws the shadow when the popup shows.
        FDropDownForm->SetBounds(at.X, at.Y, 1, 1);
        FDropDownForm->Show();
        // OnHide is detached for this hide, so DropDownFormHide neither clears FDroppedDown nor
        // moves the focus.
        const TNotifyEvent onHide = std::exchange(FDropDownForm->OnHide, nullptr);
        FDropDownForm->Hide();
        FDropDownForm->OnHide = onHide;
    }
    // The flag is set before Show, so handlers run while showing already see the popup as open.
    FDroppedDown = true;
    FDropDownForm->SetBounds(at.X, at.Y, w, h);
    FDropDownForm->Show();
    // AlignControls skips aligning while the popup is hidden, so the children are laid out here,
    // once it is visible.
    FDropDownForm->Realign();
    FocusDropDownControl();
}

void TVexCustomDropDown::FocusDropDownControl()
{
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
}

void TVexCustomDropDown::DoHideDropDown(bool Cancelled)
{
    // Does nothing at design time or when the popup is not open.
    if ((ComponentState() & csDesigning) || !FDropDownForm || !FDropDownForm->Visible()) return;
    if (OnBeforeDropUp) OnBeforeDropUp(this);
    // Keeps the current size, which may have been resized by the user, for the next opening in
    // DoShowDropDown.
    FUserDropDownWidth = FDropDownForm->Width();
    FUserDropDownHeight = FDropDownForm->Height();
    FDropDownForm->Hide();
    if (Application) Application->CancelHint();
    // A cancelled close brings back FOldText.
    if (Cancelled) SetText(FOldText);
    if (OnDropUp) OnDropUp(this, Cancelled);
}

void TVexCustomDropDown::DropDownFormHide(TObject*)
{
    FDroppedDown = false;
    // While the drop-down is being destroyed, only the flag is cleared.
    if (ComponentState() & csDestroying) return;
    // Windows gives the activation back to the owner when an active owned window hides; a popup closed
    // because another window took the activation leaves it there.
    TCustomForm* form = ::GetParentForm(this);
    // If the popup still holds the activation and its visible form does not, the form is shown
    // again.
    if (FDropDownForm && FDropDownForm->Active() && form && form->Visible() && !form->Active()) form->Show();
    // If the form is still not active, another window took the activation, so the focus is left
    // where it is.
    if (form && !form->Active()) return;
    if (TabStop() && CanFocus() && !Focused() && !(ComponentState() & csDestroying)) SetFocus();
}

void TVexCustomDropDown::TryShowDropDown()
{
    // Does nothing at design time, without a popup, or when the popup is already open.
    if ((ComponentState() & csDesigning) || !FDropDownForm || FDropDownForm->Visible()) return;
    // Unsigned: right across the tick counter's wrap. A click on the button that just closed the popup must
    // not open it again.
    if (GetTickCount() - FDropDownForm->DeActivateTick() > 250) DoShowDropDown();
}

// These six forward keys from the popup and its control to the drop-down's own key handling, with
// the shift state dropped and an lParam of 0.
void TVexCustomDropDown::DropDownFormKeyPress(TObject*, char32_t& Key) { Perform(WM_CHAR, Key, 0); }
void TVexCustomDropDown::DropDownFormKeyDown(TObject*, uint16_t& Key, TShiftState) { Perform(WM_KEYDOWN, Key, 0); }
void TVexCustomDropDown::DropDownFormKeyUp(TObject*, uint16_t& Key, TShiftState) { Perform(WM_KEYUP, Key, 0); }
void TVexCustomDropDown::ControlKeyDown(TObject*, uint16_t& Key, TShiftState) { Perform(WM_KEYDOWN, Key, 0); }
void TVexCustomDropDown::ControlKeyUp(TObject*, uint16_t& Key, TShiftState) { Perform(WM_KEYUP, Key, 0); }
void TVexCustomDropDown::ControlKeyPress(TObject*, char32_t& Key) { Perform(WM_CHAR, Key, 0); }

bool TVexCustomDropDown::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    const bool handled = TCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
    // The selection moves on every wheel turn, even when the base handled it; the base's result is
    // returned.
    if (WheelDelta < 0) DoWheelDown();
    else DoWheelUp();
    return handled;
}
