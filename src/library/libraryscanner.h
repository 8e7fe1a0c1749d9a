// Adding folders of MP3 files to the track library, checking that the library's files still
// exist, and emptying it — without any window, so that the maintenance window and the
// command-line import run the very same code.
//
// A scan walks the folder tree (TFindFile), and for every file not yet in the library analyses
// it (a quick look, then a full scan when that fails), reads its tags (TQVID3) and, when the tags
// name no artist, reads artist, title and genre out of its path with the structure rules.
//
// Duplicates are found through an index of the library's "File" column (PathIndex: exact paths
// by hash), built at the start of each scan and kept in step with every row the scan adds: two
// paths that differ in case are two files, and a path that merely occurs inside another cell is
// not in the library. A scan into a large library costs one pass over its paths, not one per file.
//
// The library is the main window's library (LibraryDatabase over its grid), or any grid of the
// library's columns together with the two operations that save it and make it empty. Columns
// are addressed by their fixed places, so a library whose headers are in another language
// scans the same. UI thread only (the grid is): a scan walks the folder tree on a helper thread
// of its own, which touches nothing but its file list, and waits for it before adding anything.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/structurerules.h"

class PathIndex;
class TQVXAnalyzer;
class TQVID3;
class TFindFile;
namespace zv {
class LibraryDatabase;
class SortGridCore;
}  // namespace zv

// The library's columns, in the order every library file has them.
enum LibraryColumn : int {
    kColFile = 0,
    kColArtist,
    kColTitle,
    kColAlbum,
    kColYear,
    kColComment,
    kColGenre1,
    kColGenre2,
    kColTime,
    kColIntro,
    kColOutro,
    kColID,
    kColDuration,
    kColGain,
    kColPlayedTimes,
    kLibraryColumnCount
};

// What a scan or an update reports while it runs. Every call comes from the thread that runs
// the operation. The defaults do nothing, ask nothing and never cancel.
class ScanObserver {
  public:
    enum class Phase { Searching, Adding, Checking };
    virtual ~ScanObserver() = default;
    // A phase begins: the bar runs from 0 to maximum; line is what the file line shows.
    virtual void PhaseStarted(Phase /*phase*/, const std::string& /*line*/, int /*maximum*/) {}
    // Before each file (Adding: the path relative to the scanned folder) or row (Checking).
    virtual void Progress(int /*position*/, const std::string& /*line*/) {}
    // A file the analyser refused twice; it is not added. Return false to hear of no further
    // refused files in this scan (they are still counted and listed in the summary).
    virtual bool WrongFile(const std::string& /*path*/) { return true; }
    // Polled before each file; true stops the scan after the files added so far (which are saved).
    virtual bool Cancelled() { return false; }
    // Called about every 50 ms while the folder tree is searched, so a window can repaint.
    virtual void Waiting() {}
    // Update: a row whose file is missing. True deletes the row.
    virtual bool ConfirmDelete(const std::string& /*artist*/, const std::string& /*title*/) { return false; }
};

struct ScanSummary {
    int found = 0;    // MP3 files in the folder tree
    int added = 0;    // new rows
    int present = 0;  // already in the library (skipped)
    int refused = 0;  // not MPEG audio or damaged
    bool cancelled = false;
    bool saved = false;  // the library was written (false also when nothing was found)
    std::vector<std::string> refusedFiles;
};

class TLibraryScanner {
  public:
    enum class AppendResult { Added, AlreadyPresent, Refused };

    // Writes the library file (sorted); false when it could not be written.
    using SaveFn = std::function<bool()>;
    // Empties the library: the header row and one empty row, then saves it.
    using CreateFn = std::function<void()>;

    TLibraryScanner(zv::SortGridCore& library, SaveFn saveDatabase, CreateFn createDatabase);
    // The main window's library: SaveDatabase saves it, Clear and CreateDatabase empty it.
    explicit TLibraryScanner(zv::LibraryDatabase& library);
    ~TLibraryScanner();
    TLibraryScanner(const TLibraryScanner&) = delete;
    TLibraryScanner& operator=(const TLibraryScanner&) = delete;

    // The rules, tried in their order (each scan sorts them longest first).
    TStructureRules& Structures() { return structures_; }
    // The ID name written into every row the scan adds.
    const std::string& DirID() const { return dirId_; }
    void SetDirID(std::string id) { dirId_ = std::move(id); }

    // Adds every MP3 file below folder that is not yet in the library, then saves the library
    // (also after a cancel). Nothing found: nothing saved.
    ScanSummary Scan(const std::string& folder, ScanObserver* observer = nullptr);

    // Adds one file found below the folder of the running (or last) scan; the relative path for
    // the rules is taken from that folder.
    AppendResult AppendToDatabase(const std::string& path);

    // Asks about each row whose file is missing and deletes it on yes; saves when any row went
    // (`saved`, when given, tells whether that save worked). Returns the number of rows deleted.
    int Update(ScanObserver* observer = nullptr, bool* saved = nullptr);

    // Empties the library (and saves it).
    void Empty();

    // The last part of a folder path, as the ID name is proposed ("/music/Pop/" gives "Pop").
    static std::string LastFolderPart(const std::string& folder);

  private:
    bool IsInLibrary(const std::string& path);
    void RebuildIndex();
    void AnalyserAndTags(const std::string& path, int row);

    zv::SortGridCore& grid_;
    SaveFn save_;
    CreateFn create_;
    TStructureRules structures_;
    std::string dirId_;
    std::string folder_;  // the scanned folder, without a trailing '/'
    std::unique_ptr<TQVXAnalyzer> analyzer_;
    std::unique_ptr<TQVID3> id3_;
    std::unique_ptr<PathIndex> index_;  // the "File" cells of rows 1..RowCount-1
    bool indexValid_ = false;           // only while a scan runs (rows do not move meanwhile)
};
