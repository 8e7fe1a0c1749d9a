// The library file: creating it, the two upgrades written back, keeping damaged, old and
// unreadable files, and field access by header.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "grid/sortgridcore.h"
#include "library/librarydatabase.h"
#include "support/testenv.h"

using zv::LibraryDatabase;
using zv::LibraryLoadResult;
using zv::SortGridCore;
using Texts = std::vector<std::string>;

namespace {

// Header row of the current 15-column layout. Names with spaces are quoted, as the written file is
// expected to show them.
const char kHeader15[] =
    "File,Artist,Title,Album,Year,Comment,\"Genre 1\",\"Genre 2\",Time,Intro,Outro,ID,Duration,Gain,"
    "\"Played times\"";
// Widths row that matches kHeader15. The -1 entries mark hidden columns: File, Duration, Gain and
// Played times.
const char kWidths15[] = "-1,150,150,64,37,80,64,64,50,50,36,64,-1,-1,-1";

// The database works on the grid it is given. grid is declared before db, so it is built first and
// db{grid} binds to a live object.
struct Library {
    SortGridCore grid;
    LibraryDatabase db{grid};
    std::string appDir;

    // Every test relies on ConfigureGrid having run before LoadDatabase.
    explicit Library(const char* name) : appDir((zvtest::MakeTempDir(name) + "/").toStdString()) {
        db.ConfigureGrid();
    }
    QString DataPath() const { return QString::fromStdString(LibraryDatabase::DataFilePath(appDir)); }
    void WriteData(const std::string& bytes) const { zvtest::WriteFile(DataPath(), bytes); }
    std::string ReadData() const { return zvtest::ReadFile(DataPath()); }
    // Lists the backups next to the data file: every file or folder named "data.dat.bak-" plus a
    // suffix.
    QStringList Backups() const {
        return QDir(QFileInfo(DataPath()).absolutePath())
            .entryList({"data.dat.bak-*"}, QDir::Files | QDir::Dirs);
    }
};

}  // namespace

TEST(LibraryDatabase, FirstStartMakesTheFolderAndAnEmptyLibrary) {
    Library lib("first");
    ASSERT_FALSE(QFileInfo::exists(lib.DataPath()));
    const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
    EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Created);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(r.saved);
    // A new library file holds three CRLF-ended lines: widths, the identification "Zelvaron
    // Database", and the header. It holds no data rows.
    EXPECT_EQ(lib.ReadData(), std::string(kWidths15) + "\r\nZelvaron Database\r\n" + kHeader15 + "\r\n");
    EXPECT_EQ(lib.grid.ColCount(), 15);
    // Two rows: the header row and one empty track row, so an empty library still has row 1.
    EXPECT_EQ(lib.grid.RowCount(), 2);
    EXPECT_EQ(lib.grid.Cells(0, 1), "");
}

TEST(LibraryDatabase, CurrentLayoutLoadsSortedByArtistThenTitle) {
    Library lib("current");
    lib.WriteData(
        std::string(kWidths15) + "\r\nZelvaron Database\r\n" + kHeader15 +
        "\r\n/m/3.mp3,Queen,Radio\r\n/m/1.mp3,abba,Waterloo\r\n/m/2.mp3,ABBA,\"Dancing Queen\"\r\n");
    const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
    EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Loaded);
    EXPECT_TRUE(r.messages.empty());
    // A file already in the current layout is loaded without making a backup.
    EXPECT_TRUE(lib.Backups().isEmpty());
    ASSERT_EQ(lib.grid.RowCount(), 4);
    // Artist is compared without regard to case, so "ABBA" and "abba" tie and Title decides.
    // "Dancing Queen" before "Waterloo" puts /m/2 at row 1 and /m/1 at row 2, with Queen last at
    // row 3.
    EXPECT_EQ(lib.grid.Cells(0, 1), "/m/2.mp3");
    EXPECT_EQ(lib.grid.Cells(0, 2), "/m/1.mp3");
    EXPECT_EQ(lib.grid.Cells(0, 3), "/m/3.mp3");
    EXPECT_EQ(lib.grid.ColCount(), 15);
}

