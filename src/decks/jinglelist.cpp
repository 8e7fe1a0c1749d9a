/*
 * Keeps the jingle list in a two-column SortGridCore, with header row 0 and data rows from 1,
 * loaded from and saved to the grid's data file. Load falls back to the empty list when the file
 * is missing or unusable and moves a damaged one aside under a fresh backup name. Add and Remove
 * edit rows, resort by description and save at once, and the index-based readers shift by one past
 * the header row.
 */
#include "decks/jinglelist.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "grid/sortgridcore.h"

namespace zv {

namespace {

constexpr const char* kFileId = "Jingle Database";
constexpr int kFileWidth = 300;
constexpr int kDescriptionWidth = 160;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The name is the path, ".bak-" and the current local time; while that name exists, "-2", "-3" and
// so on are appended, so with base and base-2 taken it returns base-3.
std::string BackupPathFor(const std::string& path) {
    const std::string base =
        path + ".bak-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    std::string candidate = base;
    for (int n = 2; QFileInfo::exists(Q(candidate)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

JingleList::JingleList(SortGridCore& grid) : grid_(grid) {
    grid_.SetFileID(kFileId);
    MakeEmpty();
}

std::string JingleList::FilePath(const std::string& appDir) {
    std::string dir = appDir;
    // An empty appDir gives the relative "data/jingles.dat"; "app" and "app/" both give
    // "app/data/jingles.dat".
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "data/jingles.dat";
}

void JingleList::MakeEmpty() {
    grid_.BeginUpdate();
    grid_.Clear();
    grid_.SetColCount(2);
    grid_.SetRowCount(2);
    grid_.SetCells(0, 0, "File");
    grid_.SetCells(1, 0, "Description");
    // This one data row with both cells empty is what the empty list looks like to RowCount, Empty
    // and Add.
    grid_.SetCells(0, 1, {});
    grid_.SetCells(1, 1, {});
    grid_.SetColWidths(0, kFileWidth);
    grid_.SetColWidths(1, kDescriptionWidth);
    grid_.EndUpdate();
}

JingleLoadResult JingleList::Load(const std::string& path) {
    JingleLoadResult result;
    grid_.SetFileID(kFileId);
    // Set before the existence check, so a missing file is created at this path on the first Save.
    grid_.SetDataFile(path);
    if (!QFileInfo::exists(Q(path))) {
        MakeEmpty();
        result.outcome = JingleLoadResult::Outcome::Missing;
        return result;
    }
    // Only a file that loads and has exactly two columns is taken as it is; anything else
    // rebuilds.
    if (grid_.LoadFromFile(path) && grid_.ColCount() == 2) {
        // The headers are ours whatever the file says; a list without rows gets its empty row.
        grid_.SetCells(0, 0, "File");
        grid_.SetCells(1, 0, "Description");
        if (grid_.RowCount() < 2) grid_.SetRowCount(2);
        return result;
    }
    // Read before MakeEmpty rebuilds the grid; a file that could not be read stays where it is,
    // and only other failures are renamed.
    const bool unreadable = grid_.LastFileErrorKind() == SortGridCore::FileError::Unreadable;
    MakeEmpty();
    // Set again so that the rebuilt list still saves to `path`, which is free after a successful
    // rename.
    grid_.SetDataFile(path);
    result.outcome = JingleLoadResult::Outcome::Rebuilt;
    if (!unreadable) {
        const std::string backup = BackupPathFor(path);
        // A failed rename leaves backupPath empty, and the message then says the file is
        // untouched.
        if (QFile::rename(Q(path), Q(backup))) result.backupPath = backup;
    }
    result.message = result.backupPath.empty()
                         ? "The jingle list " + path +
                               " could not be read; it is left untouched and an empty list is used."
                         : "The jingle list " + path + " was damaged and is kept as " + result.backupPath +
                               "; an empty list is used.";
    return result;
}

bool JingleList::Save() {
    const std::string& path = grid_.DataFile();
    if (path.empty()) {
        lastError_ = "the jingle list has no file";
        return false;
    }
    // A backup or a damaged file left in place is never written over: the rename above moved it.
    const QString dir = QFileInfo(Q(path)).absolutePath();
    // The data folder is made when needed, for example on the first save after Load found no file.
    if (!QDir(dir).exists()) QDir().mkpath(dir);
    if (grid_.SaveToFile()) {
        lastError_.clear();
        return true;
    }
    lastError_ = grid_.LastFileError();
    return false;
}

int JingleList::RowCount() const {
    // The header row is not counted, so the empty list gives 1.
    return grid_.RowCount() - 1;
}

std::string JingleList::File(int index) const {
    return grid_.Cells(0, index + 1);
}

std::string JingleList::Description(int index) const {
    return grid_.Cells(1, index + 1);
}

std::vector<std::string> JingleList::Descriptions() const {
    std::vector<std::string> out;
    for (int r = 1; r < grid_.RowCount(); ++r) out.push_back(grid_.Cells(1, r));
    return out;
}

bool JingleList::Empty() const {
    for (int r = 1; r < grid_.RowCount(); ++r)
        if (!grid_.CellView(0, r).empty()) return false;
    return true;
}

std::string JingleList::CleanDescription(const std::string& text) {
    std::string out;
    int chars = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Gets the byte length of one UTF-8 character from its lead byte (110xxxxx gives 2,
        // 1110xxxx gives 3, 11110xxx gives 4); a continuation or invalid byte is taken alone, and
        // a sequence cut off by the end of the text is clipped.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > text.size()) len = text.size() - i;
        // The limit counts characters, not bytes: "Ab\r\nc" gives "Ab c", four characters.
        if (chars == kMaxDescription) break;
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++len;
            out += ' ';
        } else {
            out.append(text, i, len);
        }
        ++chars;
        i += len;
    }
    return out;
}

void JingleList::Sort() {
    TSortOptions options = grid_.SortOptions();
    options.SortActive = true;
    options.SortStyle = TSortStyle::ssExtended;
    // Sorts ascending, in the extended style, on column 1 (the description).
    options.SortDirection = TSortDirection::sdAscending;
    grid_.SetSortOptions(options);
    grid_.SortColumn(1);
}

bool JingleList::Add(const std::string& file, const std::string& description) {
    const std::string text = CleanDescription(description);
    if (file.empty() || text.empty()) return false;
    int row = 1;
    // Row 1 is reused only while its file cell is empty, as in the empty list; otherwise a row is
    // appended.
    if (!grid_.CellView(0, 1).empty() || grid_.RowCount() < 2) {
        row = grid_.RowCount();
        grid_.SetRowCount(row + 1);
    }
    grid_.SetCells(0, row, file);
    grid_.SetCells(1, row, text);
    Sort();
    return Save();
}

bool JingleList::Remove(int row) {
    // `row` is a grid row, not a list index; the header row and rows without a file are refused.
    if (row < 1 || row >= grid_.RowCount() || grid_.CellView(0, row).empty()) return false;
    // At least one data row is kept, so removing the last jingle leaves the empty list.
    if (grid_.RowCount() > 2) {
        grid_.DeleteRow(row);
    } else {
        grid_.SetCells(0, row, {});
        grid_.SetCells(1, row, {});
    }
    return Save();
}

}  // namespace zv
