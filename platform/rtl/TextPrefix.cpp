/*
 * Compares code point by code point, with separate byte offsets in text and prefix.
 */
#include "platform/rtl/TextPrefix.h"

#include "platform/rtl/Unicode.h"

size_t BeginsWith(const std::string& text, const std::string& prefix, bool matchCase)
{
    const auto fold = [matchCase](char32_t c) { return matchCase ? c : UnicodeLower(UnicodeUpper(c)); };
    size_t t = 0, p = 0;
    while (p < prefix.size()) {
        // Running out of text before the prefix is used up means no match; t then counts the text
        // bytes matched.
        if (t >= text.size() || fold(NextCodePoint(text, t)) != fold(NextCodePoint(prefix, p))) return std::string::npos;
    }
    return t;
}
