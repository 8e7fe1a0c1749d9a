/*
 * An open-addressing hash table with linear probing, where parallel arrays hold each path's hash
 * and its row, and -1 marks a free slot. Build fills it from one column, Add grows it by doubling,
 * and Contains walks a probe run comparing hashes and then the grid's cell.
 */
#include "library/pathindex.h"

#include <functional>

#include "grid/sortgridcore.h"

uint64_t PathIndex::Hash(std::string_view path) {
    return std::hash<std::string_view>{}(path);
}

void PathIndex::Reserve(size_t entries) {
    size_t slots = 16;
    while (slots < entries * 2) slots *= 2;  // at most half full: short probe runs
    // Never shrinks; growing reinserts every old entry into the new arrays, so count_ restarts at
    // zero.
    if (slots <= hashes_.size()) return;
    std::vector<uint64_t> oldHashes(slots, 0);
    std::vector<int32_t> oldRows(slots, -1);
    oldHashes.swap(hashes_);
    oldRows.swap(rows_);
    mask_ = slots - 1;
    count_ = 0;
    for (size_t i = 0; i < oldRows.size(); ++i)
        if (oldRows[i] >= 0) Insert(oldHashes[i], oldRows[i]);
}

void PathIndex::Insert(uint64_t hash, int row) {
    size_t slot = hash & mask_;
    while (rows_[slot] >= 0) slot = (slot + 1) & mask_;
    hashes_[slot] = hash;
    rows_[slot] = row;
    ++count_;
}

void PathIndex::Build(const zv::SortGridCore& grid, int col) {
    hashes_.clear();
    rows_.clear();
    mask_ = 0;
    count_ = 0;
    Reserve(static_cast<size_t>(grid.RowCount()) + 1024);
    for (int row = 1; row < grid.RowCount(); ++row) {
        const std::string_view path = grid.CellView(col, row);
        if (!path.empty()) Insert(Hash(path), row);
    }
}

void PathIndex::Add(std::string_view path, int row) {
    Reserve(count_ + 1);
    Insert(Hash(path), row);
}

bool PathIndex::Contains(const zv::SortGridCore& grid, int col, std::string_view path) const {
    if (count_ == 0) return false;
    const uint64_t hash = Hash(path);
    for (size_t slot = hash & mask_; rows_[slot] >= 0; slot = (slot + 1) & mask_)
        if (hashes_[slot] == hash && grid.CellView(col, rows_[slot]) == path) return true;
    return false;
}
