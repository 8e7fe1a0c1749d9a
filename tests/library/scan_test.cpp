// Scanning a folder tree into the library: tags, structure rules, refused files, the reused
// empty row, the duplicate index, cancelling, Update and Empty.
#include <gtest/gtest.h>

#include <QFile>

#include "scantestsupport.h"

using scantest::Put;
using scantest::TestLibrary;
using scantest::Tone;

namespace {

// Answers and records what a scan asks.
struct RecordingObserver : ScanObserver {
    // Keeps every path that WrongFile was given, in order; the tests compare it with the summary's
    // refusedFiles to show which refusals were reported and which stayed silent.
    std::vector<std::string> wrongFiles;
    std::vector<std::pair<Phase, int>> phases;
    std::vector<std::string> lines;
    // WrongFile returns this value. With false, the silencing test expects one call for four
    // refused files, while the summary still lists all four.
    bool keepTelling = true;
    // Cancelled turns true once this many progress lines have been recorded, and a negative value
    // never cancels. With 2, the cancel test expects exactly two files added.
    int cancelAfter = -1;  // files
    std::vector<std::string> askedToDelete;
    // The i-th ConfirmDelete call gets the i-th answer here; any call past the end answers false,
    // which keeps the row.
    std::vector<bool> deleteAnswers;

    void PhaseStarted(Phase p, const std::string&, int maximum) override { phases.emplace_back(p, maximum); }
    void Progress(int, const std::string& line) override { lines.push_back(line); }
    bool WrongFile(const std::string& path) override {
        wrongFiles.push_back(path);
        return keepTelling;
    }
    // Counts recorded progress lines rather than rows added, so a cancel point is stated in files
    // reported.
    bool Cancelled() override { return cancelAfter >= 0 && static_cast<int>(lines.size()) >= cancelAfter; }
    bool ConfirmDelete(const std::string& artist, const std::string& title) override {
        askedToDelete.push_back(artist + "-" + title);
        // Zero-based index of this question, taken after recording it, so the first question reads
        // deleteAnswers[0].
        const size_t i = askedToDelete.size() - 1;
        return i < deleteAnswers.size() && deleteAnswers[i];
    }
};

// Each test gets a new folder tree and a new library. The scanner is built on the library's grid
// with its save and create callbacks, so lib->saves and lib->creates count what the scanner did.
class ScanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = zvtest::MakeTempDir("tree");
        lib = std::make_unique<TestLibrary>(zvtest::MakeTempDir("lib"));
        scanner = std::make_unique<TLibraryScanner>(lib->grid, lib->SaveFn(), lib->CreateFn());
        // Every row added by Scan carries this value in kColID; the first test checks it on all
        // nine rows.
        scanner->SetDirID("Crate 1");
    }
    // Builds the absolute path that the scanner stores in the file column, so Field and RowOf
    // lookups can find the row.
    std::string Path(const std::string& relative) const { return (root + '/').toStdString() + relative; }

    QString root;
    std::unique_ptr<TestLibrary> lib;
    std::unique_ptr<TLibraryScanner> scanner;
};

