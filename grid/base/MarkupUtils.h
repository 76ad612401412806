#pragma once
// Cell mark-up as text, without a canvas: stripping tags, find-and-highlight, the form controls a cell's
// mark-up holds, HTML entities, and the small text routines the renderer shares. Text is UTF-8; positions
// are 1-based byte positions, 0 meaning absent.
#include "platform/graphics/Graphics.h"

#include <string>

// ---- Highlight colours used by the "hi" tag while drawing (clHighlight and clHighlightText at start)
extern TColor MarkupHighlightBrushColor;
extern TColor MarkupHighlightTextColor;
void SetMarkupHighlightColors(TColor brushColor, TColor textColor);

// Whether the system is one that draws themed controls (Windows 5.1 or later); the layer answers one
// fixed system, so this is set once and never changes.
bool MarkupSystemSupportsThemes();

// ---- Tags
// Plain text: BR and HR tags (any case) become CR LF, every other tag goes; a "<" without a ">" after it
// and everything behind it stay as they are.
std::string StripMarkupTags(const std::string& text);
// Wraps every occurrence of `search` in the visible text of `text` in "<tag>" and "</tag>", never inside
// a tag. When `search` occurs in `text` and the visible text holds "<" or ">", those are first written as
// "&lt;" and "&gt;" in the text parts (tags stay as they are), and `search` likewise.
std::string HighlightMarkupText(const std::string& text, const std::string& search, const std::string& tag,
                                bool caseSensitive);
// Takes out every "<tag>" and "</tag>" (ASCII case ignored), then turns "&lt;" and "&gt;" back into "<" and ">".
std::string UnhighlightMarkupText(const std::string& text, const std::string& tag);
// Repeatedly, at the first "<#": drops the "<" and the first ">" after it, so "<#...>" shows as text.
std::string UnbracketHashTags(const std::string& text);
// The text without CR and LF; with `crToBR` every CR becomes "<BR>".
std::string LineBreaksToBR(const std::string& text, bool crToBR);

// ---- Entities
// "&lt;", "&gt;", "&amp;", "&quot;" (exact lower case) back to characters; with `useTable` also the 51
// accented letters and signs of the entity table.
std::string DecodeHTMLEntities(const std::string& text, bool useTable);
// "&", double quote, "<" and ">" to entities; with `useTable` also the characters of the entity table.
std::string EncodeHTMLEntities(const std::string& text, bool useTable);
std::string SpacesToNbsp(const std::string& text);
std::string PasswordMask(const std::string& text);  // one "*" per character

// ---- Form controls held in mark-up ("<CONTROL ...>")
struct TMarkupControl {
    std::string Type;    // upper-cased
    std::string ID;
    std::string MaxLen;
    std::string Prop;    // entities decoded
    std::string Height;
    std::string Width;
    std::string Value;   // entities decoded
};
// Reads the attributes of one control tag; absent ones are empty.
TMarkupControl ParseControlTag(const std::string& tagText);
bool HasControlTag(const std::string& text);
// The ID of the first editable control (not BUTTON, CHECK or RADIO) after the control `id`, or from the
// first control when `id` is empty; empty when there is none or no control has `id`.
std::string NextEditControlID(const std::string& text, const std::string& id);
std::string ClearRadioControls(const std::string& text);  // every RADIO control gets VALUE "FALSE"
bool GetControlValue(const std::string& text, const std::string& id, std::string& value);
std::string GetControlProp(const std::string& text, const std::string& id);
int GetControlMaxLen(const std::string& text, const std::string& id);
// Writes the tag of control `id` anew with `value`, keeping ID, WIDTH, TYPE, PROP, MAXLEN and HEIGHT;
// false, and the text untouched, when no control has `id`.
bool SetControlValue(std::string& text, const std::string& id, const std::string& value);

// ---- Small text routines
int PosIgnoreCase(const std::string& needle, const std::string& text);  // ASCII letters
bool ReplaceFirstIgnoreCase(const std::string& needle, const std::string& replacement, std::string& text);
int PosStore(const std::string& needle, const std::string& text, int& position);
// `needle` is upper case already; searched in the upper-cased text.
int PosInUpperStore(const std::string& needle, const std::string& text, int& position);
// The number at the start of `text` after blanks and an optional sign, decimal or hexadecimal after "$"
// or "0x"; what follows is ignored, and a minus sign counts only when nothing follows the number. 0 when
// no digit comes first.
int LeadingNumber(const std::string& text);
