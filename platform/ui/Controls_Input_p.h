#pragma once
// Keyboard and mouse on the Qt side, for the .cpp files of platform/ui only: conversions, the input state, keys
// posted or sent past the layer's filter, and native focus.
#include "platform/ui/Controls.h"

#include <Qt>

class QKeyEvent;
class QWidget;

// ---- Conversions: one home for each
uint16_t FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
int ToQtKey(uint16_t virtualKey);
TShiftState FromQtModifiers(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQtModifiers(TShiftState shift);
unsigned FromQtButtons(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);  // MK_ bits
Qt::CursorShape ToQtCursor(TCursor cursor);

// Records the keyboard and mouse state of the event being handled (GetKeyState answers from it).
void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
void NoteKeyState(uint16_t virtualKey, bool down);
// Forgets a control that is going (mouse tracking).
void NoteControlGone(TControl* control);

// Gives the keyboard focus to the control's window (its native control when it has one); the focus events that
// follow run the focus messages.
void FocusNative(TWinControl* control);

// Runs a posted key message (WM_KEYDOWN, WM_KEYUP, WM_SYSKEY..., WM_CHAR) through the input path; false when
// the message is no key message.
bool DeliverPostedKey(TWinControl* control, uint32_t msg, WPARAM wParam, LPARAM lParam);
