// The real track probe: the analyser's quick look, then the tags.
#include "audio/qvxanalyzer.h"
#include "library/qvid3.h"
#include "playlist/trackprobe.h"

namespace zv::playlist {

namespace {

class FileTrackProbe : public TrackProbe {
  public:
    FileTrackProbe() { analyzer_.SetMaxFrames(1); }

    std::optional<ProbedTrack> Probe(const std::string& path) override {
        if (analyzer_.SetFileName(path) != 0) return std::nullopt;
        ProbedTrack t;
        t.durationMs = analyzer_.Duration();
        // The ID3v1 fields are the analyser's already, and gain, intro and outro live only in
        // ID3v2: the tag reader is asked only when the analyser saw an ID3v2 tag (without one
        // its read fails and the analyser's fields are taken anyway).
        bool v2 = false;
        if ((analyzer_.Flags() & kAnalyzerHasId3v2) && tags_.SetFilename(path))
            v2 = tags_.ReadID3v2Tag() == 0;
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

std::unique_ptr<TrackProbe> MakeFileTrackProbe() {
    return std::make_unique<FileTrackProbe>();
}

}  // namespace zv::playlist
