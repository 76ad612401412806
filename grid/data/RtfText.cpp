// RTF documents read as runs of one format or as plain text, and runs written back as 7-bit RTF.
#include "grid/data/RtfText.h"

#include "grid/data/ClipboardText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Unicode.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destinations whose text is not part of the document.
bool IsHiddenDestination(const std::string& word)
{
    for (const char* d : {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "footer",
                          "listtable", "listoverridetable", "rsidtbl", "generator", "themedata", "datastore",
                          "latentstyles", "xmlnstbl", "filetbl", "revtbl", "fldinst"})
        if (word == d) return true;
    return false;
}

// The length of the well-formed UTF-8 character at i, 0 when there is none.
size_t Utf8SequenceLength(const std::string& s, size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    if (n == 0 || (lead >= 0xE0 && lead > 0xF4) || i + n > s.size()) return 0;
    return IsValidUtf8(s.substr(i, n)) ? n : 0;
}

}  // namespace

std::vector<TRichRun> RtfRuns(const std::string& rtf)
{
    // Per open group: whether its text is hidden, how many characters follow a \u for older readers, and the
    // character format.
    enum TTable { NoTable, FontTable, ColorTable };
    struct TGroup {
        bool Hidden = false;
        int SkipAfterUnicode = 1;
        TRichRun Format;
        int Font = -1;   // \fN
        int Colour = 0;  // \cfN; 0 the automatic colour
        TTable Table = NoTable;
    };
    std::vector<TGroup> groups(1);
    std::vector<TRichRun> runs;
    // The tables the header declares; they are bounded like the groups.
    constexpr size_t MaxTableEntries = 4096;
    std::map<int, std::string> fonts;
    int tableFont = -1, defaultFont = -1;
    std::vector<int> colours;
    int red = 0, green = 0, blue = 0;
    // Characters of a table entry: a font's name, or the ";" that ends an entry.
    const auto tableChar = [&](char c) {
        TGroup& g = groups.back();
        if (g.Table == FontTable) {
            if (c == ';') tableFont = -1;
            else if (tableFont >= 0 && fonts[tableFont].size() < 64) fonts[tableFont] += c;
        } else if (g.Table == ColorTable && c == ';' && colours.size() < MaxTableEntries) {
            colours.push_back(red | (green << 8) | (blue << 16));
            red = green = blue = 0;
        }
    };
    std::u16string pendingHigh;  // a high surrogate waiting for its low half
    int skip = 0;                // stand-in characters still to drop after a \u
    const auto putText = [&](const std::string& text) {
        if (groups.back().Hidden || text.empty()) return;
        TRichRun f = groups.back().Format;
        const int font = groups.back().Font >= 0 ? groups.back().Font : defaultFont;
        if (const auto named = fonts.find(font); named != fonts.end()) f.FontName = Trim(named->second);
        const int colour = groups.back().Colour;
        // Entry 0 of the colour table is the automatic colour.
        if (colour > 0 && colour < static_cast<int>(colours.size())) f.Color = colours[colour];
        if (runs.empty() || !runs.back().SameFormat(f)) {
            runs.push_back(f);
            runs.back().Text.clear();
        }
        runs.back().Text += text;
    };
    const auto put = [&](char32_t ch) {
        std::string text;
        AppendUtf8(text, ch);
        putText(text);
    };
    const auto putAnsi = [&](unsigned char b) { putText(AnsiToUtf8(std::string(1, static_cast<char>(b)))); };
    // Groups nested deeper than this are read as text of the outer one: a block of braces cannot exhaust memory.
    constexpr size_t MaxDepth = 512;
    size_t i = 0;
    while (i < rtf.size()) {
        const char ch = rtf[i];
        if (ch == '{') {
            if (groups.size() < MaxDepth) groups.push_back(groups.back());
            skip = 0;
            ++i;
        } else if (ch == '}') {
            if (groups.size() > 1) groups.pop_back();
            skip = 0;
            ++i;
        } else if (ch == '\\') {
            if (i + 1 >= rtf.size()) break;
            const char next = rtf[i + 1];
            if (next == '\'') {
                const int hi = i + 2 < rtf.size() ? HexDigit(rtf[i + 2]) : -1;
                const int lo = i + 3 < rtf.size() ? HexDigit(rtf[i + 3]) : -1;
                i += 2 + (hi >= 0 ? 1 : 0) + (hi >= 0 && lo >= 0 ? 1 : 0);
                if (hi < 0 || lo < 0) continue;
                if (skip > 0) {
                    --skip;
                    continue;
                }
                putAnsi(static_cast<unsigned char>(hi * 16 + lo));
            } else if (std::isalpha(static_cast<unsigned char>(next))) {
                size_t j = i + 1;
                while (j < rtf.size() && j - i <= 32 && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
                const std::string word = rtf.substr(i + 1, j - i - 1);
                size_t k = j;
                const bool negative = k < rtf.size() && rtf[k] == '-';
                if (negative) ++k;
                // Every digit belongs to the word; a value beyond any RTF uses is held at a bound.
                int64_t number = 0;
                const size_t digits = k;
                for (; k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])); ++k)
                    number = std::min<int64_t>(number * 10 + (rtf[k] - '0'), 1'000'000'000);
                const bool hasNumber = k > digits;
                if (negative) number = -number;
                if (k < rtf.size() && rtf[k] == ' ') ++k;
                i = k;
                TRichRun& format = groups.back().Format;
                const bool on = !hasNumber || number != 0;
                TGroup& group = groups.back();
                const int value = static_cast<int>(std::clamp<int64_t>(number, -1'000'000, 1'000'000));
                if (word == "fonttbl" || word == "colortbl") {
                    group.Hidden = true;
                    group.Table = word == "fonttbl" ? FontTable : ColorTable;
                } else if (group.Table == FontTable && word == "f" && hasNumber) {
                    if (fonts.size() < MaxTableEntries || fonts.count(value)) {
                        tableFont = value;
                        fonts[value].clear();
                    }
                } else if (group.Table == ColorTable && (word == "red" || word == "green" || word == "blue")) {
                    const int c = std::clamp(value, 0, 255);
                    (word == "red" ? red : word == "green" ? green : blue) = c;
                } else if (IsHiddenDestination(word)) {
                    group.Hidden = true;
                } else if (word == "deff" && hasNumber) {
                    defaultFont = value;
                } else if (word == "f" && hasNumber) {
                    group.Font = value;
                } else if (word == "fs" && hasNumber) {
                    format.FontSize = std::clamp(value, 0, 3276);
                } else if (word == "cf" && hasNumber) {
                    group.Colour = value;
                } else if (word == "strike") {
                    format.Strike = on;
                } else if (word == "plain") {
                    format = TRichRun();
                    group.Font = -1;
                    group.Colour = 0;
                } else if (word == "b") {
                    format.Bold = on;
                } else if (word == "i") {
                    format.Italic = on;
                } else if (word == "ul") {
                    format.Underline = on;
                } else if (word == "ulnone") {
                    format.Underline = false;
                } else if (word == "super" || word == "sub" || word == "nosupersub") {
                    format.Offset = word == "super" ? 40 : word == "sub" ? -40 : 0;
                } else if (word == "up" || word == "dn") {
                    // Half-points, 6 when none is given.
                    const int twips = static_cast<int>(std::clamp<int64_t>(hasNumber ? number : 6, -10000, 10000)) * 10;
                    format.Offset = word == "up" ? twips : -twips;
                } else if (word == "par" || word == "line" || word == "row") {
                    put('\r');
                    put('\n');
                } else if (word == "tab" || word == "cell") {
                    put('\t');
                } else if (word == "uc" && hasNumber) {
                    groups.back().SkipAfterUnicode = static_cast<int>(std::clamp<int64_t>(number, 0, 16));
                } else if (word == "u" && hasNumber) {
                    // Signed 16-bit in RTF; some writers give the unsigned value instead.
                    const int64_t v = std::clamp<int64_t>(number, -32768, 65535);
                    const auto unit = static_cast<char16_t>(v < 0 ? v + 65536 : v);
                    if (unit >= 0xD800 && unit < 0xDC00) {
                        pendingHigh = std::u16string(1, unit);
                    } else {
                        const std::u16string units = (unit >= 0xDC00 && unit < 0xE000 && !pendingHigh.empty())
                                                         ? pendingHigh + unit
                                                         : std::u16string(1, unit);
                        pendingHigh.clear();
                        putText(Utf16ToUtf8(units));
                    }
                    skip = groups.back().SkipAfterUnicode;
                }
                continue;
            } else {
                if (next == '*') {
                    // An ignorable group inside a table (a font's panose number) is no part of its entry.
                    groups.back().Hidden = true;
                    groups.back().Table = NoTable;
                }
                else if (next == '\\' || next == '{' || next == '}') put(static_cast<unsigned char>(next));
                else if (next == '~') put(0xA0);
                i += 2;
            }
        } else if (ch == '\r' || ch == '\n' || ch == '\0') {
            ++i;
        } else {
            if (skip > 0) {
                --skip;
            } else if (groups.back().Table != NoTable) {
                tableChar(ch);
            } else if (static_cast<unsigned char>(ch) >= 0x80) {
                // A cell's own rich text is UTF-8; a byte that starts no UTF-8 character is Windows-1252.
                const size_t n = Utf8SequenceLength(rtf, i);
                if (n > 0) {
                    putText(rtf.substr(i, n));
                    i += n;
                    continue;
                }
                putAnsi(static_cast<unsigned char>(ch));
            } else {
                put(static_cast<unsigned char>(ch));
            }
            ++i;
        }
    }
    // The paragraph mark that ends a document is no empty last line.
    while (!runs.empty()) {
        std::string& text = runs.back().Text;
        while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.erase(text.size() - 2);
        if (!text.empty()) break;
        runs.pop_back();
    }
    return runs;
}

