// Input of windowed controls: Qt's key, mouse, focus and hint events routed to our messages, the keyboard state,
// posted keys, and the key, button and cursor conversions.
#include "platform/ui/Controls_Input_p.h"

#include "platform/ui/Accessibility_p.h"
#include "platform/ui/Controls_p.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/QtApplication_p.h"

#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QVariant>
#include <QWheelEvent>

#include <map>

namespace {

// Set by SetMouseControl, which sends CM_MOUSELEAVE and CM_MOUSEENTER as it changes, and cleared
// by NoteControlGone, so it never points at a control reported gone.
TControl* gMouseControl = nullptr;     // the control under the mouse (windowed or not)
// RouteKeyEvent, RouteMouseEvent and SendKeyPastFilter save the previous value, set it and restore
// it afterwards, so nested routing leaves the outer event marked once the inner one ends.
const QEvent* gRoutedEvent = nullptr;  // an input event already routed, seen again while Qt propagates it
Qt::KeyboardModifiers gModifiers;       // the input state of the event being handled
Qt::MouseButtons gButtons;
// Whether each virtual key below 256 was last seen down, kept by NoteKeyState and read by
// GetKeyState for keys that have no Qt modifier.
bool gKeys[256] = {};
TWinControl* gFocusControl = nullptr;      // the control that was last told it has the focus
TWinControl* gLostFocusControl = nullptr;  // the control that was last told it lost it
TPoint gMousePos;                          // screen position of the last routed mouse event
QPointer<QWidget> gCursorWidget;           // the widget under the mouse: SetCursor shows its cursor there
HCURSOR gCursor = crDefault;
// Handles come from gNextCursor, which starts at 1 and only counts up, so CursorOf reads any
// positive handle as a made cursor and any other as a TCursor.
std::map<HCURSOR, QCursor> gMadeCursors;   // cursors made from pictures, by their numbers
HCURSOR gNextCursor = 1;
// Maps a cursor index to the handle registered for it; ScreenCursor falls back to the index itself
// when nothing is registered.
std::map<int, HCURSOR> gScreenCursors;     // cursor numbers the program registered
const char* const ClassCursorProperty = "corvaneClassCursor";

// The control under the mouse changed: leave the old one, enter the new one.
void SetMouseControl(TControl* control)
{
    if (control == gMouseControl) return;
    TControl* old = gMouseControl;
    gMouseControl = control;
    if (old) old->Perform(CM_MOUSELEAVE);
    // Compared again because the CM_MOUSELEAVE handler may itself move the mouse control; the new
    // control is entered only if it still holds the place.
    if (control && gMouseControl == control) control->Perform(CM_MOUSEENTER);
}

// The scan code (PC keyboard, set 1) of a virtual key, and whether it is an extended key. The keypad's keys
// answer their keypad codes; the cursor block beside it shares those codes as extended keys.
int ScanCodeOf(uint16_t vk, bool keypad, bool& extended)
{
    extended = false;
    // Each row's letters are consecutive scan codes, so the index in the string is added to the
    // row's first code: 'W' is index 1 of row1, giving 0x11.
    static const char row1[] = "QWERTYUIOP", row2[] = "ASDFGHJKL", row3[] = "ZXCVBNM";
    for (int i = 0; row1[i]; ++i)
        if (vk == row1[i]) return 0x10 + i;
    for (int i = 0; row2[i]; ++i)
        if (vk == row2[i]) return 0x1E + i;
    for (int i = 0; row3[i]; ++i)
        if (vk == row3[i]) return 0x2C + i;
    // Digits 1 to 9 count up from 0x02 and '0' follows them at 0x0B, so '5' gives 0x02 + 4 = 0x06.
    if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
    if (vk == '0') return 0x0B;
    // Only F1 to F10 are consecutive here; F11 and F12 get their own codes in the switch below,
    // and higher function keys give 0.
    if (vk >= VK_F1 && vk <= VK_F1 + 9) return 0x3B + (vk - VK_F1);
    static const uint16_t pad[] = {VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4,
                                   VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9};
    static const int padCodes[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
    for (int i = 0; i < 10; ++i)
        if (vk == pad[i]) return padCodes[i];
    // The cursor block: the keypad's codes, extended unless they came from the keypad itself.
    const struct { uint16_t vk; int code; } block[] = {{VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_HOME, 0x47},
                                                       {VK_END, 0x4F},    {VK_PRIOR, 0x49},  {VK_NEXT, 0x51},
                                                       {VK_LEFT, 0x4B},   {VK_RIGHT, 0x4D},  {VK_UP, 0x48},
                                                       {VK_DOWN, 0x50},   {VK_CLEAR, 0x4C}};
    for (const auto& b : block)
        if (vk == b.vk) {
            // The same table serves both the cursor keys and the keypad: only a key that did not
            // come from the keypad is marked extended.
            extended = !keypad;
            return b.code;
        }
    switch (vk) {
    case VK_ESCAPE: return 0x01;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B;
    // Return is the reverse case: the keypad's Enter is the extended one.
    case VK_RETURN: extended = keypad; return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_OEM_1: return 0x27;
    case VK_OEM_7: return 0x28;
    case VK_OEM_3: return 0x29;
    case VK_SHIFT: return 0x2A;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    case VK_DIVIDE: extended = true; return 0x35;
    case VK_MULTIPLY: return 0x37;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_NUMLOCK: return 0x45;
    case VK_SCROLL: return 0x46;
    case VK_SUBTRACT: return 0x4A;
    case VK_ADD: return 0x4E;
    case VK_DECIMAL: return 0x53;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_LWIN: extended = true; return 0x5B;
    case VK_APPS: extended = true; return 0x5D;
    // Keys with no entry give scan code 0 and are never marked extended.
    default: return 0;
    }
}

QCursor CursorOf(HCURSOR cursor)
{
    // Positive handles are cursors made from pictures; a handle that has since been lost shows the
    // arrow rather than failing.
    if (cursor > 0) {
        const auto it = gMadeCursors.find(cursor);
        return it != gMadeCursors.end() ? it->second : QCursor(Qt::ArrowCursor);
    }
    switch (static_cast<TCursor>(cursor)) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS:
    case crVSplit: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE:
    case crHSplit: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

void ShowCursorOn(QWidget* w, const QCursor& cursor)
{
    // Setting a cursor only when its shape changes avoids needless updates; bitmap cursors all
    // share one shape, so they are always set.
    if (w->cursor().shape() != cursor.shape() || cursor.shape() == Qt::BitmapCursor) w->setCursor(cursor);
}

// The cursor a widget shows when no window decides: the arrow for our windows, the native control's own.
void ShowClassCursor(QWidget* w)
{
    // The property, when present, holds the widget's own QCursor; without it the arrow is shown.
    const QVariant own = w->property(ClassCursorProperty);
    ShowCursorOn(w, own.isValid() ? own.value<QCursor>() : QCursor(Qt::ArrowCursor));
}

// Hands a key to the native control without our filter routing it again; while Qt hands it on to the parent
// window it counts as routed. The control may be gone afterwards.
void SendKeyPastFilter(TWinControl* control, QWidget* inner, QKeyEvent& e)
{
    // The outer routed event is saved so that a send made while another event is being routed
    // restores it afterwards.
    const QEvent* outer = gRoutedEvent;
    gRoutedEvent = &e;
    // With the filter removed, the inner widget handles the key itself instead of routing it back
    // to our messages.
    inner->removeEventFilter(control->Native()->InnerFilter);
    QApplication::sendEvent(inner, &e);
    // The filter is put back only if the control survived the send and still has its native
    // window, because the handler may have destroyed either.
    if (IsLiveWindow(control) && control->HandleAllocated()) inner->installEventFilter(control->Native()->InnerFilter);
    gRoutedEvent = outer;
}

}  // namespace

bool IsRoutedEvent(const QEvent* e) { return e == gRoutedEvent; }

// Gives the client origin inside the outer widget; for example a frame inset of 2 on each side
// plus a 17-pixel left scroll bar gives (19, 2).
QPoint FrameOffset(const TWinControl* control)
{
    const TRect frame = control->FrameInset();
    // A vertical scroll bar on the left pushes the client area right.
    const TWinControl::TNative* native = control->Native();
    const int bar =
        native && native->LeftScrollBar && native->ScrollBars.Shown(SB_VERT) ? native->ScrollBars.Extent(SB_VERT) : 0;
    return QPoint(frame.Left + bar, frame.Top);
}

// Clears every global pointer that names the control, so later routing never touches a control
// that has gone away.
void NoteControlGone(TControl* control)
{
    if (gMouseControl == control) gMouseControl = nullptr;
    if (gFocusControl == control) gFocusControl = nullptr;
    if (gLostFocusControl == control) gLostFocusControl = nullptr;
}

bool RouteKeyEvent(TWinControl* control, QKeyEvent* e)
{
    const bool down = e->type() == QEvent::KeyPress;
    // Recorded before any handler runs so GetKeyState answers for this event while it is being
    // handled.
    NoteInputState(e->modifiers(), QApplication::mouseButtons());
    const bool alt = e->modifiers() & Qt::AltModifier;
    uint16_t key = FromQtKey(e->key(), e->modifiers());
    // One key data value serves both the key message and the character messages that follow it.
    const int32_t keyData = KeyDataOf(key, e->modifiers(), e->isAutoRepeat(), !down);
    const QEvent* previous = gRoutedEvent;
    gRoutedEvent = e;
    bool taken = false;
    GuardedCall([&] {
        // A key with no virtual key (0) sends no key message, but its text still goes out as
        // characters below.
        if (key != 0) {
            NoteKeyState(key, down);
            const uint32_t msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
            taken = control->HandleKey(msg, key, keyData);
        }
        // Characters follow only a press that no key handler took, and only while the control
        // still exists.
        if (!down || taken || !IsLiveWindow(control)) return;
        const QString text = e->text();
        if (text.isEmpty()) return;
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        // The text is walked as UCS-4 so a character outside the basic plane arrives as one
        // character, not as two halves.
        for (const char32_t c : text.toUcs4()) {
            // Characters below 0x20 still pass with Ctrl held.
            if (ctrl && c >= 0x20) continue;  // Ctrl+letter is a command, not a character
            // A copy is made so that a handler which changes the character can be detected by
            // comparing with c.
            char32_t ch = c;
            if (alt && !ctrl) {
                // Alt+character is a command (an accelerator or nothing): it never types.
                control->HandleChar(WM_SYSCHAR, ch, keyData);
                taken = true;
                continue;
            }
            // If the handler neither took the character nor changed it, taken stays false and the
            // original event goes on to the native control.
            if (control->HandleChar(WM_CHAR, ch, keyData)) taken = true;
            else if (ch != c) {
                // The handler changed the character: the native control gets the new one instead.
                taken = true;
                if (QWidget* inner = control->HandleAllocated() ? control->Native()->Inner.data() : nullptr) {
                    // A replacement press with key 0 carries only the new text, so the native
                    // control types it without seeing a key.
                    QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString::fromUcs4(&ch, 1));
                    SendKeyPastFilter(control, inner, replaced);
                }
            }
            // A handler may have destroyed the control, so no further character is sent to it.
            if (!IsLiveWindow(control)) return;
        }
    });
    gRoutedEvent = previous;
    return taken;
}

bool RouteMouseEvent(TWinControl* control, QWidget* source, QEvent* e, bool nativeInside)
{
    QWidget* outer = control->Native()->Widget;
    const QEvent* previous = gRoutedEvent;
    gRoutedEvent = e;
    bool taken = false;
    // Wheel events skip capture and hit testing: the window itself gets WM_MOUSEWHEEL with the
    // vertical angle delta and screen coordinates.
    if (e->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(e);
        NoteInputState(we->modifiers(), we->buttons());
        const int delta = we->angleDelta().y();
        const QPoint global = we->globalPosition().toPoint();
        const unsigned keys = FromQtButtons(we->buttons(), we->modifiers());
        GuardedCall([&] {
            taken = control->Perform(WM_MOUSEWHEEL, MakeWParam(static_cast<int>(keys), delta),
                                     MakeLParam(global.x(), global.y())) != 0;
        });
        gRoutedEvent = previous;
        // When the native widget is inside, the wheel counts as not taken so Qt still hands it on.
        return taken && !nativeInside;
    }
    auto* me = static_cast<QMouseEvent*>(e);
    NoteInputState(me->modifiers(), me->buttons());
    QPoint pos = me->position().toPoint();
    // Positions from inner widgets are mapped into the outer widget, which FrameOffset measures
    // from.
    if (source != outer) pos = source->mapTo(outer, pos);
    const QPoint global = me->globalPosition().toPoint();
    gMousePos = FromQPoint(global);

    uint32_t msg = WM_MOUSEMOVE;
    const Qt::MouseButton b = me->button();
    // Any button other than right or middle is treated as the left button here; the check below
    // drops unsupported buttons.
    const int base = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    // The down, up and double-click messages for each button are consecutive, so release is base +
    // 1 and double-click base + 2.
    if (e->type() == QEvent::MouseButtonPress) msg = base;
    else if (e->type() == QEvent::MouseButtonRelease) msg = base + 1;
    else if (e->type() == QEvent::MouseButtonDblClick) msg = base + 2;
    // Presses of other buttons (such as extra side buttons) go nowhere and are reported as not
    // taken.
    if (e->type() != QEvent::MouseMove && b != Qt::LeftButton && b != Qt::RightButton && b != Qt::MiddleButton) {
        gRoutedEvent = previous;
        return false;
    }

    // Whoever holds the capture gets the mouse; else the windowless child under it, else the window.
    TControl* target = control;
    // local is now in client coordinates, the frame and any left scroll bar removed.
    TPoint local = FromQPoint(pos - FrameOffset(control));
    // A press's capture whose button went up unseen (a menu took the release) must not hold the mouse for ever;
    // a capture taken on purpose holds until released.
    if (e->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton && IsButtonCapture()) SetCaptureControl(nullptr);
    TControl* capture = GetCaptureControl();
    // The capture wins even when the mouse is over another window; coordinates are remade relative
    // to the capturing control.
    if (capture && capture != control) {
        if (auto* cw = dynamic_cast<TWinControl*>(capture); cw && cw->HandleAllocated()) {
            target = cw;
            local = FromQPoint(cw->Native()->Widget->mapFromGlobal(global) - FrameOffset(cw));
        } else if (capture->Parent() && capture->Parent()->HandleAllocated()) {
            target = capture;
            TWinControl* parent = capture->Parent();
            const QPoint p = parent->Native()->Widget->mapFromGlobal(global) - FrameOffset(parent);
            local = TPoint(p.x() - capture->Left(), p.y() - capture->Top());
        }
    } else if (!capture && !nativeInside) {
        // Outside the client area Windows asks the window what lies there and sends the non-client messages.
        LRESULT hit = HTCLIENT;
        // The hit test runs only when nothing holds the capture and the point is not over the
        // native widget.
        GuardedCall([&] { hit = control->Perform(WM_NCHITTEST, 0, MakeLParam(global.x(), global.y())); });
        // The hit-test handler may have destroyed the control, so nothing more is sent.
        if (!IsLiveWindow(control)) {
            gRoutedEvent = previous;
            return false;
        }
        // A point outside the window (a press dragged out of it) stays the window's, as its client's.
        if (hit != HTCLIENT && hit != HTNOWHERE) {
            GuardedCall([&] {
                // On a move, the hit code goes with WM_SETCURSOR so a border can show a sizing
                // cursor; a result of 0 means no handler chose one, and the class cursor is shown.
                if (msg == WM_MOUSEMOVE) {
                    gCursorWidget = source;
                    if (control->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                                         MakeLParam(static_cast<int>(hit), WM_MOUSEMOVE)) == 0 &&
                        IsLiveWindow(control))
                        ShowClassCursor(source);
                    if (IsLiveWindow(control)) SetMouseControl(control);
                }
                // The non-client message keeps the same offset from WM_NCMOUSEMOVE as the client
                // one from WM_MOUSEMOVE, so WM_LBUTTONDOWN becomes WM_NCLBUTTONDOWN; it carries
                // the hit code and screen coordinates.
                if (IsLiveWindow(control))
                    control->Perform(msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit),
                                     MakeLParam(global.x(), global.y()));
            });
            gRoutedEvent = previous;
            // Non-client mouse input is reported as not taken, so Qt goes on with the event.
            return false;
        }
        // A windowless child under the point gets the message, in coordinates relative to its own
        // top-left corner.
        if (TControl* g = control->ControlAtPos(local, false)) {
            target = g;
            local = TPoint(local.X - g->Left(), local.Y - g->Top());
        }
    }
    GuardedCall([&] {
        // While a control holds the capture, neither the cursor nor the control under the mouse
        // changes.
        if (msg == WM_MOUSEMOVE && !capture) {
            // The window under the mouse decides its cursor (and a windowless child's), as WM_SETCURSOR does.
            gCursorWidget = source;
            if (control->Perform(WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MakeLParam(HTCLIENT, WM_MOUSEMOVE)) == 0 &&
                IsLiveWindow(control))
                ShowClassCursor(source);
            if (!IsLiveWindow(control)) return;
        }
        if (msg == WM_MOUSEMOVE && !capture) SetMouseControl(target);
        // The target gets the button and modifier flags in wParam and the point packed into
        // lParam.
        target->Perform(msg, FromQtButtons(me->buttons(), me->modifiers()), MakeLParam(local.X, local.Y));
    });
    gRoutedEvent = previous;
    // Client mouse messages are always reported as not taken, so the native widget still sees the
    // event.
    return false;
}

