// Playlist files: .npl, the older ";" form and M3U round trips, relative paths, the mends
// (damaged durations, a last record without its path, the line list, failed writes), bad input,
// and adding real MP3 files through the analyser and the tags.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fakeprobe.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"
#include "playlist/playlistformat.h"
#include "support/mp3fixtures.h"
#include "support/testenv.h"

using namespace zv::playlist;

namespace {

// Each test gets a fresh folder, grid, empty fake probe and core. SegueSeconds is fixed at "5",
// which fills the segue of any entry read without one.
class PlaylistFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = zvtest::MakeTempDir("files").toStdString() + "/";
        core.SetupColumns("Artist", "Title");
        core.SegueSeconds = [] { return std::string("5"); };
    }
    std::string File(const std::string& name, const std::string& bytes = "x") {
        const std::string path = dir + name;
        zvtest::WriteFile(QString::fromStdString(path), bytes);
        return path;
    }
    std::string Read(const std::string& path) { return zvtest::ReadFile(QString::fromStdString(path)); }
    // Three entries with awkward texts.
    void AddThree() {
        // Awkward on purpose: a comma and quotes in the artist, non-ASCII letters, a comma in a
        // file name and an empty artist. The durations are 18734, 30000 and 100 hundredths.
        core.AddLibraryTracks(
            {{File("a b.mp3"), "AC/DC, \"live\"", "Hells Bells", "18734", "-3", "0:12", "3:01"},
             {File("c.mp3"), "Björk", "Jóga", "30000", "0", "0:00", "0:00"},
             {File("d,e.mp3"), "", "No artist", "100", "+2", "1:00", "2:00"}},
            Placement::Append);
    }
    std::vector<EntryCells> Entries() {
        std::vector<EntryCells> out;
        for (int r = 1; r < grid.RowCount(); ++r) out.push_back(core.Entry(r));
        return out;
    }

    std::string dir;
    zv::SortGridCore grid;
    FakeProbe probe;
    PlaylistCore core{grid, probe};
};

}  // namespace

TEST_F(PlaylistFilesTest, NplRoundTripKeepsEveryCellButTheMarks) {
    AddThree();
    core.SetMark(1, "V");
    core.SetMark(2, "X");
    const std::vector<EntryCells> before = Entries();
    const std::string file = dir + "list.npl";
    // LineList is expected to be empty after every save and load in these tests.
    ASSERT_TRUE(core.SavePlaylist(file));
    EXPECT_TRUE(core.LineList().empty());
    const std::string text = Read(file);
    // "Zelvaron Playlist" plus CR LF is 19 characters.
    EXPECT_EQ(text.substr(0, 19), "Zelvaron Playlist\r\n");
    // Each entry is a CSV record of artist, title, duration, gain, intro, outro and segue,
    // followed by its path on a line of its own. Text fields are quoted, and quotes inside them
    // are doubled.
    EXPECT_NE(
        text.find("\"AC/DC, \"\"live\"\"\",\"Hells Bells\",18734,-3,0:12,3:01,5\r\n" + dir + "a b.mp3\r\n"),
        std::string::npos);

    core.ClearList();
    // Loading is expected to reset this to 0, as checked below.
    core.LeftDeckRow = 2;
    ASSERT_TRUE(core.LoadPlaylist(file));
    EXPECT_TRUE(core.LineList().empty());
    std::vector<EntryCells> expected = before;
    // Marks are not written, so they come back empty.
    for (EntryCells& e : expected) e[kColMark].clear();
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(core.TotalTime, 18734 + 30000 + 100);
    EXPECT_EQ(core.LeftDeckRow, 0);
}

