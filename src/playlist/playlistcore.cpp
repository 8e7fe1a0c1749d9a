// Entries of the playlist: adding, inserting, moving, removing, marks, shuffle.
#include "playlist/playlistcore.h"

#include <sys/stat.h>

#include <algorithm>

#include <QFileInfo>
#include <QString>

#include "grid/sortgridcore.h"
#include "playlist/deckrows.h"
#include "playlist/playlisttexts.h"

namespace zv::playlist {

namespace {
// One stat call: this runs for every entry of a long M3U list.
bool IsRegularFile(const std::string& path) {
    // An embedded NUL would cut the path short at c_str(), so stat would look at a different file;
    // such a path is refused before the call.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat st;
    // stat follows links, so a link to a regular file passes, while directories, pipes and devices
    // fail S_ISREG.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

std::vector<LibraryTrack> LibraryTracksOf(const SortGridCore& library, const std::string& artistHeader,
                                          const std::string& titleHeader) {
    auto column = [&](std::string_view header) {
        for (int c = 0; c < library.ColCount(); ++c)
            if (library.CellView(c, 0) == header) return c;
        return library.ColCount() - 1;
    };
    const int file = column("File"), artist = column(artistHeader), title = column(titleHeader),
              duration = column("Duration"), gain = column("Gain"), intro = column("Intro"),
              outro = column("Outro");
    std::vector<LibraryTrack> tracks;
    // A library whose only row has no file gives no tracks.
    if (library.CellView(file, 1).empty() && library.RowCount() <= 2) return tracks;
    for (int r = 1; r < library.RowCount(); ++r) {
        // The current row counts as chosen even when it is not selected; row 0 is the header and
        // is skipped.
        if (!library.GetSelectRow(r) && r != library.Row()) continue;
        tracks.push_back({library.Cells(file, r), library.Cells(artist, r), library.Cells(title, r),
                          library.Cells(duration, r), library.Cells(gain, r), library.Cells(intro, r),
                          library.Cells(outro, r)});
    }
    return tracks;
}

PlaylistCore::PlaylistCore(SortGridCore& grid, TrackProbe& probe) : grid_(grid), probe_(&probe) {}

void PlaylistCore::SetupColumns(const std::string& artistTitle, const std::string& titleTitle,
                                const std::string& segueTitle) {
    // Sorting is switched off, so rows stay in the operator's order and the deck row numbers keep
    // pointing at the same entries.
    grid_.BeginUpdate();
    grid_.SortOptions().SortActive = false;
    grid_.SetMultiSelect(true);
    grid_.SetUpdateOnSizeChange(false);
    grid_.SetFileID(std::string(kNplId));
    grid_.SetColCount(kColumnCount);
    for (int c = 0; c < kColumnCount; ++c) grid_.SetColWidths(c, kColumnWidths[c]);
    std::vector<std::string> header(kColumnCount);
    header[kColArtist] = artistTitle;
    header[kColTitle] = titleTitle;
    header[kColIntro] = "Intro";
    header[kColOutro] = "Outro";
    header[kColSegue] = segueTitle;
    grid_.SetRows(0, header);
    grid_.Clear();
    grid_.EndUpdate();
}

bool PlaylistCore::IsEmpty() const {
    // Row 1 always exists, so an empty list is a single blank row: at most two grid rows, with no
    // artist and no file in row 1.
    return grid_.RowCount() <= 2 && grid_.CellView(kColArtist, 1).empty() &&
           grid_.CellView(kColFile, 1).empty();
}

int PlaylistCore::EntryCount() const {
    return IsEmpty() ? 0 : grid_.RowCount() - 1;
}

std::string PlaylistCore::Mark(int row) const {
    return grid_.Cells(kColMark, row);
}

EntryCells PlaylistCore::Entry(int row) const {
    EntryCells cells;
    for (int c = 0; c < kColumnCount; ++c) cells[c] = grid_.Cells(c, row);
    return cells;
}

void PlaylistCore::AddToTotal(std::string_view durationCell) {
    TotalTime += IntCellOrZero(durationCell);
}

void PlaylistCore::TotalChanged() {
    if (OnTotalChanged) OnTotalChanged();
}

void PlaylistCore::InsertRowAt(int row) {
    // The rows from `row` down move one lower; the new row is emptied (every column).
    const int current = grid_.Row();
    grid_.InsertRow(row);
    // Inserting moves cells, not the current row.
    grid_.SetRow(current);
    // Deck rows at or below the insert point move down: a left deck at row 5 becomes 6 for an
    // insert at 3 or at 5, and stays at 5 for an insert at 6.
    LeftDeckRow = DeckRowAfterInsert(LeftDeckRow, row);
    RightDeckRow = DeckRowAfterInsert(RightDeckRow, row);
}

int PlaylistCore::PrepareTargetRow(Placement placement) {
    if (IsEmpty()) {
        // An empty list reuses its blank row 1 instead of adding a row.
        grid_.SetRowCount(2);
        return 1;
    }
    if (placement == Placement::Append || DragRow <= 0 || DragRow >= grid_.RowCount()) {
        // A drag row outside the entries (never set, or past the end) appends.
        const int row = grid_.RowCount();
        grid_.SetRowCount(row + 1);
        grid_.SetRows(row, {});
        return row;
    }
    const int row = DragRow;
    InsertRowAt(row);
    // Library tracks advance DragRow, so the next one lands below and the tracks keep their order;
    // other placements insert every row at the same DragRow, above the one inserted before it.
    if (placement == Placement::InsertLibrary) ++DragRow;
    return row;
}

std::string SegueFromOutroText(std::string_view outro) {
    const size_t colon = outro.find(':');
    // Exactly two characters must follow the colon and at least one must come before it, as in
    // m:ss or mm:ss.
    if (colon == std::string_view::npos || colon == 0 || outro.size() - colon != 3) return {};
    int seconds = 0;
    for (size_t i = 0; i < outro.size(); ++i) {
        if (i == colon) continue;
        if (outro[i] < '0' || outro[i] > '9') return {};
        // Minutes are capped at 100000 so that a long run of digits cannot overflow the int.
        if (i < colon) seconds = std::min(seconds * 10 + (outro[i] - '0'), 100000);
    }
    const int secs = (outro[colon + 1] - '0') * 10 + (outro[colon + 2] - '0');
    if (secs > 59) return {};
    const int total = seconds * 60 + secs;
    if (total == 0) return {};
    // Worked: "0:07" gives "7"; "1:30" gives 90, clamped to "15"; "0:00" and "0:75" give an empty
    // text.
    return std::to_string(std::clamp(total, 1, 15));
}

void PlaylistCore::FillLibraryRow(int row, const LibraryTrack& t) {
    std::vector<std::string> cells(kColumnCount);
    cells[kColArtist] = t.artist;
    cells[kColTitle] = t.title;
    cells[kColFile] = t.file;
    cells[kColDuration] = t.duration;
    cells[kColGain] = t.gain;
    // Only a four-character intro or outro such as "3:25" is taken; anything else shows as "0:00".
    cells[kColIntro] = t.intro.size() == 4 ? t.intro : "0:00";
    cells[kColOutro] = t.outro.size() == 4 ? t.outro : "0:00";
    std::string fromOutro = SegueFromOutro() ? SegueFromOutroText(t.outro) : std::string();
    // The segue comes from the outro when that option is on and the outro parses; otherwise it is
    // the default segue seconds.
    cells[kColSegue] = fromOutro.empty() ? SegueSeconds() : fromOutro;
    grid_.SetRows(row, cells);
    grid_.SetRow(row);
    AddToTotal(t.duration);
}

bool PlaylistCore::AddFileToPlaylist(const std::string& file, int row) {
    // Only regular files are looked at (a pipe or a device named in a list must not block).
    if (!IsRegularFile(file)) return false;
    // When the file check or the probe fails, the row is left untouched and false is returned.
    const std::optional<ProbedTrack> probed = probe_->Probe(file);
    if (!probed) return false;
    FillFileRow(row, file, *probed);
    return true;
}

void PlaylistCore::FillFileRow(int row, const std::string& file, const ProbedTrack& probed) {
    std::vector<std::string> cells(kColumnCount);
    cells[kColFile] = file;
    // Milliseconds become hundredths: 183456 ms is stored as "18345".
    cells[kColDuration] = std::to_string(probed.durationMs / 10);
    cells[kColGain] = probed.gain.empty() ? "0" : probed.gain;
    cells[kColIntro] = probed.intro.empty() ? "0:00" : probed.intro;
    cells[kColOutro] = probed.outro.empty() ? "0:00" : probed.outro;
    cells[kColSegue] = SegueSeconds();
    cells[kColArtist] = probed.artist.empty() ? FileNameOf(file) : probed.artist;
    cells[kColTitle] = probed.title;
    grid_.SetRows(row, cells);
    AddToTotal(cells[kColDuration]);
}

std::vector<std::string> PlaylistCore::AddLibraryTracks(const std::vector<LibraryTrack>& tracks,
                                                        Placement placement) {
    // The returned paths are the files that were not regular files; they get no row and add
    // nothing to the total.
    std::vector<std::string> missing;
    int added = 0;
    grid_.BeginUpdate();
    for (const LibraryTrack& t : tracks) {
        // The file is looked at before a row is made, so a missing one leaves no empty row.
        if (!IsRegularFile(t.file)) {
            missing.push_back(t.file);
            continue;
        }
        const int row = PrepareTargetRow(placement);
        FillLibraryRow(row, t);
        ++added;
    }
    // As the counter steps, a count above 100 starts again at 1.
    if (ShuffleOn && added > 0) {
        // One order per added row, as if built after each: only the last one is ever seen, so
        // the counter steps for the others and the order is built once.
        for (int i = 1; i < added; ++i) Shuffle.SetCount((Shuffle.Count() > 100 ? 0 : Shuffle.Count()) + 1);
        Shuffle.RandNum(grid_.RowCount());
    }
    grid_.EndUpdate();
    TotalChanged();
    return missing;
}

int PlaylistCore::AddFiles(const std::vector<std::string>& files, Placement placement) {
    int added = 0;
    grid_.BeginUpdate();
    for (const std::string& file : files) {
        // A file that is not a regular file, or that the probe rejects, is skipped without a
        // trace; the return counts only the rows made.
        if (!IsRegularFile(file)) continue;
        const std::optional<ProbedTrack> probed = probe_->Probe(file);
        if (!probed) continue;
        // The row is made only for a file the analyser takes.
        FillFileRow(PrepareTargetRow(placement), file, *probed);
        ++added;
    }
    grid_.EndUpdate();
    TotalChanged();
    return added;
}

void PlaylistCore::MoveEntry(int from, int to) {
    // Row 0 (the header), rows past the end and a move onto the same row are ignored.
    if (from <= 0 || to <= 0 || from >= grid_.RowCount() || to >= grid_.RowCount() || from == to) return;
    grid_.MoveRow(from, to);
    // Worked: a left deck at row 4 moves up to 3 for from 2 and to 6, and down to 5 for from 6 and
    // to 2.
    LeftDeckRow = DeckRowAfterMove(LeftDeckRow, from, to);
    RightDeckRow = DeckRowAfterMove(RightDeckRow, from, to);
    // A deck entry that was moved carries its 1 or 2 mark to `to`, and that row becomes the deck's
    // row.
    const std::string_view mark = grid_.CellView(kColMark, to);
    if (mark == kMarkLeft)
        LeftDeckRow = to;
    else if (mark == kMarkRight)
        RightDeckRow = to;
}

void PlaylistCore::RemoveEntry(int row) {
    if (row < 1 || row >= grid_.RowCount()) return;
    TotalTime -= IntCellOrZero(grid_.CellView(kColDuration, row));
    // A deck whose own entry is removed gets row 0, no row; deck rows after the removed one move
    // one up.
    auto follow = [row](int deckRow) { return deckRow == row ? 0 : DeckRowAfterRemove(deckRow, row); };
    LeftDeckRow = follow(LeftDeckRow);
    RightDeckRow = follow(RightDeckRow);
    // The last entry is blanked rather than deleted, so row 1 always exists.
    if (grid_.RowCount() <= 2)
        grid_.SetRows(1, {});
    else
        grid_.DeleteRow(row);
    if (IsEmpty()) TotalTime = 0;
    TotalChanged();
}

int PlaylistCore::DeleteRows(int currentRow) {
    if (IsEmpty()) return 0;
    const int oldCount = grid_.RowCount();
    std::vector<int> keep;  // rows that stay, in order
    keep.reserve(static_cast<size_t>(oldCount));
    int64_t removedTime = 0;
    int removed = 0;
    int left = LeftDeckRow, right = RightDeckRow;
    // A chosen row (selected or current) that carries a deck mark stays.
    for (int r = 1; r < oldCount; ++r) {
        const bool chosen = grid_.GetSelectRow(r) || r == currentRow;
        if (!chosen || IsDeckMark(grid_.CellView(kColMark, r))) {
            keep.push_back(r);
            continue;
        }
        removedTime += IntCellOrZero(grid_.CellView(kColDuration, r));
        // Each deck row after the removed one moves one up.
        if (LeftDeckRow > r) --left;
        if (RightDeckRow > r) --right;
        ++removed;
    }
    // When nothing is chosen, or only deck rows are, the grid and its selection are left
    // untouched.
    if (removed == 0) return 0;
    grid_.BeginUpdate();
    int to = 1;
    for (int r : keep) {
        // Kept rows are copied up in order: with entries 1 to 4 and row 2 removed, row 3 goes to 2
        // and row 4 to 3, and row 4 is then blanked.
        if (r != to) grid_.SetRows(to, grid_.Rows(r));
        ++to;
    }
    // The rows left behind are emptied so their texts never come back.
    for (int r = to; r < oldCount; ++r) grid_.SetRows(r, {});
    // At least rows 0 and 1 remain, so removing every entry leaves one blank row.
    grid_.SetRowCount(std::max(2, oldCount - removed));
    grid_.DeSelectAll();
    if (grid_.Row() >= grid_.RowCount()) grid_.SetRow(grid_.RowCount() - 1);
    grid_.EndUpdate();
    LeftDeckRow = left;
    RightDeckRow = right;
    TotalTime -= removedTime;
    if (IsEmpty()) TotalTime = 0;
    TotalChanged();
    return removed;
}

void PlaylistCore::ClearMark(std::string_view mark) {
    for (int r = 0; r < grid_.RowCount(); ++r)
        if (grid_.CellView(kColMark, r) == mark) grid_.SetCells(kColMark, r, "");
}

void PlaylistCore::SetMark(int row, std::string_view mark) {
    if (row <= 0 || row >= grid_.RowCount()) return;
    grid_.SetCells(kColMark, row, mark);
}

void PlaylistCore::ClearList() {
    LeftDeckRow = 0;
    RightDeckRow = 0;
    TotalTime = 0;
    grid_.Clear();
    TotalChanged();
}

void PlaylistCore::ShuffleClick(bool on) {
    ShuffleOn = on;
    // The order is built only when shuffle is turned on, over the grid's row count with the header
    // included; the cursor goes back to -1 either way.
    if (on) Shuffle.RandNum(grid_.RowCount());
    Shuffle.SetCursor(-1);
}

}  // namespace zv::playlist
