// Test driving of windows: input goes in as Qt events at the widgets, so it takes the path real input takes.
#include "platform/ui/TestHarness.h"

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Threads.h"
#include "platform/ui/Accessibility_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/QtApplication_p.h"
#include "platform/ui/Controls_Input_p.h"
#include "platform/ui/Messages_p.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Forms_p.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QChar>
#include <QComboBox>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRgb>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

#include <cstdlib>

namespace TestHarness {

namespace {

// The widget last sent an Enter event. A QPointer turns null when that widget is destroyed, so a
// later Leave is never sent to a deleted widget.
QPointer<QWidget> gHovered;

// The widget that gets the mouse at `pos` of `control`'s client area, and the position there.
QWidget* MouseTarget(TControl* control, int x, int y, QPoint& local, QPoint& global)
{
    QWidget* base = nullptr;
    QPoint p(x, y);
    // A windowed control has a widget of its own, and client (0,0) lies inside its frame. A
    // windowless control is reached through its parent: Left 10, Top 20, parent frame (2,2) and
    // point (5,5) give (17,27) in the parent's widget.
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        base = ControlWidget(w);
        p += FrameOffset(w);
    } else {
        base = ControlWidget(control->Parent());
        p += QPoint(control->Left(), control->Top()) + FrameOffset(control->Parent());
    }
    // The deepest child under the point gets the event, so a native inner part sees it as it sees
    // real input. With no child there, the base widget gets it.
    QWidget* child = base->childAt(p);
    QWidget* target = child ? child : base;
    local = target->mapFrom(base, p);
    global = base->mapToGlobal(p);
    return target;
}

void Hover(QWidget* target, const QPoint& local, const QPoint& global)
{
    // Moves within the same widget send no Enter or Leave.
    if (gHovered == target) return;
    if (gHovered) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(gHovered, &leave);
    }
    gHovered = target;
    if (target) {
        QEnterEvent enter(local, local, global);
        QApplication::sendEvent(target, &enter);
    }
}

Qt::MouseButton ToQtButton(TMouseButton b)
{
    // Any button other than right or middle counts as left.
    return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}

// Buttons held across calls. A move after MouseDown carries them as a drag, and while any is held
// the hover stays on the pressed widget, as it does for a grabbed pointer.
Qt::MouseButtons gButtons;

// A press from the window system gives the focus to the first widget up from the one pressed that takes it on a
// click (Qt does so for real input only, so a sent press must do it here).
void GiveClickFocus(QWidget* target, QPoint local)
{
    // Walks up through the parents until the window, adding each widget's position so `local`
    // stays in the current widget's coordinates. For example, a child at (10,5) with local (3,3)
    // becomes (13,8) in its parent.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        // The focus policy is read from the end of the focus-proxy chain, because that widget is
        // the one that takes the focus.
        QWidget* taker = w;
        while (taker->focusProxy()) taker = taker->focusProxy();
        if (w->isEnabled() && w->rect().contains(local) && (taker->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow()) return;
        local += w->pos();
    }
}

void SendMouse(QEvent::Type type, TControl* control, int x, int y, Qt::MouseButton button, TShiftState shift)
{
    QPoint local, global;
    QWidget* target = MouseTarget(control, x, y, local, global);
    SetHarnessPointer(global.x(), global.y());
    if (!gButtons) Hover(target, local, global);
    // The focus moves before the press is delivered, so the widget handles its press already
    // focused.
    if (type == QEvent::MouseButtonPress) GiveClickFocus(target, local);
    // The button state is updated before the event is built, so a press reports its button among
    // those held and a release no longer does.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) gButtons |= button;
    if (type == QEvent::MouseButtonRelease) gButtons &= ~Qt::MouseButtons(button);
    QMouseEvent e(type, local, local, global, button, gButtons, ToQtModifiers(shift));
    QApplication::sendEvent(target, &e);
    if (type == QEvent::MouseButtonRelease && button == Qt::RightButton) {
        // The window system follows a right click with a context-menu request.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, local, global, ToQtModifiers(shift));
        QApplication::sendEvent(target, &menu);
    }
    // Whatever the event posted is handled before returning.
    ProcessEvents();
}

