// Texts the playlist shows: totals, m:ss times, the track info box, the save-name rule, and
// the lenient integer reading of duration cells. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv::playlist {

// A decimal integer cell ("-12", "+3", "187"); nullopt when the text is not exactly such a
// number in the 32-bit range (empty cells included).
std::optional<int32_t> ParseIntCell(std::string_view text);
// The same, 0 when the cell is not a number (a damaged file never stops the playlist).
inline int32_t IntCellOrZero(std::string_view text) {
    return ParseIntCell(text).value_or(0);
}

// The track info text: "Duration: <cell>\nTime: m:ss\nGain: <gain>".
std::string TrackInfoText(std::string_view durationCell, std::string_view gainCell);

// The name under which a playlist chosen in the save dialog is written: the text from the
// last "." of the file name on is dropped (a dot in a folder name does not count), then
// ".m3u" is appended when `asM3u`, else ".npl".
std::string PlaylistSaveName(std::string_view chosen, bool asM3u);

// The extension of a file name from its last "." (a dot in a folder name does not count),
// lower-cased A to Z only; empty when the name has none.
std::string LowerExtension(std::string_view path);
// The folder part of a path with its trailing '/', empty when there is none.
std::string FolderOf(std::string_view path);
// The file name part of a path (after the last '/').
std::string FileNameOf(std::string_view path);

}  // namespace zv::playlist
