// The playlist readers: the .npl forms and M3U as text, and LoadPlaylist through the grid with
// a probe that takes every file (so the M3U paths reach the grid).
#include <optional>

#include "core/textfile.h"
#include "fuzz/fuzzsupport.h"
#include "grid/sortgridcore.h"
#include "playlist/playlistcore.h"
#include "playlist/playlistformat.h"

namespace {

struct AnyFileProbe : zv::playlist::TrackProbe {
    std::optional<zv::playlist::ProbedTrack> Probe(const std::string&) override {
        zv::playlist::ProbedTrack t;
        t.durationMs = 61000;
        t.artist = "A";
        t.title = "T";
        return t;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zv::playlist;
    const std::vector<std::string> lines = zv::SplitLines(zvfuzz::AsText(data, size));
    for (const char* name : {"list.npl", "list.m3u", "list.txt"}) (void)DetectFormat(lines, name);
    for (const ParsedEntry& e : ParseNpl(lines)) {
        (void)NplRecordLine(e.cells);
        (void)M3uInfoLine(e.cells);
    }
    for (const ParsedEntry& e : ParseOldNpl(lines)) (void)M3uInfoLine(e.cells);
    (void)M3uCandidatePaths(lines, "/music/");

    for (const char* name : {"list.npl", "list.m3u8"}) {
        const std::string path = zvfuzz::WriteInput(name, data, size);
        zv::SortGridCore grid;
        AnyFileProbe probe;
        PlaylistCore playlist(grid, probe);
        if (playlist.LoadPlaylist(path) && grid.RowCount() < 2) zvfuzz::Fail("a loaded playlist has no rows");
    }
    return 0;
}
