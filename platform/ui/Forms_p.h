#pragma once
// Forms on the Qt side, for the .cpp files of platform/ui only.
class QEvent;
class TWinControl;

// Window-level events of a form's top-level widget (activation, close box, moves and resizes by the user).
bool FormWindowEvent(TWinControl* control, QEvent* e);
