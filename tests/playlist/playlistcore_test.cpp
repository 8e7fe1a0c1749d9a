// The playlist's entries: adding, inserting and moving with the deck rows, removing, marks.
#include <gtest/gtest.h>

#include <map>

#include "fakeprobe.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"
#include "support/testenv.h"

using namespace zv::playlist;

namespace {

// Each test gets a fresh temporary folder, an empty grid, a fake probe with an empty table and a
// core built from the two. Members are initialised in declaration order, so grid and probe exist
// before core is constructed from them.
class PlaylistCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The trailing slash lets File and Track append bare names.
        dir = zvtest::MakeTempDir("core").toStdString() + "/";
        // Every test starts from the set-up playlist: nine columns, and only the header plus one
        // blank row, as the first test checks.
        core.SetupColumns("Artist", "Title");
    }
    // An existing file (its content does not matter to the fake probe).
    std::string File(const std::string& name) {
        // The file must really exist, because the core takes no row for a path that is not on
        // disk; the fake probe itself only looks at its table.
        const std::string path = dir + name;
        zvtest::WriteFile(QString::fromStdString(path), "x");
        return path;
    }
    // The fields are, in order: path, artist, title, duration in hundredths, gain, intro and
    // outro. The default of 10000 hundredths lets tests check TotalTime as a multiple of 10000.
    LibraryTrack Track(const std::string& name, int hundredths = 10000) {
        return {File(name + ".mp3"),
                "Artist " + name,
                "Title " + name,
                std::to_string(hundredths),
                "0",
                "1:05",
                "3:10"};
    }
    // The artists of rows 1.. in order.
    std::vector<std::string> Artists() {
        std::vector<std::string> out;
        // Row 0 is the header, so entries start at row 1.
        for (int r = 1; r < grid.RowCount(); ++r) out.push_back(grid.Cells(kColArtist, r));
        return out;
    }
    void AddFive() {
        // Leaves A to E in rows 1 to 5, six grid rows in all, with a TotalTime of 50000.
        core.AddLibraryTracks({Track("A"), Track("B"), Track("C"), Track("D"), Track("E")},
                              Placement::Append);
    }

    std::string dir;
    zv::SortGridCore grid;
    FakeProbe probe;
    PlaylistCore core{grid, probe};
};

}  // namespace

TEST_F(PlaylistCoreTest, SetupGivesNineColumnsAndAnEmptyPlaylist) {
    EXPECT_EQ(grid.ColCount(), 9);
    // An empty playlist still has two rows: the header and one blank row, which the first added
    // entry fills.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(core.IsEmpty());
    EXPECT_FALSE(grid.SortOptions().SortActive);
    EXPECT_TRUE(grid.MultiSelect());
    // A width of -1 is a hidden column. The file path, duration, gain and segue are kept in the
    // grid but not shown.
    const int widths[] = {26, 150, 150, -1, -1, -1, 50, 50, -1};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(grid.ColWidths(c), widths[c]) << c;
    EXPECT_EQ(grid.Cells(6, 0), "Intro");
    EXPECT_EQ(grid.Cells(7, 0), "Outro");
    EXPECT_EQ(grid.Cells(8, 0), "Segue");
    EXPECT_EQ(grid.Cells(1, 0), "Artist");
}

