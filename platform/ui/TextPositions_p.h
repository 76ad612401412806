#pragma once
// Text positions of the native edits: the class library counts characters, Qt counts UTF-16 units, two for a
// character outside the Basic Multilingual Plane. Positions past the text stay past it.
#include <QString>

#include <algorithm>

inline int CharsFromUnits(const QString& s, int units)
{
    const int n = std::min(units, static_cast<int>(s.size()));
    int chars = std::max(0, units - n);
    for (int i = 0; i < n; ++i)
        if (!s.at(i).isLowSurrogate() || i == 0 || !s.at(i - 1).isHighSurrogate()) ++chars;
    return chars;
}
inline int UnitsFromChars(const QString& s, int chars)
{
    int i = 0, n = 0;
    for (; n < chars && i < s.size(); ++n)
        i += s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
    return i + (chars - n);
}
