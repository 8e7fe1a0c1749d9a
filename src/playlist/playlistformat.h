// The playlist file formats, as pure text work (no file access, no grid):
//  - .npl: "Zelvaron Playlist", then per entry the comma list of columns 1, 2, 4, 5, 6, 7, 8
//    (artist, title, duration, gain, intro, outro, segue) and the file path on its own line
//    (a path that is not UTF-8 as a "file://" URL, core/pathform.h);
//  - the older .npl form without identification: a ";"-separated record (artist; title;
//    duration; gain; ...) and the path, per entry;
//  - M3U (.m3u, and .m3u8 which is always UTF-8): "#EXTM3U", then "#EXTINF:<seconds>,<artist>
//    - <title>" and the path per entry; reading takes every other line as a candidate path.
// Any thread.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/playlistcolumns.h"

namespace zv::playlist {

using EntryCells = std::array<std::string, kColumnCount>;

enum class PlaylistFormat { None, M3u, Npl, OldNpl };

// Which reader a file gets: M3U when line 1 is "#EXTM3U" or the extension (lower-cased) is
// ".m3u" or ".m3u8"; else the .npl form when the extension is ".npl" and line 1 is the
// identification; else the older form for any other ".npl"; else None.
PlaylistFormat DetectFormat(const std::vector<std::string>& lines, std::string_view fileName);
// The form SavePlaylist writes: M3U for ".m3u" (exactly, lower case) and ".m3u8"; else .npl.
bool SavesAsM3u(std::string_view fileName);

// One parsed entry of an .npl file: cells 1, 2, 4..8 from the record (missing items empty),
// cell 3 the path, cell 0 empty. Cells of the old form are 1, 2, 4, 5 (6, 7 "0:00").
struct ParsedEntry {
    EntryCells cells;
    const std::string& Path() const { return cells[kColFile]; }
};

// Pairs (record, path) from line 2 on. A last record without its path line is dropped.
std::vector<ParsedEntry> ParseNpl(const std::vector<std::string>& lines);
// Pairs from line 1 on; a record of 3 characters or fewer leaves the text cells empty.
std::vector<ParsedEntry> ParseOldNpl(const std::vector<std::string>& lines);
// The candidate file paths of an M3U file in order: blank lines and lines starting with '#'
// are skipped; "file://" URLs become local paths; a line is absolute when it starts with '/'
// or a drive ("C:\"), else it is taken relative to `playlistFolder` (with its trailing '/').
std::vector<std::string> M3uCandidatePaths(const std::vector<std::string>& lines,
                                           const std::string& playlistFolder);

// The .npl record line of an entry (the comma list of cells 1, 2, 4, 5, 6, 7, 8).
std::string NplRecordLine(const EntryCells& cells);
// The M3U info line "#EXTINF:<whole seconds>,<artist> - <title>"; a duration cell that is not
// a number counts as 0 seconds.
std::string M3uInfoLine(const EntryCells& cells);

// Whether an entry can be written: it has a path, and the path holds no line break.
bool IsWritableEntry(const EntryCells& cells);

}  // namespace zv::playlist
