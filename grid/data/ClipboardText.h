#pragma once
// The texts the grid's clipboard reads and writes, without a grid: cell blocks as TAB-separated text, and rich text
// as the 8-bit RTF other programs exchange. What comes from the clipboard is outside data: these readers accept any
// bytes and never index past them.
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

// ---- Rich text
// A cell's rich text as 8-bit RTF: characters above 127 as \uN escapes (with "?" for readers without Unicode).
std::string RtfToClipboard(const std::string& cellRtf);
// RTF from the clipboard as a cell's text: cut at the first zero byte, bytes above 127 kept as \'hh escapes, so
// the cell holds 7-bit RTF that means what the block meant.
std::string RtfFromClipboard(const std::string& bytes);
// The text of an RTF document: header groups and ignorable destinations dropped, \par and \line as CR LF, \tab
// as TAB, \'hh read as Windows-1252 and \uN as Unicode. Broken or truncated RTF gives what could be read.
std::string RtfPlainText(const std::string& rtf);

// Characters of an RTF document sharing one format. Offset is the vertical offset in twips: \super reads as 40,
// \sub as -40, \upN and \dnN as N half-points. The font comes from the font table (empty: the reader's own),
// the colour from the colour table.
struct TRtfRun {
    std::string Text;  // UTF-8; lines end in CR LF
    int Offset = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    std::string FontName = {};
    int FontSize = 0;  // half-points; 0 the reader's own
    int Color = -1;    // 0x00BBGGRR; -1 the reader's own
    bool operator==(const TRtfRun&) const = default;
    bool SameFormat(const TRtfRun& o) const
    {
        return Offset == o.Offset && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline &&
               Strike == o.Strike && FontName == o.FontName && FontSize == o.FontSize && Color == o.Color;
    }
};
// The document's text as RtfPlainText reads it, cut into runs of one format (bold, italic, underline, strike,
// offset, font, size, colour); adjacent runs of one format are joined.
std::vector<TRtfRun> RtfRuns(const std::string& rtf);
// A 7-bit RTF document of the runs: characters above 127 as \uN escapes, CR LF as \par, TAB as \tab, raised
// runs as \super and lowered ones as \sub; fonts, sizes, colours and strike-through as RtfRuns reads them back.
std::string RtfFromRuns(const std::vector<TRtfRun>& runs);
