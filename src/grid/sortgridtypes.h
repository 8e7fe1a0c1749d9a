// Small value types of the sort grid: sort and search settings, alignment, cell rectangles.
// UI thread only (they belong to a grid).
#pragma once

#include <string>

namespace zv {

class SortGridCore;

enum class TSortStyle { ssAutomatic, ssNormal, ssNumeric, ssExtended, ssDateTime, ssTime };
enum class TSortDirection { sdAscending, sdDescending };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Sort settings of one grid. SortCol is set by each sort to the sorted column.
struct TSortOptions {
    TSortStyle SortStyle = TSortStyle::ssExtended;
    bool SortActive = true;
    TSortDirection SortDirection = TSortDirection::sdAscending;
    int SortCol() const { return sortCol_; }

  private:
    friend class SortGridCore;
    int sortCol_ = 1;
};

// Search and filter settings of one grid. Filtered changes only through the grid's SetFiltered.
// SearchCol < 0 means every column.
struct TSearchOptions {
    int FilterCol = 0;
    std::string FilterText;
    int SearchCol = -1;
    std::string SearchText;
    bool Filtered() const { return filtered_; }

  private:
    friend class SortGridCore;
    bool filtered_ = false;
};

// A rectangle of cells, both corners included.
struct TGridRect {
    int Left = 0;
    int Top = 1;
    int Right = 0;
    int Bottom = 1;
};

// How a cell is drawn: in the header row, inside the selection, the focused current cell.
struct TGridDrawState {
    bool Fixed = false;
    bool Selected = false;
    bool Focused = false;
};

}  // namespace zv
