// The library view's rules without widgets: search and its Next, the filter bar, sort styles,
// width limits, the track count, removing tracks and the missing-file text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFileInfo>

#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "library/libraryviewcore.h"
#include "support/testenv.h"

using zv::LibraryViewCore;
using zv::RemoveAnswer;
using zv::SortGridCore;

namespace {

struct Track {
    std::string artist, title, year, time, genre;
};

// A library of the given tracks in a temporary program folder, saved.
struct Library {
    SortGridCore grid;
    zv::LibraryDatabase db{grid};
    LibraryViewCore core{db};
    std::string appDir;

    explicit Library(const std::vector<Track>& tracks)
        : appDir((zvtest::MakeTempDir("lib") + "/").toStdString()) {
        db.ConfigureGrid();
        db.LoadDatabase(appDir);
        if (tracks.empty()) return;
        grid.SetRowCount(static_cast<int>(tracks.size()) + 1);
        for (size_t i = 0; i < tracks.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const Track& t = tracks[i];
            db.SetDBField("File", r, "/music/" + t.artist + " - " + t.title + ".mp3");
            db.SetDBField("Artist", r, t.artist);
            db.SetDBField("Title", r, t.title);
            db.SetDBField("Year", r, t.year);
            db.SetDBField("Time", r, t.time);
            db.SetDBField("Genre 1", r, t.genre);
        }
        EXPECT_TRUE(db.SaveDatabase());
        core.RememberStoredWidths();
    }
    std::string File() const { return zv::LibraryDatabase::DataFilePath(appDir); }
    std::vector<std::string> Column(const std::string& header) const {
        std::vector<std::string> out;
        for (int r = 1; r < grid.RowCount(); ++r) out.push_back(db.GetDBField(header, r));
        return out;
    }
};

const std::vector<Track> kFour = {{"Abba", "Waterloo", "1974", "2:45", "Pop"},
                                  {"Queen", "Innuendo", "1991", "6:31", "Rock"},
                                  {"Cream", "Sunshine", "1967", "4:10", "Rock"},
                                  {"A.B.C", "Look", "1982", "3:58", "Pop"}};

}  // namespace

TEST(LibraryViewCore, SearchTakesTextLiterallyAndNextFollowsWhatWasFound) {
    Library lib({{"AC/DC", "T.N.T.", "1975", "3:34", "Rock"},
                 {"Mr. (Big)", "To Be [With] You", "1991", "3:30", "Rock"},
                 {"Tnt", "Tonight", "2000", "3:00", "Pop"},
                 {"Xyz", "T.n.t. live", "2001", "4:00", "Rock"}});
    // "." and "(" are no patterns: "t.n.t" finds only the two dotted names.
    EXPECT_TRUE(lib.core.FindFirst("t.n.t"));
    EXPECT_EQ(lib.db.GetDBField("Artist", lib.grid.Row()), "AC/DC");
    EXPECT_TRUE(lib.core.FindNext());
    EXPECT_EQ(lib.db.GetDBField("Artist", lib.grid.Row()), "Xyz");
    EXPECT_FALSE(lib.core.FindNext());  // "Next" goes off
    EXPECT_TRUE(lib.core.FindFirst("(big)"));
    EXPECT_TRUE(lib.core.FindFirst("[with]"));
    // Nothing found: the current row stays where it was.
    const int row = lib.grid.Row();
    EXPECT_FALSE(lib.core.FindFirst(".*"));
    EXPECT_EQ(lib.grid.Row(), row);
}