void RouteEnterLeave(TWinControl* control, QEvent* e)
{
    GuardedCall([&] {
        if (e->type() == QEvent::Enter) {
            TControl* target = control;
            // On entry, a windowless child under the point becomes the mouse control instead of
            // the window itself.
            if (auto* ee = dynamic_cast<QEnterEvent*>(e)) {
                const QPoint p = ee->position().toPoint() - FrameOffset(control);
                if (TControl* g = control->ControlAtPos(FromQPoint(p), false)) target = g;
            }
            SetMouseControl(target);
        } else if (gMouseControl == control || (gMouseControl && gMouseControl->Parent() == control &&
                                                 !dynamic_cast<TWinControl*>(gMouseControl))) {
            SetMouseControl(nullptr);
        }
    });
}

void RouteFocusEvent(TWinControl* control, QEvent* e)
{
    auto* fe = static_cast<QFocusEvent*>(e);
    if (e->type() == QEvent::FocusIn) {
        // A move between the parts of one control (a combo's edit and its list) is no change of focus.
        if (gFocusControl == control) return;
        // The control that last lost focus goes into WM_SETFOCUS as the one before, unless it is
        // this control regaining it.
        TWinControl* previous = gLostFocusControl != control ? gLostFocusControl : nullptr;
        gFocusControl = control;
        // Cleared once used, so a later FocusIn does not name a stale previous control.
        gLostFocusControl = nullptr;
        // A reader says the name of what takes the focus: a native control gets it from the label beside.
        NameForAccessibility(control);
        GuardedCall([&] { control->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous)); });
        return;
    }
    // A list dropped down from the control keeps it focused, as Windows' combo list never takes the focus.
    if (fe->reason() == Qt::PopupFocusReason) return;
    // Qt names the new focus widget before it tells the old one: Windows' WM_KILLFOCUS carries it likewise.
    TWinControl* next = ControlFromWidget(QApplication::focusWidget());
    // The focus moved to another part of the same control, so it keeps the focus.
    if (next == control) return;
    if (gFocusControl == control) gFocusControl = nullptr;
    // Recorded so the next FocusIn can name this control as the one that lost focus.
    gLostFocusControl = control;
    GuardedCall([&] { control->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next)); });
}