TEST(LibraryDatabase, TwelveColumnsAreUpgradedToFifteenAndWrittenBack) {
    Library lib("up12");
    // The 12-column layout has no Intro, Outro or Played column, and it calls the duration field
    // "Length".
    lib.WriteData(
        "-1,150,150,64,37,80,64,64,50,64,-1,-1\r\nZelvaron Database\r\n"
        "File,Artist,Title,Album,Year,Comment,\"Genre 1\",\"Genre 2\",Time,ID,Length,Gain\r\n"
        "/m/a.mp3,Abba,Waterloo,Waterloo,1974,,Pop,,2:42,scan1,16200,-2\r\n"
        "/m/b.mp3,Queen,Radio,Works,1984,c,Rock,,5:43,scan2,34300,0\r\n");
    const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
    EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Upgraded);
    EXPECT_TRUE(r.saved);
    ASSERT_EQ(lib.grid.ColCount(), 15);
    // After the upgrade, Intro and Outro sit after Time with "0:00". Length's value stays in place
    // under Duration, and Played times is appended as "0". Every old value keeps its position
    // relative to the others.
    EXPECT_EQ(lib.grid.Rows(1), (Texts{"/m/a.mp3", "Abba", "Waterloo", "Waterloo", "1974", "", "Pop", "",
                                       "2:42", "0:00", "0:00", "scan1", "16200", "-2", "0"}));
    EXPECT_EQ(lib.grid.Cells(11, 2), "scan2");
    // The header row takes the current captions, not the old "Length".
    EXPECT_EQ(lib.grid.Cells(12, 0), "Duration");
    EXPECT_EQ(lib.grid.Cells(9, 0), "Intro");
    EXPECT_EQ(lib.grid.Cells(10, 0), "Outro");
    EXPECT_EQ(lib.db.DBColumn("Played times"), 14);
    // The appended column gets width 80, not the -1 used for it in a new file.
    EXPECT_EQ(lib.grid.ColWidths(14), 80);
    // Written back: a second start finds the current layout, and the old file was kept.
    Library again("up12b");
    // The second fixture is pointed at the first one's folder, so it reads the file the upgrade
    // wrote back.
    again.appDir = lib.appDir;
    EXPECT_EQ(again.db.LoadDatabase(again.appDir).outcome, LibraryLoadResult::Outcome::Loaded);
    EXPECT_EQ(again.grid.Rows(2), lib.grid.Rows(2));
    // Exactly one backup exists: the one the upgrade made. The clean second load added none.
    ASSERT_EQ(lib.Backups().size(), 1);
    EXPECT_EQ(QFileInfo(QString::fromStdString(r.backupPath)).fileName(), lib.Backups().front());
}

TEST(LibraryDatabase, ThirteenColumnsGetIntroAndOutro) {
    Library lib("up13");
    // The 13-column layout already ends in a Played column with width 80.
    lib.WriteData(
        "-1,150,150,64,37,80,64,64,50,64,-1,-1,80\r\nZelvaron Database\r\n"
        "File,Artist,Title,Album,Year,Comment,\"Genre 1\",\"Genre 2\",Time,ID,Length,Gain,Played\r\n"
        "/m/a.mp3,Abba,Waterloo,,,,,,2:42,scan1,16200,-2,7\r\n");
    const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
    EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Upgraded);
    // Only Intro and Outro are inserted; the trailing played count of 7 moves to column 14.
    EXPECT_EQ(lib.grid.Rows(1), (Texts{"/m/a.mp3", "Abba", "Waterloo", "", "", "", "", "", "2:42", "0:00",
                                       "0:00", "scan1", "16200", "-2", "7"}));
    // The old header text "Played" is kept as it stands, not replaced by "Played times".
    EXPECT_EQ(lib.grid.Rows(0).back(), "Played");
    // The file is written back in the 15-column form, with the two "0:00" fields in place.
    EXPECT_NE(lib.ReadData().find("/m/a.mp3,Abba,Waterloo,,,,,,2:42,0:00,0:00,scan1,16200,-2,7\r\n"),
              std::string::npos);
}

