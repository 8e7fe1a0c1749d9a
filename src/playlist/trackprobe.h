// What the playlist learns about an MP3 file it adds (AddFileToPlaylist): the analyser's
// verdict and length, then the tags. An interface so that tests can stand in for the disk.
// UI thread (an instance is used by one playlist).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zv::playlist {

struct ProbedTrack {
    int32_t durationMs = 0;          // the analyser's duration
    std::string artist, title;       // ID3v2 when its read succeeds, else the analyser's ID3v1 texts
    std::string gain, intro, outro;  // ID3v2 frames; empty when absent
};

class TrackProbe {
  public:
    virtual ~TrackProbe() = default;
    // nullopt when the analyser refuses the file (not MPEG audio, unreadable, too short).
    virtual std::optional<ProbedTrack> Probe(const std::string& path) = 0;
};

// The real probe: TQVXAnalyzer with MaxFrames 1 (the quick look), then TQVID3 (set the file,
// read ID3v1, read ID3v2).
std::unique_ptr<TrackProbe> MakeFileTrackProbe();

}  // namespace zv::playlist
