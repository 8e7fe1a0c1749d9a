// The base grid, row and column operations, row marks and the update state.
#include "grid/sortgridcore.h"

#include <algorithm>

namespace zv {

// Widths and marks are sized from the starting counts; SetCounts and SizeChanged keep them sized
// afterwards.
SortGridCore::SortGridCore() {
    widths_.assign(colCount_, defaultColWidth_);
    marks_.assign(rowCount_, 'N');
}

SortGridCore::~SortGridCore() = default;

// --- Cells -------------------------------------------------------------------------------------

GridRow& SortGridCore::StoreRow(int row) {
    // The store grows only as far as a row is asked for, so store_ can be shorter than rowCount_,
    // and also longer, holding rows past the count.
    if (row >= static_cast<int>(store_.size())) store_.resize(row + 1);
    return store_[row];
}

std::string_view SortGridCore::CellView(int col, int row) const {
    const GridRow* r = StoreRowIfAny(row);
    return r ? r->Cell(col) : std::string_view();
}

void SortGridCore::SetCells(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) return;
    // Emptying a cell of a row never stored changes nothing, so the store is not grown for it.
    if (text.empty() && !StoreRowIfAny(row)) return;
    StoreRow(row).SetCell(col, text);
    ContentChanged();
}

std::vector<std::string> SortGridCore::Rows(int row) const {
    const GridRow* r = StoreRowIfAny(row);
    return r ? r->Texts(colCount_) : std::vector<std::string>(colCount_);
}

void SortGridCore::SetRows(int row, const std::vector<std::string>& texts) {
    if (row < 0) return;
    GridRow& r = StoreRow(row);
    r.Assign(texts);
    ContentChanged();
}

// --- Counts and widths -------------------------------------------------------------------------

void SortGridCore::SetCounts(int cols, int rows) {
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    const int oldCols = colCount_;
    const int oldRows = rowCount_;
    if (cols == oldCols && rows == oldRows) return;
    colCount_ = cols;
    rowCount_ = rows;
    // Only widths follow the new column count here; stored rows keep their cells and rows past the
    // counts, and marks are resized in SizeChanged.
    widths_.resize(cols, defaultColWidth_);
    ClampCurrent();
    LayoutChanged();
    // SizeChanged runs after the counts are stored, so the sort it may start and its handler see
    // the new size.
    SizeChanged(oldCols, oldRows);
    ContentChanged();
}

void SortGridCore::SetColCount(int count) {
    SetCounts(count, rowCount_);
}
void SortGridCore::SetRowCount(int count) {
    SetCounts(colCount_, count);
}

int SortGridCore::ColWidths(int col) const {
    return col >= 0 && col < static_cast<int>(widths_.size()) ? widths_[col] : defaultColWidth_;
}

void SortGridCore::SetColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    widths_[col] = std::clamp(width, kMinFileWidth, kMaxFileWidth);
    LayoutChanged();
    ContentChanged();
}

void SortGridCore::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::clamp(height, 1, kMaxRowHeight);
    LayoutChanged();
}

void SortGridCore::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    LayoutChanged();
}

int SortGridCore::VisibleRowCount() const {
    // The header row takes one row height; only fully visible data rows count.
    const int rows = clientHeight_ / (defaultRowHeight_ + 1) - 1;  // rows and grid lines
    return std::clamp(rows, 0, std::max(rowCount_ - topRow_, 0));
}

int SortGridCore::VisibleColCount() const {
    int x = 0, n = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        const int w = widths_[c];
        // A negative width hides a column: it takes no space and is not counted.
        if (w < 0) continue;
        // Each shown column takes its width plus one for the grid line; the first that does not
        // fit whole ends the count.
        if (x + w > clientWidth_) break;
        x += w + 1;
        ++n;
    }
    return n;
}

// --- Current cell and scrolling ----------------------------------------------------------------

