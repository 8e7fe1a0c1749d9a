#include "library/libraryscanner.h"

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/qvxanalyzer.h"
#include "core/timetext.h"
#include "grid/sortgridcore.h"
#include "library/findfile.h"
#include "library/librarydatabase.h"
#include "library/pathindex.h"
#include "library/qvid3.h"

namespace {

// The scanned folder as a prefix key: no trailing '/', except that the root stays "".
std::string FolderWithoutSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder;
}

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

TLibraryScanner::TLibraryScanner(zv::SortGridCore& library, SaveFn saveDatabase, CreateFn createDatabase)
    : grid_(library),
      save_(std::move(saveDatabase)),
      create_(std::move(createDatabase)),
      analyzer_(std::make_unique<TQVXAnalyzer>()),
      id3_(std::make_unique<TQVID3>()),
      index_(std::make_unique<PathIndex>()) {}

TLibraryScanner::TLibraryScanner(zv::LibraryDatabase& library)
    : TLibraryScanner(
          library.Grid(), [&library] { return library.SaveDatabase(); },
          [&library] {
              library.Grid().Clear();
              library.CreateDatabase();
          }) {}

TLibraryScanner::~TLibraryScanner() = default;

std::string TLibraryScanner::LastFolderPart(const std::string& folder) {
    const std::string f = FolderWithoutSlash(folder);
    const size_t slash = f.rfind('/');
    return slash == std::string::npos ? f : f.substr(slash + 1);
}

void TLibraryScanner::RebuildIndex() {
    index_->Build(grid_, kColFile);
    indexValid_ = true;
}

bool TLibraryScanner::IsInLibrary(const std::string& path) {
    if (indexValid_) return index_->Contains(grid_, kColFile, path);
    // A single file outside a scan: the grid may have changed since, so look at every path.
    for (int row = 1; row < grid_.RowCount(); ++row)
        if (grid_.CellView(kColFile, row) == path) return true;
    return false;
}

ScanSummary TLibraryScanner::Scan(const std::string& folder, ScanObserver* observer) {
    ScanObserver quiet;
    ScanObserver& obs = observer ? *observer : quiet;
    ScanSummary summary;

    structures_.SortStruct();
    if (folder.empty()) return summary;  // no folder chosen (the root is "/")
    folder_ = FolderWithoutSlash(folder);
    obs.PhaseStarted(ScanObserver::Phase::Searching, folder_.empty() ? "/" : folder_, 100);

    // The folder tree is walked on a thread of its own (on a network share that may take long),
    // while this thread indexes the library's paths and then keeps the observer (the progress
    // window) alive until the walk is done.
    TFindFile find;
    find.SetRecurse(true);
    find.SetFilter("*.mp3");
    // Hidden files too, as every file the operator put there; a folder named like an MP3 file is
    // not a file, so directories are left out.
    find.SetAttributes(FileAttrBit(ffReadOnly) | FileAttrBit(ffHidden) | FileAttrBit(ffSystem) |
                       FileAttrBit(ffArchive));
    find.SetDirectory(folder_.empty() ? "/" : folder_);
    std::mutex mutex;
    std::condition_variable walkedSignal;
    bool walked = false;
    std::thread walker([&] {
        find.Execute();
        std::lock_guard<std::mutex> lock(mutex);
        walked = true;
        walkedSignal.notify_one();
    });
    RebuildIndex();
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!walkedSignal.wait_for(lock, std::chrono::milliseconds(50), [&] { return walked; })) {
            lock.unlock();
            obs.Waiting();
            lock.lock();
        }
    }
    walker.join();
    const std::vector<std::string>& files = find.Files();
    summary.found = static_cast<int>(files.size());
    if (files.empty()) {
        indexValid_ = false;
        return summary;
    }
    if (obs.Cancelled()) {  // stopped while searching: nothing was added
        summary.cancelled = true;
        indexValid_ = false;
        return summary;
    }

    obs.PhaseStarted(ScanObserver::Phase::Adding, {}, summary.found - 1);
    bool tellRefusals = true;
    const size_t prefix = folder_.size() + 1;
    for (int i = 0; i < summary.found; ++i) {
        if (obs.Cancelled()) {
            summary.cancelled = true;
            break;
        }
        const std::string& path = files[static_cast<size_t>(i)];
        obs.Progress(i, path.size() > prefix ? path.substr(prefix) : path);
        switch (AppendToDatabase(path)) {
            case AppendResult::Added:
                ++summary.added;
                break;
            case AppendResult::AlreadyPresent:
                ++summary.present;
                break;
            case AppendResult::Refused:
                ++summary.refused;
                summary.refusedFiles.push_back(path);
                if (tellRefusals) tellRefusals = obs.WrongFile(path);
                break;
        }
    }
    summary.saved = save_ ? save_() : false;
    indexValid_ = false;
    return summary;
}

