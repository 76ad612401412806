// Windows of windowed controls: creation and destruction, the window widget that turns Qt events into our messages,
// the filter that routes a native control's input through its control, and the identity of live windows.
#include "platform/ui/Controls_p.h"

#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Controls_Paint_p.h"
#include "platform/ui/Forms_p.h"
#include "platform/ui/QtApplication_p.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QVariant>

#include <algorithm>

bool IsLiveWindow(const TWinControl* control) { return control && LiveSerialOf(control) != 0; }

QWidget* ControlWidget(TWinControl* control)
{
    control->HandleNeeded();
    return control->Native()->Widget;
}

TWinControl* ControlFromWidget(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* cw = dynamic_cast<TControlWidget*>(w)) return cw->Control();
    return nullptr;
}

// ============================================================================ TNative

QWidget* TWinControl::TNative::FocusWidget() const { return Inner ? Inner.data() : static_cast<QWidget*>(Widget); }

void TWinControl::TNative::SetInner(QWidget* inner)
{
    Inner = inner;
    if (!InnerFilter) InnerFilter = new TInnerFilter(Control);
    inner->installEventFilter(InnerFilter);
    for (QWidget* child : inner->findChildren<QWidget*>()) child->installEventFilter(InnerFilter);
    inner->setMouseTracking(true);
    inner->setFocusPolicy(Qt::ClickFocus);
    // Its own cursor (the I-beam of an edit) is what it shows when no window decides another.
    inner->setProperty("corvaneClassCursor", QVariant::fromValue(inner->cursor()));
    Widget->setFocusProxy(inner);
    inner->lower();
    LayoutInner();
    inner->show();
}

void TWinControl::TNative::LayoutInner()
{
    if (!Inner) return;
    const TRect r = Control->InnerRect();
    const QPoint frame = FrameOffset(Control);
    Inner->setGeometry(frame.x() + r.Left, frame.y() + r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
}

// ============================================================================ Window life

void TWinControl::CreateWnd()
{
    EnsureQtApplication();
    TCreateParams params;
    CreateParams(params);
    FStyle = params.Style;
    FExStyle = params.ExStyle;
    FNative = std::make_unique<TNative>(this);
    const bool popup = (FStyle & WS_POPUP) != 0;
    QWidget* parentWidget = FParent && !popup ? FParent->FNative->Widget : nullptr;
    auto* w = new TControlWidget(this, parentWidget);
    FNative->Widget = w;
    if (popup) SetUpPopupWindow(w, FStyle, FExStyle);
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::NoFocus);
    SyncOpaquePainting(this);
    CalcFrame();
    // A control that paints itself takes text from input methods too (the native controls take their own).
    w->setAttribute(Qt::WA_InputMethodEnabled);
    PlaceWindow();
    w->setEnabled(FEnabled);
    w->setCursor(ToQtCursor(FCursor));
    if (parentWidget) w->setVisible(FVisible);
    FNative->ScrollBars.ShowFromStyle(FStyle);
    UpdateNative();
}

void TWinControl::DestroyWnd()
{
    if (!FNative) return;
    ReleaseWindowDevices();  // none may draw on pixels that go with the window
    // Child windows live inside ours: they go first, so that none keeps a widget Qt deletes with ours.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyWnd();
    std::unique_ptr<TNative> native = std::move(FNative);
    native->Widget->Detach();
    if (native->InnerFilter) static_cast<TInnerFilter*>(native->InnerFilter)->Detach();
    delete native->Widget;  // takes the native control, the bars and the timers with it
    delete native->InnerFilter;
}

// ============================================================================ Painting of windowless children

// ============================================================================ Activation by the mouse

namespace {

uint32_t ButtonDownMessage(const QMouseEvent* e)
{
    switch (e->button()) {
    case Qt::RightButton: return WM_RBUTTONDOWN;
    case Qt::MiddleButton: return WM_MBUTTONDOWN;
    default: return WM_LBUTTONDOWN;
    }
}

}  // namespace

// True while the keyboard focus is in the control's native control: a key reaching the window came from there.
bool FromNativeInside(const TWinControl* control)
{
    const QWidget* inner = control->Native()->Inner.data();
    const QWidget* focus = QApplication::focusWidget();
    return inner && focus && (focus == inner || inner->isAncestorOf(focus));
}