// Ten files end in .mp3 or .MP3: nine tones and one 4000-byte filler. cover.jpg is not counted as
// found, which shows the extension decides what is found and the content decides what is refused.
TEST_F(ScanTest, TagsRulesAndRefusedFiles) {
    const std::string plain = Tone(1500);
    Put(Tone(2000, "Abba", "Waterloo", "Waterloo LP", "Pop"), root, "Pop/tagged.mp3");
    Put(plain, root, "Pop/Some Artist - Some Title.mp3");
    Put(plain, root, "Rock/Band/Song.mp3");
    Put(plain, root, "Dance/2001/Deep Artist - Deep Title.mp3");
    Put(plain, root, "Top Level.mp3");
    Put(plain, root, "Loud - Capitals.MP3");
    Put(Tone(1500, "", "Tag Title"), root, "Jazz/X - Y.mp3");
    Put(Tone(1500, "", "Kept Title"), root, "NoDash.mp3");
    Put(Tone(1500, "", "Lost Title"), root, "Jazz/NoDash.mp3");
    zvtest::WriteFile(root + "/Pop/not audio.mp3", std::string(4000, 'x'));
    zvtest::WriteFile(root + "/cover.jpg", "\xff\xd8\xff\xe0 not an mp3");

    RecordingObserver obs;
    const ScanSummary s = scanner->Scan(root.toStdString(), &obs);
    EXPECT_EQ(s.found, 10);
    EXPECT_EQ(s.added, 9);
    EXPECT_EQ(s.present, 0);
    EXPECT_EQ(s.refused, 1);
    EXPECT_TRUE(s.saved);
    EXPECT_FALSE(s.cancelled);
    EXPECT_EQ(obs.wrongFiles, std::vector<std::string>{Path("Pop/not audio.mp3")});
    EXPECT_EQ(s.refusedFiles, obs.wrongFiles);
    EXPECT_EQ(lib->RowOf(Path("Pop/not audio.mp3")), -1);
    // The empty row was reused: nine files, nine data rows, no empty row left.
    EXPECT_EQ(lib->grid.RowCount(), 10);
    // Row 0 is not a data row: nine files give a RowCount of 10, and each of rows 1 to 9 must hold
    // a path.
    for (int r = 1; r < lib->grid.RowCount(); ++r) EXPECT_FALSE(lib->grid.Cells(kColFile, r).empty()) << r;
    // Progress shows paths relative to the folder, first the files of the folder itself.
    ASSERT_EQ(obs.lines.size(), 10u);
    // Of the three top-level files, "Loud - Capitals.MP3" is reported before "NoDash.mp3" and "Top
    // Level.mp3", and before anything in a subfolder.
    EXPECT_EQ(obs.lines[0], "Loud - Capitals.MP3");
    // The last phase is Adding with a maximum of 9, so the refused filler is left out of the count
    // of files to add.
    EXPECT_EQ(obs.phases.back(), std::make_pair(ScanObserver::Phase::Adding, 9));
    // The whole scan is saved once, not once per file.
    EXPECT_EQ(lib->saves, 1);

    struct Expect {
        const char* file;
        const char* artist;
        const char* title;
        const char* genre2;
    };
    // Names without tags follow the structure rules. "Artist - Title" sets both parts. A nested
    // file without a dash takes its folder as the artist ("Rock/Band/Song"). A top-level file
    // without a dash uses its stem for both ("Top Level").
    const Expect expected[] = {
        {"Pop/tagged.mp3", "Abba", "Waterloo", "Pop"},
        {"Pop/Some Artist - Some Title.mp3", "Some Artist", "Some Title", ""},
        {"Rock/Band/Song.mp3", "Band", "Song", ""},
        {"Dance/2001/Deep Artist - Deep Title.mp3", "Deep Artist", "Deep Title", ""},
        {"Top Level.mp3", "Top Level", "Top Level", ""},
        {"Loud - Capitals.MP3", "Loud", "Capitals", ""},
        // A tag title without an artist: the rule overwrites it when it matches, else it stays.
        {"Jazz/X - Y.mp3", "X", "Y", ""},
        {"NoDash.mp3", "NoDash", "Kept Title", ""},
        {"Jazz/NoDash.mp3", "Jazz", "NoDash", ""},
    };
    // Besides the names, every new row starts with the scanner's ID, zero plays, zero gain and
    // 0:00 for intro and outro.
    for (const Expect& e : expected) {
        const std::string p = Path(e.file);
        EXPECT_EQ(lib->Field(p, kColArtist), e.artist) << e.file;
        EXPECT_EQ(lib->Field(p, kColTitle), e.title) << e.file;
        EXPECT_EQ(lib->Field(p, kColGenre2), e.genre2) << e.file;
        EXPECT_EQ(lib->Field(p, kColID), "Crate 1") << e.file;
        EXPECT_EQ(lib->Field(p, kColPlayedTimes), "0") << e.file;
        EXPECT_EQ(lib->Field(p, kColGain), "0") << e.file;
        EXPECT_EQ(lib->Field(p, kColIntro), "0:00") << e.file;
        EXPECT_EQ(lib->Field(p, kColOutro), "0:00") << e.file;
    }
    const std::string tagged = Path("Pop/tagged.mp3");
    EXPECT_EQ(lib->Field(tagged, kColAlbum), "Waterloo LP");
    EXPECT_EQ(lib->Field(tagged, kColYear), "1999");
    EXPECT_EQ(lib->Field(tagged, kColGenre1), "Pop");
    // Lengths from the analyser, in hundredths and as m:ss.
    const int hundredths = std::stoi(lib->Field(tagged, kColDuration));
    // Tone(2000) should measure about 200 hundredths (2000 / 10), allowing 8 either way for the
    // encoding.
    EXPECT_NEAR(hundredths, 200, 8);
    // 200 hundredths is 2 seconds, which is written as "0:02".
    EXPECT_EQ(lib->Field(tagged, kColTime), "0:02");
    EXPECT_NEAR(std::stoi(lib->Field(Path("Top Level.mp3"), kColDuration)), 150, 8);

    // The library file was written, sorted by artist.
    const std::string file = zvtest::ReadFile(QString::fromStdString(lib->grid.DataFile()));
    // The same file ID that the command-line test sets with SetFileID before it loads the library.
    EXPECT_NE(file.find("Zelvaron Database"), std::string::npos);
    // Sorted by artist, so "Abba" is written before "Band".
    EXPECT_LT(file.find("Abba"), file.find("Band"));
}

