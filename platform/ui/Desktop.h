#pragma once
// Settings of the desktop the program runs on, read when asked.

// Rows one notch of the mouse wheel scrolls; -1 when the desktop scrolls a page per notch.
int DesktopWheelScrollLines();