std::string RtfPlainText(const std::string& rtf)
{
    std::string out;
    for (const TRichRun& run : RtfRuns(rtf)) out += run.Text;
    return out;
}

std::string RtfFromRuns(const std::vector<TRichRun>& runs)
{
    // Fonts and colours are numbered from 1: a run without either keeps the reader's own (font 0 is not declared,
    // colour 0 is the automatic one).
    std::vector<std::string> fonts;
    std::vector<int> colours;
    const auto number = [](auto& list, const auto& value) {
        const size_t i = static_cast<size_t>(std::find(list.begin(), list.end(), value) - list.begin());
        if (i == list.size()) list.push_back(value);
        return std::to_string(i + 1);
    };
    std::vector<std::string> fontOf(runs.size()), colourOf(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        if (!runs[r].FontName.empty()) fontOf[r] = number(fonts, runs[r].FontName);
        if (runs[r].Color >= 0) colourOf[r] = number(colours, runs[r].Color & 0xFFFFFF);
    }
    std::string out = "{\\rtf1\\ansi\\deff0\\uc1 ";
    if (!fonts.empty()) {
        out += "{\\fonttbl";
        for (size_t f = 0; f < fonts.size(); ++f) {
            out += "{\\f" + std::to_string(f + 1) + " ";
            // A name is 7-bit text without the characters that end an entry or a group.
            for (const char c : fonts[f])
                if (static_cast<unsigned char>(c) < 0x80 && c != ';' && c != '{' && c != '}' && c != '\\') out += c;
            out += ";}";
        }
        out += "}";
    }
    if (!colours.empty()) {
        out += "{\\colortbl;";
        for (const int c : colours)
            out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
                   std::to_string((c >> 16) & 0xFF) + ";";
        out += "}";
    }
    for (size_t r = 0; r < runs.size(); ++r) {
        const TRichRun& run = runs[r];
        std::string words;
        if (run.Bold) words += "\\b";
        if (run.Italic) words += "\\i";
        if (run.Underline) words += "\\ul";
        if (run.Strike) words += "\\strike";
        if (run.Offset > 0) words += "\\super";
        if (run.Offset < 0) words += "\\sub";
        if (!fontOf[r].empty()) words += "\\f" + fontOf[r];
        if (run.FontSize > 0) words += "\\fs" + std::to_string(run.FontSize);
        if (!colourOf[r].empty()) words += "\\cf" + colourOf[r];
        // A formatted run is a group of its own: the format ends with it.
        if (!words.empty()) out += "{" + words + " ";
        const std::string& s = run.Text;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                out += "\\par ";
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
            } else {
                size_t n = Utf8SequenceLength(s, i);
                if (n == 0) n = 1;
                out += RtfToClipboard(n > 1 ? s.substr(i, n) : AnsiToUtf8(s.substr(i, 1)));
                i += n - 1;
            }
        }
        if (!words.empty()) out += "}";
    }
    return out + "}";
}
