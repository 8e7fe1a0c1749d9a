/*
 * Turns playlist lines into parsed entries and entries back into lines, with no file access.
 * DetectFormat picks the reader. ParseNpl, ParseOldNpl and M3uCandidatePaths each walk the
 * caller's line list, and NplRecordLine, M3uInfoLine and IsWritableEntry build and filter what the
 * writer emits. Reading pairs each record line with the path line after it, so every text written
 * is first made single-line.
 */
#include "playlist/playlistformat.h"

#include "core/pathform.h"
#include "grid/commalist.h"
#include "playlist/playlisttexts.h"

namespace zv::playlist {

namespace {
// Record items of an .npl line, in order, go to these columns.
constexpr int kNplColumns[] = {kColArtist, kColTitle, kColDuration, kColGain,
                               kColIntro,  kColOutro, kColSegue};
// Fields of the older ";" record go to these columns (later fields have no column left).
constexpr int kOldColumns[] = {kColArtist, kColTitle, kColDuration, kColGain,
                               kColIntro,  kColOutro, kColSegue};
// A text that must stay on its line: line breaks become spaces (a tag may hold them).
std::string OneLine(std::string text) {
    // Without this, a tag holding a line break would split the record and shift every later
    // record/path pair by one line when the file is read again.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}
}  // namespace

PlaylistFormat DetectFormat(const std::vector<std::string>& lines, std::string_view fileName) {
    const std::string ext = LowerExtension(fileName);
    const std::string_view first = lines.empty() ? std::string_view() : std::string_view(lines[0]);
    // The M3U test comes first, so a file named .npl whose first line is "#EXTM3U" is still read
    // as M3U.
    if (first == kM3uId || ext == ".m3u" || ext == ".m3u8") return PlaylistFormat::M3u;
    if (ext == ".npl") return first == kNplId ? PlaylistFormat::Npl : PlaylistFormat::OldNpl;
    return PlaylistFormat::None;
}

bool SavesAsM3u(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view ext = fileName.substr(dot);
    return ext == ".m3u" || ext == ".m3u8";
}

std::vector<ParsedEntry> ParseNpl(const std::vector<std::string>& lines) {
    std::vector<ParsedEntry> entries;
    entries.reserve(lines.size() / 2);
    for (size_t i = 1; i + 1 < lines.size(); i += 2) {
        ParsedEntry e;
        const std::vector<std::string> items = zv::ParseCommaText(lines[i]);
        // Items beyond the seven mapped columns are ignored, and fewer items leave the remaining
        // cells empty.
        for (size_t k = 0; k < items.size() && k < std::size(kNplColumns); ++k)
            e.cells[kNplColumns[k]] = items[k];
        e.cells[kColFile] = PathFromStoredForm(lines[i + 1]);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<ParsedEntry> ParseOldNpl(const std::vector<std::string>& lines) {
    std::vector<ParsedEntry> entries;
    entries.reserve(lines.size() / 2);
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        ParsedEntry e;
        const std::string& record = lines[i];
        if (record.size() > 3) {
            size_t start = 0;
            for (size_t k = 0; k < std::size(kOldColumns); ++k) {
                // Each field ends at the next ';' and the last one takes the rest of the line (a
                // count of npos), so "A;T;1234;0" gives artist A, title T, duration 1234 and gain
                // 0.
                const size_t semi = record.find(';', start);
                e.cells[kOldColumns[k]] =
                    record.substr(start, semi == std::string::npos ? semi : semi - start);
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
        }
        // The path is taken as written, and whatever was parsed into intro, outro and segue is
        // overwritten below, so only artist, title, duration and gain survive.
        e.cells[kColFile] = lines[i + 1];
        e.cells[kColIntro] = "0:00";
        e.cells[kColOutro] = "0:00";
        e.cells[kColSegue].clear();
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> M3uCandidatePaths(const std::vector<std::string>& lines,
                                           const std::string& playlistFolder) {
    std::vector<std::string> paths;
    paths.reserve(lines.size() / 2 + 1);
    for (const std::string& raw : lines) {
        std::string_view line = raw;
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        if (IsStoredPathForm(line)) {
            // A local file's URL, byte for byte (the form a path that is not UTF-8 is saved in).
            std::string local = PathFromStoredForm(line);
            // A URL that does not become an absolute local path gives no candidate at all.
            if (local.starts_with('/')) paths.push_back(std::move(local));
            continue;
        }
        // Any first character followed by ":\" or ":/" counts as a drive, so "C:/music/a.mp3" is
        // kept as it stands instead of being joined to the playlist folder.
        const bool absolute = line.front() == '/' ||
                              (line.size() >= 3 && line[1] == ':' && (line[2] == '\\' || line[2] == '/'));
        paths.push_back(absolute ? std::string(line) : playlistFolder + std::string(line));
    }
    return paths;
}

std::string NplRecordLine(const EntryCells& cells) {
    std::vector<std::string> items;
    items.reserve(std::size(kNplColumns));
    for (int col : kNplColumns) items.push_back(OneLine(cells[col]));
    return zv::CommaText(items);
}

std::string M3uInfoLine(const EntryCells& cells) {
    std::string line = "#EXTINF:";
    // The cell holds hundredths, so integer division gives whole seconds: 18750 becomes 187.
    line += std::to_string(IntCellOrZero(cells[kColDuration]) / 100);
    line += ',';
    line += OneLine(cells[kColArtist]);
    line += " - ";
    line += OneLine(cells[kColTitle]);
    return line;
}

bool IsWritableEntry(const EntryCells& cells) {
    const std::string& path = cells[kColFile];
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos;
}

}  // namespace zv::playlist