// Windows asks a window clicked while its top-level window is not active whether the click activates it and whether
// the click itself counts (a popup that must not take the activation answers MA_NOACTIVATE or, to swallow the
// click, MA_NOACTIVATEANDEAT). True when the click is eaten.
bool ClickEatenByActivation(TWinControl* control, QWidget* source, QEvent* e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    QWidget* top = source->window();
    if (top->isActiveWindow()) return false;
    TWinControl* topControl = ControlFromWidget(top);
    const LPARAM where = MakeLParam(HTCLIENT, static_cast<int>(ButtonDownMessage(static_cast<QMouseEvent*>(e))));
    LRESULT answer = MA_ACTIVATE;
    GuardedCall([&] { answer = control->Perform(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topControl), where); });
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

// ============================================================================ TControlWidget

TControlWidget::TControlWidget(TWinControl* control, QWidget* parent) : QWidget(parent), FControl(control) {}

TControlWidget::~TControlWidget() { FControl = nullptr; }

bool TControlWidget::event(QEvent* e)
{
    if (!FControl) return QWidget::event(e);
    TWinControl* control = FControl;
    if (isWindow()) {
        bool handled = false;
        GuardedCall([&] { handled = FormWindowEvent(control, e); });
        if (handled) return true;
        if (!FControl) return QWidget::event(e);
    }
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key the native control inside ignored comes up here: it was routed on its way in.
        if (!IsRoutedEvent(e) && !FromNativeInside(control)) RouteKeyEvent(control, static_cast<QKeyEvent*>(e));
        return true;  // never handed on to the parent window
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (IsRoutedEvent(e) || ClickEatenByActivation(control, this, e)) return true;
        if (IsLiveWindow(control)) RouteMouseEvent(control, this, e, false);
        return true;
    case QEvent::Wheel:
        if (IsRoutedEvent(e)) return false;
        return RouteMouseEvent(control, this, e, false);
    case QEvent::Enter:
    case QEvent::Leave:
        RouteEnterLeave(control, e);
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        RouteFocusEvent(control, e);
        return QWidget::event(e);
    case QEvent::ToolTip: return ShowHintAt(control, this, e);
    case QEvent::InputMethod:
        RouteInputMethodEvent(control, e);
        return true;
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        TControl* target = control;
        const TRect frame = control->FrameInset();
        const TPoint local = FromQPoint(ce->pos() - QPoint(frame.Left, frame.Top));
        if (TControl* g = control->ControlAtPos(local, false)) target = g;
        const QPoint global = ce->globalPos();
        LRESULT handled = 0;
        GuardedCall([&] { handled = target->Perform(WM_CONTEXTMENU, 0, MakeLParam(global.x(), global.y())); });
        if (!handled && target != control)
            GuardedCall([&] { handled = control->Perform(WM_CONTEXTMENU, 0, MakeLParam(global.x(), global.y())); });
        if (!handled) e->ignore();
        return true;
    }
    default: break;
    }
    return QWidget::event(e);
}

QVariant TControlWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return QRect(0, 0, 1, fontMetrics().height());
    default: return QWidget::inputMethodQuery(query);
    }
}

// ============================================================================ TInnerFilter

bool TInnerFilter::eventFilter(QObject* watched, QEvent* e)
{
    if (!FControl) return false;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return RouteKeyEvent(FControl, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            TWinControl* control = FControl;
            if (ClickEatenByActivation(control, w, e)) return true;
            return IsLiveWindow(control) && RouteMouseEvent(control, w, e, true);
        }
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        RouteFocusEvent(FControl, e);
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        if (watched == FControl->Native()->Inner) RouteEnterLeave(FControl, e);
        return false;
    case QEvent::ToolTip:
        if (auto* w = qobject_cast<QWidget*>(watched)) return ShowHintAt(FControl, w, e);
        return false;
    case QEvent::ContextMenu: {
        // A control with its own popup menu (or handler) replaces the native one.
        auto* ce = static_cast<QContextMenuEvent*>(e);
        if (!FControl->PopupMenu() && !FControl->OnContextPopup) return false;
        const QPoint global = ce->globalPos();
        TWinControl* control = FControl;
        GuardedCall([&] { control->Perform(WM_CONTEXTMENU, 0, MakeLParam(global.x(), global.y())); });
        return true;
    }
    default: return false;
    }
}

// ============================================================================ Routing

// ============================================================================ Conversions

// ============================================================================ Look
