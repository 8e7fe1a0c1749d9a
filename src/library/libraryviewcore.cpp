/*
 * Implements the library view's widget-free rules over the library's grid. Search and filter calls
 * go through to the grid's search options. Sort style and alignment are chosen by matching a
 * column's header text against the language captions. Removal asks about each row before deleting
 * and saving. The constructor hooks the grid's OnBeginSort so that every sort first sets its
 * style, and the destructor clears that hook again. Column widths are compared against a snapshot
 * taken by RememberStoredWidths.
 */
#include "library/libraryviewcore.h"

#include <algorithm>

#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"

namespace zv {

LibraryViewCore::LibraryViewCore(LibraryDatabase& library) : library_(library), grid_(library.Grid()) {
    // The hook captures this, so it must not outlive the object; the destructor clears it.
    grid_.OnBeginSort = [this](int col) { BeginSort(col); };
}

LibraryViewCore::~LibraryViewCore() {
    // The grid may outlive the library object, never the other way round.
    grid_.OnBeginSort = nullptr;
}

// --- Search --------------------------------------------------------------------------------------

bool LibraryViewCore::FindFirst(const std::string& text) {
    SortGridCore& grid = library_.Grid();
    grid.SearchOptions().SearchText = text;
    return grid.FindFirst();
}

bool LibraryViewCore::FindNext() {
    return library_.Grid().FindNext();
}

// --- Filter --------------------------------------------------------------------------------------

bool LibraryViewCore::FilterEnabled(int filterColItem, const std::string& filterText) {
    // Item 0 is "None": item 3 with text "Rock" enables the button, while item 0 or an empty text
    // never does.
    return filterColItem > 0 && !filterText.empty();
}

int LibraryViewCore::FilterColumnFor(const SortGridCore& grid, const std::string& caption, int current) {
    // Column 0 is skipped, and the first matching header wins when two columns share a caption.
    for (int c = 1; c < grid.ColCount(); ++c)
        if (grid.CellView(c, 0) == caption) return c;
    return current;
}

void LibraryViewCore::FilterChange() {
    SortGridCore& grid = library_.Grid();
    if (grid.SearchOptions().Filtered()) grid.SetFiltered(false);
}

void LibraryViewCore::FilterIt(const std::string& caption, const std::string& text) {
    SortGridCore& grid = library_.Grid();
    // An active filter is switched off before its column and text change, then applied again with
    // the new values.
    if (grid.SearchOptions().Filtered()) grid.SetFiltered(false);
    TSearchOptions& so = grid.SearchOptions();
    so.FilterCol = FilterColumnFor(grid, caption, so.FilterCol);
    so.FilterText = text;
    grid.SetFiltered(true);
}

// --- Sorting and columns -------------------------------------------------------------------------

TSortStyle LibraryViewCore::SortStyleFor(int col) const {
    const std::string_view header = library_.Grid().CellView(col, 0);
    // Matched by header text, so a time column sorts as time wherever it sits; "Intro" and "Outro"
    // are compared literally, not through the captions.
    if (header == library_.Captions().Time || header == "Intro" || header == "Outro")
        return TSortStyle::ssTime;
    return TSortStyle::ssExtended;
}

void LibraryViewCore::BeginSort(int col) {
    library_.Grid().SortOptions().SortStyle = SortStyleFor(col);
}

bool LibraryViewCore::RightAligned(int col) const {
    const std::string_view header = library_.Grid().CellView(col, 0);
    return header == library_.Captions().Time || header == library_.Captions().PlayedTimes ||
           header == "Intro" || header == "Outro";
}

void LibraryViewCore::LimitColumnWidths(SortGridCore& grid, bool isPlaylist) {
    for (int c = 1; c < grid.ColCount(); ++c) {
        const int w = grid.ColWidths(c);
        // The w >= 0 test leaves hidden columns (-1) alone; for example 20 becomes 30, 300 becomes
        // 230, and 100 stays.
        if (w >= 0 && w < kMinColWidth)
            grid.SetColWidths(c, kMinColWidth);
        else if (w > kMaxColWidth)
            grid.SetColWidths(c, kMaxColWidth);
    }
    // Column 0 is left out of the loop above and is only reset for playlists.
    if (isPlaylist && grid.ColCount() > 0 && grid.ColWidths(0) != kPlaylistMarkWidth)
        grid.SetColWidths(0, kPlaylistMarkWidth);
}

void LibraryViewCore::RememberStoredWidths() {
    const SortGridCore& grid = library_.Grid();
    storedWidths_.clear();
    for (int c = 0; c < grid.ColCount(); ++c) storedWidths_.push_back(grid.ColWidths(c));
}

bool LibraryViewCore::WidthsChanged() const {
    const SortGridCore& grid = library_.Grid();
    // A different column count counts as a change, which also covers a snapshot never taken (an
    // empty vector) against a grid with columns.
    if (static_cast<int>(storedWidths_.size()) != grid.ColCount()) return true;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (storedWidths_[c] != grid.ColWidths(c)) return true;
    return false;
}

// --- Status and messages -------------------------------------------------------------------------

std::string LibraryViewCore::TrackCountText(int filterColItem, const std::string& filterText) const {
    const SortGridCore& grid = library_.Grid();
    // An empty File cell in row 1 is the empty library's placeholder and reads "0"; otherwise the
    // header row is subtracted, so 313 rows give 312.
    std::string text = grid.CellView(library_.DBColumn("File"), 1).empty()
                           ? std::string("0")
                           : std::to_string(std::max(grid.RowCount() - 1, 0));
    if (filterColItem > 0 && grid.SearchOptions().Filtered()) text += " " + filterText;
    return text + " tracks in database";
}

std::string LibraryViewCore::MissingFileText(const std::string& name, const std::string& doesntExist) {
    return "\"" + name + "\" " + doesntExist;
}

// --- Removing tracks -----------------------------------------------------------------------------

int LibraryViewCore::RemoveTracks(const std::function<RemoveAnswer(const std::string& trackName)>& ask) {
    SortGridCore& grid = library_.Grid();
    const int fileCol = library_.DBColumn("File");
    const int artistCol = library_.DBColumn(library_.Captions().Artist);
    const int titleCol = library_.DBColumn(library_.Captions().Title);
    const int remembered = grid.Row();
    // Reset first, so that an early return that removes nothing does not report an earlier failed
    // save.
    lastSaveOk_ = true;
    // The empty library's placeholder row is no track.
    if (grid.CellView(fileCol, 1).empty() && grid.RowCount() <= 2) return 0;

    std::vector<int> chosen;
    for (int r = 1; r < grid.RowCount(); ++r) {
        // The current row is asked about even when it is not marked; rows with an empty File cell
        // are skipped.
        if (!grid.GetSelectRow(r) && r != remembered) continue;
        if (grid.CellView(fileCol, r).empty()) continue;
        const std::string name = grid.Cells(artistCol, r) + " - " + grid.Cells(titleCol, r);
        const RemoveAnswer answer = ask(name);
        // Cancel stops asking but keeps the Yes answers already given, so those rows are still
        // removed.
        if (answer == RemoveAnswer::Cancel) break;
        if (answer == RemoveAnswer::Yes) chosen.push_back(r);
    }
    if (chosen.empty()) return 0;

    grid.BeginUpdate();
    // Marks follow their rows only by index: cleared first, so no other row inherits one.
    grid.DeSelectAll();
    // Deleting bottom up keeps the indices still waiting valid: with {2,5}, deleting 5 first
    // leaves row 2 in place.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) grid.DeleteRow(*it);
    if (grid.RowCount() < 2) {
        // The library file expects a header row and one (empty) row.
        grid.SetRowCount(2);
        grid.SetRows(1, {});
    }
    grid.EndUpdate();
    lastSaveOk_ = library_.SaveDatabase();
    // Clamped because rows may be gone: a remembered row 40 in a grid now of 30 rows becomes row
    // 29.
    grid.SetRow(std::min(remembered, grid.RowCount() - 1));
    return static_cast<int>(chosen.size());
}

}  // namespace zv