TEST_F(ScanTest, GainIntroAndOutroFromTheTag) {
    const std::string p = Put(Tone(1200, "DJ", "Mix"), root, "mix.mp3");
    const std::string q = Put(Tone(1200, "DJ", "Mix"), root, "long intro.mp3");
    {
        // One tag object writes both files in turn through SetFilename. Its scope closes before
        // Scan reads the tags.
        TQVID3 tag;
        ASSERT_TRUE(tag.SetFilename(p));
        ASSERT_EQ(tag.ReadID3v2Tag(), 0);
        tag.SetGain("+3");
        tag.SetIntro("0:12");
        tag.SetOutro("2:48");
        ASSERT_EQ(tag.SaveID3v2Tag(), 0);
        ASSERT_TRUE(tag.SetFilename(q));
        ASSERT_EQ(tag.ReadID3v2Tag(), 0);
        tag.SetIntro("10:00");  // not four characters: left at 0:00
        // Three characters, so it is also left at 0:00.
        tag.SetOutro("1:5");
        ASSERT_EQ(tag.SaveID3v2Tag(), 0);
    }
    ASSERT_EQ(scanner->Scan(root.toStdString()).added, 2);
    EXPECT_EQ(lib->Field(p, kColGain), "+3");
    EXPECT_EQ(lib->Field(p, kColIntro), "0:12");
    EXPECT_EQ(lib->Field(p, kColOutro), "2:48");
    // No gain was written to q, so its row keeps the default "0".
    EXPECT_EQ(lib->Field(q, kColGain), "0");
    EXPECT_EQ(lib->Field(q, kColIntro), "0:00");
    EXPECT_EQ(lib->Field(q, kColOutro), "0:00");
}

TEST_F(ScanTest, DuplicatesAreExactPaths) {
    const std::string plain = Tone(1000);
    Put(plain, root, "Pop/A - One.mp3");
    Put(plain, root, "Pop/B - Two.mp3");
    ASSERT_EQ(scanner->Scan(root.toStdString()).added, 2);
    const int rows = lib->grid.RowCount();

    // The same folder again (also written with a trailing '/'): nothing new.
    const ScanSummary again = scanner->Scan(root.toStdString() + "/");
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.present, 2);
    EXPECT_EQ(lib->grid.RowCount(), rows);

    // A file whose path differs only in case is another file; a path that merely occurs inside
    // another cell (here a longer path, and a comment) is not in the library.
    Put(plain, root, "pop/A - One.mp3");
    Put(plain, root, "Pop/A - On.mp3");
    const int r = lib->RowOf(Path("Pop/B - Two.mp3"));
    lib->grid.SetCells(kColComment, r, Path("Pop/A - On.mp3"));
    const ScanSummary more = scanner->Scan(root.toStdString());
    // Two added: the lower-case "pop" copy and "A - On". Two present: the files from the first
    // scan. The comment cell does not count as a match.
    EXPECT_EQ(more.added, 2);
    EXPECT_EQ(more.present, 2);
    EXPECT_NE(lib->RowOf(Path("pop/A - One.mp3")), -1);
    EXPECT_NE(lib->RowOf(Path("Pop/A - On.mp3")), -1);
    // No empty row was left to reuse, so each new file appends a row.
    EXPECT_EQ(lib->grid.RowCount(), rows + 2);
}