TEST_F(PlaylistFilesTest, NplLoadDropsMissingFilesFillsTheSegueAndIgnoresAHalfRecord) {
    const std::string a = File("a.mp3"), b = File("b.mp3");
    // The upper-case extension still loads as .npl. The records are: a full one without a segue,
    // one whose file is gone, one with empty fields, a segue of 9 and an extra field, and a last
    // one with no path line.
    const std::string file = File("x.NPL",
                                  "Zelvaron Playlist\r\n"
                                  "Art,Tit,500,0,0:01,0:02\r\n" +
                                      a +
                                      "\r\n"
                                      "Gone,Gone,700\r\n" +
                                      dir +
                                      "gone.mp3\r\n"
                                      "B,\"T b\",,,,,9,extra\r\n" +
                                      b +
                                      "\r\n"
                                      "Half,Record,900\r\n");
    ASSERT_TRUE(core.LoadPlaylist(file));
    ASSERT_EQ(grid.RowCount(), 3);
    // The missing segue is filled from SegueSeconds.
    EXPECT_EQ(core.Entry(1), (EntryCells{"", "Art", "Tit", a, "500", "0", "0:01", "0:02", "5"}));
    // Empty fields stay empty, and the extra field after the segue is ignored.
    EXPECT_EQ(core.Entry(2), (EntryCells{"", "B", "T b", b, "", "", "", "", "9"}));
    // Only A's 500 counts: the gone record is dropped, B's duration is empty, and the half record
    // gives no row.
    EXPECT_EQ(core.TotalTime, 500);
    EXPECT_TRUE(core.LineList().empty());
}

TEST_F(PlaylistFilesTest, OlderNplFormWithoutIdentification) {
    const std::string a = File("a.mp3"), b = File("b.mp3");
    // The older form has no identifying first line and separates fields with ";": artist, title,
    // duration and gain, then the path on the next line. Fields after gain are not kept, a line
    // with no ";" gives an empty artist and title, and a bare LF ends a line too.
    const std::string file = File("old.npl", "Artist A;Title A;12345;-2;x;y;z;w\r\n" + a +
                                                 "\r\n"
                                                 "abc\r\n" +
                                                 b +
                                                 "\n"
                                                 "Gone;Gone;1;0\r\n" +
                                                 dir + "gone.mp3\r\n");
    ASSERT_TRUE(core.LoadPlaylist(file));
    ASSERT_EQ(grid.RowCount(), 3);
    // Intro and outro default to "0:00", and the segue to SegueSeconds.
    EXPECT_EQ(core.Entry(1), (EntryCells{"", "Artist A", "Title A", a, "12345", "-2", "0:00", "0:00", "5"}));
    EXPECT_EQ(core.Entry(2), (EntryCells{"", "", "", b, "", "", "0:00", "0:00", "5"}));
    EXPECT_EQ(core.TotalTime, 12345);
}

TEST_F(PlaylistFilesTest, M3uSaveWritesWholeSecondsAndSurvivesADamagedDuration) {
    AddThree();
    // Row 3's duration is made something that is not a number.
    grid.SetCells(kColDuration, 3, "n/a");
    const std::string file = dir + "out.m3u";
    std::string error;
    ASSERT_TRUE(core.SavePlaylist(file, &error)) << error;
    // Durations in hundredths become whole seconds by truncation: 18734 gives 187, 30000 gives 300
    // and "n/a" gives 0. The title is written as "artist - title", so an empty artist leaves " -
    // No artist".
    EXPECT_EQ(Read(file),
              "#EXTM3U\r\n"
              "#EXTINF:187,AC/DC, \"live\" - Hells Bells\r\n" +
                  dir +
                  "a b.mp3\r\n"
                  "#EXTINF:300,Björk - Jóga\r\n" +
                  dir +
                  "c.mp3\r\n"
                  "#EXTINF:0, - No artist\r\n" +
                  dir + "d,e.mp3\r\n");
    EXPECT_TRUE(core.LineList().empty());

    // The empty playlist writes only the header, in either form.
    core.ClearList();
    ASSERT_TRUE(core.SavePlaylist(dir + "empty.m3u"));
    EXPECT_EQ(Read(dir + "empty.m3u"), "#EXTM3U\r\n");
    ASSERT_TRUE(core.SavePlaylist(dir + "empty.npl"));
    EXPECT_EQ(Read(dir + "empty.npl"), "Zelvaron Playlist\r\n");
}