void SortGridCore::ClampCurrent() {
    col_ = std::clamp(col_, 0, colCount_ - 1);
    // Row 0 is the header, so the current row stays at 1 or more unless the grid has a single row,
    // where both bounds are 0.
    row_ = std::clamp(row_, std::min(1, rowCount_ - 1), rowCount_ - 1);
    topRow_ = std::clamp(topRow_, 1, std::max(1, rowCount_ - 1));
    leftCol_ = std::clamp(leftCol_, 0, colCount_ - 1);
}

void SortGridCore::SetCol(int col) {
    col_ = std::clamp(col, 0, colCount_ - 1);
    CurrentCellChanged();
}

void SortGridCore::SetRow(int row) {
    row_ = std::clamp(row, std::min(1, rowCount_ - 1), rowCount_ - 1);
    CurrentCellChanged();
}

void SortGridCore::SetTopRow(int row) {
    topRow_ = std::clamp(row, 1, std::max(1, rowCount_ - 1));
    CurrentCellChanged();
}

void SortGridCore::SetLeftCol(int col) {
    leftCol_ = std::clamp(col, 0, colCount_ - 1);
    CurrentCellChanged();
}

TGridRect SortGridCore::Selection() const {
    // Whole-row selection: the current row, every column.
    return TGridRect{0, row_, colCount_ - 1, row_};
}

void SortGridCore::MoveTo(int ACol, int ARow) {
    if (ACol < 0) ACol = 0;
    if (ARow <= 0) ARow = 1;
    if (ACol >= colCount_ || ARow >= rowCount_) return;
    // SelectCell can refuse the move, and then nothing changes.
    if (!SelectCell(ACol, ARow)) return;
    col_ = ACol;
    row_ = ARow;
    // Bring the column into view.
    if (col_ < leftCol_) {
        leftCol_ = col_;
    } else if (ColWidths(col_) >= 0) {
        // Widths plus grid lines from leftCol_ through the target are summed, then leftCol_ moves
        // right until they fit. Widths 100, 100, 100, client width 250, target col 2: 303 drops to
        // 202 with leftCol_ 1.
        long long x = 0;
        for (int c = leftCol_; c <= col_; ++c)
            if (widths_[c] >= 0) x += widths_[c] + 1;
        while (x > clientWidth_ && leftCol_ < col_) {
            if (widths_[leftCol_] >= 0) x -= widths_[leftCol_] + 1;
            ++leftCol_;
        }
    }
    // One row above the target stays in view, but never past the end: with 100 rows and 9 visible,
    // row 50 gives top 49 and row 98 gives top 91.
    int top = ARow == 1 ? 1 : ARow - 1;
    const int visible = std::max(clientHeight_ / (defaultRowHeight_ + 1) - 1, 0);
    top = std::min(top, rowCount_ - visible);
    topRow_ = std::max(top, 1);
    CurrentCellChanged();
}

// --- Update state ------------------------------------------------------------------------------

void SortGridCore::BeginUpdate() {
    // Only the outermost call saves the flag and turns it off, so size changes inside an update
    // start no sort.
    if (updateDepth_++ == 0) {
        savedUpdateFlag_ = updateOnSizeChange_;
        updateOnSizeChange_ = false;
        UpdateStateChanged(true);
    }
}

void SortGridCore::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the depth never goes below zero.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) {
        updateOnSizeChange_ = savedUpdateFlag_;
        UpdateStateChanged(false);
    }
}

void SortGridCore::SetUpdateOnSizeChange(bool value) {
    // Inside an update the flag is off; the value takes effect when the update ends.
    if (updateDepth_ > 0)
        savedUpdateFlag_ = value;
    else
        updateOnSizeChange_ = value;
}

// --- Row and column operations -----------------------------------------------------------------

