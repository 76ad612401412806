#pragma once
// The texts the grid's clipboard reads and writes, without a grid: cell blocks as TAB-separated text, and rich text
// as the 8-bit RTF other programs exchange (reading and writing RTF documents is RtfText.h's). What comes from the
// clipboard is outside data: these readers accept any bytes and never index past them.
#include <cstdint>
#include <string>
#include <vector>

// ---- Cell blocks as text
// One cell's text for a block: a text holding a line break, a TAB or starting with a double quote is quoted (inner
// quotes doubled) and its line breaks written as LF, or with Excel as #11; other texts stand as they are.
std::string QuoteClipboardCell(const std::string& text, bool excel);

// A block read back: rows end at CR LF, CR or LF outside quotes and cells at TAB. A cell that starts with a double
// quote closed before the next TAB or line break is unquoted (doubled quotes undoubled) and its line breaks become
// CR LF; a quote never closed is an ordinary character. #11 becomes CR LF. The text after the last line break
// is a line of its own, empty when the block ends with a line break.
struct TClipboardLine {
    std::vector<std::string> Fields;
    bool Empty = true;  // the line had no characters at all
};
std::vector<TClipboardLine> SplitClipboardText(const std::string& text);

// The shown column a pasted block's k-th column lands on. Pasted at column `first`, the columns side by side from
// there; pasted onto columns the user chose (shown, left to right), the k-th chosen column, and the block's columns
// past the last chosen one on the columns after it, so a column between chosen ones keeps its cells.
int64_t BlockColumn(const std::vector<int>& chosen, int first, int64_t k);

// ---- Rich text
// A cell's rich text as 8-bit RTF: characters above 127 as \uN escapes (with "?" for readers without Unicode).
std::string RtfToClipboard(const std::string& cellRtf);
// RTF from the clipboard as a cell's text: cut at the first zero byte, bytes above 127 kept as \'hh escapes, so
// the cell holds 7-bit RTF that means what the block meant.
std::string RtfFromClipboard(const std::string& bytes);
