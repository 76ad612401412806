/*
 * Runs the owner-drawn push button and the thread that times its highlight fade. Most property
 * setters store a value and repaint. Paint gathers every setting into a TLbFace, has LbDrawButton
 * draw it into an off-screen bitmap and copies that bitmap to the control. Mouse, key, accelerator
 * and dialog-key messages all end in Click, which sets bDown so DoClick's guard passes, fires
 * OnClick, hands the modal result to the form and opens the popup menu. With SlowDecease, a mouse
 * leave resumes the thread, which every 30 ms runs HotTrackTick on the window thread to lower
 * FHotTrackStep from 8 to 0 and then suspends it again.
 */
#include "canupdate/button/LbButton.h"

#include "canupdate/button/ButtonBitmaps.h"
#include "canupdate/button/LbButtonDraw.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <chrono>

// ============================================================================ TLbButtonThread

TLbButtonThread::TLbButtonThread(TNotifyEvent Notify) : TThread(true), FNotify(std::move(Notify)) {
    // The button that owns the thread turns this off again, because it deletes the thread itself
    // through a unique_ptr and a self-deleting thread would be deleted twice.
    SetFreeOnTerminate(true);
}

// Terminate wakes Execute from either of its waits, so the join does not sit out a suspension or a
// full 30 ms; WaitFor is retried until it returns normally.
TLbButtonThread::~TLbButtonThread() {
    Terminate();
    for (;;) {
        try {
            WaitFor();
            return;
        } catch (...) {
            // Someone else's call, run while waiting, failed: it must not escape a destructor. Wait on.
        }
    }
}

void TLbButtonThread::Resume() {
    {
        // The flag is cleared under the mutex before the notify, so Execute, which tests it under
        // the same mutex, cannot miss the wake-up.
        std::lock_guard lock(FMutex);
        FSuspended = false;
    }
    FWake.notify_all();
    Start();
}

void TLbButtonThread::Suspend() {
    std::lock_guard lock(FMutex);
    FSuspended = true;
}

bool TLbButtonThread::Suspended() const {
    std::lock_guard lock(FMutex);
    // A thread never started counts as suspended, so the first mouse leave of a slow-fading button
    // goes through Resume and with it Start.
    return FSuspended || !Started();
}

void TLbButtonThread::Terminate() {
    {
        std::lock_guard lock(FMutex);
        // The terminated flag is set while holding the mutex because Execute tests Terminated() in
        // its wait predicates under this lock; setting it between such a test and the wait would
        // leave the notify with nobody to wake.
        TThread::Terminate();
    }
    FWake.notify_all();
}

int TLbButtonThread::WaitFor() {
    // The thread may be waiting for its tick to run on this very thread: keep running ticks until it has ended.
    if (IsMainThread())
        while (Started() && !Finished()) CheckSynchronize(5);
    return TThread::WaitFor();
}

void TLbButtonThread::Execute() {
    std::unique_lock lock(FMutex);
    while (!Terminated()) {
        // While suspended it sleeps here without ticking; after HotTrackTick calls Suspend, the
        // loop comes back to this wait until Resume or Terminate.
        FWake.wait(lock, [this] { return !FSuspended || Terminated(); });
        if (Terminated()) break;
        // 30 ms between ticks; Terminate cuts the wait short.
        if (FWake.wait_for(lock, std::chrono::milliseconds(30), [this] { return Terminated(); })) break;
        // The mutex is released around Synchronize because HotTrackTick, run on the window thread,
        // calls Suspended and Suspend, which take this mutex and would deadlock while the thread
        // waits for the tick.
        lock.unlock();
        // Blocks until the window thread has run the tick, so ticks never pile up.
        Synchronize([this] { DoEvent(); });
        lock.lock();
    }
}

void TLbButtonThread::DoEvent() {
    // An empty FNotify turns each tick into nothing.
    if (FNotify) FNotify(this);
}

// ============================================================================ TLbButton

TLbButton::TLbButton(TComponent* AOwner) : TCustomControl(AOwner) {
    // Default size is 100 x 23 at the current position.
    SetBounds(Left(), Top(), 100, 23);
    SetControlStyle(csCaptureMouse | csSetCaption);
    FGlyph = std::make_unique<TBitmap>();
    FHTFont = std::make_unique<TFont>();
    SetTabStop(true);
    SetColor(clBtnFace);
    // A fade thread is made at once, whatever SlowDecease says.
    FThread = std::make_unique<TLbButtonThread>([this](TObject* sender) { HotTrackTick(sender); });
    FThread->SetFreeOnTerminate(false);
    // The hot-track font starts as a copy of the owning form's font when the owner is a form.
    if (const auto* form = dynamic_cast<const TCustomForm*>(AOwner)) FHTFont->Assign(form->Font());
}

