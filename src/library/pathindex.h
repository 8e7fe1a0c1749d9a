// The paths of one grid column by hash, for the duplicate check of a library scan: each entry is
// a path's 64-bit hash and its row, and a lookup compares the grid's cell itself, so the answer
// is exact (case matters, no substrings) and colliding hashes are harmless. Building it for
// 100,000 rows is one pass with no text copied. Rows must not move while it is in use (a scan
// only appends rows). Widget-free; one thread at a time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zv {
class SortGridCore;
}

class PathIndex {
  public:
    // Indexes the non-empty cells of column col in rows 1..RowCount-1.
    void Build(const zv::SortGridCore& grid, int col);
    // A path now in `row` of the column.
    void Add(std::string_view path, int row);
    // True when some indexed row holds exactly this path in column col.
    bool Contains(const zv::SortGridCore& grid, int col, std::string_view path) const;
    size_t Size() const { return count_; }

  private:
    static uint64_t Hash(std::string_view path);
    void Insert(uint64_t hash, int row);
    void Reserve(size_t entries);

    std::vector<uint64_t> hashes_;
    std::vector<int32_t> rows_;  // -1: a free slot
    size_t mask_ = 0;
    size_t count_ = 0;
};
