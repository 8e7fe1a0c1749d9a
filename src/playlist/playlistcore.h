// The playlist without widgets: the entries in a sort grid (nine text columns, Part of the main
// window as the grid "Playlist"), the rows loaded in the decks, the total playing time, the
// shuffle order, adding, inserting, moving and removing entries with the deck-row arithmetic,
// the marks, and the playlist files (.npl, the older ";" form, M3U and .m3u8).
//
// The window (PlaylistPanel) owns one PlaylistCore over its grid and adds dialogs, menus and
// drag and drop; the decks read and move LeftDeckRow/RightDeckRow and the shuffle order here.
// UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/playlistcolumns.h"
#include "playlist/playlistformat.h"
#include "playlist/playlistshuffle.h"
#include "playlist/trackprobe.h"

namespace zv {
class SortGridCore;
}

namespace zv::playlist {

// One library row as the playlist takes it (the library's "File", artist, title, "Duration",
// "Gain", "Intro" and "Outro" cells).
struct LibraryTrack {
    std::string file, artist, title, duration, gain, intro, outro;
};

// The library rows to add: those marked, or the current one, from row 1 down (none for the
// empty library). Columns are found by header text: "File", the artist and title captions
// given, "Duration", "Gain", "Intro", "Outro" (a header that is missing reads the last column).
std::vector<LibraryTrack> LibraryTracksOf(const SortGridCore& library, const std::string& artistHeader,
                                          const std::string& titleHeader);

// Where added entries go.
enum class Placement {
    Append,         // menu, Enter, double click: a new last row
    InsertLibrary,  // dropped library rows: at the drag row, which then moves one down
    InsertFiles,    // dropped files: at the drag row, which stays (several land reversed)
};

// The segue seconds for a track whose Outro cell is `outro` ("m:ss"): its seconds, at least 1 and
// at most 15 (the automix box's range); empty when the track has no outro ("0:00", empty, or not
// m:ss), so the caller keeps its own seconds.
std::string SegueFromOutroText(std::string_view outro);

class PlaylistCore {
  public:
    // `probe` tells about files added from disk (AddFileToPlaylist); it may be replaced later.
    PlaylistCore(SortGridCore& grid, TrackProbe& probe);

    SortGridCore& Grid() { return grid_; }
    const SortGridCore& Grid() const { return grid_; }
    void SetProbe(TrackProbe& probe) { probe_ = &probe; }

    // Nine columns with their widths and titles, sorting off, several rows selectable; the
    // grid is cleared (header plus one empty row). Titles of columns 1 and 2 are the language's
    // artist and title captions, column 8 the automix switch's caption.
    void SetupColumns(const std::string& artistTitle, const std::string& titleTitle,
                      const std::string& segueTitle = "Segue");

    // --- State the decks and the window share ----------------------------------------------
    int LeftDeckRow = 0;    // playlist row loaded in the left deck, 0 for none
    int RightDeckRow = 0;   // the same for the right deck
    int64_t TotalTime = 0;  // hundredths of a second
    int DragRow = 0;
    int DropMarkerRow = 0;
    bool PastEndDrag = false;
    bool ShuffleOn = false;
    PlaylistShuffle Shuffle;
    // The segue seconds chosen in the automix seconds box (its text, "1".."15").
    std::function<std::string()> SegueSeconds = [] { return std::string("5"); };
    // When it says yes, an entry taken from the library gets its segue seconds from the track's
    // Outro instead (SegueFromOutroText), so a long fade is mixed early and a hard ending late.
    std::function<bool()> SegueFromOutro = [] { return false; };
    // Told after every change of the total (the window shows it: TotalPlaylist).
    std::function<void()> OnTotalChanged;

    // The lines of a playlist file while it is read or written; empty in between.
    const std::vector<std::string>& LineList() const { return lineList_; }

    // --- Entries ---------------------------------------------------------------------------
    // The playlist is empty when row 1 holds neither an artist nor a file (RowCount is then 2).
    bool IsEmpty() const;
    int EntryCount() const;
    std::string Mark(int row) const;
    EntryCells Entry(int row) const;

    // Makes room for one entry (step 1 of adding) and returns its row: row 1 of an empty
    // playlist; else a new last row (Append) or the drag row, with the rows from it and the
    // deck rows at or below it moved one lower (Insert...; InsertLibrary then moves the drag
    // row one down).
    int PrepareTargetRow(Placement placement);
    // Fills one row from a library row (intro or outro not exactly 4 characters becomes "0:00";
    // segue from SegueSeconds); the row becomes current and its duration joins the total.
    void FillLibraryRow(int row, const LibraryTrack& track);
    // Fills one row from a file: false and no change when the analyser refuses it. Artist and
    // title from the ID3v2 tag when it reads, else from the ID3v1 fields; the file name when the
    // artist is still empty. Duration = analyser milliseconds / 10; gain "0", intro and outro
    // "0:00" unless the tag gives them.
    bool AddFileToPlaylist(const std::string& file, int row);

    // Adds library rows (in the given order). Tracks whose file is missing are skipped and
    // returned, so that the window can name them. With shuffle on the order is rebuilt.
    std::vector<std::string> AddLibraryTracks(const std::vector<LibraryTrack>& tracks, Placement placement);
    // Adds files; a file the analyser refuses takes no row (nothing is prepared for it).
    // Returns how many were added.
    int AddFiles(const std::vector<std::string>& files, Placement placement);

    // Moves the entry at `from` to `to` (a drag inside the playlist) and keeps the deck rows on
    // their entries; a moved entry marked "1" or "2" gives its deck the new row.
    void MoveEntry(int from, int to);

    // Removes the marked rows and `currentRow`, except entries loaded in a deck (DeleteRow).
    // Returns how many were removed.
    int DeleteRows(int currentRow);
    // Removes one entry whatever its mark (a deck found its file gone): later rows move up, the
    // deck rows follow (a deck row on it becomes 0) and the total drops by its duration. Removing
    // the only entry leaves the empty playlist.
    void RemoveEntry(int row);

    // Every row whose mark equals `mark` (the header included) gets an empty mark.
    void ClearMark(std::string_view mark);
    void SetMark(int row, std::string_view mark);

    // Empties the playlist: deck rows 0, total 0, header plus one empty row (ClearListClick).
    void ClearList();

    // The shuffle switch was pressed: on builds a new order for RowCount rows; the cursor -1.
    void ShuffleClick(bool on);

    // --- Files -----------------------------------------------------------------------------
    // Loads a playlist file; entries whose file is missing or refused are dropped. False when
    // the file gives no entry (missing, unreadable, fewer than 2 lines, no valid entry, other
    // format). The playlist is cleared whenever the file has 2 lines or more.
    bool LoadPlaylist(const std::string& file);
    // Writes rows 1 to RowCount-1 (those with a file) as M3U for ".m3u"/".m3u8", else as .npl,
    // whole and renamed into place. False (and `error` says why) when it could not be written;
    // the old file is then untouched.
    bool SavePlaylist(const std::string& file, std::string* error = nullptr);

  private:
    void AddToTotal(std::string_view durationCell);
    void TotalChanged();
    void InsertRowAt(int row);
    void FillFileRow(int row, const std::string& file, const ProbedTrack& probed);

    SortGridCore& grid_;
    TrackProbe* probe_;
    std::vector<std::string> lineList_;
};

}  // namespace zv::playlist