QString KeyText(uint16_t vk, TShiftState shift)
{
    // With Ctrl, a letter gives its control character (Ctrl+C gives 3) and any other key gives no
    // text.
    if (shift & ssCtrl) {
        if (vk >= 'A' && vk <= 'Z') return QString(QChar(vk - 'A' + 1));
        return QString();
    }
    // Without Shift a letter is lowercased, so 'A' gives "a". A shifted digit falls through to the
    // switch and gives no text.
    if (vk >= 'A' && vk <= 'Z') return QString(QChar((shift & ssShift) ? vk : vk - 'A' + 'a'));
    if (vk >= '0' && vk <= '9' && !(shift & ssShift)) return QString(QChar(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return QString(QChar('0' + vk - VK_NUMPAD0));
    switch (vk) {
    case VK_SPACE: return " ";
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return QString(QChar(0x1B));
    case VK_TAB: return "\t";
    case VK_BACK: return QString(QChar(0x08));
    case VK_OEM_PERIOD:
    case VK_DECIMAL: return ".";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS:
    case VK_SUBTRACT: return "-";
    case VK_OEM_PLUS: return (shift & ssShift) ? "+" : "=";
    case VK_ADD: return "+";
    default: return QString();
    }
}

QWidget* KeyTarget(TWinControl* target)
{
    // The native window is made first, so a control not yet shown still has a focus widget to
    // receive the key.
    target->HandleNeeded();
    return target->Native()->FocusWidget();
}

void SendKey(QEvent::Type type, TWinControl* target, uint16_t vk, TShiftState shift, const QString& text)
{
    Qt::KeyboardModifiers modifiers = ToQtModifiers(shift);
    // Keypad keys from the digits through divide carry the keypad flag.
    if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) modifiers |= Qt::KeypadModifier;
    int key = ToQtKey(vk);
    // Shift+Tab is sent as Backtab, the key Qt reports for it.
    if (vk == VK_TAB && (shift & ssShift)) key = Qt::Key_Backtab;
    // Only the press carries text, so the character is entered once.
    QKeyEvent e(type, key, modifiers, type == QEvent::KeyPress ? text : QString());
    QApplication::sendEvent(KeyTarget(target), &e);
}

}  // namespace

void EnsureApplication()
{
    // The platform is read when the application is made. It is set here only before that, and only
    // when the environment has not chosen one.
    if (!QApplication::instance() && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureQtApplication();
}

void ProcessEvents()
{
    EnsureApplication();
    // Runs at least three rounds and at most ten. Handlers in one round may post more work, so the
    // loop stops early only from the third round on, once no posted messages remain.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are sent by type, so objects given to deleteLater are destroyed here
        // as well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        DeliverPostedMessages();
        GuardedCall([] { CheckSynchronize(); });
        if (!HasPostedMessages() && round >= 2) break;
    }
    Application->ProcessMessages();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    EnsureApplication();
    QElapsedTimer clock;
    clock.start();
    // A condition that is already true costs no wait.
    ProcessEvents();
    // The timeout is checked only between waits, so the pump can run over by one wait and one
    // ProcessEvents.
    while (!done() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);  // wakes the wait to look at `done` again
        loop.exec();
        ProcessEvents();
    }
    // Asked once more, so a condition met in the last round still counts.
    return done();
}

void RunLater(std::function<void()> action)
{
    EnsureApplication();
    // A zero timer fires in whichever loop next handles events, including a modal loop started
    // after this call.
    QTimer::singleShot(0, QApplication::instance(), [action = std::move(action)] { GuardedCall(action); });
}

void ShowAndActivate(TCustomForm* form)
{
    EnsureApplication();
    form->Show();
    QWidget* w = ControlWidget(form);
    w->activateWindow();
    // Activation is asynchronous. Its result is not checked, so a form that never becomes active
    // only costs the two seconds.
    PumpUntil([w] { return QApplication::activeWindow() == w; }, 2000);
    ProcessEvents();
}

TWinControl* FocusedControl() { return FindFocusedControl(); }

void KeyDown(TWinControl* target, uint16_t vk, TShiftState shift)
{
    SendKey(QEvent::KeyPress, target, vk, shift, KeyText(vk, shift));
    ProcessEvents();
}

void KeyUp(TWinControl* target, uint16_t vk, TShiftState shift)
{
    SendKey(QEvent::KeyRelease, target, vk, shift, QString());
    ProcessEvents();
}