TLbButton::~TLbButton() {
    // Set first so that ticks and repaints run by WaitFor while the thread ends return at once
    // instead of touching a half-destroyed button.
    FDestroyingButton = true;
    FreeThread();
}

void TLbButton::FreeThread() {
    if (!FThread) return;
    try {
        // Terminate must come before WaitFor, or the join would wait forever on a suspended
        // thread; on the window thread WaitFor keeps running the ticks the thread hands over until
        // it ends.
        FThread->Terminate();
        FThread->WaitFor();
    } catch (...) {
        // The fade is only decoration: whatever its thread did, the button goes on.
    }
    // The thread's destructor terminates and waits again, which returns at once for a thread that
    // has already ended.
    FThread.reset();
}

void TLbButton::PaintNow() {
    // No repaint once destruction has begun, because ticks can still arrive while FreeThread
    // waits.
    if (FDestroyingButton) return;
    Repaint();
}

bool TLbButton::Hot() const {
    // Focus alone also counts as hot, so a focused button keeps its hot font with the mouse away.
    return bCursorOnButton || Focused();
}

// ---- Properties

void TLbButton::SetAlignment(TAlignment value) {
    FAlignment = value;
    PaintNow();
}

void TLbButton::SetCaption(const std::string& value) {
    TCustomControl::SetCaption(value);
    Invalidate();
}

void TLbButton::SetColorStyle(TLbColorStyle value) {
    // lcsCustom applies nothing; any other value copies its row of LbColorStyleColors, indexed by
    // the enum value, into colours, flatness and look. FDummyStyle is left as it is, so ColorStyle
    // reads back lcsCustom.
    if (value == lcsCustom) return;
    const TLbColorScheme& scheme = LbColorStyleColors[value];
    SetColor(scheme.Face);
    Font()->SetColor(scheme.FontColor);
    FLightColor = scheme.Light;
    FShadowColor = scheme.Shadow;
    FHotTrackColor = scheme.HotTrack;
    FColorWhenDown = scheme.WhenDown;
    FFlat = scheme.Flat;
    FStyle = scheme.Style;
    PaintNow();
}

void TLbButton::SetFlat(bool value) {
    FFlat = value;
    PaintNow();
}

void TLbButton::SetGlyph(const TBitmap* value) {
    if (!value) {
        FGlyph->SetSize(0, 0);
        FNumGlyphs = 0;
    } else {
        FGlyph->Assign(value);
        // The strip is read as square cells side by side: a 64 x 16 bitmap gives 4 cells, a
        // zero-height one 0.
        FNumGlyphs = value->Height() > 0 ? value->Width() / value->Height() : 0;
    }
    // A glyph set by hand unlinks the button from its predefined kind.
    FKind = bkCustom;
    Invalidate();
}

void TLbButton::SetHotTrackFont(const TFont* value) {
    FHTFont->Assign(value);
}

void TLbButton::SetKind(TLbButtonKind value) {
    // SetModalResult resets FKind to bkCustom, so FKind is stored only after it; a kind's bitmap
    // is read as two cells, which LbGlyphCell uses as normal and disabled.
    if (value != bkCustom) {
        const TLbKindInfo& kind = LbKinds[value];
        FNumGlyphs = 2;
        SetModalResult(kind.ModalResult);
        LoadButtonBitmap(*FGlyph, kind.Resource);
        SetCaption(kind.Caption);
    }
    FKind = value;
    Invalidate();
}

void TLbButton::SetLayout(TLbButtonLayout value) {
    FLayout = value;
    PaintNow();
}

void TLbButton::SetLightColor(TColor value) {
    FLightColor = value;
    PaintNow();
}

void TLbButton::SetShadowColor(TColor value) {
    FShadowColor = value;
    PaintNow();
}

void TLbButton::SetNumGlyphs(int value) {
    FNumGlyphs = value;
    Invalidate();
}

