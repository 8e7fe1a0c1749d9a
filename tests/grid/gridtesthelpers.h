// Small helpers for the sort grid tests: filling a grid from a table and reading a column back.
#pragma once

#include <string>
#include <vector>

#include "grid/sortgridcore.h"

namespace gridtest {

using Table = std::vector<std::vector<std::string>>;

// Row 0 of the table is the header; the grid gets exactly the table's rows and columns.
inline void Fill(zv::SortGridCore& g, const Table& t) {
    g.SetColCount(static_cast<int>(t.at(0).size()));
    g.SetRowCount(static_cast<int>(t.size()));
    for (size_t r = 0; r < t.size(); ++r)
        for (size_t c = 0; c < t[r].size(); ++c)
            g.SetCells(static_cast<int>(c), static_cast<int>(r), t[r][c]);
}

// The texts of one column for rows 1 to RowCount-1.
inline std::vector<std::string> Column(const zv::SortGridCore& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
    return out;
}

}  // namespace gridtest
