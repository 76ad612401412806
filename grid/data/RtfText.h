#pragma once
// Rich text as RTF documents: a cell's rich text read as plain text or as runs of one format, and runs written
// back. Painting, find, print, balloons and the rich editor read cells through these; RTF is outside data, so the
// reader accepts any bytes and never indexes past them.
#include "platform/ui/RichEdit.h"

#include <string>
#include <vector>

// The text of an RTF document: header groups and ignorable destinations dropped, \par and \line as CR LF, \tab
// as TAB, \'hh read as Windows-1252 and \uN as Unicode. Broken or truncated RTF gives what could be read.
std::string RtfPlainText(const std::string& rtf);

// The document's text as RtfPlainText reads it, cut into runs of one format (bold, italic, underline, strike,
// offset, font, size, colour); adjacent runs of one format are joined. Offset is in twips: \super reads as 40,
// \sub as -40, \upN and \dnN as N half-points. The font comes from the font table and the colour from the colour
// table; without them the run keeps the reader's own (empty name, size 0, colour -1).
std::vector<TRichRun> RtfRuns(const std::string& rtf);
// A 7-bit RTF document of the runs: characters above 127 as \uN escapes, CR LF as \par, TAB as \tab, raised
// runs as \super and lowered ones as \sub; fonts, sizes, colours and strike-through as RtfRuns reads them back.
std::string RtfFromRuns(const std::vector<TRichRun>& runs);