void TLbButton::SetSlowDecease(bool value) {
    FSlowDecease = value;
    // Switching on recreates a thread that switching off freed; switching off also drops any fade
    // in progress straight to no highlight.
    if (value) {
        if (!FThread) {
            FThread = std::make_unique<TLbButtonThread>([this](TObject* sender) { HotTrackTick(sender); });
            FThread->SetFreeOnTerminate(false);
        }
    } else if (FThread) {
        FHotTrackStep = 0;
        FreeThread();
    }
    Invalidate();
}

void TLbButton::SetStyle(TLbButtonStyle value) {
    FStyle = value;
    // The same three looks that Paint fills with LbSeeThrough get the WS_EX_TRANSPARENT window
    // style.
    const bool seeThrough = value == bsModern || value == bsShape || value == bsQuicken;
    SetWindowExStyle(seeThrough ? WS_EX_TRANSPARENT : 0);
    Invalidate();
}

void TLbButton::SetWordWrap(bool value) {
    FWordWrap = value;
    PaintNow();
}

void TLbButton::SetModalResult(TModalResult value) {
    FModalResult = value;
    // A modal result set by hand unlinks the button from its kind, which is why SetKind stores its
    // kind afterwards.
    FKind = bkCustom;
}

void TLbButton::SetEnabled(bool value) {
    TCustomControl::SetEnabled(value);
    FEnabled = value;
    // A press in progress is dropped, so a button disabled while held is not left drawn down.
    bDown = false;
    PaintNow();
}

// ---- Clicks

void TLbButton::Click() {
    // DoClick requires bDown, so every route into Click, a call from code included, counts as a
    // full press.
    bDown = true;
    DoClick();
    // The inherited click runs last, after the button's own event, the modal result and the popup
    // menu.
    TCustomControl::Click();
}

void TLbButton::DoClick() {
    // A hidden or disabled button skips its own event, modal result and menu; Click still runs the
    // inherited click afterwards.
    if (!Visible() || !Enabled() || !bDown) return;
    bDown = false;
    if (OnClick) OnClick(this);
    if (FModalResult != mrNone)
        if (TCustomForm* form = ::GetParentForm(this)) form->SetModalResult(FModalResult);
    if (TPopupMenu* menu = PopupMenu()) {
        // The menu opens below the button's bottom-left corner, converted to screen coordinates.
        const TPoint p = ClientToScreen(TPoint(0, Height()));
        menu->Popup(p.X, p.Y);
    }
}

// ---- Actions

void TLbButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TCustomControl::ActionChange(Sender, CheckDefaults);
    const auto* action = dynamic_cast<const TCustomAction*>(Sender);
    // A glyph already set wins over the action's image, and the image index must fall within the
    // image list.
    if (!action || !FGlyph->Empty()) return;
    const TActionList* list = action->ActionList();
    const TImageList* images = list ? list->Images() : nullptr;
    if (!images) return;
    const int index = action->ImageIndex();
    if (index >= 0 && index < images->Count()) LbImageToGlyph(images, index);
}

void TLbButton::LbImageToGlyph(const TImageList* images, int index) {
    FGlyph->SetSize(images->Width(), images->Height());
    TCanvas* c = FGlyph->Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(LbSeeThrough);  // left out when the glyph is drawn
    c->FillRect(TRect(0, 0, images->Width(), images->Height()));
    images->Draw(c, 0, 0, index, true);
    // The image becomes a one-cell strip, so LbGlyphCell shows cell 0 in every state.
    FNumGlyphs = 1;
    PaintNow();
}

// ---- Painting

