#pragma once
// An INI text of LF lines of an exact size: `head` (its own lines) followed by comment lines, as a settings file
// shared with other programs grows.
#include <cstddef>
#include <string>

inline std::string LfIniText(const std::string& head, size_t size)
{
    std::string text = head;
    while (text.size() + 200 < size) text += "; " + std::string(97, 'x') + "\n";
    return text + "; " + std::string(size - text.size() - 3, 'x') + "\n";
}
