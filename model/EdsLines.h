#pragma once
// Building blocks of the EDS text shared by the section writers.
#include "platform/rtl/Classes.h"

#include <initializer_list>
#include <string>
#include <utility>

using TEdsKey = std::pair<const char*, std::string>;

// One section: its header, its lines of key=value in the given order, and the empty line after it.
inline void Add_Section(TStringList& lines, const std::string& header, std::initializer_list<TEdsKey> keys)
{
    lines.Add("[" + header + "]");
    for (const TEdsKey& key : keys) lines.Add(std::string(key.first) + "=" + key.second);
    lines.Add("");
}
