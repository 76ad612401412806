#pragma once
// The clipboard, as text; other formats by name (MIME types on Linux).
#include <string>

constexpr unsigned CF_TEXT = 1;
constexpr unsigned CF_UNICODETEXT = 13;
constexpr unsigned CF_HDROP = 15;

class TClipboard {
public:
    std::string AsText() const;            // empty when there is no text
    void SetAsText(const std::string& value);
    bool HasFormat(unsigned format) const;  // CF_TEXT, CF_UNICODETEXT, CF_HDROP
    std::string GetFormat(const std::string& mimeType) const;
    void SetFormat(const std::string& mimeType, const std::string& bytes);
    void Clear();
};

// The one clipboard of the program.
TClipboard* Clipboard();