void SortGridCore::Clear() {
    BeginUpdate();
    // Row 0, the header, keeps its texts; data rows are emptied but stay in the store.
    for (int r = 1; r < rowCount_ && r < static_cast<int>(store_.size()); ++r) store_[r].ClearCells();
    filteredOut_.clear();
    placeholder_ = false;
    SetRowCount(2);
    EndUpdate();
    ContentChanged();
}

void SortGridCore::InsertRow(int ARow) {
    if (ARow < 0) return;
    const int oldRows = rowCount_;
    // The row that a new last row would show (texts hidden past the end) is taken, moved to
    // ARow and emptied: the same as dropping it and inserting an empty row at ARow.
    StoreRow(std::max(oldRows, ARow));
    store_.erase(store_.begin() + oldRows);
    store_.insert(store_.begin() + std::min<size_t>(ARow, store_.size()), GridRow());
    SetRowCount(std::max(oldRows + 1, ARow + 1));
    if (ARow < rowCount_) {
        row_ = std::max(ARow, 1);
        CurrentCellChanged();
    }
    ContentChanged();
}

void SortGridCore::InsertColumn(int ACol) {
    if (ACol < 0) return;
    const int oldCols = colCount_;
    auto insert = [&](GridRow& r) {
        // The cell a new last column would show is dropped; an empty one goes in at ACol.
        if (r.CellCount() > oldCols) r.RemoveCell(oldCols);
        if (ACol < r.CellCount()) r.InsertCell(ACol);
    };
    for (GridRow& r : store_) insert(r);
    for (GridRow& r : filteredOut_) insert(r);
    // widths_ already holds oldCols + 1 entries after this, so SetColCount adds none.
    widths_.insert(widths_.begin() + std::min(ACol, oldCols), defaultColWidth_);
    SetColCount(oldCols + 1);
    col_ = std::min(ACol, colCount_ - 1);
    CurrentCellChanged();
    LayoutChanged();
    ContentChanged();
}

void SortGridCore::DeleteRow(int ARow) {
    if (ARow < 0 || ARow >= rowCount_) return;
    // The row is emptied and moved past the end, so that its texts never reappear.
    StoreRow(rowCount_ - 1);
    store_[ARow].ClearCells();
    std::rotate(store_.begin() + ARow, store_.begin() + ARow + 1, store_.begin() + rowCount_);
    SetRowCount(rowCount_ - 1);
    ContentChanged();
}

void SortGridCore::MoveRow(int From, int To) {
    if (From < 0 || To < 0 || From == To) return;
    const bool editor = alwaysShowEditor_;
    alwaysShowEditor_ = false;
    StoreRow(std::max(From, To));
    // From 2 to 5 puts row 2 at 5 and moves rows 3..5 up to 2..4; From 5 to 2 does the reverse.
    if (From < To)
        std::rotate(store_.begin() + From, store_.begin() + From + 1, store_.begin() + To + 1);
    else
        std::rotate(store_.begin() + To, store_.begin() + From, store_.begin() + From + 1);
    alwaysShowEditor_ = editor;
    ContentChanged();
}

void SortGridCore::MoveColumn(int From, int To) {
    if (From < 0 || To < 0 || From == To || From >= colCount_ || To >= colCount_) return;
    const bool editor = alwaysShowEditor_;
    alwaysShowEditor_ = false;
    for (GridRow& r : store_)
        if (r.CellCount() > std::min(From, To)) r.MoveCell(From, To);
    for (GridRow& r : filteredOut_)
        if (r.CellCount() > std::min(From, To)) r.MoveCell(From, To);
    const int w = widths_[From];
    widths_.erase(widths_.begin() + From);
    widths_.insert(widths_.begin() + To, w);
    alwaysShowEditor_ = editor;
    LayoutChanged();
    ContentChanged();
}

void SortGridCore::SwapRows(int A, int B) {
    if (A == B || A < 0 || B < 0) return;
    // Two moves make a swap: rows 2..5 holding a,b,c,d become d,a,b,c after moving 5 to 2, then
    // d,b,c,a after moving 3 to 5.
    if (A < B) {
        MoveRow(B, A);
        MoveRow(A + 1, B);
    } else {
        MoveRow(A, B);
        MoveRow(B + 1, A);
    }
}

