// Which library column and tag field each box of the track editor shows, and the box texts for
// library values the boxes cannot show as they are.
#include <gtest/gtest.h>

#include "editor/trackfields.h"
#include "editortestsupport.h"
#include "library/qvid3.h"
#include "support/testenv.h"

namespace {

TEST(TrackFields, GainItemsAndTimeBoxTexts) {
    const auto& items = zv::GainItems();
    // The 49 items run from +24 down to +1, then "0", then -1 down to -24, so "0" sits at index
    // 24.
    ASSERT_EQ(items.size(), 49u);
    EXPECT_EQ(items.front(), "+24");
    EXPECT_EQ(items[23], "+1");
    EXPECT_EQ(items[24], "0");
    EXPECT_EQ(items[25], "-1");
    EXPECT_EQ(items.back(), "-24");
    struct Case {
        const char* stored;
        const char* gain;
        const char* time;
    };
    // A gain counts only when it is one of the items exactly: unsigned "3" and out-of-range "+25"
    // give "". The time box keeps these four-character texts, even "abcd", and shows "0:00" for
    // "10:00", "12" and "".
    const Case cases[] = {
        {"", "", "0:00"},      {"3", "", "0:00"},    {"+3", "+3", "0:00"}, {"-24", "-24", "0:00"},
        {"10:00", "", "0:00"}, {"1:23", "", "1:23"}, {"0", "0", "0:00"},   {"+25", "", "0:00"},
        {"abcd", "", "abcd"},  {"9:59", "", "9:59"}, {"12", "", "0:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(zv::GainSelection(c.stored), c.gain);
        EXPECT_EQ(zv::TimeBoxText(c.stored), c.time);
    }
    const auto sorted = zv::SortedGenres();
    // The genre names come alphabetically, from "Acapella" to "Vocal".
    ASSERT_EQ(sorted.size(), 146u);
    EXPECT_EQ(sorted.front(), "Acapella");
    EXPECT_EQ(sorted.back(), "Vocal");
}

TEST(TrackFields, LibraryRowToBoxesAndBack) {
    const std::string dir = zvtest::MakeTempDir("fields").toStdString();
    edtest::TestLibrary lib(dir, {{{"File", "/music/a.mp3"},
                                   {"Artist", "Anna"},
                                   {"Title", "Song"},
                                   {"Album", "Disc"},
                                   {"Year", "1999"},
                                   {"Comment", "c"},
                                   {"Genre 1", "rock"},
                                   {"Genre 2", "Deep House"},
                                   {"Time", "3:07"},
                                   {"Intro", "10:00"},
                                   {"Outro", "0:12"},
                                   {"ID", "Crate"},
                                   {"Duration", "18700"},
                                   {"Gain", "3"},
                                   {"Played times", "4"}}});
    zv::TrackFields f;
    f.composer = "kept";  // the ID3v2-only boxes are not library values
    std::string raw;
    // raw receives the stored Gain text unchanged, even when the gain box cannot show it.
    zv::FieldsFromLibrary(*lib.library, 1, f, raw);
    EXPECT_EQ(f.fileName, "/music/a.mp3");
    EXPECT_EQ(f.artist, "Anna");
    EXPECT_EQ(f.title, "Song");
    EXPECT_EQ(f.album, "Disc");
    EXPECT_EQ(f.year, "1999");
    EXPECT_EQ(f.comment, "c");
    EXPECT_EQ(f.v1Genre, "Rock");  // the list's item for the name
    EXPECT_EQ(f.v2Genre, "Deep House");
    EXPECT_EQ(f.time, "3:07");
    // The stored "10:00" is too long for the box, so the box shows "0:00".
    EXPECT_EQ(f.intro, "0:00");
    EXPECT_EQ(f.outro, "0:12");
    EXPECT_EQ(f.id, "Crate");
    EXPECT_EQ(f.duration, "18700");
    // The box text adds " time(s)"; the library keeps only the number, as the check at the end
    // shows.
    EXPECT_EQ(f.playedTimes, "4 time(s)");
    EXPECT_EQ(f.gain, "");  // "3" is no item of the gain box
    EXPECT_EQ(raw, "3");
    EXPECT_EQ(f.composer, "kept");

    // A language's headers: the same columns found by their new names.
    zv::LibraryCaptions dutch;
    dutch.Artist = "Artiest";
    dutch.Title = "Titel";
    lib.library->SetCaptions(dutch);
    f.artist = "Bert";
    f.title = "Lied";
    f.v1Genre = "Jazz";
    f.intro = "0:15";
    // The gain is passed separately, and "+2" is what lands in the Gain column.
    zv::FieldsToLibrary(f, "+2", *lib.library, 1);
    EXPECT_EQ(lib.library->GetDBField("Artiest", 1), "Bert");
    EXPECT_EQ(lib.library->GetDBField("Titel", 1), "Lied");
    EXPECT_EQ(lib.library->GetDBField("Genre 1", 1), "Jazz");
    EXPECT_EQ(lib.library->GetDBField("Gain", 1), "+2");
    EXPECT_EQ(lib.library->GetDBField("Intro", 1), "0:15");
    EXPECT_EQ(lib.library->GetDBField("ID", 1), "Crate");  // shown only, never written
    // Played times is not written from the box, so its "4 time(s)" never reaches the library.
    EXPECT_EQ(lib.library->GetDBField("Played times", 1), "4");
}

TEST(TrackFields, NonEmptyTagFieldsOverTheBoxes) {
    TQVID3 tags;
    tags.SetTitle("Tag title");
    tags.SetComposer("Bach");
    tags.SetGain("+5");
    tags.SetIntro("0:09");
    tags.SetOutro("12:00");  // longer than the box: shown as "0:00"
    zv::TrackFields f;
    f.title = "Library title";
    f.artist = "Library artist";  // the tag's artist is empty: kept
    f.v1Genre = "Jazz";           // the tag's ID3v1 genre is at least "Unknown": replaced
    f.outro = "1:00";
    std::string raw = "3";
    // A tag field that is not empty replaces the box, and the tag's gain also replaces raw.
    zv::OverlayTags(tags, f, raw);
    EXPECT_EQ(f.title, "Tag title");
    EXPECT_EQ(f.artist, "Library artist");
    EXPECT_EQ(f.v1Genre, "Unknown");
    EXPECT_EQ(f.composer, "Bach");
    EXPECT_EQ(f.gain, "+5");
    EXPECT_EQ(raw, "+5");
    EXPECT_EQ(f.intro, "0:09");
    // "12:00" has five characters, so the box gets "0:00" and the "1:00" from before is not kept.
    EXPECT_EQ(f.outro, "0:00");
}

TEST(TrackFields, FolderFileStartsFromDefaults) {
    zv::TrackFields f;
    f.artist = "old";
    f.playedTimes = "3 time(s)";
    std::string raw = "x";
    // Every box is reset, not only the file name; the ID3v1 genre takes the first sorted name and
    // gain and raw both become "0".
    zv::FieldsForFolderFile("/music/b.mp3", f, raw);
    EXPECT_EQ(f.fileName, "/music/b.mp3");
    EXPECT_EQ(f.artist, "");
    EXPECT_EQ(f.playedTimes, "");
    EXPECT_EQ(f.v1Genre, "Acapella");
    EXPECT_EQ(f.gain, "0");
    EXPECT_EQ(raw, "0");
    EXPECT_EQ(f.intro, "0:00");
    EXPECT_EQ(f.outro, "0:00");
}

}  // namespace
