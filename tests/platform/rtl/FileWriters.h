#pragma once
// The writers of the one file road a test runs each of: the whole-file write and the file stream.
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <string>

struct TFileWriter {
    const char* Name;
    std::function<void(const std::string& path, const std::string& text)> Write;
};

inline const TFileWriter FileWriters[] = {
    {"whole file", [](const std::string& path, const std::string& text) { WriteFileAtomic(path, text); }},
    {"file stream",
     [](const std::string& path, const std::string& text) {
         TFileStream s(path, fmCreate);
         s.WriteString(text);
         s.Commit();
     }},
};
