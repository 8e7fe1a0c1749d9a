// The grid file: column widths, the identification line, the header row and one comma list per
// row. Every write goes to a temporary file renamed into place.
#include <charconv>
#include <cstring>

#include "core/pathform.h"
#include "core/textfile.h"
#include "grid/commalist.h"
#include "grid/gridfilereader.h"
#include "grid/sortgridcore.h"

namespace zv {

namespace {

void AppendRowLine(std::string& out, const GridRow& row, int colCount) {
    if (colCount == 1 && row.Cell(0).empty()) {
        out += "\"\"";
    } else {
        // Column 0 holds the key, a file path: one that is not UTF-8 is stored escaped.
        const std::string_view key = row.Cell(0);
        if (IsStoredPathForm(key) || !IsValidUtf8(key))
            AppendCommaItem(out, StoredPathForm(key));
        else
            AppendCommaItem(out, key);
        for (int c = 1; c < colCount; ++c) {
            out += ',';
            AppendCommaItem(out, row.Cell(c));
        }
    }
    out += "\r\n";
}

std::string RowLine(const GridRow& row, int colCount) {
    std::string line;
    AppendRowLine(line, row, colCount);
    line.resize(line.size() - 2);
    return line;
}

std::optional<long long> ReadInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

void SortGridCore::SetFileError(FileError kind, std::string text) {
    lastFileError_ = kind;
    lastFileErrorText_ = std::move(text);
}

std::string SortGridCore::FileText() const {
    std::string out;
    size_t estimate = 64;
    for (int r = 0; r < rowCount_ && r < static_cast<int>(store_.size()); ++r)
        estimate += store_[r].Data().size() + colCount_ + 4;
    for (const GridRow& row : filteredOut_) estimate += row.Data().size() + colCount_ + 4;
    out.reserve(estimate + estimate / 16);
    for (int c = 0; c < colCount_; ++c) {
        if (c > 0) out += ',';
        out += std::to_string(widths_[c]);
    }
    out += "\r\n";
    out += fileId_;
    out += "\r\n";
    // Rows hidden by the filter are written too, after the shown ones.
    // The header line is always written: left out, the first row would take its place.
    for (int r = 0; r < rowCount_ && r < static_cast<int>(store_.size()); ++r)
        if (r == 0 || !store_[r].Cell(0).empty()) AppendRowLine(out, store_[r], colCount_);
    for (const GridRow& row : filteredOut_)
        if (!row.Cell(0).empty()) AppendRowLine(out, row, colCount_);
    return out;
}

bool SortGridCore::SaveToFile() {
    UpdateGuard update(*this);
    std::string error;
    if (!WriteFileAtomically(dataFile_, FileText(), &error)) {
        SetFileError(FileError::WriteFailed, error);
        return false;
    }
    SetFileError(FileError::None, {});
    return true;
}

bool SortGridCore::LoadFromFile(const std::string& FileName) {
    if (!FileName.empty()) dataFile_ = FileName;
    UpdateGuard update(*this);
    const auto text = ReadWholeFile(dataFile_);
    if (!text) {
        SetFileError(FileError::Unreadable, "cannot read " + dataFile_);
        return false;
    }
    // Everything is read and checked first; the grid changes only when the whole file is good.
    std::string widthsLine;
    std::vector<GridRow> rows;
    // One row per line at most: count the line feeds (or carriage returns) for the reservation.
    {
        const char* p = text->data();
        const char* end = p + text->size();
        size_t lines = 1;
        const char eol = std::memchr(p, '\n', text->size()) ? '\n' : '\r';
        while ((p = static_cast<const char*>(std::memchr(p, eol, end - p)))) ++lines, ++p;
        rows.reserve(lines);
    }
    std::string scratch;
    GridRow scratchRow;
    std::vector<int> itemCounts;  // per row: its items
    std::vector<char> wellFormedRows;
    itemCounts.reserve(rows.capacity());
    wellFormedRows.reserve(rows.capacity());
    int records = 0;
    bool idOk = false;
    const auto addRow = [&](std::string_view line, bool* wellFormed) {
        if (rows.size() == rows.capacity()) {
            rows.reserve(rows.size() * 2);
            itemCounts.reserve(rows.capacity());
            wellFormedRows.reserve(rows.capacity());
        }
        // Parsed into a reused row, then copied once at its exact size.
        scratchRow.ClearCells();
        const int n = ParseCommaRecordInto(line, scratchRow, scratch, wellFormed);
        // Column 0 holds the key, a file path: one that is not UTF-8 is stored escaped.
        if (IsStoredPathForm(scratchRow.Cell(0)))
            scratchRow.SetCell(0, PathFromStoredForm(scratchRow.Cell(0)));
        rows.push_back(scratchRow);
        itemCounts.push_back(n);
        wellFormedRows.push_back(*wellFormed);
    };
    ForEachGridRecord(*text, [&](std::string_view record) {
        ++records;
        if (records == 1) {
            widthsLine = record;
        } else if (records == 2) {
            idOk = record == fileId_;
        } else if (idOk) {
            bool wellFormed = true;
            addRow(record, &wellFormed);
            if (wellFormed || record.find_first_of("\r\n") == std::string_view::npos) return;
            // A stray quote carried this record over the lines after it: those lines are rows of
            // their own, and only the one with the quote is bad.
            rows.pop_back();
            itemCounts.pop_back();
            wellFormedRows.pop_back();
            size_t start = 0;
            while (start <= record.size()) {
                size_t end = record.find_first_of("\r\n", start);
                if (end == std::string_view::npos) end = record.size();
                addRow(record.substr(start, end - start), &wellFormed);
                if (end < record.size() && record[end] == '\r' && end + 1 < record.size() &&
                    record[end + 1] == '\n')
                    ++end;
                start = end + 1;
            }
        }
    });
    if (records < 2 || !idOk) {
        SetFileError(FileError::WrongId, "the identification line is not \"" + fileId_ + "\"");
        return false;
    }
    if (records < 3) {
        SetFileError(FileError::NoHeader, "the file has no header line");
        return false;
    }
    // The widths line and the header both name every column (a last column may be empty in
    // every row). A row with more items than that, or one that is not well formed, is left out.
    const std::vector<std::string> widthItems = ParseCommaText(widthsLine);
    const int cols = std::max({static_cast<int>(widthItems.size()), itemCounts[0], 1});
    int badRows = 0;
    size_t kept = 1;  // the header stays whatever it holds
    for (size_t r = 1; r < rows.size(); ++r) {
        if (!wellFormedRows[r] || itemCounts[r] > cols) {
            ++badRows;
            continue;
        }
        if (kept != r) rows[kept] = std::move(rows[r]);
        ++kept;
    }
    rows.resize(kept);
    // A width that is not a number or is out of range gets the default; the rest are kept.
    bool badWidths = false;
    std::vector<int> widths(cols, defaultColWidth_);
    for (int c = 0; c < cols; ++c) {
        const auto w = c < static_cast<int>(widthItems.size()) ? ReadInteger(widthItems[c]) : std::nullopt;
        if (w && *w >= kMinFileWidth && *w <= kMaxFileWidth)
            widths[c] = static_cast<int>(*w);
        else
            badWidths = true;
    }
    lastLoadBadRows_ = badRows;
    lastLoadBadWidths_ = badWidths;

    filteredOut_.clear();
    placeholder_ = false;
    const int dataRows = static_cast<int>(rows.size()) - 1;
    if (dataRows == 0) rows.emplace_back();  // header plus one empty row
    store_ = std::move(rows);
    SetCounts(cols, dataRows > 0 ? dataRows + 1 : 2);
    marks_.assign(rowCount_, 'N');
    widths_ = widths;
    col_ = 0;
    row_ = 1;
    topRow_ = 1;
    leftCol_ = 0;
    LayoutChanged();
    sortOptions_.SortDirection = TSortDirection::sdAscending;
    SortColumn(1);
    SetFileError(FileError::None, {});
    CurrentCellChanged();
    ContentChanged();
    return true;
}

bool SortGridCore::SaveRowDataToFile(const GridRow& row) {
    auto records = ReadGridRecords(dataFile_);
    if (!records) {
        SetFileError(FileError::Unreadable, "cannot read " + dataFile_);
        return false;
    }
    if (records->size() < 2 || (*records)[1] != fileId_) return true;  // not ours: left alone
    const std::string_view key = row.Cell(0);
    const std::string line = RowLine(row, colCount_);
    bool changed = false;
    for (size_t i = 3; i < records->size(); ++i) {
        std::string& rec = (*records)[i];
        if (PathFromStoredForm(FirstCommaItem(rec)) == key) {
            rec = line;
            changed = true;
        }
    }
    if (!changed) return true;
    std::string error;
    if (!WriteFileAtomically(dataFile_, JoinLinesCrLf(*records), &error)) {
        SetFileError(FileError::WriteFailed, error);
        return false;
    }
    return true;
}

bool SortGridCore::SaveRowToFile(int ARow) {
    UpdateGuard update(*this);
    const GridRow* row = StoreRowIfAny(ARow);
    const GridRow empty;
    return SaveRowDataToFile(row ? *row : empty);
}

bool SortGridCore::SaveColWidthsToFile() {
    UpdateGuard update(*this);
    auto records = ReadGridRecords(dataFile_);
    if (!records) {
        SetFileError(FileError::Unreadable, "cannot read " + dataFile_);
        return false;
    }
    if (records->size() < 2 || (*records)[1] != fileId_) return true;
    std::string widths;
    for (int c = 0; c < colCount_; ++c) {
        if (c > 0) widths += ',';
        widths += std::to_string(widths_[c]);
    }
    (*records)[0] = widths;
    std::string error;
    if (!WriteFileAtomically(dataFile_, JoinLinesCrLf(*records), &error)) {
        SetFileError(FileError::WriteFailed, error);
        return false;
    }
    return true;
}

bool SortGridCore::IncPlayedTimes(std::string_view Key, int ACol) {
    UpdateGuard update(*this);
    GridRow* found = nullptr;
    for (int r = 0; r < rowCount_ && r < static_cast<int>(store_.size()) && !found; ++r)
        if (store_[r].Cell(0) == Key) found = &store_[r];
    for (size_t i = 0; i < filteredOut_.size() && !found; ++i)
        if (filteredOut_[i].Cell(0) == Key) found = &filteredOut_[i];
    if (!found) return false;
    // A counter that is not a whole number (never written by the system) counts from 0.
    const long long count = ReadInteger(found->Cell(ACol)).value_or(0);
    found->SetCell(ACol, std::to_string(count + 1));
    ContentChanged();
    SaveRowDataToFile(*found);
    return true;
}

}  // namespace zv
