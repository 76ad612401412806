#pragma once
// Whether a text begins with another, as typing into a list or a completing edit asks it.
#include <string>

// Whether `text` begins with `prefix`, character by character, case folded unless `matchCase` (a letter whose
// cases take different numbers of bytes still matches): the bytes of `text` that match, or npos.
size_t BeginsWith(const std::string& text, const std::string& prefix, bool matchCase);