void PressKey(TWinControl* target, uint16_t vk, TShiftState shift)
{
    KeyDown(target, vk, shift);
    // The key down may close and destroy the window, so no release is sent to one that is gone.
    if (IsLiveWindow(target)) KeyUp(target, vk, shift);
}

void PressKeypadDecimal(TWinControl* target, char32_t typed)
{
    // A typed comma uses the comma key; every other character uses the period key.
    const int key = typed == U',' ? Qt::Key_Comma : Qt::Key_Period;
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeypadModifier, QString::fromUcs4(&typed, 1));
    QApplication::sendEvent(KeyTarget(target), &press);
    ProcessEvents();
    if (!IsLiveWindow(target)) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeypadModifier, QString());
    QApplication::sendEvent(KeyTarget(target), &release);
    ProcessEvents();
}

void TypeText(TWinControl* target, const std::string& text)
{
    // Letters, digits, space and . , - get their key. Any other character, for example é, is sent
    // with key 0 and its text alone.
    for (const char32_t c : ToQString(text).toUcs4()) {
        uint16_t vk = 0;
        TShiftState shift = 0;
        // Lowercase letters map to the letter key without Shift; uppercase letters map to the same
        // key with Shift.
        if (c >= U'a' && c <= U'z') vk = static_cast<uint16_t>('A' + (c - U'a'));
        else if (c >= U'A' && c <= U'Z') {
            vk = static_cast<uint16_t>(c);
            shift = ssShift;
        } else if (c >= U'0' && c <= U'9') vk = static_cast<uint16_t>(c);
        else if (c == U' ') vk = VK_SPACE;
        else if (c == U'.') vk = VK_OEM_PERIOD;
        else if (c == U',') vk = VK_OEM_COMMA;
        else if (c == U'-') vk = VK_OEM_MINUS;
        const QString t = QString::fromUcs4(&c, 1);
        Qt::KeyboardModifiers modifiers = ToQtModifiers(shift);
        QKeyEvent press(QEvent::KeyPress, vk ? ToQtKey(vk) : 0, modifiers, t);
        QApplication::sendEvent(KeyTarget(target), &press);
        QKeyEvent release(QEvent::KeyRelease, vk ? ToQtKey(vk) : 0, modifiers, QString());
        if (IsLiveWindow(target)) QApplication::sendEvent(KeyTarget(target), &release);
        ProcessEvents();
        // The typing stops as soon as a character has closed the window.
        if (!IsLiveWindow(target)) return;
    }
}

void InputMethodText(TWinControl* target, const std::string& preedit, const std::string& text)
{
    if (!preedit.empty()) {
        // A composing event carries the preedit with no attributes. The commit event that follows
        // has an empty preedit, which ends the composition.
        QInputMethodEvent composing(ToQString(preedit), {});
        QApplication::sendEvent(KeyTarget(target), &composing);
    }
    QInputMethodEvent commit;
    commit.setCommitString(ToQString(text));
    QApplication::sendEvent(KeyTarget(target), &commit);
    ProcessEvents();
}

void PressKeyFocused(uint16_t vk, TShiftState shift)
{
    // Nothing happens when no control has the focus.
    if (TWinControl* c = FocusedControl()) PressKey(c, vk, shift);
}

void MouseMove(TControl* target, int x, int y, TShiftState shift)
{
    SendMouse(QEvent::MouseMove, target, x, y, Qt::NoButton, shift);
}

void RestMouse(TControl* target, int x, int y)
{
    // After the move, a ToolTip help event is sent at the same spot; Qt widgets answer that event
    // with their hint.
    MouseMove(target, x, y);
    QPoint local, global;
    QWidget* w = MouseTarget(target, x, y, local, global);
    QHelpEvent e(QEvent::ToolTip, local, global);
    QApplication::sendEvent(w, &e);
    ProcessEvents();
}

void MouseDown(TControl* target, TMouseButton button, int x, int y, TShiftState shift)
{
    SendMouse(QEvent::MouseButtonPress, target, x, y, ToQtButton(button), shift);
}

void MouseUp(TControl* target, TMouseButton button, int x, int y, TShiftState shift)
{
    SendMouse(QEvent::MouseButtonRelease, target, x, y, ToQtButton(button), shift);
}

void Click(TControl* target, int x, int y, TMouseButton button, TShiftState shift)
{
    MouseDown(target, button, x, y, shift);
    MouseUp(target, button, x, y, shift);
}

