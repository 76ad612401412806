#include "grid/data/ExchangeSupport.h"

#include "grid/data/ZozIvorovOdor.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <climits>

int ValInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        v = std::min<int64_t>(v * base + d, int64_t{INT_MAX} + 1);
    }
    if (negative) v = -v;
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

std::vector<int> ExportColumns(TZozIvorovOdor& grid, bool withHidden)
{
    std::vector<int> cols;
    if (withHidden && grid.SaveHiddenCells()) {
        for (int c = grid.SaveStartCol(); c <= grid.SaveEndCol() + grid.NumHiddenColumns(); ++c) cols.push_back(c);
    } else {
        for (int c = grid.SaveStartCol(); c <= grid.SaveEndCol(); ++c) cols.push_back(grid.RealColIndex(c));
    }
    return cols;
}

int CharLength(const std::string& text) { return CodePointCount(text); }

std::u32string ToChars(const std::string& text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out += NextCodePoint(text, i);
    return out;
}

std::string FromChars(const std::u32string& chars)
{
    std::string out;
    out.reserve(chars.size());
    for (const char32_t c : chars) AppendUtf8(out, c);
    return out;
}

int MaxColumnTextLength(TZozIvorovOdor& grid, int realCol)
{
    int widest = 0;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const std::string text = grid.SaveCell(realCol, r);
        // A line ends at CR (with the LF after it); a lone LF is part of its line, as the layouts write it.
        size_t start = 0;
        for (;;) {
            size_t end = text.find('\r', start);
            const bool last = end == std::string::npos;
            if (last) end = text.size();
            widest = std::max(widest, CharLength(text.substr(start, end - start)));
            if (last || !grid.Multilinecells()) break;
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    return widest;
}
