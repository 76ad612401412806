#pragma once
// Cell text into and out of the forms the grid's files, clipboard and filters need: CSV quoting, line-break
// packing for the native text files and print settings, the "|\" form of wide text, the HTML clipboard
// block, link anchors, HTML colours, OEM code pages and the filter expression matcher. The character
// mappings here are file and clipboard formats: they are kept exactly.
//
// Texts are UTF-8; positions are 1-based byte positions, 0 = absent.
#include "platform/graphics/Graphics.h"

#include <string>

// ---- Quotes and line breaks
std::string DoubleQuoteChars(const std::string& Text);  // every '"' doubled (CSV writer)
// When Text contains Ch: each pair of adjacent Ch collapsed to one (CSV reader).
std::string UndoubleChar(char32_t Ch, const std::string& Text);
// The position of a Ch that ends an odd run of Ch (a closing quote); a Ch at the very end always counts.
int FindUndoubledChar(char32_t Ch, const std::string& Text, int& Pos);
int CountUndoubledChar(char32_t Ch, const std::string& Text);
void QuoteCSVMultiline(std::string& Text);  // CR LF -> vertical tab, then the whole text in double quotes
void CRLFToLF(std::string& Text);
void VTabToCRLF(std::string& Text);
void LineBreaksToTilde(std::string& Text);  // CR -> "~", LF dropped
void TildeToLineBreaks(std::string& Text);  // "~" -> CR LF; a lone "^" means an empty text
// Native text files keep one cell per line. A text holding CR, LF, TAB, #0, #1 or #8 is packed: CR -> TAB,
// LF -> #8, and the characters these would be confused with get #1 and a letter (TAB "T", #8 "B", #1 "S",
// #0 "0"). Every text comes back exactly; lines of the older packing (CR -> TAB, LF -> #8, #0 -> #1) read the
// same way as long as they hold no real TAB or #1.
std::string PackLineBreaks(const std::string& Text);
// The packed text back; then the whole text, or only its first line.
std::string UnpackLineBreaks(const std::string& Text, bool Whole);
std::string RemoveCR(const std::string& Text);
std::string CRToLF(const std::string& Text);               // CR LF becomes LF LF
std::string LineBreaksToHTML(const std::string& Text);     // when a CR is there: CR -> "<br>"
std::string EscapedNewlinesToCR(const std::string& Text);  // backslash "n" -> CR (print settings)
std::string CRToEscapedNewlines(const std::string& Text);  // CR -> backslash "n", LF dropped

// ---- Wide text, HTML and code pages
// "|\" then, for each UTF-16 unit, the character of its high byte and the character of its low byte.
std::string EncodeWideText(const std::string& Text);
// The decoded text when Text starts with "|\", otherwise Text; a character left over at the end is ignored.
std::string DecodeWideText(const std::string& Text);
std::string ColorToHTMLHex(TColor Color);  // "RRGGBB", upper case, no system-colour lookup
// The clipboard's "HTML Format" block around Fragment, in UTF-8, its offsets counting bytes.
void MakeHTMLClipboardText(std::string& Fragment);
// The plain HTML page of that block, which other programs on this system take as text/html.
std::string HTMLClipboardPage(const std::string& Block);
// Turns the first link that starts with Prefix (upper case, matched without case) into an anchor, with
// "<" and ">" escaped first. False, and Dest untouched, when Text holds no Prefix.
bool InsertURLAnchor(const std::string& Text, const std::string& Prefix, std::string& Dest);
// Text into the console (OEM) code page of the locale, as raw bytes for a file, and back.
void StringToOem(std::string& Text);
void OemToString(std::string& Text);

// ---- Filter conditions
// Atoms compare (">", ">=", "<", "<=", numbers before dates before text), negate ("!") or match a pattern
// ("*", "?"); "&" joins them with and, ";", "^" and "|" with or, strictly left to right, with groups in
// parentheses. Never raises: a condition that does not parse is simply true or false.
bool MatchFilterExpression(const std::string& Condition, const std::string& Value, bool CaseSensitive);
bool MatchFilterAtom(const std::string& Atom, const std::string& Value, bool CaseSensitive);
bool MatchFilterAtomText(const std::string& Atom, const std::string& Value);
std::string LocaleNumberToInvariant(const std::string& Text);
