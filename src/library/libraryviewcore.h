// The library view's rules without widgets: the search bar's First/Next, the filter bar (which
// column a caption names, when "Filter it" may be pressed, an active filter switched off by any
// change), the sort style of a column, the column width limits of the library and playlist grids,
// the track count in the status bar, the remove loop's decisions and the missing-file text.
// The library view widget (ui/libraryview.h) calls it. UI thread only (the grid is).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "grid/sortgridtypes.h"

namespace zv {

class LibraryDatabase;
class SortGridCore;

enum class RemoveAnswer { Yes, No, Cancel };

class LibraryViewCore {
  public:
    // Narrowest and widest column the operator may leave; the playlist's mark column.
    static constexpr int kMinColWidth = 30;
    static constexpr int kMaxColWidth = 230;
    static constexpr int kPlaylistMarkWidth = 26;

    // Takes the library grid's OnBeginSort (every sort chooses its style) until destroyed.
    explicit LibraryViewCore(LibraryDatabase& library);
    ~LibraryViewCore();
    LibraryViewCore(const LibraryViewCore&) = delete;
    LibraryViewCore& operator=(const LibraryViewCore&) = delete;

    // --- Search ------------------------------------------------------------------------------
    // Searches `text` from the first row (taken literally, A-Z case-blind). Returns whether a
    // row was found, which is exactly when "Next" is enabled afterwards.
    bool FindFirst(const std::string& text);
    // Searches on below the current row; "Next" stays enabled exactly when this finds a row.
    bool FindNext();

    // --- Filter ------------------------------------------------------------------------------
    // "Filter it" is enabled exactly when a column other than "None" (item 0) is chosen and the
    // filter text is not empty.
    static bool FilterEnabled(int filterColItem, const std::string& filterText);
    // The first column from 1 on whose header equals `caption`; `current` when none does.
    static int FilterColumnFor(const SortGridCore& grid, const std::string& caption, int current);
    // Any change of the filter column or text switches an active filter off at once.
    void FilterChange();
    // Filters the library on the column headed `caption` by `text`.
    void FilterIt(const std::string& caption, const std::string& text);

    // --- Sorting and columns -----------------------------------------------------------------
    // m:ss columns ("Time" in the language, "Intro", "Outro") sort as times, all others as
    // case-blind text.
    TSortStyle SortStyleFor(int col) const;
    // Called before every sort of the library: sets the grid's sort style for `col`.
    void BeginSort(int col);
    // Right-aligned data columns of the library: time, played times, intro and outro.
    bool RightAligned(int col) const;
    // Widths from column 1 on below kMinColWidth go up to it, above kMaxColWidth down to it;
    // hidden columns (-1) stay hidden. The playlist's column 0 goes back to kPlaylistMarkWidth.
    static void LimitColumnWidths(SortGridCore& grid, bool isPlaylist);

    // Remembers the column widths as they are in the library file (after loading or saving).
    void RememberStoredWidths();
    // Whether the operator changed a width since; only then the widths line needs writing.
    bool WidthsChanged() const;

    // --- Status and messages -----------------------------------------------------------------
    // "312 tracks in database", "41 Rock tracks in database" while filtered on a column, and
    // "0 ..." for the empty library or a filter that matched nothing.
    std::string TrackCountText(int filterColItem, const std::string& filterText) const;
    // "\"name\" doesn't exist!" with the language's text after the quoted name.
    static std::string MissingFileText(const std::string& name, const std::string& doesntExist);

    // --- Removing tracks ---------------------------------------------------------------------
    // Asks `ask` for every marked row and the current row (top to bottom) with the row's
    // "Artist - Title"; Yes marks it for removal, No keeps it, Cancel stops asking. The rows
    // answered Yes are deleted and the library saved; nothing is written when none was. The
    // remembered row is made current again (or the last row). The empty library keeps its
    // header and one empty row. Returns the number of rows removed.
    int RemoveTracks(const std::function<RemoveAnswer(const std::string& trackName)>& ask);
    // False when the save after a removal failed (LibraryDatabase::LastError says why).
    bool LastSaveOk() const { return lastSaveOk_; }

  private:
    LibraryDatabase& library_;
    SortGridCore& grid_;
    std::vector<int> storedWidths_;
    bool lastSaveOk_ = true;
};

}  // namespace zv
