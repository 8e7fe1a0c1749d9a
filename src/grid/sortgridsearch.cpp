// Search and filter.
#include <algorithm>

#include "grid/gridtext.h"
#include "grid/sortgridcore.h"

namespace zv {

namespace {

// The first column (below `colLimit`) whose cell holds the needle, or -1. The row's cells lie
// one after the other, so the whole row is searched at once and a hit across two cells skipped.
int FindInRow(const GridRow& row, const FoldedFinder& finder, int colLimit) {
    const int cells = std::min(row.CellCount(), colLimit);
    if (cells <= 0) return -1;
    const auto& ends = row.Ends();
    const std::string_view data = std::string_view(row.Data()).substr(0, ends[cells - 1]);
    size_t pos = 0;
    while (true) {
        const size_t p = finder.Find(data, pos);
        if (p == std::string_view::npos) return -1;
        const int c =
            static_cast<int>(std::upper_bound(ends.begin(), ends.begin() + cells, p) - ends.begin());
        if (p + finder.Size() <= ends[c]) return c;
        pos = ends[c];  // every later hit starting in this cell runs past it as well
    }
}

}  // namespace

bool SortGridCore::Search(int StartRow) {
    if (searchOptions_.SearchText.empty()) return false;
    const FoldedFinder finder(searchOptions_.SearchText);
    const int searchCol = searchOptions_.SearchCol;
    for (int r = std::max(StartRow, 0); r < rowCount_; ++r) {
        const GridRow* row = StoreRowIfAny(r);
        if (!row) break;
        int col = -1;
        if (searchCol < 0) {
            col = FindInRow(*row, finder, colCount_);
        } else if (searchCol < colCount_ && finder.In(row->Cell(searchCol))) {
            col = searchCol;
        }
        if (col >= 0) {
            MoveTo(col, r);
            return true;
        }
    }
    return false;
}

int SortGridCore::HiddenRowCount() const {
    const int n = static_cast<int>(filteredOut_.size());
    return placeholder_ ? -n : n;
}

bool SortGridCore::Filter(int StartRow) {
    UpdateGuard update(*this);
    StoreRow(rowCount_ - 1);
    const int start = std::max(StartRow, 1);
    const int col = searchOptions_.FilterCol;
    // Which rows match, in one pass; then one stable rearrangement: the matching rows go to the
    // top, last found first (as moving each to row 1 in turn would leave them), and the rows
    // above StartRow and the others, in their order, are hidden.
    std::vector<uint8_t> match(rowCount_, 0);
    int m = 0;
    if (col >= 0) {
        const FoldedFinder finder(searchOptions_.FilterText);
        for (int r = start; r < rowCount_; ++r) {
            match[r] = finder.In(store_[r].Cell(col));
            m += match[r];
        }
    }
    MoveTo(0, 1);
    SetUpdateOnSizeChange(true);
    filteredOut_.reserve(filteredOut_.size() + (rowCount_ - 1 - m));
    if (m == 0) {
        // Every data row is hidden; row 1 becomes an empty placeholder.
        for (int r = 1; r < rowCount_; ++r) filteredOut_.push_back(std::move(store_[r]));
        store_.erase(store_.begin() + 2, store_.begin() + std::max(rowCount_, 2));
        store_[1] = GridRow();
        placeholder_ = true;
        SetRowCount(2);
    } else {
        std::vector<GridRow> shown;
        shown.reserve(m);
        for (int r = rowCount_ - 1; r >= start; --r)
            if (match[r]) shown.push_back(std::move(store_[r]));
        for (int r = 1; r < start; ++r) filteredOut_.push_back(std::move(store_[r]));
        for (int r = start; r < rowCount_; ++r)
            if (!match[r]) filteredOut_.push_back(std::move(store_[r]));
        std::move(shown.begin(), shown.end(), store_.begin() + 1);
        store_.erase(store_.begin() + m + 1, store_.begin() + rowCount_);
        SetRowCount(m + 1);
    }
    ContentChanged();
    return true;
}

void SortGridCore::SetFiltered(bool value) {
    searchOptions_.filtered_ = value;
    UpdateGuard update(*this);
    // Bring back what an earlier filter hid: after the shown rows, in their order; an unused
    // placeholder row is dropped (one that got texts since is kept).
    if (placeholder_ || !filteredOut_.empty()) {
        StoreRow(rowCount_ - 1);
        int shownEnd = rowCount_;
        if (placeholder_ && rowCount_ >= 2 && store_[1].AllEmpty()) {
            store_.erase(store_.begin() + 1);
            --shownEnd;
        }
        const int restored = static_cast<int>(filteredOut_.size());
        store_.insert(store_.begin() + shownEnd, std::make_move_iterator(filteredOut_.begin()),
                      std::make_move_iterator(filteredOut_.end()));
        filteredOut_.clear();
        placeholder_ = false;
        const int rows = std::max(shownEnd + restored, 2);
        if (shownEnd + restored < 2) StoreRow(1).ClearCells();
        if (rows == rowCount_) {
            ContentChanged();
        } else {
            SetRowCount(rows);
        }
    }
    if (value) {
        Filter(1);
    } else {
        SetUpdateOnSizeChange(false);
    }
    SortColumn(sortOptions_.SortCol());
}

}  // namespace zv
