// The real track probe: the analyser's quick look, then the tags.
#include "qvid3.h"
#include "qvxanalyzer.h"
#include "trackprobe.h"

namespace zv::playlist {

namespace {

class FileTrackProbe : public TrackProbe {
public:
    // Set once for the analyser that every Probe call reuses.
    FileTrackProbe() { analyzer_.SetMaxFrames(1); }

    std::optional<ProbedTrack> Probe(const std::string& path) override {
        // A nonzero result from SetFileName ends the probe with nullopt before any tag is read.
        if (analyzer_.SetFileName(path) != 0) return std::nullopt;
        ProbedTrack t;
        t.durationMs = analyzer_.Duration();
        bool v2 = false;
        if (tags_.SetFilename(path)) {
            tags_.ReadID3v1Tag();
            // Only a zero return of ReadID3v2Tag counts as tags found; the v1 read before it does
            // not affect the choice.
            v2 = tags_.ReadID3v2Tag() == 0;
        }
        if (v2) {
            t.artist = tags_.Artist();
            t.title = tags_.Title();
            t.gain = tags_.Gain();
            t.intro = tags_.Intro();
            t.outro = tags_.Outro();
        } else {
            t.artist = analyzer_.Artist();
            t.title = analyzer_.Title();
        }
        return t;
    }

private:
    TQVXAnalyzer analyzer_;
    TQVID3 tags_;
};

}  // namespace

std::unique_ptr<TrackProbe> MakeFileTrackProbe() { return std::make_unique<FileTrackProbe>(); }

}  // namespace zv::playlist