TEST(LibraryDatabase, DamagedOrOldFilesAreKeptBeforeAnEmptyLibraryIsMade) {
    const std::string cases[] = {
        "-1,150\r\nZelvaron Database\r\nFile,Artist\r\n/m/a.mp3,Abba\r\n",  // older than 12 columns
        "-1,150,150,64,37,80,64,64,50,64,-1\r\nZelvaron Database\r\n"       // 11 columns
        "File,Artist,Title,Album,Year,Comment,G1,G2,Time,ID,Length\r\n/a,b,c,d,e,f,g,h,i,j,k\r\n",
        "-1,150\r\nSomething Else\r\nFile,Artist\r\n/m/a.mp3,Abba\r\n",  // wrong identification
        "-1,150\r\nZelvaron Database\r\n",                               // no header
        "garbage\r\nZelvaron Database\r\nFile,Artist\r\n",               // damaged widths
        "",                                                              // empty file
    };
    // The counter gives each case its own temporary folder name.
    int n = 0;
    for (const std::string& contents : cases) {
        Library lib(("damaged" + std::to_string(n++)).c_str());
        lib.WriteData(contents);
        const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
        // Every case, the empty file included, ends as Rebuilt rather than Created, because a file
        // was present.
        EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Rebuilt) << contents;
        ASSERT_EQ(lib.Backups().size(), 1) << contents;
        // The backup holds the original bytes unchanged.
        EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(r.backupPath)), contents);
        ASSERT_EQ(r.messages.size(), 1u);
        // One message opens with the rebuild notice and names the backup path, so the operator can
        // find the old file.
        EXPECT_TRUE(r.messages[0].startsWith("Database is older or corrupted and will be rebuilt."));
        EXPECT_TRUE(r.messages[0].contains(QString::fromStdString(r.backupPath)));
        // The damaged file is no longer at the data path; a fresh empty library has replaced it.
        EXPECT_FALSE(r.oldFileLeftInPlace);
        EXPECT_TRUE(r.saved);
        EXPECT_EQ(lib.ReadData(), std::string(kWidths15) + "\r\nZelvaron Database\r\n" + kHeader15 + "\r\n");
        EXPECT_EQ(lib.grid.ColCount(), 15);
        EXPECT_EQ(lib.grid.RowCount(), 2);
    }
}

TEST(LibraryDatabase, DamagedRowsAreLeftOutTheRestIsKeptWithACopyOfTheFile) {
    // head is a sound 15-column start. good adds three rows that sort to Abba, Queen, Sting.
    const std::string head = std::string(kWidths15) + "\r\nZelvaron Database\r\n" + kHeader15 + "\r\n";
    const std::string good = "/m/1.mp3,Abba,Waterloo\r\n/m/2.mp3,Queen,Radio\r\n/m/3.mp3,Sting,Fields\r\n";
    // what labels failures, file is the full data file, badRows is the count LoadDatabase must
    // report, and told is a phrase its message must contain.
    struct Case {
        const char* what;
        std::string file;
        int badRows;
        const char* told;
    } cases[] = {
        {"stray quote", head + "/m/0.mp3,\"Abba,Oops\r\n" + good, 1,
         "1 row of the library could not be read"},
        {"extra comma",
         head + good + "/m/4.mp3,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o\r\n/m/5.mp3,,,,,,,,,,,,,,,,\r\n", 2,
         "2 rows of the library could not be read"},
        {"width of 10^20",
         "-1,150,100000000000000000000,64,37,80,64,64,50,50,36,64,-1,-1,-1\r\nZelvaron Database\r\n" +
             std::string(kHeader15) + "\r\n" + good,
         0, "column widths of the library were damaged"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Library lib(("salvage" + std::to_string(n++)).c_str());
        lib.WriteData(c.file);
        const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
        EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Salvaged) << c.what;
        EXPECT_EQ(r.badRows, c.badRows) << c.what;
        // Every good row is there.
        ASSERT_EQ(lib.grid.RowCount(), 4) << c.what;
        EXPECT_EQ(lib.grid.Cells(0, 1), "/m/1.mp3") << c.what;
        // Column 2 of row 3 is Sting's title after sorting.
        EXPECT_EQ(lib.grid.Cells(2, 3), "Fields") << c.what;
        // The operator is told how many rows and where the file as it was is kept.
        ASSERT_EQ(r.messages.size(), 1u) << c.what;
        EXPECT_TRUE(r.messages[0].contains(c.told)) << r.messages[0].toStdString();
        ASSERT_EQ(lib.Backups().size(), 1) << c.what;
        EXPECT_TRUE(r.messages[0].contains(QString::fromStdString(r.backupPath))) << c.what;
        // The backup keeps the damaged file byte for byte.
        EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(r.backupPath)), c.file) << c.what;
        EXPECT_TRUE(r.saved) << c.what;
        EXPECT_FALSE(r.oldFileLeftInPlace) << c.what;
        // Written back sound: the next start loads it as it is, and a new row adds to the old ones.
        Library again(("salvage" + std::to_string(n - 1)).c_str());
        // appDir is replaced by lib's, so this load reads the file the salvage wrote back.
        again.appDir = lib.appDir;
        const LibraryLoadResult second = again.db.LoadDatabase(again.appDir);
        EXPECT_EQ(second.outcome, LibraryLoadResult::Outcome::Loaded) << c.what;
        EXPECT_TRUE(second.messages.empty()) << c.what;
        EXPECT_EQ(again.grid.RowCount(), 4) << c.what;
        // The clean second load adds no second backup.
        EXPECT_EQ(again.Backups().size(), 1) << c.what;
    }
}

