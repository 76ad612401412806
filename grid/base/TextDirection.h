#pragma once
// The reading direction of a word, for laying words out right to left: a stretch of left-to-right words keeps its
// own order inside a right-to-left line.
#include "platform/rtl/Unicode.h"

#include <string>
#include <vector>

enum class TTextDirection { Neutral, LeftToRight, RightToLeft };

// By the word's first letter: Hebrew, Arabic and the scripts near them read right to left, other letters and
// digits left to right; punctuation and blanks alone are neutral.
inline TTextDirection WordDirection(const std::string& word)
{
    for (size_t at = 0; at < word.size();) {
        const char32_t c = NextCodePoint(word, at);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return TTextDirection::RightToLeft;
        if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0)
            return TTextDirection::LeftToRight;
    }
    return TTextDirection::Neutral;
}

// One word of a line that runs from the right: where its reading order puts it (Start, pixels from the line's
// right end), its width with the blanks after it, the width of its ink alone, and its direction.
struct TLineWord {
    int Start = 0;
    int Width = 0;
    int Ink = 0;
    TTextDirection Direction = TTextDirection::Neutral;
};

// Where a word of such a line is drawn: its left edge as a distance from the line's right end, and whether it
// belongs to a stretch of left-to-right words (drawn left to right, its blanks after it).
struct TWordPlace {
    int Left = 0;
    bool InStretch = false;
};

// Right to left the words follow each other leftwards from the right end; a stretch of left-to-right words (with
// the neutral ones between them) keeps its own order: it is measured whole and placed where its first word would
// stand. A picture between two words (a gap in their starts) ends a stretch.
inline std::vector<TWordPlace> PlaceWordsFromRight(const std::vector<TLineWord>& words)
{
    std::vector<TWordPlace> places(words.size());
    for (size_t i = 0; i < words.size();) {
        size_t last = i;
        if (words[i].Direction == TTextDirection::LeftToRight)
            for (size_t j = i + 1; j < words.size() && words[j].Direction != TTextDirection::RightToLeft &&
                                   words[j].Start == words[j - 1].Start + words[j - 1].Width;
                 ++j)
                if (words[j].Direction == TTextDirection::LeftToRight) last = j;
        const int left = words[last].Start + words[last].Ink;
        for (size_t k = i; k <= last; ++k)
            places[k] =
                TWordPlace{left - (words[k].Start - words[i].Start), words[i].Direction == TTextDirection::LeftToRight};
        i = last + 1;
    }
    return places;
}
