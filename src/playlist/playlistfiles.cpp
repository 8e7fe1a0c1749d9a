// Reading and writing playlist files (LoadPlaylist, SavePlaylist).
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "core/pathform.h"
#include "core/textfile.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"
#include "playlist/playlisttexts.h"

namespace zv::playlist {

namespace {
// One stat call per entry: a missing file, a folder, a pipe or a device is no entry.
bool FileExists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The playlist line list is emptied however a read or write ends.
struct LineListGuard {
    std::vector<std::string>& lines;
    ~LineListGuard() {
        lines.clear();
        lines.shrink_to_fit();
    }
};
}  // namespace

bool PlaylistCore::LoadPlaylist(const std::string& file) {
    LineListGuard guard{lineList_};
    if (auto lines = ReadTextLines(file)) lineList_ = std::move(*lines);
    if (lineList_.size() < 2) return false;

    grid_.BeginUpdate();
    grid_.Clear();
    TotalTime = 0;
    LeftDeckRow = 0;
    RightDeckRow = 0;
    const std::string segue = SegueSeconds();
    int n = 1;
    switch (DetectFormat(lineList_, file)) {
        case PlaylistFormat::M3u: {
            // Relative paths are taken from the playlist's own folder (made absolute).
            const std::string folder =
                QFileInfo(QString::fromStdString(file)).absolutePath().toStdString() + '/';
            for (std::string& path : M3uCandidatePaths(lineList_, folder)) {
                // "./", "../" and doubled slashes of a relative line are folded away.
                if (path.compare(0, folder.size(), folder) == 0 &&
                    (path.find("/.", folder.size() - 1) != std::string::npos ||
                     path.find("//", folder.size() - 1) != std::string::npos))
                    path = QDir::cleanPath(QString::fromStdString(path)).toStdString();
                // AddFileToPlaylist gives the segue seconds; the analyser refuses a missing file.
                bool added = AddFileToPlaylist(path, n);
                if (!added && path.find('\\') != std::string::npos) {
                    // A list made on Windows: its backslashes as folder separators.
                    for (char& c : path)
                        if (c == '\\') c = '/';
                    added = AddFileToPlaylist(path, n);
                }
                if (added) ++n;
            }
            break;
        }
        case PlaylistFormat::Npl:
        case PlaylistFormat::OldNpl: {
            const bool current = DetectFormat(lineList_, file) == PlaylistFormat::Npl;
            for (ParsedEntry& e : current ? ParseNpl(lineList_) : ParseOldNpl(lineList_)) {
                if (!FileExists(e.Path())) continue;  // dropped without a message
                if (e.cells[kColSegue].empty()) e.cells[kColSegue] = segue;
                AddToTotal(e.cells[kColDuration]);
                grid_.SetRows(n, std::vector<std::string>(e.cells.begin(), e.cells.end()));
                ++n;
            }
            break;
        }
        case PlaylistFormat::None:
            break;
    }
    if (n > 1) grid_.SetRowCount(n);
    grid_.SetRow(1);
    grid_.DeSelectAll();
    grid_.EndUpdate();
    TotalChanged();
    return n > 1;
}

bool PlaylistCore::SavePlaylist(const std::string& file, std::string* error) {
    LineListGuard guard{lineList_};
    const bool m3u = SavesAsM3u(file);
    lineList_.reserve(static_cast<size_t>(grid_.RowCount()) * 2 + 1);
    lineList_.emplace_back(m3u ? kM3uId : kNplId);
    for (int r = 1; r < grid_.RowCount(); ++r) {
        const EntryCells cells = Entry(r);
        // The empty row of an empty playlist (and a path that cannot stand on one line) is
        // not an entry.
        if (!IsWritableEntry(cells)) continue;
        lineList_.push_back(m3u ? M3uInfoLine(cells) : NplRecordLine(cells));
        lineList_.push_back(StoredPathForm(cells[kColFile]));
    }
    return WriteFileAtomically(file, JoinLinesCrLf(lineList_), error);
}

}  // namespace zv::playlist