void DragOver(TControl* target, int x, int y, TShiftState shift)
{
    // The left button counts as held without any press event, so the move reaches the widget as a
    // drag and the hover does not change. DropAt's release clears the button.
    gButtons |= Qt::LeftButton;
    SendMouse(QEvent::MouseMove, target, x, y, Qt::NoButton, shift);
}

void DropAt(TControl* target, int x, int y, TShiftState shift)
{
    DragOver(target, x, y, shift);
    SendMouse(QEvent::MouseButtonRelease, target, x, y, Qt::LeftButton, shift);
}

namespace {

// The open list of a combo box: it drops down in a window of its own, below the combo's left edge (or above it).
QListWidget* DroppedList(TWinControl* combo)
{
    // Null when the combo has no native window yet.
    if (!combo || !combo->HandleAllocated()) return nullptr;
    QWidget* box = combo->Native()->Widget;
    const int left = box->mapToGlobal(QPoint(0, 0)).x();
    QListWidget* list = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The open list is recognised as a visible top-level window whose left edge matches the
        // combo's left edge on screen. When several match, the last one in Qt's list wins.
        if (!top->isVisible() || top->geometry().left() != left) continue;
        if (auto* found = top->findChild<QListWidget*>()) list = found;
    }
    return list;
}

// How high a window lies: tips and menus above windows kept on top, those above the rest.
int Layer(const QWindow* w)
{
    const Qt::WindowType type = w->type();
    // 2 for tips and popups, 1 for windows kept on top, 0 otherwise.
    if (type == Qt::ToolTip || type == Qt::Popup) return 2;
    return (w->flags() & Qt::WindowStaysOnTopHint) ? 1 : 0;
}

bool Owns(const QWindow* owner, const QWindow* w)
{
    // The whole chain counts, so a window owned by an owned window is owned too.
    for (const QWindow* t = w->transientParent(); t; t = t->transientParent())
        if (t == owner) return true;
    return false;
}

// The top-level window under a screen point, as a window manager stacks them: by layer, an owned window above its
// owner, else the one made later.
QWindow* WindowAt(QPoint global)
{
    QWindow* best = nullptr;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (!w->isVisible() || !w->frameGeometry().contains(global)) continue;
        // A higher layer wins. Within the same layer, each later window in the list wins unless it
        // owns the one found so far, so a form listed after its own dialog leaves the dialog on
        // top.
        if (!best || Layer(w) > Layer(best) || (Layer(w) == Layer(best) && !Owns(w, best))) best = w;
    }
    return best;
}

void SendSystemMouse(QEvent::Type type, QPoint global, Qt::MouseButton button)
{
    SetHarnessPointer(global.x(), global.y());
    QWindow* window = WindowAt(global);
    // With no window at that point the pointer still moves, but nothing is sent.
    if (!window) return;
    // Events enter at the QWindow through QTest, so Qt itself picks the widget under the point.
    const QPoint local = window->mapFromGlobal(global);
    // The window system moves the pointer there before it presses or lets go.
    if (type == QEvent::MouseMove) QTest::mouseMove(window, local);
    else if (type == QEvent::MouseButtonPress) QTest::mousePress(window, button, Qt::NoModifier, local);
    else QTest::mouseRelease(window, button, Qt::NoModifier, local);
    ProcessEvents();
}

QPoint GlobalPoint(TControl* target, int x, int y)
{
    QPoint local, global;
    // MouseTarget is used here only for the screen point it computes.
    MouseTarget(target, x, y, local, global);
    return global;
}

TWinControl* TransientParentOfWidget(QWidget* popup)
{
    if (!popup || !popup->windowHandle()) return nullptr;
    // Null when the popup has no transient parent, or when no top-level widget has that window.
    const QWindow* parent = popup->windowHandle()->transientParent();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (parent && top->windowHandle() == parent) return ControlFromWidget(top);
    return nullptr;
}

}  // namespace

void SystemMouseMove(TControl* target, int x, int y)
{
    SendSystemMouse(QEvent::MouseMove, GlobalPoint(target, x, y), Qt::NoButton);
}

void SystemMouseDown(TControl* target, int x, int y, TMouseButton button)
{
    SendSystemMouse(QEvent::MouseButtonPress, GlobalPoint(target, x, y), ToQtButton(button));
}

