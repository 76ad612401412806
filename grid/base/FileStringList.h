#pragma once
// A string list used as a line-oriented text file by the grid's text import and export: lines are read in turn,
// and text is written in pieces until a line ends.
#include "platform/rtl/Classes.h"

#include <string>

class TFileStringList : public TStringList {
public:
    void Reset();
    bool Eof() const { return fp >= Count(); }
    // The next line; past the last one the list's index error is raised.
    void ReadLn(std::string& s);
    void Write(const std::string& s) { cache += s; }
    // The pending text and s become one line.
    void WriteLn(const std::string& s);

private:
    int fp = 0;         // the next line to read
    std::string cache;  // written, not yet ended by a line
};