void TLbButton::Paint() {
    // Nothing is drawn while loading or being destroyed, nor when hidden outside the designer; a
    // zero-sized control has no bitmap to build.
    if ((!Visible() && !HasState(csDesigning)) || HasState(csLoading) || HasState(csDestroying) || FDestroyingButton)
        return;
    const int w = Width();
    const int h = Height();
    if (w <= 0 || h <= 0) return;

    // The face is built off-screen and copied in one draw, so it never flickers.
    TBitmap face(w, h);
    TFont font;
    font.Assign(Font());
    const bool hot = Hot();
    // A copy of the font is passed on, so swapping in the hot-track font never alters the
    // control's own font.
    if (hot && FUseHTFont) font.Assign(FHTFont.get());
    const bool seeThrough = FStyle == bsModern || FStyle == bsShape || FStyle == bsQuicken;
    // Pixels still in LbSeeThrough after drawing are skipped when the face is copied onto the
    // control, so the parent shows around the shaped and rounded looks.
    if (seeThrough) {
        face.Canvas()->Brush()->SetColor(LbSeeThrough);
        face.Canvas()->FillRect(TRect(0, 0, w, h));
        face.SetTransparentColor(LbSeeThrough);
        face.SetTransparent(true);
    }

    TLbFace f;
    f.Width = w;
    f.Height = h;
    f.Alignment = FAlignment;
    f.Caption = Caption();
    f.Layout = FLayout;
    f.Font = &font;
    f.ShadowColor = FShadowColor;
    f.LightColor = FLightColor;
    f.HotTrackColor = FHotTrackColor;
    f.ColorWhenDown = FColorWhenDown;
    f.Color = Color();
    f.Style = FStyle;
    f.HasPopupMenu = PopupMenu() != nullptr;
    f.WordWrap = FWordWrap;
    f.Flat = FFlat;
    f.Enabled = Enabled();
    f.Hot = hot;
    f.Down = bDown;
    f.Glyph = FGlyph.get();
    f.NumGlyphs = FNumGlyphs;
    // The fade level in eighths; LbDrawButton blends the hot-track colour by it.
    f.HotTrackStep = FHotTrackStep;

    if (FStyle == bsOld && Focused()) {
        // The focused old look: the face one pixel smaller, inside a black line.
        f.Width = w - 2;
        f.Height = h - 2;
        // Pressed, both edges come out in the shadow colour.
        if (bDown) f.LightColor = FShadowColor;
        LbDrawButton(face.Canvas(), f);
        // The face drawn at 0,0 is copied and drawn back one pixel right and down, leaving a
        // one-pixel border for the black outline.
        TBitmap copy;
        copy.Assign(&face);
        face.Canvas()->Draw(1, 1, &copy);
        TCanvas* c = face.Canvas();
        c->Brush()->SetStyle(bsClear);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetColor(clBlack);
        c->Rectangle(0, 0, w, h);
    } else if (FStyle == bsShape) {
        TLbFace bare = f;
        // Without this, LbDrawButton would draw the caption into the see-through bitmap; it is
        // drawn once instead, straight onto the control after the face is copied.
        bare.Caption.clear();
        LbDrawButton(face.Canvas(), bare);
    } else {
        LbDrawButton(face.Canvas(), f);
    }

    Canvas()->Draw(0, 0, &face);
    if (FStyle == bsShape && !f.Caption.empty()) LbDrawShapeCaption(Canvas(), f);
    // The focus rectangle sits 4 pixels inside the edges and is left out for the shaped look.
    if (Focused() && Enabled() && FStyle != bsShape) Canvas()->DrawFocusRect(TRect(4, 4, w - 4, h - 4));
}

// ---- Mouse

void TLbButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Only the left mouse button presses, and focus moves to the button as it goes down.
    if (Button == mbLeft && Enabled()) {
        bDown = true;
        if (CanFocus()) SetFocus();
        PaintNow();
    }
}

void TLbButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // Like any push button: moving off before letting go takes the click back.
    if (bDown && ClientRect().Contains(TPoint(X, Y))) Click();
    // bDown is cleared whether or not a click happened, ending the press.
    bDown = false;
    PaintNow();
}

void TLbButton::HotTrackTick(TObject* Sender) {
    if (FDestroyingButton || HasState(csDestroying)) return;
    // Each tick takes one eighth off the highlight: from the 8 set on mouse enter it takes 8
    // ticks, at least 240 ms at 30 ms each, to reach 0, where the thread is suspended until the
    // next mouse leave.
    --FHotTrackStep;
    if (FHotTrackStep < 1) {
        if (FThread && !FThread->Suspended()) FThread->Suspend();
        FHotTrackStep = 0;
    }
    PaintNow();
}

// ---- Messages

void TLbButton::Dispatch(TMessage& message) {
    switch (message.Msg) {
    case CM_MOUSEENTER: CMMouseEnter(message); return;
    case CM_MOUSELEAVE: CMMouseLeave(message); return;
    case CM_FOCUSCHANGED: CMFocusChanged(message); return;
    case CM_DIALOGCHAR: CMDialogChar(message); return;
    case CM_DIALOGKEY: CMDialogKey(message); return;
    case CN_KEYDOWN: CNKeyDown(message); return;
    case CN_KEYUP: CNKeyUp(message); return;
    default: TCustomControl::Dispatch(message); return;
    }
}