uint16_t FromQtKey(int k, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Letters and plain digits map to their own character codes; with the keypad modifier, digits
    // map to the numpad keys: keypad 5 gives VK_NUMPAD0 + 5.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<uint16_t>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<uint16_t>(keypad ? VK_NUMPAD0 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Space: return VK_SPACE;
    // Shifted symbols map to the key that types them on a US layout: '*' off the keypad is the '8'
    // key, '!' the '1' key.
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    // The German keypad's decimal key gives a comma: the same key as the point of other layouts.
    case Qt::Key_Comma: return keypad ? VK_DECIMAL : VK_OEM_COMMA;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    // A key with no entry gives 0, which RouteKeyEvent treats as no key.
    default: return 0;
    }
}

// Not an exact inverse of FromQtKey: numpad digits come back as plain digits, VK_ADD and
// VK_OEM_PLUS both as Key_Plus, and keys such as VK_LWIN give 0.
int ToQtKey(uint16_t vk)
{
    if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
    if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return Qt::Key_0 + (vk - VK_NUMPAD0);
    // F1 to F24 are consecutive in both systems, so the offset carries over.
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_RETURN: return Qt::Key_Return;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_SNAPSHOT: return Qt::Key_Print;
    case VK_CLEAR: return Qt::Key_Clear;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_SPACE: return Qt::Key_Space;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD:
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_DECIMAL:
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_DIVIDE:
    case VK_OEM_2: return Qt::Key_Slash;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_1: return Qt::Key_Semicolon;
    case VK_OEM_3: return Qt::Key_QuoteLeft;
    case VK_OEM_4: return Qt::Key_BracketLeft;
    case VK_OEM_5: return Qt::Key_Backslash;
    case VK_OEM_6: return Qt::Key_BracketRight;
    case VK_OEM_7: return Qt::Key_Apostrophe;
    case VK_APPS: return Qt::Key_Menu;
    default: return 0;
    }
}