TLibraryScanner::AppendResult TLibraryScanner::AppendToDatabase(const std::string& path) {
    if (IsInLibrary(path)) return AppendResult::AlreadyPresent;

    // A quick look at the headers first; only a file that fails it is examined frame by frame.
    analyzer_->SetMaxFrames(1);
    if (analyzer_->SetFileName(path) != 0) {
        analyzer_->SetMaxFrames(0);
        if (analyzer_->SetFileName(path) != 0) return AppendResult::Refused;
    }

    // The empty row of an empty library is reused.
    int row = grid_.RowCount();
    if (grid_.CellView(kColFile, 1).empty()) row = 1;
    grid_.SetRowCount(row + 1);
    grid_.SetRows(row, {path});  // also empties texts a shorter grid may have left past its end
    index_->Add(path, row);

    AnalyserAndTags(path, row);
    return AppendResult::Added;
}

void TLibraryScanner::AnalyserAndTags(const std::string& path, int row) {
    auto set = [&](int col, std::string_view text) { grid_.SetCells(col, row, text); };
    const int d = analyzer_->Duration();
    set(kColID, dirId_);
    set(kColGain, "0");
    set(kColPlayedTimes, "0");
    set(kColIntro, "0:00");
    set(kColOutro, "0:00");
    set(kColDuration, std::to_string(d / 10));
    set(kColTime, zv::FormatMinSec(d / 10));

    TQVID3& tag = *id3_;
    tag.SetFilename(path);
    const bool v1 = tag.ReadID3v1Tag() == 0;
    const bool v2 = tag.ReadID3v2Tag() == 0;
    std::string artist, title;
    if (v1 || v2) {
        artist = tag.Artist();
        title = tag.Title();
        set(kColAlbum, tag.Album());
        set(kColYear, tag.Year());
        set(kColComment, tag.Comment());
        set(kColGenre1, tag.ID3v1Genre());
        set(kColGenre2, tag.ID3v2Genre());
        if (!tag.Gain().empty()) set(kColGain, tag.Gain());
        if (Utf8Length(tag.Intro()) == 4) set(kColIntro, tag.Intro());
        if (Utf8Length(tag.Outro()) == 4) set(kColOutro, tag.Outro());
    } else {
        artist = analyzer_->Artist();
        title = analyzer_->Title();
        set(kColAlbum, analyzer_->Album());
        set(kColYear, analyzer_->Year());
        set(kColComment, analyzer_->Comment());
        const size_t g = static_cast<size_t>(analyzer_->Genre()) + 1;
        if (g < tag.Genres().size()) set(kColGenre1, tag.Genres()[g]);
    }

    // The file's name without its extension stands in for a missing title and artist.
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    if (title.empty()) title = name;
    if (artist.empty()) {
        artist = name;
        const size_t prefix = folder_.size() + 1;
        const bool below = path.size() > prefix && path.compare(0, folder_.size(), folder_) == 0 &&
                           path[folder_.size()] == '/';
        StructureFields fields{artist, title, std::string(grid_.CellView(kColGenre2, row))};
        structures_.Apply(below ? path.substr(prefix) : name + ".mp3", fields);
        artist = std::move(fields.artist);
        title = std::move(fields.title);
        set(kColGenre2, fields.genre2);
    }
    set(kColArtist, artist);
    set(kColTitle, title);
}

int TLibraryScanner::Update(ScanObserver* observer, bool* saved) {
    ScanObserver quiet;
    ScanObserver& obs = observer ? *observer : quiet;
    obs.PhaseStarted(ScanObserver::Phase::Checking, {}, grid_.RowCount() - 1);
    int deleted = 0;
    for (int row = 1; row < grid_.RowCount();) {
        obs.Progress(row, {});
        const std::string path(grid_.CellView(kColFile, row));
        // The empty row of an empty library names no file: nothing to ask about.
        if (path.empty() || FileExists(path) ||
            !obs.ConfirmDelete(grid_.Cells(kColArtist, row), grid_.Cells(kColTitle, row))) {
            ++row;
            continue;
        }
        grid_.DeleteRow(row);
        ++deleted;
    }
    const bool ok = deleted == 0 || (save_ && save_());
    if (saved) *saved = ok;
    indexValid_ = false;
    return deleted;
}

void TLibraryScanner::Empty() {
    if (create_) create_();
    indexValid_ = false;
}
