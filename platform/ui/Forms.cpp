// Forms, the application's event loop and error reporting, and the screen.
#include "platform/ui/Forms.h"
#include "platform/ui/Desktop.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/Forms_p.h"
#include "platform/ui/Messages_p.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QCloseEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QSize>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <algorithm>

// Both globals exist from static initialization, with no owner. Form constructors and destructors
// work on Screen->FForms and Application->FMainForm.
TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {

// Forms to free once the message being handled is done.
std::vector<TCustomForm*> gReleased;

// Brings a window to the front and activates it (the offscreen platform only activates).
void RaiseWindow(QWidget* w)
{
    if (QGuiApplication::platformName() != "offscreen") w->raise();
    w->activateWindow();
}

// Each form is popped before it is deleted, so the destructor's own removal from gReleased finds
// nothing. A form released while another is being destroyed is picked up by the same loop.
void FreeReleasedForms()
{
    while (!gReleased.empty()) {
        TCustomForm* f = gReleased.back();
        gReleased.pop_back();
        delete f;
    }
}

}  // namespace

// ============================================================================ TCustomForm

struct TCustomForm::TSurface : TSelfPaintSurface {};

// A form starts hidden, with outer bounds of 320x240 that include its frame. It joins
// Screen->FForms in creation order, and ActiveForm's fallback walks that order backwards.
TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)), FSurface(std::make_unique<TSurface>())
{
    FVisible = false;
    FColor = clBtnFace;
    FParentColor = false;
    FParentFont = false;
    FControlStyle |= csAcceptsControls;
    FLeft = 0;
    FTop = 0;
    FWidth = 320;
    FHeight = 240;
    Screen->FForms.push_back(this);
}

TCustomForm::~TCustomForm()
{
    // FDestroyed makes OnDestroy run at most once. The form then leaves the screen list and the
    // pending-release list, so FreeReleasedForms never deletes it again. Clearing FMainForm ends
    // Application::Run, whose loop needs a main form.
    Destroying();
    if (!FDestroyed) {
        FDestroyed = true;
        if (OnDestroy) GuardedCall([this] { OnDestroy(this); });
    }
    auto& forms = Screen->FForms;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    gReleased.erase(std::remove(gReleased.begin(), gReleased.end(), this), gReleased.end());
    if (Application->FMainForm == this) Application->FMainForm = nullptr;
    CanvasEndPaint(*FCanvas);
}