// Only Shift, Ctrl and Alt are carried; Meta and the keypad flag are dropped.
TShiftState FromQtModifiers(Qt::KeyboardModifiers m)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (m & Qt::AltModifier) s |= ssAlt;
    return s;
}

Qt::KeyboardModifiers ToQtModifiers(TShiftState shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ssShift) m |= Qt::ShiftModifier;
    if (shift & ssCtrl) m |= Qt::ControlModifier;
    if (shift & ssAlt) m |= Qt::AltModifier;
    return m;
}

unsigned FromQtButtons(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, TAltInKeys alt)
{
    unsigned k = 0;
    if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
    if (buttons & Qt::RightButton) k |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) k |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) k |= MK_CONTROL;
    // Alt is added only when the caller asks for it with TAltInKeys::With.
    if (alt == TAltInKeys::With && (modifiers & Qt::AltModifier)) k |= MK_ALT;
    return k;
}

// A cursor index goes through the registered screen cursors first, so a registered index shows its
// registered cursor.
QCursor ToQtCursor(TCursor cursor) { return CursorOf(ScreenCursor(cursor)); }

HCURSOR ScreenCursor(int index)
{
    const auto it = gScreenCursors.find(index);
    // An unregistered index becomes its own handle, which CursorOf then reads as a TCursor.
    return it != gScreenCursors.end() ? it->second : static_cast<HCURSOR>(index);
}