void SystemMouseUp(TControl* target, int x, int y, TMouseButton button)
{
    SendSystemMouse(QEvent::MouseButtonRelease, GlobalPoint(target, x, y), ToQtButton(button));
}

void SystemClick(TControl* target, int x, int y, TMouseButton button)
{
    SystemMouseMove(target, x, y);
    SystemMouseDown(target, x, y, button);
    SystemMouseUp(target, x, y, button);
}

bool SystemClickDroppedItem(TWinControl* combo, int index)
{
    QListWidget* list = DroppedList(combo);
    if (!list || index < 0 || index >= list->count()) return false;
    // The centre of the item in viewport coordinates, mapped to the screen.
    const QPoint global = list->viewport()->mapToGlobal(list->visualItemRect(list->item(index)).center());
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        SendSystemMouse(type, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton);
    return true;
}

TRect DroppedListClientRect(TWinControl* combo)
{
    QListWidget* list = DroppedList(combo);
    if (!list) return TRect();
    const QPoint at = list->viewport()->mapToGlobal(QPoint(0, 0));
    return TRect(at.x(), at.y(), at.x() + list->viewport()->width(), at.y() + list->viewport()->height());
}

TRect DroppedItemRect(TWinControl* combo, int index)
{
    QListWidget* list = DroppedList(combo);
    if (!list || index < 0 || index >= list->count()) return TRect();
    const QRect r = list->visualItemRect(list->item(index));
    const QPoint at = list->viewport()->mapToGlobal(r.topLeft());
    return TRect(at.x(), at.y(), at.x() + r.width(), at.y() + r.height());
}

TRect DroppedListWindowRect(TWinControl* combo)
{
    QListWidget* list = DroppedList(combo);
    return list ? FromQRect(list->window()->geometry()) : TRect();
}

TWinControl* TransientParentOf(TWinControl* popup)
{
    return popup && popup->HandleAllocated() ? TransientParentOfWidget(popup->Native()->Widget) : nullptr;
}

TWinControl* DroppedListTransientParent(TWinControl* combo)
{
    QListWidget* list = DroppedList(combo);
    return list ? TransientParentOfWidget(list->window()) : nullptr;
}

bool ClickDroppedItem(TWinControl* combo, int index)
{
    QListWidget* list = DroppedList(combo);
    if (!list || index < 0 || index >= list->count()) return false;
    QWidget* viewport = list->viewport();
    const QPoint local = list->visualItemRect(list->item(index)).center();
    const QPoint global = viewport->mapToGlobal(local);
    // Sent straight to the list's viewport, bypassing the window lookup. gButtons and the hover
    // are left alone, and only the press reports the left button as held.
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, local, local, global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
    // Pending events are handled once, after all three events.
    ProcessEvents();
    return true;
}

void DoubleClick(TControl* target, int x, int y, TShiftState shift)
{
    // Sends press, release, double-click, release, because Qt delivers the second press of a
    // double click as the double-click event.
    Click(target, x, y, mbLeft, shift);
    SendMouse(QEvent::MouseButtonDblClick, target, x, y, Qt::LeftButton, shift);
    MouseUp(target, mbLeft, x, y, shift);
}

void Wheel(TControl* target, int x, int y, int delta, TShiftState shift)
{
    QPoint local, global;
    QWidget* w = MouseTarget(target, x, y, local, global);
    // A vertical angle delta only, with no pixel delta. Qt counts 120 per notch of a common wheel,
    // so 120 scrolls up one notch and -120 down one. Held buttons go along.
    QWheelEvent e(local, global, QPoint(), QPoint(0, delta), gButtons, ToQtModifiers(shift), Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    ProcessEvents();
}

void MouseLeave()
{
    // Clearing gHovered makes the next move send a fresh Enter.
    if (gHovered) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(gHovered, &leave);
    }
    gHovered = nullptr;
    ProcessEvents();
}