void TCustomForm::AfterConstruction()
{
    // FCreated keeps OnCreate to one call. An exception thrown by the handler is reported through
    // HandleException instead of leaving the construction.
    if (FCreated) return;
    FCreated = true;
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

// The result holds four margins (Left, Top, Right, Bottom), not a rectangle. With a caption height
// of 23, a sizeable form gets (4, 27, 4, 4) and a fixed one gets (3, 26, 3, 3).
TRect TCustomForm::FrameOf(TFormBorderStyle style)
{
    // Classic metrics: a 3-pixel fixed frame or a 4-pixel sizing frame, and the caption.
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    switch (style) {
    case bsNone: return TRect(0, 0, 0, 0);
    case bsSizeable:
    case bsSizeToolWin: return TRect(4, 4 + caption, 4, 4);
    default: return TRect(3, 3 + caption, 3, 3);
    }
}

// FLeft, FTop, FWidth and FHeight describe the outer frame, while the widget gets only the client
// part. For example, a bsDialog form 320x240 at (0,0) with a 23-pixel caption gets a 314x211
// widget at (3,26). Fixed styles also fix the widget's size so the user cannot resize it; the
// sizeable styles and bsNone remove limits left by an earlier fixed style.
void TCustomForm::PlaceWindow()
{
    if (!FNative) return;
    const TRect f = FrameOf(FBorderStyle);
    const int w = std::max(0, FWidth - f.Left - f.Right), h = std::max(0, FHeight - f.Top - f.Bottom);
    QWidget* widget = FNative->Widget;
    if (FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin && FBorderStyle != bsNone) widget->setFixedSize(w, h);
    else {
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    widget->setGeometry(FLeft + f.Left, FTop + f.Top, w, h);
}

TRect TCustomForm::ClientRect() const
{
    const TRect f = FrameOf(FBorderStyle);
    TRect r(0, 0, std::max(0, FWidth - f.Left - f.Right), std::max(0, FHeight - f.Top - f.Bottom));
    if (FNative) {
        // Shown scroll bars take their thickness from the client area, with the result clamped at
        // 0.
        if (FNative->ScrollBars.Shown(SB_VERT)) r.Right = std::max(0, r.Right - FNative->ScrollBars.Extent(SB_VERT));
        if (FNative->ScrollBars.Shown(SB_HORZ)) r.Bottom = std::max(0, r.Bottom - FNative->ScrollBars.Extent(SB_HORZ));
    }
    return r;
}

// The room the scroll bars take now is added back, on top of the frame. For example, with a
// 17-pixel vertical bar, a bsDialog client width of 200 gives an outer width of 200 + 6 + 17.
void TCustomForm::SetClientSize(int width, int height)
{
    const TRect f = FrameOf(FBorderStyle);
    const TRect c = ClientRect();
    const TRect full(0, 0, std::max(0, FWidth - f.Left - f.Right), std::max(0, FHeight - f.Top - f.Bottom));
    // Scroll bars stay inside the client size asked for.
    SetBounds(FLeft, FTop, width + f.Left + f.Right + (full.Width() - c.Width()),
              height + f.Top + f.Bottom + (full.Height() - c.Height()));
}

TPoint TCustomForm::ClientOrigin() const
{
    // A visible widget asks Qt for its real screen position. Otherwise the position is worked out
    // from the stored bounds and the frame.
    if (FNative && FNative->Widget->isVisible()) return FromQPoint(FNative->Widget->mapToGlobal(QPoint(0, 0)));
    const TRect f = FrameOf(FBorderStyle);
    return TPoint(FLeft + f.Left, FTop + f.Top);
}

bool TCustomForm::Showing() const { return FVisible && FNative && FNative->Widget->isVisible(); }

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    QWidget* w = FNative->Widget;
    // With WA_DeleteOnClose off, Qt never deletes the widget on close; the form's lifetime stays
    // with Release and delete.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(ToQString(FText));
    UpdateWindowFlags();
    PlaceWindow();
}

// The border style and icons are mapped to Qt window flags. Minimize needs the system menu, and
// maximize also needs a sizeable border; bsDialog and the tool-window styles always get only a
// close button.
void TCustomForm::UpdateWindowFlags()
{
    if (!FNative) return;
    QWidget* w = FNative->Widget;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    switch (FBorderStyle) {
    case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    default:
        flags |= Qt::WindowTitleHint;
        if (FBorderIcons & biSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((FBorderIcons & biSystemMenu) && (FBorderIcons & biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if ((FBorderIcons & biSystemMenu) && (FBorderIcons & biMaximize) && FBorderStyle == bsSizeable)
            flags |= Qt::WindowMaximizeButtonHint;
        break;
    }
    TCreateParams params;
    CreateParams(params);
    if (FFormStyle == fsStayOnTop || (params.ExStyle & WS_EX_TOPMOST)) flags |= Qt::WindowStaysOnTopHint;
    // Windows shadows a frameless window only when its class asks for it.
    if (FBorderStyle == bsNone && !(params.WindowClassStyle & CS_DROPSHADOW)) flags |= Qt::NoDropShadowWindowHint;
    // Qt hides a visible widget when its window flags change, so visibility is recorded first and
    // the widget is shown again after the change.
    const bool visible = w->isVisible();
    w->setWindowFlags(flags);
    // The opacity is re-applied here as the blend value over 255; for example, 128 gives about
    // 0.5.
    w->setWindowOpacity(FAlphaBlend ? FAlphaBlendValue / 255.0 : 1.0);
    if (visible) w->show();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == FBorderStyle) return;
    // The client size is measured under the old style and restored under the new one, so the outer
    // bounds grow or shrink by the difference in frame.
    const TRect client = ClientRect();
    FBorderStyle = value;
    UpdateWindowFlags();
    SetClientSize(client.Width(), client.Height());
    PlaceWindow();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    FBorderIcons = value;
    UpdateWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    FFormStyle = value;
    UpdateWindowFlags();
}

void TCustomForm::SetWindowState(TWindowState value)
{
    FWindowState = value;
    // The state is always stored, but applied only to a visible widget; SetVisible applies it when
    // the form shows.
    if (!FNative || !FNative->Widget->isVisible()) return;
    QWidget* w = FNative->Widget;
    if (value == wsMinimized) w->showMinimized();
    else if (value == wsMaximized) w->showMaximized();
    else w->showNormal();
}

void TCustomForm::SetAlphaBlend(bool value)
{
    FAlphaBlend = value;
    UpdateWindowFlags();
}

void TCustomForm::SetAlphaBlendValue(int value)
{
    // The value is clamped first, so 300 becomes 255 and -5 becomes 0. It reaches the widget only
    // while AlphaBlend is on.
    FAlphaBlendValue = std::clamp(value, 0, 255);
    if (FNative && FAlphaBlend) FNative->Widget->setWindowOpacity(FAlphaBlendValue / 255.0);
}

TCanvas* TCustomForm::Canvas() { return SelfPaintCanvas(this, *FCanvas, *FSurface); }

void TCustomForm::PaintWindow(HDC dc)
{
    // Without an OnPaint handler the form paints nothing of its own.
    if (!OnPaint) return;
    PaintSelf(*FCanvas, *FSurface, dc, [this] { Paint(); });
}

void TCustomForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

// This runs once, on the first show. The main form asking to centre on itself, an owner that
// cannot be found, or a hidden centre form all fall back to the middle of the primary work area.
// For example, a 320x240 form in a 1920x1040 work area goes to (800,400).
void TCustomForm::PlaceOnShow()
{
    TCustomForm* centre = nullptr;
    switch (FPosition) {
    case poMainFormCenter: centre = Application->MainForm() != this ? Application->MainForm() : nullptr; break;
    case poOwnerFormCenter: centre = FindOwnerForm(Owner()); break;
    default: break;
    }
    if (centre && !centre->Visible()) centre = nullptr;
    if (centre) {
        SetBounds(centre->Left() + (centre->Width() - FWidth) / 2, centre->Top() + (centre->Height() - FHeight) / 2,
                  FWidth, FHeight);
    } else if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter ||
               FPosition == poOwnerFormCenter) {
        const TRect area = Screen->WorkAreaRect();
        SetBounds(area.Left + (area.Width() - FWidth) / 2, area.Top + (area.Height() - FHeight) / 2, FWidth, FHeight);
    }
}

void TCustomForm::SetVisible(bool value)
{
    if (value == FVisible) return;
    FVisible = value;
    if (value) {
        // The native widget must exist before OnShow and before the first placement.
        HandleNeeded();
        if (!FShown) {
            FShown = true;
            PlaceOnShow();
        }
        DoShow();
        // An OnShow that hid the form again has already run the hiding path and its
        // CM_VISIBLECHANGED, so nothing more is done here.
        if (!FVisible) return;  // hidden again by OnShow
        QWidget* w = FNative->Widget;
        // A borderless form is a drop-down of the window that opens it, and any form opened while a modal dialog
        // runs is that dialog's: either way it must stay above it and take the mouse.
        if (FModalLevel == 0 && (FBorderStyle == bsNone || Application->ModalLevel() > 0))
            AttachPopupToOwner(w, PopupOwnerWidget(this));
        if (FWindowState == wsMaximized) w->showMaximized();
        else if (FWindowState == wsMinimized) w->showMinimized();
        else w->show();
        RaiseWindow(w);
        // The control that had the focus last, or the first one in tab order.
        TWinControl* focus = FActiveControl;
        // A remembered control that can no longer take the focus gives way to the first one in tab
        // order.
        if (!focus || !focus->CanFocus()) focus = FindNextControl(nullptr, true, true, false);
        if (focus) {
            FActiveControl = focus;
            FocusNative(focus);
        }
    } else {
        // Hiding runs OnHide, then hides the widget, and raises OnDeactivate only if the form held
        // the activation.
        DoHide();
        if (FNative) FNative->Widget->hide();
        if (FActive) {
            FActive = false;
            Deactivate();
        }
    }
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
}

void TCustomForm::Show()
{
    SetVisible(true);
    // SetVisible returns early for a form that is already visible, so the window is raised here as
    // well.
    if (FNative) RaiseWindow(FNative->Widget);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::DoShow()
{
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& action)
{
    if (OnClose) OnClose(this, action);
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    // While the form runs modally, Close only sets a result; the modal loop then asks CloseQuery
    // and OnClose.
    if (FModalLevel > 0) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // Closing the main form hides it and ends the application for every action except caNone.
    // Other forms follow the action, and caFree releases the form.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
    } else if (action == caHide) Hide();
    else if (action == caMinimize) SetWindowState(wsMinimized);
    else Release();
}

void TCustomForm::Release()
{
    // A second release of the same form is ignored. The form is hidden now and deleted by a
    // zero-delay timer after the current message, so it may release itself from its own handlers.
    if (std::find(gReleased.begin(), gReleased.end(), this) != gReleased.end()) return;
    Hide();
    gReleased.push_back(this);
    QTimer::singleShot(0, QApplication::instance(), [] { FreeReleasedForms(); });
}

TModalResult TCustomForm::ShowModal()
{
    // A modal form must start hidden, enabled and not already modal; otherwise this throws.
    if (FVisible || !FEnabled || FModalLevel > 0) throw EInvalidOperation("Cannot make a visible window modal");
    SetCaptureControl(nullptr);
    HandleNeeded();
    QWidget* w = FNative->Widget;
    ++FModalLevel;
    // The application's modal level makes forms opened meanwhile attach to this dialog as popups
    // (see SetVisible).
    ++Application->FModalLevel;
    FModalResult = mrNone;
    w->setWindowModality(Qt::ApplicationModal);
    // The window system keeps a modal form above the window it was opened from.
    QPointer<QWidget> owner = QApplication::activeWindow();
    if (owner == w) owner = nullptr;
    if (owner) {
        // winId forces a native window, so windowHandle is not null when the transient parent is
        // set.
        w->winId();
        if (w->windowHandle() && owner->windowHandle()) w->windowHandle()->setTransientParent(owner->windowHandle());
    }
    // finish undoes everything the setup did, on both a normal exit and an exception, so the form
    // and application modal levels stay balanced.
    const auto finish = [this, w, owner] {
        const bool wasActive = w->isActiveWindow();
        Hide();
        w->setWindowModality(Qt::NonModal);
        --FModalLevel;
        --Application->FModalLevel;
        // The keys go back to the window the dialog was opened from, to its focused control, as they do on
        // Windows; a display without a window manager would leave them with no window at all.
        if (wasActive && owner && owner->isVisible()) owner->activateWindow();
    };
    try {
        Show();
        for (;;) {
            // Termination forces mrCancel, but the form is still asked through CloseQuery and
            // OnClose. If it refuses while the application is terminating, the loop still ends,
            // with mrNone.
            if (Application->Terminated()) FModalResult = mrCancel;
            if (FModalResult != mrNone) {
                // The form may refuse to close; then the loop goes on.
                TCloseAction action = caHide;
                if (!CloseQuery()) FModalResult = mrNone;
                else {
                    DoClose(action);
                    if (action == caNone) FModalResult = mrNone;
                }
                if (FModalResult != mrNone || Application->Terminated()) break;
            }
            Application->HandleMessage();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return FModalResult;
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control == FActiveControl) return;
    // A null control clears the active control. The form itself, a control on another form, or one
    // that cannot take the focus throws.
    if (control && (control == this || ::GetParentForm(control) != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    if (control && FNative && FNative->Widget->isVisible()) FocusNative(control);
}

// Unlike SetActiveControl, the same control is focused again natively.
void TCustomForm::FocusControl(TWinControl* control)
{
    if (control && (control == this || ::GetParentForm(control) != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    FActiveControl = control;
    if (!control || !FNative || !FNative->Widget->isVisible()) return;  // focused when the form shows
    FocusNative(control);
}

bool TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (FDestroyed || HasState(csDestroying)) return false;
    // The active control follows every call, even when the focused chain already ends at the
    // control.
    if (control != this) FActiveControl = control;
    if (control == FFocusedControl) return true;
    // A focused control that no longer exists is replaced by the form, so the walk starts from a
    // live window.
    if (!FFocusedControl || !IsLiveWindow(FFocusedControl)) FFocusedControl = this;
    // Every control the focus leaves hears CM_EXIT, from the one that had it up to the common ancestor; then every
    // control it enters hears CM_ENTER, from below that ancestor down to the new one. A grid keeps the focus while
    // its in-place editor has it, and loses it only when the focus leaves both.
    while (FFocusedControl != this && !FFocusedControl->ContainsControl(control)) {
        TWinControl* leaving = FFocusedControl;
        // A control with no parent leaves straight to the form.
        TWinControl* parent = leaving->Parent() ? leaving->Parent() : this;
        FFocusedControl = parent;
        leaving->Perform(CM_EXIT);
        // For example, moving from Edit1 in Panel1 to Edit2 in Panel2 sends CM_EXIT to Edit1 and
        // then Panel1, CM_ENTER to Panel2 and then Edit2, and finally CM_FOCUSCHANGED. A handler
        // that moves the focus elsewhere makes this call return false.
        if (FFocusedControl != parent || !IsLiveWindow(control)) return false;  // moved on by the exit handler
    }
    if (!FFocusedControl->ContainsControl(control)) return false;
    while (FFocusedControl != control) {
        TWinControl* entering = control;
        while (entering->Parent() && entering->Parent() != FFocusedControl) entering = entering->Parent();
        FFocusedControl = entering;
        entering->Perform(CM_ENTER);
        if (FFocusedControl != entering || !IsLiveWindow(control)) return false;  // moved on by the enter handler
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

// The second argument is not used.
void TCustomForm::DefocusControl(TWinControl* control, bool)
{
    if (control->ContainsControl(FActiveControl)) FActiveControl = nullptr;
    // Its parent keeps the focus in the form's eyes, so the chain still hears CM_EXIT when the focus moves on.
    if (control->ContainsControl(FFocusedControl)) FFocusedControl = control->Parent();
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // Pointers to a control that is being removed are cleared, so they never dangle.
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_DIALOGKEY: CMDialogKey(m); break;
    case WM_ACTIVATE: WMActivate(m); break;
    case CM_ACTIVATE: CMActivate(m); break;
    case CM_DEACTIVATE: CMDeactivate(m); break;
    case WM_CLOSE: WMClose(m); break;
    case CM_TEXTCHANGED: CMTextChanged(m); break;
    default: TWinControl::Dispatch(m); break;
    }
}

void TCustomForm::CMTextChanged(TMessage& m)
{
    if (FNative) FNative->Widget->setWindowTitle(ToQString(FText));
    TWinControl::Dispatch(m);
}

void TCustomForm::CMDialogKey(TMessage& m)
{
    // Tab without Alt or Ctrl moves through the tab order, backwards with Shift. The arrows move
    // within the active control's parent. Result 1 marks the key as handled; all other keys go to
    // the base.
    const auto key = static_cast<uint16_t>(m.WParam);
    const TShiftState shift = KeyDataToShiftState(static_cast<int32_t>(m.LParam));
    if (!(shift & ssAlt)) {
        if (key == VK_TAB && !(shift & ssCtrl)) {
            SelectNext(FActiveControl, !(shift & ssShift), true);
            m.Result = 1;
            return;
        }
        if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && FActiveControl &&
            FActiveControl->Parent()) {
            // Arrows move among the controls of one group.
            TWinControl* group = FActiveControl->Parent();
            if (TWinControl* next = group->FindNextControl(FActiveControl, key == VK_RIGHT || key == VK_DOWN, false, true))
                next->SetFocus();
            m.Result = 1;
            return;
        }
    }
    TWinControl::Dispatch(m);
}

// Only the low word of WParam holds the activation state.
void TCustomForm::WMActivate(TMessage& m) { Perform((m.WParam & 0xFFFF) != WA_INACTIVE ? CM_ACTIVATE : CM_DEACTIVATE); }

void TCustomForm::CMActivate(TMessage&)
{
    // CM_ACTIVATE and CM_DEACTIVATE raise their events only when the state actually changes, so
    // repeated messages fire once.
    if (FActive) return;
    FActive = true;
    Activate();
}

void TCustomForm::CMDeactivate(TMessage&)
{
    if (!FActive) return;
    FActive = false;
    Deactivate();
}

void TCustomForm::WMClose(TMessage&) { Close(); }

namespace {

TWinControl* gActiveForm = nullptr;  // the form that has the activation, as far as the forms were told

// The window taking the activation while the old one hears it lost it: Qt moves the window system's focus first.
QWidget* ActivatingWindow()
{
    if (QWidget* active = QApplication::activeWindow()) return active;
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == focus) return top;
    return nullptr;
}

}  // namespace

// Only the close box is consumed (true). Activation, resize and move are passed to the forms and
// then left for Qt to handle as well.
bool FormWindowEvent(TWinControl* control, QEvent* e)
{
    auto* form = dynamic_cast<TCustomForm*>(control);
    if (!form) return false;
    QWidget* w = form->Native()->Widget;
    switch (e->type()) {
    case QEvent::Close:
        // The close box: the form decides; Qt never closes the window by itself.
        e->ignore();
        form->Perform(WM_CLOSE);
        return true;
    // Windows tells the frame first, then the window; the form's WM_ACTIVATE raises CM_ACTIVATE or CM_DEACTIVATE
    // and names the other window of the switch (none when it belongs to another program).
    case QEvent::WindowActivate: {
        // Qt activates the new window before it deactivates the old one.
        TWinControl* other = IsLiveWindow(gActiveForm) && gActiveForm != form ? gActiveForm : nullptr;
        gActiveForm = form;
        form->Perform(WM_NCACTIVATE, 1);
        // The form is checked again because the WM_NCACTIVATE handler may have destroyed it.
        if (IsLiveWindow(form)) form->Perform(WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(other));
        return false;
    }
    case QEvent::WindowDeactivate: {
        TWinControl* other = ControlFromWidget(ActivatingWindow());
        if (other == form) other = nullptr;
        if (gActiveForm == form) gActiveForm = nullptr;  // the program loses the activation
        form->Perform(WM_NCACTIVATE, 0);
        if (IsLiveWindow(form)) form->Perform(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other));
        return false;
    }
    // The widget's size is the client size, so the frame is added to get the outer bounds.
    // SetBounds is called only when these differ, so a size the form set itself changes nothing.
    case QEvent::Resize: {
        const TRect f = TCustomForm::FrameOf(form->BorderStyle());
        const QSize s = w->size();
        const int width = s.width() + f.Left + f.Right, height = s.height() + f.Top + f.Bottom;
        if (width != form->Width() || height != form->Height()) form->SetBounds(form->Left(), form->Top(), width, height);
        return false;
    }
    case QEvent::Move: {
        // Moves of a hidden widget are ignored, so the stored position stays as set.
        if (!w->isVisible()) return false;
        const TRect f = TCustomForm::FrameOf(form->BorderStyle());
        const QPoint p = w->geometry().topLeft();
        if (p.x() - f.Left != form->Left() || p.y() - f.Top != form->Top())
            form->SetBounds(p.x() - f.Left, p.y() - f.Top, form->Width(), form->Height());
        return false;
    }
    default: return false;
    }
}

// ============================================================================ TApplication

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() { EnsureQtApplication(); }

std::string TApplication::ExeName() const { return ProgramFileName(); }

// The loop ends on Terminate or when the main form is destroyed and clears FMainForm.
void TApplication::Run()
{
    EnsureQtApplication();
    FRunning = true;
    if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
    while (!FTerminated && FMainForm) HandleMessage();
    FRunning = false;
}

// ProcessMessages does not wait for events and does not raise OnIdle. It handles what is pending
// and returns.
void TApplication::ProcessMessages()
{
    EnsureQtApplication();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    DeliverPostedMessages();
    GuardedCall([] { CheckSynchronize(); });
    FreeReleasedForms();
}

void TApplication::HandleMessage()
{
    EnsureQtApplication();
    // This waits until at least one event arrives; Terminate calls WakeWindowThread so a blocked
    // wait returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    DeliverPostedMessages();
    GuardedCall([] { CheckSynchronize(); });
    FreeReleasedForms();
    Idle();
}

void TApplication::Idle()
{
    if (!OnIdle) return;
    // The handler's done flag is not used afterwards.
    bool done = true;
    GuardedCall([&] { OnIdle(this, done); });
}

void TApplication::Terminate()
{
    FTerminated = true;
    WakeWindowThread();
}

void TApplication::HandleException(TObject* Sender)
{
    // This only acts when called while an exception is being handled; with none current it
    // returns.
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const EAbort&) {
        // Abort unwinds silently.
    } catch (const std::exception& e) {
        // The counter makes an error raised while reporting be dropped rather than reported again.
        // Exceptions thrown by OnException or the box are swallowed, and anything not derived from
        // std::exception is ignored.
        if (FHandlingException > 0) return;  // an error while reporting one is not reported again
        ++FHandlingException;
        try {
            if (OnException) OnException(Sender, e);
            else ShowException(e);
        } catch (...) {
        }
        --FHandlingException;
    } catch (...) {
    }
}

// An empty title falls back to the program's file name.
std::string BoxCaption(const std::string& title) { return title.empty() ? ExtractFileName(ProgramFileName()) : title; }

void TApplication::ShowException(const std::exception& E)
{
    const auto* ours = dynamic_cast<const Exception*>(&E);
    std::string text = ours ? ours->Message() : E.what();
    // A full stop is added when the last byte sorts after '.', so "File not found" gets one while
    // text ending in '.', '!' or ')' is left as it is.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    MessageBox(text, BoxCaption(FTitle), MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags)
{
    return ::MessageBox(nullptr, text, caption, flags);
}


void TApplication::BringToFront()
{
    // The active form is preferred; the main form is only the fallback.
    if (TCustomForm* f = Screen->ActiveForm()) f->Show();
    else if (FMainForm) FMainForm->Show();
}

// ============================================================================ TScreen

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

int TScreen::Width() const
{
    EnsureQtApplication();
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the system metrics give the size.
    return s ? s->geometry().width() : GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    EnsureQtApplication();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::WorkAreaRect() const
{
    EnsureQtApplication();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? FromQRect(s->availableGeometry()) : TRect(0, 0, Width(), Height());
}

TRect TScreen::MonitorWorkArea(TPoint p) const
{
    EnsureQtApplication();
    // The screen under the point is used, then the primary screen, then the primary work area.
    const QScreen* s = QGuiApplication::screenAt(ToQPoint(p));
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? FromQRect(s->availableGeometry()) : WorkAreaRect();
}

TCustomForm* TScreen::ActiveForm() const
{
    if (QApplication::instance()) {
        // The window system's active window counts only when it belongs to a form.
        if (TWinControl* c = ControlFromWidget(QApplication::activeWindow()))
            if (auto* f = dynamic_cast<TCustomForm*>(c)) return f;
    }
    // Without a window system telling, the form shown last that is still showing.
    for (auto it = FForms.rbegin(); it != FForms.rend(); ++it)
        if ((*it)->Showing()) return *it;
    return nullptr;
}

TWinControl* TScreen::ActiveControl() const
{
    const TCustomForm* f = ActiveForm();
    return f ? f->ActiveControl() : nullptr;
}

TCustomForm* TScreen::Forms(int index) const
{
    // An index outside 0..FormCount()-1 throws EListError.
    if (index < 0 || index >= FormCount()) throw EListError(Format("List index out of bounds (%d)", index));
    return FForms[static_cast<size_t>(index)];
}

HCURSOR TScreen::Cursors(int index) const { return ScreenCursor(index); }

void TScreen::SetCursors(int index, HCURSOR value) { SetScreenCursor(index, value); }

void TScreen::SetCursor(TCursor value)
{
    if (value == FCursor) return;
    EnsureQtApplication();
    // At most one override cursor is pushed at a time: the old one is popped before the new one is
    // pushed, and crDefault means none.
    if (FCursor != crDefault) QApplication::restoreOverrideCursor();
    FCursor = value;
    if (value != crDefault) QApplication::setOverrideCursor(QCursor(ToQtCursor(value)));
}

const TStringList& TScreen::Fonts() const
{
    // The list is built on first use and then kept, sorted by family name.
    if (!FFonts) {
        EnsureQtApplication();
        FFonts = std::make_unique<TStringList>();
        for (const QString& family : QFontDatabase::families()) FFonts->Add(FromQString(family));
        FFonts->SetSorted(true);
    }
    return *FFonts;
}

namespace {
bool gHarnessPointerSet = false;
TPoint gHarnessPointer;
}  // namespace

void SetHarnessPointer(int x, int y)
{
    // Once set, the harness position replaces the real pointer in CursorPos for good.
    gHarnessPointerSet = true;
    gHarnessPointer = TPoint{x, y};
}

int DesktopWheelScrollLines()
{
    EnsureQtApplication();
    return QGuiApplication::styleHints()->wheelScrollLines();
}

TPoint TScreen::CursorPos() const
{
    EnsureQtApplication();
    if (gHarnessPointerSet) return gHarnessPointer;
    return FromQPoint(QCursor::pos());
}

TPoint Mouse_CursorPos() { return Screen->CursorPos(); }

bool GetCursorPos(TPoint& p)
{
    // Always succeeds, because the position comes from Screen.
    p = Screen->CursorPos();
    return true;
}