void SetScreenCursor(int index, HCURSOR cursor) { gScreenCursors[index] = cursor; }

HCURSOR CreateCursorFromBitmap(const TBitmap& image, TPoint hotSpot)
{
    // An empty picture gives handle 0 and no cursor is made.
    if (image.Empty()) return 0;
    const QImage picture = BitmapImage(image);
    // Each call takes a new handle; the hot spot is where the pointer's point lies within the
    // picture.
    const HCURSOR handle = gNextCursor++;
    gMadeCursors[handle] = QCursor(QPixmap::fromImage(picture), hotSpot.X, hotSpot.Y);
    return handle;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // The previous handle is returned so a caller can put it back, as Windows' SetCursor allows.
    const HCURSOR previous = gCursor;
    gCursor = cursor;
    // The cursor shows only on the widget last under the mouse; if that widget is gone, the handle
    // is still recorded.
    if (gCursorWidget) ShowCursorOn(gCursorWidget, CursorOf(cursor));
    return previous;
}

HCURSOR GetCursor() { return gCursor; }

TPoint LastMousePos() { return gMousePos; }

// Builds lParam for key messages: a count of 1 in the low word and the scan code from bit 16; for
// 'A', 0x1E gives 0x001E0001.
int32_t KeyDataOf(uint16_t vk, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool up)
{
    bool extended = false;
    const int scan = ScanCodeOf(vk, (modifiers & Qt::KeypadModifier) != 0, extended);
    int32_t data = 1 | (scan << 16);
    if (extended) data |= ExtendedKeyMask;
    if (modifiers & Qt::AltModifier) data |= AltMask;
    // Bit 30 is set for a repeat, and a release sets bits 30 and 31 together.
    if (autoRepeat) data |= 0x40000000;
    if (up) data |= static_cast<int32_t>(0xC0000000u);
    return data;
}

