#pragma once
// Forms on the Qt side, for the .cpp files of platform/ui only.
class QEvent;
class TWinControl;

// Window-level events of a form's top-level widget (activation, close box, moves and resizes by the user).
bool FormWindowEvent(TWinControl* control, QEvent* e);

// Where the pointer is for the program once the test harness has moved it (screen coordinates): sent mouse events
// do not move the platform's cursor, but code asking where the pointer is must see where they happened.
void SetHarnessPointer(int x, int y);