// --- Row marks ---------------------------------------------------------------------------------

bool SortGridCore::GetSelectRow(int i) const {
    // Marks are 'Y' or 'N' per row; an index outside them reads as unmarked.
    return i >= 0 && i < static_cast<int>(marks_.size()) && marks_[i] == 'Y';
}

void SortGridCore::SetSelectRow(int i, bool value) {
    if (i < 0 || i >= static_cast<int>(marks_.size())) return;
    marks_[i] = value ? 'Y' : 'N';
    ContentChanged();
}

void SortGridCore::DeSelectAll() {
    std::fill(marks_.begin(), marks_.end(), 'N');
    ContentChanged();
}

int SortGridCore::GetSelectRowCount() const {
    return static_cast<int>(std::count(marks_.begin(), marks_.end(), 'Y'));
}

void SortGridCore::SetMultiSelectMode(bool on) {
    multiSelectMode_ = on;
    ContentChanged();
}

void SortGridCore::SelectRange(int a, int b) {
    // The ends may come in either order; the range is clamped to the marks and is added to the
    // marks already set.
    if (a > b) std::swap(a, b);
    a = std::max(a, 0);
    b = std::min(b, static_cast<int>(marks_.size()) - 1);
    for (int i = a; i <= b; ++i) marks_[i] = 'Y';
    ContentChanged();
}

TGridDrawState SortGridCore::GetCellDrawState(int ACol, int ARow, bool hasFocus) const {
    TGridDrawState s;
    // Row 0 is fixed; selection is the whole current row, and focus is on the current cell only
    // while the grid has focus.
    s.Fixed = ARow < 1;
    const TGridRect sel = Selection();
    s.Selected = ACol >= sel.Left && ACol <= sel.Right && ARow >= sel.Top && ARow <= sel.Bottom;
    s.Focused = hasFocus && ACol == col_ && ARow == row_;
    return s;
}

// --- Properties --------------------------------------------------------------------------------

void SortGridCore::SetSortOptions(const TSortOptions& options) {
    sortOptions_ = options;
}

void SortGridCore::SetSearchOptions(const TSearchOptions& options) {
    // The filtered state is carried over from the current options, so new options never change it.
    const bool filtered = searchOptions_.filtered_;
    searchOptions_ = options;
    searchOptions_.filtered_ = filtered;
}

void SortGridCore::SetAlignmentHorz(TAlignment value) {
    alignmentHorz_ = value;
    ContentChanged();
}

// --- Notifications -----------------------------------------------------------------------------

void SortGridCore::ColWidthsChanged() {
    if (OnColumnWidthsChanged) OnColumnWidthsChanged();
}

void SortGridCore::SizeChanged(int OldColCount, int OldRowCount) {
    // Inside an update the flag is off, so no sort runs.
    if (updateOnSizeChange_) SortColumn(sortOptions_.SortCol());
    if (OnSizeChanged) OnSizeChanged(OldColCount, OldRowCount);
    // Shrinking clears every mark; growing keeps the marks and adds unmarked rows.
    if (rowCount_ < OldRowCount)
        marks_.assign(rowCount_, 'N');
    else
        marks_.resize(rowCount_, 'N');
}

size_t SortGridCore::MemoryBytes() const {
    // Counts each store's row capacity plus the heap each row holds, then marks and widths.
    size_t bytes = store_.capacity() * sizeof(GridRow) + filteredOut_.capacity() * sizeof(GridRow);
    for (const GridRow& r : store_) bytes += r.HeapBytes();
    for (const GridRow& r : filteredOut_) bytes += r.HeapBytes();
    bytes += marks_.capacity() + widths_.capacity() * sizeof(int);
    return bytes;
}

}  // namespace zv
