// One row of the grid's cell store, kept compact: the cell texts one after the other in a single
// buffer with the end offset of each cell. A 100,000-row library then costs little more than its
// text. Cells past the stored count read as empty. UI thread only (it belongs to a grid).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class GridRow {
  public:
    GridRow() = default;
    explicit GridRow(const std::vector<std::string>& cells) { Assign(cells); }

    // Number of cells stored (not the grid's column count).
    int CellCount() const { return static_cast<int>(ends_.size()); }
    // The text of a cell; empty past the stored cells. Valid until the row changes.
    std::string_view Cell(int col) const {
        if (col < 0 || col >= CellCount()) return {};
        const uint32_t begin = col == 0 ? 0 : ends_[col - 1];
        return std::string_view(data_).substr(begin, ends_[col] - begin);
    }
    void SetCell(int col, std::string_view text);
    // Appends one cell after the stored ones.
    void AppendCell(std::string_view text) {
        data_.append(text);
        ends_.push_back(static_cast<uint32_t>(data_.size()));
    }
    void Assign(const std::vector<std::string>& cells);
    // The first `count` cells as texts (missing ones empty).
    std::vector<std::string> Texts(int count) const;
    // Inserts an empty cell at `col`, moves cell `from` to index `to` (others shift), removes one.
    void InsertCell(int col, std::string_view text = {});
    void MoveCell(int from, int to);
    void RemoveCell(int col);
    // Drops every cell.
    void ClearCells() {
        data_.clear();
        ends_.clear();
    }
    // Drops the cells past `count` (they would never be shown or written).
    void Truncate(int count);
    // True when every cell is empty.
    bool AllEmpty() const { return data_.empty(); }
    // The cells one after the other, and the end offset of each (for whole-row searches).
    const std::string& Data() const { return data_; }
    const std::vector<uint32_t>& Ends() const { return ends_; }
    // Releases spare capacity (after loading).
    void Shrink() {
        data_.shrink_to_fit();
        ends_.shrink_to_fit();
    }
    // Heap bytes held (capacity), for the memory figures.
    size_t HeapBytes() const;

  private:
    void Widen(int count);

    std::string data_;
    std::vector<uint32_t> ends_;
};

}  // namespace zv