namespace {

TAccessibleView ViewOf(QAccessibleInterface* iface)
{
    TAccessibleView v;
    // A null or invalid interface gives Found false and empty fields.
    if (!iface || !iface->isValid()) return v;
    v.Found = true;
    v.Role = QtAccessibleRoleName(iface->role());
    v.Name = FromQString(iface->text(QAccessible::Name));
    v.Value = FromQString(iface->text(QAccessible::Value));
    v.Checked = iface->state().checked;
    // Only list-item children become Items, and Selected is an index into Items. Children scroll
    // bar, a and b (selected) give Items [a, b] and Selected 1; with several selected, the last
    // wins.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || child->role() != QAccessible::ListItem) continue;
        if (child->state().selected) v.Selected = static_cast<int>(v.Items.size());
        v.Items.push_back(FromQString(child->text(QAccessible::Name)));
    }
    return v;
}

}  // namespace

TAccessibleView ReadAccessible(TControl* control)
{
    // Pending events run first, so the accessible state matches the widgets.
    ProcessEvents();
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ControlWidget(w));
        if (!iface) return {};
        const QWidget* inner = w->Native()->Inner.data();
        // When the widget shows as a client area around a native inner part, the inner part's
        // child interface is read instead.
        if (inner && iface->role() == QAccessible::Client)
            for (int i = 0; i < iface->childCount(); ++i)
                if (QAccessibleInterface* child = iface->child(i); child && child->object() == inner) return ViewOf(child);
        return ViewOf(iface);
    }
    // A windowless control is found among its parent's accessible children through
    // AccessibleChildControl. When none matches, the view is empty.
    if (!control->Parent()) return {};
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(ControlWidget(control->Parent()));
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i); child && AccessibleChildControl(child) == control)
            return ViewOf(child);
    return {};
}

namespace {

QImage Render(TControl* control)
{
    ProcessEvents();
    // A windowed control is grabbed whole, frame included. A windowless one is cut from its
    // parent's widget at its bounds, shifted by the parent's frame.
    if (auto* w = dynamic_cast<TWinControl*>(control)) return ControlWidget(w)->grab().toImage();
    QWidget* parent = ControlWidget(control->Parent());
    return parent->grab(ToQRect(control->BoundsRect()).translated(FrameOffset(control->Parent()))).toImage();
}

// Where the client area starts in a rendered picture: inside a windowed control's frame.
QPoint ClientStart(TControl* control)
{
    auto* w = dynamic_cast<TWinControl*>(control);
    // A windowless control's picture already starts at its client area, so it needs no offset.
    return w ? FrameOffset(w) : QPoint();
}

}  // namespace

bool SaveToPng(TControl* control, const std::string& path)
{
    const QImage image = Render(control);
    if (image.isNull()) return false;
    const std::string folder = ExtractFileDir(path);
    // Folders are made only when the path names one.
    if (!folder.empty()) ForceDirectories(folder);
    return image.save(ToQString(path), "PNG");
}

bool SaveToPngWithPopups(TControl* form, const std::string& path)
{
    // The form is rendered first; a windowless control then gives false.
    QImage image = Render(form);
    if (image.isNull()) return false;
    auto* w = dynamic_cast<TWinControl*>(form);
    if (!w) return false;
    const QPoint origin = ControlWidget(w)->mapToGlobal(QPoint(0, 0));
    QPainter painter(&image);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Menus, lists and tips, and the frameless windows a program opens over its form (drop-down popups).
        const bool popup = top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip ||
                           (top->windowFlags() & Qt::FramelessWindowHint);
        if (!top->isVisible() || !popup || top == ControlWidget(w)->window()) continue;
        // Each popup is placed at its screen position less the form's screen origin. A popup at
        // (300,400) over a form at (100,100) lands at (200,300), and parts beyond the image are
        // clipped.
        painter.drawPixmap(top->geometry().topLeft() - origin, top->grab());
    }
    // Painting must end before the image is saved.
    painter.end();
    const std::string folder = ExtractFileDir(path);
    if (!folder.empty()) ForceDirectories(folder);
    return image.save(ToQString(path), "PNG");
}

TColor PixelAt(TControl* control, int x, int y)
{
    // Client coordinates become picture coordinates through the frame offset: a frame of (2,2)
    // turns client (0,0) into (2,2).
    const QPoint start = ClientStart(control);
    return WindowPixelAt(control, x + start.x(), y + start.y());
}

TColor WindowPixelAt(TControl* control, int x, int y)
{
    const QImage image = Render(control);
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return clNone;
    return FromQColor(image.pixelColor(x, y));
}

double WindowOpacity(TWinControl* control) { return ControlWidget(control)->windowOpacity(); }