TEST_F(PlaylistCoreTest, ThreeLibraryRowsFillAnEmptyPlaylistInOrder) {
    int totals = 0;
    // Counts calls. Adding three rows in one call must report the total once, not once per row.
    core.OnTotalChanged = [&] { ++totals; };
    core.SegueSeconds = [] { return std::string("7"); };
    LibraryTrack odd = Track("C", 333);
    // A malformed intro and an empty outro are both stored as "0:00", as the checks on row 3
    // expect.
    odd.intro = "12:00";  // not exactly 4 characters
    odd.outro = "";
    core.AddLibraryTracks({Track("A", 18734), Track("B", 100), odd}, Placement::Append);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "Artist B", "Artist C"}));
    const EntryCells a = core.Entry(1);
    EXPECT_EQ(a[kColMark], "");
    EXPECT_EQ(a[kColTitle], "Title A");
    EXPECT_EQ(a[kColFile], dir + "A.mp3");
    EXPECT_EQ(a[kColDuration], "18734");
    EXPECT_EQ(a[kColGain], "0");
    EXPECT_EQ(a[kColIntro], "1:05");
    EXPECT_EQ(a[kColOutro], "3:10");
    EXPECT_EQ(a[kColSegue], "7");
    EXPECT_EQ(core.Entry(3)[kColIntro], "0:00");
    EXPECT_EQ(core.Entry(3)[kColOutro], "0:00");
    // 18734 + 100 + 333 = 19167 hundredths, so TotalTime is the sum of the duration column.
    EXPECT_EQ(core.TotalTime, 18734 + 100 + 333);
    EXPECT_EQ(grid.Row(), 3);  // the last added row is current
    EXPECT_EQ(totals, 1);
}

TEST_F(PlaylistCoreTest, SegueFromOutroTakesTheTracksOutroWithinOneToFifteenSeconds) {
    core.SegueSeconds = [] { return std::string("5"); };
    struct Case {
        const char* outro;
        const char* segue;  // with the option on; off, every entry gets the box's 5
    };
    // With the option on, an m:ss outro gives its seconds clamped to 1..15: "0:40" and "1:02" (62
    // s) both give 15. "0:00" and every text not in that form fall back to SegueSeconds.
    const Case cases[] = {
        {"0:09", "9"},  {"0:01", "1"}, {"0:15", "15"}, {"0:40", "15"},
        {"1:02", "15"}, {"0:00", "5"},  // no outro: the box's seconds
        {"", "5"},      {"9:99", "5"}, {"x:10", "5"},  {"0:3", "5"},
    };
    for (const bool on : {true, false}) {
        // Clearing between rounds makes each round's entries start at row 1 again.
        core.ClearList();
        core.SegueFromOutro = [on] { return on; };
        std::vector<LibraryTrack> tracks;
        for (const Case& c : cases) {
            LibraryTrack t = Track("S");
            t.outro = c.outro;
            tracks.push_back(t);
        }
        core.AddLibraryTracks(tracks, Placement::Append);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(core.Entry(int(i) + 1)[kColSegue], on ? cases[i].segue : "5")
                << "outro \"" << cases[i].outro << "\" on " << on;
    }
    // Minutes count as well: "12:30" is 750 seconds, clamped to "15". ":30" has no minutes and
    // yields an empty text.
    EXPECT_EQ(SegueFromOutroText("12:30"), "15");
    EXPECT_EQ(SegueFromOutroText(":30"), "");
}

TEST_F(PlaylistCoreTest, DroppedLibraryRowsKeepTheirOrderAndMoveTheDeckRows) {
    AddFive();
    core.LeftDeckRow = 3;
    core.RightDeckRow = 1;
    core.DragRow = 2;
    // DragRow 2 is where the drop lands. x, y and z take rows 2 to 4 in their given order, and B
    // onward shift down by three.
    core.AddLibraryTracks({Track("x"), Track("y"), Track("z")}, Placement::InsertLibrary);
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "Artist x", "Artist y", "Artist z", "Artist B",
                                                   "Artist C", "Artist D", "Artist E"}));
    // The left deck's C moves with its entry from row 3 to 6. The right deck's A, at row 1, sits
    // above the drop and stays.
    EXPECT_EQ(core.LeftDeckRow, 6);
    EXPECT_EQ(core.RightDeckRow, 1);
    // DragRow also shifts by three, to B's new row 5.
    EXPECT_EQ(core.DragRow, 5);
    EXPECT_EQ(core.TotalTime, 8 * 10000);
}

