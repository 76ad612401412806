#pragma once
// Keyboard and mouse on the Qt side, for the .cpp files of platform/ui only: conversions, the input state, keys
// posted or sent past the layer's filter, and native focus.
#include "platform/ui/Controls.h"

#include <QCursor>
#include <QEvent>
#include <Qt>

class QEvent;
class QKeyEvent;
class QWidget;

// ---- Conversions: one home for each
uint16_t FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
int ToQtKey(uint16_t virtualKey);
TShiftState FromQtModifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
// MK_ bits of the buttons with Shift and Ctrl. A drag's key state also carries Alt (MK_ALT), as Windows' drag and
// drop reports it; mouse messages never do.
enum class TAltInKeys { Without, With };
unsigned FromQtButtons(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, TAltInKeys alt = TAltInKeys::Without);
// The cursor a control's Cursor shows: a registered one of the screen's table, else the shape of the crXxx value.
QCursor ToQtCursor(TCursor cursor);
// Key data of a key message: repeat count 1, scan code, extended-key, Alt, repeat and release bits.
int32_t KeyDataOf(uint16_t virtualKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool up);

// Records the keyboard and mouse state of the event being handled (GetKeyState answers from it).
void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
void NoteKeyState(uint16_t virtualKey, bool down);
// Forgets a control that is going (mouse tracking).
void NoteControlGone(TControl* control);
// True while the capture is the one a button press took (it ends when the button goes up).
bool IsButtonCapture();
// Screen position of the mouse as the last routed mouse event had it.
TPoint LastMousePos();
// The screen's cursor table behind TScreen::Cursors.
HCURSOR ScreenCursor(int index);
void SetScreenCursor(int index, HCURSOR cursor);
// Text an input method commits to a control that paints itself arrives as WM_CHAR, as Windows' default
// handling of the composition does; composing is framed by WM_IME_STARTCOMPOSITION and WM_IME_ENDCOMPOSITION.
void RouteInputMethodEvent(TWinControl* control, QEvent* e);

// Gives the keyboard focus to the control's window (its native control when it has one); the focus events that
// follow run the focus messages.
void FocusNative(TWinControl* control);

// Runs a posted key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEY..., WM_CHAR) through the input path; false when
// the message is no key message.
bool DeliverPostedKey(TWinControl* control, uint32_t msg, WPARAM wParam, LPARAM lParam);
