// The sort grid without widgets: a text table with one fixed header row (row 0), multi-key
// stable sorting, a selection of marked rows, search and filter, and its grid file.
// TSortGrid (ui/sortgrid.h) is this core plus drawing and mouse handling; the library and the
// jingle list use the core directly in their tests. UI thread only.
//
// The cell store does not depend on RowCount: lowering RowCount hides the rows past the new end
// without dropping their texts, raising it shows them again, and cells may be written to rows
// at or past RowCount. Rows that a filter hides are kept apart from that store (per grid), so
// rows added while filtered never overwrite them; saving and IncPlayedTimes include them.
#pragma once

#include <algorithm>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/gridrow.h"
#include "grid/sortgridtypes.h"

namespace zv {

class SortGridCore {
  public:
    // Column widths a grid holds (and its file stores); -1 hides a column. Wider is cut, so no
    // sum of widths can overflow.
    static constexpr int kMinFileWidth = -1;
    static constexpr int kMaxFileWidth = 10000;
    static constexpr int kMaxRowHeight = 1000;

    SortGridCore();
    virtual ~SortGridCore();
    SortGridCore(const SortGridCore&) = delete;
    SortGridCore& operator=(const SortGridCore&) = delete;

    // --- The base grid -----------------------------------------------------------------------
    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedRows() const { return 1; }

    // Cell texts (UTF-8). Reading outside the store gives an empty text; writing widens it.
    std::string Cells(int col, int row) const { return std::string(CellView(col, row)); }
    // The same without a copy; valid until the grid changes.
    std::string_view CellView(int col, int row) const;
    void SetCells(int col, int row, std::string_view text);
    // A row as a whole: ColCount texts; assigning sets cells 0.. and empties the rest.
    std::vector<std::string> Rows(int row) const;
    void SetRows(int row, const std::vector<std::string>& texts);

    // Column widths in pixels; -1 hides the column. New columns get DefaultColWidth.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width) { defaultColWidth_ = std::clamp(width, 0, kMaxFileWidth); }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);

    // The current cell, the left column and the top (first visible data) row, the selection.
    int Col() const { return col_; }
    void SetCol(int col);
    int Row() const { return row_; }
    void SetRow(int row);
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);
    TGridRect Selection() const;
    // Rows and columns that fit fully (the widget tells the core its client size).
    int VisibleRowCount() const;
    int VisibleColCount() const;
    void SetClientSize(int width, int height);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // The grid option that always shows the cell editor; moves switch it off around the call.
    bool AlwaysShowEditor() const { return alwaysShowEditor_; }
    void SetAlwaysShowEditor(bool on) { alwaysShowEditor_ = on; }