void RouteInputMethodEvent(TWinControl* control, QEvent* e)
{
    // Shared by every control: a composition started in one is ended by the next commit, wherever
    // it arrives.
    static bool composing = false;
    auto* ie = static_cast<QInputMethodEvent*>(e);
    GuardedCall([&] {
        // A non-empty preedit string only starts a composition, once; nothing is typed until text
        // is committed.
        if (!ie->preeditString().isEmpty()) {
            if (!composing) control->Perform(WM_IME_STARTCOMPOSITION);
            composing = true;
            return;
        }
        for (const char32_t c : ie->commitString().toUcs4()) {
            char32_t ch = c;
            // Committed characters go as WM_CHAR with key data 1, since they have no key or scan
            // code.
            control->HandleChar(WM_CHAR, ch, 1);
            if (!IsLiveWindow(control)) return;
        }
        if (composing) control->Perform(WM_IME_ENDCOMPOSITION);
        composing = false;
    });
}

bool DeliverPostedKey(TWinControl* control, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    // Only key and character messages are handled here; for any other message the function returns
    // false, so the caller deals with it.
    const bool keyMsg = msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
    if (!keyMsg && msg != WM_CHAR) return false;
    const auto keyData = static_cast<int32_t>(lParam);
    QWidget* inner = control->HandleAllocated() ? control->Native()->Inner.data() : nullptr;
    if (keyMsg) {
        auto key = static_cast<uint16_t>(wParam);
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        // Once the key has been handled, or there is no native control to pass it to, the message
        // still counts as delivered.
        if (control->HandleKey(msg, key, keyData) || !inner || !IsLiveWindow(control)) return true;
        // The native control reacts to the key as if typed (without text: characters come as WM_CHAR).
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, ToQtKey(key),
                    (keyData & AltMask) ? Qt::AltModifier : Qt::NoModifier);
        SendKeyPastFilter(control, inner, e);
        return true;
    }
    // A character the handler did not take goes on to the native control as text alone.
    auto ch = static_cast<char32_t>(wParam);
    if (control->HandleChar(WM_CHAR, ch, keyData) || !inner || !IsLiveWindow(control)) return true;
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
    SendKeyPastFilter(control, inner, e);
    return true;
}