TEST(LibraryViewCore, FilterEnablingColumnChoiceAndChangeSwitchOff) {
    struct Case {
        int item;
        std::string text;
        bool enabled;
    };
    for (const Case& c :
         std::vector<Case>{{0, "Rock", false}, {1, "", false}, {1, "a", true}, {4, "Pop", true}})
        EXPECT_EQ(LibraryViewCore::FilterEnabled(c.item, c.text), c.enabled) << c.item << " " << c.text;

    Library lib(kFour);
    EXPECT_EQ(LibraryViewCore::FilterColumnFor(lib.grid, "Genre 1", 0), 6);
    EXPECT_EQ(LibraryViewCore::FilterColumnFor(lib.grid, "No such", 3), 3);  // keeps its value
    EXPECT_EQ(LibraryViewCore::FilterColumnFor(lib.grid, "File", 2), 2);     // column 0 never counts

    lib.core.FilterIt("Genre 1", "rock");
    ASSERT_TRUE(lib.grid.SearchOptions().Filtered());
    EXPECT_EQ(lib.Column("Artist"), (std::vector<std::string>{"Cream", "Queen"}));
    EXPECT_EQ(lib.core.TrackCountText(3, "rock"), "2 rock tracks in database");
    // A second filter replaces the first, it does not narrow it.
    lib.core.FilterIt("Genre 1", "pop");
    EXPECT_EQ(lib.Column("Artist"), (std::vector<std::string>{"A.B.C", "Abba"}));
    // Any change of the column or the text: every row back at once.
    lib.core.FilterChange();
    EXPECT_FALSE(lib.grid.SearchOptions().Filtered());
    EXPECT_EQ(lib.grid.RowCount(), 5);
    lib.core.FilterChange();  // harmless when off
    EXPECT_EQ(lib.grid.RowCount(), 5);
}

TEST(LibraryViewCore, TrackCountForEmptyOneManyAndUnmatchedFilter) {
    Library empty({});
    EXPECT_EQ(empty.core.TrackCountText(0, ""), "0 tracks in database");
    Library one({{"Solo", "Only", "2000", "3:00", "Pop"}});
    EXPECT_EQ(one.core.TrackCountText(0, ""), "1 tracks in database");
    Library four(kFour);
    EXPECT_EQ(four.core.TrackCountText(0, "Rock"), "4 tracks in database");
    EXPECT_EQ(four.core.TrackCountText(3, "Rock"), "4 tracks in database");  // not filtered yet
    four.core.FilterIt("Genre 1", "Jazz");
    EXPECT_EQ(four.core.TrackCountText(3, "Jazz"), "0 Jazz tracks in database");
}

TEST(LibraryViewCore, SortStylesByColumn) {
    Library lib({{"B", "x", "1999", "12:15", ""},
                 {"A", "y", "9", "3:07", ""},
                 {"C", "z", "10", "0:59", ""},
                 {"D", "w", "1985", "1:00:00", ""}});
    struct Case {
        std::string header;
        std::vector<std::string> order;  // of that column after sorting by it
    };
    const std::vector<Case> cases = {
        {"Year", {"10", "1985", "1999", "9"}},           // text: 10 before 9
        {"Time", {"0:59", "3:07", "12:15", "1:00:00"}},  // as times
    };
    for (const Case& c : cases) {
        lib.grid.SortOptions().SortDirection = zv::TSortDirection::sdAscending;
        lib.grid.SortColumn(lib.db.DBColumn(c.header));
        EXPECT_EQ(lib.Column(c.header), c.order) << c.header;
    }
    EXPECT_EQ(lib.core.SortStyleFor(lib.db.DBColumn("Intro")), zv::TSortStyle::ssTime);
    EXPECT_EQ(lib.core.SortStyleFor(lib.db.DBColumn("Played times")), zv::TSortStyle::ssExtended);
    EXPECT_TRUE(lib.core.RightAligned(lib.db.DBColumn("Played times")));
    EXPECT_FALSE(lib.core.RightAligned(lib.db.DBColumn("Year")));
}

