#pragma once
// The cell mark-up language: which tag a "<...>" is, its attributes, colour values, font sizes and the
// entity references the renderer replaces. Tags are told by their first one or two letters, any case.
#include "platform/graphics/Graphics.h"

#include <string>

enum class TMarkupTag {
    None,
    Anchor, AnchorEnd,
    Bold, BoldEnd,
    LineBreak,
    Blink, BlinkEnd,
    Body,
    Control,
    Error, ErrorEnd,
    Font, FontEnd,
    Highlight, HighlightEnd,
    Rule,
    Italic, ItalicEnd,
    Indent,
    Image,
    ListItem, ListItemEnd,
    Paragraph, ParagraphEnd,
    Rotate, RotateEnd,
    Strike, StrikeEnd,
    Shadow, ShadowEnd,
    Sub, Sup, SubSupEnd,
    Underline, UnderlineEnd,
    List, ListEnd,
    Hidden, HiddenEnd,
};

// The tag that `text` begins with; `text` starts at the "<" and may run on past the tag's ">".
TMarkupTag ClassifyMarkupTag(const std::string& text);

// The value of attribute `name`: found as a plain substring of the upper-cased tag from its third
// character on, the value being the text between the first two double quotes after it (empty without
// them). `tag` gives the characters: pass the upper-cased tag for upper-case values.
std::string MarkupAttribute(const std::string& tag, const std::string& name);
bool MarkupHasAttribute(const std::string& tag, const std::string& name);
// The font tag's SIZE: the leading number after the "=" and the first quote; -1 without SIZE.
int MarkupFontSizeValue(const std::string& tag);
// Point size for a SIZE value: 1 to 5 give 8, 10, 12, 14, 16 points, any other n is n points.
int MarkupFontSize(int value);
// The quoted whole number after the first `letter` (any case) of the tag and the one character after it
// (R...'s angle after "a", IN...'s indent after "x"); false when it is not a whole number.
bool MarkupLetterNumber(const std::string& tag, char letter, int& value);

// ---- Colours
// A "cl" colour name of the table (any case); black for any other name.
TColor MarkupColorByName(const std::string& name);
// "#RRGGBB" with digits and upper-case A to F.
TColor MarkupHexColor(const std::string& value);
int HexPairValue(const std::string& pair);
// A colour value: hex when it starts with "#", a name otherwise.
TColor MarkupColor(const std::string& value);

// ---- Entities
// The nine entities replaced in the whole text before layout ("&amp;" becomes "&&", which text output
// shows as one "&"), ASCII case ignored.
std::string ReplaceMarkupEntities(const std::string& text);
// "&nbsp;", "&lt;" and "&gt;" in exact lower case, replaced in each text piece.
std::string ReplacePieceEntities(const std::string& piece);
