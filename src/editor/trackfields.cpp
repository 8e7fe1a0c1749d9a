/*
 * Converts between a track's editor boxes (TrackFields) and its two stores: a library row and a
 * file's tag component. A load starts from FieldsFromLibrary or FieldsForFolderFile and may then
 * be topped up by OverlayTags. A save runs FieldsToTags and FieldsToLibrary. The stored gain text
 * travels beside the boxes in `rawGain`, because the gain box can show only its fixed items.
 */
#include "editor/trackfields.h"

#include <algorithm>

#include "library/id3v1genres.h"
#include "library/librarydatabase.h"
#include "library/qvid3.h"

namespace zv {

const std::vector<std::string>& GainItems() {
    // Built once, on first call. It counts down from 24 to -24, giving 49 items. Only positive
    // values get a "+": 24 gives "+24", 0 gives "0" and -5 gives "-5".
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v;
        for (int g = 24; g >= -24; --g) v.push_back(g > 0 ? "+" + std::to_string(g) : std::to_string(g));
        return v;
    }();
    return items;
}

std::string GainSelection(const std::string& text) {
    const auto& items = GainItems();
    // This is an exact string match. "+3" is kept, while "3" or "+03" give an empty string, which
    // the box shows as no selection.
    return std::find(items.begin(), items.end(), text) != items.end() ? text : std::string();
}

std::string TimeBoxText(const std::string& text) {
    // Only the length is checked, so any four characters pass unchanged. "1:30" stays as it is,
    // while "12:30" or "" becomes "0:00".
    return text.size() == 4 ? text : std::string("0:00");
}

std::vector<std::string> SortedGenres() {
    std::vector<std::string> names = Id3v1Genres();
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    // The sort is stable, so names that differ only in ASCII case keep the order Id3v1Genres gives
    // them.
    std::stable_sort(names.begin(), names.end(),
                     [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    return names;
}

void FieldsFromLibrary(const LibraryDatabase& library, int row, TrackFields& f, std::string& rawGain) {
    const LibraryCaptions& c = library.Captions();
    f.fileName = library.GetDBField("File", row);
    f.artist = library.GetDBField(c.Artist, row);
    f.title = library.GetDBField(c.Title, row);
    f.album = library.GetDBField(c.Album, row);
    f.year = library.GetDBField(c.Year, row);
    f.comment = library.GetDBField(c.Comment, row);
    // The stored text is mapped through its index back to the list's own spelling. A text the list
    // doesn't know gives a negative index and leaves the box with no selection.
    const std::string genre1 = library.GetDBField("Genre 1", row);
    const int index = Id3v1GenreIndex(genre1);
    f.v1Genre = index >= 0 ? Id3v1Genres()[static_cast<size_t>(index)] : std::string();
    f.v2Genre = library.GetDBField("Genre 2", row);
    f.id = library.GetDBField("ID", row);
    f.time = library.GetDBField(c.Time, row);
    f.duration = library.GetDBField("Duration", row);
    // An empty count still gets the suffix, giving " time(s)".
    f.playedTimes = library.GetDBField(c.PlayedTimes, row) + " time(s)";
    f.intro = TimeBoxText(library.GetDBField("Intro", row));
    f.outro = TimeBoxText(library.GetDBField("Outro", row));
    // The stored text is handed back unchanged, so the caller still has a value that matches no
    // gain item.
    rawGain = library.GetDBField("Gain", row);
    f.gain = GainSelection(rawGain);
}

void FieldsForFolderFile(const std::string& path, TrackFields& f, std::string& rawGain) {
    f.fileName = path;
    for (std::string* s : {&f.artist, &f.title, &f.album, &f.year, &f.comment, &f.v2Genre, &f.id, &f.time,
                           &f.duration, &f.playedTimes})
        s->clear();
    f.v1Genre = SortedGenres().front();
    f.intro = f.outro = "0:00";
    f.gain = rawGain = "0";
}

void OverlayTags(const TQVID3& tags, TrackFields& f, std::string& rawGain) {
    // An empty tag field keeps what the box already holds.
    auto over = [](const std::string& tag, std::string& box) {
        if (!tag.empty()) box = tag;
    };
    over(tags.Title(), f.title);
    over(tags.Artist(), f.artist);
    over(tags.Album(), f.album);
    over(tags.Year(), f.year);
    if (const int index = Id3v1GenreIndex(tags.ID3v1Genre()); index >= 0)
        f.v1Genre = Id3v1Genres()[static_cast<size_t>(index)];
    over(tags.ID3v2Genre(), f.v2Genre);
    over(tags.Comment(), f.comment);
    over(tags.Composer(), f.composer);
    over(tags.OrigArtist(), f.origArtist);
    over(tags.Rights(), f.copyright);
    over(tags.EncodedBy(), f.encodedBy);
    // rawGain and the box change together, so they agree after a tag gain is read.
    if (!tags.Gain().empty()) {
        rawGain = tags.Gain();
        f.gain = GainSelection(rawGain);
    }
    if (!tags.Intro().empty()) f.intro = TimeBoxText(tags.Intro());
    if (!tags.Outro().empty()) f.outro = TimeBoxText(tags.Outro());
}

bool FieldsToTags(const TrackFields& f, const std::string& gain, TQVID3& tags) {
    tags.SetTitle(f.title);
    tags.SetArtist(f.artist);
    tags.SetAlbum(f.album);
    tags.SetYear(f.year);
    // The remaining setters run whatever this returns; the result reports only the genre.
    const bool genreTaken = tags.SetID3v1Genre(f.v1Genre);
    tags.SetID3v2Genre(f.v2Genre);
    tags.SetComment(f.comment);
    tags.SetComposer(f.composer);
    tags.SetOrigArtist(f.origArtist);
    tags.SetRights(f.copyright);
    tags.SetEncodedBy(f.encodedBy);
    tags.SetGain(gain);
    tags.SetIntro(f.intro);
    tags.SetOutro(f.outro);
    return genreTaken;
}

// Only these ten columns are written. The four ID3v2-only boxes and the shown-only values don't go
// to the library.
void FieldsToLibrary(const TrackFields& f, const std::string& gain, LibraryDatabase& library, int row) {
    const LibraryCaptions& c = library.Captions();
    library.SetDBField(c.Artist, row, f.artist);
    library.SetDBField(c.Title, row, f.title);
    library.SetDBField(c.Album, row, f.album);
    library.SetDBField(c.Year, row, f.year);
    library.SetDBField(c.Comment, row, f.comment);
    library.SetDBField("Genre 1", row, f.v1Genre);
    library.SetDBField("Genre 2", row, f.v2Genre);
    library.SetDBField("Gain", row, gain);
    library.SetDBField("Intro", row, f.intro);
    library.SetDBField("Outro", row, f.outro);
}

}  // namespace zv
