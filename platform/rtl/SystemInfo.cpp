/*
 * Answers that no visual-style library exists, so no entry points either.
 */
#include "platform/rtl/SystemInfo.h"

bool VisualStyleLibraryPresent() { return false; }

void* VisualStyleProcAddress(const std::string&) { return nullptr; }