TEST(LibraryViewCore, WidthLimitsAndTheWidthsLineOnlyWhenChanged) {
    SortGridCore grid;
    grid.SetColCount(5);
    const std::vector<int> before = {10, 10, 400, -1, 230};
    for (int c = 0; c < 5; ++c) grid.SetColWidths(c, before[c]);
    LibraryViewCore::LimitColumnWidths(grid, false);
    EXPECT_EQ(grid.ColWidths(0), 10);   // column 0 is no concern of the library
    EXPECT_EQ(grid.ColWidths(1), 30);   // 10 snaps to 30
    EXPECT_EQ(grid.ColWidths(2), 230);  // 400 snaps to 230
    EXPECT_EQ(grid.ColWidths(3), -1);   // hidden stays hidden
    EXPECT_EQ(grid.ColWidths(4), 230);
    LibraryViewCore::LimitColumnWidths(grid, true);
    EXPECT_EQ(grid.ColWidths(0), 26);  // the playlist's mark column

    Library lib(kFour);
    EXPECT_FALSE(lib.core.WidthsChanged());
    lib.grid.SetColWidths(2, 99);
    EXPECT_TRUE(lib.core.WidthsChanged());
}

TEST(LibraryViewCore, RemovingAsksEachRowAndWritesOnlyWhenSomethingWent) {
    Library lib(kFour);
    struct stat before {};
    ASSERT_EQ(::stat(lib.File().c_str(), &before), 0);

    // No for the current row: nothing removed, the file not even rewritten.
    lib.grid.SetRow(2);
    std::vector<std::string> asked;
    EXPECT_EQ(lib.core.RemoveTracks([&](const std::string& n) {
        asked.push_back(n);
        return RemoveAnswer::No;
    }),
              0);
    EXPECT_EQ(asked, (std::vector<std::string>{"Abba - Waterloo"}));
    struct stat after {};
    ASSERT_EQ(::stat(lib.File().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // every write renames a new file into place
    EXPECT_EQ(lib.grid.RowCount(), 5);

    // Three marked rows: Yes, No, Cancel; the third and the fourth stay, the first goes.
    lib.grid.SetSelectRow(1, true);
    lib.grid.SetSelectRow(3, true);
    lib.grid.SetSelectRow(4, true);
    lib.grid.SetRow(4);
    asked.clear();
    std::vector<RemoveAnswer> answers = {RemoveAnswer::Yes, RemoveAnswer::No, RemoveAnswer::Cancel};
    EXPECT_EQ(lib.core.RemoveTracks([&](const std::string& n) {
        asked.push_back(n);
        const RemoveAnswer a = answers.front();
        answers.erase(answers.begin());
        return a;
    }),
              1);
    EXPECT_EQ(asked.size(), 3u);  // the row after Cancel is never offered
    EXPECT_EQ(lib.Column("Artist"), (std::vector<std::string>{"Abba", "Cream", "Queen"}));
    EXPECT_EQ(lib.grid.Row(), 3);  // the remembered row 4 is past the end now: the last row
    EXPECT_EQ(lib.grid.GetSelectRowCount(), 0);
    EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(lib.File())).find("A.B.C"), std::string::npos);
}

TEST(LibraryViewCore, RemovingTheLastTrackLeavesTheEmptyLibrary) {
    Library lib({{"Solo", "Only", "2000", "3:00", "Pop"}});
    EXPECT_EQ(lib.core.RemoveTracks([](const std::string&) { return RemoveAnswer::Yes; }), 1);
    EXPECT_EQ(lib.grid.RowCount(), 2);  // header plus one empty row
    EXPECT_TRUE(lib.grid.CellView(0, 1).empty());
    EXPECT_EQ(lib.core.TrackCountText(0, ""), "0 tracks in database");
    // The file reads back as the empty library, and removing from it asks nothing.
    SortGridCore again;
    zv::LibraryDatabase db(again);
    db.ConfigureGrid();
    db.LoadDatabase(lib.appDir);
    EXPECT_EQ(again.RowCount(), 2);
    EXPECT_EQ(lib.core.RemoveTracks([](const std::string&) -> RemoveAnswer {
        ADD_FAILURE() << "asked about the empty row";
        return RemoveAnswer::Yes;
    }),
              0);
}

TEST(LibraryViewCore, MissingFileText) {
    EXPECT_EQ(LibraryViewCore::MissingFileText("/m/a b.mp3", "doesn't exist!"),
              "\"/m/a b.mp3\" doesn't exist!");
}
