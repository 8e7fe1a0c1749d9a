// The playlist's columns and marks, shared by the playlist code and the decks.
#pragma once

#include <string_view>

namespace zv::playlist {

// One playlist entry is one grid row of nine text columns.
enum Column : int {
    kColMark = 0,  // "", "1", "2", "V" or "X"
    kColArtist = 1,
    kColTitle = 2,
    kColFile = 3,      // full path of the MP3 file (hidden)
    kColDuration = 4,  // hundredths of a second, decimal (hidden)
    kColGain = 5,      // gain text, "0" when none (hidden)
    kColIntro = 6,     // m:ss
    kColOutro = 7,     // m:ss
    kColSegue = 8,     // segue seconds, decimal (shown while automix is on)
};
inline constexpr int kColumnCount = 9;

// Widths in pixels as set at start; -1 hides a column.
inline constexpr int kColumnWidths[kColumnCount] = {26, 150, 150, -1, -1, -1, 50, 50, -1};
// Column 8's width while automix is on.
inline constexpr int kSegueShownWidth = 30;
// Operator-resized widths of columns 1 and 2 stay within these limits.
inline constexpr int kMinTextColumnWidth = 100;
inline constexpr int kMaxTextColumnWidth = 230;

inline constexpr std::string_view kMarkNone = "";
inline constexpr std::string_view kMarkLeft = "1";
inline constexpr std::string_view kMarkRight = "2";
inline constexpr std::string_view kMarkPlayed = "V";
inline constexpr std::string_view kMarkDontPlay = "X";

inline bool IsDeckMark(std::string_view mark) {
    return mark == kMarkLeft || mark == kMarkRight;
}

// The identification line of the system's own playlist file.
inline constexpr std::string_view kNplId = "Zelvaron Playlist";
inline constexpr std::string_view kM3uId = "#EXTM3U";

}  // namespace zv::playlist