TEST_F(PlaylistFilesTest, M3uRoundTripAndRelativePaths) {
    QDir().mkpath(QString::fromStdString(dir + "music/sub"));
    const std::string a = File("music/a.mp3"), b = File("music/sub/b b.mp3"), c = File("c.mp3");
    probe.tracks[a] = {187340, "A", "Song A", "", "", ""};
    probe.tracks[b] = {1000, "B", "Song B", "-1", "0:05", "0:06"};
    probe.tracks[c] = {2000, "C", "Song C", "", "", ""};
    // Relative to the list's own folder (music/), an absolute path, a Windows path and a drive
    // path that do not exist here, an #EXTINF line, blanks and comments.
    const std::string list = File("music/list.m3u8",
                                  "#EXTM3U\r\n#EXTINF:187,A - Song A\r\na.mp3\r\n\r\n"
                                  "sub\\b b.mp3\r\n" +
                                      c +
                                      "\r\nC:\\music\\x.mp3\r\n"
                                      "#EXTGRP:party\r\nmissing.mp3\r\n");
    // a.mp3 and sub\b b.mp3 resolve against music/, with the backslash taken as a separator.
    // C:\music\x.mp3 and missing.mp3 are not on disk and give no row, and #EXTGRP and blank lines
    // are skipped, so three entries load.
    ASSERT_TRUE(core.LoadPlaylist(list));
    ASSERT_EQ(grid.RowCount(), 4);
    // The cells come from the probe, not the #EXTINF line. 187340 ms becomes 18734 hundredths, an
    // empty gain becomes "0", and an empty intro and outro become "0:00".
    EXPECT_EQ(core.Entry(1), (EntryCells{"", "A", "Song A", a, "18734", "0", "0:00", "0:00", "5"}));
    EXPECT_EQ(core.Entry(2), (EntryCells{"", "B", "Song B", b, "100", "-1", "0:05", "0:06", "5"}));
    EXPECT_EQ(core.Entry(3)[kColFile], c);
    EXPECT_EQ(core.TotalTime, 18734 + 100 + 200);

    // Saved and read back as M3U: the same entries.
    const std::vector<EntryCells> before = Entries();
    ASSERT_TRUE(core.SavePlaylist(dir + "again.m3u"));
    core.ClearList();
    ASSERT_TRUE(core.LoadPlaylist(dir + "again.m3u"));
    EXPECT_EQ(Entries(), before);

    // A list named on the command line with a relative name is read from its own folder too.
    const QString cwd = QDir::currentPath();
    // The relative name "music/list.m3u8" is found from the current folder, and the paths inside
    // it still resolve against music/. The current folder is put back afterwards.
    QDir::setCurrent(QString::fromStdString(dir));
    core.ClearList();
    EXPECT_TRUE(core.LoadPlaylist("music/list.m3u8"));
    EXPECT_EQ(core.Entry(1)[kColFile], a);
    QDir::setCurrent(cwd);
}

