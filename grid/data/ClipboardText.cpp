// Cell blocks as TAB-separated text and rich text as 8-bit RTF, for the grid's clipboard.
#include "grid/data/ClipboardText.h"

#include "grid/data/ExchangeSupport.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cstdint>

// ---- Cell blocks as text

std::string QuoteClipboardCell(const std::string& text, bool excel)
{
    if (text.find_first_of("\r\n\t\v") == std::string::npos && (text.empty() || text[0] != '"')) return text;
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one line break
            out += excel ? '\v' : '\n';
        } else {
            out += c;
        }
    }
    return out + "\"";
}

int64_t BlockColumn(const std::vector<int>& chosen, int first, int64_t k)
{
    if (chosen.empty()) return first + k;
    const int64_t n = static_cast<int64_t>(chosen.size());
    return k < n ? chosen[static_cast<size_t>(k)] : chosen.back() + (k - n + 1);
}

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Past a line break at i: CR LF counts as one.
size_t SkipLineBreak(const std::string& text, size_t i)
{
    return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
}

std::string VTabsToCRLF(const std::string& s)
{
    if (s.find('\v') == std::string::npos) return s;
    return StringReplaceAll(s, "\v", "\r\n");
}

// A quoted cell starting at `start` (a quote): its end (the closing quote) when it closes before the next TAB or
// line break outside it, else npos.
size_t ClosingQuote(const std::string& text, size_t start)
{
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
            continue;
        }
        const bool ends = i + 1 == text.size() || text[i + 1] == '\t' || IsLineBreak(text[i + 1]);
        return ends ? i : std::string::npos;
    }
    return std::string::npos;
}

}  // namespace

std::vector<TClipboardLine> SplitClipboardText(const std::string& text)
{
    std::vector<TClipboardLine> lines(1);
    lines.back().Fields.emplace_back();
    size_t i = 0;
    bool fieldStart = true;
    while (i < text.size()) {
        const char c = text[i];
        if (fieldStart && c == '"') {
            if (const size_t close = ClosingQuote(text, i); close != std::string::npos) {
                std::string cell;
                for (size_t k = i + 1; k < close; ++k) {
                    if (text[k] == '"') ++k;  // a doubled quote: one of it
                    if (IsLineBreak(text[k])) {
                        k = SkipLineBreak(text, k) - 1;
                        cell += "\r\n";
                    } else {
                        cell += text[k];
                    }
                }
                lines.back().Fields.back() = VTabsToCRLF(cell);
                lines.back().Empty = false;
                i = close + 1;
                fieldStart = false;
                continue;
            }
        }
        fieldStart = false;
        if (c == '\t') {
            lines.back().Fields.emplace_back();
            lines.back().Empty = false;
            fieldStart = true;
            ++i;
        } else if (IsLineBreak(c)) {
            i = SkipLineBreak(text, i);
            lines.emplace_back();
            lines.back().Fields.emplace_back();
            fieldStart = true;
        } else {
            lines.back().Fields.back() += c == '\v' ? std::string("\r\n") : std::string(1, c);
            lines.back().Empty = false;
            ++i;
        }
    }
    return lines;
}

// ---- Rich text

std::string RtfToClipboard(const std::string& cellRtf)
{
    std::string out;
    out.reserve(cellRtf.size());
    for (const char32_t ch : ToCodePoints(cellRtf)) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
            continue;
        }
        // RTF counts \u in signed 16-bit units; characters beyond the first plane go as a surrogate pair.
        const auto unit = [&](uint32_t u) { out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?"; };
        if (ch > 0xFFFF) {
            const uint32_t v = static_cast<uint32_t>(ch) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(static_cast<uint32_t>(ch));
        }
    }
    return out;
}

std::string RtfFromClipboard(const std::string& bytes)
{
    static const char* const hex = "0123456789abcdef";
    std::string out;
    const size_t end = std::min(bytes.find('\0'), bytes.size());
    out.reserve(end);
    for (size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) out += static_cast<char>(c);
        else out += {'\\', '\'', hex[c >> 4], hex[c & 15]};
    }
    return out;
}