namespace {

// Visible and enabled, and so are the controls it sits on: only then may a key click it.
bool Operable(const TControl* control) {
    if (!control->Showing()) return false;
    for (const TControl* c = control; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

bool ParentShowing(const TControl* control) {
    return control->Parent() && control->Parent()->Showing();
}

}  // namespace

void TLbButton::CMMouseEnter(TMessage& m) {
    TCustomControl::Dispatch(m);
    if (m.LParam != 0 && m.LParam != reinterpret_cast<LPARAM>(this)) return;  // about another control
    // A disabled or hidden button, or one whose parent is not showing, does not light up or fire
    // OnMouseEnter.
    if (!Enabled() || !Visible() || !ParentShowing(this)) return;
    bCursorOnButton = true;
    // Full highlight, eight eighths.
    FHotTrackStep = 8;
    PaintNow();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TLbButton::CMMouseLeave(TMessage& m) {
    TCustomControl::Dispatch(m);
    if (m.LParam != 0 && m.LParam != reinterpret_cast<LPARAM>(this)) return;
    bCursorOnButton = false;
    // Without SlowDecease the highlight goes at once; with it the step is left as it is for the
    // thread to count down, and a thread already running keeps its pace.
    if (!FSlowDecease) {
        FHotTrackStep = 0;
        PaintNow();
    } else if (FThread && FThread->Suspended()) {
        FThread->Resume();
    }
    // OnMouseExit fires only under the same conditions that let OnMouseEnter fire.
    if (Enabled() && Visible() && ParentShowing(this) && OnMouseExit) OnMouseExit(this);
}

void TLbButton::CMFocusChanged(TMessage& m) {
    TCustomControl::Dispatch(m);
    // Focus takes part in Hot and in the focus rectangle, so gaining and losing it both repaint.
    PaintNow();
}

void TLbButton::CMDialogChar(TMessage& m) {
    TWMKey key(m);
    if (IsAccel(key.CharCode(), Caption()) && Visible() && Enabled() && ParentShowing(this)) {
        bDown = true;
        Click();
        // Result 1 marks the accelerator as handled.
        m.Result = 1;
        return;
    }
    TCustomControl::Dispatch(m);
}

void TLbButton::CMDialogKey(TMessage& m) {
    TWMKey key(m);
    const uint16_t code = key.CharCode();
    // Enter counts with any modifier held; Escape only with none of Shift, Alt and Ctrl.
    const bool noShift = (KeyDataToShiftState(key.KeyData()) & (ssShift | ssAlt | ssCtrl)) == 0;
    // A default or cancel button that cannot be pressed leaves the key to the others.
    const bool enter = code == VK_RETURN && FDefault && Operable(this);
    const bool escape = code == VK_ESCAPE && FCancel && noShift && Operable(this);
    if (!enter && !escape) {
        TCustomControl::Dispatch(m);
        return;
    }
    // A focused button takes Enter and Escape itself; only the Cancel button with the focus takes its Escape, which
    // nothing would answer otherwise.
    const TCustomForm* form = FindOwnerForm(this);
    const TWinControl* active = form ? form->ActiveControl() : nullptr;
    // For Enter, any focused button passes the key on, this one included, since its own CNKeyDown
    // and CNKeyUp press it; for Escape only another focused button does. The test goes by class
    // name, any holding BUTTON but not RADIOBUTTON, so with an edit or a check box focused the
    // default button takes Enter.
    if (active && (enter || active != this)) {
        const std::string name = UpperCase(active->ClassName());
        if (name.find("BUTTON") != std::string::npos && name.find("RADIOBUTTON") == std::string::npos) {
            TCustomControl::Dispatch(m);
            return;
        }
    }
    bDown = true;
    Click();
    m.Result = 1;
}

void TLbButton::CNKeyDown(TMessage& m) {
    TCustomControl::Dispatch(m);
    const uint16_t code = TWMKey(m).CharCode();
    // Enter and Space only draw the button down on the press; the click waits for the release.
    if (Enabled() && (code == VK_RETURN || code == VK_SPACE)) {
        bDown = true;
        PaintNow();
    }
}

void TLbButton::CNKeyUp(TMessage& m) {
    TCustomControl::Dispatch(m);
    const uint16_t code = TWMKey(m).CharCode();
    // Only a key that went down here clicks: the release of a key that closed a dialog on its press comes to
    // whichever button has the focus next, and must not press it again.
    if ((code == VK_RETURN || code == VK_SPACE) && bDown) Click();
    PaintNow();
}