TEST_F(ScanTest, NothingFoundChangesNothingAndSavesNothing) {
    zvtest::WriteFile(root + "/notes.txt", "no music here");
    RecordingObserver obs;
    const ScanSummary s = scanner->Scan(root.toStdString(), &obs);
    EXPECT_EQ(s.found, 0);
    EXPECT_FALSE(s.saved);
    EXPECT_EQ(lib->saves, 0);
    // A fresh library holds two rows: row 0 and one empty data row, which Scan fills first.
    EXPECT_EQ(lib->grid.RowCount(), 2);
    EXPECT_TRUE(obs.lines.empty());
    // A folder that does not exist is the same: nothing found; no folder at all is not the root.
    EXPECT_EQ(scanner->Scan((root + "/missing").toStdString()).found, 0);
    EXPECT_EQ(scanner->Scan("").found, 0);
}

TEST_F(ScanTest, CancelKeepsAndSavesWhatWasAdded) {
    const std::string plain = Tone(1000);
    for (int i = 0; i < 5; ++i) Put(plain, root, "f" + std::to_string(i) + ".mp3");
    RecordingObserver obs;
    // The cancel point is reached after the second progress line.
    obs.cancelAfter = 2;
    const ScanSummary s = scanner->Scan(root.toStdString(), &obs);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(s.added, 2);
    EXPECT_TRUE(s.saved);
    // Row 0 plus two data rows: f0 filled the reused empty row and f1 was appended.
    EXPECT_EQ(lib->grid.RowCount(), 3);
    const std::string file = zvtest::ReadFile(QString::fromStdString(lib->grid.DataFile()));
    EXPECT_NE(file.find("f0.mp3"), std::string::npos);
    EXPECT_NE(file.find("f1.mp3"), std::string::npos);
    // The saved file holds exactly the two files added before the cancel, and nothing from f2 on.
    EXPECT_EQ(file.find("f2.mp3"), std::string::npos);
}

TEST_F(ScanTest, WrongFileMessagesCanBeSilencedButFilesStayCounted) {
    for (int i = 0; i < 4; ++i)
        zvtest::WriteFile(root + QString("/bad%1.mp3").arg(i), std::string(3000, 'z'));
    RecordingObserver obs;
    obs.keepTelling = false;  // the operator chose to skip after the first message
    const ScanSummary s = scanner->Scan(root.toStdString(), &obs);
    EXPECT_EQ(s.refused, 4);
    EXPECT_EQ(obs.wrongFiles.size(), 1u);
    EXPECT_EQ(s.refusedFiles.size(), 4u);
    // With every file refused, the fresh library's empty row stays in place and stays empty.
    EXPECT_EQ(lib->grid.RowCount(), 2);
    EXPECT_TRUE(lib->grid.Cells(kColFile, 1).empty());
}

