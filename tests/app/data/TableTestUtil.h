#pragma once
// Tables of cell texts for the editor tests, and a readable dump for failure messages.
#include "app/data/TableFile.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace tabletest {

// A full editor table with `rows` filled from row 1 on; each given row lists columns 1, 2, ...
inline TCellTable Table(int rowCount, int colCount, std::initializer_list<std::vector<std::string>> rows)
{
    TCellTable t = Empty_Table(rowCount, colCount);
    int r = 0;
    for (const auto& cells : rows) {
        for (size_t c = 0; c < cells.size(); ++c) t[static_cast<size_t>(r)][c + 1] = cells[c];
        ++r;
    }
    return t;
}

// The first rows of a table as "row: a | b | c" lines.
inline std::string Dump(const TCellTable& t, int rows = 4)
{
    std::string out;
    for (int r = 0; r < rows && r < static_cast<int>(t.size()); ++r) {
        out += std::to_string(r + 1) + ":";
        for (const auto& cell : t[static_cast<size_t>(r)]) out += " " + cell + " |";
        out += "\n";
    }
    return out;
}

}  // namespace tabletest