void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Kept so GetKeyState answers from the last routed event, not from the live keyboard.
    gModifiers = modifiers;
    gButtons = buttons;
}

void NoteKeyState(uint16_t virtualKey, bool down)
{
    // Keys of 256 and above are not tracked and always read as up.
    if (virtualKey < 256) gKeys[virtualKey] = down;
}

int16_t GetKeyState(int vk)
{
    bool down = false;
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    // Modifier keys are read from Qt's modifiers rather than gKeys; the left and right variants
    // read the same flag.
    case VK_RSHIFT: down = gModifiers & Qt::ShiftModifier; break;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL: down = gModifiers & Qt::ControlModifier; break;
    case VK_MENU:
    case VK_LMENU: down = gModifiers & Qt::AltModifier; break;
    // The right Alt key always reads as up.
    case VK_RMENU: down = false; break;
    case VK_LBUTTON: down = gButtons & Qt::LeftButton; break;
    case VK_RBUTTON: down = gButtons & Qt::RightButton; break;
    case VK_MBUTTON: down = gButtons & Qt::MiddleButton; break;
    default: down = vk >= 0 && vk < 256 && gKeys[vk]; break;
    }
    // A key that is down gives a negative value, so a test of the sign or the high bit works; no
    // toggle state is reported.
    return down ? static_cast<int16_t>(-32768) : 0;
}

// Reads the same recorded state as GetKeyState, not the keyboard at the time of the call.
int16_t GetAsyncKeyState(int vk) { return GetKeyState(vk); }

void FocusNative(TWinControl* control)
{
    // The handle is made first so Native() has a widget to give the focus to.
    control->HandleNeeded();
    if (QWidget* w = control->Native()->FocusWidget()) w->setFocus(Qt::OtherFocusReason);
}
