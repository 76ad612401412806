#pragma once
// What the HTML export shares with the clipboard and the tests; not part of the grid's interface.
#include <string>

// The text in 7-bit bytes: every character above 127 as a numeric character reference.
std::string HtmlAsciiBytes(const std::string& text);
