/*
 * Keeps the library grid and its file in step. ConfigureGrid and SetCaptions prepare the grid;
 * LoadDatabase decides at start whether the file is used, salvaged, upgraded, created or replaced;
 * CreateDatabase and SaveDatabase write it. The shared state that matters is keepOldFile_: once
 * SalvageDamagedRows or a rebuild sets it, every later SaveDatabase refuses to write. A file
 * holding the only copy of its rows is therefore never overwritten. Fields are addressed by header
 * text through DBColumn, so the header row must be in place before GetDBField or SetDBField.
 */
#include "library/librarydatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "grid/sortgridcore.h"

namespace zv {

namespace {

// Widths of the empty library; -1 hides the column.
constexpr int kWidths[LibraryDatabase::kColumnCount] = {-1, 150, 150, 64, 37, 80, 64, 64,
                                                        50, 50,  36,  64, -1, -1, -1};

// Converts as UTF-8, for Qt file calls and messages.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

LibraryDatabase::LibraryDatabase(SortGridCore& grid) : grid_(grid) {}

void LibraryDatabase::ConfigureGrid() {
    TSortOptions& so = grid_.SortOptions();
    so.SortStyle = TSortStyle::ssExtended;
    so.SortActive = true;
    grid_.SetSecondaryIndex("1,2");
    grid_.SetMultiSelect(true);
    grid_.SetUpdateOnSizeChange(false);
    grid_.SetFileID(kFileID);
    grid_.SetColCount(12);
    grid_.SetRowCount(2);
}

void LibraryDatabase::SetHeaders() {
    // Columns 0, 6, 7 and 9 to 13 have fixed English headers. The others follow captions_, and
    // SetCaptions rewrites only those.
    const std::string headers[kColumnCount] = {"File",          captions_.Artist, captions_.Title,
                                               captions_.Album, captions_.Year,   captions_.Comment,
                                               "Genre 1",       "Genre 2",        captions_.Time,
                                               "Intro",         "Outro",          "ID",
                                               "Duration",      "Gain",           captions_.PlayedTimes};
    for (int c = 0; c < kColumnCount; ++c) grid_.SetCells(c, 0, headers[c]);
}

void LibraryDatabase::SetCaptions(const LibraryCaptions& captions) {
    captions_ = captions;
    // With fewer columns, as before a library is loaded, only the captions are kept; SetHeaders
    // and UpgradeFrom12 use them later.
    if (grid_.ColCount() < kColumnCount) return;
    grid_.SetCells(1, 0, captions_.Artist);
    grid_.SetCells(2, 0, captions_.Title);
    grid_.SetCells(3, 0, captions_.Album);
    grid_.SetCells(4, 0, captions_.Year);
    grid_.SetCells(5, 0, captions_.Comment);
    grid_.SetCells(8, 0, captions_.Time);
    grid_.SetCells(14, 0, captions_.PlayedTimes);
}

std::string LibraryDatabase::DataFilePath(const std::string& appDir) {
    std::string dir = appDir;
    // The slash is added only when missing: "/opt/app" and "/opt/app/" both give
    // "/opt/app/data/data.dat". An empty appDir gives the relative "data/data.dat".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "data/data.dat";
}

bool LibraryDatabase::CreateDatabase() {
    grid_.BeginUpdate();
    // Cleared first so no rows or columns of an earlier library survive. Row 1 is emptied so the
    // file holds one empty row below the header. Saving goes through SaveDatabase, so with
    // keepOldFile_ set the empty library stays in memory only.
    grid_.Clear();
    grid_.SetColCount(kColumnCount);
    grid_.SetRowCount(2);
    for (int c = 0; c < kColumnCount; ++c) grid_.SetCells(c, 1, {});
    SetHeaders();
    for (int c = 0; c < kColumnCount; ++c) grid_.SetColWidths(c, kWidths[c]);
    grid_.EndUpdate();
    return SaveDatabase();
}

bool LibraryDatabase::SaveDatabase() {
    // Sorted even when the save is then refused, so the grid order is the same either way.
    grid_.SortColumn(1);
    if (keepOldFile_) {
        lastError_ = "the library file " + grid_.DataFile() +
                     " could not be read and is kept as it is; the library is not saved over it";
        return false;
    }
    if (!grid_.SaveToFile()) {
        lastError_ = grid_.LastFileError();
        return false;
    }
    lastError_.clear();
    return true;
}

int LibraryDatabase::DBColumn(std::string_view header) const {
    for (int c = 0; c < grid_.ColCount(); ++c)
        if (grid_.CellView(c, 0) == header) return c;
    // With 15 columns an unknown header gives column 14, the played-times column, for both reading
    // and writing.
    return grid_.ColCount() - 1;
}

std::string LibraryDatabase::GetDBField(std::string_view header, int row) const {
    return grid_.Cells(DBColumn(header), row);
}

void LibraryDatabase::SetDBField(std::string_view header, int row, std::string_view value) {
    grid_.SetCells(DBColumn(header), row, value);
}

std::string LibraryDatabase::BackupPath() const {
    const std::string base =
        grid_.DataFile() + ".bak-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    std::string path = base;
    for (int n = 2; QFileInfo::exists(Q(path)); ++n) path = base + "-" + std::to_string(n);
    return path;
}

void LibraryDatabase::UpgradeFrom12() {
    // 12 columns: the play count is added as column 12.
    grid_.SetColCount(13);
    grid_.SetColWidths(12, 80);
    grid_.SetCells(12, 0, captions_.PlayedTimes);
    // Every existing track's play count starts at "0". Rows with an empty file cell, such as the
    // empty row of an empty library, stay empty.
    for (int r = 1; r < grid_.RowCount(); ++r)
        if (!grid_.CellView(0, r).empty()) grid_.SetCells(12, r, "0");
}

void LibraryDatabase::UpgradeFrom13() {
    // 13 columns: intro and outro come in at 9 and 10; the duration moves to 12.
    grid_.InsertColumn(9);
    grid_.SetCells(9, 0, "Intro");
    grid_.InsertColumn(10);
    grid_.SetCells(10, 0, "Outro");
    grid_.SetCells(12, 0, "Duration");
    if (grid_.CellView(14, 0).empty()) grid_.SetCells(14, 0, captions_.PlayedTimes);
    for (int r = 1; r < grid_.RowCount(); ++r) {
        if (grid_.CellView(0, r).empty()) continue;
        // New intro and outro cells start at "0:00", the same default a newly scanned track gets.
        grid_.SetCells(9, r, "0:00");
        grid_.SetCells(10, r, "0:00");
    }
}

void LibraryDatabase::SalvageDamagedRows(LibraryLoadResult& result) {
    result.outcome = LibraryLoadResult::Outcome::Salvaged;
    result.badRows = grid_.LastLoadBadRows();
    const int bad = result.badRows;
    const QString what =
        bad == 0   ? QStringLiteral("The column widths of the library were damaged and are set back.")
        : bad == 1 ? QStringLiteral("1 row of the library could not be read and is left out.")
                   : QStringLiteral("%1 rows of the library could not be read and are left out.").arg(bad);
    const std::string backup = BackupPath();
    if (QFile::copy(Q(grid_.DataFile()), Q(backup))) {
        result.backupPath = backup;
        result.messages.push_back(what + " " +
                                  QStringLiteral("The file as it was is kept as %1.").arg(Q(backup)));
        // Written back at once, so the next start finds a sound file.
        result.saved = grid_.ColCount() < 14 || SaveDatabase();
        return;
    }
    // Without a copy the file stays the only place the bad rows are: never written over.
    result.oldFileLeftInPlace = true;
    keepOldFile_ = true;
    result.messages.push_back(
        what + " " +
        QStringLiteral("No copy of the file could be made, so it is left untouched at %1 and "
                       "the library is not saved over it.")
            .arg(Q(grid_.DataFile())));
}

LibraryLoadResult LibraryDatabase::LoadDatabase(const std::string& appDir) {
    LibraryLoadResult result;
    keepOldFile_ = false;
    const std::string path = DataFilePath(appDir);
    grid_.SetDataFile(path);
    const QString qpath = Q(path);

    if (!QFileInfo::exists(qpath)) {
        const QString dataDir = QFileInfo(qpath).absolutePath();
        // A failed mkpath is reported but does not stop the load; the save result then tells
        // whether the file could still be written.
        if (!QDir(dataDir).exists() && !QDir().mkpath(dataDir)) result.messages.push_back(kNoDataDirMessage);
        result.outcome = LibraryLoadResult::Outcome::Created;
        result.saved = CreateDatabase();
        return result;
    }

    const bool loaded = grid_.LoadFromFile(path);
    if (loaded && grid_.ColCount() >= 12) {
        // Salvage runs first, so a copy it makes also serves as the upgrade's backup below.
        if (grid_.LastLoadBadRows() > 0 || grid_.LastLoadBadWidths()) SalvageDamagedRows(result);
        if (grid_.ColCount() >= 14) return result;  // the current layout (or a later one)
        // An upgrade rewrites the file; the file as it was is kept beside it.
        const std::string backup = result.backupPath.empty() ? BackupPath() : result.backupPath;
        // A salvage copy is reused. Otherwise a new copy is made, and backupPath stays empty when
        // that copy fails, yet the upgrade is still written.
        if (backup == result.backupPath || QFile::copy(qpath, Q(backup))) result.backupPath = backup;
        result.outcome = LibraryLoadResult::Outcome::Upgraded;
        // A file that must not be written over (no copy of its bad rows) is upgraded in memory.
        const bool write = !keepOldFile_;
        grid_.BeginUpdate();
        if (grid_.ColCount() == 12) {
            UpgradeFrom12();
            // A 12-column file is saved after each step; result.saved ends true only when both
            // writes succeed.
            result.saved = write && grid_.SaveToFile();
        }
        UpgradeFrom13();
        result.saved = write && grid_.SaveToFile() && result.saved;
        grid_.EndUpdate();
        return result;
    }

    // Damaged, too old or unreadable: an empty library, and the old file kept.
    result.outcome = LibraryLoadResult::Outcome::Rebuilt;
    // Only a file that exists but could not be read is left in place. A file that is not a
    // library, or one that loaded with fewer than 12 columns, is renamed aside.
    const bool unreadable = !loaded && grid_.LastFileErrorKind() == SortGridCore::FileError::Unreadable;
    QString where;
    if (!unreadable) {
        const std::string backup = BackupPath();
        if (QFile::rename(qpath, Q(backup))) {
            result.backupPath = backup;
            where = QStringLiteral("The old file is kept as %1.").arg(Q(backup));
        }
    }
    if (result.backupPath.empty()) {
        result.oldFileLeftInPlace = true;
        where = unreadable ? QStringLiteral(
                                 "The file %1 could not be read; it is left untouched and the new "
                                 "library is not saved over it.")
                                 .arg(qpath)
                           : QStringLiteral(
                                 "The old file could not be moved aside; it is left untouched at %1 "
                                 "and the new library is not saved over it.")
                                 .arg(qpath);
    }
    result.messages.push_back(QString(kRebuildMessage) + "\n" + where);
    grid_.Clear();
    // Set before CreateDatabase so its SaveDatabase refuses to overwrite a file left in place;
    // result.saved is then false.
    keepOldFile_ = result.oldFileLeftInPlace;
    result.saved = CreateDatabase();
    return result;
}

}  // namespace zv