TEST_F(PlaylistCoreTest, DroppedFilesLandInReverseOrder) {
    AddFive();
    const std::string f1 = File("f1.mp3"), f2 = File("f2.mp3"), f3 = File("f3.mp3");
    for (const auto& [f, artist] : {std::pair{f1, "one"}, {f2, "two"}, {f3, "three"}})
        probe.tracks[f] = ProbedTrack{1000, artist, "t", "", "", ""};
    core.LeftDeckRow = 2;
    core.DragRow = 2;
    // Each file goes in at DragRow in turn, so the last one ends on top: three, two, one. Unlike
    // the library drop, DragRow stays at 2, while the left deck's B moves from 2 to 5. The return
    // value is the number of rows added.
    EXPECT_EQ(core.AddFiles({f1, f2, f3}, Placement::InsertFiles), 3);
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist A", "three", "two", "one", "Artist B", "Artist C",
                                                   "Artist D", "Artist E"}));
    EXPECT_EQ(core.LeftDeckRow, 5);
    EXPECT_EQ(core.DragRow, 2);
}

TEST_F(PlaylistCoreTest, RefusedAndMissingFilesTakeNoRow) {
    AddFive();
    const std::string good = File("good.mp3"), text = File("notes.mp3");
    probe.tracks[good] = ProbedTrack{2000, "", "", "+3", "0:12", ""};
    core.DragRow = 3;
    // notes.mp3 exists but is not in the fake probe's table, and gone.mp3 is not on disk. Only
    // good.mp3 is added, at DragRow 3, so the count is 1.
    EXPECT_EQ(core.AddFiles({text, dir + "gone.mp3", good}, Placement::InsertFiles), 1);
    // Header, five entries and the one added file make seven rows.
    EXPECT_EQ(grid.RowCount(), 7);
    const EntryCells e = core.Entry(3);
    EXPECT_EQ(e[kColArtist], "good.mp3");  // no artist: the file name
    EXPECT_EQ(e[kColDuration], "200");     // milliseconds / 10
    EXPECT_EQ(e[kColGain], "+3");
    EXPECT_EQ(e[kColIntro], "0:12");
    EXPECT_EQ(e[kColOutro], "0:00");
    EXPECT_EQ(core.TotalTime, 5 * 10000 + 200);

    LibraryTrack gone = Track("F");
    gone.file = dir + "gone.mp3";
    // The return value lists the paths that were not on disk. G is still appended, at row 7 after
    // the six entries.
    const auto missing = core.AddLibraryTracks({gone, Track("G")}, Placement::Append);
    EXPECT_EQ(missing, std::vector<std::string>{dir + "gone.mp3"});
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.Cells(kColArtist, 7), "Artist G");
}

TEST_F(PlaylistCoreTest, AnEntryWithoutArtistStillCountsAsAnEntry) {
    LibraryTrack t = Track("A");
    t.artist.clear();
    core.AddLibraryTracks({t}, Placement::Append);
    EXPECT_FALSE(core.IsEmpty());
    core.AddLibraryTracks({Track("B")}, Placement::Append);
    // Row 1 holds an entry even though its artist is empty, so B gets row 2 instead of overwriting
    // it.
    EXPECT_EQ(grid.RowCount(), 3);  // row 1 was not reused
    EXPECT_EQ(grid.Cells(kColFile, 1), dir + "A.mp3");
}

TEST_F(PlaylistCoreTest, MovingAnEntryMovesTheDeckRows) {
    AddFive();
    core.LeftDeckRow = 3;
    core.RightDeckRow = 5;
    grid.SetCells(kColMark, 3, "1");
    grid.SetCells(kColMark, 5, "2");
    // E goes from row 5 to row 2, and B to D shift down one. The left deck's C follows to row 4,
    // and the right deck follows E to row 2.
    core.MoveEntry(5, 2);
    EXPECT_EQ(Artists(),
              (std::vector<std::string>{"Artist A", "Artist E", "Artist B", "Artist C", "Artist D"}));
    EXPECT_EQ(core.LeftDeckRow, 4);
    EXPECT_EQ(core.RightDeckRow, 2);  // the moved entry is in the right deck

    // The order is now A, E, B, C, D. Moving C from row 4 to row 1 pushes A and E down, so the
    // right deck's E goes from 2 to 3.
    core.MoveEntry(4, 1);  // the entry marked "1" goes to the top
    EXPECT_EQ(core.LeftDeckRow, 1);
    EXPECT_EQ(core.RightDeckRow, 3);
    EXPECT_EQ(grid.Cells(kColArtist, 1), "Artist C");

    // Row 9 is past the last entry (row 5), so the order C, A, E, B, D stays.
    core.MoveEntry(1, 9);  // past the end: nothing happens
    EXPECT_EQ(grid.Cells(kColArtist, 1), "Artist C");
}