TEST(LibraryDatabase, UnreadableFileIsLeftUntouchedAndNeverOverwritten) {
    Library lib("unreadable");
    // A folder where the file should be cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(lib.DataPath()));
    zvtest::WriteFile(lib.DataPath() + "/inside", "keep me");
    const LibraryLoadResult r = lib.db.LoadDatabase(lib.appDir);
    EXPECT_EQ(r.outcome, LibraryLoadResult::Outcome::Rebuilt);
    // Nothing is moved or backed up, no save happens, and the single message names the data path.
    EXPECT_TRUE(r.oldFileLeftInPlace);
    EXPECT_TRUE(r.backupPath.empty());
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(r.messages[0].contains(lib.DataPath()));
    EXPECT_EQ(zvtest::ReadFile(lib.DataPath() + "/inside"), "keep me");
    // The grid is still set up with all 15 columns, so the view can work in memory.
    EXPECT_EQ(lib.grid.ColCount(), 15);
    lib.grid.SetCells(0, 1, "/m/new.mp3");
    // A later save also refuses. It reports through LastError and leaves the folder in place.
    EXPECT_FALSE(lib.db.SaveDatabase());
    EXPECT_FALSE(lib.db.LastError().empty());
    EXPECT_TRUE(QFileInfo(lib.DataPath()).isDir());
}

TEST(LibraryDatabase, FieldsByHeader) {
    Library lib("fields");
    lib.db.LoadDatabase(lib.appDir);
    EXPECT_EQ(lib.db.DBColumn("File"), 0);
    EXPECT_EQ(lib.db.DBColumn("Intro"), 9);
    // An unknown header gives 14, the last column, so a lookup miss lands on Played times.
    EXPECT_EQ(lib.db.DBColumn("No such header"), 14);
    EXPECT_EQ(lib.db.DBColumn("artist"), 14);  // headers compare exactly
    // SetDBField takes a header, a row and a value; grid Cells takes the column first, then the
    // row.
    lib.db.SetDBField("Artist", 1, "Abba");
    lib.db.SetDBField("Duration", 1, "16200");
    EXPECT_EQ(lib.grid.Cells(1, 1), "Abba");
    EXPECT_EQ(lib.db.GetDBField("Duration", 1), "16200");
    zv::LibraryCaptions nl;
    nl.Artist = "Artiest";
    nl.PlayedTimes = "Keer gespeeld";
    // After SetCaptions, lookups go by the new header text. A caption left unset here still reads
    // "Genre 1" in the header row.
    lib.db.SetCaptions(nl);
    EXPECT_EQ(lib.db.DBColumn("Artiest"), 1);
    EXPECT_EQ(lib.db.GetDBField("Artiest", 1), "Abba");
    EXPECT_EQ(lib.grid.Cells(14, 0), "Keer gespeeld");
    EXPECT_EQ(lib.grid.Cells(6, 0), "Genre 1");
}

TEST(LibraryDatabase, SaveDatabaseSortsAndKeepsTheCurrentTrack) {
    Library lib("save");
    lib.db.LoadDatabase(lib.appDir);
    // Three rows: the header and two tracks, filled in unsorted order.
    lib.grid.SetRowCount(3);
    lib.db.SetDBField("File", 1, "/m/q.mp3");
    lib.db.SetDBField("Artist", 1, "Queen");
    lib.db.SetDBField("File", 2, "/m/a.mp3");
    lib.db.SetDBField("Artist", 2, "Abba");
    // MoveTo takes the column, then the row, so Queen's row 1 becomes current.
    lib.grid.MoveTo(0, 1);
    ASSERT_TRUE(lib.db.SaveDatabase());
    EXPECT_EQ(lib.grid.Cells(0, 1), "/m/a.mp3");
    // After sorting, Abba is row 1, and the current row moved with Queen to its new place.
    EXPECT_EQ(lib.grid.Cells(0, lib.grid.Row()), "/m/q.mp3");
    const std::string data = lib.ReadData();
    // The file is written in the sorted order.
    EXPECT_LT(data.find("/m/a.mp3"), data.find("/m/q.mp3"));
}