bool InWindowShape(TWinControl* control, int x, int y)
{
    const QRegion mask = ControlWidget(control)->mask();
    // An empty mask means the window is not cut to a shape, so every point lies in it.
    return mask.isEmpty() || mask.contains(QPoint(x, y));
}

namespace {

// The window's pixels as they are on screen: the top-level window's backing store, cut to the control.
QImage ScreenImage(TWinControl* control)
{
    QWidget* w = ControlWidget(control);
    QBackingStore* store = w->window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    // Only a backing store whose paint device is an image can be read; otherwise an empty image is
    // returned.
    if (!device || device->devType() != QInternal::Image) return {};
    const QImage& screen = *static_cast<QImage*>(device);
    // The image is cut to the widget's rectangle within its top-level window. Nothing is painted
    // first, so it shows what the store holds now.
    return screen.copy(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

}  // namespace

TColor ScreenPixelAt(TWinControl* control, int x, int y)
{
    const QImage image = ScreenImage(control);
    // Client coordinates move into the widget's image by its frame offset.
    x += FrameOffset(control).x();
    y += FrameOffset(control).y();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return clNone;
    return FromQColor(image.pixelColor(x, y));
}

int StalePixels(TWinControl* control)
{
    ProcessEvents();
    // Both pictures are converted to 32-bit RGB, so pixels compare as plain values whatever format
    // each image had.
    const QImage screen = ScreenImage(control).convertToFormat(QImage::Format_RGB32);
    const QImage painted = Render(control).convertToFormat(QImage::Format_RGB32);
    // -1 when the store cannot be read or the two pictures differ in size.
    if (screen.isNull() || screen.size() != painted.size()) return -1;
    int stale = 0;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) stale += a[x] != b[x];
    }
    return stale;
}

int ChangedByExpose(TWinControl* control, const std::string& picture)
{
    ProcessEvents();
    // The screen before the repaint, compared pixel by pixel with the screen after it.
    const QImage before = ScreenImage(control).convertToFormat(QImage::Format_RGB32);
    // Every widget of the window painted again into the same store, as when the window is uncovered.
    QWidget* window = ControlWidget(control)->window();
    window->update();
    // Every child is marked for update as well as the window, so each one paints again into the
    // store.
    for (QWidget* w : window->findChildren<QWidget*>()) w->update();
    ProcessEvents();
    const QImage after = ScreenImage(control).convertToFormat(QImage::Format_RGB32);
    if (before.isNull() || before.size() != after.size()) return -1;
    int changed = 0;
    QImage marked = before;
    for (int y = 0; y < before.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x)
            if (a[x] != b[x]) {
                ++changed;
                marked.setPixel(x, y, qRgb(255, 0, 255));
            }
    }
    // The picture is written only when a path is given; a failed save does not change the count.
    if (!picture.empty()) {
        const std::string folder = ExtractFileDir(picture);
        if (!folder.empty()) ForceDirectories(folder);
        // What the screen showed, the pixels the repaint changed in magenta.
        marked.save(ToQString(picture), "PNG");
    }
    return changed;
}

// ============================================================================ TDialogScript

TDialogScript::TDialogScript()
{
    // Installing the answerer keeps the previous one, which the destructor puts back, so scripts
    // can nest. The lambda captures this, which is why copying is deleted.
    FPrevious = SetDialogAnswerer([this](const TDialogRequest& request) {
        // Every request is recorded, whether answered or not; an empty queue gives a default
        // answer.
        FRequests.push_back(request);
        if (FAnswers.empty()) return TDialogAnswer{};
        // The answer is taken off the queue before it runs, so a dialog it opens itself gets the
        // next queued answer.
        auto answer = std::move(FAnswers.front());
        FAnswers.pop_front();
        return answer(request);
    });
}

TDialogScript::~TDialogScript() { SetDialogAnswerer(std::move(FPrevious)); }

void TDialogScript::Answer(int result, const std::string& fileName)
{
    // The result and file name are captured by value, and the request is not looked at.
    FAnswers.push_back([result, fileName](const TDialogRequest&) {
        TDialogAnswer a;
        a.Result = result;
        a.FileName = fileName;
        return a;
    });
}

void TDialogScript::AnswerWith(std::function<TDialogAnswer(const TDialogRequest&)> action)
{
    FAnswers.push_back(std::move(action));
}

}  // namespace TestHarness
