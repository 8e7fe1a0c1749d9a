/*
 * Edits a row kept as one text buffer plus a list of cell end offsets, where a cell runs from the
 * previous cell's end (0 for the first) to its own. Each edit changes the buffer and then shifts
 * every later end by the change in length, so the ends stay ascending and the last equals the
 * buffer size. RemoveCell and MoveCell are built from SetCell and InsertCell, and Widen pads with
 * empty cells when an index is not stored.
 */
#include "grid/gridrow.h"

namespace zv {

void GridRow::Widen(int count) {
    while (CellCount() < count) ends_.push_back(static_cast<uint32_t>(data_.size()));
}

void GridRow::SetCell(int col, std::string_view text) {
    if (col < 0) return;
    if (col >= CellCount()) {
        if (text.empty()) return;  // past the stored cells reads empty already
        // With 2 stored cells, SetCell(4, "x") adds two empty cells and then "x" as the fifth.
        Widen(col);
        AppendCell(text);
        return;
    }
    const uint32_t begin = col == 0 ? 0 : ends_[col - 1];
    const uint32_t oldLen = ends_[col] - begin;
    data_.replace(begin, oldLen, text);
    // Ends {3,5} with col 0 set to "ab": delta is -1 and the ends become {2,4}.
    const int64_t delta = static_cast<int64_t>(text.size()) - oldLen;
    if (delta != 0) {
        for (size_t c = col; c < ends_.size(); ++c) ends_[c] = static_cast<uint32_t>(ends_[c] + delta);
    }
}

void GridRow::Assign(const std::vector<std::string>& cells) {
    ClearCells();
    size_t total = 0;
    for (const auto& c : cells) total += c.size();
    data_.reserve(total);
    ends_.reserve(cells.size());
    for (const auto& c : cells) AppendCell(c);
}

std::vector<std::string> GridRow::Texts(int count) const {
    std::vector<std::string> out;
    out.reserve(count > 0 ? count : 0);
    for (int c = 0; c < count; ++c) out.emplace_back(Cell(c));
    return out;
}

void GridRow::InsertCell(int col, std::string_view text) {
    if (col < 0) return;
    if (col >= CellCount()) {
        SetCell(col, text);
        return;
    }
    const uint32_t begin = col == 0 ? 0 : ends_[col - 1];
    data_.insert(begin, text);
    // The new end starts at begin and the loop adds the text length to it and to every later end:
    // ends {3,5} with "xy" at col 1 give {3,5,7}.
    ends_.insert(ends_.begin() + col, begin);
    for (size_t c = col; c < ends_.size(); ++c) ends_[c] = static_cast<uint32_t>(ends_[c] + text.size());
}

void GridRow::RemoveCell(int col) {
    if (col < 0 || col >= CellCount()) return;
    // Emptying the cell first shifts the later ends back, so erasing its entry leaves them right.
    SetCell(col, {});
    ends_.erase(ends_.begin() + col);
}

void GridRow::MoveCell(int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    // Copied, because the view points into data_, which the removal changes.
    const std::string text(Cell(from));
    Widen(std::max(from, to) + 1);
    RemoveCell(from);
    InsertCell(to, text);
}

void GridRow::Truncate(int count) {
    if (count >= CellCount()) return;
    if (count <= 0) {
        ClearCells();
        return;
    }
    ends_.resize(count);
    data_.resize(ends_.back());
}

size_t GridRow::HeapBytes() const {
    size_t bytes = ends_.capacity() * sizeof(uint32_t);
    // A std::string's capacity leaves out its terminating NUL, hence the extra byte.
    if (data_.capacity() > 15) bytes += data_.capacity() + 1;
    return bytes;
}

}  // namespace zv