TEST_F(PlaylistFilesTest, FileNamesThatAreNotUtf8SurviveNplAndM3u) {
    // A Latin-1 name from an old disk: bytes that are not UTF-8 (made without Qt, which would
    // change them).
    const std::string latin1 = dir + "Caf\xE9 del Mar.mp3";
    // POSIX open takes the name's bytes exactly as they are.
    const int fd = ::open(latin1.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string utf8 = File("\xC3\xA9t\xC3\xA9.mp3");
    probe.tracks[latin1] = {1000, "Cafe", "Del Mar", "", "", ""};
    probe.tracks[utf8] = {2000, "Ete", "Song", "", "", ""};
    core.AddLibraryTracks({{latin1, "Cafe", "Del Mar", "1000", "0", "0:00", "0:00"},
                           {utf8, "Ete", "Song", "2000", "0", "0:00", "0:00"}},
                          Placement::Append);
    for (const char* name : {"list.npl", "list.m3u"}) {
        const std::string file = dir + name;
        ASSERT_TRUE(core.SavePlaylist(file)) << name;
        const std::string text = Read(file);
        EXPECT_NE(text.find("file://" + dir + "Caf%E9%20del%20Mar.mp3\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(utf8 + "\r\n"), std::string::npos) << name;  // readable names as they are
        core.ClearList();
        ASSERT_TRUE(core.LoadPlaylist(file)) << name;
        ASSERT_EQ(grid.RowCount(), 3) << name << ": an entry was dropped";
        // Loading decodes the URL back to the exact bytes of the name on disk.
        EXPECT_EQ(core.Entry(1)[kColFile], latin1) << name;
        EXPECT_EQ(core.Entry(2)[kColFile], utf8) << name;
    }
    // URLs as other players write them: spaces and a host of "localhost".
    const std::string spaced = File("a b.mp3");
    probe.tracks[spaced] = {1000, "A", "B", "", "", ""};
    core.ClearList();
    // These are URLs as other players write them: a "localhost" host is accepted, and a lower-case
    // %e9 decodes like %E9.
    ASSERT_TRUE(core.LoadPlaylist(File("other.m3u", "#EXTM3U\nfile://localhost" + dir + "a%20b.mp3\nfile://" +
                                                        dir + "Caf%e9%20del%20Mar.mp3\n")));
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(core.Entry(1)[kColFile], spaced);
    EXPECT_EQ(core.Entry(2)[kColFile], latin1);
    ::unlink(latin1.c_str());  // Qt cannot name it to clean it up
}

TEST_F(PlaylistFilesTest, FormatChoiceByNameAndFirstLine) {
    using F = PlaylistFormat;
    // A first line of "#EXTM3U" means M3U whatever the extension. Otherwise the extension decides,
    // ignoring case.
    EXPECT_EQ(DetectFormat({"#EXTM3U", "x"}, "/a/list.txt"), F::M3u);
    EXPECT_EQ(DetectFormat({"a", "b"}, "/a/list.M3U"), F::M3u);
    EXPECT_EQ(DetectFormat({"Zelvaron Playlist", "b"}, "/a/list.Npl"), F::Npl);
    // The identifying line alone is not enough: a .txt file that has it gives None.
    EXPECT_EQ(DetectFormat({"Zelvaron Playlist", "b"}, "/a/list.txt"), F::None);
    // An .npl file without the identifying line is read as the older ";" form.
    EXPECT_EQ(DetectFormat({"a;b", "c"}, "/a/list.npl"), F::OldNpl);
    // Saving chooses M3U from the extension alone, .m3u or .m3u8.
    EXPECT_TRUE(SavesAsM3u("/a/x.m3u"));
    EXPECT_TRUE(SavesAsM3u("/a/x.m3u8"));
    EXPECT_FALSE(SavesAsM3u("/a/x.M3U"));  // exactly lower case
    EXPECT_FALSE(SavesAsM3u("/a/x.npl"));
}

TEST_F(PlaylistFilesTest, LoadingLeavesOrClearsThePlaylistAsTheRulesSay) {
    AddThree();
    // Missing, unreadable (a folder) and one-line files change nothing.
    EXPECT_FALSE(core.LoadPlaylist(dir + "nothere.npl"));
    // A folder is passed as the list.
    EXPECT_FALSE(core.LoadPlaylist(dir));
    // A file holding only the identifying line fails and leaves the playlist as it was.
    EXPECT_FALSE(core.LoadPlaylist(File("one.npl", "Zelvaron Playlist\r\n")));
    // The header and the three entries are still there.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_TRUE(core.LineList().empty());
    // Another extension without "#EXTM3U": the playlist is cleared and nothing loaded.
    EXPECT_FALSE(core.LoadPlaylist(File("list.txt", "a\r\nb\r\n")));
    EXPECT_TRUE(core.IsEmpty());
    EXPECT_EQ(core.TotalTime, 0);
}

TEST_F(PlaylistFilesTest, AFailedWriteIsReportedAndTheOldFileStays) {
    AddThree();
    std::string error;
    // A missing folder makes the save fail and fills error with a message.
    EXPECT_FALSE(core.SavePlaylist(dir + "no/such/folder/x.npl", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(core.LineList().empty());
    // A folder where the file should be is never replaced.
    QDir().mkpath(QString::fromStdString(dir + "taken.npl"));
    File("taken.npl/keep", "old");
    // A folder named taken.npl is in the way, so the save fails and the folder's content stays.
    EXPECT_FALSE(core.SavePlaylist(dir + "taken.npl", &error));
    EXPECT_EQ(Read(dir + "taken.npl/keep"), "old");
    // And an old playlist is replaced whole.
    File("list.npl", "old contents");
    // An existing file is overwritten whole, starting with the identifying line.
    ASSERT_TRUE(core.SavePlaylist(dir + "list.npl"));
    EXPECT_EQ(Read(dir + "list.npl").substr(0, 17), "Zelvaron Playlist");
}

TEST_F(PlaylistFilesTest, RandomAndTruncatedFilesLoadWhatIsValidAndNeverCrash) {
    const std::string a = File("a.mp3"), b = File("b.mp3");
    probe.tracks[a] = {1000, "A", "a", "", "", ""};
    probe.tracks[b] = {2000, "B", "b", "", "", ""};
    const std::string npl =
        "Zelvaron Playlist\r\nA,\"a x\",100,0,0:01,0:02,4\r\n" + a + "\r\nB,b,200\r\n" + b + "\r\n";
    const std::string m3u = "#EXTM3U\r\n#EXTINF:1,A - a\r\n" + a + "\r\n#EXTINF:2,B - b\r\n" + b + "\r\n";
    const std::string old = "A;a;100;0\r\n" + a + "\r\nB;b;200;0\r\n" + b + "\r\n";
    // A fixed seed makes the 400 rounds use the same inputs on every run.
    std::mt19937 rng(12345);
    const char* names[] = {"f.npl", "f.m3u", "f.m3u8", "f.txt"};
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        // The round number picks the input. Kind 0 is up to 599 random bytes. Kinds 1 to 3 are a
        // random prefix of the valid .npl, M3U or older text, with up to three bytes replaced.
        const int kind = round % 4;
        if (kind == 0) {
            bytes.resize(rng() % 600);
            for (char& ch : bytes) ch = static_cast<char>(rng());
        } else {
            const std::string& base = kind == 1 ? npl : kind == 2 ? m3u : old;
            bytes = base.substr(0, rng() % (base.size() + 1));
            // Flip some bytes, insert line breaks, quotes and NULs.
            for (int k = rng() % 4; k > 0 && !bytes.empty(); --k) {
                const char pick[] = {'\r', '\n', '"', ',', ';', '\0', static_cast<char>(0xFF)};
                bytes[rng() % bytes.size()] = pick[rng() % 7];
            }
        }
        // The name is drawn separately from the kind, so any content can meet any extension.
        const std::string file = File(names[rng() % 4], bytes);
        // The result of the load is not checked, only that what it left is sane.
        core.LoadPlaylist(file);
        ASSERT_TRUE(core.LineList().empty());
        ASSERT_GE(grid.RowCount(), 2);
        // Byte damage cannot add new paths, so at most a and b load: the header plus two rows.
        ASSERT_LE(grid.RowCount(), 3);  // at most the two valid entries
        for (int r = 1; r < grid.RowCount(); ++r) {
            const std::string path = grid.Cells(kColFile, r);
            // An empty playlist keeps a blank row, so paths are only checked when there are
            // entries.
            if (!core.IsEmpty()) {
                ASSERT_TRUE(path == a || path == b) << path;
            }
        }
        if (round % 20 == 0) {
            std::string error;
            // Every 20th round, whatever was loaded must save successfully in both forms.
            ASSERT_TRUE(core.SavePlaylist(dir + "save.npl", &error)) << error;
            ASSERT_TRUE(core.SavePlaylist(dir + "save.m3u", &error)) << error;
        }
    }
    // An enormous line (8 MB, no line break) and a binary file.
    File("huge.m3u", std::string(8 << 20, 'a') + "\r\n" + a + "\r\n");
    // 8 << 20 is 8,388,608 bytes on one line. That line names no file, so only a is added.
    EXPECT_TRUE(core.LoadPlaylist(dir + "huge.m3u"));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(kColFile, 1), a);
    File("huge.npl", "Zelvaron Playlist\r\n" + std::string(8 << 20, ',') + "\r\n" + b + "\r\n");
    // The same length of commas forms one record with empty fields, and b on the next line is its
    // path.
    EXPECT_TRUE(core.LoadPlaylist(dir + "huge.npl"));
    EXPECT_EQ(grid.Cells(kColFile, 1), b);
}

// The real probe: analyser and tags on MP3 files made with lame.
TEST(PlaylistFileProbe, AddsRealFilesWithTagsOrFileNamesAndRefusesOthers) {
    const std::string dir = zvtest::MakeTempDir("probe").toStdString();
    zvtest::Mp3Recipe tagged;
    tagged.lengthMs = 3000;
    tagged.artist = "Tagged Artist";
    tagged.title = "Tagged Title";
    tagged.tags = zvtest::Mp3Tags::Both;
    const std::string withTags = zvtest::CopyFixture(zvtest::MakeMp3(tagged), dir, "tagged.mp3");
    zvtest::Mp3Recipe bare;
    bare.lengthMs = 2000;
    const std::string noTags = zvtest::CopyFixture(zvtest::MakeMp3(bare), dir, "bare tune.mp3");
    const std::string text = dir + "/notes.mp3";
    // The file holds 4000 'z' bytes under an .mp3 name, and the real probe refuses it.
    zvtest::WriteFile(QString::fromStdString(text), std::string(4000, 'z'));

    zv::SortGridCore grid;
    auto probe = MakeFileTrackProbe();
    PlaylistCore core(grid, *probe);
    core.SetupColumns("Artist", "Title");
    EXPECT_EQ(core.AddFiles({withTags, text, noTags}, Placement::Append), 2);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(kColArtist, 1), "Tagged Artist");
    EXPECT_EQ(grid.Cells(kColTitle, 1), "Tagged Title");
    const int duration = std::stoi(grid.Cells(kColDuration, 1));
    // The tagged file is 3000 ms long, so its duration should read as about 300 hundredths, within
    // 10 either way.
    EXPECT_NEAR(duration, 300, 10);
    // Without tags, the artist is the file name, the gain is "0" and the intro is "0:00".
    EXPECT_EQ(grid.Cells(kColArtist, 2), "bare tune.mp3");
    EXPECT_EQ(grid.Cells(kColGain, 2), "0");
    EXPECT_EQ(grid.Cells(kColIntro, 2), "0:00");

    // The same files through an M3U list.
    const std::string list = dir + "/l.m3u";
    // A name cut by a NUL, a folder and a pipe are never taken (nor waited for).
    const std::string pipe = dir + "/pipe.mp3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The explicit length of 77 covers the whole text, so the NUL inside it is kept. The lines are
    // tagged.mp3, notes.mp3, a name cut by a NUL, ".", pipe.mp3 and bare tune.mp3.
    zvtest::WriteFile(QString::fromStdString(list), std::string("#EXTM3U\r\ntagged.mp3\r\nnotes.mp3\r\n"
                                                                "tagged.mp3\0junk\r\n.\r\npipe.mp3\r\n"
                                                                "bare tune.mp3\r\n",
                                                                77));
    ASSERT_TRUE(core.LoadPlaylist(list));
    // Loading replaces the two rows added above. Of the six lines, only tagged.mp3 and bare
    // tune.mp3 make rows, in that order.
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cells(kColFile, 1), withTags);
    EXPECT_EQ(grid.Cells(kColFile, 2), noTags);
}
