// The track library ("database"): the library grid's 15 columns, creating and saving the library
// file AppDir/data/data.dat, loading it at start with the upgrades from the 12- and 13-column
// layouts, and reading and writing a track's fields by column header. The main window owns one
// LibraryDatabase over its library grid and calls it from its handlers of the same names.
// UI thread only (the grid is).
//
// A library file with rows that cannot be read (a stray quote, more items than columns) or a
// damaged widths line keeps every good row: the file as it was is copied to
// data/data.dat.bak-<date>-<time>, the library is written back without the bad rows, and the
// operator is told how many rows were left out and where the copy is.
//
// A library file that cannot be used at all is never lost: one that is not a library (wrong
// identification, fewer than three lines), or one older than 12 columns, is renamed to
// data/data.dat.bak-<date>-<time> before an empty library is made; a file that cannot be read at all is left
// where it is and the empty library is not saved over it. The load result carries the message for the
// operator, naming where the old file is.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class SortGridCore;

// The headers that follow the language (columns 1 to 5, 8 and 14); English by default.
struct LibraryCaptions {
    std::string Artist = "Artist";
    std::string Title = "Title";
    std::string Album = "Album";
    std::string Year = "Year";
    std::string Comment = "Comment";
    std::string Time = "Time";
    std::string PlayedTimes = "Played times";
};

struct LibraryLoadResult {
    enum class Outcome {
        Loaded,    // used as it was (14 or more columns)
        Salvaged,  // used without its unreadable rows or damaged widths (a copy kept)
        Upgraded,  // a 12- or 13-column library brought to 15 columns and written back
        Created,   // there was no library file: an empty one was made
        Rebuilt,   // the file was damaged, too old or unreadable: an empty library was made
    };
    Outcome outcome = Outcome::Loaded;
    // Texts to show the operator, in order, each as a plain information message.
    std::vector<QString> messages;
    // Where the old file is kept (a rebuild or an upgrade), empty when nowhere.
    std::string backupPath;
    // True when the old file could not be moved aside and stays at the library's path; the
    // empty library is then not written over it.
    bool oldFileLeftInPlace = false;
    // False when writing the library file failed.
    bool saved = true;
    // Rows of the file that could not be read and were left out.
    int badRows = 0;
};

class LibraryDatabase {
  public:
    static constexpr int kColumnCount = 15;
    static constexpr const char* kFileID = "Zelvaron Database";
    static constexpr const char* kRebuildMessage = "Database is older or corrupted and will be rebuilt.";
    static constexpr const char* kNoDataDirMessage = "Can't create \"data\" directory!";

    explicit LibraryDatabase(SortGridCore& grid);

    // The library grid's settings: extended text sort, sorting on, secondary keys "1,2", multiple
    // selection, the file identification; 12 columns and 2 rows until a library is loaded.
    void ConfigureGrid();
    // The language's captions; rewrites the headers of columns 1-5, 8 and 14 of a 15-column grid.
    void SetCaptions(const LibraryCaptions& captions);
    const LibraryCaptions& Captions() const { return captions_; }

    // AppDir + "data/data.dat".
    static std::string DataFilePath(const std::string& appDir);
    // Loading at start: load, upgrade, create or rebuild (see the top of this file).
    LibraryLoadResult LoadDatabase(const std::string& appDir);

    // The empty library (header plus one empty row, the 15 columns and their widths), saved.
    bool CreateDatabase();
    // Sorts by artist (ties by title) and writes the library file. False when writing failed
    // or when an unreadable old file must not be overwritten; LastError() says why.
    bool SaveDatabase();
    const std::string& LastError() const { return lastError_; }

    // The first column whose header equals `header` exactly; the last column when none does.
    int DBColumn(std::string_view header) const;
    std::string GetDBField(std::string_view header, int row) const;
    void SetDBField(std::string_view header, int row, std::string_view value);

    SortGridCore& Grid() { return grid_; }

  private:
    void SetHeaders();
    void UpgradeFrom12();
    void UpgradeFrom13();
    std::string BackupPath() const;
    // Keeps a copy of the file as it was when rows or widths were left out of it.
    void SalvageDamagedRows(LibraryLoadResult& result);

    SortGridCore& grid_;
    LibraryCaptions captions_;
    std::string lastError_;
    bool keepOldFile_ = false;  // an unreadable file sits at the library path: never overwrite it
};

}  // namespace zv
