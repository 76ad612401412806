#pragma once
// Building and freeing the configuration program's windows, in the order the program creates them; the
// entry point and the tests share it.
#include <string>

struct TEditorWindows;

// The folder the program's folders and settings live in: the program file's folder unless a test chose one.
std::string Program_Folder();
void Set_Program_Folder(const std::string& folder);

// Creates every window, the main window first (its creation builds the text table the others read).
void Create_Corvane_Forms();
// Frees them all, the main window last.
void Free_Corvane_Forms();

// The table editor windows, created between the options dialog and the CAN update dialog.
TEditorWindows Create_Editor_Windows();