TEST_F(PlaylistCoreTest, RemovingASelectionKeepsTheLoadedEntry) {
    AddFive();
    grid.SetCells(kColMark, 2, "1");
    core.LeftDeckRow = 2;
    core.RightDeckRow = 5;
    grid.SetCells(kColMark, 5, "2");
    grid.SetSelectRow(1, true);
    grid.SetSelectRow(2, true);
    // Rows 1 and 2 are selected and row 3 is current. B in row 2 is loaded in the left deck and
    // stays, so A and C go and the call returns 2.
    EXPECT_EQ(core.DeleteRows(/*currentRow=*/3), 2);
    EXPECT_EQ(Artists(), (std::vector<std::string>{"Artist B", "Artist D", "Artist E"}));
    // B moves from row 2 to row 1, and E from row 5 to row 3.
    EXPECT_EQ(core.LeftDeckRow, 1);
    EXPECT_EQ(core.RightDeckRow, 3);
    EXPECT_EQ(core.TotalTime, 3 * 10000);
    EXPECT_EQ(grid.GetSelectRowCount(), 0);
    // The removed texts never come back when rows are added again.
    grid.SetRowCount(6);
    // Rows grown back are blank, which shows deletion clears the cells instead of only shrinking
    // the row count.
    EXPECT_EQ(grid.Cells(kColArtist, 4), "");
    EXPECT_EQ(grid.Cells(kColArtist, 5), "");
}

TEST_F(PlaylistCoreTest, RemovingTheOnlyEntryLeavesAnEmptyPlaylist) {
    core.AddLibraryTracks({Track("A")}, Placement::Append);
    // The last entry's row is blanked rather than removed, leaving the header plus one empty row.
    EXPECT_EQ(core.DeleteRows(1), 1);
    EXPECT_TRUE(core.IsEmpty());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(core.Entry(1), EntryCells{});
    EXPECT_EQ(core.TotalTime, 0);
    EXPECT_EQ(core.DeleteRows(1), 0);  // an empty playlist: nothing happens
}

TEST_F(PlaylistCoreTest, MarksAreClearedSetAndTheListCleared) {
    AddFive();
    core.SetMark(1, "V");
    core.SetMark(2, "X");
    core.SetMark(3, "V");
    grid.SetCells(kColMark, 0, "V");  // the header counts too
    // Every row whose mark is "V", the header included, is cleared; the "X" mark is left alone.
    core.ClearMark("V");
    EXPECT_EQ(core.Mark(0), "");
    EXPECT_EQ(core.Mark(1), "");
    EXPECT_EQ(core.Mark(2), "X");
    EXPECT_EQ(core.Mark(3), "");
    core.LeftDeckRow = 2;
    // ClearList also resets the left deck to 0 and TotalTime to 0.
    core.ClearList();
    EXPECT_TRUE(core.IsEmpty());
    EXPECT_EQ(core.LeftDeckRow, 0);
    EXPECT_EQ(core.TotalTime, 0);
}

TEST_F(PlaylistCoreTest, ShuffleFollowsTheRowCount) {
    AddFive();
    core.ShuffleClick(true);
    // The order has one slot per grid row, header included: six for five entries. A cursor of -1
    // means no pick has been made yet.
    EXPECT_EQ(core.Shuffle.Order().size(), 6u);
    EXPECT_EQ(core.Shuffle.Cursor(), -1);
    const int count = core.Shuffle.Count();
    core.AddLibraryTracks({Track("F"), Track("G")}, Placement::Append);
    // Adding two rows grows the order to eight slots.
    EXPECT_EQ(core.Shuffle.Order().size(), 8u);
    EXPECT_EQ(core.Shuffle.Count(), count + 2);  // one RandNum per added row
    core.ShuffleClick(false);
    EXPECT_FALSE(core.ShuffleOn);
}
