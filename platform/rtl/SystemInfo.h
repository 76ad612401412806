#pragma once
// Fixed answers about the system the program believes it runs on, chosen once so that every Part picks the
// same painting variant on every machine: an NT-family Windows 7 with version 6 of the common controls, and
// no visual-style library, so that every control draws its classic look.
#include <string>

constexpr int Win32MajorVersion = 6;
constexpr int Win32MinorVersion = 1;
constexpr int CommonControlsMajorVersion = 6;

// Whether the system offers a visual-style library, and its entry point `name` (null: none).
bool VisualStyleLibraryPresent();
void* VisualStyleProcAddress(const std::string& name);