    // --- Published properties ----------------------------------------------------------------
    const TSortOptions& SortOptions() const { return sortOptions_; }
    TSortOptions& SortOptions() { return sortOptions_; }
    void SetSortOptions(const TSortOptions& options);
    const TSearchOptions& SearchOptions() const { return searchOptions_; }
    TSearchOptions& SearchOptions() { return searchOptions_; }
    void SetSearchOptions(const TSearchOptions& options);  // copies all but Filtered
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value) { multiSelect_ = value; }
    TAlignment AlignmentHorz() const { return alignmentHorz_; }
    void SetAlignmentHorz(TAlignment value);
    bool UpdateOnSizeChange() const { return updateOnSizeChange_; }
    void SetUpdateOnSizeChange(bool value);
    const std::string& SecondaryIndex() const { return secondaryIndex_; }
    void SetSecondaryIndex(std::string value) { secondaryIndex_ = std::move(value); }
    const std::string& FileID() const { return fileId_; }
    void SetFileID(std::string value) { fileId_ = std::move(value); }
    const std::string& DataFile() const { return dataFile_; }
    void SetDataFile(std::string value) { dataFile_ = std::move(value); }

    // Events (the widget also turns them into Qt signals).
    std::function<void(int col)> OnBeginSort;
    std::function<void(int oldColCount, int oldRowCount)> OnSizeChanged;
    std::function<void()> OnColumnWidthsChanged;

    // --- Row and column operations -----------------------------------------------------------
    // Bulk changes: hourglass and frozen drawing; UpdateOnSizeChange is off inside. Pairs may
    // nest (the outer pair decides); an EndUpdate without BeginUpdate is harmless.
    virtual void BeginUpdate();
    virtual void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }
    // Empties rows 1.. and sets RowCount 2; the header stays. Rows hidden by a filter go too.
    virtual void Clear();
    // Makes a cell current and scrolls to it (the row above it becomes the top row).
    virtual void MoveTo(int ACol, int ARow);
    // An empty row at ARow (it becomes current); the rows from ARow move down.
    virtual void InsertRow(int ARow);
    // An empty column at ACol (it becomes current); the columns from ACol move right.
    virtual void InsertColumn(int ACol);
    // Removes the row (later rows move up, RowCount falls by one); its texts never come back.
    virtual void DeleteRow(int ARow);
    // Takes the row or column out and puts it back at To; the ones between shift.
    virtual void MoveRow(int From, int To);
    virtual void MoveColumn(int From, int To);
    // Exchanges two rows and leaves the rows between them in place.
    virtual void SwapRows(int A, int B);

    // --- Row marks and selection -------------------------------------------------------------
    bool GetSelectRow(int i) const;
    void SetSelectRow(int i, bool value);
    void DeSelectAll();
    int GetSelectRowCount() const;
    // Multi-selection mode (rows highlighted by their marks) and the anchor of Shift ranges.
    bool MultiSelectMode() const { return multiSelectMode_; }
    void SetMultiSelectMode(bool on);
    int AnchorRow() const { return anchorRow_; }
    void SetAnchorRow(int row) { anchorRow_ = row; }
    // Marks every row from a to b (either order, both included).
    void SelectRange(int a, int b);

    // The draw state of a cell (header, inside the selection, focused current cell).
    TGridDrawState GetCellDrawState(int ACol, int ARow, bool hasFocus) const;

    // --- Sorting -----------------------------------------------------------------------------
    // ssNumeric when every data cell of the column is a number, else ssDateTime when every one is
    // a date-time, else ssTime when every one is a time, else ssNormal.
    virtual TSortStyle DetermineSortStyle(int ACol) const;
    // Sorts the data rows by ACol, then by the SecondaryIndex columns (stable, both directions),
    // and makes the previously current row current again. Does nothing when SortActive is false.
    virtual void SortColumn(int ACol);

    // --- Search and filter -------------------------------------------------------------------
    // Finds SearchText (A-Z case-blind, substring) from StartRow on, in SearchCol or in every
    // column; the first hit becomes current. False for an empty SearchText or no hit.
    bool Search(int StartRow);
    bool FindFirst() { return Search(1); }
    bool FindNext() { return Search(Selection().Bottom + 1); }
    // Switches the filter on (only the rows whose FilterCol cell holds FilterText stay shown,
    // sorted as before) or off (every row back, sorted).
    void SetFiltered(bool value);
    bool Filter(int StartRow);
    // 0 unfiltered; n > 0 rows hidden by the filter; 1 - (row count before filtering) when
    // nothing matched (row 1 is then an empty placeholder).
    int HiddenRowCount() const;

    // --- The grid file -----------------------------------------------------------------------
    // Every write goes to a temporary file renamed into place. On failure the functions return
    // false and LastFileError() says why.
    bool SaveToFile();
    bool LoadFromFile(const std::string& FileName = {});
    bool SaveRowToFile(int ARow);
    bool SaveColWidthsToFile();
    bool IncPlayedTimes(std::string_view Key, int ACol);
    enum class FileError { None, Unreadable, WrongId, NoHeader, WriteFailed };
    FileError LastFileErrorKind() const { return lastFileError_; }
    const std::string& LastFileError() const { return lastFileErrorText_; }
    // What the last successful LoadFromFile left out or set back: rows that could not be read
    // (a stray quote, more items than the file has columns) and whether any column width was
    // damaged (not a number, or out of range) and got the default.
    int LastLoadBadRows() const { return lastLoadBadRows_; }
    bool LastLoadBadWidths() const { return lastLoadBadWidths_; }

    // Bytes of cell text and row bookkeeping held by the grid (for the memory figures).
    size_t MemoryBytes() const;

  protected:
    // Hooks for the widget. Called with the new state already in place.
    virtual void UpdateStateChanged(bool /*updating*/) {}                 // hourglass and frozen drawing
    virtual void ContentChanged() {}                                      // texts, rows or marks: repaint
    virtual void CurrentCellChanged() {}                                  // current cell or scroll position
    virtual void LayoutChanged() {}                                       // counts or widths: scroll ranges
    virtual bool SelectCell(int /*ACol*/, int /*ARow*/) { return true; }  // may refuse a cell
    // After the base handling of a width change by the operator / a change of the counts.
    virtual void ColWidthsChanged();
    virtual void SizeChanged(int OldColCount, int OldRowCount);

    GridRow& StoreRow(int row);  // widens the store as needed
    const GridRow* StoreRowIfAny(int row) const {
        return row >= 0 && row < static_cast<int>(store_.size()) ? &store_[row] : nullptr;
    }

  private:
    class UpdateGuard {
      public:
        explicit UpdateGuard(SortGridCore& g) : g_(g) { g_.BeginUpdate(); }
        ~UpdateGuard() { g_.EndUpdate(); }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;

      private:
        SortGridCore& g_;
    };
    void SetCounts(int cols, int rows);
    void ClampCurrent();
    void SortPass(int key, std::vector<uint32_t>& order) const;
    void SortTextKeys(const std::vector<int>& keys, std::vector<uint32_t>& order) const;
    bool SaveRowDataToFile(const GridRow& row);
    void SetFileError(FileError kind, std::string text);
    std::string FileText() const;

    std::vector<GridRow> store_;
    std::vector<int> widths_;
    std::vector<char> marks_;  // one per row, 'Y' or 'N'
    std::vector<GridRow> filteredOut_;
    bool placeholder_ = false;

    int colCount_ = 5;
    int rowCount_ = 5;
    int col_ = 0;
    int row_ = 1;
    int topRow_ = 1;
    int leftCol_ = 0;
    int clientWidth_ = 640;
    int clientHeight_ = 320;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 16;
    bool alwaysShowEditor_ = false;

    TSortOptions sortOptions_;
    TSearchOptions searchOptions_;
    bool multiSelect_ = false;
    bool multiSelectMode_ = false;
    int anchorRow_ = 1;
    TAlignment alignmentHorz_ = TAlignment::taLeftJustify;
    bool updateOnSizeChange_ = false;
    bool savedUpdateFlag_ = false;
    int updateDepth_ = 0;
    std::string secondaryIndex_;
    std::string fileId_;
    std::string dataFile_;
    FileError lastFileError_ = FileError::None;
    std::string lastFileErrorText_;
    int lastLoadBadRows_ = 0;
    bool lastLoadBadWidths_ = false;
};

}  // namespace zv
