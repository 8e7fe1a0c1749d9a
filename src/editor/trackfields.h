// The values of the track editor's boxes, and which library column and tag field each comes
// from and goes to. Library values are read and written by column header (the language's
// header for artist, title, album, year, comment, time and played times); tag values through
// the tag component's fields, which it maps to ID3v1 and to the ID3v2 frames. UI thread only
// (the library grid is).
#pragma once

#include <string>
#include <vector>

class TQVID3;

namespace zv {

class LibraryDatabase;

struct TrackFields {
    std::string fileName;
    std::string artist, title, album, year, comment;
    std::string v1Genre;  // the ID3v1 genre box's selection; empty: nothing selected
    std::string v2Genre;  // the ID3v2 genre box's text (free)
    std::string composer, origArtist, copyright, encodedBy;  // ID3v2 only
    std::string gain;                                        // the gain box's selection; empty: none
    std::string intro = "0:00", outro = "0:00";
    // Shown only.
    std::string time, duration, playedTimes, id;
};

// The gain box's items: "+24" ... "+1", "0", "-1" ... "-24".
const std::vector<std::string>& GainItems();
// The item equal to `text`, or empty when it is not one of them ("3" selects nothing).
std::string GainSelection(const std::string& text);
// An intro or outro mark as its box shows it: the text when it is exactly four characters
// long, else "0:00" (empty, or "10:00").
std::string TimeBoxText(const std::string& text);
// The ID3v1 genre names sorted as the genre boxes list them (A to Z ignoring case).
std::vector<std::string> SortedGenres();

// The boxes for library row `row` (the four ID3v2-only boxes are left as they are); `rawGain`
// gets the row's gain text as stored.
void FieldsFromLibrary(const LibraryDatabase& library, int row, TrackFields& f, std::string& rawGain);
// The boxes for a file of the folder list: its name, every library value empty, the first genre
// in list order, marks "0:00", gain "0".
void FieldsForFolderFile(const std::string& path, TrackFields& f, std::string& rawGain);
// Every non-empty tag field over its box. The ID3v1 genre always replaces the box's (the tag
// component gives at least "Unknown").
void OverlayTags(const TQVID3& tags, TrackFields& f, std::string& rawGain);
// The boxes into the tag component; `gain` is the gain text to write. Returns false when the
// ID3v1 genre was refused (the component then keeps its previous one and told why).
bool FieldsToTags(const TrackFields& f, const std::string& gain, TQVID3& tags);
// The boxes into library row `row` (not saved).
void FieldsToLibrary(const TrackFields& f, const std::string& gain, LibraryDatabase& library, int row);

}  // namespace zv