TEST_F(ScanTest, UpdateAsksForEachMissingFileAndSavesOnlyWhenRowsGo) {
    const std::string plain = Tone(1000);
    for (const char* f : {"Keep - A.mp3", "Gone - B.mp3", "Gone - C.mp3", "Keep - D.mp3"})
        Put(plain, root, f);
    ASSERT_EQ(scanner->Scan(root.toStdString()).added, 4);
    const int savesAfterScan = lib->saves;

    RecordingObserver all;
    // With all four files still on disk, Update returns 0, asks nothing and leaves the save count
    // unchanged.
    EXPECT_EQ(scanner->Update(&all), 0);
    EXPECT_TRUE(all.askedToDelete.empty());
    EXPECT_EQ(lib->saves, savesAfterScan);  // nothing missing: not saved

    QFile::remove(QString::fromStdString(Path("Gone - B.mp3")));
    QFile::remove(QString::fromStdString(Path("Gone - C.mp3")));
    RecordingObserver obs;
    obs.deleteAnswers = {true, false};  // delete B, keep C
    bool saved = false;
    EXPECT_EQ(scanner->Update(&obs, &saved), 1);
    EXPECT_TRUE(saved);
    EXPECT_EQ(obs.askedToDelete, (std::vector<std::string>{"Gone-B", "Gone-C"}));
    EXPECT_EQ(lib->RowOf(Path("Gone - B.mp3")), -1);
    EXPECT_NE(lib->RowOf(Path("Gone - C.mp3")), -1);
    // Row 0 plus A, C and D remain.
    EXPECT_EQ(lib->grid.RowCount(), 4);
    EXPECT_EQ(lib->saves, savesAfterScan + 1);
    // The Checking phase reports the four data rows as its maximum.
    EXPECT_EQ(obs.phases.front(), std::make_pair(ScanObserver::Phase::Checking, 4));

    // A deleted file that comes back is added again (the index followed the deletion).
    Put(plain, root, "Gone - B.mp3");
    // Counted as added, not as present, because B's entry left the duplicate index together with
    // its row.
    EXPECT_EQ(scanner->Scan(root.toStdString()).added, 1);

    // A library that cannot be saved is reported as such.
    QFile::remove(QString::fromStdString(Path("Gone - B.mp3")));
    lib->saveFails = true;
    RecordingObserver yes;
    yes.deleteAnswers = {true, true};
    // The return value counts the rows removed even when the save fails; only saved reports the
    // failure.
    EXPECT_EQ(scanner->Update(&yes, &saved), 2);  // B again, and C
    EXPECT_FALSE(saved);
}

TEST_F(ScanTest, UpdateOfAnEmptyLibraryAsksNothing) {
    RecordingObserver obs;
    // The fresh library's single empty row is not taken for a missing file, so nothing is asked
    // and nothing is saved.
    EXPECT_EQ(scanner->Update(&obs), 0);
    EXPECT_TRUE(obs.askedToDelete.empty());
    EXPECT_EQ(lib->saves, 0);
}

TEST_F(ScanTest, EmptyThenScanFillsTheEmptyRowAgain) {
    Put(Tone(1000), root, "a.mp3");
    ASSERT_EQ(scanner->Scan(root.toStdString()).added, 1);
    scanner->Empty();
    // Empty rebuilds the library through the create callback once, which leaves row 0 and one
    // empty data row.
    EXPECT_EQ(lib->creates, 1);
    EXPECT_EQ(lib->grid.RowCount(), 2);
    const ScanSummary s = scanner->Scan(root.toStdString());
    EXPECT_EQ(s.added, 1);  // not taken for present: the index went with the rows
    // The rescan fills the empty row again instead of appending, so RowCount stays at 2.
    EXPECT_EQ(lib->grid.RowCount(), 2);
    EXPECT_EQ(lib->grid.Cells(kColFile, 1), Path("a.mp3"));
}

TEST(ScanHelpersTest, FolderName) {
    // A trailing '/' is ignored, "/" alone gives an empty name, a name without a slash is returned
    // whole, and spaces and '&' are kept as they are.
    const std::pair<const char*, const char*> folders[] = {{"/music/Pop", "Pop"},
                                                           {"/music/Pop/", "Pop"},
                                                           {"/", ""},
                                                           {"Pop", "Pop"},
                                                           {"/a b/Dance & Co", "Dance & Co"}};
    for (const auto& [f, id] : folders) EXPECT_EQ(TLibraryScanner::LastFolderPart(f), id) << f;
}

}  // namespace
